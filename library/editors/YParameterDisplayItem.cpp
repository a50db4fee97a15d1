/*
 * Draws a value as a line across the plot and turns mouse drags back into new values. Painting
 * refreshes the axis mapping, draws the line and leaves the label's rectangle behind, which hit
 * testing then uses together with the distance to the line. A press near either starts a drag,
 * moves convert the pointer to a graph position and write the value, and a release ends it.
 * Without a value nothing is drawn or grabbed.
 */
#include "editors/YParameterDisplayItem.h"

#include "dsp/YGraphLayerOwner.h"
#include "editors/YGraphEditor.h"
#include "graphics/YBlendMode.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YFont.h"
#include "gui/YControlEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr YBlendMode Blend = YBlendMode::AlphaBlend;
constexpr YTextFlags LabelText = 25;
} // namespace

YColor YParameterDisplayItem::LabelTextColor(YColor fill)
{
    // The weights add up to 65535, so the shift brings the sum back to 0 to 254. Pure red gives 76
    // and gets white text, pure green 149 and black.
    const uint32_t luminance = (fill.GetRed() * 19595u + fill.GetGreen() * 38469u + fill.GetBlue() * 7471u) >> 16;
    YColor text(luminance < 128 ? 0xFFFFFFFFu : 0xFF000000u);
    text.SetAlpha(fill.GetAlpha());
    return text;
}

YString YParameterDisplayItem::GetValueText(double value) const
{
    return YString::FromDouble(value, 2);
}

void YParameterDisplayItem::OnViewChanged(YGraphLayerOwner& editor)
{
    UpdateMapping(editor.GetGraphView());
}

// Callers check first that the value is set and the axis usable; neither is tested here.
double YParameterDisplayItem::LinePixel() const
{
    return Axis().ToPixel(ValueToGraph(*Value));
}

void YParameterDisplayItem::Paint(const YGraphView& view, YDrawer& drawer)
{
    if (!Value)
        return;
    YDrawerClipGuard clip(drawer, view.Plot, true);
    if (clip.IsEmpty())
        return;
    UpdateMapping(view);
    if (!Axis().IsUsable())
        return;
    const YColor colour = GetColor(drawer);
    const YLinePaint paint{colour, WideLine ? drawer.ScaleX(3) : 1, int32_t(Blend)};
    const double p = LinePixel();
    const YRect& plot = view.Plot;
    if (horizontal)
        drawer.Line(YPointF{double(plot.left), p}, YPointF{double(plot.right), p}, paint);
    else
        drawer.Line(YPointF{p, double(plot.top)}, YPointF{p, double(plot.bottom)}, paint);
    if (dragging && ShowValueWhileDragging && GetOwner())
        GetOwner()->SetInfoText(GetValueText(*Value), YColor(0u));
    // Bounded before the conversion, since a far-off line would overflow int32_t; 1e9 also leaves
    // room for the label's sums.
    PaintLabel(view, drawer, int32_t(std::clamp(std::rint(p), -1e9, 1e9)), colour);
}

void YParameterDisplayItem::PaintLabel(const YGraphView& view, YDrawer& drawer, int32_t line, YColor colour)
{
    // Emptied first, so that a label no longer drawn can't be grabbed where it last stood.
    labelBox = YRect{0, 0, -1, -1};
    YFont* font = drawer.GetStdFont(-1);
    if (!HasFlag(ShowName) || GetName().GetLength() == 0 || !font)
        return;
    int32_t textWidth = 0, textHeight = 0;
    font->MeasureText(GetName(), textWidth, textHeight);
    const int32_t across = horizontal ? textHeight + 2 : textWidth + 2;
    const int32_t along = horizontal ? textWidth + 8 : textHeight + 8;
    // With the line at 100 and a box 14 across, 255 gives 86 to 99, 1 gives 100 to 113 and 0 gives
    // 93 to 106.
    const int32_t start = LabelSide == 255 ? line - across : LabelSide == 1 ? line : line - across / 2;
    const int32_t first = horizontal ? view.Plot.left : view.Plot.top;
    const int32_t last = horizontal ? view.Plot.right : view.Plot.bottom;
    const double position = std::isnan(LabelPosition) ? 0.0 : std::clamp(LabelPosition, 0.0, 1.0);
    // At the ends the box lies flush with the plot, in between it is centred: a plot from 0 to 200
    // and a box 40 long give 0, 80 and 161 for positions 0, 0.5 and 1.
    const int32_t begin = position <= 0.0   ? first
                          : position >= 1.0 ? last - along + 1
                                            : first + int32_t(std::rint(position * (last - first))) - along / 2;
    labelBox = horizontal ? YRect{begin, start, begin + along - 1, start + across - 1}
                          : YRect{start, begin, start + across - 1, begin + along - 1};
    const YRect fill = horizontal ? labelBox : YRect{labelBox.left - 2, labelBox.top - 1, labelBox.right + 2, labelBox.bottom + 1};
    drawer.FillRectangle(fill, colour, Blend);
    YRect box = labelBox;
    drawer.AlignedTextOut(*font, box, GetName(), LabelText, LabelTextColor(colour), Blend);
}

bool YParameterDisplayItem::Hits(int32_t x, int32_t y) const
{
    const bool inLabel = x >= labelBox.left && x <= labelBox.right && y >= labelBox.top && y <= labelBox.bottom;
    const double along = horizontal ? y : x;
    return inLabel || std::abs(along - LinePixel()) < GrabDistance;
}

int32_t YParameterDisplayItem::ProcessEvent(YGraphLayerOwner& owner, YControlEvent& event)
{
    if (!Value)
        return 0;
    int32_t x = event.X, y = event.Y;
    if (const auto* editor = dynamic_cast<const YGraphEditor*>(&owner))
    {
        x -= editor->GetWindowX();
        y -= editor->GetWindowY();
    }
    const int32_t pointer = horizontal ? y : x;
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        if (!Axis().IsUsable() || !Hits(x, y))
            return 0;
        dragging = true;
        lastPointer = pointer;
        // Keeps the line from jumping to the pointer: a line at 100 grabbed at 104 stores -4, and
        // a move to 110 puts it at 106.
        grabOffset = int32_t(std::clamp(std::rint(LinePixel()), -1e9, 1e9)) - pointer;
        return 1;
    case YControlEventType::MouseMove:
    {
        if (!dragging)
            return 0;
        double graph = 0.0;
        if (event.Modifiers & FineDragKey)
        {
            // Upward movement raises a horizontal line's value.
            const int32_t moved = horizontal ? lastPointer - pointer : pointer - lastPointer;
            graph = std::clamp(ValueToGraph(*Value) + moved * FineStep, 0.0, 1.0);
        }
        else
            graph = std::max(std::min(Axis().ToValue(double(pointer) + grabOffset), DragMaximum), DragMinimum);
        // Updated in both modes, so that pressing the key in mid-drag counts only the movement
        // from there on.
        lastPointer = pointer;
        *Value = GraphToValue(graph);
        // Runs before the repaint request and the event, so that a derived class can adjust the
        // value that listeners will read.
        OnValueDragged();
        owner.InvalidateLayer(this);
        YParameterDisplayItemEventArgs args;
        args.Item = this;
        ChangeEvent.ExecuteImmediately(args);
        return 1;
    }
    case YControlEventType::LeftButtonUp:
        if (!dragging)
            return 0;
        dragging = false;
        return 1;
    default:
        return 0;
    }
}

int32_t YParameterDisplayItem::GetCursorShape(YGraphLayerOwner& /*editor*/, int32_t x, int32_t y)
{
    const int32_t shape = horizontal ? YCursorKind::VerticalResize : YCursorKind::HorizontalResize;
    if (!Value)
        return YCursorKind::Undecided;
    // Kept during a drag even where the pointer has left the line, as at a drag limit.
    if (dragging)
        return shape;
    return Axis().IsUsable() && Hits(x, y) ? shape : YCursorKind::Undecided;
}
