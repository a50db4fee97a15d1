/*
 * Reads how strongly a style part is recoloured and applies that to single colours or packs it
 * into a record for whole bitmaps. Load fills the amounts and flags from prefixed keys; the other
 * methods only read them. They all turn an amount into the alpha of the source colour through
 * WithAmount, so the strength of a recolouring travels inside the colour itself.
 */
#include "styles/YStyleColorization.h"

#include "data/YDataNode.h"
#include "styles/YStyleNamedValues.h"

#include <algorithm>

namespace
{
YHashedString Key(const YString& prefix, const char* name)
{
    return YHashedString(prefix + YString(name));
}

// Prefix "label", name "changecolortomain" and number 2 give the key "labelchangecolortomain2".
YHashedString NumberedKey(const YString& prefix, const char* name, int32_t number)
{
    return YHashedString(prefix + YString(name) + YString::FromInt(number));
}

// The fifth amount, index 4, is left out, so it has no influence on the derived colourise amount.
int32_t LargestOfFirstFour(const uint8_t (&amounts)[YStyleColorization::MainColourCount])
{
    return std::max({amounts[0], amounts[1], amounts[2], amounts[3]});
}
} // namespace

void YStyleColorization::Load(YDataNode& node, const YStyleColorization& defaults, const YString& prefix)
{
    for (int32_t i = 0; i < MainColourCount; ++i)
    {
        mainAmounts[i] = uint8_t(ReadStyleInt(node, NumberedKey(prefix, "changecolortomain", i), defaults.mainAmounts[i]));
        rectangleAmounts[i] =
            uint8_t(ReadStyleInt(node, NumberedKey(prefix, "changerectcolortomain", i), defaults.rectangleAmounts[i]));
    }
    // The default -1 marks an absent key. The derived value needs the main amounts, so this must
    // follow the loop: amounts 0, 40, 200, 10 give 200.
    changeColorByColorize = ReadStyleInt(node, Key(prefix, "changecolorbycolorize"), -1);
    if (changeColorByColorize < 0)
        changeColorByColorize = LargestOfFirstFour(mainAmounts);
    changeRectColorByColorize = ReadStyleInt(node, Key(prefix, "changerectcolorbycolorize"), -1);
    if (changeRectColorByColorize < 0)
        changeRectColorByColorize = LargestOfFirstFour(rectangleAmounts);
    mainSaturation = uint8_t(ReadStyleInt(node, Key(prefix, "colorizewithsaturation"), defaults.mainSaturation));
    controlSaturation = mainSaturation;
    // A non-zero second key does not set the control's flag but flips it against the main one:
    // main 1 gives control 0, and main 0 gives 1.
    if (ReadStyleInt(node, Key(prefix, "colorizewithsaturation2"), 0) != 0)
        controlSaturation = controlSaturation ? 0 : 1;
    colorizeWithBrightness =
        uint8_t(ReadStyleInt(node, Key(prefix, "colorizewithbrightness"), defaults.colorizeWithBrightness));
    algorithm = ReadStyleColorizationAlgorithm(node, Key(prefix, "colorizationalgorithm"), defaults.algorithm);
}

YColor YStyleColorization::WithAmount(YColor source, int32_t amount)
{
    // The added 1 lets full alpha pass the amount through unchanged: alpha 255 and amount 128 give
    // 256 * 128 >> 8 = 128.
    const uint32_t alpha = ((uint32_t(source.GetAlpha()) + 1) * uint32_t(amount & 0xFF)) >> 8;
    return YColor((source.value & 0x00FFFFFFu) | alpha << 24);
}

YColor YStyleColorization::MapColor(YColor colour, int32_t set, const YColor (&mainColours)[MainColourCount]) const
{
    const uint8_t* amounts = set == 0 ? mainAmounts : rectangleAmounts;
    for (int32_t i = 0; i < MainColourCount; ++i)
        if (amounts[i] != 0)
        {
            // Each pass recolours the result of the pass before, so the index order affects the
            // final colour.
            YColor source = WithAmount(mainColours[i], amounts[i]);
            ColorizePixel(colour, source, mainSaturation != 0, colorizeWithBrightness != 0, algorithm);
        }
    return colour;
}

YColor YStyleColorization::ColorizeByControl(YColor colour, YColor colorize, int32_t amount) const
{
    if (colorize.GetAlpha() == 0 || amount <= 0)
        return colour;
    YColor source = WithAmount(colorize, amount);
    ColorizePixel(colour, source, controlSaturation != 0, colorizeWithBrightness != 0, algorithm);
    return colour;
}

// Saturation is a parameter because this object holds two such flags, main and control, and the
// caller decides which applies; brightness and algorithm come from the object.
YColorizeSettings YStyleColorization::MakeBitmapSettings(YColor source, int32_t amount, bool saturation) const
{
    YColorizeSettings settings;
    settings.enabled = true;
    settings.colour = WithAmount(source, amount);
    settings.colorizeSaturation = saturation;
    settings.colorizeBrightness = colorizeWithBrightness != 0;
    settings.algorithm = algorithm;
    return settings;
}
