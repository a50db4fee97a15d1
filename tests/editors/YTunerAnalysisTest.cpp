#include "editors/YCustomTuner.h"
#include "editors/TunerSignals.h"

#include "dsp/YFFT.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <atomic>
#include <thread>
#include <vector>

using namespace TunerSignals;

namespace
{
// The poly analyser with its frame hook open, for frames made by the test.
struct PolyProbe : YPolyTunerAnalyzer
{
    using YPolyTunerAnalyzer::AnalyzeFrame;

    // One Hann-windowed, transformed frame of the partials from sample start.
    void AnalyzeAt(const std::vector<Partial>& partials, int64_t start, double scale)
    {
        const int32_t n = FrameSize;
        std::vector<float> frame = Render(partials, start, n, scale);
        for (int32_t i = 0; i < n; ++i)
            frame[size_t(i)] *= float(0.5 - 0.5 * std::cos(2 * Pi * i / n));
        YFFT transform;
        transform.SetSize(n);
        transform.Forward(frame.data());
        AnalyzeFrame(n, frame.data());
    }
    // One detection: a frame too weak for the gate (it only gives the phases), then the
    // same signal one hop later.
    void DetectAt(const std::vector<Partial>& partials, int64_t start)
    {
        AnalyzeAt(partials, start, 1e-6);
        AnalyzeAt(partials, start + GetHop(), 1.0);
    }
};
} // namespace

TEST(YTunerAnalysis, FrameSizesFollowTheRate)
{
    const struct
    {
        double rate;
        int32_t single, accurate, poly;
    } cases[] = {{44100, 16384, 4096, 16384}, {48000, 16384, 4096, 16384}, {32000, 8192, 2048, 8192},
                 {96000, 32768, 8192, 32768}};
    for (const auto& c : cases)
    {
        YCustomTuner tuner;
        tuner.Prepare(c.rate, nullptr);
        EXPECT_EQ(tuner.Tuner.FrameSize, c.single) << c.rate;
        EXPECT_EQ(tuner.PolyAnalyzer.FrameSize, c.poly) << c.rate;
        EXPECT_EQ(tuner.PolyAnalyzer.GetHop(), c.poly / 8) << c.rate;
        tuner.Settings.HighAccuracy = true;
        tuner.OnHighAccuracyChanged();
        EXPECT_EQ(tuner.Tuner.FrameSize, c.accurate) << c.rate;
    }
    // A rate below 1 leaves the single tuner as it was.
    YCustomTuner tuner;
    tuner.Prepare(48000, nullptr);
    tuner.Tuner.SetSampleRate(0.5);
    EXPECT_EQ(tuner.Tuner.FrameSize, 16384);
    EXPECT_EQ(tuner.Tuner.GetSampleRate(), 48000.0);
    // A rate that is no number leaves the poly analyser idle, and feeding it does nothing.
    tuner.PolyAnalyzer.SetSampleRate(std::nan(""));
    EXPECT_EQ(tuner.PolyAnalyzer.FrameSize, 0);
    Play(tuner, Strum(), 0.1);
    EXPECT_FALSE(tuner.PolyAnalyzer.IsNoteFound(1));
}

TEST(YTunerAnalysis, NoteNamesOctavesAndDeviations)
{
    const struct
    {
        double frequency, base;
        const char* text;
        double deviation;
    } cases[] = {{440.0, 440.0, "A4", 0.0},     {466.16, 440.0, "A#4", 12 * std::log2(466.16 / 440.0) - 1},
                 {27.5, 440.0, "A0", 0.0},      {8.18, 440.0, "C-1", 12 * std::log2(8.18 / 440.0) + 69},
                 {82.4069, 440.0, "E2", 0.0},   {13.75, 440.0, "A-1", 0.0},
                 {440.0, 432.0, "A4", 12 * std::log2(440.0 / 432.0)}};
    for (const auto& c : cases)
    {
        YTuner tuner;
        tuner.GetSettings().BaseFrequency = c.base;
        tuner.Pitch.OutputFrequency = c.frequency;
        double frequency = 0, deviation = 9;
        YString text;
        ASSERT_TRUE(tuner.GetNote(frequency, deviation, text)) << c.frequency;
        EXPECT_EQ(text.ToUtf8(), c.text) << c.frequency;
        EXPECT_NEAR(deviation, c.deviation, 1e-4) << c.frequency;
        EXPECT_EQ(frequency, c.frequency);
    }
    // Without a pitch, or with a pitch standard of 0, nothing is named.
    YTuner tuner;
    double frequency = 0, deviation = 9;
    YString text("old");
    EXPECT_FALSE(tuner.GetNote(frequency, deviation, text));
    EXPECT_EQ(frequency, -1.0);
    EXPECT_EQ(deviation, 9.0);
    EXPECT_EQ(text.ToUtf8(), "old");
    tuner.Pitch.OutputFrequency = 440.0;
    tuner.GetSettings().BaseFrequency = 0.0;
    EXPECT_FALSE(tuner.GetNote(frequency, deviation, text));
    EXPECT_EQ(text.ToUtf8(), "old");
}

// A played sine is named with its deviation from the pitch standard.
TEST(YTunerAnalysis, SingleTunerDetectsSines)
{
    const struct
    {
        double frequency, base;
        const char* text;
        double deviation;
    } cases[] = {{440.0, 440.0, "A4", 0.0},
                 {440.0, 432.0, "A4", 12 * std::log2(440.0 / 432.0)},
                 {466.16, 440.0, "A#4", 12 * std::log2(466.16 / 440.0) - 1},
                 {82.4069, 440.0, "E2", 0.0}};
    for (const auto& c : cases)
    {
        YCustomTuner tuner;
        tuner.Settings.BaseFrequency = c.base;
        tuner.Prepare(Rate, nullptr);
        Play(tuner, Harmonics(c.frequency, 1), 1.5);
        double frequency = 0, deviation = 9;
        YString text;
        ASSERT_TRUE(tuner.Tuner.GetNote(frequency, deviation, text)) << c.frequency;
        EXPECT_EQ(text.ToUtf8(), c.text) << c.frequency;
        EXPECT_NEAR(deviation, c.deviation, 0.02) << c.frequency;
    }
    // Silence never gives a pitch.
    YCustomTuner quiet;
    quiet.Prepare(Rate, nullptr);
    Play(quiet, {}, 1.0);
    double frequency = 0, deviation = 0;
    YString text;
    EXPECT_FALSE(quiet.Tuner.GetNote(frequency, deviation, text));
}

// Strummed in tune, the six string slots are found at about 0 and the unused ones never
// change; a detuned string shows its deviation; silence clears every flag and keeps the
// shown deviations.
TEST(YTunerAnalysis, PolyTunerFindsTheGuitarStrings)
{
    YCustomTuner tuner;
    tuner.Prepare(Rate, nullptr);
    Play(tuner, Strum(), 1.5);
    const YPolyTunerAnalyzer& poly = tuner.PolyAnalyzer;
    for (int32_t slot = 0; slot < 8; ++slot)
    {
        const bool string = slot >= 1 && slot <= 6;
        EXPECT_EQ(poly.IsNoteFound(slot), string) << slot;
        EXPECT_NEAR(poly.GetShownDeviation(slot), 0.0, 0.03) << slot;
    }

    YCustomTuner detuned;
    detuned.Prepare(Rate, nullptr);
    Play(detuned, Strum(1, 0.3), 1.5);
    EXPECT_TRUE(detuned.PolyAnalyzer.IsNoteFound(2));
    EXPECT_NEAR(detuned.PolyAnalyzer.GetShownDeviation(2), 0.3, 0.03);
    EXPECT_NEAR(detuned.PolyAnalyzer.GetShownDeviation(1), 0.0, 0.03);

    // Once the chord has left the frame, silence changes no shown deviation.
    Play(detuned, {}, 0.5);
    double shown[8];
    for (int32_t slot = 0; slot < 8; ++slot)
        shown[slot] = detuned.PolyAnalyzer.GetShownDeviation(slot);
    Play(detuned, {}, 0.5);
    for (int32_t slot = 0; slot < 8; ++slot)
    {
        EXPECT_FALSE(detuned.PolyAnalyzer.IsNoteFound(slot)) << slot;
        EXPECT_EQ(detuned.PolyAnalyzer.GetShownDeviation(slot), shown[slot]) << slot;
    }
    EXPECT_NE(shown[2], 0.0);
}

// The shown deviation moves only when two successive detections agree within 0.1.
TEST(YTunerAnalysis, ShownDeviationNeedsTwoAgreeingDetections)
{
    PolyProbe poly;
    poly.SetSampleRate(Rate);
    const double a2 = Strings[1];
    const struct
    {
        double semitones, shown;
    } steps[] = {{0.30, 0.0}, {0.45, 0.0}, {0.40, 0.40}};
    int64_t start = 0;
    for (const auto& step : steps)
    {
        poly.DetectAt(Harmonics(a2 * std::exp2(step.semitones / 12.0), 5), start);
        start += 100000;
        ASSERT_TRUE(poly.IsNoteFound(2)) << step.semitones;
        EXPECT_NEAR(poly.GetShownDeviation(2), step.shown, 0.01) << step.semitones;
    }
}

// A frame with one usable peak fewer than the harmonics matched clears every flag, also
// that of a slot no longer in use; with enough peaks that slot's flag is kept.
TEST(YTunerAnalysis, TooFewPeaksClearEveryFlag)
{
    for (const int32_t harmonics : {4, 3})
    {
        PolyProbe poly;
        poly.GetSettings().Notes[0] = 40;
        poly.UpdateTargetFrequencies();
        poly.SetSampleRate(Rate);
        poly.DetectAt(Harmonics(Strings[0], 5), 0);
        ASSERT_TRUE(poly.IsNoteFound(0));
        poly.GetSettings().Notes[0] = -1;
        poly.UpdateTargetFrequencies();
        poly.GetSettings().HarmonicCount = harmonics;
        // Three sines on bin centres: the window leaves exactly three peaks.
        const double bin = Rate / poly.FrameSize;
        poly.AnalyzeAt({{300 * bin, 0.1}, {700 * bin, 0.1}, {1500 * bin, 0.1}}, 0, 1.0);
        EXPECT_EQ(poly.IsNoteFound(0), harmonics == 3) << harmonics;
    }
}

// The audio thread feeds while the GUI changes the settings, applies them, sets the rate
// again and reads the results: the feed never waits, allocates nothing and the results
// stay sane.
TEST(YTunerAnalysis, FeedsWhileTheGuiChangesTheSettings)
{
    YCustomTuner tuner;
    tuner.Prepare(Rate, nullptr);
    const std::vector<float> signal = Render(Strum(), 0, int32_t(Rate));
    std::atomic<bool> stop = false;
    std::atomic<int64_t> audioAllocations = 0;
    std::thread audio([&] {
        while (!stop)
            for (size_t i = 0; i + 256 <= signal.size() && !stop; i += 256)
            {
                const int64_t before = CountedAllocatorCallsOfThisThread();
                tuner.Feed(signal.data() + i, 256);
                audioAllocations += CountedAllocatorCallsOfThisThread() - before;
            }
    });
    for (int32_t round = 0; round < 40; ++round)
    {
        tuner.Settings.BaseFrequency = round % 2 ? 432.0 : 440.0;
        tuner.Settings.HighAccuracy = round % 3 == 0;
        tuner.Settings.Notes[0] = round % 2 ? 52 : -1;
        tuner.OnTunerSettingsChanged();
        if (round % 10 == 9)
            tuner.Prepare(round % 20 == 9 ? 44100.0 : Rate, nullptr);
        double frequency = 0, deviation = 0;
        YString text;
        if (tuner.Tuner.GetNote(frequency, deviation, text))
            EXPECT_LE(std::fabs(deviation), 0.5);
        for (int32_t slot = 0; slot < 8; ++slot)
            EXPECT_LE(std::fabs(tuner.PolyAnalyzer.GetShownDeviation(slot)), 2.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stop = true;
    audio.join();
    EXPECT_EQ(audioAllocations, 0);
}
