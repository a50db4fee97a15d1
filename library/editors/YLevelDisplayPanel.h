#pragma once

#include "controls/YPanel.h"

#include <cstdint>

class YBarMeter;
class YLevelDisplay;

// The panel of a level display: its name label, the value button of the whole source
// (unless every channel has a value label) and one bar meter per channel slot, whose
// bars are the display's colourings. A click on a value text resets the meters (with
// Ctrl only this display), a right click asks a display that offers a context menu for
// it; changes are re-sent by the display. When the panel goes with
// its window the display forgets its controls; a display that goes first is let go
// through Forget.
class YLevelDisplayPanel : public YPanel
{
public:
    YLevelDisplayPanel(YControl* parent, YLevelDisplay& display);
    ~YLevelDisplayPanel() override;

    // Fills the panel from the owner's layout settings and records its controls in the
    // display.
    void BuildPanel();
    // The display goes: the meters drop its bars and the panel forgets it.
    void Forget();
    YLevelDisplay* GetDisplay() const { return display; }

private:
    // The owner's layout settings (defaults without an owner) and what follows from them.
    struct Settings
    {
        int32_t NameFont = 0, ValueFont = 0, ValueWidth = 0, NameWidth = 0;
        bool Horizontal = false;
        int32_t Slots = 0;
        bool ChannelLabels = false;
        bool ValueButton = false; // of the whole source
    };
    static Settings ReadSettings(const YLevelDisplay& display);
    void AddNameLabel(const Settings& settings);
    void AddValueButton(const Settings& settings);
    void AddChannelMeters(const Settings& settings, bool menu);
    YBarMeter& AddChannelMeter(const Settings& settings, int32_t channel, bool menu);
    // The display's colourings of the channel become the meter's bars.
    void AddChannelBars(YBarMeter& meter, int32_t channel);
    int32_t OnValueClick(YControlPointArgs& args);
    void OnMenuClick(YControlPointArgs& args);

    YLevelDisplay* display;
};
