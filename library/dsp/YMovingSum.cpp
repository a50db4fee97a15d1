#include "dsp/YMovingSum.h"

#include "platform/YVector.h"
#include "simd/YDetectorKernels.h"

#include <algorithm>

void YMovingSum::SetLength(double samples)
{
    const int32_t n = std::max(int32_t(samples), 1);
    if (n == ring.GetCount())
        return;
    ring.Resize(n);
    scale = 1.0 / n;
    Reset();
}

void YMovingSum::Reset()
{
    position = 0;
    sum = 0.0;
    YVector::Zero(ring.GetData(), ring.GetCount());
}

void YMovingSum::Free()
{
    position = 0;
    sum = 0.0;
    ring.Free();
}

void YMovingSum::Push(const float* src, int32_t n)
{
    const int32_t length = ring.GetCount();
    if (length == 0)
        return;
    if (n >= length)
    {
        YVector::Copy(src + (n - length), ring.GetData(), length);
        sum = YVector::SumAccurate(ring.GetData(), length);
        position = 0;
        return;
    }
    for (int32_t i = 0; i < n; ++i)
    {
        float& oldest = ring[position];
        sum += double(src[i]) - oldest;
        oldest = src[i];
        if (++position >= length)
            position = 0;
    }
}

void YMovingSum::Process(const float* src, float* dst, int32_t n)
{
    ProcessRuns(src, dst, n, false);
}

void YMovingSum::ProcessRoots(const float* src, float* dst, int32_t n)
{
    ProcessRuns(src, dst, n, true);
}

void YMovingSum::ProcessRuns(const float* src, float* dst, int32_t n, bool root)
{
    const int32_t length = ring.GetCount();
    if (length == 0)
    {
        if (root)
            YVector::SquareRoot(src, dst, n);
        return;
    }
    // One kernel call a run up to the ring's end: the sums' chain, then the run's means (and
    // roots) as packs.
    const float factor = float(scale);
    for (int32_t i = 0; i < n;)
    {
        const int32_t run = std::min(n - i, length - position);
        sum = MovingMeans(dst + i, src + i, ring.GetData() + position, run, sum, factor, root);
        i += run;
        position += run;
        if (position == length)
            position = 0;
    }
}
