// Hands arbitrary bytes to a VST 2 instance through the dispatcher's effSetChunk, as a
// host restoring a project does: whatever the bytes, the instance must still answer,
// save its state and process a block.
#include "FuzzStatePlugin.h"
#include "hosts/vst2/YAudioPluginVSTAdapter.h"
#include "plugin/YAudioPlugin.h"

#include <cstdlib>
#include <vector>

namespace
{
VstIntPtr QuietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* adapter = new YAudioPluginVSTAdapter(QuietHost, new FuzzStatePlugin, 1);
    AEffect* effect = adapter->getAeffect();
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    // The host's copy of the chunk: exactly the fuzzer's bytes, so reads past them show.
    std::vector<uint8_t> chunk(data, data + size);
    effect->dispatcher(effect, effSetChunk, 0, VstIntPtr(size), chunk.empty() ? nullptr : chunk.data(), 0.0f);
    void* saved = nullptr;
    if (effect->dispatcher(effect, effGetChunk, 0, 0, &saved, 0.0f) <= 0 || !saved)
        std::abort();
    std::vector<float> left(64, 0.25f), right(64, 0.25f);
    float* channels[2] = {left.data(), right.data()};
    effect->processReplacing(effect, channels, channels, 64);
    effect->getParameter(effect, 1);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    return 0;
}
