/*
 * Draws step values as bars in a graph editor and lets the pointer edit them. ProcessEvent keeps
 * press state per touch contact and routes presses and moves to a coarse drag, a Ctrl fine drag, a
 * reset or a menu. The drags find their bar with BarAt and end in WriteBar, which limits the
 * value, stores it, raises the events and asks for a repaint. Painting works out one geometry for
 * the view and then one rectangle per bar, clipped to the inside of the plot's frame.
 */
#include "editors/YStepValueDisplay.h"

#include "core/YScopedLock.h"
#include "editors/YGraphEditor.h"
#include "generators/YSignalGenerator.h"
#include "graphics/YBlendMode.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "gui/YControlEvent.h"
#include "window/YModifierKeys.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint8_t Ctrl = YModifierKeys::Ctrl;
constexpr uint8_t Alt = YModifierKeys::Alt;
constexpr uint8_t Shift = YModifierKeys::Shift;
constexpr double FineFactor = 0.001;
constexpr int32_t DefaultValueIcon = 116;
constexpr int32_t HelpIcon = 30;
// The pen while a drag runs; no cursor while Ctrl holds the pointer in place.
constexpr int32_t DragCursor = 6;

bool CtrlAlone(uint8_t keys) { return (keys & (Ctrl | Alt | Shift)) == Ctrl; }

// A button's release: handled only when its press was.
int32_t Release(bool& held)
{
    if (!held)
        return 0;
    held = false;
    return 1;
}
} // namespace

YStepValueDisplay::YStepValueDisplay() { SetColorIndex(1); }

// With 8 bars a fraction of 0.4 gives 3.2 and so bar 3; a fraction of 1 gives 8, which is past the
// end and returns -1.
int32_t YStepValueDisplay::BarAt(const YGraphEditor& editor, YPoint at) const
{
    const int32_t n = GetCount();
    if (n <= 0)
        return -1;
    const double bar = std::trunc(n * editor.FractionX(at.x));
    return bar < 0 || bar >= n ? -1 : int32_t(bar);
}

double YStepValueDisplay::ValueAt(const YGraphEditor& editor, YPoint at) const
{
    const double span = maxValue - minValue;
    double v = std::clamp(minValue + editor.FractionY(at.y) * span, minValue, maxValue);
    // Snaps to the nearest of levelCount evenly spaced levels. With limits -1 to 1 and 5 levels,
    // 0.3 becomes 2.6, rounds to 3 and returns 0.5. Fewer than 2 levels leave the value free,
    // which also keeps the divisor from being 0.
    if (levelCount >= 2 && span > 0)
        v = std::nearbyint((v - minValue) * (levelCount - 1) / span) * span / (levelCount - 1) + minValue;
    return v;
}

void YStepValueDisplay::StoreValue(int32_t index, double value) { values[index] = double(float(value)); }

void YStepValueDisplay::WriteBar(YGraphEditor& editor, int32_t index, double value)
{
    if (index < 0 || index >= GetCount())
        return;
    // The selected type goes in with the value; -1 leaves the shape alone. The lock ends before
    // the event, so listeners run without this function holding it.
    if (generator && selectedType >= 0)
    {
        {
            // The audio side may rebuild the table from the types meanwhile.
            YScopedLock held(generator->GetLock());
            generator->StepTypes[index] = selectedType;
        }
        YSignalGeneratorEventArgs typeArgs;
        typeArgs.Generator = generator;
        typeArgs.Index = index;
        generator->StepShapeEdited.ExecuteImmediately(typeArgs);
    }
    StoreValue(index, std::clamp(value, minValue, maxValue));
    YStepValueEventArgs args;
    args.Sender = this;
    args.Index = index;
    ValueChanged.ExecuteImmediately(args);
    editor.Invalidate();
}

void YStepValueDisplay::ShowMenu(YGraphEditor& editor, int32_t index)
{
    YPopupMenuEntry entries[2] = {
        {YString("Default value"), YString("Resets the parameter to its default value."), DefaultValueIcon,
         DefaultValueCommand},
        {YString("Help"), YString("Displays information about the parameter."), HelpIcon, HelpCommand}};
    const int32_t rows = editor.GetHelpText().IsEmpty() ? 1 : 2;
    const int64_t command = YControl::RunPopupMenu(editor, entries, rows);
    if (command == DefaultValueCommand)
        ResetToDefault(editor, index);
    else if (command == HelpCommand)
        editor.ShowHelp(editor);
}

int32_t YStepValueDisplay::FineDrag(YGraphEditor& editor, PointerState& state, YPoint at, bool touch)
{
    // The first Ctrl move of a drag picks the bar, and it stays picked until the next left press
    // or loss of focus, so drifting sideways cannot edit a neighbour.
    if (state.LockedBar < 0)
        state.LockedBar = BarAt(editor, at);
    if (state.LockedBar < 0)
        return 0;
    const int32_t d = last.y - at.y;
    if (d == 0)
        return 1;
    // Works from the stored value and not from the pointer's height: 10 pixels up with limits -1
    // to 1 add 10 * 0.001 * 2 = 0.02.
    const double v =
        std::clamp(GetValue(state.LockedBar) + d * FineFactor * (maxValue - minValue), minValue, maxValue);
    // Puts the pointer back where it was, so the next event measures a fresh distance and the
    // screen edge does not stop the drag.
    if (at.x != last.x || at.y != last.y)
        last = editor.SetCursorPos(last, last, touch);
    WriteBar(editor, state.LockedBar, v);
    return 1;
}

int32_t YStepValueDisplay::ProcessEvent(YGraphLayerOwner& owner, YControlEvent& event)
{
    auto* editor = dynamic_cast<YGraphEditor*>(&owner);
    if (!editor || GetCount() <= 0 || event.TouchContact < 0 || event.TouchContact >= PointerCount)
        return 0;
    const int32_t pointer = event.TouchContact;
    PointerState& state = pointers[pointer];
    const YPoint at{event.X - editor->GetWindowX(), event.Y - editor->GetWindowY()};
    const uint8_t keys = event.Modifiers;
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        state.LeftDrag = true;
        // A new press frees the bar locked by an earlier fine drag. It then runs on as a move, so
        // a click alone already sets the bar.
        state.LockedBar = -1;
        last = at;
        [[fallthrough]];
    case YControlEventType::MouseMove:
        return MovePointer(*editor, state, at, keys, pointer > 0);
    case YControlEventType::LeftButtonUp:
        return Release(state.LeftDrag);
    case YControlEventType::RightDoubleClick:
        if (!state.RightPress)
            return 0;
        [[fallthrough]];
    case YControlEventType::RightButtonDown:
        return PressRight(*editor, state, at, keys);
    case YControlEventType::RightButtonUp:
        return Release(state.RightPress);
    case YControlEventType::FocusLost:
        // Releases may not arrive once focus is gone, so all presses are forgotten; otherwise a
        // later move would go on editing.
        std::fill(std::begin(pointers), std::end(pointers), PointerState());
        return 0;
    default:
        return 0;
    }
}

int32_t YStepValueDisplay::MovePointer(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys, bool touch)
{
    if (state.LeftDrag)
    {
        if (keys & Ctrl)
            return FineDrag(editor, state, at, touch);
        last = at;
        const int32_t bar = BarAt(editor, at);
        if (bar < 0)
            return 0;
        WriteBar(editor, bar, ValueAt(editor, at));
        return 1;
    }
    // A held right button sweeps the reset; the menu opens on presses only.
    if (state.RightPress && CtrlAlone(keys))
    {
        const int32_t bar = BarAt(editor, at);
        if (bar < 0)
            return 0;
        ResetToDefault(editor, bar);
        return 1;
    }
    return 0;
}

int32_t YStepValueDisplay::PressRight(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys)
{
    state.RightPress = true;
    const int32_t bar = BarAt(editor, at);
    // The press is kept even off the bars, so a Ctrl sweep can start outside them and reset the
    // first bar it reaches.
    if (bar < 0)
        return 1;
    if (CtrlAlone(keys))
        ResetToDefault(editor, bar);
    else
    {
        // The menu's run takes the release: no press is left to sweep with.
        state.RightPress = false;
        ShowMenu(editor, bar);
    }
    return 1;
}

int32_t YStepValueDisplay::GetCursorShape(YGraphLayerOwner& /*owner*/, int32_t /*x*/, int32_t /*y*/)
{
    if (pointers[0].LeftDrag || pointers[0].RightPress)
        return (YModifierKeys::Get() & Ctrl) ? int32_t(YCursorKind::Hidden) : DragCursor;
    // No drag: the editor's own cursor (the arrow, or its zoom cursors).
    return YCursorKind::Undecided;
}

bool YStepValueDisplay::GetBarGeometry(const YGraphView& view, BarGeometry& geometry) const
{
    const int32_t n = GetCount();
    const double spanX = view.EndX - view.StartX;
    const double spanY = view.EndY - view.StartY;
    if (n <= 0 || !(spanX > 0) || !(spanY > 0))
        return false;
    // A plot from 0 to 401 has 400 inner pixels; showing half the range gives 800 per unit, and 8
    // bars are then 100 wide each.
    geometry.PixelsPerUnit = (view.Plot.right - view.Plot.left - 1) / spanX;
    geometry.BarWidth = geometry.PixelsPerUnit / n;
    geometry.ViewStartX = view.StartX;
    geometry.ViewStartY = view.StartY;
    geometry.ViewSpanY = spanY;
    geometry.InnerHeight = view.Plot.bottom - view.Plot.top - 1;
    return geometry.BarWidth >= 1.0;
}

YRect YStepValueDisplay::GetBarRect(const YGraphView& view, const BarGeometry& g, int32_t index, double value) const
{
    const YRect& plot = view.Plot;
    // Scrolls the bars by the view's start: 0.25 at 800 pixels per unit is 200, so bar 2 of width
    // 100 begins at 0.
    const double offset = g.PixelsPerUnit * g.ViewStartX;
    const int32_t xStart = int32_t(std::trunc(index * g.BarWidth - offset));
    const int32_t xEnd = int32_t(std::trunc((index + 1) * g.BarWidth - offset));
    const double span = maxValue - minValue;
    const auto height = [&](double v) {
        const double fraction = span > 0 ? (v - minValue) / span : 0.0;
        return int32_t(std::trunc(g.InnerHeight * (fraction - g.ViewStartY) / g.ViewSpanY));
    };
    // The bar reaches from the default to the value, whichever is higher. With limits -1 to 1,
    // default 0 and 200 inner pixels in full view, 0.5 gives heights 150 and 100.
    const int32_t hv = height(value), hd = height(defaultValue);
    YRect bar{plot.left + 1 + xStart, plot.bottom - 1 - std::max(hv, hd), plot.left + xEnd,
              plot.bottom - 1 - std::min(hv, hd)};
    bar.top = std::clamp(bar.top, plot.top + 1, plot.bottom - 1);
    bar.bottom = std::clamp(bar.bottom, plot.top + 1, plot.bottom - 1);
    // Narrower bars keep all their columns; a width of 3 already shrinks to 1.
    if (bar.GetWidth() >= 3)
    {
        ++bar.left;
        --bar.right;
    }
    return bar;
}

void YStepValueDisplay::Paint(const YGraphView& view, YDrawer& drawer)
{
    BarGeometry geometry;
    if (!GetBarGeometry(view, geometry))
        return;
    const YRect& plot = view.Plot;
    YDrawerClipGuard clip(drawer, YRect{plot.left + 1, plot.top + 1, plot.right - 1, plot.bottom - 1}, true);
    if (clip.IsEmpty())
        return;
    PaintBars(view, drawer, geometry);
}

void YStepValueDisplay::PaintBars(const YGraphView& view, YDrawer& drawer, const BarGeometry& geometry)
{
    YColor colour = drawer.GetStdColor(GetColorIndex());
    // Adding 1 before the shift lets a full alpha of 255 give exactly BarAlphaFactor, as 256 times
    // the factor shifted by 8 is the factor.
    colour.SetAlpha(uint8_t(((colour.GetAlpha() + 1) * BarAlphaFactor) >> 8));
    const int32_t n = GetCount();
    for (int32_t i = 0; i < n; ++i)
        drawer.FillRectangle(GetBarRect(view, geometry, i, GetValue(i)), colour, YBlendMode::AlphaBlend);
}
