#pragma once

#include "data/YDataNode.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// One step of the undo history: a settings step holds a whole settings tree (root
// "Undo"), a parameter step the normalised values of some host rows.
struct YUndoStep
{
    enum Kind : int32_t
    {
        Settings = 0,
        Parameters = 1
    };
    struct Entry
    {
        int32_t Index;
        double Value;
    };

    explicit YUndoStep(Kind kind) : StepKind(kind) {}

    bool Holds(int32_t index) const;

    Kind StepKind;
    YDataNode Tree{YString("Undo")};
    std::vector<Entry> Values;
};

// The linear undo history of the outermost plug-in: at most 32 steps, oldest first, and
// the position of the state the plug-in is in. Parameter edits made close together in
// time merge into the open step; the plug-in decides what a step holds and how it is
// applied.
class YUndoHistory
{
public:
    static constexpr int32_t MaxSteps = 32;

    // Undo needs a step before the current state, or the only step there is.
    bool CanUndo() const { return position > 1 || (position == 1 && int32_t(steps.size()) == 1); }
    bool CanRedo() const { return position < int32_t(steps.size()); }
    int32_t GetCount() const { return int32_t(steps.size()); }
    int32_t GetPosition() const { return position; }
    bool WasRedone() const { return redone; }
    // The step at position - 1 (the state the plug-in is in, or left last); null when
    // undo is not available.
    YUndoStep* GetCurrentStep() const { return CanUndo() ? steps[size_t(position - 1)].get() : nullptr; }
    // The step an undo applies (StepBack's), or null when undo is not available.
    YUndoStep* GetUndoTarget() const
    {
        return CanUndo() ? steps[size_t(position > 1 ? position - 2 : 0)].get() : nullptr;
    }
    // Puts the step in place of the current one (a step of the same state).
    void ReplaceCurrentStep(std::unique_ptr<YUndoStep> step);

    // Drops the steps that could have been redone (and the current state's one), then
    // appends the step unless merge finds it a settings step equal to the last one; the
    // oldest steps go beyond maximum.
    void Push(std::unique_ptr<YUndoStep> step, bool mergeEqualSettings, int32_t maximum = MaxSteps);
    // Throw YException "Undo is not available." and "Redo is not available.".
    YUndoStep& StepBack();
    YUndoStep& StepForward();

    // The parameter step that edits currently merge into, and the time of its last edit.
    YUndoStep* GetOpenStep() const { return openStep; }
    uint32_t GetOpenTime() const { return openTime; }
    void SetOpenStep(YUndoStep* step, uint32_t time)
    {
        openStep = step;
        openTime = time;
    }
    void CloseOpenStep() { SetOpenStep(nullptr, 0); }
    void Clear();

    // Above 0 while some plug-in applies a step: no plug-in records or applies one then.
    static std::atomic<int32_t>& GetGlobalSuspend();

private:
    std::vector<std::unique_ptr<YUndoStep>> steps;
    int32_t position = 0;
    bool redone = false;
    YUndoStep* openStep = nullptr;
    uint32_t openTime = 0;
};
