#include "ModulatorTestSupport.h"
#include "dsp/YMeters.h"
#include "modulation/YModulatorMeterSources.h"
#include "modulation/YModulatorPart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records the pieces a part hands to its source.
struct RecordingSource : YModulatorLinearSource
{
    using YModulatorLinearSource::YModulatorLinearSource;
    void SetInput(int32_t channel, const float* samples, int32_t count) override
    {
        Pieces.push_back(count);
        Channel = channel;
        Last = samples[count - 1];
    }
    std::vector<int32_t> Pieces;
    int32_t Channel = -1;
    float Last = 0;
};
}

TEST(YModulatorPart, FeedsReachTheSourceOnlyWhileAttachedAndActive)
{
    YMeters meters;
    meters.Active = true;
    auto made = std::make_unique<RecordingSource>(nullptr);
    RecordingSource& source = *made;
    YModulatorPart part(std::move(made), YString::Literal("Level"), YString::Literal("Level"));
    const float block[3] = {0.1f, 0.2f, 0.3f};
    part.FeedBlock(0, block, 3);
    part.FeedConstant(0, 0.5, 10);
    EXPECT_TRUE(source.Pieces.empty());
    EXPECT_FALSE(part.HandleMenuCommand(1000));

    part.Attach(&meters);
    EXPECT_EQ(meters.GetSourceCount(), 1);
    part.FeedConstant(1, 0.75, 150);
    EXPECT_EQ(source.Pieces, (std::vector<int32_t>{64, 64, 22}));
    EXPECT_EQ(source.Channel, 1);
    EXPECT_FLOAT_EQ(source.Last, 0.75f);

    part.SetActive(false);
    part.FeedBlock(0, block, 3);
    part.SetActive(true);
    meters.Active = false; // no editor uses the meters
    part.FeedBlock(0, block, 3);
    meters.Active = true;
    part.Forget();
    part.FeedBlock(0, block, 3);
    EXPECT_EQ(source.Pieces.size(), 3u);
    EXPECT_EQ(part.GetSource(), nullptr);
}

namespace
{
// Stands in for the editor's context menu: records what the part put into it and
// answers the command the test chose.
struct MenuScript
{
    MenuScript()
    {
        Current = this;
        YModulatorPart::SetMenuRunner(&Run);
    }
    ~MenuScript()
    {
        YModulatorPart::SetMenuRunner(nullptr);
        Current = nullptr;
    }
    static int64_t Run(YControl* owner, const std::function<void(YMenuInterface&)>& fill)
    {
        struct Recorder : YMenuInterface
        {
            void AddMenuItem(const YString& caption, const YString& help, int32_t, int64_t command) override
            {
                Current->Items.push_back(caption.ToUtf8() + " | " + help.ToUtf8() + " | " + std::to_string(command));
            }
        } recorder;
        Current->Items.clear();
        fill(recorder);
        Current->Owner = owner;
        ++Current->Shown;
        return Current->Choice;
    }

    static inline MenuScript* Current = nullptr;
    std::vector<std::string> Items;
    YControl* Owner = nullptr;
    int32_t Shown = 0;
    int64_t Choice = -1;
};

struct DecliningSource : YModulatorLinearSource
{
    using YModulatorLinearSource::YModulatorLinearSource;
    bool AddMenuItems(YMenuInterface&) override { return false; }
};
}

// The display's panel asks for the menu on a right click (its menu request); the part
// shows the display's items and runs the chosen one.
TEST(YModulatorPart, TheDisplaysMenuTogglesTheMaximumDisplay)
{
    MenuScript script;
    YMeters meters;
    YModulatorPart part(std::make_unique<YModulatorLinearSource>(nullptr), YString::Literal("Output"),
                        YString::Literal("Output"));
    YLevelDisplay& display = *part.GetDisplay();
    YControlEventArgs click;
    display.MenuRequest.ExecuteImmediately(click);
    EXPECT_EQ(script.Shown, 0) << "a part that was never attached shows no menu";
    EXPECT_FALSE(part.HandleMenuCommand(1000));
    EXPECT_FALSE(display.DisplayMaximum);

    part.Attach(&meters);
    const std::vector<std::string> items = {
        "Maximum value | Displays maximum value instead of current temporary maximum | 1000"};
    struct Step
    {
        int64_t choice;
        bool maximum;
    };
    // Chosen twice the item switches the maximum display on and off again; a menu closed
    // without a choice, or a command that is not the display's, changes nothing.
    int32_t shown = 0;
    for (const Step& step : {Step{1000, true}, Step{-1, true}, Step{7, true}, Step{1000, false}})
    {
        script.Choice = step.choice;
        display.MenuRequest.ExecuteImmediately(click);
        EXPECT_EQ(script.Shown, ++shown);
        EXPECT_EQ(script.Items, items);
        EXPECT_EQ(display.DisplayMaximum, step.maximum) << step.choice;
    }
    EXPECT_FALSE(part.HandleMenuCommand(999));
    EXPECT_TRUE(part.HandleMenuCommand(1000));
    EXPECT_TRUE(display.DisplayMaximum);

    // Forgotten, its display's requests open nothing and commands are not taken.
    part.Forget();
    display.MenuRequest.ExecuteImmediately(click);
    EXPECT_EQ(script.Shown, shown);
    EXPECT_FALSE(part.HandleMenuCommand(1000));
    EXPECT_TRUE(display.DisplayMaximum);

    // A source that declines the display's items leaves a menu without items: not shown.
    YMeters other;
    YModulatorPart declined(std::make_unique<DecliningSource>(nullptr), YString::Literal("Level"),
                            YString::Literal("Level"));
    declined.Attach(&other);
    declined.GetDisplay()->MenuRequest.ExecuteImmediately(click);
    EXPECT_EQ(script.Shown, shown);
}

TEST(YModulatorRangeSource, BlocksGiveTheirRangeOfMagnitudes)
{
    const struct
    {
        float a, b;
        double low, high;
    } cases[] = {{-0.5f, 0.25f, 0, 0.5}, {-0.6f, -0.2f, 0.2, 0.6}, {0.1f, 0.3f, 0.1, 0.3}, {-0.2f, 0.7f, 0, 0.7}};
    YMeters meters;
    YModulatorRangeSource source(&meters);
    for (const auto& c : cases)
    {
        source.AddRange(c.a, c.b, 16);
        EXPECT_NEAR(source.GetLow(), c.low, 1e-7) << c.a << " " << c.b;
        EXPECT_NEAR(source.GetHigh(), c.high, 1e-7) << c.a << " " << c.b;
    }
    const float left[4] = {0.1f, -0.3f, 0.2f, 0.0f};
    const float right[4] = {0.05f, 0.4f, -0.1f, 0.2f};
    const float* channels[2] = {left, right};
    source.AnalyseBlock(channels, 4, 2);
    EXPECT_NEAR(source.GetLow(), 0.0, 1e-7);
    EXPECT_NEAR(source.GetHigh(), 0.4, 1e-7);
    source.AnalyseBlock(nullptr, 4, 2);
    EXPECT_EQ(source.GetHigh(), 0.0);
}

// The largest magnitudes keep a history of their own that follows every step the first
// one takes: sizing, pushing, re-indexing, clearing and the copy for the graph.
TEST(YModulatorRangeSource, TheSecondHistoryMovesWithTheFirst)
{
    YMeters meters;
    meters.TimeGraphStatic = false;
    YModulatorRangeSource source(&meters);
    source.Setup(1, 1000);
    source.SetHistoryLength(3);
    const float ranges[][2] = {{-0.2f, 0.5f}, {0.1f, 0.3f}, {-0.6f, -0.4f}, {0.2f, 0.9f}};
    for (const auto& range : ranges)
    {
        source.AddRange(range[0], range[1], 1);
        source.PushHistory();
    }
    YAlignedBuffer low, high;
    const int32_t lowStart = source.CopyHistory(low);
    EXPECT_EQ(source.CopySecondHistory(high), lowStart);
    ASSERT_EQ(low.GetCount(), 3);
    ASSERT_EQ(high.GetCount(), 3);
    // The ring from its write index on is oldest first: the last three blocks.
    const float expectedLow[] = {0.1f, 0.4f, 0.2f}, expectedHigh[] = {0.3f, 0.6f, 0.9f};
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(low[(lowStart + i) % 3], expectedLow[i], 1e-6) << i;
        EXPECT_NEAR(high[(lowStart + i) % 3], expectedHigh[i], 1e-6) << i;
    }

    source.SetWritePosition(0);
    source.SetHistoryLength(5);
    EXPECT_EQ(source.CopyHistory(low), source.CopySecondHistory(high));
    ASSERT_EQ(high.GetCount(), 5);
    source.ClearHistory();
    source.CopySecondHistory(high);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(high[i], 0.0f) << i;

    YModulatorLinearSource single(&meters);
    high.Resize(2);
    EXPECT_EQ(single.CopySecondHistory(high), 0);
    EXPECT_EQ(high.GetCount(), 0) << "a source with one history has no second";
}

TEST(YModulatorLevelSource, MapsDecibelsToMeterAndGraphPositions)
{
    YMeters meters;
    YModulatorLevelSource level(&meters);
    EXPECT_NEAR(level.MapLevel(1.0), 1.0, 1e-12);
    EXPECT_NEAR(level.MapLevel(0.0001), 0.0, 1e-12);
    EXPECT_NEAR(level.MapLevel(0.0), -4.0, 1e-12); // 1e-20: -400 dB
    EXPECT_NEAR(level.MapHistoryValue(0.01), 0.0, 1e-12); // -40 dB, the lowest level
    level.Setup(1, 48000);
    level.AddPeak(0, 0.5, 10);
    level.AddPeak(0, 0.25, 10);
    EXPECT_DOUBLE_EQ(level.GetChannelMaximum(0), 0.5);
    EXPECT_DOUBLE_EQ(level.GetChannelPeak(0), 0.5);
    level.AddPeak(5, 1.0, 10); // no such channel
    YModulatorLinearSource linear(&meters);
    EXPECT_DOUBLE_EQ(linear.MapLevel(0.3), 0.3);
}

TEST(YLevelMarkerDisplay, FollowsItsLevelSetting)
{
    EXPECT_DOUBLE_EQ(YLevelMarkerDisplay::ValueToPosition(-40), 0.5);
    EXPECT_DOUBLE_EQ(YLevelMarkerDisplay::PositionToValue(0.25), -60);
    ModulatorRig rig(1);
    YLFO::FollowerSettings& f = rig.LFO->FollowerPart;
    EXPECT_EQ(f.LevelMinMarker.GetName().ToUtf8(), "Level Min");
    EXPECT_DOUBLE_EQ(f.LevelMinMarker.GetPosition(), 1 - 50 * 0.0125);
    f.LevelMax.GetValue().SetValue(-20);
    EXPECT_DOUBLE_EQ(f.LevelMaxMarker.GetPosition(), 0.75);
    EXPECT_EQ(rig.LFO->EnvelopePart.OffMarker.GetName().ToUtf8(), "Off");
}
