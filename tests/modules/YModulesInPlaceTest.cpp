#include "ModuleTestSupport.h"
#include "dsp/YTransportInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace moduletest;

namespace
{
// One module in a host of its own, run through its own block path.
struct DirectRig
{
    explicit DirectRig(const char* type) : host(2) { module = host.Add(type, 0, 0).GetModule(); host.Rebuild(); }
    // Sets every host row of the module, the same pseudo-random values for the same seed.
    void Scramble(uint32_t seed)
    {
        for (int32_t i = 0; i < module->GetHostParameterCount(); ++i)
            if (auto* parameter = dynamic_cast<YParameter*>(module->GetHostParameter(i)))
            {
                seed = seed * 1664525u + 1013904223u;
                Set(*parameter, double(seed >> 8) / double(1u << 24));
            }
    }
    void Process(float* const* channels, float* const* outputs)
    {
        std::vector<float*> in(size_t(YAudioPlugin::MaxChannelPointers), nullptr);
        std::vector<float*> out(size_t(YAudioPlugin::MaxChannelPointers), nullptr);
        for (int32_t c = 0; c < 2; ++c)
        {
            in[size_t(c)] = channels[c];
            out[size_t(c)] = outputs[c];
        }
        module->ProcessBlock(in.data(), out.data(), Block, YTransportInfo());
    }

    EffectHost host;
    YAudioPlugin* module = nullptr;
};
}

// The modules that declare their processing in place give, block for block, the samples
// they give into buffers of their own, with their parameters (bypass among them) moving.
TEST(YModulesInPlace, InPlaceBlocksMatchSeparateOutputs)
{
    for (const char* type : {"VolPan", "Dynamics", "DynEx", "Saturator"})
    {
        DirectRig inPlace(type), separate(type);
        ASSERT_NE(inPlace.module, nullptr) << type;
        std::vector<float> shared[2], input[2], output[2];
        for (int32_t c = 0; c < 2; ++c)
        {
            shared[c].resize(Block);
            output[c].resize(Block);
        }
        input[0] = Sine(0.9, 7, 24 * Block);
        input[1] = Sine(0.4, 19, 24 * Block);
        for (int32_t block = 0; block < 24; ++block)
        {
            if (block % 3 == 1)
            {
                inPlace.Scramble(uint32_t(block));
                separate.Scramble(uint32_t(block));
            }
            float* sharedChannels[2] = {shared[0].data(), shared[1].data()};
            float* separateIn[2] = {input[0].data() + block * Block, input[1].data() + block * Block};
            float* separateOut[2] = {output[0].data(), output[1].data()};
            for (int32_t c = 0; c < 2; ++c)
                std::copy(separateIn[c], separateIn[c] + Block, shared[c].begin());
            inPlace.Process(sharedChannels, sharedChannels);
            separate.Process(separateIn, separateOut);
            for (int32_t c = 0; c < 2; ++c)
                for (int32_t i = 0; i < Block; ++i)
                    ASSERT_EQ(shared[c][size_t(i)], output[c][size_t(i)]) << type << " block " << block << " channel " << c
                                                                          << " sample " << i;
        }
    }
}
