/*
 * Draws small pictures of waveforms in two ways. DrawWaveMask computes one of four basic waves by
 * formula and writes it into an alpha mask, while DrawMenuIcon plots a ready table of samples into
 * a bitmap at the scale of the given control. Both lay a light fill between curve and middle line
 * first and put the solid outline on top.
 */
#include "editors/YSignalShapeIcons.h"

#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "raster/YDrawerToYBitmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// The picture keeps one pixel free at each side; the middle line lies between rows.
constexpr double MaskLeft = 1.0;
constexpr double MaskRight = YSignalShapeIcons::MaskWidth - 2.0;
// Dividing by 2.0 keeps the half: a mask 16 rows high would have its middle at 7.5 and an
// amplitude of 6, so the curve would run from 1.5 to 13.5.
constexpr double MaskMiddle = (YSignalShapeIcons::MaskHeight - 1) / 2.0;
constexpr double MaskAmplitude = MaskMiddle - 1.5;
// Outline samples per pixel, so that steep edges stay closed.
constexpr int32_t SamplesPerPixel = 4;

constexpr int32_t MenuIconWidth = 60;
constexpr int32_t MenuIconHeight = 40;
constexpr int32_t TableLength = 8192;

double MaskY(YSignalShapeIcons::Wave wave, double x)
{
    const double phase = (x - MaskLeft) / (MaskRight - MaskLeft);
    // The wave is subtracted because rows count downwards. The clamp matters for the last column,
    // whose centre lies half a pixel beyond MaskRight and would give a phase above 1.
    return MaskMiddle - YSignalShapeIcons::WaveValue(wave, std::clamp(phase, 0.0, 1.0)) * MaskAmplitude;
}
} // namespace

// Expects a phase from 0 to 1 and does not wrap it. The triangle goes 0, 1, 0, -1, 0 at each
// quarter; the saw rises to just below 1, jumps to -1 at 0.5 and climbs back to 0.
double YSignalShapeIcons::WaveValue(Wave wave, double phase)
{
    switch (wave)
    {
    case Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * phase);
    case Wave::Rectangle:
        return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle:
        return phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
    case Wave::Saw:
        return phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0;
    }
    return 0.0;
}

void YSignalShapeIcons::DrawWaveMask(YAlphaMask& mask, Wave wave)
{
    mask.SetSize(MaskWidth, MaskHeight);
    mask.SetSharp(true);
    // Fetched after SetSize, so that it refers to the buffer of the new size.
    uint8_t* coverage = mask.GetCoverage();
    // The light fill between the curve (at each column's centre) and the middle line.
    for (int32_t x = int32_t(MaskLeft); x <= int32_t(MaskRight); ++x)
    {
        const double y = MaskY(wave, x + 0.5);
        const int32_t from = int32_t(std::lround(std::min(y, MaskMiddle)));
        const int32_t to = int32_t(std::lround(std::max(y, MaskMiddle)));
        // The rows are limited to the mask because coverage is written directly by index.
        for (int32_t row = std::max(from, 0); row <= std::min(to, MaskHeight - 1); ++row)
            coverage[row * MaskWidth + x] = FillCoverage;
    }
    // The solid outline on top.
    const int32_t steps = int32_t(MaskRight - MaskLeft) * SamplesPerPixel;
    YPointF previous{MaskLeft, MaskY(wave, MaskLeft)};
    for (int32_t i = 1; i <= steps; ++i)
    {
        const double x = MaskLeft + (MaskRight - MaskLeft) * i / steps;
        YPointF a = previous;
        YPointF b{x, MaskY(wave, x)};
        // Saved before the call, so the next segment starts at the computed point whatever
        // AddLineF does with a and b.
        previous = b;
        mask.AddLineF(a, b, 255);
    }
}

// The table must hold at least TableLength samples, as its last entry is read.
void YSignalShapeIcons::DrawMenuIcon(YBitmap& bitmap, const float* table, YControl& context)
{
    YDrawerToYBitmap measure(nullptr, &context, &context.GetLook());
    // Setting the lowest bit makes both sizes odd, which gives the icon a true middle row: a
    // scaled height of 40 becomes 41, with centre 20 and amplitude 20, so 1 and -1 reach rows 0
    // and 40.
    const int32_t width = measure.ScaleX(MenuIconWidth) | 1;
    const int32_t height = measure.ScaleY(MenuIconHeight) | 1;
    bitmap.SetSize(width, height);
    YDrawerToYBitmap drawer(&bitmap, &context, &context.GetLook());
    YColor colour = drawer.GetStdColor(1);
    YColor clear = colour;
    clear.SetAlpha(0);
    // Copy mode writes the transparent colour into the bitmap; blending with alpha 0 would leave
    // the old pixels.
    drawer.FillRectangle(YRect{0, 0, width - 1, height - 1}, clear, YBlendMode::Copy);

    const int32_t centre = height / 2;
    const double amplitude = double((measure.ScaleY(MenuIconHeight) & ~1) / 2);
    YColor fill = colour;
    fill.SetAlpha(uint8_t(std::min((colour.GetAlpha() + 1) / 4, 64)));
    YPointArray points;
    // The outline starts with the table's last sample and ends with its first at x = width, so it
    // runs on into the neighbouring periods at both edges.
    points.Add(YPointF{0.0, centre - table[TableLength - 1] * amplitude});
    for (int32_t x = 0; x < width; ++x)
    {
        // Spreads the table over the width: at 61 columns, column 30 reads entry 4029. The modulo
        // keeps an index rounded up to 8192 inside the table.
        const int32_t k = int32_t(std::lround(double(x) * TableLength / width)) % TableLength;
        const double y = centre - table[k] * amplitude;
        points.Add(YPointF{double(x), y});
        const int32_t rounded = int32_t(std::lround(y));
        drawer.FillRectangle(YRect{x, std::min(rounded, centre), x, std::max(rounded, centre)}, fill,
                             YBlendMode::Overlay);
    }
    points.Add(YPointF{double(width), centre - table[0] * amplitude});
    colour.SetAlpha(255);
    drawer.PolyLineF(points, YLinePaint{colour, 1, int32_t(YBlendMode::Overlay)}, YPoint{0, 0});
}
