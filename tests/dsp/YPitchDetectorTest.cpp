#include "dsp/YPitchDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
TEST(YPitchDetector, FindsTonesAndRefusesSilence)
{
    const struct
    {
        double frequency;
        int rate;
        bool pulse;
    } cases[] = {{30, 48000, false}, {82.4, 44100, true}, {440, 96000, false}, {1500, 48000, true}};
    for (const auto& c : cases)
    {
        std::vector<float> x(size_t(c.rate));
        for (size_t i = 0; i < x.size(); ++i)
        {
            const double phase = std::fmod(c.frequency * double(i) / c.rate, 1.0);
            x[i] = c.pulse ? float(phase < 0.2 ? 0.8 : -0.2) : float(0.5 * std::sin(2 * std::numbers::pi * phase));
        }
        YPitchDetector detector;
        detector.SetFrequencyRange(20, c.rate / 4.0);
        detector.Setup(c.rate);
        EXPECT_EQ(detector.GetOutputFrequency(), -1.0);
        detector.Analyze(x.data(), int32_t(x.size()));
        EXPECT_NEAR(detector.GetOutputFrequency(), c.frequency, c.frequency * 0.002) << c.frequency;
        // Silence finds nothing and keeps the last pitch.
        std::vector<float> silence(x.size(), 0.0f);
        detector.Analyze(silence.data(), int32_t(silence.size()));
        EXPECT_NEAR(detector.GetOutputFrequency(), c.frequency, c.frequency * 0.002);
    }
    YPitchDetector unset;
    std::vector<float> tone(1000, 1.0f);
    unset.Analyze(tone.data(), 1000);
    EXPECT_EQ(unset.GetOutputFrequency(), -1.0);
}
} // namespace
