/*
 * Checks the YVector array functions against references worked out here, in plain loops, with the
 * standard library or as constants written by hand. The element-wise tests walk tables that pair a
 * YVector call with a scalar formula, and run each entry at every length in kLengths on shifted
 * buffers with spare zeros behind the data. Comparisons are exact where the arithmetic is one
 * rounding per element or is done in double, and carry a tolerance where rounding may build up.
 * Random input comes from fixed seeds, so a failure can be repeated. The later tests pin down edge
 * cases: empty counts, NaN, ties, overlap, overflow and the packed spectrum layout.
 */
#include "platform/YVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace
{
// Lengths around every pack and unrolled-block boundary of the three bodies.
const int kLengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 1000};

// The same seed gives the same values on each run, and different seeds give arrays that are
// independent of each other. The range is half open: low can occur, high is excluded.
std::vector<float> Random(int n, unsigned seed, float low = -10.0f, float high = 10.0f)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(low, high);
    std::vector<float> x(static_cast<size_t>(n));
    for (float& v : x)
        v = value(random);
    return x;
}

// The arrays start one float past a 64-byte boundary, so no body may rely on alignment.
struct Unaligned
{
    // The storage has 17 floats more than the values: one in front, which shifts the data, and 16
    // behind. The vector sets them to zero, so data()[n] may be read after a call and must still
    // be 0.
    explicit Unaligned(const std::vector<float>& values) : storage(values.size() + 17)
    {
        std::copy(values.begin(), values.end(), data());
    }
    // Worked out from storage at each call and never kept, so it stays right when the object is
    // copied or moved.
    float* data() { return storage.data() + 1; }
    std::vector<float> storage;
};

using UnaryFunction = std::function<void(const float*, float*, int)>;
using BinaryFunction = std::function<void(const float*, const float*, float*, int)>;

// One row of the table: a call and the scalar formula its result must equal. The formula also gets
// the value that dst held before the call, which an accumulating function such as AddProduct
// needs; the others ignore it.
struct BinaryCase
{
    const char* name;
    BinaryFunction function;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    float (*reference)(float a, float b, float dst);
};

// The one-input counterpart of BinaryCase. The formula sees no old dst value, so functions that
// accumulate into dst don't fit here.
struct UnaryCase
{
    const char* name;
    UnaryFunction function;
    float (*reference)(float x);
};
} // namespace

// Element-wise functions equal the plain formula bit for bit, out of place and in place.
TEST(YVector, BinaryFunctionsMatchTheFormula)
{
    // The in-place rows first copy b into d and then combine a with d, so that the same loop can
    // check both forms. The comma operator guarantees that the copy is finished before the call
    // that follows it.
    const BinaryCase cases[] = {
        {"Add", [](const float* a, const float* b, float* d, int n) { YVector::Add(a, b, d, n); },
         [](float a, float b, float) { return a + b; }},
        {"Add in place", [](const float* a, const float* b, float* d, int n) { YVector::Copy(b, d, n), YVector::Add(a, d, n); },
         [](float a, float b, float) { return b + a; }},
        {"Subtract", [](const float* a, const float* b, float* d, int n) { YVector::Subtract(a, b, d, n); },
         [](float a, float b, float) { return a - b; }},
        {"Multiply", [](const float* a, const float* b, float* d, int n) { YVector::Multiply(a, b, d, n); },
         [](float a, float b, float) { return a * b; }},
        {"Multiply in place",
         [](const float* a, const float* b, float* d, int n) { YVector::Copy(b, d, n), YVector::Multiply(a, d, n); },
         [](float a, float b, float) { return b * a; }},
        {"Divide", [](const float* a, const float* b, float* d, int n) { YVector::Divide(a, b, d, n); },
         [](float a, float b, float) { return a / b; }},
        {"AddProduct", [](const float* a, const float* b, float* d, int n) { YVector::AddProduct(a, b, d, n); },
         [](float a, float b, float d) {
             // The product gets a float of its own and is therefore rounded before the addition. A
             // fused multiply-add rounds once, at the end, and could differ in the last bit, which
             // the exact comparison would report.
             const float product = a * b;
             return d + product;
         }},
        {"MaxEvery", [](const float* a, const float* b, float* d, int n) { YVector::Copy(b, d, n), YVector::MaxEvery(a, d, n); },
         [](float a, float b, float) { return std::max(a, b); }},
    };
    for (const BinaryCase& c : cases)
    {
        for (int n : kLengths)
        {
            // Three seeds, so that swapped operands or a dst left unchanged can't pass by chance.
            Unaligned a(Random(n, 1)), b(Random(n, 2)), dst(Random(n, 3));
            // The call overwrites dst, so its old values are kept here for the formula.
            const std::vector<float> before(dst.data(), dst.data() + n);
            // At length 17, for example, a body that works on 8 floats at a time takes two packs
            // and leaves one element for its tail; the neighbouring lengths 15 and 16 end inside
            // and exactly at a pack.
            c.function(a.data(), b.data(), dst.data(), n);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(dst.data()[i], c.reference(a.data()[i], b.data()[i], before[size_t(i)])) << c.name << " n " << n << " i " << i;
            // The element at index n is the first of the spare zeros from Unaligned. A tail that
            // stores a whole pack instead of single values would most likely change it.
            EXPECT_EQ(dst.data()[n], 0.0f) << c.name << " wrote past the end";
        }
    }
}

// Same scheme as for two inputs, with one source array per row.
TEST(YVector, UnaryFunctionsMatchTheFormula)
{
    // SquareRoot takes the absolute value first, since the random input is partly negative, and
    // then runs with source and destination the same. Clamp applies the upper limit before the
    // lower one, so the lower one wins when they cross: with low 1 and high 0, an input of 7
    // becomes 0 and then 1.
    const UnaryCase cases[] = {
        {"AddConstant", [](const float* s, float* d, int n) { YVector::AddConstant(s, 2.5f, d, n); },
         [](float x) { return x + 2.5f; }},
        {"AddConstant in place", [](const float* s, float* d, int n) { YVector::Copy(s, d, n), YVector::AddConstant(2.5f, d, n); },
         [](float x) { return x + 2.5f; }},
        {"MultiplyByConstant", [](const float* s, float* d, int n) { YVector::MultiplyByConstant(s, -0.3f, d, n); },
         [](float x) { return x * -0.3f; }},
        {"MultiplyByConstant in place",
         [](const float* s, float* d, int n) { YVector::Copy(s, d, n), YVector::MultiplyByConstant(-0.3f, d, n); },
         [](float x) { return x * -0.3f; }},
        {"Square", [](const float* s, float* d, int n) { YVector::Square(s, d, n); }, [](float x) { return x * x; }},
        {"SquareRoot", [](const float* s, float* d, int n) { YVector::Abs(s, d, n), YVector::SquareRoot(d, d, n); },
         [](float x) { return std::sqrt(std::fabs(x)); }},
        {"Abs", [](const float* s, float* d, int n) { YVector::Abs(s, d, n); }, [](float x) { return std::fabs(x); }},
        {"ThresholdBelow", [](const float* s, float* d, int n) { YVector::ThresholdBelow(s, d, n, 1.5f); },
         [](float x) { return x < 1.5f ? 1.5f : x; }},
        {"Clamp", [](const float* s, float* d, int n) { YVector::Clamp(s, d, n, -2.0f, 3.0f); },
         [](float x) { return std::max(std::min(x, 3.0f), -2.0f); }},
        {"Clamp with low above high", [](const float* s, float* d, int n) { YVector::Clamp(s, d, n, 1.0f, 0.0f); },
         [](float) { return 1.0f; }},
        {"Set", [](const float*, float* d, int n) { YVector::Set(-7.25f, d, n); }, [](float) { return -7.25f; }},
        {"Zero", [](const float*, float* d, int n) { YVector::Zero(d, n); }, [](float) { return 0.0f; }},
        {"Copy", [](const float* s, float* d, int n) { YVector::Copy(s, d, n); }, [](float x) { return x; }},
    };
    for (const UnaryCase& c : cases)
    {
        for (int n : kLengths)
        {
            // The destination starts at 99, a value outside the random range of -10 to 10, so an
            // element that the call skips can't look like a result.
            Unaligned src(Random(n, 4)), dst(std::vector<float>(size_t(n), 99.0f));
            c.function(src.data(), dst.data(), n);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(dst.data()[i], c.reference(src.data()[i])) << c.name << " n " << n << " i " << i;
            EXPECT_EQ(dst.data()[n], 0.0f) << c.name << " wrote past the end";
        }
    }
}

TEST(YVector, CountsOfZeroOrLessTouchNothing)
{
    // Negative counts matter as well as zero: turned into an unsigned size, -1 would become a huge
    // length.
    for (int n : {0, -1, -100})
    {
        // The arrays are made anew for each count, so a write made under one count isn't blamed on
        // the next.
        std::vector<float> a = {1, 2, 3}, d = {4, 5, 6};
        YVector::Add(a.data(), d.data(), n);
        YVector::Set(9, d.data(), n);
        YVector::Copy(a.data(), d.data(), n);
        YVector::Move(a.data(), d.data(), n);
        YVector::Zero(d.data(), n);
        YVector::Clamp(a.data(), d.data(), n, 0, 0);
        YVector::Reverse(d.data(), n);
        YVector::Exp(a.data(), d.data(), n);
        YVector::ApplyHannWindow(d.data(), n);
        EXPECT_EQ(d, (std::vector<float>{4, 5, 6}));
        // An empty reduction gives 0, so callers get a defined number without testing the count
        // first.
        EXPECT_EQ(YVector::Sum(a.data(), n), 0.0f);
        EXPECT_EQ(YVector::SumAccurate(a.data(), n), 0.0f);
        EXPECT_EQ(YVector::DotProduct(a.data(), a.data(), n), 0.0f);
        EXPECT_EQ(YVector::MaxAbs(a.data(), n), 0.0f);
        float max = -1;
        // Starts at 5, so the -1 expected below must have been written by the call. An index of -1
        // means that there is no maximum; the value left in max isn't checked.
        int index = 5;
        YVector::MaxIndex(a.data(), n, &max, &index);
        EXPECT_EQ(index, -1);
    }
}

// A NaN compares false with everything, so "x < threshold" leaves it alone. A maximum taken with
// its operands the other way round could return the threshold instead and hide the NaN.
TEST(YVector, ThresholdKeepsNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Forty elements with one NaN near the front and one near the end, so that both the wide part
    // and the end of the loop can meet one. The call works in place.
    std::vector<float> x(40, -5.0f);
    x[3] = nan;
    x[37] = nan;
    YVector::ThresholdBelow(x.data(), x.data(), int(x.size()), 1e-15f);
    EXPECT_TRUE(std::isnan(x[3]));
    EXPECT_TRUE(std::isnan(x[37]));
    EXPECT_EQ(x[0], 1e-15f);
    EXPECT_EQ(x[39], 1e-15f);
}

TEST(YVector, SumsAndDotProduct)
{
    for (int n : kLengths)
    {
        const std::vector<float> a = Random(n, 5), b = Random(n, 6);
        double sum = 0, dot = 0;
        for (int i = 0; i < n; ++i)
        {
            sum += a[size_t(i)];
            // The product of two floats needs at most 48 bits and so is exact in double; only the
            // additions round.
            dot += double(a[size_t(i)]) * b[size_t(i)];
        }
        // The tolerance for Sum grows with the length, as rounding errors add up: 1e-5 for one
        // element, 0.01 for 1000. SumAccurate has no tolerance and must round to the same float as
        // the sum in double. DotProduct is held to a relative error, with a small absolute part
        // for results near zero.
        EXPECT_NEAR(YVector::Sum(a.data(), n), sum, 1e-5 * n) << n;
        EXPECT_EQ(YVector::SumAccurate(a.data(), n), float(sum)) << n;
        EXPECT_NEAR(YVector::DotProduct(a.data(), b.data(), n), dot, 1e-6 * std::fabs(dot) + 1e-6) << n;
    }
}

// A sum that single precision loses: 1e8 + 1 rounds back to 1e8 in float.
TEST(YVector, AccurateSumKeepsSmallTerms)
{
    // The array holds 1e8, a thousand ones and -1e8. Floats near 1e8 are 8 apart, so adding the
    // ones singly in float changes nothing and the total would come out as 0 instead of 1000.
    std::vector<float> x(1002, 1.0f);
    x.front() = 1e8f;
    x.back() = -1e8f;
    EXPECT_EQ(YVector::SumAccurate(x.data(), int(x.size())), 1000.0f);
}

// When several elements share the extreme value, the index reported must be the lowest. Wide loops
// that keep a candidate per lane get this wrong easily when they merge the lanes.
TEST(YVector, ExtremesAndFirstIndexOnTies)
{
    for (int n : kLengths)
    {
        // The background stays within -1 to 1, so the planted 5 and -6 are certain to be the
        // extremes.
        std::vector<float> x = Random(n, 7, -1.0f, 1.0f);
        // Ties of the extremes at three places, the first one moving through the array.
        const int first = n / 3;
        for (int at : {first, n / 2, n - 1})
        {
            // Each 5 gets a -6 just before it, wrapping round at the start, and a later round may
            // overwrite an earlier one. For n = 9 the positions are 3, 4 and 8: the 5 at index 3
            // becomes -6, which leaves fives at 4 and 8 and sixes at 2, 3 and 7. For n = 1 both go
            // to index 0 and -6 remains.
            x[size_t(at)] = 5.0f;
            x[size_t((at + n - 1) % n)] = -6.0f;
        }
        float max = 0, min = 0;
        // -2 is neither a valid index nor the -1 that stands for an empty array, so an index that
        // was never written shows up.
        int maxIndex = -2, minIndex = -2;
        YVector::MaxIndex(x.data(), n, &max, &maxIndex);
        EXPECT_EQ(max, n == 1 ? -6.0f : 5.0f) << n;
        // The standard functions return the first of equal elements, which is the rule under test.
        // Because of the overwriting above, the expected index can't simply be taken from first.
        const int expectedMax = int(std::max_element(x.begin(), x.end()) - x.begin());
        const int expectedMin = int(std::min_element(x.begin(), x.end()) - x.begin());
        EXPECT_EQ(maxIndex, expectedMax) << n;
        YVector::MinMaxIndex(x.data(), n, &min, &minIndex, &max, &maxIndex);
        EXPECT_EQ(min, x[size_t(expectedMin)]) << n;
        EXPECT_EQ(minIndex, expectedMin) << n;
        EXPECT_EQ(maxIndex, expectedMax) << n;
        EXPECT_EQ(YVector::Max(x.data(), n), x[size_t(expectedMax)]);
        EXPECT_EQ(YVector::Min(x.data(), n), x[size_t(expectedMin)]);
        YVector::MinMax(x.data(), n, &min, &max);
        EXPECT_EQ(min, x[size_t(expectedMin)]);
        EXPECT_EQ(max, x[size_t(expectedMax)]);
        // The smallest value, -6, has a larger magnitude than the largest, 5, so MaxAbs must take
        // the sign off before it compares.
        EXPECT_EQ(YVector::MaxAbs(x.data(), n), n == 1 ? 6.0f : std::fabs(x[size_t(expectedMin)])) << n;
    }
    // With all elements equal, any later one that replaced the candidate on equality would move
    // the index away from 0.
    const std::vector<float> equal(20, 2.0f);
    float max = 0;
    int index = -1;
    YVector::MaxIndex(equal.data(), 20, &max, &index);
    EXPECT_EQ(index, 0);
}

// Ln, Exp and Square are checked in both float and double, and Power in float.
TEST(YVector, ElementaryFunctions)
{
    // The lower limit is above zero, so the logarithms are finite. Zero and negative input are
    // tested separately at the end.
    const std::vector<float> x = Random(100, 8, 0.001f, 20.0f);
    std::vector<float> y(100);
    std::vector<double> xd(x.begin(), x.end()), yd(100);
    YVector::Ln(x.data(), y.data(), 100);
    YVector::Ln(xd.data(), yd.data(), 100);
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_FLOAT_EQ(y[size_t(i)], std::log(x[size_t(i)]));
        EXPECT_DOUBLE_EQ(yd[size_t(i)], std::log(xd[size_t(i)]));
    }
    // The logarithms are turned back in place, so the result must be the original x again.
    YVector::Exp(y.data(), y.data(), 100);
    YVector::Exp(yd.data(), yd.data(), 100);
    for (int i = 0; i < 100; ++i)
    {
        // An absolute error in the logarithm becomes a relative error of the same size after Exp.
        // Near ln 0.001 = -6.9, rounding to float alone can be off by 2.4e-7, hence a relative
        // bound of 4e-7.
        EXPECT_NEAR(y[size_t(i)], x[size_t(i)], 4e-7 * x[size_t(i)]);
        EXPECT_NEAR(yd[size_t(i)], x[size_t(i)], 1e-14 * x[size_t(i)]);
    }
    YVector::Power(x.data(), 1.5f, y.data(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_FLOAT_EQ(y[size_t(i)], std::pow(x[size_t(i)], 1.5f));
    // The square of 1e100 is far beyond the range of float, so the double version must not pass
    // through single precision.
    std::vector<double> squares = {1.5, -3, 1e100};
    YVector::Square(squares.data(), 3);
    EXPECT_EQ(squares, (std::vector<double>{2.25, 9, 1e200}));
    // The results outside the domain follow std::log: minus infinity for 0 and NaN for a negative
    // number, without stopping the rest of the array.
    std::vector<float> log0 = {0.0f, -1.0f};
    YVector::Ln(log0.data(), log0.data(), 2);
    EXPECT_EQ(log0[0], -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(log0[1]));
}

TEST(YVector, ReverseMoveAndConvert)
{
    // Odd lengths have a middle element that stays where it is, even ones don't; a length of 1
    // must come back unchanged.
    for (int n : {1, 2, 5, 6})
    {
        std::vector<float> x(static_cast<size_t>(n)), reversed(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            x[size_t(i)] = float(i);
        // Must come before Reverse, which changes x itself.
        YVector::ReverseCopy(x.data(), reversed.data(), n);
        YVector::Reverse(x.data(), n);
        for (int i = 0; i < n; ++i)
        {
            EXPECT_EQ(x[size_t(i)], float(n - 1 - i));
            EXPECT_EQ(reversed[size_t(i)], float(n - 1 - i));
        }
        // Here source and destination are the same array. The descending values must become
        // ascending again, so the function can't simply write front to back over input that it has
        // yet to read.
        YVector::ReverseCopy(x.data(), x.data(), n);
        EXPECT_EQ(x.back(), float(n - 1));
    }
    std::vector<float> overlap = {0, 1, 2, 3, 4, 5};
    // The destination lies two elements after the source. A plain forward copy would read values
    // it had just written and give 0 1 0 1 0 1.
    YVector::Move(overlap.data(), overlap.data() + 2, 4);
    EXPECT_EQ(overlap, (std::vector<float>{0, 1, 0, 1, 2, 3}));
    // The opposite overlap, where copying from the end would do the damage and give 2 3 2 3 2 3.
    YVector::Move(overlap.data() + 2, overlap.data(), 4);
    EXPECT_EQ(overlap, (std::vector<float>{0, 1, 2, 3, 2, 3}));

    // -1e-50 is smaller than the smallest float and rounds to zero; the comparison takes both
    // zeros as equal.
    const std::vector<double> d = {0.1, -1e-50, 3.0};
    std::vector<float> f(3);
    std::vector<double> back(3);
    YVector::Convert(d.data(), f.data(), 3);
    YVector::Convert(f.data(), back.data(), 3);
    EXPECT_EQ(f, (std::vector<float>{0.1f, -0.0f, 3.0f}));
    // Narrowing rounds and widening is exact, so the way back gives the float nearest to 0.1, not
    // the double 0.1.
    EXPECT_EQ(back[0], double(0.1f));
}

TEST(YVector, ComplexPairs)
{
    // Real and imaginary parts alternate: 3+4i, -1, -2i, -1-i and 0. That covers the negative real
    // axis, where the phase is pi, and the zero pair, whose phase is 0.
    const std::vector<float> pairs = {3, 4, -1, 0, 0, -2, -1, -1, 0, 0};
    std::vector<float> magnitude(5), phase(5), m2(5), p2(5), back(10);
    YVector::Magnitude(pairs.data(), magnitude.data(), 5);
    YVector::Phase(pairs.data(), phase.data(), 5);
    YVector::CartToPolar(pairs.data(), m2.data(), p2.data(), 5);
    const std::vector<float> expectedMagnitude = {5, 1, 2, float(std::sqrt(2.0)), 0};
    const std::vector<float> expectedPhase = {std::atan2(4.0f, 3.0f), float(std::numbers::pi), float(-std::numbers::pi / 2),
                                              float(-3 * std::numbers::pi / 4), 0};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(magnitude[size_t(i)], expectedMagnitude[size_t(i)]);
        EXPECT_FLOAT_EQ(phase[size_t(i)], expectedPhase[size_t(i)]);
        // Exact on purpose: CartToPolar must give the same bits as the two separate functions, not
        // merely close values.
        EXPECT_EQ(m2[size_t(i)], magnitude[size_t(i)]);
        EXPECT_EQ(p2[size_t(i)], phase[size_t(i)]);
    }
    // The way back needs a tolerance, because pi as a float isn't exact and its sine comes out
    // near 1e-7 instead of 0.
    YVector::PolarToCart(magnitude.data(), phase.data(), back.data(), 5);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(back[size_t(i)], pairs[size_t(i)], 1e-6);
    // No overflow in the squares of large parts.
    const float large[2] = {3e30f, 4e30f};
    // 3e30 squared is 9e60, while float ends near 3.4e38, so the squares have to be formed in a
    // wider type or scaled.
    float m = 0;
    YVector::Magnitude(large, &m, 1);
    EXPECT_FLOAT_EQ(m, 5e30f);
}

// The phases of many pairs stay within two float steps at pi (4.8e-7) of atan2 in double
// on a dense sweep of angles at magnitudes from tiny to huge, also next to the axes and the
// diagonals; zeros (of either sign), infinities and not-a-numbers give what atan2f gives.
TEST(YVector, PhaseOfManyPairsIsCloseToAtan2)
{
    const double bound = 2 * (std::nextafter(float(std::numbers::pi), 4.0f) - float(std::numbers::pi));
    std::vector<float> pairs;
    for (double radius : {1e-35, 1e-6, 1.0, 3e4, 1e35})
        for (int i = 0; i < 100003; ++i)
        {
            // The number of steps is odd, so after the start at -pi no step falls exactly on an
            // axis or a diagonal. Those directions are added by the loops that follow.
            const double angle = -std::numbers::pi + 2 * std::numbers::pi * i / 100003.0;
            pairs.push_back(float(radius * std::cos(angle)));
            pairs.push_back(float(radius * std::sin(angle)));
        }
    for (float tiny : {1e-7f, 1e-30f})
        for (float re : {-1.0f, 1.0f})
            for (float im : {-1.0f, 1.0f})
                for (float scale : {1.0f, 1.0f + 1e-6f, tiny})
                {
                    // A scale of 1 gives the exact diagonal, 1 + 1e-6 a point just beside it, and
                    // tiny a point next to an axis. Scaling once the imaginary and once the real
                    // part covers both sides, and the signs cover the four quadrants.
                    pairs.insert(pairs.end(), {re, im * scale, re * scale, im});
                    pairs.insert(pairs.end(), {re, im * tiny, re * tiny, im});
                }
    const int n = int(pairs.size() / 2);
    std::vector<float> phase(static_cast<size_t>(n));
    YVector::Phase(pairs.data(), phase.data(), n);
    double worst = 0;
    for (int i = 0; i < n; ++i)
        worst = std::max(worst, std::abs(phase[size_t(i)] - std::atan2(double(pairs[size_t(2 * i + 1)]),
                                                                        double(pairs[size_t(2 * i)]))));
    EXPECT_LE(worst, bound);

    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Sixteen pairs of real and imaginary part. Signed zeros matter: a real part of -0 with an
    // imaginary part of 0 has the phase pi, not 0.
    const std::vector<float> edges = {0, 0, -0.0f, 0, 0, -0.0f, -0.0f, -0.0f, 1, 0, -1, 0, 0, 1, 0, -1,
                                      inf, 1, 1, -inf, inf, inf, -inf, -inf, nan, 1, 1, nan, 2, 3, -2, 3};
    std::vector<float> edgePhase(edges.size() / 2);
    YVector::Phase(edges.data(), edgePhase.data(), int(edgePhase.size()));
    for (size_t i = 0; i < edgePhase.size(); ++i)
    {
        const float expected = std::atan2(edges[2 * i + 1], edges[2 * i]);
        // NaN is equal to nothing, itself included, so it needs a test of its own.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(edgePhase[i])) << i;
        else
        {
            // A tolerance accepts 0 for -0 and says little about the sign, so the sign bit is
            // compared on its own.
            EXPECT_EQ(std::signbit(edgePhase[i]), std::signbit(expected)) << i;
            EXPECT_NEAR(edgePhase[i], expected, bound) << i;
        }
    }
}

// The magnitudes of many pairs at once equal, bit for bit, those of one pair at a time
// (sqrt(re^2 + im^2) in double, rounded to float) and CartToPolar's, across signs,
// exponents from denormal to near overflow, zeros, infinities and not-a-numbers, at every
// count (the tail after the last full step).
TEST(YVector, MagnitudeOfManyPairsIsThatOfEachPair)
{
    std::mt19937 random(72);
    std::uniform_real_distribution<float> mantissa(-2.0f, 2.0f);
    std::uniform_int_distribution<int> exponent(-149, 126);
    std::vector<float> pairs;
    // The exponent is drawn afresh for each part, so the two parts of a pair often differ hugely
    // in size. The largest magnitude stays below 2^127 and is finite.
    for (int i = 0; i < 20000; ++i)
        pairs.push_back(std::ldexp(mantissa(random), exponent(random)));
    const float special[] = {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()};
    // The 49 combinations of special values add three pairs each: both orders, and the first value
    // with an ordinary 1.
    for (const float a : special)
        for (const float b : special)
            pairs.insert(pairs.end(), {a, b, b, a, a, 1.0f});
    const int count = int(pairs.size() / 2);
    std::vector<float> reference(static_cast<size_t>(count)), polar(static_cast<size_t>(count)),
        phase(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const double re = pairs[size_t(2 * i)], im = pairs[size_t(2 * i + 1)];
        // Squares of floats are exact in double, and even the square of the largest float, about
        // 1.2e77, doesn't overflow.
        reference[size_t(i)] = float(std::sqrt(re * re + im * im));
    }
    YVector::CartToPolar(pairs.data(), polar.data(), phase.data(), count);
    // The bytes are compared because == would reject equal NaNs and accept 0 for -0.
    EXPECT_EQ(std::memcmp(polar.data(), reference.data(), size_t(count) * sizeof(float)), 0);
    for (const int n : {count, count - 1, 1, 2, 3, 7, 17, 33})
    {
        // A magnitude is never negative, so a -1 that is left over marks an element that the tail
        // skipped.
        std::vector<float> magnitude(size_t(n), -1.0f);
        YVector::Magnitude(pairs.data(), magnitude.data(), n);
        EXPECT_EQ(std::memcmp(magnitude.data(), reference.data(), size_t(n) * sizeof(float)), 0) << n;
    }
}

TEST(YVector, MultiplyPermMultipliesBinsAsComplexNumbers)
{
    // DC 2, Nyquist 3, bins (1 + 2i), (0 - 1i) times DC 4, Nyquist -1, bins (3 - 1i), (2 + 2i).
    std::vector<float> a = {2, 3, 1, 2, 0, -1};
    const std::vector<float> b = {4, -1, 3, -1, 2, 2};
    // The first two floats are two separate real bins and multiply on their own: 2 * 4 = 8 and 3 *
    // -1 = -3. The others are complex pairs: (1 + 2i)(3 - 1i) = 5 + 5i and (0 - 1i)(2 + 2i) = 2 -
    // 2i. Treating the first two as a complex pair as well would give 11 and 10 there. The result
    // replaces the second argument.
    YVector::MultiplyPerm(b.data(), a.data(), 6);
    EXPECT_EQ(a, (std::vector<float>{8, -3, 5, 5, 2, -2}));
}

TEST(YVector, Windows)
{
    struct Case
    {
        const char* name;
        void (*apply)(float*, int);
        int n;
        std::vector<double> expected;
    };
    const double third = 2.0 / 3.0;
    // Point 1 of a Blackman window of 7 points, where the angle is 2 pi / 6: 0.42 - 0.25 - 0.04 =
    // 0.13.
    const double b1 = 0.42 - 0.5 * std::cos(2 * std::numbers::pi / 6) + 0.08 * std::cos(4 * std::numbers::pi / 6);
    // The windows are symmetric, with the last point at n - 1, so the angle is divided by n - 1
    // and not by n. Hann at point 1 of 4 is 0.5 - 0.5 cos(2 pi / 3) = 0.75. With a single point
    // that divisor would be 0; the sample must then keep its value, which is a factor of 1.
    const Case cases[] = {
        {"Hann 5", YVector::ApplyHannWindow, 5, {0, 0.5, 1, 0.5, 0}},
        {"Hann 4", YVector::ApplyHannWindow, 4, {0, 0.75, 0.75, 0}},
        {"Blackman 5", YVector::ApplyBlackmanWindow, 5, {0, 0.34, 1, 0.34, 0}},
        {"Blackman 7", YVector::ApplyBlackmanWindow, 7, {0, b1, 0.63, 1, 0.63, b1, 0}},
        {"Bartlett 5", YVector::ApplyBartlettWindow, 5, {0, 0.5, 1, 0.5, 0}},
        {"Bartlett 4", YVector::ApplyBartlettWindow, 4, {0, third, third, 0}},
        {"Bartlett 2", YVector::ApplyBartlettWindow, 2, {0, 0}},
        {"Hann 1", YVector::ApplyHannWindow, 1, {1}},
    };
    for (const Case& c : cases)
    {
        // Filled with 2 rather than 1, so a function that stored the window instead of multiplying
        // the samples by it would fail.
        std::vector<float> data(size_t(c.n), 2.0f);
        c.apply(data.data(), c.n);
        for (int i = 0; i < c.n; ++i)
            EXPECT_NEAR(data[size_t(i)], 2.0 * c.expected[size_t(i)], 1e-6) << c.name << " point " << i;
    }
}
