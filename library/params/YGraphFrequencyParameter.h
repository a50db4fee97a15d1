#pragma once

#include "params/YNumericParameter.h"

// A frequency edited along a logarithmic graph axis: its value is log10 of the frequency
// in Hz (the owner sets the range), shown and typed as "Hz" or "kHz" text.
class YGraphFrequencyParameter : public YNumericParameterOf<YValueParameter>
{
public:
    using YNumericParameterOf::YNumericParameterOf;

    // The text of a frequency given as log10 Hz.
    static YString LogFrequencyText(double logHertz);
    // log10 of a typed frequency ("1.5 kHz" counts in kilohertz); NaN without a positive,
    // finite number.
    static double ParseLogFrequency(const YString& text);

    YString NormalizedToText(double normalized) const override;
    // A typed frequency as the normalised value; 0 when the text holds none.
    double TextToNormalized(const YString& text) const override;
};
