/*
 * Reads numbers from text, joins and filters strings, and writes them out as bytes. TextToDouble
 * copies the leading ASCII characters into a char array and hands them to ParseNumber, which
 * builds on std::from_chars and so ignores the locale. The YStringT members are templates defined
 * here, so the explicit instantiations for 60 are what other source files link against.
 */
#include "core/YTextConversions.h"

#include "core/YAccentFolding.h"
#include "core/YBuffer.h"
#include "core/YCharFilter.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
bool IsSpace(char16_t c)
{
    // '\t' to '\r' is the unbroken run of codes 9 to 13.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads the longest number at the start of [begin, end) as the C library's decimal
// conversion does in the "C" locale: sign, decimal or "0x" hexadecimal digits with an
// optional exponent, "inf", "infinity" or "nan".
double ParseNumber(const char* begin, const char* end)
{
    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // std::from_chars takes no '+', so the sign is consumed above. A second sign has to end the
    // parse here, since from_chars would accept the minus in "+-5".
    if (p == end || *p == '+' || *p == '-')
        return 0.0;
    double value = 0.0;
    std::from_chars_result result{p, std::errc::invalid_argument};
    // from_chars wants hexadecimal digits without the "0x", and would take a sign after the prefix
    // as part of the number. When no digit follows, as in "0xg", the general parse below reads
    // just the "0".
    const bool hexadecimal = end - p > 2 && p[0] == '0' && (p[1] | 0x20) == 'x' && p[2] != '-' && p[2] != '+';
    if (hexadecimal)
        result = std::from_chars(p + 2, end, value, std::chars_format::hex);
    if (result.ec == std::errc::invalid_argument)
        result = std::from_chars(p, end, value, std::chars_format::general);
    // from_chars leaves value untouched in this case, so the sign of the exponent decides: "1e999"
    // gives infinity, "1e-999" gives 0.
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too large reads as infinity; too small (a negative exponent) as zero.
        value = HUGE_VAL;
        for (const char* q = p; q + 1 < result.ptr; ++q)
            if ((*q | 0x20) == (hexadecimal ? 'p' : 'e') && q[1] == '-')
                value = 0.0;
    }
    else if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}
}

double TextToDouble(const YTextView& text)
{
    int32_t i = 0;
    while (i < text.Length && IsSpace(text[i]))
        ++i;
    // Every character of a number is ASCII, so the number ends at the first other one.
    char small[64];
    std::string large;
    char* narrow = small;
    int32_t count = 0;
    for (int32_t j = i; j < text.Length && text[j] < 128; ++j)
        ++count;
    if (count > static_cast<int32_t>(sizeof small))
    {
        large.resize(static_cast<size_t>(count));
        narrow = large.data();
    }
    for (int32_t k = 0; k < count; ++k)
    {
        const char16_t c = text[i + k];
        // "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5" and stops at 1.234.
        narrow[k] = c == ',' ? '.' : static_cast<char>(c);
    }
    return ParseNumber(narrow, narrow + count);
}

void ConcatWithDash(YString& result, const YString& first, const YString& second)
{
    if (first.IsEmpty())
    {
        result = second;
        return;
    }
    const YString tail(second); // result may be second itself
    result = first;
    if (tail.IsEmpty())
        return;
    const int32_t length = result.GetLength();
    // "A" and "B" give "A - B", and so do "A - " and "B".
    if (!(length >= 2 && result[length - 2] == '-' && result[length - 1] == ' '))
        result.Append(YTextView(" - "));
    result.Append(tail.View());
}

template <int N>
void YStringT<N>::Filter(const YCharFilter& filter)
{
    MakePrivate();
    if (length == 0)
        return;
    char16_t* characters = GetBuffer();
    int32_t kept = 0;
    // kept never exceeds i, so compacting in place cannot overwrite a character that is still
    // unread.
    for (int32_t i = 0; i < length; ++i)
        if (filter.Accept(characters[i]))
            characters[kept++] = characters[i];
    SetLength(kept);
}

template void YStringT<60>::Filter(const YCharFilter&);

template <int N>
YBuffer& YStringT<N>::ToNarrow(YBuffer& out, bool terminate) const
{
    out.Resize(length + (terminate ? 1 : 0));
    uint8_t* bytes = out.GetData();
    const YTextView view = View();
    for (int32_t i = 0; i < length; ++i)
    {
        const char16_t c = view[i];
        // One byte per UTF-16 unit: codes below 256 keep their value, and of a folded character
        // the low 8 bits are stored.
        bytes[i] = static_cast<uint8_t>(c < 256 ? c : FoldAccentedChar(c));
    }
    if (terminate)
        bytes[length] = 0;
    return out;
}

template <int N>
YBuffer& YStringT<N>::ToWideBuffer(YBuffer& out, bool terminate) const
{
    // The size is in bytes: 3 units and a terminator take 8.
    out.Resize(int64_t(length + (terminate ? 1 : 0)) * 2);
    char16_t* units = reinterpret_cast<char16_t*>(out.GetData());
    View().CopyTo(units, 0, length);
    if (terminate)
        units[length] = 0;
    return out;
}

template YBuffer& YStringT<60>::ToNarrow(YBuffer&, bool) const;
template YBuffer& YStringT<60>::ToWideBuffer(YBuffer&, bool) const;
