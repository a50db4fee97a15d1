#pragma once

#include <cstdint>

// What a block's output limit left on the main output bus: the channels' buffers, the
// length and, where measured, each channel's peak. Every sample there is finite until
// something else writes the buffers, and the peaks stay true as long; the owner of the
// buffers knows. A block's record of its checked inputs holds finite channels alike.
class YLimitedOutput
{
public:
    static constexpr int32_t MaxChannels = 8;
    // A peak not measured (every measured one is 0 or more).
    static constexpr float Unmeasured = -1.0f;

    void Clear() { count = 0; }
    // Channel c (in order from 0) was limited over n samples, its peak is peak.
    void Record(int32_t c, const float* channel, int32_t n, float peak = Unmeasured)
    {
        if (c != count || c >= MaxChannels || (c > 0 && n != length))
            return;
        channels[c] = channel;
        peaks[c] = peak;
        length = n;
        count = c + 1;
    }
    // Record for the channels 0 to channelCount - 1 of list in turn, up to the first null.
    void RecordChannels(float* const* list, int32_t channelCount, int32_t n)
    {
        for (int32_t c = 0; c < channelCount && list[c]; ++c)
            Record(c, list[c], n);
    }

    // Whether the first channelCount of channels are the recorded ones over n samples,
    // each with its peak measured.
    bool Covers(float* const* channels, int32_t channelCount, int32_t n) const;
    // The largest peak of the first channelCount channels (after Covers).
    float PeakOf(int32_t channelCount) const;
    // Whether each of the first channelCount (at least one) of channels is a recorded one
    // over n samples.
    bool HoldsAll(float* const* list, int32_t channelCount, int32_t n) const
    {
        if (channelCount < 1)
            return false;
        for (int32_t c = 0; c < channelCount; ++c)
            if (!HoldsFinite(list[c], n))
                return false;
        return true;
    }
    // Whether the channel is a recorded one over n samples: then all of it is finite.
    bool HoldsFinite(const float* channel, int32_t n) const
    {
        if (!channel || n != length)
            return false;
        for (int32_t c = 0; c < count; ++c)
            if (channels[c] == channel)
                return true;
        return false;
    }

private:
    const float* channels[MaxChannels] = {};
    float peaks[MaxChannels] = {};
    int32_t count = 0;
    int32_t length = 0;
};
