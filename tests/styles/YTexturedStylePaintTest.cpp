/*
 * Paints controls through the textured style and compares chosen pixels with a reference made by
 * painting one element state directly. Both bitmaps have the control's size and start transparent,
 * so equal pixels mean the same image at the same alpha. Where a wrong image could go unnoticed, a
 * further check proves that the alternatives differ. Tests about which shapes are drawn read a
 * recording drawer's calls instead. Changes to the definition are made before Start, which builds
 * the style from it.
 */
#include "styles/YTexturedStyle.h"

#include "controls/YCheckBox.h"
#include "controls/YProgressBar.h"
#include "controls/YScrollBar.h"
#include "graphics/YBitmap.h"
#include "graphics/YItemContent.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"
#include "styles/YStyleControlKinds.h"
#include "styles/YStyleControlPainter.h"
#include "styles/YStyleElementPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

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
        // Matches the 40 x 20 recording drawers below, and the sampled points (5, 5), (10, 10) and
        // (20, 10) lie inside it.
        SetSize(40, 20);
    }
    void GetDrawState(uint8_t& drawState) const override { drawState = state; }

    uint8_t state;
};

// A style whose shape colour (standard colour 1) is a fixed colour.
class ShapeColourStyle : public YPlainStyle
{
public:
    explicit ShapeColourStyle(YColor colour) : colour(colour) {}
    // Other indexes give a default colour, so the fixed colour reaches the style under test
    // through standard colour 1 alone.
    YColor GetStdColor(int32_t index, YControl*, uint8_t) override { return index == 1 ? colour : YColor(); }

    YColor colour;
};

// Bits of the draw state, combined with |. A state without Enabled is a disabled one, whatever
// else is set.
constexpr uint8_t Enabled = 1;
constexpr uint8_t Focused = 2;
constexpr uint8_t Highlighted = 4;
constexpr uint8_t Clicked = 8;

class YTexturedStylePaintTest : public testing::Test
{
protected:
    YTexturedStyle& Start() { return gui.StartHanded(fixture); }

    // The reference: one state of an element painted alone at the alpha over the rectangle
    // of a bitmap of the control's size, fitted (imageMode 1) or at its own size (0).
    YBitmap PaintState(YTexturedStyle& style, YControl& control, YStyleElement& element, int32_t state,
                       uint8_t alpha, YRect rect, uint8_t imageMode = 1)
    {
        // The bitmap is sized and cleared before the drawer gets its address, so blending starts
        // from the same transparent ground as in Paint.
        YBitmap bitmap;
        bitmap.SetSize(control.GetWidth(), control.GetHeight());
        bitmap.Fill(YColor());
        YDrawerToYBitmap drawer(&bitmap, &control, &style);
        YStyleElementPainter::PaintElement(element.states[state], control, drawer, rect, alpha, imageMode);
        return bitmap;
    }
    // Rectangle edges are inclusive: a control of 40 x 20 gives 0, 0, 39, 19.
    static YRect Area(const YControl& control) { return YRect{0, 0, control.GetWidth() - 1, control.GetHeight() - 1}; }

    // Paints the control through the software drawer into a bitmap of its size, cleared
    // to transparent black.
    YBitmap Paint(YTexturedStyle& style, YControl& control)
    {
        YBitmap bitmap;
        bitmap.SetSize(control.GetWidth(), control.GetHeight());
        bitmap.Fill(YColor());
        YDrawerToYBitmap drawer(&bitmap, &control, &style);
        style.PaintControl(control, drawer);
        return bitmap;
    }

    TexturedStyleFixture fixture;
    TexturedStyleModule gui;
};
} // namespace

TEST_F(YTexturedStylePaintTest, APressedButtonWithoutClickedStatesShowsFocusedHighlightedAtTheClickedAlpha)
{
    YDataNode& image = *fixture.Element("button").FindSubItem(YString("image"));
    // Taken out before Start, so the style loads a button that has no image for the clicked
    // states.
    image.RemoveSubItemsNamed(YString("clicked"));
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    StatedControl button(window.get(), YStyleLook::Button, Enabled | Focused | Highlighted | Clicked);
    YStyleElement& element = style.GetKinds().button.image;
    // 200 is the alpha the next test expects for a clicked and highlighted button. Only the image
    // falls back to another state; the alpha stays that of the state asked for.
    const YBitmap expected = PaintState(style, button, element, YStyleElement::FocusedHighlighted, 200, Area(button));
    EXPECT_EQ(Paint(style, button).GetPixel(20, 10).value, expected.GetPixel(20, 10).value);
    // Not the normal image at that alpha, nor the focused-highlighted one at its own.
    EXPECT_NE(PaintState(style, button, element, YStyleElement::Normal, 200, Area(button)).GetPixel(20, 10).value,
              expected.GetPixel(20, 10).value);
    EXPECT_NE(PaintState(style, button, element, YStyleElement::FocusedHighlighted, 220, Area(button))
                  .GetPixel(20, 10)
                  .value,
              expected.GetPixel(20, 10).value);
}

// Image and alpha are chosen separately. Focus alone or highlight alone keeps the normal image and
// changes just its alpha, to 240 or 230, while both together switch to the focused-highlighted
// image at 220. A click outranks the highlight for the image, yet the highlight still lowers the
// alpha from 210 to 200.
TEST_F(YTexturedStylePaintTest, ButtonStatesAndAlphasFollowTheDrawState)
{
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    struct Case
    {
        uint8_t state;
        int32_t shown;
        uint8_t alpha;
    };
    using E = YStyleElement;
    for (const Case& c : {Case{Enabled, E::Normal, 250}, Case{Enabled | Clicked, E::Clicked, 210},
                          Case{Enabled | Clicked | Highlighted, E::Clicked, 200},
                          Case{Enabled | Focused | Highlighted, E::FocusedHighlighted, 220},
                          Case{Enabled | Focused, E::Normal, 240}, Case{Enabled | Highlighted, E::Normal, 230},
                          // Disabled without a disabled state: the normal image at the disabled alpha.
                          Case{Clicked, E::Normal, 190}})
    {
        // Cast to int because a uint8_t would be printed as a character in the trace.
        SCOPED_TRACE(int(c.state));
        StatedControl button(window.get(), YStyleLook::Button, c.state);
        const YBitmap expected = PaintState(style, button, style.GetKinds().button.image, c.shown, c.alpha, Area(button));
        EXPECT_EQ(Paint(style, button).GetPixel(5, 5).value, expected.GetPixel(5, 5).value);
    }
}

TEST_F(YTexturedStylePaintTest, AScrollBarIsDarkOnADarkParentOnly)
{
    // One style serves all cases, because the choice between the two images is made from the
    // parent at paint time and not at load.
    YTexturedStyle& style = Start();
    struct Case
    {
        uint32_t parentColour;
        bool dark;
    };
    YStyleScrollBarElement& kind = style.GetKinds().hScrollBar;
    // The bar's colour at a point the thumb does not cover.
    const auto barColour = [&](YControl& bar, YStyleElement& element) {
        return PaintState(style, bar, element, YStyleElement::Normal, 255, Area(bar)).GetPixel(2, 6).value;
    };
    // A parent counts as dark when its red, green and blue are all below 128. 64, 78 and 7F are
    // 100, 120 and 127, so the first is dark; in the other two a single channel of 80, which is
    // 128, is enough to make the parent light.
    for (const Case& c : {Case{0xFF64787Fu, true}, Case{0xFF800000u, false}, Case{0xFF7F7F80u, false}})
    {
        SCOPED_TRACE(std::to_string(c.parentColour));
        ShapeColourStyle parentStyle{YColor(c.parentColour)};
        YControl parent(nullptr, YString("Parent"));
        parent.SetStyle(&parentStyle);
        YScrollBar bar(&parent, YString("Bar"), YScrollBar::Horizontal, 0, 100, 0, 10);
        bar.SetSize(100, 12);
        EXPECT_EQ(Paint(style, bar).GetPixel(2, 6).value, barColour(bar, c.dark ? kind.imagedark : kind.image));
        // Guards the check above: if both images gave the same pixel, it would pass whichever one
        // was painted.
        EXPECT_NE(barColour(bar, kind.image), barColour(bar, kind.imagedark));
        // Takes the local style off the parent while both still exist.
        parent.SetStyle(nullptr);
    }
    // Without a parent there is no colour to judge by, and the ordinary image is used.
    YScrollBar orphan(nullptr, YString("Bar"), YScrollBar::Horizontal, 0, 100, 0, 10);
    orphan.SetSize(100, 12);
    EXPECT_EQ(Paint(style, orphan).GetPixel(2, 6).value, barColour(orphan, kind.image));
}

TEST_F(YTexturedStylePaintTest, TheThumbIsPaintedOverTheBarWhereTheScrollBarPutsIt)
{
    YTexturedStyle& style = Start();
    YScrollBar bar(nullptr, YString("Bar"), YScrollBar::Horizontal, 0, 100, 50, 20);
    bar.SetSize(100, 12);
    const YBitmap painted = Paint(style, bar);
    // An empty or reversed span would make the middle point below meaningless.
    ASSERT_LT(bar.GetThumbStart(), bar.GetThumbEnd());
    const int32_t middle = (bar.GetThumbStart() + bar.GetThumbEnd()) / 2;
    YStyleScrollBarElement& kind = style.GetKinds().hScrollBar;
    // The reference: the bar, then the locator over the thumb's span.
    YBitmap expected = PaintState(style, bar, kind.image, YStyleElement::Normal, 255, Area(bar));
    // Paints onto the finished bar, so the locator blends with the bar's pixels just as it does
    // when the style paints the two in that order.
    YDrawerToYBitmap drawer(&expected, &bar, &style);
    // The bottom edge 11 is the bar's height of 12 less one, as edges are inclusive.
    YStyleElementPainter::PaintElement(kind.locator.states[YStyleElement::Normal], bar, drawer,
                                       YRect{bar.GetThumbStart(), 0, bar.GetThumbEnd(), 11}, 255, 1);
    EXPECT_EQ(painted.GetPixel(middle, 6).value, expected.GetPixel(middle, 6).value);
    // The last pixel before the thumb must show the bare bar, which pins the thumb's left edge
    // exactly.
    const int32_t before = bar.GetThumbStart() - 1;
    EXPECT_EQ(painted.GetPixel(before, 6).value,
              PaintState(style, bar, kind.image, YStyleElement::Normal, 255, Area(bar)).GetPixel(before, 6).value);
    // Proves that thumb and bar can be told apart at the sampled points, without which the two
    // comparisons above would say little.
    EXPECT_NE(painted.GetPixel(middle, 6).value, painted.GetPixel(before, 6).value);
}

TEST_F(YTexturedStylePaintTest, AResizableWindowWithTheGripGetsItsTriangle)
{
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    window->SetControlType(YStyleLook::Window);
    window->SetSize(200, 100);
    // One resizable axis is enough for the grip, so the test leaves only the vertical one on.
    window->SetFlag(YControl::Flag::ResizableX, false);
    window->SetFlag(YControl::Flag::ResizableY, true);
    // Paints the window anew at each call and keeps only the triangle calls, since painting a
    // window may record other drawing too.
    const auto triangles = [&] {
        RecordingDrawer drawer(200, 100);
        style.PaintControl(*window, drawer);
        std::vector<std::string> found;
        for (const std::string& call : drawer.calls)
            if (call.rfind("FillTriangle", 0) == 0)
                found.push_back(call);
        return found;
    };
    // Being resizable is not enough by itself: the size grip has to be switched on as well.
    EXPECT_TRUE(triangles().empty());
    window->SetSizeGrip(true);
    // Line width 1, borders 10 and 12: E = max(6, 15).
    const std::vector<std::string> expected = {"FillTriangle 184,97 197,97 197,84 FF000000 " +
                                               std::to_string(int(YBlendMode::AlphaBlend))};
    // The right angle sits at (197, 97), 3 pixels in from the size of 200 x 100, and both legs are
    // 13 long: 197 - 184 and 97 - 84.
    EXPECT_EQ(triangles(), expected);
    // Not resizable on either axis: no grip.
    window->SetFlag(YControl::Flag::ResizableY, false);
    EXPECT_TRUE(triangles().empty());
}

TEST_F(YTexturedStylePaintTest, TheCheckMarkSitsInTheCheckColumn)
{
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    YCheckBox box(window.get(), YString("Box"), YItemContentRef::MakeText(YString("Check")),
                  YValueBinding<uint8_t>(uint8_t(1)));
    box.SetSize(60, 20);
    const YBitmap painted = Paint(style, box);
    // Column from the image's border x (2), 14 wide; the mark 14 x 10: from x 2, y 5.
    const YRect mark = YStyleControlPainter::GetCheckMarkRect(2, TexturedStyleFixture::CheckMarkWidth,
                                                              TexturedStyleFixture::CheckMarkWidth, 10, 20);
    // The rectangle is pinned to known numbers first, because the sampled points below are taken
    // from it. Its vertical place centres the mark: (20 - 10) / 2 = 5.
    ASSERT_EQ(mark.left, 2);
    ASSERT_EQ(mark.top, 5);
    YStyleCheckElement& kind = style.GetKinds().checkBox;
    // Image mode 0 keeps the mark at its own size. It is painted on transparent ground here but
    // over the background by the style, so the comparison relies on the mark being opaque at the
    // sampled corners.
    const YBitmap markOnly = PaintState(style, box, kind.on, YStyleElement::Normal, 255, mark, 0);
    const YBitmap backgroundOnly = PaintState(style, box, kind.image, YStyleElement::Normal, 255, Area(box));
    // Two opposite corners of the mark, (2, 5) and (15, 14), fix its position and its size
    // together.
    for (YPoint inside : {YPoint{mark.left, mark.top}, YPoint{mark.right, mark.bottom}})
        EXPECT_EQ(painted.GetPixel(inside.x, inside.y).value, markOnly.GetPixel(inside.x, inside.y).value);
    // Points one pixel past the right edge, (16, 6), and one above the top, (3, 4), must still
    // show the background.
    for (YPoint outside : {YPoint{mark.right + 1, mark.top + 1}, YPoint{mark.left + 1, mark.top - 1}})
        EXPECT_EQ(painted.GetPixel(outside.x, outside.y).value, backgroundOnly.GetPixel(outside.x, outside.y).value);
    EXPECT_NE(markOnly.GetPixel(mark.left, mark.top).value, backgroundOnly.GetPixel(mark.left, mark.top).value);
}

TEST_F(YTexturedStylePaintTest, LooksWithoutElementPaintNothingAndInheritTheInversion)
{
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    window->SetContentInverted(true);
    StatedControl label(window.get(), YStyleLook::Static, Enabled);
    const YBitmap painted = Paint(style, label);
    // The bitmap was cleared to transparent black, so a value of 0 means nothing was drawn.
    EXPECT_EQ(painted.GetPixel(10, 10).value, 0u);
    // With no element of its own to decide, the label takes the flag of its parent. The second
    // update below shows that it follows the parent back again.
    style.UpdateColorInversion(label);
    EXPECT_TRUE(label.IsContentInverted());
    window->SetContentInverted(false);
    style.UpdateColorInversion(label);
    EXPECT_FALSE(label.IsContentInverted());
    // A control with fixed inversion keeps its flag.
    label.SetContentInverted(true);
    // The window is not inverted at this point, so an update that ignored the fixed flag would
    // clear the label's inversion.
    label.SetFixedInversion(true);
    style.UpdateColorInversion(label);
    EXPECT_TRUE(label.IsContentInverted());
}

TEST_F(YTexturedStylePaintTest, AnInvertedStateInvertsTheContent)
{
    // Only the normal state is changed, which is the one a button that is merely enabled shows.
    StyleFixture::Set(*fixture.Element("button").FindSubItem(YString("image"))->FindSubItem(YString("normal")),
                      {{"inversion", "Inverted"}});
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    StatedControl button(window.get(), YStyleLook::Button, Enabled);
    style.UpdateColorInversion(button);
    // The window was not inverted by the test, so the flag comes from the shown state and not from
    // the parent.
    EXPECT_TRUE(button.IsContentInverted());
}

TEST_F(YTexturedStylePaintTest, AnUnloadedStylePaintsNothing)
{
    // Neither settings nor a library are given, so there are no elements behind the looks.
    YTexturedStyle style;
    for (int32_t type = 0; type < YStyleLook::TypeCount; ++type)
    {
        StatedControl control(nullptr, type, Enabled);
        RecordingDrawer drawer(40, 20);
        style.PaintControl(control, drawer);
        // Image drawing alone is ruled out, by looking for "Blt" anywhere in a call; other kinds
        // of recorded calls are tolerated.
        for (const std::string& call : drawer.calls)
            EXPECT_EQ(call.find("Blt"), std::string::npos) << type << ": " << call;
    }
}

TEST_F(YTexturedStylePaintTest, PaintingAControlSetsItsInversionFirst)
{
    StyleFixture::Set(*fixture.Element("button").FindSubItem(YString("image"))->FindSubItem(YString("normal")),
                      {{"inversion", "Inverted"}});
    // The reference is not kept, because the button reaches the style through its window when it
    // paints itself.
    Start();
    auto window = gui.MakeWindow("Window");
    StatedControl button(window.get(), YStyleLook::Button, Enabled);
    RecordingDrawer drawer(40, 20);
    // Unlike the tests above, this goes through the control's own Paint and makes no call to
    // UpdateColorInversion, so the inversion must be set on the way.
    EXPECT_TRUE(button.Paint(drawer));
    EXPECT_TRUE(button.IsContentInverted());
    EXPECT_FALSE(drawer.calls.empty());
}

TEST_F(YTexturedStylePaintTest, AKnobTakesTheVariantOfItsNearestBackground)
{
    // The plain knob's value button keeps the content as it is, the in-display one inverts it.
    StyleFixture::Set(fixture.Element("knob"), {{"enablevaluebutton", "1"}});
    StyleFixture::Set(*fixture.Element("knob").GetOrAddSubItem(YString("valuebutton"))->GetOrAddSubItem(
                          YString("normal")),
                      {{"inversion", "Not inverted"}});
    // The variant for displays has to be enabled as well as given its value button.
    StyleFixture::Set(fixture.Element("knobindisplay"), {{"enabled", "1"}, {"enablevaluebutton", "1"}});
    StyleFixture::Set(*fixture.Element("knobindisplay").GetOrAddSubItem(YString("valuebutton"))->GetOrAddSubItem(
                          YString("normal")),
                      {{"inversion", "Inverted"}});
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    // Both knobs lie inside the display, but the second has a panel in between. If the style
    // looked past the nearest background, the two would come out alike.
    StatedControl display(window.get(), YStyleLook::Display, Enabled);
    StatedControl knobInDisplay(&display, YStyleLook::Knob, Enabled);
    StatedControl panel(&display, YStyleLook::Panel, Enabled);
    StatedControl knobInPanel(&panel, YStyleLook::Knob, Enabled);
    style.UpdateColorInversion(knobInDisplay);
    style.UpdateColorInversion(knobInPanel);
    EXPECT_TRUE(knobInDisplay.IsContentInverted());
    EXPECT_FALSE(knobInPanel.IsContentInverted());
    // Addresses are compared, so the lookup must yield that very variant and not an equal one.
    EXPECT_EQ(&style.GetKinds().GetKnob(YStyleLook::Knob, YStyleControlPainter::GetKnobPlace(
                                                              knobInDisplay.GetBackgroundKind())),
              &style.GetKinds().knobVariants[1]);
}

TEST_F(YTexturedStylePaintTest, AProgressBarWithoutRangeIsPaintedFull)
{
    // The track and its fill need images of their own here, or a full bar and a nearly empty one
    // might record the same calls.
    fixture.AddKind("progressbar", "image", "progresstrack", 20, 8, 0xFF203040u, {});
    fixture.AddKind("progressbar", "selector", "progressfill", 20, 8, 0xFFC08020u, {});
    YTexturedStyle& style = Start();
    auto window = gui.MakeWindow("Window");
    // Builds a fresh bar for each set of values and returns a copy of the recorded calls, as the
    // drawer ends with the lambda.
    const auto paint = [&](double minimum, double maximum, double value) {
        YProgressBar bar(window.get(), YString("Progress"));
        bar.SetSize(80, 12);
        bar.minimum = minimum;
        bar.maximum = maximum;
        bar.value = value;
        RecordingDrawer drawer(80, 12);
        style.PaintControl(bar, drawer);
        return drawer.calls;
    };
    const std::vector<std::string> full = paint(0, 100, 100);
    // Minimum and maximum are both 50, so there is no range to divide by. The value 20 even lies
    // below them, and the bar is still drawn like 100 of 100.
    EXPECT_EQ(paint(50, 50, 20), full);
    // A bar at a tenth must look different, otherwise the equality above would prove nothing about
    // being full.
    EXPECT_NE(paint(0, 100, 10), full);
}
