/*
 * Tests warp 7, which multiplies the read by a sine of the phase, and warps 17 and 25, which mix
 * it with a read at the reversed phase. CheckWarp compares them with double references. A direct
 * test then checks that the parameter index carries on past 256 samples and that a short tail gets
 * the same result as a full group.
 */
#include "WaveformTestSupport.h"

#include <algorithm>

using namespace WaveformTest;

namespace
{
class RingReverseWarps : public BodyTest
{
protected:
    RingReverseWarps() { Fill(table, RichEntry); }
    YWaveformTable table;
};

// The subtraction is done in float before widening, so the reference reads at the rounded phase.
// Phase 1.25 gives -0.25 and is held at 0.
double Reversed(float p) { return std::max(double(1.0f - p), 0.0); }

TEST_P(RingReverseWarps, SineRingModMultipliesBySineOfThePhase)
{
    // The argument reaches 100.5: its rounding moves the sine by up to 1e-5.
    CheckWarp(table, {WarpBodyOf<7>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          // The sine runs 1 + 15s times per cycle: once at s = 0 and 16 times at s
                          // = 1.
                          return ReadReference(t, p, cubic) * std::sin(2 * M_PI * p * (1 + 15.0 * s));
                      },
                      1e-5, false, {0.0f, 0.25f, 1.0f}, {0.7f, 0.0f, 1.0f}});
}

TEST_P(RingReverseWarps, CrossfadesWithTheReversedRead)
{
    CheckWarp(table, {WarpBodyOf<17>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          const double y = ReadReference(t, p, cubic), yr = ReadReference(t, Reversed(p), cubic);
                          // Parameter 0 leaves the plain read and 1 leaves only the reversed one.
                          return y + (yr - y) * s;
                      },
                      3e-6, true, {0.0f, 1.0f, 0.5f, 1.25f, -0.1f}, {0.3f, 0.6f, 0.9f, 1.0f, 0.0f}});
    CheckWarp(table, {WarpBodyOf<25>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          const double y = ReadReference(t, p, cubic), yr = ReadReference(t, Reversed(p), cubic);
                          // Here the far end of the fade is the product y * yr, not the reversed
                          // read alone.
                          return y + (y * yr - y) * s;
                      },
                      3e-6, true, {0.0f, 1.0f, 0.5f, 1.25f}, {0.3f, 0.6f, 0.9f, 1.0f}});
}

// The single sample after a full block takes parameter element 256.
TEST_P(RingReverseWarps, BlocksKeepTheParameterIndex)
{
    std::vector<float> phases(257, 0.1f), parameters(257, 0.0f), output(257);
    // Only the last sample is fully reversed, so it must read at 0.9 while sample 255 still reads
    // at 0.1. Taking element 0 again would leave both at 0.1.
    parameters[256] = 1.0f;
    const float* t = table.Entries();
    WarpBodyOf<17>(GetParam())(table.Holder(), output.data(), phases.data(), parameters.data(), 0, 257, 0);
    EXPECT_NEAR(output[255], ReadReference(table, 0.1f, false), 1e-6);
    EXPECT_NEAR(output[256], ReadReference(table, 1.0f - 0.1f, false), 1e-6);
    // Phase 0.25 with parameter 0: the sine is 1 there.
    const float quarter[5] = {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, zero = 0.0f;
    float ring[5];
    // Five samples make one group of four and a tail of one in a four-lane body, and both must
    // agree.
    WarpBodyOf<7>(GetParam())(table.Holder(), ring, quarter, &zero, 30, 5, 0);
    for (float value : ring)
        EXPECT_NEAR(value, t[2048], 1e-6);
}

Y_FOR_EACH_BODY(RingReverseWarps);
} // namespace
