#pragma once

#include "core/YPointerArray.h"
#include "modular/YEffectSlot.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YModuleOptions.h"

#include <cstdint>

// A plug-in with a chain of effect slots, each holding a sub-plug-in: whatever the
// plug-in core does to the plug-in (set-up, sleep, block limits, settings notices,
// meters) reaches every module through this layer. Its module options and modulation
// sources, set before the modules are attached, are what the modules inherit.
class YAudioPluginWithFX : public YAudioPlugin, public YModuleOptions
{
public:
    explicit YAudioPluginWithFX(const YPluginIdentity& identity);
    ~YAudioPluginWithFX() override;

    // --- Forwarding to the modules ---
    void Shutdown() override;
    void OnSettingsLoaded() override;
    void ApplyPendingEditorSize() override;
    // The plug-in's own set-up, then every slot's module in list order; then the hook.
    void Setup_Locked() override;
    void ProcessUpdate() override;
    void RegisterParameters() override;
    void CollectPlugins(YPointerArray<YAudioPlugin>& list) override;
    void CancelLatencyCheck() override;
    // Every module's reset (its arpeggiator), then the plug-in's own.
    void ResetState() override;
    // Also true when a controller of a module (its multiparameters, modulators, MIDI or
    // note controllers) drives the parameter.
    bool IsParameterTargeted(YParameterBase* parameter) override;
    // May sleep only while every active module may.
    void UpdateSleepState() override;
    // The modulators' block becomes the smallest of its own and every module's block.
    void UpdateMaxBlockSize() override;
    // The longest tail of the active modules.
    int32_t GetSleepTail() override;
    // Idle while no enabled, active, unbypassed module is busy.
    bool IsReadyToSleep() override;
    void ReceiveChildGainReduction(YAudioPlugin* child, float** channels, int32_t n, int32_t channelCount) override;
    void ReceiveChildLevel(YAudioPlugin* child, float** channels, int32_t n, int32_t channelCount) override;
    // Runs at the end of Setup_Locked; nothing here.
    virtual void OnSetupFinished() {}

    // The base text, a blank and the smallest number from 1 on that no slot's full name
    // carries (compared without regard to case and accents).
    YString MakeUniqueName(const YString& base) const;

    int32_t GetSlotCount() const { return slots.GetCount(); }
    YEffectSlot* GetSlot(int32_t index) const { return slots[index]; }
    // The slot whose module is child; null when none.
    YEffectSlot* FindSlotOfModule(const YAudioPlugin* child) const;
    // Appends a slot (the list owns it).
    void AppendSlot(YEffectSlot* slot) { slots.Add(slot); }
    // Removes and deletes a slot; nothing for a slot not in the list.
    void DeleteSlot(YEffectSlot* slot);
    void DeleteAllSlots() { slots.DeleteAll(); }

    // Whether the slots show their meters to hosts (off by default).
    bool HasSlotMeters() const { return slotMeters; }
    void SetSlotMeters(bool on) { slotMeters = on; }

private:
    YOwnedPtrArray<YEffectSlot> slots;
    bool slotMeters = false;
};
