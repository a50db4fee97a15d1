#include "editors/YEnvelopeGraph.h"

#include "core/YNumberTexts.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YPresetMarks.h"
#include "data/YStoreContext.h"
#include "editors/YGraphEditor.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorPair.h"
#include "graphics/YContentBitmap.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr YColor MarkedColor = YColor::FromRGBA(0, 255, 0);
constexpr YColor FixedColor = YColor::FromRGBA(255, 0, 0);

constexpr int32_t PresetPictureSize = 48;
constexpr int32_t PresetBackgroundColor = 4;

// Marks a tree's root as a preset's while it lives, so that an envelope loaded from it
// takes its points into its own ranges.
class PresetRootMark
{
public:
    explicit PresetRootMark(YDataNode& tree) : root(*tree.GetRoot()), saved(root.GetFlags())
    {
        root.SetFlags(uint8_t(saved | PresetMark));
    }
    ~PresetRootMark() { root.SetFlags(saved); }
    PresetRootMark(const PresetRootMark&) = delete;
    PresetRootMark& operator=(const PresetRootMark&) = delete;

private:
    YDataNode& root;
    uint8_t saved;
};

YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(alpha));
    return colour;
}

int32_t Round(double value)
{
    return int32_t(std::lround(value));
}

int32_t Scaled(int32_t value, double zoom)
{
    return std::fabs(zoom - 1.0) < 0.01 ? value : Round(value * zoom);
}
} // namespace

YString YEnvelopeGraph::PointText(const YGraphEditor& editor, const YEnvelope::Point& point) const
{
    if (pointText)
        return pointText(point.X, point.Y);
    const double px = XToPixel(point.X), py = YToPixel(point.Y);
    return editor.InvokeCoordinatesTextCallback(editor.RangeX.ValueAt(editor.FractionX(px)),
                                                editor.RangeY.ValueAt(editor.FractionY(py)));
}

void YEnvelopeGraph::Paint(const YGraphView& view, YDrawer& drawer)
{
    auto* editor = dynamic_cast<YGraphEditor*>(GetOwner());
    if (envelope->GetPointCount() == 0)
        return;
    const YRect frame = editor ? editor->GetFrameRect() : view.Plot;
    YDrawerClipGuard clip(drawer, frame, true);
    if (clip.IsEmpty())
        return;
    const YRect visible = YDrawerClipGuard::Intersect(view.Plot, drawer.GetClipRect());
    const int32_t left = visible.left, right = visible.right;
    if (visible.IsEmpty())
        return;

    // A snapshot, so that edits on other threads do not tear the picture.
    YEnvelope snapshot;
    {
        YScopedLock held(envelope->GetLock(), true, false);
        snapshot.CopyFrom(*envelope);
        segments.Build(*envelope, true, true);
    }
    const int32_t count = right - left + 1;
    const double startX = PixelToX(left);
    const double step = (PixelToX(right) - startX) / count;
    samples.resize(size_t(count));
    segments.EvalRamp(samples.data(), startX, step, count);

    const YColor colour = GetColor(drawer);
    const int32_t alpha = colour.GetAlpha();
    const YColor line = WithAlpha(colour, ((alpha + 1) * 200) / 256);
    if (HasOption(FillArea))
    {
        clip.SetClip(visible, true);
        if (!clip.IsEmpty())
        {
            // The storage stays between paints.
            while (fillPoints.GetCount() > count)
                fillPoints.RemoveAt(fillPoints.GetCount() - 1, false, false);
            if (fillPoints.GetCount() < count)
                fillPoints.AddCopies(count - fillPoints.GetCount(), YPointF{});
            for (int32_t i = 0; i < count; ++i)
                fillPoints[i] = (YPointF{float(left + i),
                                        float(YToPixel(std::clamp(double(samples[size_t(i)]), snapshot.MinY,
                                                                  snapshot.MaxY)))});
            // The area is filled down to the bottom of the range.
            const int32_t baseline = Round(YToPixel(snapshot.MinY));
            drawer.PaintHorizontalGraph(fillPoints, baseline,
                                        YColorPair(WithAlpha(colour, (((alpha + 1) * 100) / 256) & 0x7F)),
                                        YBlendMode::AlphaBlend, YPoint{0, 0});
        }
        clip.SetClip(frame, true);
    }
    PaintCurve(drawer, snapshot, left, right, view.Plot.right, line);
    if (snapshot.DrawingMode || !HasFlag(Editable) || !editor)
        return;

    Range band{0, 0, -1, -1};
    for (const PointerState& state : pointers)
        if (state.Index >= 0 && state.Mode == RubberBand)
        {
            YRect rect{Round(XToPixel(selectionRect.X0)), Round(YToPixel(selectionRect.Y0)),
                       Round(XToPixel(selectionRect.X1)), Round(YToPixel(selectionRect.Y1))};
            YGraphEditor::PaintSelectionRect(drawer, rect, 3);
            band = {std::min(selectionRect.X0, selectionRect.X1), std::min(selectionRect.Y0, selectionRect.Y1),
                    std::max(selectionRect.X0, selectionRect.X1) + 1e-10,
                    std::max(selectionRect.Y0, selectionRect.Y1) + 1e-10};
            break;
        }
    PaintPoints(drawer, snapshot, editor->GetScaleFactor(), line, band);
    PaintInfoText(*editor);
}

void YEnvelopeGraph::PaintCurve(YDrawer& drawer, const YEnvelope& snapshot, int32_t left, int32_t right,
                                int32_t plotRight, YColor colour)
{
    const YLinePaint paint{colour, drawer.ScaleX(2), int32_t(YBlendMode::AlphaBlend)};
    const bool editable = HasFlag(Editable);
    const auto row = [&](int32_t column) { return float(YToPixel(samples[size_t(column - left)])); };
    for (int32_t i = 0; i + 1 < snapshot.GetPointCount(); ++i)
    {
        const YEnvelope::Point& p = snapshot.GetPoint(i);
        const YEnvelope::Point& q = snapshot.GetPoint(i + 1);
        const int32_t a = int32_t(std::floor(XToPixel(p.X) + 0.5));
        const int32_t b = int32_t(std::floor(XToPixel(q.X) + 0.5));
        if (b < 0 || a >= plotRight)
            continue;
        const int32_t s = std::clamp(a, left, right), e = std::clamp(b, left, right);
        if (editable && s == a)
            drawer.LineToF(YPointF{float(a), float(YToPixel(p.Y))}, paint);
        else
            drawer.LineToF(YPointF{float(s), row(s)}, paint);
        for (int32_t column = s + 1; column <= e; ++column)
            drawer.LineToF(YPointF{float(column), row(column)}, paint);
        if (editable)
            drawer.LineToF(YPointF{float(XToPixel(q.X)), float(YToPixel(q.Y))}, paint);
        drawer.EndLineToF();
    }
}

void YEnvelopeGraph::PaintPoints(YDrawer& drawer, YEnvelope& snapshot, double zoom, YColor line,
                                 const Range& band)
{
    const int32_t count = snapshot.GetPointCount();
    const int32_t thickness = Scaled(3, zoom) / 2, tick = Scaled(10, zoom) / 2, reach = Scaled(8, zoom);
    const int32_t dot = Scaled(3, zoom), handleRadius = Scaled(4, zoom);
    const uint8_t bothFixed = YEnvelope::FixedX | YEnvelope::FixedY;
    for (int32_t i = 0; i < count; ++i)
    {
        const YEnvelope::Point& point = snapshot.GetPoint(i);
        const YPoint at{Round(XToPixel(point.X)), Round(YToPixel(point.Y))};
        if (count >= 2)
        {
            const Span handles = SmoothingHandlesOf(snapshot, i);
            const int32_t a = std::min(Round(XToPixel(handles.Left)), at.x - reach);
            const int32_t b = std::max(Round(XToPixel(handles.Right)), at.x + reach);
            drawer.FillRectangle(YRect{a, at.y - thickness, b, at.y + thickness}, line, YBlendMode::AlphaBlend);
            drawer.FillRectangle(YRect{a - thickness, at.y - tick, a + thickness, at.y + tick}, line,
                                 YBlendMode::AlphaBlend);
            drawer.FillRectangle(YRect{b - thickness, at.y - tick, b + thickness, at.y + tick}, line,
                                 YBlendMode::AlphaBlend);
        }
        const bool inBand = point.X + 1e-10 >= band.X0 && point.X <= band.X1 && point.Y + 1e-10 >= band.Y0 &&
                            point.Y <= band.Y1;
        YColor colour = line;
        if ((point.Flags & YEnvelope::Marked) || inBand)
            colour = MarkedColor;
        else if ((point.Flags & YEnvelope::Locked) || (point.Flags & bothFixed) == bothFixed)
            colour = FixedColor;
        drawer.FillCircle(at, dot, colour, YBlendMode::AlphaBlend);
    }
    // The segments were built under the lock from the envelope the snapshot copies.
    const YColor contrast = YGraphEditor::ContrastColor(line);
    for (int32_t i = 0; i + 1 < count; ++i)
    {
        if (!(YEnvelopeSegments::GetTypeAttributes(snapshot.GetPoint(i).Type) & 3))
            continue;
        const Position handle = CurvatureHandleOf(snapshot, i);
        const YPoint at{int32_t(std::trunc(XToPixel(handle.X))), int32_t(std::trunc(YToPixel(handle.Y)))};
        drawer.FillCircle(at, handleRadius, contrast, YBlendMode::AlphaBlend);
        drawer.Circle(at, handleRadius, line, YBlendMode::AlphaBlend);
    }
}

void YEnvelopeGraph::PaintInfoText(YGraphEditor& editor)
{
    YString text;
    const PointerState& mouse = pointers[0];
    YScopedLock held(envelope->GetLock(), true, false);
    const int32_t count = envelope->GetPointCount();
    if (mouse.Index >= 0)
    {
        const int32_t index = mouse.Index;
        switch (mouse.Mode)
        {
        case RubberBand:
            text = editor.InvokeXValueTextCallback(selectionRect.X0) + YString::Literal(", ") +
                   editor.InvokeValueTextCallback(selectionRect.Y0) + YString::Literal("\n") +
                   editor.InvokeXValueTextCallback(selectionRect.X1) + YString::Literal(", ") +
                   editor.InvokeValueTextCallback(selectionRect.Y1);
            break;
        case MovePoint:
        case MoveMarkedPoints:
            if (index < count)
                text = PointText(editor, envelope->GetPoint(index));
            break;
        case Curvature:
            if (index < count)
                text = envelope->GetPoint(index).GetCurvatureText();
            break;
        case MoveSegment:
            if (index + 1 < count)
                text = YString::Literal("A = ") + PointText(editor, envelope->GetPoint(index)) +
                       YString::Literal("\nB = ") + PointText(editor, envelope->GetPoint(index + 1));
            break;
        default:
            if (index < count)
            {
                const YEnvelope::Point& point = envelope->GetPoint(index);
                text = FormatPercent(mouse.Mode == SmoothingLeft ? point.SmoothingLeft : point.SmoothingRight);
            }
            break;
        }
    }
    else
    {
        const YPoint cursor = editor.GetCursorPos();
        const int32_t hit = HitTestPoint(cursor.x, cursor.y, false, editor.GetScaleFactor());
        if (hit >= 0)
            text = PointText(editor, envelope->GetPoint(hit));
    }
    if (!text.IsEmpty())
        editor.SetInfoText(text, YColor(0));
}

YString YEnvelopeGraph::QuarticTimeText(const YGraphEditor& editor, double value)
{
    const double a = editor.RangeY.Min, b = editor.RangeY.Max;
    // A value beyond either end of the axis reads as that end (t^4 would turn one below
    // the start into a time inside the range).
    const double t = b != a ? std::clamp((value - a) / (b - a), 0.0, 1.0) : 0.0;
    return FormatTimeMs(a + t * t * t * t * (b - a));
}

void YEnvelopeGraph::PaintPresetPicture(YDataNode& preset, YItemContentRef& content, YControl& list)
{
    YScopedLock held(envelope->GetLock(), true, false);
    YEnvelope shown;
    shown.MinX = envelope->MinX;
    shown.MaxX = envelope->MaxX;
    shown.MinY = envelope->MinY;
    shown.MaxY = envelope->MaxY;
    {
        PresetRootMark mark(preset);
        YStoreContext loading{0, &preset};
        shown.Store(loading, false);
    }
    YStyleInterface& look = list.GetLook();
    YBitmap& picture =
        YContentBitmap::Show(content, look.ScaleX(PresetPictureSize), look.ScaleY(PresetPictureSize));
    YDrawerToYBitmap drawer(&picture, &list, &look);
    const YColor background = drawer.GetStdColor(PresetBackgroundColor);
    picture.Fill(WithAlpha(background, 0));
    drawer.Rectangle(YRect{0, 0, picture.GetWidth() - 1, picture.GetHeight() - 1},
                     WithAlpha(background, (background.GetAlpha() + 1) / 8), YBlendMode::Copy);
    PaintEnvelopeCurve(shown, drawer, YBlendMode::Overlay);
}

void YEnvelopeGraph::PaintEnvelopeCurve(YEnvelope& shown, YDrawer& drawer, YBlendMode mode)
{
    const int32_t width = drawer.GetWidth(), height = drawer.GetHeight();
    if (width < 3 || height < 3)
        return;
    const int32_t count = width - 2;
    YEnvelopeSegments compiled;
    compiled.Build(shown, true, true);
    std::vector<float> values(static_cast<size_t>(count));
    compiled.EvalRamp(values.data(), shown.MinX, (shown.MaxX - shown.MinX) / count, count);
    const double span = shown.MaxY - shown.MinY;
    const YLinePaint paint{drawer.GetStdColor(1), 1, int32_t(mode)};
    for (int32_t i = 0; i < count; ++i)
    {
        const double level = span != 0 ? (values[size_t(i)] - shown.MinY) / span : 0.0;
        drawer.LineToF(YPointF{float(i + 1), float((height - 2) * (1.0 - level))}, paint);
    }
    drawer.EndLineToF();
}
