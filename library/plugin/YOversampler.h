#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YFIRKernel.h"
#include "platform/YRealFFT.h"
#include "simd/biquad/YBiquad.h"

#include <cstdint>

// One bus channel of the resampler: its filter states and the buffers at the processing
// rate that the slices read (up) and write (down).
struct YOversamplerChannel
{
    static constexpr int32_t SectionCount = 10;

    YFIRChannelState FIRUp;
    YFIRChannelState FIRDown;
    YBiquadState BiquadUp[SectionCount];
    YBiquadState BiquadDown[SectionCount];
    YAlignedBuffer Up;
    YAlignedBuffer Down;
};

// Lets a plug-in process at 2 to 1024 times the host rate: zero stuffing and a low-pass on
// the way up, the same low-pass and decimation on the way down. HQ is a linear-phase
// Kaiser-windowed sinc at 0.49 of the host rate (170 dB design), run by FFT convolution,
// with a latency; normal quality is a 20th-order Butterworth (ten sections) at 0.4535 of
// the host rate, minimum phase without latency.
//
// Setup, PrepareChannel and ResetChannel run outside the audio thread (under the plug-in's
// audio lock); UpSample, PrepareSilentChannel and DownSample allocate nothing for blocks
// up to the size the channel was prepared for. Buffers only grow.
class YOversampler
{
public:
    YOversampler();

    // Stores the rate, factor and quality and redesigns; false when all three are as they
    // were (the rate within 1e-10).
    bool Setup(double hostRate, int32_t factor, bool hq);
    // Sizes the channel's buffers and convolution states for host blocks of maxBlock.
    void PrepareChannel(YOversamplerChannel& channel, int32_t maxBlock) const;
    // Clears the channel's filter histories (nothing below factor 2).
    void ResetChannel(YOversamplerChannel& channel) const;
    // Host samples: 0 unless HQ at factor 2 or more, then ((taps + FFT size) made even) /
    // factor.
    int32_t GetLatency() const;
    // Host samples: 0 at factor 1; HQ the taps / factor; normal 1024.
    int32_t GetTail() const;
    // Up-samples n host samples (null: silence) into the channel's up buffer and, with
    // clearDown, zeroes its down buffer, both n x factor long (a plug-in that writes every
    // output sample needs no clearing).
    void UpSample(YOversamplerChannel& channel, const float* input, int32_t n, bool clearDown = true);
    // Sizes the down buffer for n x factor samples and, with clearDown, zeroes them (a
    // plug-in without inputs).
    void PrepareSilentChannel(YOversamplerChannel& channel, int32_t n, bool clearDown = true) const;
    // Filters the channel's down buffer and decimates it into n host samples, replacing
    // or adding.
    void DownSample(YOversamplerChannel& channel, float* output, int32_t n, bool accumulate);

    int32_t GetFactor() const { return factor; }
    bool IsHQ() const { return hq; }
    double GetHostRate() const { return hostRate; }
    // The HQ design length before it is made odd (a power of two).
    int32_t GetHQLength() const { return hqLength; }
    const YFIRKernel& GetKernel() const { return kernel; }
    const YBiquad* GetSections() const { return sections; }

    static constexpr double HQCutoff = 0.49;
    static constexpr double NormalCutoff = 0.45351473922902497;
    static constexpr int32_t NormalTail = 1024;

private:
    void Design();
    static void Grow(YAlignedBuffer& buffer, int32_t m);
    // HQ at a power-of-two factor: the zero-stuffed input's spectrum is the host-rate
    // block's repeated, and the decimated output's is the full spectrum folded, so each
    // way one of the two full-rate transforms becomes a host-rate one. Same delay and
    // response as the kernel's own convolution.
    // The scalings, the gain of the zero stuffing (factor) and the inverse transforms'
    // 1 / size, are powers of two and so exact wherever they are applied: the input is
    // multiplied by the factor, the kernel's spectrum is kept divided by the FFT size, and
    // the transforms themselves do not scale.
    static void PrepareFoldedState(YFIRChannelState& state, int32_t block, int32_t overlapLength);
    void DesignFolded();
    void UpSampleFolded(YOversamplerChannel& channel, const float* input, int32_t n);
    void DownSampleFolded(YOversamplerChannel& channel, float* output, int32_t n, bool accumulate);

    YFIRKernel kernel;
    bool folded = false;
    YRealFFT fullTransform;        // the FFT size, as the kernel's
    YRealFFT hostTransform;        // the FFT size / factor
    YAlignedBuffer scaledResponse; // the kernel's spectrum / the FFT size
    // The work arrays of the folded paths, shared by the channels one after the other;
    // the transforms run out of place between them.
    YAlignedBuffer hostInput;      // host size, the upper half zero: the up-path input block
    YAlignedBuffer hostSpectrum;   // 2 x host size + 2: up, bins 0 to host size; down, Perm
    YAlignedBuffer hostOutput;     // host size: the down path's inverse, exchanged with the channel's last
    YAlignedBuffer fullInput;      // FFT size, the upper half zero: the down-path input block
    YAlignedBuffer fullSpectrum;   // FFT size + 2, Perm
    YAlignedBuffer fullOutput;     // FFT size: the up path's inverse, exchanged with the channel's last
    YBiquad sections[YOversamplerChannel::SectionCount];
    double hostRate = 0.0;
    int32_t factor = 1;
    bool hq = true;
    int32_t hqLength = 0;
};
