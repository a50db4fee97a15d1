// The multiparameter as a preset target: its presets hold its target list.

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"

// A preset gets what StoreTargets writes, one "Parameter" item per target, and none of the name,
// mode or value settings.
bool YMultiParameter::SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                                   const YString& proposedName)
{
    return SaveStoredPreset(preset, index, parent, quiet, proposedName,
                            [&](YStoreContext& context) { StoreTargets(context); });
}

bool YMultiParameter::LoadPreset(YDataNode& preset, YControl* /*parent*/)
{
    return RunGuarded("LoadPreset", [&]
    {
        YMultiParameterOwner* owner = GetOwner();
        {
            // The list is replaced under the audio lock. The log is emptied first, so that it
            // holds the lines of this load alone.
            YScopedLock lock(owner ? owner->GetAudioLock() : nullptr);
            if (owner)
                owner->GetParameterReplacementLog().Clear();
            YStoreContext context{0, &preset};
            StoreTargets(context);
        }
        // Reported after the inner scope has released the audio lock, so no thread waits for the
        // report.
        if (owner)
            owner->LogParameterReplacement();
        return true;
    }, false);
}
