/*
 * Keeps a crossover position as a logarithm and converts it to hertz or text. The three text
 * methods choose between the display delegate and the parameter's own value in the same way, so a
 * text that is shown can be read back on the same scale.
 */
#include "multiband/crossover/YCrossoverFrequencyParameter.h"

#include "core/YScopedLock.h"

#include <algorithm>
#include <cmath>

YCrossoverFrequencyParameter::YCrossoverFrequencyParameter(double defaultHertz)
    : YNumericParameterOf(std::log10(defaultHertz), std::log10(MinHertz), std::log10(MaxHertz))
{
    // The lock is a member and so exists only after the base is constructed, which is why the
    // value receives it in the body.
    GetValue().SetOwner(this, &lock);
}

void YCrossoverFrequencyParameter::SetDisplayDelegate(YValueObject* delegate)
{
    YScopedLock hold(lock);
    displayDelegate = delegate;
}

double YCrossoverFrequencyParameter::GetHertz() const
{
    // The power of a stored logarithm can round to just outside the range, so the result is
    // clamped again.
    return std::clamp(std::pow(10.0, GetValue().GetValue()), MinHertz, MaxHertz);
}

YString YCrossoverFrequencyParameter::GetValueText() const
{
    // The lock is held through the delegate's call, so once SetDisplayDelegate returns, no text
    // method is still using the old delegate.
    YScopedLock hold(lock);
    if (displayDelegate)
        return displayDelegate->NormalizedToText(GetNormalized());
    return GetValue().FormatValue();
}

YString YCrossoverFrequencyParameter::NormalizedToText(double normalized) const
{
    YScopedLock hold(lock);
    if (displayDelegate)
        return displayDelegate->NormalizedToText(normalized);
    return GetValue().NormalizedToText(normalized);
}

double YCrossoverFrequencyParameter::TextToNormalized(const YString& text) const
{
    YScopedLock hold(lock);
    if (displayDelegate)
        return displayDelegate->TextToNormalized(text);
    return GetValue().TextToNormalized(text);
}
