#pragma once

#include "graphics/YBitmap.h"
#include "core/YSaturate.h"
#include "graphics/YGeometry.h"
#include "graphics/YRect.h"

#include <cmath>
#include <cstdint>

// Clipping shared by the blit walkers. Sums of coordinates are taken in 64 bits and
// floats become integers by saturating conversions, so any rectangle, position or
// angle (INT32_MIN/MAX, infinities, NaN) yields a block inside the clip and the source.

// The clip rectangle of a 32-bit target cut to its pixels; empty for a bitmap without
// 32-bit pixels.
YRect DrawableClip(const YBitmap& target);

// The rectangle cut to the clip; true when nothing is left.
bool ClipRectTo(const YRect& clip, YRect& rect);

// The one-to-one block clip of a blit from a source of sourceWidth x sourceHeight:
// the clip moves the source start along, a negative source start moves the destination
// start. True when nothing is left; dst and srcPos then hold no meaningful block.
bool ClipBlitTo(const YRect& clip, YRect& dst, int32_t sourceWidth, int32_t sourceHeight, YPoint& srcPos);

// A value truncated toward zero, saturated to +-2^40 (NaN gives 0): far outside any
// bitmap, yet safe to add to 32-bit coordinates in 64 bits.
int64_t TruncSaturated(double value);

// One stretched axis of the stretched blits: destination d0..d1 (inclusive) shows source
// positions s0..s1 (inclusive) in single precision. Computes the step, clips the
// destination to c0..c1 moving the source start along, drops destination pixels whose
// source position is negative or beyond the source's last pixel (extent - 1). A source
// start at or beyond the extent draws nothing, whatever the step. True when nothing is left.
struct YStretchAxis
{
    int64_t d0 = 0;
    int64_t d1 = -1;
    float s0 = 0;
    float s1 = 0;
    float step = 0;

    bool Clip(int64_t c0, int64_t c1, int32_t extent);
    // The source position of destination coordinate d: one product, one sum.
    float PositionAt(int64_t d) const { return float(d - d0) * step + s0; }
};
