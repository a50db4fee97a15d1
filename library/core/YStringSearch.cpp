// Plain searches of one text in another, case-insensitive for 'A'-'Z' only (no accent
// folding), and replacing a character found that way.
#include "core/YString.h"

namespace
{
char16_t LowerAscii(char16_t c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
}

// Whether the lowered needle stands in the text at position p.
bool MatchesAt(const YTextView& text, int32_t p, const YTextView& needle)
{
    for (int32_t i = 0; i < needle.Length; ++i)
        if (LowerAscii(text[p + i]) != needle[i])
            return false;
    return true;
}
}

template <int N>
int32_t YStringT<N>::FindNoCase(YStringT needle, int32_t start) const
{
    if (start > length)
        return -1;
    if (start < 0)
        start = 0;
    needle.MakeLower();
    const YTextView text = View(), lowered = needle.View();
    for (int32_t p = start; p <= length - lowered.Length; ++p)
        if (MatchesAt(text, p, lowered))
            return p;
    return -1;
}

template <int N>
int32_t YStringT<N>::FindLastNoCase(YStringT needle, int32_t start) const
{
    needle.MakeLower();
    const YTextView text = View(), lowered = needle.View();
    const int32_t last = length - lowered.Length;
    for (int32_t p = start < last ? start : last; p >= 0; --p)
        if (MatchesAt(text, p, lowered))
            return p;
    return -1;
}

template <int N>
int32_t YStringT<N>::ReplaceCharacter(const char16_t& character, const YStringT& text)
{
    const char16_t single[2] = {character, 0};
    const YStringT needle(single, 1);
    const YStringT replacement(text); // text may be this very object
    int32_t count = 0;
    for (int32_t start = 0;;)
    {
        const int32_t found = FindNoCase(needle, start);
        if (found < 0)
            return count;
        Replace(found, 1, replacement.View());
        ++count;
        start = found + replacement.GetLength();
    }
}

template int32_t YStringT<60>::FindNoCase(YStringT<60>, int32_t) const;
template int32_t YStringT<60>::FindLastNoCase(YStringT<60>, int32_t) const;
template int32_t YStringT<60>::ReplaceCharacter(const char16_t&, const YStringT<60>&);
