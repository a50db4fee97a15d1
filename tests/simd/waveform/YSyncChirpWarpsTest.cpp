/*
 * Checks warp types 4, 5, 6, 8, 9 and 10 against formulas worked out in double, for the SIMD body
 * that GetParam() names. A bend function moves the phase, the table is read there, and a fade
 * scales the result; the six types pair two bends with three fades. One test checks the whole
 * product, one isolates the fades on a constant table, and one isolates the bends at phases that
 * land on whole table entries.
 */
#include "WaveformTestSupport.h"

using namespace WaveformTest;

namespace
{
class SyncChirpWarps : public BodyTest
{
protected:
    SyncChirpWarps() { Fill(table, SineEntry); }
    YWaveformTable table;
};

double Sync(float p, float v) { return double(p) * (1 + 15.0 * v); }
// The added term grows with the square of the phase: p 0.5 at v 1 gives 0.5 + 15 * 0.25 = 4.25,
// which wraps to 0.25.
double Chirp(float p, float v) { return p + 15.0 * v * p * p; }
double Tukey(float p)
{
    // The cosine makes two periods over the cycle, so both slopes meet the flat part without a
    // step: 0 at p 0, 0.5 at 0.125, 1 at 0.25.
    return p < 0.25f || p > 0.75f ? 0.5 - 0.5 * std::cos(4 * M_PI * p) : 1.0;
}
double Hann(float p) { return 0.5 - 0.5 * std::cos(2 * M_PI * p); }
double NoFade(float) { return 1.0; }

// Warped phases up to 16 carry a rounding of up to 1e-6, times the sine table's slope.
constexpr double kTolerance = 1.5e-5;

template <int Type>
void CheckSyncChirp(const YWaveformTable& table, YSimdBody body, double (*bend)(float, float), double (*fade)(float))
{
    CheckWarp(table, {WarpBodyOf<Type>(body),
                      [=](const YWaveformTable& t, float p, float v, bool cubic) {
                          // The fade takes the phase before the bend; only the table read sees the
                          // bent one.
                          return fade(p) * ReadReference(t, bend(p, v), cubic);
                      },
                      kTolerance, fade == NoFade, {0.0f, 1.0f, 0.25f, 0.75f, 0.125f, 0.875f, 0.5f},
                      {1.0f, 1.0f, 0.0f, 0.3f, 0.9f, 0.5f, 1.0f}});
}

TEST_P(SyncChirpWarps, SyncAndChirpWithTheirFades)
{
    CheckSyncChirp<4>(table, GetParam(), Sync, NoFade);
    CheckSyncChirp<5>(table, GetParam(), Sync, Tukey);
    CheckSyncChirp<6>(table, GetParam(), Sync, Hann);
    CheckSyncChirp<8>(table, GetParam(), Chirp, NoFade);
    CheckSyncChirp<9>(table, GetParam(), Chirp, Tukey);
    CheckSyncChirp<10>(table, GetParam(), Chirp, Hann);
}

// On a constant table of 1 the output is the fade factor itself: within 2.4e-7 of the
// double formula, 0 at both ends and exactly 1 at the flat points of the Tukey fade.
TEST_P(SyncChirpWarps, FadeFactorsFollowTheUnwarpedPhase)
{
    YWaveformTable ones;
    Fill(ones, [](int) { return 1.0; });
    struct Fade
    {
        WarpKernel kernel;
        double (*factor)(float);
    };
    const Fade fades[] = {{WarpBodyOf<5>(GetParam()), Tukey},
                          {WarpBodyOf<6>(GetParam()), Hann},
                          {WarpBodyOf<9>(GetParam()), Tukey},
                          {WarpBodyOf<10>(GetParam()), Hann}};
    double worst = 0;
    for (const Fade& fade : fades)
        for (int count : {1, 3, 4, 7, 8, 15, 16, 4099})
        {
            std::vector<float> phases(count), parameters(count, 0.7f), output(count);
            // A single sample would divide 0 by 0, so it gets a phase of its own. For longer
            // counts the last quotient is x / x, exactly 1, which the exact comparisons below
            // depend on.
            for (int i = 0; i < count; ++i)
                phases[i] = count == 1 ? 0.125f : float(i) / float(count - 1);
            fade.kernel(ones.Holder(), output.data(), phases.data(), parameters.data(), 30, count, 0);
            for (int i = 0; i < count; ++i)
            {
                worst = std::max(worst, std::fabs(output[i] - fade.factor(phases[i])));
                ASSERT_NEAR(output[i], fade.factor(phases[i]), 2.4e-7) << "count " << count << " phase " << phases[i];
                const bool end = phases[i] == 0.0f || phases[i] == 1.0f;
                const bool flat = fade.factor == Tukey && phases[i] >= 0.25f && phases[i] <= 0.75f;
                if (end || flat)
                {
                    EXPECT_EQ(output[i], end ? 0.0f : 1.0f) << "count " << count << " phase " << phases[i];
                }
            }
        }
    std::printf("%s fades: largest difference from the double formula %.3g\n", NameOf(GetParam()).c_str(), worst);
}

// Sync 16: phase 0.125 reads the start again; chirp 1: phase 0.5 reads phase 0.25.
TEST_P(SyncChirpWarps, SpeedsAtFullParameter)
{
    const float* t = table.Entries();
    const float phases[] = {0.125f, 0.0625f, 0.5f, 0.5f, 0.5f, 0.5f};
    const float one = 1.0f;
    float sync[2], chirp[4];
    WarpBodyOf<4>(GetParam())(table.Holder(), sync, phases, &one, 30, 2, 0);
    // The chirp phases start at the third element; the first two belong to sync, where 0.125 and
    // 0.0625 times 16 give 2 and 1, both whole cycles.
    WarpBodyOf<8>(GetParam())(table.Holder(), chirp, phases + 2, &one, 30, 4, 0);
    EXPECT_NEAR(sync[0], t[0], 1e-6);
    EXPECT_NEAR(sync[1], t[0], 1e-6);
    // Phase 4.25 wraps to 0.25, and 0.25 * 8192 is entry 2048.
    for (float value : chirp)
        EXPECT_NEAR(value, t[2048], 1e-6);
}

Y_FOR_EACH_BODY(SyncChirpWarps);
} // namespace
