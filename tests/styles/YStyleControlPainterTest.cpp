/*
 * Checks the painter's rules for geometry, dark colours and knob places, which are static
 * functions of plain numbers and need neither a style nor a drawer.
 */
#include "styles/YStyleControlPainter.h"
#include "styles/YStyleLook.h"

#include <gtest/gtest.h>

TEST(YStyleControlPainter, TheSizeGripSitsInTheBottomRightCorner)
{
    struct Case
    {
        int32_t lineWidth, borderX, borderY;
        int32_t edge, inset;
    };
    // Line width 1 with borders 10 and 12: E = max(6, 15); thin borders: E = d + 5; a line
    // width of 0 counts as 1.
    for (const Case& c : {Case{1, 10, 12, 15, 2}, Case{1, 12, 10, 15, 2}, Case{3, 2, 2, 8, 4}, Case{0, 0, 0, 6, 2},
                          Case{2, 7, 9, 10, 3}})
    {
        SCOPED_TRACE(testing::Message() << c.lineWidth << " " << c.borderX << " " << c.borderY);
        const auto grip = YStyleControlPainter::GetSizeGrip(100, 60, c.lineWidth, c.borderX, c.borderY);
        const int32_t right = 99;
        const int32_t bottom = 59;
        EXPECT_EQ(grip.a, (YPoint{right - c.edge, bottom - c.inset}));
        EXPECT_EQ(grip.b, (YPoint{right - c.inset, bottom - c.inset}));
        EXPECT_EQ(grip.c, (YPoint{right - c.inset, bottom - c.edge}));
    }
}

TEST(YStyleControlPainter, ACheckMarkIsCentredInItsColumn)
{
    // Column from 3, 14 wide; a mark 10 x 9 in a control 20 high: left (6 + 14 - 10 + 1) / 2.
    const YRect mark = YStyleControlPainter::GetCheckMarkRect(3, 14, 10, 9, 20);
    EXPECT_EQ(mark.left, 5);
    EXPECT_EQ(mark.top, 5);
    EXPECT_EQ(mark.GetWidth(), 10);
    EXPECT_EQ(mark.GetHeight(), 9);
    // A mark wider than its column reaches out of it to the left.
    const YRect wide = YStyleControlPainter::GetCheckMarkRect(0, 8, 12, 12, 10);
    // (0 + 8 - 12 + 1) / 2 is -3 / 2, which integer division rounds towards zero to -1.
    EXPECT_EQ(wide.left, -1);
    EXPECT_EQ(wide.top, -1);
}

// The limit lies between 127 and 128, and a single channel at 128 is enough to make the colour
// light.
TEST(YStyleControlPainter, AScrollBarIsDarkOnlyWhenEveryChannelOfItsParentIsBelowTheMiddle)
{
    EXPECT_TRUE(YStyleControlPainter::IsDarkParentColor(YColor(0xFF64787Fu))); // (100, 120, 127)
    EXPECT_FALSE(YStyleControlPainter::IsDarkParentColor(YColor(0xFF800000u))); // (128, 0, 0)
    EXPECT_FALSE(YStyleControlPainter::IsDarkParentColor(YColor(0xFF000080u))); // blue 128
    // Alpha plays no part: a fully transparent black is dark too.
    EXPECT_TRUE(YStyleControlPainter::IsDarkParentColor(YColor(0x00000000u)));
}

TEST(YStyleControlPainter, TheNearestBackgroundChoosesTheKnobVariant)
{
    EXPECT_EQ(YStyleControlPainter::GetKnobPlace(YStyleLook::Control), YStyleControlPainter::KnobInControl);
    EXPECT_EQ(YStyleControlPainter::GetKnobPlace(YStyleLook::Display), YStyleControlPainter::KnobInDisplay);
    EXPECT_EQ(YStyleControlPainter::GetKnobPlace(YStyleLook::Editor), YStyleControlPainter::KnobInEditor);
    // Backgrounds without a variant of their own give the plain knob.
    for (int32_t other : {YStyleLook::Window, YStyleLook::Panel, YStyleLook::Edit, YStyleLook::Menu})
        EXPECT_EQ(YStyleControlPainter::GetKnobPlace(other), YStyleControlPainter::KnobOnItsOwn);
}
