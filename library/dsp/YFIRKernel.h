#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YFIRChannelState.h"
#include "dsp/YSignalWindow.h"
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
    // Multiplies the active taps by a window of the type, symmetric about the centre tap,
    // regenerated only when the active length changed.
    void ApplyWindow(int32_t type);
    // Turns a low-pass into its complementary high-pass within the active run: the active
    // taps negated, 1 added to the centre tap. Returns the new centre value.
    float Complement();
    // Growing zero-fills the new taps; shrinking keeps the first n.
    void SetTapCount(int32_t n);
    // The FFT size (2 taps - 2, to a power of two) and the spectrum of the zero-padded taps.
    void PrepareSpectrum();
    // Multiplies the prepared spectrum by that of the complement of other's taps (a unit
    // impulse at other's centre minus its taps): this kernel's low-pass times other's
    // high-pass. The taps stay as they are. Nothing changes when other's taps do not fit
    // the FFT size (the product would wrap around).
    void MultiplyByComplement(const YFIRKernel& other);
    // Convolves count samples of one channel (output may be input). The output is the
    // input convolved with the taps, delayed by half the FFT size. Without a spectrum of at
    // least two points it is the input times tap 0 (0 without taps), at once.
    void Convolve(YFIRChannelState& state, const float* input, float* output, int32_t count);
    // Takes over other's taps, active length and window (not its spectrum: prepare it).
    void CopyDesign(const YFIRKernel& other);
    // Releases the taps, spectrum, window and transforms.
    void Free();

    int32_t GetTapCount() const { return taps.GetCount(); }
    const float* GetTaps() const { return taps.GetData(); }
    float* GetTaps() { return taps.GetData(); }
    int32_t GetActiveLength() const { return activeLength; }
    // Sets the run of taps around the centre that the design filled (odd).
    void SetActiveLength(int32_t n) { activeLength = n; }
    int32_t GetFFTSize() const { return fftSize; }
    // The samples of one convolution block: half the FFT size.
    int32_t GetBlockLength() const { return fftSize / 2; }
    // The prepared spectrum of the taps (packed, FFT size points; null before preparing).
    const float* GetSpectrum() const { return spectrum.GetData(); }

    YSignalWindow Window;

private:
    YAlignedBuffer taps;
    int32_t activeLength = 0;
    YAlignedBuffer spectrum;
    YAlignedBuffer work;
    int32_t fftSize = 0;
    YRealFFT fft;
};
