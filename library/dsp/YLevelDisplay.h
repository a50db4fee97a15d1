#pragma once

#include "dsp/YLevelBarColors.h"
#include "dsp/YMeterDisplay.h"
#include "dsp/YSmallArray.h"

#include <cstdint>

class YControlInterface;

// A level display: one bar per channel, the level from 0 up to its display position and
// a thin marker at the held maximum, coloured in two zones, three zones or both, with a
// value text for the whole source or one per channel. Its panel and bar meters (built by
// the meters' controls) paint the records kept here; the numbers of the last update are
// kept for the value texts.
class YLevelDisplay : public YMeterDisplay
{
public:
    // Bars for the channel limit's channels.
    explicit YLevelDisplay(const YString& name, YLevelSource* source = nullptr);

    // Also sizes the bar records: one per channel up to the limit, while no panel shows
    // them (the panel's meters keep pointers to its records).
    void SetChannelLimit(int32_t limit) override;
    // With a panel: it is shown while the display is, it takes 50 per channel shown (at
    // least 100) along the axis the bars stack on, and the channels up to the limit show.
    void ApplySettings() override;
    // Reads the source's level and maximum and sets the bars: a single channel from the
    // source's overall values, more channels from their own; then the value texts.
    void UpdateView() override;
    // The panel, through the owner's controls (none without them).
    YControlInterface* CreateControl(YControlInterface& parent) override;
    void ReleaseControls() override;
    YControlInterface* GetControl() const override { return Panel; }

    // The bar position of a display value.
    virtual double ValueToPosition(double value) const { return value; }
    // The channel's level bars run up to low and its maximum markers from high to just
    // above it (display positions); the thresholds come from the display. Channels
    // without bars are ignored.
    void SetChannelRange(int32_t channel, double low, double high);
    // A click on a value text: with Ctrl held, or without owner, only this display's
    // source restarts; otherwise every source of the owner.
    void OnResetClicked();
    // The number of channel slots a panel builds: 1 for a one-channel source, else the
    // owner's channel maximum.
    int32_t GetChannelSlotCount() const;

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

    // The controls of the panel (owned by it; null or empty without one): the panel, one
    // channel meter per slot and the value button.
    YControlInterface* Panel = nullptr;
    YInlineArray2<YControlInterface*> ChannelControls;
    YControlInterface* ValueButton = nullptr;
};
