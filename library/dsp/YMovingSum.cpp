#include "dsp/YMovingSum.h"

#include "platform/YVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void YMovingSum::SetLength(double length)
{
    const int32_t n = std::max(int32_t(std::trunc(std::max(length, 1.0))), 1);
    if (n == ring.GetCount())
        return;
    ring.Free();
    ring.Resize(n);
    scale = 1.0 / n;
    Reset();
}

void YMovingSum::Reset()
{
    position = 0;
    sum = 0.0;
    if (ring.GetCount() > 0)
        std::memset(ring.GetData(), 0, size_t(ring.GetCount()) * sizeof(float));
}

void YMovingSum::Push(const float* samples, int32_t n)
{
    const int32_t length = ring.GetCount();
    if (n <= 0 || length == 0)
        return;
    float* data = ring.GetData();
    if (n >= length)
    {
        std::memcpy(data, samples + (n - length), size_t(length) * sizeof(float));
        sum = YVector::SumAccurate(data, length);
        position = 0;
        return;
    }
    for (int32_t i = 0; i < n; ++i)
    {
        sum += double(samples[i]) - double(data[position]);
        data[position] = samples[i];
        if (++position >= length)
            position = 0;
    }
}
