// The bitmap placing operations of YDrawer: fitting masks, centred and full-width
// bitmaps, layouts and nine-slice borders. Every pixel comes from the blit slots.
#include "graphics/YDrawer.h"

#include "core/YException.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YBitmapLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
YRect WholeBitmap(const YBitmap& bitmap)
{
    return YRect{0, 0, bitmap.GetWidth() - 1, bitmap.GetHeight() - 1};
}

bool IsOne(double scale)
{
    return std::abs(scale - 1.0) < 1e-10;
}

// Where a picture's extent (size less one) starts along one axis of target from low to
// high: stretched over it (size becomes the target's extent), at either end or centred.
int64_t PlaceOnAxis(int64_t& size, int64_t low, int64_t high, bool fill, bool atLow, bool atHigh)
{
    if (fill)
    {
        size = high - low;
        return low;
    }
    if (atLow)
        return low;
    if (atHigh)
        return high - size;
    return low + (high - low - size + 1) / 2;
}

// Where a picture of the source's extents (or the given size less one, when width is not
// negative) goes in target: shrunk to fit keeping its aspect, then placed by the flags.
// The empty rectangle when either has no extent; unscaled tells whether the picture
// keeps the source's extents.
YRect PlaceAspect(YRect target, YRect source, uint8_t placement, int32_t width, int32_t height, bool& unscaled)
{
    const int64_t sourceW = int64_t(source.right) - source.left, sourceH = int64_t(source.bottom) - source.top;
    int64_t sw = width >= 0 ? int64_t(width) - 1 : sourceW;
    int64_t sh = width >= 0 ? int64_t(height) - 1 : sourceH;
    const int64_t tw = int64_t(target.right) - target.left, th = int64_t(target.bottom) - target.top;
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0)
        return YRect();
    if (sw > tw || sh > th)
    {
        if (th * sw < tw * sh)
        {
            sw = th * sw / sh;
            sh = th;
        }
        else
        {
            sh = tw * sh / sw;
            sw = tw;
        }
    }
    const int64_t x = PlaceOnAxis(sw, target.left, target.right, placement & PlaceFillWidth, placement & PlaceLeft,
                                  placement & PlaceRight);
    const int64_t y = PlaceOnAxis(sh, target.top, target.bottom, placement & PlaceFillHeight, placement & PlaceTop,
                                  placement & PlaceBottom);
    unscaled = sw == sourceW && sh == sourceH;
    return YRect{int32_t(x), int32_t(y), int32_t(x + sw), int32_t(y + sh)};
}
} // namespace

YRect YDrawer::StretchBltAspect(YRect target, YAlphaMask& mask, YRect source, uint8_t placement, YColor colour,
                                YBlendMode mode, int32_t width, int32_t height)
{
    bool unscaled = false;
    const YRect placed = PlaceAspect(target, source, placement, width, height, unscaled);
    if (placed.IsEmpty())
        return placed;
    if (unscaled)
        AlphaMaskSecondForm(placed, mask, YPoint{source.left, source.top}, colour, mode);
    else if (const YBitmap* coloured = mask.GetColoredBitmap(colour))
        StretchBlt(placed, *coloured, source, 255, mode);
    return placed;
}

YRect YDrawer::BitBltAspect(YRect target, const YBitmap& bitmap, YRect source, uint8_t placement, uint8_t opacity,
                            YBlendMode mode, int32_t width, int32_t height)
{
    bool unscaled = false;
    const YRect placed = PlaceAspect(target, source, placement, width, height, unscaled);
    if (placed.IsEmpty())
        return placed;
    if (unscaled)
        BitBlt(placed, bitmap, YPoint{source.left, source.top}, opacity, mode);
    else
        StretchBlt(placed, bitmap, source, opacity, mode);
    return placed;
}

void YDrawer::PaintBitmapCentered(int32_t x, int32_t y, const YBitmap& bitmap, int32_t width, int32_t height,
                                  uint8_t opacity, YBlendMode mode)
{
    const int32_t left = x - width / 2, top = y - height / 2;
    StretchBlt(YRect{left, top, left + width - 1, top + height - 1}, bitmap, WholeBitmap(bitmap), opacity, mode);
}

void YDrawer::PaintBitmapFullWidth(YRect target, const YBitmap& bitmap, int32_t cutRows, YColor colour,
                                   uint8_t opacity, YBlendMode mode)
{
    const int32_t bw = bitmap.GetWidth(), bh = bitmap.GetHeight();
    if (bw <= 0 || bh <= 0)
        return;
    const int64_t m = (int64_t(target.right) - target.left + 1) * bh / bw;
    int64_t e = target.top + m - 1;
    int32_t sourceBottom = bh - 1;
    if (cutRows > 0)
    {
        e -= m * cutRows / bh;
        sourceBottom -= cutRows;
    }
    e = std::clamp<int64_t>(e, INT32_MIN, INT32_MAX - 1);
    StretchBlt(YRect{target.left, target.top, target.right, int32_t(e)}, bitmap, YRect{0, 0, bw - 1, sourceBottom},
               opacity, mode);
    if (target.right < target.left || target.bottom <= e)
        return;
    const YRect rest{target.left, int32_t(e + 1), target.right, target.bottom};
    if (cutRows > 0)
        StretchBlt(rest, bitmap, YRect{0, sourceBottom + 1, bw - 1, bh - 1}, opacity, mode);
    else if (colour.GetAlpha() != 0)
    {
        const uint32_t alpha = ((uint32_t(colour.GetAlpha()) + 1) * opacity) >> 8;
        FillRectangle(rest, YColor((colour.value & 0x00FFFFFFu) | alpha << 24), mode);
    }
}

void YDrawer::PaintBitmapLayout(YRect target, const YBitmap& bitmap, YRect source, uint8_t layout, uint8_t opacity,
                                YBlendMode mode)
{
    if (bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0 || (layout & uint8_t(YBitmapLayout::Disabled)))
        return;
    switch (YBitmapLayout(layout))
    {
    case YBitmapLayout::Stretch:
        StretchBlt(target, bitmap, source, opacity, mode);
        break;
    case YBitmapLayout::HPattern:
        StretchBltV(target, bitmap, source, opacity, mode);
        break;
    case YBitmapLayout::VPattern:
        StretchBltH(target, bitmap, source, opacity, mode);
        break;
    case YBitmapLayout::Pattern:
        PatBlt(target, bitmap, source, opacity, mode);
        break;
    default:
        throw YException(YString("Invalid bitmap layout flags specified for processing."));
    }
}

double YDrawer::PaintBitmapWithBorders(YRect T, const YBitmap& bitmap, YRect S, int32_t bx, int32_t by,
                                       uint8_t centreLayout, uint8_t topBottomLayout, uint8_t leftRightLayout,
                                       uint8_t opacity, YBlendMode mode, double g)
{
    if (bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0)
        return 1.0;
    if (S.right - S.left == T.right - T.left && S.bottom - S.top == T.bottom - T.top &&
        ((bx == 0 && by == 0) || IsOne(g)))
    {
        BitBlt(T, bitmap, YPoint{S.left, S.top}, opacity, mode);
        return 1.0;
    }
    bx = std::clamp(bx, 0, (bitmap.GetWidth() - 1) / 2);
    by = std::clamp(by, 0, (bitmap.GetHeight() - 1) / 2);
    if (bx <= 0 && by <= 0)
    {
        PaintBitmapLayout(T, bitmap, S, centreLayout, opacity, mode);
        return 1.0;
    }
    int32_t M = bx, N = by;
    const bool scaled = int64_t(T.right) - T.left + 1 < 2 * int64_t(bx) ||
                        int64_t(T.bottom) - T.top + 1 < 2 * int64_t(by) || !IsOne(g);
    if (scaled)
    {
        if (!(g > 0.0)) // a scale that is not a positive number leaves no border
            g = 0.0;
        if (bx > 0)
            g = std::min(g, (double(T.right) - T.left) / (2.0 * bx));
        if (by > 0)
            g = std::min(g, (double(T.bottom) - T.top) / (2.0 * by));
        g = std::max(g, 0.0);
        M = int32_t(bx * g);
        N = int32_t(by * g);
    }

    if (N >= 1)
    {
        PaintBitmapLayout(YRect{T.left + M, T.top, T.right - M, T.top + N - 1}, bitmap,
                          YRect{S.left + bx, S.top, S.right - bx, S.top + by - 1}, topBottomLayout, opacity, mode);
        PaintBitmapLayout(YRect{T.left + M, T.bottom - N + 1, T.right - M, T.bottom}, bitmap,
                          YRect{S.left + bx, S.bottom - by + 1, S.right - bx, S.bottom}, topBottomLayout, opacity,
                          mode);
        if (M >= 1)
        {
            const YRect corners[4] = {{T.left, T.top, T.left + M - 1, T.top + N - 1},
                                      {T.left, T.bottom - N + 1, T.left + M - 1, T.bottom},
                                      {T.right - M + 1, T.top, T.right, T.top + N - 1},
                                      {T.right - M + 1, T.bottom - N + 1, T.right, T.bottom}};
            // The corner blocks of the source: left or right column, top or bottom row.
            const bool right[4] = {false, false, true, true}, bottom[4] = {false, true, false, true};
            for (int32_t i = 0; i < 4; ++i)
                if (scaled)
                {
                    const int32_t left = right[i] ? S.right - bx + 1 : S.left;
                    const int32_t top = bottom[i] ? S.bottom - by + 1 : S.top;
                    StretchBlt(corners[i], bitmap, YRect{left, top, left + bx - 1, top + by - 1}, opacity, mode);
                }
                else
                    BitBlt(corners[i], bitmap,
                           YPoint{right[i] ? S.right - M + 1 : S.left, bottom[i] ? S.bottom - N + 1 : S.top},
                           opacity, mode);
        }
    }
    if (M >= 1)
    {
        PaintBitmapLayout(YRect{T.left, T.top + N, T.left + M - 1, T.bottom - N}, bitmap,
                          YRect{S.left, S.top + by, S.left + bx - 1, S.bottom - by}, leftRightLayout, opacity, mode);
        PaintBitmapLayout(YRect{T.right - M + 1, T.top + N, T.right, T.bottom - N}, bitmap,
                          YRect{S.right - bx + 1, S.top + by, S.right, S.bottom - by}, leftRightLayout, opacity,
                          mode);
    }
    PaintBitmapLayout(YRect{T.left + M, T.top + N, T.right - M, T.bottom - N}, bitmap,
                      YRect{S.left + bx, S.top + by, S.right - bx, S.bottom - by}, centreLayout, opacity, mode);
    return g;
}
