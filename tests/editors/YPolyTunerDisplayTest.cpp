#include "editors/YPolyTunerDisplay.h"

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
        display.Tuner.TunerEnabled = c.tuner;
        display.Tuner.PolyTunerEnabled = c.poly;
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
        YPolyTunerDisplay display;
        display.TunerAnalyser.SetSampleRate(c.rate, !c.high);
        display.Tuner.HighAccuracy = c.high;
        display.OnHighAccuracyChanged();
        EXPECT_EQ(display.TunerAnalyser.Detector.FrameSize, c.frame) << c.rate << " " << c.high;
        EXPECT_EQ(display.TunerAnalyser.Detector.Pitch.FrameSize, c.frame) << c.rate << " " << c.high;
        EXPECT_EQ(display.TunerAnalyser.GetSampleRate(), c.rate);
    }
    // Before the plug-in gave a rate nothing is set up.
    YPolyTunerDisplay idle;
    idle.Tuner.HighAccuracy = true;
    idle.OnHighAccuracyChanged();
    EXPECT_EQ(idle.TunerAnalyser.Detector.FrameSize, 0);
}

// Band, mode and stabilisation reach the detector; a stabilisation within 1e-10 of the
// detector's leaves its frame count alone.
TEST(YPolyTunerDisplay, DetectionHandlerSetsBandModeAndStabilisation)
{
    YPolyTunerDisplay display;
    display.TunerAnalyser.SetSampleRate(48000, false); // 16384-sample frames, hop 8192
    display.Tuner.MinFrequency = 50;
    display.Tuner.MaxFrequency = 800;
    display.Tuner.Stabilization = 0.4;
    display.Tuner.PitchDetectionMode = 2;
    display.OnDetectionChanged();
    const YPitchState& pitch = display.TunerAnalyser.Detector.Pitch;
    EXPECT_EQ(pitch.LowestBin, 17);  // floor(50 x 16384 / 48000)
    EXPECT_EQ(pitch.HighestBin, 274); // ceil(800 x 16384 / 48000)
    EXPECT_EQ(pitch.Method, 2);
    EXPECT_EQ(pitch.StabilityTime, 0.4);
    EXPECT_EQ(pitch.StabilityFrames, 2); // rint(0.4 x 48000 / 8192)

    display.TunerAnalyser.Detector.Pitch.StabilityFrames = 99;
    display.Tuner.Stabilization = 0.4 + 1e-11;
    display.OnDetectionChanged();
    EXPECT_EQ(pitch.StabilityFrames, 99);
    display.Tuner.Stabilization = 0.4 + 1e-9;
    display.OnDetectionChanged();
    EXPECT_EQ(pitch.StabilityFrames, 2);
}

// Targets are the base frequency moved by the notes' distance from note 69; unused
// slots are -1. A whole new record reaches the detector, the frame and the targets.
TEST(YPolyTunerDisplay, NotesAndWholeSettingsReachTheAnalysers)
{
    YPolyTunerDisplay display;
    EXPECT_EQ(display.SecondAnalyser.GetTargetFrequency(0), -1.0);
    EXPECT_NEAR(display.SecondAnalyser.GetTargetFrequency(1), 82.4069, 1e-4); // E2 at 440 Hz

    display.Tuner.BaseFrequency = 432;
    display.Tuner.Notes[0] = 69;
    display.Tuner.Notes[1] = 81;
    display.Tuner.Notes[7] = -5;
    EXPECT_EQ(display.SecondAnalyser.GetTargetFrequency(0), -1.0) << "not before the handler";
    display.OnPolyTunerNotesChanged();
    EXPECT_DOUBLE_EQ(display.SecondAnalyser.GetTargetFrequency(0), 432.0);
    EXPECT_DOUBLE_EQ(display.SecondAnalyser.GetTargetFrequency(1), 864.0);
    EXPECT_EQ(display.SecondAnalyser.GetTargetFrequency(7), -1.0);

    display.TunerAnalyser.SetSampleRate(48000, false);
    display.Tuner.Notes[0] = 57;
    display.Tuner.HighAccuracy = true;
    display.Tuner.MaxFrequency = 400;
    display.OnTunerSettingsChanged();
    EXPECT_DOUBLE_EQ(display.SecondAnalyser.GetTargetFrequency(0), 216.0);
    EXPECT_EQ(display.TunerAnalyser.Detector.FrameSize, 4096);
    EXPECT_EQ(display.TunerAnalyser.Detector.Pitch.HighestBin, 35); // ceil(400 x 4096 / 48000)
}
