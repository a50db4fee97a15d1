#pragma once

#include "multiband/YAudioPluginMB.h"

// The multiband saturator module ("SaturatorMB"): six complete saturators behind the
// multiband crossover. Input 1 is the side chain.
class YSaturatorMBModule : public YAudioPluginMB
{
public:
    explicit YSaturatorMBModule(const YPluginIdentity& request);

    static YAudioPlugin* Create(const YPluginIdentity& request) { return new YSaturatorMBModule(request); }

    // Appends count saturators built from the creation record, each a hosted module.
    void CreateBandModules(int32_t count, bool option);

private:
    YPluginIdentity request;
};
