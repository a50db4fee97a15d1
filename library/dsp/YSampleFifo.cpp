/*
 * Keeps samples in a ring addressed by readPosition and count, wrapping indices with a mask of
 * capacity - 1. The push methods share Append, which grows the ring and splits the range at its
 * end; Pop takes out the same two pieces.
 */
#include "dsp/YSampleFifo.h"

#include "platform/YVector.h"

#include <algorithm>
#include <bit>
#include <cstring>

void YSampleFifo::Reserve(int32_t n)
{
    const int32_t capacity = ring.GetCount();
    if (n <= capacity)
        return;
    // The mask works only for powers of two, so 1000 becomes 1024. With no ring yet, count is 0
    // and the copy loop does not run.
    const int32_t grown = int32_t(std::bit_ceil(uint32_t(n)));
    YAlignedBuffer larger;
    larger.Resize(grown);
    // Unwrap the stored samples to the start of the new ring.
    float* data = larger.GetData();
    for (int32_t i = 0; i < count; ++i)
        data[i] = ring.GetData()[(readPosition + i) & (capacity - 1)];
    ring = std::move(larger);
    readPosition = 0;
}

template <typename Write>
void YSampleFifo::Append(int32_t n, Write write)
{
    if (n <= 0)
        return;
    Reserve(count + n);
    const int32_t mask = ring.GetCount() - 1;
    // With capacity 8, readPosition 5, count 2 and n = 4, start is 7: one sample goes there and
    // three to the front. The second write may have length 0, which the callbacks must accept.
    const int32_t start = (readPosition + count) & mask;
    const int32_t first = std::min(n, ring.GetCount() - start);
    write(ring.GetData() + start, 0, first);
    write(ring.GetData(), first, n - first);
    count += n;
}

void YSampleFifo::Push(const float* source, int32_t n)
{
    Append(n, [source](float* to, int32_t from, int32_t length) {
        if (length > 0)
            std::memcpy(to, source + from, size_t(length) * sizeof(float));
    });
}

void YSampleFifo::PushSum(const float* a, const float* b, int32_t n)
{
    Append(n, [a, b](float* to, int32_t from, int32_t length) { YVector::Add(a + from, b + from, to, length); });
}

void YSampleFifo::PushConstant(float value, int32_t n)
{
    Append(n, [value](float* to, int32_t, int32_t length) { std::fill(to, to + std::max(length, 0), value); });
}

void YSampleFifo::Pop(float* destination, int32_t n)
{
    // A short queue yields fewer samples and leaves the rest of destination untouched.
    n = std::min(n, count);
    if (n <= 0)
        return;
    const int32_t capacity = ring.GetCount();
    const int32_t first = std::min(n, capacity - readPosition);
    std::memcpy(destination, ring.GetData() + readPosition, size_t(first) * sizeof(float));
    std::memcpy(destination + first, ring.GetData(), size_t(n - first) * sizeof(float));
    readPosition = (readPosition + n) & (capacity - 1);
    count -= n;
    // Restarting at the front lets the next push go in as one piece.
    if (count == 0)
        readPosition = 0;
}

void YSampleFifo::Clear()
{
    count = 0;
    readPosition = 0;
}

void YSampleFifo::Release()
{
    ring.Free();
    Clear();
}
