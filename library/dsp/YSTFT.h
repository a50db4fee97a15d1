#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YFFT.h"
#include "dsp/YSignalWindow.h"

#include <cstdint>
#include <vector>

// The framing half of the short-time Fourier transform: frame size N, overlap, the
// overlap length L that consecutive frames share (hop H = N - L), the positions, the
// FFT and the analysis window.
class YSTFTBase
{
public:
    YSTFTBase() = default;
    YSTFTBase(const YSTFTBase&) = delete;
    YSTFTBase& operator=(const YSTFTBase&) = delete;
    virtual ~YSTFTBase() = default;

    virtual void Setup() = 0;
    virtual void Reset() = 0;

    int32_t GetOverlapLength() const { return overlapLength; }
    int32_t GetHop() const { return FrameSize - overlapLength; }
    double GetActualOverlap() const { return actualOverlap; }
    const YSignalWindow& GetWindow() const { return window; }
    const YFFT& GetFFT() const { return fft; }

    // Set by the owner before Setup. N is a power of two; 0 leaves the object idle.
    int32_t FrameSize = 0;
    double Overlap = 0.875;
    // Applies the window again after the inverse transform.
    bool SynthesisWindow = false;

protected:
    // L from the overlap: trunc(overlap N), limited to 0 .. N - 1.
    int32_t ComputeOverlapLength() const;
    // The analysis window for the current N and L (see YSTFT::Setup).
    void MakeWindow();

    double actualOverlap = 0.0;
    double hopFraction = 0.125;
    int32_t overlapLength = 0;
    int32_t outputPosition = 0;
    int32_t inputFill = 0;
    YFFT fft;
    YSignalWindow window;
    int32_t windowOverlapLength = -1;
    bool windowSynthesis = false;
};

// An overlap-add short-time Fourier transform over multichannel blocks. Each channel of
// every input signal is cut into frames of N samples every H samples, windowed and
// transformed; ProcessFrame turns the analysis spectra into the synthesis spectra of
// every output signal, which are transformed back and overlap-added. A ProcessFrame that
// copies a spectrum reproduces its input delayed by exactly N samples, whatever the
// block lengths.
//
// Setup makes every buffer and the FFT plans; Process allocates nothing.
class YSTFT : public YSTFTBase
{
public:
    YSTFT() { fft.DivideInverse = false; }

    // Call after changing FrameSize, Overlap, Channels, Stride, Inputs or Outputs. Resets
    // when N or L changed; a change of the counts alone only resizes (new storage zero).
    // Throws YException when the FFT cannot be prepared.
    void Setup() override;
    // Positions back to the start (the first N outputs are silence), frames and
    // accumulators cleared.
    void Reset() override;
    // Consumes n samples of every input signal and channel and produces n samples of every
    // output signal and channel. Both tables are indexed by signal x stride + channel; a
    // null output table analyses and calls ProcessFrame without synthesising.
    void Process(const float* const* inputs, float* const* outputs, int32_t n);
    // Consumes n samples of every input signal as Process does when every frame synthesises
    // silence, without the transforms and without output: the input rings keep the last N
    // samples and the positions move on frame by frame. The frames of a Process after it
    // are those it would have made all along; its output is whole again N samples on.
    void Feed(const float* const* inputs, int32_t n);

    int32_t Channels = 1;
    // Table entries per signal; set to Channels by Setup when there is one input and one
    // output signal.
    int32_t Stride = 1;
    int32_t Inputs = 1;
    int32_t Outputs = 1;
    // An input signal above 0 whose last N samples are those of signal 0: it is not
    // transformed, ProcessFrame gets signal 0's spectra for it; -1 for none. Its samples
    // are buffered all the same, so the owner may change it at any block.
    int32_t RepeatedInput = -1;
    // ProcessFrame writes the synthesis spectra over the analysis spectra of the same
    // signal and channel (the inverse transforms then read those, and the separate
    // synthesis spectra stay untouched, out of the caches): for a ProcessFrame that works
    // in place and needs no analysis spectrum once it wrote its output. Used only while
    // Outputs <= Inputs; the owner may change it at any block.
    bool InPlaceSynthesis = false;

protected:
    // Writes every synthesis spectrum in use from the analysis spectra (Perm layout,
    // N floats each, not normalised; both tables indexed as in Process). The base
    // leaves the synthesis spectra as they are.
    virtual void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n);

private:
    void BuildTables();
    // Appends take samples of every input signal and channel, from consumed on, to the
    // input rings.
    void FillInputRings(const float* const* inputs, int32_t consumed, int32_t take);
    // Runs work(ring index, offset, count) over the one or two pieces of count samples
    // of a ring of that size from start on.
    template <typename Work>
    static void ForRingSegments(int32_t ring, int32_t start, int32_t count, Work&& work);

    // Input frames are rings of N samples, accumulators rings of 2N: their logical starts.
    int32_t inputHead = 0;
    int32_t accumulatorHead = 0;

    YAlignedBuffer inputFrames;  // channels x inputs x N, rings
    YAlignedBuffer accumulators; // channels x outputs x 2N, rings
    // The spectra, YFFT::SpectrumStride apart: the transforms write and read them in place.
    YAlignedBuffer analysisSpectra;
    YAlignedBuffer synthesisSpectra;
    YAlignedBuffer frameSamples; // N: a windowed frame, or an inverse transform's output
    std::vector<float*> inputTable, accumulatorTable, analysisTable, synthesisTable;
    // The spectra ProcessFrame gets: the analysis table, the repeated input's entries
    // pointing at signal 0's.
    std::vector<float*> frameTable;
};
