#include "modulation/YPitchShiftParameters.h"

namespace
{
// A signed count (constructed at 0 in 0..1): steps of 1 and 10, shown with its sign.
void MakeSignedCount(YIntParameter& parameter)
{
    YValueParameterEx& value = parameter.GetValue();
    value.SetSteps(1, 10);
    value.SetFormat(YString::Literal("{+0}"));
}
}

YPitchShiftParameters::YPitchShiftParameters()
{
    MakeSignedCount(ShiftOctaves);
    MakeSignedCount(ShiftSemitones);
    YValueParameter& cents = ShiftCents.GetValue();
    cents.SetFormat(YString::Literal("{0;+.02}"));
    cents.SetReference(0.5);
}
