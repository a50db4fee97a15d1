/*
 * Checks the double-precision kernels against scalar formulas or the math library, at the lengths
 * Counts() supplies, and against hand-worked values. The common pattern is to fill a result array
 * and an expected array alike, run the kernel on one and the scalar loop on the other, and compare
 * both whole, so that a wrong result and a write past the count both show. Comparison is by bits
 * wherever a kernel promises exact rounding or the same operation order; only the logarithm, the
 * exponential and two normalized pairs get a tolerance. Many tests run the kernel a second time
 * with source and destination the same.
 */
#include "simd/YDoubleKernels.h"

#include "YKernelReference.h"

#include <functional>
#include <limits>

using namespace kernel_reference;

namespace
{
// Extra elements behind the count in the test arrays. A kernel that rounds its count up to a whole
// pack changes them and fails the comparison.
constexpr int kGuard = 5;

std::vector<double> RandomValues(int n, uint32_t seed)
{
    const std::vector<float> floats = RandomSamples(n, seed);
    std::vector<double> values(floats.size());
    // The factor differs from 1 by less than a float can resolve at small i, so the values
    // generally need double precision and a kernel that went through float would lose bits.
    // Element 0 keeps its float value.
    for (size_t i = 0; i < floats.size(); ++i)
        values[i] = double(floats[i]) * (1.0 + 1e-9 * double(i));
    return values;
}

// Pairs a kernel with the formula for one element. The formula must use the kernel's own order of
// operations and fused steps, because the results are compared by bits.
struct Case
{
    const char* name;
    bool pairs; // count is in pairs
    std::function<void(double* dst, const double* src, int n)> kernel;
    std::function<void(double* dst, const double* src, int i)> element; // element (or pair) i
};

// ScaleThenOffsetDouble rounds once through Fma, while OffsetThenScaleDouble rounds after the sum
// and again after the product; swapping the forms would change last bits. The scalar clamp passes
// a NaN through, unlike the kernel, so NaN is left to EdgeCases.
const Case kCases[] = {
    {"ClampDouble", false, [](double* d, const double* s, int n) { ClampDouble(d, s, n, -0.5, 1.25); },
     [](double* d, const double* s, int i) { d[i] = std::max(std::min(s[i], 1.25), -0.5); }},
    {"OffsetThenScaleDouble", false, [](double* d, const double* s, int n) { OffsetThenScaleDouble(d, s, n, 0.1, 3.0); },
     [](double* d, const double* s, int i) { d[i] = (s[i] + 0.1) * 3.0; }},
    {"ScaleThenOffsetDouble", false, [](double* d, const double* s, int n) { ScaleThenOffsetDouble(d, s, n, 0.7, 0.2); },
     [](double* d, const double* s, int i) { d[i] = Fma(s[i], 0.7, 0.2); }},
    {"CubeDouble", false, [](double* d, const double* s, int n) { CubeDouble(d, s, n); },
     [](double* d, const double* s, int i) { d[i] = (s[i] * s[i]) * s[i]; }},
    {"FourthPowerDouble", false, [](double* d, const double* s, int n) { FourthPowerDouble(d, s, n); },
     [](double* d, const double* s, int i) { const double q = s[i] * s[i]; d[i] = q * q; }},
    {"NormalizeComplexDouble", true, [](double* d, const double* s, int n) { NormalizeComplexDouble(d, s, n); },
     [](double* d, const double* s, int i) {
         const double re = s[2 * i], im = s[2 * i + 1];
         // re * re is rounded first and im * im is fused onto it. The floor of 1e-10 on the
         // squared length caps the factor at about 1e5, so a zero pair stays zero instead of
         // dividing by zero.
         const double f = 1.0 / std::sqrt(std::max(Fma(im, im, re * re), 1e-10));
         d[2 * i] = re * f;
         d[2 * i + 1] = im * f;
     }},
    {"RotateComplexQuarterDouble", true, [](double* d, const double* s, int n) { RotateComplexQuarterDouble(d, s, n); },
     [](double* d, const double* s, int i) {
         const double re = s[2 * i], im = s[2 * i + 1];
         // A quarter turn is a multiplication by i: (1, 2) becomes (-2, 1).
         d[2 * i] = -im;
         d[2 * i + 1] = re;
     }},
};
} // namespace

TEST(DoubleKernels, MatchTheirFormulasForEveryBlockSplit)
{
    for (const Case& c : kCases)
        for (int n : Counts())
        {
            // Counts of 0 or less leave just the guards. For pairs, n = 3 means 6 values.
            const int values = (c.pairs ? 2 : 1) * std::max(n, 0);
            const std::vector<double> src = RandomValues(values + kGuard, 1);
            // Both arrays start equal, so elements that the kernel must not touch compare equal
            // without a separate check.
            std::vector<double> dst = RandomValues(values + kGuard, 2), expected = dst;
            c.kernel(dst.data(), src.data(), n);
            for (int i = 0; i < n; ++i)
                c.element(expected.data(), src.data(), i);
            EXPECT_TRUE(SameBits(dst, expected)) << c.name << " n " << n;

            // In place.
            std::vector<double> inPlace = src;
            c.kernel(inPlace.data(), inPlace.data(), n);
            // The expected values are read from the untouched src, so a kernel that overwrites an
            // input before reading it is caught.
            std::vector<double> inPlaceExpected = src;
            for (int i = 0; i < n; ++i)
                c.element(inPlaceExpected.data(), src.data(), i);
            EXPECT_TRUE(SameBits(inPlace, inPlaceExpected)) << c.name << " in place, n " << n;
        }
}

// The roots are the math library's to the bit, from the smallest subnormal to the
// largest double, at every block split, in place too.
TEST(DoubleKernels, SquareRootDoubleIsTheCorrectlyRoundedRoot)
{
    for (int n : Counts())
    {
        const int count = std::max(n, 0);
        std::vector<double> x(size_t(count) + kGuard), roots(x.size(), -7.0);
        // The exponent runs from -1074 to 1022 in steps of 37 and wraps: i = 56 gives 998, i = 57
        // gives -1062. Neighbours in one pack therefore differ widely in size.
        for (int i = 0; i < count + kGuard; ++i)
            x[size_t(i)] = std::ldexp(1.0 + 0.0137 * (i % 73), -1074 + (i * 37) % 2097);
        // Zero takes the first place. The guard elements make this index valid even when the count
        // is 0.
        x[0] = 0.0;
        SquareRootDouble(roots.data(), x.data(), n);
        std::vector<double> expected(x.size(), -7.0);
        for (int i = 0; i < n; ++i)
            expected[size_t(i)] = std::sqrt(x[size_t(i)]);
        EXPECT_TRUE(SameBits(roots, expected)) << n;
        SquareRootDouble(x.data(), x.data(), n);
        // In place, the elements past the count hold inputs rather than -7, so both arrays are cut
        // to the count before comparing.
        x.resize(size_t(count));
        expected.resize(size_t(count));
        EXPECT_TRUE(SameBits(x, expected)) << "in place, n " << n;
    }
}

TEST(DoubleKernels, FillRampDoubleFollowsItsLanes)
{
    // A pack holds half as many doubles as floats. The block is 4 values with 2 lanes, otherwise
    // four packs: 16 values with 4 lanes, 32 with 8. RampAt needs this layout to reproduce the
    // rounding.
    const int lanes = Lanes() / 2, block = lanes == 2 ? 4 : 4 * lanes;
    for (int n : Counts())
    {
        std::vector<double> dst = RandomValues(std::max(n, 0) + kGuard, 3), expected = dst;
        const double end = FillRampDouble(dst.data(), n, 0.37, -0.0123);
        for (int i = 0; i < n; ++i)
            expected[size_t(i)] = RampAt(i, n, 0.37, -0.0123, block, lanes);
        EXPECT_TRUE(SameBits(dst, expected)) << n;
        // The kernel returns the ramp's value one step past the last element, or the start
        // unchanged when there is nothing to fill.
        EXPECT_EQ(Bits(end), Bits(n > 0 ? RampAt(n, n, 0.37, -0.0123, block, lanes) : 0.37)) << n;
    }
}

TEST(DoubleKernels, EdgeCases)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double ramp[3];
    EXPECT_EQ(FillRampDouble(ramp, 3, 1.0, 0.5), 2.5);
    EXPECT_TRUE(ramp[0] == 1.0 && ramp[1] == 1.5 && ramp[2] == 2.0);
    EXPECT_EQ(FillRampDouble(ramp, 0, 1.0, 0.5), 1.0);

    // Clamps: low above high gives low; a NaN gives the bound in vector blocks and tails.
    std::vector<double> in(19, 0.5), out(19);
    // 19 is no multiple of 2, 4 or 8, so the first NaN can fall in a vector block and the last in
    // the tail.
    in[0] = in[18] = nan;
    // The upper bound applies first: 0.5 drops to 0, then the lower bound lifts it to 1.
    ClampDouble(out.data(), in.data(), 19, 1.0, 0.0);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](double v) { return v == 1.0; }));
    ClampDouble(out.data(), in.data(), 19, -1.0, 2.0);
    EXPECT_TRUE(out[0] == 2.0 && out[18] == 2.0 && out[1] == 0.5);

    // (3, 4) has length 5. For (1e-6, 0) the square 1e-12 is below the floor, so the factor is 1e5
    // and the result 0.1, not 1.
    const double pairs[] = {3, 4, 0, 0, 1e-6, 0};
    double unit[6];
    NormalizeComplexDouble(unit, pairs, 3);
    EXPECT_DOUBLE_EQ(unit[0], 0.6);
    EXPECT_DOUBLE_EQ(unit[1], 0.8);
    EXPECT_TRUE(unit[2] == 0.0 && unit[3] == 0.0);
    EXPECT_DOUBLE_EQ(unit[4], 0.1);

    const double turn[] = {1, 2, 0, 5};
    double turned[4];
    RotateComplexQuarterDouble(turned, turn, 2);
    EXPECT_TRUE(turned[0] == -2.0 && turned[1] == 1.0 && turned[2] == -5.0 && turned[3] == 0.0);

    const double minusTwo[] = {-2};
    double power;
    FourthPowerDouble(&power, minusTwo, 1);
    EXPECT_EQ(power, 16.0);
    CubeDouble(&power, minusTwo, 1);
    EXPECT_EQ(power, -8.0);
}

// The logarithm and the exponential follow the math library within the approximations'
// bound at every block split, in place too.
TEST(DoubleKernels, LnAndExpFollowTheMathLibrary)
{
    for (int n : Counts())
    {
        const int count = std::max(n, 0);
        std::vector<double> x(size_t(count) + kGuard), logs(x.size(), -7.0), exps(x.size(), -7.0);
        for (int i = 0; i < count + kGuard; ++i)
            x[size_t(i)] = std::exp(-40.0 + 0.37 * i);
        LnDouble(logs.data(), x.data(), n);
        // The exponential runs on the kernel's own logarithms, so the second check is a round trip
        // back to x.
        ExpDouble(exps.data(), logs.data(), n);
        for (int i = 0; i < count; ++i)
        {
            // The bound is absolute while the logarithm is below 1 in size and relative above: at
            // x = exp(-40) it is 1.8e-14.
            EXPECT_NEAR(logs[size_t(i)], std::log(x[size_t(i)]), 4.5e-16 * std::max(1.0, std::abs(std::log(x[size_t(i)]))));
            // An absolute error in the logarithm becomes a relative error in its exponential,
            // hence the allowance for a logarithm of size 40.
            EXPECT_NEAR(exps[size_t(i)], x[size_t(i)], 1e-15 * (1.0 + 40.0) * x[size_t(i)]);
        }
        for (int i = count; i < count + kGuard; ++i)
            EXPECT_TRUE(logs[size_t(i)] == -7.0 && exps[size_t(i)] == -7.0) << "written past the end";
        std::vector<double> inPlace(x.begin(), x.begin() + count);
        LnDouble(inPlace.data(), inPlace.data(), n);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(inPlace[size_t(i)], logs[size_t(i)]);
    }
}

// Chunks of 16 values from an array's start, the last one ending with the array, take
// each value's bits from the same form as one call on the whole array: the level
// detector forms its logarithms and its steady exponentials chunk by chunk on that. So do
// longer chunks from any multiple of 16 that skip the values before them (the detector
// skips the levels no logarithmic step reads).
TEST(DoubleKernels, LnAndExpChunksFromTheStartGiveTheWholeArraysBits)
{
    for (int n : {1, 3, 15, 16, 17, 31, 40, 67, 128, 1021})
    {
        std::vector<double> x(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            x[size_t(i)] = std::exp(-30.0 + 0.61 * i) * (1.0 + 0.3 * std::sin(i));
        for (auto kernel : {LnDouble, ExpDouble})
        {
            std::vector<double> input = x;
            // Halved logarithms keep the exponential's inputs between about -15 and 297, where its
            // results stay finite.
            if (kernel == ExpDouble)
                for (double& v : input)
                    v = std::log(v) * 0.5;
            std::vector<double> whole(static_cast<size_t>(n)), chunks(static_cast<size_t>(n));
            kernel(whole.data(), input.data(), n);
            // For n = 40 the chunks hold 16, 16 and 8 values.
            for (int start = 0; start < n; start += 16)
                kernel(chunks.data() + start, input.data() + start, std::min(16, n - start));
            EXPECT_TRUE(SameBits(whole, chunks)) << (kernel == LnDouble ? "log" : "exp") << ", n " << n;
            // Chunks of 128 every 384 values from a multiple of 16, the values between left out.
            for (int skip = 16; skip < n; skip += 48)
            {
                std::vector<double> skipped(whole);
                // With n = 1021 and skip = 16 the chunks start at 16, 400 and 784. Each start
                // stays a multiple of 16, because 384 is one.
                for (int start = skip; start < n; start += 3 * 128)
                {
                    const int count = std::min(128, n - start);
                    // Clearing the chunk first keeps the copied results from hiding a value the
                    // kernel failed to write.
                    std::fill(skipped.begin() + start, skipped.begin() + start + count, -7.0);
                    kernel(skipped.data() + start, input.data() + start, count);
                }
                EXPECT_TRUE(SameBits(whole, skipped))
                    << (kernel == LnDouble ? "log" : "exp") << ", n " << n << ", from " << skip;
            }
        }
    }
}

TEST(DoubleKernels, DivideDoubleIsTheCorrectlyRoundedQuotient)
{
    for (int n : Counts())
    {
        // Signs, exponents far apart and zero divisors; the guard elements stay.
        const int count = std::max(n, 0);
        std::vector<double> a(size_t(count) + kGuard, -7.0), b(a.size(), -7.0), q(a.size(), -7.0);
        for (int i = 0; i < count; ++i)
        {
            a[size_t(i)] = std::ldexp(1.0 + 0.618033988749 * i, i % 40 - 20) * (i % 3 == 0 ? -1.0 : 1.0);
            // Each seventh divisor is zero. The numerators are never zero, so these quotients are
            // infinities with the numerator's sign and not NaN.
            b[size_t(i)] = i % 7 == 0 ? 0.0 : std::ldexp(0.3 + 0.1 * (i % 11), 10 - i % 23);
        }
        DivideDouble(q.data(), a.data(), b.data(), n);
        // The expected quotients must be formed before the in-place call overwrites a. The guards
        // of a are also -7, so this array serves both comparisons whole.
        std::vector<double> expected(a.size(), -7.0);
        for (int i = 0; i < n; ++i)
            expected[size_t(i)] = a[size_t(i)] / b[size_t(i)];
        EXPECT_TRUE(SameBits(q, expected)) << "n " << n;
        DivideDouble(a.data(), a.data(), b.data(), n);
        EXPECT_TRUE(SameBits(a, expected)) << "in place, n " << n;
    }
}

// The logarithms from floats give LnDouble's bits on the offset sums formed first, at
// every count (the packs and the last elements alike), from levels at 0 (the offset
// alone) up; the guards behind the count stay.
TEST(DoubleKernels, LnOfOffsetFloatsIsLnDoubleOfTheOffsetSums)
{
    constexpr double Offset = 1e-15;
    for (int n : Counts())
    {
        const int count = std::max(n, 0);
        std::vector<float> x(size_t(count) + kGuard);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = i % 9 == 4 ? 0.0f : float(std::exp(-20.0 + 0.29 * double(i)));
        std::vector<double> sums(x.size()), expected(x.size(), -7.0), out(x.size(), -7.0);
        // Widening comes before the addition: near a level of 1 a double still holds an offset of
        // 1e-15, while a float sum would drop it.
        for (size_t i = 0; i < x.size(); ++i)
            sums[i] = double(x[i]) + Offset;
        LnDouble(expected.data(), sums.data(), n);
        LnOfOffsetFloats(out.data(), x.data(), n, Offset);
        EXPECT_TRUE(SameBits(out, expected)) << "n " << n;
    }
}
