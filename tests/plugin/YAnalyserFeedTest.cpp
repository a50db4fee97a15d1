#include "plugin/YAnalyserFeed.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

namespace
{
struct CountingView : YAnalyserView
{
    void Feed(const float* const*, int32_t channelCount, int32_t sampleCount) override
    {
        Channels = channelCount;
        Samples += sampleCount;
    }
    int32_t Channels = 0;
    int32_t Samples = 0;
};
}

TEST(YAnalyserFeed, FeedsGatheredBlocksUnlessTheLockIsBusy)
{
    YAnalyserFeed feed;
    CountingView spectrum;
    float left[4] = {}, right[4] = {};
    YAnalyserFeed::Slot& slot = feed.GetSlot(3);
    slot.Spectrum = &spectrum;
    slot.Channels[0] = left;
    slot.Channels[1] = right;
    slot.ChannelCount = 2;
    slot.SampleCount = 4;
    feed.GetLock().Lock();
    EXPECT_FALSE(OnOtherThread([&] { return feed.FeedGathered(1); }));
    feed.GetLock().Unlock();
    EXPECT_EQ(spectrum.Samples, 0);
    EXPECT_TRUE(feed.FeedGathered(1));
    EXPECT_EQ(spectrum.Channels, 1); // at most the processed channels
    EXPECT_EQ(spectrum.Samples, 4);
    EXPECT_EQ(slot.SampleCount, 0);
    feed.FeedGathered(1);
    EXPECT_EQ(spectrum.Samples, 4);
}
