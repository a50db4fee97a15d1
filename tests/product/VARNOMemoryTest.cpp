// The heap VARNO instances hold in their set-up state after a first block, and what
// they give back when they go.
#include "VARNOTestInstance.h"
#include "dsp/YTransportInfo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VARNO_TEST_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNO_TEST_SANITIZER_HEAP 1
#endif
#endif

#ifdef VARNO_TEST_SANITIZER_HEAP
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace
{
// The bytes the allocator has handed out and not yet got back.
size_t HeapInUse()
{
#ifdef VARNO_TEST_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

constexpr double MB = 1024.0 * 1024.0;

// VARNO after its first block.
std::unique_ptr<CustomPlugin> MakePlayedVARNO()
{
    auto plugin = MakeVARNO();
    std::vector<float> samples(4 * 512, 0.125f);
    float* in[2] = {samples.data(), samples.data() + 512};
    float* out[2] = {samples.data() + 1024, samples.data() + 1536};
    plugin->ProcessBlock(in, out, 512, YTransportInfo());
    return plugin;
}
} // namespace

TEST(VARNOMemory, SixteenInstancesStayWellUnderTheirBoundAndGiveTheirHeapBack)
{
    MakePlayedVARNO(); // what the process makes once for every instance
    const size_t before = HeapInUse();
    {
        std::vector<std::unique_ptr<CustomPlugin>> instances;
        for (int32_t i = 0; i < 16; ++i)
            instances.push_back(MakePlayedVARNO());
        const double held = double(HeapInUse() - before) / MB;
        // About 13.4 MB an instance now (40 MB while the dry-delay rings held every latency
        // at every position and every bus): the bound leaves about a tenth of room.
        EXPECT_LT(held, 236.0);
    }
    EXPECT_LT(double(HeapInUse()) - double(before), 1.0 * MB); // nothing grows with the instances
}
