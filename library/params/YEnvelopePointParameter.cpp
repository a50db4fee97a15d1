#include "params/YEnvelopePointParameter.h"

#include "core/YNumberTexts.h"
#include "core/YTextConversions.h"

#include <algorithm>
#include <cmath>

namespace
{
float Limited(double normalized)
{
    return normalized > 0 ? float(std::min(normalized, 1.0)) : 0.0f; // a NaN gives 0
}
}

double YEnvelopePointParameter::Fraction(double x) const
{
    const YValueParameter& value = GetValue();
    const float range = float(value.GetMax()) - float(value.GetMin());
    if (range == 0.0f)
        return 0.0;
    const float f = (float(x) - float(value.GetMin())) / range;
    return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

void YEnvelopePointParameter::NotifyChanged(double normalized)
{
    const YValueParameter& value = GetValue();
    const float range = float(value.GetMax()) - float(value.GetMin());
    const float mapped = float(value.MapFromNormalized(Limited(normalized)));
    GetProcessingRef().Set(double(float(value.GetMin()) + range * mapped));
    RunValueChanged();
}

bool YEnvelopePointParameter::SetNormalized(double normalized)
{
    YValueParameter& value = GetValue();
    const double v = double(float(value.NormalizedToValue(Limited(normalized))));
    const bool changed = value.GetValue() != v;
    if (changed)
        value.SetValue(v);
    value.Clamp();
    PostValueChanged();
    return changed;
}

double YEnvelopePointParameter::GetNormalizedProcessing() const
{
    return GetValue().MapToNormalized(Fraction(GetProcessing()));
}

double YEnvelopePointParameter::GetNormalized() const
{
    const YValueParameter& value = GetValue();
    return value.GetMax() != value.GetMin() ? value.ValueToNormalized(value.GetValue()) : 0.0;
}

double YEnvelopePointParameter::GetDefaultNormalized() const
{
    return GetValue().MapToNormalized(Fraction(GetValue().GetDefault()));
}

void YEnvelopePointParameter::ApplyValue()
{
    const double v = double(float(GetValue().GetValue()));
    GetProcessingRef().Set(v);
    SetLast(v);
}

YString YEnvelopePointParameter::NormalizedToText(double normalized) const
{
    return FormatPercent(GetValue().NormalizedToValue(Limited(normalized)));
}

double YEnvelopePointParameter::TextToNormalized(const YString& text) const
{
    return GetValue().ValueToNormalized(TextToDouble(text) * 0.01);
}

void SetupFloatLinkedParameter(YEnvelopePointParameter& parameter, YParameterOwner* owner, const YString& display,
                               const YString& identifier, const YString& help)
{
    parameter.SetNames(owner, display, identifier, help);
    parameter.SetFlag(Immediate, false);
    YValueParameter& value = parameter.GetValue();
    const float defaultValue = float(value.GetDefault());
    parameter.SetLast(defaultValue);
    value.GetValueRef().Set(defaultValue);
}
