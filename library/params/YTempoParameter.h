#pragma once

#include "params/YNumericParameter.h"
#include "params/YUnitValues.h"

// A tempo in quarter notes per minute, shown as "{0} bpm"; a period in seconds sets the
// tempo whose quarter note lasts that long.
class YTempoValue : public YValueParameter
{
public:
    YTempoValue(const YValueRef<double>& holder, double min, double max);

    // The tempo 60 / x, limited to the range: a tap of 0.5 s gives 120 bpm. A period
    // that is not a positive number sets nothing and answers false.
    bool SetFromPeriod(double seconds) override;
};

// A tempo that shows its end text ("Off") at the minimum.
class YTempoOffValue : public YEndTextValue<YTempoValue, false>
{
public:
    using YEndTextValue<YTempoValue, false>::YEndTextValue;
};

// The same on a fourth-power scale, so that the low tempos get most of a knob's travel.
class YQuarticTempoOffValue : public YTempoOffValue
{
public:
    YQuarticTempoOffValue(const YValueRef<double>& holder, double min, double max);
};

// The arpeggiator's own tempo: "Off" (follow the host) at the minimum, which is the
// default. Stores as a double under its name; a load is limited to the range.
class YTempoParameter : public YNumericParameterOf<YQuarticTempoOffValue>
{
public:
    YTempoParameter(double min = 10.0, double max = 3200.0) : YNumericParameterOf(min, min, max) {}

    // Whether the value lies within 1e-10 of the minimum.
    bool IsOff() const { return GetValue().GetValue() <= GetValue().GetMin() + 1e-10; }
};
