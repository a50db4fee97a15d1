#include "params/YNumericParameter.h"

#include "params/YModulatedValue.h"

#include <cmath>

namespace
{
// 20 / ln(10): the natural logarithm of a factor to decibels.
constexpr double LnToDecibel = 8.685889638065037;
// ln(10) / 20.
constexpr double DecibelToLn = 0.11512925464970228;

double SquaredGain(double x)
{
    return x * x;
}
}

YNumericParameter::YNumericParameter() = default;

YNumericParameter::~YNumericParameter() = default;

YModulatedValue& YNumericParameter::CreateModulation(YModulationSources* sources)
{
    if (!modulation)
    {
        modulation = std::make_unique<YModulatedValue>(sources, this, GetOwner());
        SetFlag(Modulatable, true);
    }
    return *modulation;
}

void YNumericParameter::NotifyChanged(double normalized)
{
    if (!(normalized > 0)) // also a NaN
        normalized = 0;
    if (normalized > 1)
        normalized = 1;
    processing.Set(GetValue().NormalizedToValue(normalized));
    RunValueChanged();
}

bool YNumericParameter::SetNormalized(double normalized)
{
    const bool changed = GetValue().SetNormalized(normalized);
    PostValueChanged();
    return changed;
}

void YNumericParameter::ApplyValue()
{
    const double v = GetValue().GetValue();
    processing.Set(v);
    SetLast(v);
}

bool YNumericParameter::GetGainRamp(int32_t /*count*/, double& start, double& step, double /*scale*/)
{
    start = 0;
    step = 0;
    return false;
}

double YNumericParameter::ValueLaw(double x)
{
    return x;
}

bool YNumericParameter::ChangedGainRamp(double (*gain)(double), int32_t count, double& start, double& step,
                                        double scale)
{
    const double p = GetProcessing();
    const double l = GetLast();
    if (std::fabs(p - l) >= 1e-10 && count > 0)
    {
        start = gain(l) * scale;
        step = (gain(p) * scale - start) / count;
        SetLast(p);
        return true;
    }
    if (gain != steadyLaw || p != steadyValue)
    {
        steadyLaw = gain;
        steadyValue = p;
        steadyGain = gain(p);
    }
    start = steadyGain * scale;
    step = 0;
    return false;
}

void YNumericParameter::AdjustTo(double x)
{
    YValueParameter& value = GetValue();
    x = std::min(std::max(x, value.GetMin()), value.GetMax());
    processing.Set(x);
    value.SetValue(x);
}

bool YDecibelGain::AdjustByRatio(double ratio)
{
    AdjustTo(GetValue().GetValue() + std::log(ratio) * LnToDecibel);
    return true;
}

double YDecibelGain::DecibelLaw(double decibels)
{
    return std::exp(decibels * DecibelToLn);
}

bool YSquareRootGain::AdjustByRatio(double ratio)
{
    AdjustTo(std::sqrt(ratio) * std::fabs(GetValue().GetValue()));
    return true;
}

bool YSquareRootGain::GetGainRamp(int32_t count, double& start, double& step, double scale)
{
    return GainRamp(SquaredGain, count, start, step, scale);
}

double YLogStoredFrequency::ToStoredValue(double x) const
{
    return std::log10(x);
}

double YLogStoredFrequency::FromStoredValue(double stored) const
{
    const double y = std::exp(stored * 2.302585092994046);
    const YValueParameter& value = GetValue();
    if (y < value.GetMin() + 1e-4)
        return value.GetMin();
    if (y > value.GetMax() - 1e-4)
        return value.GetMax();
    return y;
}
