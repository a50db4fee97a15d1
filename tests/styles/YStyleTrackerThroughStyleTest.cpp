// Trackers as their controls meet them: through the textured style's look operations.
#include "controls/YTracker.h"
#include "gui/YControlEvent.h"
#include "params/YRangedValue.h"
#include "styles/YTexturedStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TexturedStyleFixture.h"

namespace
{
class TrackerThroughStyle : public testing::Test
{
protected:
    // A textured style whose "tracker" kind has the attributes, and a tracker of the
    // width at the value 0.25 in a window of it.
    YTracker& Start(std::initializer_list<std::pair<const char*, const char*>> attributes, int32_t width)
    {
        fixture.AddKind("tracker", "image", "track", 10, 10, 0xFFC00000u, {});
        StyleFixture::Set(fixture.Element("tracker"), attributes);
        gui.StartHanded(fixture);
        window = gui.MakeWindow("Window");
        auto* tracker = new YTracker(window.get(), YString("Tracker"),
                                     new YRangedValue<double>(YValueRef<double>(0.25), 0.0, 1.0), true);
        tracker->SetPosition(0, 0);
        tracker->SetSize(width, 20);
        return *tracker;
    }
    static void Press(YTracker& tracker, int32_t x)
    {
        YControlEvent event;
        event.Type = YControlEventType::LeftButtonDown;
        event.X = tracker.GetWindowX() + x;
        event.Y = tracker.GetWindowY() + 5;
        tracker.ProcessEvent(event);
    }

    TexturedStyleFixture fixture;
    TexturedStyleModule gui;
    std::unique_ptr<YControl> window;
};
} // namespace

TEST_F(TrackerThroughStyle, APressOnATrackerWithoutSpanLeavesTheValue)
{
    // 21 pixels less two borders of 10 leave start and end on one column.
    YTracker& tracker = Start({{"bordersize", "10"}}, 21);
    EXPECT_TRUE(std::isnan(tracker.GetLook().GetTrackerPositionValue(tracker, 15, 21)));
    Press(tracker, 15);
    EXPECT_DOUBLE_EQ(tracker.GetValueObject()->GetNormalized(), 0.25);
}

TEST_F(TrackerThroughStyle, APressSetsTheFractionOfTheInsetRange)
{
    YTracker& tracker = Start({{"bordersize", "10"}}, 110);
    // start 10, end 99.
    Press(tracker, 10 + 45);
    EXPECT_DOUBLE_EQ(tracker.GetValueObject()->GetNormalized(), 45.0 / 89.0);
}

TEST_F(TrackerThroughStyle, ValueBoxFromSeventyEightPixels)
{
    YTracker& tracker = Start({{"enablevaluebutton", "1"}}, 77);
    YStyleInterface& look = tracker.GetLook();
    EXPECT_TRUE(look.GetTrackerValueButtonRect(tracker).IsEmpty());
    tracker.SetSize(78, 20);
    EXPECT_EQ(look.GetTrackerValueButtonRect(tracker), (YRect{17, 0, 77, 19}));
    // The track then ends before the box: x 16 is its last column, the value 1.
    EXPECT_DOUBLE_EQ(look.GetTrackerPositionValue(tracker, 16, 78), 1.0);
}
