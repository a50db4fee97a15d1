#pragma once

#include "dsp/YLevelBarColors.h"
#include "dsp/YMeterSettings.h"
#include "dsp/YSmallArray.h"

#include <cstdint>

// A level display: one bar per channel, the level from 0 up to its display position and
// a thin marker at the held maximum, coloured in two zones, three zones or both. Its
// panel and bar meters paint the records kept here; the numbers of the last update are
// kept for the value texts.
class YLevelDisplay : public YMeterSettings
{
public:
    // Bars for the channel limit's channels.
    explicit YLevelDisplay(const YString& name, YLevelSource* source = nullptr);

    // Also sizes the bar records: one per channel up to the limit.
    void SetChannelLimit(int32_t limit) override;
    // The panel that would take the settings comes with the editor.
    void ApplySettings() override {}
    // Reads the source's level and maximum and sets the bars: a single channel from the
    // source's overall values, more channels from their own.
    void UpdateView() override;

    // The channel's level bars run up to low and its maximum markers from high to just
    // above it (display positions); the thresholds come from the display. Channels
    // without bars are ignored.
    void SetChannelRange(int32_t channel, double low, double high);

    // The level and the maximum since the last reset, at the last update.
    double Level = 0.0;
    double Maximum = 0.0;

    bool TwoZoneColours = true;
    YInlineArray2<YLevelBarColors> LevelColourings, PeakColourings;
    bool ThreeZoneColours = false;
    YInlineArray2<YLevelBarColors3> LevelColourings3, PeakColourings3;
    // Where the three-zone colouring changes zones; the upper one is also the two-zone
    // threshold.
    double LowerThreshold = 0.5;
    double UpperThreshold = 8.0 / 9.0;
};
