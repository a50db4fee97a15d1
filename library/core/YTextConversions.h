#pragma once

#include "core/YString.h"

// The number at the start of a text: leading white space skipped, then the longest
// valid decimal number, with ',' read as the decimal point; 0.0 when there is none.
// Independent of the process locale.
double TextToDouble(const YTextView& text);

// first + " - " + second, without doubling a dash that first already ends with; an empty
// part gives the other one alone. result may be one of the sources.
void ConcatWithDash(YString& result, const YString& first, const YString& second);
