#pragma once

// Drawing on one frame of a film strip for VARNO's editor images: shapes as signed
// distances (one pixel of edge smoothing), colours in straight alpha, and text set with
// the library's own text output on a font file.
#include <cstdint>
#include <functional>
#include <vector>

class ArtFont;
class YBitmap;

struct RGB
{
    double red, green, blue;
};

RGB Mix(RGB a, RGB b, double t);
// A colour given as 0xRRGGBB.
constexpr RGB Hex(uint32_t rgb)
{
    return {double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF), double(rgb & 0xFF)};
}

// A shape: its signed distance in pixels (negative inside) and the box outside which it
// covers nothing, so that painting visits only that box.
struct Shape
{
    std::function<double(double x, double y)> distance;
    double left, top, right, bottom;
};

Shape RoundedBox(double left, double top, double right, double bottom, double radius);
Shape Disc(double cx, double cy, double radius);
// A circle line of the width 2 * halfWidth.
Shape Ring(double cx, double cy, double radius, double halfWidth);
// A thick line from (x0, y0) to (x1, y1) with round ends.
Shape Stroke(double x0, double y0, double x1, double y1, double halfWidth);
// A thick circle line with round ends from one angle to a larger one, in degrees
// clockwise from the top (the way a knob turns).
Shape Arc(double cx, double cy, double radius, double halfWidth, double fromDegrees, double toDegrees);
// A convex polygon of the corners (x0, y0, x1, y1, ...), in either turning order.
Shape ConvexPolygon(std::vector<double> corners);
// What the first shape covers outside the second.
Shape Without(const Shape& shape, const Shape& hole);

// The point at an angle (degrees clockwise from the top) on a circle.
struct Point
{
    double x, y;
};
Point OnCircle(double cx, double cy, double radius, double degrees);

enum class Align
{
    Left,
    Centre,
    Right
};

// One frame of a bitmap: the rows top .. top + height - 1.
class ArtFrame
{
public:
    using Shading = std::function<RGB(double x, double y)>;

    ArtFrame(YBitmap& bitmap, int32_t top, int32_t height);

    int32_t Width() const;
    int32_t Height() const { return height; }

    // Composites the colour over the frame where the shape covers it.
    void Paint(const Shape& shape, RGB colour, double opacity = 1.0);
    void Paint(const Shape& shape, const Shading& colour, double opacity = 1.0);
    // Makes every pixel of the frame the opaque colour of its place.
    void Fill(const Shading& colour);
    // Sets a line of text: its ink starts, centres or ends at x, and the middle of its
    // capital letters lies on capMiddle.
    void Text(ArtFont& font, const char* utf8, double x, double capMiddle, RGB colour, Align align = Align::Centre,
              double opacity = 1.0);

private:
    void Blend(int32_t x, int32_t y, RGB colour, double cover);

    YBitmap& bitmap;
    int32_t top;
    int32_t height;
};
