/*
 * Checks how colourise settings are read from a node and how they then recolour single colours.
 * Load combines a node, a record of defaults and a key prefix; the pixel function is tested by
 * itself, and MapColor and ColorizeByControl are tested on records filled in by hand. Colours are
 * compared as packed values, so alpha counts as much as the other channels.
 */
#include "styles/YStyleColorization.h"

#include "data/YDataNode.h"
#include "graphics/YColorize.h"

#include <gtest/gtest.h>

#include "StyleFixture.h"

namespace
{
struct LoadCase
{
    std::vector<std::pair<const char*, const char*>> attributes;
    // Put directly in front of the key, so "label" finds "labelchangecolortomain0" and passes over
    // the plain key.
    const char* prefix;
    int32_t byColorize;
    int32_t rectByColorize;
    uint8_t mainSaturation;
    uint8_t controlSaturation;
    int32_t algorithm;
};

class ColorizationLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(ColorizationLoad, ReadsKeysAndDerivesTheColouriseAmounts)
{
    const LoadCase& c = GetParam();
    YDataNode node;
    StyleFixture::Set(node, c.attributes);
    YStyleColorization defaults;
    // Differs from 0 and 1, so the results tell a missing algorithm, which takes this default,
    // from a named or an unknown one.
    defaults.algorithm = 2;
    YStyleColorization record;
    record.Load(node, defaults, YString(c.prefix));
    EXPECT_EQ(record.changeColorByColorize, c.byColorize);
    EXPECT_EQ(record.changeRectColorByColorize, c.rectByColorize);
    EXPECT_EQ(record.mainSaturation, c.mainSaturation);
    EXPECT_EQ(record.controlSaturation, c.controlSaturation);
    EXPECT_EQ(record.algorithm, c.algorithm);
}

// Without a colourise key of its own, the amount comes from a main colour's amount: main 2 with
// 200 gives 200, while main 4 gives nothing. An explicit key wins, so 30 stands against the 90 of
// main 1. The two saturation switches are 1 unless set and are read independently. An algorithm
// text that is empty or unknown gives 0, not the default.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorizationLoad,
    testing::Values(
        LoadCase{{{"changecolortomain2", "200"}}, "", 200, 0, 1, 1, 2},
        LoadCase{{{"changecolortomain4", "200"}}, "", 0, 0, 1, 1, 2},
        LoadCase{{{"changecolortomain1", "90"}, {"changecolorbycolorize", "30"}, {"changerectcolortomain3", "70"}},
                 "", 30, 70, 1, 1, 2},
        LoadCase{{{"colorizewithsaturation", "0"}, {"colorizewithsaturation2", "1"}}, "", 0, 0, 0, 1, 2},
        LoadCase{{{"colorizationalgorithm", "Linear brightness"}}, "", 0, 0, 1, 1, 1},
        LoadCase{{{"colorizationalgorithm", "linear"}}, "", 0, 0, 1, 1, 0},
        LoadCase{{{"colorizationalgorithm", ""}}, "", 0, 0, 1, 1, 0},
        LoadCase{{{"labelchangecolortomain0", "120"}, {"changecolortomain0", "10"}}, "label", 120, 0, 1, 1, 2}));

// The pixel is (red, green, blue); the colour carries its amount as alpha.
struct PixelCase
{
    YColor pixel;
    YColor colour;
    bool saturation;
    bool brightness;
    int32_t algorithm;
    YColor expected;
};

class ColorizeOnePixel : public testing::TestWithParam<PixelCase>
{
};

// The pixel is recoloured in place, so the test works on copies of the constant case. Its alpha
// passes through, as the 77 in the second case shows.
TEST_P(ColorizeOnePixel, FollowsTheAlgorithm)
{
    const PixelCase& c = GetParam();
    YColor pixel = c.pixel;
    YColor colour = c.colour;
    ColorizePixel(pixel, colour, c.saturation, c.brightness, c.algorithm);
    EXPECT_EQ(pixel.value, c.expected.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorizeOnePixel,
    testing::Values(
        // Red on a grey of value 100 keeps the value.
        PixelCase{YColor::FromRGBA(100, 100, 100), YColor::FromRGBA(255, 0, 0), true, false, 0,
                  YColor::FromRGBA(100, 0, 0)},
        // Linear brightness: 200 + 200 - 128 clamps to 255.
        PixelCase{YColor::FromRGBA(200, 200, 200, 77), YColor::FromRGBA(200, 200, 200), true, true, 1,
                  YColor::FromRGBA(255, 255, 255, 77)},
        // Brightness only saturated leaves a grey pixel's value whatever the colour.
        PixelCase{YColor::FromRGBA(90, 90, 90), YColor::FromRGBA(250, 250, 250), true, true, 2,
                  YColor::FromRGBA(90, 90, 90)},
        // A colour of alpha 0 changes nothing.
        PixelCase{YColor::FromRGBA(10, 20, 30), YColor::FromRGBA(255, 0, 0, 0), true, true, 0,
                  YColor::FromRGBA(10, 20, 30)}));

// The second argument picks the set of amounts, 0 for main and 1 for rectangle, and an amount's
// index picks its main colour. So set 0 uses red from entry 1 and set 1 green from entry 3; the
// blue in entry 0 has no amount and leaves no trace. With brightness off the grey's value of 100
// is kept, and so is its alpha of 200.
TEST(YStyleColorization, MapColorRunsTheMainColoursOfTheSetInOrder)
{
    YStyleColorization record;
    record.colorizeWithBrightness = 0;
    record.mainAmounts[1] = 255;
    record.rectangleAmounts[3] = 255;
    YColor main[5] = {YColor::FromRGBA(0, 0, 255), YColor::FromRGBA(255, 0, 0), YColor(), YColor::FromRGBA(0, 255, 0),
                      YColor()};
    const YColor grey = YColor::FromRGBA(100, 100, 100, 200);
    EXPECT_EQ(record.MapColor(grey, 0, main).value, YColor::FromRGBA(100, 0, 0, 200).value);
    EXPECT_EQ(record.MapColor(grey, 1, main).value, YColor::FromRGBA(0, 100, 0, 200).value);
    // Now no amount is left in set 0, so the colour must come back unchanged.
    record.mainAmounts[1] = 0;
    EXPECT_EQ(record.MapColor(grey, 0, main).value, grey.value);
}

TEST(YStyleColorization, AHalfAmountMixesHalfTheRecolouredPixel)
{
    YStyleColorization record;
    record.colorizeWithBrightness = 0;
    const YColor result = record.ColorizeByControl(YColor::FromRGBA(100, 100, 100), YColor::FromRGBA(255, 0, 0), 128);
    // Mixing alpha (256 * 128) >> 8 = 128: (100 * 127 + 100 * 128) >> 8 and (100 * 127) >> 8.
    EXPECT_EQ(result.value, YColor::FromRGBA(99, 49, 49).value);
    // Neither a colour of alpha 0 nor an amount of 0 may go through the mixing: (1 * 255) >> 8
    // would already turn the red of 1 into 0.
    EXPECT_EQ(record.ColorizeByControl(YColor::FromRGBA(1, 2, 3), YColor::FromRGBA(255, 0, 0, 0), 255).value,
              YColor::FromRGBA(1, 2, 3).value);
    EXPECT_EQ(record.ColorizeByControl(YColor::FromRGBA(1, 2, 3), YColor::FromRGBA(255, 0, 0), 0).value,
              YColor::FromRGBA(1, 2, 3).value);
}
} // namespace
