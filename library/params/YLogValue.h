#pragma once

#include "params/YUnitValues.h"

// A double value whose fine steps move its normalised position by 0.00025 through
// GetNormalized and SetNormalized. Its construction sets inc 1 and maxinc 100, or a
// hundredth and a tenth of the range when the range is below 100.
class YMappedValue : public YValueParameter
{
public:
    YMappedValue(const YValueRef<double>& holder, double min, double max, const YString& format = YString());
    bool StepFine(int32_t count) override { return StepNormalized(count); }
};

// A frequency in hertz on a logarithmic scale: the normalised position of x is
// (ln(max(x, min)) - ln(min)) / (ln(max) - ln(min)), without an upper limit. Shown with
// FormatFrequency; a typed text with "kHz" counts in kilohertz; a period sets 1 / period.
// The minimum must be above 0.
class YLogValue : public YMappedValue
{
public:
    YLogValue(const YValueRef<double>& holder, double min, double max);

    double GetLogMin() const { return logMin; }
    double GetLogMax() const { return logMax; }

    bool SetFromPeriod(double seconds) override;
    // The frequency helper over the range.
    bool CreateHelperControl(YControl* parent) const override;
    double ValueToNormalized(double x) const override;
    void UpdateRange() override;
    double NormalizedToValue(double normalized) const override;
    void NormalizedToValues(double* values, int32_t count) const override;
    void NormalizedToValues(float* values, int32_t count) const override;

protected:
    YString ValueText(double x) const override;
    bool ParseValue(const YString& text, double& x) const override;

private:
    double logMin = 0;
    double logMax = 0;
};

// Frequency with the end text ("Off") at the minimum.
class YMinTextFrequencyValue : public YEndTextValue<YLogValue, false>
{
public:
    using YEndTextValue::YEndTextValue;
};

// Frequency with the end text ("Off") at the maximum.
class YMaxTextFrequencyValue : public YEndTextValue<YLogValue, true>
{
public:
    using YEndTextValue::YEndTextValue;
};
