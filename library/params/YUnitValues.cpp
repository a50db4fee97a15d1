/*
 * Supplies the unit texts and the scale curves of the double value types. For percent, time and
 * gain, ValueText and ParseValue are inverses, so a change of unit must be made in both. Ratios
 * replace the conversions between text and normalised position instead. The curved variants differ
 * from their bases only in the curve that their constructors set.
 */
#include "params/YUnitValues.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YFormatScanner.h"
#include "core/YNumberTexts.h"
#include "core/YTextConversions.h"
#include "params/YHelperControls.h"

#include <cmath>

namespace
{
// ln(10) / 20: decibels to the natural logarithm of an amplitude factor.
constexpr double DecibelToLn = 0.11512925464970228;
}

YString YPercentValue::ValueText(double x) const
{
    return FormatPercent(x);
}

bool YPercentValue::ParseValue(const YString& text, double& x) const
{
    // Typed "50" is stored as 0.5. The answer is true whatever the text holds, so this step
    // refuses nothing.
    x = TextToDouble(text) * 0.01;
    return true;
}

YQuadraticPercentValue::YQuadraticPercentValue(const YValueRef<double>& holder, double min, double max)
    : YPercentValue(holder, min, max)
{
    SetCurve(YValueCurve::Square);
}

bool YTimeValue::SetFromPeriod(double seconds)
{
    // The value is itself a period in seconds, so it needs no conversion.
    SetValue(seconds);
    return true;
}

bool YTimeValue::CreateHelperControl(YControl* parent) const { return YHelperControls::CreateForTimes(parent); }

YString YTimeValue::ValueText(double x) const
{
    return FormatTimeMs(x);
}

bool YTimeValue::ParseValue(const YString& text, double& x) const
{
    // Typed "250" means milliseconds and is stored as 0.25 seconds.
    x = TextToDouble(text) * 0.001;
    return true;
}

YQuadraticTimeValue::YQuadraticTimeValue(const YValueRef<double>& holder, double min, double max)
    : YTimeValue(holder, min, max)
{
    SetCurve(YValueCurve::Square);
}

YQuarticTimeValue::YQuarticTimeValue(const YValueRef<double>& holder, double min, double max)
    : YTimeValue(holder, min, max)
{
    SetCurve(YValueCurve::Fourth);
}

YPeakTimeValue::YPeakTimeValue(const YValueRef<double>& holder, double min, double max)
    : YEndTextValue(holder, min, max)
{
    SetCurve(YValueCurve::Square);
}

YCurvedTimeValue::YCurvedTimeValue(const YValueRef<double>& holder, double min, double max)
    : YEndTextValue(holder, min, max)
{
    SetCurve(YValueCurve::Fourth);
}

YString YGainValue::ValueText(double x) const
{
    // The value is the square root of the amplitude factor, so it is squared before the conversion
    // to decibels.
    return FormatGainDb(x * x);
}

bool YGainValue::ParseValue(const YString& text, double& x) const
{
    // The exponential gives the amplitude factor and the root gives the stored value: -20 dB is a
    // factor of 0.1, stored as about 0.316.
    x = std::sqrt(std::exp(TextToDouble(text) * DecibelToLn));
    return true;
}

YQuarticGainValue::YQuarticGainValue(const YValueRef<double>& holder, double min, double max)
    : YGainValue(holder, min, max)
{
    SetCurve(YValueCurve::Fourth);
}

YRatioValue::YRatioValue(const YValueRef<double>& holder, double min, double max) : YValueParameter(holder, min, max)
{
    SetCurve(YValueCurve::Square);
}

YString YRatioValue::RatioText(double ratio, double infinite)
{
    // Tested first, because the infinite ratio would also pass the next test and show as a number.
    // Only a ratio equal to it within the tolerance matches; with the default of 20, a ratio of 25
    // still shows as a number.
    if (std::fabs(ratio - infinite) < 1e-10)
        return YString::Literal("Infinity");
    // The tolerance keeps a ratio that rounding left just below 1 in the "x : 1" form.
    if (ratio + 1e-10 >= 1)
        return YFormat("{0.2} : 1").ArgDouble(ratio).GetText();
    // Below 1 the distance from 1 is mirrored: 0.5 shows as "1 : 1.50", and ParseRatio turns 1.5
    // back into 0.5.
    return YFormat("1 : {0.2}").ArgDouble(2 - ratio).GetText();
}

double YRatioValue::ParseRatio(const YString& text)
{
    double inverse = 0;
    YFormatScanner scanner(YString::Literal("1 : {0}"), text);
    scanner.ReadDouble(inverse);
    // The captured count tells the two forms apart: "1 : 1.5" yields a number and gives 0.5, while
    // "4" does not fit the pattern and is read as a plain number.
    return scanner.GetCapturedCount() == 1 ? 2 - inverse : TextToDouble(text);
}

YString YRatioValue::NormalizedToText(double normalized) const
{
    // FormatValue also comes through here, so the current value and any other position get the
    // same form of text.
    return RatioText(NormalizedToValue(normalized), infiniteRatio);
}

double YRatioValue::TextToNormalized(const YString& text) const
{
    return ValueToNormalized(ParseRatio(text));
}

YQuarticRatioValue::YQuarticRatioValue(const YValueRef<double>& holder, double min, double max)
    : YRatioValue(holder, min, max)
{
    // Replaces the square curve that the YRatioValue constructor has just set.
    SetCurve(YValueCurve::Fourth);
}

// The end text stands at the maximum here, unlike in the time types, where it stands at the
// minimum.
YQuarticValue::YQuarticValue(const YValueRef<double>& holder, double min, double max, const YString& format)
    : YEndTextValue(holder, min, max, format)
{
    SetCurve(YValueCurve::Fourth);
}

// Has the same scale as YQuarticValue, but its maximum shows as an ordinary value.
YQuarticPlainValue::YQuarticPlainValue(const YValueRef<double>& holder, double min, double max,
                                       const YString& format)
    : YValueParameter(holder, min, max, format)
{
    SetCurve(YValueCurve::Fourth);
}

YQuadraticValue::YQuadraticValue(const YValueRef<double>& holder, double min, double max, const YString& format)
    : YValueParameter(holder, min, max, format)
{
    SetCurve(YValueCurve::Square);
}
