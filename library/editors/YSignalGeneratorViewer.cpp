/*
 * Paints one period of the generator's edited waveform and lets the mouse shift the phase. Each
 * paint renders the preview into the table, samples it once per pixel column and draws the fill,
 * the outline, the position mark and the depth text over one another. Mouse input goes through
 * ChangePhase, or resets the phase directly, and then runs OnChange; the viewer does not repaint
 * itself there but relies on a refresh. Without a generator only the centre line is drawn, and
 * without a bound phase mouse events go to the base class.
 */
#include "editors/YSignalGeneratorViewer.h"

#include "controls/YValueControl.h"
#include "core/YNumberTexts.h"
#include "dsp/YBufferPool.h"
#include "generators/YSignalGenerator.h"
#include "graphics/YColorPair.h"
#include "graphics/YDrawer.h"
#include "graphics/YTextFlags.h"
#include "gui/YControlEvent.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// The curve keeps this far from the left and right edges.
constexpr int32_t Margin = 5;
// Up to this many preview values live on the stack; more come from the buffer pool.
constexpr int32_t StackValues = 1024;
// A custom sample counts above this depth.
constexpr double SampleDepthThreshold = 1e-8;

YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(alpha));
    return colour;
}
} // namespace

YSignalGeneratorViewer::YSignalGeneratorViewer(YControl* parent, const YString& identifier)
    : YControl(parent, identifier)
{
}

void YSignalGeneratorViewer::RenderPreview(const YWaveformTable& source, float* output, double startPhase,
                                           double phaseStep, int32_t count)
{
    RenderWavetableLinear(source.Holder(), output, startPhase, phaseStep, count);
}

void YSignalGeneratorViewer::OnGeneratorRefresh(YSignalGeneratorEventArgs& /*args*/)
{
    Actualise();
}

void YSignalGeneratorViewer::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    contentWidth = 1;
    contentHeight = GetLook().ScaleY(92);
}

void YSignalGeneratorViewer::PaintContents(YDrawer& drawer)
{
    const YRect client = GetClientRect();
    // Edges are inclusive, so equal left and right still mean one column; only a reversed
    // rectangle is empty.
    if (client.right < client.left || client.bottom < client.top)
        return;
    const YColor colour = drawer.GetStdColor(1);
    const int32_t alpha = colour.GetAlpha();
    const int32_t mid = (client.top + client.bottom) / 2;
    // The line takes about five sixteenths of the colour's alpha: 255 gives 256 * 5 / 16 = 80.
    drawer.Line(YPoint{client.left + Margin, mid}, YPoint{client.right - Margin, mid},
                YLinePaint{WithAlpha(colour, (((alpha + 1) * 5) / 16) & 0x7F), 1, int32_t(YBlendMode::AlphaBlend)});
    if (generator)
    {
        // The table is filled and its guards are set before PaintCurve, which interpolates over
        // it.
        generator->RenderEditedPreview(table.Entries());
        table.SetGuards();
        PaintCurve(drawer, client, mid, colour);
        PaintPosition(drawer, client, colour);
        PaintSampleDepth(drawer, client);
    }
}

void YSignalGeneratorViewer::PaintCurve(YDrawer& drawer, const YRect& client, int32_t mid, YColor colour)
{
    // Past this check count is at least 1, so the division by count below is defined, and half is
    // at least 1 as well.
    if (client.right - (client.left + 1) < 9 || client.bottom - (client.top + 1) < 10)
        return;
    // One value per column between the margins: a client from 0 to 100 gives 91 values, drawn at x
    // = 5 to 95.
    const int32_t count = client.right - client.left - 9;
    // Declared at method level because values may point into this buffer until the points are
    // computed; an inner scope would give it back too early.
    std::optional<YBufferPool::Holder> pooled;
    float onStack[StackValues];
    float* values = onStack;
    if (count > StackValues)
        values = pooled.emplace(count * int32_t(sizeof(float))).GetData<float>();
    // A step of 1 / count spreads exactly one period over the columns; the value at phase 1 itself
    // is not included.
    RenderPreview(table, values, 0.0, 1.0 / count, count);

    // For a client from 0 to 91, half is 41 and centre is 45, so a value of 1 lands on y = 4 and a
    // value of -1 on y = 86.
    const int32_t half = (client.bottom - client.top - 1 - 8) / 2;
    const int32_t centre = client.bottom - half - Margin;
    // The array is kept between paints and only its length is adjusted. What the added points
    // contain doesn't matter, since the loop below overwrites every element.
    while (points.GetCount() > count)
        points.RemoveAt(points.GetCount() - 1, false, false);
    if (points.GetCount() < count)
        points.AddCopies(count - points.GetCount(), YPointF{});
    for (int32_t i = 0; i < count; ++i)
        points[i] = YPointF{float(client.left + Margin + i), float(centre - double(values[i]) * half)};

    const int32_t alpha = colour.GetAlpha();
    drawer.PaintHorizontalGraph(points, mid, YColorPair(WithAlpha(colour, (((alpha + 1) * 100) / 256) & 0x7F)),
                                YBlendMode::AlphaBlend, YPoint{0, 0});
    drawer.PaintHorizontalPolyLine(points, YLinePaint{colour, drawer.ScaleX(3), int32_t(YBlendMode::AlphaBlend)},
                                   YPoint{0, 0});
}

void YSignalGeneratorViewer::PaintPosition(YDrawer& drawer, const YRect& client, YColor colour)
{
    double position = generator->OwnerValue;
    // The negated comparison also turns away NaN, which a test for position < 0.0 would let
    // through.
    if (!YSignalGenerator::GetShowHighlightPosition() || !(position >= 0.0))
        return;
    // Later periods wrap into the first, so 1.25 is drawn at 0.25. Exactly 1.0 is left as it is
    // and marks the right end.
    if (position > 1.0)
        position -= std::floor(position);
    const int32_t x = client.left + Margin + int32_t(std::lround((client.right - client.left - 9) * position));
    // The alpha is reduced twice: 255 becomes 200, and then 201 * 100 / 256 = 78.
    const int32_t dimmed = ((colour.GetAlpha() + 1) * 200) / 256;
    drawer.FillRectangle(YRect{x, client.top + 1, x, client.bottom - 1},
                         WithAlpha(colour, ((dimmed + 1) * 100) / 256), YBlendMode::AlphaBlend);
}

void YSignalGeneratorViewer::PaintSampleDepth(YDrawer& drawer, const YRect& client)
{
    const double depth = generator->Edited.CustomSampleDepth;
    if (!(depth > SampleDepthThreshold))
        return;
    YFont* font = drawer.GetStdFont(0);
    if (!font)
        return;
    YRect area{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    drawer.AlignedTextOut(*font, area, YString("Custom sample depth: ") + FormatPercent(depth), TextBottom,
                          drawer.GetStdColor(2), YBlendMode::AlphaBlend);
}

// Needs a bound phase; ProcessEvent checks that before each call. OnChange runs even when the
// phase is already at a limit and stays the same.
void YSignalGeneratorViewer::ChangePhase(double amount)
{
    *phase = std::clamp(*phase + amount, -1.0, 1.0);
    ExecuteOnChange();
}

int32_t YSignalGeneratorViewer::ProcessEvent(YControlEvent& event)
{
    const YPoint point{event.X - GetWindowX(), event.Y - GetWindowY()};
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        // Any earlier drag ends here, even if no phase is bound now and the press goes on to the
        // base class.
        dragging = false;
        if (!phase)
            break;
        dragging = true;
        dragAnchor = point;
        return 1;
    case YControlEventType::LeftButtonUp:
        if (!phase)
            break;
        dragging = false;
        return 1;
    case YControlEventType::LeftDoubleClick:
        if (!phase)
            break;
        *phase = 0.0;
        ExecuteOnChange();
        return 1;
    case YControlEventType::MouseMove:
    {
        if (!dragging || !phase)
            break;
        const YRect& client = GetClientRect();
        // A drag across the whole width shifts the phase by one period: in a control 200 pixels
        // wide, 20 pixels to the right add 0.1. The lower bound of 1 prevents a division by zero.
        const int32_t width = std::max(1, client.right - client.left + 1);
        ChangePhase(double(point.x - dragAnchor.x) / width);
        // Back to the anchor, so the pointer stands still; where it cannot be moved the
        // anchor follows it.
        if (point != dragAnchor)
            dragAnchor = event.TouchContact != 0 ? point : SetCursorPos(dragAnchor, point, false);
        return 1;
    }
    case YControlEventType::MouseWheel:
        // A wheel turn with Ctrl, Alt or Shift held is left to the base class.
        if (!phase || (event.Modifiers & (ModifierCtrl | ModifierAlt | ModifierShift)))
            break;
        ChangePhase(YValueControl::WheelNotches(event.WheelDelta) * WheelStep);
        return 1;
    default:
        break;
    }
    return YControl::ProcessEvent(event);
}

int32_t YSignalGeneratorViewer::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    // The pointer is hidden during a drag because it is put back to the anchor after each move and
    // would appear stuck.
    if (dragging)
        return YCursorKind::Hidden;
    if (phase)
        return YCursorKind::HorizontalResize;
    return YControl::GetCursorShape(pointX, pointY, cursor);
}
