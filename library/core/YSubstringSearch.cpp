/*
 * Folds the pattern once and builds a table of shifts from it, then slides a window over each
 * text, folding text characters as they are compared.
 */
#include "core/YSubstringSearch.h"

#include "core/YAccentFolding.h"

void YSubstringSearch::SetPattern(const YString& text, bool caseSensitiveSearch)
{
    caseSensitive = caseSensitiveSearch;
    YString folded(text);
    folded.FoldAccents();
    if (!caseSensitive)
        folded.MakeLower();

    pattern.Free();
    const YTextView view = folded.View();
    pattern.SetCapacity(view.Length);
    for (int32_t i = 0; i < view.Length; ++i)
        pattern.Add(view[i]);

    // Shift by the rightmost occurrence of the character after the window. The table is
    // indexed by the low byte; characters sharing a byte give the smaller, safe shift.
    const int32_t n = view.Length;
    for (int32_t& entry : shift)
        entry = n + 1;
    // Going upwards lets the rightmost occurrence win: 'abca' gives a 1, b 3, c 2 and everything
    // else 5. No shift is below 1, so Find always advances.
    for (int32_t i = 0; i < n; ++i)
        shift[pattern[i] & 0xFF] = n - i;
}

char16_t YSubstringSearch::Map(char16_t c, bool wide) const
{
    if (wide && c >= 192)
        c = FoldAccentedChar(c);
    if (!caseSensitive && c >= 'A' && c <= 'Z')
        c = char16_t(c + 32);
    return c;
}

int32_t YSubstringSearch::Find(const YString& text, int32_t start) const
{
    const YTextView view = text.View();
    const int32_t n = pattern.GetCount();
    if (start < 0)
        start = 0;
    // Also catches a text shorter than the pattern, where the difference is negative.
    if (view.Length - n < start)
        return -1;
    // A search without a pattern ends here, before its zeroed shift table could stall the loop.
    if (n == 0)
        return start;
    for (int32_t p = start; p <= view.Length - n;)
    {
        int32_t i = 0;
        while (i < n && Map(view[p + i], view.Wide) == pattern[i])
            ++i;
        if (i == n)
            return p;
        const char16_t after = p + n < view.Length ? Map(view[p + n], view.Wide) : 0;
        p += shift[after & 0xFF];
    }
    return -1;
}
