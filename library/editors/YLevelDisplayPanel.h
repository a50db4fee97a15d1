#pragma once

#include "controls/YPanel.h"

#include <cstdint>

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
    int32_t OnValueClick(YControlPointArgs& args);
    void OnMenuClick(YControlPointArgs& args);

    YLevelDisplay* display;
};
