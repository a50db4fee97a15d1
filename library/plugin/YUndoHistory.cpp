/*
 * Owns the undo steps in a list and moves a position through it; the step of the current state
 * sits at position - 1. Push cuts the list after an undo and appends, while StepBack and
 * StepForward only move the position and hand the step to the caller to apply. openStep is a bare
 * pointer into the list, so whatever removes a step must also clear it.
 */
#include "plugin/YUndoHistory.h"

#include "core/YException.h"

#include <algorithm>

bool YUndoStep::Holds(int32_t index) const
{
    return std::any_of(Values.begin(), Values.end(), [&](const Entry& entry) { return entry.Index == index; });
}

void YUndoHistory::Push(std::unique_ptr<YUndoStep> step, bool mergeEqualSettings, int32_t maximum)
{
    if (position != GetCount())
    {
        // With 5 steps and position 3, the first 2 stay.
        const size_t keep = size_t(std::max(position - 1, 0));
        for (size_t i = keep; i < steps.size(); ++i)
            if (steps[i].get() == openStep)
                openStep = nullptr;
        steps.resize(keep);
    }
    redone = false;
    // An equal settings step is discarded, and the position still moves to the end.
    if (mergeEqualSettings && !steps.empty() && step->StepKind == YUndoStep::Settings &&
        steps.back()->StepKind == YUndoStep::Settings && step->Tree.Compare(steps.back()->Tree) == 0)
    {
        position = GetCount();
        return;
    }
    steps.push_back(std::move(step));
    while (GetCount() > maximum)
    {
        if (steps.front().get() == openStep)
            openStep = nullptr;
        steps.erase(steps.begin());
    }
    position = GetCount();
}

void YUndoHistory::ReplaceCurrentStep(std::unique_ptr<YUndoStep> step)
{
    if (!CanUndo())
        throw YException(YString(), YString("Undo is not available."), 0);
    std::unique_ptr<YUndoStep>& current = steps[size_t(position - 1)];
    if (current.get() == openStep)
        openStep = nullptr;
    current = std::move(step);
}

YUndoStep& YUndoHistory::StepBack()
{
    if (!CanUndo())
        throw YException(YString(), YString("Undo is not available."), 0);
    redone = false;
    // From position 3 this goes to 2 and returns steps[1], the state before.
    --position;
    // With a single step, undo returns to that step itself.
    return *steps[size_t(std::max(position - 1, 0))];
}

YUndoStep& YUndoHistory::StepForward()
{
    if (!CanRedo())
        throw YException(YString(), YString("Redo is not available."), 0);
    redone = true;
    return *steps[size_t(position++)];
}

void YUndoHistory::Clear()
{
    steps.clear();
    position = 0;
    redone = false;
    CloseOpenStep();
}

std::atomic<int32_t>& YUndoHistory::GetGlobalSuspend()
{
    static std::atomic<int32_t> suspend{0};
    return suspend;
}
