#include "editor/elements/YCustomNeedle.h"

#include "core/YException.h"

#include "ElementTestSupport.h"
#include "KnobElementSupport.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// The line the needle draws, with its paint, and how many were drawn.
struct DrawnLine
{
    YPointF from;
    YPointF to;
    YLinePaint paint;
    int32_t lines = 0;
};
struct LineDrawer : RecordingDrawer
{
    void Line(YPointF a, YPointF b, YLinePaint linePaint) override
    {
        drawn.from = a;
        drawn.to = b;
        drawn.paint = linePaint;
        ++drawn.lines;
    }
    using RecordingDrawer::Line;
    DrawnLine drawn;
};

struct Needles : ::testing::Test
{
    // A needle at (20, 30) whose centre lies at (70, 80) in the editor.
    YCustomNeedle& Make(double position, const char* min, const char* max, const char* lineWidth = "4")
    {
        value.SetNormalized(position);
        needle = new YCustomNeedle(&window, YString("Needle"), &value);
        needle->SetPosition(20, 30);
        needle->Load(description.AddControl(
                         {{"size", "100,100"}, {"center", "70,80"}, {"min", min}, {"max", max}, {"linewidth", lineWidth}}),
                     nullptr);
        return *needle;
    }
    DrawnLine Paint()
    {
        LineDrawer drawer;
        EXPECT_FALSE(needle->Paint(drawer));
        return drawer.drawn;
    }

    YControl window{nullptr, YString("Editor")};
    YValueParameter value{YValueRef<double>(0.0), 0.0, 1.0};
    DescriptionFixture description;
    YCustomNeedle* needle = nullptr;
};
} // namespace

// Minimum and maximum at the same distance, 90 degrees apart: at 0.5 the needle points
// half-way, as long as the minimum vector; the points are kept relative to the element.
TEST_F(Needles, HalfWayPointsBetweenTheDirectionsAtTheMinimumLength)
{
    Make(0.5, "30,80", "70,40"); // left of the centre, above it
    EXPECT_EQ(needle->GetCentre(), (YPoint{50, 50}));
    EXPECT_EQ(needle->GetMinimum(), (YPoint{10, 50}));
    const DrawnLine drawer = Paint();
    ASSERT_EQ(drawer.lines, 1);
    EXPECT_EQ(drawer.from, (YPointF{50, 50}));
    const double dx = drawer.to.x - 50, dy = drawer.to.y - 50;
    EXPECT_NEAR(std::hypot(dx, dy), 40.0, 1e-9);
    EXPECT_NEAR(std::atan2(-dy, -dx), std::numbers::pi / 4, 1e-9);
    EXPECT_EQ(drawer.paint.width, 4);
    EXPECT_EQ(drawer.paint.colour, YColor(0xFF000000u));
    EXPECT_EQ(drawer.paint.mode, int32_t(YBlendMode::AlphaBlend));
}

// Opposite directions at 0.5 leave no direction: the line ends at the centre. A width of 0
// still draws one pixel; the zoom scales points and width.
TEST_F(Needles, OppositeDirectionsMeetAtTheCentreAndWidthsStayPositive)
{
    Make(0.5, "30,80", "110,80", "0");
    DrawnLine drawer = Paint();
    EXPECT_NEAR(drawer.to.x, 50, 1e-9);
    EXPECT_NEAR(drawer.to.y, 50, 1e-9);
    EXPECT_EQ(drawer.paint.width, 1);

    Make(0.0, "30,80", "110,80", "3");
    needle->GetZoom() = YZoomPair{2.0, 2.0};
    drawer = Paint();
    EXPECT_EQ(drawer.from, (YPointF{100, 100}));
    EXPECT_EQ(drawer.to, (YPointF{20, 100}));
    EXPECT_EQ(drawer.paint.width, 6);
}

// A disabled needle fades its colour by the disabled alpha: 30 for an opaque colour.
TEST_F(Needles, ADisabledNeedleIsFaded)
{
    Make(0.2, "30,80", "70,40");
    window.SetEnabled(false);
    EXPECT_EQ(Paint().paint.colour.GetAlpha(), 30);
}

// "center", "min", "max" and "size" are required.
TEST_F(Needles, MissingPointsFailTheLoad)
{
    YCustomNeedle broken(&window, YString("Broken"), &value);
    YDataNode& element = description.AddControl({{"size", "10,10"}, {"center", "5,5"}, {"min", "0,5"}});
    try
    {
        broken.Load(element, nullptr);
        FAIL() << "loaded";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToUtf8(), "Could not find required attribute (max).");
    }
}
