/*
 * Checks the public entry points of the kernels rather than single bodies. Kernels fetched by type
 * number or called by name must match the body chosen for the current processor bit for bit, and
 * types without a kernel give null. The remaining tests cover what those kernels rely on or
 * promise: the copied entries around the table, no allocation while rendering, and how the shift
 * picks a parameter.
 */
#include "WaveformTestSupport.h"
#include "support/AllocationCounter.h"

#include <cstdint>
#include <cstring>

using namespace WaveformTest;

namespace
{
// The named kernels, reached through their slots, give their body's results.
TEST(WaveformKernels, SlotsGiveTheBodyOfThisProcessor)
{
    YWaveformTable table;
    Fill(table, RichEntry);
    const std::vector<float> phases = Phases(37), parameters = Phases(37, 5);
    std::vector<float> viaSlot(37), viaBody(37);
    // Type numbers start at 1; 0 has no kernel, as the last loop confirms.
    for (int type = 1; type < kWarpTypeCount; ++type)
        EXPECT_NE(WarpKernelForType(type), nullptr) << type;
    WarpKernelForType(23)(table.Holder(), viaSlot.data(), phases.data(), parameters.data(), 0, 37, 1);
    WarpBodyOf<23>(CurrentSimdBody())(table.Holder(), viaBody.data(), phases.data(), parameters.data(), 0, 37, 1);
    EXPECT_EQ(0, std::memcmp(viaSlot.data(), viaBody.data(), sizeof(float) * 37));
    RenderWaveSkew(table.Holder(), viaSlot.data(), phases.data(), parameters.data(), 0, 37, 0);
    WarpBodyOf<1>(CurrentSimdBody())(table.Holder(), viaBody.data(), phases.data(), parameters.data(), 0, 37, 0);
    EXPECT_EQ(0, std::memcmp(viaSlot.data(), viaBody.data(), sizeof(float) * 37));
    ReadWavetableCubic(table.Holder(), viaSlot.data(), phases.data(), 37);
    ReadBodyOf(CurrentSimdBody(), true)(table.Holder(), viaBody.data(), phases.data(), 37);
    EXPECT_EQ(0, std::memcmp(viaSlot.data(), viaBody.data(), sizeof(float) * 37));
    for (int type : {0, -1, 30, 1 << 30})
        EXPECT_EQ(WarpKernelForType(type), nullptr) << type;
}

TEST(WaveformKernels, TableGuardsHoldTheWrapAroundCopies)
{
    YWaveformTable table;
    Fill(table, RichEntry);
    const float* t = table.Entries();
    // An interpolating read at index j takes entries j to j + 1, a cubic one j - 1 to j + 2. So
    // index 0 needs entry -1 and index 8191 needs 8192 and 8193, which these copies supply without
    // a wrap in the read.
    EXPECT_EQ(t[-1], t[8191]);
    EXPECT_EQ(t[8192], t[0]);
    EXPECT_EQ(t[8193], t[1]);
    // Kernels take the address of a pointer to the entries, not the entries themselves.
    EXPECT_EQ(*table.Holder(), t);
}

// Every kernel, with blocks and both reads, allocates nothing.
TEST(WaveformKernels, AllocateNothing)
{
    YWaveformTable table;
    Fill(table, RichEntry);
    const std::vector<float> phases = Phases(600), parameters = Phases(600, 3);
    std::vector<float> output(600);
    // One pass over the types comes before the counter is read, so allocations made on a type's
    // first call are not counted. The plain reads, the ramp and the oscillators have no such pass:
    // theirs count from the first call.
    for (int type = 1; type < kWarpTypeCount; ++type)
        WarpKernelForType(type)(table.Holder(), output.data(), phases.data(), parameters.data(), 0, 600, 1);
    const int64_t before = CountedAllocations();
    for (int type = 1; type < kWarpTypeCount; ++type)
        for (int cubic : {0, 1})
            WarpKernelForType(type)(table.Holder(), output.data(), phases.data(), parameters.data(), 0, 600, cubic);
    ReadWavetableLinear(table.Holder(), output.data(), phases.data(), 600);
    ReadWavetableCubic(table.Holder(), output.data(), phases.data(), 600);
    FillPhaseRamp(output.data(), 0.1, 0.001, 600);
    RenderWavetableLinear(table.Holder(), output.data(), 0.1, 0.001, 600);
    RenderWavetableCubic(table.Holder(), output.data(), 0.1, 0.001, 600);
    EXPECT_EQ(CountedAllocations(), before);
}

// Shift 30 and 31 with one parameter give every sample that parameter; shift 0 element i.
TEST(WaveformKernels, ParameterRule)
{
    YWaveformTable table;
    Fill(table, RichEntry);
    const std::vector<float> phases = Phases(600);
    // The array called ramp holds 0.37 in all 600 places, while one holds a single element.
    // Reading element i of the first and the sole element of the second must therefore give equal
    // bits; with shift 30 or 31 a kernel may not read past that element.
    std::vector<float> constant(600), ramp(600, 0.37f), one{0.37f};
    for (int type = 1; type < kWarpTypeCount; ++type)
    {
        std::vector<float> expected(600);
        WarpKernelForType(type)(table.Holder(), expected.data(), phases.data(), ramp.data(), 0, 600, 0);
        for (int shift : {30, 31})
        {
            WarpKernelForType(type)(table.Holder(), constant.data(), phases.data(), one.data(), shift, 600, 0);
            EXPECT_EQ(0, std::memcmp(constant.data(), expected.data(), sizeof(float) * 600))
                << "type " << type << " shift " << shift;
        }
    }
}
} // namespace
