#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YSignalWindow.h"
#include "multiband/YFIRChannelState.h"
#include "platform/YRealFFT.h"

#include <cstdint>

// A finite impulse response with its spectrum, applied by FFT block convolution
// (overlap-add, blocks of half the FFT size). Designing and preparing the spectrum make
// the FFT plans and the work memory and belong outside the audio thread; Convolve then
// allocates nothing for channel states reserved for the call length.
//
// One kernel serves its channels one after the other: the transforms share its work
// buffer.
class YFIRKernel
{
public:
    YFIRKernel() { Window.KaiserAttenuation = 170.0; }

    // A windowed-sinc low-pass of length made odd, centred: 2 fc / fs at the centre and
    // sin(2 pi fc / fs k) / (pi k) k taps away. A transition width above 0 limits the
    // active taps to trunc(180 fs / (2.285 * 2 pi * width)) (made odd); the others are 0.
    // With applyWindow, the Kaiser window of the kernel's attenuation shapes the active taps.
    void DesignLowPass(double cutoff, double sampleRate, int32_t length, double transitionWidth, bool applyWindow);
    // Multiplies the active taps by a window of the type, regenerated only when the active
    // length changed.
    void ApplyWindow(int32_t type);
    // Growing zero-fills the new taps; shrinking keeps the first n.
    void SetTapCount(int32_t n);
    // The FFT size (2 taps - 2, to a power of two) and the spectrum of the zero-padded taps.
    void PrepareSpectrum();
    // Convolves count samples of one channel (output may be input). The output is the
    // input convolved with the taps, delayed by half the FFT size.
    void Convolve(YFIRChannelState& state, const float* input, float* output, int32_t count);
    // Releases the taps, spectrum, window and transforms.
    void Free();

    int32_t GetTapCount() const { return taps.GetCount(); }
    const float* GetTaps() const { return taps.GetData(); }
    int32_t GetActiveLength() const { return activeLength; }
    int32_t GetFFTSize() const { return fftSize; }
    // The samples of one convolution block: half the FFT size.
    int32_t GetBlockLength() const { return fftSize / 2; }

    YSignalWindow Window;

private:
    YAlignedBuffer taps;
    int32_t activeLength = 0;
    YAlignedBuffer spectrum;
    YAlignedBuffer work;
    int32_t fftSize = 0;
    YRealFFT fft;
};
