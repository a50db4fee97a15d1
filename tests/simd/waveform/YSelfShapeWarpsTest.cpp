/*
 * Tests warps that turn the value read from the table into a phase for another read. Warps 26 and
 * 27 fade from the first read to a reshaped one; 28 and 29 use the parameter as modulation depth.
 * The references chain ReadReference calls in double precision, so tolerances grow with the number
 * of reads and the depth. A final test uses a square table to hit the extreme phases exactly.
 */
#include "WaveformTestSupport.h"

#include <algorithm>

using namespace WaveformTest;

namespace
{
class SelfShapeWarps : public BodyTest
{
protected:
    SelfShapeWarps() { Fill(table, SineEntry); }
    YWaveformTable table;
};

// Maps a value to a phase: -1 gives 0, 0 gives 0.5 and 1 gives 1. The clamp holds values beyond
// that range at the ends.
double Shaped(double y) { return std::clamp(0.5 * y + 0.5, 0.0, 1.0); }

// Each read at a phase made from a value carries the value's rounding through the table's
// slope (about 6.3 per cycle, times the depth in the phase modulations).
TEST_P(SelfShapeWarps, SelfShapeCrossfades)
{
    CheckWarp(table, {WarpBodyOf<26>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          const double y = ReadReference(t, p, cubic), z = ReadReference(t, Shaped(y), cubic);
                          return y + (z - y) * s;
                      },
                      5e-6, true, {0.25f, 0.75f}, {1.0f, 0.0f}});
    CheckWarp(table, {WarpBodyOf<27>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          const double y = ReadReference(t, p, cubic), z1 = ReadReference(t, Shaped(y), cubic);
                          // The value goes through Shaped and a read twice; the fade still starts
                          // from the first read y.
                          return y + (ReadReference(t, Shaped(z1), cubic) - y) * s;
                      },
                      1e-5, true, {0.25f, 0.75f}, {1.0f, 0.0f}});
}

TEST_P(SelfShapeWarps, SelfPhaseModulation)
{
    CheckWarp(table, {WarpBodyOf<28>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          const double y = ReadReference(t, p, cubic);
                          // At s = 1 the depth is 8.5, so a value of 1 gives phase 2 * 8.5 = 17.
                          // At s = 0 it is 0.5, and the phase equals Shaped(y).
                          return ReadReference(t, (std::clamp(y, -1.0, 1.0) + 1) * (8.0 * s * s + 0.5), cubic);
                      },
                      1e-4, true, {0.25f, 0.75f}, {1.0f, 0.0f}});
    CheckWarp(table, {WarpBodyOf<29>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          // One depth serves both passes, from 0.5 at s = 0 to 2.5 at s = 1, so a
                          // phase reaches at most 5.
                          const double d = 2.0 * s * s + 0.5;
                          const double y1 = ReadReference(t, (std::clamp(ReadReference(t, p, cubic), -1.0, 1.0) + 1) * d, cubic);
                          return ReadReference(t, (std::clamp(y1, -1.0, 1.0) + 1) * d, cubic);
                      },
                      1e-4, true, {0.25f, 0.75f}, {1.0f, 0.0f}});
}

// Values of exactly 1 and -1 become phases that read index 0; parameters cross blocks.
TEST_P(SelfShapeWarps, ExtremeValuesAndBlocks)
{
    YWaveformTable square;
    // Entry 0 has a value of its own, 0.125, so a read that lands on index 0 can be told from its
    // neighbours, 1 and -1.
    Fill(square, [](int j) { return j == 0 ? 0.125 : j < 4096 ? 1.0 : -1.0; });
    std::vector<float> phases(257, 0.25f), parameters(257, 0.0f), output(257);
    phases[1] = 0.75f;
    parameters[1] = 1.0f;
    // Element 256 alone switches the last sample to the shaped read; with element 0 it would stay
    // at 1.
    parameters[256] = 1.0f;
    WarpBodyOf<26>(GetParam())(square.Holder(), output.data(), phases.data(), parameters.data(), 0, 257, 0);
    EXPECT_EQ(output[0], 1.0f);
    EXPECT_EQ(output[1], 0.125f); // -1 gives phase 0
    EXPECT_EQ(output[255], 1.0f);
    EXPECT_EQ(output[256], 0.125f); // 1 gives phase 1: index 0
    const float one = 1.0f;
    float modulated[4];
    // Sample 1 has phase 0.75 and value -1, so it reads at phase 0; the other three have value 1
    // and reach index 0 through wrapping.
    WarpBodyOf<28>(GetParam())(square.Holder(), modulated, phases.data(), &one, 30, 4, 0);
    for (float value : modulated)
        EXPECT_EQ(value, 0.125f); // phase 17 reads index 0
}

Y_FOR_EACH_BODY(SelfShapeWarps);
} // namespace
