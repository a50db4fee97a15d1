// Whole-bitmap operations: halving, colour adjustments through 8-bit HSV, and bleeding
// colours into transparent pixels (resampling, which stretches, lives in raster/). The colour adjustments work on the palette of an
// indexed bitmap and on the pixels of a 32-bit one.
#include "graphics/YBitmap.h"

#include "graphics/YColorHSV.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
uint8_t ClampByte(int64_t v)
{
    return uint8_t(std::clamp<int64_t>(v, 0, 255));
}

int32_t RoundToInt(double v)
{
    return int32_t(std::lrint(v));
}

// The colour of one 2 x 2 block: plain averages when all four are opaque, the upper-left
// colour when all are transparent, else the alpha-weighted average.
YColor HalveBlock(YColor a, YColor b, YColor c, YColor d)
{
    const uint32_t alphaSum = uint32_t(a.GetAlpha()) + b.GetAlpha() + c.GetAlpha() + d.GetAlpha();
    if (alphaSum == 4 * 255)
        return YColor::FromRGBA(uint8_t((a.GetRed() + b.GetRed() + c.GetRed() + d.GetRed()) >> 2),
                                uint8_t((a.GetGreen() + b.GetGreen() + c.GetGreen() + d.GetGreen()) >> 2),
                                uint8_t((a.GetBlue() + b.GetBlue() + c.GetBlue() + d.GetBlue()) >> 2), 255);
    if (alphaSum == 0)
        return YColor(a.value & 0x00FFFFFFu);
    const auto weighted = [&](auto channel) {
        return uint8_t((channel(a) * a.GetAlpha() + channel(b) * b.GetAlpha() + channel(c) * c.GetAlpha() +
                        channel(d) * d.GetAlpha()) /
                       alphaSum);
    };
    return YColor::FromRGBA(weighted([](YColor p) { return uint32_t(p.GetRed()); }),
                            weighted([](YColor p) { return uint32_t(p.GetGreen()); }),
                            weighted([](YColor p) { return uint32_t(p.GetBlue()); }), uint8_t(alphaSum >> 2));
}
} // namespace

void YBitmap::Halve(const YBitmap& source)
{
    const int32_t w = source.width / 2;
    const int32_t h = source.height / 2;
    if (source.indexed)
    {
        SetSizeIndexed(w, h);
        if (IsEmpty())
            return;
        std::copy(source.palette.get(), source.palette.get() + 256, palette.get());
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                indices[size_t(y) * size_t(w) + size_t(x)] =
                    source.indices[size_t(2 * y) * size_t(source.width) + size_t(2 * x)];
    }
    else
    {
        SetSize(w, h);
        if (IsEmpty() || !source.pixels)
            return;
        for (int32_t y = 0; y < h; ++y)
        {
            const YColor* upper = source.pixels + size_t(2 * y) * size_t(source.width);
            const YColor* lower = upper + source.width;
            YColor* target = pixels + size_t(y) * size_t(w);
            for (int32_t x = 0; x < w; ++x)
                target[x] = HalveBlock(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
        }
    }
    SetChanged(true);
}


void YBitmap::Invert()
{
    ChangeEveryColour([](YColor& c) { c.value ^= 0x00FFFFFFu; });
}

void YBitmap::InvertValue()
{
    ChangeEveryColour([](YColor& c) { c = InvertColorValue(c); });
}

void YBitmap::AdjustContrastBrightness(double contrast, double brightness)
{
    const int32_t c = RoundToInt(contrast * 255);
    const int32_t b = RoundToInt(brightness * 255);
    if (c == 255 && b == 0)
    {
        SetChanged(true);
        return;
    }
    ChangeEveryColour([&](YColor& colour) {
        const auto adjust = [&](int32_t channel) { return ClampByte(int64_t(c) * (channel - 127) / 255 + b + 127); };
        colour = YColor::FromRGBA(adjust(colour.GetRed()), adjust(colour.GetGreen()), adjust(colour.GetBlue()),
                                  colour.GetAlpha());
    });
}

void YBitmap::AdjustHSV(double hue, double saturation, double value)
{
    const int32_t h = RoundToInt(hue * 255);
    const int32_t s = RoundToInt(saturation * 255);
    const int32_t v = RoundToInt(value * 255);
    if (h == 0 && s == 0 && v == 0)
    {
        SetChanged(true);
        return;
    }
    ChangeEveryColour([&](YColor& colour) {
        uint8_t H = 0;
        uint8_t S = 0;
        uint8_t V = 0;
        RGBToHSV(colour, H, S, V);
        HSVToRGB(colour, uint8_t(H + h), ClampByte(int64_t(s + 256) * S / 256), ClampByte(int64_t(V) + v));
    });
}

void YBitmap::AdjustSaturation(int32_t offset, float factor)
{
    ChangeEveryColour([&](YColor& colour) {
        uint8_t H = 0;
        uint8_t S = 0;
        uint8_t V = 0;
        RGBToHSV(colour, H, S, V);
        const double scaled = std::clamp(double(S) * double(factor), -1e9, 1e9); // NaN and huge factors held
        HSVToRGB(colour, H, ClampByte(int64_t(offset) + int64_t(std::isnan(scaled) ? 0 : scaled)), V);
    });
}

void YBitmap::BleedIntoTransparent()
{
    if (indexed || IsEmpty())
        return;
    constexpr uint32_t Marker = 0x00FF0000u;
    const size_t count = size_t(width) * size_t(height);
    for (size_t i = 0; i < count; ++i)
        if (pixels[i].GetAlpha() == 0)
            pixels[i] = YColor(Marker);
    const auto at = [&](int32_t x, int32_t y) -> YColor& { return pixels[size_t(y) * size_t(width) + size_t(x)]; };
    const auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < width && y < height; };
    std::vector<YPoint> reached;
    constexpr int32_t Neighbours[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
        {
            if (at(x, y).GetAlpha() != 0)
                continue;
            const YColor* best = nullptr;
            for (const auto& n : Neighbours)
                if (inside(x + n[0], y + n[1]))
                {
                    const YColor& candidate = at(x + n[0], y + n[1]);
                    if (candidate.GetAlpha() != 0 && (!best || candidate.GetAlpha() > best->GetAlpha()))
                        best = &candidate;
                }
            if (!best)
                continue;
            uint32_t colour = best->value & 0x00FFFFFFu;
            if (colour == Marker) // never store the marker itself
                colour = 0x00FE0000u;
            at(x, y) = YColor(colour);
            reached.push_back(YPoint{x, y});
        }
    constexpr int32_t Diagonals[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (size_t taken = 0; taken < reached.size() && taken < count; ++taken)
    {
        const YPoint p = reached[taken];
        const YColor colour = at(p.x, p.y);
        for (const auto& d : Diagonals)
            if (inside(p.x + d[0], p.y + d[1]) && at(p.x + d[0], p.y + d[1]).value == Marker)
            {
                at(p.x + d[0], p.y + d[1]) = colour;
                reached.push_back(YPoint{p.x + d[0], p.y + d[1]});
            }
    }
}
