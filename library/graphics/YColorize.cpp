#include "graphics/YColorize.h"

#include "core/YHashedString.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorHSV.h"
#include "graphics/YColorText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
constexpr double Tolerance = 1e-10;
constexpr const char* AlgorithmNames[] = {"Full brightness", "Linear brightness", "Brightness only saturated"};

bool IsSignificant(double value)
{
    return std::fabs(value) >= Tolerance;
}

int32_t FindAlgorithm(const std::string& name)
{
    for (int32_t i = 0; i < 3; ++i)
    {
        const std::string candidate = AlgorithmNames[i];
        if (candidate.size() == name.size() &&
            std::equal(candidate.begin(), candidate.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return i;
    }
    return 0;
}

// Mixes the new colour's blue, green and red into the pixel by the alpha; the pixel's
// alpha stays.
void MixInto(YColor& pixel, YColor computed, uint32_t alpha)
{
    if (alpha == 0)
        return;
    if (alpha == 255)
    {
        pixel.value = (pixel.value & 0xFF000000u) | (computed.value & 0x00FFFFFFu);
        return;
    }
    const auto mix = [&](uint32_t p, uint32_t n) { return uint8_t((p * (255 - alpha) + n * alpha) >> 8); };
    pixel = YColor::FromRGBA(mix(pixel.GetRed(), computed.GetRed()), mix(pixel.GetGreen(), computed.GetGreen()),
                             mix(pixel.GetBlue(), computed.GetBlue()), pixel.GetAlpha());
}

uint8_t BrightnessOf(int32_t algorithm, int32_t vp, int32_t vc, int32_t sp)
{
    switch (algorithm)
    {
    case YColorizeFullBrightness:
        if (vc < 128)
            return uint8_t(((vp + 1) * (2 * vc + 1)) >> 8);
        return uint8_t(255 - (((256 - vp) * (511 - 2 * vc)) >> 8));
    case YColorizeLinearBrightness:
        return uint8_t(std::clamp(vp + vc - 128, 0, 255));
    case YColorizeBrightnessOnlySaturated:
        return uint8_t(std::clamp(vp + ((vc - 128) * sp * sp) / 32768, 0, 255));
    default:
        return uint8_t(vp);
    }
}
} // namespace

void ColorizePixel(YColor& pixel, YColor& colour, bool colourSaturation, bool adjustValue, int32_t algorithm)
{
    const int32_t vp = std::max({pixel.GetRed(), pixel.GetGreen(), pixel.GetBlue()});
    const int32_t minimum = std::min({pixel.GetRed(), pixel.GetGreen(), pixel.GetBlue()});
    const int32_t sp = vp == minimum ? 0 : ((vp - minimum) * 255) / vp;
    uint8_t hc = 0;
    uint8_t sc = 0;
    uint8_t vc = 0;
    RGBToHSV(colour, hc, sc, vc);
    const uint8_t value = adjustValue ? BrightnessOf(algorithm, vp, vc, sp) : uint8_t(vp);
    const uint8_t saturation = colourSaturation ? sc : uint8_t(((sp + 1) * sc) >> 8);
    HSVToRGB(colour, hc, saturation, value);
    MixInto(pixel, colour, colour.GetAlpha());
}

bool YColorizeSettings::HasAdjustments() const
{
    return IsSignificant(brightness) || IsSignificant(contrast - 1) || IsSignificant(saturation) ||
           IsSignificant(hue);
}

void YColorizeSettings::Store(YStoreContext& context)
{
    YDataNode& node = *context.Node;
    const auto storeBool = [&](const char* key, bool& value) {
        if (context.IsSaving())
        {
            if (value)
                node.SetAttribute(YHashedString(key), YVariant(true));
        }
        else
            value = node.HasAttribute(YHashedString(key)) && node.GetAttribute().ToBool();
    };
    const auto storeDouble = [&](const char* key, double& value, double standard) {
        if (context.IsSaving())
        {
            if (IsSignificant(value - standard))
                node.SetAttribute(YHashedString(key), YVariant(value));
        }
        else
            value = node.HasAttribute(YHashedString(key)) ? node.GetAttribute().ToDouble() : standard;
    };
    storeBool("ColorizeEnable", enabled);
    if (context.IsSaving())
    {
        if (colour.value != DefaultColour)
            node.SetAttribute(YHashedString("Colorize"), YVariant(ColorToHexText(colour)));
    }
    else
        colour = node.HasAttribute(YHashedString("Colorize")) ? ParseColorHex(node.GetAttribute().ToText())
                                                               : YColor(DefaultColour);
    storeBool("ColorizeSaturation", colorizeSaturation);
    storeBool("ColorizeBrightness", colorizeBrightness);
    storeDouble("AdjustBrightness", brightness, 0);
    storeDouble("AdjustContrast", contrast, 1);
    storeDouble("AdjustSaturation", saturation, 0);
    storeDouble("AdjustHue", hue, 0);
    if (context.IsSaving())
    {
        if (algorithm >= 1 && algorithm <= 2)
            node.SetAttribute(YHashedString("ColorizeAlgorithm"), YVariant(YString(AlgorithmNames[algorithm])));
    }
    else
        algorithm = node.HasAttribute(YHashedString("ColorizeAlgorithm"))
                        ? FindAlgorithm(node.GetAttribute().ToText().ToUtf8())
                        : 0;
}

void YColorizeSettings::GetKey(YString& key) const
{
    key = ColorToHexText(colour);
    if (!enabled)
        return;
    if (HasAdjustments())
        for (double value : {brightness, contrast, saturation, hue})
            key += YString::FromDouble(value, 4);
    if (colorizeSaturation || colorizeBrightness)
    {
        key += YString::FromInt(colorizeSaturation ? 1 : 0);
        key += YString::FromInt(colorizeBrightness ? 1 : 0);
    }
    if (algorithm != 0)
        key += YString::FromInt(algorithm);
}

void YBitmap::Colorize(const YColorizeSettings& settings)
{
    if (!settings.enabled || (settings.colour.GetAlpha() == 0 && !settings.HasAdjustments()))
        return;
    const YColor colour = settings.colour;
    uint8_t hc = 0;
    uint8_t sc = 0;
    uint8_t vc = 0;
    RGBToHSV(colour, hc, sc, vc);
    ChangeEveryColour([&](YColor& pixel) {
        YColor computed = colour;
        if (settings.colorizeBrightness)
        {
            ColorizePixel(pixel, computed, settings.colorizeSaturation, true, settings.algorithm);
            return;
        }
        uint8_t hp = 0;
        uint8_t sp = 0;
        uint8_t vp = 0;
        RGBToHSV(pixel, hp, sp, vp);
        HSVToRGB(computed, hc, settings.colorizeSaturation ? sc : sp, vp);
        MixInto(pixel, computed, colour.GetAlpha());
    });
    AdjustContrastBrightness(settings.contrast, settings.brightness);
    AdjustHSV(settings.hue, settings.saturation, 0);
    SetChanged(true);
}
