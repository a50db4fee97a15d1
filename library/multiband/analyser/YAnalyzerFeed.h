#pragma once

#include "core/YCriticalSection.h"
#include "multiband/analyser/YSpectrumAccumulator.h"
#include "simd/biquad/YBiquad.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class YAnalyzerFeed;

// Told after every new level-0 analysis frame of a feed, on the audio thread, under the
// feed's lock (the sonogram captures its lines this way).
class YAnalyzerFeedListener
{
public:
    virtual ~YAnalyzerFeedListener() = default;
    virtual void CaptureLine(YAnalyzerFeed& feed) = 0;
};

// The work memory of one display computation: the spectra copied out of a feed (one per
// level), the bin map's work and the harmonic copy. Each thread that computes display
// spectra brings its own, so a curve on the GUI thread and a capture on the audio thread
// never share one. Sized off the audio thread by YAnalyzer::SizeDisplayScratch.
struct YDisplayScratch
{
    std::vector<float> Spectra;
    std::vector<float> MapWork;
    std::vector<float> Harmonics;
    int32_t BinCount = 0; // N / 2 the scratch was sized for
};

// The hand-over point between the analyser's audio side and its display: the frames of
// up to five octave levels, the accumulators of each level and curve slot, and the
// listeners. The audio thread writes it under its lock; the display holds the lock only
// to copy the accumulated spectra out.
class YAnalyzerFeed
{
public:
    static constexpr int32_t LevelCount = 5;
    static constexpr int32_t SlotCount = 4;
    static constexpr int32_t SectionCount = 4;

    struct Level
    {
        std::vector<float> Frame; // N samples; empty while the level is not set up
        int32_t Fill = 0;
        YBiquadState HalfBandState[SectionCount];
    };

    YAnalyzerFeed() = default;
    ~YAnalyzerFeed();
    YAnalyzerFeed(const YAnalyzerFeed&) = delete;
    YAnalyzerFeed& operator=(const YAnalyzerFeed&) = delete;

    YSpectrumAccumulator* GetSource(int32_t level, int32_t slot) const
    {
        return sources[level * SlotCount + slot].get();
    }
    std::unique_ptr<YSpectrumAccumulator>& SourceSlot(int32_t level, int32_t slot)
    {
        return sources[level * SlotCount + slot];
    }
    bool IsSetUp() const { return !Levels[0].Frame.empty(); }

    // Registers a listener (off the audio thread); RemoveListener unlinks it again.
    void AddListener(YAnalyzerFeedListener* listener);
    void RemoveListener(YAnalyzerFeedListener* listener);
    void NotifyListeners();

    YCriticalSection Lock;
    // Serialises display computations that use DisplayScratch (GUI callers).
    std::mutex DisplayLock;
    YDisplayScratch DisplayScratch;

    double AveragingTime = 0.0;
    int32_t Keep = 0;
    bool MultiLevel = false;
    bool LogValues = false;
    Level Levels[LevelCount];
    YBiquadState InputState[SectionCount];

private:
    std::unique_ptr<YSpectrumAccumulator> sources[LevelCount * SlotCount];
    std::vector<YAnalyzerFeedListener*> listeners;
};
