/*
 * Checks the vector approximations of exp, log, pow, sin and cos at each width the running SIMD
 * level allows. The tests reach the loops through the probe tables: RunnableProbes picks the
 * tables, FOR_EACH_PROBE walks them, and small helpers pad scalar inputs to whole vectors. Three
 * tests pin chosen values, often bit for bit, and check that lanes don't disturb each other. The
 * last one sweeps many points and bounds the worst error against the double-precision standard
 * library.
 */
#include "VectorMathProbe.h"

#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace
{
// The widths the running level may execute: none at SSE2 (only wide bodies use them).
std::vector<const YVectorMathProbe*> RunnableProbes()
{
    // Yields no probes at SSE2, two at AVX2 and three at AVX-512. The level has to be asked first,
    // because running instructions the processor lacks would fault. The pointers refer to the
    // global tables, so they outlive the returned vector.
    std::vector<const YVectorMathProbe*> probes;
    const YSimdBody body = CurrentSimdBody();
    if (body == YSimdBody::Sse2)
        return probes;
    for (const YVectorMathProbe& probe : kVectorMathProbesAvx2)
        probes.push_back(&probe);
    if (body == YSimdBody::Avx512)
        probes.push_back(&kVectorMathProbeAvx512);
    return probes;
}

// Ends in a bare for header, so the block after the macro becomes the loop body. It also declares
// probes in the enclosing scope, so it fits once per scope, and GTEST_SKIP returns from the
// function, which must therefore return void.
#define FOR_EACH_PROBE(probe)                                                                                        \
    const auto probes = RunnableProbes();                                                                            \
    if (probes.empty())                                                                                              \
    {                                                                                                                \
        GTEST_SKIP() << "the vector approximations only run in the AVX2 and AVX-512 bodies";                        \
    }                                                                                                                \
    if (CurrentSimdBody() != YSimdBody::Avx512)                                                                      \
    {                                                                                                                \
        std::printf("16 lanes not run: the processor (or YLIB_SIMD_LEVEL) lacks AVX-512\n");                        \
    }                                                                                                                \
    for (const YVectorMathProbe* probe : probes)

// Both constants describe the same base, 8, and go to constPow as a pair; changing one requires
// changing the other.
constexpr float kLn8 = 2.07944155f, kLog2Of8 = 3.0f;

// Every input as a whole group of lanes, the same value in each.
std::vector<float> Splat(const YVectorMathProbe& probe, const std::vector<float>& values)
{
    // With 4 lanes, {a, b} becomes a a a a b b b b, so the length is a multiple of the width
    // whatever the number of values.
    std::vector<float> lanes;
    for (float v : values)
        lanes.insert(lanes.end(), probe.lanes, v);
    return lanes;
}

using Unary = void (*)(const float*, float*, int);

// Runs f on the splatted values and keeps lane 0 of each group, so result i belongs to values[i].
std::vector<float> Each(const YVectorMathProbe& probe, Unary f, const std::vector<float>& values)
{
    const std::vector<float> in = Splat(probe, values);
    std::vector<float> out(in.size());
    f(in.data(), out.data(), int(in.size()));
    std::vector<float> firstLanes;
    for (size_t i = 0; i < out.size(); i += probe.lanes)
        firstLanes.push_back(out[i]);
    return firstLanes;
}

// Computes 8^u from one full vector of equal lanes and returns the first.
float ConstPow8(const YVectorMathProbe& probe, float u)
{
    std::vector<float> in(probe.lanes, u), out(probe.lanes);
    probe.constPow(kLn8, kLog2Of8, in.data(), out.data(), probe.lanes);
    return out[0];
}

float Pow(const YVectorMathProbe& probe, float h, float k)
{
    std::vector<float> hs(probe.lanes, h), ks(probe.lanes, k), out(probe.lanes);
    probe.pow(hs.data(), ks.data(), out.data(), probe.lanes);
    return out[0];
}

// Bit patterns tell +0 from -0 and let NaNs be compared, neither of which float equality can do.
uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }

TEST(WaveformVectorMath, ExactValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float denormal = std::numeric_limits<float>::denorm_min() * 5;
    FOR_EACH_PROBE(probe)
    {
        SCOPED_TRACE(probe->name);
        // The cutoffs lie inside the float range: e^87.3 is about 8.2e37, well below the largest
        // float, yet the result there must already be infinity. Likewise e^-87.3 is still a normal
        // number but must give +0. The inputs at 87.29 check that values just inside remain finite
        // and nonzero.
        const auto e = Each(*probe, probe->exp, {0.0f, 87.29f, 87.3000031f, -87.29f, -87.3000031f, inf, -inf});
        EXPECT_EQ(Bits(e[0]), Bits(1.0f));
        EXPECT_TRUE(std::isfinite(e[1]) && e[1] > 8.1e37f);
        EXPECT_EQ(e[2], inf);
        EXPECT_GT(e[3], 1.2e-38f);
        EXPECT_EQ(Bits(e[4]), 0u);
        EXPECT_EQ(e[5], inf);
        EXPECT_EQ(Bits(e[6]), 0u);
        // Indices 4 to 7 are both zeros and both denormals. Denormals count as zero, so even the
        // negative one gives -inf and not the NaN that -1 gives.
        const auto l = Each(*probe, probe->log, {1.0f, 0.5f, 2.0f, -1.0f, -0.0f, 0.0f, denormal, -denormal, inf, -inf});
        EXPECT_EQ(Bits(l[0]), 0u);
        EXPECT_EQ(l[1], -0.693147182f);
        EXPECT_EQ(l[2], 0.693147182f);
        // A negative input must give this exact quiet NaN, sign and payload included.
        EXPECT_EQ(Bits(l[3]), 0x7FC00101u);
        for (int k : {4, 5, 6, 7})
            EXPECT_EQ(l[k], -inf) << k;
        EXPECT_EQ(l[8], inf);
        EXPECT_EQ(Bits(l[9]), 0x7FC00101u);
        // A NaN input has to come through log and exp with its payload unchanged.
        const float nan = std::bit_cast<float>(0x7FC12345u);
        EXPECT_EQ(Bits(Each(*probe, probe->log, {nan})[0]), 0x7FC12345u);
        EXPECT_EQ(Bits(Each(*probe, probe->exp, {nan})[0]), 0x7FC12345u);
        // The expected value is the float just below 0.1f: this pins the approximation's own
        // result, not the correctly rounded one. Bases that are powers of two, such as 0.25, must
        // come out exact.
        EXPECT_EQ(Pow(*probe, 0.1f, 1.0f), 0.099999994f);
        EXPECT_EQ(Pow(*probe, 0.25f, 1.0f), 0.25f);
        EXPECT_EQ(Pow(*probe, 1.0f, 8.0f), 1.0f);
        EXPECT_EQ(Bits(Pow(*probe, 0.0f, 3.0f)), 0u);
        EXPECT_EQ(ConstPow8(*probe, 0.0f), 1.0f);
        EXPECT_EQ(ConstPow8(*probe, 1.0f), 8.0f);
        // The cube root of 8 and its square must be exactly 2 and 4, although 1/3 and 2/3 are
        // themselves rounded floats.
        EXPECT_EQ(ConstPow8(*probe, 1.0f / 3), 2.0f);
        EXPECT_EQ(ConstPow8(*probe, 2.0f / 3), 4.0f);
        EXPECT_EQ(ConstPow8(*probe, 0.5f), 2.82842708f);
    }
}

// A special lane replaces only itself: the other lanes keep their bits.
TEST(WaveformVectorMath, SpecialLanesLeaveTheOthers)
{
    const float inf = std::numeric_limits<float>::infinity();
    FOR_EACH_PROBE(probe)
    {
        SCOPED_TRACE(probe->name);
        // plain holds the results without a special lane and mixed those with one, from otherwise
        // equal inputs.
        std::vector<float> ordinary(probe->lanes), plain(probe->lanes), mixed(probe->lanes);
        // Gives 0.3, 0.67, 1.04 and so on, up to 5.85 at 16 lanes: distinct positive values that
        // are ordinary for all four functions.
        for (int k = 0; k < probe->lanes; ++k)
            ordinary[k] = 0.3f + 0.37f * k;
        // Each special value is out of the ordinary for at least one function: -1 for log, 100 and
        // -100 for exp, 2e9 for sine and cosine. It is tried in the first and the last lane.
        for (float special : {-1.0f, 0.0f, inf, -inf, std::nanf(""), 100.0f, -100.0f, 2e9f})
            for (int lane : {0, probe->lanes - 1})
                for (Unary f : {probe->exp, probe->log, probe->sin, probe->cos})
                {
                    f(ordinary.data(), plain.data(), probe->lanes);
                    std::vector<float> in = ordinary;
                    in[lane] = special;
                    f(in.data(), mixed.data(), probe->lanes);
                    for (int k = 0; k < probe->lanes; ++k)
                    {
                        // The special lane's own result is not compared here; only its neighbours
                        // must match bit for bit.
                        if (k != lane)
                        {
                            ASSERT_EQ(Bits(mixed[k]), Bits(plain[k])) << "special " << special << " lane " << k;
                        }
                    }
                }
    }
}

TEST(WaveformVectorMath, SineAndCosineValues)
{
    struct Case
    {
        float x, sine, cosine;
    };
    // The references belong to the rounded float inputs, not to the ideal angles: 3.14159274f is
    // slightly above pi, so its sine is -8.7e-8 and not 0. The last row pins the fixed answers for
    // a huge argument, 0 and 1, which are not its true sine and cosine.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},
        {1.57079637f, 1.0f, -4.371139e-8f},
        {3.14159274f, -8.742278e-8f, -1.0f},
        {100.0f, -0.50636566f, 0.8623189f},
        {100.530968f, 2.7975289e-6f, 1.0f},
        {2e9f, 0.0f, 1.0f},
    };
    FOR_EACH_PROBE(probe)
    {
        SCOPED_TRACE(probe->name);
        for (const Case& c : cases)
        {
            const float s = Each(*probe, probe->sin, {c.x})[0], co = Each(*probe, probe->cos, {c.x})[0];
            // The tolerance is relative, plus a tiny absolute part for expected zeros. Near pi it
            // comes to about 1e-12, so an error in reducing the angle shows up even though the
            // sine itself is tiny.
            EXPECT_NEAR(s, c.sine, 2e-7f * std::fabs(c.sine) + 1e-12f) << c.x;
            EXPECT_NEAR(co, c.cosine, 2e-7f * std::fabs(c.cosine) + 1e-12f) << c.x;
            // The sine is odd, bit for bit; the cosine even.
            EXPECT_EQ(Bits(Each(*probe, probe->sin, {-c.x})[0]), Bits(s) ^ 0x80000000u) << c.x;
            EXPECT_EQ(Bits(Each(*probe, probe->cos, {-c.x})[0]), Bits(co)) << c.x;
        }
        // The symmetry check above would also pass with both signs swapped, so the sign of zero is
        // fixed here for each side.
        EXPECT_EQ(Bits(Each(*probe, probe->sin, {0.0f})[0]), 0u);
        EXPECT_EQ(Bits(Each(*probe, probe->sin, {-2e9f})[0]), 0x80000000u);
    }
}

// The distance of a float from the exact value in units of the exact value's last place.
double Ulps(float got, double exact)
{
    // For an exact value of 8 the exponent is 3 and the unit 2^-20. Clamping the exponent at -126
    // keeps the unit at 2^-149 for denormals and zero, so the division never has a zero divisor.
    const double ulp = std::ldexp(1.0, std::max(std::ilogb(float(exact)), -126) - 23);
    return std::fabs(got - exact) / ulp;
}

// Input and output buffers of one size, cut down to a multiple of 16 vectors: 1000 points at 4
// lanes become 960. in must stay declared before out, whose initializer reads its size.
struct Sweep
{
    std::vector<float> in, out;
    explicit Sweep(int lanes, int count) : in(count - count % (lanes * 16)), out(in.size()) {}
};

TEST(WaveformVectorMath, AccuracyAgainstDoubleLibm)
{
    FOR_EACH_PROBE(probe)
    {
        constexpr int kPoints = 1 << 18;
        // Declared inside the loop, so each width is judged by its own worst errors.
        double worstExp = 0, worstLog = 0, worstConstPow = 0, worstPow = 0, worstSin = 0, worstCos = 0;
        // The locals exp, log and pow hide the global functions of those names, so the reference
        // calls need their std:: prefix.
        Sweep exp(probe->lanes, kPoints);
        // Runs from -87 to just under 87, inside the cutoffs where exp turns to 0 or infinity.
        for (size_t i = 0; i < exp.in.size(); ++i)
            exp.in[i] = -87.0f + 174.0f * float(i) / float(exp.in.size());
        probe->exp(exp.in.data(), exp.out.data(), int(exp.in.size()));
        for (size_t i = 0; i < exp.in.size(); ++i)
            worstExp = std::max(worstExp, Ulps(exp.out[i], std::exp(double(exp.in[i]))));
        // Logarithms over every exponent of the normal range, dense in each mantissa.
        Sweep log(probe->lanes, kPoints);
        for (size_t i = 0; i < log.in.size(); ++i)
            log.in[i] = std::ldexp(1.0f + float(i % 4096) / 4096.0f + float(i) * 1e-9f, int(i / 4096) % 250 - 125);
        probe->log(log.in.data(), log.out.data(), int(log.in.size()));
        for (size_t i = 0; i < log.in.size(); ++i)
            worstLog = std::max(worstLog, Ulps(log.out[i], std::log(double(log.in[i]))));
        Sweep constPow(probe->lanes, kPoints);
        // Dividing by size - 1 makes the last point exactly 1, so both ends of the range are
        // covered.
        for (size_t i = 0; i < constPow.in.size(); ++i)
            constPow.in[i] = float(i) / float(constPow.in.size() - 1);
        probe->constPow(kLn8, kLog2Of8, constPow.in.data(), constPow.out.data(), int(constPow.in.size()));
        for (size_t i = 0; i < constPow.in.size(); ++i)
            worstConstPow = std::max(worstConstPow, Ulps(constPow.out[i], std::exp2(3.0 * constPow.in[i])));
        Sweep pow(probe->lanes, kPoints);
        std::vector<float> exponents(pow.in.size());
        for (size_t i = 0; i < pow.in.size(); ++i)
        {
            // Forms a grid: the base runs from 0 to 1 within each block of 1024 points, while the
            // exponent stays fixed and rises from 1 to 8 over the blocks. With 262144 points there
            // are 256 blocks, and the last gets 1 + 7 * 255 / 255 = 8.
            pow.in[i] = float(i % 1024) / 1023.0f;
            exponents[i] = 1.0f + 7.0f * float(i / 1024) / float(pow.in.size() / 1024 - 1);
        }
        probe->pow(pow.in.data(), exponents.data(), pow.out.data(), int(pow.in.size()));
        // The error is absolute, since results fall to 0 with the base and a relative measure
        // would blow up there. The sine and cosine sweep measures the same way because of its zero
        // crossings.
        for (size_t i = 0; i < pow.in.size(); ++i)
            worstPow = std::max(worstPow, std::fabs(pow.out[i] - std::pow(double(pow.in[i]), double(exponents[i]))));
        Sweep trig(probe->lanes, kPoints);
        // Sine and cosine share the inputs, so the cosine needs a second output buffer.
        std::vector<float> cosines(trig.in.size());
        for (size_t i = 0; i < trig.in.size(); ++i)
            trig.in[i] = float(-32 * M_PI + 64 * M_PI * double(i) / double(trig.in.size() - 1));
        probe->sin(trig.in.data(), trig.out.data(), int(trig.in.size()));
        probe->cos(trig.in.data(), cosines.data(), int(trig.in.size()));
        for (size_t i = 0; i < trig.in.size(); ++i)
        {
            worstSin = std::max(worstSin, std::fabs(trig.out[i] - std::sin(double(trig.in[i]))));
            worstCos = std::max(worstCos, std::fabs(cosines[i] - std::cos(double(trig.in[i]))));
        }
        // Printed before the checks, so the measured errors are visible in passing runs too.
        std::printf("%s: exp %.3f ulp, log %.3f ulp, const pow 8^u %.3f ulp, pow %.3g, sin %.3g, cos %.3g\n",
                    probe->name, worstExp, worstLog, worstConstPow, worstPow, worstSin, worstCos);
        EXPECT_LE(worstExp, 1.5) << probe->name;
        EXPECT_LE(worstLog, 1.5) << probe->name;
        EXPECT_LE(worstConstPow, 3.0) << probe->name;
        EXPECT_LE(worstPow, 1e-7) << probe->name;
        EXPECT_LE(worstSin, 1.2e-7) << probe->name;
        EXPECT_LE(worstCos, 1.2e-7) << probe->name;
    }
}
} // namespace
