#include "dsp/YLevelDisplay.h"

#include "dsp/YLevelSource.h"

#include <algorithm>

namespace
{
// The maximum marker is this high, so that it shows as a line.
constexpr double MarkerHeight = 1e-5;

void SetThresholds(YLevelBarColors& bar, double, double upper)
{
    bar.Threshold = upper;
}

void SetThresholds(YLevelBarColors3& bar, double lower, double upper)
{
    bar.Threshold1 = lower;
    bar.Threshold2 = upper;
}

template <class Bars>
void SetBars(Bars& levels, Bars& peaks, int32_t channel, double low, double high, double lower, double upper)
{
    if (channel < 0 || channel >= levels.GetCount() || channel >= peaks.GetCount())
        return;
    auto& level = levels[channel];
    auto& peak = peaks[channel];
    SetThresholds(level, lower, upper);
    SetThresholds(peak, lower, upper);
    level.High.Update(low);
    peak.Low.Set(high);
    peak.High.Set(high + MarkerHeight);
}
} // namespace

YLevelDisplay::YLevelDisplay(const YString& name, YLevelSource* source) : YMeterSettings(name, source)
{
    SetChannelLimit(ChannelLimit);
}

void YLevelDisplay::SetChannelLimit(int32_t limit)
{
    YMeterSettings::SetChannelLimit(limit);
    const int32_t bars = std::max(limit, 0);
    LevelColourings.Resize(bars);
    PeakColourings.Resize(bars);
    LevelColourings3.Resize(bars);
    PeakColourings3.Resize(bars);
}

void YLevelDisplay::UpdateView()
{
    if (!Source)
        return;
    Level = Source->GetLevel();
    Maximum = Source->GetMaximum();
    const int32_t channels = Source->GetChannelCount();
    if (channels == 1)
        SetChannelRange(0, Source->MapLevel(Level), Source->MapLevel(Source->GetDisplayPeak()));
    else
        for (int32_t c = 0; c < std::min(channels, ChannelLimit); ++c)
            SetChannelRange(c, Source->MapLevel(Source->GetChannelLevel(c)),
                            Source->MapLevel(Source->GetChannelDisplayPeak(c)));
}

void YLevelDisplay::SetChannelRange(int32_t channel, double low, double high)
{
    if (TwoZoneColours)
        SetBars(LevelColourings, PeakColourings, channel, low, high, LowerThreshold, UpperThreshold);
    if (ThreeZoneColours)
        SetBars(LevelColourings3, PeakColourings3, channel, low, high, LowerThreshold, UpperThreshold);
}
