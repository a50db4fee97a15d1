#pragma once

#include "core/YString.h"

// A button of a preset manager's bar as the window layers make it (caption buttons): the
// manager sets their enabled flags and shows the current preset's name on the Presets
// button through these, without knowing the controls. A listed button that goes away
// takes itself off the manager's list; a manager that forgets its buttons (or goes) tells
// each, so that neither side keeps a pointer to the other.
class YPresetBarButton
{
public:
    virtual void SetBarButtonEnabled(bool enabled) = 0;
    // The manager no longer knows the button: clicks do nothing from now on.
    virtual void ForgetManager() = 0;

protected:
    ~YPresetBarButton() = default;
};

// The bar's Presets button, which can show the current preset's name.
class YPresetNameButton
{
public:
    // Shows the text with the presets icon; a preset's name stays on one line.
    virtual void ShowPresetName(const YString& text, bool isPresetName) = 0;

protected:
    ~YPresetNameButton() = default;
};
