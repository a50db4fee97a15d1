#pragma once

#include "dsp/YFrameAnalyzer.h"
#include "dsp/YPitchDetector.h"
#include "editors/YTunerSettings.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The poly tuner's analysis: up to eight target notes checked at once in frames of about
// a third of a second (overlap 0.875). A note counts as found when a spectral peak near
// it (or near its HarmonicCount-th harmonic, from slot 3 on) carries a full series of
// harmonics; its shown deviation is the median of the harmonics' implied fundamentals
// and moves only when two successive detections agree within a tenth of a semitone.
// The published values are atomics: the audio thread writes them, the GUI reads them.
class YPolyTunerAnalyzer : public YFrameAnalyzer
{
public:
    static constexpr int32_t SlotCount = YTunerSettings::NoteCount;
    static constexpr int32_t MaxEntries = 256;

    YPolyTunerAnalyzer();

    void UseSettings(YTunerSettings& settings) { this->settings = &settings; }
    YTunerSettings& GetSettings() const { return *settings; }

    // Target i = base frequency x 2^((note i - 69) / 12), or -1 for a negative note.
    void UpdateTargetFrequencies();
    // Frames of rint(rate x 16384 / 48000) samples to the nearest power of two; sizes the
    // spectra and the peak list (outside the audio path).
    void SetSampleRate(double rate);
    double GetSampleRate() const { return sampleRate; }

    double GetTargetFrequency(int32_t slot) const { return targets[slot].load(std::memory_order_relaxed); }
    bool IsNoteFound(int32_t slot) const { return noteFound[slot].load(std::memory_order_relaxed); }
    // Semitones from the target.
    double GetShownDeviation(int32_t slot) const { return shownDeviations[slot].load(std::memory_order_relaxed); }
    int32_t GetPeakCount() const { return peakCount; }

protected:
    void AnalyzeFrame(int32_t n, float* spectrum) override;

private:
    struct Entry
    {
        double Frequency;
        double Level;
        bool Used;
    };
    // The harmonics 1 to n of one candidate, as entry indices.
    struct Match
    {
        int32_t Harmonics[YTunerSettings::MaxHarmonics];
        double DeviationSum;
    };

    void Detect(int32_t n, const float* frameSpectrum);
    double PeakFrequency(const float* frameSpectrum, int32_t k) const;
    void ClearFound();
    // The best full harmonic series for the slot's target among the entries, used ones
    // included or not; false without one.
    bool FindNote(const Entry* entries, int32_t count, double target, int32_t searched, int32_t harmonics,
                  bool includeUsed, Match& best) const;
    void Publish(int32_t slot, Entry* entries, const Match& match, int32_t harmonics);

    YTunerSettings ownSettings;
    YTunerSettings* settings = &ownSettings;
    double sampleRate = 0.0;
    YPitchState spectrum; // and the last frame's spectrum
    std::vector<int32_t> peaks;
    int32_t peakCount = 0;
    std::atomic<double> targets[SlotCount];
    std::atomic<double> shownDeviations[SlotCount];
    double lastDeviations[SlotCount] = {};
    std::atomic<bool> noteFound[SlotCount];
};
