#include "graphics/YColorText.h"

namespace
{
int32_t HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}
}

YString ColorToHexText(YColor color)
{
    const uint32_t rgba = ((color.value & 0x00FFFFFFu) << 8) | color.GetAlpha();
    return YString::FromInt(rgba, 16, 8, u'0');
}

YColor ParseColorHex(const YTextView& text)
{
    uint64_t value = 0;
    for (int32_t i = 0; i < text.Length; ++i)
    {
        const int32_t digit = HexDigit(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + uint64_t(digit);
    }
    // The text's length, not the digits read, picks the layout: "80FF00zz" is RRGGBBAA.
    const uint32_t low = uint32_t(value);
    if (text.Length == 8)
        return YColor((low >> 8) | (low << 24));
    return YColor(0xFF000000u | (low & 0x00FFFFFFu));
}
