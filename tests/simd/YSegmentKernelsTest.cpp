/*
 * Holds the segment kernels to formulas evaluated in double, for float and double output and for
 * ramps and arrays of positions. Shapes() builds a table that pairs kernels with their formula,
 * tolerances and test positions, and the first four tests loop over it, so a shape added there is
 * covered by all four. The later tests call kernels directly with small records whose results can
 * be worked out by hand, to pin jumps, ends, splits, NaN and huge positions. The two-piece kernels
 * appear only in those.
 */
#include "simd/segments/YSegmentKernels.h"

#include "platform/YKernel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
// One shape: its four evaluators bound to a record, its value in double and how closely
// each precision must follow it.
struct ShapeCase
{
    // Labels failures, and is also compared by TinyOrNaNStepsGiveTheFirstValueEverywhere to choose
    // the shapes that get a NaN step. Renaming a shape here without changing it there drops that
    // case silently.
    std::string name;
    // Ramps take output, first position, step and count; the array forms below take output,
    // positions and count.
    std::function<void(float*, double, double, int32_t)> rampFloat;
    std::function<void(double*, double, double, int32_t)> rampDouble;
    std::function<void(float*, const float*, int32_t)> arrayFloat;
    std::function<void(double*, const double*, int32_t)> arrayDouble;
    std::function<double(double)> value;
    // Absolute differences, not relative ones. A tolerance of 0 demands the exact value.
    double toleranceFloat;
    double toleranceDouble;
    // Float ramps that round their positions to float before the shape sees them.
    bool floatRampRoundsPositions;
    // The positions: first + i step for ramps; x(i) for arrays.
    double first, step;
    std::function<double(int)> x;
};

// The lambda captures nothing, so record must have static storage; a plain local would not
// compile. The generic arguments let one macro serve both the ramp and the array signatures.
#define BIND(kernel, record)                                                                                         \
    [](auto* out, auto... args) { kernel(&record, out, args...); }

// Positions that keep the periodic shapes (x0 = 0.25, k = 1) at least 0.05 from a jump.
double PeriodicX(int i)
{
    // x - 0.25 is a whole number from -18 to 18 plus a fraction from 0.1 up to 0.9, so positions
    // fall on both sides of the start. i = 0 gives -17.65 and i = 1 about -16.16.
    return 0.25 + (i % 37) - 18 + 0.1 + 0.8 * std::fmod(i * 0.6180339887, 1.0);
}

double SmoothX(int i)
{
    // Scatters the positions over -2 up to 3 in no sorted order, so neighbours in a vector differ
    // widely: i = 0 gives -1.5, i = 1 about 1.59.
    return -2.0 + 5.0 * std::fmod(i * 0.6180339887 + 0.1, 1.0);
}

// The value lambdas repeat the constants of their records by hand, so a record and its formula
// have to be changed together. The records are static because BIND refers to them after this
// function has returned.
std::vector<ShapeCase> Shapes()
{
    std::vector<ShapeCase> shapes;
    // The constant comes first and the slope second, unlike the quadratic and cubic records, which
    // start with the highest power.
    static const YLinearCoefficients linear{0.75, -1.5};
    shapes.push_back({"linear", BIND(EvalLinearRamp, linear), BIND(EvalLinearRampDouble, linear),
                      BIND(EvalLinearArray, linear), BIND(EvalLinearArrayDouble, linear),
                      [](double x) { return -1.5 * x + 0.75; }, 2e-6, 1e-13, false, -2.0, 0.037, SmoothX});
    static const YQuadraticCoefficients quadratic{0.5, -1.25, 2.0};
    shapes.push_back({"quadratic", BIND(EvalQuadraticRamp, quadratic), BIND(EvalQuadraticRampDouble, quadratic),
                      BIND(EvalQuadraticArray, quadratic), BIND(EvalQuadraticArrayDouble, quadratic),
                      [](double x) { return (0.5 * x - 1.25) * x + 2.0; }, 4e-6, 1e-13, true, -2.0, 0.037, SmoothX});
    static const YRootQuadraticCoefficients root = [] {
        YRootQuadraticCoefficients r;
        r.A = 0.3;
        r.B = -0.7;
        r.C = 0.2;
        r.O = 0.1;
        r.V = 1.5;
        r.G = 0.8;
        r.InverseG = 1.25;
        return r;
    }();
    // The radicand 0.8 x + 1.5 is negative below x = -1.875, so the clamp to 0 matters: the ramp's
    // first four positions, -2 to -1.889, all take the value at t = 0.1. The factor 1.25 is 1 /
    // 0.8.
    const auto rootValue = [](double x) {
        const double t = std::sqrt(std::fmax(0.8 * x + 1.5, 0.0)) * 1.25 + 0.1;
        return (0.3 * t - 0.7) * t + 0.2;
    };
    shapes.push_back({"root-quadratic", BIND(EvalRootQuadraticRamp, root), BIND(EvalRootQuadraticRampDouble, root),
                      BIND(EvalRootQuadraticArray, root), BIND(EvalRootQuadraticArrayDouble, root), rootValue,
                      1e-6, 1e-13, false, -2.0, 0.037, SmoothX});
    static const YCubicCoefficients cubic{0.2, -0.5, 0.1, 1.0};
    shapes.push_back({"cubic", BIND(EvalCubicRamp, cubic), BIND(EvalCubicRampDouble, cubic),
                      BIND(EvalCubicArray, cubic), BIND(EvalCubicArrayDouble, cubic),
                      [](double x) { return ((0.2 * x - 0.5) * x + 0.1) * x + 1.0; }, 1e-6, 1e-13, false, -2.0,
                      0.037, SmoothX});
    // The first number shifts the position, w = x + 0.5; the other five are the coefficients from
    // the fourth power down to the constant.
    static const YQuarticCoefficients quartic{0.5, 0.1, -0.2, 0.3, -0.4, 1.0};
    const auto quarticValue = [](double x) {
        const double w = x + 0.5;
        return 0.1 * w * w * w * w - 0.2 * w * w * w + 0.3 * w * w - 0.4 * w + 1.0;
    };
    shapes.push_back({"quartic", BIND(EvalQuarticRamp, quartic), BIND(EvalQuarticRampDouble, quartic),
                      BIND(EvalQuarticArray, quartic), BIND(EvalQuarticArrayDouble, quartic), quarticValue, 1e-6,
                      1e-13, false, -2.0, 0.037, SmoothX});
    // Over its own segment, 1 to 3.
    static const YPowerCurveCoefficients power{-1.0, 0.5, 2.0, -3.0, 2.5, 0.4};
    // v must not be negative, since a negative base with the exponent 2.5 gives NaN. The ramp
    // starts at x = 1, where v = 0, and its longest run ends at 1 + 99 * 0.0191 = 2.89, still
    // inside the segment.
    const auto powerValue = [](double x) {
        const double v = (x - 1.0) * 0.5;
        const double w = std::fmax(1.0 - std::pow(v, 2.5), 0.0);
        return (1.0 - std::pow(w, 0.4)) * -3.0 + 2.0;
    };
    shapes.push_back({"power curve", BIND(EvalPowerCurveRamp, power), BIND(EvalPowerCurveRampDouble, power),
                      BIND(EvalPowerCurveArray, power), BIND(EvalPowerCurveArrayDouble, power), powerValue, 1e-5,
                      1e-13, true, 1.0, 0.0191, [](int i) { return 1.0 + 1.8 * std::fmod(i * 0.6180339887, 1.0); }});
    // Steps are counted by truncation towards zero, not by floor. The ramp's first position lies
    // 3.95 left of the start, which counts as -3 steps and gives 1 + -3 * -0.5 = 2.5. With a step
    // of 0.1 the ramp then stays 0.05 away from the jumps, where rounding could pick the wrong
    // side.
    static const YStairsCoefficients stairs{0.25, 1.0, 1.0, 1.0, -0.5};
    shapes.push_back({"stairs", BIND(EvalStairsRamp, stairs), BIND(EvalStairsRampDouble, stairs),
                      BIND(EvalStairsArray, stairs), BIND(EvalStairsArrayDouble, stairs),
                      [](double x) { return 1.0 + std::trunc(x - 0.25) * -0.5; }, 1e-6, 1e-13, true, 0.25 - 3.95,
                      0.1, PeriodicX});
    // An odd step count selects -1.5, an even one 0.5. The test of the lowest bit also works left
    // of the start: -3.95 truncates to -3, whose lowest bit is set. The output is one of two
    // stored values, hence the zero tolerances.
    static const YPulsesCoefficients pulses{0.25, 0.5, -1.5, 1.0, 1.0};
    shapes.push_back({"pulses", BIND(EvalPulsesRamp, pulses), BIND(EvalPulsesRampDouble, pulses),
                      BIND(EvalPulsesArray, pulses), BIND(EvalPulsesArrayDouble, pulses),
                      [](double x) { return (int64_t(std::trunc(x - 0.25)) & 1) ? -1.5 : 0.5; }, 0.0, 0.0, true,
                      0.25 - 3.95, 0.1, PeriodicX});
    // Here floor is used, so the saw keeps rising within each period left of its start too: -3.95
    // has the fraction 0.05 and gives -1 + 0.05 * 2 = -0.9.
    static const YSawCoefficients saw{0.25, -1.0, 2.0, 1.0};
    shapes.push_back({"saw", BIND(EvalSawRamp, saw), BIND(EvalSawRampDouble, saw), BIND(EvalSawArray, saw),
                      BIND(EvalSawArrayDouble, saw),
                      [](double x) { return -1.0 + (x - 0.25 - std::floor(x - 0.25)) * 2.0; }, 8e-6, 1e-13, true,
                      0.25 - 3.95, 0.1, PeriodicX});
    static const YTrianglesCoefficients triangles{0.25, -1.0, 2.0, 1.0};
    shapes.push_back({"triangles", BIND(EvalTrianglesRamp, triangles), BIND(EvalTrianglesRampDouble, triangles),
                      BIND(EvalTrianglesArray, triangles), BIND(EvalTrianglesArrayDouble, triangles),
                      [](double x) {
                          // The fraction f rises from 0 to 1 over a period, and the triangle peaks
                          // at f = 0.5: f = 0.05 gives -1 + 0.1 * 2 = -0.8, f = 0.5 gives 1.
                          const double f = x - 0.25 - std::floor(x - 0.25);
                          return -1.0 + (1.0 - std::fabs(2.0 * f - 1.0)) * 2.0;
                      },
                      1.6e-5, 1e-13, true, 0.25 - 3.95, 0.1, PeriodicX});
    static const YSinesCoefficients sines{0.5, 1.0, 0.75, 7.0};
    shapes.push_back({"sines", BIND(EvalSinesRamp, sines), BIND(EvalSinesRampDouble, sines),
                      BIND(EvalSinesArray, sines), BIND(EvalSinesArrayDouble, sines),
                      [](double x) { return 1.0 - 0.75 * std::cos((x - 0.5) * 7.0); }, 4e-6, 1e-13, true, -2.0,
                      0.037, SmoothX});
    return shapes;
}

// Lengths on and beside 4, 8 and 16, so that full vector blocks, leftovers and runs shorter than
// one block all occur.
const int kCounts[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64, 100};
}

TEST(SegmentKernels, RampsFollowTheShapeAtEveryLength)
{
    for (const ShapeCase& shape : Shapes())
        for (int n : kCounts)
        {
            // One slot more than the kernel may write; its 99 must survive the call.
            std::vector<float> out(size_t(n) + 1, 99.0f);
            std::vector<double> outDouble(size_t(n) + 1, 99.0);
            shape.rampFloat(out.data(), shape.first, shape.step, n);
            shape.rampDouble(outDouble.data(), shape.first, shape.step, n);
            for (int i = 0; i < n; ++i)
            {
                const double x = shape.first + i * shape.step;
                // Compares with the position the kernel really used. The sines climb at up to 0.75
                // * 7 = 5.25 per unit, so rounding x near -1.9 by 6e-8 alone could shift the
                // result by about 3e-7.
                const double xFloat = shape.floatRampRoundsPositions ? double(float(x)) : x;
                EXPECT_NEAR(out[size_t(i)], shape.value(xFloat), shape.toleranceFloat) << shape.name << " n " << n << " i " << i;
                EXPECT_NEAR(outDouble[size_t(i)], shape.value(x), shape.toleranceDouble) << shape.name << " n " << n << " i " << i;
            }
            EXPECT_EQ(out[size_t(n)], 99.0f) << shape.name << ": nothing past count";
            EXPECT_EQ(outDouble[size_t(n)], 99.0) << shape.name;
        }
}

TEST(SegmentKernels, ArraysFollowTheShapeOutOfPlaceAndInPlace)
{
    for (const ShapeCase& shape : Shapes())
        for (int n : kCounts)
        {
            std::vector<float> in(static_cast<size_t>(n));
            std::vector<double> inDouble(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
            {
                in[size_t(i)] = float(shape.x(i));
                inDouble[size_t(i)] = shape.x(i);
            }
            // The in-place buffers are copies, so the untouched inputs remain available as
            // positions for the formula.
            std::vector<float> out(size_t(n) + 1, 99.0f), inPlace = in;
            std::vector<double> outDouble(size_t(n) + 1, 99.0), inPlaceDouble = inDouble;
            shape.arrayFloat(out.data(), in.data(), n);
            shape.arrayDouble(outDouble.data(), inDouble.data(), n);
            shape.arrayFloat(inPlace.data(), inPlace.data(), n);
            shape.arrayDouble(inPlaceDouble.data(), inPlaceDouble.data(), n);
            for (int i = 0; i < n; ++i)
            {
                EXPECT_NEAR(out[size_t(i)], shape.value(in[size_t(i)]), shape.toleranceFloat) << shape.name << " i " << i;
                EXPECT_NEAR(outDouble[size_t(i)], shape.value(inDouble[size_t(i)]), shape.toleranceDouble) << shape.name;
                // In-place results must equal the out-of-place ones exactly, which fails if a
                // kernel overwrites positions it still has to read. The bit comparison for float
                // also tells 0 from -0.
                EXPECT_EQ(std::bit_cast<uint32_t>(inPlace[size_t(i)]), std::bit_cast<uint32_t>(out[size_t(i)])) << shape.name;
                EXPECT_EQ(inPlaceDouble[size_t(i)], outDouble[size_t(i)]) << shape.name;
            }
            EXPECT_EQ(out[size_t(n)], 99.0f) << shape.name;
            EXPECT_EQ(outDouble[size_t(n)], 99.0) << shape.name;
        }
}

TEST(SegmentKernels, CountsOfZeroOrLessTouchNothing)
{
    for (const ShapeCase& shape : Shapes())
        for (int n : {0, -1, -100})
        {
            float out[4] = {5, 5, 5, 5}, in[4] = {1, 2, 3, 4};
            double outDouble[4] = {5, 5, 5, 5}, inDouble[4] = {1, 2, 3, 4};
            shape.rampFloat(out, 0.0, 1.0, n);
            shape.rampDouble(outDouble, 0.0, 1.0, n);
            shape.arrayFloat(out, in, n);
            shape.arrayDouble(outDouble, inDouble, n);
            for (int i = 0; i < 4; ++i)
            {
                EXPECT_EQ(out[i], 5.0f) << shape.name;
                EXPECT_EQ(outDouble[i], 5.0) << shape.name;
            }
        }
}

// Compares outputs with the first one, not with the formula, so it checks constancy and leaves
// accuracy to the tests above. At 1e-11 the 20 steps move x by 2e-10, which even the steep sines
// turn into about 1e-9, within the 1e-8 allowed.
TEST(SegmentKernels, TinyOrNaNStepsGiveTheFirstValueEverywhere)
{
    for (const ShapeCase& shape : Shapes())
        for (double step : {0.0, 1e-11, std::nan("")})
        {
            const bool fillsPositions = shape.name == "power curve" || shape.name == "stairs" || shape.name == "sines";
            if (std::isnan(step) && !fillsPositions)
                continue; // a running ramp carries a NaN step into its positions
            std::vector<float> out(21);
            std::vector<double> outDouble(21);
            shape.rampFloat(out.data(), shape.first + 0.3, step, 21);
            shape.rampDouble(outDouble.data(), shape.first + 0.3, step, 21);
            for (int i = 1; i < 21; ++i)
            {
                // A NaN on either side fails EXPECT_NEAR, so the shapes given a NaN step must
                // still produce numbers.
                EXPECT_NEAR(out[size_t(i)], out[0], 1e-6) << shape.name << " step " << step;
                EXPECT_NEAR(outDouble[size_t(i)], outDouble[0], 1e-8) << shape.name << " step " << step;
            }
        }
}

TEST(SegmentKernels, LinearRampAccumulatesFromItsStartValue)
{
    const YLinearCoefficients linear{1.0, 2.0};
    float out[12];
    double outDouble[12];
    // The start value is 2 * 10 + 1 = 21 and the output grows by 2 * 0.5 = 1 per step. These
    // numbers are exact in binary, so equality can be demanded.
    EvalLinearRamp(&linear, out, 10.0, 0.5, 12);
    EvalLinearRampDouble(&linear, outDouble, 10.0, 0.5, 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(out[i], 21.0f + i);
        EXPECT_EQ(outDouble[i], 21.0 + i);
    }
}

TEST(SegmentKernels, RootQuadraticWithoutRadicandTakesTheOffset)
{
    YRootQuadraticCoefficients r;
    r.A = 2.0;
    r.B = 3.0;
    r.C = 4.0;
    r.O = 0.5;
    r.V = -1.0;
    r.G = 1.0;
    r.InverseG = 7.0;
    // With G = 1 and V = -1 the radicand is x - 1, here -4, -1, 0, -0.5 and -101. The root is then
    // 0, InverseG has nothing to scale, and t is just O = 0.5, giving (2 * 0.5 + 3) * 0.5 + 4 = 6.
    const float x[] = {-3.0f, 0.0f, 1.0f, 0.5f, -100.0f};
    float out[5];
    EvalRootQuadraticArray(&r, out, x, 5);
    const float atOffset = (2.0f * 0.5f + 3.0f) * 0.5f + 4.0f;
    for (int i : {0, 1, 2, 3, 4})
        EXPECT_EQ(out[i], atOffset) << "radicand " << x[i] - 1.0f;
}

TEST(SegmentKernels, QuarticEdgeCases)
{
    // This is (x - 2) squared, which reaches its minimum of 0 at the third position.
    const YQuarticCoefficients bowl{-2.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    double out[5];
    EvalQuarticRampDouble(&bowl, out, 0.0, 1.0, 5);
    EXPECT_EQ(std::vector<double>(out, out + 5), (std::vector<double>{4, 1, 0, 1, 4}));
    const YQuarticCoefficients constant{5.0, 0.0, 0.0, 0.0, 0.0, 3.0};
    float values[9];
    EvalQuarticRamp(&constant, values, -1e3, 321.0, 9);
    for (float v : values)
        EXPECT_EQ(v, 3.0f);

    YTwoPieceQuarticCoefficients two;
    two.First.Y0 = 1.0;
    two.Second.Y0 = 2.0;
    two.Middle = 1.0;
    // 1.0 itself belongs to the second piece, and the largest float below it to the first. Both
    // pieces are flat, so the output names the piece chosen, and the mixed order makes neighbours
    // choose differently.
    const float x[] = {1.0f, std::nextafter(1.0f, 0.0f), 0.0f, 5.0f, 1.0f, 1.0f, 0.5f};
    float y[7];
    EvalTwoPieceQuarticArray(&two, y, x, 7);
    EXPECT_EQ(std::vector<float>(y, y + 7), (std::vector<float>{2, 1, 1, 2, 2, 2, 1}));
}

TEST(SegmentKernels, PowerCurveEndsAreExact)
{
    for (double p : {0.05, 0.5, 1.0, 3.0, 20.0})
    {
        // v = (x - 2) * 0.25 maps x = 2, 6 and 6.001 to 0, 1 and 1.00025. Past 1 the inner
        // difference 1 - v^p turns negative and must be clamped to 0, or its power could become
        // NaN.
        const YPowerCurveCoefficients curve{-2.0, 0.25, 1.5, -4.0, p, 1.0 / p};
        // v = 0, 1 and just above 1, repeated to fill vectors and tails.
        std::vector<float> x;
        std::vector<double> xd;
        for (int i = 0; i < 11; ++i)
            for (double v : {2.0, 6.0, 6.001})
            {
                x.push_back(float(v));
                xd.push_back(v);
            }
        std::vector<float> y(x.size());
        std::vector<double> yd(x.size());
        EvalPowerCurveArray(&curve, y.data(), x.data(), int32_t(x.size()));
        EvalPowerCurveArrayDouble(&curve, yd.data(), xd.data(), int32_t(x.size()));
        for (size_t i = 0; i < x.size(); ++i)
        {
            // v = 0 gives the base 1.5; v of 1 or more gives base plus height, 1.5 - 4 = -2.5.
            const double expected = i % 3 == 0 ? 1.5 : -2.5;
            EXPECT_EQ(y[i], float(expected)) << "p " << p << " i " << i;
            EXPECT_EQ(yd[i], expected) << "p " << p << " i " << i;
        }
    }
    // p = q = 1 is the straight line.
    const YPowerCurveCoefficients line{0.0, 1.0, 0.0, 1.0, 1.0, 1.0};
    float y[37];
    // The 37 positions include both ends, with i = 36 landing at about 1.
    EvalPowerCurveRamp(&line, y, 0.0, 1.0 / 36, 37);
    for (int i = 0; i < 37; ++i)
        EXPECT_NEAR(y[i], i / 36.0, 5e-7);
}

TEST(SegmentKernels, TwoPiecePowerCurveSplitsAtTheMiddle)
{
    YTwoPiecePowerCurveCoefficients two;
    two.First = {0.0, 2.0, 0.0, 0.5, 2.0, 0.5};
    two.Second = {-0.5, 2.0, 0.5, 0.5, 0.5, 2.0};
    two.Middle = 0.5;
    const float x[] = {0.5f, std::nextafter(0.5f, 0.0f), 0.25f, 0.75f, 1.0f};
    float y[5];
    EvalTwoPiecePowerCurveArray(&two, y, x, 5);
    EXPECT_EQ(y[0], 0.5f) << "the middle starts the second half";
    // Just below the middle v is about 1 - 6e-8, so 1 - v^2 is about 1.2e-7 and its root 3.5e-4.
    // The result is near 0.49983: strictly below 0.5, yet too far from it for a float-sized
    // tolerance.
    EXPECT_NEAR(y[1], 0.5f, 1e-3);
    EXPECT_LT(y[1], 0.5f);
    const auto half = [](const YPowerCurveCoefficients& h, double x) {
        const double v = (x + h.Offset) * h.Scale;
        return (1.0 - std::pow(std::fmax(1.0 - std::pow(v, h.P), 0.0), h.Q)) * h.Height + h.Base;
    };
    // Here v = 0.5, so the formula gives (1 - sqrt(0.75)) * 0.5, about 0.067.
    EXPECT_FLOAT_EQ(y[2], float(half(two.First, 0.25)));
    EXPECT_FLOAT_EQ(y[3], float(half(two.Second, 0.75)));
    EXPECT_FLOAT_EQ(y[4], 1.0f);
}

// The periodic shapes around and left of their start, and at the jumps.
TEST(SegmentKernels, PeriodicShapesAtTheirJumps)
{
    const YStairsCoefficients stairs{0.0, 1.0, 1.0, 1.0, 0.5};
    const double xs[] = {0.0, 1.0, 0.999, -0.5, -0.999, -1.0, -1.5, 2.5};
    // Truncation makes the step around 0 two periods wide: -0.999 to 0.999 all give 1. At -1 the
    // count becomes -1 and the value 0.5, and -1.5 still counts as -1.
    const double stairsY[] = {1.0, 1.5, 1.0, 1.0, 1.0, 0.5, 0.5, 2.0};
    double y[8];
    EvalStairsArrayDouble(&stairs, y, xs, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(y[i], stairsY[i]) << xs[i];

    const YPulsesCoefficients pulses{0.0, 10.0, 20.0, 1.0, 1.0};
    // The same positions have the step counts 0, 1, 0, 0, 0, -1, -1 and 2; odd ones give 20.
    const double pulsesY[] = {10, 20, 10, 10, 10, 20, 20, 10};
    EvalPulsesArrayDouble(&pulses, y, xs, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(y[i], pulsesY[i]) << xs[i];

    const YSawCoefficients saw{0.0, 1.0, 2.0, 1.0};
    const YTrianglesCoefficients triangles{0.0, 1.0, 2.0, 1.0};
    const float x[] = {0.0f, 1.0f, 0.5f, 1.5f, -1e-9f, 2.0f, -0.25f, 3.0f};
    float sawY[8], triY[8];
    EvalSawArray(&saw, sawY, x, 8);
    EvalTrianglesArray(&triangles, triY, x, 8);
    // For -1e-9 the fraction 1 - 1e-9 rounds to 1 in float, so the saw reaches its full height 3
    // instead of starting again at 1. The triangle has returned to 1 there. At -0.25 the fraction
    // is 0.75, giving 2.5 and 2.
    const float sawExpected[] = {1, 1, 2, 2, 3, 1, 2.5f, 1};
    const float triExpected[] = {1, 1, 3, 3, 1, 1, 2, 1};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(sawY[i], sawExpected[i]) << x[i];
        EXPECT_EQ(triY[i], triExpected[i]) << x[i];
    }
}

TEST(SegmentKernels, NaNPositionsInThePeriodicShapes)
{
    const YPulsesCoefficients pulses{0.0, 10.0, 20.0, 1.0, 1.0};
    std::vector<float> x(9, std::nanf(""));
    std::vector<float> y(9);
    EvalPulsesArray(&pulses, y.data(), x.data(), 9);
    for (float v : y)
        EXPECT_EQ(v, 10.0f) << "a NaN truncates to -2^31, an even count";
    // The stairs' vector blocks convert NaN to -2^31 steps.
    const YStairsCoefficients stairs{0.0, 1.0, 1.0, 1.0, 1.0};
    EvalStairsArray(&stairs, y.data(), x.data(), 8);
    // The added 1 is lost in float, whose values near 2^31 lie at least 128 apart.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(y[size_t(i)], -2147483648.0f + 1.0f);
    // The last count mod 4 elements: the wider bodies truncate in float, SSE2 converts.
    const bool wide = CurrentSimdBody() != YSimdBody::Sse2;
    // 3e9 does not fit a 32-bit integer, so the ninth element shows which way the steps were
    // counted: truncation in float keeps 3e9, while conversion to an integer gives -2^31. The
    // expected value therefore depends on the SIMD body running.
    x[8] = 3e9f;
    EvalStairsArray(&stairs, y.data(), x.data(), 9);
    EXPECT_EQ(y[8], wide ? 3e9f + 1.0f : -2147483648.0f + 1.0f);
    x[8] = std::nanf("");
    EvalStairsArray(&stairs, y.data(), x.data(), 9);
    EXPECT_EQ(std::isnan(y[8]), wide);
}

TEST(SegmentKernels, SinesStartAtTheLowValue)
{
    const YSinesCoefficients sines{2.0, 1.0, 0.25, 3.0};
    std::vector<float> x(13, 2.0f), y(13);
    std::vector<double> xd(13, 2.0), yd(13);
    EvalSinesArray(&sines, y.data(), x.data(), 13);
    EvalSinesArrayDouble(&sines, yd.data(), xd.data(), 13);
    for (int i = 0; i < 13; ++i)
    {
        // At x = 2 the phase is 0 and the cosine 1, so the result is 1 - 0.25 exactly, in blocks
        // and leftovers alike.
        EXPECT_EQ(y[size_t(i)], 0.75f);
        EXPECT_EQ(yd[size_t(i)], 0.75);
    }
    // Phases of 1.69e9 or more: the vector blocks give the middle, the rest the library.
    const YSinesCoefficients fast{0.0, 1.0, 0.25, 1.0};
    std::vector<double> far(8, 2e9), farY(8);
    EvalSinesArrayDouble(&fast, farY.data(), far.data(), 8);
    // Either result is accepted for an element, as the block width of the running body decides
    // which path it takes. The sine shifted by half pi is the same curve as 1 - 0.25 * cos(x).
    for (double v : farY)
        EXPECT_TRUE(v == 1.0 || std::fabs(v - (1.0 + 0.25 * std::sin(2e9 - 1.5707963267948966))) < 1e-12) << v;
}
