#pragma once

#include "gui/YControl.h"
#include "presets/YPresetManager.h"

#include <cstdint>

class YPanel;
class YPolyTunerDisplay;

// The window in which the user edits a tuner display's settings: the pitch standard, the
// single-note detector's mode and accuracy and the poly tuner's eight target notes, with
// presets ("TunerSettings") of the whole record. Every control is bound to a field of the
// display's settings; the change handlers bring the display's analysers up to date. Made
// by the display on its first right click and deleted with it. GUI thread only.
class YTunerSettingsPanel : public YControl
{
public:
    explicit YTunerSettingsPanel(YPolyTunerDisplay& display);
    ~YTunerSettingsPanel() override;

    YPresetManager& GetPresets() { return presets; }

    // A preset or pasted settings replaced the record: everything derived is set again.
    void OnPresetLoaded(YControlEventArgs& args);
    // Band, stabilisation and mode.
    void OnModeChanged(YControlEventArgs& args);
    // The single-note frame size at the present rate.
    void OnHighAccuracyChanged(YControlEventArgs& args);
    // A target note or the pitch standard: all eight target frequencies.
    void OnNoteChanged(YControlEventArgs& args);

private:
    void AddBaseFrequency();
    YPanel& AddTunerPanel();
    YPanel& AddPolyTunerPanel();

    YPolyTunerDisplay& display;
    YPresetManager presets;
    // The check box shows a byte; the settings field is an atomic flag.
    uint8_t highAccuracy = 0;
};
