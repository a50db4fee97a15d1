/*
 * Starts the parameter with its last and processing values equal to the constructed position, and
 * passes later changes on to the generator after the base class has handled them.
 */
#include "modulation/YShapeParameter.h"

#include "generators/YSignalGenerator.h"

YShapeParameter::YShapeParameter(double position) : value(YValueRef<double>(position))
{
    SetLast(value.GetValue());
    GetProcessingRef().Set(value.GetValue());
    GetProcessingRef().ClearSetFlag();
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
