#pragma once

#include "core/YString.h"
#include "modulation/YPhaseSyncSlots.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

// What a root plug-in shares with its sub-plug-ins: the modulators' sync slots, the
// editor-open and mid/side flags and the modulator block sizes.
class YPluginSharedState : public YPhaseSyncSlots
{
public:
    // The product description's "smartinterpolation" length becomes the modulators' block
    // ("MaxLFOBlockSize"); a stored setting replaces it on load.
    void ApplySmartInterpolation(int32_t length) { MaxLFOBlockSize = std::max(length, 1); }

    // The root's channel mode works on mid and side instead of left and right.
    bool MidSide = false;
    // Options of the plug-in tree (read from the settings state, which every sub-plug-in
    // shares): the dynamics modules offer the points of their custom shape as the
    // parameter group "Custom shape", the spectral dynamics module those of its four
    // curves as one group each; the dynamics module lists the bands of its side-chain
    // equaliser for the host.
    bool ShapePointGroups = false;
    bool CurvePointGroups = false;
    bool SideChainEqualizerGroup = false;
    // Set on the UI thread, read by the blocks (meters, displays).
    std::atomic<bool> EditorOpen{false};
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
};
