#pragma once

#include "core/YString.h"

#include <algorithm>
#include <cstdint>

// What a root plug-in shares with its sub-plug-ins: the modulators' sync slots, the
// editor-open and mid/side flags and the modulator block sizes.
class YPluginSharedState
{
public:
    static constexpr int32_t SyncSlotCount = 4;

    struct SyncSlot
    {
        bool Claimed = false;
        int32_t UseCount = 0;
        int32_t CycleMark = 0;
        double Phase = 0;
        double Fraction = 0;
        double Rate = 0;
    };

    // Lets modulators that share slot k run in step across the units of a plug-in tree:
    // the first caller of a cycle whose rate differs leads (its phase and rate become the
    // slot's; false), the others follow (phase and rate taken from the slot when someone
    // used it before; true when the rate differed). Slots 0 to 3 only.
    bool ShareSyncPhase(int32_t k, double& phase, double& rate, int32_t stepCount);
    // Starts a new slice: a claim whose cycle was not completed is dropped; every slot's
    // phase takes its fraction, rate and use count become 0.
    void ResetSyncSlots();
    const SyncSlot& GetSyncSlot(int32_t k) const { return slots[k]; }

    // The product description's "smartinterpolation" length becomes the modulators' block
    // ("MaxLFOBlockSize"); a stored setting replaces it on load.
    void ApplySmartInterpolation(int32_t length) { MaxLFOBlockSize = std::max(length, 1); }

    // The root's channel mode works on mid and side instead of left and right.
    bool MidSide = false;
    // Options of the plug-in tree (read from the settings state, which every sub-plug-in
    // shares): the dynamics modules offer the points of their custom shape as the
    // parameter group "Custom shape", the spectral dynamics module those of its four
    // curves as one group each.
    bool ShapePointGroups = false;
    bool CurvePointGroups = false;
    bool EditorOpen = false;
    // "Sinc" and "SynchronizePhase" of the processing options.
    bool Sinc = false;
    bool SynchronizePhase = false;
    int32_t MaxLFOBlockSize = 32;
    int32_t MaxLFOBlockSizeOffline = 2048;
    int32_t ModuleModulatorCount = 4;
    int32_t ModuleMultiParameterCount = 32;
    // A tree-wide text that every load of the root starts empty; the framework itself
    // writes nothing into it.
    YString RootLoadText;
    // The parameter replacement log of the whole tree: lines of renamed or re-matched
    // parameter names, shown and emptied by LogParameterReplacement.
    YString ReplacementLog;

private:
    SyncSlot slots[SyncSlotCount];
};
