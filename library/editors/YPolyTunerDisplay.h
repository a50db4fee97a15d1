#pragma once

#include "core/YCriticalSection.h"
#include "editors/YTuner.h"
#include "plugin/YAnalyserView.h"

#include <cstdint>

// The sample input of a tuner's analysers (frame analysers of the pitch detection).
// Here it counts what it receives; the detection engine takes over Push.
class YTunerAnalyser
{
public:
    virtual ~YTunerAnalyser() = default;
    virtual void Push(const float* samples, int32_t sampleCount);
    int64_t GetReceivedCount() const { return received; }

private:
    int64_t received = 0;
};

// A tuner display as the plug-in's tap feed sees it: the tuner settings, whether it is a
// plain tuner (its control element sets "polytuner" to 0) and its two analysers, each
// behind a lock of its own so that painting and feeding never overlap. On a tap of the
// feed it takes the first channel of the gathered blocks.
class YPolyTunerDisplay : public YAnalyserView
{
public:
    YTuner Tuner;
    bool PlainTuner = false;
    YTunerAnalyser TunerAnalyser;
    YTunerAnalyser SecondAnalyser;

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

private:
    YCriticalSection analysisLock;
    YCriticalSection secondLock;
};
