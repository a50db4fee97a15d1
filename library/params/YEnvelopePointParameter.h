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
