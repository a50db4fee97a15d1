#pragma once

#include "core/YCriticalSection.h"
#include "core/YString.h"
#include "dsp/YPitchDetector.h"
#include "editors/YTunerSettings.h"

#include <cstdint>

// The single-note tuner: a pitch detector (overlap 0.8, 8 harmonics for the refinement,
// a level gate of 0.001) whose band, stabilisation, mode and frame size come from the
// tuner settings it uses. Its own lock guards the detector and its result; the audio
// thread only tries it.
class YTuner : public YPitchDetector
{
public:
    YTuner();

    // The settings to analyse with; the tuner's own record until an element gives its own.
    void UseSettings(YTunerSettings& settings) { this->settings = &settings; }
    YTunerSettings& GetSettings() const { return *settings; }
    YCriticalSection& GetLock() { return lock; }

    // The frame for the rate: rint(rate / 48000 x 4096) samples with high accuracy,
    // x 16384 without, to the nearest power of two; a new size sets the detector up again,
    // and every call starts the detection over. Rates below 1 change nothing.
    void SetSampleRate(double rate);
    double GetSampleRate() const { return Pitch.SampleRate; }
    // Band, stabilisation and mode from the settings; a stabilisation within 1e-10 of the
    // present one keeps the frame count.
    void ApplyDetectionSettings();

    // The detected frequency, its deviation from the nearest note in semitones (-0.5 to
    // 0.5) and the note's name with its octave ("A4"); false, with deviation and text left
    // alone, before a pitch was accepted.
    bool GetNote(double& frequency, double& deviation, YString& text);

private:
    YCriticalSection lock;
    YTunerSettings ownSettings;
    YTunerSettings* settings = &ownSettings;
};

// The power of two nearest to rint(x) (the smaller one on a tie); rint(x) itself below 3,
// 0 for anything not above 0, and never above 2^24.
int32_t YNearestPowerOfTwo(double x);
