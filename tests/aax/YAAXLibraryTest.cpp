// The bundle's library as seen through the framework's AAX entries: loaded with dlopen,
// described, and one instance made, run for a block and destroyed.

#include "AAXFakeHost.h"
#include "hosts/aax/YAAXDescription.h"
#include "hosts/aax/YAudioPluginAAXAdapter.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

namespace
{
struct YAAXLibrary : testing::Test
{
    void SetUp() override { ASSERT_NE(Handle, nullptr) << dlerror(); }
    void TearDown() override
    {
        if (Handle)
            dlclose(Handle);
    }
    template <typename Function>
    Function Find(const char* name)
    {
        return reinterpret_cast<Function>(dlsym(Handle, name));
    }
    void* Handle = dlopen(YLIB_AAX_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE); // kept, as most hosts do
};
} // namespace

TEST_F(YAAXLibrary, EntriesDescribeCreateAndProcess)
{
    using Information = AAX_Result (*)(const char*, const char*, YAAXPluginInformation*);
    using Create = AAX_CEffectParameters* (*)(const char*, const char*);
    using Process = void (*)(void* const*, const void*);
    const auto information = Find<Information>("YAAXDispatchGetPluginInformation");
    const auto create = Find<Create>("YAAXDispatchCreateInstance");
    const auto process = Find<Process>("YAAXProcessCallback");
    ASSERT_TRUE(information && create && process);
    EXPECT_EQ(Find<void*>("YAAXDispatchCreateGUI"), nullptr); // no editor yet

    YAAXPluginInformation info{};
    ASSERT_EQ(information("VARNO", "", &info), AAX_SUCCESS);
    EXPECT_EQ(info.InputBusCount, 1);
    EXPECT_EQ(info.MinChannels, 1);
    EXPECT_EQ(info.MaxChannels, 8);
    EXPECT_EQ(info.MIDIInput, 1);

    AAX_CEffectParameters* effect = create("VARNO", "");
    ASSERT_NE(effect, nullptr);
    aaxhost::Instance instance(effect);
    EXPECT_NE(instance.PrivateBlock, 0u);
    instance.SetBuffers(2, 2, 64);
    // Before the host's initialisation the channel layout is unknown: no block runs.
    aaxhost::RunBatch(process, {&instance});
    EXPECT_EQ(instance.OutputBuffers[0][63], -7.0f);
    ASSERT_EQ(instance.Initialize(), AAX_SUCCESS);
    aaxhost::RunBatch(process, {&instance});
    EXPECT_NE(instance.OutputBuffers[0][63], -7.0f);
    int32_t count = 0;
    effect->GetNumberOfParameters(&count);
    EXPECT_EQ(count, 3); // master bypass and the two rows of the bundle's plug-in
}
