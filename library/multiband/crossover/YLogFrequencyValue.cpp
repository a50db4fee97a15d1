#include "multiband/crossover/YLogFrequencyValue.h"

#include "core/YNumberTexts.h"
#include "core/YScopedLock.h"
#include "multiband/crossover/YCrossoverFrequencyParameter.h"

#include <cmath>
#include <numbers>

void YLogFrequencyValue::SetOwner(YCrossoverFrequencyParameter* parameter, YLock* lock)
{
    owner = parameter;
    textLock = lock;
}

YValueObject* YLogFrequencyValue::GetDisplayDelegate() const
{
    return owner ? owner->GetDisplayDelegate() : nullptr;
}

YString YLogFrequencyValue::NormalizedToText(double normalized) const
{
    YScopedLock hold(GetTextLock());
    if (YValueObject* delegate = GetDisplayDelegate())
        return delegate->NormalizedToText(normalized);
    return ValueText(NormalizedToValue(normalized));
}

double YLogFrequencyValue::TextToNormalized(const YString& text) const
{
    YScopedLock hold(GetTextLock());
    if (YValueObject* delegate = GetDisplayDelegate())
        return delegate->TextToNormalized(text);
    const double hertz = ParseFrequency(text);
    return hertz > 0.0 ? ValueToNormalized(std::log10(hertz)) : 0.0;
}

YString YLogFrequencyValue::ValueText(double x) const
{
    return FormatFrequency(std::exp(x * std::numbers::ln10));
}

bool YLogFrequencyValue::ParseValue(const YString& text, double& x) const
{
    const double hertz = ParseFrequency(text);
    if (!(hertz > 0.0))
        return false;
    x = std::log10(hertz);
    return true;
}
