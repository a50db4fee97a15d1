#pragma once

#include "simd/waveform/YWaveformBodies.h"

#include <cstdint>

// The waveform kernels: reads of a guarded waveform table at arrays of phases, a phase
// ramp, two wavetable oscillators and the warp kernels, which bend the phase or the value
// read under a parameter per sample. Each call goes through the kernel's slot, which picks
// the SSE2, AVX2 or AVX-512 body on the first call. Kernels allocate nothing, keep no
// state and take no locks; a count of 0 or less writes nothing.
//
// Phases: one cycle is 0 to 1; the reads take any phase modulo one cycle (x = p * 8192
// truncated toward zero, so a negative fraction follows its segment backwards).

constexpr int32_t kWaveformEntries = 8192;

// One cycle of 8192 entries with three guards: the entry before entry 0 holds entry
// 8191, the two after entry 8191 hold entries 0 and 1. The owner writes the entries, then
// SetGuards(), then calls kernels with Holder(), which stays valid as long as the table.
class YWaveformTable
{
public:
    YWaveformTable() = default;
    YWaveformTable(const YWaveformTable&) = delete;
    YWaveformTable& operator=(const YWaveformTable&) = delete;

    float* Entries() { return storage + 1; }
    const float* Entries() const { return storage + 1; }
    void SetGuards();
    WaveformTableHolder Holder() const { return &entries; }

private:
    float storage[kWaveformEntries + 3] = {};
    const float* entries = storage + 1;
};

// Warp types 0 to 29: type 0 is the plain read, t from 1 to 29 the warp kernel t + 4.
constexpr int32_t kWarpTypeCount = 30;

// The arguments of every warp kernel: the parameter of sample i is parameters[i >> shift]
// (shift 0 to 31); the low byte of cubic selects the cubic read over the linear one.
using WarpKernel = void (*)(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                            int32_t shift, int32_t count, int32_t cubic);

// Linear and 4-point cubic (Catmull-Rom) reads; output may be the phase array itself.
void ReadWavetableLinear(WaveformTableHolder holder, float* output, const float* phases, int32_t count);
void ReadWavetableCubic(WaveformTableHolder holder, float* output, const float* phases, int32_t count);

// The phases of a 32-bit accumulator (start and increment in cycles; only their fractions
// count) in single precision from 0 to 1. Returns the phase after the last sample, in
// single precision.
double FillPhaseRamp(float* output, double startPhase, double increment, int32_t count);
// Wavetable oscillators on the same accumulator (index: its top 13 bits, fraction: the
// low 19). Return the phase after the last sample in double precision.
double RenderWavetableLinear(WaveformTableHolder holder, float* output, double startPhase, double increment,
                             int32_t count);
double RenderWavetableCubic(WaveformTableHolder holder, float* output, double startPhase, double increment,
                            int32_t count);

#define Y_WAVEFORM_DECLARE_WARP(type, name)                                                                           \
    void name(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,               \
              int32_t shift, int32_t count, int32_t cubic);
Y_WAVEFORM_WARPS(Y_WAVEFORM_DECLARE_WARP)
#undef Y_WAVEFORM_DECLARE_WARP

// The warp kernel of a warp type from 1 to 29; null for any other type and for a type
// not built yet.
WarpKernel WarpKernelForType(int32_t warpType);
