#include "platform/YVectorBodies.h"

#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <cmath>
#include <random>
#include <vector>

namespace
{
// The bodies this processor can run, whatever level the process is forced to.
std::vector<YSimdBody> RunnableBodies()
{
    const YSimdBody top = SimdBodyForLevel(YInstructionSetDetector::Compute(YHardwareProbe()));
    std::vector<YSimdBody> bodies = {YSimdBody::Sse2};
    if (top != YSimdBody::Sse2)
        bodies.push_back(YSimdBody::Avx2);
    if (top == YSimdBody::Avx512)
        bodies.push_back(YSimdBody::Avx512);
    return bodies;
}

std::vector<float> Random(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::vector<float> x(static_cast<size_t>(n));
    for (float& v : x)
        v = value(random);
    return x;
}
} // namespace

TEST(YVectorBodies, ProcessUsesTheTableOfItsLevel)
{
    EXPECT_EQ(&YVectorBodies::Current(), &YVectorBodies::For(CurrentSimdBody()));
    EXPECT_NE(&YVectorBodies::For(YSimdBody::Sse2), &YVectorBodies::For(YSimdBody::Avx2));
    EXPECT_NE(&YVectorBodies::For(YSimdBody::Avx2), &YVectorBodies::For(YSimdBody::Avx512));
}

// Every body this processor runs gives the SSE2 body's results: identical for the
// element-wise functions, within rounding for the sums.
TEST(YVectorBodies, AllRunnableBodiesAgree)
{
    const YVectorBodies& reference = YVectorBodies::For(YSimdBody::Sse2);
    for (YSimdBody body : RunnableBodies())
    {
        const YVectorBodies& tested = YVectorBodies::For(body);
        for (int n : {1, 13, 64, 200, 1031})
        {
            const std::vector<float> a = Random(n, 1), b = Random(n, 2);
            std::vector<float> expected(static_cast<size_t>(n)), actual(static_cast<size_t>(n));
            using Elementwise = void (*const YVectorBodies::*)(const float*, const float*, float*, int);
            for (Elementwise f : {&YVectorBodies::add, &YVectorBodies::subtract, &YVectorBodies::multiply,
                                  &YVectorBodies::divide, &YVectorBodies::maxEvery, &YVectorBodies::addProduct})
            {
                expected = a;
                actual = a;
                (reference.*f)(a.data(), b.data(), expected.data(), n);
                (tested.*f)(a.data(), b.data(), actual.data(), n);
                ASSERT_EQ(actual, expected) << "body " << int(body) << " n " << n;
            }
            reference.clamp(a.data(), expected.data(), n, -1, 2);
            tested.clamp(a.data(), actual.data(), n, -1, 2);
            EXPECT_EQ(actual, expected);
            reference.squareRoot(b.data(), expected.data(), n);
            tested.squareRoot(b.data(), actual.data(), n);
            for (int i = 0; i < n; ++i)
                EXPECT_TRUE(std::isnan(actual[size_t(i)]) ? std::isnan(expected[size_t(i)]) : actual[size_t(i)] == expected[size_t(i)]);
            EXPECT_NEAR(tested.sum(a.data(), n), reference.sum(a.data(), n), 1e-5 * n);
            EXPECT_NEAR(tested.sumAccurate(a.data(), n), reference.sumAccurate(a.data(), n), 1e-12 * n);
            EXPECT_NEAR(tested.dotProduct(a.data(), b.data(), n), reference.dotProduct(a.data(), b.data(), n), 1e-12 * n);
            EXPECT_EQ(tested.max(a.data(), n), reference.max(a.data(), n));
            EXPECT_EQ(tested.maxAbs(a.data(), n), reference.maxAbs(a.data(), n));
            EXPECT_EQ(tested.indexOf(a.data(), n, a[size_t(n / 2)]), reference.indexOf(a.data(), n, a[size_t(n / 2)]));
            // The pairs' magnitudes: a read as n / 2 pairs.
            std::fill(expected.begin(), expected.end(), 0.0f);
            std::fill(actual.begin(), actual.end(), 0.0f);
            reference.magnitude(a.data(), expected.data(), n / 2);
            tested.magnitude(a.data(), actual.data(), n / 2);
            EXPECT_EQ(actual, expected) << "magnitudes, body " << int(body) << " n " << n;
        }
    }
}

// The phases of every body are the SSE2 body's bits at every count, also where a group of
// four pairs holds a pair without a polynomial phase (a zero, an infinity or a NaN): such a
// group, wherever it sits in a pack, goes to atan2 whole, and its neighbours do not.
TEST(YVectorBodies, PhasesAreTheSse2BodysBitsAtEveryCountAndGroup)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const YVectorBodies& reference = YVectorBodies::For(YSimdBody::Sse2);
    for (YSimdBody body : RunnableBodies())
        for (int n : {1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23, 31, 33, 64, 70})
            for (int odd = -1; odd < n; odd += 3)
            {
                std::vector<float> pairs = Random(2 * n, unsigned(n));
                if (odd >= 0)
                {
                    const float edges[][2] = {{0.0f, 0.0f}, {inf, 1.0f}, {1.0f, nan}, {-0.0f, -0.0f}};
                    pairs[size_t(2 * odd)] = edges[odd % 4][0];
                    pairs[size_t(2 * odd + 1)] = edges[odd % 4][1];
                }
                std::vector<float> expected(static_cast<size_t>(n)), actual(static_cast<size_t>(n));
                reference.phase(pairs.data(), expected.data(), n);
                YVectorBodies::For(body).phase(pairs.data(), actual.data(), n);
                for (int i = 0; i < n; ++i)
                {
                    const float e = expected[size_t(i)], a = actual[size_t(i)];
                    ASSERT_TRUE(std::isnan(e) ? std::isnan(a) : std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(e))
                        << "body " << int(body) << " n " << n << " odd pair " << odd << " at " << i;
                }
            }
}

// The complex product of every body: the real and imaginary parts each take their first
// product rounded and the second one added, fused in the AVX2 and AVX-512 bodies; the
// output may be the first factor. The adding form adds that product, rounded, to what the
// output held.
TEST(YVectorBodies, ComplexProductFusesTheSecondProductInTheWideBodiesOnly)
{
    for (YSimdBody body : RunnableBodies())
    {
        const bool fused = body != YSimdBody::Sse2;
        const auto mulAdd = [fused](float x, float y, float z) { return fused ? std::fma(x, y, z) : x * y + z; };
        for (int n : {0, 1, 3, 4, 8, 13, 64, 67})
        {
            const std::vector<float> a = Random(2 * n + 1, 3), b = Random(2 * n + 1, 4), held = Random(2 * n + 1, 5);
            std::vector<float> expected = a, expectedSum = held;
            for (int i = 0; i < n; ++i)
            {
                const float re = a[size_t(2 * i)], im = a[size_t(2 * i + 1)];
                const float bre = b[size_t(2 * i)], bim = b[size_t(2 * i + 1)];
                expected[size_t(2 * i)] = mulAdd(im, -bim, re * bre);
                expected[size_t(2 * i + 1)] = mulAdd(im, bre, re * bim);
                expectedSum[size_t(2 * i)] += expected[size_t(2 * i)];
                expectedSum[size_t(2 * i + 1)] += expected[size_t(2 * i + 1)];
            }
            std::vector<float> product = a; // in place; the element behind the pairs stays
            YVectorBodies::For(body).multiplyComplex(product.data(), b.data(), product.data(), n);
            EXPECT_EQ(product, expected) << "body " << int(body) << " n " << n;
            std::vector<float> sum = held;
            YVectorBodies::For(body).addComplexProduct(a.data(), b.data(), sum.data(), n);
            EXPECT_EQ(sum, expectedSum) << "adding, body " << int(body) << " n " << n;
        }
    }
}

// The element-wise functions of one and two sources of every body against the plain float
// operation, at every length to 70 and from just below the length from which the wide
// bodies load their packs in halves to past every tail of their loops, with the arrays
// starting at every float of a 32-byte block, apart and in place; nothing behind the
// output changes.
TEST(YVectorBodies, ElementwiseFunctionsGiveTheScalarResultAtEveryLengthAndStart)
{
    using Bodies = const YVectorBodies&;
    const struct
    {
        const char* name;
        void (*body)(Bodies, const float* x, const float* y, float* out, int n);
        float (*scalar)(float x, float y);
    } functions[] = {
        {"add", [](Bodies v, const float* x, const float* y, float* o, int n) { v.add(x, y, o, n); },
         [](float x, float y) { return x + y; }},
        {"subtract", [](Bodies v, const float* x, const float* y, float* o, int n) { v.subtract(x, y, o, n); },
         [](float x, float y) { return x - y; }},
        {"multiply", [](Bodies v, const float* x, const float* y, float* o, int n) { v.multiply(x, y, o, n); },
         [](float x, float y) { return x * y; }},
        {"divide", [](Bodies v, const float* x, const float* y, float* o, int n) { v.divide(x, y, o, n); },
         [](float x, float y) { return x / y; }},
        {"maxEvery", [](Bodies v, const float* x, const float* y, float* o, int n) { v.maxEvery(x, y, o, n); },
         [](float x, float y) { return x > y ? x : y; }},
        {"addConstant", [](Bodies v, const float* x, const float*, float* o, int n) { v.addConstant(x, 0.3f, o, n); },
         [](float x, float) { return x + 0.3f; }},
        {"multiplyByConstant",
         [](Bodies v, const float* x, const float*, float* o, int n) { v.multiplyByConstant(x, 0.7f, o, n); },
         [](float x, float) { return x * 0.7f; }},
        {"square", [](Bodies v, const float* x, const float*, float* o, int n) { v.square(x, o, n); },
         [](float x, float) { return x * x; }},
        {"abs", [](Bodies v, const float* x, const float*, float* o, int n) { v.abs(x, o, n); },
         [](float x, float) { return std::fabs(x); }},
        {"thresholdBelow",
         [](Bodies v, const float* x, const float*, float* o, int n) { v.thresholdBelow(x, o, n, 0.5f); },
         [](float x, float) { return 0.5f > x ? 0.5f : x; }},
        {"clamp", [](Bodies v, const float* x, const float*, float* o, int n) { v.clamp(x, o, n, -1.0f, 2.0f); },
         [](float x, float) { return std::clamp(x, -1.0f, 2.0f); }},
    };
    std::vector<int> lengths;
    for (int n = 0; n <= 70; ++n)
        lengths.push_back(n);
    for (int n = YVectorBodies::kStreamedFloats - 1; n <= YVectorBodies::kStreamedFloats + 32; ++n)
        lengths.push_back(n);
    const int longest = lengths.back(), block = 8;
    const std::vector<float> a = Random(longest + block, 6), b = Random(longest + block, 7);
    std::vector<float> dst(static_cast<size_t>(longest + 2 * block)), expected(static_cast<size_t>(longest));
    for (YSimdBody body : RunnableBodies())
        for (const auto& f : functions)
            for (int n : lengths)
                for (int start = 0; start < block; ++start)
                    for (bool inPlace : {false, true})
                    {
                        // The sources start at different floats of their blocks, the output
                        // at a third (or on the first source, in place).
                        const float* x = a.data() + start;
                        const float* y = b.data() + (start + 3) % block;
                        for (int i = 0; i < n; ++i)
                            expected[size_t(i)] = f.scalar(x[i], y[i]);
                        std::fill(dst.begin(), dst.end(), -7.0f);
                        float* out = dst.data() + (inPlace ? start : (start + 5) % block);
                        if (inPlace)
                            x = std::copy(x, x + n, out) - n;
                        f.body(YVectorBodies::For(body), x, y, out, n);
                        const auto wrong = std::mismatch(out, out + n, expected.data());
                        ASSERT_EQ(wrong.first, out + n) << f.name << ", body " << int(body) << " n " << n << " start "
                                                        << start << (inPlace ? " in place" : "") << " at "
                                                        << wrong.first - out;
                        ASSERT_TRUE(std::all_of(out + n, dst.data() + dst.size(), [](float v) { return v == -7.0f; }))
                            << f.name << ", body " << int(body) << " n " << n << " wrote behind its output";
                    }
}
