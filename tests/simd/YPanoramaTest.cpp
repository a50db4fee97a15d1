/*
 * Checks the stereo pan, width and matrix kernels against formulas written out in double
 * precision, mostly within a small tolerance. The inputs are fixed sines, and the outputs start at
 * known values with, in many tests, three extra elements, so that stray writes show. The pan tests
 * share a rule that splits on the sign of the pan; the ramped ones work out gain, pan and law anew
 * for each sample. In-place calls come after the separate-output checks where both use the same
 * inputs, because they overwrite them. The limited mix is compared with an unlimited mix followed
 * by LimitSamples.
 */
#include "simd/YFloatKernels.h"
#include "simd/YPanorama.h"

#include "YKernelReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The kernel's formulas in double precision: pan rule times the normalised width matrix.
void ReferencePanWidth(std::vector<double>& left, std::vector<double>& right, const std::vector<float>& l,
                       const std::vector<float>& r, double gain, double pan, double width, bool accumulate,
                       const std::vector<float>* gains)
{
    // The first letter names the input and the second the output: rl is the share of the right
    // input in the left output.
    double ll, rl, lr, rr;
    // A pan of -0.0 passes this test as well. The channel panned towards keeps its full gain and
    // the other is moved across: pan 0.5 at gain 1 gives ll 0.5, lr 0.5 and rr 1.
    if (pan >= 0.0)
    {
        ll = (1.0 - pan) * gain;
        rl = 0.0;
        lr = pan * gain;
        rr = gain;
    }
    else
    {
        ll = gain;
        rl = -pan * gain;
        lr = 0.0;
        rr = (1.0 + pan) * gain;
    }
    // This factor makes a * a + b * b equal 1 at any width. Width 1 gives a 1 and b 0, width 0
    // gives about 0.707 for both, and width -1 gives a 0 and b 1.
    const double n = 0.5 / std::sqrt(0.5 * width * width + 0.5);
    const double a = (1.0 + width) * n, b = (1.0 - width) * n;
    // The width acts on the inputs first and the pan on its result. The order matters: panning
    // fully right and then applying width 0 would leave the same signal in both outputs instead of
    // silence on the left.
    const double LL = ll * a + rl * b, RL = ll * b + rl * a, LR = lr * a + rr * b, RR = lr * b + rr * a;
    for (size_t i = 0; i < l.size(); ++i)
    {
        const double g = gains ? (*gains)[i] : 1.0;
        // One gain entry scales both inputs of its sample, before the matrix; what is already in
        // the outputs is not scaled.
        const double x = l[i] * g, y = r[i] * g;
        left[i] = (accumulate ? left[i] : 0.0) + LL * x + RL * y;
        right[i] = (accumulate ? right[i] : 0.0) + LR * x + RR * y;
    }
}

// A sine whose frequency is in radians per sample. n must not be negative, since the cast would
// turn it into a huge size, so callers with signed counts clamp first.
std::vector<float> Signal(int n, double frequency, double phase)
{
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s[size_t(i)] = float(std::sin(i * frequency + phase));
    return s;
}
}

TEST(PanStereoWidth, MatchesTheReferenceForEveryPathAndLength)
{
    // The settings take both signs of pan, both ends, negative zero and a pan of 2. The reference
    // does not clamp: at pan 2 and gain 1 the left input enters the left output with factor -1 and
    // the right output with 2, and the kernel has to agree.
    const struct
    {
        float gain, pan, width;
    } settings[] = {{1.0f, 0.0f, 1.0f},  {0.5f, 0.5f, 1.0f}, {2.0f, -0.5f, 0.3f}, {1.0f, 1.0f, 0.0f},
                    {0.7f, -1.0f, 2.0f}, {1.0f, 2.0f, -1.0f}, {1.0f, -0.0f, 0.5f}};
    for (int n : {0, 1, 3, 4, 7, 8, 15, 16, 17, 33, 100})
        for (const auto& s : settings)
            for (bool accumulate : {false, true})
                for (bool withGains : {false, true})
                {
                    const std::vector<float> l = Signal(n, 0.31, 0.0), r = Signal(n, 0.17, 1.0);
                    const std::vector<float> gains = Signal(n, 0.05, 0.4);
                    // The two outputs start at different values, so that adding to the wrong
                    // channel or skipping a write shows up. The expected arrays copy them because
                    // accumulation builds on the old contents.
                    std::vector<float> left(size_t(n), 0.25f), right(size_t(n), -0.5f);
                    std::vector<double> expectedLeft(left.begin(), left.end()), expectedRight(right.begin(), right.end());
                    PanStereoWidth(left.data(), right.data(), l.data(), r.data(), n, s.gain, s.pan, s.width, accumulate,
                                   withGains ? gains.data() : nullptr);
                    ReferencePanWidth(expectedLeft, expectedRight, l, r, s.gain, s.pan, s.width, accumulate,
                                      withGains ? &gains : nullptr);
                    for (int i = 0; i < n; ++i)
                    {
                        EXPECT_NEAR(left[size_t(i)], expectedLeft[size_t(i)], 2e-6) << n << " " << s.pan << " " << i;
                        EXPECT_NEAR(right[size_t(i)], expectedRight[size_t(i)], 2e-6) << n << " " << s.pan << " " << i;
                    }
                }
}

TEST(PanStereoWidth, KnownSettings)
{
    const float l[4] = {1.0f, 0.5f, -0.25f, 2.0f};
    const float r[4] = {0.0f, -1.0f, 0.75f, 1.0f};
    float left[4], right[4];

    // Width 1, pan 0: the image is unchanged.
    PanStereoWidth(left, right, l, r, 4, 2.0f, 0.0f, 1.0f, false, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(left[i], 2.0f * l[i], 1e-6);
        EXPECT_NEAR(right[i], 2.0f * r[i], 1e-6);
    }
    // Pan +1, width 0: all in the right output, 2n (L + R) with n = 1 / sqrt 2.
    PanStereoWidth(left, right, l, r, 4, 1.0f, 1.0f, 0.0f, false, nullptr);
    for (int i = 0; i < 4; ++i)
    {
        // Compared exactly, since at pan +1 both factors into the left output are zero.
        EXPECT_EQ(left[i], 0.0f);
        EXPECT_NEAR(right[i], std::sqrt(2.0) * (l[i] + r[i]), 1e-6);
    }
    // Width -1 swaps the channels; a zero gain entry silences its sample; accumulation adds.
    const float gains[4] = {1.0f, 0.0f, 1.0f, 1.0f};
    float accLeft[4] = {1, 1, 1, 1}, accRight[4] = {2, 2, 2, 2};
    // With width -1 the left output gets R and the right gets L: sample 0 ends at 1 + 0 and 2 + 1.
    // Sample 1 has gain 0, so the starting values must come back unchanged.
    PanStereoWidth(accLeft, accRight, l, r, 4, 1.0f, 0.0f, -1.0f, true, gains);
    EXPECT_NEAR(accLeft[0], 1.0f + r[0], 1e-6);
    EXPECT_NEAR(accRight[0], 2.0f + l[0], 1e-6);
    EXPECT_EQ(accLeft[1], 1.0f);
    EXPECT_EQ(accRight[1], 2.0f);
}

TEST(PanStereoWidth, WorksInPlace)
{
    std::vector<float> l = Signal(37, 0.2, 0.0), r = Signal(37, 0.3, 0.5);
    // The call below overwrites its inputs, so the reference works from copies.
    const std::vector<float> l0 = l, r0 = r;
    std::vector<double> expectedLeft(37), expectedRight(37);
    ReferencePanWidth(expectedLeft, expectedRight, l0, r0, 0.8, 0.3, 1.4, false, nullptr);
    // Each output needs both inputs, so a kernel that stored the left result before reading the
    // left input for the right one would fail here.
    PanStereoWidth(l.data(), r.data(), l.data(), r.data(), 37, 0.8f, 0.3f, 1.4f, false, nullptr);
    for (size_t i = 0; i < 37; ++i)
    {
        EXPECT_NEAR(l[i], expectedLeft[i], 2e-6);
        EXPECT_NEAR(r[i], expectedRight[i], 2e-6);
    }
}

namespace
{
// The pan rule, law and matrix of one sample in double.
struct Matrix
{
    // Same letter order as in ReferencePanWidth: input first, output second.
    double ll, rl, lr, rr;
};

// Builds the factors for gain f and pan p, with zero and negative zero on the first side. Gain 1
// and pan -0.5 give ll 1, rl 0.5, lr 0 and rr 0.5.
Matrix PanRule(double f, double p)
{
    return p >= 0.0 ? Matrix{(1.0 - p) * f, 0.0, p * f, f} : Matrix{f, -p * f, 0.0, (1.0 + p) * f};
}

// Each quantity at sample i is its start plus i times its step. The law pair is used only when the
// kernel with law is run.
struct RampedCase
{
    float gainStart, gainStep, panStart, panStep, lawStart, lawStep;
};

// Runs the ramped kernels (with and without law) against the double reference over every
// block split, with and without gains and accumulation.
void CheckRamped(bool lawed, const RampedCase& c)
{
    for (int n : kernel_reference::Counts())
        for (bool accumulate : {false, true})
            for (bool withGains : {false, true})
            {
                // Sizes are clamped because the counts include -3, but the kernel still receives
                // the raw n and must write nothing for it.
                const int size = std::max(n, 0);
                const std::vector<float> l = Signal(size, 0.31, 0.0), r = Signal(size, 0.17, 1.0);
                const std::vector<float> gains = Signal(size, 0.05, 0.4);
                std::vector<float> left(size_t(size + 3), 0.25f), right(size_t(size + 3), -0.5f);
                // Kept from before the call: the base for accumulation, and the expected values of
                // the three elements past the count.
                const std::vector<float> left0 = left, right0 = right;
                const float* g = withGains ? gains.data() : nullptr;
                if (lawed)
                    PanStereoWithLawRamped(left.data(), right.data(), l.data(), r.data(), n, c.gainStart, c.gainStep,
                                           c.panStart, c.panStep, c.lawStart, c.lawStep, accumulate, g);
                else
                    PanStereoRamped(left.data(), right.data(), l.data(), r.data(), n, c.gainStart, c.gainStep,
                                    c.panStart, c.panStep, accumulate, g);
                for (int i = 0; i < size + 3; ++i)
                {
                    double expectedLeft = left0[size_t(i)], expectedRight = right0[size_t(i)];
                    if (i < n)
                    {
                        // Taken straight from the sample index in double, so no rounding builds up
                        // along the reference ramp.
                        const double p = double(c.panStart) + i * double(c.panStep);
                        const Matrix m = PanRule(double(c.gainStart) + i * double(c.gainStep), p);
                        // The law factor is 1 at the centre and reaches the law value at pan +1 or
                        // -1. Law 0.5 at pan 0.5 gives -0.5 * 0.5 + 1 = 0.75.
                        const double k = lawed ? (double(c.lawStart) + i * double(c.lawStep) - 1.0) * std::fabs(p) + 1.0 : 1.0;
                        const double gi = withGains ? gains[size_t(i)] : 1.0;
                        const double x = l[size_t(i)] * gi, y = r[size_t(i)] * gi;
                        expectedLeft = (accumulate ? expectedLeft : 0.0) + k * (m.ll * x + m.rl * y);
                        expectedRight = (accumulate ? expectedRight : 0.0) + k * (m.lr * x + m.rr * y);
                    }
                    ASSERT_NEAR(left[size_t(i)], expectedLeft, 1e-5) << n << " sample " << i;
                    ASSERT_NEAR(right[size_t(i)], expectedRight, 1e-5) << n << " sample " << i;
                }
            }
}
} // namespace

TEST(PanStereo, ConstantKernelsMatchTheRuleForEveryPathAndLength)
{
    for (float pan : {0.0f, -0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, 0.3f})
        for (float law : {1.0f, 0.5f, 1.4f})
            for (int n : kernel_reference::Counts())
                for (bool accumulate : {false, true})
                    for (bool withGains : {false, true})
                    {
                        const int size = std::max(n, 0);
                        const std::vector<float> l = Signal(size, 0.31, 0.0), r = Signal(size, 0.17, 1.0);
                        const std::vector<float> gains = Signal(size, 0.05, 0.4);
                        std::vector<float> left(size_t(size + 3), 0.25f), right(size_t(size + 3), -0.5f);
                        // The kernel with law gets its own outputs with the same starting values,
                        // so both kernels can be checked in one loop.
                        std::vector<float> lawLeft = left, lawRight = right;
                        const float* g = withGains ? gains.data() : nullptr;
                        PanStereo(left.data(), right.data(), l.data(), r.data(), n, 0.8f, pan, accumulate, g);
                        PanStereoWithLaw(lawLeft.data(), lawRight.data(), l.data(), r.data(), n, 0.8f, pan, law,
                                         accumulate, g);
                        const Matrix m = PanRule(0.8, pan);
                        // Constant over the block. With law 1 it is 1 for any pan, so both kernels
                        // then share the same expected values.
                        const double k = (law - 1.0) * std::fabs(pan) + 1.0;
                        for (int i = 0; i < size + 3; ++i)
                        {
                            // The old values repeat the fills of the outputs. Past the count x and
                            // y stay 0 and the base is the old value, so the expected result there
                            // is the fill itself.
                            double x = 0, y = 0, old = 0.25, oldRight = -0.5;
                            if (i < n)
                            {
                                const double gi = withGains ? gains[size_t(i)] : 1.0;
                                x = l[size_t(i)] * gi;
                                y = r[size_t(i)] * gi;
                            }
                            const bool written = i < n;
                            // The old value counts in two cases: when accumulating, and past the
                            // count, where nothing may be written.
                            const double base = written && !accumulate ? 0.0 : old;
                            const double baseRight = written && !accumulate ? 0.0 : oldRight;
                            ASSERT_NEAR(left[size_t(i)], base + m.ll * x + m.rl * y, 1e-5) << pan << " " << n;
                            ASSERT_NEAR(right[size_t(i)], baseRight + m.lr * x + m.rr * y, 1e-5) << pan << " " << n;
                            ASSERT_NEAR(lawLeft[size_t(i)], base + k * (m.ll * x + m.rl * y), 1e-5) << pan << " " << n;
                            ASSERT_NEAR(lawRight[size_t(i)], baseRight + k * (m.lr * x + m.rr * y), 1e-5) << pan << " " << n;
                        }
                    }
}

TEST(PanStereo, RampedKernelsFollowTheirRampsAndTestTheSignPerSample)
{
    // The first case is constant. The second pan rises from -0.9 and turns positive at sample 66;
    // the third falls from 0.8, turns negative at sample 39 and runs on below -1 in the longest
    // blocks. Short counts therefore never see the sign change, and the long ones have it in
    // mid-run.
    const RampedCase cases[] = {{1.0f, 0.0f, 0.3f, 0.0f, 1.0f, 0.0f},
                                {0.5f, 0.01f, -0.9f, 0.0137f, 0.5f, 0.004f},
                                {1.2f, -0.003f, 0.8f, -0.021f, 1.5f, -0.01f}};
    for (const RampedCase& c : cases)
    {
        CheckRamped(false, c);
        CheckRamped(true, c);
    }
}

TEST(PanStereo, EdgeCases)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float l[4] = {1.0f, 0.5f, -0.25f, 2.0f};
    const float r[4] = {0.0f, -1.0f, 0.75f, 1.0f};
    float left[4], right[4];

    // Pan +1 sums both inputs into the right output, pan -1 into the left.
    PanStereo(left, right, l, r, 4, 2.0f, 1.0f, false, nullptr);
    EXPECT_EQ(left[3], 0.0f);
    // Sample 3 has L 2 and R 1, so gain 2 gives 2 * (2 + 1) = 6.
    EXPECT_EQ(right[3], 6.0f);
    PanStereo(left, right, l, r, 4, 2.0f, -1.0f, false, nullptr);
    EXPECT_EQ(left[3], 6.0f);
    EXPECT_EQ(right[3], 0.0f);
    // Pan 0.5, gain 1: left 0.5 L, right R + 0.5 L.
    PanStereo(left, right, l, r, 4, 1.0f, 0.5f, false, nullptr);
    // Sample 3 again: 0.5 * 2 on the left and 1 + 0.5 * 2 on the right.
    EXPECT_EQ(left[3], 1.0f);
    EXPECT_EQ(right[3], 2.0f);
    // The zero cross terms are still multiplied in: an infinite input makes the other
    // output NaN.
    const float infinite[4] = {inf, inf, inf, inf};
    PanStereo(left, right, infinite, r, 4, 1.0f, 0.0f, false, nullptr);
    // The right output is 0 * inf + R, and zero times infinity is NaN. Skipping the zero factor as
    // a shortcut would change this result.
    EXPECT_TRUE(std::isnan(right[0]));
    // Law 0.5 at pan +1 halves the right output.
    PanStereoWithLaw(left, right, l, r, 4, 1.0f, 1.0f, 0.5f, false, nullptr);
    // The unscaled right sum is 2 + 1 = 3, and the factor is (0.5 - 1) * 1 + 1 = 0.5.
    EXPECT_EQ(right[3], 1.5f);
    // A pan ramp from -0.5 by 0.25: the third sample (pan 0) takes the p >= 0 column.
    const float ones[4] = {1, 1, 1, 1};
    PanStereoRamped(left, right, ones, ones, 4, 1.0f, 0.0f, -0.5f, 0.25f, false, nullptr);
    // With both inputs at 1 the outputs are the sums of the factors: pan -0.5 gives 1 + 0.5 and
    // 0.5, pan 0 gives 1 and 1, and pan 0.25 gives 0.75 and 0.25 + 1.
    EXPECT_EQ(left[0], 1.5f);
    EXPECT_EQ(right[0], 0.5f);
    EXPECT_EQ(left[2], 1.0f);
    EXPECT_EQ(right[2], 1.0f);
    EXPECT_EQ(left[3], 0.75f);
    EXPECT_EQ(right[3], 1.25f);
}

TEST(StereoWidth, MatchesTheWidthMatrix)
{
    for (float width : {0.0f, 0.5f, -1.0f, 2.0f, 1.3f})
        for (bool constantPower : {false, true})
            for (int n : kernel_reference::Counts())
            {
                const int size = std::max(n, 0);
                std::vector<float> l = Signal(size, 0.31, 0.0), r = Signal(size, 0.17, 1.0);
                std::vector<float> left(size_t(size + 3), 0.25f), right(size_t(size + 3), -0.5f);
                ApplyStereoWidth(left.data(), right.data(), l.data(), r.data(), n, width, constantPower);
                std::vector<float> rampLeft(size_t(size + 3), 0.25f), rampRight(size_t(size + 3), -0.5f);
                // The ramp starts 0.2 below the constant width and meets it at sample 50, so for
                // width 0 it changes sign within the longer blocks.
                ApplyStereoWidthRamped(rampLeft.data(), rampRight.data(), l.data(), r.data(), n, width - 0.2, 0.004,
                                       constantPower);
                for (int i = 0; i < size + 3; ++i)
                {
                    auto matrix = [&](double w) {
                        // The plain factor is a fixed 0.5, while the constant power one depends on
                        // the width. Width 2 gives 1.5 and -0.5 with the first, and about 0.949
                        // and -0.316 with the second.
                        const double norm = constantPower ? 0.5 / std::sqrt(0.5 * w * w + 0.5) : 0.5;
                        return std::pair{(1.0 + w) * norm, (1.0 - w) * norm};
                    };
                    const bool written = i < n;
                    const double x = written ? l[size_t(i)] : 0.0, y = written ? r[size_t(i)] : 0.0;
                    const auto [a, b] = matrix(width);
                    const auto [ra, rb] = matrix(width - 0.2 + 0.004 * i);
                    // Past the count the fill value has to survive, hence the fixed 0.25 and -0.5
                    // in these four checks.
                    ASSERT_NEAR(left[size_t(i)], written ? a * x + b * y : 0.25, 1e-5) << width << " " << n;
                    ASSERT_NEAR(right[size_t(i)], written ? b * x + a * y : -0.5, 1e-5) << width << " " << n;
                    ASSERT_NEAR(rampLeft[size_t(i)], written ? ra * x + rb * y : 0.25, 1e-5) << width << " " << n;
                    ASSERT_NEAR(rampRight[size_t(i)], written ? rb * x + ra * y : -0.5, 1e-5) << width << " " << n;
                }
                // In place gives the same results.
                ApplyStereoWidth(l.data(), r.data(), l.data(), r.data(), n, width, constantPower);
                // Exact equality with the separate-output run. This has to come last, because the
                // call has replaced the inputs that the loop above reads.
                for (int i = 0; i < n; ++i)
                    ASSERT_TRUE(l[size_t(i)] == left[size_t(i)] && r[size_t(i)] == right[size_t(i)]) << width;
            }
}

TEST(StereoWidth, EdgeCases)
{
    const float l[5] = {1.0f, 0.5f, -0.25f, 2.0f, 3.0f};
    const float r[5] = {0.0f, -1.0f, 0.75f, 1.0f, 0.5f};
    float left[5], right[5];
    // Width 1 copies exactly with either normalisation; a count of 0 copies nothing.
    for (bool constantPower : {false, true})
    {
        // At width 1 both normalisations come to 0.5, so the factors are 1 and 0 and a bit-exact
        // copy can be asked for.
        ApplyStereoWidth(left, right, l, r, 5, 1.0f, constantPower);
        EXPECT_TRUE(std::equal(l, l + 5, left) && std::equal(r, r + 5, right));
        ApplyStereoWidthRamped(left, right, l, r, 5, 1.0, 0.0, constantPower);
        EXPECT_TRUE(std::equal(l, l + 5, left) && std::equal(r, r + 5, right));
        // Width -1 gives the factors 0 and 1, which swaps the channels.
        ApplyStereoWidthRamped(left, right, l, r, 5, -1.0, 0.0, constantPower);
        EXPECT_TRUE(std::equal(r, r + 5, left) && std::equal(l, l + 5, right));
    }
    left[0] = 9.0f;
    ApplyStereoWidth(left, right, l, r, 0, 1.0f, false);
    EXPECT_EQ(left[0], 9.0f);
    // Width -1 plain swaps exactly; width 2 plain gives 1.5 L - 0.5 R.
    ApplyStereoWidth(left, right, l, r, 5, -1.0f, false);
    EXPECT_TRUE(std::equal(r, r + 5, left) && std::equal(l, l + 5, right));
    ApplyStereoWidth(left, right, l, r, 5, 2.0f, false);
    // Sample 3: 1.5 * 2 - 0.5 * 1 on the left and -0.5 * 2 + 1.5 * 1 on the right.
    EXPECT_EQ(left[3], 2.5f);
    EXPECT_EQ(right[3], 0.5f);
    // A plain ramp from 1 by 0.5: A = 1, 1.25, 1.5 and B = 0, -0.25, -0.5.
    const float ones[3] = {1, 1, 1}, zeros[3] = {0, 0, 0};
    // With L at 1 and R at 0 the left output shows A itself and the right output shows B.
    ApplyStereoWidthRamped(left, right, ones, zeros, 3, 1.0, 0.5, false);
    EXPECT_EQ(left[1], 1.25f);
    EXPECT_EQ(right[1], -0.25f);
    EXPECT_EQ(left[2], 1.5f);
    EXPECT_EQ(right[2], -0.5f);
}

TEST(MixStereo, AppliesTheMatrixInPlaceOrNot)
{
    // Identity, a general matrix with a negative term, and a channel swap. The swap in place fails
    // if one output is stored before both inputs are read.
    const struct
    {
        float ll, rl, lr, rr;
    } matrices[] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.3f, -0.7f, 1.2f, 0.05f}, {0.0f, 1.0f, 1.0f, 0.0f}};
    for (const auto& m : matrices)
        for (int n : kernel_reference::Counts())
        {
            const int size = std::max(n, 0);
            std::vector<float> l = Signal(size, 0.31, 0.0), r = Signal(size, 0.17, 1.0);
            std::vector<float> left(size_t(size + 3), 0.25f), right(size_t(size + 3), -0.5f);
            // The limit 1e5 is far above any sum of these sines, so clamping plays no part in this
            // test.
            MixStereo(left.data(), right.data(), l.data(), r.data(), n, m.ll, m.rl, m.lr, m.rr, 1e5f);
            for (int i = 0; i < size + 3; ++i)
            {
                const bool written = i < n;
                const double x = written ? l[size_t(i)] : 0.0, y = written ? r[size_t(i)] : 0.0;
                ASSERT_NEAR(left[size_t(i)], written ? m.ll * x + m.rl * y : 0.25, 1e-6) << m.rl << " " << n;
                ASSERT_NEAR(right[size_t(i)], written ? m.lr * x + m.rr * y : -0.5, 1e-6) << m.rl << " " << n;
            }
            MixStereo(l.data(), r.data(), l.data(), r.data(), n, m.ll, m.rl, m.lr, m.rr, 1e5f);
            // The in-place results must equal the separate ones exactly; both outputs were checked
            // against the formula before the inputs were overwritten.
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE(l[size_t(i)] == left[size_t(i)] && r[size_t(i)] == right[size_t(i)]) << m.rl << " " << n;
        }
}

TEST(MixStereo, LimitsItsResultsAsLimitSamplesDoes)
{
    // Results beyond the limit, NaN and infinite inputs: the same samples as the matrix
    // without a limit followed by LimitSamples.
    constexpr float limit = 2.0f;
    for (int n : kernel_reference::Counts())
    {
        const int size = std::max(n, 0);
        std::vector<float> l = Signal(size, 0.31, 0.0), r = Signal(size, 0.17, 1.0);
        for (int i = 0; i < size; ++i)
        {
            // Raises the left input to about 5, so that sums such as 0.8 * 5 go beyond the limit
            // of 2.
            l[size_t(i)] *= 5.0f;
            if (i % 7 == 3)
                r[size_t(i)] = std::numeric_limits<float>::quiet_NaN();
            // The periods 7 and 11 first meet at sample 38, where NaN on the right and infinity on
            // the left fall together.
            if (i % 11 == 5)
                l[size_t(i)] = -std::numeric_limits<float>::infinity();
        }
        const size_t length = size_t(size);
        std::vector<float> left(length), right(length), wideLeft(length), wideRight(length);
        // The largest float as limit leaves the finite sums as they are, so the cut to 2 is made
        // by LimitSamples alone.
        MixStereo(wideLeft.data(), wideRight.data(), l.data(), r.data(), n, 0.8f, -0.6f, 1.3f, 0.4f,
                  std::numeric_limits<float>::max());
        LimitSamples(wideLeft.data(), n, limit);
        LimitSamples(wideRight.data(), n, limit);
        MixStereo(left.data(), right.data(), l.data(), r.data(), n, 0.8f, -0.6f, 1.3f, 0.4f, limit);
        for (int i = 0; i < size; ++i)
        {
            // NaN is unequal to itself, so these checks also require that samples with NaN inputs
            // come out as numbers.
            ASSERT_EQ(left[size_t(i)], wideLeft[size_t(i)]) << n << " " << i;
            ASSERT_EQ(right[size_t(i)], wideRight[size_t(i)]) << n << " " << i;
            ASSERT_LE(std::fabs(left[size_t(i)]), limit);
        }
    }
}

TEST(MixStereo, LimitsAsLimitSamplesDoesWhereverOneResultLeavesTheLimit)
{
    // One result beyond the limit, NaN, infinite, close below the limit or well inside it,
    // at every place of the block (the packs of four, the single packs, the tail), and
    // limits down to below the smallest normal float: the same samples as the matrix
    // without a limit followed by LimitSamples.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each value is placed once in a quiet block. The limit 1e-39 lies below the smallest normal
    // float, about 1.18e-38. In the last case the limit is infinite, which makes the rest of the
    // block infinite too, and each right sum becomes -inf + inf, a NaN.
    const struct
    {
        float value, limit;
    } cases[] = {{3.0f, 2.0f},   {nan, 2.0f},      {-inf, 2.0f},     {1.9f, 2.0f}, {-1.01f, 2.0f},
                 {0.9f, 2.0f},   {0.5f, 1e-3f},    {0.0f, 1e-39f},   {1e-39f, 1e-39f}, {1e-30f, 1e-30f},
                 {inf, inf}};
    for (const auto& c : cases)
        for (int n : {1, 7, 8, 33, 47, 65, 130})
            for (int at = 0; at < n; at += (n > 40 ? 5 : 1))
            {
                const size_t size = size_t(n);
                // The rest of the block is a thousandth of the limit, or zero when the value is
                // zero, so just one sample can leave the limit when that is finite. r is built
                // from l[0] before the value is written, so the value never enters r.
                std::vector<float> l(size, c.value == 0.0f ? 0.0f : 1e-3f * c.limit), r(size, 0.25f * l[0]);
                l[size_t(at)] = c.value;
                std::vector<float> left(size), right(size), expectedLeft(size), expectedRight(size);
                for (size_t i = 0; i < size; ++i)
                {
                    // The factors 1 and -1 multiply l exactly, so rounding can come only from the
                    // r term and the sum. Fma follows the running body there, which is what allows
                    // a comparison by bits.
                    expectedLeft[i] = kernel_reference::Fma(0.5f, r[i], 1.0f * l[i]);
                    expectedRight[i] = kernel_reference::Fma(0.25f, r[i], -1.0f * l[i]);
                }
                LimitSamples(expectedLeft.data(), n, c.limit);
                LimitSamples(expectedRight.data(), n, c.limit);
                MixStereo(left.data(), right.data(), l.data(), r.data(), n, 1.0f, 0.5f, -1.0f, 0.25f, c.limit);
                ASSERT_TRUE(kernel_reference::SameBits(left, expectedLeft)) << c.value << " " << c.limit << " " << n
                                                                            << " " << at;
                ASSERT_TRUE(kernel_reference::SameBits(right, expectedRight)) << c.value << " " << c.limit << " "
                                                                              << n << " " << at;
            }
}
