// Automation: edits reported to the host, host values and MIDI events taken in, and the
// scheduled value changes that the block path interpolates.

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "params/YParameter.h"
#include "platform/YClock.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YAudioPluginInterface.h"
#include "window/YMenuKeyOption.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr double ReportThreshold = 1e-8;

void LeaveSuspension(std::atomic<int32_t>& suspend)
{
    if (suspend.fetch_sub(1) <= 0)
        suspend.store(0);
}

} // namespace

bool YAudioPluginBase::TakesReport(int32_t hostIndex, double normalized) const
{
    return pluginInterface && automationSuspend.load() <= 0 && hostIndex >= 0 && hostIndex < rows.GetCount() &&
           std::fabs(normalized - rows[hostIndex]->GetLastSentValue()) >= ReportThreshold;
}

void YAudioPluginBase::ParameterChanged(int32_t hostIndex, double normalized)
{
    ReportParameterValue(hostIndex, normalized);
}

void YAudioPluginBase::ReportParameterValue(int32_t hostIndex, double normalized)
{
    if (!TakesReport(hostIndex, normalized) || pluginInterface->DeferAudioThreadEdit(hostIndex, normalized))
        return;
    if (hostIndex < GetHostParameterCount())
        pluginInterface->SendAutomation(hostIndex, normalized);
    YHostParameter& row = *rows[hostIndex];
    UndoStore(hostIndex, row.GetLastSentValue());
    row.SetLastSentValue(normalized);
}

void YAudioPluginBase::SendAllAutomation()
{
    automationSuspend.fetch_add(1);
    RunGuarded("YAudioPluginInterface::SendAllAutomation", [&] {
        if (!pluginInterface)
        {
            for (YHostParameter* row : rows)
                if (YParameterBase* parameter = row->GetParameter(); parameter->HasFlag(Public))
                {
                    YParameterEventArgs args;
                    args.Parameter = parameter;
                    parameter->ResendRequested.ExecuteImmediately(args);
                }
            return;
        }
        for (int32_t i = 0; i < std::min(GetHostParameterCount(), rows.GetCount()); ++i)
        {
            YHostParameter& row = *rows[i];
            const YParameterBase& parameter = *row.GetParameter();
            const double value = parameter.GetNormalized();
            if (!parameter.HasFlag(Automatable) || std::fabs(value - row.GetLastSentValue()) < ReportThreshold)
                continue;
            pluginInterface->RefreshAutomationValue(i, value);
            row.SetLastSentValue(value);
        }
        pluginInterface->EndAllAutomation();
    });
    LeaveSuspension(automationSuspend);
}

void YAudioPluginBase::TouchParameterAutomation(int32_t hostIndex, YParameterTouchArgs& touch)
{
    RunGuarded("YAudioPluginBase::Parameter::TouchAutomation", [&] {
        if (pluginInterface)
            pluginInterface->TouchAutomation(hostIndex, touch);
        const YParameterBase* parameter = GetHostParameter(hostIndex);
        const double value = parameter ? parameter->GetNormalized() : 0.0;
        if (touch.Kind == YParameterTouchArgs::Released)
        {
            EndUndoGroup();
        }
        else if (touch.Kind == YParameterTouchArgs::Pressed)
        {
            FireParameterValueChanged(hostIndex, value);
        }
        else if (touch.Kind == YParameterTouchArgs::Clicked)
        {
            // The click asks for the menu without modifier keys, or with them while the
            // menu key option is on.
            const uint8_t modifiers = YParameterTouchArgs::KeyCtrl | YParameterTouchArgs::KeyAlt |
                                      YParameterTouchArgs::KeyShift;
            const bool plain = (touch.Keys & modifiers) == 0;
            if (plain != YMenuKeyOption::IsOn() && ShowParameterMenu(hostIndex, touch.Control))
                touch.Kind = YParameterTouchArgs::Consumed;
        }
    });
}

void YAudioPluginBase::ApplyEditedValue(int32_t hostIndex, double normalized)
{
    CancelScheduledChange(hostIndex);
    if (YParameterBase* parameter = GetHostParameter(hostIndex))
        parameter->NotifyChanged(normalized);
}

void YAudioPluginBase::CancelScheduledChange(int32_t hostIndex)
{
    YScopedLock audio(GetAudioLock());
    interpolation.Cancel(hostIndex);
}

void YAudioPluginBase::ResetInterpolation()
{
    YScopedLock audio(GetAudioLock());
    interpolation.Reset();
}

int32_t YAudioPluginBase::PrepareScheduledValues(int32_t n, int32_t& coarse, int32_t fine)
{
    return RunGuarded(
        "YAudioPluginBase::PrepareScheduledValues",
        [&] {
            const bool flush = (GetParameterFlags() & ParametersWithoutInterpolation) != 0;
            if (flush)
                SetParameterFlag(ParametersWithoutInterpolation, false);
            return interpolation.Prepare(*this, n, coarse, fine, flush);
        },
        int32_t(INT_MAX));
}

int32_t YAudioPluginBase::ProcessScheduledValues(int32_t length, int32_t bound)
{
    return RunGuarded(
        "YAudioPluginBase::ProcessScheduledValues", [&] { return interpolation.Process(*this, length, bound); }, bound);
}

void YAudioPluginBase::FinishScheduledValues()
{
    RunGuarded("YAudioPluginBase::FinishScheduledValues", [&] { interpolation.Finish(*this); });
}

void YAudioPluginBase::ApplyScheduledValue(int32_t index, double value)
{
    if (YParameterBase* parameter = GetHostParameter(index))
        parameter->NotifyChanged(value);
}

// ---------------------------------------------------------------------------------------

void YAudioPlugin::ParameterChanged(int32_t hostIndex, double normalized)
{
    YAudioPluginBase::ParameterChanged(hostIndex, normalized);
    FireParameterValueChanged(hostIndex, normalized);
}

int32_t YAudioPlugin::GetEditOffset() const
{
    return int32_t(GetSampleRate() * 0.02);
}

void YAudioPlugin::ApplyEditedValue(int32_t hostIndex, double normalized)
{
    const int32_t sinceLastBlock = int32_t(YClock::Milliseconds() - GetLastProcessingTime());
    if (std::abs(int64_t(sinceLastBlock)) < EditRampWindowMs)
        SetParameterEdited(GetEditOffset(), hostIndex, normalized);
    else
        YAudioPluginBase::ApplyEditedValue(hostIndex, normalized);
}

bool YAudioPlugin::SetHostParameter(int32_t offset, int32_t hostIndex, double normalized)
{
    HostValueLocks locks(*this);
    return SetHostParameter(locks, offset, hostIndex, normalized);
}

bool YAudioPlugin::SetHostParameter(HostValueLocks& locks, int32_t offset, int32_t hostIndex, double normalized)
{
    // A run's scheduled row was found under the locks the run holds: its next values skip
    // the search and the checks (the run's usual value, kept in a small function of its own).
    if (locks.scheduledRow && hostIndex == locks.scheduledIndex && &locks.plugin == this && !IsApplyingHostValuesNow())
        return ScheduleOnRow(*locks.scheduledRow, offset, hostIndex, normalized);
    return FindAndSetHostParameter(locks, offset, hostIndex, normalized);
}

bool YAudioPlugin::FindAndSetHostParameter(HostValueLocks& locks, int32_t offset, int32_t hostIndex, double normalized)
{
    // Never waits: a lock held elsewhere (a block, a set-up, a rebuild, a state load)
    // refuses the value.
    if (!locks.HoldParametersFor(*this))
        return false;
    bool taken = true;
    RunGuarded("YAudioPlugin::SetHostParameter", [&] {
        const int32_t count = std::min(pluginInterface ? GetHostParameterCount() : GetHostRowCount(), GetHostRowCount());
        if (hostIndex < 0 || hostIndex >= count)
            return;
        YParameterBase& parameter = *GetHostParameter(hostIndex);
        // A value the row holds already (a sub-plug-in's row is that sub-plug-in's parameter:
        // the same value) changes nothing: it takes no lock a block needs, so that a host
        // echoing its values, or sending a flat line's points every block, never makes a
        // block pass dry.
        if (parameter.GetNormalized() == normalized)
            return;
        if (!locks.HoldProcessing())
        {
            taken = false;
            return;
        }
        // Most rows are the plug-in's own: only others need the type check.
        YParameterOwner* rowOwner = parameter.GetOwner();
        auto* owner = rowOwner == this ? this : dynamic_cast<YAudioPlugin*>(rowOwner);
        if (owner && owner != this)
        {
            taken = owner->SetHostParameter(offset, parameter.GetHostIndex(), normalized);
            return;
        }
        const bool immediate = parameter.HasFlag(Immediate) || IsApplyingHostValuesNow();
        // A schedule takes the audio lock: tried before the value changes, so that a
        // refused value can come again.
        if (!immediate && !locks.HoldAudio())
        {
            taken = false;
            return;
        }
        if (!immediate)
        {
            locks.scheduledIndex = hostIndex;
            locks.scheduledRow = &parameter;
        }
        if (!parameter.SetNormalized(normalized))
            return;
        if (immediate)
        {
            parameter.NotifyChanged(parameter.GetNormalized());
            parameter.PostValueChanged();
            return;
        }
        ScheduleEditedValue(parameter, offset, hostIndex, normalized);
    });
    return taken;
}

bool YAudioPlugin::ScheduleOnRow(YParameterBase& row, int32_t offset, int32_t hostIndex, double normalized)
{
    RunGuarded("YAudioPlugin::SetHostParameter", [&] {
        if (row.SetNormalized(normalized))
            ScheduleEditedValue(row, offset, hostIndex, normalized);
    });
    return true;
}

void YAudioPlugin::SetParameterEdited(int32_t offset, int32_t hostIndex, double normalized)
{
    YScopedLock audio(GetAudioLock());
    if (YParameterBase* parameter = GetHostParameter(hostIndex))
        ScheduleEditedValue(*parameter, offset, hostIndex, normalized);
}

void YAudioPlugin::ScheduleEditedValue(YParameterBase& parameter, int32_t offset, int32_t hostIndex, double normalized)
{
    const double current = parameter.GetNormalizedProcessing();
    if (offset <= 0 || !IsSampleAccurateEvents() || IsAsleep())
    {
        if (std::fabs(current - normalized) >= ReportThreshold)
            parameter.NotifyChanged(normalized);
        return;
    }
    if (offset != YParameterInterpolation::EndOfBlock)
        offset = int32_t(std::clamp<int64_t>(int64_t(offset) * eventOffsetScale + eventBaseOffset, 1,
                                             YParameterInterpolation::EndOfBlock - 1));
    RunGuarded("ScheduleAutomationEvent", [&] {
        // Without a spare record (more schedules than rows) the value applies at once.
        if (!GetInterpolationSchedule().Schedule(hostIndex, offset, normalized, current, parameter.HasFlag(FineStep),
                                                 parameter.HasFlag(Public)))
            parameter.NotifyChanged(normalized);
    });
}

void YAudioPlugin::ScheduleMIDIEvent(int32_t offset, const uint8_t* bytes)
{
    RunGuarded("ScheduleMIDIEvent", [&] {
        if (GetMIDIOffCount().load() != 0)
            return;
        if (IsMIDIThru() && pluginInterface)
            pluginInterface->GenerateMIDIEvent(offset, bytes);
        if (!midiInput)
            return; // nothing would ever dispatch it
        const int64_t converted = int64_t(offset) * eventOffsetScale + eventBaseOffset;
        // A full queue keeps the events it holds (note-offs among them): the arriving
        // one is dropped.
        QueueMIDIEvent(int32_t(std::clamp<int64_t>(converted, INT_MIN, INT_MAX)), bytes);
    });
}
