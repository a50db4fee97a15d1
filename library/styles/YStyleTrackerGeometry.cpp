#include "styles/YStyleTrackerGeometry.h"

#include "core/YSaturate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A span of inclusive edges.
int64_t Extent(int32_t low, int32_t high)
{
    return int64_t(high) - low + 1;
}

// Whether a fraction is given (Unset and anything beyond it are not).
bool IsGiven(double fraction)
{
    return !(fraction >= YStyleTrackerGeometry::Unset);
}

// The first of a centred run of `size` pixels between two edges.
int32_t CentredStart(int32_t low, int32_t high, int32_t size)
{
    return SaturateInt32((int64_t(low) + high - size + 1) / 2);
}
} // namespace

YStyleTrackerGeometry::YStyleTrackerGeometry(const YStyleTrackerShape& shape_, YRect rect, bool valueButtonWanted,
                                             int32_t minimumButtonHeight)
    : shape(shape_), track(rect)
{
    const bool vertical = shape.vertical;
    if (valueButtonWanted && shape.enableValueButton)
    {
        if (vertical)
        {
            const int32_t height = std::max(shape.valueButtonHeight, minimumButtonHeight);
            valueButton = track;
            valueButton.top = SaturateInt32(int64_t(track.bottom) - height);
            track.bottom = SaturateInt32(int64_t(valueButton.top) - 1);
        }
        else if (double(shape.valueButtonWidth) * 1.3 <= double(Extent(track.left, track.right)))
        {
            valueButton = track;
            valueButton.left = SaturateInt32(int64_t(track.right) - shape.valueButtonWidth);
            track.right = SaturateInt32(int64_t(valueButton.left) - 1);
        }
    }

    const int32_t border = shape.borderSize;
    // Inward along the axis: up the pixels on a horizontal track, down on a vertical one.
    const int32_t inward = vertical ? -1 : 1;
    if (vertical)
    {
        track.top = SaturateInt32(int64_t(track.top) + border);
        track.bottom = SaturateInt32(int64_t(track.bottom) - border);
        start = track.bottom;
        end = track.top;
    }
    else
    {
        track.left = SaturateInt32(int64_t(track.left) + border);
        track.right = SaturateInt32(int64_t(track.right) - border);
        start = track.left;
        end = track.right;
    }

    int64_t inset = shape.valueBorderSize;
    if (shape.enablePointer)
    {
        int64_t along = vertical ? shape.pointerHeight : shape.pointerWidth;
        int64_t across = vertical ? shape.pointerWidth : shape.pointerHeight;
        const bool stretchAcross = vertical ? shape.resizePointerX != 0 : shape.resizePointerY != 0;
        const bool resizeAlong = vertical ? shape.resizePointerY != 0 : shape.resizePointerX != 0;
        const int64_t thickness = vertical ? Extent(track.left, track.right) : Extent(track.top, track.bottom);
        if (stretchAcross && across < thickness)
        {
            // A pointer without a size across keeps its length: there is nothing to scale.
            if (resizeAlong && across > 0)
                along = ((along + 1) * thickness - 1) / across;
            across = thickness;
        }
        inset += along / 2;
        pointerWidth = SaturateInt32(vertical ? across : along);
        pointerHeight = SaturateInt32(vertical ? along : across);
    }
    start = SaturateInt32(start + inward * inset);
    end = SaturateInt32(end - inward * inset);
}

double YStyleTrackerGeometry::GetPositionValue(int32_t coordinate) const
{
    const int64_t span = int64_t(end) - start;
    if (span == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return double(int64_t(coordinate) - start) / double(span);
}

YStyleTrackerGeometry::Range YStyleTrackerGeometry::GetRange(double first, double second) const
{
    const double span = double(int64_t(end) - start - 1);
    auto position = [&](double fraction) {
        // Fractions lie in 0 .. 1; anything else is held there.
        const double f = fraction >= 0 ? std::min(fraction, 1.0) : 0.0;
        return SaturateInt32(start + int64_t(std::trunc(span * f)));
    };
    Range range;
    if (shape.vertical)
    {
        range.low = IsGiven(second) ? position(second) : track.top;
        range.high = IsGiven(first) ? position(first) : track.bottom;
    }
    else
    {
        range.low = IsGiven(first) ? position(first) : track.left;
        range.high = IsGiven(second) ? position(second) : track.right;
    }
    return range;
}

YRect YStyleTrackerGeometry::GetPaintedTrack() const
{
    YRect painted = track;
    if (!shape.enablePointer || shape.resizePointerY != 0)
        return painted;
    if (shape.vertical)
    {
        painted.left = CentredStart(track.left, track.right, shape.imageWidth);
        painted.right = SaturateInt32(int64_t(painted.left) + shape.imageWidth - 1);
    }
    else
    {
        painted.top = CentredStart(track.top, track.bottom, shape.imageHeight);
        painted.bottom = SaturateInt32(int64_t(painted.top) + shape.imageHeight - 1);
    }
    return painted;
}

std::vector<YStyleTrackerGeometry::Piece> YStyleTrackerGeometry::GetPieces(const Range& range,
                                                                           const YRect& clip) const
{
    const YRect painted = GetPaintedTrack();
    const YRect rangeRect = shape.vertical ? YRect{painted.left, range.low, painted.right, range.high}
                                           : YRect{range.low, painted.top, range.high, painted.bottom};
    const int32_t beforeLow = SaturateInt32(int64_t(range.low) - 1);
    const int32_t afterHigh = SaturateInt32(int64_t(range.high) + 1);
    std::vector<Piece> pieces;
    auto add = [&](bool selector, const YRect& rect) {
        const YRect clipped = YRectIntersection(clip, rect);
        if (!clipped.IsEmpty())
            pieces.push_back(Piece{selector, clipped});
    };
    if (shape.selectorOverlay)
        add(false, clip);
    else if (shape.vertical)
    {
        if (clip.bottom > range.high)
            add(false, YRect{painted.left, afterHigh, painted.right, painted.bottom});
        if (clip.top < range.low)
            add(false, YRect{painted.left, painted.top, painted.right, beforeLow});
    }
    else
    {
        if (clip.left < range.low)
            add(false, YRect{painted.left, painted.top, beforeLow, painted.bottom});
        if (clip.right > range.high)
            add(false, YRect{afterHigh, painted.top, painted.right, painted.bottom});
    }
    add(true, rangeRect);
    return pieces;
}

YRect YStyleTrackerGeometry::GetPointerRect(int32_t position) const
{
    const YRect painted = GetPaintedTrack();
    if (shape.vertical)
    {
        const int32_t left = CentredStart(painted.left, painted.right, pointerWidth);
        const int32_t top = SaturateInt32(int64_t(position) - pointerHeight / 2);
        return YRect{left, top, SaturateInt32(int64_t(left) + pointerWidth - 1),
                     SaturateInt32(int64_t(top) + pointerHeight - 1)};
    }
    const int32_t top = CentredStart(painted.top, painted.bottom, pointerHeight);
    const int32_t left = SaturateInt32(int64_t(position) - pointerWidth / 2);
    return YRect{left, top, SaturateInt32(int64_t(left) + pointerWidth - 1),
                 SaturateInt32(int64_t(top) + pointerHeight - 1)};
}
