#include "editors/TunerSignals.h"
#include "editors/YCustomTuner.h"
#include "graphics/RecordingDrawer.h"
#include "plugin/YAnalyserFeed.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace TunerSignals;

// The audio thread hands gathered blocks to the tuner displays of two feed slots while
// the GUI opens displays, paints them, changes their settings, moves them between the
// slots and closes them. The audio side allocates nothing and never waits.
TEST(YTunerFeedThreads, AudioFeedsWhileTheGuiPaintsSwitchesAndCloses)
{
    YAnalyserFeed feed;
    const std::vector<float> signal = Render(Strum(2, 0.2), 0, int32_t(Rate));
    std::atomic<bool> stop = false;
    std::atomic<int64_t> audioAllocations = 0;
    std::atomic<int64_t> blocks = 0;
    std::thread audio([&] {
        size_t position = 0;
        while (!stop)
        {
            const int64_t before = CountedAllocatorCallsOfThisThread();
            if (feed.GetLock().Lock(false))
            {
                for (int32_t slot = 0; slot < 2; ++slot)
                {
                    YAnalyserFeed::Slot& entry = feed.GetSlot(slot);
                    entry.Channels[0] = signal.data() + position;
                    entry.ChannelCount = 1;
                    entry.SampleCount = 256;
                }
                feed.GetLock().Unlock();
            }
            if (feed.FeedGathered(1))
                ++blocks;
            audioAllocations += CountedAllocatorCallsOfThisThread() - before;
            position = position + 512 <= signal.size() ? position + 256 : 0;
        }
    });

    std::vector<std::unique_ptr<YCustomTuner>> open;
    for (int32_t round = 0; round < 24; ++round)
    {
        auto tuner = std::make_unique<YCustomTuner>();
        tuner->Prepare(Rate, nullptr);
        tuner->Register(feed, round % 2);
        tuner->ViewFlags = round % 3 ? 0 : YPolyTunerDisplay::AutomaticView;
        open.push_back(std::move(tuner));
        for (auto& shown : open)
        {
            shown->Settings.HighAccuracy = round % 4 == 1;
            shown->Settings.Notes[0] = round % 2 ? 45 : -1;
            shown->OnTunerSettingsChanged();
            shown->SetSize(300, 100);
            shown->UpdateGeometry();
            RecordingDrawer drawer(300, 100);
            shown->PaintContents(drawer);
        }
        // The oldest moves to the other slot; every third round one closes.
        open.front()->Register(feed, (round + 1) % 2);
        if (round % 3 == 2)
            open.erase(open.begin());
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    open.clear();
    stop = true;
    audio.join();
    EXPECT_EQ(audioAllocations, 0);
    EXPECT_GT(blocks, 0);
    EXPECT_EQ(feed.GetSlot(0).Tuner, nullptr);
    EXPECT_EQ(feed.GetSlot(1).Tuner, nullptr);
}
