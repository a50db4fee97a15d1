// The host's view of the parameters: IDs, registration, values and texts, the routing of
// host values, the edits reported to the host, units and program list, MIDI mapping.

#include "hosts/vst3/YAudioPluginVST3Adapter.h"

#include "core/YEntryGuard.h"
#include "core/YFormat.h"
#include "core/YScopedLock.h"
#include "hosts/vst3/YVST3Text.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Reads one row of the host table under the parameter lock; null outside the table.
template <typename Read, typename Result>
Result ReadRow(YAudioPlugin* plugin, int32_t index, Read read, Result fallback)
{
    YScopedLock lock(plugin->GetParameterLock());
    // The index is held against both counts, since the host count and the number of rows are
    // separate figures. A parameter ID cast to a negative index also ends in the fallback.
    if (index < 0 || index >= plugin->GetHostParameterCount() || index >= plugin->GetHostRowCount())
        return fallback;
    YParameterBase* parameter = plugin->GetHostRow(index)->GetParameter();
    return parameter ? read(*plugin->GetHostRow(index), *parameter) : fallback;
}

// VST 3 counts the steps between values, not the values: a switch with 2 values gives 1, a list of
// 5 gives 4. A count of 0 or 1 gives 0, which means continuous.
int32_t StepCountOf(YAudioPlugin* plugin, int32_t index)
{
    const int32_t values =
        ReadRow(plugin, index, [](YHostParameter&, YParameterBase& parameter) { return parameter.GetStepCount(); }, 0);
    return values < 2 ? 0 : values - 1;
}

// The row's host name in full (a multiparameter's own name where it has one).
YString TitleOf(YAudioPlugin* plugin, int32_t index)
{
    // The lambda ignores the row it is handed and asks the plug-in by index; going through ReadRow
    // supplies the lock and the bounds check. Outside the table the title is empty.
    return ReadRow(
        plugin, index, [&](YHostParameter&, YParameterBase&) { return plugin->GetHostParameterName(index, true); },
        YString());
}
} // namespace

// Builds the list in a fixed order: the rows first, each with its index as ID, then bypass, then
// the MIDI controllers. UpdateParameterNames relies on position and ID agreeing for the rows, and
// BeginAutomation and its companions use the host index directly as ID.
void YAudioPluginVST3Adapter::RegisterParameters()
{
    YAudioPlugin* plugin = GetPlugin();
    parameters.Clear();
    int32_t count = 0;
    {
        // The lock covers only the count; each ReadRow below takes it again for its own row. A row
        // that goes in between yields the fallbacks rather than a bad access.
        YScopedLock lock(plugin->GetParameterLock());
        count = plugin->GetHostParameterCount();
    }
    for (int32_t i = 0; i < count; ++i)
    {
        // What a host reads as the default, and returns to on a reset, is the fresh value.
        const double declared = ReadRow(
            plugin, i, [](YHostParameter&, YParameterBase& parameter) { return parameter.GetDefaultNormalized(); }, 0.0);
        // Passing through float rounds the default to single precision: 0.1 is registered as about
        // 0.1000000015.
        const double defaultValue = double(float(GetFreshValue(i, declared)));
        parameters.AddParameter(TitleOf(plugin, i), StepCountOf(plugin, i), defaultValue,
                                ParameterInfo::kCanAutomate, ParamID(i));
    }
    parameters.AddParameter("Bypass", 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass, BypassId);
    // With an input bus one set of controllers serves all channels; without one each of the 16
    // channels gets its own. GetLastControllerId and getMidiControllerAssignment make the same
    // test and must stay in step with it.
    const bool oneChannel = plugin->GetInputBusCount() >= 1;
    for (int32_t controller = 0; controller < ControllersPerChannel; ++controller)
        for (int32_t channel = 0; channel < (oneChannel ? 1 : 16); ++channel)
        {
            const YString title = oneChannel ? YFormat("MIDI CC {0}").ArgInt(controller).GetText()
                                             : YFormat("MIDI CC {0} channel {1}").ArgInt(controller).ArgInt(channel + 1).GetText();
            // Channels are laid out one after another in the ID space, although this loop
            // registers a controller for all channels before the next one. Flags of 0 keep these
            // entries from being offered as automatable.
            parameters.AddParameter(title, 0, 0.0, 0, ControllerIdBase + controller + ControllersPerChannel * channel);
        }
    hostValues.Resize(count);
    YScopedLock lock(hostValueLock);
    // setParamNormalized keeps at most one entry per ID, so with registered IDs this room suffices
    // and its push_back does not reallocate under the lock that the audio thread tries.
    pendingValues.reserve(size_t(parameters.GetCount()));
}

ParamID YAudioPluginVST3Adapter::GetLastControllerId() const
{
    const int32_t channels = GetPlugin()->GetInputBusCount() >= 1 ? 1 : 16;
    return ControllerIdBase + ControllersPerChannel * channels - 1;
}

// A value the host has just set wins until process has emptied the pending list, so the host reads
// back what it wrote. After that bypass and rows answer from the plug-in, and controllers, which
// keep no value, answer 0.
ParamValue YAudioPluginVST3Adapter::getParamNormalized(ParamID id)
{
    return RunGuarded(
        "YAudioPluginVST3Adapter::getParamNormalized",
        [&]() -> double {
            RunTimerWorkOnHostCall();
            {
                // The inner scope releases this lock before ReadRow takes the parameter lock, so
                // the two are not nested here.
                YScopedLock lock(hostValueLock);
                for (const PendingValue& pending : pendingValues)
                    if (pending.Id == id)
                        return pending.Value;
            }
            YAudioPlugin* plugin = GetPlugin();
            if (id == BypassId)
                return plugin->GetBypass().GetNormalized() > 0.5 ? 1.0 : 0.0;
            if (id >= ControllerIdBase)
                return 0.0;
            const double held = ReadRow(
                plugin, int32_t(id),
                [](YHostParameter&, YParameterBase& parameter) { return parameter.GetNormalized(); }, 0.0);
            return hostValues.Find(int32_t(id), held);
        },
        0.0);
}

// Stores the value twice: unclamped in the pending list for reading back, and clamped in
// hostValues, which process applies at the start of a block. The result is the base class's
// answer, whatever the later steps do.
tresult YAudioPluginVST3Adapter::setParamNormalized(ParamID id, ParamValue value)
{
    RunTimerWorkOnHostCall();
    const tresult result = YVST3EditController::setParamNormalized(id, value);
    {
        YScopedLock lock(hostValueLock);
        auto pending = std::find_if(pendingValues.begin(), pendingValues.end(),
                                    [&](const PendingValue& entry) { return entry.Id == id; });
        if (pending != pendingValues.end())
            pending->Value = value;
        else
            pendingValues.push_back({id, value});
        // Set while the lock is held, because process clears the list and the flag together under
        // it. The release store pairs with the acquire load there, which spares the audio thread
        // the lock when nothing waits.
        valuesPending.store(true, std::memory_order_release);
    }
    RunGuarded("YAudioPluginVST3Adapter::setParamNormalized", [&] {
        YAudioPlugin* plugin = GetPlugin();
        // Bypass acts even while automation is suspended; row values are then left out. A
        // controller ID only gets its pending entry here, as its MIDI message comes from
        // RouteHostValue.
        if (id == BypassId)
            plugin->SetBypass(value > 0.5);
        else if (id < ControllerIdBase && plugin->GetAutomationSuspend().load() < 1)
            hostValues.Set(*plugin, int32_t(id), std::clamp(value, 0.0, 1.0));
    });
    return result;
}

// Formats the value passed in, not the current one. An ID without a row gives an empty text and
// still kResultOk.
tresult YAudioPluginVST3Adapter::getParamStringByValue(ParamID id, ParamValue value, String128 text)
{
    if (!text)
        return kInvalidArgument;
    return RunGuarded(
        "YAudioPluginVST3Adapter::getParamStringByValue",
        [&] {
            RunTimerWorkOnHostCall();
            YString result;
            if (id == BypassId)
                result = value > 0.5 ? "On" : "Off";
            else if (id >= ControllerIdBase)
                result = YString::FromDouble(value, 4);
            else
                result = ReadRow(
                    GetPlugin(), int32_t(id),
                    [&](YHostParameter&, YParameterBase& parameter) { return parameter.NormalizedToText(value); },
                    YString());
            CopyToVST3String(result, text);
            return kResultOk;
        },
        tresult(kResultFalse));
}

tresult YAudioPluginVST3Adapter::getParamValueByString(ParamID id, TChar* text, ParamValue& value)
{
    return RunGuarded(
        "YAudioPluginVST3Adapter::getParamValueByString",
        [&] {
            RunTimerWorkOnHostCall();
            const YString entered = FromVST3String(text);
            YAudioPlugin* plugin = GetPlugin();
            // Set first so that an ID without a row answers 0 along with kResultOk.
            value = 0.0;
            // Held across the test, the lookup and the conversion, so the row cannot change
            // between them.
            YScopedLock lock(plugin->GetParameterLock());
            if (id < ParamID(plugin->GetHostRowCount()) && plugin->GetHostRow(int32_t(id))->GetParameter())
            {
                // A text beyond the parameter's range names its end: VST 3 values are
                // normalised, and hosts pass the answer on unchecked.
                const double normalized = plugin->GetHostRow(int32_t(id))->GetParameter()->TextToNormalized(entered);
                // NaN is tested first because std::clamp would let it through. A result of 1.3
                // becomes 1.0, one of -0.2 becomes 0.0.
                value = std::isnan(normalized) ? 0.0 : std::clamp(normalized, 0.0, 1.0);
            }
            return kResultOk;
        },
        tresult(kResultFalse));
}

// Turns one host point into its effect. The program and bypass IDs are matched before the
// controller range, whose test would otherwise take any ID above its base and drop those past the
// last controller.
void YAudioPluginVST3Adapter::RouteHostValue(YAudioPlugin::HostValueLocks& locks, ParamID id, int32_t offset,
                                             double value)
{
    YAudioPlugin* plugin = GetPlugin();
    if (id == ProgramListId)
    {
        // 0.5 selects program 64; 1.0 gives 128 and is held to 127.
        const int32_t program = std::clamp(int32_t(std::floor(value * 128.0)), 0, 127);
        plugin->GetMIDIPart().ProcessProgramChange(0, GetTransport().SongPosition, 0, program);
        return;
    }
    if (id == BypassId)
    {
        plugin->SetBypass(value > 0.5);
        return;
    }
    if (id >= ControllerIdBase)
    {
        // Only the registered controller IDs become MIDI; others would spill into
        // other status bytes.
        if (id > GetLastControllerId())
            return;
        // Reverses the registration formula: the remainder is the controller, the quotient the
        // channel. The check above keeps the channel within 0 to 15, so adding it to a status byte
        // leaves the message kind intact.
        const int32_t controller = int32_t(id - ControllerIdBase) % ControllersPerChannel;
        const uint8_t channel = uint8_t(int32_t(id - ControllerIdBase) / ControllersPerChannel);
        const double x = std::clamp(value, 0.0, 1.0);
        uint8_t bytes[4] = {0, 0, 0, 1};
        if (controller == 128)
        {
            // Channel pressure has a single data byte, so the third byte stays 0.
            bytes[0] = uint8_t(0xD0 + channel);
            bytes[1] = uint8_t(std::lrint(x * 127.0));
        }
        else if (controller == 129)
        {
            // Pitch bend has 14 bits, sent low seven first. The middle, 0.5, gives 8191.5, which
            // lrint rounds to the even 8192: low byte 0, high byte 64, the MIDI centre position.
            const int32_t p = int32_t(std::lrint(x * 16383.0));
            bytes[0] = uint8_t(0xE0 + channel);
            bytes[1] = uint8_t(p % 128);
            bytes[2] = uint8_t((p / 128) % 128);
        }
        else
        {
            bytes[0] = uint8_t(0xB0 + channel);
            bytes[1] = uint8_t(controller);
            bytes[2] = uint8_t(std::min<long>(std::lrint(x * 127.0), 127));
        }
        plugin->ScheduleMIDIEvent(offset, bytes);
        return;
    }
    RouteRowValue(locks, id, offset, value);
}

void YAudioPluginVST3Adapter::BeginAutomation(int32_t hostIndex)
{
    if (IComponentHandler* handler = GetComponentHandler())
        handler->beginEdit(ParamID(hostIndex));
}

void YAudioPluginVST3Adapter::SendAutomationValue(int32_t hostIndex, double normalized)
{
    if (IComponentHandler* handler = GetComponentHandler())
        handler->performEdit(ParamID(hostIndex), normalized);
}

void YAudioPluginVST3Adapter::EndAutomation(int32_t hostIndex)
{
    if (IComponentHandler* handler = GetComponentHandler())
        handler->endEdit(ParamID(hostIndex));
}

void YAudioPluginVST3Adapter::SendBypassAutomation(int32_t state)
{
    IComponentHandler* handler = GetComponentHandler();
    if (!handler)
        return;
    std::atomic<int32_t>& suspend = GetPlugin()->GetAutomationSuspend();
    // While this is at least 1, setParamNormalized and RouteParameterChanges drop row values, so
    // whatever the host sends back during the gesture moves no row.
    ++suspend;
    // A whole gesture: hosts take a plug-in's edit only between beginEdit and endEdit.
    RunGuarded("YAudioPluginVST3Adapter::SendBypassAutomation", [&] {
        handler->beginEdit(BypassId);
        handler->performEdit(BypassId, state ? 1.0 : 0.0);
        handler->endEdit(BypassId);
    });
    // A negative count must not remain: from -1 the next increment would reach only 0, and the
    // suspension would not take hold.
    if (--suspend < 0)
        suspend.store(0);
}

void YAudioPluginVST3Adapter::UpdateParameterNames()
{
    IComponentHandler* handler = GetComponentHandler();
    if (!handler)
        return;
    RunGuarded("YAudioPluginVST3Adapter::UpdateParameterNames", [&] {
        YAudioPlugin* plugin = GetPlugin();
        int32_t count = 0;
        {
            YScopedLock lock(plugin->GetParameterLock());
            count = plugin->GetHostParameterCount();
        }
        for (int32_t i = 0; i < count && i < parameters.GetCount(); ++i)
        {
            // Stops at the first entry that is not a row. With 10 rows registered and 12 now
            // present, position 10 holds bypass, so its title stays untouched and the two new rows
            // get no entry.
            if (parameters.GetInfo(i)->id != ParamID(i))
                break;
            parameters.SetTitle(i, TitleOf(plugin, i));
            parameters.SetStepCount(i, StepCountOf(plugin, i));
        }
        // Sent after the loop, so a host that rereads at once finds the new titles and step
        // counts.
        handler->restartComponent(kParamTitlesChanged | kParamValuesChanged);
    });
}

tresult YAudioPluginVST3Adapter::getUnitInfo(int32 index, UnitInfo& info)
{
    if (index != 0)
        return kResultFalse;
    info.id = kRootUnitId;
    info.parentUnitId = kNoParentUnitId;
    CopyToVST3String("Root", info.name);
    // Ties the program list to the only unit, the root; getProgramListInfo describes the list
    // under the same ID.
    info.programListId = ProgramListId;
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::getProgramListInfo(int32 index, ProgramListInfo& info)
{
    if (index != 0)
        return kResultFalse;
    info.id = ProgramListId;
    CopyToVST3String("Presets", info.name);
    info.programCount = ProgramCount;
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::getProgramName(ProgramListID list, int32 program, String128 name)
{
    if (list != ProgramListId || !name)
        return kResultFalse;
    // The name is just the number, counted from 0.
    CopyToVST3String(YString::FromInt(program), name);
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::hasProgramPitchNames(ProgramListID, int32)
{
    YString unused;
    // Only the yes or no counts; the text is discarded, and list and program play no part.
    return GetPlugin()->GetMIDIKeyName(-1, -1, unused) ? kResultOk : kResultFalse;
}

tresult YAudioPluginVST3Adapter::getProgramPitchName(ProgramListID, int32, int16 pitch, String128 name)
{
    YString text;
    if (!name || !GetPlugin()->GetMIDIKeyName(0, pitch, text))
        return kResultFalse;
    CopyToVST3String(text, name);
    return kResultOk;
}

tresult YAudioPluginVST3Adapter::getMidiControllerAssignment(int32, int16 channel, CtrlNumber number, ParamID& id)
{
    if (number < 0 || number >= ControllersPerChannel || channel < 0 || channel > 15)
        return kResultFalse;
    // Must give the IDs that RegisterParameters handed out. Controller 7 on channel 2 maps to the
    // base plus 7 plus two channel blocks, or with an input bus to the base plus 7, whatever the
    // channel.
    id = GetPlugin()->GetInputBusCount() >= 1 ? ControllerIdBase + ParamID(number)
                                              : ControllerIdBase + ParamID(number) + ControllersPerChannel * ParamID(channel);
    return kResultTrue;
}
