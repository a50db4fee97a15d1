#include "core/YNameIndex.h"
#include "data/YDataNode.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"
#include "window/YMenuInterface.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct MenuItem
{
    YString Caption, Help;
    int32_t Icon;
    int64_t Command;
};

class RecordingMenu : public YMenuInterface
{
public:
    void AddMenuItem(const YString& caption, const YString& help, int32_t icon, int64_t command) override
    {
        items.push_back(MenuItem{caption, help, icon, command});
    }
    std::vector<MenuItem> items;
};

// A source with settings and menu items of its own.
class SettingsSource : public YChannelLevelSource
{
public:
    SettingsSource() : YChannelLevelSource(nullptr) {}
    bool HasSettings() const override { return true; }
    void Store(YStoreContext& context) override
    {
        if (context.IsSaving())
            context.Node->SetAttribute(YHashedString("Mode"), YVariant(mode));
        else
            mode = context.Node->HasAttribute(YHashedString("Mode")) ? context.Node->GetAttribute().ToInt() : -1;
    }
    bool AddMenuItems(YMenuInterface& menu) override
    {
        menu.AddMenuItem(YString::Literal("Source item"), YString(), -1, 7);
        return allowDisplayItems;
    }
    int32_t mode = 3;
    bool allowDisplayItems = true;
};

YStoreContext Saving(YDataNode& node)
{
    return YStoreContext{YStoreContext::Saving, &node};
}
YStoreContext Loading(YDataNode& node)
{
    return YStoreContext{0, &node};
}
} // namespace

// "Maximum value" follows the source's items and shows the state as its check icon;
// command 1000 toggles it, any other command is not the display's.
TEST(YMeterSettings, MaximumValueMenuItem)
{
    SettingsSource source;
    YLevelDisplay display(YString::Literal("Level"), &source);
    RecordingMenu menu;
    display.AddMenuItems(menu);
    ASSERT_EQ(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[0].Command, 7);
    const MenuItem& item = menu.items[1];
    EXPECT_EQ(item.Caption, YString::Literal("Maximum value"));
    EXPECT_EQ(item.Help, YString::Literal("Displays maximum value instead of current temporary maximum"));
    EXPECT_EQ(item.Icon, 92);
    EXPECT_EQ(YString(YNameIndex::StandardIcons().GetName(item.Icon)), YString::Literal("checkboxoff"));
    EXPECT_EQ(item.Command, 1000);

    struct Case
    {
        int64_t Command;
        bool Handled, Maximum;
    };
    const Case cases[] = {{1000, true, true}, {999, false, true}, {1001, false, true}, {1000, true, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(display.ExecuteMenuCommand(menu, c.Command), c.Handled) << c.Command;
        EXPECT_EQ(display.DisplayMaximum, c.Maximum) << c.Command;
    }
    display.DisplayMaximum = true;
    menu.items.clear();
    display.AddMenuItems(menu);
    ASSERT_EQ(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[1].Icon, 93);
    EXPECT_EQ(YString(YNameIndex::StandardIcons().GetName(93)), YString::Literal("checkboxon"));

    // A source that declines keeps the item out; without a source nothing is added.
    source.allowDisplayItems = false;
    menu.items.clear();
    display.AddMenuItems(menu);
    EXPECT_EQ(menu.items.size(), 1u);
    YLevelDisplay unbound(YString::Literal("Level"));
    menu.items.clear();
    unbound.AddMenuItems(menu);
    EXPECT_TRUE(menu.items.empty());
}

// "DisplayMaximum" is written only when set; the source's settings go to "Source" when
// it has any; loading an empty node restores the defaults.
TEST(YMeterSettings, StoresDisplayMaximumAndTheSource)
{
    SettingsSource source;
    YLevelDisplay display(YString::Literal("Level"), &source);
    YDataNode plain;
    YStoreContext save = Saving(plain);
    YLevelDisplay(YString::Literal("Level")).Store(save);
    EXPECT_EQ(plain.GetAttributeCount(), 0);
    EXPECT_EQ(plain.GetSubItemCount(), 0);

    display.DisplayMaximum = true;
    YDataNode node;
    save = Saving(node);
    display.Store(save);
    EXPECT_TRUE(node.HasAttribute(YHashedString("DisplayMaximum")));
    ASSERT_NE(node.FindSubItem(YString::Literal("Source")), nullptr);

    source.mode = 0;
    display.DisplayMaximum = false;
    YStoreContext load = Loading(node);
    display.Store(load);
    EXPECT_TRUE(display.DisplayMaximum);
    EXPECT_EQ(source.mode, 3);

    // Bad and absent values: "DisplayMaximum" of text that is no number reads false.
    YDataNode bad;
    bad.SetAttribute(YHashedString("DisplayMaximum"), YVariant(YString::Literal("yes")));
    load = Loading(bad);
    display.Store(load);
    EXPECT_FALSE(display.DisplayMaximum);
    EXPECT_EQ(source.mode, -1);
    display.DisplayMaximum = true;
    YDataNode empty;
    load = Loading(empty);
    YLevelDisplay(YString::Literal("Level")).Store(load);
    display.Store(load);
    EXPECT_FALSE(display.DisplayMaximum);
}

// Per channel the level bar runs up to low and the maximum marker from high to just
// above it, in every colour set that is on; the thresholds come from the display.
TEST(YLevelDisplay, SetChannelRangeFillsTheBarsOfEachSet)
{
    YLevelDisplay display(YString::Literal("Level"));
    EXPECT_EQ(display.PeakColourings3.GetCount(), 2); // the default limit
    display.SetChannelLimit(3);
    ASSERT_EQ(display.LevelColourings.GetCount(), 3);
    display.ThreeZoneColours = true;
    display.SetChannelRange(1, 0.25, 0.75);

    EXPECT_DOUBLE_EQ(display.LevelColourings[1].Threshold, 8.0 / 9.0);
    EXPECT_DOUBLE_EQ(display.PeakColourings[1].Threshold, 8.0 / 9.0);
    EXPECT_DOUBLE_EQ(display.LevelColourings3[1].Threshold1, 0.5);
    EXPECT_DOUBLE_EQ(display.PeakColourings3[1].Threshold2, 8.0 / 9.0);
    EXPECT_EQ(display.LevelColourings[0].Threshold, 0.5); // other channels untouched
    for (YLinkedValue* high : {&display.LevelColourings[1].HighSource, &display.LevelColourings3[1].HighSource})
        EXPECT_EQ(high->Get(), 0.25);
    EXPECT_EQ(display.LevelColourings[1].LowSource.Get(), 0.0);
    EXPECT_EQ(display.PeakColourings[1].LowSource.Get(), 0.75);
    EXPECT_DOUBLE_EQ(display.PeakColourings3[1].HighSource.Get(), 0.75 + 1e-5);

    // The level is written through a linked value and marked changed only when it moves;
    // the marker is marked each time.
    double linked = 0.25;
    YLevelBarColors& level = display.LevelColourings[2];
    level.HighSource.Link(&linked);
    level.HighSource.Changed = false;
    display.PeakColourings[2].LowSource.Changed = false;
    display.SetChannelRange(2, 0.25, 0.5);
    EXPECT_FALSE(level.HighSource.Changed);
    EXPECT_TRUE(display.PeakColourings[2].LowSource.Changed);
    display.SetChannelRange(2, 0.5, 0.5);
    EXPECT_TRUE(level.HighSource.Changed);
    EXPECT_EQ(linked, 0.5);

    // Sets that are off and channels without bars stay as they are.
    display.TwoZoneColours = false;
    display.SetChannelRange(0, 0.9, 0.9);
    EXPECT_EQ(display.LevelColourings[0].HighSource.Get(), 0.0);
    EXPECT_EQ(display.LevelColourings3[0].HighSource.Get(), 0.9);
    display.SetChannelRange(3, 0.9, 0.9);
    display.SetChannelRange(-1, 0.9, 0.9);
}

// The update reads the level and maximum and sets the bars: a mono source from its
// overall values, more channels from their own (mapped to display positions).
TEST(YLevelDisplay, UpdateViewSetsTheBars)
{
    YMeters meters;
    YLevelSource& source = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
    YLevelDisplay display(YString::Literal("Level"), &source);
    const std::vector<float> loud(256, 0.5f), quiet(256, 0.25f);
    for (int32_t channels : {1, 2})
    {
        meters.SetChannels(channels, 48000);
        const float* blocks[2] = {loud.data(), quiet.data()};
        source.ProcessBlock(blocks, 256, channels);
        display.UpdateView();
        EXPECT_DOUBLE_EQ(display.Level, 0.5) << channels;
        EXPECT_DOUBLE_EQ(display.LevelColourings[0].HighSource.Get(), source.MapLevel(0.5)) << channels;
        EXPECT_DOUBLE_EQ(display.PeakColourings[0].LowSource.Get(), source.GetDisplayPeak()) << channels;
    }
    EXPECT_DOUBLE_EQ(display.LevelColourings[1].HighSource.Get(), 0.25);
    EXPECT_DOUBLE_EQ(display.PeakColourings[1].LowSource.Get(), source.GetChannelDisplayPeak(1));
}
