#pragma once

#include "core/YCriticalSection.h"
#include "dsp/YPitchDetector.h"
#include "editors/YTuner.h"
#include "gui/YControl.h"
#include "plugin/YAnalyserView.h"

#include <atomic>
#include <cstdint>

// The sample input of a tuner's analysers and the pitch detector whose settings the
// tuner's change handlers keep. Here it counts what it receives; the detection engine
// takes over Push.
class YTunerAnalyser
{
public:
    virtual ~YTunerAnalyser() = default;
    virtual void Push(const float* samples, int32_t sampleCount);
    int64_t GetReceivedCount() const { return received; }

    // The single-note analysis frame for the rate: rint(rate / 48000 x 4096) samples with
    // high accuracy, x 16384 without, taken to the nearest power of two (the smaller one
    // on a tie); a new size sets the detector up again, and every call resets its
    // detection. Rates below 1 change nothing. The caller holds the analyser's lock.
    void SetSampleRate(double rate, bool highAccuracy);
    double GetSampleRate() const { return Detector.Pitch.SampleRate; }

    YPitchDetector Detector;

private:
    int64_t received = 0;
};

// The poly tuner's analyser: the frequencies of its eight target notes, published to the
// audio thread's analysis as atomic values.
class YPolyTunerAnalyser : public YTunerAnalyser
{
public:
    YPolyTunerAnalyser();
    // Target i = base frequency x 2^((note i - 69) / 12), or -1 for a negative note.
    void UpdateTargetFrequencies(const YTuner& tuner);
    double GetTargetFrequency(int32_t slot) const { return targets[slot].load(std::memory_order_relaxed); }

private:
    std::atomic<double> targets[8];
};

// The tuner display: the tuner settings, whether it is a plain tuner (its control element
// sets "polytuner" to 0) and its two analysers, each behind a lock of its own so that
// painting, settings changes and feeding never overlap; the audio thread only tries the
// locks. On a tap of the feed it takes the first channel of the gathered blocks.
class YPolyTunerDisplay : public YControl, public YAnalyserView
{
public:
    explicit YPolyTunerDisplay(YControl* parent = nullptr, const YString& identifier = YString());

    YTuner Tuner;
    bool PlainTuner = false;
    YTunerAnalyser TunerAnalyser;
    YPolyTunerAnalyser SecondAnalyser;

    YCriticalSection& GetAnalysisLock() { return analysisLock; }
    YCriticalSection& GetSecondLock() { return secondLock; }

    // The audio thread's feed of one tap's first channel. Allocates nothing; an analyser
    // whose lock is busy skips the block.
    void FeedTap(const float* samples, int32_t sampleCount);
    void Feed(const float* const* channels, int32_t channelCount, int32_t sampleCount) override
    {
        if (channelCount > 0)
            FeedTap(channels[0], sampleCount);
    }

    // Repaints only while the tuner runs: the single-note tuner, which every display holds
    // and whose switch decides (the poly tuner's switch only says what is fed).
    void Actualise() override;

    // The settings panel's change handlers, on the GUI thread.
    // The whole record changed (a preset, a paste): detection, frame size and targets.
    void OnTunerSettingsChanged();
    // Band, stabilisation or mode: the single-note detector takes them.
    void OnDetectionChanged();
    // The accuracy: the single-note frame size follows at the present rate.
    void OnHighAccuracyChanged();
    // A target note: the poly tuner's target frequencies follow.
    void OnPolyTunerNotesChanged();

private:
    YCriticalSection analysisLock;
    YCriticalSection secondLock;
};
