#pragma once

#include "dsp/YAlignedBuffer.h"

#include <cstdint>
#include <vector>

// The routing buffers of a module host: per routing bus and channel a pair of 32-byte
// aligned buffers, A and B, which the processors of the graph write in turn, and a
// block for a mono host's second module channel. A job state may keep a table of its
// own, laid out the same way.
class YRoutingBuffers
{
public:
    // busCount rows of stride entries; the first max(channels, 2) entries of every row get
    // both buffers of length samples (new samples zeroed), the others none.
    void Resize(int32_t busCount, int32_t stride, int32_t channels, int32_t length);
    bool IsEmpty() const { return pairs.empty(); }
    // Buffer A (select 0) or B (1) of a bus's channel.
    float* Get(int32_t bus, int32_t channel, int32_t select) const;
    int32_t GetLength() const { return length; }
    int32_t GetChannels() const { return channels; }
    float* GetScratch() const { return const_cast<float*>(scratch.GetData()); }

private:
    struct Pair
    {
        YAlignedBuffer A, B;
    };

    std::vector<Pair> pairs;
    int32_t stride = 0;
    int32_t length = 0;
    int32_t channels = 0;
    YAlignedBuffer scratch;
};
