#pragma once

#include "multiband/YAudioPluginMB.h"

// The multiband dynamics module ("DynamicsMB"): six complete dynamics modules behind the
// multiband crossover, with the bands' latencies compensated. Input 1 is the side chain.
class YDynamicsMBModule : public YAudioPluginMB
{
public:
    explicit YDynamicsMBModule(const YPluginIdentity& request);

    static YAudioPlugin* Create(const YPluginIdentity& request) { return new YDynamicsMBModule(request); }

    // Appends count dynamics modules built from the creation record, each a hosted module.
    void CreateBandModules(int32_t count, bool option);
    // The base's preparation, then the share of a positive temporary gain that the sum
    // gives back: 1 / the mean Ratio 1 of the bands in use whose Processor 1 is on.
    void PrepareBlock(int32_t n) override;

private:
    YPluginIdentity request;
};
