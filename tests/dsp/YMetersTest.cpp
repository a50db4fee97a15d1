#include "core/YCriticalSection.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelDisplayLayer.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"

#include "FakeMeterControls.h"

#include <gtest/gtest.h>

#include <vector>

TEST(YMeters, ShownAndProcessedItems)
{
    // Active, enabled, view attached, view visible, time graph mode, process hidden,
    // item shown, item processed -> display shown, layer processed.
    struct Case
    {
        bool Active, Enabled, View, Visible, Mode, Hidden, Shown, Processed;
        bool DisplayShown, LayerProcessed;
    };
    const Case cases[] = {
        {true, true, false, true, false, false, true, true, true, true},    // no view decides
        {false, true, false, true, false, false, true, true, false, false}, // inactive
        {true, false, false, true, false, false, true, true, false, false}, // disabled
        {true, true, true, false, false, true, true, true, false, false},   // view hidden: nothing counts
        {true, true, true, true, false, false, true, true, true, false},    // view shows the meters
        {true, true, true, true, false, true, false, false, false, true},   // hidden graphs processed
        {true, true, true, true, true, false, true, true, false, true},     // view shows the time graph
        {true, true, true, true, true, false, true, false, false, false},   // layer not processed
        {true, true, false, true, false, false, false, true, false, false}, // item switched off
    };
    for (const Case& c : cases)
    {
        YMeters meters;
        FakeControl view;
        meters.Active = c.Active;
        meters.Enabled = c.Enabled;
        meters.View = c.View ? &view : nullptr;
        meters.ViewVisible = c.Visible;
        meters.Mode = c.Mode;
        meters.ProcessHiddenGraphs = c.Hidden;
        YLevelDisplayLayer item(YString::Literal("Level"));
        item.Shown = c.Shown;
        item.Visible = c.Processed;
        EXPECT_EQ(meters.IsTimeGraphItemShown(item), c.DisplayShown) << &c - cases;
        EXPECT_EQ(meters.IsTimeGraphItemProcessed(item), c.LayerProcessed) << &c - cases;
    }
}

TEST(YMeters, ConfigureResetAndUpdate)
{
    YMeters meters;
    YLevelSource& source = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
    auto made = std::make_unique<YLevelDisplay>(YString::Literal("Level"), &source);
    const YLevelDisplay& display = *made;
    meters.AddMeter(std::move(made));
    EXPECT_EQ(display.Owner, &meters);
    meters.SetChannels(12, 0.5); // no rate yet: nothing is set up
    EXPECT_EQ(meters.ChannelCount, 8);
    EXPECT_EQ(meters.SamplesPerPixel, 1);
    EXPECT_EQ(source.GetChannelCount(), 0);
    meters.FirstChannel = 9;
    meters.SetChannels(12, 48000);
    EXPECT_EQ(meters.FirstChannel, 4);
    EXPECT_EQ(meters.SamplesPerPixel, 240); // 5 ms
    EXPECT_EQ(source.GetChannelCount(), 8);
    EXPECT_DOUBLE_EQ(source.GetSampleRate(), 48000);
    meters.SetChannels(1, 48000);

    const std::vector<float> half(256, 0.5f);
    const float* channels[1] = {half.data()};
    source.ProcessBlock(channels, 256, 1);
    EXPECT_DOUBLE_EQ(source.GetLevel(), 0.5);
    meters.Active = true;
    EXPECT_EQ(display.Level, 0.0); // read only by the update
    meters.Active = false;
    meters.Update();
    EXPECT_EQ(display.Level, 0.0);
    meters.Active = true;
    meters.Update();
    EXPECT_DOUBLE_EQ(display.Level, 0.5);
    EXPECT_DOUBLE_EQ(display.Maximum, 0.5);

    YCriticalSection lock;
    meters.Lock = &lock;
    meters.Reset();
    EXPECT_EQ(source.GetLevel(), 0.0);
    meters.Update();
    EXPECT_EQ(display.Level, 0.0);
}
