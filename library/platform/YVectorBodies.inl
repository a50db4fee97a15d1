// The loops of the vector functions, written once over a "pack" of floats and compiled
// three times: for SSE2 (YVectorBodies.cpp), AVX2 (_avx2.cpp) and AVX-512 (_avx512.cpp).
// Each loop runs four packs at a time, then single packs, then a scalar tail with the
// same operations; an output element may be the same as an input element.

#include "platform/YSimdPack.inl"
#include "platform/YVectorBodies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
// The overloaded pack operations as objects that loops can take.
constexpr auto MinOf = [](auto a, auto b) { return Min(a, b); };
constexpr auto MaxOf = [](auto a, auto b) { return Max(a, b); };
constexpr auto AbsOf = [](auto a) { return Abs(a); };
constexpr auto SqrtOf = [](auto a) { return Sqrt(a); };
// A pack loaded whole, and the same pack loaded as two 16-byte halves. Streaming their
// sources from beyond the L2 cache, the AVX2 element-wise loops reach 5-8 % less bandwidth
// with whole 32-byte loads than with 16-byte ones on the processors measured (AMD Zen 3),
// the stores' width making no difference; in the L1 cache whole loads are the faster ones.
// The SSE2 pack is one half already; the AVX-512 bodies keep whole loads.
constexpr auto LoadWhole = [](const float* p) { return Load(p); };
#if defined(__AVX2__) && !defined(__AVX512F__)
constexpr bool kHalvesStreamFaster = true;
constexpr auto LoadHalves = [](const float* p) { return _mm256_loadu2_m128(p + 4, p); };
#else
constexpr bool kHalvesStreamFaster = false;
constexpr auto LoadHalves = LoadWhole;
#endif

template <typename LoadOp, typename VectorOp, typename ScalarOp>
inline void UnaryLoop(const float* src, float* dst, int n, LoadOp load, VectorOp vectorOp, ScalarOp scalarOp)
{
    int i = 0;
    for (; i + 4 * kLanes <= n; i += 4 * kLanes)
    {
        const Pack x0 = load(src + i), x1 = load(src + i + kLanes);
        const Pack x2 = load(src + i + 2 * kLanes), x3 = load(src + i + 3 * kLanes);
        Store(dst + i, vectorOp(x0));
        Store(dst + i + kLanes, vectorOp(x1));
        Store(dst + i + 2 * kLanes, vectorOp(x2));
        Store(dst + i + 3 * kLanes, vectorOp(x3));
    }
    for (; i + kLanes <= n; i += kLanes)
        Store(dst + i, vectorOp(load(src + i)));
    for (; i < n; ++i)
        dst[i] = scalarOp(src[i]);
}

// From YVectorBodies::kStreamedFloats on (arrays in the L2 cache, where both loads run
// alike, and beyond it, where the halves stream faster) the packs are loaded in halves.
template <typename VectorOp, typename ScalarOp>
inline void Unary(const float* src, float* dst, int n, VectorOp vectorOp, ScalarOp scalarOp)
{
    if (kHalvesStreamFaster && n >= YVectorBodies::kStreamedFloats)
        UnaryLoop(src, dst, n, LoadHalves, vectorOp, scalarOp);
    else
        UnaryLoop(src, dst, n, LoadWhole, vectorOp, scalarOp);
}

template <typename LoadOp, typename VectorOp, typename ScalarOp>
inline void BinaryLoop(const float* a, const float* b, float* dst, int n, LoadOp load, VectorOp vectorOp,
                       ScalarOp scalarOp)
{
    int i = 0;
    for (; i + 4 * kLanes <= n; i += 4 * kLanes)
    {
        const Pack a0 = load(a + i), a1 = load(a + i + kLanes), a2 = load(a + i + 2 * kLanes), a3 = load(a + i + 3 * kLanes);
        const Pack b0 = load(b + i), b1 = load(b + i + kLanes), b2 = load(b + i + 2 * kLanes), b3 = load(b + i + 3 * kLanes);
        Store(dst + i, vectorOp(a0, b0));
        Store(dst + i + kLanes, vectorOp(a1, b1));
        Store(dst + i + 2 * kLanes, vectorOp(a2, b2));
        Store(dst + i + 3 * kLanes, vectorOp(a3, b3));
    }
    for (; i + kLanes <= n; i += kLanes)
        Store(dst + i, vectorOp(load(a + i), load(b + i)));
    for (; i < n; ++i)
        dst[i] = scalarOp(a[i], b[i]);
}

// From YVectorBodies::kStreamedFloats on (arrays in the L2 cache, where both loads run
// alike, and beyond it, where the halves stream faster) the packs are loaded in halves.
template <typename VectorOp, typename ScalarOp>
inline void Binary(const float* a, const float* b, float* dst, int n, VectorOp vectorOp, ScalarOp scalarOp)
{
    if (kHalvesStreamFaster && n >= YVectorBodies::kStreamedFloats)
        BinaryLoop(a, b, dst, n, LoadHalves, vectorOp, scalarOp);
    else
        BinaryLoop(a, b, dst, n, LoadWhole, vectorOp, scalarOp);
}

// Folds the array into four packs with vectorOp, then the packs and their lanes with
// vectorOp too, and the tail with scalarOp; start is the value of an empty fold.
// vectorOp must therefore also combine two partial results (add, min and max do; so
// does the maximum of absolute values, whose partial results are not negative).
template <typename VectorOp, typename ScalarOp>
inline float Fold(const float* src, int n, Pack start, VectorOp vectorOp, ScalarOp scalarOp)
{
    Pack r0 = start, r1 = start, r2 = start, r3 = start;
    int i = 0;
    for (; i + 4 * kLanes <= n; i += 4 * kLanes)
    {
        r0 = vectorOp(r0, Load(src + i));
        r1 = vectorOp(r1, Load(src + i + kLanes));
        r2 = vectorOp(r2, Load(src + i + 2 * kLanes));
        r3 = vectorOp(r3, Load(src + i + 3 * kLanes));
    }
    for (; i + kLanes <= n; i += kLanes)
        r0 = vectorOp(r0, Load(src + i));
    float result = ReduceLanes(vectorOp(vectorOp(r0, r1), vectorOp(r2, r3)), vectorOp);
    for (; i < n; ++i)
        result = scalarOp(result, src[i]);
    return result;
}

void SetBody(float value, float* dst, int n)
{
    const Pack v = Splat(value);
    int i = 0;
    for (; i + 4 * kLanes <= n; i += 4 * kLanes)
    {
        Store(dst + i, v);
        Store(dst + i + kLanes, v);
        Store(dst + i + 2 * kLanes, v);
        Store(dst + i + 3 * kLanes, v);
    }
    for (; i + kLanes <= n; i += kLanes)
        Store(dst + i, v);
    for (; i < n; ++i)
        dst[i] = value;
}

void AddBody(const float* a, const float* b, float* dst, int n)
{
    Binary(a, b, dst, n, [](Pack x, Pack y) { return x + y; }, [](float x, float y) { return x + y; });
}

void SubtractBody(const float* a, const float* b, float* dst, int n)
{
    Binary(a, b, dst, n, [](Pack x, Pack y) { return x - y; }, [](float x, float y) { return x - y; });
}

void MultiplyBody(const float* a, const float* b, float* dst, int n)
{
    Binary(a, b, dst, n, [](Pack x, Pack y) { return x * y; }, [](float x, float y) { return x * y; });
}

void DivideBody(const float* a, const float* b, float* dst, int n)
{
    Binary(a, b, dst, n, [](Pack x, Pack y) { return x / y; }, [](float x, float y) { return x / y; });
}

void MaxEveryBody(const float* a, const float* b, float* dst, int n)
{
    Binary(a, b, dst, n, MaxOf, MaxOf);
}

void AddConstantBody(const float* src, float k, float* dst, int n)
{
    const Pack kk = Splat(k);
    Unary(src, dst, n, [kk](Pack x) { return x + kk; }, [k](float x) { return x + k; });
}

void MultiplyByConstantBody(const float* src, float k, float* dst, int n)
{
    const Pack kk = Splat(k);
    Unary(src, dst, n, [kk](Pack x) { return x * kk; }, [k](float x) { return x * k; });
}

// dst += a * b, the product rounded before the addition at every level. All operands of
// a block are loaded before its results are stored.
void AddProductBody(const float* a, const float* b, float* dst, int n)
{
    int i = 0;
    for (; i + 4 * kLanes <= n; i += 4 * kLanes)
    {
        const Pack p0 = Load(a + i) * Load(b + i);
        const Pack p1 = Load(a + i + kLanes) * Load(b + i + kLanes);
        const Pack p2 = Load(a + i + 2 * kLanes) * Load(b + i + 2 * kLanes);
        const Pack p3 = Load(a + i + 3 * kLanes) * Load(b + i + 3 * kLanes);
        const Pack d0 = Load(dst + i), d1 = Load(dst + i + kLanes);
        const Pack d2 = Load(dst + i + 2 * kLanes), d3 = Load(dst + i + 3 * kLanes);
        Store(dst + i, d0 + p0);
        Store(dst + i + kLanes, d1 + p1);
        Store(dst + i + 2 * kLanes, d2 + p2);
        Store(dst + i + 3 * kLanes, d3 + p3);
    }
    for (; i + kLanes <= n; i += kLanes)
    {
        const Pack p = Load(a + i) * Load(b + i);
        Store(dst + i, Load(dst + i) + p);
    }
    for (; i < n; ++i)
    {
        const float product = a[i] * b[i];
        dst[i] += product;
    }
}

void SquareBody(const float* src, float* dst, int n)
{
    Unary(src, dst, n, [](Pack x) { return x * x; }, [](float x) { return x * x; });
}

void SquareRootBody(const float* src, float* dst, int n)
{
    Unary(src, dst, n, SqrtOf, SqrtOf);
}

void AbsBody(const float* src, float* dst, int n)
{
    Unary(src, dst, n, AbsOf, AbsOf);
}

void ThresholdBelowBody(const float* src, float* dst, int n, float level)
{
    const Pack lo = Splat(level);
    Unary(src, dst, n, [lo](Pack x) { return Max(lo, x); }, [level](float x) { return Max(level, x); });
}

void ClampBody(const float* src, float* dst, int n, float low, float high)
{
    const Pack lo = Splat(low), hi = Splat(high);
    Unary(
        src, dst, n, [lo, hi](Pack x) { return Max(Min(x, hi), lo); },
        [low, high](float x) { return Max(Min(x, high), low); });
}

float SumBody(const float* src, int n)
{
    return Fold(src, n, Splat(0.0f), [](Pack x, Pack y) { return x + y; }, [](float x, float y) { return x + y; });
}

// The accurate sum: every addition in double precision.
double SumAccurateBody(const float* src, int n)
{
    DoublePack s0 = ZeroDoubles(), s1 = ZeroDoubles();
    int i = 0;
    for (; i + 2 * kDoubleLanes <= n; i += 2 * kDoubleLanes)
    {
        s0 += LoadDoubles(src + i);
        s1 += LoadDoubles(src + i + kDoubleLanes);
    }
    double sum = AddLanes(s0 + s1);
    for (; i < n; ++i)
        sum += double(src[i]);
    return sum;
}

// The dot product with products and sums in double precision.
double DotProductBody(const float* a, const float* b, int n)
{
    DoublePack s0 = ZeroDoubles(), s1 = ZeroDoubles();
    int i = 0;
    for (; i + 2 * kDoubleLanes <= n; i += 2 * kDoubleLanes)
    {
        s0 += LoadDoubles(a + i) * LoadDoubles(b + i);
        s1 += LoadDoubles(a + i + kDoubleLanes) * LoadDoubles(b + i + kDoubleLanes);
    }
    double sum = AddLanes(s0 + s1);
    for (; i < n; ++i)
        sum += double(a[i]) * double(b[i]);
    return sum;
}

float MaxBody(const float* src, int n)
{
    return n > 0 ? Fold(src, n, Splat(src[0]), MaxOf, MaxOf) : 0.0f;
}

float MinBody(const float* src, int n)
{
    return n > 0 ? Fold(src, n, Splat(src[0]), MinOf, MinOf) : 0.0f;
}

float MaxAbsBody(const float* src, int n)
{
    return Fold(
        src, n, Splat(0.0f), [](Pack r, Pack x) { return Max(r, Abs(x)); },
        [](float r, float x) { return Max(r, Abs(x)); });
}

void MinMaxBody(const float* src, int n, float* min, float* max)
{
    if (n <= 0)
    {
        *min = *max = 0.0f;
        return;
    }
    Pack lo0 = Splat(src[0]), lo1 = lo0, hi0 = lo0, hi1 = lo0;
    int i = 0;
    for (; i + 2 * kLanes <= n; i += 2 * kLanes)
    {
        const Pack x0 = Load(src + i), x1 = Load(src + i + kLanes);
        lo0 = Min(lo0, x0);
        hi0 = Max(hi0, x0);
        lo1 = Min(lo1, x1);
        hi1 = Max(hi1, x1);
    }
    float lowest = ReduceLanes(Min(lo0, lo1), MinOf);
    float highest = ReduceLanes(Max(hi0, hi1), MaxOf);
    for (; i < n; ++i)
    {
        lowest = Min(lowest, src[i]);
        highest = Max(highest, src[i]);
    }
    *min = lowest;
    *max = highest;
}

// The first index whose element equals the value, or -1.
int IndexOfBody(const float* src, int n, float value)
{
    const Pack v = Splat(value);
    int i = 0;
    for (; i + kLanes <= n; i += kLanes)
    {
        const unsigned mask = EqualMask(Load(src + i), v);
        if (mask)
            return i + __builtin_ctz(mask);
    }
    for (; i < n; ++i)
    {
        if (src[i] == value)
            return i;
    }
    return -1;
}

void MultiplyComplexBody(const float* a, const float* b, float* dst, int n)
{
    if (n <= 0)
        return;
    const int64_t floats = 2 * int64_t(n);
    int64_t i = 0;
    for (; i + 2 * kLanes <= floats; i += 2 * kLanes)
    {
        const Pack p0 = ComplexProduct(Load(a + i), Load(b + i));
        const Pack p1 = ComplexProduct(Load(a + i + kLanes), Load(b + i + kLanes));
        Store(dst + i, p0);
        Store(dst + i + kLanes, p1);
    }
    for (; i + kLanes <= floats; i += kLanes)
        Store(dst + i, ComplexProduct(Load(a + i), Load(b + i)));
    for (; i < floats; i += 2)
        ComplexProduct(a + i, b + i, dst + i);
}

// dst + a * b over interleaved pairs, each product rounded as MultiplyComplexBody's, then
// added: the bits of that product followed by an addition.
void AddComplexProductBody(const float* a, const float* b, float* dst, int n)
{
    if (n <= 0)
        return;
    const int64_t floats = 2 * int64_t(n);
    int64_t i = 0;
    for (; i + 2 * kLanes <= floats; i += 2 * kLanes)
    {
        const Pack p0 = ComplexProduct(Load(a + i), Load(b + i));
        const Pack p1 = ComplexProduct(Load(a + i + kLanes), Load(b + i + kLanes));
        Store(dst + i, Load(dst + i) + p0);
        Store(dst + i + kLanes, Load(dst + i + kLanes) + p1);
    }
    for (; i + kLanes <= floats; i += kLanes)
        Store(dst + i, Load(dst + i) + ComplexProduct(Load(a + i), Load(b + i)));
    for (; i < floats; i += 2)
    {
        float product[2];
        ComplexProduct(a + i, b + i, product);
        dst[i] += product[0];
        dst[i + 1] += product[1];
    }
}

// The magnitudes of interleaved pairs, sqrt(re^2 + im^2) in double rounded to float: the
// squares of floats are exact in double, so their sum rounds once, fused or not, and a
// pack gives the bits of one pair at a time.
void MagnitudeBody(const float* pairs, float* dst, int n)
{
    int i = 0;
    for (; i + kLanes <= n; i += kLanes)
    {
        Pack re, im;
        Deinterleave(Load(pairs + 2 * i), Load(pairs + 2 * i + kLanes), re, im);
        float parts[2 * kLanes];
        Store(parts, re);
        Store(parts + kLanes, im);
        const auto half = [&](int from) {
            const DoublePack x = LoadDoubles(parts + from), y = LoadDoubles(parts + kLanes + from);
            return Sqrt(x * x + y * y);
        };
        Store(dst + i, ToFloats(half(0), half(kDoubleLanes)));
    }
    for (; i < n; ++i)
    {
        const double re = pairs[2 * i], im = pairs[2 * i + 1];
        dst[i] = float(Sqrt(re * re + im * im));
    }
}

// atan2 of a pack of pairs. The smaller of |re| and |im| over the larger is a in [0, 1];
// atan(a) by the Cephes single-precision polynomial after reducing a above tan(pi/8) to
// (a - 1) / (a + 1) plus pi/4; then pi/2 - r where |im| > |re|, pi - r where re has its
// sign bit set (so -0 gives pi as atan2 does), and the sign of im. Within 2 float steps at
// pi of atan2f. usable gets the lanes' bits set where the larger part is above zero and
// finite: the others hold no phase. No operation is fused, so every body gives the same bits.
inline Pack PhaseOfPairs(Pack re, Pack im, unsigned& usable)
{
    const Pack x = Abs(re), y = Abs(im);
    const Pack large = Max(x, y);
    usable = SignBits(Greater(large, Splat(0.0f))) &
             SignBits(Greater(Splat(std::numeric_limits<float>::infinity()), large));
    const Pack one = Splat(1.0f);
    const Pack a = Min(x, y) / large;
    const Pack reduced = Greater(a, Splat(0.4142135679721832f));
    const Pack z = SelectWhereSign(reduced, (a - one) / (a + one), a);
    const Pack zz = z * z;
    Pack polynomial = Splat(0.0805374449538f) * zz + Splat(-0.138776856032f);
    polynomial = polynomial * zz + Splat(0.199777106478f);
    polynomial = polynomial * zz + Splat(-0.333329491539f);
    Pack r = polynomial * zz * z + z;
    r = r + SelectWhereSign(reduced, Splat(std::numbers::pi_v<float> / 4), Splat(0.0f));
    r = SelectWhereSign(Greater(y, x), Splat(std::numbers::pi_v<float> / 2) - r, r);
    r = SelectWhereSign(re, Splat(std::numbers::pi_v<float>) - r, r);
    return WithSignOf(r, im);
}

// The phases of interleaved pairs, a pack at a time. A group of four pairs (counted from the
// first) holding a pair without a polynomial phase goes to std::atan2 whole, as do the pairs
// after the last whole group: the groups, not the pack width, decide, so every body gives
// the same bits.
void PhaseBody(const float* pairs, float* dst, int n)
{
    const auto exactly = [pairs, dst](int from, int to) {
        for (int k = from; k < to; ++k)
            dst[k] = std::atan2(pairs[2 * k + 1], pairs[2 * k]);
    };
    // The groups of the count pairs from first whose lanes were not all usable.
    const auto redoGroups = [&exactly](unsigned usable, int first, int count) {
        for (int g = 0; 4 * g < count; ++g)
            if (((usable >> (4 * g)) & 15) != 15)
                exactly(first + 4 * g, first + 4 * g + 4);
    };
    const auto phases = [](const float* in, float* out) {
        Pack re, im;
        Deinterleave(Load(in), Load(in + kLanes), re, im);
        unsigned usable;
        Store(out, PhaseOfPairs(re, im, usable));
        return usable;
    };
    const int grouped = n > 0 ? n - n % 4 : 0;
    int i = 0;
    for (; i + kLanes <= grouped; i += kLanes)
        redoGroups(phases(pairs + 2 * i, dst + i), i, kLanes);
    if (i < grouped)
    {
        // The last groups, fewer than a pack, through a pack of ones.
        float in[2 * kLanes], out[kLanes];
        std::fill(in, in + 2 * kLanes, 1.0f);
        std::copy(pairs + 2 * i, pairs + 2 * grouped, in);
        const unsigned usable = phases(in, out);
        std::copy(out, out + (grouped - i), dst + i);
        redoGroups(usable, i, grouped - i);
    }
    exactly(grouped, n);
}

constexpr YVectorBodies kBodies = {
    SetBody,       AddBody,        SubtractBody,       MultiplyBody,    DivideBody, MaxEveryBody, AddConstantBody,
    MultiplyByConstantBody, AddProductBody, SquareBody, SquareRootBody, AbsBody, ThresholdBelowBody, ClampBody,    SumBody,
    SumAccurateBody, DotProductBody, MaxBody,           MinBody,         MaxAbsBody, MinMaxBody,   IndexOfBody,
    MultiplyComplexBody, AddComplexProductBody, MagnitudeBody, PhaseBody,
};
} // namespace
