#include "modulation/YShapeParameter.h"

#include "generators/YSignalGenerator.h"

#include <cmath>

YShapeParameter::YShapeParameter(double position) : value(YValueRef<double>(position))
{
    SetLast(value.GetValue());
    GetProcessingRef().Set(value.GetValue());
    GetProcessingRef().ClearSetFlag();
}

void YShapeParameter::Clamp()
{
    const double x = value.GetValue();
    if (std::isfinite(x))
        value.SetValue(std::floor(x * InverseQuantum + 0.5) * Quantum);
    else
        value.SetValue(value.GetMin());
}

void YNotifyingShapeParameter::NotifyChanged(double normalized)
{
    YNumericParameter::NotifyChanged(normalized);
    if (Generator)
        Generator->MarkChanged(false);
}

void YNotifyingShapeParameter::ApplyValue()
{
    YNumericParameter::ApplyValue();
    if (Generator)
        Generator->CopyEditedSettings();
}
