#pragma once

#include <cstdint>

// Writes the base letter of *in to *out ('é' -> 'e', 'Й' -> 'И'); characters below
// U+00C0 and characters without a canonical decomposition stay as they are. Returns out.
// Every case-insensitive comparison, sort and search of the framework folds accents so.
char16_t* FoldAccentedChar(const char16_t* in, char16_t* out);

inline char16_t FoldAccentedChar(char16_t c)
{
    char16_t folded;
    return *FoldAccentedChar(&c, &folded);
}

// Number of rows of the folding table.
extern const int32_t YAccentFoldTableSize;
