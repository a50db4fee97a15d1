/*
 * Compares warp kernels 12, 16 and 24 with lambdas that read the same table in double precision.
 * CheckWarp drives the comparisons for the body given as test parameter. The fixture's table holds
 * several harmonics, so a wrong phase or interpolation shows in the output.
 */
#include "WaveformTestSupport.h"

#include <algorithm>

using namespace WaveformTest;

namespace
{
class OffsetReverseWarps : public BodyTest
{
protected:
    OffsetReverseWarps() { Fill(table, RichEntry); }
    YWaveformTable table;
};

TEST_P(OffsetReverseWarps, PhaseOffsetReadsAtPhasePlusParameter)
{
    CheckWarp(table, {WarpBodyOf<12>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          return ReadReference(t, double(p) + s, cubic);
                      },
                      4e-6, true, {0.75f, 0.0f, 1.0f, -0.2f}, {0.25f, 1.0f, 0.0f, 0.1f}});
}

TEST_P(OffsetReverseWarps, ReverseAboveTurnsAtThePointOnTies)
{
    CheckWarp(table, {WarpBodyOf<16>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          // The comparison is strict, so a tie takes the reversed read: phase 0.3
                          // with parameter 0.3 reads at 0.7. Phase 1.25 gives 1 - 1.25 = -0.25,
                          // which the max lifts to 0.
                          return ReadReference(t, p < s ? double(p) : std::max(1.0 - p, 0.0), cubic);
                      },
                      2e-6, true, {0.5f, 0.3f, 0.0f, 1.0f, 1.25f, 0.7f}, {0.5f, 0.3f, 0.0f, 1.0f, 0.5f, 1.0f}});
}

TEST_P(OffsetReverseWarps, ShiftedRingModMultipliesTwoReads)
{
    CheckWarp(table, {WarpBodyOf<24>(GetParam()),
                      [](const YWaveformTable& t, float p, float s, bool cubic) {
                          return ReadReference(t, p, cubic) * ReadReference(t, double(p) + s, cubic);
                      },
                      4e-6, false, {0.1f, 0.9f}, {0.0f, 0.5f}});
}

// Sample 256 of the second block takes parameter element 256, not element 0.
TEST_P(OffsetReverseWarps, ShiftedRingModCountsParametersAcrossBlocks)
{
    std::vector<float> phases(300, 0.25f), parameters(300, 0.0f), output(300);
    parameters[256] = 0.5f;
    WarpBodyOf<24>(GetParam())(table.Holder(), output.data(), phases.data(), parameters.data(), 0, 300, 0);
    const float* t = table.Entries();
    EXPECT_NEAR(output[255], double(t[2048]) * t[2048], 1e-6);
    // Phase 0.25 reads entry 2048 and 0.25 + 0.5 reads entry 6144. An index that restarted at 0 in
    // the second block would repeat the value of sample 255 here.
    EXPECT_NEAR(output[256], double(t[2048]) * t[6144], 1e-6);
    EXPECT_NEAR(output[257], double(t[2048]) * t[2048], 1e-6);
}

Y_FOR_EACH_BODY(OffsetReverseWarps);
} // namespace
