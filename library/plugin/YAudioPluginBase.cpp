#include "plugin/YAudioPluginBase.h"

#include "core/YEventDispatcher.h"
#include "core/YScopedLock.h"
#include "core/YTextConversions.h"
#include "params/YParameter.h"
#include "plugin/YAudioPluginInterface.h"

#include <cstring>

void YPluginMIDIPart::ProcessNote(const YMIDINote& note)
{
    YMIDIProcessor::ProcessNote(note);
    plugin.ProcessNote(note);
}

void YPluginMIDIPart::ProcessNotePerform(const YMIDINote& note, bool dispatch)
{
    plugin.ProcessNotePerform(note, dispatch);
}

void YPluginMIDIPart::ProcessSustainPedal(int32_t offset, double position, int32_t channel, bool down, double value)
{
    plugin.ProcessSustainPedal(offset, position, channel, down, value);
}

bool YPluginMIDIPart::ProcessMIDIController(int32_t offset, double position, int32_t channel, uint8_t number,
                                            double value)
{
    return plugin.ProcessMIDIController(offset, position, channel, number, value);
}

void YPluginMIDIPart::ProcessAftertouch(const YMIDINote& note)
{
    plugin.ProcessAftertouch(note);
}

void YPluginMIDIPart::ProcessPitchBend(int32_t offset, double position, int32_t channel, double value)
{
    plugin.ProcessPitchBend(offset, position, channel, value);
}

void YPluginMIDIPart::ProcessProgramChange(int32_t offset, double position, int32_t channel, uint8_t program)
{
    YMIDIProcessor::ProcessProgramChange(offset, position, channel, program);
    if (programChangeForwarding)
        plugin.NoteProgramChange(program, channel);
}

void YPluginMIDIPart::Reset()
{
    YMIDIProcessor::Reset();
    plugin.OnMIDIReset();
}

void YPluginMIDIPart::SendMIDIEvent(int32_t offset, const uint8_t* bytes)
{
    plugin.SendMIDIOutput(offset, bytes);
}

// ---------------------------------------------------------------------------------------

YAudioPluginBase::YAudioPluginBase(const YPluginIdentity& identity) : YPluginUnit(identity), midiPart(*this)
{
    SetLocks(GetOwnProcessingLock(), GetOwnAudioLock());
    midiPart.SetLock(GetOwnProcessingLock()); // re-entrant: the block path may hold it
    SetupGUIRequested.Subscribe(this, &YAudioPluginBase::OnSetupGUIRequested);
    EditorUpdateRequested.Subscribe(this, &YAudioPluginBase::OnEditorUpdateRequested);
    SetupRefreshRequested.Subscribe(this, &YAudioPluginBase::OnSetupRefreshRequested);
    ProgramChangeReceived.Subscribe(this, &YAudioPluginBase::OnProgramChangeReceived);
    ParametersChanging.Subscribe(this, &YAudioPluginBase::OnParametersChanging);
    ParametersChanged.Subscribe(this, &YAudioPluginBase::OnParametersChangedEvent);
}

YAudioPluginBase::~YAudioPluginBase()
{
    RemoveFromAllEvents();
    // No other thread uses a plug-in being destroyed, and a derived object's locks are
    // gone already: the table is emptied without them.
    interpolation.Reset();
    rowIndex.Clear();
    rows.Truncate(0, false);
    namePool.Clear();
}

void YAudioPluginBase::Initialize()
{
    ReindexParameters();
    namesDigest = ComputeParameterNamesDigest();
}

void YAudioPluginBase::Shutdown()
{
    YPluginUnit::Shutdown();
    ClearHostParameters();
}

void YAudioPluginBase::SetupGUI()
{
    for (YParameterBase* parameter : GetParameters())
        if (auto* named = dynamic_cast<YParameter*>(parameter))
            named->RefreshControl();
    UpdateEditorControls();
    UpdateUndoControls();
    UpdateHostParameterNames(false);
}

void YAudioPluginBase::Setup_Locked()
{
    transport.Reset();
    // Host values apply at once until the next block; the MIDI queue takes events again.
    SetApplyingHostValuesNow(true);
    midiOffCount.store(0);
    ResetInterpolation();
    for (YHostParameter* row : rows)
        row->GetParameter()->ApplyValue();
    SetStateFlag(StateSettingsChanged, true);
    YPluginEventArgs args;
    args.Sender = this;
    if (SetupGUIRequested.GetPendingCount() == 0)
        SetupGUIRequested.Post(&GlobalEventDispatcher(), args);
    if (SetupChanged.GetPendingCount() == 0)
        SetupChanged.Post(&GlobalEventDispatcher(), args);
}

YString YAudioPluginBase::GetInputBusName(int32_t bus) const
{
    if (inputBusCount == 2)
        return YString(bus == 1 ? "Sidechain" : "In");
    if (inputBusCount == 1)
        return YString("In");
    return YString("In ") + YString::FromInt(bus + 1);
}

YString YAudioPluginBase::GetOutputBusName(int32_t bus) const
{
    if (outputBusCount <= 1)
        return YString("Out");
    return YString("Out ") + YString::FromInt(bus + 1);
}

void YAudioPluginBase::SetParameterFlag(uint8_t flag, bool on)
{
    if (on)
        parameterFlags.fetch_or(flag, std::memory_order_relaxed);
    else
        parameterFlags.fetch_and(uint8_t(~flag), std::memory_order_relaxed);
}

void YAudioPluginBase::RelayLatencyChange(YParameterEventArgs&)
{
    YPluginEventArgs args;
    args.Sender = this;
    args.Flag = 1;
    LatencyChanged.ExecuteImmediately(args);
}

// The parameter lock comes before the processing and the audio lock, as everywhere: the
// table is cleared and renumbered under it, and renumbering takes the audio lock inside it.
void YAudioPluginBase::OnParametersChanging(YPluginEventArgs&)
{
    YScopedLock parameters(parameterLock);
    YScopedLock processing(GetProcessingLock());
    YScopedLock audio(GetAudioLock());
    ClearHostParameters();
    ResetState();
}

void YAudioPluginBase::OnParametersChangedEvent(YPluginEventArgs&)
{
    if (GetParameterFlags() & ParametersChangedSuppressed)
        return;
    YScopedLock parameters(parameterLock);
    YScopedLock processing(GetProcessingLock());
    YScopedLock audio(GetAudioLock());
    OnParametersChanged();
}

bool YAudioPluginBase::QueueMIDIEvent(int32_t offset, const uint8_t* bytes)
{
    if (midiQueueCount >= MaxQueuedMIDIEvents)
        return false;
    YMIDIQueueEntry& entry = midiQueue[midiQueueCount++];
    entry.Offset = offset;
    std::memcpy(entry.Bytes, bytes, sizeof(entry.Bytes));
    return true;
}

void YAudioPluginBase::SendMIDIOutput(int32_t offset, const uint8_t* bytes)
{
    if (pluginInterface)
        pluginInterface->GenerateMIDIEvent(offset + sliceOffset, bytes);
}

void YAudioPluginBase::NoteProgramChange(int32_t program, int32_t channel)
{
    pendingProgramChange.store(int64_t(program) << 8 | (channel & 0xFF), std::memory_order_release);
}

void YAudioPluginBase::DeliverPendingProgramChange()
{
    const int64_t pending = pendingProgramChange.exchange(-1, std::memory_order_acquire);
    if (pending < 0)
        return;
    YProgramChangeArgs args;
    args.Program = int32_t(pending >> 8);
    args.Channel = int32_t(pending & 0xFF);
    ProgramChangeReceived.ExecuteImmediately(args);
}
