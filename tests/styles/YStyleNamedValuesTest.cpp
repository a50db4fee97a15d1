/*
 * Checks how style attributes given as names or numbers become values, and what stands in when
 * they are absent, empty or unknown. One parameterised test runs the readers of named values over
 * a shared table, which works because they fit one function pointer type. The tests of
 * YStyleImageLayout and YStyleRectangle then load whole records on top of defaults, to show which
 * fields are inherited and which are not.
 */
#include "styles/YStyleNamedValues.h"

#include "data/YDataNode.h"
#include "styles/YStyleImageLayout.h"
#include "styles/YStyleRectangle.h"

#include <gtest/gtest.h>

#include "StyleFixture.h"

namespace
{
using Reader = int32_t (*)(YDataNode&, const YHashedString&, int32_t);

// Gives the fill reader the signature of Reader, since the default passed on is a uint8_t;
// defaults in the table must therefore fit into 0 to 255.
int32_t FillReader(YDataNode& node, const YHashedString& key, int32_t defaultValue)
{
    return ReadStyleFillMode(node, key, uint8_t(defaultValue));
}

struct NameCase
{
    Reader reader;
    const char* text; // null: absent
    int32_t defaultValue;
    int32_t expected;
};

class NamedValue : public testing::TestWithParam<NameCase>
{
};

TEST_P(NamedValue, FallsBackAsItsTableSays)
{
    const NameCase& c = GetParam();
    YDataNode node;
    // A null text leaves the attribute out altogether, which the readers tell apart from an empty
    // one.
    if (c.text)
        StyleFixture::Set(node, {{"key", c.text}});
    EXPECT_EQ(c.reader(node, "key", c.defaultValue), c.expected);
}

// An empty text is not treated alike: fill and blend modes return the caller's default, while
// corners give 1, gradients 2 and inversion 3 whatever the default. An unknown blend name gives 1,
// not the default 12.
INSTANTIATE_TEST_SUITE_P(Cases, NamedValue,
                         testing::Values(NameCase{FillReader, "", 3, 3}, NameCase{FillReader, nullptr, 2, 2},
                                         NameCase{FillReader, "vpattern", 0, 2}, NameCase{FillReader, "Tile", 3, 0},
                                         NameCase{ReadStyleCornerType, "", 5, 1},
                                         NameCase{ReadStyleCornerType, "Triangle exterior", 0, 10},
                                         NameCase{ReadStyleCornerType, "Square", 0, 1},
                                         NameCase{ReadStyleGradientType, "", 0, 2},
                                         NameCase{ReadStyleGradientType, "Horizontal", 0, 4},
                                         NameCase{ReadStyleGradientType, nullptr, 7, 7},
                                         NameCase{ReadStyleInversion, nullptr, 3, 3},
                                         NameCase{ReadStyleInversion, "by the parent", 0, 2},
                                         NameCase{ReadStyleInversion, "", 0, 3},
                                         NameCase{ReadStyleColorizationAlgorithm, "Brightness only saturated", 0, 2},
                                         NameCase{ReadStyleBlendMode, "alphablend", 12, 1},
                                         NameCase{ReadStyleBlendMode, "Bogus", 12, 1},
                                         NameCase{ReadStyleBlendMode, "None", 12, 0},
                                         NameCase{ReadStyleBlendMode, "", 12, 12},
                                         NameCase{ReadStyleBlendMode, "DarkenByContrast", 1, 26}));

TEST(YStyleImageLayout, OversamplingIsNotInheritedAndAtLeastOne)
{
    YStyleImageLayout defaults;
    // Differs from the expected 1, so an inherited value would show; minw and fill are inherited
    // in the same load.
    defaults.oversampling = 2;
    defaults.minw = 7;
    defaults.fill = 3;
    for (const auto& [text, expected] : std::vector<std::pair<const char*, int32_t>>{
             {nullptr, 1}, {"0", 1}, {"-4", 1}, {"3", 3}})
    {
        YDataNode node;
        if (text)
            StyleFixture::Set(node, {{"Oversampling", text}});
        YStyleImageLayout layout;
        layout.Load(node, defaults);
        EXPECT_EQ(layout.oversampling, expected) << (text ? text : "absent");
        EXPECT_EQ(layout.minw, 7);
        EXPECT_EQ(layout.fill, 3);
    }
}

TEST(YStyleRectangle, InvertedColoursKeepHueAndAlphaButNotTwice)
{
    YDataNode node;
    StyleFixture::Set(node, {{"color", "2F39407D"}, {"rectanglecolor", "000000"}, {"op", "Copy"}});
    YStyleRectangle defaults;
    YStyleRectangle inverted;
    inverted.Load(node, true, defaults);
    // The largest channel 64 becomes 255 - 64 = 191 and the others keep their ratio to it: 47 *
    // 191 / 64 gives 140, 57 gives 170. Alpha 0x7D stays 125.
    EXPECT_EQ(inverted.color.value, YColor::FromRGBA(140, 170, 191, 125).value);
    EXPECT_EQ(inverted.rectangleColor.value, YColor::FromRGBA(255, 255, 255, 255).value);
    EXPECT_EQ(inverted.op, 12);

    // The child has no colours of its own and takes those already inverted. Inverting them again
    // would bring back the dark ones.
    YDataNode child;
    YStyleRectangle inherited;
    inherited.Load(child, true, inverted);
    EXPECT_EQ(inherited.color.value, inverted.color.value);
    EXPECT_EQ(inherited.inversion, 3);
    EXPECT_EQ(inherited.op, 12);
}
} // namespace
