#include "dsp/YWaveShaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace
{
YWaveShaper Filled(int type, double threshold, bool antialiased, bool normalized = true)
{
    YWaveShaper shaper;
    shaper.ShapeType = type;
    shaper.Antialiased = antialiased;
    shaper.Normalized = normalized;
    shaper.FillCoefficients(threshold);
    return shaper;
}
} // namespace

TEST(YWaveShaper, ParameterBlockLeadsTheShaper)
{
    YWaveShaper shaper;
    EXPECT_EQ(static_cast<const void*>(static_cast<const YWaveShaperParameters*>(&shaper)), static_cast<const void*>(&shaper));
    EXPECT_EQ(shaper.Mix, 1.0f);
    EXPECT_EQ(shaper.ShapeType, -1);
    EXPECT_EQ(shaper.Antialiased, 1);
    EXPECT_EQ(shaper.Normalized, 1);
}

// The stored coefficients of every group: C0 (the anti-aliased gain where given), C1 to
// C4 and Level. A tolerance of 0 marks values stored exactly; the math library's last bit
// may differ for the sine, tanh and atan curves.
TEST(YWaveShaper, FillsEachShapesCoefficients)
{
    const struct
    {
        int type;
        double threshold;
        bool antialiased;
        float c[5];
        float level; // NaN: not checked
        float tolerance;
    } cases[] = {
        {0, 0.0, false, {1.57079637f, 1.0f, 1.57079637f, 0.636619747f, 1.0f}, 0.636619747f, 2e-7f},
        {0, 0.0, true, {1.0f, 1.0f, 1.57079637f, 0.636619747f, 1.0f}, 0.636619747f, 2e-7f},
        {0, 0.25, false, {1.37463701f, 1.0f, 2.09439516f, 0.477464795f, 1.33333337f}, NAN, 2e-7f},
        {1, 0.0, false, {1.6475629806518555f, 1.0f, 1.1941919326782227f, 0.8373863697052002f, 1.0f}, 0.6069570779800415f, 0.0f},
        {1, 0.0, true, {1.3796467781066895f, 1.0f, 1.1941919326782227f, 0.8373863697052002f, 1.0f}, 0.6069570779800415f, 0.0f},
        {1, 0.5, false, {1.2445882558822632f, 1.0f, 2.3883838653564453f, 0.4186931848526001f, 2.0f}, 0.30347853899002075f, 0.0f},
        {7, 0.5, false, {1.2445882558822632f, 1.0f, 2.3883838653564453f, 0.4186931848526001f, 2.0f}, 0.30347853899002075f, 0.0f},
        {2, 0.0, false, {2.0f, 1.0f, 1.0f, 0.5f, 1.0f}, 0.5f, 0.0f},
        {2, 0.0, true, {1.0f, 1.0f, 1.0f, 0.5f, 1.0f}, 0.5f, 0.0f},
        {2, 0.25, false, {1.6f, 1.0f, 1.3333334f, 0.375f, 1.3333334f}, NAN, 1e-7f},
        {2, 0.5, false, {1.3333334f, 1.0f, 2.0f, 0.25f, 2.0f}, NAN, 1e-7f},
        {2, 1.0, false, {1.0f, 1.0f, 1.0f, 0.0f, 1.0f}, 0.0f, 0.0f},
        {3, 0.0, false, {2.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 0.5f, 0.0f},
        {3, 0.0, true, {2.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 0.5f, 0.0f},
        {3, 0.5, false, {1.3333334f, 1.0f, 2.0f, 0.5f, 2.0f}, 0.25f, 1e-7f},
        {3, 0.99999999995, false, {1.0f, 1.0f, 1.0f, 5e-11f, 1.0f}, 0.0f, 1e-7f},
        {4, 0.0, false, {3.1533482f, 1.0f, 3.1415927f, 0.31830987f, 1.0f}, NAN, 1e-6f},
        {4, 0.0, true, {1.0037419f, 1.0f, 3.1415927f, 0.31830987f, 1.0f}, NAN, 1e-6f},
        {4, 0.25, false, {2.049842f, 1.0f, 4.188790f, 0.2387324f, 1.333333f}, NAN, 2e-6f},
        {4, 0.5, false, {1.518461f, 1.0f, 6.283185f, 0.1591549f, 2.0f}, NAN, 2e-6f},
        {5, 0.0, false, {3.0f, 1.0f, 3.0f, 0.3333333432674408f, 1.0f}, NAN, 0.0f},
        {5, 0.0, true, {1.0f, 1.0f, 3.0f, 0.3333333432674408f, 1.0f}, NAN, 0.0f},
        {5, 0.25, false, {2.0f, 1.0f, 4.0f, 0.25f, 1.3333333730697632f}, NAN, 0.0f},
        {5, 0.5, false, {1.5f, 1.0f, 6.0f, 0.1666666716337204f, 2.0f}, NAN, 0.0f},
        {6, 0.0, false, {4.446808338165283f, 1.0f, 6.2831854820251465f, 0.15915493667125702f, 1.0f}, 0.2248803824186325f, 5e-7f},
        {6, 0.0, true, {0.7077314853668213f, 1.0f, 6.2831854820251465f, 0.15915493667125702f, 1.0f}, 0.2248803824186325f, 1e-7f},
        {8, 0.25, false, {2.38857f, 1.0f, 8.37758f, 0.119366f, 1.33333f}, NAN, 1e-5f},
        // Outside the table: the shaper passes the input through.
        {9, 0.0, false, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 1.0f, 0.0f},
        {-1, 0.5, false, {1.0f, 1.0f, 2.0f, 0.5f, 2.0f}, 1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        const YWaveShaper shaper = Filled(c.type, c.threshold, c.antialiased);
        EXPECT_EQ(shaper.Threshold, float(c.threshold));
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(shaper.Coefficients[i], c.c[i], c.tolerance * std::fabs(c.c[i]))
                << "type " << c.type << " T " << c.threshold << " C" << i;
        if (!std::isnan(c.level))
        {
            EXPECT_NEAR(shaper.Level, c.level, c.tolerance) << "type " << c.type << " T " << c.threshold;
        }
    }
}

// The normalised gain brings the curve to 1 at full scale: C0 (T + Level) = 1; a clear
// Normalized flag keeps the gain at 1 and holds the curve's own level instead.
TEST(YWaveShaper, NormalisationMeetsFullScale)
{
    for (int type = 0; type <= 8; ++type)
        for (double threshold : {0.0, 0.1, 0.5, 0.9})
        {
            const YWaveShaper shaper = Filled(type, threshold, false);
            EXPECT_NEAR(shaper.Coefficients[0] * (shaper.Threshold + shaper.Level), 1.0f, 2e-7f) << "type " << type;
            EXPECT_EQ(shaper.Coefficients[1], 1.0f);
            const YWaveShaper raw = Filled(type, threshold, false, false);
            EXPECT_EQ(raw.Coefficients[0], 1.0f);
            EXPECT_EQ(raw.Coefficients[1], raw.Level);
        }
}
