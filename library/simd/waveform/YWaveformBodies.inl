// The waveform kernels written once over the packs of YWaveformLanes.inl and compiled per
// instruction set: the table reads, the phase ramp, the oscillators and the frame the
// warp kernels share. Included by YWaveformBodies.cpp (SSE2), _avx2.cpp and _avx512.cpp.

#include "simd/segments/YVectorApproximations.h"
#include "simd/waveform/YWaveformLanes.inl"

#include <type_traits>

namespace
{
constexpr float kEntries = 8192.0f;
constexpr int32_t kIndexMask = 8191;
// Accumulator units per cycle going in, and cycles per unit coming out (2^32 - 1).
constexpr double kUnitsPerCycle = 4294967295.0;
constexpr double kCyclesPerUnit = 2.3283064370807974e-10;

// The two interpolations at entry j (0 to 8191) with fraction f; the neighbours past
// either end come from the table's guards.
template <typename P, typename I>
inline P InterpolateLinear(const float* table, I j, P f)
{
    P y[2];
    LoadNeighbours<2>(table, j, y);
    return Fma(y[1] - y[0], f, y[0]);
}

// Catmull-Rom through entries j - 1 .. j + 2.
template <typename P, typename I>
inline P InterpolateCubic(const float* table, I j, P f)
{
    P y[4];
    LoadNeighbours<4>(table, j, y);
    const P ym1 = y[0], y0 = y[1], y1 = y[2], y2 = y[3];
    const P c1 = P(0.5f) * (y1 - ym1);
    const P c2 = Fma(P(-0.5f), Fma(P(5.0f), y0, y2), (y1 + y1) + ym1);
    const P c3 = P(0.5f) * Fma(P(3.0f), y0 - y1, y2 - ym1);
    return Fma(Fma(Fma(c3, f, c2), f, c1), f, y0);
}

// The table read at phase p: x = p * 8192 truncated toward zero gives the entry (masked)
// and the fraction, negative for a negative x that is not whole.
template <bool Cubic, typename P>
inline P ReadAt(const float* table, P phase)
{
    const P x = phase * P(kEntries);
    const auto i = TruncateToInt(x);
    const P f = x - ToFloat(i);
    const auto j = And(i, kIndexMask);
    if constexpr (Cubic)
        return InterpolateCubic(table, j, f);
    else
        return InterpolateLinear(table, j, f);
}

template <bool Cubic>
inline void ReadPass(const float* table, float* output, const float* phases, int32_t count)
{
    ForEachGroup(count, [&]<typename P>(int32_t i) { Store(output + i, ReadAt<Cubic>(table, Load<P>(phases + i))); });
}

// The read a warp kernel's cubic flag (its low byte) selects; output may equal phases.
inline void ReadPass(const float* table, float* output, const float* phases, int32_t count, int32_t cubic)
{
    if (uint8_t(cubic) != 0)
        ReadPass<true>(table, output, phases, count);
    else
        ReadPass<false>(table, output, phases, count);
}

// A phase in cycles as accumulator units: the fraction (keeping its sign) times 2^32 - 1,
// truncated; a negative value wraps.
inline uint32_t ToAccumulator(double cycles)
{
    const double fraction = cycles - __builtin_trunc(cycles);
    return uint32_t(int64_t(fraction * kUnitsPerCycle));
}

template <bool Cubic>
inline double RenderWavetable(WaveformTableHolder holder, float* output, double startPhase, double increment,
                              int32_t count)
{
    const uint32_t start = ToAccumulator(startPhase);
    const uint32_t step = ToAccumulator(increment);
    if (count <= 0)
        return double(start) * kCyclesPerUnit;
    const float* table = *holder;
    ForEachGroup(count, [&]<typename P>(int32_t i) {
        const auto accumulator = IntRamp<P>(start + uint32_t(i) * step, step);
        const auto j = ShiftRight19(accumulator);
        const P f = ToFloat(And(accumulator, 0x7FFFF)) * P(1.0f / 524288.0f);
        if constexpr (Cubic)
            Store(output + i, InterpolateCubic(table, j, f));
        else
            Store(output + i, InterpolateLinear(table, j, f));
    });
    return double(start + uint32_t(count) * step) * kCyclesPerUnit;
}

// Four accumulator values as phases: exact in double, one rounding to single precision.
inline __m128 AccumulatorPhases(__m128i accumulator)
{
    const __m128i offset = _mm_xor_si128(accumulator, _mm_set1_epi32(INT32_MIN));
#if defined(__AVX2__)
    const __m256d units = _mm256_add_pd(_mm256_cvtepi32_pd(offset), _mm256_set1_pd(2147483648.0));
    return _mm256_cvtpd_ps(_mm256_mul_pd(units, _mm256_set1_pd(kCyclesPerUnit)));
#else
    const __m128d scale = _mm_set1_pd(kCyclesPerUnit), half = _mm_set1_pd(2147483648.0);
    const __m128d low = _mm_mul_pd(_mm_add_pd(_mm_cvtepi32_pd(offset), half), scale);
    const __m128d high = _mm_mul_pd(_mm_add_pd(_mm_cvtepi32_pd(_mm_shuffle_epi32(offset, 0xEE)), half), scale);
    return _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
#endif
}

inline double FillPhaseRamp(float* output, double startPhase, double increment, int32_t count)
{
    const uint32_t start = ToAccumulator(startPhase);
    const uint32_t step = ToAccumulator(increment);
    int32_t i = 0;
    if (count >= 4)
    {
        __m128i accumulator = _mm_setr_epi32(int32_t(start), int32_t(start + step), int32_t(start + 2 * step),
                                             int32_t(start + 3 * step));
        const __m128i advance = _mm_set1_epi32(int32_t(4 * step));
        for (; i + 4 <= count; i += 4)
        {
            _mm_storeu_ps(output + i, AccumulatorPhases(accumulator));
            accumulator = _mm_add_epi32(accumulator, advance);
        }
    }
    for (; i < count; ++i)
        output[i] = float(double(start + uint32_t(i) * step) * kCyclesPerUnit);
    const uint32_t end = start + uint32_t(count > 0 ? count : 0) * step;
    return double(float(end) * 0x1p-32f);
}

// The frame of a phase warp: the warped phase of every sample into the output array, then
// the selected read in place. Warp::Apply<P>(phase, parameter) gives the warped phase.
template <typename Warp>
inline void RunPhaseWarp(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                         int32_t shift, int32_t count, int32_t cubic)
{
    AssertWarpArguments(holder, output, phases, parameters, shift, count);
    if (count <= 0)
        return;
    ForEachGroup(count, [&]<typename P>(int32_t i) {
        Store(output + i, Warp::template Apply<P>(Load<P>(phases + i), LoadParameter<P>(parameters, i, shift)));
    });
    ReadPass(*holder, output, output, count, cubic);
}

// The frame of a value shaper: the selected read at the unchanged phases, then
// Shape::Apply<P>(value, phase, parameter) in place.
template <typename Shape>
inline void RunValueShaper(WaveformTableHolder holder, float* output, const float* phases, const float* parameters,
                           int32_t shift, int32_t count, int32_t cubic)
{
    AssertWarpArguments(holder, output, phases, parameters, shift, count);
    if (count <= 0)
        return;
    ReadPass(*holder, output, phases, count, cubic);
    ForEachGroup(count, [&]<typename P>(int32_t i) {
        Store(output + i, Shape::template Apply<P>(Load<P>(output + i), Load<P>(phases + i),
                                                   LoadParameter<P>(parameters, i, shift)));
    });
}

// The blocks of the mixes: at most 256 samples each, the last one what remains.
constexpr int32_t kBlockLength = 256;

template <typename Block>
inline void ForEachBlock(int32_t count, Block&& block)
{
    for (int32_t first = 0; first < count; first += kBlockLength)
        block(first, count - first < kBlockLength ? count - first : kBlockLength);
}

// The warp kernels by type; each family file specialises it for its types.
template <int WarpType>
struct Warp;
} // namespace

#include "simd/waveform/YOffsetReverseWarps.inl"
#include "simd/waveform/YSkewSqueezeWarps.inl"
#include "simd/waveform/YPowerBendWarps.inl"
#include "simd/waveform/YSyncChirpWarps.inl"
#include "simd/waveform/YSymmetricPowerWarps.inl"
#include "simd/waveform/YOutputShaperWarps.inl"
#include "simd/waveform/YRingReverseWarps.inl"
#include "simd/waveform/YSelfShapeWarps.inl"

template <>
void ReadWavetableLinearBody<kThisBody>(WaveformTableHolder holder, float* output, const float* phases, int32_t count)
{
    if (count > 0)
        ReadPass<false>(*holder, output, phases, count);
}

template <>
void ReadWavetableCubicBody<kThisBody>(WaveformTableHolder holder, float* output, const float* phases, int32_t count)
{
    if (count > 0)
        ReadPass<true>(*holder, output, phases, count);
}

template <>
double FillPhaseRampBody<kThisBody>(float* output, double startPhase, double increment, int32_t count)
{
    return FillPhaseRamp(output, startPhase, increment, count);
}

template <>
double RenderWavetableLinearBody<kThisBody>(WaveformTableHolder holder, float* output, double startPhase,
                                            double increment, int32_t count)
{
    return RenderWavetable<false>(holder, output, startPhase, increment, count);
}

template <>
double RenderWavetableCubicBody<kThisBody>(WaveformTableHolder holder, float* output, double startPhase,
                                           double increment, int32_t count)
{
    return RenderWavetable<true>(holder, output, startPhase, increment, count);
}

#define Y_WAVEFORM_WARP_BODY(type, name)                                                                              \
    template <>                                                                                                       \
    void RenderWarpBody<kThisBody, type>(WaveformTableHolder holder, float* output, const float* phases,             \
                                         const float* parameters, int32_t shift, int32_t count, int32_t cubic)       \
    {                                                                                                                 \
        Warp<type>::Run(holder, output, phases, parameters, shift, count, cubic);                                    \
    }
Y_WAVEFORM_WARPS(Y_WAVEFORM_WARP_BODY)
#undef Y_WAVEFORM_WARP_BODY
