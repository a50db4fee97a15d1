#pragma once

#include "dsp/YFIRChannelState.h"
#include "multiband/crossover/YCrossoverState.h"

#include <cstdint>
#include <memory>
#include <vector>

// The per-channel states of a multiband split: one IIR state per channel, and one
// convolution state per channel and band. Prepare sizes everything for the largest host
// block outside the audio thread, so that the split, and a reset after a redesign, never
// allocate on the audio thread.
class YCrossoverChannels
{
public:
    // Makes channelCount channels of bandCount bands; blockLength is the convolution
    // block of the band kernels (0 for the IIR types), maxBlock the largest host block.
    // Existing states are kept; surplus ones are deleted.
    void Prepare(int32_t channelCount, int32_t bandCount, int32_t blockLength, int32_t maxBlock);
    // Zeroes every filter state and empties every convolution queue (keeping their
    // memory), as after a redesign of the kernels or a jump in the signal.
    void Reset();
    // Deletes every state.
    void Clear();

    int32_t GetChannelCount() const { return int32_t(analog.size()); }
    int32_t GetBandCount() const { return bandCount; }
    YCrossoverState& GetAnalogState(int32_t channel) { return *analog[size_t(channel)]; }
    YFIRChannelState& GetFIRState(int32_t channel, int32_t band) { return fir[size_t(channel)][size_t(band)]; }

private:
    std::vector<std::unique_ptr<YCrossoverState>> analog;
    std::vector<std::vector<YFIRChannelState>> fir;
    int32_t bandCount = 0;
};
