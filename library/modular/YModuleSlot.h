#pragma once

#include "dsp/YSmallArray.h"
#include "generators/YMIDIProcessorBase.h"
#include "modular/YEffectSlot.h"
#include "params/YBankParameter.h"

#include <cstdint>
#include <vector>

class YAudioPluginModular;
class YDataNode;
struct YParameterEventArgs;

// A slot of the module host: beside its module it keeps the routing of its inputs and
// outputs over the host's routing buses, a feedback send, mute, MIDI input with note
// range and note triggers, and banks of stored module settings. It is also the filter
// through which its module's MIDI input passes (the note triggers).
class YModuleSlot : public YEffectSlot, public YMIDIEventFilter
{
public:
    // Per-bus lists keep R entries, six without a heap block.
    using BusList = YSmallArray<int32_t, 6, YHeapKind::Aligned>;
    using FlagList = YSmallArray<uint8_t, 6, YHeapKind::Plain>;
    static constexpr int32_t MaxBanks = 64;
    static constexpr int32_t FeedbackChannelCount = 16;

    enum VelocitySource : int32_t
    {
        VelocityOfNoteOn = 0,
        VelocityConstant = 1,
        VelocityByLength = 2
    };

    // Appends itself to the owner's slot list with a new module of the type.
    YModuleSlot(YAudioPluginModular& owner, const YModuleType& type, const YString& fullName);
    ~YModuleSlot() override;

    void AddHostParameters(YAudioPluginBase& plugin, const YString& prefix) override;
    bool IsActive() const override { return IsEnabled() && !IsModuleInNoteMapMode(); }
    // The base's, then the owner's controls show the new name (SetupGUI).
    void OnModuleRenamed() override;

    // Recomputes the routing masks for the slot standing on routing bus startBus.
    void RebuildRouting(int32_t startBus);
    // The routing buses its inputs and outputs use on bus startBus, enabled or not
    // (without the masks' side effects on the module).
    uint64_t RoutableBuses(int32_t startBus) const;
    // Sizes the bank list to the bank count and the "Bank" range to it (two steps at
    // least); with trim, nodes beyond the count are deleted.
    void ResizeBanks(bool trim);
    // Loads the current bank into the module and pushes the listed multiparameters to
    // their targets again. Not for the audio thread.
    void ApplyCurrentBank();
    void ClearBanks();
    // Applies a bank chosen meanwhile; true when one was applied. Not for the audio thread.
    bool ApplyPendingBank();

    // The slot element of the modular settings tree, both directions.
    void Store(YStoreContext& context);

    // --- Trigger filter (audio thread) ---
    bool AcceptNote(const YMIDINote& note) override;
    bool AcceptController(int32_t offset, double position, int32_t channel, uint8_t number, double value) override;
    bool AcceptSustain(int32_t offset, double position, int32_t channel, bool down, double value) override;

    const YModuleType& GetType() const { return *type; }
    YBankParameter& GetBank() { return bank; }
    int32_t GetBankCount() const { return bankCount; }
    void SetBankCount(int32_t count) { bankCount = count; }
    int32_t GetCurrentBank() const { return currentBank; }
    YDataNode* GetBankNode(int32_t index) const { return banks[size_t(index)]; }

    // --- Routing: the graph rebuild reads and writes these ---
    // Each block reads the first ones, kept together.
    int32_t EffectiveInputCount;
    int32_t EffectiveOutputCount;
    int32_t FeedbackChannel = -1;
    double FeedbackGain = 1.0;
    bool Mute = false;
    bool SkipWhenBypassed = false;
    bool Active = false;
    int32_t InputCount;
    BusList InputIndex; // per input bus its routing bus; negative: the slot's own
    FlagList InputSteal;
    uint64_t InputMask = 0;
    uint64_t InputStealMask = 0;
    int32_t OutputCount;
    BusList OutputIndex;
    uint64_t OutputMask = 0;
    int32_t Latency = 0;

    // --- MIDI input and note triggers ---
    bool MIDIInput;
    int32_t MIDIChannel = 0; // 0: every channel, 1..16: that one
    int32_t NoteMin = 0;
    int32_t NoteMax = 127;
    bool TriggerNoteOn = true;
    bool TriggerNoteOff = false;
    bool TriggerSustainOn = false;
    bool TriggerSustainOff = false;
    bool TriggerControllerOn = false;
    bool TriggerControllerOff = false;
    bool VelocityOverride = false;
    int32_t VelocityFrom = VelocityOfNoteOn;
    int32_t TriggerController = 66;
    double TriggerProbability = 1.0;
    double VelocityIncreasePerSecond = -0.1;
    bool PedalState = false;
    bool ControllerState = false;
    // In note-map mode: notes are accepted while the pedal is held / released, and
    // within this velocity range (0..127).
    bool NoteMapSustainOn = true;
    bool NoteMapSustainOff = true;
    int32_t NoteMapVelocityMin = 0;
    int32_t NoteMapVelocityMax = 127;

    YString Notes;
    YString BankUpdateMultiParameters;
    int32_t BankUpdateLevel = 0;

private:
    void OnEnabledChanged(YParameterEventArgs& args);
    void OnBankChanged(YParameterEventArgs& args);
    // Plays a note event through the module's MIDI processor.
    void PlayNote(const YMIDINote& note);
    // The pedal and controller triggers: a change of state plays note 60.
    bool TriggerOnStateChange(bool& last, bool state, bool onTrigger, bool offTrigger, int32_t offset,
                              double position, int32_t channel);
    void StoreRouting(YStoreContext& context);
    void StoreTriggers(YStoreContext& context);
    void StoreNoteMap(YStoreContext& context);
    void StoreBanks(YStoreContext& context);
    // The routing bus of input i and of output o for the slot on bus startBus.
    int32_t InputBus(int32_t i, int32_t startBus) const;
    int32_t OutputBus(int32_t o, int32_t startBus) const;
    // The routing bus count of the owner.
    int32_t BusCount() const;

    YAudioPluginModular& host;
    const YModuleType* type;
    int32_t bankCount = 1;
    int32_t currentBank = 0;
    std::atomic<bool> bankPending{false};
    YBankParameter bank;
    std::vector<YDataNode*> banks; // owned, detached nodes
};
