/*
 * Checks vector approximations of the logarithm, exponential, power and sine against the math
 * library evaluated in long double, at each vector width the running SIMD level permits.
 * RunnableProbes picks the widths, FOR_EACH_PROBE loops over them or skips the test, and
 * NormalFloats, NormalDoubles and Spread build the inputs. The accuracy tests pass a whole array
 * through a probe and bound the error of its elements, while the last three tests pin infinities,
 * NaNs, signed zeros and exact values at chosen points.
 */
#include "YVectorApproximationsProbe.h"

#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// The probes the running level may execute: none at SSE2 (only the wide bodies use the
// approximations), the AVX2 widths at AVX2, all widths at AVX-512.
std::vector<const YApproximationProbe*> RunnableProbes()
{
    std::vector<const YApproximationProbe*> probes;
    const YSimdBody body = CurrentSimdBody();
    if (body == YSimdBody::Sse2)
        return probes;
    for (const YApproximationProbe& probe : kApproximationProbesAvx2)
        probes.push_back(&probe);
    if (body == YSimdBody::Avx512)
        probes.push_back(&kApproximationProbeAvx512);
    return probes;
}

// Declares probes in the scope where it stands, so a scope can hold it once. GTEST_SKIP returns
// from the current function, so the macro belongs directly in a test body; in a helper it would
// end the helper alone.
#define FOR_EACH_PROBE(probe)                                                                                     \
    const auto probes = RunnableProbes();                                                                         \
    if (probes.empty())                                                                                           \
        GTEST_SKIP() << "the approximations only run in AVX2 and AVX-512 bodies";                                 \
    for (const YApproximationProbe* probe : probes)

// Error measure of a logarithm: absolute where |ln x| < 1, relative elsewhere.
double LogError(long double got, long double expected)
{
    // The logarithm passes through 0 at x = 1, where a relative error would grow without bound or
    // divide by 0. An expected ln 2 = 0.693 therefore leaves the difference as it is, while ln 8 =
    // 2.079 divides it by 2.079.
    const long double difference = std::fabs(got - expected);
    return double(std::fabs(expected) < 1 ? difference : difference / std::fabs(expected));
}

// About a million normal floats spread over every exponent.
std::vector<float> NormalFloats()
{
    // Steps through bit patterns from the smallest normal float up to, but without, infinity. Each
    // exponent has 2^23 mantissas, so a stride of 2039 takes about 4114 samples from it; equal
    // steps in value would leave the small exponents nearly empty.
    std::vector<float> x;
    for (uint32_t bits = 0x00800000u; bits < 0x7F800000u; bits += 2039)
        x.push_back(std::bit_cast<float>(bits));
    return x;
}

// The double counterpart: about a million equal strides over the normal bit patterns, near 489
// samples for each of the 2046 exponents.
std::vector<double> NormalDoubles()
{
    std::vector<double> x;
    const uint64_t first = 0x0010000000000000ull, last = 0x7FF0000000000000ull;
    const uint64_t stride = (last - first) / 1000003;
    for (uint64_t bits = first; bits < last; bits += stride)
        x.push_back(std::bit_cast<double>(bits));
    return x;
}

// Gives count + 1 evenly spaced values with both ends taken in: 0.5 to 2 with a count of 300000
// yields 300001 values about 0.000005 apart. The count is the divisor and must be above 0.
template <typename T>
std::vector<T> Spread(T low, T high, int count)
{
    std::vector<T> x(size_t(count) + 1);
    for (int i = 0; i <= count; ++i)
        x[size_t(i)] = low + (high - low) * T(i) / T(count);
    return x;
}
}

// The bounds are near the resolution of each type: 1.5e-7 is about 1.3 float epsilons and 4.5e-16
// about 2 double epsilons.
TEST(VectorApproximations, LogOverAllNormalInputs)
{
    FOR_EACH_PROBE(probe)
    {
        const std::vector<float> x = NormalFloats();
        std::vector<float> out(x.size());
        probe->log(x.data(), out.data(), int(x.size()));
        double worst = 0;
        for (size_t i = 0; i < x.size(); ++i)
            worst = std::max(worst, LogError(out[i], std::log((long double)x[i])));
        EXPECT_LE(worst, 1.5e-7) << probe->name;

        const std::vector<double> xd = NormalDoubles();
        std::vector<double> outd(xd.size());
        probe->logDouble(xd.data(), outd.data(), int(xd.size()));
        worst = 0;
        for (size_t i = 0; i < xd.size(); ++i)
            worst = std::max(worst, LogError(outd[i], std::log((long double)xd[i])));
        EXPECT_LE(worst, 4.5e-16) << probe->name;
    }
}

// Between 0.5 and 2 the logarithm stays within 0.694 of 0, so LogError uses its absolute branch
// throughout. Float and double inputs have the same length, which lets one loop check both.
TEST(VectorApproximations, LogNearOne)
{
    FOR_EACH_PROBE(probe)
    {
        const std::vector<float> x = Spread(0.5f, 2.0f, 300000);
        std::vector<float> out(x.size());
        probe->log(x.data(), out.data(), int(x.size()));
        const std::vector<double> xd = Spread(0.5, 2.0, 300000);
        std::vector<double> outd(xd.size());
        probe->logDouble(xd.data(), outd.data(), int(xd.size()));
        for (size_t i = 0; i < x.size(); ++i)
        {
            ASSERT_LE(LogError(out[i], std::log((long double)x[i])), 1.5e-7) << probe->name << " " << x[i];
            ASSERT_LE(LogError(outd[i], std::log((long double)xd[i])), 4.5e-16) << probe->name << " " << xd[i];
        }
    }
}

// Both ends stay inside the normal range: ln of the smallest normal float is about -87.34 and of
// the smallest normal double about -708.40. The relative error is thus meaningful everywhere, and
// its divisor, an exponential, is above 0.
TEST(VectorApproximations, ExpOverItsOrdinaryRange)
{
    FOR_EACH_PROBE(probe)
    {
        const std::vector<float> z = Spread(-87.29f, 87.29f, 500000);
        std::vector<float> out(z.size());
        probe->exp(z.data(), out.data(), int(z.size()));
        double worst = 0;
        for (size_t i = 0; i < z.size(); ++i)
        {
            const long double expected = std::exp((long double)z[i]);
            worst = std::max(worst, double(std::fabs(out[i] - expected) / expected));
        }
        EXPECT_LE(worst, 1.5e-7) << probe->name;

        const std::vector<double> zd = Spread(-708.38, 708.38, 500000);
        std::vector<double> outd(zd.size());
        probe->expDouble(zd.data(), outd.data(), int(zd.size()));
        worst = 0;
        for (size_t i = 0; i < zd.size(); ++i)
        {
            const long double expected = std::exp((long double)zd[i]);
            worst = std::max(worst, double(std::fabs(outd[i] - expected) / expected));
        }
        EXPECT_LE(worst, 4.5e-16) << probe->name;
    }
}

// The envelope's use: bases 0 to 1, exponents e^-3 to e^3.
TEST(VectorApproximations, PowerOfUnitBases)
{
    FOR_EACH_PROBE(probe)
    {
        std::vector<float> x, y;
        std::vector<double> xd, yd;
        for (int i = 0; i <= 500; ++i)
            for (int k = 0; k <= 300; ++k)
            {
                // The float pair is rounded from the double one, but each result is later compared
                // with the power of its own rounded inputs, so this rounding does not count as
                // error.
                const double base = i / 500.0, exponent = std::exp(-3.0 + k / 50.0);
                x.push_back(float(base));
                y.push_back(float(exponent));
                xd.push_back(base);
                yd.push_back(exponent);
            }
        std::vector<float> out(x.size());
        std::vector<double> outd(x.size());
        probe->power(x.data(), y.data(), out.data(), int(x.size()));
        probe->powerDouble(xd.data(), yd.data(), outd.data(), int(x.size()));
        double worst = 0, worstDouble = 0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            // Absolute error, because the powers run from 0 to 1 and base 0 gives 0, which has no
            // relative error.
            worst = std::max(worst, double(std::fabs(out[i] - std::pow((long double)x[i], (long double)y[i]))));
            worstDouble = std::max(worstDouble, double(std::fabs(outd[i] - std::pow((long double)xd[i], (long double)yd[i]))));
        }
        EXPECT_LE(worst, 2e-7) << probe->name;
        EXPECT_LE(worstDouble, 5e-16) << probe->name;
    }
}

// A coarse sweep shows whether large phases keep their accuracy, and a dense one from -10 to 10,
// in steps of 0.0002, covers the shape of the curve. The error is absolute since the sine keeps
// crossing 0.
TEST(VectorApproximations, SineOverLargePhases)
{
    FOR_EACH_PROBE(probe)
    {
        std::vector<float> p = Spread(-1e6f, 1e6f, 300000);
        for (float v : Spread(-10.0f, 10.0f, 100000))
            p.push_back(v);
        std::vector<float> out(p.size());
        probe->sine(p.data(), out.data(), int(p.size()));
        double worst = 0;
        for (size_t i = 0; i < p.size(); ++i)
            worst = std::max(worst, double(std::fabs(out[i] - std::sin((long double)p[i]))));
        EXPECT_LE(worst, 1.8e-7) << probe->name;

        std::vector<double> pd = Spread(-1e9, 1e9, 300000);
        for (double v : Spread(-10.0, 10.0, 100000))
            pd.push_back(v);
        std::vector<double> outd(pd.size());
        probe->sineDouble(pd.data(), outd.data(), int(pd.size()));
        worst = 0;
        for (size_t i = 0; i < pd.size(); ++i)
            worst = std::max(worst, double(std::fabs(outd[i] - std::sin((long double)pd[i]))));
        EXPECT_LE(worst, 4.5e-16) << probe->name;
    }
}

TEST(VectorApproximations, ExactPointsOfThePowerAndTheExponential)
{
    const float inf = std::numeric_limits<float>::infinity();
    FOR_EACH_PROBE(probe)
    {
        const float zero[] = {0, 0, 0, 0}, one[] = {1, 1, 1, 1}, exponents[] = {0.05f, 1, 7.3f, 20};
        float out[4];
        probe->power(zero, exponents, out, 4);
        // Zeros are compared as bits because -0.0f == 0.0f would let a negative zero through.
        for (float v : out)
            EXPECT_EQ(std::bit_cast<uint32_t>(v), 0u) << probe->name;
        probe->power(one, exponents, out, 4);
        for (float v : out)
            EXPECT_EQ(v, 1.0f) << probe->name;
        const double zeroD[] = {0, 0}, oneD[] = {1, 1}, exponentsD[] = {0.05, 20};
        double outd[2];
        probe->powerDouble(zeroD, exponentsD, outd, 2);
        EXPECT_EQ(std::bit_cast<uint64_t>(outd[0]), 0u);
        EXPECT_EQ(std::bit_cast<uint64_t>(outd[1]), 0u);
        probe->powerDouble(oneD, exponentsD, outd, 2);
        EXPECT_EQ(outd[0], 1.0);
        EXPECT_EQ(outd[1], 1.0);

        // The cut lies between 87.29 and 87.31 on either side. At 87.31 infinity is expected
        // although e^87.31 would still fit a float (the limit is near 88.72), and at -87.31
        // positive zero is expected although the true value is still normal.
        const float z[] = {87.29f, 87.31f, -87.31f, -inf, inf, std::nanf(""), 0.0f, -87.29f};
        float e[8];
        probe->exp(z, e, 8);
        EXPECT_TRUE(std::isfinite(e[0]));
        EXPECT_EQ(e[1], inf);
        EXPECT_EQ(std::bit_cast<uint32_t>(e[2]), 0u);
        EXPECT_EQ(std::bit_cast<uint32_t>(e[3]), 0u);
        EXPECT_EQ(e[4], inf);
        EXPECT_TRUE(std::isnan(e[5]));
        EXPECT_EQ(e[6], 1.0f);
        EXPECT_TRUE(std::isnormal(e[7]));
        const double zd[] = {-708.4, 708.4, 708.38, std::nan("")};
        double ed[4];
        probe->expDouble(zd, ed, 4);
        EXPECT_EQ(std::bit_cast<uint64_t>(ed[0]), 0u) << "the true value is subnormal";
        EXPECT_EQ(ed[1], std::numeric_limits<double>::infinity());
        EXPECT_TRUE(std::isfinite(ed[2]));
        EXPECT_TRUE(std::isnan(ed[3]));
    }
}

TEST(VectorApproximations, SpecialLogarithms)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float denormal = std::numeric_limits<float>::denorm_min();
    FOR_EACH_PROBE(probe)
    {
        const float x[] = {0.0f, -0.0f, denormal, -denormal, -1.0f, -inf, inf, std::nanf(""), 1.0f, 2.0f};
        float out[10];
        probe->log(x, out, 10);
        // Zeros and subnormals of either sign count as 0 and give minus infinity, so -denormal is
        // not treated as a negative number.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], -inf) << probe->name << " " << i;
        // Negative inputs give one fixed NaN, checked by its bits because a NaN compares unequal
        // even to itself.
        EXPECT_EQ(std::bit_cast<uint32_t>(out[4]), 0x7FC00101u);
        EXPECT_EQ(std::bit_cast<uint32_t>(out[5]), 0x7FC00101u);
        EXPECT_EQ(out[6], inf);
        EXPECT_TRUE(std::isnan(out[7]));
        EXPECT_EQ(out[8], 0.0f);
        EXPECT_NEAR(out[9], 0.693147182f, 1e-7f);

        const double infD = std::numeric_limits<double>::infinity();
        const double xd[] = {0.0, std::numeric_limits<double>::denorm_min(), -3.0, infD, std::nan(""), 1.0};
        double outd[6];
        probe->logDouble(xd, outd, 6);
        EXPECT_EQ(outd[0], -infD);
        EXPECT_EQ(outd[1], -infD);
        EXPECT_TRUE(std::isnan(outd[2]));
        EXPECT_EQ(outd[3], infD);
        EXPECT_TRUE(std::isnan(outd[4]));
        EXPECT_EQ(outd[5], 0.0);
    }
}

TEST(VectorApproximations, SineExactPointsAndOverflow)
{
    const float inf = std::numeric_limits<float>::infinity();
    FOR_EACH_PROBE(probe)
    {
        const int lanes = probe->floatLanes;
        std::vector<float> p(size_t(lanes), 0.0f);
        std::vector<float> out(p.size());
        p[0] = 0.0f;
        p[1] = -0.0f;
        p[2] = -1.5707963705062866f;
        p[3] = 1.7e9f;
        probe->sine(p.data(), out.data(), 4);
        EXPECT_EQ(std::bit_cast<uint32_t>(out[0]), 0u) << probe->name;
        EXPECT_EQ(std::bit_cast<uint32_t>(out[1]), 0x80000000u) << probe->name;
        EXPECT_EQ(out[2], -1.0f) << probe->name;
        EXPECT_EQ(out[3], 0.0f) << probe->name;

        // One finite overflowing lane turns the infinite and NaN lanes of its vector to 0;
        // alone they give NaN.
        std::fill(p.begin(), p.end(), 1.0f);
        p[0] = inf;
        p[1] = std::nanf("");
        // With a count of one full width all lanes share a vector. No finite lane overflows yet,
        // so lanes 0 and 1 give NaN; once p[2] is -2e9 they give 0, lane 2 gives a zero with its
        // own sign, and lane 3 still gives sin 1.
        probe->sine(p.data(), out.data(), lanes);
        EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1])) << probe->name;
        p[2] = -2e9f;
        probe->sine(p.data(), out.data(), lanes);
        EXPECT_EQ(out[0], 0.0f) << probe->name;
        EXPECT_EQ(out[1], 0.0f) << probe->name;
        EXPECT_EQ(std::bit_cast<uint32_t>(out[2]), 0x80000000u) << probe->name;
        EXPECT_NEAR(out[3], 0.841470985f, 1e-7f) << probe->name;

        // Infinity at index 3 follows -1.7e10 at index 2, so even with 2 lanes it shares a vector
        // with an overflowing phase and must still give NaN. Overflowed phases give a zero that
        // keeps the sign of the input.
        const double pd[] = {-1.5707963267948966, 1.7e10, -1.7e10, std::numeric_limits<double>::infinity(), -0.0, 0.0};
        double outd[6];
        probe->sineDouble(pd, outd, 6);
        EXPECT_EQ(outd[0], -1.0);
        EXPECT_EQ(std::bit_cast<uint64_t>(outd[1]), 0u);
        EXPECT_EQ(std::bit_cast<uint64_t>(outd[2]), 0x8000000000000000ull);
        EXPECT_TRUE(std::isnan(outd[3])) << "double lanes do not affect each other";
        EXPECT_EQ(std::bit_cast<uint64_t>(outd[4]), 0x8000000000000000ull);
        EXPECT_EQ(std::bit_cast<uint64_t>(outd[5]), 0u);
    }
}
