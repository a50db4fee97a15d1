#pragma once

#include <atomic>
#include <cstdint>

// The processor level: how far the instruction set reaches, as one small integer.
//   0  no feature leaves, or one of x87, CMOV, MMX, FXSR, SSE missing
//   1  SSE;  2 SSE2;  3 SSE3;  4 SSSE3;  5 SSE4.1;  6 SSE4.2 and POPCNT
//   7  AVX usable (the operating system saves the XMM and YMM state)
//   8  AVX2 with FMA
//   9  AVX-512 F, BW, DQ and VL with the opmask and ZMM state saved by the system
// Every level requires all lower ones. The SIMD dispatchers only tell three cases apart:
// 9 runs the AVX-512 bodies, 8 the AVX2 bodies, anything lower the SSE2 bodies.
enum YInstructionSetLevel : int
{
    YLevelNone = 0,
    YLevelSse2 = 2,
    YLevelAvx = 7,
    YLevelAvx2 = 8,
    YLevelAvx512 = 9,
};

// The registers of one CPUID query.
struct YCpuidResult
{
    uint32_t eax = 0;
    uint32_t ebx = 0;
    uint32_t ecx = 0;
    uint32_t edx = 0;
};

// Where the detector reads processor features from; tests describe processors with it.
class YProcessorProbe
{
public:
    virtual ~YProcessorProbe() = default;
    virtual YCpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) const = 0;
    // The extended control register 0 (XGETBV): the register states the system saves.
    virtual uint64_t ReadXcr0() const = 0;
};

// The probe of the running processor.
class YHardwareProbe : public YProcessorProbe
{
public:
    YCpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) const override;
    uint64_t ReadXcr0() const override;
};

// Works the level out once from its probe and keeps it, lowered to a forced level when
// one is named (see LimitInstructionSet). Only the finished level is kept, so a thread
// asking while another one detects gets the same final level, never a partial one.
class YInstructionSetDetector
{
public:
    YInstructionSetDetector(const YProcessorProbe& probe, const char* forcedName)
        : probe(probe), forcedName(forcedName)
    {
    }

    int GetLevel();

    // The level of a processor, computed afresh.
    static int Compute(const YProcessorProbe& probe);

private:
    const YProcessorProbe& probe;
    const char* forcedName;
    std::atomic<int> level{-1};
};

// The level the SIMD dispatchers go by: the running processor's level, lowered to the
// level named by the environment variable YLIB_SIMD_LEVEL ("sse2", "avx2" or "avx512")
// when that is set. A higher level than the processor's is never taken.
int DetectInstructionSet();

// A level lowered to the one named by a YLIB_SIMD_LEVEL value; null, empty or an
// unknown name leaves the level as it is.
int LimitInstructionSet(int level, const char* forcedName);
