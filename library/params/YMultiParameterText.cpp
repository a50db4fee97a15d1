// The Value parameter's display texts and the reading of typed values, by ValueMode.
#include "params/YMultiParameter.h"

#include "core/YBusyFlag.h"
#include "core/YNumberTexts.h"
#include "core/YTextConversions.h"
#include "params/YMultiParameterOwner.h"
#include "params/YRangedValue.h"
#include "params/YTextMatch.h"

#include <algorithm>
#include <cmath>

namespace
{
// Positions and values reach the texts from hosts and from bank names, both outside
// input: every conversion to an integer saturates instead of overflowing.
int32_t RoundToInt(double x)
{
    return SaturateToInt32(std::nearbyint(x));
}

// A bank name that starts a number: a digit, '-' or '+'.
bool IsNumericName(const YString& name)
{
    if (name.IsEmpty())
        return false;
    const char16_t c = name[0];
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+';
}

// The unit of a numeric bank name: everything from its first character that is not a
// digit, '+', '-' or '.'.
YString UnitOf(const YString& name)
{
    for (int32_t i = 0; i < name.GetLength(); ++i)
    {
        const char16_t c = name[i];
        if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'))
            return name.Mid(i, name.GetLength());
    }
    return YString();
}

// A value interpolated between two numeric bank names; the names may hold any number, so
// the value is bounded to what an integer text shows exactly before it is rounded.
YString NumberText(double o)
{
    constexpr double Largest = 1e15;
    if (!(o == o))
        o = 0;
    o = std::clamp(o, -Largest, Largest);
    const double magnitude = std::fabs(o);
    if (magnitude >= 1000)
        return YString::FromInt(static_cast<int64_t>(std::nearbyint(o)));
    return YString::FromDouble(o, magnitude >= 100 ? 1 : 2);
}

// 0..1, a NaN becoming 0.
double Clamp01(double x)
{
    return x > 0 ? (x < 1 ? x : 1.0) : 0.0;
}
}

YString YMultiParameter::ValueToText(double x)
{
    if (IsOffPosition(x))
        return YString::Literal("Off");
    YBusyFlag busy(textBusy);
    if (!busy.Entered())
        return FormatPercent(x);
    bool stepped = false;
    x = ApplySteps(x, &stepped);
    if (ValueMode == SignedPercents)
        return FormatSignedPercent(2 * x - 1);
    if (ValueMode == ByFirstParameter)
        return FirstTargetText(x);
    if (ValueMode == Expression)
        return ExpressionText(x);
    if (Mode != Banks)
        return FormatPercent(x);
    return BankPositionText(Clamp01(x), stepped); // a bank position never lies outside the banks
}

bool YMultiParameter::IsOffPosition(double x) const
{
    return (MinIsOff && x <= 1e-10) || (MaxIsOff && x + 1e-10 >= 1) ||
           (OriginIsOff && std::fabs(x - value.GetValue().ValueToNormalized(GetOrigin())) < 1e-10);
}

YString YMultiParameter::BankPositionText(double x, bool stepped)
{
    switch (ValueMode)
    {
    case ByBankName:
        return NearestBankName(x);
    case ByBankNamesWithPercents:
        return BankMixText(x);
    case ByBankNameInterpolated:
    case ByBankNameInterpolatedLog:
        return InterpolatedBankText(x, stepped);
    case ByBankNumber:
        return YString::FromDouble(x * GetBankSpan() + 1, 2);
    case ByBankNumberAndName:
    {
        YString text = YString::FromDouble(x * GetBankSpan() + 1, 2);
        text.Append(u' ');
        text.Append(NearestBankName(x));
        return text;
    }
    default:
        return FormatPercent(x);
    }
}

const YString& YMultiParameter::NearestBankName(double x) const
{
    return GetBankName(std::max(0, RoundToInt(x * GetBankSpan())));
}

// The two banks around x with their shares, or one bank's name when x lies on it.
YString YMultiParameter::BankMixText(double x) const
{
    const double o = x * GetBankSpan();
    int32_t lower = SaturateToInt32(o);
    double h = o - lower;
    if (h > 0.999)
    {
        ++lower;
        h = 0;
    }
    if (h < 0.001)
        return GetBankName(lower);
    YString text = YString::FromInt(RoundToInt(100 - 100 * h));
    text.Append(YTextView("% "));
    text.Append(GetBankName(lower));
    text.Append(YTextView(", "));
    text.Append(YString::FromInt(RoundToInt(100 * h)));
    text.Append(YTextView("% "));
    text.Append(GetBankName(lower + 1));
    return text;
}

// The value between the numeric names of the two banks around x, linear or logarithmic by
// ValueMode; the nearest bank's name when a name is no number or a stepped display asks.
YString YMultiParameter::InterpolatedBankText(double x, bool stepped)
{
    const int32_t span = GetBankSpan();
    const bool continuous = GetOwner() && GetOwner()->IsContinuousControl();
    if (GUIAllowSteppedContinous && !continuous && !stepped)
        return NearestBankName(x);
    const int32_t v = std::max(0, std::min(SaturateToInt32(x * span), bankCount - 1));
    const YString& lowerName = GetBankName(v);
    const YString& upperName = GetBankName(v + 1);
    if (!IsNumericName(lowerName) || !IsNumericName(upperName))
        return NearestBankName(x);
    const double a = TextToDouble(lowerName), b = TextToDouble(upperName);
    const double d = x * span - v;
    double o;
    if (ValueMode == ByBankNameInterpolated)
    {
        o = a + d * (b - a);
    }
    else
    {
        const double a1 = std::max(a, 1e-10);
        o = a1 * std::pow(std::max(b, 1e-10) / a1, d);
    }
    YString text;
    if (o > 0.0001 && (lowerName[0] == u'+' || upperName[0] == u'+'))
        text.Append(u'+');
    text.Append(NumberText(o));
    text.Append(UnitOf(lowerName));
    return text;
}

double YMultiParameter::TextToValue(const YString& text)
{
    YBusyFlag busy(parseBusy);
    if (!busy.Entered())
        return 0;
    double result;
    if (Mode == Banks && TextToBankPosition(text, result))
        return result;
    switch (ValueMode)
    {
    case Expression:
        return ParseExpressionText(text);
    case ByFirstParameter:
        if (FirstTargetPosition(text, result))
            return result;
        return TextToDouble(text) * 0.01;
    case SignedPercents:
        return TextToDouble(text) * 0.005 + 0.5;
    default:
        return TextToDouble(text) * 0.01;
    }
}

bool YMultiParameter::TextToBankPosition(const YString& text, double& result)
{
    const int32_t span = GetBankSpan();
    // One bank that is not cyclic spans nothing: a bank name or number is position 0.
    if (span <= 0)
    {
        result = 0;
        return ValueMode == ByBankName || ValueMode == ByBankNamesWithPercents || ValueMode == ByBankNumber ||
               ValueMode == ByBankNumberAndName;
    }
    switch (ValueMode)
    {
    case ByFirstParameter:
        return FirstTargetBankPosition(text, result);
    case ByBankName:
    {
        int32_t best = 0, bestScore = 0;
        for (int32_t k = 0; k < bankCount; ++k)
        {
            const int32_t score = TextMatchScore(GetBankName(k), text);
            if (score > bestScore)
            {
                best = k;
                bestScore = score;
            }
        }
        result = static_cast<double>(best) / span;
        return true;
    }
    case ByBankNamesWithPercents:
    case ByBankNumber:
    case ByBankNumberAndName:
        result = Clamp01((TextToDouble(text) - 1) / span);
        return true;
    case ByBankNameInterpolated:
    case ByBankNameInterpolatedLog:
    {
        const double n = TextToDouble(text);
        for (int32_t k = 0; k + 1 < bankCount; ++k)
        {
            const double a = TextToDouble(GetBankName(k)), b = TextToDouble(GetBankName(k + 1));
            double t;
            if (ValueMode == ByBankNameInterpolated)
            {
                // A pair of equal numbers covers no range and is passed over.
                if (std::fabs(b - a) < 1e-8)
                    continue;
                t = (n - a) / (b - a);
            }
            else
            {
                const double a1 = std::max(a, 1e-10);
                const double width = std::log(std::max(b, 1e-10) / a1);
                if (width == 0)
                    continue;
                t = std::log(std::max(n, 1e-10) / a1) / width;
            }
            if (t >= -1e-10 && t <= 1.0000000001)
            {
                result = Clamp01((k + t) / span);
                return true;
            }
        }
        return false;
    }
    default:
        return false;
    }
}
