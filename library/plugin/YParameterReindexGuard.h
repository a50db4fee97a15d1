#pragma once

#include "core/YEntryGuard.h"
#include "plugin/YAudioPluginBase.h"

// Suspends the reindexing of a plug-in's host parameters for a scope: on entry the
// suspension flag is remembered and set; on exit (also when an exception passes) it is
// restored and, when it was clear before, the parameters are reindexed. Nested guards
// therefore reindex once, at the outermost exit.
class YParameterReindexGuard
{
public:
    explicit YParameterReindexGuard(YAudioPluginBase& plugin)
        : plugin(plugin), wasSuspended((plugin.GetParameterFlags() & YAudioPluginBase::ParametersChangedSuppressed) != 0)
    {
        plugin.SetParameterFlag(YAudioPluginBase::ParametersChangedSuppressed, true);
    }
    YParameterReindexGuard(const YParameterReindexGuard&) = delete;
    YParameterReindexGuard& operator=(const YParameterReindexGuard&) = delete;
    ~YParameterReindexGuard()
    {
        plugin.SetParameterFlag(YAudioPluginBase::ParametersChangedSuppressed, wasSuspended);
        if (!wasSuspended)
            RunGuarded("YParameterReindexGuard", [this] { plugin.ReindexParameters(true); });
    }

private:
    YAudioPluginBase& plugin;
    bool wasSuspended;
};
