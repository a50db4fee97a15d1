#pragma once

#include "modular/YJobList.h"
#include "modular/YRoutingBuffers.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class YAudioPluginWithModules;

// The job state of a module host: one part per processor of the graph it was built for,
// that graph's generation, and optionally routing buffers of its own, so that a job can
// run beside the host's own processing. A state built for an older graph is refused.
//
// Memory, all in the caller's buffer: this header, the offset table, then the parts,
// each aligned for any type.
class YModuleJobState : public YJobList
{
public:
    static constexpr size_t Alignment = alignof(std::max_align_t);
    static constexpr size_t Align(size_t bytes) { return (bytes + Alignment - 1) & ~(Alignment - 1); }
    // Bytes of the header with an offset table for count parts; the first part follows.
    static constexpr size_t HeaderSize(int32_t count)
    {
        return Align(Align(sizeof(YModuleJobState)) + size_t(count) * sizeof(int32_t));
    }
    // Builds the header at memory (HeaderSize(count) bytes, aligned for any type).
    static YModuleJobState* Place(void* memory, const YAudioPluginWithModules& plugin, int32_t generation,
                                  int32_t count);

    YModuleJobState(const YAudioPluginWithModules& plugin, int32_t generation, int32_t count, int32_t* offsets)
        : YJobList(count, offsets), owner(&plugin), graphGeneration(generation)
    {
    }

    const YAudioPluginWithModules& GetPlugin() const { return *owner; }
    int32_t GetGeneration() const { return graphGeneration; }
    // Marks the state outdated (a module was busy while it was built).
    void Refuse() { --graphGeneration; }
    // Whether the state belongs to plugin's graph of this generation, every part built.
    bool IsCurrentFor(const YAudioPluginWithModules& plugin, int32_t generation, int32_t processorCount) const;
    // The state's own routing buffers, made and sized like the host's on first use
    // (allocates: a caller that runs private jobs on the audio thread makes them first).
    const YRoutingBuffers& PreparePrivateBuffers(int32_t busCount, int32_t stride, int32_t channels,
                                                 int32_t length);

private:
    const YAudioPluginWithModules* owner;
    int32_t graphGeneration;
    std::unique_ptr<YRoutingBuffers> privateBuffers;
};
