/*
 * Lays out all bus and channel buffers in one flat table, which Get indexes with the stride of the
 * last Resize.
 */
#include "modular/YRoutingBuffers.h"

#include <algorithm>

void YRoutingBuffers::Resize(int32_t busCount, int32_t newStride, int32_t newChannels, int32_t newLength)
{
    // At least two channels get memory, even for a mono host.
    newChannels = std::max(newChannels, 2);
    pairs.resize(size_t(busCount) * size_t(newStride));
    for (int32_t r = 0; r < busCount; ++r)
        for (int32_t k = 0; k < newStride; ++k)
        {
            Pair& pair = pairs[size_t(r * newStride + k)];
            const int32_t wanted = k < newChannels ? newLength : 0;
            // Buffers already of the wanted length are left untouched, contents included.
            for (YAlignedBuffer* buffer : {&pair.A, &pair.B})
                if (buffer->GetCount() != wanted)
                    buffer->Resize(wanted);
        }
    stride = newStride;
    length = newLength;
    channels = newChannels;
    scratch.Resize(newLength);
}

float* YRoutingBuffers::Get(int32_t bus, int32_t channel, int32_t select) const
{
    // With stride 4, channel 1 of bus 2 is entry 9.
    const Pair& pair = pairs[size_t(bus * stride + channel)];
    return const_cast<float*>(select ? pair.B.GetData() : pair.A.GetData());
}
