#include "params/YModulatorValues.h"

#include "core/YNumberTexts.h"
#include "core/YTextConversions.h"
#include "params/YHelperControls.h"

#include <cmath>

namespace
{
// ln(10) / 20: decibels to the natural logarithm of an amplitude factor.
constexpr double DecibelToLn = 0.11512925464970228;
constexpr double Ln10 = 2.302585092994046;
}

YString YPhaseValue::ValueText(double x) const
{
    return FormatPhase(x);
}

bool YPhaseValue::ParseValue(const YString& text, double& x) const
{
    x = TextToDouble(text) / 360.0;
    return std::isfinite(x);
}

YString YLevelValue::ValueText(double x) const
{
    return FormatGainDb(x);
}

bool YLevelValue::ParseValue(const YString& text, double& x) const
{
    x = std::exp(TextToDouble(text) * DecibelToLn);
    return !std::isnan(x);
}

YFrequencyValue::YFrequencyValue(const YValueRef<double>& holder)
    : YValueParameter(holder, std::log10(20.0), std::log10(20000.0))
{
}

bool YFrequencyValue::SetFromPeriod(double seconds)
{
    if (!(seconds - 1e-10 > 0))
        return false;
    SetValue(std::log10(1.0 / seconds));
    return true;
}

bool YFrequencyValue::CreateHelperControl(YControl* parent) const
{
    return YHelperControls::CreateForFrequencies(parent, std::pow(10.0, min), std::pow(10.0, max));
}

YString YFrequencyValue::ValueText(double x) const
{
    return FormatFrequency(std::exp(x * Ln10));
}

bool YFrequencyValue::ParseValue(const YString& text, double& x) const
{
    const double hertz = ParseFrequency(text);
    if (!(hertz > 0) || !std::isfinite(hertz))
        return false;
    x = std::log10(hertz);
    return true;
}

YQuarticFrequencyValue::YQuarticFrequencyValue(const YValueRef<double>& holder, double min, double max)
    : YValueParameter(holder, min, max)
{
    SetCurve(YValueCurve::Fourth);
}

bool YQuarticFrequencyValue::CreateHelperControl(YControl* parent) const
{
    return YHelperControls::CreateForFrequencies(parent, min, max);
}

YString YQuarticFrequencyValue::ValueText(double x) const
{
    return FormatFrequency(x);
}

bool YQuarticFrequencyValue::ParseValue(const YString& text, double& x) const
{
    x = ParseFrequency(text);
    return std::isfinite(x);
}

YString YPitchValue::ValueText(double x) const
{
    if (std::fabs(x) < 1e-10)
        return YString::Literal("0");
    return YValueParameter::ValueText(x);
}
