/*
 * Checks the pixel arithmetic of a tracker without drawing anything. From a shape and an outer
 * rectangle, the geometry cuts off the value button, insets the rest by the border to get the
 * track, and places start and end inside it by the value border and half the pointer. GetRange
 * maps values to pixels between them, and GetPieces splits a clip into image and selector parts
 * around that range. Rectangles include their right and bottom edges, so 0 to 99 is 100 pixels.
 */
#include "styles/YStyleTrackerGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
YStyleTrackerShape ButtonShape(int32_t buttonWidth)
{
    YStyleTrackerShape shape;
    shape.enableValueButton = true;
    shape.valueButtonWidth = buttonWidth;
    // Lower than the least height of 16 that the tests pass, which matters to vertical trackers; a
    // horizontal box takes the control's full height.
    shape.valueButtonHeight = 10;
    return shape;
}
} // namespace

struct ValueButtonCase
{
    int32_t buttonWidth;
    int32_t controlWidth;
    bool shown;
};

class TrackerValueButton : public testing::TestWithParam<ValueButtonCase>
{
};

// The limit is 1.3 times the button width: 60 needs 78 and 90 needs 117, and one pixel less hides
// the button. At 78 the right edge is 77, so the box spans 17 to 77 and the track ends at 16.
TEST_P(TrackerValueButton, ShownFromThirteenTenthsOfItsWidth)
{
    const ValueButtonCase& c = GetParam();
    const YStyleTrackerGeometry geometry(ButtonShape(c.buttonWidth), YRect{0, 0, c.controlWidth - 1, 19}, true, 16);
    EXPECT_EQ(!geometry.GetValueButton().IsEmpty(), c.shown);
    if (c.shown)
    {
        // The box takes the right end from right - w; the track ends just before it.
        EXPECT_EQ(geometry.GetValueButton(), (YRect{c.controlWidth - 1 - c.buttonWidth, 0, c.controlWidth - 1, 19}));
        EXPECT_EQ(geometry.GetTrack().right, c.controlWidth - 2 - c.buttonWidth);
    }
    else
    {
        // A hidden button is a rectangle that ends before it begins, and the track keeps the full
        // width.
        EXPECT_EQ(geometry.GetValueButton(), (YRect{0, 0, -1, -1}));
        EXPECT_EQ(geometry.GetTrack().right, c.controlWidth - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, TrackerValueButton,
                         testing::Values(ValueButtonCase{60, 78, true}, ValueButtonCase{60, 77, false},
                                         ValueButtonCase{60, 200, true}, ValueButtonCase{90, 117, true},
                                         ValueButtonCase{90, 116, false}));

TEST(YStyleTrackerGeometry, ValueButtonOnlyWhenWantedAndEnabled)
{
    YStyleTrackerShape shape = ButtonShape(60);
    // A width of 200 is well above the limit of 78, so the button is missing because the caller
    // does not want it, and below because the shape turns it off.
    EXPECT_TRUE(YStyleTrackerGeometry(shape, YRect{0, 0, 199, 19}, false, 16).GetValueButton().IsEmpty());
    shape.enableValueButton = false;
    EXPECT_TRUE(YStyleTrackerGeometry(shape, YRect{0, 0, 199, 19}, true, 16).GetValueButton().IsEmpty());
}

TEST(YStyleTrackerGeometry, VerticalValueButtonAlwaysShownAtLeastTheLeastHeight)
{
    // The width limit of horizontal trackers does not apply here. The height of 10 is raised to
    // 16, so the box starts at 29 - 16 = 13 and the track ends at 12. A height of 20 is used as it
    // is.
    YStyleTrackerShape shape = ButtonShape(60);
    shape.vertical = true;
    shape.valueButtonHeight = 10;
    // A narrow, short vertical tracker still gets its box, 16 high (the least height).
    const YStyleTrackerGeometry low(shape, YRect{0, 0, 9, 29}, true, 16);
    EXPECT_EQ(low.GetValueButton(), (YRect{0, 13, 9, 29}));
    EXPECT_EQ(low.GetTrack(), (YRect{0, 0, 9, 12}));
    shape.valueButtonHeight = 20;
    EXPECT_EQ(YStyleTrackerGeometry(shape, YRect{0, 0, 9, 99}, true, 16).GetValueButton(), (YRect{0, 79, 9, 99}));
}

TEST(YStyleTrackerGeometry, BordersAndValueBordersInsetTheRange)
{
    YStyleTrackerShape shape;
    shape.borderSize = 3;
    shape.valueBorderSize = 2;
    const YStyleTrackerGeometry horizontal(shape, YRect{0, 0, 99, 9}, false, 16);
    // The border insets the track along its length but not across it. The value border then moves
    // start and end in by 2 more.
    EXPECT_EQ(horizontal.GetTrack(), (YRect{3, 0, 96, 9}));
    EXPECT_EQ(horizontal.GetStart(), 5);
    EXPECT_EQ(horizontal.GetEnd(), 94);
    EXPECT_EQ(horizontal.GetPointerWidth(), 0);
    EXPECT_EQ(horizontal.GetPointerHeight(), 0);
    EXPECT_DOUBLE_EQ(horizontal.GetPositionValue(5), 0.0);
    EXPECT_DOUBLE_EQ(horizontal.GetPositionValue(94), 1.0);
    EXPECT_DOUBLE_EQ(horizontal.GetPositionValue(-84), -1.0); // not clamped

    shape.vertical = true;
    const YStyleTrackerGeometry vertical(shape, YRect{0, 0, 9, 99}, false, 16);
    EXPECT_EQ(vertical.GetTrack(), (YRect{0, 3, 9, 96}));
    EXPECT_EQ(vertical.GetStart(), 94); // values grow upwards
    EXPECT_EQ(vertical.GetEnd(), 5);
    EXPECT_DOUBLE_EQ(vertical.GetPositionValue(5), 1.0);
}

TEST(YStyleTrackerGeometry, ZeroSpanGivesNoNumber)
{
    YStyleTrackerShape shape;
    shape.borderSize = 5;
    // Eleven pixels less two borders of 5: one column, start equals end.
    const YStyleTrackerGeometry geometry(shape, YRect{0, 0, 10, 9}, false, 16);
    ASSERT_EQ(geometry.GetStart(), geometry.GetEnd());
    // At 5 the division would be 0 / 0, but at 0 it would be -5 / 0, which is minus infinity. Both
    // positions must give NaN.
    EXPECT_TRUE(std::isnan(geometry.GetPositionValue(5)));
    EXPECT_TRUE(std::isnan(geometry.GetPositionValue(0)));
}

struct PointerCase
{
    bool vertical;
    int32_t resizeX, resizeY;
    int32_t pointerWidth, pointerHeight;
    int32_t expectedWidth, expectedHeight;
    int32_t expectedStart, expectedEnd;
};

class TrackerPointer : public testing::TestWithParam<PointerCase>
{
};

// Start and end move in by half the pointer's length, rounded down, so that a pointer centred on
// them stays inside the track. With a length of 19 and a value border of 1, they are 10 and 89.
TEST_P(TrackerPointer, ResizesAndInsetsByHalfItsLength)
{
    const PointerCase& c = GetParam();
    YStyleTrackerShape shape;
    shape.vertical = c.vertical;
    shape.enablePointer = true;
    // In the horizontal cases, resizePointerX works only together with a stretch across the track:
    // with resizePointerY at 0 the width stays 9.
    shape.resizePointerX = c.resizeX;
    shape.resizePointerY = c.resizeY;
    shape.pointerWidth = c.pointerWidth;
    shape.pointerHeight = c.pointerHeight;
    shape.valueBorderSize = 1;
    // Track 100 long and 20 thick.
    const YRect rect = c.vertical ? YRect{0, 0, 19, 99} : YRect{0, 0, 99, 19};
    const YStyleTrackerGeometry geometry(shape, rect, false, 16);
    EXPECT_EQ(geometry.GetPointerWidth(), c.expectedWidth);
    EXPECT_EQ(geometry.GetPointerHeight(), c.expectedHeight);
    EXPECT_EQ(geometry.GetStart(), c.expectedStart);
    EXPECT_EQ(geometry.GetEnd(), c.expectedEnd);
}

// A natural height of 0 cannot serve as a divisor, so the 7 x 0 pointer keeps its width while its
// height becomes 20. Half of 7 is 3, which puts start at 3 + 1 = 4.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TrackerPointer,
    testing::Values(
        // Horizontal 9 x 10 on a 20-high track: width ((9+1) x 20 - 1) / 10 = 19, height 20.
        PointerCase{false, 1, 1, 9, 10, 19, 20, 0 + 9 + 1, 99 - 9 - 1},
        // Only stretched across: the width stays.
        PointerCase{false, 0, 1, 9, 10, 9, 20, 0 + 4 + 1, 99 - 4 - 1},
        // Not stretched: natural size.
        PointerCase{false, 1, 0, 9, 10, 9, 10, 5, 94},
        // Already as thick as the track: untouched.
        PointerCase{false, 1, 1, 9, 20, 9, 20, 5, 94},
        // A pointer without images or size divides nothing.
        PointerCase{false, 1, 1, 0, 0, 0, 20, 1, 98}, PointerCase{false, 1, 1, 7, 0, 7, 20, 4, 95},
        // Vertical 10 x 9 on a 20-wide track: height ((9+1) x 20 - 1) / 10 = 19, width 20.
        PointerCase{true, 1, 1, 10, 9, 20, 19, 99 - 9 - 1, 0 + 9 + 1},
        PointerCase{true, 1, 1, 0, 0, 20, 0, 98, 1}));

TEST(YStyleTrackerGeometry, OneValueAtZeroIsTheLowColumn)
{
    YStyleTrackerShape shape;
    const YStyleTrackerGeometry geometry(shape, YRect{0, 0, 49, 9}, false, 16);
    // Unset leaves the low edge at start and 0.0 puts the high edge there too, so the range is one
    // column, not empty. The image part on its left would end at -1 and is left out.
    const YStyleTrackerGeometry::Range range = geometry.GetRange(YStyleTrackerGeometry::Unset, 0.0);
    EXPECT_EQ(range.low, 0);
    EXPECT_EQ(range.high, 0);
    const auto pieces = geometry.GetPieces(range, YRect{0, 0, 49, 9});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FALSE(pieces[0].selector);
    EXPECT_EQ(pieces[0].clip, (YRect{1, 0, 49, 9}));
    EXPECT_TRUE(pieces[1].selector);
    EXPECT_EQ(pieces[1].clip, (YRect{0, 0, 0, 9}));
}

TEST(YStyleTrackerGeometry, RangePositionsTruncateOverTheSpanLessOne)
{
    YStyleTrackerShape shape;
    const YStyleTrackerGeometry geometry(shape, YRect{10, 0, 109, 9}, false, 16);
    // start 10, end 109, span 98: 0.5 -> 10 + 49; 1 -> 108.
    const auto range = geometry.GetRange(0.25, 0.5);
    // 0.25 x 98 = 24.5 is cut to 24. The value 1 ends at 108, while an unset high edge reaches
    // 109.
    EXPECT_EQ(range.low, 10 + 24);
    EXPECT_EQ(range.high, 10 + 49);
    EXPECT_EQ(geometry.GetRange(YStyleTrackerGeometry::Unset, 1.0).high, 108);
    const auto none = geometry.GetRange(YStyleTrackerGeometry::Unset, YStyleTrackerGeometry::Unset);
    EXPECT_EQ(none.low, 10);
    EXPECT_EQ(none.high, 109);

    shape.vertical = true;
    const YStyleTrackerGeometry vertical(shape, YRect{0, 0, 9, 99}, false, 16);
    // start 99, end 0, span -100: the one value sets the low (upper) edge.
    const auto up = vertical.GetRange(YStyleTrackerGeometry::Unset, 0.5);
    // -100 x 0.5 = -50 moves up from 99 to 49. Coordinates fall as values grow, so start is the
    // high edge here.
    EXPECT_EQ(up.low, 99 - 50);
    EXPECT_EQ(up.high, 99);
}

TEST(YStyleTrackerGeometry, PiecesFollowTheClip)
{
    YStyleTrackerShape shape;
    const YStyleTrackerGeometry geometry(shape, YRect{0, 0, 99, 9}, false, 16);
    // The range is given directly, so the parts depend on the clip and the overlay switch. The
    // selector comes last and is thus painted over the image; without overlay, the image parts
    // leave the range out.
    const YStyleTrackerGeometry::Range range{20, 60};
    // The clip inside the range: only the selector.
    auto pieces = geometry.GetPieces(range, YRect{30, 0, 50, 9});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].selector);
    EXPECT_EQ(pieces[0].clip, (YRect{30, 0, 50, 9}));
    // Whole track: image left, image right, selector.
    pieces = geometry.GetPieces(range, YRect{0, 0, 99, 9});
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].clip, (YRect{0, 0, 19, 9}));
    EXPECT_EQ(pieces[1].clip, (YRect{61, 0, 99, 9}));
    EXPECT_EQ(pieces[2].clip, (YRect{20, 0, 60, 9}));
    // Overlay: the whole image under the clip, then the selector.
    shape.selectorOverlay = true;
    const YStyleTrackerGeometry overlay(shape, YRect{0, 0, 99, 9}, false, 16);
    pieces = overlay.GetPieces(range, YRect{0, 0, 99, 9});
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_FALSE(pieces[0].selector);
    EXPECT_EQ(pieces[0].clip, (YRect{0, 0, 99, 9}));
    EXPECT_EQ(pieces[1].clip, (YRect{20, 0, 60, 9}));
}

TEST(YStyleTrackerGeometry, VerticalPiecesBelowThenAbove)
{
    YStyleTrackerShape shape;
    shape.vertical = true;
    const YStyleTrackerGeometry geometry(shape, YRect{0, 0, 9, 99}, false, 16);
    // The part on the start side comes first in both directions: the left for a horizontal
    // tracker, the bottom for a vertical one.
    const auto pieces = geometry.GetPieces(YStyleTrackerGeometry::Range{30, 70}, YRect{0, 0, 9, 99});
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].clip, (YRect{0, 71, 9, 99}));
    EXPECT_EQ(pieces[1].clip, (YRect{0, 0, 9, 29}));
    EXPECT_TRUE(pieces[2].selector);
    EXPECT_EQ(pieces[2].clip, (YRect{0, 30, 9, 70}));
}

TEST(YStyleTrackerGeometry, NarrowedTrackAndCentredPointer)
{
    YStyleTrackerShape shape;
    shape.enablePointer = true;
    shape.resizePointerY = 0;
    shape.pointerWidth = 8;
    shape.pointerHeight = 12;
    shape.imageHeight = 6;
    // The pointer keeps its own 12 rows because it is not stretched, so it reaches 3 rows beyond
    // the painted track on either side. Along the track it covers 8 columns from 50 - 8 / 2 = 46.
    const YStyleTrackerGeometry geometry(shape, YRect{0, 0, 99, 19}, false, 16);
    // The track keeps the image's 6 rows, centred: (0 + 19 - 6 + 1) / 2 = 7.
    EXPECT_EQ(geometry.GetPaintedTrack(), (YRect{0, 7, 99, 12}));
    // The pointer, 12 high, centred on the narrowed track: (7 + 12 - 12 + 1) / 2 = 4.
    EXPECT_EQ(geometry.GetPointerRect(50), (YRect{46, 4, 53, 15}));
}

TEST(YStyleTrackerGeometry, ExtremeStyleNumbersStayInRange)
{
    // Style files may carry any number; nothing overflows and the pieces stay in the clip.
    for (const int32_t extreme : {INT32_MAX, INT32_MIN})
    {
        YStyleTrackerShape shape;
        shape.enablePointer = true;
        shape.enableValueButton = true;
        shape.borderSize = extreme;
        shape.valueBorderSize = extreme;
        shape.pointerWidth = extreme;
        shape.pointerHeight = 1;
        shape.valueButtonWidth = extreme;
        shape.resizePointerY = 0;
        shape.imageHeight = extreme;
        for (const bool vertical : {false, true})
        {
            shape.vertical = vertical;
            // The extreme number also serves as the least button height. A part that GetPieces
            // returns must lie in the clip, but it may return none. The two calls after the loop
            // have no expected value; they exercise arithmetic in which a signed overflow would be
            // undefined behaviour.
            const YStyleTrackerGeometry geometry(shape, YRect{0, 0, 99, 19}, true, extreme);
            const YRect clip{0, 0, 99, 19};
            for (const auto& piece : geometry.GetPieces(geometry.GetRange(0.25, 0.75), clip))
                EXPECT_TRUE(YRectContains(clip, piece.clip));
            (void)geometry.GetPointerRect(50);
            (void)geometry.GetPositionValue(INT32_MIN);
        }
    }
}
