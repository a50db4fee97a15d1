#pragma once

#include "params/YNumericParameter.h"

class YModulatedValue;

// The value of a modulation Depth, -1 to 1, whose text also tells how far the modulated
// parameter reaches: "25.00% , max 7.5 dB" is a depth of 25 % over a parameter that then
// reaches 7.5 dB. A typed number is read as percent.
class YPercentMaxValue : public YValueParameter
{
public:
    YPercentMaxValue(const YValueRef<double>& holder, double min, double max);

    // The modulated parameter and its settings (whose Circular flag the text follows).
    void SetModulated(const YParameterBase* parameter, const YModulatedValue* settings)
    {
        modulated = parameter;
        modulation = settings;
    }

    YString FormatValue() const override { return NormalizedToText(GetNormalized()); }
    bool ParseText(const YString& text) override { return SetNormalized(TextToNormalized(text)); }
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;

private:
    const YParameterBase* modulated = nullptr;
    const YModulatedValue* modulation = nullptr;
};

// The Depth of a parameter's modulation settings: the combined modulation is multiplied
// by it. Range -1 to 1, default 0, steps 0.0005 and 0.005, drawn from its middle.
class YPercentMaxParameter : public YNumericParameterOf<YPercentMaxValue>
{
public:
    YPercentMaxParameter();

    void SetModulated(const YParameterBase* parameter, const YModulatedValue* settings)
    {
        GetValue().SetModulated(parameter, settings);
    }
};
