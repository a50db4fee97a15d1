#include "params/YLogValue.h"

#include "core/YNumberTexts.h"
#include "params/YHelperControls.h"
#include "platform/YVector.h"

#include <cmath>

YMappedValue::YMappedValue(const YValueRef<double>& holder, double min, double max, const YString& format)
    : YValueParameter(holder, min, max, format)
{
    const double hundredth = 0.01 * (max - min);
    if (hundredth < 1)
        SetSteps(hundredth, 0.1 * (max - min));
    else
        SetSteps(1.0, 100.0);
}

YLogValue::YLogValue(const YValueRef<double>& holder, double min, double max) : YMappedValue(holder, min, max)
{
    YLogValue::UpdateRange();
}

void YLogValue::UpdateRange()
{
    YMappedValue::UpdateRange();
    logMin = std::log(min);
    logMax = std::log(max);
}

bool YLogValue::SetFromPeriod(double seconds)
{
    if (!(seconds - 1e-10 > 0))
        return false;
    SetValue(1 / seconds);
    return true;
}

bool YLogValue::CreateHelperControl(YControl* parent) const
{
    return YHelperControls::CreateForFrequencies(parent, min, max);
}

double YLogValue::ValueToNormalized(double x) const
{
    return (std::log(std::max(x, min)) - logMin) / (logMax - logMin);
}

double YLogValue::NormalizedToValue(double normalized) const
{
    return std::exp(logMin + (logMax - logMin) * normalized);
}

void YLogValue::NormalizedToValues(double* values, int32_t count) const
{
    MapFromNormalizedArray(values, count);
    for (int32_t i = 0; i < count; ++i)
        values[i] = logMin + (logMax - logMin) * values[i];
    YVector::Exp(values, values, count);
}

void YLogValue::NormalizedToValues(float* values, int32_t count) const
{
    MapFromNormalizedArray(values, count);
    for (int32_t i = 0; i < count; ++i)
        values[i] = static_cast<float>(logMin + (logMax - logMin) * values[i]);
    YVector::Exp(values, values, count);
}

YString YLogValue::ValueText(double x) const
{
    return FormatFrequency(x);
}

bool YLogValue::ParseValue(const YString& text, double& x) const
{
    x = ParseFrequency(text);
    return true;
}
