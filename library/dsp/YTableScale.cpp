#include "dsp/YTableScale.h"

#include "core/YScopedLock.h"

#include <cmath>
#include <cstdlib>

namespace
{
struct FrequencyRow
{
    double hertz;
    int8_t detail;
};

// Within each decade 1, 1.5 .. 9.5: 1, 2 and 5 detail 0, the other whole numbers 1, the
// halves 2; then the top decade's few rows.
std::vector<FrequencyRow> FrequencyTable()
{
    std::vector<FrequencyRow> rows;
    for (double decade = 1.0; decade <= 1000.0; decade *= 10.0)
        for (int32_t half = 2; half <= 19; ++half)
        {
            const int32_t whole = half / 2;
            const int8_t detail = half % 2 ? 2 : (whole == 1 || whole == 2 || whole == 5) ? 0 : 1;
            rows.push_back({half * 0.5 * decade, detail});
        }
    for (const FrequencyRow row : {FrequencyRow{10000, 0}, {12000, 2}, {15000, 2}, {18000, 2}, {20000, 0}})
        rows.push_back(row);
    return rows;
}

// "950" below 1 kHz, "1.5k" from there.
YString FrequencyText(double hertz)
{
    const bool kilo = hertz >= 1000.0;
    const double value = kilo ? hertz / 1000.0 : hertz;
    const bool whole = value == std::floor(value);
    YString text = whole ? YString::FromInt(int64_t(value)) : YString::FromDouble(value, 1);
    if (kilo)
        text += YString("k");
    return text;
}

YString DecibelText(int32_t value)
{
    return YString::FromInt(value) + YString(" dB");
}
} // namespace

YTableScale::YTableScale(int32_t low, int32_t high)
{
    YScopedLock hold(GetLock());
    if (!(low > 0 && low < high))
        return;
    const double lnLow = std::log(double(low)), lnSpan = std::log(double(high)) - lnLow;
    for (const FrequencyRow& row : FrequencyTable())
    {
        const double rounded = std::rint(row.hertz);
        if (rounded < low)
            continue;
        if (rounded > high)
            break;
        AddLabel((std::log(row.hertz) - lnLow) / lnSpan, FrequencyText(row.hertz), row.detail);
    }
}

YTableScale::YTableScale(Decibels decibels)
{
    YScopedLock hold(GetLock());
    static constexpr int8_t Pattern[6] = {0, 2, 2, 1, 2, 2};
    AddLabel(0.0, YString("silence"), 0);
    for (int32_t v = -120; v <= decibels.Top; ++v)
        AddLabel(std::sqrt(std::exp((v - decibels.Top) * 0.11512925464970228)), DecibelText(v),
                 Pattern[std::abs(v) % 6]);
}

YTableScale::YTableScale(AmplitudeDecibels decibels)
{
    YScopedLock hold(GetLock());
    AddLabel(0.0, YString("silence"), 0);
    for (int32_t v = -90; v <= decibels.Top; ++v)
        AddLabel(std::exp((v - decibels.Top) * 0.11512925464970228), DecibelText(v),
                 int8_t(std::min(std::abs(decibels.Top - v) / 24, 100)));
}

YTableScale::YTableScale(Bars)
{
    YScopedLock hold(GetLock());
    for (int32_t bar = 1; bar <= 4; ++bar)
    {
        AddLabel((bar - 1) / 4.0, YString::FromInt(bar), 0);
        for (int32_t quarter = 2; quarter <= 4; ++quarter)
            AddLabel((bar - 1) / 4.0 + (quarter - 1) / 16.0,
                     YString::FromInt(bar) + YString(".") + YString::FromInt(quarter), 1);
    }
    AddLabel(1.0, YString(), 0);
}
