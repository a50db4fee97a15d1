/*
 * Derives the decay and hold constants of a level meter and manages its ring of past levels.
 * WriteIndex is the slot the next Push fills, which in a full ring holds the oldest value;
 * resizing and rotating keep to that.
 */
#include "dsp/YSmoothingFilter.h"

#include "platform/YVector.h"

#include <algorithm>
#include <atomic>
#include <cmath>

void YSmoothingFilter::SetRate(double rate)
{
    const bool hasRate = std::abs(0.1 * rate) >= 1e-10;
    // At a rate of 100 this gives exp(-0.1), about 0.905, an input weight of 0.095 and a hold of
    // 200 steps.
    Decay = hasRate ? std::exp(-10.0 / rate) : 0.0;
    InputWeight = 1.0 - Decay;
    HoldLength = int32_t(2.0 * rate);
}

void YSmoothingFilter::Reset(double floor)
{
    Maximum = floor;
    LevelSquared = 0.0;
    HeldPeak = 0.0;
    HoldCounter = 0;
}

void YSmoothingFilter::ReleaseHistoryIfWritten()
{
    if (WriteIndex > 0)
    {
        History.Free();
        WriteIndex = 0;
    }
}

void YSmoothingFilter::ClearHistory(float floor)
{
    if (History.GetCount() > 0)
    {
        YVector::Set(floor, History.GetData(), History.GetCount());
        WriteIndex = 0;
    }
}

void YSmoothingFilter::SetHistoryLength(int32_t n, bool isStatic, float fill)
{
    n = std::max(n, 0);
    const int32_t length = History.GetCount();
    if (n == length)
        return;
    if (isStatic)
    {
        if (WriteIndex >= n)
            WriteIndex = 0;
        History.Resize(n);
        if (n > length)
            YVector::Set(fill, History.GetData() + length, n - length);
        return;
    }
    float* ring = History.GetData();
    // Puts the oldest value first. The reversal then moves the newest to the front, so Resize cuts
    // or extends at the old end. From a, b, c a length of 2 leaves b, c, and a length of 4 gives
    // fill, a, b, c.
    if (WriteIndex > 0 && WriteIndex < length)
        std::rotate(ring, ring + WriteIndex, ring + length);
    WriteIndex = 0;
    YVector::Reverse(History.GetData(), length);
    History.Resize(n);
    if (n > length)
        YVector::Set(fill, History.GetData() + length, n - length);
    YVector::Reverse(History.GetData(), n);
}

void YSmoothingFilter::SetWritePosition(int32_t a)
{
    PushCounter = 0;
    if (a < 0)
        return;
    const int32_t n = History.GetCount();
    if (n > 0)
    {
        if (a < n)
        {
            float* ring = History.GetData();
            // Moves the slot at WriteIndex to a: with n = 8, WriteIndex 2 and a = 5 the left shift
            // is 5.
            std::rotate(ring, ring + (n + WriteIndex - a) % n, ring + n);
        }
        else
            History.Free();
    }
    WriteIndex = a;
}

void YSmoothingFilter::Push(float value)
{
    const int32_t n = History.GetCount();
    if (n <= 0)
        return;
    const int32_t index = WriteIndex;
    // Atomic because the display may read this slot meanwhile; relaxed order promises nothing
    // about the index.
    std::atomic_ref<float>(History[index]).store(value, std::memory_order_relaxed);
    PushCounter = 0;
    WriteIndex = index + 1 >= n ? 0 : index + 1;
}
