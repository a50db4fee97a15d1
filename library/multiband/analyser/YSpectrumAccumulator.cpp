/*
 * Combines successive magnitude frames into one curve by mean or maximum. Create picks the kind;
 * Setup must then size the buffers before frames are added, and Add and Output take arrays of
 * binCount values. A Setup with unchanged sizes keeps the history, while a new bin count starts it
 * afresh.
 */
#include "multiband/analyser/YSpectrumAccumulator.h"

#include "platform/YVector.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<YSpectrumAccumulator> YSpectrumAccumulator::Create(int32_t kind)
{
    switch (kind)
    {
    case MovingAverage:
        return std::make_unique<YMovingAverageAccumulator>();
    case InfiniteAverage:
        return std::make_unique<YInfiniteAverageAccumulator>();
    case FallingPeak:
        return std::make_unique<YPeakAccumulator>(true);
    // Covers PeakHold and any unlisted number, so the result is never null.
    default:
        return std::make_unique<YPeakAccumulator>(false);
    }
}

void YMovingAverageAccumulator::Setup(int32_t frameCount, int32_t fftSize, double)
{
    const int32_t k = std::max(fftSize / 2, 0);
    frameCount = std::max(frameCount, 1);
    if (k == binCount && frameCount == ringSize)
        return;
    binCount = k;
    ringSize = frameCount;
    sum.assign(size_t(k), 0.0f);
    ring.assign(size_t(k) * size_t(frameCount), 0.0f);
    filled = 0;
    position = 0;
}

void YMovingAverageAccumulator::Reset()
{
    filled = 0;
    position = 0;
    std::fill(sum.begin(), sum.end(), 0.0f);
    std::fill(ring.begin(), ring.end(), 0.0f);
}

void YMovingAverageAccumulator::Add(const float* frame)
{
    if (ringSize < 1)
        return;
    // This slot holds the oldest frame once the ring is full, and it must leave the sum before the
    // copy replaces it. Slots not yet used are zero, which is why Reset clears the ring as well.
    float* oldest = ring.data() + size_t(position) * size_t(binCount);
    YVector::Subtract(sum.data(), oldest, sum.data(), binCount);
    YVector::Add(frame, sum.data(), binCount);
    std::memcpy(oldest, frame, size_t(binCount) * sizeof(float));
    position = (position + 1) % ringSize;
    filled = std::min(filled + 1, ringSize);
}

void YMovingAverageAccumulator::Output(float* out) const
{
    if (filled < 1)
    {
        std::fill(out, out + binCount, EmptyValue);
        return;
    }
    // Divides by the frames seen, not the ring size: 3 frames in a ring of 10 are averaged over 3.
    const float scale = float(1.0 / filled);
    for (int32_t i = 0; i < binCount; ++i)
        out[i] = sum[size_t(i)] * scale;
}

void YInfiniteAverageAccumulator::Setup(int32_t, int32_t fftSize, double)
{
    const int32_t k = std::max(fftSize / 2, 0);
    if (k == binCount)
        return;
    binCount = k;
    sum.assign(size_t(k), 0.0f);
    count = 0;
}

void YInfiniteAverageAccumulator::Reset()
{
    std::fill(sum.begin(), sum.end(), 0.0f);
    count = 0;
}

void YInfiniteAverageAccumulator::Add(const float* frame)
{
    // The largest bin decides, so quiet passages do not pull the mean down. Plain magnitudes are
    // not negative and therefore pass the gate.
    if (binCount < 1 || YVector::Max(frame, binCount) < SilenceGate)
        return;
    YVector::Add(frame, sum.data(), binCount);
    ++count;
}

void YInfiniteAverageAccumulator::Output(float* out) const
{
    if (count < 1)
    {
        std::fill(out, out + binCount, EmptyValue);
        return;
    }
    const float scale = float(1.0 / count);
    for (int32_t i = 0; i < binCount; ++i)
        out[i] = sum[size_t(i)] * scale;
}

void YPeakAccumulator::Setup(int32_t, int32_t fftSize, double framesPerSecond)
{
    const int32_t k = std::max(fftSize / 2, 0);
    if (k != binCount)
    {
        binCount = k;
        peak.assign(size_t(k), ResetValue);
    }
    // Refreshed even when the size stays, so a new frame rate keeps the peaks. At 50 frames per
    // second a frame lowers them by 0.02; a rate of 0 stops the fall.
    fallPerFrame = framesPerSecond > 0.0 ? float(-1.0 / framesPerSecond) : 0.0f;
}

void YPeakAccumulator::Reset()
{
    std::fill(peak.begin(), peak.end(), ResetValue);
}

void YPeakAccumulator::Add(const float* frame)
{
    // The fall comes first, so a peak set by the new frame shows at its full value.
    if (falling)
        YVector::AddConstant(fallPerFrame, peak.data(), binCount);
    YVector::MaxEvery(frame, peak.data(), binCount);
}

void YPeakAccumulator::Output(float* out) const
{
    // Before the first frame this gives ResetValue, not EmptyValue as the averages do.
    std::copy(peak.begin(), peak.end(), out);
}
