#include "plugin/YAnalyserFeed.h"

#include "PluginTestDoubles.h"
#include "core/YScopedLock.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
struct CountingView : YAnalyserView
{
    void Feed(const float* const* channels, int32_t channelCount, int32_t sampleCount) override
    {
        Channels = channelCount;
        Samples += sampleCount;
        First = channels[0][0];
    }
    int32_t Channels = 0;
    int32_t Samples = 0;
    float First = 0.0f;
};
} // namespace

// A feed that meets its lock taken drops the gathered blocks: their buffers are the
// slice's, so a later feed must not hand them on.
TEST(YAnalyserFeed, FeedsGatheredBlocksAndDropsThemWhenTheLockIsBusy)
{
    YAnalyserFeed feed;
    CountingView spectrum;
    float left[4] = {}, right[4] = {};
    const float* channels[] = {left, right};
    YAnalyserFeed::Slot& slot = feed.GetSlot(3);
    slot.Spectrum = &spectrum;
    feed.Gather(3, channels, 2, 4);
    feed.GetLock().Lock();
    EXPECT_FALSE(OnOtherThread([&] { return feed.FeedGathered(1); }));
    feed.GetLock().Unlock();
    EXPECT_EQ(slot.SampleCount, 0);
    EXPECT_TRUE(feed.FeedGathered(1));
    EXPECT_EQ(spectrum.Samples, 0);

    feed.Gather(3, channels, 2, 4);
    EXPECT_TRUE(feed.FeedGathered(1));
    EXPECT_EQ(spectrum.Channels, 1); // at most the processed channels
    EXPECT_EQ(spectrum.Samples, 4);
    EXPECT_EQ(slot.SampleCount, 0);
    feed.FeedGathered(1);
    EXPECT_EQ(spectrum.Samples, 4);
}

// Gathering keeps at most MaxChannels pointers, ignores slots outside the feed, and a
// block gathered for a slot without views is not kept for a view that comes later.
TEST(YAnalyserFeed, GatherKeepsTheSlicesBlockWithinTheSlots)
{
    YAnalyserFeed feed;
    float samples[10][2] = {};
    const float* channels[10];
    for (int32_t c = 0; c < 10; ++c)
        channels[c] = samples[c];
    feed.Gather(0, channels, 10, 2);
    EXPECT_EQ(feed.GetSlot(0).ChannelCount, YAnalyserFeed::MaxChannels);
    EXPECT_TRUE(std::equal(channels, channels + YAnalyserFeed::MaxChannels, feed.GetSlot(0).Channels));
    EXPECT_EQ(feed.GetSlot(0).SampleCount, 2);
    feed.Gather(0, channels + 1, 1, 1); // later in the slice: replaces
    EXPECT_EQ(feed.GetSlot(0).ChannelCount, 1);
    EXPECT_EQ(feed.GetSlot(0).Channels[0], samples[1]);
    EXPECT_EQ(feed.GetSlot(0).SampleCount, 1);
    feed.Gather(0, channels, 0, 2);
    EXPECT_EQ(feed.GetSlot(0).SampleCount, 0) << "no channels, nothing gathered";
    feed.Gather(-1, channels, 1, 2);
    feed.Gather(YAnalyserFeed::SlotCount, channels, 1, 2);

    feed.Gather(5, channels, 1, 2);
    feed.FeedGathered(2);
    CountingView late;
    feed.GetSlot(5).Tuner = &late;
    feed.FeedGathered(2);
    EXPECT_EQ(late.Samples, 0);
}

namespace
{
// A plug-in whose output (half its input) is its tap 1, gathered in the slices while Tap
// is set, with a counting view on that slot.
struct TappingPlugin : testing::Test
{
    TappingPlugin()
    {
        TestPlugin& plugin = *rig.Plugin;
        plugin.Body = [&plugin, this](float** inputs, float** outputs, int32_t n) {
            for (int32_t c = 0; c < plugin.GetProcessingChannelCount(); ++c)
                for (int32_t i = 0; i < n; ++i)
                    outputs[c][i] = inputs[c][i] * 0.5f;
            if (Tap)
                plugin.GatherAnalysis(0, outputs, plugin.GetProcessingChannelCount(), n);
        };
        YAnalyserFeed& feed = plugin.ProvideAnalyserFeed();
        YScopedLock lock(&feed.GetLock());
        feed.GetSlot(0).Analyzer = &view;
    }
    void Run() { rig.Run(in, out); }

    PluginRig rig;
    CountingView view;
    bool Tap = true;
    std::vector<std::vector<float>> in = Channels(2, 480, 0.25f), out = Channels(2, 480);
};
} // namespace

// The taps feed while the editor is open, and neither while it is closed nor after its
// contents went.
TEST_F(TappingPlugin, TapsFeedTheViewsWhileTheEditorIsOpen)
{
    TestPlugin& plugin = *rig.Plugin;
    EXPECT_EQ(&plugin.ProvideAnalyserFeed(), plugin.GetAnalyserFeed()) << "made once";
    Run();
    EXPECT_EQ(view.Samples, 0);
    plugin.SetEditorOpen(true);
    Run();
    EXPECT_EQ(view.Samples, 480);
    EXPECT_EQ(view.Channels, 2);
    EXPECT_EQ(view.First, 0.125f) << "the output of the slice";
    plugin.SetEditorOpen(false);
    Run();
    EXPECT_EQ(view.Samples, 480);
    plugin.SetEditorOpen(true);
    plugin.DestroyEditorContents();
    Run();
    EXPECT_EQ(view.Samples, 480);
    plugin.SetEditorOpen(false);
}

// A block that meets the feed's lock held by the GUI processes as usual and skips the
// feed instead of waiting; the next block without a tap of its own feeds nothing late.
TEST_F(TappingPlugin, ABlockMeetingTheFeedsLockSkipsTheFeedWithoutWaiting)
{
    TestPlugin& plugin = *rig.Plugin;
    plugin.SetEditorOpen(true);
    YCriticalSection& lock = plugin.GetAnalyserFeed()->GetLock();
    lock.Lock();
    OnOtherThread([&] { Run(); });
    lock.Unlock();
    EXPECT_EQ(view.Samples, 0);
    EXPECT_EQ(out[1][479], 0.125f);
    Tap = false;
    Run();
    EXPECT_EQ(view.Samples, 0);
    Tap = true;
    Run();
    EXPECT_EQ(view.Samples, 480);
    plugin.SetEditorOpen(false);
}
