#pragma once

#include "core/YString.h"

// How well a typed text matches a candidate such as a bank name. Every occurrence of the
// typed text in the candidate (and of the candidate in the typed text), found without
// regard to ASCII case, adds its length; such a match scores sum x 1000 minus both
// lengths. Without one, each run of letters and digits of the candidate adds the longest
// beginning of it that the typed text contains (LongestPrefixMatch).
int32_t TextMatchScore(const YString& candidate, const YString& typed);

// The longest beginning of candidate[start, start + length) that occurs somewhere in the
// typed text, ASCII letters compared without regard to case; 0 when length is below 1.
int32_t LongestPrefixMatch(const YString& candidate, int32_t start, const YString& typed, int32_t length);
