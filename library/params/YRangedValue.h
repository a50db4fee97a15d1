#pragma once

#include "params/YValueObject.h"
#include "params/YValueRef.h"

#include <cstdint>
#include <limits>
#include <type_traits>

// The shape of a ranged value's normalised scale: linear, square (a fraction f of the
// range sits at sqrt(f)) or fourth power (f sits at f^(1/4)). Curved values step their
// fine steps on the normalised scale (0.00025 each) instead of by inc.
enum class YValueCurve : uint8_t
{
    Linear,
    Square,
    Fourth
};

// A value with a range [min, max], a fine step inc, a largest coarse step maxinc, a
// default, an optional number of snap positions and a "{0}" display format; T is double
// (YValueParameter) or int32_t (YValueParameterEx). Every writing operation ends with
// the value inside the range.
template <typename T>
class YRangedValue : public YValueObject
{
public:
    // The value is taken over from the holder (see YValueRef); the default is the value
    // at this moment; then the value is limited to [min, max].
    YRangedValue(const YValueRef<T>& holder, T min, T max, const YString& format = YString());

    T GetValue() const { return value.Get(); }
    // Writes the value (set flag raised) and limits it to the range; true when changed.
    bool SetValue(T newValue);
    YValueRef<T>& GetValueRef() { return value; }
    const YValueRef<T>& GetValueRef() const { return value; }

    T GetMin() const { return min; }
    T GetMax() const { return max; }
    // A new range; UpdateRange runs afterwards.
    void SetRange(T newMin, T newMax);
    T GetInc() const { return inc; }
    T GetMaxInc() const { return maxinc; }
    void SetSteps(T newInc, T newMaxInc)
    {
        inc = newInc;
        maxinc = newMaxInc;
    }
    T GetDefault() const { return defaultValue; }
    void SetDefault(T newDefault) { defaultValue = newDefault; }
    YString GetFormat() const { return format; }
    void SetFormat(const YString& newFormat) { format = newFormat; }
    // Snap positions of GetNormalizedQuantized (0 or 1: continuous).
    void SetSnapCount(int32_t count) { snapCount = count; }
    double GetReference() const { return reference; }
    void SetReference(double newReference) { reference = newReference; }
    YValueCurve GetCurve() const { return curve; }

    // YStoredValue
    YString GetText() const override;
    void SetText(const YString& text) override;
    bool ResetToDefault() override;
    bool IsDefault() const override;

    // YValueObject
    void LoadDescription(YDataNode& element) override;
    YString FormatValue() const override { return ValueText(GetValue()); }
    bool ParseText(const YString& text) override;
    void Clamp() override;
    bool Step(int32_t count, int32_t shift) override;
    bool StepFine(int32_t count) override;
    double MapToNormalized(double fraction) const override;
    double MapFromNormalized(double normalized) const override;
    void MapFromNormalizedArray(double* values, int32_t count) const override;
    void MapFromNormalizedArray(float* values, int32_t count) const override;
    double ValueToNormalized(double x) const override;
    double GetNormalized() const override;
    double GetNormalizedQuantized() const override;
    bool SetNormalized(double normalized) override;
    YString NormalizedToText(double normalized) const override { return ValueText(NormalizedToValue(normalized)); }
    double TextToNormalized(const YString& text) const override;
    double GetReferenceNormalized() const override { return MapToNormalized(reference); }
    int32_t GetStepCount() const override;
    YItemContentRef GetStepContent(int32_t index) const override { return NormalizedToContent(StepPosition(index)); }
    bool SetStep(int32_t index) override;
    // Integers take '-' and digits, the others numbers with ',' and '.'.
    const YCharFilter& GetInputFilter() const override;

    // Limits the value and derives inc and maxinc from the range again.
    virtual void UpdateRange();
    virtual T NormalizedToValue(double normalized) const;
    // Normalised values to values, in place.
    virtual void NormalizedToValues(double* values, int32_t count) const;
    virtual void NormalizedToValues(float* values, int32_t count) const;
    // The normalised scale; value classes choose theirs, an owner may choose another
    // (the spectral module's thresholds use the fourth-power scale).
    void SetCurve(YValueCurve newCurve) { curve = newCurve; }

protected:
    // The display text of a value: the format filled with it, or the plain number.
    virtual YString ValueText(T x) const;
    // Reads a typed text; false when it does not match the format.
    virtual bool ParseValue(const YString& text, T& x) const;
    // A fine step on the normalised scale: count x 0.00025, kept within [0, 1].
    bool StepNormalized(int32_t count);
    // The normalised position of step i: i / (n - 1), 0 with fewer than two steps.
    double StepPosition(int32_t index) const;

    YValueRef<T> value;
    T min;
    T max;
    T inc;
    T maxinc;
    T defaultValue;

private:
    void DeriveSteps();

    int32_t snapCount = 0;
    double reference = 0;
    YString4 format; // mostly a constant text or none: no inline room worth its size
    YValueCurve curve = YValueCurve::Linear;
};

extern template class YRangedValue<double>;
extern template class YRangedValue<float>;
extern template class YRangedValue<int32_t>;
extern template class YRangedValue<int64_t>;
extern template class YRangedValue<int16_t>;

// A double value with a range.
class YValueParameter : public YRangedValue<double>
{
public:
    using YRangedValue<double>::YRangedValue;
    // A decibel value: shown with the format "{+0.2} dB".
    static constexpr const char* DecibelFormat = "{+0.2} dB";
};

// A 32-bit float value with a range: values that live in single-precision storage
// (curve points, harmonic levels); its text carries 8 decimals.
class YLinearValue : public YRangedValue<float>
{
public:
    using YRangedValue<float>::YRangedValue;
};

// A 32-bit integer value with a range.
class YValueParameterEx : public YRangedValue<int32_t>
{
public:
    using YRangedValue<int32_t>::YRangedValue;
};

// The whole number toward zero of a double, held to the range of the integer type T
// (NaN gives 0); no conversion of a double that T cannot hold.
template <typename T>
T SaturateTo(double x)
{
    if (!(x == x))
        return 0;
    // The bounds as doubles: max() may round up to 2^63, so compare with >=.
    if (x >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (x <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(x);
}
// The whole number that a double comes closest to within the int32 range (NaN gives 0).
int32_t SaturateToInt32(double x);
// An optional '-' and then decimal digits up to the first other character (no digits:
// 0); numbers beyond the int32 (int64) range saturate.
int32_t ParseLeadingInt(const YTextView& text);
int64_t ParseLeadingInt64(const YTextView& text);
