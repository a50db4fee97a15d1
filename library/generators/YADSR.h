#pragma once

#include "core/YDeferredPost.h"
#include "core/YEvent.h"
#include "data/YEnvelope.h"
#include "data/YEnvelopeSegments.h"
#include "params/YPresetable.h"
#include "presets/YPresetManager.h"

#include <atomic>
#include <cstdint>
#include <memory>

class YADSRParameterGroup;
class YDataNode;
class YLock;
class YSignalGenerator;
struct YStoreContext;

// The fourteen numeric settings of an ADSR envelope: times in seconds, levels 0..1,
// shapes -1..1, the tremolo rate as the base-10 logarithm of a frequency in Hz.
struct YADSRSettings
{
    double Delay = 0.0;
    double Attack = 0.01;
    double Hold = 0.0;
    double Decay = 0.01;
    double Release = 0.05;
    double TremoloFadeIn = 0.0;
    double Sustain = 0.5;
    double Smoothing = 0.0;
    double HoldLevel = 1.0;
    double Tremolo = 0.0;
    double AttackShape = 0.0;
    double DecayShape = 0.0;
    double ReleaseShape = 0.0;
    double TremoloRate = 0.7781512503836436; // log10(6)

    static constexpr int32_t Count = 14;
    // The settings in the order above, for tables that walk them.
    static double YADSRSettings::* const Members[Count];

    // Brings every setting into the range its parameter offers (times 0..10 s, levels and
    // amounts 0..1, shapes -1..1, rate -2..2); a value that is not finite takes its default.
    void Limit();
};

// Where one note stands on an ADSR curve. The curve part (stage ends, tremolo steps and
// the compiled curve) is copied from the generator at each note start into storage the
// voice reserved when it was made, so starting a note allocates nothing.
struct YADSRVoice
{
    enum Stage
    {
        DelayEnd,
        AttackEnd,
        HoldEnd,
        DecayEnd,
        ReleaseStart,
        ReleaseEnd
    };
    static constexpr int32_t ReservedSegments = 64;

    YADSRVoice() { Curve.ReserveSegments(ReservedSegments); }
    // Takes over the curve part of another voice (the generator's shared one).
    void CopyCurvePart(const YADSRVoice& other);
    // Back to idle before any note: no release pending, tremolo and fade at their start.
    void ResetPlayState();

    // --- Curve part ---
    double T[6] = {-1e50, -1e50, -1e50, -1e50, -1e50, -1e50}; // samples from the note start
    double FadeInStep = 1.0;  // tremolo fade level gained per sample
    double FadeOutStep = 1.0; // fade level lost per sample while releasing
    double PhaseStep = 0.0;   // tremolo cycles per sample
    double Depth = 0.0;
    YEnvelopeSegments Curve;
    bool TremoloOn = false;

    // --- Play state ---
    bool Releasing = false;
    bool Released = false; // a note-off came; the release is pending or running
    bool Idle = true;
    bool FadingIn = false;
    double Position = -1e50;        // samples since the note start; negative before it
    double ReleaseCountdown = 1e50; // samples until the release begins
    double ReleaseScale = 1.0;
    double TremoloPhase = 0.0; // cycles
    double FadeLevel = 0.0;
};

// The envelope generator of the modulators' MIDI envelope: builds one curve (x in samples
// from the note start, y the level) from its settings or from two drawn envelopes, with
// optional tempo quantisation of the stage times and a tremolo during decay, sustain and
// release. Voices read the curve sample by sample through AdvanceVoice.
class YADSR : public YPresetable
{
public:
    // Tempo quantisation of the stage times.
    enum TempoSyncMode
    {
        SyncOff,
        SyncStraight,
        SyncTriplets4,
        SyncTriplets8,
        SyncTriplets16,
        SyncSixteenth,
        SyncEighth,
        SyncQuarter
    };
    static constexpr int32_t TempoSyncModeCount = 8;
    static constexpr int32_t TremoloSyncCount = 25;

    YADSR();
    ~YADSR() override;
    YADSR(const YADSR&) = delete;
    YADSR& operator=(const YADSR&) = delete;

    // The duration t (seconds) quantised to the tempo by the mode. 0 stays 0; a tempo
    // that is not a positive number, or a duration that is not, leaves t as it is.
    static double QuantizeTime(double t, int32_t mode, double tempo);

    // Builds the curve from the working settings, compiles it into the shared curve part
    // and refreshes the tremolo steps; under the lock.
    void RebuildCurve();
    // Stage ends of the voice and the curve for the settings; under the lock.
    void BuildCurve(YADSRVoice& voice, YEnvelope& out, const YADSRSettings& settings);
    // Records the tempo and computes the voice's tremolo steps; a changed tempo rebuilds a
    // tempo-synced curve.
    void UpdateTempo(YADSRVoice& voice, double newTempo);
    // Starts or retriggers the voice x samples into the block; a sounding voice restarts
    // its attack from the level it has.
    void StartNote(YADSRVoice& voice, double offset);
    // Schedules the release x samples into the block (at once with immediate and
    // ImmediateRelease, else after the decay would have ended).
    void ReleaseNote(YADSRVoice& voice, double offset, bool immediate);
    // Advances the voice by x samples (0 only reads) and returns its level.
    double AdvanceVoice(YADSRVoice& voice, double x);
    // The preset randomizer's follow-up: in two cases of three the tremolo is switched off.
    void PostProcessRandomization();
    // What the preset randomizer runs on its target after a random preset.
    void Randomize() override { PostProcessRandomization(); }

    // Saves or loads every setting; a load limits the values, rebuilds the curve and sets
    // the settings-loaded flag.
    void Store(YStoreContext& context);
    // Loads a preset node through Store; true.
    bool LoadPreset(YDataNode& node, YControl* parent = nullptr) override;

    void SetSampleRate(double rate) { sampleRate = rate; }
    double GetSampleRate() const { return sampleRate; }
    double GetTempo() const { return tempo; }
    void SetLock(YLock* newLock);
    YLock* GetLock() const { return lock; }
    // The tremolo's shape. Most envelopes keep the default one, whose waveform every
    // envelope shares, so the generator is made by its first user (an editor, a load of a
    // shape that is not the default): never call this on the audio thread.
    YSignalGenerator& GetTremoloGenerator();
    const YADSRVoice& GetSharedCurve() const { return shared; }
    const YEnvelope& GetCurve() const { return curve; }
    YEnvelope& GetAttackEnvelope() { return attackEnvelope; }
    YEnvelope& GetReleaseEnvelope() { return releaseEnvelope; }
    // True once after a load; the owner rebuilds its voices and clears it.
    bool TakeSettingsLoaded()
    {
        const bool loaded = settingsLoaded;
        settingsLoaded = false;
        return loaded;
    }

    YADSRSettings Working; // what the curve is built from
    YADSRSettings Edited;  // what Store and the editors change
    bool CustomShape = false;
    bool ImmediateRelease = true;
    bool TremoloInDecayStage = false;
    bool TremoloInReleaseStage = false;
    bool TremoloRandomPhase = false;
    bool TremoloBySustain = false;
    int32_t TremoloSync = 0; // 0 off, else an index of the tremolo note values
    int32_t ADSRTempoSync = SyncOff;
    // The envelope's own presets (type "YADSR"); its current preset is stored with the
    // settings.
    YPresetManager Presets;
    // Runs on the GUI thread after the tempo changed (one delivery for many changes).
    YEvent<YEventArgs> TempoChanged;

    // Run when an edited setting changed outside its parameter (an editor, a load): one
    // event per setting in YADSRSettings order, then "ImmediateRelease".
    YEvent<YEventArgs> SettingEdited[YADSRSettings::Count];
    YEvent<YEventArgs> ImmediateReleaseEdited;
    // Reached by every change of a bound parameter (the editors repaint on it).
    YEvent<YEventArgs> SettingsEvent;
    // Set by bound parameters; the owner rebuilds the curve when it takes it.
    bool SettingsChanged = false;
    // Set when the parameter group listed its parameters for the host.
    bool Registered = false;
    // The parameter group bound to the generator (null until bound).
    YADSRParameterGroup* Group = nullptr;

    bool TakeSettingsChanged()
    {
        const bool changed = SettingsChanged;
        SettingsChanged = false;
        return changed;
    }
    // Runs every setting's edited event at once, so that bound parameters take the edited
    // block (after a load).
    void ReportSettingsEdited();
    // Saves the settings into a new preset once it was named (at once when quiet); false
    // when nothing was saved.
    bool SaveAsPreset(YDataNode& presetNode, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;

private:
    // On the dispatcher's thread: posts TempoChanged unless nobody listens or one waits.
    static void DeliverTempoChange(void* adsr);
    double Quantize(double t) const { return QuantizeTime(t, ADSRTempoSync, tempo); }
    void BuildCustomCurve(YADSRVoice& voice, YEnvelope& out, double attack, double release);
    void ResetCustomEnvelopes();
    // Saves or loads the tremolo shape; a load makes the generator only for a shape that is
    // not the default one.
    void StoreTremoloShape(YStoreContext& context);
    // The waveform of a tremolo shape at its defaults, made once for every envelope.
    static const float* DefaultTremoloTable();
    // The tremolo waveform at a phase in cycles, linearly interpolated.
    double TremoloWave(double phase) const;
    // One tremolo step: the share to subtract, the phase advanced, the fade moved.
    double TremoloShare(YADSRVoice& voice, double x, bool releasing);
    // Where a retriggered attack starts so that it begins at the voice's level.
    double RetriggerPosition(YADSRVoice& voice);

    YADSRVoice shared;
    double sampleRate = 0.0;
    double tempo = 120.0;
    YEnvelope curve;
    YEnvelope attackEnvelope;
    YEnvelope releaseEnvelope;
    YEnvelope releaseScratch;
    YLock* lock = nullptr;
    std::unique_ptr<YSignalGenerator> tremoloGenerator; // null until GetTremoloGenerator
    // What TremoloWave reads: the shared default waveform until the generator is made,
    // then the generator's own.
    std::atomic<const float*> tremoloTable;
    bool settingsLoaded = false;
    // Destroyed before TempoChanged: a delivery in progress is waited for while it lives.
    YDeferredPost tempoPost{&DeliverTempoChange, this};
};
