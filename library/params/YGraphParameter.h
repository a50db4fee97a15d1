#pragma once

#include "params/YNumericParameter.h"

// A filter band's quality on a graph: the value is the normalised width w (0 .. 1) that
// the design maps to Q = 20 - 19.95 w^(1/4); it is shown and typed as that Q.
class YGraphParameter : public YNumericParameterOf<YValueParameter>
{
public:
    static constexpr double MinQ = 0.05;
    static constexpr double MaxQ = 20.0;

    using YNumericParameterOf::YNumericParameterOf;

    // Width 0 is Q 20, width 1 is Q 0.05.
    static double WidthToQ(double width);
    // The width of a Q, limited to MinQ .. MaxQ first (beyond 20 the fourth power would
    // turn a narrower band into a wider one); NaN stays NaN.
    static double QToWidth(double q);

    YString NormalizedToText(double normalized) const override;
    // A typed Q (',' counts as the decimal point) as its width; text that is not a number
    // keeps the current value.
    double TextToNormalized(const YString& text) const override;
};
