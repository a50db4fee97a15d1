/*
 * Turns a source's levels and peaks into bar positions and value texts. An update maps the bar
 * values with the source's MapLevel and then ValueToPosition, writes them into the bar records
 * through SetChannelRange, sets the texts and asks the channel controls to repaint. The records
 * exist without a panel, so updates also work before one is built; while a panel is up, their
 * number stays fixed.
 */
#include "dsp/YLevelDisplay.h"

#include "dsp/YLevelSource.h"
#include "dsp/YMeterControls.h"
#include "dsp/YMeters.h"
#include "graphics/YControlInterface.h"
#include "window/YModifierKeys.h"

#include <algorithm>

namespace
{
// The maximum marker is this high, so that it shows as a line.
constexpr double MarkerHeight = 1e-5;

// A two-zone record has a single threshold, so the lower value is dropped; the overloads let
// SetBars serve both record types.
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
    // The arrays can be shorter than the channel limit, since a limit raised while a panel is up
    // does not resize them.
    if (channel < 0 || channel >= levels.GetCount() || channel >= peaks.GetCount())
        return;
    auto& level = levels[channel];
    auto& peak = peaks[channel];
    SetThresholds(level, lower, upper);
    SetThresholds(peak, lower, upper);
    // With low 0.4 and high 0.7 the level bar ends at 0.4 and the marker spans 0.7 to 0.70001.
    level.HighSource.Update(low);
    peak.LowSource.Set(high);
    peak.HighSource.Set(high + MarkerHeight);
}
} // namespace

YLevelDisplay::YLevelDisplay(const YString& name, YLevelSource* source) : YMeterDisplay(name, source)
{
    // Panel is already null here, as member initialisers run before the constructor body, so the
    // records do get their size.
    SetChannelLimit(ChannelLimit);
}

void YLevelDisplay::SetChannelLimit(int32_t limit)
{
    YMeterSettings::SetChannelLimit(limit);
    // With a panel the base call is the whole effect: resizing could move records that the panel's
    // meters point to.
    if (Panel)
        return;
    const int32_t bars = std::max(limit, 0);
    LevelColourings.Resize(bars);
    PeakColourings.Resize(bars);
    LevelColourings3.Resize(bars);
    PeakColourings3.Resize(bars);
}

int32_t YLevelDisplay::GetChannelSlotCount() const
{
    // The result is at least 1, even when the limit or the owner's maximum is 0.
    if (Source && Source->GetChannelCount() == 1)
        return 1;
    return Owner ? std::max(Owner->MaxChannels, 1) : std::max(ChannelLimit, 1);
}

void YLevelDisplay::ApplySettings()
{
    if (!Panel)
        return;
    Panel->SetVisible(Shown);
    const int32_t channels = Source ? std::min(Source->GetChannelCount(), ChannelLimit) : ChannelLimit;
    // One or two channels give 100, three give 150; without a source the limit stands in for the
    // channel count.
    const int32_t extent = std::max(50 * channels, 100);
    if (Owner && Owner->GetControls())
        Owner->GetControls()->SetLayoutRatio(*Panel, (Owner->DisplayFlags & YMeters::HorizontalBars) != 0, extent);
    for (int32_t i = 0; i < ChannelControls.GetCount(); ++i)
        if (ChannelControls[i])
            ChannelControls[i]->SetVisible(i < ChannelLimit);
}

void YLevelDisplay::UpdateView()
{
    // Without a source or channels, the last numbers, bars and texts stay as they are.
    if (!Source)
        return;
    const int32_t channels = Source->GetChannelCount();
    if (channels <= 0)
        return;
    Level = Source->GetLevel();
    Maximum = Source->GetMaximum();
    const uint8_t flags = Owner ? Owner->DisplayFlags : 0;
    const bool withUnit = (flags & YMeters::ValueUnits) != 0;
    YMeterControls* controls = Owner ? Owner->GetControls() : nullptr;
    if (channels == 1)
        SetChannelRange(0, ValueToPosition(Source->MapLevel(Level)),
                        ValueToPosition(Source->MapLevel(Source->GetDisplayPeak())));
    // The marker follows the display peak, while the text shows the maximum or the peak, as
    // DisplayMaximum chooses.
    if ((flags & YMeters::TotalValueButton) && ValueButton && controls)
        controls->SetValueText(*ValueButton,
                               Source->GetValueText(DisplayMaximum ? Maximum : Source->GetPeak(), withUnit));
    // With 8 channels and a limit of 2, just bars 0 and 1 are updated.
    const int32_t shown = std::min(channels, ChannelLimit);
    if (channels >= 2)
    {
        for (int32_t c = 0; c < shown; ++c)
            SetChannelRange(c, ValueToPosition(Source->MapLevel(Source->GetChannelLevel(c))),
                            ValueToPosition(Source->MapLevel(Source->GetChannelDisplayPeak(c))));
        if ((flags & YMeters::ChannelValueLabels) && controls)
            for (int32_t c = 0; c < std::min(shown, ChannelControls.GetCount()); ++c)
                if (ChannelControls[c])
                    controls->SetValueText(*ChannelControls[c],
                                           Source->GetValueText(DisplayMaximum ? Source->GetChannelMaximum(c)
                                                                               : Source->GetChannelPeak(c),
                                                                withUnit));
    }
    // The first control is repainted even when the limit is 0; without a panel the array is empty
    // and the loop does nothing.
    for (int32_t c = 0; c < std::min(std::max(shown, 1), ChannelControls.GetCount()); ++c)
        if (ChannelControls[c])
            ChannelControls[c]->Invalidate();
}

YControlInterface* YLevelDisplay::CreateControl(YControlInterface& parent)
{
    if (!Owner || !Owner->GetControls())
        return nullptr;
    // The display is passed along so that the panel and its controls can be stored in it; what is
    // left in Panel is then returned.
    Owner->GetControls()->CreateLevelPanel(*this, parent);
    return Panel;
}

void YLevelDisplay::ReleaseControls()
{
    // Nothing is deleted, because the panel owns these controls. With Panel null, SetChannelLimit
    // can resize the records again.
    Panel = nullptr;
    ValueButton = nullptr;
    ChannelControls.Resize(0);
}

void YLevelDisplay::SetChannelRange(int32_t channel, double low, double high)
{
    // The colourings are independent: with both on, both sets of records get the same range.
    if (TwoZoneColours)
        SetBars(LevelColourings, PeakColourings, channel, low, high, LowerThreshold, UpperThreshold);
    if (ThreeZoneColours)
        SetBars(LevelColourings3, PeakColourings3, channel, low, high, LowerThreshold, UpperThreshold);
}

void YLevelDisplay::OnResetClicked()
{
    const bool ctrl = (YModifierKeys::Get() & YModifierKeys::Ctrl) != 0;
    if (Owner && !ctrl)
        Owner->Reset();
    else if (Source)
        Source->Reset();
}
