#pragma once

#include "params/YCurrentPreset.h"

// The preset list of an editor panel, owned by the panel's preset-switch parameter: the
// selected preset, a random preset and the button that shows the preset's name.
class YPanelPresets
{
public:
    YPanelPresets() = default;
    YPanelPresets(const YPanelPresets&) = delete;
    YPanelPresets& operator=(const YPanelPresets&) = delete;
    virtual ~YPanelPresets() = default;

    YCurrentPreset& GetCurrentPreset() { return current; }

    // Loads a random preset of the list (as a partial tree).
    virtual void LoadRandomPreset() = 0;
    // Shows the current preset's name on the panel's preset button.
    virtual void RefreshNameButton() = 0;

private:
    YCurrentPreset current;
};
