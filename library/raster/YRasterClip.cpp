/*
 * Cuts rectangles, one-to-one blits and stretched axes down to what the target and the source
 * really hold. DrawableClip supplies the limits, and the clipping functions shrink their arguments
 * in place and return true when there is nothing to draw. Where a start is moved, its partner in
 * the other image moves with it, so the picture stays put while its edges are cut.
 */
#include "raster/YRasterClip.h"

#include <algorithm>

YRect DrawableClip(const YBitmap& target)
{
    if (target.GetPixels() == nullptr)
        return YRect();
    YRect clip = target.GetClip();
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, target.GetWidth() - 1);
    clip.bottom = std::min(clip.bottom, target.GetHeight() - 1);
    return clip;
}

bool ClipRectTo(const YRect& clip, YRect& rect)
{
    rect.left = std::max(rect.left, clip.left);
    rect.top = std::max(rect.top, clip.top);
    rect.right = std::min(rect.right, clip.right);
    rect.bottom = std::min(rect.bottom, clip.bottom);
    return rect.IsEmpty();
}

bool ClipBlitTo(const YRect& clip, YRect& dst, int32_t sourceWidth, int32_t sourceHeight, YPoint& srcPos)
{
    if (dst.IsEmpty())
        return true;
    int64_t l = dst.left, t = dst.top, r = dst.right, b = dst.bottom;
    int64_t sx = srcPos.x, sy = srcPos.y;
    // Cutting the left edge skips the same number of source columns: l = -5 with clip.left 0 moves
    // sx from 0 to 5.
    if (l < clip.left)
    {
        sx += clip.left - l;
        l = clip.left;
    }
    if (t < clip.top)
    {
        sy += clip.top - t;
        t = clip.top;
    }
    if (sx < 0)
    {
        l -= sx;
        sx = 0;
    }
    if (sy < 0)
    {
        t -= sy;
        sy = 0;
    }
    r = std::min<int64_t>(r, clip.right);
    b = std::min<int64_t>(b, clip.bottom);
    // The last source column read is sx + r - l; with sourceWidth 10, sx 4 and l 0, r ends at 5.
    if (r - l + sx >= sourceWidth)
        r = l + sourceWidth - sx - 1;
    if (b - t + sy >= sourceHeight)
        b = t + sourceHeight - sy - 1;
    dst = YRect{SaturateInt32(l), SaturateInt32(t), SaturateInt32(r), SaturateInt32(b)};
    srcPos = YPoint{SaturateInt32(sx), SaturateInt32(sy)};
    return r < l || b < t;
}

int64_t TruncSaturated(double value)
{
    constexpr double limit = double(int64_t(1) << 40);
    // Only NaN differs from itself, and clamp would pass it on to an undefined conversion.
    if (!(value == value))
        return 0;
    return int64_t(std::clamp(value, -limit, limit));
}

bool YStretchAxis::Clip(int64_t c0, int64_t c1, int32_t extent)
{
    // The negated comparison also catches NaN.
    if (d1 < d0 || !(s0 <= s1))
        return true;
    step = d0 == d1 ? 0.0f : (s1 - s0) / float(d1 - d0);
    const float inverse = step == 0.0f ? 0.0f : 1.0f / step;
    if (d0 < c0)
    {
        s0 += float(c0 - d0) * step;
        d0 = c0;
    }
    if (!(s0 == s0))
        return true;
    // With s0 = -2 and step 0.5, inverse is 2 and d0 moves right by 4.
    if (s0 < 0.0f)
    {
        d0 -= TruncSaturated(s0 * inverse);
        s0 = 0.0f;
    }
    if (d1 > c1)
    {
        s1 -= float(d1 - c1) * step;
        d1 = c1;
    }
    // Nothing at or beyond the source's end may be read, even with step 0.
    if (!(s0 < float(extent)))
        return true;
    if (!(s1 < float(extent)))
        d1 = std::min(d1, d0 + TruncSaturated((float(extent - 1) - s0) * inverse));
    return d1 < d0;
}

bool YBitmap::ClipBlit(YRect& dst, const YBitmapBase& source, YPoint& srcPos) const
{
    return ClipBlitTo(clip, dst, source.GetWidth(), source.GetHeight(), srcPos);
}
