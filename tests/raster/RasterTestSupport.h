#pragma once

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"

#include <gtest/gtest.h>

class YDrawerToYBitmap;

#include <cstdint>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

// One pixel as a walker hands it to its sink: target position, the source colour (or
// the coverage, for masks) and the weight.
struct RecordedPixel
{
    int32_t x = 0;
    int32_t y = 0;
    uint32_t source = 0;
    uint32_t weight = 0;

    bool operator==(const RecordedPixel&) const = default;
};

// A sink that records instead of drawing.
struct RecordingSink
{
    std::vector<RecordedPixel> pixels;

    void Pixel(int32_t x, int32_t y, YColor source, uint32_t weight) { pixels.push_back({x, y, source.value, weight}); }
    void SourceRow(int32_t x, int32_t y, const YColor* source, int32_t count, uint32_t opacity)
    {
        for (int32_t i = 0; i < count; ++i)
            pixels.push_back({x + i, y, source[i].value, SourceWeight(source[i], opacity)});
    }
    void MaskRow(int32_t x, int32_t y, const uint8_t* coverage, int32_t count, YColor colour)
    {
        for (int32_t i = 0; i < count; ++i)
            pixels.push_back({x + i, y, coverage[i], ColourWeight(colour.GetAlpha(), coverage[i])});
    }
    void ColourRow(int32_t x, int32_t y, int32_t count, YColor colour)
    {
        for (int32_t i = 0; i < count; ++i)
            pixels.push_back({x + i, y, 255, ColourWeight(colour.GetAlpha(), 255)});
    }
};

// A sink that draws pixel by pixel through the scalar operator, whatever the rows: the
// plain reference of every per-mode routine.
template <YBlendMode M>
struct ScalarSink
{
    YBitmap& target;

    void Pixel(int32_t x, int32_t y, YColor source, uint32_t weight)
    {
        ApplyBlend<M>(target.GetPixels()[size_t(y) * size_t(target.GetWidth()) + size_t(x)], source, weight);
    }
    void SourceRow(int32_t x, int32_t y, const YColor* source, int32_t count, uint32_t opacity)
    {
        for (int32_t i = 0; i < count; ++i)
            Pixel(x + i, y, source[i], SourceWeight(source[i], opacity));
    }
    void MaskRow(int32_t x, int32_t y, const uint8_t* coverage, int32_t count, YColor colour)
    {
        for (int32_t i = 0; i < count; ++i)
            Pixel(x + i, y, colour, ColourWeight(colour.GetAlpha(), coverage[i]));
    }
    void ColourRow(int32_t x, int32_t y, int32_t count, YColor colour)
    {
        for (int32_t i = 0; i < count; ++i)
            Pixel(x + i, y, colour, ColourWeight(colour.GetAlpha(), 255));
    }
};

// A source whose pixel (x, y) is blue x, green y, red 0x5A and the given alpha, so that a
// recorded colour names the source pixel it came from.
inline void MakeCoordinateBitmap(YBitmap& bitmap, int32_t width, int32_t height, uint8_t alpha = 255)
{
    bitmap.SetSize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.GetPixels()[y * width + x] = YColor::FromRGBA(0x5A, uint8_t(y), uint8_t(x), alpha);
}

inline int32_t SourceX(const RecordedPixel& p)
{
    return int32_t(p.source & 0xFF);
}

inline int32_t SourceY(const RecordedPixel& p)
{
    return int32_t(p.source >> 8 & 0xFF);
}

// A bitmap of pseudo-random pixels (alpha included) from the seed.
void MakeNoiseBitmap(YBitmap& bitmap, int32_t width, int32_t height, uint32_t seed);

// Two copies of one noise bitmap under one clip: a per-mode routine draws into viaRoutine,
// its walker through a ScalarSink into viaWalker, and the two must come out the same.
class RoutineWalkerFixture : public ::testing::Test
{
protected:
    RoutineWalkerFixture(int32_t width, int32_t height, uint32_t seed, YRect clip)
        : clip(clip), m_Width(width), m_Height(height), m_Seed(seed)
    {
    }

    // Both bitmaps back to the noise, clipped.
    void Reset();
    // Both hold the same pixels (a fatal failure names the family and the mode).
    void ExpectSame(const char* family, YBlendMode mode);

    YBitmap viaRoutine, viaWalker;
    const YRect clip;

private:
    const int32_t m_Width, m_Height;
    const uint32_t m_Seed;
};

// The sheets' picture, 40 x 40: a colour ramp (red along x, green along y) on an opaque
// disc with a half-transparent rim and transparent corners.
void MakeSheetPicture(YBitmap& picture);

// The sheets' mask, 40 x 40: coverage rising along x.
void MakeSheetRamp(YAlphaMask& ramp);

// One draw of the extreme-geometry check: a rectangle whose coordinates include the
// integer limits, a blend mode, and the check's random source for the draw's other values.
struct ExtremeDraw
{
    YDrawerToYBitmap& drawer;
    int call;
    YRect rect;
    YBlendMode mode;
    std::mt19937& engine;
    // A coordinate as the rectangle's are chosen: mostly near the bitmap, a third of them
    // the integer limits, their neighbours, the square-root bounds, -1 and 0.
    int32_t Coordinate() const;
};

// Draws calls shapes into 24 x 24 noise bitmaps under random clips of up to 8 x 8 pixels;
// a fatal failure names the call that wrote a pixel outside the clip.
void ExpectExtremeDrawsStayInsideTheClip(uint32_t seed, int calls, const std::function<void(const ExtremeDraw&)>& draw);
