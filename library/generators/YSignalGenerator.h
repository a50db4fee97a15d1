#pragma once

#include "core/YCriticalSection.h"
#include "core/YEvent.h"
#include "core/YEventSubscriber.h"
#include "core/YReadWriteLock.h"
#include "core/YString.h"
#include "data/YEnvelope.h"
#include "data/YSampleBuffer.h"
#include "dsp/YPeriodicFIR.h"
#include "params/YPresetable.h"
#include "presets/YPresetManager.h"

#include <cstdint>
#include <memory>

class YLock;
class YSignalGenerator;
struct YStoreContext;

struct YSignalGeneratorEventArgs : YEventArgs
{
    YSignalGenerator* Generator = nullptr;
    void* Detail = nullptr;
    int32_t Index = -1; // the changed entry of an array's edit event
};

// The record through which the table kernels read a generator's waveform.
struct YTableRef
{
    const float* Table = nullptr;
    double Ratio = 1.0;
    double Length = 8192.0;
};

// The waveform source of shape modulators, the envelope tremolo and the generator
// editors: one cycle of 8192 single-precision samples with guard points, rebuilt whenever
// its settings change. Normal mode renders a morph of catalogue shapes mixed with a drawn
// shape, a step sequence and a custom sample, reshaped by a chain of operations; harmonics
// mode sums up to 256 harmonics (edited, generated or analysed from a sample).
//
// Every setting that editors change exists twice: editors and stores write the edited
// copy, CopyEditedSettings moves it to the working copy that UpdateWaveform renders.
// Owners that read the table while processing point Lock at their own processing lock.
class YSignalGenerator : public YEventSubscriber, public YPresetable
{
public:
    static constexpr int32_t Length = 8192;
    static constexpr int32_t MaxHarmonics = 256;
    static constexpr int32_t MaxSteps = 32;
    static constexpr int32_t AddedHarmonics = 7;
    static constexpr int32_t EditorEventCount = 34;

    struct ShapeSettings
    {
        double Shape = 5.0;
        double EnvelopeDepth = 0.0;
        double StepDepth = 0.0;
        double Smoothness = 0.0;
        double CustomSampleDepth = 0.0;
        double Phase = 0.0;
        double Skew = 0.0;
        double FullSkew = 0.0;
        double Halve = 0.0;
        double Harmonic[AddedHarmonics] = {};
        double HarmonicPhase[AddedHarmonics] = {};
        double StepValues[MaxSteps] = {};
        bool PostEnable = false;
        bool PostWrap = false;
        double PostScale = 1.0;
        double PostAdd = 0.0;

        ShapeSettings();
        static double DefaultStepValue(int32_t index) { return (index & 1) ? -1.0 : 1.0; }
    };

    // The harmonic generator's parameters.
    struct GeneratorBlock
    {
        double Harmonicity = 0.5;
        double Slope = -0.5;
        double Fullness = 0.5;
        double FundamentalMinimum = 0.75;
        double SampleRatio = 1.0;
        double Sharpen = 0.0;
        double Noise = 0.0;
        double Clean = 0.0;
        double Compress = 0.0;
        double Harmonize = 0.0;
    };

    // Entry h - 1 belongs to harmonic h; its amplitude is the square of its magnitude and
    // its phase a fraction of a cycle.
    struct HarmonicsRecord
    {
        float Magnitudes[MaxHarmonics] = {1.0f};
        float Phases[MaxHarmonics] = {};
        GeneratorBlock Generator;
    };

    enum DetectionModes : int32_t
    {
        DetectQuick = 0,
        DetectAccurateByDetection = 1,
        DetectAccuratePitch = 2
    };

    YSignalGenerator();
    ~YSignalGenerator() override;
    YSignalGenerator(const YSignalGenerator&) = delete;
    YSignalGenerator& operator=(const YSignalGenerator&) = delete;

    // Builds the shared catalogue unless it exists.
    static void InitCatalogue();
    // The caption of a catalogue position: "Sine", or "70% Sine, 30% Harmonics".
    static YString ShapeText(double position);

    // Back to the default shape and harmonics settings (both copies); with update it
    // copies and rebuilds.
    void Reset(bool update);
    // Edited settings to working, under the generator lock so that no render reads a
    // half-copied block.
    void CopyEditedSettings();
    // Rebuilds the table from the working settings under the generator lock and posts
    // WaveformChanged.
    void UpdateWaveform();
    // The edited settings of the current mode rendered into a caller's 8192 floats.
    void RenderEditedPreview(float* out);
    // Normal mode only: analyses the table into editable harmonics and switches to them.
    void ConvertToHarmonics();

    // Normal-mode rendering of a settings block into out[0..8191]; writes the clamped
    // Shape back, and a zero custom sample depth when there is no custom sample.
    void RenderShape(float* out, ShapeSettings& settings, bool analyse);
    void RenderSteps(const ShapeSettings& settings, float* out, double depth) const;

    // Harmonics mode.
    void BuildTableFromHarmonics(float* out, const HarmonicsRecord& harmonics, bool analyse) const;
    void GenerateHarmonics(HarmonicsRecord& harmonics);
    void AnalyseHarmonics(const float* cycle, float* magnitudes, float* phases);

    // Sample input. SetCustomSample resamples the buffer in place.
    void SetCustomSample(YSampleBuffer& sample);
    void ClearCustomSample();
    void AnalyseSample();
    static void StretchCycle(float* p, int32_t n);
    static void ResampleCycleCubic(const float* src, int32_t n, float* dst, double step);

    // New harmonic generator parameters: all at once for amount 1, a random step otherwise.
    void Randomize(double amount);
    // The preset-able operations: a full randomisation of the harmonic generator in
    // harmonics mode (nothing in normal mode), and saves and loads through Store.
    void Randomize() override;
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    bool LoadPreset(YDataNode& tree, YControl* parent) override;

    // Persistence (saves or loads by the context's flag).
    void Store(YStoreContext& context);
    void StoreOperations(YStoreContext& context);
    void StoreHarmonics(YStoreContext& context);
    void StoreHarmonicGenerator(YStoreContext& context);

    // Runs the edit events for every setting and entry (Detail null, Index -1): after a
    // load, so that the parameters bound to the settings take the loaded values.
    void ReportSettingsEdited();

    // A bound parameter changed a setting: the owner rebuilds on its next update, and with
    // harmonics set the harmonics are regenerated first. Posts SettingsChanged.
    void MarkChanged(bool harmonics);

    // The randomizer of the preset manager finished: regenerate before the next build.
    void OnPresetsRandomized(YPresetManagerEventArgs& argument);
    void PostSettingsChanged();

    YLock* GetLock() const { return Lock; }
    // Points the generator and its three curves at a lock; null takes the own lock.
    void SetLock(YLock* lock);

    const float* GetWaveform() const { return Waveform; }
    float* GetWaveform() { return Waveform; }

    // The custom sample's cycle of 8192 floats. Most generators never get a sample, so the
    // table is made by its first writer (a sample set or loaded, never the audio thread);
    // before that it reads as silence.
    float* MakeCustomSampleTable();
    const float* GetCustomSampleTable() const;

    static bool GetShowHighlightPosition();
    static void SetShowHighlightPosition(bool on);

    YTableRef TableRef;
    double ShapeFraction = 0.0;

private:
    float WaveformStorage[Length + 3] = {};

public:
    // Waveform[-1] to Waveform[8193]: one cycle in 0..8191, guard points around it.
    float* const Waveform = WaveformStorage + 1;
    double ScaleA = 1.0;
    double ScaleB = 1.0;
    bool Normalize = true;
    bool Invert = false;

private:
    YLock* Lock = nullptr;
    YReadWriteLock OwnLock;
    YPeriodicFIR Smoother;
    YCriticalSection SmoothingLock;

public:
    YEnvelope Envelope;
    bool CustomSample = false;
    int32_t StepItemCount = 8;
    int32_t StepTypes[MaxSteps] = {};
    bool StepBaseLowest = true;
    int32_t StepQuantization = 1;
    double Fundamental = 1.0;
    bool TransformEnable = false;
    bool AmplitudeTransformEnable = false;
    YEnvelope Transform;
    YEnvelope AmplitudeTransform;
    ShapeSettings Working;
    ShapeSettings Edited;
    int32_t HarmonicCount = 32;
    int64_t Seed = 0;
    double SamplePosition = 0.2;
    double SampleAveraging = 1.0;
    int32_t DetectionMode = DetectAccuratePitch;
    YString SampleFilePath;
    bool SampleAvailable = false;
    YSampleBuffer AnalysisSample;
    YSampleBuffer AnalysedCycle;
    float SampleMagnitudes[MaxHarmonics] = {};
    float SamplePhases[MaxHarmonics] = {};
    YString StatusText;
    HarmonicsRecord WorkingHarmonics;
    HarmonicsRecord EditedHarmonics;
    YPresetManager Presets; // type "YSignalGenerator"; its current preset is stored with the settings
    YEvent<YSignalGeneratorEventArgs> SettingsChanged;
    YEvent<YSignalGeneratorEventArgs> WaveformChanged;
    YEvent<YSignalGeneratorEventArgs> EditorEvents[EditorEventCount];
    // Run by an editor after it changed the edited copy, so that the parameters bound to
    // the settings follow: a single setting (Detail: the changed field, null for all),
    // or an entry of an array (Index: the entry).
    YEvent<YSignalGeneratorEventArgs> SettingEdited;
    YEvent<YSignalGeneratorEventArgs> StepValueEdited;
    YEvent<YSignalGeneratorEventArgs> StepShapeEdited;
    YEvent<YSignalGeneratorEventArgs> ShapeHarmonicLevelEdited;
    YEvent<YSignalGeneratorEventArgs> ShapeHarmonicPhaseEdited;
    YEvent<YSignalGeneratorEventArgs> HarmonicLevelEdited;
    YEvent<YSignalGeneratorEventArgs> HarmonicPhaseEdited;
    int32_t Mode = 0;
    bool InterpolateShapeChanges = true;
    void* Owner = nullptr;
    double OwnerValue = -1.0;
    bool Interpolate10 = true;
    bool Assignable = true;
    bool HarmonicsDirty = false;
    // Set by bound parameters; the owner clears it when it rebuilds.
    bool WaveformDirty = false;

private:
    std::unique_ptr<float[]> customSampleTable; // null until MakeCustomSampleTable

    void ResetCurves();
    // The edited harmonics table and harmonic generator block to the working record.
    void CopyEditedHarmonics();
    void PostEvent(YEvent<YSignalGeneratorEventArgs>& event);
    void ApplyGuardPoints();
    void MixSources(float* a, float* shape, float* steps, ShapeSettings& settings);
    void ApplyOperations(float* a, float* b, float* w, const ShapeSettings& settings);
    void Smooth(float* a, double smoothness);
    void StoreStepSettings(YStoreContext& context);
    void StoreCustomSample(YStoreContext& context);
    // A sample analysis that found nothing: the reason is the status, the spectrum stays.
    void RejectSample(const char* reason);
    // The averaged cycle, normalised unless silent, as the analysed cycle and its spectrum.
    void TakeAnalysedCycle(float* cycle, double rate);
};
