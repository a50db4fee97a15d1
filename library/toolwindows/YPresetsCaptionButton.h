#pragma once

#include "presets/YPresetBarButton.h"
#include "toolwindows/YPresetBarCaptionButton.h"

// The Presets button of a preset manager's bar. A click opens the preset window (with
// Ctrl held: loads a random preset instead) while the manager is configured; the
// menu-first form shows the presets menu and opens the window only when the menu asks for
// it. With the name shown it displays the current preset's name beside its icon. Its
// destructor runs OnDestroyed at once, so that the manager forgets the bar.
class YPresetsCaptionButton : public YPresetBarCaptionButton, public YPresetNameButton
{
public:
    static constexpr int32_t PresetsIcon = 111;

    YPresetsCaptionButton(YPresetManager& manager, bool menuFirst);
    ~YPresetsCaptionButton() override;

    bool IsMenuFirst() const { return menuFirst; }
    // The text with the presets icon becomes the alternate content (a preset's name on one
    // line); the button made for the description shows it at once and lays out again.
    void ShowPresetName(const YString& text, bool isPresetName) override;

    // Runs from the destructor (argument: the button made for the description, if any).
    YEvent<YControlEventArgs> OnDestroyed;

protected:
    void Clicked(YControlEventArgs& args) override;

private:
    bool menuFirst;
};
