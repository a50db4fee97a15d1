// Undo and redo of YAudioPluginBase: recording edits and settings into the history and
// applying its steps.

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "data/YPresetMarks.h"
#include "data/YStoreContext.h"
#include "graphics/YControlInterface.h"
#include "params/YParameter.h"
#include "platform/YClock.h"
#include "plugin/YAudioPluginBase.h"
#include "plugin/YAudioPluginInterface.h"

#include <cmath>
#include <memory>

namespace
{
constexpr uint32_t SameParameterMergeMs = 2000;
constexpr uint32_t OtherParameterMergeMs = 200;
constexpr double ChangedThreshold = 1e-6;
} // namespace

void YAudioPluginBase::UndoStore(int32_t hostIndex, double previous)
{
    if (GetUndoSuspend().load() > 0 || YUndoHistory::GetGlobalSuspend().load() > 0)
        return;
    RunGuarded("YAudioPluginBase::UndoStore", [&] {
        const uint32_t now = YClock::Milliseconds();
        YUndoStep* open = undoHistory.GetOpenStep();
        const uint32_t sinceOpen = now - undoHistory.GetOpenTime();
        if (open && sinceOpen < SameParameterMergeMs)
        {
            if (open->Holds(hostIndex))
            {
                undoHistory.SetOpenStep(open, now);
                UpdateUndoControls();
                return;
            }
            if (sinceOpen < OtherParameterMergeMs)
            {
                open->Values.push_back({hostIndex, previous});
                undoHistory.SetOpenStep(open, now);
                UpdateUndoControls();
                return;
            }
        }
        auto step = std::make_unique<YUndoStep>(YUndoStep::Parameters);
        bool handled = false;
        // The new step also keeps the current values of the rows the last parameter step
        // holds, so that redo returns to them.
        if (const YUndoStep* last = undoHistory.GetCurrentStep(); last && last->StepKind == YUndoStep::Parameters)
            for (const YUndoStep::Entry& entry : last->Values)
            {
                if (entry.Index == hostIndex)
                {
                    step->Values.push_back({hostIndex, previous});
                    handled = true;
                }
                else if (const YParameterBase* parameter = GetHostParameter(entry.Index))
                {
                    const double current = parameter->GetNormalized();
                    if (std::fabs(current - entry.Value) >= ChangedThreshold)
                        step->Values.push_back({entry.Index, current});
                }
            }
        if (!handled)
            step->Values.push_back({hostIndex, previous});
        YUndoStep* made = step.get();
        undoHistory.Push(std::move(step), false);
        undoHistory.SetOpenStep(made, now);
        UpdateUndoControls();
    });
}

void YAudioPluginBase::UndoStoreSettings(bool noMerge)
{
    if (GetUndoSuspend().load() > 0 || YUndoHistory::GetGlobalSuspend().load() > 0)
        return;
    RunGuarded("YAudioPluginBase::UndoStoreSettings", [&] {
        undoHistory.Push(MakeSettingsStep(), !noMerge);
        undoHistory.CloseOpenStep();
        UpdateUndoControls();
        SyncRowValues();
    });
}

std::unique_ptr<YUndoStep> YAudioPluginBase::MakeSettingsStep()
{
    auto step = std::make_unique<YUndoStep>(YUndoStep::Settings);
    YStoreContext context{YStoreContext::Saving, &step->Tree};
    Store(context);
    return step;
}

void YAudioPluginBase::SyncRowValues()
{
    for (YHostParameter* row : rows)
        row->SetLastSentValue(row->GetParameter()->GetNormalized());
}

void YAudioPluginBase::Undo()
{
    if (!undoHistory.CanUndo())
        return;
    RunGuarded("YAudioPluginBase::Undo", [&] {
        // The history ends at the current state: record it, so that redo can return.
        // After a redo the step at the end already is the current state.
        if (undoHistory.GetPosition() == undoHistory.GetCount() && !undoHistory.WasRedone())
        {
            const YUndoStep& last = *undoHistory.GetCurrentStep();
            if (last.StepKind == YUndoStep::Parameters)
            {
                auto current = std::make_unique<YUndoStep>(YUndoStep::Parameters);
                for (const YUndoStep::Entry& entry : last.Values)
                {
                    const YParameterBase* parameter = GetHostParameter(entry.Index);
                    current->Values.push_back({entry.Index, parameter ? parameter->GetNormalized() : 0.0});
                }
                undoHistory.Push(std::move(current), true);
            }
            else
            {
                UndoStoreSettings(true);
            }
        }
        // Back onto a settings step (a load): what the current state differs by is more
        // than the rows its own step holds, so that redo would bring back those rows only.
        // The current step becomes the whole state, which redo restores.
        const YUndoStep* target = undoHistory.GetUndoTarget();
        if (undoHistory.GetPosition() > 1 && target->StepKind == YUndoStep::Settings &&
            undoHistory.GetCurrentStep()->StepKind == YUndoStep::Parameters)
            undoHistory.ReplaceCurrentStep(MakeSettingsStep());
        ApplyUndoStep(undoHistory.StepBack());
        undoHistory.CloseOpenStep();
        UpdateUndoControls();
    });
}

void YAudioPluginBase::Redo()
{
    if (!undoHistory.CanRedo())
        return;
    RunGuarded("YAudioPluginBase::Redo", [&] {
        ApplyUndoStep(undoHistory.StepForward());
        undoHistory.CloseOpenStep();
        UpdateUndoControls();
    });
}

void YAudioPluginBase::ApplyUndoStep(YUndoStep& step)
{
    std::atomic<int32_t>& global = YUndoHistory::GetGlobalSuspend();
    if (GetUndoSuspend().load() >= 1 || global.load() >= 1)
        return;
    // The changes made here are neither recorded nor applied again.
    struct Suspension
    {
        std::atomic<int32_t>& global;
        std::atomic<int32_t>& own;
        Suspension(std::atomic<int32_t>& g, std::atomic<int32_t>& o) : global(g), own(o)
        {
            ++global;
            ++own;
        }
        ~Suspension()
        {
            --global;
            --own;
        }
    } suspension(global, GetUndoSuspend());
    // The host hears what the step changes as the editor's own edits: whole gestures, the
    // bypass too (no host row of its own in every format).
    const bool wasBypassed = IsBypassed();
    if (step.StepKind == YUndoStep::Parameters)
    {
        for (const YUndoStep::Entry& entry : step.Values)
        {
            if (entry.Index < 0 || entry.Index >= rows.GetCount())
                continue;
            rows[entry.Index]->SetLastSentValue(entry.Value);
            YParameterBase& parameter = *rows[entry.Index]->GetParameter();
            if (parameter.SetNormalized(entry.Value))
                parameter.NotifyChanged(entry.Value);
            if (pluginInterface)
                pluginInterface->SendAutomation(entry.Index, entry.Value);
        }
        if (pluginInterface)
            pluginInterface->EndAllAutomation();
    }
    else
    {
        ApplySettingsStep(step);
    }
    if (pluginInterface && IsBypassed() != wasBypassed)
        pluginInterface->SendBypassAutomation(IsBypassed() ? 1 : 0);
}

void YAudioPluginBase::ApplySettingsStep(YUndoStep& step)
{
    step.Tree.SetFlags(uint8_t(step.Tree.GetFlags() | PresetMark));
    {
        // The load renumbers the parameter table: its lock first, as in every load.
        YScopedLock parameters(parameterLock);
        YScopedLock processing(GetProcessingLock());
        YScopedLock audio(GetAudioLock());
        YStoreContext context{0, &step.Tree};
        Store(context);
        ApplyPendingEditorSize();
    }
    // A load need not report the values it sets: the host hears them here, and every row
    // takes the value it now has, so that the next edit records what it changed from.
    SendAllAutomation();
    SyncRowValues();
}

void YAudioPluginBase::SetUndoControls(YControlInterface* undo, YControlInterface* redo)
{
    undoControl = undo;
    redoControl = redo;
    UpdateUndoControls();
}

void YAudioPluginBase::UpdateUndoControls()
{
    if (undoControl)
        undoControl->SetEnabled(undoHistory.CanUndo());
    if (redoControl)
        redoControl->SetEnabled(undoHistory.CanRedo());
}
