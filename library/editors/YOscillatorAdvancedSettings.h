#pragma once

#include "gui/YControl.h"
#include "presets/YPresetManager.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class YEnvelopeEditorPanel;
class YSignalGenerator;
class YValueParameter;
struct YSignalGeneratorEventArgs;

// The free-floating window in which the user edits a signal generator's operations: the
// global switches, a custom sample, the shape transformations, seven added harmonics and
// the post-processing. It edits the generator's settings in place; every change rebuilds
// what it concerns and is passed on through the window's OnChange, so that the opening
// editor rebuilds the waveform and reports the change. Its presets are the generator's
// operations under the type "YOscillator_AdvancedSettings".
class YOscillatorAdvancedSettings : public YControl
{
public:
    static constexpr const char* PresetType = "YOscillator_AdvancedSettings";
    // How a control's change travels (see the binding table in the source).
    enum Notify : uint8_t
    {
        ToWindow = 1,     // the window's OnChange re-raised
        Rebuild = 2,      // the generator copies its edited settings and rebuilds at once
        ToGenerator = 4,  // the generator's edit event of that one setting
        ToHarmonic = 8    // the generator's harmonic level or phase event
    };

    // The owner is the control that opens the window; the generator outlives it.
    YOscillatorAdvancedSettings(YSignalGenerator& generator, YControl* owner);
    ~YOscillatorAdvancedSettings() override;

    // The opener's button: a window that is shown is closed (hidden); one that is held
    // but hidden is shown again; without one a new window is built and shown, and
    // answered so that the opener subscribes to its OnChange (otherwise null).
    static YOscillatorAdvancedSettings* Toggle(std::unique_ptr<YOscillatorAdvancedSettings>& slot,
                                               YSignalGenerator& generator, YControl& owner);

    YSignalGenerator& GetGenerator() const { return generator; }
    YPresetManager& GetPresets() { return presets; }
    // The "Depth" knob and the "Clear sample" button, enabled only with a custom sample.
    const std::vector<YControl*>& GetCustomSampleControls() const { return sampleControls; }
    // The graphs of the time and the amplitude transformation.
    YEnvelopeEditorPanel* GetTransformPanel() const { return transformPanel; }
    YEnvelopeEditorPanel* GetAmplitudePanel() const { return amplitudePanel; }

    // The operations to and from a preset (also Copy and Paste).
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    bool LoadPreset(YDataNode& settings, YControl* parent) override;
    // Every bound control re-reads its setting.
    void Actualise() override;

    // The handlers behind the controls.
    // A bound control changed: its setting takes the value, then the notifications of
    // its binding run.
    void OnControlChanged(YControlEventArgs& args);
    // Rebuild: the generator copies its edited settings and rebuilds.
    void OnSettingChanged(YControlEventArgs& args);
    // The control's change re-raised on the window's OnChange (posted when it was).
    void OnForwardChange(YControlEventArgs& args);
    // A harmonic's level (even attachment 2k) or phase (odd, 2k + 1) changed: the
    // generator's event runs with the index k.
    void OnHarmonicChanged(YControlEventArgs& args);
    // The process-wide switch follows the box; nothing is rebuilt.
    void OnShowPositionChanged(YControlEventArgs& args);
    // A file chosen by the user becomes the custom sample, or the sample is removed;
    // failures go to an error box and leave the sample there was.
    void OnLoadSample(YControlPointArgs& args);
    void OnClearSample(YControlPointArgs& args);
    // The generator's settings changed from elsewhere (a parameter bound to them): the
    // controls re-read them.
    void OnGeneratorSettingsChanged(YSignalGeneratorEventArgs& args);

private:
    // A control and the setting it edits: a value object on a double, or a switch that
    // writes its bool itself (value and field null).
    struct Binding
    {
        YControl* Control = nullptr;
        YValueParameter* Value = nullptr;
        double* Field = nullptr;
        const void* Setting = nullptr; // the edit event's detail
        uint8_t Notifies = 0;
    };
    struct ValueShape;

    void BuildSettingsPanel(YControl& column);
    void BuildCustomSamplePanel(YControl& column);
    void BuildShapePanel(YControl& column);
    void BuildHarmonicsPanel(YControl& column);
    void BuildPostProcessingPanel(YControl& column);
    void BuildTransformations();
    // The stage's "Enable" caption button on the panel, switching the bool.
    void AddEnableButton(YControl& panel, bool* enabled);
    YControl& AddPanel(YControl& column, const char* identifier, const char* caption, const char* help);
    YValueParameter* MakeValue(const ValueShape& shape, double* field);
    // A knob in a panel's grid, editing one of the generator's settings.
    struct GridKnob;
    // The knobs, in order, each bound to rebuild the generator.
    void AddGridKnobs(YControl& panel, YLayout& grid, std::initializer_list<GridKnob> knobs);
    void AddCheckBox(YControl& panel, const char* identifier, const char* caption, bool* field, const char* help,
                     uint8_t notifies);
    void Bind(YControl& control, YValueParameter* value, double* field, const void* setting, uint8_t notifies);
    // The generator takes its edited settings and rebuilds its table.
    void RebuildGenerator();
    // After the custom sample changed: the controls follow, the layout too, and the
    // window's OnChange is posted.
    void CustomSampleChanged();
    void PostChange();
    void UpdateSampleControls();

    YSignalGenerator& generator;
    YEnvelopeEditorPanel* transformPanel = nullptr;
    YEnvelopeEditorPanel* amplitudePanel = nullptr;
    std::vector<YControl*> sampleControls;
    std::vector<Binding> bindings;
    YPresetManager presets;
};
