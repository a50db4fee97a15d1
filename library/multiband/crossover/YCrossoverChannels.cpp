/*
 * Owns the filter memory of a multiband split and sizes it ahead of processing. Prepare must run
 * before the state getters are used, since they index without a check.
 */
#include "multiband/crossover/YCrossoverChannels.h"

#include <algorithm>

void YCrossoverChannels::Prepare(int32_t channelCount, int32_t newBandCount, int32_t blockLength, int32_t maxBlock)
{
    const size_t channels = size_t(std::max(channelCount, 0));
    bandCount = std::max(newBandCount, 0);
    analog.resize(channels);
    fir.resize(channels);
    for (size_t c = 0; c < channels; ++c)
    {
        // Only missing states are created, so a repeated Prepare keeps the running ones and their
        // addresses.
        if (!analog[c])
            analog[c] = std::make_unique<YCrossoverState>();
        analog[c]->Reserve(maxBlock);
        // Laying the slots out now means the network's own SetBandCount call finds the same count
        // and returns at once.
        analog[c]->SetBandCount(bandCount);
        fir[c].resize(size_t(bandCount));
        if (blockLength > 0)
            for (YFIRChannelState& state : fir[c])
                state.Reserve(blockLength, maxBlock);
    }
}

void YCrossoverChannels::Reset()
{
    for (auto& state : analog)
        state->ZeroStates();
    for (auto& bands : fir)
        for (YFIRChannelState& state : bands)
            state.Reset();
}

void YCrossoverChannels::Clear()
{
    analog.clear();
    fir.clear();
    bandCount = 0;
}
