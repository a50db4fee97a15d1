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
    uint32_t value = 0;
    int32_t digits = 0;
    for (int32_t i = 0; i < text.Length; ++i)
    {
        const int32_t digit = HexDigit(text[i]);
        if (digit < 0)
            break;
        value = (value << 4) | static_cast<uint32_t>(digit);
        ++digits;
    }
    if (digits == 8)
        return YColor((value >> 8) | (value << 24));
    return YColor(0xFF000000u | (value & 0x00FFFFFFu));
}
