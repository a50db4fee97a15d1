#pragma once

#include "dsp/YGraphScale.h"
#include "editors/YHarmonicDisplay.h"
#include "generators/YSignalGenerator.h"
#include "generators/YSignalGeneratorShapeValue.h"
#include "graphics/YAlphaMask.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "params/YRangedValue.h"
#include "params/YUnitValues.h"

#include <cstdint>
#include <memory>

class YButton;
class YContextMenu;
class YCustomShapeEditor;
class YGraphEditor;
class YHarmonicsGeneratorWindow;
class YKnob;
class YOscillatorAdvancedSettings;
class YPanel;
class YSignalGeneratorViewer;
class YStepSequenceEditor;
class YValueButton;
struct YHelpExportArgs;
struct YMenuItemArgs;

// The editor of one signal generator as a single control (the GUI description's element
// "signalgeneratoreditor"). It owns the generator it edits. In the normal mode four
// knobs (shape, custom shape depth, step depth, smoothing), four quick shape buttons and
// a menu of the sixteen catalogue shapes shape the waveform; in the harmonics mode the
// harmonic count and the two graphs of harmonic levels and phases. Every edit copies the
// edited settings to the working ones, rebuilds the waveform, repaints and runs OnChange.
// The generator's settings live in the control's GUI state under "value". GUI thread
// only.
class YSignalGeneratorControl : public YControl
{
public:
    static constexpr int32_t DisplayLook = 5;
    static constexpr int32_t MenuShapeCount = 16;
    static constexpr int32_t MenuColumns = 4;
    static constexpr int32_t QuickShapeCount = 4;
    static constexpr int32_t MinHarmonicCount = 1;
    static constexpr int32_t MaxHarmonicCount = YSignalGenerator::MaxHarmonics;
    // What ResetState leaves in the three depth knobs.
    static constexpr double ResetCustomDepth = 0.25;
    static constexpr double ResetStepDepth = 0.25;
    static constexpr double ResetSmoothness = 0.5;

    YSignalGeneratorControl(YControl* parent, const YString& identifier);
    ~YSignalGeneratorControl() override;

    YSignalGenerator& GetGenerator() { return *generator; }
    YPanel* GetNormalPanel() const { return normalPanel; }
    YPanel* GetHarmonicsPanel() const { return harmonicsPanel; }
    YButton* GetNormalButton() const { return normalButton; }
    YButton* GetHarmonicsButton() const { return harmonicsButton; }
    YButton* GetConvertButton() const { return convertButton; }
    YButton* GetQuickShapeButton(int32_t index) const { return quickButtons[index]; }
    YKnob* GetShapeKnob() const { return shapeKnob; }
    YKnob* GetCustomKnob() const { return customKnob; }
    YKnob* GetStepKnob() const { return stepKnob; }
    YKnob* GetSmoothKnob() const { return smoothKnob; }
    YValueButton* GetHarmonicCountButton() const { return harmonicCountButton; }
    YGraphEditor* GetMagnitudesEditor() const { return magnitudesEditor; }
    YGraphEditor* GetPhasesEditor() const { return phasesEditor; }
    YGraphScale& GetHarmonicScale() { return harmonicScale; }
    const YAlphaMask& GetQuickShapeIcon(int32_t index) const { return quickIcons[index]; }
    // The last shape menu (none before the first request) and its icons.
    YContextMenu* GetShapeMenu() const { return shapeMenu.get(); }
    YHarmonicsGeneratorWindow* GetHarmonicsGeneratorWindow() const { return harmonicsGeneratorWindow.get(); }
    YCustomShapeEditor* GetCustomShapeEditor() const { return customShapeEditor.get(); }
    YStepSequenceEditor* GetStepSequenceWindow() const { return stepSequenceWindow.get(); }
    YOscillatorAdvancedSettings* GetAdvancedWindow() const { return advancedWindow.get(); }
    YSignalGeneratorViewer* GetViewer() const { return viewer; }
    YHarmonicDisplay& GetMagnitudesDisplay() { return magnitudesDisplay; }
    YHarmonicDisplay& GetPhasesDisplay() { return phasesDisplay; }
    const YBitmap* GetMenuIcon(int32_t index) const { return menuIcons[index].get(); }

    // The shape value's text for a catalogue position, as the Shape knob shows it.
    YString GetShapeText() const { return shapeValue.FormatValue(); }

    // Buttons, panels and the viewer in the parent (this control); variant 0 puts the
    // depth knobs into a panel of their own.
    void BuildContents(YControl& parent, int32_t variant);
    // The visible panel, the switched mode button and the conversion button follow the
    // generator's mode.
    void SyncMode();
    // Edited settings to working, the waveform rebuilt, a repaint, OnChange at once.
    void Rebuild();
    // The harmonic numbers 0 .. n at i / n on the scale both graphs share.
    void RebuildHarmonicScale();

    // --- Handlers ---
    void OnSubWindowChange(YControlEventArgs& args);
    void OnSettingsApplied(YControlEventArgs& args);
    void OnModeButton(YControlEventArgs& args);
    void OnConvertToHarmonics(YControlPointArgs& args);
    void OnShapeQuickButton(YControlPointArgs& args);
    void OnKnobChange(YControlEventArgs& args);
    void OnShapeMenuRequest(YControlPointArgs& args);
    void OnShapeMenuSelect(YMenuItemArgs& args);
    // A window of the control's went away with its module: forgotten, not deleted.
    void OnSubWindowDestroyed(YControlEventArgs& args);
    // The harmonics generator window: shown by the first click, closed by the next while
    // shown, shown again after.
    void OnGeneratorButton(YControlPointArgs& args);
    void OnExportGeneratorHelp(YHelpExportArgs& args);
    // New harmonic generator settings without the window: slightly changed with Ctrl.
    void OnRandomizeHarmonics(YControlPointArgs& args);
    void OnHarmonicCountChanged(YControlEventArgs& args);
    void OnHarmonicsEdited(YControlEventArgs& args);
    // A bar of a harmonic graph was drawn: the generator's level or phase event of that
    // harmonic runs, then the rebuild.
    void OnHarmonicBarEdited(YStepValueEventArgs& args);
    // The viewer moved the phase.
    void OnViewerChange(YControlEventArgs& args);
    // The custom shape editor and the step sequencer: a click while the window shows
    // closes it; otherwise a new window replaces any hidden one and shows.
    void OnEditCustomShape(YControlPointArgs& args);
    void OnEditSteps(YControlPointArgs& args);
    // The advanced settings window: closed while shown, else shown (built once).
    void OnAdvancedButton(YControlPointArgs& args);
    void OnExportCustomShapeHelp(YHelpExportArgs& args);
    void OnExportStepSequencerHelp(YHelpExportArgs& args);
    void OnExportAdvancedHelp(YHelpExportArgs& args);
    void OnPresetsButton(YControlPointArgs& args);
    void OnRandomizeButton(YControlPointArgs& args);
    void OnGeneratorRefresh(YSignalGeneratorEventArgs& args);
    void OnCurveRefresh(YEnvelopeEventArgs& args);
    // The menu's choice of a catalogue shape (commands outside 0 .. 99 change nothing).
    void ChooseShape(int64_t command);

    // --- YControl ---
    uint8_t GetPlasticAxes() override { return 3; }
    void UpdateGeometry() override;
    void Actualise() override;
    void StoreHelpInfo(YDataNode& node) override;
    bool AcceptsFocus() override { return true; }
    void ResetState() override;
    // The hidden harmonics panel goes to the exporter with the shape converted; the
    // generator is back in the normal mode afterwards.
    void ExportHelp(YHelpExporter& exporter) override;
    bool StoreState(YDataNode& node) override;
    void LoadState(YDataNode& node) override;

private:
    // A knob's value and the edited setting it shows.
    struct BoundKnob
    {
        YKnob* knob;
        YValueParameter* value;
        double YSignalGenerator::ShapeSettings::*field;
    };

    void BuildModeColumn(YControl& parent);
    void BuildNormalPanel(YControl& overlay, int32_t variant);
    void BuildShapeGroup(YControl& trackers);
    void BuildDepthGroups(YControl& holder);
    void BuildHarmonicsPanel(YControl& overlay);
    YGraphEditor* BuildHarmonicsGraph(YControl& panel, const char* identifier, const char* name, const char* help,
                                      YHarmonicDisplay& display);
    void AddPresetButtons(YControl& parent, YLayout& row);
    void SubscribeRefreshEvents();
    BoundKnob* FindBoundKnob(const YControl* control);
    // The knob values and the harmonic count take the generator's edited settings; the
    // scale follows a changed count.
    void TakeGeneratorValues();
    void RaiseSettingEdited(void* field);
    void ShowShapeMenu();
    // Watches a window of the control's so that a module that deletes it is noticed.
    void WatchWindow(YControl& window);
    void BuildViewer();

    YPanel* normalPanel = nullptr;
    YPanel* harmonicsPanel = nullptr;
    YButton* normalButton = nullptr;
    YButton* harmonicsButton = nullptr;
    std::unique_ptr<YBitmap> menuIcons[MenuShapeCount];
    YButton* convertButton = nullptr;
    YButton* quickButtons[QuickShapeCount] = {};
    YAlphaMask quickIcons[QuickShapeCount];
    std::unique_ptr<YSignalGenerator> ownedGenerator;
    YSignalGenerator* generator = nullptr;
    YKnob* shapeKnob = nullptr;
    YKnob* customKnob = nullptr;
    YKnob* stepKnob = nullptr;
    YKnob* smoothKnob = nullptr;
    YSignalGeneratorShapeValue shapeValue;
    YPercentValue customValue;
    YPercentValue stepValue;
    YPercentValue smoothValue;
    YValueParameterEx harmonicCountValue;
    BoundKnob boundKnobs[4];
    YValueButton* harmonicCountButton = nullptr;
    YGraphEditor* magnitudesEditor = nullptr;
    YGraphEditor* phasesEditor = nullptr;
    YHarmonicDisplay magnitudesDisplay;
    YHarmonicDisplay phasesDisplay;
    YGraphScale harmonicScale;
    int32_t scaleCount = -1; // the harmonic count the scale was built for
    YSignalGeneratorViewer* viewer = nullptr;
    std::unique_ptr<YOscillatorAdvancedSettings> advancedWindow;
    std::unique_ptr<YCustomShapeEditor> customShapeEditor;
    std::unique_ptr<YStepSequenceEditor> stepSequenceWindow;
    std::unique_ptr<YHarmonicsGeneratorWindow> harmonicsGeneratorWindow;
    std::unique_ptr<YContextMenu> shapeMenu;
};
