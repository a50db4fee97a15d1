#pragma once

#include "core/YString.h"
#include "core/YStringArray.h"

#include <cstdint>

// Small text functions of name lists and identifiers.

// Keeps only the letters and digits ('0'-'9', 'A'-'Z', 'a'-'z') of the text, in order:
// names become identifiers ("My Preset #2!" gives "MyPreset2").
void StringKeepAlphanumeric(YString& text);

// --- Texts kept in ascending order by CompareNoCase ---
// Inserts the text where it keeps the order and answers its index: with more than 7
// entries by bisection (appended when not smaller than the last), else before the first
// entry that is not smaller (so before an equal one).
int32_t SortedInsert(YStringArray& texts, const YString& text);
// Inserts a copy of the text at the index held to 0 .. count; answers the index used.
int32_t InsertTextAt(YStringArray& texts, int32_t index, const YString& text);
// The insertion place of the text between the positions first and last by bisection:
// -1 when last < first, first when they are equal or the text is not greater than entry
// first, last when it is not smaller than entry last; else the position of an equal entry
// met on the way, or at the end the upper (after set) or lower of the two neighbours.
int32_t FindInsertPosition(int32_t first, int32_t last, const YStringArray& texts, const YString& text, bool after);
