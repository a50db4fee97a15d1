#pragma once

#include "modules/YPassThroughModule.h"

// The multiband dynamics module ("DynamicsMB"); input 1 is the side chain.
class YDynamicsMBModule : public YPassThroughModule
{
public:
    explicit YDynamicsMBModule(const YPluginIdentity& request)
        : YPassThroughModule(request, "Pastrevo", "Dynamics", 2)
    {
    }

    static YAudioPlugin* Create(const YPluginIdentity& request) { return new YDynamicsMBModule(request); }
};
