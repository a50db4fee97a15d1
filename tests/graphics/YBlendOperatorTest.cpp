#include "graphics/YBitmap.h"
#include "graphics/YBlendOperator.h"
#include "graphics/YColorHSV.h"
#include "raster/YBlendModeNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace
{
using enum YBlendMode;

// --- The double-precision reference: every formula written out with floor for >> 8 and
// trunc for integer division.
double Shr8(double v)
{
    return std::floor(v / 256.0);
}

double Div(double a, double b)
{
    return std::trunc(a / b);
}

double Mix(double d, double r, double w)
{
    return w == 0 ? d : w == 255 ? r : Shr8(d * (255 - w) + r * w);
}

struct Hsv
{
    double h, s, v;
};

Hsv ReferenceToHsv(const std::array<double, 3>& bgr)
{
    const double b = bgr[0], g = bgr[1], r = bgr[2];
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high == low)
        return {0, 0, high};
    const double d = high - low;
    double h = r == high ? Div((g - b) * 255, 6 * d) : g == high ? 85 + Div((b - r) * 255, 6 * d)
                                                                   : 170 + Div((r - g) * 255, 6 * d);
    h = std::fmod(h + 256, 256);
    return {h, Div(d * 255, high), high};
}

std::array<double, 3> ReferenceFromHsv(Hsv c)
{
    if (c.s == 0)
        return {c.v, c.v, c.v};
    const double t = c.h * 6, sector = std::floor(t / 256), f = t - sector * 256;
    const double p = Shr8((255 - c.s) * (c.v + 1));
    const double q = Shr8((255 - Shr8((c.s + 1) * f)) * (c.v + 1));
    const double u = Shr8((255 - Shr8((c.s + 1) * (255 - f))) * (c.v + 1));
    const double v = c.v;
    const std::array<std::array<double, 3>, 6> rgb{{{v, u, p}, {q, v, p}, {p, v, u}, {p, q, v}, {u, p, v}, {v, p, q}}};
    const auto& x = rgb[size_t(sector)];
    return {x[2], x[1], x[0]};
}

// The expected pixel (blue, green, red, alpha) for mode m.
std::array<double, 4> Reference(YBlendMode m, std::array<double, 4> d, std::array<double, 3> s, double w)
{
    std::array<double, 4> out = d;
    const double dA = d[3];
    if (m == Copy || ((m == Overlay || m == Average) && dA == 0))
        return {s[0], s[1], s[2], w};
    if (w == 0)
        return d;
    const double maxD = std::max({d[0], d[1], d[2]}), maxS = std::max({s[0], s[1], s[2]});
    if (m >= Color && m <= CopyV)
    {
        const Hsv hd = ReferenceToHsv({d[0], d[1], d[2]}), hs = ReferenceToHsv(s);
        Hsv t{};
        switch (m)
        {
        case Color: t = {hs.h, hd.s, hd.v}; break;
        case ColorWithSaturation: t = {hs.h, hs.s, maxD}; break;
        case ColorMulSaturation: t = {hs.h, Shr8((hs.s + 1) * hd.s), maxD}; break;
        case CopyS: t = {hd.h, hs.s, hd.v}; break;
        default: t = {hd.h, hd.s, hs.v}; break;
        }
        const auto rgb = ReferenceFromHsv(t);
        for (int c = 0; c < 3; ++c)
            out[c] = Mix(d[c], rgb[c], w);
        return out;
    }
    if (m == Lighten)
    {
        const double l = std::min(maxD + Shr8((maxS + 1) * w), 255.0);
        for (int c = 0; c < 3; ++c)
            out[c] = maxD > 0 ? Div(d[c] * l, maxD) : l;
        return out;
    }
    if (m == Darken)
    {
        const double mm = std::max(maxD - Shr8(w * (256 - maxS)), 0.0);
        for (int c = 0; c < 3; ++c)
            out[c] = maxD > 0 ? Div(d[c] * mm, maxD) : d[c];
        return out;
    }
    for (int c = 0; c < 3; ++c)
    {
        const double dc = d[c], sc = s[c];
        const double mult = Shr8(sc * (dc + 1)), scr = 255 - Shr8((256 - dc) * (255 - sc));
        switch (m)
        {
        case AlphaBlend: out[c] = Mix(dc, sc, w); break;
        case Combine:
            out[c] = Mix(dc, dc < 128 ? double(int(Div((dc + 1) * sc, 128)) & 0xFE) : 255 - Shr8((255 - sc) * (512 - 2 * dc)), w);
            break;
        case Modulate: out[c] = Mix(dc, Shr8((dc + 1) * sc), w); break;
        case Screen: out[c] = Mix(dc, scr, w); break;
        case ModulateScreen:
            out[c] = Mix(dc, dc == 0 ? mult : dc == 255 ? scr : Shr8(mult * (255 - dc) + scr * dc), w);
            break;
        case ScreenModulate:
            out[c] = Mix(dc, dc == 0 ? scr : dc == 255 ? mult : Shr8(mult * dc + scr * (255 - dc)), w);
            break;
        case Overlay: out[c] = Mix(dc, sc, w); break;
        case Invert: out[c] = Mix(dc, 255 - dc, w); break;
        case Add: out[c] = std::min(dc + Shr8((sc + 1) * w), 255.0); break;
        case Subtract: out[c] = std::max(dc - Shr8(w * (sc + 1)), 0.0); break;
        case Average: out[c] = Mix(dc, Shr8((sc + dc) * 128), w); break;
        case Min: out[c] = Mix(dc, std::min(sc, dc), w); break;
        case Max: out[c] = Mix(dc, std::max(sc, dc), w); break;
        case Difference: out[c] = Mix(dc, sc > dc ? sc - dc : 0, w); break;
        case IncContrast:
            out[c] = Mix(dc, std::clamp(Div((4335 - 16 * sc) * (dc - 127), 255), -127.0, 128.0) + 127, w);
            break;
        case DecContrast: out[c] = Mix(dc, Div((dc - 127) * sc, 255) + 127, w); break;
        case LightenByContrast:
        {
            const double g = Shr8(w * (sc + 1));
            out[c] = g == 255 ? 255 : std::min(Div(dc * 255, 255 - g), 255.0);
            break;
        }
        case DarkenByContrast:
        {
            const double k = Shr8(w * (256 - sc));
            out[c] = (k == 255 || dc <= k) ? 0 : Div((dc - k) * 255, 255 - k);
            break;
        }
        default: ADD_FAILURE(); break;
        }
    }
    if (m == Overlay)
        out[3] = std::min(dA + w, 255.0);
    return out;
}

YColor FromChannels(const std::array<double, 4>& c)
{
    return YColor::FromRGBA(uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0]), uint8_t(c[3]));
}

template <YBlendMode M>
YColor Blend(YColor d, YColor s, uint32_t w)
{
    ApplyBlend<M>(d, s, w);
    return d;
}

// The operator of a mode chosen at run time, for the table test.
YColor BlendAny(YBlendMode mode, YColor d, YColor s, uint32_t w)
{
    switch (mode)
    {
#define Y_CASE(name)                                                                                             \
    case name: return Blend<name>(d, s, w);
        Y_FOR_EACH_BLEND_MODE(Y_CASE)
#undef Y_CASE
    default: return d;
    }
}

constexpr std::array<uint8_t, 6> kValues{0, 1, 127, 128, 254, 255};

TEST(YBlendOperator, EveryModeMatchesTheDoubleReference)
{
    int checked = 0;
    for (int32_t mode = YBlendModeFirst; mode <= YBlendModeLast; ++mode)
        for (uint8_t w : kValues)
            for (uint8_t dA : {0, 128, 255})
                for (size_t i = 0; i < kValues.size(); ++i)
                    for (size_t j = 0; j < kValues.size(); ++j)
                    {
                        // Each channel value meets each other one, with the other channels
                        // rotated through the set so that hue and maximum vary too.
                        const std::array<double, 4> d{double(kValues[i]), double(kValues[(i + 1) % 6]),
                                                      double(kValues[(i + 3) % 6]), double(dA)};
                        const std::array<double, 3> s{double(kValues[j]), double(kValues[(j + 2) % 6]),
                                                      double(kValues[(j + 5) % 6])};
                        const YColor expected = FromChannels(Reference(YBlendMode(mode), d, s, w));
                        const YColor got = BlendAny(YBlendMode(mode), FromChannels(d),
                                                    FromChannels({s[0], s[1], s[2], 77}), w);
                        ASSERT_EQ(got.value, expected.value)
                            << GetBlendModeName(YBlendMode(mode)) << " w " << int(w) << " d " << std::hex
                            << FromChannels(d).value << " s " << FromChannels({s[0], s[1], s[2], 77}).value;
                        ++checked;
                    }
    EXPECT_EQ(checked, 26 * 6 * 3 * 36);
}

TEST(YBlendOperator, WorkedExamples)
{
    const YColor white = YColor(0xFFFFFFFFu);
    const auto grey = [](uint8_t v, uint8_t a = 255) { return YColor::FromRGBA(v, v, v, a); };
    // A white colour at coverage 128 on white: 254 in each channel.
    EXPECT_EQ(Blend<AlphaBlend>(white, white, ColourWeight(255, 128)).value, 0xFFFEFEFEu);
    EXPECT_EQ(Blend<Combine>(grey(127), white, 255).GetRed(), 254);
    EXPECT_EQ(Blend<Combine>(grey(128), white, 255).GetRed(), 255);
    EXPECT_EQ(Blend<Combine>(grey(255), grey(0), 255).GetRed(), 254);
    EXPECT_EQ(Blend<ModulateScreen>(grey(128), grey(0), 255).GetRed(), 64);
    EXPECT_EQ(Blend<ScreenModulate>(grey(1), grey(255), 255).GetRed(), 253);
    EXPECT_EQ(Blend<IncContrast>(grey(128), grey(0), 255).GetRed(), 144);
    EXPECT_EQ(Blend<IncContrast>(grey(120), grey(0), 255).GetRed(), 8);
    EXPECT_EQ(Blend<IncContrast>(grey(135), grey(0), 255).GetRed(), 255);
    EXPECT_EQ(Blend<DecContrast>(grey(3), grey(0), 255).GetRed(), 127);
    EXPECT_EQ(Blend<Difference>(grey(100), grey(150), 255).GetRed(), 50);
    EXPECT_EQ(Blend<Difference>(grey(150), grey(100), 255).GetRed(), 0);
    EXPECT_EQ(Blend<Lighten>(YColor::FromRGBA(0, 50, 100, 9), grey(100), 255).value,
              YColor::FromRGBA(0, 100, 200, 9).value);
    EXPECT_EQ(Blend<Lighten>(grey(0, 7), white, 255).value, grey(255, 7).value);
    EXPECT_EQ(Blend<Darken>(YColor(0xFF123456u), grey(0), 255).value, 0xFF000000u);
    EXPECT_EQ(Blend<Darken>(YColor(0xFF123456u), white, 255).value, 0xFF123456u);
    // Overlay: alpha 200 with colour alpha 100 at full coverage gives 255; transparent
    // pixels take the colour with alpha w.
    EXPECT_EQ(Blend<Overlay>(grey(10, 200), grey(0), ColourWeight(100, 255)).GetAlpha(), 255);
    EXPECT_EQ(Blend<Overlay>(grey(10, 0), grey(90), 60).value, grey(90, 60).value);
    // Weight 0 changes nothing but in Copy, and Overlay and Average on transparent pixels.
    EXPECT_EQ(Blend<Copy>(grey(10), grey(90), 0).value, grey(90, 0).value);
    EXPECT_EQ(Blend<Average>(grey(10, 0), grey(90), 0).value, grey(90, 0).value);
    EXPECT_EQ(Blend<Average>(grey(10, 1), grey(90), 0).value, grey(10, 1).value);
}

TEST(YBlendOperator, Weights)
{
    EXPECT_EQ(ColourWeight(255, 255), 255u);
    EXPECT_EQ(ColourWeight(0, 200), 0u);
    EXPECT_EQ(ColourWeight(200, 0), 0u);
    EXPECT_EQ(ColourWeight(127, 255), 127u);
    EXPECT_EQ(ColourWeight(1, 255), 1u);
    EXPECT_EQ(ColourWeight(128, 200), 100u);
    EXPECT_EQ(ColourWeight(255, 128), 128u);
}

// The source form equals the colour form with the source pixel as colour and the
// opacity as coverage, in every mode.
TEST(YBlendOperator, SourceFormIsColourFormWithOpacityAsCoverage)
{
    YBitmap viaColour(6, 1), viaSource(6, 1);
    const auto check = [&]<YBlendMode M>(std::integral_constant<YBlendMode, M>) {
        for (uint8_t opacity : kValues)
            for (int32_t x = 0; x < 6; ++x)
            {
                const YColor target = YColor::FromRGBA(kValues[x], 40, 200, x == 0 ? 0 : 150);
                const YColor source = YColor::FromRGBA(90, kValues[5 - x], 3, kValues[(x + 2) % 6]);
                viaColour.GetPixels()[x] = viaSource.GetPixels()[x] = target;
                viaColour.BlendPixel<M>(source, x, 0, opacity);
                YColor copy = source;
                viaSource.BlendSourcePixel<M>(YColor(uint32_t(opacity) << 24 | 0xFFFFFFu), x, 0, copy);
                ASSERT_EQ(viaColour.GetPixels()[x].value, viaSource.GetPixels()[x].value) << GetBlendModeName(M);
                EXPECT_EQ(copy.GetAlpha(), SourceWeight(source, opacity));
            }
    };
#define Y_CHECK(name) check(std::integral_constant<YBlendMode, name>{});
    Y_FOR_EACH_BLEND_MODE(Y_CHECK)
#undef Y_CHECK
}

TEST(YBlendOperator, Names)
{
    EXPECT_STREQ(GetBlendModeName(None), "None");
    EXPECT_STREQ(GetBlendModeName(ColorMulSaturation), "ColorMulSaturation");
    EXPECT_STREQ(GetBlendModeName(DarkenByContrast), "DarkenByContrast");
    EXPECT_EQ(GetBlendModeName(YBlendMode(27)), nullptr);
    EXPECT_EQ(GetBlendModeName(YBlendMode(-1)), nullptr);
}

TEST(YColorHSV, Conversions)
{
    uint8_t h, s, v;
    RGBToHSV(YColor::FromRGBA(100, 100, 100), h, s, v);
    EXPECT_EQ(std::tuple(h, s, v), std::tuple(0, 0, 100));
    RGBToHSV(YColor::FromRGBA(0, 255, 0), h, s, v);
    EXPECT_EQ(std::tuple(h, s, v), std::tuple(85, 255, 255));
    RGBToHSV(YColor::FromRGBA(0, 0, 255), h, s, v);
    EXPECT_EQ(h, 170);
    RGBToHSV(YColor::FromRGBA(255, 0, 255), h, s, v);
    EXPECT_EQ(h, 214);
    YColor c(0x12000000u);
    HSVToRGB(c, 77, 0, 99);
    EXPECT_EQ(c.value, 0x12636363u);
}
} // namespace
