/*
 * Carries sample blocks from the audio thread to the registered views. Gather notes channel
 * pointers and lengths per slot, and FeedGathered passes them on once per slice; a SampleCount of
 * 0 marks a slot with nothing to deliver.
 */
#include "plugin/YAnalyserFeed.h"

#include "core/YTryLock.h"

#include <algorithm>

void YAnalyserFeed::Gather(int32_t index, const float* const* channels, int32_t channelCount, int32_t sampleCount)
{
    if (index < 0 || index >= SlotCount)
        return;
    Slot& slot = slots[index];
    slot.ChannelCount = std::clamp(channelCount, 0, MaxChannels);
    std::copy_n(channels, slot.ChannelCount, slot.Channels);
    // A block without channels or with a negative length counts as nothing gathered, which also
    // cancels an earlier block of this slice.
    slot.SampleCount = slot.ChannelCount > 0 ? std::max(sampleCount, 0) : 0;
}

bool YAnalyserFeed::FeedGathered(int32_t maxChannels)
{
    YTryLock held(&lock);
    if (!held.IsHeld())
    {
        DropGathered();
        return false;
    }
    for (Slot& slot : slots)
    {
        if ((!slot.Spectrum && !slot.Sonogram && !slot.Analyzer && !slot.Tuner) || slot.SampleCount <= 0)
        {
            slot.SampleCount = 0;
            continue;
        }
        // With maxChannels at 0 or below no view is called, yet the count is still cleared.
        const int32_t channels = std::min({slot.ChannelCount, maxChannels, MaxChannels});
        for (YAnalyserView* view : {slot.Spectrum, slot.Sonogram, slot.Analyzer, slot.Tuner})
            if (view && channels > 0)
                view->Feed(slot.Channels, channels, slot.SampleCount);
        slot.SampleCount = 0;
    }
    return true;
}

void YAnalyserFeed::DropGathered()
{
    for (Slot& slot : slots)
        slot.SampleCount = 0;
}

bool YAnalyserFeed::HasViews() const
{
    for (const Slot& slot : slots)
        if (slot.Spectrum || slot.Sonogram || slot.Analyzer || slot.Tuner)
            return true;
    return false;
}
