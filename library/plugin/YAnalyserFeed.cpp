#include "plugin/YAnalyserFeed.h"

#include "editors/YPolyTunerDisplay.h"
#include "multiband/analyser/YAnalyzer.h"

#include <algorithm>

bool YAnalyserFeed::FeedGathered(int32_t maxChannels)
{
    if (!lock.Lock(false))
        return false;
    for (Slot& slot : slots)
    {
        if ((!slot.Spectrum && !slot.Sonogram && !slot.Analyzer && !slot.Tuner) || slot.SampleCount <= 0)
            continue;
        const int32_t channels = std::min({slot.ChannelCount, maxChannels, MaxChannels});
        if (slot.Spectrum)
            slot.Spectrum->Feed(slot.Channels, channels, slot.SampleCount);
        if (slot.Sonogram)
            slot.Sonogram->Feed(slot.Channels, channels, slot.SampleCount);
        if (slot.Analyzer)
            slot.Analyzer->FeedTap(slot.Channels, slot.Channels, slot.Channels, slot.SampleCount, channels);
        if (slot.Tuner && channels > 0)
            slot.Tuner->FeedTap(slot.Channels[0], slot.SampleCount);
        slot.SampleCount = 0;
    }
    lock.Unlock();
    return true;
}

bool YAnalyserFeed::HasViews() const
{
    for (const Slot& slot : slots)
        if (slot.Spectrum || slot.Sonogram)
            return true;
    return false;
}
