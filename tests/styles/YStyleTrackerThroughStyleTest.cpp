// Trackers as their controls meet them: through the textured style's look operations.
#include "controls/YTracker.h"
#include "controls/YVTracker.h"
#include "graphics/YBitmap.h"
#include "gui/YControlEvent.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YTexturedStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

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

constexpr uint32_t TrackColour = 0xFFC00000u;
constexpr uint32_t RangeColour = 0xFF00C000u;

// A tracker 101 pixels long whose values snap: where its painted range runs along the
// track, the ends inclusive (a vertical one counts its rows from the top).
struct SnapCase
{
    bool vertical;
    double first; // the value, or the bottom limit of an interval tracker
    int32_t firstSnaps;
    double second; // the top limit; below 0 for a single-value tracker
    int32_t secondSnaps;
    int32_t from;
    int32_t to;
};

void PrintTo(const SnapCase& c, std::ostream* out)
{
    *out << (c.vertical ? "vertical " : "horizontal ") << c.first << " on " << c.firstSnaps << " snaps";
    if (c.second >= 0)
        *out << " to " << c.second << " on " << c.secondSnaps;
}

class TrackerSnapPaint : public testing::TestWithParam<SnapCase>
{
protected:
    TexturedStyleFixture fixture;
    TexturedStyleModule gui;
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

TEST_P(TrackerSnapPaint, TheRangeEndsAtTheValuesSnapPositions)
{
    const SnapCase& c = GetParam();
    fixture.AddKind("tracker", "image", "track", 10, 10, TrackColour, {});
    fixture.AddKind("tracker", "selector", "range", 10, 10, RangeColour, {});
    gui.StartHanded(fixture);
    std::unique_ptr<YControl> window = gui.MakeWindow("Window");
    YRangedValue<double> first(YValueRef<double>(0.0), 0.0, 1.0);
    YRangedValue<double> second(YValueRef<double>(0.0), 0.0, 1.0);
    first.SetSnapCount(c.firstSnaps);
    second.SetSnapCount(c.secondSnaps);
    first.SetNormalized(c.first);
    second.SetNormalized(c.second);
    YControl* tracker = nullptr;
    if (c.vertical)
    {
        auto* vertical = new YVTracker(window.get(), YString("Level"));
        vertical->SetValueObject(&first, false);
        tracker = vertical;
    }
    else
    {
        tracker = new YTracker(window.get(), YString("Mix"), &first, false, c.second < 0 ? nullptr : &second, false);
    }
    const int32_t length = 101;
    tracker->SetSize(c.vertical ? 20 : length, c.vertical ? length : 20);

    YBitmap pixels;
    pixels.SetSize(tracker->GetWidth(), tracker->GetHeight());
    pixels.Fill(YColor(0xFF000000u));
    YDrawerToYBitmap drawer(&pixels, tracker, &tracker->GetLook());
    tracker->Paint(drawer);

    for (int32_t i = 0; i < length; ++i)
    {
        // The state's alpha tones the images down: the range is the green one.
        const YColor shown = c.vertical ? pixels.GetPixel(10, i) : pixels.GetPixel(i, 10);
        const bool inRange = i >= c.from && i <= c.to;
        EXPECT_EQ(shown.GetGreen() > 100 && shown.GetRed() < 10, inRange) << "at " << i;
        EXPECT_EQ(shown.GetRed() > 100 && shown.GetGreen() < 10, !inRange) << "at " << i;
    }
    EXPECT_DOUBLE_EQ(first.GetNormalized(), c.first) << "painting leaves the value as it is";
}

// pos(f) = start + trunc((end - start - 1) f): a horizontal track of 101 columns runs from
// 0 to 100 and spans 99, a vertical one from row 100 up to row 0 and spans -101. Unsnapped,
// 0.3 would end the single ranges at column 29 and row 70, the interval at 29 and 79, and 0.7
// the vertical one at row 30.
INSTANTIATE_TEST_SUITE_P(Cases, TrackerSnapPaint,
                         testing::Values(SnapCase{false, 0.3, 3, -1.0, 0, 0, 49},
                                         SnapCase{false, 0.3, 0, -1.0, 0, 0, 29},
                                         SnapCase{false, 0.3, 3, 0.8, 5, 49, 74},
                                         SnapCase{true, 0.3, 3, -1.0, 0, 50, 100},
                                         SnapCase{true, 0.7, 2, -1.0, 0, 0, 100}));
