#include "dsp/YBandAverages.h"
#include "dsp/YLevelDetector.h"
#include "dsp/YMovingSum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Every band's window gives exactly what a moving sum of its own gives, for windows of one
// to many samples, bands admitted in pieces, across a change of length (which clears).
TEST(YBandAverages, EachBandIsItsOwnMovingSum)
{
    constexpr int32_t Bands = 37;
    for (int32_t length : {1, 2, 9, 64})
    {
        YBandAverages averages;
        averages.SetLength(Bands, 5);
        averages.SetLength(Bands, length);
        ASSERT_EQ(averages.GetLength(), length);
        std::vector<YMovingSum> single(Bands);
        for (YMovingSum& sum : single)
            sum.SetLength(length);
        std::vector<double> x(Bands), means(Bands);
        for (int32_t frame = 0; frame < 3 * length + 5; ++frame)
        {
            for (int32_t i = 0; i < Bands; ++i)
                x[size_t(i)] = std::pow(10.0, -8.0 + 9.0 * ((i * 13 + frame * 7) % 101) / 100.0) *
                               ((i + frame) % 11 == 0 ? 0.0 : 1.0);
            // Two pieces, as the detectors' chunks take them.
            averages.Admit(0, x.data(), means.data(), 20);
            averages.Admit(20, x.data() + 20, means.data() + 20, Bands - 20);
            averages.Advance();
            for (int32_t i = 0; i < Bands; ++i)
            {
                YMovingSum& sum = single[size_t(i)];
                const double expected = std::max(sum.GetScale() * sum.Admit(float(x[size_t(i)])), 0.0);
                ASSERT_EQ(means[size_t(i)], expected) << length << " band " << i << " frame " << frame;
                ASSERT_EQ(averages.GetSum(i), sum.GetSum());
            }
        }
        averages.SetLength(Bands, length + 1);
        for (int32_t i = 0; i < Bands; ++i)
            EXPECT_EQ(averages.GetSum(i), 0.0);
    }
}

// The windows follow the detector: its averaging length while true RMS averaging is on.
TEST(YBandAverages, SizedAsTheDetectorsWindows)
{
    struct Case
    {
        double rmsSeconds;
        bool trueRMS;
        int32_t length;
    };
    const Case cases[] = {{0.0, true, 0}, {0.01, false, 0}, {0.001, true, 1}, {0.02, true, 20}, {0.0255, true, 25}};
    for (const Case& c : cases)
    {
        YLevelDetector detector;
        YDetectorSettings settings;
        settings.SampleRate = 1000.0;
        settings.RMSLength = c.rmsSeconds;
        settings.TrueRMS = c.trueRMS;
        detector.Setup(settings);
        YBandAverages averages;
        averages.SetupFor(detector, 16);
        EXPECT_EQ(averages.GetLength(), c.length) << c.rmsSeconds;
        EXPECT_EQ(averages.GetBandCount(), 16);
    }
}

// Bands without windows (none set up, or beyond the bands set up) average over one
// sample: the value rounded to float, never below 0.
TEST(YBandAverages, WithoutWindowsTheMeanIsTheValue)
{
    const double x[4] = {0.1, -2.0, 1e-30, 3.0};
    double means[4] = {};
    for (int32_t bands : {0, 2})
    {
        YBandAverages averages;
        averages.SetLength(bands, 3);
        averages.Admit(0, x, means, 4);
        averages.Advance();
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(means[i], std::max(double(float(x[i])), 0.0)) << bands << " " << i;
    }
}
