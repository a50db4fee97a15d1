/*
 * Builds a textured style from an in-memory definition and checks the sizes, insets, inversion and
 * part painting it answers with. Tests that need other values edit the fixture's nodes first and
 * call Start afterwards, since the style reads the definition when it starts. Controls with a
 * fixed draw state stand in for real ones, so a pressed look needs no mouse input. Painting is
 * judged by the calls a recording drawer collects.
 */
#include "styles/YTexturedStyle.h"

#include "controls/YScrollBar.h"
#include "gui/YControl.h"
#include "gui/YControlEvent.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionPanel.h"
#include "styles/YStyleCaptionElement.h"
#include "styles/YStyleControlKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TexturedStyleFixture.h"
#include "graphics/RecordingDrawer.h"

namespace
{
// A control of a control type in a draw state of the test's choosing.
class StatedControl : public YControl
{
public:
    StatedControl(YControl* parent, int32_t type, uint8_t state) : YControl(parent, YString("Stated")), state(state)
    {
        SetControlType(type);
        SetSize(60, 30);
    }
    void GetDrawState(uint8_t& drawState) const override { drawState = state; }

    uint8_t state;
};

class YTexturedStyleGeometryTest : public testing::Test
{
protected:
    YTexturedStyle& Start() { return gui.StartHanded(fixture); }

    // Declared before gui, so it is destroyed after it and the definition outlives the style that
    // was started from it.
    TexturedStyleFixture fixture;
    TexturedStyleModule gui;
};

// True if some recorded call begins with the text. Searching backwards from position 0 can match
// at the very start alone, so a name appearing later in a call does not count.
bool HasCallStarting(const std::vector<std::string>& calls, const std::string& start)
{
    for (const std::string& call : calls)
        if (call.rfind(start, 0) == 0)
            return true;
    return false;
}
} // namespace

TEST_F(YTexturedStyleGeometryTest, CaptionHeightsComeFromTheLooksCaptions)
{
    StyleFixture::Set(*fixture.Element("window").GetOrAddSubItem(YString("normalcaption")),
                      {{"captionheight", "20"}, {"topborder", "4"}});
    YTexturedStyle& style = Start();
    // With false the top border is added, 20 + 4 = 24; with true the caption height stands alone
    // at 20.
    EXPECT_EQ(style.GetCaptionHeight(YStyleLook::Window, 2, false), 24);
    EXPECT_EQ(style.GetCaptionHeight(YStyleLook::Window, 2, true), 20);
    // Caption type 0, a look without captions and the index LookCount give a height of 0 instead
    // of failing.
    EXPECT_EQ(style.GetCaptionHeight(YStyleLook::Window, 0, false), 0);
    EXPECT_EQ(style.GetCaptionHeight(YStyleLook::Button, 2, false), 0);
    EXPECT_EQ(style.GetCaptionHeight(YStyle::LookCount, 2, false), 0);
}

TEST_F(YTexturedStyleGeometryTest, BordersAreTheLooks)
{
    YTexturedStyle& style = Start();
    const YStyleLook& window = style.GetLooks().Get(YStyleLook::Window);
    // The inner flag makes no difference for a window: both values must give the look's own
    // borders.
    for (bool inner : {false, true})
    {
        EXPECT_EQ(style.GetElementBorders(YStyleLook::Window, inner).x, window.BorderX);
        EXPECT_EQ(style.GetElementBorders(YStyleLook::Window, inner).y, window.BorderY);
    }
    EXPECT_EQ(window.BorderX, 10);
    EXPECT_EQ(window.BorderY, 12);
    // A negative look index is accepted and has no border.
    EXPECT_EQ(style.GetElementBorders(-1, false).x, 0);
}

TEST_F(YTexturedStyleGeometryTest, APressedButtonMovesItsContent)
{
    StyleFixture::Set(fixture.Element("button"), {{"contentmovex", "2"}, {"contentmovey", "1"}});
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    // In the draw state bit 1 is enabled and bit 8 is clicked, so the two buttons differ by the
    // click alone and any shift between them comes from it.
    StatedControl resting(window.get(), YStyleLook::Button, 1);
    StatedControl pressed(window.get(), YStyleLook::Button, 1 | 8);
    YRect restingBody;
    YRect restingContent;
    style.GetContentRects(resting, 60, 30, restingBody, restingContent);
    YRect pressedBody;
    YRect pressedContent;
    style.GetContentRects(pressed, 60, 30, pressedBody, pressedContent);
    EXPECT_EQ(pressedContent.left, restingContent.left + 2);
    EXPECT_EQ(pressedContent.top, restingContent.top + 1);
    // The body moves along with the content: its right edge shifts by the same 2 pixels as
    // contentmovex.
    EXPECT_EQ(pressedBody.right, restingBody.right + 2);
    // The button's border (3) frames the resting content.
    EXPECT_EQ(restingContent.left, 3);
}

TEST_F(YTexturedStyleGeometryTest, ClickingInvertsTheContentOfLooksThatAskForIt)
{
    // Set on the button's image alone, so the check box below serves as the look that does not ask
    // for inversion.
    StyleFixture::Set(*fixture.Element("button").FindSubItem(YString("image")), {{"invertclicked", "1"}});
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    StatedControl button(window.get(), YStyleLook::Button, 1);
    StatedControl box(window.get(), YStyleLook::CheckBox, 1);
    EXPECT_FALSE(style.IsContentInverted(button, 1));
    EXPECT_TRUE(style.IsContentInverted(button, 1 | 8));
    EXPECT_FALSE(style.IsContentInverted(box, 1 | 8));
    // A click toggles the control's own flag instead of setting it: once the content is inverted,
    // clicking brings it back to not inverted.
    button.SetContentInverted(true);
    EXPECT_FALSE(style.IsContentInverted(button, 1 | 8));
}

TEST_F(YTexturedStyleGeometryTest, ScrollBarsAskTheirGroupsForArrowsAndThumb)
{
    StyleFixture::Set(fixture.Element("hscrollbar"), {{"arrowsize", "20"}, {"scrollbarsize", "14"}});
    YTexturedStyle& style = Start();
    YScrollBar bar(nullptr, YString("Bar"), YScrollBar::Horizontal, 0, 100, 0, 10);
    int32_t arrow = 0;
    int32_t thumb = 0;
    style.GetScrollBarMetrics(bar, 0, arrow, thumb);
    EXPECT_EQ(arrow, 20);
    EXPECT_EQ(thumb, 16);
    // The result is a lower bound, not an addition: 5 x 5 grows to 16 x 16, while a width of 80
    // below stays 80.
    const YPoint size = style.ContentSizeToControlSize(bar, YPoint{5, 5}, false);
    EXPECT_EQ(size.x, 16);
    EXPECT_EQ(size.y, 16);
    const YPoint wide = style.ContentSizeToControlSize(bar, YPoint{80, 2}, false);
    EXPECT_EQ(wide.x, 80);
}

// A scroll bar in a window of the style takes its arrow from the "hscrollbar" group for
// its press handling and its cursor: 19 lies on the group's 20-pixel arrow.
TEST_F(YTexturedStyleGeometryTest, AScrollBarsPressesAndCursorsFollowItsGroupsArrow)
{
    StyleFixture::Set(fixture.Element("hscrollbar"), {{"arrowsize", "20"}, {"scrollbarsize", "14"}});
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    auto* bar = new YScrollBar(window.get(), YString("Bar"), YScrollBar::Horizontal, 0, 99, 40, 20);
    bar->SetSize(200, 16);
    // The checks below depend on this: with another look the bar would take its arrow size from
    // somewhere else.
    ASSERT_EQ(&bar->GetLook(), &style);
    const void* shape = nullptr;
    // With 20-pixel arrows on a bar 200 wide, x 0 to 19 is the first arrow and 180 to 199 the
    // last. So 19 and 181 show the hand, and 20 is the first pixel past the arrow.
    EXPECT_EQ(bar->GetCursorShape(19, 5, shape), YCursorKind::Hand);
    EXPECT_EQ(bar->GetCursorShape(20, 5, shape), YCursorKind::Arrow);
    EXPECT_EQ(bar->GetCursorShape(181, 5, shape), YCursorKind::Hand);
    YControlEvent press;
    press.Type = YControlEventType::LeftButtonDown;
    // Events carry window coordinates, so the bar's own position is added to reach its local point
    // (19, 5).
    press.X = bar->GetWindowX() + 19;
    press.Y = bar->GetWindowY() + 5;
    EXPECT_EQ(bar->ProcessEvent(press), 1);
    EXPECT_EQ(bar->position, 40 - bar->GetLineStep()) << "a line back, not a page";
}

TEST_F(YTexturedStyleGeometryTest, PartsArePaintedFromTheirGroups)
{
    // These groups get their images here, before Start, so that the tab and splitter calls below
    // have something to draw.
    fixture.AddKind("tabset", "item", "tabitem", 10, 10, 0xFF112233u, {});
    fixture.AddKind("tabset", "selecteditem", "tabselected", 10, 10, 0xFF332211u, {});
    fixture.AddKind("splitter", "vimage", "splitv", 4, 10, 0xFF445566u, {});
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    StatedControl control(window.get(), YStyleLook::TabSet, 1);
    RecordingDrawer tab(60, 30);
    style.PaintTabItem(control, tab, YRect{0, 0, 19, 9}, true);
    EXPECT_FALSE(tab.calls.empty());
    RecordingDrawer splitter(60, 30);
    style.PaintSplitterBar(control, splitter, YRect{0, 0, 3, 29}, 2, false);
    EXPECT_FALSE(splitter.calls.empty());
    RecordingDrawer check(60, 30);
    style.PaintListCheckBox(control, check, 1, YRect{0, 0, 12, 12});
    // The first call is printed on failure; the empty check is needed because front() on an empty
    // vector is undefined.
    EXPECT_TRUE(HasCallStarting(check.calls, "AlphaMask")) << (check.calls.empty() ? "" : check.calls.front());
}

TEST_F(YTexturedStyleGeometryTest, CaptionInsetsTakeTheCaptionAndItsPanel)
{
    StyleFixture::Set(*fixture.Element("window").GetOrAddSubItem(YString("normalcaption")), {{"captionheight", "20"}});
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    window->SetControlType(YStyleLook::Window);
    // Without a caption the vertical inset is the border of 12 at the top and again at the bottom.
    EXPECT_EQ(style.GetCaptionInsets(*window).y, 2 * 12);
    window->SetCaptionType(2);
    EXPECT_EQ(style.GetCaptionInsets(*window).x, 0);
    // A caption takes the place of one border: 20 + 12 = 32.
    EXPECT_EQ(style.GetCaptionInsets(*window).y, 20 + 12);
    YStyleCaptionElement* const background = style.GetKinds().GetBackground(YStyleLook::Window);
    // Asserted rather than expected, because the next line dereferences what Find returns and
    // needs the buttons to be attached.
    ASSERT_TRUE(YCaptionButtons::Attach(*window, background->GetDefinition(2)));
    YCaptionPanel* const panel = YCaptionButtons::Find(*window)->GetPanel();
    ASSERT_NE(panel, nullptr);
    const int32_t width = style.GetCaptionInsets(*window).x;
    // The horizontal inset was 0 before the buttons came; now it is the least width their panel
    // needs.
    EXPECT_EQ(width, panel->GetMinWidth());
    EXPECT_GT(width, 0);
    YCaptionButtons::Detach(*window);
}
