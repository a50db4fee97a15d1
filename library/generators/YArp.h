#pragma once

#include "core/YDeferredPost.h"
#include "core/YEvent.h"
#include "core/YEventSubscriber.h"
#include "generators/YMIDIProcessorBase.h"
#include "params/YMinTextIntParameter.h"
#include "params/YNumericParameter.h"
#include "params/YParameterKinds.h"
#include "params/YPresetable.h"
#include "params/YTempoParameter.h"
#include "params/YUnitValues.h"

#include <array>
#include <cstdint>
#include <memory>

class YArpHost;
class YMultiParameterOwner;
struct YParameterEventArgs;
struct YStoreContext;

// One bank of the arpeggiator: five matrices of on/off cells with 32 step columns each;
// cell (row r, step s) is byte r x 32 + s.
struct YArpBank
{
    static constexpr int32_t Steps = 32;
    static constexpr int32_t NoteRows = 25;
    static constexpr int32_t OctaveRows = 5;
    static constexpr int32_t LevelRows = 4;

    YArpBank() { Reset(); }
    // The default pattern: the up generator on every step, no octave shift, full
    // velocity, length and probability.
    void Reset();
    bool IsDefaultNoteMatrix() const;
    bool IsDefaultOctaveMatrix() const;
    static bool IsDefaultLevelMatrix(const uint8_t* matrix);
    // Saves or loads the five matrices as compressed byte blocks in child elements.
    void Store(YStoreContext& context);

    bool On(const uint8_t* matrix, int32_t row, int32_t step) const { return matrix[row * Steps + step] != 0; }

    uint8_t Notes[NoteRows * Steps];
    uint8_t Octaves[OctaveRows * Steps];
    uint8_t Velocities[LevelRows * Steps];
    uint8_t Lengths[LevelRows * Steps];
    uint8_t Probabilities[LevelRows * Steps];
};

// The arpeggiator: collects the notes held at its owner's MIDI input and, in time with the
// host (or at a tempo of its own), emits generated notes chosen per step by the current
// bank's matrices. Generated notes go to the owner's attached MIDI processors, its own
// MIDI processor and its MIDI output. Process and the note input run on the audio thread
// and allocate nothing: the banks and the queue of pending note-offs are made with the
// object.
class YArp : public YPresetable, public YEventSubscriber
{
public:
    static constexpr int32_t BankCount = 64;
    static constexpr int32_t RateCount = 10;
    static constexpr int32_t PendingCapacity = 256;
    static constexpr int32_t MaxPassesPerSlice = 1000;
    static constexpr uint64_t RandomSeed = 235342;

    explicit YArp(YArpHost* owner = nullptr);
    ~YArp() override;

    // The note input of the MIDI part: counts held notes (or toggles them with Hold).
    void ProcessNote(const YMIDINote& note);
    // Advances the arpeggiator by one slice of n samples.
    virtual void Process(int32_t n);
    // Clears the running state. Pending note-offs are kept, due at once, so that the next
    // slice sends them (also when switched off) and no generated note is left hanging.
    virtual void Reset();
    // Adds the parameters to the owner's host table in the group "Arpeggiator", raising
    // each identifier to at least the floor.
    virtual void RegisterParameters(YMultiParameterOwner& plugin, int32_t identifierFloor);
    // Its settings in the element "Arp" (storeEnabled: whether Enabled takes part).
    virtual void Store(YStoreContext& context, bool storeEnabled);

    // The running position in quarter notes.
    double GetPosition() const { return position; }
    int32_t GetStepIndex() const { return stepIndex; }
    int32_t GetPendingCount() const { return pendingCount; }
    bool IsEnabled() const { return Enabled.IsOn(); }
    void SetEnabled(bool on) { Enabled.SetNormalized(on ? 1.0 : 0.0); }
    // 0 off, 1..16: played notes also pass through and generated notes use that channel.
    int32_t GetChannel() const { return Channel.GetValue().GetValue(); }
    void SetChannel(int32_t value) { Channel.GetValue().SetValue(value); }
    YMIDIProcessorBase& GetMIDIPart() { return midiPart; }
    // The bank of a number 1..64; storage exists for all, a bank counts as existing once
    // it was selected or loaded.
    YArpBank& GetBank(int32_t number) { return banks[size_t(BankIndex(number))]; }
    bool BankExists(int32_t number) const { return bankExists[size_t(BankIndex(number))]; }
    // Steps per quarter note of a rate item.
    static double StepsPerQuarter(int32_t rate);

    YSwitchParameter Enabled;
    YIntParameter Steps{8, 1, 32};
    YListParameter Rate;
    YIntParameter Octaves{1, 1, 5};
    YDoubleParameter<YPercentValue> NoteLength{1.0, 0.0, 1.0};
    YDoubleParameter<YPercentValue> Shuffle{0.0, 0.0, 2.0};
    YIntParameter SequenceLength{32, 1, 32};
    YMinTextIntParameter Channel{0, 0, 16};
    YIntParameter Bank{1, 1, 64};
    YTempoParameter Tempo{10.0, 3200.0};
    YSwitchParameter Hold;

    // Runs on the GUI thread after slices in which steps passed (one delivery for many).
    YEvent<YEventArgs> StepEvent;

    bool Monophonic = false; // stored; nothing reads it
    bool IgnoreVelocity = true;
    bool NoteLength8 = false;
    bool AutoReset = true;

protected:
    // Where generated notes leave: the owner's attached processors, its MIDI processor and
    // its MIDI output.
    virtual void Emit(const YMIDINote& note);

private:
    class MIDIPart : public YMIDIProcessorBase
    {
    public:
        explicit MIDIPart(YArp& arp) : arp(arp) {}
        void ProcessNote(const YMIDINote& note) override { arp.ProcessNote(note); }

    private:
        YArp& arp;
    };

    // What one slice knows of time.
    struct SliceTime
    {
        int32_t N = 0;
        double SamplesPerQuarter = 0;
        double StepsPerQuarter = 0;
        double Base = 0; // the position steps are timed against
        double ShuffleDelay = 0;
        double LengthFactor = 0;
    };

    // On the dispatcher's thread: posts StepEvent unless nobody listens or one waits.
    static void DeliverStep(void* arp);
    static int32_t BankIndex(int32_t number) { return number < 1 ? 0 : number > BankCount ? BankCount - 1 : number - 1; }
    void CreateParameters();
    void OnEnabledChanged(YParameterEventArgs& args);
    void ProcessSlice(int32_t n);
    // Without auto reset a playing host sets the step time and index from its position
    // in every slice, so the pattern stays locked to the song.
    void LockToPosition(double b, double d, double shuffleDelay, int32_t steps);
    // Due pending note-offs are sent; the rest move one slice closer.
    void SendDueNoteOffs(int32_t n);
    // Every pending note-off at once (the arpeggiator was switched off).
    void SendAllNoteOffs();
    void RunSteps(const SliceTime& time);
    // The owner's modulators that follow the steps go to their MIDI reset phase.
    void ResetModulatorPhases();
    void PlayStep(const SliceTime& time, int32_t offset, double nextStep);
    // Plays held note i transposed, in every octave of the step; false when no note-off
    // room is left.
    void PlayNote(const SliceTime& time, int32_t index, int32_t transpose, int32_t offset, double onTime,
                  double offTime, int32_t offDelta, double velocityFactor, int32_t probability);
    // The held-note index and transposition that a generator row plays now.
    void GeneratorNote(int32_t row, int32_t& index, int32_t& transpose);
    uint32_t NextRandom();
    int32_t OutputChannel() const { return (GetChannel() < 1 ? 1 : GetChannel()) - 1; }

    MIDIPart midiPart{*this};
    YArpHost* owner; // not owned
    bool lastEnabled = false;
    double position = -10.0;
    double nextStepTime = -10.0;
    int32_t stepIndex = 0;
    int32_t generatorCounters[7] = {};
    bool newNote = false;
    std::array<YMIDINote, PendingCapacity> pending{};
    int32_t pendingCount = 0;
    std::unique_ptr<YArpBank[]> banks;
    std::array<bool, BankCount> bankExists{};
    int32_t heldCount[128] = {};
    double heldVelocity[128] = {};
    uint64_t randomState = RandomSeed;
    uint8_t held[128] = {}; // the held notes of the current slice, ascending
    int32_t heldNotes = 0;
    // Destroyed before StepEvent: a delivery in progress is waited for while it lives.
    YDeferredPost stepPost{&DeliverStep, this};
};
