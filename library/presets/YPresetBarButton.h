#pragma once

#include "core/YString.h"

// A button of a preset manager's bar as the window layers make it (caption buttons): the
// manager sets their enabled flags and shows the current preset's name on the Presets
// button through these, without knowing the controls.
class YPresetBarButton
{
public:
    virtual void SetBarButtonEnabled(bool enabled) = 0;

protected:
    ~YPresetBarButton() = default;
};

// The bar's Presets button, which can show the current preset's name.
class YPresetNameButton : public YPresetBarButton
{
public:
    // Shows the text with the presets icon; a preset's name stays on one line.
    virtual void ShowPresetName(const YString& text, bool isPresetName) = 0;

protected:
    ~YPresetNameButton() = default;
};
