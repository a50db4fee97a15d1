#pragma once

#include "dsp/YDelayLine.h"
#include "dsp/YSTFT.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A short-time spectral gain stage whose spectra cover only the band below a limit: the
// frames are taken from a copy of the input brought down by a power-of-two factor D, so
// each transform has N / D points where a YSTFT at the full rate would have N.
//
// The frame operation gets the spectra of every input signal and must write, for every
// channel j of the one output signal, input signal 0's spectrum of channel j times a real
// gain, and give SetUpperGain(j, g) the gain g that the frame applies to everything above
// the band. The stage renders signal 0 at the full rate times the upper gains through the
// squared window (what a full-size transform gives every bin of that gain; the gain is
// taken at the decimated points and runs straight between them), and adds the difference
// below the band, brought back up to the full rate. The frames are those of a
// YSTFT with the same frame size, overlap and synthesis window, in place and in number,
// whatever the hop; below BandTop the output is that YSTFT's to within the filters'
// ripple and rejection (120 dB), above it exactly, and it comes GetExtraDelay() samples
// later. Only the full-rate Nyquist bin, which the YSTFT's owner keeps at gain 1, takes
// the upper gain.
//
// Setup makes every buffer, the filters and the FFT plans; Process allocates nothing.
class YBandLimitedSTFT : public YSTFTBase
{
public:
    YBandLimitedSTFT();

    // Call after changing any field below; resets when N, the overlap length, D, the rate
    // or BandTop changed. A frame size of 0 releases the buffers. Throws YException when
    // the FFT cannot be prepared.
    void Setup() override;
    void Reset() override;
    // Consumes n samples of every input signal and channel (the table indexed by signal x
    // stride + channel) and writes n samples of every output channel (which may be the
    // inputs of signal 0).
    void Process(const float* const* inputs, float* const* outputs, int32_t n);
    // Consumes n samples of every input signal as Process does when every frame gives
    // silence, without the transforms and without output: the decimated copies follow the
    // input and the positions move on frame by frame. The frames of a Process after it are
    // those it would have made all along; its output is whole again N + GetExtraDelay()
    // samples on.
    void Feed(const float* const* inputs, int32_t n);
    // For the frame operation: the gain of the current frame above the band for a channel.
    void SetUpperGain(int32_t channel, float gain) { upperGains[size_t(channel)] = gain; }

    // The delay of the two filters, in full-rate samples: a multiple of 2 D.
    int32_t GetExtraDelay() const { return 2 * halfLength; }
    // The points of each transform, N / D.
    int32_t GetSpectrumSize() const { return spectrumSize; }
    // The sum of the window over the points of one frame: what an analysis spectrum's
    // magnitudes are measured against.
    float GetAnalysisWindowSum() const { return window.Sum / float(std::max(Decimation, 1)); }

    // Set before Setup: D (a power of two dividing N, 2 at least), the full sample rate
    // and the top of the band the spectra must hold (below half of the rate over D).
    int32_t Decimation = 2;
    double SampleRate = 48000.0;
    double BandTop = 20100.0;
    int32_t Channels = 1;
    int32_t Stride = 1;
    int32_t Inputs = 1;
    // As YSTFT::RepeatedInput: a signal above 0 whose last N samples are signal 0's, or -1.
    int32_t RepeatedInput = -1;

protected:
    // Writes the synthesis spectrum of every channel (Perm layout, N / D floats) from the
    // analysis spectra, which are not normalised; the base copies signal 0's.
    virtual void ProcessFrame(float* const* analysis, float* const* synthesis, int32_t n);

private:
    static constexpr int32_t Chunk = 2048;

    void DesignFilters();
    void MakeFrameWindows();
    void BuildBuffers();
    void Decimate(int64_t end);
    void RunFrame();
    void RenderOutputs(float* const* outputs, int32_t at, int32_t count);
    // Zeroes the decimated points of the corrections and envelopes that no output at or
    // after the full-rate time reads any more, for the frames ahead.
    void ZeroPassedPoints(int64_t time);
    // Appends take samples of every input signal from done on to the streams' histories.
    void FillHistories(const float* const* inputs, int32_t done, int32_t take);
    // Takes n samples of every input signal in chunks that end where a frame becomes
    // ready, decimating each; then calls step(done, take) for the chunk.
    template <typename Step>
    void ConsumeChunks(const float* const* inputs, int32_t n, Step&& step);
    int64_t FrameReadyAt() const;
    float* Stream(int32_t k) { return streamHistory.GetData() + int64_t(k) * historyCapacity; }

    int32_t spectrumSize = 0;
    int32_t halfLength = 0;  // of the filters, full-rate samples: a multiple of D
    int32_t phaseLength = 0; // taps per interpolation phase, padded to whole packs
    int32_t tapCount = 0;    // decimation taps, padded likewise
    int32_t historyCapacity = 0;
    int32_t lowRing = 0, correctionRing = 0; // powers of two
    int32_t limitFloats = 0; // the floats of the spectra below the band's top
    float frameScale = 1.0f; // the overlap-add scale of a full-size frame
    int32_t designedDecimation = 0;
    double designedRate = 0.0, designedTop = 0.0;
    YAlignedBuffer decimationTaps, interpolationTaps;
    // The full-rate window w of N points laid out by phase: point j of phase r is w[jD + r].
    YAlignedBuffer phaseWindows;
    // scale x N x w^2 by phase likewise: what one frame of upper gain 1 adds to the
    // output's gain at the decimated points.
    YAlignedBuffer envelopeWindows;
    YAlignedBuffer streamHistory; // per input stream: the full-rate samples the filter still needs
    YAlignedBuffer lowStreams;    // per input stream: the decimated copy, rings
    YAlignedBuffer corrections;   // per channel: the decimated difference below the band, rings
    YAlignedBuffer envelopes;     // per channel: the gain of signal 0 at the decimated points, rings
    // The spectra lie YFFT::SpectrumStride apart, for the transforms to work in place;
    // frameSamples holds a windowed frame or an inverse transform's output.
    YAlignedBuffer analysisSpectra, synthesisSpectra, frameSamples, interpolationInput, interpolationOutput;
    std::vector<YDelayLine> directLines; // signal 0 on its way to the output
    std::vector<float*> analysisTable, synthesisTable, frameTable;
    std::vector<float> upperGains;

    int64_t consumed = 0;       // full-rate samples since the reset
    int64_t historyStart = 0;   // full-rate index of each history's first sample
    int64_t decimated = 0;      // decimated samples made
    int64_t frameEnd = 0;       // full-rate end of the next frame
    int64_t correctionsZeroed = 0;
};
