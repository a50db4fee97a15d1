/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Decode is strict and all-or-nothing:
 * it checks each sequence and passes the code point to AppendUtf16. Encode does not fail: it joins
 * surrogate pairs, replaces lone surrogates and hands the result to AppendUtf8, which itself
 * checks nothing.
 */
#include "platform/YUtf8.h"

#include <cstdint>

namespace
{
constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

void AppendUtf8(char32_t codePoint, std::string& bytes)
{
    if (codePoint < 0x80)
        bytes += char(codePoint);
    else if (codePoint < 0x800)
    {
        bytes += char(0xC0 | (codePoint >> 6));
        bytes += char(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        bytes += char(0xE0 | (codePoint >> 12));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += char(0x80 | (codePoint & 0x3F));
    }
    else
    {
        bytes += char(0xF0 | (codePoint >> 18));
        bytes += char(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += char(0x80 | (codePoint & 0x3F));
    }
}
}

bool YUtf8::Decode(std::string_view bytes, std::u16string& text)
{
    // Collected apart from the caller's string, so that an error late in the input leaves that
    // string unchanged. No sequence yields more units than it has bytes, so the reserve is enough.
    std::u16string decoded;
    decoded.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size())
    {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        size_t length = 0;
        char32_t codePoint = 0;
        // The lowest code point that needs this length. It exposes overlong forms: C0 80 decodes
        // to 0, which is below 0x80, and is rejected.
        char32_t smallest = 0;
        if (lead < 0x80)
        {
            length = 1;
            codePoint = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        }
        else
            return false;
        // Written as a subtraction because at stays below the size here, so it cannot wrap; it
        // also keeps the loop below inside the input.
        if (bytes.size() - at < length)
            return false;
        for (size_t i = 1; i < length; ++i)
        {
            const unsigned char next = static_cast<unsigned char>(bytes[at + i]);
            if (!IsContinuation(next))
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        AppendUtf16(codePoint, decoded);
        at += length;
    }
    text += decoded;
    return true;
}

std::string YUtf8::Encode(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at)
    {
        const char16_t unit = text[at];
        char32_t codePoint = unit;
        // A high surrogate counts only with a low one right after it. D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600, and the extra step of the index skips the second unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF)
        {
            codePoint = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[at + 1]) - 0xDC00);
            ++at;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
            codePoint = ReplacementCharacter;
        AppendUtf8(codePoint, bytes);
    }
    return bytes;
}

void YUtf8::AppendUtf16(char32_t codePoint, std::u16string& text)
{
    if (codePoint < 0x10000)
        text += char16_t(codePoint);
    else
    {
        // The remaining 20 bits are split in halves: 0x1F600 leaves 0xF600, which gives D83D and
        // DE00. Values above 0x10FFFF would not fit, so callers must keep to that limit.
        codePoint -= 0x10000;
        text += char16_t(0xD800 + (codePoint >> 10));
        text += char16_t(0xDC00 + (codePoint & 0x3FF));
    }
}
