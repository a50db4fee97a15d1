#pragma once

#include <atomic>
#include <cstdint>

// The tuner settings: the pitch standard, the single-note detector's band, stabilisation,
// mode and accuracy, the poly tuner's eight target notes (negative: unused), and whether
// each tuner runs. The two switches are read by the audio thread's feed and by paints
// while the GUI changes them, so they are atomic.
struct YTuner
{
    double BaseFrequency = 440.0; // Hz of MIDI note 69
    bool HighAccuracy = false;
    double MinFrequency = 20.0;
    double MaxFrequency = 1000.0;
    double Stabilization = 0.1; // seconds
    int32_t PitchDetectionMode = 0;
    int32_t Notes[8] = {-1, 40, 45, 50, 55, 59, 64, -1};
    std::atomic<bool> TunerEnabled = true;
    std::atomic<bool> PolyTunerEnabled = false;
};
