/*
 * Paints the controls of a textured style and decides whether their content is shown inverted.
 * PaintControl gathers draw state and size once, then dispatches on the control type to a
 * structure of the kinds or to a helper that adds a mark, thumb, value or size grip. The dynamic
 * casts in the helpers let a control that has the type but not the expected class still get its
 * background. The static functions at the end hold the pure geometry and colour decisions and
 * depend only on their arguments.
 */
#include "styles/YStyleControlPainter.h"

#include "controls/YCheckBox.h"
#include "controls/YProgressBar.h"
#include "controls/YScrollBar.h"
#include "controls/YValueControl.h"
#include "graphics/YBlendMode.h"
#include "graphics/YDrawer.h"
#include "graphics/YItemContent.h"
#include "gui/YControl.h"
#include "params/YValueObject.h"
#include "styles/YStyle.h"
#include "styles/YStyleCaptionElement.h"
#include "styles/YStyleControlKinds.h"
#include "styles/YStyleElement.h"
#include "styles/YStyleElementContext.h"
#include "styles/YStyleElementPainter.h"
#include "styles/YStyleKnobElement.h"
#include "styles/YStyleLook.h"
#include "styles/YStyleTrackerElement.h"

#include <algorithm>

YStyleControlPainter::YStyleControlPainter(YStyle& style, YStyleControlKinds& kinds, const YStyleLooks& looks)
    : style(style), kinds(kinds), looks(looks)
{
}

// Knobs and rotators do not use the look table, since the look sources name just the base
// structures, while a control may be painted with the variant for its place. For other types the
// result can be null.
const YStyleElement* YStyleControlPainter::GetInversionElement(YControl& control) const
{
    const int32_t type = control.GetControlType();
    if (type == YStyleLook::Rotator || type == YStyleLook::Knob)
        return &kinds.GetKnob(type, GetKnobPlace(control.GetBackgroundKind())).valueButton;
    return looks.Get(type).Element;
}

void YStyleControlPainter::UpdateColorInversion(YControl& control) const
{
    // A control with a fixed inversion keeps it, whatever the style says.
    if (control.HasFixedInversion())
        return;
    const YStyleElement* const element = GetInversionElement(control);
    // Without an element of its own the control follows its parent's inversion at this moment;
    // without a parent it is not inverted.
    if (!element)
    {
        const YControl* const parent = control.GetParent();
        control.SetContentInverted(parent && parent->IsContentInverted());
        return;
    }
    uint8_t drawState = 0;
    control.GetDrawState(drawState);
    uint8_t alpha = 0;
    // ChooseState also delivers an alpha, which matters for painting and is dropped here.
    element->ChooseState(drawState, alpha).ApplyInversion(control);
}

bool YStyleControlPainter::PaintControl(YControl& control, YDrawer& drawer) const
{
    uint8_t drawState = 0;
    control.GetDrawState(drawState);
    int32_t width = 0;
    int32_t height = 0;
    control.GetCollapseAwareSize(width, height);
    // Right and bottom are inclusive: a control of 100 by 20 gives the area 0, 0 to 99, 19.
    YRect area{0, 0, width - 1, height - 1};
    const int32_t type = control.GetControlType();
    switch (type)
    {
    case YStyleLook::Window:
    case YStyleLook::Panel:
    case YStyleLook::Control:
    case YStyleLook::Display:
    case YStyleLook::Editor:
    case YStyleLook::Edit:
    case YStyleLook::Menu:
        // GetBackground returns a structure for each of these seven types, so no null test is
        // needed; a type added here must be added there too. Paint may move the area's top, which
        // is why the size grip works from width and height.
        kinds.GetBackground(type)->Paint(control, drawer, style, area, drawState);
        if (type == YStyleLook::Window)
            PaintSizeGrip(control, drawer, width, height);
        return true;
    case YStyleLook::Button:
        return PaintFitted(kinds.button.image, control, drawer, area, drawState);
    case YStyleLook::CaptionButton:
        return PaintFitted(kinds.captionButton.image, control, drawer, area, drawState);
    case YStyleLook::CheckBox:
        PaintCheckBox(control, drawer, area, drawState);
        return true;
    case YStyleLook::Tracker:
    case YStyleLook::VTracker:
        return PaintTracker(type == YStyleLook::Tracker ? kinds.tracker : kinds.vtracker, control, drawer, area,
                            drawState);
    case YStyleLook::ProgressBar:
        return PaintProgressBar(control, drawer, area, drawState);
    case YStyleLook::Rotator:
    case YStyleLook::Knob:
        // Knobs get no area, only the control; the structure is chosen by the background the knob
        // sits on.
        kinds.GetKnob(type, GetKnobPlace(control.GetBackgroundKind()))
            .Paint(YStyleElementContext::For(style), drawer, control, drawState);
        return true;
    case YStyleLook::HScrollBar:
    case YStyleLook::VScrollBar:
        PaintScrollBar(control, drawer, area, drawState);
        return true;
    case YStyleLook::Switcher:
    case YStyleLook::Value:
        return PaintFitted(kinds.GetValue(), control, drawer, area, drawState);
    case YStyleLook::Selector:
        return PaintFitted(kinds.GetSelector(), control, drawer, area, drawState);
    case YStyleLook::TabSet:
        return PaintFitted(kinds.tabSet.image, control, drawer, area, drawState);
    case YStyleLook::MenuBar:
        return PaintFitted(kinds.menuBar.image, control, drawer, area, drawState);
    // A type without a case paints nothing and still reports true.
    default:
        return true;
    }
}

// Stretches the element over the rectangle. The constant true lets the cases of PaintControl
// return the call directly.
bool YStyleControlPainter::PaintFitted(YStyleElement& element, YControl& control, YDrawer& drawer, YRect rect,
                                       uint8_t drawState) const
{
    YStyleElementPainter::PaintElementState(element, control, drawer, rect, drawState,
                                            FittedImages);
    return true;
}

void YStyleControlPainter::PaintSizeGrip(YControl& control, YDrawer& drawer, int32_t width, int32_t height) const
{
    // The grip needs all three: a window control that is resizable and has its size grip switched
    // on.
    if (!control.IsWindowControl() || !control.IsResizable(false) || !control.HasSizeGrip())
        return;
    const YStyleLook& look = looks.Get(YStyleLook::Window);
    const int32_t lineWidth = kinds.window.base.states[YStyleElement::Normal].rectangle.lineWidth;
    const Triangle grip = GetSizeGrip(width, height, lineWidth, look.BorderX, look.BorderY);
    drawer.FillTriangle(grip.a, grip.b, grip.c, YColor(0xFF000000u), YBlendMode::AlphaBlend);
}

void YStyleControlPainter::PaintCheckBox(YControl& control, YDrawer& drawer, YRect area, uint8_t drawState) const
{
    auto* const box = dynamic_cast<YCheckBox*>(&control);
    // Radio buttons share the control type of check boxes, so the look is told apart by the
    // object. A control that is no YCheckBox gets the check box's background and no mark.
    YStyleCheckElement& kind = box && box->ShowsRadioLook() ? kinds.radioButton : kinds.checkBox;
    PaintFitted(kind.image, control, drawer, area, drawState);
    if (!box)
        return;
    const int32_t columnLeft = kind.image.borderx;
    // The check box's mark gives the column's width to radio buttons too.
    const int32_t columnWidth = kinds.checkBox.on.states[YStyleElement::Normal].rectangle.width;
    const uint8_t checkState = box->GetState();
    // An image set on the control for this state replaces the style's mark entirely.
    if (const YItemContentRef* icon = box->GetStateImage(checkState); icon && !icon->IsEmpty())
    {
        int32_t iconWidth = 0;
        int32_t iconHeight = 0;
        icon->GetSize(drawer, iconWidth, iconHeight);
        // The area grows with a wide icon: in a column of 14 an icon of 20 is given the 20.
        icon->Paint(drawer, YRect{columnLeft, 0, columnLeft + std::max(columnWidth, iconWidth), area.bottom}, -1, 255);
        return;
    }
    YStyleElement& mark = kind.GetBox(checkState);
    // The size comes from the normal state whatever the draw state, so the mark does not move or
    // resize when the control is hovered or pressed.
    const YStyleRectangle& size = mark.states[YStyleElement::Normal].rectangle;
    const YRect rect = GetCheckMarkRect(columnLeft, columnWidth, size.width, size.height, area.GetHeight());
    YStyleElementPainter::PaintElementState(mark, control, drawer, rect, drawState, OwnSizeImages);
}

bool YStyleControlPainter::PaintTracker(YStyleTrackerElement& kind, YControl& control, YDrawer& drawer, YRect area,
                                        uint8_t drawState) const
{
    // Two values fill both handles. A single value goes to the second, and the first stays Unset,
    // which tells the tracker that there is just one; a control without values leaves both Unset.
    double first = YStyleTrackerGeometry::Unset;
    double second = YStyleTrackerGeometry::Unset;
    bool valueButton = false;
    if (auto* const valueControl = dynamic_cast<YValueControl*>(&control))
    {
        YValueObject* const value = valueControl->GetValueObject();
        YValueObject* const maxValue = valueControl->GetMaxValueObject();
        // The handles show the values' snap positions, as the knobs and value bars do.
        if (value && maxValue)
        {
            first = value->GetNormalizedQuantized();
            second = maxValue->GetNormalizedQuantized();
        }
        else if (value)
        {
            second = value->GetNormalizedQuantized();
        }
        valueButton = valueControl->HasValueFlag(YValueControl::TrackerStyleOption);
    }
    return kind.Paint(control, drawer, first, second, area, drawState, valueButton);
}

bool YStyleControlPainter::PaintProgressBar(YControl& control, YDrawer& drawer, YRect area, uint8_t drawState) const
{
    const auto* const bar = dynamic_cast<const YProgressBar*>(&control);
    // A control that is no YProgressBar is painted as empty, with fraction 0. The first position
    // is a fixed 0.0, where a tracker with a single value passes Unset.
    const double fraction = bar ? bar->GetFraction(bar->value) : 0.0;
    return kinds.progressBar.Paint(control, drawer, 0.0, fraction, area, drawState, false);
}

void YStyleControlPainter::PaintScrollBar(YControl& control, YDrawer& drawer, YRect area, uint8_t drawState) const
{
    const bool horizontal = control.GetControlType() == YStyleLook::HScrollBar;
    YStyleScrollBarElement& kind = horizontal ? kinds.hScrollBar : kinds.vScrollBar;
    YControl* const parent = control.GetParent();
    // The dark images depend on the parent's colour in its current draw state; without a parent
    // the normal ones are used.
    bool dark = false;
    if (parent)
    {
        uint8_t parentState = 0;
        parent->GetDrawState(parentState);
        dark = IsDarkParentColor(parent->GetLook().GetStdColor(1, parent, parentState));
    }
    PaintFitted(dark ? kind.imagedark : kind.image, control, drawer, area, drawState);
    auto* const bar = dynamic_cast<YScrollBar*>(&control);
    if (!bar)
        return;
    const int32_t axis = horizontal ? 0 : 1;
    // The thumb must be updated before its rectangle is read below, because the style's arrow and
    // minimum locator lengths enter into it here.
    bar->UpdateThumb(kind.GetArrowLength(axis), kind.GetMinimumLocatorLength(axis));
    PaintFitted(dark ? kind.locatordark : kind.locator, control, drawer, bar->GetThumbRect(), drawState);
}

// Corner triangle kept d + 1 pixels off the right and bottom edges. For 200 by 100, line width 1
// and borders of 8, d is 1 and edge is max(6, 120 / 10) = 12, giving the points (187, 97), (197,
// 97) and (197, 87). The minimum of d + 5 keeps the legs at least 4 pixels long with thin borders.
YStyleControlPainter::Triangle YStyleControlPainter::GetSizeGrip(int32_t width, int32_t height, int32_t lineWidth,
                                                                 int32_t borderX, int32_t borderY)
{
    const int32_t d = std::max(lineWidth, 1);
    const int32_t edge = std::max(d + 5, std::min(borderX, borderY) * 15 / 10);
    const int32_t right = width - 1;
    const int32_t bottom = height - 1;
    return Triangle{YPoint{right - edge, bottom - d - 1}, YPoint{right - d - 1, bottom - d - 1},
                    YPoint{right - d - 1, bottom - edge}};
}

// Centres the mark in the column and in the height. Column left 4, width 16, mark 13 by 13 and
// height 20 give left (8 + 16 - 13 + 1) / 2 = 6 and top 7 / 2 = 3, so an odd remainder moves the
// mark right but up. A mark taller than the control gets a negative top.
YRect YStyleControlPainter::GetCheckMarkRect(int32_t columnLeft, int32_t columnWidth, int32_t markWidth,
                                             int32_t markHeight, int32_t height)
{
    const int32_t left = (2 * columnLeft + columnWidth - markWidth + 1) / 2;
    const int32_t top = (height - markHeight) / 2;
    return YRect{left, top, left + markWidth - 1, top + markHeight - 1};
}

// All three channels must be below 128, so a strong blue such as (0, 0, 200) does not count as
// dark.
bool YStyleControlPainter::IsDarkParentColor(YColor colour)
{
    return colour.GetRed() < 128 && colour.GetGreen() < 128 && colour.GetBlue() < 128;
}

// Background kinds use the numbering of the look types. A window, a panel or any other kind falls
// to the structure on its own, which the kinds always provide.
YStyleControlPainter::KnobPlace YStyleControlPainter::GetKnobPlace(int32_t backgroundKind)
{
    switch (backgroundKind)
    {
    case YStyleLook::Control:
        return KnobInControl;
    case YStyleLook::Display:
        return KnobInDisplay;
    case YStyleLook::Editor:
        return KnobInEditor;
    default:
        return KnobOnItsOwn;
    }
}
