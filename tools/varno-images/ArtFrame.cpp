/*
 * Builds shapes as signed-distance functions with a bounding box, and composites them, or a
 * rendered line of text, onto one band of rows in a bitmap. Paint samples a shape at each pixel
 * centre, turns the distance into coverage and passes it to Blend, which Text also uses; Fill
 * overwrites pixels directly. Coordinates are relative to the frame, and Fill and Blend add its
 * top row when they reach into the bitmap. Later calls cover earlier ones, so the order of
 * painting is part of the picture.
 */
#include "ArtFrame.h"

#include "ArtFont.h"
#include "graphics/YBitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Paint's coverage reaches zero half a pixel outside the outline, so this margin leaves a pixel to
// spare. A margin under 0.5 would cut off the soft rim.
constexpr double Edge = 1.5; // how far outside its outline a shape's smoothing reaches

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}
} // namespace

// t is not clamped here: 0 gives a, 1 gives b, and values outside that range extrapolate.
RGB Mix(RGB a, RGB b, double t)
{
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t};
}

// With y growing downwards, sine for x and minus cosine for y put 0 degrees at the top and 90 at
// the right: centre (100, 100), radius 50 and 90 degrees give (150, 100).
Point OnCircle(double cx, double cy, double radius, double degrees)
{
    return {cx + std::sin(Radians(degrees)) * radius, cy - std::cos(Radians(degrees)) * radius};
}

Shape RoundedBox(double left, double top, double right, double bottom, double radius)
{
    auto distance = [=](double x, double y) {
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        // Half sizes of the box shrunk by the radius; taking the radius off the distance to that
        // inner box rounds the corners.
        const double hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
        const double dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
        // The first term counts outside the inner box, the second inside it. For a box from 0 to
        // 20 with radius 4, the centre gives dx = dy = -6, so 0 - 6 - 4 = -10, its distance to the
        // edge.
        return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) + std::min(std::max(dx, dy), 0.0) - radius;
    };
    return {distance, left - Edge, top - Edge, right + Edge, bottom + Edge};
}

Shape Disc(double cx, double cy, double radius)
{
    return {[=](double x, double y) { return std::hypot(x - cx, y - cy) - radius; }, cx - radius - Edge,
            cy - radius - Edge, cx + radius + Edge, cy + radius + Edge};
}

Shape Ring(double cx, double cy, double radius, double halfWidth)
{
    const double outer = radius + halfWidth + Edge;
    return {[=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - halfWidth; }, cx - outer,
            cy - outer, cx + outer, cy + outer};
}

Shape Stroke(double x0, double y0, double x1, double y1, double halfWidth)
{
    auto distance = [=](double x, double y) {
        const double vx = x1 - x0, vy = y1 - y0;
        const double length = vx * vx + vy * vy;
        // Here length is the squared length. Clamping the projection to the segment makes the ends
        // round, and a line with equal ends becomes a disc instead of dividing by zero.
        const double t = length > 0 ? std::clamp(((x - x0) * vx + (y - y0) * vy) / length, 0.0, 1.0) : 0.0;
        return std::hypot(x - x0 - t * vx, y - y0 - t * vy) - halfWidth;
    };
    const double reach = halfWidth + Edge;
    return {distance, std::min(x0, x1) - reach, std::min(y0, y1) - reach, std::max(x0, x1) + reach,
            std::max(y0, y1) + reach};
}

Shape Arc(double cx, double cy, double radius, double halfWidth, double fromDegrees, double toDegrees)
{
    const Point from = OnCircle(cx, cy, radius, fromDegrees), to = OnCircle(cx, cy, radius, toDegrees);
    auto distance = [=](double x, double y) {
        // The swapped atan2 arguments give degrees clockwise from the top, matching OnCircle.
        const double angle = std::atan2(x - cx, cy - y) * 180.0 / std::numbers::pi;
        // The 720 keeps fmod's argument positive, as its result takes that sign. From -135, a
        // point at the top gives 855, which wraps to 135 degrees along the arc.
        const double along = std::fmod(angle - fromDegrees + 720.0, 360.0);
        if (along <= toDegrees - fromDegrees)
            return std::abs(std::hypot(x - cx, y - cy) - radius) - halfWidth;
        // Beyond the sweep the nearer end point decides, which forms the round ends.
        return std::min(std::hypot(x - from.x, y - from.y), std::hypot(x - to.x, y - to.y)) - halfWidth;
    };
    const double outer = radius + halfWidth + Edge;
    return {distance, cx - outer, cy - outer, cx + outer, cy + outer};
}

// Needs at least one x, y pair, because the box starts from the first corner.
Shape ConvexPolygon(std::vector<double> corners)
{
    const size_t count = corners.size() / 2;
    double area = 0;
    Shape shape{nullptr, corners[0], corners[1], corners[0], corners[1]};
    for (size_t i = 0; i < count; ++i)
    {
        const size_t j = (i + 1) % count;
        area += corners[2 * i] * corners[2 * j + 1] - corners[2 * j] * corners[2 * i + 1];
        shape.left = std::min(shape.left, corners[2 * i]);
        shape.right = std::max(shape.right, corners[2 * i]);
        shape.top = std::min(shape.top, corners[2 * i + 1]);
        shape.bottom = std::max(shape.bottom, corners[2 * i + 1]);
    }
    // The sum is twice the signed area; its sign tells the turning order, so that the inner side
    // of the edges is known for either order.
    const double turn = area > 0 ? 1.0 : -1.0;
    // The largest distance beyond an edge line: exact along the edges, close at the corners.
    shape.distance = [corners = std::move(corners), count, turn](double x, double y) {
        double distance = -1e9;
        for (size_t i = 0; i < count; ++i)
        {
            const size_t j = (i + 1) % count;
            const double ex = corners[2 * j] - corners[2 * i], ey = corners[2 * j + 1] - corners[2 * i + 1];
            // Positive on the inner side, hence the minus below. For the square (0,0), (10,0),
            // (10,10), (0,10), the point (5, 5) gives 50 on the first edge, and -50 / 10 = -5 is
            // its distance.
            const double outward = turn * (ex * (y - corners[2 * i + 1]) - ey * (x - corners[2 * i]));
            distance = std::max(distance, -outward / std::hypot(ex, ey));
        }
        return distance;
    };
    shape.left -= Edge;
    shape.top -= Edge;
    shape.right += Edge;
    shape.bottom += Edge;
    return shape;
}

// The maximum with the negated hole keeps points inside the first shape and outside the hole. The
// result never grows past the first shape, so its box still holds.
Shape Without(const Shape& shape, const Shape& hole)
{
    return {[a = shape.distance, b = hole.distance](double x, double y) { return std::max(a(x, y), -b(x, y)); },
            shape.left, shape.top, shape.right, shape.bottom};
}

// The frame keeps a reference, so the bitmap must outlive it.
ArtFrame::ArtFrame(YBitmap& bitmap, int32_t top, int32_t height) : bitmap(bitmap), top(top), height(height) {}

int32_t ArtFrame::Width() const
{
    return bitmap.GetWidth();
}

void ArtFrame::Paint(const Shape& shape, RGB colour, double opacity)
{
    // The named Shading type selects the other overload of Paint.
    const Shading plain = [colour](double, double) { return colour; };
    Paint(shape, plain, opacity);
}

void ArtFrame::Paint(const Shape& shape, const Shading& colour, double opacity)
{
    // Clipping to the frame lets shapes hang over its edges without touching the neighbouring
    // frames of the strip.
    const int32_t x0 = std::max(0, int32_t(std::floor(shape.left))),
                  x1 = std::min(Width(), int32_t(std::ceil(shape.right)));
    const int32_t y0 = std::max(0, int32_t(std::floor(shape.top))),
                  y1 = std::min(height, int32_t(std::ceil(shape.bottom)));
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
        {
            // A distance of -0.5 or less covers the pixel fully, 0 covers half of it and 0.5 or
            // more none.
            const double cover = std::clamp(0.5 - shape.distance(x + 0.5, y + 0.5), 0.0, 1.0) * opacity;
            if (cover > 0)
                Blend(x, y, colour(x + 0.5, y + 0.5), cover);
        }
}

void ArtFrame::Fill(const Shading& colour)
{
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < Width(); ++x)
        {
            const RGB c = colour(x + 0.5, y + 0.5);
            // Shadings may leave the range 0 to 255, for example by added grain, so each channel
            // is rounded and clamped before it is narrowed.
            bitmap.GetPixels()[size_t(top + y) * Width() + x] = YColor::FromRGBA(
                uint8_t(std::clamp(std::lround(c.red), 0L, 255L)), uint8_t(std::clamp(std::lround(c.green), 0L, 255L)),
                uint8_t(std::clamp(std::lround(c.blue), 0L, 255L)));
        }
}

void ArtFrame::Text(ArtFont& font, const char* utf8, double x, double capMiddle, RGB colour, Align align,
                    double opacity)
{
    const TextCoverage text = font.Render(utf8);
    // inkRight is inclusive, hence the 1. A line without ink gives a meaningless width here, but
    // then no pixel passes the cover test below.
    const double inkWidth = text.inkRight + 1 - text.inkLeft;
    const double left = align == Align::Left ? x : align == Align::Right ? x - inkWidth : x - inkWidth / 2;
    // Whole-pixel offsets keep the glyphs as crisp as the text output set them.
    const int32_t dx = int32_t(std::lround(left)) - text.inkLeft;
    // Centres the capitals, not the line box: CapTop 8 and Baseline 22 have their middle at 15, so
    // capMiddle 40 shifts the text by 25 rows.
    const int32_t dy = int32_t(std::lround(capMiddle - (font.CapTop() + font.Baseline()) / 2.0));
    for (int32_t row = 0; row < text.height; ++row)
        for (int32_t column = 0; column < text.width; ++column)
        {
            const uint8_t cover = text.cover[size_t(row) * text.width + column];
            const int32_t px = column + dx, py = row + dy;
            if (cover && px >= 0 && px < Width() && py >= 0 && py < height)
                Blend(px, py, colour, cover / 255.0 * opacity);
        }
}

// Does no bounds check, so callers must pass a position inside the frame. On a fully transparent
// pixel cover must be above zero, because the channels are divided by the resulting alpha.
void ArtFrame::Blend(int32_t x, int32_t y, RGB colour, double cover)
{
    YColor& pixel = bitmap.GetPixels()[size_t(top + y) * Width() + x];
    const double below = pixel.GetAlpha() / 255.0;
    // Source-over in straight alpha. Cover 0.5 on a transparent pixel gives out 0.5, and the
    // channel 200 * 0.5 / 0.5 stays 200, so soft edges on a clear ground keep their colour and do
    // not darken.
    const double out = cover + below * (1 - cover);
    auto channel = [&](double source, uint8_t target) {
        return uint8_t(std::clamp(std::lround((source * cover + target * below * (1 - cover)) / out), 0L, 255L));
    };
    pixel = YColor::FromRGBA(channel(colour.red, pixel.GetRed()), channel(colour.green, pixel.GetGreen()),
                             channel(colour.blue, pixel.GetBlue()), uint8_t(std::lround(out * 255)));
}
