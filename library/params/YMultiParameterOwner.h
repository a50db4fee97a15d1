#pragma once

#include "core/YPointerArray.h"
#include "core/YString.h"
#include "params/YParameterTargetOwner.h"

#include <atomic>
#include <cstdint>

class YHostParameter;
class YLock;
class YMultiParameter;
class YParameterBase;

// What a multiparameter reads and calls of the plug-in that owns it: the list of the
// plug-in's multiparameters, its block-processing flag, sample rate, locks and counters,
// the host identifier settings, and the host parameter table. The plug-in core derives
// from it; the calls into the host table do nothing here.
class YMultiParameterOwner : public YParameterTargetOwner
{
public:
    YMultiParameterOwner();
    YMultiParameterOwner(const YMultiParameterOwner&) = delete;
    YMultiParameterOwner& operator=(const YMultiParameterOwner&) = delete;
    virtual ~YMultiParameterOwner();

    // Makes a multiparameter owned by this plug-in, appends it and sets its index.
    YMultiParameter& CreateMultiParameter();
    int32_t GetMultiParameterCount() const override { return multiParameters.GetCount(); }
    bool AddMultiParameterDependent(int32_t index, int32_t dependent) override;
    bool RemoveMultiParameterDependent(int32_t index, int32_t dependent) override;
    // The multiparameter of that index; null outside the list.
    YMultiParameter* GetMultiParameter(int32_t index) const;

    // Sets the activity flag when some multiparameter with a target needs per-block work:
    // a glide ("Speed") in Normal or Banks mode, a ramp ("Switch time") in Switch mode,
    // or Trigger or Meter mode.
    void UpdateMultiParameterActivity();
    // Whether the block path runs the multiparameters' block work: some needs per-block
    // work, or an update waits for the next block.
    bool IsMultiParameterActive() const
    {
        return activity.load(std::memory_order_relaxed) || updateDeferred.load(std::memory_order_relaxed);
    }
    // An update the audio thread could not run (a lock held elsewhere) waits for the next
    // block's block work, also while no multiparameter is active otherwise.
    void DeferMultiParameterUpdate() { updateDeferred.store(true, std::memory_order_relaxed); }
    // Block path, before the multiparameters' block work: whether it is due; forgets the
    // waiting update, which the block work runs (a refusal defers it again).
    bool TakeMultiParameterBlockWork()
    {
        // Read first: the exchange, a locked write, only when an update waits.
        const bool deferred =
            updateDeferred.load(std::memory_order_relaxed) && updateDeferred.exchange(false, std::memory_order_relaxed);
        return deferred || activity.load(std::memory_order_relaxed);
    }
    // Whether the calling thread runs this plug-in's blocks, where nothing waits for a
    // lock; none here.
    virtual bool IsAudioThread() const { return false; }

    // While set, multiparameters that allow it have no value steps.
    bool IsContinuousControl() const { return continuousControl.load(std::memory_order_relaxed); }
    void SetContinuousControl(bool on) { continuousControl.store(on, std::memory_order_relaxed); }
    double GetSampleRate() const { return sampleRate.load(std::memory_order_relaxed); }
    void SetSampleRate(double rate) { sampleRate.store(rate, std::memory_order_relaxed); }
    // The processing lock and the audio lock, taken in that order; either may be null.
    YLock* GetProcessingLock() const { return processingLock; }
    YLock* GetAudioLock() const { return audioLock; }
    void SetLocks(YLock* processing, YLock* audio)
    {
        processingLock = processing;
        audioLock = audio;
    }
    // Non-zero while a settings snapshot (undo, redo) is being restored.
    std::atomic<int32_t>& GetRestoreCounter() { return restoreCounter; }
    // Raised while the editor's randomizer shortcut changes values under the locks.
    std::atomic<int32_t>& GetUpdateCounter() { return updateCounter; }
    // What the multiparameters' editor controls read of the plug-in: whether the controls
    // of advanced multiparameters show, and whether the plug-in is bypassed.
    virtual bool ShowsAdvancedControls() const { return true; }
    virtual bool IsBypassed() const { return false; }
    // Asks the editor for a new layout once controls changed their visibility.
    virtual void RequestEditorLayout() {}
    // Records the whole settings as an undo step.
    virtual void StoreUndoSnapshot() {}
    // The multiparameter settings' default of "GUISameRow".
    bool IsCompactMultiParameters() const { return compactMultiParameters; }
    void SetCompactMultiParameters(bool on) { compactMultiParameters = on; }

    // Host identifier settings read when the multiparameters register their parameters.
    struct IdentifierSettings
    {
        int32_t Base = 0;           // from BaseStart on, 0 or less: none
        int32_t BaseStart = 0;
        int32_t AutomaticCount = 0; // indexes below it get an automatic identifier
        bool Raised = false;        // raises the minimum identifiers to 30
        bool Details = false;       // also register timing, steps and target ranges
    };
    IdentifierSettings& GetIdentifierSettings() { return identifiers; }
    const IdentifierSettings& GetIdentifierSettings() const { return identifiers; }
    YMultiParameterOwner* GetParentPlugin() const { return parent; }
    void SetParentPlugin(YMultiParameterOwner* plugin) { parent = plugin; }

    // The parameter-replacement log of target loading; LogParameterReplacement appends a
    // line (none when empty), reports the log where a plug-in can and empties it.
    virtual YString& GetParameterReplacementLog() { return replacementLog; }
    virtual void LogParameterReplacement(bool /*force*/ = false, const YString& /*line*/ = YString())
    {
        GetParameterReplacementLog().Clear();
    }

    // Adds a parameter to the host table under a group prefix (empty: no group) and
    // returns its new row; null here, where there is no table.
    virtual YHostParameter* AddParameter(YParameterBase& /*parameter*/, const YString& /*group*/) { return nullptr; }
    // Sets the host identifier (raise: to at least the given one), sets (1), clears (0)
    // or keeps (-1) the public flag, then adds the parameter under the group.
    void AddGroupedParameter(YParameterBase& parameter, const YString& group, int32_t identifier, int32_t publicFlag,
                             bool raise);

private:
    YPointerArray<YMultiParameter> multiParameters; // owned
    std::atomic<bool> activity{false};
    std::atomic<bool> updateDeferred{false};
    std::atomic<bool> continuousControl{false};
    std::atomic<double> sampleRate{48000.0};
    YLock* processingLock = nullptr;
    YLock* audioLock = nullptr;
    std::atomic<int32_t> restoreCounter{0};
    std::atomic<int32_t> updateCounter{0};
    bool compactMultiParameters = false;
    IdentifierSettings identifiers;
    YMultiParameterOwner* parent = nullptr;
    YString replacementLog;
};
