#pragma once

#include "generators/YSignalGeneratorShapeValue.h"
#include "params/YNumericParameter.h"

class YSignalGenerator;

// The signal generator's shape morph position (0..15) as a parameter: values are held in
// steps of a hundredth (the value's step) and shown as the mix of the two neighbouring
// catalogue shapes.
class YShapeParameter : public YNumericParameter
{
public:
    explicit YShapeParameter(double position = 5.0);

    YSignalGeneratorShapeValue& GetValue() override { return value; }
    const YSignalGeneratorShapeValue& GetValue() const override { return value; }
    YString NormalizedToText(double normalized) const override { return value.NormalizedToText(normalized); }

private:
    YSignalGeneratorShapeValue value;
};

// The shape parameter of a generator: a change marks the generator changed (its harmonics
// kept) and posts its change event; applying the value copies the generator's edited
// settings to its working ones. A null generator is left alone.
class YNotifyingShapeParameter : public YShapeParameter
{
public:
    using YShapeParameter::YShapeParameter;

    void NotifyChanged(double normalized) override;
    void ApplyValue() override;

    YSignalGenerator* Generator = nullptr;
};
