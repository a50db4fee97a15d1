#include "plugin/YAnalyserFeed.h"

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
        for (YAnalyserView* view : {slot.Spectrum, slot.Sonogram, slot.Analyzer, slot.Tuner})
            if (view)
                view->Feed(slot.Channels, channels, slot.SampleCount);
        slot.SampleCount = 0;
    }
    lock.Unlock();
    return true;
}

bool YAnalyserFeed::HasViews() const
{
    for (const Slot& slot : slots)
        if (slot.Spectrum || slot.Sonogram || slot.Analyzer || slot.Tuner)
            return true;
    return false;
}
