#include "editors/YLayerColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ios>

// Entries from hue, saturation 255 and value: 0 is hue 192 at value 120 (a violet blue),
// 1 hue 160 at value 60 (a dark blue); 8 and 9 repeat them.
TEST(YLayerColors, FirstEntriesAndTheirRepeats)
{
    const auto& colors = GetLayerColors();
    const struct
    {
        size_t index;
        uint32_t value;
    } cases[] = {{0, 0xFF3C0078u}, {1, 0xFF000F3Cu}, {8, 0xFF3C0078u}, {9, 0xFF000F3Cu}};
    for (const auto& c : cases)
        EXPECT_EQ(colors[c.index].value, c.value) << c.index << std::hex << " " << colors[c.index].value;
}

// Every entry is opaque and fully saturated, the even ones brighter than the odd ones.
TEST(YLayerColors, OpaqueAndAlternatingInBrightness)
{
    const auto& colors = GetLayerColors();
    for (size_t i = 0; i < colors.size(); ++i)
    {
        const YColor c = colors[i];
        EXPECT_EQ(c.GetAlpha(), 255) << i;
        EXPECT_EQ(std::max({c.GetRed(), c.GetGreen(), c.GetBlue()}), i % 2 == 0 ? 120 : 60) << i;
        EXPECT_EQ(std::min({c.GetRed(), c.GetGreen(), c.GetBlue()}), 0) << i;
    }
    EXPECT_EQ(&GetLayerColors(), &colors); // one table, filled once
}
