/*
 * Routes a module's audio over the host's shared buses, turns notes, pedal and controller changes
 * into note triggers, and swaps stored banks of module settings. RebuildRouting derives masks from
 * index lists, or the lists from the masks, for the bus the slot stands on. Changes that may
 * arrive on the audio thread only leave a request with the host; for a bank that is an index and a
 * flag, which ApplyPendingBank collects later. The Accept methods decide whether an event passes
 * on to the module and may play notes of their own through PlayNote.
 */
#include "modular/YModuleSlot.h"

#include "core/YIntegerList.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "modular/YAudioPluginModular.h"
#include "modular/YModuleType.h"
#include "params/YMultiParameter.h"
#include "params/YParameterSetup.h"
#include "platform/YClock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr double CertainProbability = 0.9999999999;
constexpr uint8_t TriggerKey = 60;

uint64_t Bit(int32_t bus)
{
    // Masking keeps the shift below 64, where it is defined; buses 0 to 63 each get a bit of their
    // own.
    return uint64_t(1) << (bus & 63);
}
}

YModuleSlot::YModuleSlot(YAudioPluginModular& owner, const YModuleType& type, const YString& fullName)
    : EffectiveInputCount(type.GetInputCount()), EffectiveOutputCount(type.GetOutputCount()),
      InputCount(type.GetInputCount()), OutputCount(std::abs(type.GetOutputCount())),
      MIDIInput(type.HasMIDIInput()), host(owner), type(&type)
{
    const int32_t busCount = owner.GetRoutingBusCount();
    // Every list gets one entry per routing bus, so the counts below are capped at busCount to
    // stay inside them.
    InputIndex.Append(busCount, -1);
    InputSteal.Append(busCount, 0);
    OutputIndex.Append(busCount, -1);
    InputCount = std::min(InputCount, busCount);
    OutputCount = std::min(OutputCount, busCount);
    AttachModule(owner, type, fullName, true);

    const YString hidden = YString::Literal("~");
    SetupSwitchParameter(GetEnabled(), nullptr, YString::Literal("Enabled"), hidden, YString(), true, 0, false);
    GetEnabled().ValueChanged.Subscribe(this, &YModuleSlot::OnEnabledChanged);
    SetupIntParameter(bank, nullptr, YString::Literal("Bank"), hidden, YString(), 0);
    bank.GetValue().SetRange(0, 1);
    bank.ValueChanged.Subscribe(this, &YModuleSlot::OnBankChanged);
    ResizeBanks(true);

    YAudioPlugin& module = *GetModule();
    if (type.GetInputCount() == 0)
        module.SetBusLayout(0, module.GetOutputBusCount());
    module.GetMIDIPart().SetEventFilter(this);
    // Comes last, so the host meets a slot that already has its module, parameters and bank node.
    owner.OnSlotCreated(*this);
}

YModuleSlot::~YModuleSlot()
{
    ClearBanks();
    host.OnSlotDeleted(*this);
}

int32_t YModuleSlot::BusCount() const
{
    return host.GetRoutingBusCount();
}

void YModuleSlot::AddHostParameters(YAudioPluginBase& plugin, const YString& prefix)
{
    YEffectSlot::AddHostParameters(plugin, prefix);
    plugin.AddParameter(GetEnabled(), prefix);
    plugin.AddParameter(bank, prefix);
}

void YModuleSlot::OnModuleRenamed()
{
    YEffectSlot::OnModuleRenamed();
    if (YAudioPluginWithFX* owner = GetOwner())
        owner->SetupGUI();
}

void YModuleSlot::OnEnabledChanged(YParameterEventArgs&)
{
    // May run on the audio thread (a multiparameter or host automation): the rebuild
    // waits for the next slice, which runs it without waiting for a lock.
    host.RequestRebuild();
}

void YModuleSlot::RebuildRouting(int32_t startBus)
{
    const int32_t busCount = BusCount();
    OutputMask = 0;
    // Forgetting the held states means a pedal still down after a rebuild counts as a new press
    // when it is next reported.
    PedalState = false;
    ControllerState = false;
    YAudioPlugin& module = *GetModule();
    if (type->GetInputCount() >= 0)
    {
        // With a fixed input count the index list is the source and the masks follow. InputIndex
        // itself is not rewritten, so a -1 keeps following the slot when it moves to another bus.
        InputMask = 0;
        InputStealMask = 0;
        for (int32_t i = 0; i < InputCount; ++i)
        {
            const int32_t bus = InputBus(i, startBus);
            InputMask |= Bit(bus);
            if (InputSteal[i])
                InputStealMask |= Bit(bus);
        }
    }
    else
    {
        // With a per-slot input count the masks are the source and the lists follow: InputMask
        // 0b101 gives two inputs, on buses 0 and 2. Steal bits count only where the input bit is
        // set too.
        InputCount = 0;
        for (int32_t k = 0; k < busCount; ++k)
            if (InputMask & Bit(k))
            {
                InputIndex[InputCount] = k;
                InputSteal[InputCount] = (InputStealMask & Bit(k)) != 0;
                ++InputCount;
            }
        module.SetBusLayout(InputCount, module.GetOutputBusCount());
    }
    for (int32_t o = 0; o < OutputCount; ++o)
    {
        const int32_t bus = OutputBus(o, startBus);
        OutputIndex[o] = bus;
        OutputMask |= Bit(bus);
    }
    module.SetBusLayout(module.GetInputBusCount(), OutputCount);
}

int32_t YModuleSlot::InputBus(int32_t i, int32_t startBus) const
{
    const int32_t busCount = BusCount();
    const int32_t entry = InputIndex[i];
    // The second of two inputs follows the first when it has no bus of its own: entries {3, -1} on
    // startBus 1 put both inputs on bus 3.
    if (type->GetInputCount() == 2 && i == 1 && entry == -1)
        return InputIndex[0] < 0 || InputIndex[0] >= busCount ? startBus : InputIndex[0];
    return entry < 0 || entry >= busCount ? startBus : entry;
}

int32_t YModuleSlot::OutputBus(int32_t o, int32_t startBus) const
{
    // Outputs take consecutive buses and wrap at the end: with 6 buses and startBus 5, outputs 0
    // and 1 go to buses 5 and 0.
    return (startBus + o) % BusCount();
}

uint64_t YModuleSlot::RoutableBuses(int32_t startBus) const
{
    uint64_t buses = 0;
    if (type->GetInputCount() >= 0)
        for (int32_t i = 0; i < InputCount; ++i)
            buses |= Bit(InputBus(i, startBus));
    else
        buses = InputMask;
    for (int32_t o = 0; o < OutputCount; ++o)
        buses |= Bit(OutputBus(o, startBus));
    return buses;
}

void YModuleSlot::ResizeBanks(bool trim)
{
    bank.GetValue().SetRange(0, std::max(bankCount, 2) - 1);
    // The outer max keeps the index at 0 or above even when bankCount is 0.
    currentBank = std::max(std::min(currentBank, bankCount - 1), 0);
    while (int32_t(banks.size()) < bankCount)
        banks.push_back(new YDataNode(YString::Literal("Bank")));
    // Without trim, nodes beyond the count stay, so their settings are there again if the count is
    // raised.
    if (!trim)
        return;
    while (int32_t(banks.size()) > bankCount)
    {
        delete banks.back();
        banks.pop_back();
    }
    banks.shrink_to_fit();
}

void YModuleSlot::ClearBanks()
{
    for (YDataNode* node : banks)
        delete node;
    banks.clear();
}

void YModuleSlot::OnBankChanged(YParameterEventArgs&)
{
    // Loading a bank allocates and sets the module up again: it never runs here, which
    // may be the audio thread, but where pending work is run.
    const int32_t chosen = bank.GetValue().GetValue();
    // Compared before clamping; with a single bank the parameter can still move between 0 and 1,
    // but nothing is loaded.
    if (bankCount < 2 || chosen == currentBank)
        return;
    currentBank = std::clamp(chosen, 0, bankCount - 1);
    // The release store pairs with the exchange in ApplyPendingBank, so whoever sees the flag also
    // sees the new currentBank. Several changes before that collapse into one load of the latest
    // bank.
    bankPending.store(true, std::memory_order_release);
    host.RequestPendingWork();
}

bool YModuleSlot::ApplyPendingBank()
{
    if (!bankPending.exchange(false, std::memory_order_acq_rel))
        return false;
    ApplyCurrentBank();
    return true;
}

void YModuleSlot::ApplyCurrentBank()
{
    // Makes sure a node exists at currentBank before it is indexed.
    ResizeBanks(false);
    if (YAudioPlugin* module = GetModule())
    {
        YStoreContext load{0, banks[size_t(currentBank)]};
        YAudioPlugin::StoreNested(*module, load);
    }
    if (BankUpdateMultiParameters.IsEmpty())
        return;
    YIntegerList numbers;
    BankUpdateMultiParameters.SplitIntegers(u',', numbers, 0);
    YAudioPlugin* target = &host;
    // Climbs one parent per level and stops at the outermost plug-in, so a huge level simply means
    // the root.
    for (int32_t level = 0; level < BankUpdateLevel && target->GetParent(); ++level)
        target = target->GetParent();
    // The listed numbers count from 1: "3" updates GetMultiParameter(2). Numbers outside the
    // target's range are skipped.
    for (int32_t m : numbers)
        if (m >= 1 && m <= target->GetMultiParameterCount())
            target->GetMultiParameter(m - 1)->Update(true, true);
}

void YModuleSlot::PlayNote(const YMIDINote& note)
{
    GetModule()->GetMIDIPart().ProcessNotePerformCore(note, true);
}

bool YModuleSlot::AcceptNote(const YMIDINote& note)
{
    if (TriggerProbability < CertainProbability)
    {
        const uint32_t draw = YSharedRandom::Draw();
        // Scales the 32-bit draw to 0 up to just below 1, so 0x80000000 becomes 0.5. A probability
        // at or above CertainProbability skips the draw altogether.
        const double r = draw == 0xFFFFFFFFu ? 0.0 : draw * (1.0 / 4294967296.0);
        if (r > TriggerProbability)
            return false;
    }
    if (note.Key > 127)
        return true;
    if (note.Kind == YMIDINote::On)
    {
        // Recorded even when note-ons do not trigger, because a later note-off may take its
        // velocity from this note's velocity or start time.
        host.RecordNoteOn(note.Key, float(note.Velocity), YClock::Milliseconds());
        return TriggerNoteOn;
    }
    if (!TriggerNoteOff)
        return true;
    // From here the note-off is turned into a note-on of the same key and channel, and the
    // original event is withheld by returning false.
    YMIDINote start = note;
    start.Kind = YMIDINote::On;
    // A real release velocity is kept unless the override is on; one near zero is replaced from
    // the chosen source.
    if (VelocityOverride || note.Velocity < 1e-5)
    {
        if (VelocityFrom == VelocityByLength)
        {
            const double held = double(int32_t(YClock::Milliseconds() - host.GetNoteTime(note.Key)));
            double v = VelocityIncreasePerSecond * 0.001 * held;
            // A negative rate counts down from full velocity: -0.1 per second held for 3000 ms
            // gives -0.3, then 0.7. A positive rate counts up from 0.
            if (v < 0)
                v += 1.0;
            start.Velocity = std::clamp(v, 0.0, 1.0);
        }
        else if (VelocityFrom == VelocityConstant)
            start.Velocity = 1.0;
        else if (VelocityFrom == VelocityOfNoteOn)
            start.Velocity = host.GetNoteVelocity(note.Key);
    }
    PlayNote(start);
    YAudioPlugin& module = *GetModule();
    // A note-off for the started note, queued one second's worth of samples ahead, since the key
    // is already up and no other release would follow. Velocity 0.7 becomes 89.
    const uint8_t release[4] = {uint8_t(0x80 + (note.Channel & 15)), note.Key,
                                uint8_t(std::clamp<long>(std::lround(start.Velocity * 127), 0, 127)), 1};
    module.QueueMIDIEvent(int32_t(std::lround(module.GetHostSampleRate())), release);
    return false;
}

bool YModuleSlot::TriggerOnStateChange(bool& last, bool state, bool onTrigger, bool offTrigger, int32_t offset,
                                       double position, int32_t channel)
{
    if (state == last)
        return true;
    // Stored before the trigger check, so the state stays current while both triggers are off.
    last = state;
    if (!onTrigger && !offTrigger)
        return true;
    YMIDINote note;
    note.Offset = offset;
    note.Position = position;
    note.Channel = int8_t(channel & 15);
    note.Key = TriggerKey;
    note.Velocity = 1.0;
    if (onTrigger)
    {
        note.Kind = state ? YMIDINote::On : YMIDINote::Off;
        PlayNote(note);
    }
    // The off trigger is inverted: releasing the pedal starts the note and pressing it again ends
    // it.
    if (offTrigger)
    {
        note.Kind = state ? YMIDINote::Off : YMIDINote::On;
        PlayNote(note);
    }
    return true;
}

bool YModuleSlot::AcceptController(int32_t offset, double position, int32_t channel, uint8_t number, double value)
{
    if (number != TriggerController)
        return true;
    // A controller counts as held from 0.5 upward; movement within one half changes no state and
    // plays nothing.
    return TriggerOnStateChange(ControllerState, value >= 0.5, TriggerControllerOn, TriggerControllerOff, offset,
                                position, channel);
}

bool YModuleSlot::AcceptSustain(int32_t offset, double position, int32_t channel, bool down, double)
{
    return TriggerOnStateChange(PedalState, down, TriggerSustainOn, TriggerSustainOff, offset, position, channel);
}
