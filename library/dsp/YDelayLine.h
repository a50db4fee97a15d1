#pragma once

#include "dsp/YAlignedBuffer.h"

#include <cstdint>
#include <type_traits>

// A ring of samples that delays a signal by its length: every sample written comes out
// again length samples later. The ring is 32-byte aligned with the next power of two of
// the length as capacity, so that small changes of the length do not reallocate.
class YDelayLine
{
public:
    using IsTriviallyRelocatable = std::true_type; // a heap ring and plain fields
    YDelayLine() = default;

    // Sets the length (1 at least); false when it is that length already. Otherwise the
    // ring is reallocated and its write position set to 0; the caller then clears it.
    bool Resize(int32_t length);
    // Sets the delay (1 at least) keeping what the ring holds.
    void SetLength(int32_t length);
    void Clear();

    int32_t GetLength() const { return length; }
    int32_t GetWritePosition() const { return position; }

    // Writes n samples and reads the delayed ones; in and out may be the same buffer.
    void Process(const float* in, float* out, int32_t n);
    // Writes n samples without reading: the part that fits up to the ring's end, the
    // rest from its start; a block of the ring's length or more leaves its last samples.
    void Write(const float* in, int32_t n);
    // The delayed sample that the next write replaces, and that write.
    float Exchange(float in)
    {
        float* ring = samples.GetData();
        const float out = ring[position];
        ring[position] = in;
        if (++position >= length)
            position = 0;
        return out;
    }

private:
    YAlignedBuffer samples;
    int32_t length = 0;
    int32_t position = 0;
};
