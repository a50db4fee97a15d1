#include "dsp/YDelayLine.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace
{
// Delay lines this long give back their spare storage when they shrink.
constexpr int32_t LargeDelay = 1250000;
// The in-place scratch block on the stack.
constexpr int32_t InPlaceChunk = 128;
constexpr int32_t ShortChunk = 16;

int32_t RingCapacity(int32_t length)
{
    return length < 3 ? length : int32_t(std::bit_ceil(uint32_t(length)));
}

float Interpolate(const float* p, double x)
{
    const double whole = std::floor(x);
    const int32_t i = int32_t(whole);
    return float(p[i] + (p[i + 1] - p[i]) * (x - whole));
}
}

void StretchSamples(float* p, int32_t oldCount, int32_t newCount)
{
    if (newCount < 2 || oldCount == newCount || oldCount <= 0)
        return;
    const int32_t m = newCount - 1;
    const double step = double(oldCount - 1) / m;
    if (oldCount > newCount)
    {
        // Reads stay at or ahead of the writes going up.
        for (int32_t i = 1; i < m; ++i)
            p[i] = Interpolate(p, i * step);
        p[m] = p[oldCount - 1];
    }
    else if (oldCount == 1)
        std::fill(p + 1, p + newCount, p[0]);
    else
    {
        // Reads stay at or behind the writes going down.
        p[m] = p[oldCount - 1];
        for (int32_t i = m - 1; i >= 1; --i)
            p[i] = Interpolate(p, i * step);
    }
}

bool YDelayLine::Resize(int32_t newLength)
{
    requested = newLength;
    newLength = std::max(newLength, 1);
    if (newLength == length && samples.GetCount() > 0)
        return false;
    // The ring wraps at its length: it keeps no room beyond it (a set-up sizes it once,
    // and the array's own growth would round it up to a power of two).
    samples.Free();
    samples.Resize(newLength);
    samples.SetCapacity(newLength);
    length = newLength;
    position = 0;
    return true;
}

void YDelayLine::Reset(int32_t newLength)
{
    if (!Resize(newLength))
        Clear();
}

bool YDelayLine::SetLength(int32_t request)
{
    requested = request;
    const int32_t n = std::max(request, 1);
    if (n == length)
        return false;
    Linearize();
    if (n > length)
    {
        if (samples.GetCount() < n)
            samples.Resize(n);
        StretchSamples(samples.GetData(), length, n);
    }
    else
    {
        StretchSamples(samples.GetData(), length, n);
        if (n >= LargeDelay)
            samples.Resize(RingCapacity(n));
    }
    length = n;
    return true;
}

void YDelayLine::Clear()
{
    if (samples.GetCount() > 0)
        std::memset(samples.GetData(), 0, size_t(samples.GetCount()) * sizeof(float));
}

void YDelayLine::Linearize()
{
    if (position > 0)
    {
        float* ring = samples.GetData();
        std::rotate(ring, ring + position, ring + length);
        position = 0;
    }
}

void YDelayLine::Read(float* out, int32_t n) const
{
    const float* ring = samples.GetData();
    const int32_t first = std::min(n, length - position);
    std::memcpy(out, ring + position, size_t(first) * sizeof(float));
    std::memcpy(out + first, ring, size_t(n - first) * sizeof(float));
}

void YDelayLine::Process(const float* src, float* dst, int32_t n)
{
    if (src == dst)
        return ProcessInPlace(dst, n);
    if (requested <= 0)
    {
        std::memcpy(dst, src, size_t(std::max(n, 0)) * sizeof(float));
        return;
    }
    if (n > length && length < ShortChunk)
    {
        for (int32_t i = 0; i < n; ++i)
            dst[i] = Exchange(src[i]);
        return;
    }
    for (int32_t done = 0; done < n;)
    {
        const int32_t chunk = std::min(n - done, length);
        Read(dst + done, chunk);
        Write(src + done, chunk);
        done += chunk;
    }
}

void YDelayLine::ProcessInPlace(float* buffer, int32_t n)
{
    if (requested <= 0)
        return;
    // A chunk may take up to the ring's length: the fewer chunks, the fewer copies.
    const int32_t chunkLimit = n >= ShortChunk && length >= ShortChunk ? std::min(length, InPlaceChunk) : 0;
    if (chunkLimit == 0)
    {
        for (int32_t i = 0; i < n; ++i)
            buffer[i] = Exchange(buffer[i]);
        return;
    }
    float scratch[InPlaceChunk];
    for (int32_t done = 0; done < n;)
    {
        const int32_t chunk = std::min(n - done, chunkLimit);
        Read(scratch, chunk);
        Write(buffer + done, chunk);
        std::memcpy(buffer + done, scratch, size_t(chunk) * sizeof(float));
        done += chunk;
    }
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
