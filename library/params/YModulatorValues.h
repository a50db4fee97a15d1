#pragma once

#include "core/YCharFilter.h"
#include "params/YRangedValue.h"

// The unit values of the modulators' parameters. Each reads and shows its number in its
// unit; the stored number is what the audio side uses.

// A phase held as a fraction of a cycle (1 = 360 degrees), typed in degrees.
class YPhaseValue : public YValueParameter
{
public:
    using YValueParameter::YValueParameter;

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;
};

// A linear amplitude factor (1 = 0 dB), shown and typed in decibels.
class YLevelValue : public YValueParameter
{
public:
    using YValueParameter::YValueParameter;

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;
};

// A frequency held as log10 of hertz (range and steps in the same unit), shown and typed
// in Hz or kHz. A text without a positive frequency leaves the value alone.
class YFrequencyValue : public YValueParameter
{
public:
    using YValueParameter::YValueParameter;
    // The range from 20 Hz to 20 kHz.
    explicit YFrequencyValue(const YValueRef<double>& holder);

    bool SetFromPeriod(double seconds) override;
    // The frequency helper over 10^min to 10^max hertz.
    bool CreateHelperControl(YControl* parent) const override;
    // Typed with its unit ("1.5 kHz").
    const YCharFilter& GetInputFilter() const override { return YCharFilter::AnyCharacter; }

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;
};

// A frequency in hertz on a quartic scale (a fraction f of the range sits at f^(1/4)),
// shown and typed as a frequency.
class YQuarticFrequencyValue : public YValueParameter
{
public:
    YQuarticFrequencyValue(const YValueRef<double>& holder, double min, double max);
    // The frequency helper over the range.
    bool CreateHelperControl(YControl* parent) const override;
    // Typed with its unit ("1.5 kHz").
    const YCharFilter& GetInputFilter() const override { return YCharFilter::AnyCharacter; }

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;
};

// A signed number around zero that shows an exact zero as "0" (no sign, no decimals).
class YPitchValue : public YValueParameter
{
public:
    using YValueParameter::YValueParameter;

protected:
    YString ValueText(double x) const override;
};
