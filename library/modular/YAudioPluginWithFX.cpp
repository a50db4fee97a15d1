/*
 * Hands the calls a plug-in receives on to the modules in its effect slots and folds their answers
 * into one. The slot list is the shared state: each forwarding method walks it in order, and most
 * skip slots that hold no module. Whether the plug-in's own part runs before or after the modules
 * differs from method to method and is part of the behaviour. In the other direction, modules
 * report gain and level, and the slot that holds the reporting module is looked up to update its
 * meter.
 */
#include "modular/YAudioPluginWithFX.h"

#include "core/YEntryGuard.h"
#include "platform/YVector.h"

#include <algorithm>

YAudioPluginWithFX::YAudioPluginWithFX(const YPluginIdentity& identity) : YAudioPlugin(identity)
{
}

// The slots go while the base class part still exists, since this body runs before the base
// destructor. After Shutdown the list is already empty.
YAudioPluginWithFX::~YAudioPluginWithFX()
{
    slots.DeleteAll();
}

// The plug-in's own shutdown runs while the modules still exist; only then are they deleted.
void YAudioPluginWithFX::Shutdown()
{
    YAudioPlugin::Shutdown();
    slots.DeleteAll();
}

void YAudioPluginWithFX::OnSettingsLoaded()
{
    for (YEffectSlot* slot : slots)
        if (YAudioPlugin* module = slot->GetModule())
            module->OnSettingsLoaded();
    YAudioPlugin::OnSettingsLoaded();
}

void YAudioPluginWithFX::ApplyPendingEditorSize()
{
    for (YEffectSlot* slot : slots)
        if (YAudioPlugin* module = slot->GetModule())
            module->ApplyPendingEditorSize();
    YAudioPlugin::ApplyPendingEditorSize();
}

void YAudioPluginWithFX::Setup_Locked()
{
    // The plug-in's own set-up has to be complete before the slots inherit from it. Slots without
    // a module are called as well.
    YAudioPlugin::Setup_Locked();
    for (YEffectSlot* slot : slots)
        slot->InheritSetup();
    OnSetupFinished();
}

void YAudioPluginWithFX::ProcessUpdate()
{
    RunGuarded("YAudioPluginWithFX::ProcessUpdate", [&] {
        YAudioPlugin::ProcessUpdate();
        for (YEffectSlot* slot : slots)
            if (YAudioPlugin* module = slot->GetModule())
                module->ProcessUpdate();
    });
}

void YAudioPluginWithFX::RegisterParameters()
{
    YAudioPlugin::RegisterParameters();
    for (YEffectSlot* slot : slots)
    {
        // The slot's full name is the prefix of its host parameters, so two slots of the same name
        // would hand over the same prefix.
        const YString prefix = slot->GetFullName();
        slot->AddHostParameters(*this, prefix);
    }
}

// Lists this plug-in first, then its direct modules. It does not call CollectPlugins on the
// modules, so what they may hold themselves is not added.
void YAudioPluginWithFX::CollectPlugins(YPointerArray<YAudioPlugin>& list)
{
    list.Add(this);
    for (YEffectSlot* slot : slots)
        if (YAudioPlugin* module = slot->GetModule())
            list.Add(module);
}

void YAudioPluginWithFX::CancelLatencyCheck()
{
    YAudioPlugin::CancelLatencyCheck();
    for (YEffectSlot* slot : slots)
        if (YAudioPlugin* module = slot->GetModule())
            module->CancelLatencyCheck();
}

void YAudioPluginWithFX::ResetState()
{
    for (YEffectSlot* slot : slots)
        if (YAudioPlugin* module = slot->GetModule())
            module->ResetState();
    YAudioPlugin::ResetState();
}

bool YAudioPluginWithFX::IsParameterTargeted(YParameterBase* parameter)
{
    if (YAudioPlugin::IsParameterTargeted(parameter))
        return true;
    for (YEffectSlot* slot : slots)
        if (YAudioPlugin* module = slot->GetModule(); module && module->IsParameterTargeted(parameter))
            return true;
    return false;
}

void YAudioPluginWithFX::UpdateSleepState()
{
    // The base class decides first, and the modules can only take the permission away. If it
    // already says no, they are not asked.
    YAudioPlugin::UpdateSleepState();
    if (!(GetRunOptions() & RunSleepInEffect))
        return;
    for (YEffectSlot* slot : slots)
    {
        YAudioPlugin* module = slot->GetModule();
        if (!module || !slot->IsActive())
            continue;
        module->UpdateSleepState();
        if (!(module->GetRunOptions() & RunSleepInEffect))
        {
            // One module that stays awake settles the matter; the slots after it are not updated
            // in this call.
            SetRunOption(RunSleepInEffect, false);
            return;
        }
    }
}

void YAudioPluginWithFX::UpdateMaxBlockSize()
{
    RunGuarded("YAudioPluginWithFX::UpdateMaxBlockSize", [&] {
        YAudioPlugin::UpdateMaxBlockSize();
        // Starts from the value the base update has just left and lowers it to the smallest module
        // block: 512 with modules of 128 and 256 gives 128.
        int32_t block = GetSharedState().MaxLFOBlockSize;
        for (YEffectSlot* slot : slots)
            if (YAudioPlugin* module = slot->GetModule())
                block = std::min(block, module->GetInternalMaxBlockSize());
        // A shared state that belongs to another plug-in is not written. The floor of 1 keeps a
        // module's zero or negative answer from becoming the block size.
        if (UsesOwnSharedState())
            GetSharedState().MaxLFOBlockSize = std::max(block, 1);
    });
}

int32_t YAudioPluginWithFX::GetSleepTail()
{
    int32_t tail = 0;
    for (YEffectSlot* slot : slots)
        if (slot->GetModule() && slot->IsActive())
            tail = std::max(tail, slot->GetModule()->GetSleepTail());
    return tail;
}

bool YAudioPluginWithFX::IsReadyToSleep()
{
    for (YEffectSlot* slot : slots)
    {
        YAudioPlugin* module = slot->GetModule();
        // A slot that is inactive or disabled, or whose module is bypassed, cannot keep the
        // plug-in awake.
        if (module && slot->IsActive() && slot->IsEnabled() && !module->GetBypass().IsOn() &&
            !module->IsReadyToSleep())
            return false;
    }
    return true;
}

YEffectSlot* YAudioPluginWithFX::FindSlotOfModule(const YAudioPlugin* child) const
{
    for (YEffectSlot* slot : slots)
        if (slot->GetModule() == child)
            return slot;
    return nullptr;
}

void YAudioPluginWithFX::ReceiveChildGainReduction(YAudioPlugin* child, float** channels, int32_t n,
                                                   int32_t channelCount)
{
    YEffectSlot* slot = FindSlotOfModule(child);
    if (!slot)
        return;
    // A gain of 1 means no reduction. The lowest gain of all channels counts: minima of 0.8 and
    // 0.5 give 0.5. If the first channel is null the others are not read and the meter gets 1.
    float gain = 1.0f;
    if (channels && channelCount > 0 && channels[0])
        for (int32_t c = 0; c < channelCount; ++c)
            if (channels[c])
                gain = std::min(gain, YVector::Min(channels[c], n));
    slot->UpdateGainReductionMeter(gain, n);
}

void YAudioPluginWithFX::ReceiveChildLevel(YAudioPlugin* child, float** channels, int32_t n, int32_t channelCount)
{
    YEffectSlot* slot = FindSlotOfModule(child);
    if (!slot)
        return;
    // The loudest channel counts, and here a null first channel does not stop the others from
    // being read. Without channels the meter still gets a level of 0.
    float level = 0.0f;
    for (int32_t c = 0; channels && c < channelCount; ++c)
        if (channels[c])
            level = std::max(level, YVector::MaxAbs(channels[c], n));
    slot->UpdateLevelMeter(level, n);
}

YString YAudioPluginWithFX::MakeUniqueName(const YString& base) const
{
    // The loop ends because the slots are finite: among the first GetSlotCount() + 1 numbers at
    // least one is free. With "Delay 1" and "Delay 3" taken, the base "Delay" gives "Delay 2".
    for (int32_t number = 1;; ++number)
    {
        YString candidate = base;
        candidate += u' ';
        candidate += YString::FromInt(number);
        bool taken = false;
        for (const YEffectSlot* slot : slots)
            taken = taken || CompareNoCase(slot->GetFullName().View(), candidate.View(), INT32_MAX) == 0;
        if (!taken)
            return candidate;
    }
}

void YAudioPluginWithFX::DeleteSlot(YEffectSlot* slot)
{
    for (int32_t i = 0; i < slots.GetCount(); ++i)
        if (slots[i] == slot)
        {
            // The list owns the slot, so the caller's pointer is dead after this.
            slots.RemoveAt(i);
            return;
        }
}
