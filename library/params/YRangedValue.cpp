/*
 * Keeps a number inside a range and converts it to and from text and a normalised 0 to 1 position.
 * User input, steps and positions end in SetValue, which stores first and then clamps. Positions
 * pass through the curve in one direction and its inverse in the other, while display texts go
 * through ValueText and ParseValue, which derived classes can replace. The integer helpers
 * saturate instead of overflowing.
 */
#include "params/YRangedValue.h"

#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YFormatScanner.h"
#include "core/YTextConversions.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
// Serves twice: as the share of the range that becomes inc (1/4000), and as the step on the
// normalised scale for curved values.
constexpr double NormalizedStep = 0.00025;

// x^4 in place.
template <typename F>
void RaiseToFourth(F* values, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const F square = values[i] * values[i];
        values[i] = square * square;
    }
}

// Whether a captured text holds a number at all (the double read takes any text as 0).
bool HasDigit(const YTextView& text)
{
    for (int32_t i = 0; i < text.Length; ++i)
        if (text[i] >= u'0' && text[i] <= u'9')
            return true;
    return false;
}

template <typename F>
void ScaleThenOffset(F* values, int32_t count, double scale, double offset)
{
    // The arithmetic runs in double even for float arrays; only the result is narrowed.
    for (int32_t i = 0; i < count; ++i)
        values[i] = static_cast<F>(values[i] * scale + offset);
}
}

// Drops the fraction, so 2.9 gives 2; a caller that wants rounding must round first.
int32_t SaturateToInt32(double x)
{
    return SaturateTo<int32_t>(x);
}

int64_t ParseLeadingInt64(const YTextView& text)
{
    int32_t i = 0;
    const bool negative = text.Length > 0 && text[0] == u'-';
    if (negative)
        ++i;
    constexpr uint64_t Cap = uint64_t(1) << 63; // the magnitude of the most negative int64
    uint64_t magnitude = 0;
    // The test comes before the multiplication, so magnitude * 10 + 9 cannot pass Cap. Once at
    // Cap, further digits leave it there.
    for (; i < text.Length && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = magnitude > (Cap - 9) / 10 ? Cap : magnitude * 10 + uint64_t(text[i] - u'0');
    // Cap itself does not fit a positive int64, so the limit is returned directly instead of being
    // negated.
    if (negative)
        return magnitude >= Cap ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
    return magnitude >= Cap ? std::numeric_limits<int64_t>::max() : int64_t(magnitude);
}

int32_t ParseLeadingInt(const YTextView& text)
{
    const int64_t x = ParseLeadingInt64(text);
    return int32_t(std::clamp<int64_t>(x, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

namespace
{
// The leading integer of a text, held to T's range.
template <typename T>
T LeadingInteger(const YString& text)
{
    // Parsing in 64 bits first lets narrow types saturate: "40000" read as int16 gives 32767.
    return T(std::clamp<int64_t>(ParseLeadingInt64(text.View()), std::numeric_limits<T>::min(),
                                 std::numeric_limits<T>::max()));
}

// value + delta held to T's range, in 64-bit (int64: overflow-checked) arithmetic.
template <typename T>
T AddSaturated(T value, int64_t delta)
{
    int64_t sum = 0;
    // Signed overflow is undefined in C++, hence the builtin. A sum can only overflow in the
    // direction of delta, so the sign of delta picks the limit.
    if (__builtin_add_overflow(int64_t(value), delta, &sum))
        sum = delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return T(std::clamp<int64_t>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// a * b for a step count and a step, held to the int64 range.
int64_t MultiplySaturated(int64_t a, int64_t b)
{
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return product;
}
}

// The default is read before Clamp, so it may lie outside the range. Reading value in the
// initialiser list works because value is declared before defaultValue. A derived class's Clamp
// override is not reached from a constructor.
template <typename T>
YRangedValue<T>::YRangedValue(const YValueRef<T>& holder, T min, T max, const YString& format)
    : value(holder), min(min), max(max), inc(1), maxinc(10), defaultValue(value.Get()), format(format)
{
    Clamp();
    DeriveSteps();
}

template <typename T>
bool YRangedValue<T>::SetValue(T newValue)
{
    const T old = value.Get();
    value.Set(newValue);
    Clamp();
    // Compares after clamping: in a range of 0 to 10 with the value at 10, setting 15 returns
    // false.
    return !(value.Get() == old);
}

template <typename T>
void YRangedValue<T>::SetRange(T newMin, T newMax)
{
    min = newMin;
    max = newMax;
    UpdateRange();
}

template <typename T>
void YRangedValue<T>::DeriveSteps()
{
    // Both ends become doubles before the subtraction, so a wide integer range cannot overflow. A
    // range of 0 to 20000 gives inc 5 and maxinc 50; an integer range of 0 to 100 gives 0.025,
    // which is raised to 1.
    const double step = (static_cast<double>(max) - static_cast<double>(min)) * NormalizedStep;
    if constexpr (std::is_integral_v<T>)
    {
        const T whole = SaturateTo<T>(step);
        inc = whole < 2 ? T(1) : whole;
    }
    else
    {
        // An empty or inverted range still gets a positive step.
        inc = step > 0 ? step : 1.0;
    }
    if constexpr (std::is_integral_v<T>)
        maxinc = SaturateTo<T>(10.0 * double(inc));
    else
        maxinc = 10 * inc;
}

// Replaces steps given through SetSteps, so custom steps must be set after SetRange.
template <typename T>
void YRangedValue<T>::UpdateRange()
{
    Clamp();
    DeriveSteps();
}

template <typename T>
YString YRangedValue<T>::GetText() const
{
    // Ignores the display format and carries more decimals than ValueText's plain 4, so less
    // precision is lost when SetText reads it back.
    if constexpr (std::is_integral_v<T>)
        return YString::FromInt(GetValue());
    else
        return YString::FromDouble(GetValue(), std::is_same_v<T, float> ? 8 : 10);
}

// Bypasses ParseValue: the format plays no part, and a text without a number is stored as 0 and
// then clamped.
template <typename T>
void YRangedValue<T>::SetText(const YString& text)
{
    if constexpr (std::is_integral_v<T>)
        value.Set(LeadingInteger<T>(text));
    else
        value.Set(TextToDouble(text));
    Clamp();
}

template <typename T>
bool YRangedValue<T>::ResetToDefault()
{
    // Going through SetValue limits a default that lies outside the range.
    return SetValue(defaultValue);
}

template <typename T>
bool YRangedValue<T>::IsDefault() const
{
    if constexpr (std::is_integral_v<T>)
        return GetValue() == defaultValue;
    else
        return std::fabs(GetValue() - defaultValue) < 1e-10;
}

template <typename T>
YString YRangedValue<T>::ValueText(T x) const
{
    if (!format.IsEmpty())
    {
        try
        {
            YFormat formatter(format);
            if constexpr (std::is_integral_v<T>)
                formatter.ArgInt(x);
            else
                formatter.ArgDouble(x);
            return formatter.GetText();
        }
        catch (const YException&)
        {
            // A broken format from a description shows the plain number.
        }
    }
    if constexpr (std::is_integral_v<T>)
        return YString::FromInt(x);
    else
        return YString::FromDouble(x, 4);
}

template <typename T>
bool YRangedValue<T>::ParseValue(const YString& text, T& x) const
{
    if (format.IsEmpty())
    {
        // A text without a digit is no number (it must not read as 0).
        if (!HasDigit(text))
            return false;
        if constexpr (std::is_integral_v<T>)
            x = LeadingInteger<T>(text);
        else
            x = TextToDouble(text);
        return true;
    }
    try
    {
        YFormatScanner scanner(format, text);
        if constexpr (std::is_same_v<T, int32_t>)
            scanner.ReadInt(x);
        else if constexpr (std::is_integral_v<T>)
        {
            double read = 0; // the scanner reads at most int32; wider and narrower integers pass through a double
            scanner.ReadDouble(read);
            x = SaturateTo<T>(std::trunc(read));
        }
        else if constexpr (std::is_same_v<T, float>)
            scanner.ReadFloat(x);
        else
            scanner.ReadDouble(x);
        // x may already have been written when this is false, so callers must discard it then.
        return scanner.GetCapturedCount() == 1 && HasDigit(scanner.GetCapture(0));
    }
    catch (const YException&)
    {
        return false;
    }
}

template <typename T>
bool YRangedValue<T>::ParseText(const YString& text)
{
    T x = 0;
    // False has two meanings here: the text could not be read, or it named the value already held.
    return ParseValue(text, x) && SetValue(x);
}

template <typename T>
double YRangedValue<T>::TextToNormalized(const YString& text) const
{
    T x = 0;
    // Unreadable text gives position 0, the same answer as the minimum.
    return ParseValue(text, x) ? ValueToNormalized(x) : 0.0;
}

template <typename T>
void YRangedValue<T>::Clamp()
{
    const T v = value.Get();
    T limited = v;
    // The upper limit is applied first, so min wins if the range is inverted.
    if (limited > max)
        limited = max;
    if (!(limited >= min)) // also replaces a NaN
        limited = min;
    // Writes only when something changed, so a value already in range is not set a second time.
    if (!(limited == v))
        value.Set(limited);
}

template <typename T>
bool YRangedValue<T>::Step(int32_t count, int32_t shift)
{
    if constexpr (std::is_integral_v<T>)
    {
        int64_t step = maxinc;
        // The step doubles with each shift up to maxinc: inc 5 and maxinc 50 give 20 at shift 2,
        // and 50 instead of 80 at shift 4. Integer shifts outside 0 to 31 use maxinc, which keeps
        // the shift expression defined.
        if (shift >= 0 && shift < 32)
            step = std::min<int64_t>(MultiplySaturated(static_cast<int64_t>(inc), int64_t(1) << shift), maxinc);
        return SetValue(AddSaturated(GetValue(), MultiplySaturated(count, step)));
    }
    else
    {
        // ldexp also accepts a negative shift, which makes the step finer than inc.
        return SetValue(GetValue() + count * std::min(std::ldexp(inc, shift), maxinc));
    }
}

template <typename T>
bool YRangedValue<T>::StepNormalized(int32_t count)
{
    double p = max == min ? 0.0 : GetNormalized();
    p = std::min(std::max(p + count * NormalizedStep, 0.0), 1.0);
    return SetValue(NormalizedToValue(p));
}

template <typename T>
bool YRangedValue<T>::StepFine(int32_t count)
{
    if (curve != YValueCurve::Linear)
        return StepNormalized(count);
    if constexpr (std::is_integral_v<T>)
    {
        if (count == 0)
            return false;
        // Integers move one inc for every four counts but at least one: count 3 moves 1 and -8
        // moves -2. Widening before abs covers the most negative int32.
        const int64_t steps = std::max<int64_t>(std::abs(static_cast<int64_t>(count)) / 4, 1);
        return SetValue(AddSaturated(GetValue(), MultiplySaturated(count > 0 ? steps : -steps, inc)));
    }
    else
    {
        return SetValue(GetValue() + count * inc);
    }
}

template <typename T>
double YRangedValue<T>::MapToNormalized(double fraction) const
{
    switch (curve)
    {
    case YValueCurve::Square:
        // The inverse of MapFromNormalized: a quarter of the range sits at 0.5, and 0.5 squared is
        // 0.25 again. The max keeps negative input out of the root.
        return std::sqrt(std::max(fraction, 0.0));
    case YValueCurve::Fourth:
        return std::sqrt(std::sqrt(std::max(fraction, 0.0)));
    default:
        return fraction;
    }
}

template <typename T>
double YRangedValue<T>::MapFromNormalized(double normalized) const
{
    switch (curve)
    {
    case YValueCurve::Square:
        return normalized * normalized;
    case YValueCurve::Fourth:
        return normalized * normalized * normalized * normalized;
    default:
        return normalized;
    }
}

// Linear leaves the array as it is. The array forms do not call MapFromNormalized, so a class that
// overrides the scalar mapping must override them as well.
template <typename T>
void YRangedValue<T>::MapFromNormalizedArray(double* values, int32_t count) const
{
    if (curve == YValueCurve::Square)
        YVector::Square(values, count);
    else if (curve == YValueCurve::Fourth)
        RaiseToFourth(values, count);
}

template <typename T>
void YRangedValue<T>::MapFromNormalizedArray(float* values, int32_t count) const
{
    if (curve == YValueCurve::Square)
        YVector::Square(values, values, count);
    else if (curve == YValueCurve::Fourth)
        RaiseToFourth(values, count);
}

template <typename T>
double YRangedValue<T>::ValueToNormalized(double x) const
{
    if (max == min) // an empty range has one position
        return MapToNormalized(0);
    // For a range of 20 to 220, 70 gives 0.25, which the Square curve places at 0.5.
    double fraction = (x - min) / (static_cast<double>(max) - min);
    if (!(fraction > 0)) // also a NaN, and the empty range
        fraction = 0;
    if (fraction > 1)
        fraction = 1;
    return MapToNormalized(fraction);
}

template <typename T>
double YRangedValue<T>::GetNormalized() const
{
    return max != min ? ValueToNormalized(GetValue()) : 0.0;
}

template <typename T>
double YRangedValue<T>::GetNormalizedQuantized() const
{
    if (std::is_integral_v<T> || snapCount < 2)
        return GetNormalized();
    // With 5 snap positions, 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. Integer types skip this.
    return std::nearbyint(GetNormalized() * (snapCount - 1)) / (snapCount - 1);
}

// Positions outside 0 to 1 are not limited here; SetNormalized relies on SetValue for that.
template <typename T>
T YRangedValue<T>::NormalizedToValue(double normalized) const
{
    const double span = static_cast<double>(max) - min;
    if constexpr (std::is_integral_v<T>)
    {
        if (!(normalized == normalized)) // NaN is position 0, as for the real types
            return min;
        // Rounding is applied to the distance from min, so negative ranges behave alike: 0 to 3 at
        // 0.5 gives 2, and -3 to 0 gives -1.
        return SaturateTo<T>(min + std::trunc(span * MapFromNormalized(normalized) + 0.5));
    }
    else
        return min + span * MapFromNormalized(normalized);
}

template <typename T>
void YRangedValue<T>::NormalizedToValues(double* values, int32_t count) const
{
    // The curve expects 0 to 1, so it must run before scaling. Unlike NormalizedToValue, nothing
    // is rounded for integer types.
    MapFromNormalizedArray(values, count);
    ScaleThenOffset(values, count, static_cast<double>(max) - min, min);
}

template <typename T>
void YRangedValue<T>::NormalizedToValues(float* values, int32_t count) const
{
    MapFromNormalizedArray(values, count);
    ScaleThenOffset(values, count, static_cast<double>(max) - min, min);
}

template <typename T>
bool YRangedValue<T>::SetNormalized(double normalized)
{
    return SetValue(NormalizedToValue(normalized));
}

template <typename T>
int32_t YRangedValue<T>::GetStepCount() const
{
    // Both ends count, so 0 to 3 has 4 steps. Real types report 0, for which StepPosition answers
    // 0.
    if constexpr (std::is_integral_v<T>)
    {
        // Counted in 64 bits (an int64 range in a double) and held to the int32 range.
        if constexpr (sizeof(T) < 8)
            return SaturateToInt32(double(int64_t(max) - int64_t(min) + 1));
        else
            return SaturateToInt32(static_cast<double>(max) - static_cast<double>(min) + 1);
    }
    else
        return 0;
}

template <typename T>
double YRangedValue<T>::StepPosition(int32_t index) const
{
    const int32_t n = GetStepCount();
    // The guard avoids dividing by zero. With 4 steps, index 2 lies at 2/3, which a linear range
    // of 0 to 3 turns back into 2.
    return n < 2 ? 0.0 : static_cast<double>(index) / (n - 1);
}

template <typename T>
bool YRangedValue<T>::SetStep(int32_t index)
{
    return SetNormalized(StepPosition(index));
}

template <typename T>
const YCharFilter& YRangedValue<T>::GetInputFilter() const
{
    return std::is_integral_v<T> ? YCharFilter::IntegerCharacters : YCharFilter::NumberCharacters;
}

// The member bodies are defined in this source file, so a further type needs its own line here and
// a matching extern declaration in the header.
template class YRangedValue<double>;
template class YRangedValue<float>;
template class YRangedValue<int32_t>;
template class YRangedValue<int64_t>;
template class YRangedValue<int16_t>;
