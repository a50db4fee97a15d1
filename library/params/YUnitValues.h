#pragma once

#include "params/YRangedValue.h"

// The unit and curve variants of the double value. Each shows and reads its value in a
// unit and may curve the normalised scale (see YValueCurve); percent values hold a
// fraction (0.5 is 50 %), time values seconds, gain values the square root of a linear
// amplitude factor, ratio values the ratio.

// A value whose end of the range shows a text instead of a number ("Off" unless the owner
// sets another). The end text is only shown, never parsed.
template <class Base, bool AtMaximum>
class YEndTextValue : public Base
{
public:
    using Base::Base;

    const YString& GetEndText() const { return endText; }
    void SetEndText(const YString& text) { endText = text; }

    YString FormatValue() const override
    {
        const double v = this->GetValue();
        const bool atEnd = AtMaximum ? this->GetMax() <= v + 1e-10 : v <= this->GetMin() + 1e-10;
        return atEnd ? endText : Base::FormatValue();
    }
    YString NormalizedToText(double normalized) const override
    {
        const bool atEnd = AtMaximum ? normalized + 1e-10 >= 1 : normalized <= 1e-10;
        return atEnd ? endText : Base::NormalizedToText(normalized);
    }

private:
    YString endText = YString::Literal("Off");
};

// Percent: shown with FormatPercent, typed as a number of percent.
class YPercentValue : public YValueParameter
{
public:
    using YValueParameter::YValueParameter;

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;
};

class YQuadraticPercentValue : public YPercentValue
{
public:
    YQuadraticPercentValue(const YValueRef<double>& holder, double min, double max);
};

// Time in seconds: shown as milliseconds, typed as milliseconds; a period sets it.
class YTimeValue : public YValueParameter
{
public:
    using YValueParameter::YValueParameter;
    bool SetFromPeriod(double seconds) override;
    // The time helper (sync lengths and tapped times).
    bool CreateHelperControl(YControl* parent) const override;

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;
};

class YQuadraticTimeValue : public YTimeValue
{
public:
    YQuadraticTimeValue(const YValueRef<double>& holder, double min, double max);
};

class YQuarticTimeValue : public YTimeValue
{
public:
    YQuarticTimeValue(const YValueRef<double>& holder, double min, double max);
};

// Square-curved time with the end text at the minimum (the peak parameter shows "Peak").
class YPeakTimeValue : public YEndTextValue<YTimeValue, false>
{
public:
    YPeakTimeValue(const YValueRef<double>& holder, double min, double max);
};

// Fourth-power time with the end text at the minimum.
class YCurvedTimeValue : public YEndTextValue<YTimeValue, false>
{
public:
    YCurvedTimeValue(const YValueRef<double>& holder, double min, double max);
};

// Gain: the square of the value shown in decibels; typed decibels d give sqrt(10^(d/20)).
class YGainValue : public YValueParameter
{
public:
    using YValueParameter::YValueParameter;

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;
};

class YQuarticGainValue : public YGainValue
{
public:
    YQuarticGainValue(const YValueRef<double>& holder, double min, double max);
};

// Ratio r on a square scale: "4.00 : 1" from 1 up, "1 : 1.50" below 1 (for 2 - r), and
// "Infinity" at the infinite ratio (20 unless the owner sets another, as the spectral
// dynamics module does with 5). Both "4" and "1 : 1.5" can be typed.
class YRatioValue : public YValueParameter
{
public:
    YRatioValue(const YValueRef<double>& holder, double min, double max);

    YString FormatValue() const override { return NormalizedToText(GetNormalized()); }
    bool ParseText(const YString& text) override { return SetNormalized(TextToNormalized(text)); }
    YString NormalizedToText(double normalized) const override;
    double TextToNormalized(const YString& text) const override;

    // The ratio that stands for an infinite one.
    void SetInfiniteRatio(double ratio) { infiniteRatio = ratio; }
    double GetInfiniteRatio() const { return infiniteRatio; }
    // The text of a ratio.
    static YString RatioText(double ratio, double infinite = 20.0);
    // The ratio a text names.
    static double ParseRatio(const YString& text);

private:
    double infiniteRatio = 20.0;
};

class YQuarticRatioValue : public YRatioValue
{
public:
    YQuarticRatioValue(const YValueRef<double>& holder, double min, double max);
};

// Fourth-power value shown through its format, with the end text at the maximum.
class YQuarticValue : public YEndTextValue<YValueParameter, true>
{
public:
    YQuarticValue(const YValueRef<double>& holder, double min, double max, const YString& format = YString());
};

// Fourth-power value shown through its format.
class YQuarticPlainValue : public YValueParameter
{
public:
    YQuarticPlainValue(const YValueRef<double>& holder, double min, double max, const YString& format = YString());
};

// Square-curved value shown through its format.
class YQuadraticValue : public YValueParameter
{
public:
    YQuadraticValue(const YValueRef<double>& holder, double min, double max, const YString& format = YString());
};
