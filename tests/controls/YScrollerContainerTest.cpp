#include "controls/YScrollerContainer.h"

#include "controls/YPanel.h"
#include "controls/YScrollBar.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "gui/YCornerLayout.h"

#include "ButtonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Scroll bars 16 pixels thick, 4 pixels between the bars and the view, no gap between the
// children of a stack.
class ScrollerStyle : public RecordingStyle
{
public:
    static constexpr int32_t BarThickness = 16;
    static constexpr int32_t Gap = 4;

    int32_t GetMetric(int32_t index) override
    {
        return index == MetricScrollerLayoutSpace ? Gap
               : index == MetricDefLayoutSpace    ? 0
                                                  : RecordingStyle::GetMetric(index);
    }
    void ApplyDecorationMinimum(YControl& control, int32_t& width, int32_t& height) override
    {
        if (control.GetControlType() == YScrollBar::HorizontalLook)
            height = std::max(height, BarThickness);
        if (control.GetControlType() == YScrollBar::VerticalLook)
            width = std::max(width, BarThickness);
    }
};

// A container at (10, 10) whose view is 300 x 200 while both bars show, with one block of
// a fixed size at the content panel's top-left corner, in a window of 400 x 300 on the
// in-memory layer.
struct ScrollerTest : ButtonFixture
{
    static constexpr int32_t ViewWidth = 300;
    static constexpr int32_t ViewHeight = 200;
    static constexpr int32_t Left = 10;
    static constexpr int32_t Top = 10;

    ScrollerTest() { window.SetSize(400, 300); }

    // The container over both axes, its block of the size, and the window opened.
    void Open(int32_t blockWidth, int32_t blockHeight,
              uint8_t directions = YScrollerContainer::ScrollsHorizontally | YScrollerContainer::ScrollsVertically)
    {
        window.SetStyle(&look);
        const int32_t gap = ScrollerStyle::BarThickness + ScrollerStyle::Gap;
        scroller = &Add<YScrollerContainer>(YRect{Left, Top, Left + ViewWidth + gap - 1, Top + ViewHeight + gap - 1},
                                            "S", directions, 4);
        block = new YControl(&scroller->GetContent(), YString("block"));
        block->SetFixedSize(blockWidth, blockHeight);
        ButtonFixture::Open(window, &look);
    }
    YScrollBar& H() const { return scroller->GetHorizontalBar(); }
    YScrollBar& V() const { return scroller->GetVerticalBar(); }
    YPanel& Content() const { return scroller->GetContent(); }
    int32_t Wheel(uint8_t modifiers, int32_t delta = -120)
    {
        YControlEvent event;
        event.Control = &window;
        event.Type = YControlEventType::MouseWheel;
        event.Modifiers = modifiers;
        event.WheelDelta = delta;
        return scroller->ProcessEvent(event);
    }

    ScrollerStyle look;
    YScrollerContainer* scroller = nullptr;
    YControl* block = nullptr;
};
} // namespace

// What the constructor makes: the bars in the corner layout's bottom and right stacks with
// the scroller gap, the unframed content panel, scrolling on, no tab stop, the look given,
// and a minimum size the content panel does not raise.
TEST_F(ScrollerTest, TheBarsAndTheContentPanel)
{
    Open(500, 400);
    EXPECT_EQ(H().GetIdentifier().ToUtf8(), "hscrollbar");
    EXPECT_EQ(V().GetIdentifier().ToUtf8(), "vscrollbar");
    EXPECT_FALSE(H().IsVertical());
    EXPECT_TRUE(V().IsVertical());
    EXPECT_EQ(Content().GetIdentifier().ToUtf8(), "ScrollerContainer");
    EXPECT_EQ(Content().GetControlType(), 0);
    YCornerLayout& corners = scroller->GetCornerLayout();
    EXPECT_EQ(corners.GetEdge(YCornerLayout::BottomEdge).GetChildren()[0], &H());
    EXPECT_EQ(corners.GetEdge(YCornerLayout::RightEdge).GetChildren()[0], &V());
    EXPECT_EQ(corners.GetLayoutSpace(), ScrollerStyle::Gap);
    EXPECT_EQ(scroller->GetScrollerState(), YScrollerContainer::ScrollingOn);
    EXPECT_FALSE(scroller->HasFlag(YControl::Flag::TabStop));
    EXPECT_FALSE(scroller->HasFlag(YControl::Flag::FreeChildrenExtent));
    EXPECT_EQ(scroller->GetControlType(), 4);
    EXPECT_LT(scroller->GetMinWidth(), 500);
    EXPECT_LT(scroller->GetMinHeight(), 400);
}

// A content larger than the view: each bar's range runs 0 .. the need with the view as
// page, and the panel is as large as it needs. A content that fits resets the bars (0 ..
// 100 at 0) and the panel takes the view, at offset 0.
TEST_F(ScrollerTest, TheBarsTakeTheContentsNeedOrAreReset)
{
    struct Case
    {
        int32_t needWidth, needHeight;
        int32_t hMax, hPage, vMax, vPage;
        int32_t contentWidth, contentHeight;
    };
    const Case cases[] = {
        {500, 400, 500, 300, 400, 200, 500, 400},
        {200, 100, 100, 100, 100, 100, 300, 200},
        {500, 150, 500, 300, 100, 100, 500, 200},
        {300, 201, 100, 100, 201, 200, 300, 201},
    };
    Open(10, 10);
    for (const Case& c : cases)
    {
        block->SetFixedSize(c.needWidth, c.needHeight);
        window.RelayoutWindow();
        const std::string label = std::to_string(c.needWidth) + " x " + std::to_string(c.needHeight);
        ASSERT_EQ(scroller->GetClientRect().GetWidth(), ViewWidth) << label;
        ASSERT_EQ(scroller->GetClientRect().GetHeight(), ViewHeight) << label;
        EXPECT_EQ(H().minimum, 0) << label;
        EXPECT_EQ(H().maximum, c.hMax) << label;
        EXPECT_EQ(H().page, c.hPage) << label;
        EXPECT_EQ(V().maximum, c.vMax) << label;
        EXPECT_EQ(V().page, c.vPage) << label;
        EXPECT_EQ(H().position, 0) << label;
        EXPECT_EQ(Content().GetWidth(), c.contentWidth) << label;
        EXPECT_EQ(Content().GetHeight(), c.contentHeight) << label;
        EXPECT_EQ(block->GetWindowX(), Left) << label;
        EXPECT_EQ(block->GetWindowY(), Top) << label;
    }
}

// Moving a bar moves the content the other way at once.
TEST_F(ScrollerTest, TheContentFollowsTheBars)
{
    Open(500, 400);
    H().SetPosition(120, true);
    V().SetPosition(70, true);
    EXPECT_EQ(block->GetWindowX(), Left - 120);
    EXPECT_EQ(block->GetWindowY(), Top - 70);
    // The position the bar keeps stays when the geometry is updated again.
    window.RelayoutWindow();
    EXPECT_EQ(H().position, 120);
    EXPECT_EQ(block->GetWindowX(), Left - 120);
    // Content that shrinks to fit resets the bar and the offset.
    block->SetFixedSize(100, 400);
    window.RelayoutWindow();
    EXPECT_EQ(H().position, 0);
    EXPECT_EQ(H().maximum, 100);
    EXPECT_EQ(block->GetWindowX(), Left);
    EXPECT_EQ(block->GetWindowY(), Top - 70);
}

// Without scrolling both bars hide and the content panel fills the client area at offset 0.
TEST_F(ScrollerTest, ScrollingOffHidesTheBarsAndTheContentFills)
{
    Open(500, 400);
    V().SetPosition(70, true);
    scroller->SetScrollerState(0);
    window.RelayoutWindow();
    EXPECT_FALSE(H().IsVisible());
    EXPECT_FALSE(V().IsVisible());
    EXPECT_EQ(scroller->GetClientLayoutControl(), &Content());
    EXPECT_EQ(Content().GetWindowX(), scroller->GetWindowX() + scroller->GetClientRect().left);
    EXPECT_EQ(Content().GetWindowY(), scroller->GetWindowY() + scroller->GetClientRect().top);
    EXPECT_EQ(Content().GetWidth(), scroller->GetClientRect().GetWidth());
    EXPECT_EQ(block->GetWindowY(), Content().GetWindowY());

    scroller->SetScrollerState(YScrollerContainer::ScrollingOn);
    window.RelayoutWindow();
    EXPECT_TRUE(H().IsVisible());
    EXPECT_EQ(scroller->GetClientLayoutControl(), nullptr);
}

// A container that scrolls one way only shows that bar; the other axis counts the content
// panel's minimum in the container's own.
TEST_F(ScrollerTest, OneDirectionShowsOneBarAndMeasuresTheOtherAxis)
{
    Open(200, 600, YScrollerContainer::ScrollsVertically);
    EXPECT_FALSE(H().IsVisible());
    EXPECT_TRUE(V().IsVisible());
    int32_t width = -1;
    int32_t height = -1;
    scroller->GetContentExtent(width, height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, -1) << "the scrolling axis keeps what it was given";
    EXPECT_EQ(V().maximum, 600);
    EXPECT_EQ(Content().GetWidth(), scroller->GetClientRect().GetWidth());
}

// Along an axis without bar a view narrower than the content does not squeeze it below
// its need: it keeps its need at offset 0, and the other bar's range still holds it.
TEST_F(ScrollerTest, AnAxisWithoutBarNeverSqueezesTheContent)
{
    Open(500, 600, YScrollerContainer::ScrollsVertically);
    ASSERT_EQ(scroller->GetClientRect().GetWidth(), ViewWidth);
    EXPECT_EQ(Content().GetWidth(), 500);
    EXPECT_EQ(block->GetWindowX(), Left);
    EXPECT_EQ(V().maximum, 600);
}

// The plain wheel scrolls only with the plain-wheel bit; Ctrl, Alt or Shift always. The
// vertical bar takes it first.
TEST_F(ScrollerTest, TheWheelScrollsWithAModifierOrThePlainWheelBit)
{
    Open(500, 400);
    EXPECT_EQ(Wheel(0), 0);
    EXPECT_EQ(V().position, 0);
    EXPECT_EQ(Wheel(YControl::ModifierShift), 1);
    EXPECT_GT(V().position, 0);
    EXPECT_EQ(H().position, 0);
    const int32_t afterShift = V().position;
    for (uint8_t modifier : {YControl::ModifierCtrl, YControl::ModifierAlt})
        EXPECT_EQ(Wheel(modifier), 1);
    EXPECT_GT(V().position, afterShift);
    scroller->SetScrollerState(YScrollerContainer::ScrollingOn | YScrollerContainer::PlainWheelScrolls);
    EXPECT_EQ(Wheel(0), 1);

}

// With only horizontal scrolling the horizontal bar takes the wheel.
TEST_F(ScrollerTest, AHorizontalScrollerWheelsItsHorizontalBar)
{
    Open(500, 100, YScrollerContainer::ScrollsHorizontally);
    EXPECT_EQ(Wheel(YControl::ModifierShift, 120), 1);
    EXPECT_GT(H().position, 0);
    EXPECT_EQ(V().position, 0);
}

// "hscrollbar" and "vscrollbar" set the bars' visible switches.
TEST_F(ScrollerTest, TheDescriptionShowsOrHidesTheBars)
{
    YScrollerContainer lone(nullptr, YString("Lone"), 3, 4);
    YDataNode element;
    element.SetAttribute(YHashedString(YString("hscrollbar")), YVariant(false));
    lone.LoadProperties(element);
    EXPECT_FALSE(lone.GetHorizontalBar().IsVisible());
    EXPECT_TRUE(lone.GetVerticalBar().IsVisible());
    element.SetAttribute(YHashedString(YString("vscrollbar")), YVariant(int32_t(0)));
    element.SetAttribute(YHashedString(YString("hscrollbar")), YVariant(YString("1")));
    lone.LoadProperties(element);
    EXPECT_TRUE(lone.GetHorizontalBar().IsVisible());
    EXPECT_FALSE(lone.GetVerticalBar().IsVisible());
}
