#pragma once

#include "params/YNumericParameter.h"

// A numeric parameter whose numbers are single precision: the processing value and the
// last applied value are floats (harmonic magnitudes and phases, curve points), computed
// in float from the linear value's range. Shown and typed as percent.
class YEnvelopePointParameter : public YNumericParameterOf<YValueParameter>
{
public:
    using YNumericParameterOf<YValueParameter>::YNumericParameterOf;

    void NotifyChanged(double normalized) override;
    bool SetNormalized(double normalized) override;
    double GetNormalizedProcessing() const override;
    double GetNormalized() const override;
    double GetDefaultNormalized() const override;
    void ApplyValue() override;
    void RememberValue() override { SetLast(float(GetValue().GetValue())); }
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;

private:
    // (x - min) / (max - min) in float, limited to 0..1; 0 for an empty range.
    double Fraction(double x) const;
};

// The set-up of a point parameter whose value lives in the owner's storage (a harmonic's
// level or phase): names, applied on the host's schedule (not immediate), and the
// remembered value and the stored value back at the default.
void SetupFloatLinkedParameter(YEnvelopePointParameter& parameter, YParameterOwner* owner, const YString& display,
                               const YString& identifier, const YString& help);
