/*
 * Turns CPUID and XCR0 answers into one level. Compute climbs from the oldest feature to the
 * newest and returns at the first one missing, so a level implies those below it. GetLevel applies
 * the forced name to that result and caches it, and DetectInstructionSet holds the one detector
 * for the running processor.
 */
#include "platform/YInstructionSet.h"

#include <cpuid.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
bool HasBit(uint32_t value, int bit)
{
    return (value >> bit) & 1u;
}

bool HasAllBits(uint64_t value, uint64_t mask)
{
    return (value & mask) == mask;
}

// Leaf 1 EDX: FPU, CMOV, MMX, FXSR, SSE.
bool HasBaseFeatures(uint32_t edx)
{
    return HasBit(edx, 0) && HasBit(edx, 15) && HasBit(edx, 23) && HasBit(edx, 24) && HasBit(edx, 25);
}

constexpr uint64_t kXcr0SseAvx = (1u << 1) | (1u << 2);
constexpr uint64_t kXcr0Avx512 = (1u << 5) | (1u << 6) | (1u << 7); // opmask, ZMM0-15 upper, ZMM16-31

// Leaf 7 EBX: AVX512F (16), AVX512DQ (17), AVX512BW (30), AVX512VL (31).
bool HasAvx512Subsets(uint32_t ebx)
{
    return HasBit(ebx, 16) && HasBit(ebx, 17) && HasBit(ebx, 30) && HasBit(ebx, 31);
}

struct YLevelName
{
    const char* name;
    int level;
};

constexpr YLevelName kLevelNames[] = {{"sse2", YLevelSse2}, {"avx2", YLevelAvx2}, {"avx512", YLevelAvx512}};
} // namespace

YCpuidResult YHardwareProbe::Cpuid(uint32_t leaf, uint32_t subleaf) const
{
    YCpuidResult result;
    __cpuid_count(leaf, subleaf, result.eax, result.ebx, result.ecx, result.edx);
    return result;
}

uint64_t YHardwareProbe::ReadXcr0() const
{
    uint32_t low = 0;
    uint32_t high = 0;
    // The instruction returns the register in two halves, EDX high and EAX low, and raises an
    // invalid-opcode fault unless the system has enabled OSXSAVE.
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (uint64_t(high) << 32) | low;
}

int YInstructionSetDetector::Compute(const YProcessorProbe& probe)
{
    const uint32_t maxLeaf = probe.Cpuid(0, 0).eax;
    if (maxLeaf == 0)
        return 0;
    const YCpuidResult leaf1 = probe.Cpuid(1, 0);
    if (!HasBaseFeatures(leaf1.edx))
        return 0;
    // Each entry is the next rung of the ladder: reaching it raises the level by one.
    const bool rungs[] = {HasBit(leaf1.edx, 26), HasBit(leaf1.ecx, 0), HasBit(leaf1.ecx, 9), HasBit(leaf1.ecx, 19),
                          HasBit(leaf1.ecx, 20) && HasBit(leaf1.ecx, 23)};
    int level = 1;
    // A gap ends the climb even if later features are reported: with SSE2 and SSE3 but no SSSE3
    // the level is 3, whatever the SSE4 bits say. All five rungs give 6.
    for (bool rung : rungs)
    {
        if (!rung)
            return level;
        ++level;
    }
    // XGETBV may only run when the system reports OSXSAVE.
    if (!HasBit(leaf1.ecx, 27) || !HasBit(leaf1.ecx, 28))
        return level;
    const uint64_t xcr0 = probe.ReadXcr0();
    if (!HasAllBits(xcr0, kXcr0SseAvx))
        return level;
    level = YLevelAvx;
    // A leaf above the reported maximum must not be read, as its answer need not describe that
    // leaf.
    if (maxLeaf < 7)
        return level;
    // The AVX2 bodies fuse multiply and add, so AVX2 counts only together with FMA.
    const YCpuidResult leaf7 = probe.Cpuid(7, 0);
    if (!HasBit(leaf7.ebx, 5) || !HasBit(leaf1.ecx, 12))
        return level;
    level = YLevelAvx2;
    if (maxLeaf < 0xD || !HasAvx512Subsets(leaf7.ebx) || !HasAllBits(xcr0, kXcr0Avx512))
        return level;
    const YCpuidResult stateLeaf = probe.Cpuid(0xD, 0);
    if (!HasAllBits(stateLeaf.eax, (1u << 5) | (1u << 6)))
        return level;
    return YLevelAvx512;
}

int YInstructionSetDetector::GetLevel()
{
    int known = level.load(std::memory_order_relaxed);
    if (known >= 0)
        return known;
    // Threads arriving together may each compute this, but they store the same value. No other
    // data hangs on it, so relaxed order is enough.
    known = LimitInstructionSet(Compute(probe), forcedName);
    level.store(known, std::memory_order_relaxed);
    return known;
}

int LimitInstructionSet(int level, const char* forcedName)
{
    if (!forcedName || !*forcedName)
        return level;
    for (const YLevelName& entry : kLevelNames)
    {
        // The name can only lower: "avx2" turns level 9 into 8, while "avx512" leaves level 7 at
        // 7.
        if (std::strcmp(forcedName, entry.name) == 0)
            return entry.level < level ? entry.level : level;
    }
    std::fprintf(stderr, "YLIB_SIMD_LEVEL=%s is not one of sse2, avx2, avx512; ignored.\n", forcedName);
    return level;
}

int DetectInstructionSet()
{
    // Declared before the detector, which keeps a reference to it. Both are made on the first
    // call, so later changes to the environment variable have no effect.
    static const YHardwareProbe probe;
    static YInstructionSetDetector detector(probe, std::getenv("YLIB_SIMD_LEVEL"));
    return detector.GetLevel();
}
