#include "simd/YFloatKernels.h"
#include "simd/YFloatKernelBodies.h"

#include "YKernelReference.h"

#include "platform/YVector.h"

#include <functional>
#include <iterator>
#include <limits>

using namespace kernel_reference;

namespace
{
constexpr int kGuard = 5;
constexpr int kRampBlock[] = {8, 32, 64};
constexpr int kTwoRampBlock[] = {4, 16, 64};

// Two destinations and four sources of count + kGuard random values each; the guard
// values past the count must come out untouched.
struct Arrays
{
    explicit Arrays(int n)
        : d1(RandomSamples(n + kGuard, 1)), d2(RandomSamples(n + kGuard, 2)), a(RandomSamples(n + kGuard, 3)),
          b(RandomSamples(n + kGuard, 4)), t(RandomSamples(n + kGuard, 5, 0.0f, 1.0f)), w(RandomSamples(n + kGuard, 6))
    {
    }
    std::vector<float> d1, d2, a, b, t, w;
};

int RampBlock() { return kRampBlock[int(Body())]; }

float Ramp(int i, int n, double start, double step, int block = 0)
{
    return float(RampAt(i, n, start, step, block ? block : RampBlock(), Lanes()));
}

// The value a ramp kernel returns: the scalar accumulator after the last element.
double RampEnd(int n, double start, double step)
{
    return n <= 0 ? start : RampAt(n, n, start, step, RampBlock(), Lanes());
}

struct Case
{
    const char* name;
    std::function<double(Arrays&, int)> kernel;    // runs the kernel, returns its result (0 when none)
    std::function<double(Arrays&, int)> reference; // the same on the arrays, element by element
};

constexpr double kStart = 0.37, kStep = -0.0123;

const Case kCases[] = {
    {"NegateSamples", [](Arrays& x, int n) { NegateSamples(x.d1.data(), n); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = -x.d1[i]; return 0.0; }},
    {"FillRamp", [](Arrays& x, int n) { return FillRamp(x.d1.data(), n, kStart, kStep); },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Ramp(i, n, kStart, kStep); return RampEnd(n, kStart, kStep); }},
    {"FractionalPart", [](Arrays& x, int n) { FractionalPart(x.d1.data(), x.a.data(), n); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = x.a[i] - std::floor(x.a[i]); return 0.0; }},
    {"SubtractFromConstant", [](Arrays& x, int n) { SubtractFromConstant(x.d1.data(), x.a.data(), n, 0.75f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = 0.75f - x.a[i]; return 0.0; }},
    {"ClampSamples", [](Arrays& x, int n) { ClampSamples(x.d1.data(), x.a.data(), n, -0.5f, 1.25f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = std::max(std::min(x.a[i], 1.25f), -0.5f); return 0.0; }},
    {"LimitSamples", [](Arrays& x, int n) { LimitSamples(x.d1.data(), n, 0.75f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = std::max(std::min(x.d1[i], 0.75f), -0.75f); return 0.0; }},
    {"LimitSamplesPeak", [](Arrays& x, int n) { return double(LimitSamplesPeak(x.d1.data(), n, 0.75f)); },
     [](Arrays& x, int n) {
         float peak = 0.0f;
         for (int i = 0; i < n; ++i)
         {
             x.d1[i] = std::max(std::min(x.d1[i], 0.75f), -0.75f);
             peak = std::max(peak, std::fabs(x.d1[i]));
         }
         return double(peak);
     }},
    {"MultiplyByRamp", [](Arrays& x, int n) { return MultiplyByRamp(x.d1.data(), x.a.data(), n, kStart, kStep); },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Ramp(i, n, kStart, kStep) * x.a[i]; return RampEnd(n, kStart, kStep); }},
    {"AddScaled", [](Arrays& x, int n) { AddScaled(x.d1.data(), x.a.data(), n, 0.3f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Fma(x.a[i], 0.3f, x.d1[i]); return 0.0; }},
    {"AddScaledByRamp", [](Arrays& x, int n) { AddScaledByRamp(x.d1.data(), x.a.data(), n, kStart, kStep); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Fma(Ramp(i, n, kStart, kStep), x.a[i], x.d1[i]); return 0.0; }},
    {"OffsetThenScale", [](Arrays& x, int n) { OffsetThenScale(x.d1.data(), x.a.data(), n, 0.1f, 3.0f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = (x.a[i] + 0.1f) * 3.0f; return 0.0; }},
    {"OffsetScaleClamp", [](Arrays& x, int n) { OffsetScaleClamp(x.d1.data(), x.a.data(), n, 0.1f, 3.0f, -1.0f, 2.0f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = std::max(std::min((x.a[i] + 0.1f) * 3.0f, 2.0f), -1.0f); return 0.0; }},
    {"ScaleThenOffset", [](Arrays& x, int n) { ScaleThenOffset(x.d1.data(), x.a.data(), n, 0.7f, 0.2f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Fma(x.a[i], 0.7f, 0.2f); return 0.0; }},
    {"OffsetIntoRoot", [](Arrays& x, int n) { OffsetIntoRoot(x.d1.data(), x.t.data(), n, 0.1f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) { x.t[i] += 0.1f; x.d1[i] = std::sqrt(x.t[i]); } return 0.0; }},
    {"SquareRatioScaleOffset", [](Arrays& x, int n) { SquareRatioScaleOffset(x.d1.data(), x.a.data(), x.t.data(), n, 0.7f, 0.2f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Fma(x.a[i] * x.a[i] / x.t[i], 0.7f, 0.2f); return 0.0; }},
    {"ScaleIntoTwo", [](Arrays& x, int n) { ScaleIntoTwo(x.d1.data(), x.d2.data(), x.a.data(), n, 1.7f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = x.d2[i] = x.a[i] * 1.7f; return 0.0; }},
    {"AddScaledIntoTwo", [](Arrays& x, int n) { AddScaledIntoTwo(x.d1.data(), x.d2.data(), x.a.data(), n, 1.7f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) { const float p = x.a[i] * 1.7f; x.d1[i] += p; x.d2[i] += p; } return 0.0; }},
    {"MultiplyIntoTwo", [](Arrays& x, int n) { MultiplyIntoTwo(x.d1.data(), x.d2.data(), x.a.data(), x.b.data(), n); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = x.d2[i] = x.a[i] * x.b[i]; return 0.0; }},
    {"AddProductIntoTwo", [](Arrays& x, int n) { AddProductIntoTwo(x.d1.data(), x.d2.data(), x.a.data(), x.b.data(), n); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) { const float p = x.a[i] * x.b[i]; x.d1[i] += p; x.d2[i] += p; } return 0.0; }},
    {"MultiplyScaled", [](Arrays& x, int n) { MultiplyScaled(x.d1.data(), x.a.data(), x.b.data(), n, 0.9f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = (x.a[i] * 0.9f) * x.b[i]; return 0.0; }},
    {"AddMultiplyScaled", [](Arrays& x, int n) { AddMultiplyScaled(x.d1.data(), x.a.data(), x.b.data(), n, 0.9f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Fma(x.a[i] * 0.9f, x.b[i], x.d1[i]); return 0.0; }},
    {"WeightedSum", [](Arrays& x, int n) { WeightedSum(x.d1.data(), x.a.data(), x.b.data(), n, 0.3f, -1.1f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Fma(x.b[i], -1.1f, x.a[i] * 0.3f); return 0.0; }},
    {"BlendInPlace", [](Arrays& x, int n) { BlendInPlace(x.d1.data(), x.a.data(), n, 0.6f, 0.4f); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Fma(x.a[i], 0.4f, x.d1[i] * 0.6f); return 0.0; }},
    {"BlendInPlaceByArrays", [](Arrays& x, int n) { BlendInPlaceByArrays(x.d1.data(), x.a.data(), n, x.t.data(), x.w.data()); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Fma(x.a[i], x.w[i], x.d1[i] * x.t[i]); return 0.0; }},
    {"WeightedSumByRamps",
     [](Arrays& x, int n) { WeightedSumByRamps(x.d1.data(), x.a.data(), x.b.data(), n, kStart, kStep, 1.5, 0.031); return 0.0; },
     [](Arrays& x, int n) {
         const int block = kTwoRampBlock[int(Body())];
         for (int i = 0; i < n; ++i)
             x.d1[i] = Fma(x.b[i], Ramp(i, n, 1.5, 0.031, block), x.a[i] * Ramp(i, n, kStart, kStep, block));
         return 0.0;
     }},
    {"InterpolateArrays", [](Arrays& x, int n) { InterpolateArrays(x.d1.data(), x.a.data(), x.b.data(), n, x.t.data()); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] = Fma(x.b[i] - x.a[i], x.t[i], x.a[i]); return 0.0; }},
    {"AddArrays", [](Arrays& x, int n) { AddArrays(x.d1.data(), x.a.data(), n); return 0.0; },
     [](Arrays& x, int n) { for (int i = 0; i < n; ++i) x.d1[i] += x.a[i]; return 0.0; }},
};
} // namespace

// Every kernel against its scalar formula, bit for bit at the running level (the fused
// steps and the ramps' lane layout as that level has them), for every block and tail
// split; counts of 0 or less and the elements past the count stay untouched.
TEST(FloatKernels, MatchTheirScalarFormulasForEveryBlockSplit)
{
    for (const Case& c : kCases)
        for (int n : Counts())
        {
            Arrays actual(n), expected(n);
            const double result = c.kernel(actual, n), expectedResult = c.reference(expected, n);
            EXPECT_EQ(Bits(result), Bits(expectedResult)) << c.name << " n " << n;
            for (auto member : {&Arrays::d1, &Arrays::d2, &Arrays::a, &Arrays::b, &Arrays::t, &Arrays::w})
                EXPECT_TRUE(SameBits(actual.*member, expected.*member)) << c.name << " n " << n;
        }
}

TEST(FloatKernels, WorkInPlace)
{
    for (int n : {7, 40, 100})
    {
        std::vector<float> x = RandomSamples(n, 9), expected = x;
        AddScaled(x.data(), x.data(), n, 0.25f);
        for (float& e : expected)
            e = Fma(e, 0.25f, e);
        EXPECT_TRUE(SameBits(x, expected)) << n;

        // The source is the second destination: both get the scaled input.
        std::vector<float> first(static_cast<size_t>(n)), second = RandomSamples(n, 10), scaled = second;
        for (float& e : scaled)
            e *= 3.0f;
        ScaleIntoTwo(first.data(), second.data(), second.data(), n, 3.0f);
        EXPECT_TRUE(SameBits(first, scaled)) << n;
        EXPECT_TRUE(SameBits(second, scaled)) << n;
    }
}

// The fused passes of the dynamics gain give the bits of the passes they stand for, in
// place as the gain runs them, edge values included (a level of 0, tiny and huge ones,
// infinities and NaN).
TEST(FloatKernels, FusedGainPassesGiveTheSeparatePassesBits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (int n : Counts())
    {
        std::vector<float> level = RandomSamples(n + kGuard, 11, 0.0f, 4.0f), curve = RandomSamples(n + kGuard, 12);
        const float edges[] = {0.0f, -0.0f, 1e-30f, 3e38f, inf, nan, -1.0f};
        for (int i = 0; i < n && i < int(std::size(edges)); ++i)
            level[size_t(i)] = edges[i];
        std::vector<float> fusedLevel = level, fusedRoot(size_t(n) + kGuard, 5.0f), root = fusedRoot;
        OffsetIntoRoot(fusedRoot.data(), fusedLevel.data(), n, 1e-9f);
        YVector::AddConstant(1e-9f, level.data(), n);
        YVector::SquareRoot(level.data(), root.data(), n);
        EXPECT_TRUE(SameBits(fusedLevel, level)) << n;
        EXPECT_TRUE(SameBits(fusedRoot, root)) << n;

        std::vector<float> gain = level, d = curve;
        SquareRatioScaleOffset(gain.data(), curve.data(), gain.data(), n, 0.6f, 0.4f);
        YVector::Square(d.data(), d.data(), n);
        YVector::Divide(d.data(), level.data(), level.data(), n);
        ScaleThenOffset(level.data(), level.data(), n, 0.6f, 0.4f);
        EXPECT_TRUE(SameBits(gain, level)) << n;

        // The gain applied in the same pass: each channel as the gain times its audio, in
        // place or into outputs of its own, the guard values past the count untouched.
        const std::vector<float> levels = RandomSamples(n + kGuard, 13, 0.0f, 4.0f);
        for (int channels : {1, 2, 3})
            for (bool inPlace : {false, true})
            {
                std::vector<std::vector<float>> audio, out, expected;
                float* dst[3];
                const float* src[3];
                std::vector<float> ownGain = levels;
                SquareRatioScaleOffset(ownGain.data(), curve.data(), ownGain.data(), n, 0.6f, 0.4f);
                for (int c = 0; c < channels; ++c)
                {
                    audio.push_back(RandomSamples(n + kGuard, 20 + c));
                    out.push_back(RandomSamples(n + kGuard, 30 + c));
                    expected.push_back(inPlace ? audio.back() : out.back());
                    YVector::Multiply(audio.back().data(), ownGain.data(), expected.back().data(), n);
                }
                for (int c = 0; c < channels; ++c)
                {
                    dst[c] = inPlace ? audio[size_t(c)].data() : out[size_t(c)].data();
                    src[c] = audio[size_t(c)].data();
                }
                SquareRatioScaleOffsetApplied(dst, src, channels, curve.data(), levels.data(), n, 0.6f, 0.4f);
                for (int c = 0; c < channels; ++c)
                    EXPECT_TRUE(SameBits(inPlace ? audio[size_t(c)] : out[size_t(c)], expected[size_t(c)]))
                        << n << " samples, " << channels << " channels, channel " << c << (inPlace ? " in place" : "");
            }
    }
}

TEST(FloatKernels, EdgeCases)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

    // The silence test: threshold 0 passes any number, never a NaN, and nothing passes a
    // NaN threshold; the first call already answers.
    const float someNumber[] = {nan, nan, -0.0f, nan};
    const float onlyNaN[] = {nan, nan, nan};
    const float loud[] = {0.1f, -0.6f, 0.2f};
    EXPECT_TRUE(AnyAbsAtLeast(someNumber, 4, 0.0f));
    EXPECT_FALSE(AnyAbsAtLeast(onlyNaN, 3, 0.0f));
    EXPECT_FALSE(AnyAbsAtLeast(loud, 3, nan));
    EXPECT_TRUE(AnyAbsAtLeast(loud, 3, 0.5f));
    EXPECT_FALSE(AnyAbsAtLeast(loud, 3, 0.7f));
    EXPECT_FALSE(AnyAbsAtLeast(loud, 0, 0.0f));
    EXPECT_FALSE(AnyAbsAtLeast(loud, -1, 0.0f));

    float ramp[3];
    EXPECT_EQ(FillRamp(ramp, 3, 1.0, 0.5), 2.5);
    EXPECT_EQ(ramp[0], 1.0f);
    EXPECT_EQ(ramp[1], 1.5f);
    EXPECT_EQ(ramp[2], 2.0f);
    EXPECT_EQ(FillRamp(ramp, 0, 1.25, 0.5), 1.25);
    EXPECT_EQ(MultiplyByRamp(ramp, ramp, -2, 1.25, 0.5), 1.25);
    std::vector<float> many(128);
    EXPECT_EQ(FillRamp(many.data(), 128, 0.0, 0.25), 32.0);

    // Clamps: low above high gives low; a NaN gives the bound at every level and in every
    // position (vector block or tail).
    for (int n : {3, 8, 64, 67})
    {
        std::vector<float> in = RandomSamples(n, 11), out(static_cast<size_t>(n));
        in[0] = nan;
        in[size_t(n - 1)] = nan;
        ClampSamples(out.data(), in.data(), n, 1.0f, 0.0f);
        for (float v : out)
            EXPECT_EQ(v, 1.0f);
        ClampSamples(out.data(), in.data(), n, -1.0f, 1.0f);
        EXPECT_EQ(out[0], 1.0f);
        EXPECT_EQ(out[size_t(n - 1)], 1.0f);
        OffsetScaleClamp(out.data(), in.data(), n, 0.5f, 2.0f, -0.25f, 0.75f);
        EXPECT_EQ(out[0], 0.75f);
        EXPECT_EQ(out[size_t(n - 1)], 0.75f);
        OffsetScaleClamp(out.data(), in.data(), n, 0.5f, 2.0f, 2.0f, 0.75f);
        EXPECT_EQ(out[0], 2.0f);
    }

    // A NaN or an infinity anywhere is found, in a vector block or the tail; finite
    // extremes are not (83 and 150 also reach the single packs after the runs of four).
    for (int n : {1, 8, 64, 67, 83, 150})
        for (float bad : {nan, inf, -inf})
            for (int at : {0, n / 2, n - 1})
            {
                std::vector<float> samples = RandomSamples(n, 13);
                samples[0] = std::numeric_limits<float>::max();
                if (n > 1)
                    samples[1] = -std::numeric_limits<float>::max();
                EXPECT_FALSE(AnyNotFinite(samples.data(), n)) << n;
                samples[size_t(at)] = bad;
                EXPECT_TRUE(AnyNotFinite(samples.data(), n)) << n << " at " << at;
                EXPECT_FALSE(AnyNotFinite(samples.data(), at)) << n << " before " << at;
            }

    // The output limit: NaN and infinities become silence in the vector blocks and the
    // tail alike, the rest is clamped, a negative zero stays.
    for (int n : {3, 8, 64, 67})
    {
        std::vector<float> samples = RandomSamples(n, 12);
        const size_t last = size_t(n - 1), middle = size_t(n / 2);
        samples[0] = nan;
        samples[1] = inf;
        samples[middle] = -inf;
        samples[last] = -0.0f;
        if (n > 3)
            samples[2] = -7.0f;
        std::vector<float> withPeak = samples;
        LimitSamples(samples.data(), n, 0.5f);
        // The peak form limits alike and reports the clamped extreme, never a NaN's.
        const float peak = LimitSamplesPeak(withPeak.data(), n, 0.5f);
        EXPECT_TRUE(SameBits(withPeak, samples)) << n;
        EXPECT_EQ(peak, n > 3 ? 0.5f : 0.0f) << n;
        EXPECT_EQ(samples[0], 0.0f) << n;
        EXPECT_EQ(samples[1], 0.0f) << n;
        EXPECT_EQ(samples[middle], 0.0f) << n;
        EXPECT_TRUE(samples[last] == 0.0f && std::signbit(samples[last])) << n;
        if (n > 3)
        {
            EXPECT_EQ(samples[2], -0.5f) << n;
        }
        for (float v : samples)
            EXPECT_TRUE(v >= -0.5f && v <= 0.5f) << n;
    }

    const float fractionsIn[] = {-0.25f, 16777216.0f, 2.75f, -3.0f, -1e-9f};
    float fractions[5];
    FractionalPart(fractions, fractionsIn, 5);
    EXPECT_EQ(fractions[0], 0.75f);
    EXPECT_EQ(fractions[1], 0.0f);
    EXPECT_EQ(fractions[2], 0.75f);
    EXPECT_EQ(fractions[3], 0.0f);
    EXPECT_EQ(fractions[4], 1.0f); // a tiny negative rounds up to exactly 1

    float signs[] = {0.0f, -inf, nan, 2.0f};
    NegateSamples(signs, 4);
    EXPECT_TRUE(std::signbit(signs[0]));
    EXPECT_EQ(signs[1], inf);
    EXPECT_TRUE(std::signbit(signs[2]) && std::isnan(signs[2]));
    EXPECT_EQ(signs[3], -2.0f);
}

// The input check finds one sample that is not a number or infinite wherever the block
// starts against the packs' boundaries, at any place in the block (its ends, the packs
// straddling a boundary, the tail), and nothing in a block of finite extremes, tiny
// values and zeros of either sign; the samples around the block never count.
TEST(FloatKernels, AnyNotFiniteFindsABadSampleAtAnyStartAndPlace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float finite[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -0.0f, 0.0f,
                            std::numeric_limits<float>::denorm_min(), -1e-40f, 1e30f};
    // Every body the processor runs, called directly, and the dispatched call.
    const struct
    {
        const char* name;
        YSimdBody body;
        decltype(&::AnyNotFinite) check;
    } bodies[] = {{"SSE2", YSimdBody::Sse2, YSimdSse2::AnyNotFinite},
                  {"AVX2", YSimdBody::Avx2, YSimdAvx2::AnyNotFinite},
                  {"AVX-512", YSimdBody::Avx512, YSimdAvx512::AnyNotFinite},
                  {"dispatched", YSimdBody::Sse2, ::AnyNotFinite}};
    std::vector<float> buffer(600 + 32);
    for (const auto& body : bodies)
    {
        if (int(body.body) > int(Body()))
            continue;
        SCOPED_TRACE(body.name);
        for (int offset = 0; offset < 16; ++offset)
            for (int n : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 64, 65, 67, 83, 120, 127, 150, 512})
            {
                buffer.assign(buffer.size(), nan);
                float* samples = buffer.data() + 16 + offset;
                for (int i = 0; i < n; ++i)
                    samples[i] = i % 3 ? finite[size_t(i) % std::size(finite)] : 0.25f * float(i % 5) - 0.5f;
                EXPECT_FALSE(body.check(samples, n)) << "offset " << offset << " n " << n;
                for (int at = 0; at < n; ++at)
                    for (float bad : {nan, -nan, inf, -inf})
                    {
                        const float kept = samples[at];
                        samples[at] = bad;
                        EXPECT_TRUE(body.check(samples, n)) << "offset " << offset << " n " << n << " at " << at;
                        samples[at] = kept;
                    }
            }
    }
}

// The direct FIR gives the plain loop's sums bit for bit at every level, for every split
// of the outputs into packs and blocks of packs, and for short and long kernels (the long
// ones walked input by input, up to the longest the walk takes and one past it); it writes
// only its outputs.
TEST(FloatKernels, CorrelateMatchesThePlainLoopBitForBit)
{
    std::vector<int> counts = Counts();
    counts.insert(counts.end(), {200, 1027});
    for (int taps : {1, 2, 5, 29, 33, 57, 105, 145, 256, 257})
        for (int n : counts)
        {
            const int count = std::max(n, 0);
            const std::vector<float> w = RandomSamples(count + taps - 1, 7), c = RandomSamples(taps, 8, 0.0f, 0.1f);
            std::vector<float> y = RandomSamples(count + 5, 9), expected = y;
            Correlate(y.data(), w.data(), n, c.data(), taps);
            for (int k = 0; k < count; ++k)
            {
                float sum = w[size_t(k)] * c[0];
                for (int j = 1; j < taps; ++j)
                    sum = sum + c[size_t(j)] * w[size_t(k + j)];
                expected[size_t(k)] = sum;
            }
            EXPECT_TRUE(SameBits(y, expected)) << "taps " << taps << " n " << n;
        }
}
