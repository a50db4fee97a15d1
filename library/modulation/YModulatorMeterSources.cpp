/*
 * Turns a modulator's samples into the figures that its meters and time graph draw. The level
 * source keeps, for each channel, a running maximum, a decaying power and a held peak, and maps
 * magnitudes onto a decibel scale. The range source reduces a block to its smallest and largest
 * magnitude and pushes the pair into two histories. Both of its rings must get the same calls, or
 * the two edges of the band would drift apart in time.
 */
#include "modulation/YModulatorMeterSources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
double Decibels(double x)
{
    return 20 * std::log10(std::max(x, 1e-20));
}
}

double YModulatorLevelSource::MapLevel(double value) const
{
    // A value of 0.1 is -20 dB and gives 0.75; zero counts as -400 dB and gives -4, so the result
    // can leave the 0 to 1 range.
    return Decibels(value) / 80 + 1;
}

double YModulatorLevelSource::MapHistoryValue(double value) const
{
    // With the lowest level at -40, 0.1 gives 1 - 20 / 40 = 0.5. The lower bound of 1 keeps a
    // lowest level of 0 from dividing by zero.
    return 1 + Decibels(value) / std::max(std::abs(LowestLevel), 1);
}

void YModulatorLevelSource::AddPeak(int32_t channel, double x, int32_t count)
{
    if (channel < 0 || channel >= channelRecords.GetCount())
        return;
    YSmoothingFilter& record = channelRecords[channel];
    record.Maximum = std::max<double>(record.Maximum, x);
    // The decay is raised to the sample count, so two blocks of 32 fade the power as much as one
    // of 64.
    record.LevelSquared = std::max(x * x, record.LevelSquared * std::pow(record.Decay, count));
    record.HoldCounter += count;
    // Once the hold time has run out the new peak replaces the held one even when it is smaller.
    if (x > record.HeldPeak || record.HoldCounter >= record.HoldLength)
    {
        record.HeldPeak = x;
        record.HoldCounter = 0;
    }
}

double YModulatorLevelSource::SetChannelLevel(int32_t channel, double value, int32_t count)
{
    if (channel < 0 || channel >= channelRecords.GetCount())
        return value * value;
    AddPeak(channel, value, count);
    return channelRecords[channel].LevelSquared;
}

void YModulatorRangeSource::AddRange(float a, float b, int32_t /*count*/)
{
    // Expects a <= b. A block that crosses zero has 0 as its smallest magnitude: -0.5 to 0.2 gives
    // 0 and 0.5, while -0.6 to -0.2 gives 0.2 and 0.6.
    const double low = b >= 0 ? std::max(a, 0.0f) : -b;
    const double high = b >= 0 && b > -a ? b : -a;
    lowSquared = low * low;
    highSquared = high * high;
}

void YModulatorRangeSource::AnalyseBlock(const float* const* inputs, int32_t count, int32_t channels)
{
    float low = 0;
    float high = 0;
    bool any = false;
    for (int32_t c = 0; inputs && c < channels; ++c)
    {
        if (!inputs[c] || count <= 0)
            continue;
        const auto [least, most] = std::minmax_element(inputs[c], inputs[c] + count);
        // The first channel with samples sets both ends; starting from 0 instead would pull the
        // low end of an all-positive signal down to 0.
        low = any ? std::min(low, *least) : *least;
        high = any ? std::max(high, *most) : *most;
        any = true;
    }
    AddRange(low, high, count);
}

void YModulatorRangeSource::Setup(int32_t channels, double rate)
{
    YLevelSource::Setup(channels, rate);
    high.SetRate(rate);
    high.ReleaseHistoryIfWritten();
}

void YModulatorRangeSource::Reset()
{
    YLevelSource::Reset();
    high.Reset(Floor);
    lowSquared = highSquared = double(Floor) * Floor;
}

void YModulatorRangeSource::ClearHistory()
{
    YLevelSource::ClearHistory();
    high.ClearHistory(Floor);
}

void YModulatorRangeSource::SetWritePosition(int32_t position)
{
    YLevelSource::SetWritePosition(position);
    high.SetWritePosition(position);
}

void YModulatorRangeSource::SetHistoryLength(int32_t length)
{
    YLevelSource::SetHistoryLength(length);
    high.SetHistoryLength(length, IsGraphStatic(), Floor);
}

void YModulatorRangeSource::PushHistory()
{
    main.Push(float(MapHistoryValue(GetLow())));
    high.Push(float(MapHistoryValue(GetHigh())));
}

int32_t YModulatorRangeSource::CopySecondHistory(YAlignedBuffer& out) const
{
    return CopyRing(high, out);
}
