#pragma once

#include "dsp/YGraphScale.h"
#include "editors/YParameterDisplayItem.h"
#include "editors/YSampleGraph.h"
#include "generators/YSignalGenerator.h"
#include "gui/YControl.h"
#include "params/YListValue.h"
#include "params/YRangedValue.h"
#include "presets/YPresetManager.h"

#include <cstdint>
#include <memory>
#include <vector>

class YEdit;
class YGraphEditor;
class YKnob;
class YStatic;
class YSwitcher;

// The window in which the user shapes the harmonics of a signal generator's harmonics
// mode: the harmonic generator's knobs and seed, the post-processor's knobs, and the
// sample analyser (a loaded audio file, the analysed position, averaging and detection
// mode, the analysed period and the analyser's log). After every change the generator
// recomputes its harmonics and the owner control repaints and hears of it. The window
// has presets of its own ("YOscillator_HarmonicGenerator"). GUI thread only.
class YHarmonicsGeneratorWindow : public YControl
{
public:
    static constexpr int32_t SampleGraphMinWidth = 250;
    static constexpr int32_t SampleGraphMinHeight = 150;
    static constexpr int32_t DetectionModeCount = 3;

    // Builds the window for the generator, owned by the owner control's window.
    YHarmonicsGeneratorWindow(YSignalGenerator& generator, YControl& owner);
    ~YHarmonicsGeneratorWindow() override;

    YPresetManager& GetPresets() { return presets; }
    YKnob* FindKnob(const char* identifier) const;
    YKnob* GetSampleRatioKnob() const { return sampleRatioKnob; }
    YKnob* GetAveragingKnob() const { return averagingKnob; }
    YSwitcher* GetDetectionSwitcher() const { return detectionSwitcher; }
    YGraphEditor* GetSampleEditor() const { return sampleEditor; }
    YGraphEditor* GetPeriodEditor() const { return periodEditor; }
    YEdit* GetLog() const { return logEdit; }
    YStatic* GetMissingFileText() const { return missingFileText; }
    YParameterDisplayItem& GetPositionMark() { return positionMark; }
    // The analysis sample has frames and channels.
    bool IsSampleLoaded() const;

    // The generator renders its harmonics, is marked changed (its change posted), copies
    // its edited settings when asked, the log and the period graph follow, and OnChange
    // runs so that the owner rebuilds and repaints.
    void ApplyHarmonics(bool copy);
    // Visibility of the analyser's controls by the loaded sample, the graphs' samples, a
    // new layout.
    void UpdateControls();
    // Reads the sample that the generator's path names again, only when it names an
    // existing regular file; otherwise (or when the file cannot be read) the sample is
    // emptied and the path is shown as missing. A file that loads replaces the sample
    // whole.
    void ReloadSample();

    // --- Handlers ---
    void OnKnobChange(YControlEventArgs& args);
    void OnNewSeed(YControlPointArgs& args);
    void OnAnalyserChanged(YControlEventArgs& args);
    void OnPositionMarkMoved(YParameterDisplayItemEventArgs& args);
    void OnLoadFile(YControlPointArgs& args);
    void OnGeneratorRefresh(YSignalGeneratorEventArgs& args);

    // --- Presets ---
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    bool LoadPreset(YDataNode& settings, YControl* parent) override;
    // After a random preset: all harmonic generator settings drawn anew, the sample
    // emptied (its path kept).
    void Randomize() override;

    // --- YControl ---
    // The knobs and the detection mode take the generator's settings.
    void Actualise() override;

private:
    // A knob and the generator setting it edits; analyser knobs start an analysis.
    struct BoundKnob
    {
        YKnob* knob;
        std::unique_ptr<YValueParameter> value;
        double* field;
        bool analyser;
    };
    struct KnobKind;

    void BuildGeneratorPanels(YLayout& top);
    void BuildKnobs(YControl& panel, const KnobKind* kinds, int32_t count);
    void BuildSampleAnalyzer();
    YGraphEditor* BuildSampleGraph(YControl& panel, const char* identifier, const char* caption, const char* help);
    BoundKnob* FindBoundKnob(const YControl* control);
    void TakeGeneratorValues();
    void ShowSample(YSampleGraph& layer, YSampleBuffer& sample, YGraphEditor* editor);
    void RaiseSettingEdited(void* field);

    YSignalGenerator& generator;
    YControl& owner;
    YSampleGraph sampleLayer;
    YSampleGraph periodLayer;
    YGraphEditor* sampleEditor = nullptr;
    YGraphEditor* periodEditor = nullptr;
    YEdit* logEdit = nullptr;
    YStatic* missingFileText = nullptr;
    YKnob* sampleRatioKnob = nullptr;
    YKnob* averagingKnob = nullptr;
    YSwitcher* detectionSwitcher = nullptr;
    YParameterDisplayItem positionMark;
    YGraphScale percentScale;
    YListValue detectionValue;
    std::vector<BoundKnob> knobs;
    YPresetManager presets;
};
