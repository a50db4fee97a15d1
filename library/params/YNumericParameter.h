#pragma once

#include "params/YLogValue.h"
#include "params/YParameter.h"

#include <atomic>
#include <memory>
#include <utility>

class YModulationSources;
struct YModulationVoice;

// The base of the continuous parameters: beside the edited value (a value object of the
// YValueParameter family, held by YNumericParameterOf) it keeps the processing value that
// the audio code uses and the last applied value from which a gain ramp starts. Host
// automation writes the processing value on the audio thread while the GUI thread edits
// the value, so both are atomics.
class YNumericParameter : public YParameter
{
public:
    YNumericParameter();
    ~YNumericParameter() override;

    virtual YValueParameter& GetValue() = 0;
    virtual const YValueParameter& GetValue() const = 0;

    double GetProcessing() const { return processing.Get(); }
    YValueRef<double>& GetProcessingRef() { return processing; }
    double GetLast() const { return last.load(std::memory_order_relaxed); }
    void SetLast(double x) { last.store(x, std::memory_order_relaxed); }
    void SetSmoothingTime(double seconds) { smoothingTime = seconds; }

    // The linear gain ramp of one block from the last applied value to the processing
    // value: start + i x step for sample i. Answers false (and a flat ramp) when the two
    // lie within 1e-10; the base has no gain and answers false with 0 and 0.
    virtual bool GetGainRamp(int32_t count, double& start, double& step, double scale);
    // The linear ramp of the value itself over one block, as GetGainRamp forms it: from
    // the last applied value to the processing value, which becomes the last applied one.
    // Inline, so that a steady block's ramp is a few compares where it is asked for.
    bool GetValueRamp(int32_t count, double& start, double& step)
    {
        return GainRamp(&ValueLaw, count, start, step, 1.0);
    }
    // The number written to a tree for a value, and the value read back from one.
    virtual double ToStoredValue(double x) const { return x; }
    virtual double FromStoredValue(double stored) const { return stored; }

    int32_t GetType() const override { return Numeric; }
    YValueObject* GetValueObject() override { return &GetValue(); }
    // The processing value follows the normalised value, taken within [0, 1].
    void NotifyChanged(double normalized) override;
    bool SetNormalized(double normalized) override;
    double GetNormalizedProcessing() const override { return GetValue().ValueToNormalized(GetProcessing()); }
    double GetNormalized() const override { return GetValue().GetNormalized(); }
    void ApplyValue() override;
    void RememberValue() override { SetLast(GetValue().GetValue()); }
    double GetDefaultNormalized() const override { return GetValue().ValueToNormalized(GetValue().GetDefault()); }
    void Clamp() override { GetValue().Clamp(); }
    YString GetValueText() const override { return GetValue().FormatValue(); }
    YString NormalizedToText(double normalized) const override { return GetValue().NormalizedToText(normalized); }
    double TextToNormalized(const YString& text) const override { return GetValue().TextToNormalized(text); }
    double GetSmoothingTime() const override { return smoothingTime; }
    YModulatedValue* GetModulation() const override { return modulation.get(); }

    // Makes the parameter modulatable over the plug-in's sources: the first call gives it
    // modulation settings, which it owns from then on; later calls change nothing.
    YModulatedValue& CreateModulation(YModulationSources* sources);
    // The value for one block in the parameter's units: the processing value without
    // modulation settings, else the block's start value with the voice's modulation.
    double GetModulatedValue(YModulationVoice& voice);
    // The same, but without modulation settings the smoothed value: the last applied
    // value, from which the ramp to the processing value starts.
    double GetModulatedSmoothedValue(YModulationVoice& voice);
    // Values count samples from offset of a block of total samples, in the parameter's
    // units: the ramp from the last applied value to the processing value (in the knob
    // domain) plus, with modulation settings, the voice's per-sample modulation.
    // Allocates nothing.
    void RenderModulatedBlock(YModulationVoice& voice, float* out, int32_t count, int32_t offset, int32_t total);
    // Also saves or loads the modulation settings, when the parameter has them.
    void Store(YStoreContext& context, bool forced) override;

    // Saves the value (in stored form) under the key unless it lies within 1e-10 of the
    // default or is not a number; loads it back limited to the range (the minimum wins a
    // reversed range), or the default when the key is absent. Loading sets the value and
    // the processing value alike and tells nobody.
    void StoreDouble(YStoreContext& context, const YString& key, double defaultValue);
    // StoreDouble under the identifier (the display name when there is none) with the
    // value's default: for parameters that an owner stores in its own settings.
    void StoreValue(YStoreContext& context);

protected:
    // The ramp of a gain law g between the last and the processing value. A block whose
    // value stayed where the last steady block left it takes that block's gain here.
    bool GainRamp(double (*gain)(double), int32_t count, double& start, double& step, double scale)
    {
        const double p = GetProcessing();
        if (p == GetLast() && gain == steadyLaw && p == steadyValue)
        {
            start = steadyGain * scale;
            step = 0;
            return false;
        }
        return ChangedGainRamp(gain, count, start, step, scale);
    }
    // Sets value and processing to x limited to the range (both set flags raised).
    void AdjustTo(double x);

private:
    bool ChangedGainRamp(double (*gain)(double), int32_t count, double& start, double& step, double scale);
    // The law of GetValueRamp: the value itself (one address, which GainRamp compares).
    static double ValueLaw(double x);

    std::atomic<double> last{0};
    YValueRef<double> processing;
    double smoothingTime = 1.7e308;
    std::unique_ptr<YModulatedValue> modulation;
    // The steady gain GainRamp formed last and its law and value: a steady block reuses
    // it instead of evaluating the law again.
    double (*steadyLaw)(double) = nullptr;
    double steadyValue = 0.0;
    double steadyGain = 0.0;
};

// A numeric parameter over the value class V (and the behaviour of Base). Its value is
// named "value", with the given default, range and further value arguments.
template <class V, class Base = YNumericParameter>
class YNumericParameterOf : public Base
{
public:
    YNumericParameterOf() : YNumericParameterOf(0.0, 0.0, 1.0) {}
    template <class... More>
    YNumericParameterOf(double defaultValue, double min, double max, More&&... more)
        : value(YValueRef<double>(defaultValue), min, max, std::forward<More>(more)...)
    {
        this->SetLast(value.GetValue());
        this->GetProcessingRef().Set(value.GetValue());
        this->GetProcessingRef().ClearSetFlag();
    }

    V& GetValue() override { return value; }
    const V& GetValue() const override { return value; }

private:
    V value;
};

// Gains in decibels: AdjustByRatio adds 20 log10(ratio); the ramp runs over 10^(x/20).
// The ramp is final and inline: a caller holding the parameter by its own type takes a
// steady block's ramp without a call.
class YDecibelGain : public YNumericParameter
{
public:
    bool AdjustByRatio(double ratio) override;
    bool GetGainRamp(int32_t count, double& start, double& step, double scale) final
    {
        return GainRamp(&DecibelLaw, count, start, step, scale);
    }

private:
    static double DecibelLaw(double decibels);
};

// Gains held as square roots of amplitude factors: AdjustByRatio scales by sqrt(ratio);
// the ramp runs over x^2.
class YSquareRootGain : public YNumericParameter
{
public:
    bool AdjustByRatio(double ratio) override;
    bool GetGainRamp(int32_t count, double& start, double& step, double scale) override;
};

// Frequencies stored as their base-10 logarithm; a stored number reads back as 10^s,
// snapped to an end of the range within 1e-4.
class YLogStoredFrequency : public YNumericParameter
{
public:
    double ToStoredValue(double x) const override;
    double FromStoredValue(double stored) const override;
};

// The members of the family. Texts and the normalised scale come from the value class;
// the owner picks the one that suits the setting (for example a YQuadraticPercentValue in
// a percent parameter).
template <class V = YValueParameter>
using YDoubleParameter = YNumericParameterOf<V>;
template <class V = YPercentValue>
using YPercentParameter = YNumericParameterOf<V>;
template <class V = YTimeValue>
using YTimeParameter = YNumericParameterOf<V>;
template <class V = YGainValue>
using YGainParameter = YNumericParameterOf<V>;
template <class V = YGainValue>
using YSmoothedGainParameter = YNumericParameterOf<V, YSquareRootGain>;
template <class V = YRatioValue>
using YRatioParameter = YNumericParameterOf<V>;
using YCurvedTimeParameter = YNumericParameterOf<YCurvedTimeValue>;
using YMinTextFrequencyParameter = YNumericParameterOf<YMinTextFrequencyValue>;
using YMaxTextFrequencyParameter = YNumericParameterOf<YMaxTextFrequencyValue>;
using YLogStoredMinTextFrequencyParameter = YNumericParameterOf<YMinTextFrequencyValue, YLogStoredFrequency>;
using YLogStoredMaxTextFrequencyParameter = YNumericParameterOf<YMaxTextFrequencyValue, YLogStoredFrequency>;
// Fourth-power value shown through its format with the end text at the maximum.
using YCurveParameter = YNumericParameterOf<YQuarticValue>;
using YCurvedDecibelParameter = YNumericParameterOf<YQuarticValue, YDecibelGain>;

// Decibels on a linear scale, shown as "+1.50 dB".
class YDecibelParameter : public YNumericParameterOf<YValueParameter, YDecibelGain>
{
public:
    YDecibelParameter(double defaultValue = 0, double min = -60, double max = 0)
        : YNumericParameterOf(defaultValue, min, max, YString::Literal(YValueParameter::DecibelFormat))
    {
    }
};

// A time whose minimum shows "Peak".
class YPeakTimeParameter : public YNumericParameterOf<YPeakTimeValue>
{
public:
    YPeakTimeParameter(double defaultValue = 0, double min = 0, double max = 1)
        : YNumericParameterOf(defaultValue, min, max)
    {
        GetValue().SetEndText(YString::Literal("Peak"));
    }
};
