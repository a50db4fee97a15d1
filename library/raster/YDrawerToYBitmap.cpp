/*
 * Forwards drawing calls to the templated routines of the target bitmap. The blits, text and
 * single-colour shapes hand a generic lambda to DrawGuarded, which switches on the blend mode and
 * calls it with an object whose type carries the mode, so decltype(m)::value selects the routine
 * at compile time. Line strips and point chains share two pens, linePoint and linePointF, that
 * live in the bitmap, while the strip counter lives in the drawer and EndLineToF sets it back to
 * zero. The graph operations lengthen the caller's point array for one fill and then cut it back.
 */
#include "raster/YDrawerToYBitmap.h"

#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "graphics/YInlineArray32.h"
#include "raster/YDrawingGuard.h"

#include <cmath>
#include <utility>

namespace
{
int32_t RoundHalfToEven(double value)
{
    return int32_t(std::nearbyint(value));
}

// The rectangle with its corners in order; the rectangle slots draw this copy.
YRect Ordered(YRect rect)
{
    // Each axis is ordered on its own: left 10 and right 4 become 4 and 10, whatever top and
    // bottom hold.
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

// Anti-aliased line points closer than 1e-10 on both axes are one point.
bool SamePointF(YPointF a, YPointF b)
{
    // Both axes must be close. A NaN coordinate makes the comparison false, so such a point never
    // counts as equal to another.
    return std::fabs(a.x - b.x) < 1e-10 && std::fabs(a.y - b.y) < 1e-10;
}

// Takes the points a graph slot appended to the caller's array off again.
struct RemoveAddedPoints
{
    // A reference to the caller's array, so the array must outlive this object.
    YPointArray& points;
    // The length before the first append; the points below this index are kept.
    int32_t count;

    ~RemoveAddedPoints()
    {
        // Removes from the end, so the original points keep their indices. As a destructor it also
        // runs when an exception leaves the scope.
        while (points.GetCount() > count)
            points.RemoveAt(points.GetCount() - 1);
    }
};

// A point moved by an offset in wrapping 32-bit arithmetic.
YPoint Offset(YPoint p, YPoint offset)
{
    // Signed overflow would be undefined, so the sums are made unsigned and converted back:
    // 2147483647 moved by 1 becomes -2147483648.
    return YPoint{int32_t(uint32_t(p.x) + uint32_t(offset.x)), int32_t(uint32_t(p.y) + uint32_t(offset.y))};
}
} // namespace

// Keeps the bitmap pointer without owning it, so the bitmap must outlive the drawer. The style
// context is built before the body runs, which lets the body ask it for the shadow alpha.
YDrawerToYBitmap::YDrawerToYBitmap(YBitmap* target_, YControlInterface* control, YStyleInterface* style)
    : target(target_), styleQueries(control, style)
{
    shadowAlpha = styleQueries.GetTextShadowAlpha();
}

int32_t YDrawerToYBitmap::GetWidth()
{
    return target->GetWidth();
}

int32_t YDrawerToYBitmap::GetHeight()
{
    return target->GetHeight();
}

YRect YDrawerToYBitmap::GetClipRect()
{
    return target->GetClip();
}

void YDrawerToYBitmap::SetClipRect(YRect rect)
{
    target->SetClipRect(rect);
}

void YDrawerToYBitmap::PatBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    // An empty source has no tile to repeat, so the call ends before the guard and the mode
    // switch.
    if (src.GetWidth() <= 0 || src.GetHeight() <= 0)
        return;
    // The tiles start at the unclipped corner, so clipping never shifts the pattern.
    DrawGuarded("YDrawerToYBitmap::PatBlt", mode, [&](auto m) {
        // The block is a separate copy, so the tile origin is still read from dst as the caller
        // gave it.
        YRect block = dst;
        target->PatBlt<decltype(m)::value>(block, src, srcRect, BlitPaint(opacity), dst.left, dst.top);
    });
}

void YDrawerToYBitmap::BitBlt(YRect dst, const YBitmap& src, YPoint srcPos, uint8_t opacity, YBlendMode mode)
{
    // BlitPaint puts the opacity in the alpha byte above white: opacity 128 gives 0x80FFFFFF.
    DrawGuarded("YDrawerToYBitmap::BitBlt", mode,
                [&](auto m) { target->BitBlt<decltype(m)::value>(dst, src, srcPos, BlitPaint(opacity)); });
}

void YDrawerToYBitmap::AlphaMask(YRect dst, const YAlphaMask& mask, YPoint maskPos, YColor colour, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::AlphaMask", mode,
                [&](auto m) { target->AlphaMask<decltype(m)::value>(dst, mask, maskPos, colour); });
}

void YDrawerToYBitmap::StretchBlt(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    // The drawer always samples bilinearly; only the resampler chooses other filters.
    constexpr int32_t Bilinear = 1;
    DrawGuarded("YDrawerToYBitmap::StretchBlt", mode, [&](auto m) {
        target->StretchBlt<decltype(m)::value>(dst, src, float(srcRect.left), float(srcRect.top),
                                               float(srcRect.right), float(srcRect.bottom), BlitPaint(opacity),
                                               Bilinear);
    });
}

void YDrawerToYBitmap::StretchBlt(YRectF dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    // Each edge is rounded by itself, so the extent can change: edges 0.5 and 1.5 become 0 and 2.
    // The integer overload then supplies the guard and the mode switch.
    StretchBlt(YRect{RoundHalfToEven(dst.left), RoundHalfToEven(dst.top), RoundHalfToEven(dst.right),
                     RoundHalfToEven(dst.bottom)},
               src, srcRect, opacity, mode);
}

void YDrawerToYBitmap::StretchBltH(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    // The one-axis stretches convert just the source edges of their own axis to float; the other
    // two stay whole pixels.
    DrawGuarded("YDrawerToYBitmap::StretchBltH", mode, [&](auto m) {
        target->StretchBltH<decltype(m)::value>(dst, src, float(srcRect.left), srcRect.top, float(srcRect.right),
                                                srcRect.bottom, BlitPaint(opacity));
    });
}

void YDrawerToYBitmap::StretchBltV(YRect dst, const YBitmap& src, YRect srcRect, uint8_t opacity, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::StretchBltV", mode, [&](auto m) {
        target->StretchBltV<decltype(m)::value>(dst, src, srcRect.left, float(srcRect.top), srcRect.right,
                                                float(srcRect.bottom), BlitPaint(opacity));
    });
}

void YDrawerToYBitmap::RotatedBlt(YRect dst, const YBitmap& src, YRect srcRect, float angle, uint8_t opacity,
                                  YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::RotatedBlt", mode, [&](auto m) {
        target->RotatedBlt<decltype(m)::value>(dst, src, float(srcRect.left), float(srcRect.top),
                                               float(srcRect.right), float(srcRect.bottom), angle,
                                               BlitPaint(opacity));
    });
}

void YDrawerToYBitmap::StretchBltArc(YRect dst, const YBitmap& src, YRect srcRect, double angle1, double angle2,
                                     uint8_t opacity, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::StretchBltArc", mode, [&](auto m) {
        target->StretchBltArc<decltype(m)::value>(dst, src, float(srcRect.left), float(srcRect.top),
                                                  float(srcRect.right), float(srcRect.bottom), angle1, angle2,
                                                  BlitPaint(opacity));
    });
}

void YDrawerToYBitmap::PaintAlignedText(YFont& font, YRect rect, const YString& text, YTextFlags flags,
                                        YColor colour, YBlendMode mode)
{
    // A font without a face draws nothing and logs nothing. Failures further on are logged under
    // AlignedTextOut, not under this method's name.
    if (!font.HasFace())
        return;
    DrawGuarded("YDrawerToYBitmap::AlignedTextOut", mode,
                [&](auto m) { target->AlignedTextOut<decltype(m)::value>(rect, text, font, flags, colour); });
}

void YDrawerToYBitmap::LineTo(YPoint p, YLinePaint paint)
{
    // A strip's first call only places the current point; a later one draws from it
    // in a drawing mode. Every call that returns normally counts.
    RunGuarded("YDrawerToYBitmap::LineTo", [&] {
        // Zero means that no strip is running, so whatever an earlier strip left in the pen is not
        // joined to this point.
        if (stripCount > 0)
        {
            // The pen belongs to the bitmap, so a PolyLine made in the middle of a strip also
            // moves the point this segment starts from.
            const YPoint from = target->linePoint;
            const bool drawn = from != p && SwitchBlendMode(YBlendMode(paint.mode), [&](auto mode) {
                                   target->DrawLine<decltype(mode)::value>(from, p, paint.colour);
                               });
            // Reached for a repeated point or a mode without a routine. The pen stays put: after a
            // point at (0,0), a call to (5,0) in mode None and one to (9,0) in a drawing mode, the
            // line runs from (0,0) to (9,0).
            if (!drawn)
            {
                ++stripCount;
                return;
            }
        }
        // Done after the drawing, so a failure in DrawLine leaves both the pen and the count as
        // they were.
        target->linePoint = p;
        ++stripCount;
    });
}

void YDrawerToYBitmap::Line(YPoint a, YPoint b, YLinePaint paint)
{
    DrawGuarded("YDrawerToYBitmap::Line", YBlendMode(paint.mode),
                [&](auto mode) { target->DrawLine<decltype(mode)::value>(a, b, paint.colour); });
}

void YDrawerToYBitmap::LineToF(YPointF p, YLinePaint paint)
{
    // As LineTo, on the bitmap's floating-point pen; points within 1e-10 are the same.
    RunGuarded("YDrawerToYBitmap::LineToF", [&] {
        // The counter is shared with LineTo but the pens are separate, so EndLineToF has to come
        // between an integer strip and a floating-point one.
        if (stripCount > 0)
        {
            const YPointF from = target->linePointF;
            const bool drawn = !SamePointF(from, p) && SwitchBlendMode(YBlendMode(paint.mode), [&](auto mode) {
                                   target->DrawLineF<decltype(mode)::value>(from, p, paint.colour);
                               });
            // A point too near to the pen is counted but does not move it, so small steps add up
            // against the last drawn point until they are long enough.
            if (!drawn)
            {
                ++stripCount;
                return;
            }
        }
        target->linePointF = p;
        ++stripCount;
    });
}

void YDrawerToYBitmap::Line(YPointF a, YPointF b, YLinePaint paint)
{
    DrawGuarded("YDrawerToYBitmap::Line", YBlendMode(paint.mode),
                [&](auto mode) { target->DrawLineF<decltype(mode)::value>(a, b, paint.colour); });
}

void YDrawerToYBitmap::Rectangle(YRect rect, YColor colour, YBlendMode mode)
{
    const YRect ordered = Ordered(rect);
    DrawGuarded("YDrawerToYBitmap::Rectangle", mode,
                [&](auto m) { target->Rectangle<decltype(m)::value>(ordered, colour); });
}

void YDrawerToYBitmap::FillRectangle(YRect rect, YColor colour, YBlendMode mode)
{
    DrawGuarded("YDrawerToYBitmap::FillRectangle", mode, [&](auto m) {
        YRect block = Ordered(rect);
        target->FillRectangle<decltype(m)::value>(block, colour);
    });
}

void YDrawerToYBitmap::FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction,
                                             YBlendMode mode)
{
    // One routine for every mode: the fill rectangles it draws switch on the mode.
    RunGuarded("YDrawerToYBitmap::FillRectangleGradient",
               [&] { PaintRectangleGradient(rect, first, second, direction, mode); });
}

void YDrawerToYBitmap::RoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode)
{
    // Checked ahead of the guard, so a drawer made without a target ignores the call silently.
    if (target == nullptr)
        return;
    const YRect ordered = Ordered(rect);
    DrawGuarded("YDrawerToYBitmap::RoundRectangle", mode,
                [&](auto m) { target->RoundRectangle<decltype(m)::value>(ordered, radius, colour); });
}

void YDrawerToYBitmap::FillRoundRectangle(YRect rect, int32_t radius, YColor colour, YBlendMode mode)
{
    if (target == nullptr)
        return;
    const YRect ordered = Ordered(rect);
    DrawGuarded("YDrawerToYBitmap::FillRoundRectangle", mode,
                [&](auto m) { target->FillRoundRectangle<decltype(m)::value>(ordered, radius, colour); });
}

void YDrawerToYBitmap::Circle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode)
{
    if (target == nullptr)
        return;
    DrawGuarded("YDrawerToYBitmap::Circle", mode,
                [&](auto m) { target->Circle<decltype(m)::value>(centre, radius, colour); });
}

void YDrawerToYBitmap::FillCircle(YPoint centre, int32_t radius, YColor colour, YBlendMode mode)
{
    if (target == nullptr)
        return;
    DrawGuarded("YDrawerToYBitmap::FillCircle", mode,
                [&](auto m) { target->FillCircle<decltype(m)::value>(centre, radius, colour); });
}

void YDrawerToYBitmap::FillTriangle(YPoint a, YPoint b, YPoint c, YColor colour, YBlendMode mode)
{
    // The lambda refers to this local array; that holds because DrawGuarded runs it before
    // returning. The corners are final coordinates, hence the zero offset.
    const YPoint corners[] = {a, b, c};
    DrawGuarded("YDrawerToYBitmap::FillTriangle", mode,
                [&](auto m) { target->FillPolygon<decltype(m)::value>(corners, 3, YPoint{}, colour); });
}

void YDrawerToYBitmap::PolyLine(const YInlineArray32& points, YLinePaint paint, YPoint offset)
{
    // Too short a chain leaves the bitmap's pen where it was.
    if (points.GetCount() < 2)
        return;
    // An open chain: repeated points are skipped, and the current point follows every
    // segment drawn, so a failure leaves it at the end of the last one.
    DrawGuarded("YDrawerToYBitmap::PolyLine", YBlendMode(paint.mode), [&](auto mode) {
        // Points are compared after the move. The pen is placed on the first one even if all the
        // others repeat it and no segment follows; stripCount is not touched.
        YPoint previous = Offset(points[0], offset);
        target->linePoint = previous;
        for (int32_t i = 1; i < points.GetCount(); ++i)
        {
            const YPoint next = Offset(points[i], offset);
            // Only neighbours are compared: (0,0), (0,0), (5,0), (0,0) draws two segments, there
            // and back.
            if (next == previous)
                continue;
            target->DrawLine<decltype(mode)::value>(previous, next, paint.colour);
            target->linePoint = next;
            previous = next;
        }
    });
}

void YDrawerToYBitmap::PolyLineF(const YPointArray& points, YLinePaint paint, YPoint offset)
{
    if (points.GetCount() < 2)
        return;
    DrawGuarded("YDrawerToYBitmap::PolyLine", YBlendMode(paint.mode), [&](auto mode) {
        // The offset is added in floating point, so it does not wrap as in PolyLine.
        const auto moved = [&](YPointF p) { return YPointF{p.x + offset.x, p.y + offset.y}; };
        YPointF previous = moved(points[0]);
        target->linePointF = previous;
        for (int32_t i = 1; i < points.GetCount(); ++i)
        {
            const YPointF next = moved(points[i]);
            // Measured from the last point kept, not the last one read. With steps of 0.6e-10
            // along x, the first is skipped and the second, 1.2e-10 away, is drawn.
            if (SamePointF(next, previous))
                continue;
            target->DrawLineF<decltype(mode)::value>(target->linePointF, next, paint.colour);
            target->linePointF = next;
            previous = next;
        }
    });
}

void YDrawerToYBitmap::FillPolygon(const YInlineArray32& points, YColor colour, YBlendMode mode, YPoint offset)
{
    // The offset goes along with the raw points instead of being added here, so no moved copy of
    // the array is needed.
    DrawGuarded("YDrawerToYBitmap::FillPolygon", mode, [&](auto m) {
        target->FillPolygon<decltype(m)::value>(points.GetData(), points.GetCount(), offset, colour);
    });
}

void YDrawerToYBitmap::FillPolygon(const YPointArray& points, YColor colour, YBlendMode mode, YPoint offset)
{
    DrawGuarded("YDrawerToYBitmap::FillPolygon", mode, [&](auto m) {
        target->FillPolygon<decltype(m)::value>(points.GetData(), points.GetCount(), offset, colour);
    });
}

void YDrawerToYBitmap::PaintHorizontalPolyLine(const YPointArray& points, YLinePaint paint, YPoint offset)
{
    PolyLineF(points, paint, offset);
}

void YDrawerToYBitmap::PaintHorizontalGraph(YPointArray& points, int32_t baseline, const YColorSource& colours,
                                            YBlendMode mode, YPoint offset)
{
    // Taken before anything is appended: it marks the last curve point and the length to restore.
    const int32_t n = points.GetCount();
    if (n < 2)
        return;
    // The curve is closed along the baseline in the caller's array; the two points come
    // off again however the call ends.
    RunGuarded("YDrawerToYBitmap::PaintHorizontalGraph", [&] {
        // Must exist before the first Add, so that a failure in an append or in the colour query
        // also restores the array.
        const RemoveAddedPoints restore{points, n};
        // Drops from the last point to the baseline and then returns below the first. Points (0,5)
        // and (10,8) with baseline 20 gain (10,20) and (0,20).
        points.Add(YPointF{points[n - 1].x, double(baseline)});
        points.Add(YPointF{points[0].x, double(baseline)});
        YColor colour;
        // One colour, the one the source gives for position 0.0, fills the whole area.
        colours.GetBaseColor(colour, 0.0);
        // FillPolygon has a guard of its own, so a failure while filling ends there and control
        // comes back here to remove the points.
        FillPolygon(points, colour, mode, offset);
    });
}

void YDrawerToYBitmap::PaintHorizontalIntervalGraph(YPointArray& upper, const YPointArray& lower, YColor colour,
                                                    YBlendMode mode, YPoint offset)
{
    const int32_t n = upper.GetCount();
    if (n < 2)
        return;
    // The lower curve, last point first, closes the upper one. It is read by index after
    // each append, so one array given as both curves is read safely while it grows.
    RunGuarded("YDrawerToYBitmap::PaintHorizontalIntervalGraph", [&] {
        const RemoveAddedPoints restore{upper, n};
        // Fixed before the appends, so with one array as both curves the loop reads just its
        // original points.
        const int32_t m = lower.GetCount();
        // Running backwards keeps the outline from crossing over between the curves: upper (0,1),
        // (10,2) and lower (0,5), (10,6) give (0,1), (10,2), (10,6), (0,5). An empty lower curve
        // adds nothing, and the upper one is filled alone.
        for (int32_t j = m - 1; j >= 0; --j)
            upper.Add(YPointF{lower[j]});
        FillPolygon(upper, colour, mode, offset);
    });
}

void YDrawerToYBitmap::SetPixel(YPoint p, YColor colour)
{
    // The right and bottom edges belong to the clip, so a point lying on them is still written.
    const YRect& clip = target->GetClip();
    if (p.x < clip.left || p.x > clip.right || p.y < clip.top || p.y > clip.bottom)
        return;
    // The colour replaces the pixel, alpha included, with no blending. The index is computed in 64
    // bits: row 40000 of a bitmap 70000 wide starts at 2800000000, beyond int32_t.
    if (YColor* pixels = target->GetPixels())
        pixels[int64_t(p.y) * target->GetWidth() + p.x] = colour;
}
