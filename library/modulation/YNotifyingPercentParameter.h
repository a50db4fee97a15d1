#pragma once

#include "params/YNumericParameter.h"
#include "params/YUnitValues.h"

class YSignalGenerator;

// A percent parameter over a signal generator's setting: a change marks the generator
// (its harmonics are left as they are) and posts its change event; applying the value
// copies the generator's edited settings to its working ones.
class YNotifyingPercentParameter : public YPercentParameter<YPercentValue>
{
public:
    using YPercentParameter<YPercentValue>::YPercentParameter;

    void NotifyChanged(double normalized) override;
    void ApplyValue() override;

    YSignalGenerator* Generator = nullptr;
};
