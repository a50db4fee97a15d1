#pragma once

#include "core/YCriticalSection.h"
#include "editors/YPolyTunerAnalyzer.h"
#include "editors/YPolyTunerDisplay.h"
#include "editors/YTuner.h"
#include "plugin/YAnalyserFeedEntry.h"
#include "plugin/YAnalyserView.h"

#include <cstdint>

// The editor's tuner element: the display with its single-note tuner and poly analyser,
// both reading the display's settings, fed from one analysis tap on the audio thread.
class YCustomTuner : public YPolyTunerDisplay, public YAnalyserView
{
public:
    explicit YCustomTuner(YControl* parent = nullptr, const YString& identifier = YString());
    // Leaves the plug-in's feed before the analysers go.
    ~YCustomTuner() override;

    // Takes a slot (0-15) of the plug-in's feed, under the feed's lock; a display that
    // held it before is dropped from it. The control tree owns the display, the feed
    // only points to it.
    void Register(YAnalyserFeed& feed, int32_t slot);

    YTuner Tuner;
    YPolyTunerAnalyzer PolyAnalyzer;

    // The audio thread's feed of one tap's first channel. Allocates nothing; an analyser
    // whose lock is busy (a set-up or a settings change) skips the block.
    void Feed(const float* samples, int32_t sampleCount);
    void Feed(const float* const* channels, int32_t channelCount, int32_t sampleCount) override
    {
        if (channelCount > 0)
            Feed(channels[0], sampleCount);
    }
    // A new processing rate: targets, then both frame sizes.
    void Prepare(double sampleRate, YLock* audioLock) override;
    // Repaints while the shown tuner runs (Actualise).
    void RefreshDisplay() override { Actualise(); }

    YCriticalSection& GetPolyLock() { return polyLock; }

private:
    YCriticalSection polyLock;
    YAnalyserFeedEntry feedEntry;
};
