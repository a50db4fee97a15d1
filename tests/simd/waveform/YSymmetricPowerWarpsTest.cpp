/*
 * Tests warp 11, which bends the phase symmetrically about the middle, and warp 22, which raises
 * the value read to a power and keeps its sign. Both take the exponent from an exponential of the
 * parameter that gives 1 at 0.5. CheckWarp compares them with the two helper functions, and the
 * last test checks worked values on a ramp and a two-level table.
 */
#include "WaveformTestSupport.h"

#include <algorithm>

using namespace WaveformTest;

namespace
{
class SymmetricPowerWarps : public BodyTest
{
protected:
    SymmetricPowerWarps() { Fill(table, RichEntry); }
    YWaveformTable table;
};

double SymmetricBend(float p, float s)
{
    // The exponent runs from e^-4, about 0.018, at s = 0 through 1 at s = 0.5 to e^4, about 54.6,
    // at s = 1.
    const double k = std::exp(8.0 * s - 4);
    if (p <= 0.5f)
        return 0.5 * std::pow(2.0 * p, k);
    // The second half is the first turned about the centre: the result at p is 1 minus the result
    // at 1 - p, and both meet at 0.5.
    return std::min(1 - 0.5 * std::pow(2 - 2.0 * p, k), 1.0);
}

double AmplitudePower(double y, float s)
{
    // The exponent runs from 1/20 at s = 0 to 20 at s = 1.
    const double k = std::pow(20.0, 2.0 * s - 1);
    // The power is taken of the magnitude and the sign put back, because pow of a negative base
    // with a fractional exponent is NaN.
    return y >= 0 ? std::pow(y, k) : -std::pow(-y, k);
}

TEST_P(SymmetricPowerWarps, SymmetricPowerBendFollowsTheCurve)
{
    // Slopes up to e^4 at the middle turn a rounding of the bend into 1e-5 of phase.
    CheckWarp(table, {WarpBodyOf<11>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          return ReadReference(t, SymmetricBend(p, s), cubic);
                      },
                      2e-5, true, {0.0f, 1.0f, 0.5f, 0.25f, 0.75f, 0.25f}, {0.3f, 0.9f, 1.0f, 0.0f, 0.0f, 0.75f}});
}

TEST_P(SymmetricPowerWarps, AmplitudePowerKeepsTheSign)
{
    // The power of values near 0 with exponents near 1/20 is steep: compare where it is not.
    CheckWarp(table, {WarpBodyOf<22>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          // The kernel's own read, rounded to float, is the base of the power.
                          const float y = float(ReadReference(t, p, cubic));
                          return AmplitudePower(y, s);
                      },
                      2e-5, false, {0.0f, 0.5f}, {0.5f, 1.0f}});
}

TEST_P(SymmetricPowerWarps, EdgeValues)
{
    YWaveformTable ramp;
    Fill(ramp, [](int j) { return j; });
    struct Case
    {
        float phase, parameter, entry;
    };
    // Phase 0.25 at parameter 0 gives 0.5 * 0.5^0.0183 = 0.49369, and phase 0.75 gives 1 minus
    // that. At parameter 0.75 the exponent is e^2, about 7.39. The middle stays at 0.5 for any
    // exponent, since the base there is 1.
    const Case cases[] = {{0.25f, 0.0f, 0.49369f * 8192}, {0.75f, 0.0f, 0.50631f * 8192}, {0.25f, 0.75f, 0.0029829f * 8192},
                          {0.5f, 0.3f, 4096.0f},           {0.0f, 1.0f, 0.0f},             {0.37f, 0.5f, 0.37f * 8192}};
    for (int count : {1, 4, 8, 16})
        for (const Case& c : cases)
        {
            std::vector<float> phases(count, c.phase), output(count);
            WarpBodyOf<11>(GetParam())(ramp.Holder(), output.data(), phases.data(), &c.parameter, 30, count, 0);
            for (float value : output)
                EXPECT_NEAR(value, c.entry, 0.05) << "phase " << c.phase << " parameter " << c.parameter;
        }
    // Values of -0.5 and 0.5 from a table of two halves.
    YWaveformTable halves;
    Fill(halves, [](int j) { return j < 4096 ? 0.5 : -0.5; });
    struct Value
    {
        float phase, parameter, expected;
    };
    // 0.5^20 is 9.5367e-7 and 0.5^(1/20) is 0.96594. At parameter 0.25 the exponent is 20^-0.5,
    // about 0.2236, and the result 0.85642 takes the sign of the value read.
    const Value values[] = {{0.75f, 1.0f, -9.5367e-7f}, {0.25f, 0.0f, 0.96594f}, {0.75f, 0.25f, -0.85642f},
                            {0.25f, 0.5f, 0.5f}};
    for (int count : {1, 4, 8, 16})
        for (const Value& v : values)
        {
            std::vector<float> phases(count, v.phase), output(count);
            // This call uses the cubic read; the entries around phases 0.25 and 0.75 are constant,
            // so it still returns 0.5 or -0.5.
            WarpBodyOf<22>(GetParam())(halves.Holder(), output.data(), phases.data(), &v.parameter, 30, count, 1);
            // The tolerance scales with the expected value: a fixed 1e-5 would let an output of 0
            // pass for -9.5367e-7.
            for (float value : output)
                EXPECT_NEAR(value, v.expected, 1e-5 * std::fabs(v.expected)) << v.phase << " " << v.parameter;
        }
}

Y_FOR_EACH_BODY(SymmetricPowerWarps);
} // namespace
