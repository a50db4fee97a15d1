// Whole-bitmap operations: halving, colour adjustments through 8-bit HSV, and bleeding
// colours into transparent pixels (resampling, which stretches, lives in raster/). The colour adjustments work on the palette of an
// indexed bitmap and on the pixels of a 32-bit one.
#include "graphics/YBitmap.h"

#include "graphics/YColorHSV.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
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

// Four 2 x 2 blocks at a time from two rows of eight pixels each: the alpha-weighted
// average of each block's colours and the mean of its alphas, or its upper-left colour
// when all four are transparent. Opaque blocks come out as plain averages, because the
// weighted sums are then 255 times the plain ones. A weighted sum n (below 2^18) over an
// alpha sum d (1 .. 1020) is the truncated float quotient n / d: a whole quotient comes out
// exact, any other lies at least 1 / d below the next integer, far beyond the float
// division's error (2^-24 of at most 255).
__m128i HalveFourBlocks(const YColor* upper, const YColor* lower)
{
    const auto load = [](const YColor* p) { return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); };
    const __m128 u0 = load(upper), u1 = load(upper + 4), l0 = load(lower), l1 = load(lower + 4);
    const __m128i corners[4] = {_mm_castps_si128(_mm_shuffle_ps(u0, u1, _MM_SHUFFLE(2, 0, 2, 0))),
                                _mm_castps_si128(_mm_shuffle_ps(u0, u1, _MM_SHUFFLE(3, 1, 3, 1))),
                                _mm_castps_si128(_mm_shuffle_ps(l0, l1, _MM_SHUFFLE(2, 0, 2, 0))),
                                _mm_castps_si128(_mm_shuffle_ps(l0, l1, _MM_SHUFFLE(3, 1, 3, 1)))};
    const __m128i low16 = _mm_set1_epi32(0xFFFF);
    __m128i alphaSum = _mm_setzero_si128(), blue = alphaSum, green = alphaSum, red = alphaSum;
    for (const __m128i p : corners)
    {
        // Channel times alpha in 16-bit halves: blue with red, green alone (255 * 255 fits).
        const __m128i alpha = _mm_srli_epi32(p, 24);
        const __m128i alphas = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i blueRed = _mm_mullo_epi16(_mm_and_si128(p, _mm_set1_epi32(0x00FF00FF)), alphas);
        alphaSum = _mm_add_epi32(alphaSum, alpha);
        blue = _mm_add_epi32(blue, _mm_and_si128(blueRed, low16));
        red = _mm_add_epi32(red, _mm_srli_epi32(blueRed, 16));
        green = _mm_add_epi32(green, _mm_mullo_epi16(_mm_and_si128(_mm_srli_epi32(p, 8), _mm_set1_epi32(0xFF)), alphas));
    }
    const __m128i clear = _mm_cmpeq_epi32(alphaSum, _mm_setzero_si128());
    const __m128 divisor = _mm_cvtepi32_ps(_mm_sub_epi32(alphaSum, clear)); // 1 where clear: no division by 0
    const auto quotient = [&](__m128i sum) {
        return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(sum), divisor));
    };
    const __m128i mixed = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(alphaSum, 2), 24),
                                                    _mm_slli_epi32(quotient(red), 16)),
                                       _mm_or_si128(_mm_slli_epi32(quotient(green), 8), quotient(blue)));
    return _mm_or_si128(_mm_andnot_si128(clear, mixed),
                        _mm_and_si128(clear, _mm_and_si128(corners[0], _mm_set1_epi32(0x00FFFFFF))));
}

// One row of w blocks: four at a time, the last ones from copies padded to four.
void HalveRow(const YColor* upper, const YColor* lower, YColor* target, int32_t w)
{
    int32_t x = 0;
    for (; x + 4 <= w; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), HalveFourBlocks(upper + 2 * x, lower + 2 * x));
    if (x == w)
        return;
    YColor upperRest[8] = {}, lowerRest[8] = {}, result[4];
    std::copy(upper + 2 * x, upper + 2 * w, upperRest);
    std::copy(lower + 2 * x, lower + 2 * w, lowerRest);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(result), HalveFourBlocks(upperRest, lowerRest));
    std::copy(result, result + (w - x), target + x);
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
        if (!source.pixels) // a size without pixels gives the white bitmap of half that size
        {
            SetSize(w, h);
            return;
        }
        SetSizeForOverwrite(w, h);
        if (IsEmpty())
            return;
        for (int32_t y = 0; y < h; ++y)
        {
            const YColor* upper = source.pixels + size_t(2 * y) * size_t(source.width);
            HalveRow(upper, upper + source.width, pixels + size_t(y) * size_t(w), w);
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
    const auto at = [&](int32_t x, int32_t y) -> YColor& { return pixels[size_t(y) * size_t(width) + size_t(x)]; };
    const auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < width && y < height; };
    // Each transparent pixel takes the colour of its most opaque visible neighbour (the
    // first of them in this order), or the marker when it has none. Visible pixels never
    // change here, so the rows are walked in memory order; the pixels reached are then
    // listed column by column, the order the spreading below takes them in.
    constexpr int32_t Neighbours[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
    std::vector<YPoint> found;
    std::vector<size_t> columnStarts(size_t(width) + 1);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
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
            {
                at(x, y) = YColor(Marker);
                continue;
            }
            uint32_t colour = best->value & 0x00FFFFFFu;
            if (colour == Marker) // never store the marker itself
                colour = 0x00FE0000u;
            at(x, y) = YColor(colour);
            found.push_back(YPoint{x, y});
            ++columnStarts[size_t(x) + 1];
        }
    for (size_t x = 1; x <= size_t(width); ++x)
        columnStarts[x] += columnStarts[x - 1];
    std::vector<YPoint> reached(found.size());
    for (const YPoint p : found)
        reached[columnStarts[size_t(p.x)]++] = p;
    const size_t count = size_t(width) * size_t(height);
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
