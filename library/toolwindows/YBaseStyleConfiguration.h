#pragma once

#include "data/YDataNode.h"
#include "gui/YControl.h"
#include "styles/YColorSchemePresets.h"

class YStyle;

// The window in which the user changes a style's settings while watching the result:
// every change goes to the style and to every open window at once, "Ok" keeps what is
// shown and "Cancel" puts back the settings the style had when the window opened. It owns
// the style's colour schemes and that snapshot; the concrete window builds the controls
// and turns their values into settings (ApplySettings).
//
// Making the module's style private (when other modules share it) replaces the style the
// window shows: the window and its schemes then edit that style, never the one given up.
// GUI thread only.
class YBaseStyleConfiguration : public YControl
{
public:
    static constexpr int32_t CancelResult = 2;

    // A window "Style configuration" over the opener's window, drawn with the style.
    YBaseStyleConfiguration(YControl& opener, YStyle& style);
    ~YBaseStyleConfiguration() override;

    // Brings the controls' values (or, with reloadOnly, the style's own settings) onto
    // the style and the screen.
    virtual void ApplySettings(bool styleChanged, bool reloadOnly) = 0;

    // Handlers: another style picked, another zoom, colour or switch, a scheme applied.
    void OnStyleSelected(YControlEventArgs& args);
    void OnSettingChanged(YControlEventArgs& args);
    void OnSchemeApplied(YControlEventArgs& args);
    // Restores the snapshot on the style and the screen and ends the window with 2.
    void OnCancel(YControlPointArgs& args);

    // Rebuilds the style's resources and restyles every window (the module's style made
    // private first with unshare); keeps a shown preset window at least as large as it was
    // and brings it to the front, else this window.
    void RefreshStyle(bool unshare);

    YStyle& GetEditedStyle() const { return *style; }
    YColorSchemePresets& GetSchemes() { return presets; }
    const YDataNode& GetSavedSettings() const { return savedSettings; }

protected:
    // Makes the module's style private when the module has one, then follows the style the
    // window shows.
    void UnshareModuleStyle();

private:
    YStyle* style;
    YColorSchemePresets presets;
    YDataNode savedSettings;
};
