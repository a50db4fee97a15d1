#include "controls/YXYPadGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

// Positions outside the pad's circle move onto it along the line to the centre: the top
// right corner (X = 1, Y = 1 with Y upwards) lands at about (0.854, 0.146).
TEST(YXYPadGeometry, CircleModePullsOutsidePositionsOntoTheCircle)
{
    const struct
    {
        double x, y, expectedX, expectedY;
    } cases[] = {
        {1, 0, 0.5 + 0.5 / std::sqrt(2.0), 0.5 - 0.5 / std::sqrt(2.0)},
        {0, 1, 0.5 - 0.5 / std::sqrt(2.0), 0.5 + 0.5 / std::sqrt(2.0)},
        {1, 0.5, 1, 0.5},   // on the circle already
        {0.3, 0.6, 0.3, 0.6}, // inside
        {0.5, -1, 0.5, 0},
    };
    for (const auto& c : cases)
    {
        double x = c.x, y = c.y;
        YXYPadGeometry::ClampToCircle(x, y);
        EXPECT_NEAR(x, c.expectedX, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.expectedY, 1e-12) << c.x << "," << c.y;
    }
    double x = 1, y = 0;
    YXYPadGeometry::ClampToCircle(x, y);
    EXPECT_NEAR(x, 0.854, 5e-4);
    EXPECT_NEAR(y, 0.146, 5e-4);
}

// The handle truncates, the reference points round; both from the pad's top left corner
// over its full width and height.
TEST(YXYPadGeometry, HandleTruncatesAndPointsRound)
{
    const YXYPadGeometry pad(YRect{10, 20, 109, 69}); // 100 x 50
    EXPECT_EQ(pad.HandlePixel(0.5, 0.5), (YPoint{60, 45}));
    EXPECT_EQ(pad.HandlePixel(0.999, 0.999), (YPoint{109, 69}));
    EXPECT_EQ(pad.HandlePixel(1, 1), (YPoint{110, 70})) << "one past the last pixel";
    EXPECT_EQ(pad.PointPixel(0.996, 0.992), (YPoint{110, 70}));
    EXPECT_EQ(pad.PointPixel(0.067, 0.75), (YPoint{17, 58}));
    EXPECT_EQ(pad.GetCircleCentre(), (YPoint{59, 44}));
    EXPECT_EQ(pad.GetCircleRadius(), 25);
}

// The diagonal from the top right corner cuts the pad: above and left of it lies Y's
// half, on and below it X's.
TEST(YXYPadGeometry, TheDiagonalFromTheTopRightSplitsTheHalves)
{
    const YXYPadGeometry pad(YRect{0, 0, 99, 99});
    const struct
    {
        int32_t x, y;
        bool upperLeft;
    } cases[] = {{0, 0, true}, {98, 0, true}, {99, 0, false}, {50, 48, true}, {50, 49, false},
                 {0, 98, true}, {0, 99, false}, {99, 99, false}, {80, 10, true}, {10, 95, false}};
    for (const auto& c : cases)
        EXPECT_EQ(pad.IsInUpperLeftHalf(c.x, c.y), c.upperLeft) << c.x << "," << c.y;
}
