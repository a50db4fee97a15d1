#pragma once

#include "params/YRangedValue.h"

// The value type "signalgeneratorshape": a catalogue position 0..15 (default 5, steps of
// 0.01) shown as the generator's shape caption ("Sine", "70% Sine, 30% Harmonics").
class YSignalGeneratorShapeValue : public YValueParameter
{
public:
    explicit YSignalGeneratorShapeValue(const YValueRef<double>& holder = YValueRef<double>(5.0));

    YString FormatValue() const override;
    YString NormalizedToText(double normalized) const override;
};
