/*
 * Checks how CPUID feature bits and the register states enabled in XCR0 become one instruction set
 * level from 0 to 9, and how a name can lower it. A fake processor starts with everything present;
 * the tests then remove one bit, state or range of leaves and compare the level that remains. The
 * last test runs on the real processor and compares the result with the compiler's own feature
 * checks where they exist.
 */
#include "platform/YInstructionSet.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace
{
// A processor described by its CPUID leaves and XCR0; counts the queries it answers.
class FakeProcessor : public YProcessorProbe
{
public:
    YCpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) const override
    {
        ++queries;
        if (leaf > leaves[{0, 0}].eax)
            return {}; // beyond the maximum leaf: the processor answers with zeros
        // A leaf that was not set up is created here with zeros, which reads as no features; this
        // insertion is why the map is mutable.
        return leaves[{leaf, subleaf}];
    }
    uint64_t ReadXcr0() const override
    {
        ++queries;
        // Reading XCR0 while the OSXSAVE bit is clear fails the test, so the OSXSAVE case also
        // checks that the detector looks at the bit first.
        EXPECT_TRUE(Has(1, Ecx, 27)) << "XGETBV without OSXSAVE faults";
        return xcr0;
    }

    enum Register { Ebx, Ecx, Edx, Eax };
    void Set(uint32_t leaf, Register reg, int bit, bool on = true)
    {
        // The reference points into the stored leaf, so assigning to it changes what later queries
        // return. Set(7, Ebx, 5, false) clears 1 << 5 there and leaves the other bits alone.
        uint32_t& value = Field(leaves[{leaf, 0}], reg);
        value = on ? value | (1u << bit) : value & ~(1u << bit);
    }
    bool Has(uint32_t leaf, Register reg, int bit) const { return (Field(leaves[{leaf, 0}], reg) >> bit) & 1u; }

    mutable std::map<std::pair<uint32_t, uint32_t>, YCpuidResult> leaves;
    uint64_t xcr0 = 0;
    mutable int queries = 0;

private:
    static uint32_t& Field(YCpuidResult& r, Register reg)
    {
        switch (reg)
        {
        case Ebx:
            return r.ebx;
        case Ecx:
            return r.ecx;
        case Edx:
            return r.edx;
        default:
            return r.eax;
        }
    }
};

// A processor with everything up to AVX-512 present and enabled by the system.
FakeProcessor FullProcessor()
{
    FakeProcessor p;
    // The maximum leaf must reach 0xD, or the fake would answer zeros for the state leaf filled in
    // below.
    p.leaves[{0, 0}].eax = 0xD;
    for (int bit : {0, 15, 23, 24, 25, 26})
        p.Set(1, FakeProcessor::Edx, bit);
    for (int bit : {0, 9, 12, 19, 20, 23, 27, 28})
        p.Set(1, FakeProcessor::Ecx, bit);
    for (int bit : {5, 16, 17, 30, 31})
        p.Set(7, FakeProcessor::Ebx, bit);
    p.Set(0xD, FakeProcessor::Eax, 5);
    p.Set(0xD, FakeProcessor::Eax, 6);
    p.xcr0 = 0xE7; // x87, SSE, AVX, opmask, ZMM upper halves, ZMM16-31
    return p;
}
} // namespace

TEST(YInstructionSet, FullProcessorIsLevel9)
{
    EXPECT_EQ(YInstructionSetDetector::Compute(FullProcessor()), 9);
}

// Levels build on one another, so clearing one bit caps the result just below the level that needs
// it, whatever higher features are still reported. Without SSE3 the level is 2 although AVX2 is
// present. Features needed together share a result: losing SSE4.2 or POPCNT gives 5 in both cases.
TEST(YInstructionSet, EachMissingFeatureStopsTheLadderThere)
{
    struct Case
    {
        const char* what;
        uint32_t leaf;
        FakeProcessor::Register reg;
        int bit;
        int level;
    };
    const Case cases[] = {
        {"FPU", 1, FakeProcessor::Edx, 0, 0},        {"CMOV", 1, FakeProcessor::Edx, 15, 0},
        {"MMX", 1, FakeProcessor::Edx, 23, 0},       {"FXSR", 1, FakeProcessor::Edx, 24, 0},
        {"SSE", 1, FakeProcessor::Edx, 25, 0},       {"SSE2", 1, FakeProcessor::Edx, 26, 1},
        {"SSE3", 1, FakeProcessor::Ecx, 0, 2},       {"SSSE3", 1, FakeProcessor::Ecx, 9, 3},
        {"SSE4.1", 1, FakeProcessor::Ecx, 19, 4},    {"SSE4.2", 1, FakeProcessor::Ecx, 20, 5},
        {"POPCNT", 1, FakeProcessor::Ecx, 23, 5},    {"OSXSAVE", 1, FakeProcessor::Ecx, 27, 6},
        {"AVX", 1, FakeProcessor::Ecx, 28, 6},       {"AVX2", 7, FakeProcessor::Ebx, 5, 7},
        {"FMA", 1, FakeProcessor::Ecx, 12, 7},       {"AVX512F", 7, FakeProcessor::Ebx, 16, 8},
        {"AVX512DQ", 7, FakeProcessor::Ebx, 17, 8},  {"AVX512BW", 7, FakeProcessor::Ebx, 30, 8},
        {"AVX512VL", 7, FakeProcessor::Ebx, 31, 8},  {"opmask state", 0xD, FakeProcessor::Eax, 5, 8},
        {"ZMM state", 0xD, FakeProcessor::Eax, 6, 8},
    };
    for (const Case& c : cases)
    {
        FakeProcessor p = FullProcessor();
        p.Set(c.leaf, c.reg, c.bit, false);
        EXPECT_EQ(YInstructionSetDetector::Compute(p), c.level) << "without " << c.what;
    }
}

TEST(YInstructionSet, RegisterStatesTheSystemDoesNotSaveLowerTheLevel)
{
    const struct
    {
        // Bits 1 and 2 stand for the SSE and AVX states and bits 5 to 7 for the three AVX-512
        // states. 0x67 lacks bit 7, so the level stops at 8; 0x05 lacks bit 1, so it stops at 6.
        uint64_t xcr0;
        int level;
    } cases[] = {
        {0x03, 6}, // AVX state not saved: AVX unusable although the processor has it
        {0x05, 6}, // SSE state not saved
        {0x07, 8}, // no AVX-512 state: AVX2 at most
        {0x67, 8}, // ZMM16-31 not saved
        {0xA7, 8}, // upper ZMM halves not saved
        {0xC7, 8}, // opmask not saved
        {0xE7, 9},
    };
    for (const auto& c : cases)
    {
        FakeProcessor p = FullProcessor();
        p.xcr0 = c.xcr0;
        EXPECT_EQ(YInstructionSetDetector::Compute(p), c.level) << std::hex << "XCR0 " << c.xcr0;
    }
}

TEST(YInstructionSet, LowMaximumLeafIsRespected)
{
    FakeProcessor none = FullProcessor();
    // The feature bits of leaf 1 are still stored, but with a maximum of 0 they are out of reach
    // and the level is 0.
    none.leaves[{0, 0}].eax = 0;
    EXPECT_EQ(YInstructionSetDetector::Compute(none), 0);

    // With a maximum leaf of 6 the (zero) leaf 7 must not be read as features.
    FakeProcessor old = FullProcessor();
    old.leaves[{0, 0}].eax = 6;
    EXPECT_EQ(YInstructionSetDetector::Compute(old), 7);

    FakeProcessor noStateLeaf = FullProcessor();
    // Leaf 7 is readable and reports AVX-512, but leaf 0xD is beyond the maximum, so its state
    // bits count as absent and the level stays at 8.
    noStateLeaf.leaves[{0, 0}].eax = 7;
    EXPECT_EQ(YInstructionSetDetector::Compute(noStateLeaf), 8);
}

TEST(YInstructionSet, DetectorKeepsTheLevelAndAsksTheProcessorOnce)
{
    FakeProcessor p = FullProcessor();
    YInstructionSetDetector detector(p, nullptr);
    EXPECT_EQ(detector.GetLevel(), 9);
    // Comparing with the count after the first call avoids fixing how many queries a detection
    // takes.
    const int queries = p.queries;
    EXPECT_GT(queries, 0);
    EXPECT_EQ(detector.GetLevel(), 9);
    EXPECT_EQ(p.queries, queries);
}

TEST(YInstructionSet, ForcedNameOnlyLowersTheLevel)
{
    const struct
    {
        // A name acts as a ceiling: "avx2" turns 9 into 8 but leaves 7 as it is. Names are matched
        // in exact lower case, and a null, empty or unknown one changes nothing.
        int level;
        const char* name;
        int expected;
    } cases[] = {
        {9, "sse2", 2}, {9, "avx2", 8}, {9, "avx512", 9}, {8, "avx512", 8}, {7, "avx2", 7},
        {9, nullptr, 9}, {9, "", 9},    {9, "AVX2", 9},   {9, "mmx", 9},    {1, "sse2", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitInstructionSet(c.level, c.name), c.expected) << (c.name ? c.name : "(null)") << " at " << c.level;

    FakeProcessor p = FullProcessor();
    YInstructionSetDetector detector(p, "avx2");
    EXPECT_EQ(detector.GetLevel(), 8);
}

TEST(YInstructionSet, RunningProcessorHasAtLeastSse2)
{
    // Compute ignores the forced name, so this is the processor's real level even in a run where
    // the environment variable lowers the detected one.
    const int hardware = YInstructionSetDetector::Compute(YHardwareProbe());
    EXPECT_GE(hardware, 2); // every x86-64 processor
    EXPECT_LE(DetectInstructionSet(), hardware);
    EXPECT_EQ(DetectInstructionSet(), LimitInstructionSet(hardware, std::getenv("YLIB_SIMD_LEVEL")));
#if defined(__GNUC__)
    // Level 8 needs AVX2 and FMA together, and level 9 all four AVX-512 parts, so the comparisons
    // hold in both directions.
    EXPECT_EQ(hardware >= 8, __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"));
    EXPECT_EQ(hardware >= 9, __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                 __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"));
#endif
}
