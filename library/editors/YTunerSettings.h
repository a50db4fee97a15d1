#pragma once

#include "core/YEventSubscriber.h"
#include "params/YPresetable.h"

#include <atomic>
#include <cstdint>

struct YStoreContext;

// What the user sets for a tuner: the pitch standard, the single-note detector's band,
// stabilisation, mode and accuracy, the poly tuner's eight target notes (negative: slot
// unused), its matching thresholds, and whether each tuner runs. Written on the GUI
// thread while the audio thread analyses with it, so every field is one atomic value.
class YTunerSettings : public YEventSubscriber, public YPresetable
{
public:
    static constexpr int32_t NoteCount = 8;
    static constexpr int32_t MaxHarmonics = 12;
    static constexpr double MaxStabilization = 60.0; // seconds
    // The pitch standards the settings take (Hz).
    static constexpr double MinBaseFrequency = 400.0;
    static constexpr double MaxBaseFrequency = 480.0;
    // The detector's band lies within 0 Hz and this (above the Nyquist frequency of every
    // sample rate a host runs at).
    static constexpr double MaxBandFrequency = 100000.0;
    static constexpr int32_t MaxNote = 127;
    // The six open strings of a guitar in slots 1 to 6.
    static constexpr int32_t DefaultNotes[NoteCount] = {-1, 40, 45, 50, 55, 59, 64, -1};

    YTunerSettings();

    std::atomic<double> BaseFrequency = 440.0; // Hz of MIDI note 69
    std::atomic<bool> HighAccuracy = false;
    std::atomic<double> MinFrequency = 20.0;
    std::atomic<double> MaxFrequency = 1000.0;
    std::atomic<double> Stabilization = 0.1; // seconds
    // 0 "Robust", 1 "Spectrum", 2 "Loudest frequency".
    std::atomic<int32_t> PitchDetectionMode = 0;
    std::atomic<int32_t> Notes[NoteCount];
    std::atomic<double> LevelThreshold = 0.0316227766016838; // of the strongest peak (-30 dB)
    std::atomic<double> MinAverageLevel = 0.01;
    std::atomic<int32_t> HarmonicCount = 4; // 1 to MaxHarmonics
    std::atomic<double> MaxHarmonicDeviation = 0.05;
    std::atomic<bool> TunerEnabled = true;
    std::atomic<bool> PolyTunerEnabled = true;

    // Saves the values that differ from their defaults (the mode always, by name) or loads
    // every key, an absent one as its default, then holds the loaded values to their ranges.
    void Store(YStoreContext& context);
    // Holds every value to its range, since the analysers size, divide, count frames and
    // name notes by them: the pitch standard to 400 to 480 Hz, the band's ends to 0 to
    // MaxBandFrequency, the stabilisation to 0 to 60 seconds, the mode to its three names,
    // the notes to -1 (unused) to 127, the level ratios and the harmonic deviation to 0 to
    // 1, the harmonic count to 1 to 12. True when a value moved.
    bool HoldToRanges();

    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    bool LoadPreset(YDataNode& settings, YControl* parent) override;
};
