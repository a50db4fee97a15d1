#pragma once

#include "params/YStepDoubleValue.h"

// The value type "signalgeneratorshape": a catalogue position 0..15 (default 5, kept on
// multiples of its step, 0.01 unless the description says otherwise) shown as the
// generator's shape caption ("Sine", "70% Sine, 30% Harmonics").
class YSignalGeneratorShapeValue : public YStepDoubleValue
{
public:
    explicit YSignalGeneratorShapeValue(const YValueRef<double>& holder = YValueRef<double>(5.0));

    YString FormatValue() const override;
    YString NormalizedToText(double normalized) const override;
};
