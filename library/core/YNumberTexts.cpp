#include "core/YNumberTexts.h"

#include "core/YFormat.h"
#include "core/YTextConversions.h"

#include <climits>
#include <cmath>

namespace
{
constexpr const char* NoteNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr double InverseOf440 = 0.0022727272727272726;
constexpr double SemitonesPerLn = 17.31234049066756; // 12 / ln 2
constexpr double DecibelsPerLn = 8.685889638065037;  // 20 / ln 10
constexpr char16_t DegreeSign[] = u"\u00B0";

// Nearest 32-bit integer, halves to even; NaN and values outside the range give the
// most negative integer, as the processor's conversion does.
int32_t RoundToInt32(double value)
{
    const double rounded = std::nearbyint(value);
    if (!(rounded >= INT_MIN && rounded <= INT_MAX))
        return INT_MIN;
    return static_cast<int32_t>(rounded);
}

// |value| >= threshold, false for NaN.
bool AtLeast(double value, double threshold)
{
    return std::fabs(value) >= threshold;
}

YString WithSuffix(YString text, const char* suffix)
{
    text.Append(YTextView(suffix));
    return text;
}

YString Formatted(const char* format, double value)
{
    return YFormat(YTextView(format)).ArgDouble(value).GetText();
}

// The note name and octave of a note number counted from 1200 semitones below MIDI 0.
YString NoteText(int64_t shifted)
{
    YString text(NoteNames[shifted % 12]);
    text.Append(YString::FromInt(shifted / 12 - 101).View());
    return text;
}

// Semitones from A4 (MIDI note 69) as a real number.
double SemitonesFromA4(double hertz)
{
    return std::log(hertz * InverseOf440) * SemitonesPerLn;
}

// The note number plus 1200, for the cent texts.
double ShiftedNote(double hertz)
{
    return SemitonesFromA4(hertz) + 1269;
}
}

YString FormatTimeMs(double seconds)
{
    if (!AtLeast(seconds, 1e-10))
        return YString("0 ms");
    const double ms = seconds * 1000;
    const int8_t decimals = AtLeast(seconds, 0.01) ? 0 : AtLeast(seconds, 0.001) ? 1 : AtLeast(seconds, 0.0001) ? 2 : 3;
    return WithSuffix(YString::FromDouble(ms, decimals), " ms");
}

YString FormatTimeLabel(int32_t milliseconds, bool millisecondMode)
{
    if (milliseconds == 0)
        return YString("0 s");
    if (millisecondMode && milliseconds % 1000 != 0)
        return WithSuffix(YString::FromInt(milliseconds), "ms");
    const int64_t magnitude = std::llabs(int64_t(milliseconds));
    YString text(milliseconds < 0 ? "-" : "");
    text.Append(YString::FromInt(magnitude / 1000).View());
    int64_t remainder = magnitude % 1000;
    if (remainder == 0)
        return WithSuffix(text, " s");
    // The remainder as a three-digit fraction without trailing zeros.
    int8_t digits = 3;
    while (remainder % 10 == 0)
    {
        remainder /= 10;
        --digits;
    }
    text.Append(u',');
    text.Append(YString::FromInt(remainder, 10, digits, u'0').View());
    return text;
}

YString FormatPercent(double fraction)
{
    return Formatted(AtLeast(fraction, 0.01) ? "{0.1}%" : "{0.2}%", fraction * 100);
}

YString FormatSignedPercent(double fraction)
{
    return Formatted(AtLeast(fraction, 0.01) ? "{0+.1}%" : "{0+.2}%", fraction * 100);
}

YString FormatGainDbNoUnit(double gain)
{
    if (!(gain >= 1e-10))
        return YString("-inf");
    const double db = std::log(gain) * DecibelsPerLn;
    return YString::FromDouble(db, AtLeast(db, 10) ? 1 : 2);
}

YString FormatGainDb(double gain)
{
    if (!(gain >= 1e-10))
        return YString("silence");
    return WithSuffix(FormatGainDbNoUnit(gain), " dB");
}

YString FormatFrequency(double hertz)
{
    if (!AtLeast(hertz, 9.9999e-6))
        return YString("0 Hz");
    if (AtLeast(hertz, 9999.9999999999))
        return WithSuffix(YString::FromDouble(hertz * 0.001, 1), " kHz");
    if (AtLeast(hertz, 999.9999999999))
        return WithSuffix(YString::FromDouble(hertz, 0), " Hz");
    const int8_t decimals = AtLeast(hertz, 99.9999999999) ? 1 : AtLeast(hertz, 9.9999999999) ? 2 : AtLeast(hertz, 0.9999999999) ? 3 : 4;
    return WithSuffix(YString::FromDouble(hertz, decimals), " Hz");
}

double ParseFrequency(const YString& text)
{
    const double value = TextToDouble(text);
    return text.FindNoCase(YString("kHz"), 0) >= 0 ? value * 1000 : value;
}

YString FormatMidiNote(int32_t note)
{
    // Floor division keeps negative numbers on the same scale (-1 is B-2).
    const int64_t shifted = int64_t(note) + 1200;
    if (shifted < 0)
        return YString();
    return NoteText(shifted);
}

YString FormatNoteName(double hertz)
{
    const int32_t note = RoundToInt32(SemitonesFromA4(hertz) + 69);
    if (note < -1200)
        return YString();
    return NoteText(int64_t(note) + 1200);
}

YString FormatCents(double hertz)
{
    const double shifted = ShiftedNote(hertz);
    const int32_t nearest = RoundToInt32(shifted);
    if (nearest < 0)
        return YString();
    return YFormat(YTextView("{0+} cents")).ArgInt(RoundToInt32((shifted - nearest) * 100)).GetText();
}

YString FormatNoteWithCents(double hertz)
{
    const double shifted = ShiftedNote(hertz);
    const int32_t nearest = RoundToInt32(shifted);
    if (nearest < 0)
        return YString();
    return YFormat(YTextView("{0}{1} ({2+} cents)"))
        .InsertArg(YTextView(NoteNames[nearest % 12]))
        .ArgInt(nearest / 12 - 101)
        .ArgInt(RoundToInt32((shifted - nearest) * 100))
        .GetText();
}

YString FormatPanorama(double position)
{
    if (!AtLeast(position, 1e-10))
        return YString("center");
    if (position >= 0)
        return WithSuffix(YString::FromInt(RoundToInt32(position * 100)), "% right");
    return WithSuffix(YString::FromInt(RoundToInt32(-position * 100)), "% left");
}

YString FormatPhase(double cycles)
{
    if (!AtLeast(cycles, 1e-10))
        return YFormat(YTextView("0{0} (0%)")).InsertArg(YTextView(DegreeSign)).GetText();
    return YFormat(YTextView("{0}{1} ({2.1}%)"))
        .ArgInt(RoundToInt32(cycles * 360))
        .InsertArg(YTextView(DegreeSign))
        .ArgDouble(cycles * 100)
        .GetText();
}
