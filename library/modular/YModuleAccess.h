#pragma once

#include "core/YScopedLock.h"
#include "core/YTryLock.h"
#include "plugin/YAudioPlugin.h"

#include <optional>

// A module held for a job operation: its processing lock tried, shared (a module that is
// being set up is busy: the caller skips it or gives up, never waits), then its audio
// lock taken, shared and waiting (a refusal throws "Could not acquire lock.").
class YModuleAccess
{
public:
    explicit YModuleAccess(YAudioPlugin& module) : processing(module.GetProcessingLock(), false)
    {
        if (processing.IsHeld())
            audio.emplace(module.GetAudioLock(), true, false);
    }
    YModuleAccess(const YModuleAccess&) = delete;
    YModuleAccess& operator=(const YModuleAccess&) = delete;

    bool IsBusy() const { return !processing.IsHeld(); }

private:
    YTryLock processing;
    std::optional<YScopedLock> audio;
};
