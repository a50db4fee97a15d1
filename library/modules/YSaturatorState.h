#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YWaveShaper.h"

#include <cstdint>
#include <vector>

class YDynamicsEngine;

// What one saturator run keeps between blocks: the waveshaper with its per-channel
// history, the compander's detector channels, and the scratch blocks of the compander's
// gain and of the modulated path's dry input, sized at set-up for the longest block so
// that the audio path allocates nothing.
class YSaturatorState
{
public:
    YSaturatorState();

    // Sizes the channels (new detectors start cleared, shaper histories zeroed) and the
    // scratch blocks for maxBlock samples per channel. Outside the audio thread.
    void Resize(YDynamicsEngine& engine, int32_t channels, int32_t maxBlock);

    YWaveShaper& GetShaper() { return shaper; }
    WaveshaperHistory* GetHistories() { return histories.data(); }
    YDetectorChannel* GetDetectors() { return detectors.GetData(); }
    int32_t GetChannelCount() const { return int32_t(histories.size()); }
    int32_t GetMaxBlock() const { return maxBlock; }
    // The compander gain block of a channel.
    float* GetGainBlock(int32_t channel) { return gains[size_t(channel)].GetData(); }
    // The block that keeps a channel's dry input while the modulated path runs in place.
    float* GetDryBlock(int32_t channel) { return dry[size_t(channel)].GetData(); }

private:
    YWaveShaper shaper;
    std::vector<WaveshaperHistory> histories;
    YDetectorChannelArray detectors;
    std::vector<YAlignedBuffer> gains;
    std::vector<YAlignedBuffer> dry;
    int32_t maxBlock = 0;
};
