#pragma once

#include "core/YString.h"

// The axis and readout text of frequency graphs whose x is log10 of the frequency in Hz
// (1.30103 for 20 Hz to 4.30103 for 20000 Hz): fills text with the frequency 10^x and
// returns it.
YString& FormatLogFrequency(YString& text, double x);
