#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YFFT.h"
#include "dsp/YSignalWindow.h"

#include <cstdint>

// The analysis half of a short-time Fourier transform for one mono signal: collects
// overlapping frames of N samples, every H = N - L samples, and hands each complete
// frame to three hooks: raw, windowed (Hann) and transformed (Perm layout, not
// normalised). Setup prepares the buffers and the FFT; Analyze allocates nothing.
class YFrameAnalyzer
{
public:
    YFrameAnalyzer() = default;
    YFrameAnalyzer(const YFrameAnalyzer&) = delete;
    YFrameAnalyzer& operator=(const YFrameAnalyzer&) = delete;
    virtual ~YFrameAnalyzer() = default;

    // After a change of FrameSize or Overlap. Clears nothing. Throws YException when the
    // FFT cannot be prepared.
    virtual void Setup();
    // Empties the frame.
    virtual void Reset();
    void Analyze(const float* samples, int32_t n);

    int32_t GetOverlapLength() const { return overlapLength; }
    int32_t GetHop() const { return FrameSize - overlapLength; }
    // Samples of the frame being collected.
    int32_t GetFill() const { return fill; }

    // A power of two; 0 leaves the analyser idle.
    int32_t FrameSize = 0;
    double Overlap = 0.875;

protected:
    virtual void OnFrame(int32_t /*n*/, const float* /*frame*/) {}
    virtual void OnWindowedFrame(int32_t /*n*/, float* /*frame*/) {}
    virtual void AnalyzeFrame(int32_t /*n*/, float* /*spectrum*/) {}

    double actualOverlap = 0.0;
    double hopFraction = 0.125;
    int32_t overlapLength = 0;
    // Twice the frame: frames follow each other along it, a hop apart.
    YAlignedBuffer frame;
    YAlignedBuffer work; // the windowed frame
    // Its transform, N + YRealFFT::SpectrumRoom floats: written out of place, without the
    // in-place transform's copy back.
    YAlignedBuffer transformed;
    int32_t start = 0; // of the frame being collected
    int32_t fill = 0;
    YSignalWindow window;
    YFFT fft;
};
