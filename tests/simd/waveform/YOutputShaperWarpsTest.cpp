/*
 * Tests warps that change the value read from the table (18 to 21) and one that quantises the
 * phase before the read (23). Tolerance-based checks go through CheckWarp with a double reference.
 * Two further tests call the kernels directly on purpose-made tables, where ties, the sign of zero
 * and the number of steps can be checked exactly.
 */
#include "WaveformTestSupport.h"

#include <algorithm>

using namespace WaveformTest;

namespace
{
class OutputShaperWarps : public BodyTest
{
protected:
    OutputShaperWarps() { Fill(table, RichEntry); }
    YWaveformTable table;
};

constexpr double kTolerance = 2e-6;

TEST_P(OutputShaperWarps, ShapersFollowTheirRules)
{
    CheckWarp(table, {WarpBodyOf<18>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          const double y = ReadReference(t, p, cubic);
                          // The sign flips only strictly after the point: phase 0.5 with parameter
                          // 0.5 keeps y.
                          return p > s ? -y : y;
                      },
                      kTolerance, false, {0.5f, 1.0f, 0.0f, 1.25f}, {0.5f, 0.9f, 0.0f, 0.5f}});
    CheckWarp(table, {WarpBodyOf<19>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          const double y = ReadReference(t, p, cubic);
                          // A value on the threshold takes the second branch: with s = 0.625 the
                          // threshold is 0.25, and a value of 0.25 becomes 1.25 - 0.25 = 1.
                          return y < 2.0 * s - 1 ? y : 2.0 * s - y;
                      },
                      kTolerance, true, {}, {0.0f, 0.5f, 1.0f}});
    CheckWarp(table, {WarpBodyOf<20>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          // The parameter sets a lower limit from -1 to 1 over its usual range.
                          // The edge value 1.5 puts the limit at 2, above the whole table, so the
                          // result must be 2.
                          return std::max(2.0 * s - 1, ReadReference(t, p, cubic));
                      },
                      kTolerance, true, {}, {1.0f, 0.5f, 0.0f, 1.5f}});
    CheckWarp(table, {WarpBodyOf<21>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          const double y = ReadReference(t, p, cubic);
                          // A negative parameter such as -0.5 gates nothing, because a magnitude
                          // is never below it; 2.0 gates the whole table.
                          return std::fabs(y) < s ? 0.0 : y;
                      },
                      kTolerance, true, {}, {0.0f, -0.5f, 2.0f}});
}

TEST_P(OutputShaperWarps, QuantiserReadsAtTheStartOfEachStep)
{
    CheckWarp(table, {WarpBodyOf<23>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          // The step count stays in float because floor jumps by a whole step when
                          // its argument crosses an integer. With s = 0 there are 2 steps: phase
                          // 0.49 gives floor(0.98) = 0 and phase 0.5 gives 1 / 2 = 0.5. The square
                          // makes 0.5 and -0.5 both give 27 steps.
                          const float steps = std::fma(100.0f, s * s, 2.0f);
                          return ReadReference(t, std::floor(p * steps) / double(steps), cubic);
                      },
                      2e-5, true, {0.49f, 0.5f, 1.0f, 0.3f, 0.3f}, {0.0f, 0.0f, 0.0f, 0.5f, -0.5f}});
}

// Exact edge results on a table of 0.25 then -0.75: ties keep the value, zeros are +0.
TEST_P(OutputShaperWarps, TiesAndSignBits)
{
    YWaveformTable halves;
    Fill(halves, [](int j) { return j < 4096 ? 0.25 : -0.75; });
    struct Case
    {
        int type;
        float phase, parameter, expected;
    };
    const Case cases[] = {
        {18, 0.25f, 0.25f, 0.25f},  {18, 0.25f, 0.2f, -0.25f}, {18, 0.0f, 0.0f, 0.25f},   {18, 1.0f, 0.99f, -0.25f},
        {19, 0.25f, 0.0f, -0.25f},  {19, 0.75f, 0.5f, -0.75f}, {19, 0.25f, 0.625f, 1.0f}, {20, 0.75f, 0.5f, 0.0f},
        {20, 0.25f, 1.0f, 1.0f},    {20, 0.75f, 0.0f, -0.75f}, {21, 0.25f, 0.25f, 0.25f}, {21, 0.75f, 0.8f, 0.0f},
        {21, 0.75f, 0.0f, -0.75f},
    };
    // Counts 4, 8 and 16 fill one vector of the three widths; 1 and 5 leave a single sample over
    // for a four-lane body.
    for (int count : {1, 4, 5, 8, 16})
        for (const Case& c : cases)
        {
            const WarpKernel kernel = c.type == 18   ? WarpBodyOf<18>(GetParam())
                                      : c.type == 19 ? WarpBodyOf<19>(GetParam())
                                      : c.type == 20 ? WarpBodyOf<20>(GetParam())
                                                     : WarpBodyOf<21>(GetParam());
            std::vector<float> phases(count, c.phase), output(count);
            // Shift 30 makes the samples share parameter element 0, so the address of one float is
            // enough.
            kernel(halves.Holder(), output.data(), phases.data(), &c.parameter, 30, count, 0);
            for (float value : output)
            {
                EXPECT_EQ(value, c.expected) << "type " << c.type << " phase " << c.phase << " count " << count;
                // EXPECT_EQ treats -0 and +0 as equal, so the sign bit needs its own check.
                EXPECT_FALSE(c.expected == 0.0f && std::signbit(value)) << "zero written as -0, type " << c.type;
            }
        }
}

TEST_P(OutputShaperWarps, QuantiserStepCounts)
{
    YWaveformTable ramp;
    Fill(ramp, [](int j) { return j; });
    const float parameters[] = {0.0f, 0.5f, 1.0f};
    // 100 * s * s + 2 for the parameters above: 2, 25 + 2 = 27 and 102.
    const int steps[] = {2, 27, 102};
    for (int k = 0; k < 3; ++k)
    {
        // Phases i / 8192 are exact in float and stay below 1, so the last step index is steps - 1
        // and no extra step appears at the end.
        std::vector<float> phases(8192), output(8192);
        for (int i = 0; i < 8192; ++i)
            phases[i] = i / 8192.0f;
        WarpBodyOf<23>(GetParam())(ramp.Holder(), output.data(), phases.data(), &parameters[k], 30, 8192, 0);
        std::vector<float> distinct(output);
        // Step starts lie at least 8192 / 102, about 80 entries, apart, so rounding removes small
        // read errors without merging two steps.
        for (float& value : distinct)
            value = std::round(value);
        std::sort(distinct.begin(), distinct.end());
        EXPECT_EQ(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), steps[k]) << parameters[k];
    }
}

Y_FOR_EACH_BODY(OutputShaperWarps);
} // namespace
