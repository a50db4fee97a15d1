#include "dsp/YDelayLine.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
int32_t RingCapacity(int32_t length)
{
    return length < 3 ? length : int32_t(std::bit_ceil(uint32_t(length)));
}
}

bool YDelayLine::Resize(int32_t newLength)
{
    newLength = std::max(newLength, 1);
    if (newLength == length && samples.GetCount() > 0)
        return false;
    samples.Free();
    samples.Resize(RingCapacity(newLength));
    length = newLength;
    position = 0;
    return true;
}

void YDelayLine::SetLength(int32_t newLength)
{
    newLength = std::max(newLength, 1);
    if (samples.GetCount() < newLength)
        samples.Resize(RingCapacity(newLength));
    length = newLength;
    if (position >= length)
        position = 0;
}

void YDelayLine::Clear()
{
    if (samples.GetCount() > 0)
        std::memset(samples.GetData(), 0, size_t(samples.GetCount()) * sizeof(float));
}

void YDelayLine::Process(const float* in, float* out, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        out[i] = Exchange(in[i]);
}

void YDelayLine::Write(const float* in, int32_t n)
{
    float* ring = samples.GetData();
    if (n < length)
    {
        const int32_t first = std::min(n, length - position);
        std::memcpy(ring + position, in, size_t(first) * sizeof(float));
        std::memcpy(ring, in + first, size_t(n - first) * sizeof(float));
        position = (position + n) % length;
    }
    else
    {
        std::memcpy(ring, in + (n - length), size_t(length) * sizeof(float));
        position = 0;
    }
}
