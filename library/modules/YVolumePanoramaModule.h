#pragma once

#include "modules/YPassThroughModule.h"

// The volume and panorama module ("VolPan").
class YVolumePanoramaModule : public YPassThroughModule
{
public:
    explicit YVolumePanoramaModule(const YPluginIdentity& request)
        : YPassThroughModule(request, "Orvitane", "Filter", 1)
    {
    }

    static YAudioPlugin* Create(const YPluginIdentity& request) { return new YVolumePanoramaModule(request); }
};
