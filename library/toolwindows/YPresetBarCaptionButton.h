#pragma once

#include "gui/YCaptionButton.h"
#include "presets/YPresetBarButton.h"

#include <cstdint>

class YPresetManager;

// A caption button of a preset manager's bar (Previous, Next, Random, Save, Create, Copy,
// Paste): a caption button description that shows a standard icon of the style and, when
// clicked, runs its manager operation with the clicked button as parent. The manager
// switches its enabled flag; once the manager forgot it, clicks do nothing. GUI thread
// only.
class YPresetBarCaptionButton : public YCaptionButton, public YPresetBarButton
{
public:
    enum class Action : uint8_t
    {
        None, // the Presets button's own click
        Previous,
        Next,
        Random,
        Save,
        Create,
        Copy,
        Paste,
        GenerateRandom // settings mixed from the stored presets
    };

    // Not a toggle; listed with the manager.
    YPresetBarCaptionButton(YPresetManager& manager, const YString& identifier, int32_t icon, Action action);
    ~YPresetBarCaptionButton() override;

    YPresetManager* GetManager() const { return manager; }
    Action GetAction() const { return action; }

    // The description's enabled flag and the enabled state of the button made for it.
    void SetBarButtonEnabled(bool enabled) override;
    void ForgetManager() override { manager = nullptr; }

protected:
    // Runs the action; a create that fails shows its error.
    virtual void Clicked(YControlEventArgs& args);

private:
    YPresetManager* manager;
    Action action;
};
