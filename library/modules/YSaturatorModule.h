#pragma once

#include "modules/YPassThroughModule.h"

// The saturator module ("Saturator").
class YSaturatorModule : public YPassThroughModule
{
public:
    explicit YSaturatorModule(const YPluginIdentity& request)
        : YPassThroughModule(request, "Brovelan", "Distortion", 1)
    {
    }

    static YAudioPlugin* Create(const YPluginIdentity& request) { return new YSaturatorModule(request); }
};
