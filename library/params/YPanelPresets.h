#pragma once

#include "params/YCurrentPreset.h"

#include <cstdint>

// The presets of an editor panel, owned by the panel's preset-switch parameter: the
// current preset, random settings and the button that shows the preset's name. The
// framework's implementation is YPresetManager.
class YPanelPresets
{
public:
    YPanelPresets() = default;
    YPanelPresets(const YPanelPresets&) = delete;
    YPanelPresets& operator=(const YPanelPresets&) = delete;
    virtual ~YPanelPresets() = default;

    YCurrentPreset& GetCurrentPreset() { return current; }

    // Makes random settings from the stored presets; the number of presets drawn from
    // when the target took them, else 0.
    virtual int32_t GenerateRandomSettings() = 0;
    // Shows the current preset's name on the panel's preset button.
    virtual void UpdatePresetNameButton() = 0;

private:
    YCurrentPreset current;
};
