// Hands arbitrary bytes to an AAX instance as its 'Brsd' state chunk, as a host restoring
// a session does: whatever the bytes, the instance must still answer, write its state
// into a block of the size it reports and process a block.
#include "FuzzStatePlugin.h"
#include "hosts/aax/YAudioPluginAAXAdapter.h"
#include "plugin/YAudioPlugin.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// A host that runs the instance in stereo at 48 kHz and takes whatever it is told.
struct QuietController : AAX_IController
{
    AAX_Result GetSampleRate(float* rate) const override
    {
        *rate = 48000.0f;
        return AAX_SUCCESS;
    }
    AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const override
    {
        *format = AAX_eStemFormat_Stereo;
        return AAX_SUCCESS;
    }
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const override
    {
        *format = AAX_eStemFormat_Stereo;
        return AAX_SUCCESS;
    }
    AAX_Result SetSignalLatency(int32_t) override { return AAX_SUCCESS; }
    AAX_Result PostPacket(AAX_CFieldIndex, const void*, uint32_t) override { return AAX_SUCCESS; }
};

// A host block holding exactly the chunk's header and the given bytes (zeros without data).
std::vector<uint8_t> ChunkBlock(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> block(offsetof(AAX_SPlugInChunk, fData) + size);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(block.data());
    chunk->fChunkID = YAudioPluginAAXAdapter::StateChunkID;
    chunk->fSize = int32_t(size);
    if (data && size > 0)
        std::memcpy(chunk->fData, data, size);
    return block;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    auto* adapter = new YAudioPluginAAXAdapter(new FuzzStatePlugin);
    QuietController controller;
    adapter->Initialize(&controller, nullptr, nullptr);
    std::vector<uint8_t> in = ChunkBlock(data, size);
    adapter->SetChunk(YAudioPluginAAXAdapter::StateChunkID, reinterpret_cast<AAX_SPlugInChunk*>(in.data()));

    uint32_t reported = 0;
    if (adapter->GetChunkSize(YAudioPluginAAXAdapter::StateChunkID, &reported) != AAX_SUCCESS || reported == 0)
        std::abort();
    std::vector<uint8_t> out = ChunkBlock(nullptr, reported);
    if (adapter->GetChunk(YAudioPluginAAXAdapter::StateChunkID, reinterpret_cast<AAX_SPlugInChunk*>(out.data())) !=
        AAX_SUCCESS)
        std::abort();

    std::vector<float> left(64, 0.25f), right(64, 0.25f);
    float* channels[2] = {left.data(), right.data()};
    int32_t length = 64;
    uint64_t privateData = 0;
    adapter->ResetFieldData(YAAXAlgorithmContext::PrivateData, &privateData, sizeof(privateData));
    YAAXAlgorithmContext context{channels, nullptr, channels, &length, nullptr, nullptr, nullptr, &privateData};
    void* contexts[] = {&context};
    YAAXProcessCallback(contexts, contexts + 1);
    double value = 0;
    adapter->GetParameterNormalizedValue("1", &value);
    adapter->Uninitialize();
    delete adapter;
    return 0;
}
