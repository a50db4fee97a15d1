#include "graphics/YColorText.h"

#include <gtest/gtest.h>

TEST(YColorText, HexTextRoundTrip)
{
    EXPECT_EQ(ColorToHexText(YColor(0x80FF2010u)), YString("FF201080"));
    EXPECT_EQ(ColorToHexText(YColor(0x00000001u)), YString("00000100"));
    const struct
    {
        const char* Text;
        uint32_t Color;
    } cases[] = {{"FF201080", 0x80FF2010u}, {"ff201080", 0x80FF2010u}, {"FF0000", 0xFFFF0000u},
                 {"12", 0xFF000012u},        {"", 0xFF000000u},         {"80FF00zz", 0x000080FFu},
                 {"ABCDEF", 0xFFABCDEFu},    {"ff8000", 0xFFFF8000u},   {"zzzzzzzz", 0x00000000u},
                 {"123456789", 0xFF456789u}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseColorHex(YTextView(c.Text)), YColor(c.Color)) << c.Text;
    for (uint32_t color : {0u, 0xFFFFFFFFu, 0x12345678u})
        EXPECT_EQ(ParseColorHex(ColorToHexText(YColor(color))), YColor(color));
}
