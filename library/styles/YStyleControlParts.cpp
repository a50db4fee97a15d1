/*
 * Paints and measures parts of controls without keeping any state: a function picks a style
 * element or colour from its arguments and hands it to the drawer, the element painter or the
 * control. The draw state, mostly read from the drawer, is a set of bits that the row, menu-bar
 * and splitter code adjusts before painting. Rows and bar entries paint first and then apply a
 * chosen state's inversion to the control, so contents drawn after the call take it up. Both
 * scroll-bar handlers take their arrow length from one function, which keeps presses and cursor in
 * step.
 */
#include "styles/YStyleControlParts.h"

#include "controls/YKnob.h"
#include "controls/YScrollBar.h"
#include "core/YSaturate.h"
#include "core/YScopedLock.h"
#include "gui/YControl.h"
#include "gui/YControlEvent.h"
#include "gui/YMeasuringDrawer.h"
#include "graphics/YDrawer.h"
#include "styles/YStyleElementPainter.h"
#include "styles/YStyleGroupSupport.h"
#include "styles/YStyleItemBarElement.h"
#include "styles/YStyleKnobElement.h"
#include "styles/YStyleResources.h"
#include "styles/YStyleScrollBarElement.h"

#include <algorithm>

namespace
{
// Draw-state bits and a list row's item flags overlap in value: 8 is clicked in the one and
// selected in the other. A row's flags must therefore be translated into the draw state, not
// merged with it.
constexpr uint8_t EnabledState = 1;
constexpr uint8_t ClickedState = 8;
constexpr uint8_t EnabledItem = 4;
constexpr uint8_t SelectedItem = 8;
constexpr int32_t MenuLook = 23;
constexpr int32_t VerticalBar = 2;
constexpr uint8_t FillMode = YStyleGroupSupport::FillMode;

YColor BlackOrWhite(bool black, uint8_t alpha)
{
    YColor colour(black ? 0x000000u : 0xFFFFFFu);
    colour.SetAlpha(alpha);
    return colour;
}

// Paints a tab or menu-bar entry in the draw state and gives the control's content the
// painted state's inversion; true when it inverts by the parent.
bool PaintBarEntry(YStyleElement& entry, YControl& control, YDrawer& drawer, const YRect& rect, uint8_t state)
{
    YStyleElementPainter::PaintElementState(entry, control, drawer, rect, state, FillMode);
    // The state is chosen a second time only to reach its inversion; the same draw state goes in
    // as for the painting, and the alpha is dropped.
    uint8_t alpha = 0;
    return entry.ChooseState(state, alpha).ApplyInversion(control);
}

// The text's size in the style font of that number; false without the font.
bool MeasureInFont(YDrawer& drawer, int32_t font, const YString& text, int32_t& width, int32_t& height)
{
    YFont* face = drawer.GetStdFont(font);
    // Without the font both sizes stay untouched, so the caller goes on with what it had.
    if (!face)
        return false;
    face->MeasureText(text, width, height);
    return true;
}

// Holds the control's text upper-case switch for a measurement and puts it back.
class UpperCaseScope
{
public:
    UpperCaseScope(YControl& control_, bool keep) : control(control_), saved(control_.HasUpperCaseText())
    {
        // The switch can only be turned off here, not on: a control without upper case stays so
        // even when keep is true.
        control.SetUpperCaseText(saved && keep);
    }
    ~UpperCaseScope() { control.SetUpperCaseText(saved); }
    UpperCaseScope(const UpperCaseScope&) = delete;
    UpperCaseScope& operator=(const UpperCaseScope&) = delete;

private:
    YControl& control;
    bool saved;
};

} // namespace

// --- Scroll bars ---

void YStyleControlParts::GetScrollBarMetrics(const YStyleScrollBarElement& horizontal,
                                             const YStyleScrollBarElement& vertical, YScrollBar& bar,
                                             int32_t& arrowLength, int32_t& minimumLocatorLength)
{
    const bool isVertical = bar.IsVertical();
    const YStyleScrollBarElement& group = isVertical ? vertical : horizontal;
    const int32_t axis = isVertical ? 1 : 0;
    arrowLength = group.GetArrowLength(axis);
    minimumLocatorLength = group.GetMinimumLocatorLength(axis);
}

void YStyleControlParts::ScrollBarMouseEvent(const YStyleScrollBarElement& horizontal,
                                             const YStyleScrollBarElement& vertical, YScrollBar& bar,
                                             const YControlEvent& event)
{
    // The metrics come as a pair; only the arrow length is used for the mouse event.
    int32_t arrowLength = 0;
    int32_t minimumLocatorLength = 0;
    GetScrollBarMetrics(horizontal, vertical, bar, arrowLength, minimumLocatorLength);
    bar.ProcessMouse(arrowLength, event);
}

int32_t YStyleControlParts::GetScrollBarCursor(const YStyleScrollBarElement& horizontal,
                                               const YStyleScrollBarElement& vertical, YScrollBar& bar, YPoint point)
{
    int32_t arrowLength = 0;
    int32_t minimumLocatorLength = 0;
    GetScrollBarMetrics(horizontal, vertical, bar, arrowLength, minimumLocatorLength);
    return bar.GetCursorKind(arrowLength, point);
}

// --- Knobs ---

void YStyleControlParts::MeasureKnobTexts(YStyleKnobElement& knob, YStyleKnobElement& rotator, YControl& control,
                                          int32_t& width, int32_t& height)
{
    auto* knobControl = dynamic_cast<YKnob*>(&control);
    if (!knobControl)
        return;
    const YStyleKnobElement& group = control.GetControlType() == YKnob::RotatorLook ? rotator : knob;
    // Declared before the drawer and the upper-case scope, so it is released last: the control's
    // text switch is already back in place when the lock opens.
    YScopedLock lock(knobControl->GetContentLock());
    YMeasuringDrawer measuring(control);
    YDrawer& drawer = measuring.Get();
    knobControl->Actualise();
    // The value is measured before the upper-case scope starts, so the group's setting affects the
    // label alone. Its size replaces the one passed in.
    if (knobControl->ShowsValue())
        MeasureInFont(drawer, group.fontUnits, knobControl->GetContentRef()->GetText(), width, height);
    // The label shows in upper case only where the group asks for it.
    const UpperCaseScope upperCase(control, group.upperCaseName != 0);
    int32_t labelWidth = 0;
    int32_t labelHeight = 0;
    if (MeasureInFont(drawer, group.fontLabel, knobControl->GetLabelRef()->GetText(), labelWidth, labelHeight))
    {
        // The label can only enlarge the result, each direction by itself: a value of 40 x 12 and
        // a label of 55 x 10 give 55 x 12.
        width = std::max(width, labelWidth);
        height = std::max(height, labelHeight);
    }
}

// --- Check icons ---

void YStyleControlParts::PaintControlCheckIcon(const YStyleResources& resources, YAlphaMask& on, YAlphaMask& off,
                                               YAlphaMask& grayed, uint8_t alpha, YDrawer& drawer, int32_t checkState,
                                               const YRect& rect)
{
    YAlphaMask& icon = YStyleGroupSupport::ChooseByCheckState(on, off, grayed, checkState);
    if (icon.IsEmpty())
        return;
    const uint8_t factor = resources.ScaleAlphaByState(alpha, drawer.GetStateFlags());
    YColor colour = drawer.GetStdColor(1);
    // Adding 1 lets the shift by 8 stand in for a division by 255: a factor of 128 with a colour
    // alpha of 255 gives 128 * 256 >> 8 = 128, so an opaque colour keeps the factor exactly.
    colour.SetAlpha(uint8_t((factor * (colour.GetAlpha() + 1)) >> 8));
    // Rectangle edges are inclusive, so an icon 16 pixels wide spans 0 to 15.
    drawer.StretchBltAspect(rect, icon, YRect{0, 0, icon.GetWidth() - 1, icon.GetHeight() - 1}, 0, colour,
                            YBlendMode::AlphaBlend);
}

// --- Lists ---

bool YStyleControlParts::UsesMenuItems(const YControl& control)
{
    return control.GetControlType() == MenuLook;
}

bool YStyleControlParts::PaintListItemBackground(YStyleElement& selector, YStyleElement& selectedItem,
                                                 YControl& control, YDrawer& drawer, const YRect& rect,
                                                 uint8_t itemFlags, bool paintSelector)
{
    uint8_t state = drawer.GetStateFlags();
    // A row can be disabled inside an enabled control. With item flags 8 and draw state 5 the row
    // is painted in state 4, for which the elements choose their disabled look.
    if (!(itemFlags & EnabledItem))
        state &= uint8_t(~EnabledState);
    const bool selected = (itemFlags & SelectedItem) != 0;
    if (selected)
        YStyleElementPainter::PaintElementState(selectedItem, control, drawer, rect, state, FillMode);
    if (paintSelector)
        YStyleElementPainter::PaintElementState(selector, control, drawer, rect, state, FillMode);
    if (!selected && !paintSelector)
        return true;
    // The inversion follows the control's own draw state, so a disabled row does not change it.
    // The selected background decides it even when only the selector was painted.
    uint8_t controlState = 0;
    control.GetDrawState(controlState);
    uint8_t alpha = 0;
    return selectedItem.ChooseState(controlState, alpha).ApplyInversion(control);
}

// --- Trees ---

bool YStyleControlParts::IsBright(YColor colour)
{
    // Integer luma with weights that add up to 65535, compared with half of 2^24. The largest sum,
    // 65535 * 255, still fits 32 bits. Grey 128 gives 8388480, just under the limit of 8388608,
    // and counts as dark; grey 129 is the first bright one.
    return 19595u * colour.GetRed() + 38469u * colour.GetGreen() + 7471u * colour.GetBlue() >= (1u << 23);
}

YColor YStyleControlParts::GetTreeLineColor(bool invertLineColor, YDrawer& drawer)
{
    const YColor shape = drawer.GetStdColor(1);
    // A bright shape colour gives black lines and a dark one white; the alpha of the shape colour
    // is kept in both cases.
    return invertLineColor ? BlackOrWhite(IsBright(shape), shape.GetAlpha()) : shape;
}

void YStyleControlParts::PaintTreeNodeButton(bool invertLineColor, int32_t parentCrossOffset, YDrawer& drawer,
                                             const YRect& rect, bool plain)
{
    const YColor line = GetTreeLineColor(invertLineColor, drawer);
    const YColor contrast = BlackOrWhite(IsBright(line), line.GetAlpha());
    // The sums are made in 64 bits because two large coordinates could overflow 32 bits before the
    // halving.
    const YPoint centre{int32_t((int64_t(rect.left) + rect.right) / 2), int32_t((int64_t(rect.top) + rect.bottom) / 2)};
    // Taken from the width alone, leaving a margin inside the rectangle: left 10 and right 20 are
    // 11 pixels, which gives 11 / 2 - 2 = 3 around the centre 15.
    const int32_t radius = int32_t((int64_t(rect.right) - rect.left + 1) / 2 - 2);
    const YBlendMode mode = YBlendMode::AlphaBlend;
    if (plain)
    {
        // The fill goes first, so that the outline is not covered by it.
        drawer.FillCircle(centre, radius, contrast, mode);
        drawer.Circle(centre, radius, line, mode);
        return;
    }
    drawer.FillCircle(centre, radius, line, mode);
    drawer.Circle(centre, radius, line, mode);
    // The offset comes from the style file: held to the coordinate range.
    const int64_t inset = parentCrossOffset;
    const YLinePaint cross{contrast, 1, int32_t(mode)};
    // Both strokes come after the filled circle, which would otherwise hide them. With left 10,
    // right 20 and an inset of 2 the horizontal one runs from 12 to 18; a larger inset shortens
    // it.
    drawer.Line(YPoint{SaturateInt32(rect.left + inset), centre.y}, YPoint{SaturateInt32(rect.right - inset), centre.y},
                cross);
    drawer.Line(YPoint{centre.x, SaturateInt32(rect.top + inset)}, YPoint{centre.x, SaturateInt32(rect.bottom - inset)},
                cross);
}

void YStyleControlParts::PaintTreeLine(bool invertLineColor, YDrawer& drawer, int32_t x0, int32_t y0, int32_t x1,
                                       int32_t y1)
{
    drawer.Line(YPoint{x0, y0}, YPoint{x1, y1},
                YLinePaint{GetTreeLineColor(invertLineColor, drawer), 1, int32_t(YBlendMode::AlphaBlend)});
}

// --- Tabs, menu bars and splitters ---

bool YStyleControlParts::PaintTabItem(YStyleItemBarElement& tabSet, YControl& control, YDrawer& drawer,
                                      const YRect& rect, bool selected)
{
    return PaintBarEntry(selected ? tabSet.selecteditem : tabSet.item, control, drawer, rect,
                         drawer.GetStateFlags());
}

bool YStyleControlParts::PaintMenuBarItem(YStyleItemBarElement& menuBar, YControl& control, YDrawer& drawer,
                                          const YRect& rect, bool selected, bool enabled)
{
    uint8_t state = drawer.GetStateFlags();
    // The elements test the enabled bit before the others, so clearing it gives the disabled look
    // even to a highlighted or clicked entry.
    if (!enabled)
        state &= uint8_t(~EnabledState);
    return PaintBarEntry(selected ? menuBar.selecteditem : menuBar.item, control, drawer, rect, state);
}

void YStyleControlParts::PaintSplitterBar(YStyleElement& vimage, YStyleElement& himage, YControl& control,
                                          YDrawer& drawer, const YRect& rect, int32_t orientation, bool dragging)
{
    // The clicked bit is removed before it is set again, so it depends on dragging alone: draw
    // state 13 becomes 5 when the bar is not dragged, and 5 becomes 13 when it is.
    const uint8_t state = uint8_t((drawer.GetStateFlags() & ~ClickedState) | (dragging ? ClickedState : 0));
    YStyleElementPainter::PaintElementState(orientation == VerticalBar ? vimage : himage, control, drawer, rect, state,
                                            FillMode);
}
