#pragma once

#include "dsp/YGraphScale.h"
#include "editors/YGeneratorStepDisplay.h"
#include "generators/YStepSequencePreset.h"
#include "graphics/YBitmap.h"
#include "gui/YControl.h"
#include "params/YRangedValue.h"
#include "params/YSpecialTextIntValue.h"
#include "presets/YPresetManager.h"

#include <array>
#include <cstdint>
#include <memory>

class YButton;
class YCaptionButton;
class YGraphEditor;
class YKnob;
class YSignalGenerator;
struct YSignalGeneratorEventArgs;

// The window in which the user edits a step sequence: 2 to 32 steps of values -1..1
// and, for a signal generator, one of 37 step shapes each. It shows the steps in a graph
// editor, knobs for the number of steps and (with a generator) the quantization, the 37
// type buttons, "Random values", "Random shapes" and "Base on 0%", the step presets
// ("YStepSequence") with their bar, and Ok and Cancel.
//
// The editor edits data it does not own: the caller's count and 32 values (with a
// generator, the generator's count, values, types, quantization and base flag). Every
// change reaches the data at once; Cancel restores the count, values and types taken
// when the editor was built. Without a generator (the envelope's step sequencer) there
// are no types, no quantization, no randomisers and no "Base on 0%". GUI thread only.
class YStepSequenceEditor : public YControl
{
public:
    static constexpr int32_t MaxSteps = YStepSequencePreset::MaxSteps;
    static constexpr int32_t MinSteps = YStepSequencePreset::MinSteps;
    static constexpr int32_t TypeCount = YStepSequencePreset::TypeCount;
    static constexpr int32_t MaxQuantization = YStepSequencePreset::MaxQuantization;
    static constexpr int32_t IconSize = 32;

    // Builds the window under the desktop control of the opener's module, owned by the
    // opener's window. count and values (MaxSteps doubles) must outlive the editor; the
    // count is held to 2..32 at once. The generator may be null; owner is kept for the
    // caller.
    YStepSequenceEditor(YControl* opener, const YString& identifier, const YString& caption, int32_t* count,
                        double* values, YSignalGenerator* generator, YControl* owner);
    ~YStepSequenceEditor() override;

    // The editor of a generator's steps: "Step sequencer", "SignalGenerator_StepSequencer",
    // the generator's count and edited values, opened by (and kept for) the given control.
    static std::unique_ptr<YStepSequenceEditor> CreateForGenerator(YControl& opener, YSignalGenerator& generator);

    // --- Operations ---
    // The step axis (1 .. count), the value axis (percent, or the quantization levels),
    // the vertical range (0..1 with "Base on 0%", else -1..1), a repaint.
    void UpdateAxes();
    // With a generator: edited settings to working, the waveform rebuilt, every step's
    // value and type events; then OnChange and a repaint.
    void ApplyToGenerator();
    // New values for the steps in use from the shared random sequence, snapped to the
    // quantization levels.
    void RandomizeValues();
    // New types for the steps in use (nothing without a generator).
    void RandomizeShapes();

    // --- Handlers ---
    void OnStepsChanged(YControlEventArgs& args);
    void OnQuantizationChanged(YControlEventArgs& args);
    void OnCancel(YControlPointArgs& args);
    void OnRandomValues(YControlPointArgs& args);
    void OnRandomShapes(YControlPointArgs& args);
    void OnBaseLowest(YControlEventArgs& args);
    void OnTypeClicked(YControlPointArgs& args);

    // --- Presets ("Count", "Quantization" unless 1, "Item0".."Item31", with a generator
    // "Types0".. for the steps in use whose type is not 0) ---
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    // Read whole first (YStepSequencePreset::Read): a bad preset throws and changes
    // nothing; then the generator, the axes and the count knob follow.
    bool LoadPreset(YDataNode& settings, YControl* parent) override;

    // --- Parts, for the opener and for tests ---
    YGeneratorStepDisplay& GetDisplay() { return display; }
    YGraphEditor& GetGraph() const { return *graph; }
    YKnob& GetCountKnob() const { return *countKnob; }
    YKnob* GetQuantizationKnob() const { return quantizationKnob; }
    YValueParameterEx& GetCountValue() { return countValue; }
    YSpecialTextIntValue& GetQuantizationValue() { return quantization; }
    YGraphScale& GetStepScale() { return stepScale; }
    YGraphScale& GetPercentScale() { return percentScale; }
    YGraphScale& GetLevelScale() { return levelScale; }
    YPresetManager& GetPresets() { return presets; }
    YSignalGenerator* GetGenerator() const { return generator; }
    YControl* GetOwner() const { return owner; }
    int32_t GetStepCount() const { return *count; }
    // The icon of a step type (0..36), drawn on first use and kept.
    const YBitmap& GetTypeIcon(int32_t type);
    YButton* GetTypeButton(int32_t type) const { return typeButtons[size_t(type)]; }

private:
    void AddBaseLowestButton();
    void AddGraph();
    void AddTypePanel();
    void AddKnobsAndRandomizers();
    // The count value's number into the caller's count (held to 2..32).
    void TakeCount();
    // The quantization value's number into the generator.
    void TakeQuantization();
    // The edited data as a preset record.
    YStepSequencePreset GetSettings() const;
    void OnGeneratorStepsChanged(YSignalGeneratorEventArgs& args);
    void ForwardValueEdit(YStepValueEventArgs& args);
    void NotifyValueEdit(YStepValueEventArgs& args);

    YPresetManager presets;
    int32_t* count;
    double* values;
    YSignalGenerator* generator;
    YControl* owner;
    YValueParameterEx countValue;
    YSpecialTextIntValue quantization;
    YGraphScale stepScale;
    YGraphScale percentScale;
    YGraphScale levelScale;
    YGeneratorStepDisplay display;
    std::array<std::unique_ptr<YBitmap>, TypeCount> icons;
    std::array<YButton*, TypeCount> typeButtons{};
    // The count, values and (with a generator) types when the editor was built.
    YStepSequencePreset backup;
    YGraphEditor* graph = nullptr;
    YKnob* countKnob = nullptr;
    YKnob* quantizationKnob = nullptr;
    YCaptionButton* baseLowestButton = nullptr;
};
