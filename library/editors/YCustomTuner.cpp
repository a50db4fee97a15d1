/*
 * Passes the same audio block to two analysers that share one settings object with the display.
 * Each analyser has its own lock, which the feed only tries, so a busy analyser costs it a block
 * and not a wait.
 */
#include "editors/YCustomTuner.h"

#include "core/YScopedLock.h"
#include "core/YTryLock.h"

YCustomTuner::YCustomTuner(YControl* parent, const YString& identifier) : YPolyTunerDisplay(parent, identifier)
{
    Tuner.UseSettings(Settings);
    PolyAnalyzer.UseSettings(Settings);
    PolyAnalyzer.UpdateTargetFrequencies();
    SetAnalyzers(&Tuner, &PolyAnalyzer);
}

YCustomTuner::~YCustomTuner()
{
    feedEntry.Leave();
    // The members Tuner and PolyAnalyzer are destroyed before the base class destructor runs, so
    // the display must let go of them here.
    SetAnalyzers(nullptr, nullptr);
}

void YCustomTuner::Register(YAnalyserFeed& feed, int32_t slot)
{
    feedEntry.Take(feed, slot, &YAnalyserFeed::Slot::Tuner, *this);
}

void YCustomTuner::Feed(const float* samples, int32_t sampleCount)
{
    if (Settings.TunerEnabled)
    {
        YTryLock lock(&Tuner.GetLock());
        if (lock.IsHeld())
            Tuner.Analyze(samples, sampleCount);
    }
    // A plain tuner never shows the poly view: its analysis would be wasted.
    if (Settings.PolyTunerEnabled && !PlainTuner)
    {
        YTryLock lock(&polyLock);
        if (lock.IsHeld())
            PolyAnalyzer.Analyze(samples, sampleCount);
    }
}

void YCustomTuner::Prepare(double sampleRate, YLock* /*audioLock*/)
{
    PolyAnalyzer.UpdateTargetFrequencies();
    Tuner.SetSampleRate(sampleRate);
    YScopedLock lock(polyLock);
    PolyAnalyzer.SetSampleRate(sampleRate);
}
