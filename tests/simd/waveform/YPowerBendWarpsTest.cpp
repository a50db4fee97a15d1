/*
 * Tests warps 2 and 15, which bend the phase by a power before reading the table. BentPhase is the
 * double reference for both: warp 2 passes the phase itself, warp 15 passes the triangle |2p - 1|.
 * The last test reads chosen points of the curve back as table indices.
 */
#include "WaveformTestSupport.h"

#include <algorithm>

using namespace WaveformTest;

namespace
{
class PowerBendWarps : public BodyTest
{
protected:
    // A plain sine has a slope of at most about 6.3 per cycle, which limits how far a phase error
    // grows; RichEntry's harmonics could reach about 50.
    PowerBendWarps() { Fill(table, SineEntry); }
    YWaveformTable table;
};

double BentPhase(double u, float s, bool mirrored)
{
    // The exponent is 1 at s = 0.5, where the phase passes unchanged, and rises to 2^3 = 8 at s =
    // 0 and s = 1.
    const double k = std::exp2(3 * std::fabs(2.0 * s - 1));
    if (s >= 0.5f)
    {
        const double y = std::pow(u, k);
        return mirrored ? std::min(y, 1.0) : y;
    }
    // Below 0.5 the curve is the upper one turned about the centre. It needs u of at most 1, since
    // pow of a negative base with a fractional exponent is NaN.
    return std::max(1 - std::pow(1 - u, k), 0.0);
}

// The vector powers bend the phase within about 2.4e-7; a sine table turns that into 1.5e-6.
constexpr double kTolerance = 3e-6;

TEST_P(PowerBendWarps, PowerBendFollowsTheCurve)
{
    CheckWarp(table, {WarpBodyOf<2>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          return ReadReference(t, BentPhase(p, s, false), cubic);
                      },
                      kTolerance, true, {0.5f, 0.5f, 0.0f, 1.0f, 0.3f}, {1.0f, 0.0f, 0.2f, 0.8f, 0.5f}});
}

TEST_P(PowerBendWarps, MirroredPowerBendFollowsTheCurveOfTheTriangle)
{
    CheckWarp(table, {WarpBodyOf<15>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          return ReadReference(t, BentPhase(std::fabs(2.0 * p - 1), s, true), cubic);
                      },
                      kTolerance, true, {0.5f, 0.0f, 1.0f, 0.25f, 0.75f}, {0.9f, 0.1f, 0.7f, 0.5f, 0.5f}});
}

// Warped phases at the ends of the curve, read from a table whose entry is its index.
TEST_P(PowerBendWarps, EndsOfTheCurve)
{
    YWaveformTable ramp;
    Fill(ramp, [](int j) { return j; });
    struct Case
    {
        int type;
        float phase, parameter, entry;
    };
    // For warp 15, phases 0.25 and 0.75 both give the triangle value 0.5, and 0.5^8 * 8192 = 32.
    const Case cases[] = {
        {2, 0.5f, 1.0f, 32.0f},   // 0.5^8 = 0.00390625
        {2, 0.5f, 0.0f, 8160.0f}, // 1 - 0.5^8 = 0.99609375
        {2, 0.0f, 0.3f, 0.0f},    {2, 0.37f, 0.5f, 0.37f * 8192}, {15, 0.5f, 0.9f, 0.0f},
        {15, 0.25f, 1.0f, 32.0f}, {15, 0.75f, 1.0f, 32.0f},
    };
    for (int count : {1, 4, 8, 16})
        for (const Case& c : cases)
        {
            const WarpKernel kernel = c.type == 2 ? WarpBodyOf<2>(GetParam()) : WarpBodyOf<15>(GetParam());
            std::vector<float> phases(count, c.phase), output(count);
            kernel(ramp.Holder(), output.data(), phases.data(), &c.parameter, 30, count, 0);
            // An error of 5e-3 entries is about 6e-7 of a cycle.
            for (float value : output)
                EXPECT_NEAR(value, c.entry, 5e-3) << "type " << c.type << " phase " << c.phase << " count " << count;
        }
}

Y_FOR_EACH_BODY(PowerBendWarps);
} // namespace
