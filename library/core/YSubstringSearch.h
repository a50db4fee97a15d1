#pragma once

#include "core/YArray.h"
#include "core/YString.h"

#include <cstdint>

// A prepared pattern for searching many texts quickly (Sunday's Quick Search, with the
// shift taken from the character just after the current window). The pattern is folded
// once: accents always, case ('A'-'Z') unless the search is case-sensitive. Characters
// without a Latin base letter (Greek, Cyrillic, CJK, ...) are kept whole and match
// themselves exactly.
class YSubstringSearch
{
public:
    using IsTriviallyRelocatable = std::true_type; // a heap array and plain fields

    YSubstringSearch() = default;
    YSubstringSearch(const YString& pattern, bool caseSensitive) { SetPattern(pattern, caseSensitive); }

    void SetPattern(const YString& pattern, bool caseSensitive);
    // Position of the first occurrence at or after start, or -1. The empty pattern is
    // found at start itself.
    int32_t Find(const YString& text, int32_t start) const;
    int32_t GetLength() const { return pattern.GetCount(); }

private:
    // A text character as it is compared with the pattern.
    char16_t Map(char16_t c, bool wide) const;

    YArray<char16_t> pattern;
    int32_t shift[256] = {};
    bool caseSensitive = false;
};
