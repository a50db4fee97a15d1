#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"
#include "window/YModifierKeys.h"

#include "FakeMeterControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Meters with a fake meter panel and view, one level display over a source of the given
// channel count, fed once with a constant block per channel.
struct MetersWithPanel
{
    void Build(int32_t channels, uint8_t displayFlags)
    {
        meters.DisplayFlags = displayFlags;
        source = &meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
        meters.SetChannels(channels, 48000);
        display = &static_cast<YLevelDisplay&>(
            meters.AddMeter(std::make_unique<YLevelDisplay>(YString::Literal("Level"), source)));
        meters.AttachPanel(panel, controls);
        meters.View = &view;
        meters.RepaintTargets[0] = &view;
        meters.Active = true;
    }
    void Feed(std::vector<float> levels)
    {
        std::vector<std::vector<float>> blocks;
        std::vector<const float*> pointers;
        for (const float level : levels)
            blocks.emplace_back(256, level);
        for (const std::vector<float>& block : blocks)
            pointers.push_back(block.data());
        source->ProcessBlock(pointers.data(), 256, int32_t(pointers.size()));
    }
    FakeControl& Fake(YControlInterface* control) { return static_cast<FakeControl&>(*control); }

    // The controls outlive the meters, as the window outlives nothing it shows.
    FakeMeterControls controls;
    FakeControl panel, view;
    YMeters meters;
    YLevelSource* source = nullptr;
    YLevelDisplay* display = nullptr;
};

struct DisplayControls : ::testing::Test, MetersWithPanel
{
};
} // namespace

// Attaching the panel builds the display's control there, followed by its spacer.
TEST_F(DisplayControls, AttachingThePanelBuildsTheDisplayControls)
{
    Build(2, YMeters::TotalValueButton);
    ASSERT_NE(display->Panel, nullptr);
    ASSERT_EQ(panel.appended.size(), 1u);
    EXPECT_EQ(panel.appended[0], display->Panel);
    EXPECT_EQ(display->ChannelControls.GetCount(), 8); // the channel maximum
    // A display registered later is built at once.
    auto& late = static_cast<YLevelDisplay&>(
        meters.AddMeter(std::make_unique<YLevelDisplay>(YString::Literal("Late"), source)));
    EXPECT_NE(late.Panel, nullptr);
    EXPECT_EQ(panel.appended.size(), 2u);
}

// One channel shown of two slots: the second is hidden and the panel takes 100; the
// ratio goes on the axis the bars stack on.
TEST_F(DisplayControls, LayoutFollowsTheChannelCount)
{
    const struct
    {
        int32_t channels;
        uint8_t flags;
        int32_t ratio;
        bool vertical;
        int32_t visibleSlots;
    } cases[] = {{1, 0, 100, false, 1}, {2, 0, 100, false, 2}, {3, 0, 150, false, 3},
                 {8, YMeters::HorizontalBars, 400, true, 8}};
    for (const auto& c : cases)
    {
        MetersWithPanel t;
        t.Build(c.channels, c.flags);
        t.display->ChannelControls.Resize(8);
        for (int32_t i = 0; i < 8; ++i)
            t.display->ChannelControls[i] = t.controls.Make();
        t.display->ApplySettings();
        EXPECT_EQ(t.Fake(t.display->Panel).ratio, c.ratio) << c.channels;
        EXPECT_EQ(t.Fake(t.display->Panel).ratioVertical, c.vertical) << c.channels;
        for (int32_t i = 0; i < 8; ++i)
            EXPECT_EQ(t.Fake(t.display->ChannelControls[i]).visible, i < c.visibleSlots) << c.channels << " " << i;
    }
    MetersWithPanel hidden;
    hidden.Build(2, 0);
    hidden.display->Shown = false;
    hidden.display->ApplySettings();
    EXPECT_FALSE(hidden.Fake(hidden.display->Panel).visible);
}

// The update fills the bars and the value texts: the whole source's held maximum in the
// value button, or the absolute maximum with DisplayMaximum; per channel with labels.
TEST_F(DisplayControls, UpdateWritesBarsAndValueTexts)
{
    Build(2, YMeters::TotalValueButton | YMeters::ChannelValueLabels | YMeters::ValueUnits);
    Feed({0.5f, 0.25f});
    meters.Update();
    EXPECT_DOUBLE_EQ(display->LevelColourings[0].HighSource.Get(), 0.5);
    EXPECT_DOUBLE_EQ(display->LevelColourings[1].HighSource.Get(), 0.25);
    EXPECT_EQ(Fake(display->ValueButton).text, source->GetValueText(source->GetPeak(), true));
    EXPECT_EQ(Fake(display->ChannelControls[1]).text, source->GetValueText(source->GetChannelPeak(1), true));
    EXPECT_GT(Fake(display->ChannelControls[0]).invalidations, 0);
    EXPECT_GT(view.invalidations, 0);

    display->DisplayMaximum = true;
    Feed({0.1f, 0.1f});
    meters.Update();
    EXPECT_EQ(Fake(display->ValueButton).text, source->GetValueText(source->GetMaximum(), true));
    EXPECT_EQ(Fake(display->ChannelControls[0]).text, source->GetValueText(source->GetChannelMaximum(0), true));
}

// A hidden view stops the updates and the feeding questions.
TEST_F(DisplayControls, HiddenViewUpdatesNothing)
{
    Build(2, YMeters::TotalValueButton);
    Feed({0.5f, 0.5f});
    controls.viewShown = false;
    meters.Update();
    EXPECT_FALSE(meters.ViewVisible);
    EXPECT_FALSE(meters.IsTimeGraphItemShown(*display));
    EXPECT_EQ(display->LevelColourings[0].HighSource.Get(), 0.0);
    EXPECT_TRUE(Fake(display->ValueButton).text.IsEmpty());
    controls.viewShown = true;
    meters.Update();
    EXPECT_TRUE(meters.IsTimeGraphItemShown(*display));
    EXPECT_DOUBLE_EQ(display->LevelColourings[0].HighSource.Get(), 0.5);
}

// A plain click resets every source of the owner, a Ctrl-click only this display's.
TEST_F(DisplayControls, CtrlClickResetsOnlyThisDisplay)
{
    Build(1, YMeters::TotalValueButton);
    YLevelSource& other = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
    meters.SetChannels(1, 48000);
    Feed({0.5f});
    const std::vector<float> half(256, 0.5f);
    const float* channels[1] = {half.data()};
    other.ProcessBlock(channels, 256, 1);

    YModifierKeys::Set(YModifierKeys::Ctrl);
    display->OnResetClicked();
    YModifierKeys::Set(0);
    EXPECT_EQ(source->GetLevel(), 0.0);
    EXPECT_DOUBLE_EQ(other.GetLevel(), 0.5);
    Feed({0.5f});
    display->OnResetClicked();
    EXPECT_EQ(source->GetLevel(), 0.0);
    EXPECT_EQ(other.GetLevel(), 0.0);
}

// When the window goes, every link into it is cleared and a later update touches none
// of its controls.
TEST_F(DisplayControls, DetachingThePanelClearsEveryLink)
{
    Build(2, YMeters::TotalValueButton);
    YControlInterface* built = display->Panel;
    meters.DetachPanel();
    EXPECT_EQ(display->Panel, nullptr);
    EXPECT_EQ(display->ValueButton, nullptr);
    EXPECT_EQ(display->ChannelControls.GetCount(), 0);
    EXPECT_EQ(meters.View, nullptr);
    EXPECT_EQ(meters.RepaintTargets[0], nullptr);
    EXPECT_EQ(meters.GetMeterPanel(), nullptr);
    ASSERT_EQ(controls.released.size(), 1u);
    EXPECT_EQ(controls.released[0], built);
    const int32_t before = view.invalidations;
    Feed({0.5f, 0.5f});
    meters.Update();
    display->ApplySettings();
    EXPECT_EQ(view.invalidations, before);
    EXPECT_DOUBLE_EQ(display->LevelColourings[0].HighSource.Get(), 0.5); // the data side goes on
}
