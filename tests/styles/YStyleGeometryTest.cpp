/*
 * Checks how a style turns its border, caption and window-frame numbers into sizes and rectangles,
 * and how it decides whether a control's content is inverted. The tests share a fixture, built
 * anew for each, with one control inside a window that carries the test style. The control's type
 * selects its look, and a window frame replaces the look's borders by two metrics. Later steps
 * within a test build on the settings of earlier ones. Rectangles are inclusive: a width of 100
 * ends at column 99.
 */
#include "StyleBaseTestStyle.h"

#include "gui/YControl.h"

#include <gtest/gtest.h>

namespace
{
// A control of the style's fixed looks (outer border 2 x 3, inner 5 x 6, caption 20 with a
// top border of 4), in a window of its own.
class StyleGeometry : public testing::Test
{
protected:
    StyleGeometry()
    {
        window.SetStyle(&style);
        control.SetControlType(4);
        // Borders for a control with a window frame: metric 24 is the horizontal one, 25 the
        // vertical, so 10 grows to 10 + 2 * 7 = 24 across and 10 + 2 * 8 = 26 down.
        style.metrics = {{24, 7}, {25, 8}};
    }

    // Declared before the window, which is given its address, so the style is destroyed after the
    // window.
    BaseTestStyle style;
    YControl window{nullptr, YString("W")};
    YControl& control = *new YControl(&window, YString("C"));
};
} // namespace

TEST_F(StyleGeometry, BordersComeFromTheLookOrTheWindowFrame)
{
    EXPECT_EQ(style.AddBorderSize(control, false, 10), 14);
    EXPECT_EQ(style.AddBorderSize(control, true, 10), 16);
    EXPECT_EQ(style.SubtractBorderSize(control, true, 10), 4);
    EXPECT_EQ(style.ContentToOuter(control, 0, 10), 14);
    EXPECT_EQ(style.OuterToContent(control, 1, 10), 4);
    control.SetWindowFrame(true);
    EXPECT_EQ(style.AddBorderSize(control, false, 10), 24);
    EXPECT_EQ(style.AddBorderSize(control, true, 10), 26);
}

TEST_F(StyleGeometry, ContentRectanglesLieInsideTheBordersBelowTheCaption)
{
    YRect body;
    YRect content;
    style.GetContentRects(control, 100, 50, body, content);
    EXPECT_EQ(body, (YRect{2, 3, 97, 46}));
    // Both borders are measured from the control's edge, so the inner one is not added to the
    // outer: left is 5, not 7, and right is 99 - 5 = 94.
    EXPECT_EQ(content, (YRect{5, 6, 94, 43}));

    control.SetCaptionType(2);
    style.GetContentRects(control, 100, 50, body, content);
    EXPECT_EQ(body, (YRect{2, 24, 97, 46}));
    EXPECT_EQ(content, (YRect{5, 24, 94, 43}));

    // With the window frame the content is the body, and the top border is not counted twice.
    control.SetWindowFrame(true);
    style.GetContentRects(control, 100, 50, body, content);
    EXPECT_EQ(body, (YRect{7, 20, 92, 41}));
    EXPECT_EQ(content, body);
}

TEST_F(StyleGeometry, CaptionSpace)
{
    // Without caption: the inner top border is the caption, twice its height the insets.
    EXPECT_TRUE(style.IsInCaption(control, YPoint{0, 5}));
    EXPECT_FALSE(style.IsInCaption(control, YPoint{0, 6}));
    EXPECT_EQ(style.GetCaptionInsets(control), (YPoint{0, 12}));
    // The last argument picks the border: false adds the outer 2 x 3 on both sides, true the inner
    // 5 x 6.
    EXPECT_EQ(style.ContentSizeToControlSize(control, YPoint{10, 10}, false), (YPoint{14, 16}));
    EXPECT_EQ(style.ContentSizeToControlSize(control, YPoint{10, 10}, true), (YPoint{20, 22}));

    control.SetCaptionType(2);
    EXPECT_TRUE(style.IsInCaption(control, YPoint{0, 23}));
    EXPECT_FALSE(style.IsInCaption(control, YPoint{0, 24}));
    EXPECT_TRUE(style.IsDragArea(control, 50, 23));
    EXPECT_EQ(style.GetCaptionInsets(control), (YPoint{0, 24}));
    // Top and bottom differ now: the caption's 24 stands in for the upper outer border, and only
    // the lower 3 is added.
    EXPECT_EQ(style.ContentSizeToControlSize(control, YPoint{10, 10}, false), (YPoint{14, 10 + 3 + 24}));
    control.SetWindowFrame(true);
    EXPECT_EQ(style.GetCaptionInsets(control), (YPoint{0, 20}));
    // The caption test never takes the window frame's part off.
    EXPECT_TRUE(style.IsInCaption(control, YPoint{0, 23}));
}

// Each axis stands alone: a negative border counts on both sides, so -3 gives 6, and a positive or
// zero one gives 0.
TEST_F(StyleGeometry, OnlyNegativeOuterBordersOverlap)
{
    const struct
    {
        YPoint border;
        YPoint overlap;
    } cases[] = {
        {{-3, 2}, {6, 0}},
        {{4, -1}, {0, 2}},
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        style.outerBorder = c.border;
        EXPECT_EQ(style.GetBorderOverlap(control), c.overlap) << c.border.x << "," << c.border.y;
    }
}

TEST_F(StyleGeometry, LooksOutsideTheTableHaveNoOverlapOrLayoutBorders)
{
    // Negative, so a look wrongly taken for a known one would report an overlap of 6 instead of 0.
    style.outerBorder = YPoint{-3, -3};
    style.SetDefaultLayoutBorders(4, YPoint{9, 11});
    EXPECT_EQ(style.GetDefaultLayoutBorders(control), (YPoint{9, 11}));
    EXPECT_EQ(style.GetDefaultLayoutBorder(control, 1), 11);
    for (int32_t look : {25, 40, -1})
    {
        control.SetControlType(look);
        EXPECT_EQ(style.GetBorderOverlap(control), (YPoint{})) << look;
        EXPECT_EQ(style.GetDefaultLayoutBorders(control), (YPoint{})) << look;
        EXPECT_EQ(style.AddBorderSize(control, false, 10), 10) << look;
    }
}

TEST_F(StyleGeometry, ClearWindowHeightLeavesTheCaptionOnly)
{
    window.SetMinimumSize(30, 40);
    window.SetSize(200, 100);
    style.ClearWindowHeight(window);
    EXPECT_EQ(window.GetHeight(), 0);
    EXPECT_EQ(window.GetMinHeight(), 0);
    EXPECT_EQ(window.GetWidth(), 200);
    EXPECT_EQ(window.GetMinWidth(), 30);
}

TEST_F(StyleGeometry, ContentInversionIsTheFlagFlippedByThePerPaintToggle)
{
    const struct
    {
        bool flag;
        bool toggle;
        bool inverted;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const auto& c : cases)
    {
        control.SetContentInverted(c.flag);
        control.SetInversionToggle(c.toggle);
        EXPECT_EQ(style.IsContentInverted(control, 1), c.inverted) << c.flag << c.toggle;
    }
}

TEST_F(StyleGeometry, InversionModesOfTheElementBehindTheControl)
{
    const YColor mid = YColor::FromRGBA(200, 100, 50);
    // Brightness of (200, 100, 50): the brightest channel 200, the luminance 124.
    const struct
    {
        const char* name;
        int32_t mode;
        // Starts as the opposite of the expected flag in every case but the last, so a mode that
        // did nothing would be noticed; mode 7 starts set and has to stay so.
        bool before;
        bool parentInverted;
        // Goes into metric 27; auto mode inverts from this brightness upwards, so 200 inverts at
        // limit 200 and not at 201.
        int32_t limit;
        // Goes into metric 28 and chooses the brightness measure: 0 the brightest channel, 1 the
        // luminance.
        int32_t physical;
        bool after;
        bool result;
    } cases[] = {
        {"off", 0, true, false, 128, 0, false, false},
        {"on", 1, false, false, 128, 0, true, false},
        {"inherit set", 2, false, true, 128, 0, true, true},
        {"inherit clear", 2, true, false, 128, 0, false, true},
        {"auto by the brightest channel", 3, false, false, 200, 0, true, false},
        {"auto below the limit", 3, true, false, 201, 0, false, false},
        {"auto by luminance", 3, false, false, 124, 1, true, false},
        {"auto luminance below", 3, true, false, 125, 1, false, false},
        {"unknown mode leaves it", 7, true, false, 128, 0, true, false},
    };
    for (const auto& c : cases)
    {
        style.metrics = {{27, c.limit}, {28, c.physical}};
        window.SetContentInverted(c.parentInverted);
        control.SetContentInverted(c.before);
        EXPECT_EQ(YStyle::ApplyInversionMode(control, c.mode, mid), c.result) << c.name;
        EXPECT_EQ(control.IsContentInverted(), c.after) << c.name;
    }
    // Inherit without a parent clears the flag.
    window.SetContentInverted(true);
    EXPECT_TRUE(YStyle::ApplyInversionMode(window, 2, mid));
    EXPECT_FALSE(window.IsContentInverted());
}
