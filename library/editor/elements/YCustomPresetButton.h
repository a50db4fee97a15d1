#pragma once

#include "editor/elements/YCustomButton.h"

class YAudioPlugin;

// The preset bar's centre field on the editor: a button that shows the current preset and
// lets the user pick one. Without "count" and "height" its picture is a strip of two
// frames (at rest, pressed). What a click does and how the preset name is drawn belong to
// the preset manager's overrides.
class YCustomPresetButton : public YCustomButton
{
public:
    YCustomPresetButton(YControl* parent, const YString& identifier, YAudioPlugin* plugin);

    // The button's attributes, then "presetid".
    void Load(YDataNode& element, YImageLibrary* library) override;

    YAudioPlugin* GetPlugin() const { return plugin; }
    // The preset group the button serves (empty: the plug-in's own presets).
    const YString& GetPresetId() const { return presetId; }

private:
    YAudioPlugin* plugin;
    YString presetId;
};
