#include "editors/YCustomTuner.h"

#include <gtest/gtest.h>

#include <cmath>

// The display repaints only while its single-note tuner runs, plain or not, whatever
// the poly tuner's switch says.
TEST(YPolyTunerDisplay, ActualiseRepaintsOnlyWhileTheTunerRuns)
{
    const struct
    {
        bool plain, tuner, poly;
        int32_t repaints;
    } cases[] = {{true, true, false, 1}, {true, false, true, 0}, {false, true, false, 1}, {false, false, true, 0}};
    for (const auto& c : cases)
    {
        YPolyTunerDisplay display;
        display.PlainTuner = c.plain;
        display.Settings.TunerEnabled = c.tuner;
        display.Settings.PolyTunerEnabled = c.poly;
        const int32_t before = display.GetInvalidationCount();
        display.Actualise();
        EXPECT_EQ(display.GetInvalidationCount() - before, c.repaints) << c.plain << c.tuner << c.poly;
    }
}

// The single-note frame follows the rate and the accuracy, to the nearest power of two.
TEST(YPolyTunerDisplay, HighAccuracyHandlerSetsTheFrameForThePresentRate)
{
    const struct
    {
        double rate;
        bool high;
        int32_t frame;
    } cases[] = {{48000, false, 16384}, {48000, true, 4096}, {44100, false, 16384}, {44100, true, 4096},
                 {96000, true, 8192},   {8000, true, 512},   {22050, true, 2048}};
    for (const auto& c : cases)
    {
        YCustomTuner display;
        display.Settings.HighAccuracy = !c.high;
        display.Tuner.SetSampleRate(c.rate);
        display.Settings.HighAccuracy = c.high;
        display.OnHighAccuracyChanged();
        EXPECT_EQ(display.Tuner.FrameSize, c.frame) << c.rate << " " << c.high;
        EXPECT_EQ(display.Tuner.Pitch.FrameSize, c.frame) << c.rate << " " << c.high;
        EXPECT_EQ(display.Tuner.GetSampleRate(), c.rate);
    }
    // Before the plug-in gave a rate nothing is set up.
    YCustomTuner idle;
    idle.Settings.HighAccuracy = true;
    idle.OnHighAccuracyChanged();
    EXPECT_EQ(idle.Tuner.FrameSize, 0);
    // A display without analysers ignores the handlers.
    YPolyTunerDisplay bare;
    bare.OnTunerSettingsChanged();
    EXPECT_EQ(bare.GetTuner(), nullptr);
}

// Band, mode and stabilisation reach the detector; a stabilisation within 1e-10 of the
// detector's leaves its frame count alone.
TEST(YPolyTunerDisplay, DetectionHandlerSetsBandModeAndStabilisation)
{
    YCustomTuner display;
    display.Tuner.SetSampleRate(48000); // 16384-sample frames, hop 3277
    display.Settings.MinFrequency = 50;
    display.Settings.MaxFrequency = 800;
    display.Settings.Stabilization = 0.4;
    display.Settings.PitchDetectionMode = 2;
    display.OnDetectionChanged();
    const YPitchState& pitch = display.Tuner.Pitch;
    EXPECT_EQ(pitch.LowestBin, 17);  // floor(50 x 16384 / 48000)
    EXPECT_EQ(pitch.HighestBin, 274); // ceil(800 x 16384 / 48000)
    EXPECT_EQ(pitch.Method, 2);
    EXPECT_EQ(pitch.StabilityTime, 0.4);
    const int32_t hop = 16384 - int32_t(0.8 * 16384);
    EXPECT_EQ(pitch.StabilityFrames, int32_t(std::rint(0.4 * 48000 / hop)));

    display.Tuner.Pitch.StabilityFrames = 99;
    display.Settings.Stabilization = 0.4 + 1e-11;
    display.OnDetectionChanged();
    EXPECT_EQ(pitch.StabilityFrames, 99);
    display.Settings.Stabilization = 0.4 + 1e-9;
    display.OnDetectionChanged();
    EXPECT_EQ(pitch.StabilityFrames, int32_t(std::rint(0.4 * 48000 / hop)));
}

// Targets are the base frequency moved by the notes' distance from note 69; unused
// slots are -1. A whole new record reaches the detector, the frame and the targets.
TEST(YPolyTunerDisplay, NotesAndWholeSettingsReachTheAnalysers)
{
    YCustomTuner display;
    EXPECT_EQ(display.PolyAnalyzer.GetTargetFrequency(0), -1.0);
    EXPECT_NEAR(display.PolyAnalyzer.GetTargetFrequency(1), 82.4069, 1e-4); // E2 at 440 Hz

    display.Settings.BaseFrequency = 432;
    display.Settings.Notes[0] = 69;
    display.Settings.Notes[1] = 81;
    display.Settings.Notes[7] = -5;
    EXPECT_EQ(display.PolyAnalyzer.GetTargetFrequency(0), -1.0) << "not before the handler";
    display.OnPolyTunerNotesChanged();
    EXPECT_DOUBLE_EQ(display.PolyAnalyzer.GetTargetFrequency(0), 432.0);
    EXPECT_DOUBLE_EQ(display.PolyAnalyzer.GetTargetFrequency(1), 864.0);
    EXPECT_EQ(display.PolyAnalyzer.GetTargetFrequency(7), -1.0);

    display.Tuner.SetSampleRate(48000);
    display.Settings.Notes[0] = 57;
    display.Settings.HighAccuracy = true;
    display.Settings.MaxFrequency = 400;
    display.OnTunerSettingsChanged();
    EXPECT_DOUBLE_EQ(display.PolyAnalyzer.GetTargetFrequency(0), 216.0);
    EXPECT_EQ(display.Tuner.FrameSize, 4096);
    EXPECT_EQ(display.Tuner.Pitch.HighestBin, 35); // ceil(400 x 4096 / 48000)
}
