/*
 * Passes a percent parameter's changes on to its signal generator, after the base class has
 * handled them; without a generator it behaves like the base.
 */
#include "modulation/YNotifyingPercentParameter.h"

#include "generators/YSignalGenerator.h"

void YNotifyingPercentParameter::NotifyChanged(double normalized)
{
    YNumericParameter::NotifyChanged(normalized);
    if (Generator)
        Generator->MarkChanged(false);
}

void YNotifyingPercentParameter::ApplyValue()
{
    YNumericParameter::ApplyValue();
    if (Generator)
        Generator->CopyEditedSettings();
}
