#pragma once

#include "dsp/YSpectralSplitter.h"
#include "multiband/crossover/YCrossoverNetwork.h"
#include "multiband/crossover/YFIRCrossover.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

// Everything a FIR or spectral crossover is designed from. A plain record, so that the
// audio thread fills and compares it every block without allocating; the fields a kind
// does not use stay 0.
struct YCrossoverDesignInput
{
    static constexpr int32_t MaxSplits = YCrossoverNetwork::MaxBands - 1;

    // The set-up that sized the running objects: a design made for an earlier one is
    // stale and never taken in.
    int32_t Generation = 0;
    // The designed type (Analog LP, Linear-phase, Hybrid, Spectrum or Tonal/Transient); -1
    // for none.
    int32_t Mode = -1;
    int32_t Bands = 0;
    double SampleRate = 0.0;
    int32_t MaxBlock = 0;
    // FIR: the analog model's slope ("Analog LP"), the kernel length and the splits in Hz.
    int32_t Slope = 0;
    int32_t Length = 0;
    double Frequencies[MaxSplits] = {};
    // Spectral: one splitter per input bus, with the settings of YSpectralSplitterSettings.
    int32_t Buses = 0;
    int32_t Channels = 0;
    int32_t Stride = 0;
    int32_t FrameSize = 0;
    double Overlap = 0.0;
    double EdgeLevels[MaxSplits] = {};
    double EdgeWidth = 0.0;
    double Tilt = 0.0;
    int32_t SmoothingWidth = 0;
    double DetectorTime = 0.0;
    double ReleaseTime = 0.0;

    bool operator==(const YCrossoverDesignInput&) const = default;
    bool IsSpectral() const;
    // Whether a design of this input can replace a running design of the other one: same
    // set-up, kind, band count, rate and layout, and for FIR the same kernel length, so
    // that the convolution states run on across the change.
    bool FitsInPlaceOf(const YCrossoverDesignInput& running) const;
};

// The objects a FIR or spectral design makes, and the crossover latency they give.
struct YCrossoverDesign
{
    YCrossoverDesignInput Input;
    YFIRCrossover FIR;
    std::vector<std::unique_ptr<YSpectralSplitter>> Spectral;
    int32_t Latency = 0;

    // Designs the objects for the input; "Analog LP" takes its kernels from model, which
    // is designed here. A FIR design destroys the spectral splitters; a spectral one keeps
    // the FIR kernels. Allocates: never on the audio thread.
    void Make(const YCrossoverDesignInput& input, YCrossoverNetwork& model);
    // Exchanges everything with the other design; allocates nothing.
    void Swap(YCrossoverDesign& other) noexcept;
};

// Makes FIR and spectral designs on a worker thread of its own for the audio thread,
// which must neither allocate nor wait: there Request hands the worker an input and Take
// exchanges a finished design with the one in force, both lock-free and allocation-free.
// The worker designs into its spare design object, which the replaced objects become, so
// that they are freed or reused off the audio thread. One design is under way at a time:
// a request waits until the finished design before it has been taken or dropped.
class YCrossoverDesigner
{
public:
    YCrossoverDesigner() = default;
    // Stops the worker; a design under way is finished first.
    ~YCrossoverDesigner();
    YCrossoverDesigner(const YCrossoverDesigner&) = delete;
    YCrossoverDesigner& operator=(const YCrossoverDesigner&) = delete;

    // Creates the worker when there is none (set-up side; allocates).
    void Start();

    // --- The audio thread ---
    // Hands the input to the worker unless a design is asked for, under way or waiting to
    // be taken, or the input is the one whose design just failed; true when handed.
    bool Request(const YCrossoverDesignInput& input);
    // The finished design waiting to be taken, or null.
    const YCrossoverDesign* GetFinished() const;
    // Exchanges the finished design with inForce (whose objects go back to the worker).
    void Take(YCrossoverDesign& inForce);
    // Drops the finished design.
    void Drop();

    // Whether a design is asked for, under way or waiting to be taken.
    bool IsBusy() const { return stage.load(std::memory_order_acquire) != Idle; }

private:
    enum Stage : int32_t
    {
        Idle,
        Requested,
        Finished,
        Stopping
    };
    void Run();

    // The hand-over between the audio thread and the worker: the audio thread writes
    // requested and sets Requested, the worker designs into spare and sets Finished (or
    // Idle after a failure), the audio thread takes or drops spare and sets Idle.
    std::atomic<int32_t> stage{Idle};
    std::atomic<bool> started{false};
    YCrossoverDesignInput requested;
    YCrossoverDesignInput failed;
    YCrossoverDesign spare;
    YCrossoverNetwork model; // the worker's "Analog LP" model
    std::thread worker;
};
