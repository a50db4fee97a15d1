// The biquad loops, compiled for SSE2 (YBiquadKernels.cpp), AVX2 with FMA (_avx2.cpp) and
// AVX-512 (_avx512.cpp). The SSE2 bodies take pair steps, the wider ones block steps
// from the tables. Helpers have internal linkage. Define Y_BIQUAD_BODY_SUFFIX before
// including.

#include "platform/YVector.h"
#include "simd/biquad/YBiquadKernelBodies.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#define Y_BIQUAD_GLUE2(a, b) a##b
#define Y_BIQUAD_GLUE(a, b) Y_BIQUAD_GLUE2(a, b)
#define Y_BIQUAD_BODY(name) Y_BIQUAD_GLUE(name, Y_BIQUAD_BODY_SUFFIX)

namespace
{
constexpr double kLimit = 100000.0;

inline double MulAdd(double x, double y, double z)
{
#if defined(__FMA__)
    return std::fma(x, y, z);
#else
    return x * y + z;
#endif
}

inline double Clamp(double v)
{
    return std::min(std::max(v, -kLimit), kLimit);
}

// One sample of a second-order section: y = b0 x + ((f1 y1 + f2 y2) + (b1 x1 + b2 x2)).
template <bool Clamped>
inline double DirectStep(const YBiquad& s, YBiquadState& state, double x)
{
    double y = MulAdd(s.B0, x, MulAdd(s.F1, state.Y1, s.F2 * state.Y2) + MulAdd(s.B1, state.X1, s.B2 * state.X2));
    if constexpr (Clamped)
        y = Clamp(y);
    state.Y2 = state.Y1;
    state.X2 = state.X1;
    state.Y1 = y;
    state.X1 = x;
    return y;
}

// One unclamped sample of a fourth-order section whose state lies in two section states.
inline double PairDirectStep(const YBiquadPair& p, YBiquadState& first, YBiquadState& second, double x)
{
    const double feedForward =
        MulAdd(p.B0, x, MulAdd(p.B1, first.X1, MulAdd(p.B2, first.X2, MulAdd(p.B3, second.X1, p.B4 * second.X2))));
    const double y =
        feedForward + MulAdd(p.F1, first.Y1, MulAdd(p.F2, first.Y2, MulAdd(p.F3, second.Y1, p.F4 * second.Y2)));
    second = {first.Y2, first.X2, second.Y1, second.X1};
    first = {y, x, first.Y1, first.X1};
    return y;
}

YBiquadPairState ToPairState(const YBiquadState& first, const YBiquadState& second)
{
    return {first.X1, first.X2, second.X1, second.X2, first.Y1, first.Y2, second.Y1, second.Y2};
}

void FromPairState(const YBiquadPairState& p, YBiquadState& first, YBiquadState& second)
{
    first = {p.Y1, p.X1, p.Y2, p.X2};
    second = {p.Y3, p.X3, p.Y4, p.X4};
}

// Two outputs at a time from the state; a lone last sample takes a clamped direct step.
template <typename In, typename Out>
void PairSteps(const YBiquad& s, YBiquadState& state, const In* input, Out* output, int32_t count)
{
    const double c1 = s.F1 * s.B0 + s.B1, c2 = s.F1 * s.B1 + s.B2, c3 = s.F1 * s.F1 + s.F2;
    double y1 = state.Y1, x1 = state.X1, y2 = state.Y2, x2 = state.X2;
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const double xa = input[i], xb = input[i + 1];
        const double ya = s.B0 * xa + s.B1 * x1 + s.B2 * x2 + s.F1 * y1 + s.F2 * y2;
        const double yb = s.B0 * xb + c1 * xa + c2 * x1 + s.F1 * (s.B2 * x2 + s.F2 * y2) + c3 * y1;
        output[i] = Out(ya);
        output[i + 1] = Out(yb);
        y2 = ya;
        y1 = yb;
        x2 = xa;
        x1 = xb;
    }
    state = {y1, x1, y2, x2};
    if (i < count)
        output[i] = Out(DirectStep<true>(s, state, input[i]));
}

#if defined(__AVX2__)
// The block table is built on first use and after every change of the coefficients.
void PrepareIfNeeded(YBiquad& section)
{
    if (!section.GetBlockTable() || section.Dirty)
        Y_BIQUAD_BODY(PrepareBiquadBlockMatrix)(section);
}

inline __m256d Load4(const double* p) { return _mm256_loadu_pd(p); }
inline __m256d Load4(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }
inline void Store4(double* p, __m256d v) { _mm256_storeu_pd(p, v); }
inline void Store4(float* p, __m256d v) { _mm_storeu_ps(p, _mm256_cvtpd_ps(v)); }
template <int Lane>
inline __m256d Broadcast(__m256d v)
{
    return _mm256_permute4x64_pd(v, Lane * 0x55);
}
inline __m256d ClampLanes(__m256d v)
{
    return _mm256_min_pd(_mm256_max_pd(v, _mm256_set1_pd(-kLimit)), _mm256_set1_pd(kLimit));
}

// Whole blocks of four samples of a second-order section from its table, every output
// clamped. The inputs before each block come from the previous block (the state's for
// the first), so nothing outside the arrays is touched.
template <typename In, typename Out>
void BlockSteps(const YBiquad& s, YBiquadState& state, const In* input, Out* output, int32_t blocks)
{
    const double* table = s.GetBlockTable();
    const __m256d r0 = _mm256_load_pd(table), r1 = _mm256_load_pd(table + 4), r2 = _mm256_load_pd(table + 8),
                  r3 = _mm256_load_pd(table + 12), r4 = _mm256_load_pd(table + 16), r5 = _mm256_load_pd(table + 20);
    const __m256d b0 = _mm256_set1_pd(s.B0), b1 = _mm256_set1_pd(s.B1), b2 = _mm256_set1_pd(s.B2);
    __m256d previous = _mm256_set_pd(state.X1, state.X2, 0.0, 0.0);
    __m256d y1 = _mm256_set1_pd(state.Y1), y2 = _mm256_set1_pd(state.Y2), y = _mm256_setzero_pd();
    for (int32_t block = 0; block < blocks; ++block)
    {
        const __m256d x = Load4(input + 4 * block);
        // x[k - 2] and x[k - 1] for the block's four k.
        const __m256d back2 = _mm256_permute2f128_pd(previous, x, 0x21);
        const __m256d back1 = _mm256_shuffle_pd(back2, x, 0x5);
        const __m256d u = _mm256_fmadd_pd(b2, back2, _mm256_fmadd_pd(b1, back1, _mm256_mul_pd(b0, x)));
        __m256d sum = _mm256_mul_pd(r2, Broadcast<0>(u));
        sum = _mm256_fmadd_pd(r3, Broadcast<1>(u), sum);
        sum = _mm256_fmadd_pd(r4, Broadcast<2>(u), sum);
        sum = _mm256_fmadd_pd(r5, Broadcast<3>(u), sum);
        sum = _mm256_fmadd_pd(r0, y2, sum);
        y = ClampLanes(_mm256_fmadd_pd(r1, y1, sum));
        Store4(output + 4 * block, y);
        y2 = Broadcast<2>(y);
        y1 = Broadcast<3>(y);
        previous = x;
    }
    if (blocks > 0)
    {
        alignas(32) double lanes[4], inputs[4];
        _mm256_store_pd(lanes, y);
        _mm256_store_pd(inputs, previous);
        state = {lanes[3], inputs[3], lanes[2], inputs[2]};
    }
}

// Blocks of four, then clamped direct steps for the rest.
template <typename In, typename Out>
void BlockStepsThenDirect(YBiquad& s, YBiquadState& state, const In* input, Out* output, int32_t count)
{
    PrepareIfNeeded(s);
    const int32_t blocks = count / 4;
    BlockSteps(s, state, input, output, blocks);
    for (int32_t i = blocks * 4; i < count; ++i)
        output[i] = Out(DirectStep<true>(s, state, input[i]));
}
#endif

// The fourth-order direct step over the eight-value state.
template <bool Clamped>
inline double FourthOrderStep(const YBiquadPair& p, YBiquadPairState& st, double x)
{
    const double feedForward =
        MulAdd(p.B0, x, MulAdd(p.B1, st.X1, MulAdd(p.B2, st.X2, MulAdd(p.B3, st.X3, p.B4 * st.X4))));
    double y = feedForward + MulAdd(p.F1, st.Y1, MulAdd(p.F2, st.Y2, MulAdd(p.F3, st.Y3, p.F4 * st.Y4)));
    if constexpr (Clamped)
        y = Clamp(y);
    st = {x, st.X1, st.X2, st.X3, y, st.Y1, st.Y2, st.Y3};
    return y;
}

// The one-pole recursion, two samples at a time from the state, then a lone last one.
template <typename Out>
double FirstOrderPairs(Out* output, const float* input, int32_t count, double k, double p, double s)
{
    const double pk = p * k, p2 = p * p;
    int32_t i = 0;
    for (; i + 2 <= count; i += 2)
    {
        const double xa = input[i], xb = input[i + 1];
        const double ya = MulAdd(k, xa, p * s);
        s = MulAdd(k, xb, MulAdd(pk, xa, p2 * s));
        output[i] = Out(ya);
        output[i + 1] = Out(s);
    }
    if (i < count)
    {
        s = MulAdd(p, s, k * input[i]);
        output[i] = Out(s);
    }
    return s;
}

// Section i and state i of a cascade, from plain arrays or from arrays of pointers.
struct DirectSections
{
    YBiquad* sections;
    YBiquadState* states;
    YBiquad& Section(int32_t i) const { return sections[i]; }
    YBiquadState& State(int32_t i) const { return states[i]; }
};

struct IndirectSections
{
    YBiquad* const* sections;
    YBiquadState* const* states;
    YBiquad& Section(int32_t i) const { return *sections[i]; }
    YBiquadState& State(int32_t i) const { return *states[i]; }
};

template <typename Access>
YBiquadPair* PairOf(const Access& a, int32_t i)
{
    return YBiquad::GetSharedKernelTable(a.Section(i), a.Section(i + 1), &a.State(i), &a.State(i + 1));
}

#if defined(__AVX2__)
// Four unpaired sections in series as one wavefront: lane s of every vector works on
// section s, Skew blocks of four behind section s - 1, so the four recursions overlap
// instead of waiting on each other. Every output is summed exactly as BlockSteps sums it
// (same table rows, same order, clamped), so the result is bit for bit the one of the
// sections run one after another. Lanes outside their section's blocks compute on
// leftovers that never reach an output or a state. In place allowed: a block is written
// 3 Skew steps after it was read.
template <typename Access>
void FourSectionWavefront(const Access& a, const float* input, float* output, int32_t blocks)
{
    constexpr int32_t Skew = 2;
    alignas(32) double rows[6][4][4]; // [table row][output of the block][section]
    alignas(32) double b[3][4], y1[4], y2[4], x1[4], x2[4];
    for (int32_t s = 0; s < 4; ++s)
    {
        YBiquad& section = a.Section(s);
        PrepareIfNeeded(section);
        const double* table = section.GetBlockTable();
        for (int32_t r = 0; r < 6; ++r)
            for (int32_t j = 0; j < 4; ++j)
                rows[r][j][s] = table[4 * r + j];
        b[0][s] = section.B0;
        b[1][s] = section.B1;
        b[2][s] = section.B2;
        const YBiquadState& state = a.State(s);
        y1[s] = state.Y1;
        y2[s] = state.Y2;
        x1[s] = state.X1;
        x2[s] = state.X2;
    }
    __m256d r[6][4];
    for (int32_t i = 0; i < 6; ++i)
        for (int32_t j = 0; j < 4; ++j)
            r[i][j] = _mm256_load_pd(rows[i][j]);
    const __m256d b0 = _mm256_load_pd(b[0]), b1 = _mm256_load_pd(b[1]), b2 = _mm256_load_pd(b[2]);
    __m256d lastY = _mm256_load_pd(y1), lastY2 = _mm256_load_pd(y2), lastX = _mm256_load_pd(x1),
            lastX2 = _mm256_load_pd(x2);
    // The four outputs of each of the last Skew steps, one vector per output position.
    __m256d history[Skew][4] = {};
    const __m256d firstStep = _mm256_set_pd(3 * Skew, 2 * Skew, Skew, 0);
    const __m256d endStep = _mm256_add_pd(firstStep, _mm256_set1_pd(blocks));
    const int32_t steps = blocks + 3 * Skew;
    for (int32_t t = 0; t < steps; ++t)
    {
        __m256d* slot = history[t % Skew];
        const __m256d fresh = t < blocks ? Load4(input + 4 * t) : _mm256_setzero_pd();
        // Section s takes what section s - 1 put out Skew steps ago; section 0 the input.
        __m256d x[4];
        x[0] = _mm256_blend_pd(_mm256_permute4x64_pd(slot[0], 0x90), Broadcast<0>(fresh), 0x1);
        x[1] = _mm256_blend_pd(_mm256_permute4x64_pd(slot[1], 0x90), Broadcast<1>(fresh), 0x1);
        x[2] = _mm256_blend_pd(_mm256_permute4x64_pd(slot[2], 0x90), Broadcast<2>(fresh), 0x1);
        x[3] = _mm256_blend_pd(_mm256_permute4x64_pd(slot[3], 0x90), Broadcast<3>(fresh), 0x1);
        const __m256d u[4] = {_mm256_fmadd_pd(b2, lastX2, _mm256_fmadd_pd(b1, lastX, _mm256_mul_pd(b0, x[0]))),
                              _mm256_fmadd_pd(b2, lastX, _mm256_fmadd_pd(b1, x[0], _mm256_mul_pd(b0, x[1]))),
                              _mm256_fmadd_pd(b2, x[0], _mm256_fmadd_pd(b1, x[1], _mm256_mul_pd(b0, x[2]))),
                              _mm256_fmadd_pd(b2, x[1], _mm256_fmadd_pd(b1, x[2], _mm256_mul_pd(b0, x[3])))};
        // The outputs go straight into the slot they were read from (whole-vector stores
        // only: a wider copy would miss the store forwarding on the next read).
        __m256d* y = slot;
        for (int32_t j = 0; j < 4; ++j)
        {
            __m256d sum = _mm256_mul_pd(r[2][j], u[0]);
            sum = _mm256_fmadd_pd(r[3][j], u[1], sum);
            sum = _mm256_fmadd_pd(r[4][j], u[2], sum);
            sum = _mm256_fmadd_pd(r[5][j], u[3], sum);
            sum = _mm256_fmadd_pd(r[0][j], lastY2, sum);
            y[j] = ClampLanes(_mm256_fmadd_pd(r[1][j], lastY, sum));
        }
        const __m256d step = _mm256_set1_pd(t);
        const __m256d active =
            _mm256_and_pd(_mm256_cmp_pd(step, firstStep, _CMP_GE_OQ), _mm256_cmp_pd(step, endStep, _CMP_LT_OQ));
        lastY = _mm256_blendv_pd(lastY, y[3], active);
        lastY2 = _mm256_blendv_pd(lastY2, y[2], active);
        lastX = _mm256_blendv_pd(lastX, x[3], active);
        lastX2 = _mm256_blendv_pd(lastX2, x[2], active);
        if (t >= 3 * Skew)
        {
            // Lane 3 of the four outputs: the last section's block.
            const __m256d low = _mm256_unpackhi_pd(y[0], y[1]), high = _mm256_unpackhi_pd(y[2], y[3]);
            Store4(output + 4 * (t - 3 * Skew), _mm256_permute2f128_pd(low, high, 0x31));
        }
    }
    _mm256_store_pd(y1, lastY);
    _mm256_store_pd(y2, lastY2);
    _mm256_store_pd(x1, lastX);
    _mm256_store_pd(x2, lastX2);
    for (int32_t s = 0; s < 4; ++s)
        a.State(s) = {y1[s], x1[s], y2[s], x2[s]};
}
#endif

// The per-sample path: groups of up to four sections, the first from input to output and
// the others in place; a lone section through ProcessBiquadFloat, larger groups sample by
// sample in double (pairs unclamped, single sections clamped).
template <typename Access>
void ProcessBiquadGroup(const Access& a, int32_t sectionCount, const float* input, float* output, int32_t count,
                        bool paired)
{
    if (count <= 0 || sectionCount <= 0)
        return;
    for (int32_t g = 0; g < sectionCount; g += 4)
    {
        const int32_t size = std::min(4, sectionCount - g);
        const float* source = g == 0 ? input : output;
        if (size == 1)
        {
            Y_BIQUAD_BODY(ProcessBiquadFloat)(a.Section(g), a.State(g), source, output, count);
            continue;
        }
        const int32_t pairCount = paired ? size / 2 : 0;
        YBiquadPair* pairs[2] = {};
        for (int32_t p = 0; p < pairCount; ++p)
            pairs[p] = PairOf(a, g + 2 * p);
        for (int32_t n = 0; n < count; ++n)
        {
            double v = source[n];
            for (int32_t p = 0; p < pairCount; ++p)
                v = PairDirectStep(*pairs[p], a.State(g + 2 * p), a.State(g + 2 * p + 1), v);
            for (int32_t j = 2 * pairCount; j < size; ++j)
                v = DirectStep<true>(a.Section(g + j), a.State(g + j), v);
            output[n] = float(v);
        }
    }
}

// The cascade: whole blocks of four in chunks of up to 256 doubles through every section
// (pairs as fourth-order sections), the last count mod 4 samples per sample.
template <typename Access>
void Cascade(const Access& a, int32_t sectionCount, const float* input, float* output, int32_t count, bool allowPairs)
{
    if (count <= 0)
        return;
    if (sectionCount <= 0)
    {
        if (output != input)
            YVector::Copy(input, output, count);
        return;
    }
    const bool paired = allowPairs && a.Section(0).Paired;
    int32_t done = 0;
#if defined(__AVX2__)
    if (count >= 8 && sectionCount == 4 && !paired)
    {
        FourSectionWavefront(a, input, output, count / 4);
        done = count & ~3;
    }
#endif
    if (count >= 8 && done == 0)
    {
        const int32_t blockLength = count & ~3;
        double first[256], second[256];
        while (done < blockLength)
        {
            const int32_t length = std::min(blockLength - done, 256);
            double* current = first;
            double* other = second;
            YVector::Convert(input + done, current, length);
            int32_t i = 0;
            if (paired)
                for (; i + 1 < sectionCount; i += 2)
                {
                    YBiquadPair* pair = PairOf(a, i);
                    YBiquadPairState pairState = ToPairState(a.State(i), a.State(i + 1));
                    Y_BIQUAD_BODY(ProcessFourthOrderSection)(*pair, pairState, current, length);
                    FromPairState(pairState, a.State(i), a.State(i + 1));
                }
            for (; i < sectionCount; ++i)
            {
                Y_BIQUAD_BODY(ProcessBiquadBlockDouble)(a.Section(i), a.State(i), current, other, length);
                std::swap(current, other);
            }
            YVector::Convert(current, output + done, length);
            done += length;
        }
    }
    ProcessBiquadGroup(a, sectionCount, input + done, output + done, count - done, paired);
}
}

void Y_BIQUAD_BODY(CombineBiquadPair)(YBiquadPair& pair, const YBiquad& s, const YBiquad& t)
{
    pair.B0 = s.B0 * t.B0;
    pair.B1 = MulAdd(s.B0, t.B1, t.B0 * s.B1);
    pair.B2 = MulAdd(s.B0, t.B2, MulAdd(t.B0, s.B2, s.B1 * t.B1));
    pair.B3 = MulAdd(t.B1, s.B2, s.B1 * t.B2);
    pair.B4 = s.B2 * t.B2;
    pair.F1 = s.F1 + t.F1;
    pair.F2 = s.F2 + t.F2 - s.F1 * t.F1;
    pair.F3 = -MulAdd(s.F1, t.F2, t.F1 * s.F2);
    pair.F4 = -(s.F2 * t.F2);
    pair.Dirty = true;
}

void Y_BIQUAD_BODY(PrepareBiquadBlockMatrix)(YBiquad& section)
{
    const double f1 = section.F1, f2 = section.F2;
    const double m = f1 * f1, d = f2 + m, e = MulAdd(2.0 * f2, f1, f1 * m);
    const double rows[24] = {f2, f2 * f1, f2 * d, f2 * e,  //
                             f1, d,       e,      MulAdd(m, m, f2 * MulAdd(3.0, m, f2)),
                             1,  f1,      d,      e,       //
                             0,  1,       f1,     d,       //
                             0,  0,       1,      f1,      //
                             0,  0,       0,      1};
    std::copy(rows, rows + 24, section.AttachBlockTable());
    section.Dirty = false;
}

void Y_BIQUAD_BODY(PrepareFourthOrderBlockMatrix)(YBiquadPair& pair)
{
    const double b[5] = {pair.B0, pair.B1, pair.B2, pair.B3, pair.B4};
    const double f[5] = {0.0, pair.F1, pair.F2, pair.F3, pair.F4};
    // Rows X1 .. X4 (x[n - m]), x[n] .. x[n + 3], Y1 .. Y4. Lane j is the direct weight of
    // the quantity in y[n + j] plus F1 lane j-1 + ... + Fj lane 0: the earlier outputs of
    // the block substituted.
    for (int32_t row = 0; row < 12; ++row)
    {
        double* lanes = pair.BlockTable + 4 * row;
        for (int32_t j = 0; j < 4; ++j)
        {
            double direct = 0.0;
            if (row < 4)
                direct = j + row + 1 <= 4 ? b[j + row + 1] : 0.0;
            else if (row < 8)
                direct = j >= row - 4 ? b[j - (row - 4)] : 0.0;
            else
                direct = j + row - 7 <= 4 ? f[j + row - 7] : 0.0;
            for (int32_t i = 1; i <= j; ++i)
                direct = MulAdd(f[i], lanes[j - i], direct);
            lanes[j] = direct;
        }
    }
    pair.Dirty = false;
}

void Y_BIQUAD_BODY(ProcessBiquadFloat)(YBiquad& section, YBiquadState& state, const float* input, float* output,
                                       int32_t count)
{
#if defined(__AVX2__)
    if (count < 8)
    {
        for (int32_t i = 0; i < count; ++i)
            output[i] = float(DirectStep<true>(section, state, input[i]));
        return;
    }
    BlockStepsThenDirect(section, state, input, output, count);
#else
    if (count > 0)
        PairSteps(section, state, input, output, count);
#endif
}

void Y_BIQUAD_BODY(ProcessBiquadBlockDouble)(YBiquad& section, YBiquadState& state, const double* input,
                                             double* output, int32_t count)
{
#if defined(__AVX2__)
    PrepareIfNeeded(section);
    if (count > 0)
        BlockStepsThenDirect(section, state, input, output, count);
#else
    if (count > 0)
        PairSteps(section, state, input, output, count);
#endif
}

void Y_BIQUAD_BODY(ProcessFourthOrderSection)(YBiquadPair& pair, YBiquadPairState& state, double* buffer,
                                              int32_t count)
{
#if defined(__AVX2__)
    {
        std::lock_guard<std::mutex> lock(pair.Lock);
        if (pair.Dirty)
            Y_BIQUAD_BODY(PrepareFourthOrderBlockMatrix)(pair);
    }
    if (count <= 0)
        return;
    const double* t = pair.BlockTable;
    __m256d rows[12];
    for (int32_t r = 0; r < 12; ++r)
        rows[r] = _mm256_load_pd(t + 4 * r);
    __m256d x1 = _mm256_set1_pd(state.X1), x2 = _mm256_set1_pd(state.X2), x3 = _mm256_set1_pd(state.X3),
            x4 = _mm256_set1_pd(state.X4);
    __m256d y1 = _mm256_set1_pd(state.Y1), y2 = _mm256_set1_pd(state.Y2), y3 = _mm256_set1_pd(state.Y3),
            y4 = _mm256_set1_pd(state.Y4);
    const int32_t blocks = count / 4;
    for (int32_t block = 0; block < blocks; ++block)
    {
        double* samples = buffer + 4 * block;
        const __m256d x = _mm256_loadu_pd(samples);
        const __m256d xn0 = Broadcast<0>(x), xn1 = Broadcast<1>(x), xn2 = Broadcast<2>(x), xn3 = Broadcast<3>(x);
        __m256d sum = _mm256_mul_pd(rows[4], xn0);
        sum = _mm256_fmadd_pd(rows[5], xn1, sum);
        sum = _mm256_fmadd_pd(rows[6], xn2, sum);
        sum = _mm256_fmadd_pd(rows[7], xn3, sum);
        sum = _mm256_fmadd_pd(rows[0], x1, sum);
        sum = _mm256_fmadd_pd(rows[1], x2, sum);
        sum = _mm256_fmadd_pd(rows[2], x3, sum);
        sum = _mm256_fmadd_pd(rows[3], x4, sum);
        sum = _mm256_fmadd_pd(rows[8], y1, sum);
        sum = _mm256_fmadd_pd(rows[9], y2, sum);
        sum = _mm256_fmadd_pd(rows[10], y3, sum);
        const __m256d y = ClampLanes(_mm256_fmadd_pd(rows[11], y4, sum));
        _mm256_storeu_pd(samples, y);
        x1 = xn3;
        x2 = xn2;
        x3 = xn1;
        x4 = xn0;
        y1 = Broadcast<3>(y);
        y2 = Broadcast<2>(y);
        y3 = Broadcast<1>(y);
        y4 = Broadcast<0>(y);
    }
    if (blocks > 0)
        state = {_mm256_cvtsd_f64(x1), _mm256_cvtsd_f64(x2), _mm256_cvtsd_f64(x3), _mm256_cvtsd_f64(x4),
                 _mm256_cvtsd_f64(y1), _mm256_cvtsd_f64(y2), _mm256_cvtsd_f64(y3), _mm256_cvtsd_f64(y4)};
    for (int32_t i = blocks * 4; i < count; ++i)
        buffer[i] = FourthOrderStep<true>(pair, state, buffer[i]);
#else
    for (int32_t i = 0; i < count; ++i)
        buffer[i] = FourthOrderStep<false>(pair, state, buffer[i]);
#endif
}

double Y_BIQUAD_BODY(ProcessFirstOrderSection)(float* output, const float* input, int32_t count, double k, double p,
                                               double state)
{
    if (count <= 0)
        return state;
    int32_t i = 0;
#if defined(__AVX2__)
    if (count >= 4)
    {
        // y[n + j] = p^(j+1) s + sum over i <= j of k p^(j-i) x[n + i].
        const double p2 = p * p, p3 = p2 * p;
        const __m256d powers = _mm256_set_pd(p3 * p, p3, p2, p);
        const __m256d w0 = _mm256_set_pd(k * p3, k * p2, k * p, k), w1 = _mm256_set_pd(k * p2, k * p, k, 0.0),
                      w2 = _mm256_set_pd(k * p, k, 0.0, 0.0), w3 = _mm256_set_pd(k, 0.0, 0.0, 0.0);
        __m256d s = _mm256_set1_pd(state);
        for (; i + 4 <= count; i += 4)
        {
            const __m256d x = Load4(input + i);
            __m256d y = _mm256_mul_pd(powers, s);
            y = _mm256_fmadd_pd(w0, Broadcast<0>(x), y);
            y = _mm256_fmadd_pd(w1, Broadcast<1>(x), y);
            y = _mm256_fmadd_pd(w2, Broadcast<2>(x), y);
            y = _mm256_fmadd_pd(w3, Broadcast<3>(x), y);
            Store4(output + i, y);
            s = Broadcast<3>(y);
        }
        state = _mm256_cvtsd_f64(s);
    }
#endif
    return FirstOrderPairs(output + i, input + i, count - i, k, p, state);
}

void Y_BIQUAD_BODY(ProcessBiquadCascade)(YBiquad* sections, YBiquadState* states, int32_t sectionCount,
                                         const float* input, float* output, int32_t count, bool allowPairs)
{
    Cascade(DirectSections{sections, states}, sectionCount, input, output, count, allowPairs);
}

void Y_BIQUAD_BODY(ProcessBiquadCascadeIndirect)(YBiquad* const* sections, YBiquadState* const* states,
                                                 int32_t sectionCount, const float* input, float* output,
                                                 int32_t count, bool allowPairs)
{
    Cascade(IndirectSections{sections, states}, sectionCount, input, output, count, allowPairs);
}
