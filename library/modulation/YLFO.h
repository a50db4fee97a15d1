#pragma once

#include "generators/YMIDIRetrigger.h"
#include "generators/YSignalGenerator.h"
#include "modulation/YADSRParameterGroup.h"
#include "modulation/YLevelMarkerDisplay.h"
#include "modulation/YModulatorMeters.h"
#include "modulation/YModulatorSync.h"
#include "modulation/YPitchShiftParameters.h"
#include "modulation/YShapeParameterGroup.h"
#include "params/YModulatorParameterKinds.h"
#include "params/YParameterKinds.h"
#include "params/YParameterTargetList.h"
#include "params/YPowerOfTwoParameter.h"
#include "params/YPresetable.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

class YModulatorDetector;
class YModulatorHost;
class YPitchDetector;
class YPitchQuantizer;
class YParameterBase;
class YDataNode;
struct YStoreContext;

// One modulator of a plug-in: a control source whose value drives the parameters named
// by its target rows. It holds every setting of its five modes as parameters and plain
// members, saves and loads them ("LFO" + index inside "LFOs"), saves its rows with its
// "Enabled" switch, and lists its parameters for the host under "Modulators - Mod N".
// The plug-in core drives the virtual operations; modulator kinds may override them.
class YLFO : public YParameterTargetList, public YMIDIRetrigger
{
public:
    // The modes: what produces the value.
    enum ModeCode : int32_t
    {
        Normal,       // the signal generator's shape
        Follower,     // the level follower of the input
        Envelope,     // the ADSR envelope, triggered by notes or audio thresholds
        Randomizer,   // the random generator
        PitchTracking // the pitch detector
    };
    static constexpr int32_t ModeCount = 5;
    // What a note-on or note-off does in envelope mode.
    enum NoteAction : int32_t
    {
        StartSingle,
        Start,
        StartForced,
        StartLegato,
        StopSingle,
        Stop,
        Ignore
    };
    static constexpr int32_t NoteActionCount = 7;

    // The settings of the level follower (mode 1).
    struct FollowerSettings
    {
        YPercentParameter<> LFOModulation;
        YDecibelParameter LevelMin{-50, -120, 0};
        YDecibelParameter LevelMax{0, -120, 0};
        YTimeParameter<YQuarticTimeValue> Attack{0.01, 0, 1};
        YTimeParameter<YQuarticTimeValue> Release{0.1, 0, 10};
        YTimeParameter<YQuarticTimeValue> Hold{0, 0, 10};
        YTimeParameter<YQuarticTimeValue> RMSLength{0.01, 0, 1};
        YTimeParameter<YQuarticTimeValue> Delay{0, 0, 10};
        YPhaseParameter Phase{0.75, 0, 1};
        YPhaseParameter IntervalSize{0.5, 0, 2};
        YSmoothedLevelParameter Threshold{0.025, 0, 1};
        YMinTextFrequencyParameter BandpassMin{20, 20, 20000};
        YMaxTextFrequencyParameter BandpassMax{20000, 20, 20000};
        YDoubleParameter<YQuarticPlainValue> BandpassQ{0.7071067811865476, 0.05, 10, YString::Literal("{0.4}")};
        int32_t ReleaseTimeMode = 0;
        bool Project = false;
        bool Maximize = false;
        int32_t FollowerMode = 2; // 0 linear, 1 squared, 2 logarithmic, 3 direct
        YLevelMarkerDisplay LevelMinMarker{"Level Min", LevelMin};
        YLevelMarkerDisplay LevelMaxMarker{"Level Max", LevelMax};
        YModulatorMeters Display{LevelMinMarker, LevelMaxMarker};
    };

    // The settings of the envelope (mode 2) besides the envelope generator's own.
    struct EnvelopeSettings
    {
        YPercentParameter<> LFOModulation;
        YSwitchParameter Trigger;
        YDecibelParameter ThresholdOn{-40, -80, 0};
        YDecibelParameter ThresholdOff{-60, -80, 0};
        YTimeParameter<YQuarticTimeValue> DetectorAttack{0.01, 0, 1};
        YTimeParameter<YQuarticTimeValue> DetectorRelease{0.01, 0, 10};
        YTimeParameter<YQuarticTimeValue> DetectorHold{0.02, 0, 10};
        YTimeParameter<YQuarticTimeValue> RMSLength{0.02, 0, 1};
        YMinTextFrequencyParameter BandpassMin{20, 20, 20000};
        YMaxTextFrequencyParameter BandpassMax{20000, 20, 20000};
        YDoubleParameter<YQuarticPlainValue> BandpassQ{0.7071067811865476, 0.05, 10, YString::Literal("{0.4}")};
        YPhaseParameter Phase{0.75, 0, 1};
        YPhaseParameter IntervalSize{0.5, 0, 2};
        int32_t Source = 0; // 0 MIDI notes, 1 audio thresholds
        int32_t ActionOn = StartSingle;
        int32_t ActionOff = StopSingle;
        int32_t MIDIChannel = 0; // 0 every channel, 1..16 that channel
        int32_t MIDINoteMin = 0;
        int32_t MIDINoteMax = 127;
        int32_t ReleaseTimeMode = 0;
        bool Project = false;
        // The envelope generator's settings as parameters, bound to Generator.
        YADSRParameterGroup Parameters;
        YLevelMarkerDisplay OnMarker{"On", ThresholdOn};
        YLevelMarkerDisplay OffMarker{"Off", ThresholdOff};
        YModulatorMeters Display{OffMarker, OnMarker};
        // The envelope generator and the state of its one voice.
        YADSR Generator;
        YADSRVoice Voice;
        int32_t Gate = 0; // the audio trigger's gate (0 or 1), or the notes the single actions counted
        bool PreviousTrigger = false;
    };

    // The settings of the random generator (mode 3).
    struct RandomizerSettings
    {
        YPercentParameter<> LFOModulation;
        YPercentParameter<> Speed{0, -10, 10};
        YPercentParameter<> Smoothness{1, 0, 1};
        YPhaseParameter Phase{0.75, 0, 1};
        YPhaseParameter IntervalSize{0.5, 0, 2};
        int32_t RandomType = 0; // 0 smooth, 1 steps, 2 change on MIDI note
        bool EachTargetDifferent = false;
        bool SyncToLFO = false;
        bool Project = false;
        bool TrueRandom = false;
        uint32_t LastStepIndex = 0;
    };

    // The settings of the pitch detector (mode 4), its shifts from the base.
    struct PitchSettings : YPitchShiftParameters
    {
        PitchSettings();

        YPercentParameter<> LFOModulation;
        YGraphFrequencyParameter MinFrequency;
        YGraphFrequencyParameter MaxFrequency;
        YGraphFrequencyParameter MinRecognized;
        YGraphFrequencyParameter MaxRecognized;
        YListParameter DetectionMode;
        YTimeParameter<> Stabilization{0.01, 0, 1};
        YPercentParameter<> Speed{0.75, 0, 1};
        YSmoothedLevelParameter Threshold{0.1, 0, 1};
        YPercentParameter<> Accuracy{0.8, 0, 1};
        YPowerOfTwoParameter FFTSize{12, 8, 14};
        YPercentParameter<> AutoTuneSpeed{0.5, 0, 1};
        YPercentParameter<> AutoTuneDepth{0.5, 0, 1};
        bool AutoTuneEnable = false;
    };

    // Index: the position in the plug-in's modulator list; its host names count from 1.
    YLFO(YModulatorHost* plugin, int32_t index);
    ~YLFO() override;

    YModulatorHost* GetPlugin() const { return plugin; }
    int32_t GetNumber() const { return index; }
    // The floor of its parameters' version marks: 0, or 90000 for the modulators beyond
    // the plug-in's regular count.
    int32_t GetIdentifierBase() const { return versionMark; }
    void SetIdentifierBase(int32_t mark) { versionMark = mark; }
    bool IsEnabled() const { return EnabledSwitch.IsOn(); }
    void SetEnabled(bool on) { EnabledSwitch.GetValueRef().Set(on); }
    bool IsBypassed() const { return bypassed; }
    void SetBypassed(bool on) { bypassed = on; }
    // Whether one of its target rows is switched on (only then the plug-in saves it).
    bool HasEnabledTarget() const;

    // Runs once after construction.
    virtual void Initialize() {}
    // Prepares for a new processing sample rate: phase and outputs back to their start,
    // detector unit and pitch detector sized, envelope voice reset, randomizer reseeded.
    // Runs under the plug-in's set-up lock, never beside a slice.
    virtual void Setup(double sampleRate);
    // One slice on the audio thread: the mode's value for the slice, written into the
    // targets (only when the list lock is free at once: otherwise the targets keep their
    // values). inputs may be null; 0 samples sends the current value without analysing
    // audio or moving the phase. Allocates nothing.
    virtual void ProcessSlice(const float* const* inputs, int32_t samples, int32_t channels);
    // Note input of the MIDI part: the retrigger, the randomizer's note value and the
    // envelope's note actions.
    void ProcessNote(const YMIDINote& note) override;
    // ActionOn (gate open) or ActionOff (gate closed) on the envelope voice at offset 0.
    void ApplyTriggerAction(bool gate);
    // Hands the detector times of the active mode to the detector unit (made here when
    // missing in a mode that analyses audio). Allocates: off the audio thread, or on the
    // slice that first sees a changed setting.
    void ApplyDetectorSettings();
    // The pitch of the first channel over n samples: 0.0001..1 in the follower form,
    // -1..1 otherwise; the last result while no pitch (below 20 Hz) is found.
    double DetectPitch(const float* samples, int32_t n, bool followerForm);
    // The pitch detector's frame size for an FFTSize exponent at a rate: 2^exponent
    // samples at 48 kHz, the nearest power of two elsewhere (a tie takes the smaller).
    static int32_t PitchFrameSize(int32_t exponent, double sampleRate);
    // The pitch detector's frame overlap for an accuracy 0..1: 0.7 .. 0.995.
    static double PitchOverlap(double accuracy);
    // The bipolar value the last slice computed, and the shape position it used.
    double GetOutput() const { return output; }
    double GetShownPhase() const { return shownPhase; }
    YModulatorDetector* GetDetector() const { return detector.get(); }
    // The display update of the editor's timer; also makes the analysis objects that the
    // mode lacks (PrepareAnalysis) and applies, under the plug-in's processing lock, the
    // detector settings and pitch frame changes that slices saw.
    virtual void ProcessUpdate();
    // Switches the mode off the audio thread (editor, load): what the new mode analyses
    // with is made here and handed to the slices, which use it from their next run.
    void SetMode(int32_t mode);
    // Off the audio thread: makes the detector unit, pitch detector and auto-tune state
    // that the current settings need and lack, fully prepared, and hands them to the
    // slices under the plug-in's processing lock (held only for the hand-over).
    void PrepareAnalysis();
    // Adds its parameters to the plug-in's host table under "Modulators - Mod N".
    virtual void RegisterParameters();
    // Names, ranges, defaults and help texts of every parameter; the mode settings back
    // to their defaults and the target list emptied. Also the reset of the plug-in's load
    // of a tree without the modulator.
    virtual void CreateParameters();
    // The range parameters of the base, then the shape group's extended parameters (made
    // or deleted as the generator's "Assignable" asks); true when either changed.
    bool UpdateRangeParameters() override;
    // The base's release of the range parameters, then the shape group's: the
    // generator's "Assignable" stays only while a controller of the topmost plug-in
    // drives one of its extended parameters.
    void ReleaseExposedParameters() override;
    // Resolves its targets by name again, under its lock.
    virtual void ResolveTargets() {}
    // The settings pass of the plug-in's store: every setting of the modulator.
    virtual void StoreSettings(YStoreContext& context) { Store(context); }
    // The parameters pass: "Enabled" and the target rows.
    virtual void StoreParameters(YStoreContext& context) { StoreTargetList(context); }

    // Saves or loads every setting in the modulator's element.
    void Store(YStoreContext& context);
    // "Enabled" (written only when on), then the rows.
    void StoreTargetList(YStoreContext& context);
    // The rows alone, one "Parameter" child each; a load replaces the list under its lock.
    void StoreTargets(YStoreContext& context);

    // The rows alone as a preset of the modulator: saved into the preset's node once the
    // preset was named (at once when quiet); false when nothing was saved.
    bool SaveAsPreset(YDataNode& presetNode, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    // Loads the rows of a preset under the plug-in's store locks and reports the names it
    // had to replace. A failure leaves the rows read before it and is logged; true always.
    bool LoadPreset(YDataNode& presetNode, YControl* parent) override;

    // Restarts the cycle at the MIDI reset phase when the reset settings are on.
    void Trigger() override;

protected:
    // Runs when "Enabled" changes. With RestoreWhenDisabled, switching on records each
    // target's current value and switching off gives the enabled targets those values back.
    virtual void OnEnabledChanged();

public:
    YSwitchParameter EnabledSwitch;
    bool AppliedEnabled = false;
    YSignalGenerator Generator;
    // The generator's settings as parameters, bound at construction.
    YShapeParameterGroup ShapeGroup;
    YLogFrequencyParameter Frequency{1.0, 0.001, 100};
    YSwitchParameter SideChain;
    int32_t FeedbackChannel = 0; // 0 none, else the plug-in's feedback channel from 1
    int32_t Mode = Normal;
    FollowerSettings FollowerPart;
    EnvelopeSettings EnvelopePart;
    RandomizerSettings RandomizerPart;
    PitchSettings PitchPart;
    YPercentParameter<> PitchModulation;
    YPercentParameter<> TransientModulation;
    int32_t TransientMode = 0;
    bool RestoreWhenDisabled = false;
    double PhaseAccumulator = 1.0;
    double FollowerOutput = 0;
    double EnvelopeOutput = 0;
    int32_t PhaseSyncGroup = 0; // 0 none, else the plug-in's sync slot from 1
    double LastIncrement = 0;
    YSwitchParameter MIDIResetParameter;
    bool PreviousMIDIResetState = false;
    bool ArpReset = false;
    bool FollowerSettingsChanged = false;
    bool EnvelopeSettingsChanged = false;
    // Tempo synchronisation of the rate and phase ("Sync").
    YModulatorSync Sync;
    double NoteRandomValue = 0; // drawn at note-ons in the "Change on MIDI note" random mode

private:
    // The randomizer's state between slices.
    static constexpr int32_t RandomTargetCount = 64;
    struct RandomState
    {
        double Time = 0;               // own time in quarter notes, without a host position
        uint64_t LastStep = ~0ull;     // the step of the last true-random draw
        uint64_t Draws[4] = {0, 0, 0, 0}; // the draws for steps n .. n + 3
        // The smooth curve's hashed values of four steps for the first HashedCount
        // targets, kept while the steps stay and shifted when they move on by one.
        uint64_t HashedSteps[4] = {0, 0, 0, 0};
        int32_t HashedCount = 0;
        double Hashes[RandomTargetCount][4] = {};
        // 2^Speed and 2^(Speed + 1) for the speed they were computed at.
        double Speed = std::numeric_limits<double>::quiet_NaN();
        double Rate = 0;
        double SyncedRate = 0;
    };

    // The parts of a slice.
    double ShapeAt(double position) const;
    double FollowerValue(double shape, const float* const* inputs, int32_t samples, int32_t channels);
    double EnvelopeValue(double shape, int32_t sliceSamples, const float* const* inputs, int32_t samples,
                         int32_t channels);
    double RandomValue(double shape, int32_t samples, double* values);
    // The hashed values of the steps d for the first n targets (RandomState::Hashes).
    void HashSteps(const uint64_t* d, int32_t n);
    double PitchValue(double shape, const float* const* inputs, int32_t samples);
    // The level block of the inputs in chunks handed to onChunk(levels, n); false when
    // nothing was analysed. direct: no block, the follower value becomes the middle of
    // the extremes.
    template <class OnChunk>
    bool AnalyzeInput(const float* const* inputs, int32_t samples, int32_t channels, double bandMin, double bandMax,
                      double bandQ, bool maximize, bool direct, OnChunk&& onChunk);
    // Pitch and transient modulation of a chunk of levels; true when a transient mode acted.
    bool ApplyDetectorModulation(const float* const* inputs, int32_t n, float* levels);
    void MapFollowerLevel();
    void RunAction(int32_t action);
    void WriteTargets(double value, const double* randomValues, int32_t randomCount);
    void SetupPitchDetector();
    // Builds what a mode needs and lacks, then hands it over with the mode under the
    // processing lock.
    void HandOver(int32_t mode);
    // What a mode analyses with (plug-in inputs assumed).
    static bool NeedsDetector(int32_t mode);
    bool NeedsPitchDetector(int32_t mode) const;
    // The detector times and band-pass of a mode (the envelope's own, else the
    // follower's) and the follower's output delay; the unit's other settings stay.
    void ConfigureDetector(YModulatorDetector& unit, int32_t mode) const;
    // Frame size, overlap and rate of a pitch detector, set up, then configured.
    void PreparePitchDetector(YPitchDetector& d) const;
    // The pitch settings that a detector takes without being set up again: threshold,
    // recognised range and method, stabilization and speed.
    void ConfigurePitchDetector(YPitchDetector& d) const;
    // The plug-in's processing lock, or null without a plug-in.
    YLock* GetProcessingLock() const;

    std::unique_ptr<YModulatorDetector> detector;
    std::unique_ptr<YPitchDetector> pitchDetector;
    std::unique_ptr<YPitchQuantizer> autoTune;
    RandomState random;
    double output = 0;
    double shownPhase = 0;
    double pitchResult = 0;
    // Changes a slice saw that need allocation: applied by ProcessUpdate.
    std::atomic<bool> detectorSettingsPending{false};
    std::atomic<bool> pitchSetupPending{false};

    // What the plug-in offers the modulator.
    bool HasAudioInput() const;
    int32_t GetInputConfiguration() const;
    int32_t GetFeedbackChannelCount() const;
    bool HasArpeggiator() const;

    void SetupFollowerParameters();
    void SetupAudioEnvelopeParameters();
    void SetupRandomizerParameters();
    void SetupPitchParameters();
    // The shape group over the generator, with the modulator's options and marks.
    void BindShapeGroup();

    // The parts of the settings store.
    void StoreFrequency(YStoreContext& context);
    void StoreMIDIReset(YStoreContext& context);
    void StoreFollower(YStoreContext& context);
    void StoreFollowerKeys(YStoreContext& context);
    // The detector unit's own settings in "Advanced" of the "Envelope" element (the unit
    // is made when missing); a load without "Advanced" returns them to their defaults.
    void StoreDetectorUnit(YStoreContext& envelope);
    void ResetFollowerKeys();
    void StoreEnvelope(YStoreContext& context);
    void ResetEnvelope();
    void StoreRandomizer(YStoreContext& context);
    void ResetRandomizer();
    void StorePitch(YStoreContext& context);
    void ResetPitch();
    void StoreExposeFlag(YStoreContext& context);
    // Loaded numbers that index plug-in lists or size buffers, held to their ranges.
    void LimitLoadedIndices();
    // The rows of the list: saved one "Parameter" child each, or read into new rows.
    void StoreTargetRows(YStoreContext& context);

    void OnEnabledSwitched(YParameterEventArgs& args);
    void OnFollowerTimeChanged(YParameterEventArgs& args);
    void OnEnvelopeTimeChanged(YParameterEventArgs& args);

    YModulatorHost* plugin;
    int32_t index;
    int32_t versionMark = 0;
    bool bypassed = false;
    bool enabledSubscribed = false;
};
