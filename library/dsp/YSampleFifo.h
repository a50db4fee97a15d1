#pragma once

#include "dsp/YAlignedBuffer.h"

#include <cstdint>

// A first-in first-out queue of float samples over one aligned ring whose size is a power
// of two. It grows only when a push does not fit; Reserve sizes it beforehand so that the
// audio thread never allocates.
class YSampleFifo
{
public:
    // Makes room for at least n samples in all, keeping what is stored.
    void Reserve(int32_t n);
    // Appends n samples (nothing for n <= 0).
    void Push(const float* source, int32_t n);
    // Appends a[i] + b[i] for i below n, summed into the ring without a copy between.
    void PushSum(const float* a, const float* b, int32_t n);
    // Appends n copies of value (nothing for n <= 0).
    void PushConstant(float value, int32_t n);
    // Removes the n oldest samples into destination; the caller keeps n <= count.
    void Pop(float* destination, int32_t n);
    // Empties the queue, keeping its ring.
    void Clear();
    // Empties the queue and releases its ring.
    void Release();

    int32_t GetCount() const { return count; }
    int32_t GetCapacity() const { return ring.GetCount(); }

private:
    template <typename Write>
    void Append(int32_t n, Write write);

    YAlignedBuffer ring;
    int32_t count = 0;
    int32_t readPosition = 0;
};
