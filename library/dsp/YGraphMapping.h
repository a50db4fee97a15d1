#pragma once

#include "graphics/YRect.h"

#include <cstdint>

// What a graph layer's mapping reads of its editor: the plot rectangle in pixels and, per
// axis, the visible part of the full range as fractions 0..1 (the editor's zoom).
struct YGraphView
{
    YRect Plot;
    double StartX = 0.0, EndX = 1.0;
    double StartY = 0.0, EndY = 1.0;
};

// The mapping of one axis between values and pixels: a value v lies at the pixel
// origin + (v + offset) x scale, a pixel p at the value (p - origin) x inverse - offset.
// A view of no span or a plot of no extent leaves a mapping that is not usable: its
// scales are 0 (never infinite or NaN) and layers draw nothing with it.
struct YAxisMapping
{
    double Offset = 0.0;  // minus the value at the view's origin edge
    double Scale = 0.0;   // pixels per value unit
    double Inverse = 0.0; // value units per pixel
    int32_t Origin = 0;   // the pixel of the view's origin edge
    double ReciprocalRange = 0.0; // 1 / (maximum - minimum), 0 for an empty range
    double Minimum = 0.0, Maximum = 1.0;

    // From the value range, the zoom fractions when the axis follows the zoom (else the
    // whole range is shown), the origin pixel and the signed pixel extent of the view
    // (right - left for x, top - bottom for y, which is negative).
    void Update(double minimum, double maximum, bool followsZoom, double start, double end, int32_t origin,
                double extent);
    bool IsUsable() const { return Scale != 0.0; }
    double ToPixel(double value) const { return Origin + (value + Offset) * Scale; }
    double ToValue(double pixel) const { return (pixel - Origin) * Inverse - Offset; }
};
