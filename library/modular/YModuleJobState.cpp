/*
 * Builds a job state's header in the caller's memory, tells whether it still matches a plug-in's
 * graph, and makes its private routing buffers on demand.
 */
#include "modular/YModuleJobState.h"

#include <algorithm>
#include <new>

YModuleJobState* YModuleJobState::Place(void* memory, const YAudioPluginWithModules& plugin, int32_t generation,
                                        int32_t count)
{
    // The table starts where HeaderSize counts it from. Placement new allocates nothing, so the
    // state needs an explicit destructor call, or its private buffers leak.
    auto* table = reinterpret_cast<int32_t*>(static_cast<char*>(memory) + Align(sizeof(YModuleJobState)));
    return new (memory) YModuleJobState(plugin, generation, count, table);
}

bool YModuleJobState::IsCurrentFor(const YAudioPluginWithModules& plugin, int32_t generation,
                                   int32_t processorCount) const
{
    return owner == &plugin && graphGeneration == generation && GetPartCount() == processorCount &&
           GetBuiltCount() == processorCount;
}

const YRoutingBuffers& YModuleJobState::PreparePrivateBuffers(int32_t busCount, int32_t stride, int32_t channels,
                                                              int32_t length)
{
    if (!privateBuffers)
        privateBuffers = std::make_unique<YRoutingBuffers>();
    // A mono request compares as 2 channels: buffers that report two are then kept.
    if (privateBuffers->IsEmpty() || privateBuffers->GetLength() != length ||
        privateBuffers->GetChannels() != std::max(channels, 2))
        privateBuffers->Resize(busCount, stride, channels, length);
    return *privateBuffers;
}
