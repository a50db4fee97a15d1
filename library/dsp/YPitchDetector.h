#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YFFT.h"
#include "dsp/YFrameAnalyzer.h"
#include "dsp/YSmallArray.h"

#include <cstdint>
#include <limits>
#include <vector>

// The settings, spectra and decision state of a pitch estimate. The detector below and
// the tuner's analyser each embed one and run the same analysis on it. Owners write the
// settings (stability time, speed, method, level threshold, frequency range, harmonic
// count and passes, sample rate), then run the set-up operations of YPitchDetector.
struct YPitchState
{
    int32_t FrameSize = 0;
    double Overlap = 0.875;
    double ActualOverlap = 0.0;
    double HopFraction = 0.125; // 1 - overlap
    int32_t OverlapLength = 0;
    // Below 1 the stability, smoothing and range computations are skipped.
    double SampleRate = 0.0;
    int32_t LowestBin = 0;
    int32_t HighestBin = 0;
    double PhaseAdvance = 0.0; // per bin and hop: 2 pi H / N
    double BinWidth = 0.0;     // Hz
    double FramePeriod = 0.0;  // N / rate
    int32_t AutocorrelationBin = -1;
    YFFT AutocorrelationFFT;
    bool AutocorrelationFlag = false;
    YAlignedBuffer Magnitudes; // M
    YAlignedBuffer Phases;     // of the bins whose frequencies are formed
    // The last frame's spectrum (its owner trades buffers rather than copy it).
    YAlignedBuffer PreviousSpectrum;
    YAlignedBuffer Products; // W
    YSmallArray<double, 0, YHeapKind::Aligned> Frequencies; // F, Hz per bin
    YSmallArray<double, 0, YHeapKind::Aligned> PreviousPhases;
    // The last frame formed the frequencies of the bins below FormedEnd; from there to
    // DecidedEnd each frequency is at least 500 Hz whatever the phases. Its phases
    // below FormedEnd are in PreviousPhases; from there to KeptEnd they are those of
    // PreviousSpectrum, taken from it when a bin enters the formed range.
    int32_t FormedEnd = 0;
    int32_t DecidedEnd = 0;
    int32_t KeptEnd = 0;
    // The largest magnitude formed: of all bins whenever the frame is below the level gate.
    float MaximumMagnitude = 0.0f;
    double LastCandidate = 0.0;
    double StabilityTime = 0.0; // seconds
    int32_t StabilityFrames = 0;
    int32_t StabilityCounter = 0;
    double Speed = 1.0;     // 1 or more: no slew limit
    double SlewLimit = 0.0; // decades per accepted output
    bool SlewLimiting = false;
    // 0 automatic, 1 spectral, 2 strongest bin.
    int32_t Method = 0;
    // Of the strongest magnitude over N/2; 1e-20 or less turns the gate off.
    double LevelThreshold = -1.0;
    double MinimumFrequency = 20.0;
    double MaximumFrequency = 1000.0;
    int32_t LastAcceptedBin = -1;
    // Hz; -1 until a pitch is accepted, then the last accepted one.
    double OutputFrequency = -1.0;
    int32_t HarmonicCount = 0;
    int32_t HarmonicProductPasses = 0;
    // Made at set-up, so that the analysis allocates nothing.
    YAlignedBuffer AutocorrelationBlock;    // 2N points: the frame, then zeros kept from set-up
    YAlignedBuffer AutocorrelationSpectrum; // 2N + YRealFFT::SpectrumRoom: its spectrum, then its autocorrelation
    std::vector<double> Collected;       // harmonic estimates of one accepted pitch
};

// Estimates the fundamental frequency of a mono signal frame by frame: phase-vocoder
// bin frequencies, optional harmonic products, a spectral peak with sub-harmonic
// corrections or, for pitches up to 500 Hz with a range below 5001 Hz, the period from
// the frame's autocorrelation; then a stability test, a median over the harmonics and a
// slew limit. The frame analyser's overlap is 0.5.
class YPitchDetector : public YFrameAnalyzer
{
public:
    YPitchDetector();

    // The frame analyser's set-up, then, when the pitch state's rate is at least 1, the
    // pitch state's set-up for the analyser's overlap and N and a reset.
    void Setup() override;

    // The pitch state's set-up: spectra and the autocorrelation FFT sized for N, the
    // output back to none, and (rate of 1 or more) stability, smoothing and bin range.
    static void Process(YPitchState& state, double overlap, double rate, int32_t n);
    // Stability frames from the stability time; returns frames per stability time.
    static double GetFrameRate(YPitchState& state);
    static void UpdateSmoothing(YPitchState& state);
    static void SetFrequencyRange(YPitchState& state);
    static void FreePeakBuffers(YPitchState& state);

    // The analysis of one frame, shared with the tuner.
    static int32_t Autocorrelate(YPitchState& state, int32_t n, const float* frame);
    // Below formedEnd, phases and bin frequencies of the bins lower to upper - 1; the phases
    // of the rest of that range stay in the spectrum, which the caller keeps in
    // PreviousSpectrum for the next frame. From formedEnd to decidedEnd the caller knows
    // each frequency to be at least 500 Hz. Magnitudes below magnitudesEnd, and of all bins
    // when harmonic products are formed or the largest of those stays below the level
    // gate; MaximumMagnitude is the largest formed.
    static void AnalyzeSpectrum(YPitchState& state, const float* spectrum, int32_t lower, int32_t upper,
                                int32_t formedEnd = std::numeric_limits<int32_t>::max(), int32_t decidedEnd = 0,
                                int32_t magnitudesEnd = std::numeric_limits<int32_t>::max());
    // The end of the magnitudes the pick of this frame reads (from bin 0).
    static int32_t MagnitudesRead(const YPitchState& state);
    // Whether a largest magnitude keeps the frame below the level gate.
    static bool IsBelowLevel(const YPitchState& state, float magnitude);
    // Whether the last frame's frequency of bin (below n / 2) is at least 500 Hz.
    static bool IsFrequencyFrom500Hz(const YPitchState& state, int32_t bin);
    // The phase-vocoder frequency of bin k from its phase in this frame and the frame before.
    static double BinFrequency(const YPitchState& state, int32_t k, double phase, double previousPhase);
    static void PickPitch(YPitchState& state);
    static int32_t RefineAutocorrelationBin(YPitchState& state, int32_t lower, int32_t upper);
    static int32_t FindSpectralPeak(YPitchState& state, int32_t lower, int32_t upper);
    static void AcceptPitch(YPitchState& state, int32_t bin);

    // The autocorrelation part of a raw frame (ranges below 5001 Hz only).
    static void AnalyzeRawFrame(YPitchState& state, int32_t n, const float* frame);

    YPitchState Pitch;

protected:
    void OnFrame(int32_t n, const float* frame) override { AnalyzeRawFrame(Pitch, n, frame); }
    void AnalyzeFrame(int32_t n, float* spectrum) override;
};
