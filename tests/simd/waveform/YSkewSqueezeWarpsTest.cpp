/*
 * Tests warps 1, 3, 13 and 14, which divide the phase by a split point or by its distance from 1.
 * The parameter is first scaled so that the point stays off 0, which keeps the quotients finite.
 * The references choose the side of the point in float but divide in double. The last test pins
 * the tie sides and the ends of the cycle on single samples.
 */
#include "WaveformTestSupport.h"

using namespace WaveformTest;

namespace
{
class SkewSqueezeWarps : public BodyTest
{
protected:
    SkewSqueezeWarps() { Fill(table, SineEntry); }
    YWaveformTable table;
};

// Maps 0..s to 0..0.5 and s..1 to 0.5..1, so both branches give 0.5 at a = s. The callers' points
// run from 0.01 to 0.99 for parameters 0 to 1, so neither divisor is 0.
double SkewOf(double a, double s, bool first)
{
    return first ? 0.5 * a / s : 0.5 * (a - s) / (1 - s) + 0.5;
}

// Quotients by a refined reciprocal estimate move the phase by a few units in its last place.
constexpr double kTolerance = 6e-6;

TEST_P(SkewSqueezeWarps, SkewMovesTheMiddleToThePoint)
{
    CheckWarp(table, {WarpBodyOf<1>(GetParam()),
                      [](const YWaveformTable& t, float p, float v, bool cubic) {
                          // The side is decided with the point rounded to float by a single fma,
                          // so a phase equal to that float counts as a tie; the quotient uses the
                          // point in double.
                          const float s = std::fma(0.98f, v, 0.01f);
                          return ReadReference(t, SkewOf(p, 0.98 * v + 0.01f, p <= s), cubic);
                      },
                      kTolerance, true, {0.5f, 0.01f, 0.99f, 1.0f, 0.0f}, {0.5f, 0.0f, 1.0f, 0.3f, 0.7f}});
}

TEST_P(SkewSqueezeWarps, PulseSqueezeFitsTheCycleBeforeThePoint)
{
    CheckWarp(table, {WarpBodyOf<3>(GetParam()),
                      [](const YWaveformTable& t, float p, float v, bool cubic) {
                          const float s = std::fma(0.99f, v, 0.01f);
                          // The cycle is squeezed into 0..s and the rest reads phase 0. At v = 0
                          // the point is 0.01, so phase 0.0102 already lies after it; at v = 1 the
                          // point is 1 and the phase passes unchanged.
                          return ReadReference(t, p <= s ? p / (0.99 * v + 0.01f) : 0.0, cubic);
                      },
                      kTolerance, true, {1.0f, 0.01f, 0.0102f, 0.6f}, {1.0f, 0.0f, 0.0f, 1.0f}});
}

TEST_P(SkewSqueezeWarps, DoubleCyclePlaysTwiceSplitAtThePoint)
{
    CheckWarp(table, {WarpBodyOf<13>(GetParam()),
                      [](const YWaveformTable& t, float p, float v, bool cubic) {
                          const float s = std::fma(0.98f, v, 0.01f);
                          const double sd = 0.98 * v + 0.01f;
                          // A tie belongs to the second cycle here: p = s gives -1 + 1 = 0. With s
                          // = 0.5, phase 0.75 gives -0.25 / 0.5 + 1 = 0.5, and phase 1 gives 1.
                          return ReadReference(t, p < s ? p / sd : (p - 1.0) / (1 - sd) + 1, cubic);
                      },
                      kTolerance, true, {0.25f, 0.75f, 0.5f, 0.0f, 1.0f}, {0.5f, 0.5f, 0.5f, 0.2f, 0.8f}});
}

TEST_P(SkewSqueezeWarps, MirroredSkewBendsTheTriangle)
{
    CheckWarp(table, {WarpBodyOf<14>(GetParam()),
                      [](const YWaveformTable& t, float p, float v, bool cubic) {
                          const float s = std::fma(0.98f, v, 0.01f);
                          // The triangle is 0 at phase 0.5 and 1 at phases 0 and 1, so phases 0.25
                          // and 0.75 must read the same place.
                          const float a = std::fabs(2 * p - 1);
                          return ReadReference(t, SkewOf(a, 0.98 * v + 0.01f, a <= s), cubic);
                      },
                      kTolerance, true, {0.5f, 0.0f, 1.0f, 0.25f, 0.75f}, {0.3f, 0.3f, 0.3f, 0.5f, 0.5f}});
}

// The tie sides and the special points, with exact division on single samples.
TEST_P(SkewSqueezeWarps, TieSidesOnSingleSamples)
{
    YWaveformTable ramp;
    Fill(ramp, [](int j) { return j; });
    struct Case
    {
        WarpKernel kernel;
        float phase, parameter;
        float entry; // the table entry the warped phase reads
    };
    const YSimdBody body = GetParam();
    // Parameter 0.49 / 0.99 puts the point of warp 3 at 0.49 + 0.01 = 0.5. Where w = 1 is expected
    // it must be exact: one float step below 1 would blend entries 8191 and 0 into about 4 and
    // miss the tolerance.
    const Case cases[] = {
        {WarpBodyOf<1>(body), 0.5f, 0.5f, 4096},        // p = s: w = 0.5
        {WarpBodyOf<1>(body), 1.0f, 0.2f, 0},           // w = 1 reads index 0
        {WarpBodyOf<3>(body), 0.5f, 0.49f / 0.99f, 0},  // p = s: w = 1
        {WarpBodyOf<3>(body), 0.75f, 0.5f, 0},          // after the point: w = 0
        {WarpBodyOf<13>(body), 0.5f, 0.5f, 0},          // p = s: the second cycle starts at 0
        {WarpBodyOf<13>(body), 0.25f, 0.5f, 4096},      // 0.25 and 0.75 both give 0.5
        {WarpBodyOf<13>(body), 0.75f, 0.5f, 4096},
        {WarpBodyOf<14>(body), 0.5f, 0.8f, 0},          // a = 0
        {WarpBodyOf<14>(body), 0.0f, 0.8f, 0},          // a = 1: w = 1
    };
    for (const Case& c : cases)
    {
        // Starting at -1 keeps an unwritten output from passing where entry 0 is expected.
        float output = -1.0f;
        c.kernel(ramp.Holder(), &output, &c.phase, &c.parameter, 0, 1, 0);
        EXPECT_NEAR(output, c.entry, 1e-3) << "phase " << c.phase << " parameter " << c.parameter;
    }
}

Y_FOR_EACH_BODY(SkewSqueezeWarps);
} // namespace
