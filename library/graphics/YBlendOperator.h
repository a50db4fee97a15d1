#pragma once

#include "graphics/YBlendMode.h"
#include "graphics/YColor.h"
#include "graphics/YColorHSV.h"
#include "graphics/YColorMix.h"

#include <algorithm>
#include <cstdint>

// The pixel operators of the blend modes: integer arithmetic on straight-alpha bytes.
// Every primitive visits its pixels with a weight w (0..255) and hands them to
// ApplyBlend<M>; primitives differ only in which pixels they visit and with what weight.

// Weight of the colour form: a colour's alpha scaled by a coverage byte.
constexpr uint32_t ColourWeight(uint32_t alpha, uint32_t coverage)
{
    return ((alpha + 1) * coverage) >> 8;
}

// Weight of the source form: a source pixel's alpha scaled by the blit's opacity.
constexpr uint32_t SourceWeight(YColor source, uint32_t opacity)
{
    return ((uint32_t(source.GetAlpha()) + 1) * opacity) >> 8;
}

namespace YBlendDetail
{
constexpr uint32_t Channel(uint32_t word, int shift)
{
    return (word >> shift) & 0xFF;
}

constexpr uint32_t Mult(uint32_t s, uint32_t d)
{
    return (s * (d + 1)) >> 8;
}

constexpr uint32_t Scr(uint32_t s, uint32_t d)
{
    return 255 - (((256 - d) * (255 - s)) >> 8);
}

// The per-channel result r of the modes that are mixed by w.
template <YBlendMode M>
constexpr uint32_t Result(uint32_t d, uint32_t s)
{
    using enum YBlendMode;
    if constexpr (M == AlphaBlend || M == Overlay)
        return s;
    else if constexpr (M == Combine)
        return d < 128 ? (((d + 1) * s) >> 7) & 0xFE : 255 - (((255 - s) * (512 - 2 * d)) >> 8);
    else if constexpr (M == Modulate)
        return ((d + 1) * s) >> 8;
    else if constexpr (M == Screen)
        return Scr(s, d);
    else if constexpr (M == ModulateScreen)
        return d == 0 ? Mult(s, d) : d == 255 ? Scr(s, d) : (Mult(s, d) * (255 - d) + Scr(s, d) * d) >> 8;
    else if constexpr (M == ScreenModulate)
        return d == 0 ? Scr(s, d) : d == 255 ? Mult(s, d) : (Mult(s, d) * d + Scr(s, d) * (255 - d)) >> 8;
    else if constexpr (M == Invert)
        return 255 - d;
    else if constexpr (M == Average)
        return (s + d) >> 1;
    else if constexpr (M == Min)
        return std::min(s, d);
    else if constexpr (M == Max)
        return std::max(s, d);
    else if constexpr (M == Difference)
        return s > d ? s - d : 0;
    else if constexpr (M == IncContrast)
    {
        const int32_t g = ((4335 - 16 * int32_t(s)) * (int32_t(d) - 127)) / 255;
        return uint32_t(std::clamp(g, -127, 128) + 127);
    }
    else if constexpr (M == DecContrast)
        return uint32_t(((int32_t(d) - 127) * int32_t(s)) / 255 + 127);
    else
        return s;
}

// The modes that compute a whole pixel t through hue, saturation and value.
template <YBlendMode M>
inline uint32_t HueResult(uint32_t d, uint32_t s)
{
    using enum YBlendMode;
    uint8_t hd, sd, vd, hs, ss, vs;
    RGBToHSV(YColor(d), hd, sd, vd);
    RGBToHSV(YColor(s), hs, ss, vs);
    YColor t;
    if constexpr (M == Color)
        HSVToRGB(t, hs, sd, vd);
    else if constexpr (M == ColorWithSaturation)
        HSVToRGB(t, hs, ss, vd);
    else if constexpr (M == ColorMulSaturation)
        HSVToRGB(t, hs, uint8_t(((uint32_t(ss) + 1) * sd) >> 8), vd);
    else if constexpr (M == CopyS)
        HSVToRGB(t, hd, ss, vd);
    else
        HSVToRGB(t, hd, sd, vs);
    return t.value;
}

template <YBlendMode M>
inline constexpr bool IsHueMode = M == YBlendMode::Color || M == YBlendMode::ColorWithSaturation ||
                                  M == YBlendMode::ColorMulSaturation || M == YBlendMode::CopyS ||
                                  M == YBlendMode::CopyV;
} // namespace YBlendDetail

// Combines the colour s into the pixel with the weight w by the operator of mode M
// (AlphaBlend..DarkenByContrast). Only the blue, green and red bytes of s are used.
template <YBlendMode M>
inline void ApplyBlend(YColor& pixel, YColor s, uint32_t w)
{
    using enum YBlendMode;
    using namespace YBlendDetail;
    static_assert(int32_t(M) >= YBlendModeFirst && int32_t(M) <= YBlendModeLast);
    const uint32_t d = pixel.value;
    if constexpr (M == Copy)
    {
        pixel.value = (s.value & 0x00FFFFFFu) | w << 24;
        return;
    }
    else if constexpr (M == Overlay || M == Average)
    {
        if ((d >> 24) == 0)
        {
            pixel.value = (s.value & 0x00FFFFFFu) | w << 24;
            return;
        }
    }
    if (w == 0)
        return;
    uint32_t out = d & 0xFF000000u;
    if constexpr (M == Overlay)
        out = std::min((d >> 24) + w, 255u) << 24;
    if constexpr (IsHueMode<M>)
        out |= MixColorWords(d, HueResult<M>(d, s.value), w) & 0x00FFFFFFu;
    else if constexpr (M == AlphaBlend || M == Overlay)
        out |= MixColorWords(d, s.value, w) & 0x00FFFFFFu;
    else if constexpr (M == Lighten || M == Darken)
    {
        const uint32_t maxD = std::max({Channel(d, 0), Channel(d, 8), Channel(d, 16)});
        const uint32_t maxS = std::max({Channel(s.value, 0), Channel(s.value, 8), Channel(s.value, 16)});
        uint32_t level;
        if constexpr (M == Lighten)
        {
            level = std::min(maxD + (((maxS + 1) * w) >> 8), 255u);
            if (maxD == 0)
            {
                pixel.value = out | level << 16 | level << 8 | level;
                return;
            }
        }
        else
        {
            const uint32_t k = (w * (256 - maxS)) >> 8;
            level = maxD > k ? maxD - k : 0;
            if (maxD == 0)
                return;
        }
        for (int shift = 0; shift < 24; shift += 8)
            out |= ((Channel(d, shift) * level) / maxD) << shift;
    }
    else
    {
        for (int shift = 0; shift < 24; shift += 8)
        {
            const uint32_t dc = Channel(d, shift);
            const uint32_t sc = Channel(s.value, shift);
            uint32_t r;
            if constexpr (M == Add)
                r = std::min(dc + (((sc + 1) * w) >> 8), 255u);
            else if constexpr (M == Subtract)
            {
                const uint32_t k = (w * (sc + 1)) >> 8;
                r = dc > k ? dc - k : 0;
            }
            else if constexpr (M == LightenByContrast)
            {
                const uint32_t g = (w * (sc + 1)) >> 8;
                r = g == 255 ? 255 : std::min((dc * 255) / (255 - g), 255u);
            }
            else if constexpr (M == DarkenByContrast)
            {
                const uint32_t k = (w * (256 - sc)) >> 8;
                r = (k == 255 || dc <= k) ? 0 : ((dc - k) * 255) / (255 - k);
            }
            else
                r = Result<M>(dc, sc);
            out |= r << shift;
        }
        if constexpr (M != Add && M != Subtract && M != LightenByContrast && M != DarkenByContrast)
            out = (d & 0xFF000000u) | (MixColorWords(d, out, w) & 0x00FFFFFFu);
    }
    pixel.value = out;
}
