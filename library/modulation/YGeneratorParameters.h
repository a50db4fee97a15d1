#pragma once

#include "modulation/YNotifyingPercentParameter.h"
#include "params/YForwardingParameter.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "params/YUnitValues.h"

class YSignalGenerator;

// Parameters bound to a signal generator's settings. Each marks the generator as changed
// and posts its change event on a change, and has the generator copy its edited settings
// when the value is applied. The owner sets Generator; a null generator is left alone.

class YGeneratorListParameter : public YListParameter
{
public:
    bool SetNormalized(double normalized) override;
    void ApplyValue() override;

    YSignalGenerator* Generator = nullptr;
};

class YGeneratorSwitchParameter : public YSwitchParameter
{
public:
    using YSwitchParameter::YSwitchParameter;
    void NotifyChanged(double normalized) override;
    void ApplyValue() override;

    YSignalGenerator* Generator = nullptr;
};

// A harmonic generator setting: a change marks the harmonics for regeneration; setting
// the value regenerates the edited harmonics at once.
class YGeneratorPercentParameter : public YPercentParameter<YPercentValue>
{
public:
    using YPercentParameter<YPercentValue>::YPercentParameter;
    void NotifyChanged(double normalized) override;
    bool SetNormalized(double normalized) override;
    void ApplyValue() override;

    YSignalGenerator* Generator = nullptr;
};

// A harmonic magnitude or phase: its processing value is computed in single precision.
class YGeneratorPointParameter : public YPercentParameter<YPercentValue>
{
public:
    YGeneratorPointParameter();
    void NotifyChanged(double normalized) override;
    void ApplyValue() override;

    YSignalGenerator* Generator = nullptr;
};

// The points of the generator's custom shape as parameters: four consecutive indices
// belong to one point (index / 4 is the point, index % 4 the field: x, y, curvature,
// curvature x).
class YCustomShapeProvider : public YParameterProvider
{
public:
    explicit YCustomShapeProvider(YSignalGenerator* generator = nullptr) : Generator(generator) {}

    int32_t GetType(int32_t) const override { return YParameterBase::Numeric; }
    void NotifyChanged(int32_t index, double normalized) override;
    bool SetNormalized(int32_t index, double normalized) override;
    double GetNormalizedProcessing(int32_t index) const override { return GetNormalized(index); }
    double GetNormalized(int32_t index) const override;
    void ApplyValue(int32_t) override {}
    void RememberValue(int32_t) override {}
    YString GetDisplayName(int32_t index) const override;
    YString GetValueText(int32_t index) const override;
    YString NormalizedToText(int32_t index, double normalized) const override;
    double TextToNormalized(int32_t index, const YString& text) const override;

    YSignalGenerator* Generator = nullptr;
};

// The two parameter blocks of a generator's parameter set.
struct YGeneratorPercentBlock
{
    YGeneratorPercentBlock();
    YNotifyingPercentParameter Parameters[7];
};

struct YGeneratorPointBlock
{
    YGeneratorPointParameter Parameters[64];
};
