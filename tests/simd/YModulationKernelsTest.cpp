/*
 * Checks the kernels that combine a block with a constant or a second array, swap arrays, average
 * over a moving window and multiply by gains. The combine kernels run from a table that pairs each
 * with a scalar formula rounding as the running body does, so their results are compared bit for
 * bit. The moving average is held to a double reference within a tolerance. Guard elements and
 * hand-worked literals cover tails, zero depth and empty windows.
 */
#include "simd/YModulationKernels.h"

#include "YKernelReference.h"

#include <functional>
#include <limits>

using namespace kernel_reference;

namespace
{
constexpr int kGuard = 5;

// The block and source, count + kGuard values each; the source holds some NaNs, which keep
// the block element at every level.
struct Arrays
{
    explicit Arrays(int n) : x(RandomSamples(n + kGuard, 1)), y(RandomSamples(n + kGuard, 2))
    {
        // For max and min a comparison with NaN is false, so the block element is picked. The add,
        // subtract and multiply cases give NaN instead, which SameBits accepts against any NaN.
        for (size_t i = 3; i < y.size(); i += 11)
            y[i] = std::numeric_limits<float>::quiet_NaN();
    }
    std::vector<float> x, y;
};

// Operand order matters: a NaN in a, or a tie, returns x. std::max(a, x) would return a in both
// cases, which changes the result for NaN and the sign bit for 0 against -0.
float MaxOf(float a, float x) { return a > x ? a : x; }
float MinOf(float a, float x) { return a < x ? a : x; }

// Pairs a kernel, which updates the x array in place, with its formula for one element. The
// formula gets the x and y from before the call; the constant cases ignore y.
struct Case
{
    const char* name;
    std::function<void(Arrays&, int)> kernel;
    std::function<float(float x, float y)> element;
};

constexpr float kDepth = 0.35f, kValue = 0.4f;

// The constant add and subtract form value * depth first and then add it, while most other entries
// go through Fma and so round once where the body fuses. Changing the shape of a formula changes
// its last bits and breaks the comparison.
const Case kCases[] = {
    {"CombineAddConstant", [](Arrays& a, int n) { CombineAddConstant(a.x.data(), n, kValue, kDepth); },
     [](float x, float) { return x + kValue * kDepth; }},
    {"CombineSubtractConstant", [](Arrays& a, int n) { CombineSubtractConstant(a.x.data(), n, kValue, kDepth); },
     [](float x, float) { return x - kValue * kDepth; }},
    {"CombineMaxConstant", [](Arrays& a, int n) { CombineMaxConstant(a.x.data(), n, kValue, kDepth); },
     [](float x, float) { return Fma(MaxOf(kValue, x) - x, kDepth, x); }},
    {"CombineMinConstant", [](Arrays& a, int n) { CombineMinConstant(a.x.data(), n, kValue, kDepth); },
     [](float x, float) { return Fma(MinOf(kValue, x) - x, kDepth, x); }},
    {"CombineMultiply", [](Arrays& a, int n) { CombineMultiply(a.x.data(), a.y.data(), n, kDepth); },
     [](float x, float y) {
         // Both forms move x towards x * y by the depth but round differently. For x 1 and y 0.5
         // the fused one takes 1 - 0.35 * 0.5 and the other (0.5 - 1) * 0.35 + 1, both about
         // 0.825.
         return Fused() ? std::fma(-kDepth, std::fma(-x, y, x), x) : (y * x - x) * kDepth + x;
     }},
    {"CombineAdd", [](Arrays& a, int n) { CombineAdd(a.x.data(), a.y.data(), n, kDepth); },
     [](float x, float y) { return Fma(y, kDepth, x); }},
    {"CombineSubtract", [](Arrays& a, int n) { CombineSubtract(a.x.data(), a.y.data(), n, kDepth); },
     [](float x, float y) { return Fused() ? std::fma(-y, kDepth, x) : x - y * kDepth; }},
    {"CombineMax", [](Arrays& a, int n) { CombineMax(a.x.data(), a.y.data(), n, kDepth); },
     [](float x, float y) { return Fma(MaxOf(y, x) - x, kDepth, x); }},
    {"CombineMin", [](Arrays& a, int n) { CombineMin(a.x.data(), a.y.data(), n, kDepth); },
     [](float x, float y) { return Fma(MinOf(y, x) - x, kDepth, x); }},
};

// Sums each window afresh. Window 4 covers i - 2 to i + 1 and window 3 covers i - 1 to i + 1.
// Places outside the array count as zero, because the sum is divided by the full window even at
// the ends. The window must be at least 1 here.
std::vector<double> ReferenceAverage(const std::vector<float>& src, int window, bool raise)
{
    const int n = int(src.size()), before = window / 2, from = window - before;
    std::vector<double> out(src.size());
    for (int i = 0; i < n; ++i)
    {
        double sum = 0;
        for (int j = std::max(0, i - before); j < std::min(n, i + from); ++j)
            sum += src[size_t(j)];
        out[size_t(i)] = raise ? std::max(0.0, sum / window) : sum / window;
    }
    return out;
}
} // namespace

TEST(ModulationKernels, CombineMatchesItsFormulasForEveryBlockSplit)
{
    for (const Case& c : kCases)
        for (int n : Counts())
        {
            // Both are built from the same seeds and so start equal. Comparing y as well shows
            // that the kernel leaves its source alone.
            Arrays actual(n), expected(n);
            c.kernel(actual, n);
            for (int i = 0; i < n; ++i)
                expected.x[size_t(i)] = c.element(expected.x[size_t(i)], expected.y[size_t(i)]);
            EXPECT_TRUE(SameBits(actual.x, expected.x)) << c.name << " n " << n;
            EXPECT_TRUE(SameBits(actual.y, expected.y)) << c.name << " n " << n;
        }
}

TEST(ModulationKernels, CombineEdgeCases)
{
    const float y[] = {0.5f, -2.0f, 3.0f};
    float block[] = {1.0f, 1.0f, 1.0f};
    CombineMax(block, y, 3, 1.0f);
    EXPECT_TRUE(block[0] == 1.0f && block[1] == 1.0f && block[2] == 3.0f);
    // Depth 0.5 goes halfway to the minimum: 1 towards 0.5 gives 0.75, 1 towards -2 gives -0.5,
    // and 3 already equals its partner.
    CombineMin(block, y, 3, 0.5f);
    EXPECT_TRUE(block[0] == 0.75f && block[1] == -0.5f && block[2] == 3.0f);
    // At depth 0 nothing moves, although the constant 2 is above two of the elements.
    CombineMaxConstant(block, 3, 2.0f, 0.0f);
    EXPECT_TRUE(block[0] == 0.75f && block[1] == -0.5f && block[2] == 3.0f);
    // Depth 1 gives the plain product: 0.75 * 0.5, -0.5 * -2 and 3 * 3.
    CombineMultiply(block, y, 3, 1.0f);
    EXPECT_TRUE(block[0] == 0.375f && block[1] == 1.0f && block[2] == 9.0f);
    CombineMultiply(block, y, 3, 0.0f);
    EXPECT_TRUE(block[0] == 0.375f && block[1] == 1.0f && block[2] == 9.0f);
}

TEST(ModulationKernels, SwapArraysExchangesEveryElement)
{
    for (int n : Counts())
    {
        std::vector<float> a = RandomSamples(n + kGuard, 1), b = RandomSamples(n + kGuard, 2);
        std::vector<float> expectedA = a, expectedB = b;
        // Without the clamp a count of -3 would put the end of the range before its beginning.
        std::swap_ranges(expectedA.begin(), expectedA.begin() + std::max(n, 0), expectedB.begin());
        SwapArrays(a.data(), b.data(), n);
        EXPECT_TRUE(SameBits(a, expectedA) && SameBits(b, expectedB)) << n;
    }
}

TEST(ModulationKernels, MovingAverageFollowsItsWindow)
{
    // Windows 40 and 150 are longer than several of the sources, so some averages are cut off at
    // both ends.
    for (int n : {1, 2, 5, 16, 33, 100})
        for (int window : {1, 2, 3, 4, 7, 8, 40, 150})
            for (bool raise : {false, true})
            {
                // An exactly sized source, so that the sanitizer sees any read past it.
                const std::vector<float> src = RandomSamples(n, uint32_t(window));
                std::vector<float> dst(size_t(n + kGuard), 7.0f);
                MovingAverage(dst.data(), src.data(), n, window, raise);
                const std::vector<double> expected = ReferenceAverage(src, window, raise);
                for (int i = 0; i < n; ++i)
                    ASSERT_NEAR(dst[size_t(i)], expected[size_t(i)], 2e-6) << n << " " << window << " " << i;
                for (int i = n; i < n + kGuard; ++i)
                    ASSERT_EQ(dst[size_t(i)], 7.0f);
            }

    const float ramp[] = {1, 2, 3, 4, 5, 6};
    float out[6];
    // At 0 the window holds 1 and 2, giving 3 / 4; at 2 it holds 1 to 4, giving 10 / 4; at 5 it
    // holds 4, 5 and 6, giving 15 / 4.
    MovingAverage(out, ramp, 6, 4, false);
    EXPECT_EQ(out[0], 0.75f);
    EXPECT_EQ(out[2], 2.5f);
    EXPECT_EQ(out[5], 3.75f);
    MovingAverage(out, ramp, 6, 1, false);
    EXPECT_TRUE(std::equal(ramp, ramp + 6, out));
    const float ones[] = {1, 1, 1, 1};
    // Three of five places are filled at element 0 and four at element 1.
    MovingAverage(out, ones, 4, 5, false);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], 0.8f);
    const float negatives[] = {-1, -2, -3};
    // The averages at 0 and 2 are -0.5 and -2.5; raise lifts them to 0.
    MovingAverage(out, negatives, 3, 2, true);
    EXPECT_TRUE(out[0] == 0.0f && out[2] == 0.0f);
    MovingAverage(out, negatives, 3, 2, false);
    EXPECT_LT(out[1], 0.0f);
    out[0] = 9.0f;
    // A window of 0 must leave the output as it was.
    MovingAverage(out, negatives, 3, 0, false);
    EXPECT_EQ(out[0], 9.0f);
}

TEST(ModulationKernels, MultiplyByGeometricRampIsARunningProduct)
{
    const std::vector<float> src = RandomSamples(37, 3);
    std::vector<float> dst(37);
    MultiplyByGeometricRamp(dst.data(), src.data(), 37, 1.01);
    // The gain is multiplied up in double and rounded to float once per product. Exact equality
    // depends on this order; a power function could differ in the last bits.
    double g = 1.0;
    for (size_t i = 0; i < 37; ++i, g *= 1.01)
        EXPECT_EQ(dst[i], float(double(src[i]) * g));
    const float ones[] = {1, 1, 1, 1};
    MultiplyByGeometricRamp(dst.data(), ones, 4, 0.5);
    EXPECT_TRUE(dst[0] == 1.0f && dst[1] == 0.5f && dst[2] == 0.25f && dst[3] == 0.125f);
}

// Gains formed once as the geometric ramp forms them give its results bit for bit, for
// every block split, in place too; the elements past the count stay.
TEST(ModulationKernels, MultiplyByDoublesGivesTheGeometricRampOfItsGains)
{
    for (int n : Counts())
    {
        const int count = std::max(n, 0);
        const std::vector<float> src = RandomSamples(count + 5, 4);
        std::vector<double> gains(size_t(count) + 5);
        double g = 1.0;
        for (double& gain : gains)
        {
            gain = g;
            g *= 1.0011;
        }
        // Both destinations start with the same random values, so the comparison also covers the
        // five elements past the count.
        std::vector<float> expected = RandomSamples(count + 5, 5), dst = expected;
        MultiplyByGeometricRamp(expected.data(), src.data(), n, 1.0011);
        MultiplyByDoubles(dst.data(), src.data(), gains.data(), n);
        EXPECT_TRUE(SameBits(dst, expected)) << "n " << n;
        std::vector<float> inPlace = src, inPlaceExpected = src;
        MultiplyByDoubles(inPlace.data(), inPlace.data(), gains.data(), n);
        MultiplyByGeometricRamp(inPlaceExpected.data(), inPlaceExpected.data(), n, 1.0011);
        EXPECT_TRUE(SameBits(inPlace, inPlaceExpected)) << "in place, n " << n;
    }
}
