/*
 * Runs a feeding loop on a second thread against the same meters, sources and display that the
 * test's own thread works on for 300 rounds. The two threads steer and observe each other through
 * three atomics: one ends the loop, one counts the fed pieces, one carries the allocation count
 * out. The panel is closed at round 200 while feeding goes on, so the last 100 rounds cover meters
 * without an editor. The results are read once the feeding thread is joined.
 */
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelDisplayLayer.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"
#include "editors/YBarMeter.h"
#include "editors/YWindowMeterControls.h"
#include "graphics/YBitmap.h"
#include "gui/YLinearLayout.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// The audio thread feeds two sources in pieces, asking first whether their display or
// layer takes values, while the GUI thread updates the meters, paints the channel meters,
// switches the time-graph mode and the display's source, and closes the editor: the
// audio side never waits and never allocates.
TEST(MeterThreads, AudioFeedsWhileTheGuiUpdatesPaintsAndCloses)
{
    YPlainStyle style;
    auto window = std::make_unique<YControl>(nullptr, YString("W"));
    window->SetStyle(&style);
    YControl* meterPanel = new YControl(window.get(), YString("Meters"));
    window->SetSize(200, 200);
    meterPanel->SetSize(100, 100);
    YLayout::Create<YStackLayout>(*meterPanel, int32_t(YStackLayout::Vertical));

    YMeters meters;
    YLevelSource& first = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
    YLevelSource& second = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
    // The cast holds because the object handed over on the same line is created as a
    // YLevelDisplay.
    auto& display =
        static_cast<YLevelDisplay&>(meters.AddMeter(std::make_unique<YLevelDisplay>(YString("Level"), &first)));
    auto& layer = static_cast<YLevelDisplayLayer&>(
        meters.AddTimeGraphLayer(std::make_unique<YLevelDisplayLayer>(YString("Level"), &first)));
    meters.SetChannels(2, 48000);
    for (YLevelSource* source : {&first, &second})
        source->SetHistoryLength(200);
    meters.AttachPanel(*meterPanel, YWindowMeterControls::Get());
    meters.View = meterPanel;
    meters.RepaintTargets[0] = meterPanel;
    meters.Active = true;

    std::atomic<bool> stop{false};
    // Starts at -1, so the 0 expected at the end can only come from the feeding thread's own
    // subtraction.
    std::atomic<int64_t> audioAllocations{-1};
    std::atomic<int32_t> fedBlocks{0};
    std::thread audio([&] {
        std::vector<float> left(YMeters::FeedPieceLength), right(YMeters::FeedPieceLength);
        const float* channels[2] = {left.data(), right.data()};
        // Taken after the two vectors are built, which keeps their allocations out of the
        // difference.
        const int64_t before = CountedAllocatorCallsOfThisThread();
        for (int32_t block = 0; !stop.load(); ++block)
        {
            for (int32_t i = 0; i < YMeters::FeedPieceLength; ++i)
            {
                // Levels run from 0 to 6/7: block 3, sample 5 gives 8 % 7 = 1, so about 0.143 left
                // and half of that right.
                left[size_t(i)] = float((block + i) % 7) / 7.0f;
                right[size_t(i)] = 0.5f * left[size_t(i)];
            }
            if (meters.IsTimeGraphItemShown(display) || meters.IsTimeGraphItemProcessed(layer))
            {
                first.ProcessBlock(channels, YMeters::FeedPieceLength, 2);
                second.ProcessBlock(channels, YMeters::FeedPieceLength, 2);
                fedBlocks.fetch_add(1);
            }
            std::this_thread::yield();
        }
        audioAllocations = CountedAllocatorCallsOfThisThread() - before;
    });

    YBitmap picture;
    picture.SetSize(20, 60);
    for (int32_t round = 0; round < 300; ++round)
    {
        meters.Update();
        layer.ApplySettings();
        if (round < 200)
            for (int32_t i = 0; i < display.ChannelControls.GetCount(); ++i)
            {
                auto* meter = dynamic_cast<YBarMeter*>(display.ChannelControls[i]->GetControl());
                ASSERT_NE(meter, nullptr);
                // The same size as the picture, so the whole meter is painted into it.
                meter->SetSize(20, 60);
                meter->UpdateGeometry();
                YDrawerToYBitmap drawer(&picture, meter, &style);
                meter->PaintContents(drawer);
            }
        if (round % 40 == 39)
            meters.Mode = !meters.Mode;
        // Swaps at rounds 24, 49 and so on up to 299, twelve times in all, so the display ends on
        // the first source again.
        if (round % 25 == 24)
            display.Source = display.Source == &first ? &second : &first;
        if (round == 10)
            EXPECT_TRUE(meters.ViewVisible);
        if (round == 200)
        {
            // Detaching comes before the window is destroyed because the meters were given plain
            // pointers to the panel inside it. Painting has already stopped by this round.
            meters.DetachPanel(); // the editor closes
            window.reset();
            EXPECT_EQ(display.Panel, nullptr);
        }
        std::this_thread::yield();
    }
    // Without a view the meters count as shown: the audio side feeds until it is stopped.
    const auto fedBeforeStop = fedBlocks.load();
    // The bound on the yields lets the test end even if no further piece is fed.
    for (int32_t wait = 0; wait < 100000 && fedBlocks.load() == fedBeforeStop; ++wait)
        std::this_thread::yield();
    stop = true;
    audio.join();
    EXPECT_EQ(audioAllocations.load(), 0);
    EXPECT_GT(fedBlocks.load(), 0);
    meters.Update();
    EXPECT_GE(display.LevelColourings[0].HighSource.Get(), 0.0);
}
