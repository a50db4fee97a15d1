#pragma once

#include "params/YRangedValue.h"

class YCrossoverFrequencyParameter;
class YLock;

// A frequency held as its base-10 logarithm (log10 of hertz) on a linear normalised
// scale, shown with FormatFrequency and read with ParseFrequency. Inside a crossover
// frequency parameter it shows its texts through the parameter's display delegate when
// one is set, always under the parameter's text lock.
class YLogFrequencyValue : public YValueParameter
{
public:
    using YValueParameter::YValueParameter;

    // Ties the value to its parameter: the delegate and the lock come from there.
    void SetOwner(YCrossoverFrequencyParameter* parameter, YLock* lock);

    // The value object that shows the texts instead (null: the frequency itself). Callers
    // hold the text lock.
    virtual YValueObject* GetDisplayDelegate() const;
    // The lock that guards the delegate while a text is made (null: none).
    virtual YLock* GetTextLock() const { return textLock; }

    YString NormalizedToText(double normalized) const override;
    // A text that names no frequency above 0 gives 0.
    double TextToNormalized(const YString& text) const override;

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;

private:
    YCrossoverFrequencyParameter* owner = nullptr;
    YLock* textLock = nullptr;
};
