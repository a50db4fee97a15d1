#pragma once

#include "dsp/YAlignedBuffer.h"

#include <cstdint>
#include <type_traits>

// Resamples the first oldCount samples of p in place to newCount samples by linear
// interpolation, keeping the first and the last; p must hold max(oldCount, newCount).
void StretchSamples(float* p, int32_t oldCount, int32_t newCount);

// A ring of samples that delays a signal by whole samples: every sample written comes out
// again length samples later. A line that was never given a positive delay passes its
// input through. Changing the delay stretches the stored history onto the new length, so
// the output stays continuous.
class YDelayLine
{
public:
    using IsTriviallyRelocatable = std::true_type; // a heap ring and plain fields
    YDelayLine() = default;

    // Sets the delay (1 at least) on a fresh ring: false when it is that length already.
    // Otherwise the ring is reallocated, zeroed, and its position set to 0.
    bool Resize(int32_t length);
    // Sets the delay (1 at least) on a ring holding silence, reallocated only when the
    // length changes.
    void Reset(int32_t length);
    // Sets the delay, keeping the history stretched onto the new length; returns whether
    // the effective length (1 at least) changed. 0 or less asks for pass-through.
    bool SetLength(int32_t request);
    void Clear();
    // Rotates the ring so that the oldest sample is at index 0.
    void Linearize();

    int32_t GetLength() const { return length; }
    int32_t GetRequestedLength() const { return requested; }
    int32_t GetWritePosition() const { return position; }
    // The ring from its position: oldest sample first after Linearize.
    const float* GetSamples() const { return samples.GetData(); }

    // dst[i] = src[i - length], the first samples coming from the history; equal pointers
    // run in place. Nothing is delayed while the requested delay is 0 or less.
    void Process(const float* src, float* dst, int32_t n);
    void ProcessInPlace(float* buffer, int32_t n);
    // Writes n samples without reading: the part that fits up to the ring's end, the
    // rest from its start; a block of the ring's length or more leaves its last samples.
    void Write(const float* in, int32_t n);
    // The delayed sample that the next write replaces, and that write (on a sized ring).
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
    // Copies n samples (at most the length) out of the ring from the position.
    void Read(float* out, int32_t n) const;

    YAlignedBuffer samples;
    int32_t length = 0;
    int32_t requested = 0;
    int32_t position = 0;
};
