#pragma once

#include "core/YString.h"

#include <cstdint>

// The texts that show a number to the user with the unit and precision that suit its
// size. Every function is pure and may run on any thread. Values shown as integers are
// rounded to the nearest 32-bit integer, halves to even; values with decimals as the
// fixed-point printf conversion rounds them. A NaN takes the "below a threshold" branch.

YString FormatTimeMs(double seconds);                      // "250 ms", "5.3 ms", "0 ms"
YString FormatTimeLabel(int32_t milliseconds, bool millisecondMode); // "2 s", "1,5", "1500ms"
YString FormatPercent(double fraction);                    // "50.0%", "0.50%"
YString FormatSignedPercent(double fraction);              // "+50.0%"
YString FormatGainDb(double gain);                         // "-6.02 dB", "silence"
YString FormatGainDbNoUnit(double gain);                   // "-6.02", "-inf"
YString FormatFrequency(double hertz);                     // "440.0 Hz", "10.0 kHz"
double ParseFrequency(const YString& text);                // "2,5 kHz" gives 2500
YString FormatMidiNote(int32_t note);                      // "C4" for 60
YString FormatNoteName(double hertz);                      // "A4" for 440; empty below C-101
YString FormatCents(double hertz);                         // "+20 cents"
YString FormatNoteWithCents(double hertz);                 // "A4 (+20 cents)"
YString FormatPanorama(double position);                   // "center", "25% right"
YString FormatPhase(double cycles);                        // "90° (25.0%)"
