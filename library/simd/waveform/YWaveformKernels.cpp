/*
 * Routes each public waveform call to the body for the running processor and fills the guard
 * entries that reads near the ends of a table need. Each kernel is a compile-time triple of
 * bodies, which YKernel turns into one callable slot. The reads, the ramp and the oscillators call
 * their slot directly. The warps go through a table indexed by type, which serves both the named
 * functions and the lookup by type.
 */
#include "simd/waveform/YWaveformKernels.h"

#include "platform/YKernel.h"

// Must run again after a change to entry 0, 1 or 8191, or reads across the cycle's seam mix old
// and new values.
void YWaveformTable::SetGuards()
{
    float* table = Entries();
    // Index -1 is inside the storage, because Entries() starts one float into it.
    table[-1] = table[kWaveformEntries - 1];
    table[kWaveformEntries] = table[0];
    table[kWaveformEntries + 1] = table[1];
}

namespace
{
using ReadSignature = void(WaveformTableHolder, float*, const float*, int32_t);
using RampSignature = double(float*, double, double, int32_t);
using OscillatorSignature = double(WaveformTableHolder, float*, double, double, int32_t);
using WarpSignature = void(WaveformTableHolder, float*, const float*, const float*, int32_t, int32_t, int32_t);

// The order is SSE2, AVX2, AVX-512 in each triple. All three bodies have the same type, so the
// compiler would accept a swapped pair.
inline constexpr YKernelBodies<ReadSignature> kReadLinearBodies{ReadWavetableLinearBody<YSimdBody::Sse2>,
                                                                ReadWavetableLinearBody<YSimdBody::Avx2>,
                                                                ReadWavetableLinearBody<YSimdBody::Avx512>};
inline constexpr YKernelBodies<ReadSignature> kReadCubicBodies{ReadWavetableCubicBody<YSimdBody::Sse2>,
                                                               ReadWavetableCubicBody<YSimdBody::Avx2>,
                                                               ReadWavetableCubicBody<YSimdBody::Avx512>};
inline constexpr YKernelBodies<RampSignature> kRampBodies{
    FillPhaseRampBody<YSimdBody::Sse2>, FillPhaseRampBody<YSimdBody::Avx2>, FillPhaseRampBody<YSimdBody::Avx512>};
inline constexpr YKernelBodies<OscillatorSignature> kOscillatorLinearBodies{
    RenderWavetableLinearBody<YSimdBody::Sse2>, RenderWavetableLinearBody<YSimdBody::Avx2>,
    RenderWavetableLinearBody<YSimdBody::Avx512>};
inline constexpr YKernelBodies<OscillatorSignature> kOscillatorCubicBodies{
    RenderWavetableCubicBody<YSimdBody::Sse2>, RenderWavetableCubicBody<YSimdBody::Avx2>,
    RenderWavetableCubicBody<YSimdBody::Avx512>};

template <int WarpType>
inline constexpr YKernelBodies<WarpSignature> kWarpBodies{RenderWarpBody<YSimdBody::Sse2, WarpType>,
                                                          RenderWarpBody<YSimdBody::Avx2, WarpType>,
                                                          RenderWarpBody<YSimdBody::Avx512, WarpType>};

// Slot t of the warp kernels by type; 0 and the types not built stay null.
constexpr auto MakeWarpKernels()
{
    // The struct is there because a function cannot return a plain array.
    struct Table
    {
        // The initialiser makes each slot null, and slot 0 stays so because the list starts at
        // type 1.
        WarpKernel kernels[kWarpTypeCount] = {};
    } table;
// X(3, RenderWavePulseSqueeze) stores the slot of kWarpBodies<3> in kernels[3]; the name is
// ignored here.
#define Y_WAVEFORM_WARP_SLOT(type, name) table.kernels[type] = YKernel<kWarpBodies<type>>::Call;
    Y_WAVEFORM_WARPS(Y_WAVEFORM_WARP_SLOT)
#undef Y_WAVEFORM_WARP_SLOT
    return table;
}

// Built at compile time, so the table is ready before any dynamic initialisation runs.
constexpr auto kWarpKernels = MakeWarpKernels();
} // namespace

void ReadWavetableLinear(WaveformTableHolder holder, float* output, const float* phases, int32_t count)
{
    YKernel<kReadLinearBodies>::Call(holder, output, phases, count);
}

void ReadWavetableCubic(WaveformTableHolder holder, float* output, const float* phases, int32_t count)
{
    YKernel<kReadCubicBodies>::Call(holder, output, phases, count);
}

double FillPhaseRamp(float* output, double startPhase, double increment, int32_t count)
{
    return YKernel<kRampBodies>::Call(output, startPhase, increment, count);
}

double RenderWavetableLinear(WaveformTableHolder holder, float* output, double startPhase, double increment,
                             int32_t count)
{
    return YKernel<kOscillatorLinearBodies>::Call(holder, output, startPhase, increment, count);
}

double RenderWavetableCubic(WaveformTableHolder holder, float* output, double startPhase, double increment,
                            int32_t count)
{
    return YKernel<kOscillatorCubicBodies>::Call(holder, output, startPhase, increment, count);
}

// Calls the table entry without a null check, which holds because the same list that defines the
// function also filled its entry.
#define Y_WAVEFORM_DEFINE_WARP(type, name)                                                                            \
    void name(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,               \
              int32_t shift, int32_t count, int32_t cubic)                                                            \
    {                                                                                                                 \
        kWarpKernels.kernels[type](holder, output, phases, parameters, shift, count, cubic);                         \
    }
Y_WAVEFORM_WARPS(Y_WAVEFORM_DEFINE_WARP)
#undef Y_WAVEFORM_DEFINE_WARP

WarpKernel WarpKernelForType(int32_t warpType)
{
    // Checked before indexing: -1, 0 and 30 return null, while 1 to 29 reach the table.
    if (warpType < 1 || warpType >= kWarpTypeCount)
        return nullptr;
    return kWarpKernels.kernels[warpType];
}
