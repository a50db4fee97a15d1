#pragma once

#include "params/YParameterTargetList.h"
#include "params/YPresetable.h"

#include <atomic>
#include <vector>

class YDataNode;
class YMultiParameterOwner;
struct YStoreContext;

// The plug-in's parameter-lock list: the parameters that keep their values when a preset
// or a state is loaded, one target per locked parameter, and the switch that turns the
// lock on. The plug-in stores it as "ParamLock"; the list is also a preset of its own.
class YParamLockList : public YParameterTargetList
{
public:
    explicit YParamLockList(YMultiParameterOwner* owner) : YParameterTargetList(owner) {}

    bool IsEnabled() const { return enabled.load(std::memory_order_relaxed); }
    void SetEnabled(bool on) { enabled.store(on, std::memory_order_relaxed); }

    // The "ParamLock" element: "Enabled" (written when on) and the targets.
    void Store(YStoreContext& context);
    // Saves the targets as "Parameter" subitems, or replaces the list by those found.
    // Both run under the list lock. When a target fails to load, those read before it
    // stay, bound to the owner, and the failure passes on.
    void StoreTargets(YStoreContext& context);
    // A preset of locked parameters: once the preset was named (at once when quiet), the
    // targets into the node; false, and nothing written, when the naming was cancelled.
    bool SaveAsPreset(YDataNode& presetNode, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    // Loads the targets of a preset under the owner's audio lock. A failing target ends
    // the load (the ones before it stay); the owner's parameter-replacement log is shown
    // when the load wrote to it. Always true.
    bool LoadPreset(YDataNode& node, YControl* parent = nullptr) override;
    // Deletes every target and switches the lock off.
    void Clear();
    // Every target finds its parameter again by its stored name (a preset load).
    void ResolveTargets();

    // Around a load: Hold captures each locked parameter's value (a target without a
    // parameter reads 0), Restore puts the captured
    // values back, so the load cannot change a locked parameter. Nested holds capture and
    // restore only at the outermost level; with the lock off both do nothing.
    void Hold();
    void Restore();

private:
    struct Capture
    {
        double Value = 0.0;
        bool Taken = false;
    };

    std::atomic<bool> enabled{false};
    bool heldEnabled = false;
    int32_t holdDepth = 0;
    std::vector<Capture> captures;
};
