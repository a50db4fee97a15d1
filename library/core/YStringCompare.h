#pragma once

#include "core/YString.h"

#include <cstdint>

// Text comparisons of the framework. Each returns 0 for equal texts, a negative value
// when the first sorts before the second and a positive one otherwise; n limits the
// number of characters compared. Case folding covers only 'A'-'Z'; accents fold through
// FoldAccentedChar. The suffix names the storage of the two texts (8: constant 8-bit
// text, 16: UTF-16); both must be zero-terminated.
//  - CompareNoCase: case and accents folded.
//  - CompareFolded: accents folded, case significant.
//  - CompareNatural: as CompareNoCase, but runs of digits at the start of a text, after
//    a blank or control character, or right after another number compare by value
//    ('Preset 9' < 'Preset 10'), and one blank after a number is ignored.
inline constexpr int32_t YCompareAll = 0x7fffffff;

int32_t CompareNoCase_8_8(const char* a, const char* b, int32_t n);
int32_t CompareNoCase_8_16(const char* a, const char16_t* b, int32_t n);
int32_t CompareNoCase_16_8(const char16_t* a, const char* b, int32_t n);
int32_t CompareNoCase_16_16(const char16_t* a, const char16_t* b, int32_t n);
int32_t CompareFolded_8_8(const char* a, const char* b, int32_t n);
int32_t CompareFolded_8_16(const char* a, const char16_t* b, int32_t n);
int32_t CompareFolded_16_8(const char16_t* a, const char* b, int32_t n);
int32_t CompareFolded_16_16(const char16_t* a, const char16_t* b, int32_t n);
int32_t CompareNatural_8_8(const char* a, const char* b, int32_t n);
int32_t CompareNatural_8_16(const char* a, const char16_t* b, int32_t n);
int32_t CompareNatural_16_8(const char16_t* a, const char* b, int32_t n);
int32_t CompareNatural_16_16(const char16_t* a, const char16_t* b, int32_t n);

// The same over texts of any storage (the characters past a view's length read as 0).
int32_t CompareNoCase(const YTextView& a, const YTextView& b, int32_t n = YCompareAll);
int32_t CompareFolded(const YTextView& a, const YTextView& b, int32_t n = YCompareAll);
int32_t CompareNatural(const YTextView& a, const YTextView& b, int32_t n = YCompareAll);

// A comparison of two whole texts: negative, 0 or positive.
using YTextComparison = int32_t (*)(const YTextView& a, const YTextView& b);

// Sorts count texts in place, ascending by the comparison, stable (a bottom-up merge
// sort whose scratch block lives on the stack below 1600 texts). Texts move as raw bytes.
void SortTexts(YString* items, int32_t count, YTextComparison compare);
// SortTexts by CompareNoCase over whole texts.
void SortNoCase(YString* items, int32_t count);
