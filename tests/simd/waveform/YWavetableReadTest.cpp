/*
 * Checks the table reads, the oscillators and the phase ramp of a SIMD body against scalar
 * references. The reads take phases from an array and place them by truncation, whereas the
 * oscillators and the ramp step a 32-bit accumulator that wraps by itself. Units converts a phase
 * to that accumulator and gives both of the latter suites their expected values. Outputs have one
 * spare element at the end, which shows a write past the count.
 */
#include "WaveformTestSupport.h"

#include <cstring>

using namespace WaveformTest;

namespace
{
class WavetableRead : public BodyTest
{
protected:
    WavetableRead() { Fill(table, RichEntry); }
    YWaveformTable table;
};

// Every count and tail of the body, both reads, separate and in place, against the double reference.
TEST_P(WavetableRead, FollowsTheReferenceAtEveryCount)
{
    for (bool cubic : {false, true})
    {
        const ReadBody read = ReadBodyOf(GetParam(), cubic);
        for (int count : Counts())
        {
            std::vector<float> phases = Phases(count, count);
            // Phases outside 0 to 1 are planted at the front, so that even the smallest counts
            // meet a negative phase and one beyond a cycle. Counts must be at least 1 here.
            phases[0] = -0.3f;
            if (count > 1)
                phases[1] = 1.7f;
            std::vector<float> output(count + 1, 123.0f);
            read(table.Holder(), output.data(), phases.data(), count);
            EXPECT_EQ(output[count], 123.0f) << "written past the count";
            for (int i = 0; i < count; ++i)
                ASSERT_NEAR(output[i], ReadReference(table, phases[i], cubic), 2e-6)
                    << "cubic " << cubic << " count " << count << " sample " << i;
            // Input and output are the same array, so a body has to load a group of phases before
            // it stores over them.
            std::vector<float> inPlace = phases;
            read(table.Holder(), inPlace.data(), inPlace.data(), count);
            EXPECT_EQ(0, std::memcmp(inPlace.data(), output.data(), count * sizeof(float))) << "in place " << count;
        }
    }
}

TEST_P(WavetableRead, CountsOfZeroOrLessWriteNothing)
{
    for (bool cubic : {false, true})
    {
        float phase = 0.5f, output = 7.0f;
        for (int count : {0, -5})
            ReadBodyOf(GetParam(), cubic)(table.Holder(), &output, &phase, count);
        EXPECT_EQ(output, 7.0f);
    }
}

// The edge cases of the position rule: the wrap, negative phases, whole positions.
TEST_P(WavetableRead, PlacesPhasesByTruncation)
{
    const float* t = table.Entries();
    struct Case
    {
        float phase;
        bool cubic;
        double expected;
    };
    // Positions are phase * 8192 cut toward zero, then wrapped. Phase -0.25 is position -2048,
    // which wraps to 6144. Position -0.5 is cut to index 0 with fraction -0.5, so the line through
    // entries 0 and 1 is extended backwards instead of blending entries 8191 and 0. Position
    // 8191.5 blends the last entry with the first.
    const Case cases[] = {
        {0.0f, false, t[0]},
        {0.5f, false, t[4096]},
        {1.0f, false, t[0]},
        {1.5f, false, t[4096]},
        {-0.25f, false, t[6144]},
        {0.75f, true, t[6144]},
        {8191.5f / 8192, false, 0.5 * (double(t[8191]) + t[0])},
        {-0.5f / 8192, false, t[0] - 0.5 * (double(t[1]) - t[0])},
        {1234.0f / 8192, true, t[1234]},
    };
    for (const Case& c : cases)
    {
        // Eight copies, so that groups and single samples both see the case.
        std::vector<float> phases(13, c.phase), output(13);
        ReadBodyOf(GetParam(), c.cubic)(table.Holder(), output.data(), phases.data(), 13);
        for (float value : output)
            EXPECT_NEAR(value, c.expected, 1e-6) << "phase " << c.phase << " cubic " << c.cubic;
    }
}

// Straight lines and constants come back from the cubic read; its neighbours wrap at both ends.
TEST_P(WavetableRead, CubicReadKeepsLinesAndWraps)
{
    YWaveformTable line;
    // A tent that climbs to 0.5 at entry 4096 and falls back to 1/8192 at entry 8191. The first
    // four phases lie well inside a straight side, so all four neighbours are on one line.
    Fill(line, [](int j) { return j < 4096 ? j / 8192.0 : (8192 - j) / 8192.0; });
    std::vector<float> phases{100.25f / 8192, 2000.75f / 8192, 5000.5f / 8192, 6000.125f / 8192, 0.5f / 8192};
    std::vector<float> output(phases.size());
    ReadBodyOf(GetParam(), true)(line.Holder(), output.data(), phases.data(), int(phases.size()));
    EXPECT_NEAR(output[0], 100.25 / 8192, 1e-7);
    EXPECT_NEAR(output[1], 2000.75 / 8192, 1e-7);
    EXPECT_NEAR(output[2], (8192 - 5000.5) / 8192, 1e-7);
    EXPECT_NEAR(output[3], (8192 - 6000.125) / 8192, 1e-7);
    // Index 0 takes entry 8191 as its left neighbour: the tent is symmetric there.
    EXPECT_NEAR(output[4], ReadReference(line, phases[4], true), 1e-7);
    // In units of 1/8192 the neighbours are 1, 0, 1, 2, and the cubic written out in
    // OscillatorReference gives 0.375 halfway. A left neighbour of -1 would continue the line and
    // give 0.5, so this tells the wrap apart.
    EXPECT_NE(output[4], float(0.5 / 8192));
}

Y_FOR_EACH_BODY(WavetableRead);

class Oscillator : public WavetableRead
{
};

// The accumulator of an oscillator in double: index the top 13 bits, fraction the low 19.
double OscillatorReference(const YWaveformTable& table, uint32_t accumulator, bool cubic)
{
    const float* t = table.Entries();
    // The table has 2^13 entries, so the shift by 19 gives 0 to 8191 with no further mask, and the
    // other 19 bits divided by 2^19 stay below 1.
    const int j = int(accumulator >> 19);
    const double f = (accumulator & 0x7FFFF) / 524288.0;
    auto at = [&](int k) { return double(t[(j + k) & 8191]); };
    if (!cubic)
        return at(0) + (at(1) - at(0)) * f;
    // The curve passes through the entries: fraction 0 gives at(0), and at fraction 1 the terms
    // add up to at(1).
    const double c1 = 0.5 * (at(1) - at(-1));
    const double c2 = at(-1) - 2.5 * at(0) + 2 * at(1) - 0.5 * at(2);
    const double c3 = 0.5 * (3 * (at(0) - at(1)) - at(-1) + at(2));
    return ((c3 * f + c2) * f + c1) * f + at(0);
}

uint32_t Units(double cycles)
{
    // Whole cycles are dropped first, which keeps the product within 32 bits plus sign. The step
    // through int64_t is needed because converting a negative double straight to uint32_t is
    // undefined; from int64_t it wraps modulo 2^32, so -0.25 becomes 2^32 - 1073741823.
    return uint32_t(int64_t((cycles - std::trunc(cycles)) * 4294967295.0));
}

TEST_P(Oscillator, FollowsTheAccumulatorAtEveryCount)
{
    struct Run
    {
        double start, increment;
    };
    const Run runs[] = {{0.0, 1.0 / 600}, {0.5, 0.0123}, {-0.25, -0.001}, {3.75, 1.25}, {0.99, 0.0}};
    for (bool cubic : {false, true})
        for (const Run& run : runs)
            for (int count : Counts())
            {
                std::vector<float> output(count + 1, 9.0f);
                const double end =
                    OscillatorBodyOf(GetParam(), cubic)(table.Holder(), output.data(), run.start, run.increment, count);
                const uint32_t a0 = Units(run.start), d = Units(run.increment);
                EXPECT_EQ(output[count], 9.0f);
                for (int i = 0; i < count; ++i)
                    ASSERT_NEAR(output[i], OscillatorReference(table, a0 + uint32_t(i) * d, cubic), 2e-6)
                        << "count " << count << " sample " << i;
                EXPECT_EQ(end, double(a0 + uint32_t(count) * d) / 4294967295.0);
            }
}

TEST_P(Oscillator, ConvertsPhasesAsTheAccumulatorDoes)
{
    EXPECT_EQ(Units(0.5), 2147483647u);
    EXPECT_EQ(Units(-0.25), 3221225473u);
    EXPECT_EQ(Units(-0.001), uint32_t(-4294967));
    float output = 5.0f;
    // A count of 0 leaves the output alone but still returns the start, after its conversion to
    // accumulator units and back.
    const double end = OscillatorBodyOf(GetParam(), false)(table.Holder(), &output, 0.5, 0.1, 0);
    EXPECT_EQ(output, 5.0f);
    EXPECT_EQ(end, 2147483647.0 * 2.3283064370807974e-10);
    // Start 0.5 sits one unit below half a cycle: index 4095, fraction 524287/524288.
    OscillatorBodyOf(GetParam(), false)(table.Holder(), &output, 0.5, 0.0, 1);
    const float* t = table.Entries();
    EXPECT_NEAR(output, t[4095] + (double(t[4096]) - t[4095]) * (524287.0 / 524288), 1e-7);
}

Y_FOR_EACH_BODY(Oscillator);

class PhaseRamp : public BodyTest
{
};

// Every body gives the same array: each value is exact up to its one rounding.
TEST_P(PhaseRamp, GivesTheAccumulatorPhasesExactly)
{
    const double starts[] = {0.0, 0.3, -0.25, 3.75, 0.999999};
    const double increments[] = {1.0 / 1000, 0.25, -0.001, 1.25, 0.0, 0.7};
    for (double start : starts)
        for (double increment : increments)
            for (int count : Counts())
            {
                std::vector<float> output(count + 1, 3.0f);
                const double end = RampBodyOf(GetParam())(output.data(), start, increment, count);
                const uint32_t a0 = Units(start), d = Units(increment);
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(output[i], float(double(a0 + uint32_t(i) * d) * 2.3283064370807974e-10))
                        << "start " << start << " increment " << increment << " sample " << i;
                EXPECT_EQ(output[count], 3.0f);
                // The returned phase is scaled differently from the samples: the accumulator is
                // rounded to float and multiplied by 2^-32, where the samples use 1 / (2^32 - 1)
                // in double and round last.
                EXPECT_EQ(end, double(float(a0 + uint32_t(count) * d) * 0x1p-32f));
            }
}

TEST_P(PhaseRamp, QuarterSteps)
{
    float output[4];
    const double end = RampBodyOf(GetParam())(output, 0.0, 0.25, 4);
    EXPECT_EQ(output[0], 0.0f);
    EXPECT_EQ(output[1], 0.25f);
    EXPECT_EQ(output[2], 0.5f);
    EXPECT_EQ(output[3], 0.75f);
    // A step of 0.25 is 1073741823 units, and four of them make 4294967292. As a float that rounds
    // up to 2^32, so the end is 1 and not 0.
    EXPECT_EQ(end, 1.0);
    EXPECT_EQ(RampBodyOf(GetParam())(output, 0.3, 0.25, 0), double(float(Units(0.3)) * 0x1p-32f));
    // Accumulator 2^32 - 1 gives exactly 1.
    float last;
    // Cut toward zero, -1.5 units become -1, which wraps to 2^32 - 1. The extra half keeps a small
    // rounding error from turning the -1 into 0.
    RampBodyOf(GetParam())(&last, -1.5 / 4294967295.0, 0.0, 1);
    EXPECT_EQ(last, 1.0f);
}

Y_FOR_EACH_BODY(PhaseRamp);
} // namespace
