#pragma once

#include "modules/YPassThroughModule.h"

// The multiband saturator module ("SaturatorMB"); input 1 is the side chain.
class YSaturatorMBModule : public YPassThroughModule
{
public:
    explicit YSaturatorMBModule(const YPluginIdentity& request)
        : YPassThroughModule(request, "Norvasque", "Distortion", 2)
    {
    }

    static YAudioPlugin* Create(const YPluginIdentity& request) { return new YSaturatorMBModule(request); }
};
