#include "dsp/YFrameAnalyzer.h"

#include "platform/YVector.h"

#include <algorithm>
#include <cmath>

void YFrameAnalyzer::Setup()
{
    const int32_t n = std::max(FrameSize, 0);
    fill = std::min(fill, n);
    // The samples collected so far move to the front, where a new size starts.
    if (start > 0)
        YVector::Move(frame.GetData() + start, frame.GetData(), fill);
    start = 0;
    if (window.WindowType != YSignalWindow::Hann || window.Size != n)
        GenerateSignalWindow(window, n, YSignalWindow::Hann, false);
    overlapLength = n > 0 ? int32_t(std::clamp(std::trunc(Overlap * n), 0.0, double(n - 1))) : 0;
    actualOverlap = n > 0 ? double(overlapLength) / n : 0.0;
    hopFraction = 1.0 - Overlap;
    if (frame.GetCount() < 2 * n)
        frame.Resize(2 * n);
    if (work.GetCount() < n)
        work.Resize(n);
    if (transformed.GetCount() < n + YRealFFT::SpectrumRoom)
        transformed.Resize(n + YRealFFT::SpectrumRoom);
    fft.SetSize(n);
}

void YFrameAnalyzer::Reset()
{
    if (FrameSize == 0)
        return;
    fill = 0;
    start = 0;
    YVector::Zero(frame.GetData(), frame.GetCount());
    YVector::Zero(work.GetData(), work.GetCount());
}

void YFrameAnalyzer::Analyze(const float* samples, int32_t n)
{
    const int32_t size = FrameSize;
    if (size <= 0 || !fft.IsReadyFor(size) || frame.GetCount() < 2 * size ||
        transformed.GetCount() < size + YRealFFT::SpectrumRoom)
        return;
    int32_t done = 0;
    while (done < n)
    {
        const int32_t take = std::min(n - done, size - fill);
        float* current = frame.GetData() + start;
        YVector::Copy(samples + done, current + fill, take);
        fill += take;
        done += take;
        if (fill < size)
            break;
        OnFrame(size, current);
        YVector::Multiply(current, window.Data.GetData(), work.GetData(), size);
        OnWindowedFrame(size, work.GetData());
        fft.Forward(work.GetData(), transformed.GetData());
        AnalyzeFrame(size, transformed.GetData());
        // The next frame starts a hop further on; its overlap moves back to the front
        // only when the rest of the buffer cannot hold a whole frame.
        start += size - overlapLength;
        if (start > size)
        {
            YVector::Move(frame.GetData() + start, frame.GetData(), overlapLength);
            start = 0;
        }
        fill = overlapLength;
    }
}
