#pragma once

#include "modules/YPassThroughModule.h"

// The dynamics module ("Dynamics", extended "DynamicsEx"); input 1 is the side chain.
class YDynamicsModule : public YPassThroughModule
{
public:
    explicit YDynamicsModule(const YPluginIdentity& request, bool extended = false)
        : YPassThroughModule(request, "Kelmaro", "Dynamics", 2), extended(extended)
    {
    }

    static YAudioPlugin* Create(const YPluginIdentity& request) { return new YDynamicsModule(request); }
    static YAudioPlugin* CreateExtended(const YPluginIdentity& request) { return new YDynamicsModule(request, true); }
    bool IsExtended() const { return extended; }

private:
    bool extended;
};
