#include "core/YHashedString.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorHSV.h"
#include "graphics/YColorize.h"

#include <gtest/gtest.h>

TEST(YColorize, PixelBrightnessAlgorithms)
{
    const struct
    {
        const char* Name;
        uint32_t Pixel;
        uint32_t Colour;
        bool ColourSaturation;
        bool AdjustValue;
        int32_t Algorithm;
        uint32_t Expected;
    } cases[] = {
        // Alpha 0 leaves the pixel; the value stays without adjustValue.
        {"alpha 0", 0x80336699u, 0x000000FFu, true, true, 0, 0x80336699u},
        {"hue and saturation", 0x40808080u, 0xFF0000FFu, true, false, 0, 0x40000180u},
        // Linear with a colour of value 128 keeps the pixel's value.
        {"linear 128", 0xFF404040u, 0xFF000080u, true, true, 1, 0xFF000040u},
        // Only-saturated keeps a grey pixel's value whatever the colour.
        {"only saturated grey", 0xFF505050u, 0xFFFF0000u, true, true, 2, 0xFF500000u},
        // Full brightness with a dark colour: ((Vp + 1) * (2 * Vc + 1)) >> 8.
        {"full dark", 0xFFFFFFFFu, 0xFF400000u, true, true, 0, 0xFF810000u},
        // Half-strength mix: (p * 127 + n * 128) >> 8 per channel.
        {"half", 0xFF0000FFu, 0x80FF0000u, true, false, 0, 0xFF7F007Eu},
    };
    for (const auto& c : cases)
    {
        YColor pixel(c.Pixel);
        YColor colour(c.Colour);
        ColorizePixel(pixel, colour, c.ColourSaturation, c.AdjustValue, c.Algorithm);
        EXPECT_EQ(pixel.value, c.Expected) << c.Name << std::hex << " got " << pixel.value;
    }
}

TEST(YColorize, SettingsStoreOnlyNonDefaultsAndLoadNamesInAnyCase)
{
    YDataNode node;
    YColorizeSettings defaults;
    YStoreContext saving{YStoreContext::Saving, &node};
    defaults.Store(saving);
    EXPECT_EQ(node.GetAttributeCount(), 0);

    YColorizeSettings settings;
    settings.enabled = true;
    settings.colour = YColor(0x80FF8000u);
    settings.contrast = 1.5;
    settings.algorithm = YColorizeBrightnessOnlySaturated;
    settings.Store(saving);
    EXPECT_EQ(node.GetAttributeCount(), 4);
    YColorizeSettings loaded;
    loaded.hue = 0.7;
    YStoreContext loading{0, &node};
    loaded.Store(loading);
    EXPECT_TRUE(loaded.enabled);
    EXPECT_EQ(loaded.colour, settings.colour);
    EXPECT_EQ(loaded.contrast, 1.5);
    EXPECT_EQ(loaded.hue, 0.0);
    EXPECT_EQ(loaded.algorithm, YColorizeBrightnessOnlySaturated);

    for (const auto& [text, number] : {std::pair{"lINEAR BRIGHTNESS", 1}, std::pair{"Unknown", 0}, std::pair{"", 0}})
    {
        node.SetAttribute(YHashedString("ColorizeAlgorithm"), YVariant(YString(text)));
        loaded.Store(loading);
        EXPECT_EQ(loaded.algorithm, number) << text;
    }
}

TEST(YColorize, KeyNamesOnlyWhatDiffers)
{
    YColorizeSettings settings;
    settings.colour = YColor(0x01ABCDEFu);
    settings.hue = 0.5;
    YString key;
    settings.GetKey(key);
    EXPECT_EQ(key, YString("ABCDEF01"));
    settings.enabled = true;
    settings.GetKey(key);
    EXPECT_EQ(key, YString("ABCDEF010.00001.00000.00000.5000"));
    settings.hue = 0;
    settings.colorizeBrightness = true;
    settings.algorithm = 2;
    settings.GetKey(key);
    EXPECT_EQ(key, YString("ABCDEF01012"));
}

TEST(YColorize, BitmapColorizeMatchesThePixelFormula)
{
    const uint32_t words[] = {0xFF204060u, 0x80FF0000u, 0x00000000u, 0xFFFFFFFFu};
    YColorizeSettings settings;
    settings.enabled = true;
    settings.colour = YColor(0xC000A0FFu);
    for (const bool brightness : {false, true})
    {
        settings.colorizeBrightness = brightness;
        YBitmap bitmap(4, 1);
        std::copy(std::begin(words), std::end(words), reinterpret_cast<uint32_t*>(bitmap.GetPixels()));
        bitmap.SetChanged(false);
        bitmap.Colorize(settings);
        EXPECT_TRUE(bitmap.IsChanged());
        for (int32_t i = 0; i < 4; ++i)
        {
            // The plain-loop reference: colour hue, pixel saturation and value, mixed by alpha.
            YColor expected(words[i]);
            YColor colour = settings.colour;
            if (brightness)
                ColorizePixel(expected, colour, false, true, 0);
            else
            {
                uint8_t h = 0, s = 0, v = 0, hp = 0, sp = 0, vp = 0;
                RGBToHSV(colour, h, s, v);
                RGBToHSV(expected, hp, sp, vp);
                HSVToRGB(colour, h, sp, vp);
                for (const int shift : {0, 8, 16})
                {
                    const uint32_t p = (expected.value >> shift) & 255, n = (colour.value >> shift) & 255;
                    expected.value = (expected.value & ~(255u << shift)) | (((p * 63 + n * 192) >> 8) << shift);
                }
            }
            EXPECT_EQ(bitmap.GetPixels()[i], expected) << i << " " << brightness;
        }
    }
    // Alpha 0 with a contrast change: colours untouched by the colourising, contrast applied.
    settings.colour = YColor(0x0000FF00u);
    settings.colorizeBrightness = false;
    settings.contrast = 1.5;
    YBitmap bitmap(1, 1);
    bitmap.GetPixels()[0] = YColor(0xFFC86400u);
    bitmap.Colorize(settings);
    EXPECT_EQ(bitmap.GetPixels()[0].value, 0xFFEC5700u); // contrast 382/255
    // Disabled settings change nothing at all.
    settings.enabled = false;
    bitmap.SetChanged(false);
    bitmap.Colorize(settings);
    EXPECT_FALSE(bitmap.IsChanged());
}
