#include "styles/YStyleControlParts.h"

#include "controls/YKnob.h"
#include "controls/YScrollBar.h"
#include "params/YRangedValue.h"
#include "gui/YControlEvent.h"
#include "styles/YStyleKnobElement.h"
#include "styles/YStyleResources.h"
#include "styles/YStyleScrollBarElement.h"

#include "controls/ControlTestStyle.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A horizontal and a vertical group with distinct arrow lengths along each axis.
struct ScrollBarGroups
{
    ScrollBarGroups()
    {
        horizontal.arrowsizex = 16;
        horizontal.arrowsizey = 99;
        horizontal.minlocatorx = 20;
        vertical.arrowsizex = 99;
        vertical.arrowsizey = 12;
        vertical.minlocatory = 24;
    }
    YStyleScrollBarElement horizontal;
    YStyleScrollBarElement vertical;
};

// A lone bar 200 long, its thumb laid out for the group's arrows.
struct LoneBar : ScrollBarGroups
{
    explicit LoneBar(int32_t orientation)
        : bar(*new YScrollBar(&parent, YString("Bar"), orientation, 0, 99, 40, 20))
    {
        if (orientation == YScrollBar::Horizontal)
            bar.SetSize(200, 16);
        else
            bar.SetSize(16, 200);
        int32_t arrow = 0;
        int32_t least = 0;
        YStyleControlParts::GetScrollBarMetrics(horizontal, vertical, bar, arrow, least);
        bar.UpdateThumb(arrow, least);
    }
    YPoint At(int32_t p) const { return bar.IsVertical() ? YPoint{5, p} : YPoint{p, 5}; }
    int32_t Cursor(int32_t p) { return YStyleControlParts::GetScrollBarCursor(horizontal, vertical, bar, At(p)); }

    YControl parent{nullptr, YString("Owner")};
    YScrollBar& bar; // owned by the parent
};

void Square(YAlphaMask& mask, int32_t size, uint8_t coverage)
{
    mask.SetSize(size, size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            mask.GetCoverage()[y * size + x] = coverage;
}
} // namespace

TEST(YStyleControlParts, ScrollBarMetricsComeFromTheGroupOfTheBarsAxis)
{
    ScrollBarGroups groups;
    YControl parent(nullptr, YString("Owner"));
    auto* horizontal = new YScrollBar(&parent, YString("H"), YScrollBar::Horizontal, 0, 9, 0, 1);
    auto* vertical = new YScrollBar(&parent, YString("V"), YScrollBar::Vertical, 0, 9, 0, 1);
    int32_t arrow = 0;
    int32_t least = 0;
    YStyleControlParts::GetScrollBarMetrics(groups.horizontal, groups.vertical, *horizontal, arrow, least);
    EXPECT_EQ(arrow, 16);
    EXPECT_EQ(least, 20);
    YStyleControlParts::GetScrollBarMetrics(groups.horizontal, groups.vertical, *vertical, arrow, least);
    EXPECT_EQ(arrow, 12);
    EXPECT_EQ(least, 24);
}

struct CursorCase
{
    int32_t orientation;
    int32_t point;
    int32_t kind;
};

class ScrollBarCursor : public testing::TestWithParam<CursorCase>
{
};

TEST_P(ScrollBarCursor, HandOverArrowsMoveOverTheLocatorArrowElsewhere)
{
    const CursorCase& c = GetParam();
    LoneBar bar(c.orientation);
    EXPECT_EQ(bar.Cursor(c.point), c.kind);
}

// Horizontal: arrows 16, the locator from 16 + 0.4 x 167 = 82.8 (83) to 16 + 0.6 x 167
// = 116.2 (116). Vertical: arrows 12, locator 12 + 0.4 x 175 = 82 to 12 + 0.6 x 175 = 117.
INSTANTIATE_TEST_SUITE_P(
    Points, ScrollBarCursor,
    testing::Values(CursorCase{YScrollBar::Horizontal, 0, YCursorKind::Hand},
                    CursorCase{YScrollBar::Horizontal, 15, YCursorKind::Hand},
                    CursorCase{YScrollBar::Horizontal, 16, YCursorKind::Arrow},
                    CursorCase{YScrollBar::Horizontal, 83, YCursorKind::Move},
                    CursorCase{YScrollBar::Horizontal, 116, YCursorKind::Move},
                    CursorCase{YScrollBar::Horizontal, 117, YCursorKind::Arrow},
                    CursorCase{YScrollBar::Horizontal, 184, YCursorKind::Arrow},
                    CursorCase{YScrollBar::Horizontal, 185, YCursorKind::Hand},
                    CursorCase{YScrollBar::Vertical, 11, YCursorKind::Hand},
                    CursorCase{YScrollBar::Vertical, 12, YCursorKind::Arrow},
                    CursorCase{YScrollBar::Vertical, 82, YCursorKind::Move},
                    CursorCase{YScrollBar::Vertical, 188, YCursorKind::Arrow},
                    CursorCase{YScrollBar::Vertical, 189, YCursorKind::Hand}));

TEST(YStyleControlParts, ScrollBarDraggingShowsMoveEverywhere)
{
    LoneBar bar(YScrollBar::Horizontal);
    YControlEvent press;
    press.Type = YControlEventType::LeftButtonDown;
    press.X = 90;
    YStyleControlParts::ScrollBarMouseEvent(bar.horizontal, bar.vertical, bar.bar, press);
    ASSERT_TRUE(bar.bar.IsDragging());
    EXPECT_EQ(bar.Cursor(2), YCursorKind::Move);
    EXPECT_EQ(bar.Cursor(150), YCursorKind::Move);
}

TEST(YStyleControlParts, ScrollBarMouseEventStepsByTheGroupsArrow)
{
    LoneBar bar(YScrollBar::Vertical);
    YControlEvent press;
    press.Type = YControlEventType::LeftButtonDown;
    // 11 lies on the vertical group's 12-pixel arrow (the horizontal's 99 would not count).
    press.Y = 11;
    YStyleControlParts::ScrollBarMouseEvent(bar.horizontal, bar.vertical, bar.bar, press);
    EXPECT_EQ(bar.bar.position, 40 - bar.bar.GetLineStep());
}

struct CheckIconCase
{
    int32_t checkState;
    const char* icon;
};

class CheckIcon : public testing::TestWithParam<CheckIconCase>
{
};

TEST_P(CheckIcon, DrawsTheIconOfTheTwoLowBits)
{
    YStyleResources resources;
    YAlphaMask on, off, grayed;
    // Told apart by size: on 5, off 6, grayed 7.
    Square(on, 5, 255);
    Square(off, 6, 255);
    Square(grayed, 7, 255);
    RecordingDrawer drawer;
    drawer.state = 1;
    drawer.colours[1] = YColor(0xFF102030u);
    YStyleControlParts::PaintControlCheckIcon(resources, on, off, grayed, 200, drawer, GetParam().checkState,
                                              YRect{10, 10, 29, 29});
    // Centred, unscaled; colour 1 with alpha (200 x 256) >> 8 = 200.
    const std::string expected = GetParam().icon;
    ASSERT_EQ(drawer.calls.size(), 1u);
    EXPECT_EQ(drawer.calls[0], expected);
}

INSTANTIATE_TEST_SUITE_P(States, CheckIcon,
                         testing::Values(CheckIconCase{0, "AlphaMask 17,17,22,22 0,0 C8102030 1"},
                                         CheckIconCase{1, "AlphaMask 18,18,22,22 0,0 C8102030 1"},
                                         CheckIconCase{2, "AlphaMask 17,17,23,23 0,0 C8102030 1"},
                                         CheckIconCase{3, "AlphaMask 18,18,22,22 0,0 C8102030 1"},
                                         CheckIconCase{7, "AlphaMask 18,18,22,22 0,0 C8102030 1"}));

TEST(YStyleControlParts, CheckIconShrinksIntoASmallRectangle)
{
    YStyleResources resources;
    YAlphaMask on, off, grayed;
    Square(on, 20, 255);
    RecordingDrawer drawer;
    drawer.colours[1] = YColor(0x80FFFFFFu);
    YStyleControlParts::PaintControlCheckIcon(resources, on, off, grayed, 255, drawer, 1, YRect{0, 0, 9, 9});
    ASSERT_EQ(drawer.calls.size(), 1u);
    // Scaled: through the coloured bitmap, into the whole 10 x 10 square; alpha
    // (255 x 129) >> 8 = 128.
    EXPECT_EQ(drawer.calls[0].rfind("StretchBlt 0,0,9,9 0,0,19,19", 0), 0u) << drawer.calls[0];
}

TEST(YStyleControlParts, CheckIconWithoutMaskDrawsNothing)
{
    YStyleResources resources;
    YAlphaMask on, off, grayed;
    RecordingDrawer drawer;
    YStyleControlParts::PaintControlCheckIcon(resources, on, off, grayed, 255, drawer, 1, YRect{0, 0, 9, 9});
    EXPECT_TRUE(drawer.calls.empty());
}

TEST(YStyleControlParts, BrightByLuma)
{
    EXPECT_TRUE(YStyleControlParts::IsBright(YColor(0xFFFFFFFFu)));
    EXPECT_FALSE(YStyleControlParts::IsBright(YColor(0xFF000000u)));
    // Pure green 255: 38469 x 255 = 9809595 >= 8388608; pure red: 4996725, dark.
    EXPECT_TRUE(YStyleControlParts::IsBright(YColor(0xFF00FF00u)));
    EXPECT_FALSE(YStyleControlParts::IsBright(YColor(0xFFFF0000u)));
    // The weights sum to 65535: grey 128 stays just below 2^23, grey 129 is above.
    EXPECT_FALSE(YStyleControlParts::IsBright(YColor(0xFF808080u)));
    EXPECT_TRUE(YStyleControlParts::IsBright(YColor(0xFF818181u)));
}

TEST(YStyleControlParts, TreeNodeButtons)
{
    RecordingDrawer drawer;
    drawer.colours[1] = YColor(0xC0E0E0E0u); // bright: the contrast is black
    YStyleControlParts::PaintTreeNodeButton(false, 3, drawer, YRect{10, 20, 20, 30}, false);
    const std::vector<std::string> closed{"FillCircle 15,25 3 C0E0E0E0 1 clip 0,0,99,79", "Circle 15,25 3 C0E0E0E0 1",
                                          "Line 13,25 17,25 1", "Line 15,23 15,27 1"};
    EXPECT_EQ(drawer.Take(), closed);
    YStyleControlParts::PaintTreeNodeButton(false, 3, drawer, YRect{10, 20, 20, 30}, true);
    const std::vector<std::string> open{"FillCircle 15,25 3 C0000000 1 clip 0,0,99,79", "Circle 15,25 3 C0E0E0E0 1"};
    EXPECT_EQ(drawer.Take(), open);
}

TEST(YStyleControlParts, TreeLinesTurnBlackOrWhiteWhenInverted)
{
    RecordingDrawer drawer;
    drawer.colours[1] = YColor(0x90E0E0E0u);
    EXPECT_EQ(YStyleControlParts::GetTreeLineColor(false, drawer).value, 0x90E0E0E0u);
    EXPECT_EQ(YStyleControlParts::GetTreeLineColor(true, drawer).value, 0x90000000u);
    drawer.colours[1] = YColor(0x90202020u);
    EXPECT_EQ(YStyleControlParts::GetTreeLineColor(true, drawer).value, 0x90FFFFFFu);
    YStyleControlParts::PaintTreeLine(true, drawer, 1, 2, 3, 4);
    EXPECT_EQ(drawer.Take(), std::vector<std::string>{"Line 1,2 3,4 1"});
    // The inverted line colour is white, so the closed button's cross is black; the
    // cross is inset by the offset given.
    YStyleControlParts::PaintTreeNodeButton(true, 1, drawer, YRect{0, 0, 8, 8}, false);
    const std::vector<std::string> calls{"FillCircle 4,4 2 90FFFFFF 1 clip 0,0,99,79", "Circle 4,4 2 90FFFFFF 1",
                                         "Line 1,4 7,4 1", "Line 4,1 4,7 1"};
    EXPECT_EQ(drawer.Take(), calls);
}

namespace
{
// The control tests' style (DejaVu: font 0 normal, 1 bold) noting the upper-case switch of
// the control its bold font is asked for.
class UpperCaseNotingStyle : public ControlTestStyle
{
public:
    YFont* GetStdFont(int32_t index, YControl* context, uint8_t state) override
    {
        if (index == 1 && context)
            boldUpperCase.push_back(context->HasUpperCaseText());
        return ControlTestStyle::GetStdFont(index, context, state);
    }
    std::vector<bool> boldUpperCase;
};

// A knob with a label under that style.
struct MeasuredKnob
{
    MeasuredKnob()
        : knob(*new YKnob(&parent, YString("Knob"), new YRangedValue<double>(YValueRef<double>(0.5), 0.0, 1.0), true))
    {
        parent.SetStyle(&style);
        knob.SetCaptionContent(YItemContentRef::MakeText(YString("Resonance"), YItemContent::CenteredItem));
        knobGroup.fontLabel = 1;
        knobGroup.fontUnits = 0;
        rotatorGroup.fontLabel = 0;
        rotatorGroup.fontUnits = 0;
    }
    YPoint Measure(const YString& text, int32_t font)
    {
        YPoint size;
        style.GetStdFont(font, nullptr, 0)->MeasureText(text, size.x, size.y);
        return size;
    }

    UpperCaseNotingStyle style;
    YControl parent{nullptr, YString("Owner")};
    YKnob& knob; // owned by the parent
    YStyleKnobElement knobGroup;
    YStyleKnobElement rotatorGroup;
};
} // namespace

TEST(YStyleControlParts, KnobTextsMeasureTheLabelAndTheValueInTheGroupsFonts)
{
    MeasuredKnob fixture;
    int32_t width = 1000;
    int32_t height = 1000;
    YStyleControlParts::MeasureKnobTexts(fixture.knobGroup, fixture.rotatorGroup, fixture.knob, width, height);
    const YString valueText = fixture.knob.GetContentRef()->GetText();
    ASSERT_FALSE(valueText.IsEmpty());
    const YPoint value = fixture.Measure(valueText, 0);
    const YPoint label = fixture.Measure(YString("Resonance"), 1);
    // The value text sets the size, the label grows it.
    EXPECT_EQ(width, std::max(value.x, label.x));
    EXPECT_EQ(height, std::max(value.y, label.y));
    EXPECT_GT(label.x, fixture.Measure(YString("Resonance"), 0).x); // bold is wider

    // Without the value text the size only grows.
    fixture.knob.SetShowsValue(false);
    width = 1;
    height = 500;
    YStyleControlParts::MeasureKnobTexts(fixture.knobGroup, fixture.rotatorGroup, fixture.knob, width, height);
    EXPECT_EQ(width, label.x);
    EXPECT_EQ(height, 500);

    // A rotator takes the rotator group: its label in the normal font.
    fixture.knob.SetControlType(YKnob::RotatorLook);
    width = height = 0;
    YStyleControlParts::MeasureKnobTexts(fixture.knobGroup, fixture.rotatorGroup, fixture.knob, width, height);
    EXPECT_EQ(width, fixture.Measure(YString("Resonance"), 0).x);
}

TEST(YStyleControlParts, KnobLabelsInUpperCaseOnlyWhereTheGroupAsks)
{
    MeasuredKnob fixture;
    fixture.knob.SetUpperCaseText(true);
    int32_t width = 0;
    int32_t height = 0;
    fixture.knobGroup.upperCaseName = 0;
    YStyleControlParts::MeasureKnobTexts(fixture.knobGroup, fixture.rotatorGroup, fixture.knob, width, height);
    fixture.knobGroup.upperCaseName = 1;
    YStyleControlParts::MeasureKnobTexts(fixture.knobGroup, fixture.rotatorGroup, fixture.knob, width, height);
    EXPECT_EQ(fixture.style.boldUpperCase, (std::vector<bool>{false, true}));
    EXPECT_TRUE(fixture.knob.HasUpperCaseText()); // put back
}

TEST(YStyleControlParts, KnobTextsLeaveOtherControlsAlone)
{
    YStyleKnobElement knob;
    YStyleKnobElement rotator;
    YControl control(nullptr, YString("Plain"));
    int32_t width = 7;
    int32_t height = 9;
    YStyleControlParts::MeasureKnobTexts(knob, rotator, control, width, height);
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 9);
}
