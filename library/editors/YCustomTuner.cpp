#include "editors/YCustomTuner.h"

#include "core/YScopedLock.h"
#include "core/YTryLock.h"
#include "plugin/YAnalyserFeed.h"

YCustomTuner::YCustomTuner(YControl* parent, const YString& identifier) : YPolyTunerDisplay(parent, identifier)
{
    Tuner.UseSettings(Settings);
    PolyAnalyzer.UseSettings(Settings);
    PolyAnalyzer.UpdateTargetFrequencies();
    SetAnalyzers(&Tuner, &PolyAnalyzer);
}

YCustomTuner::~YCustomTuner()
{
    Unregister();
    SetAnalyzers(nullptr, nullptr);
}

void YCustomTuner::Register(YAnalyserFeed& newFeed, int32_t slot)
{
    Unregister();
    YScopedLock lock(newFeed.GetLock());
    YAnalyserFeed::Slot& entry = newFeed.GetSlot(slot);
    if (auto* previous = dynamic_cast<YCustomTuner*>(entry.Tuner))
        previous->feed = nullptr;
    entry.Tuner = this;
    feed = &newFeed;
    feedSlot = slot;
}

void YCustomTuner::Unregister()
{
    if (!feed)
        return;
    YScopedLock lock(feed->GetLock());
    YAnalyserFeed::Slot& entry = feed->GetSlot(feedSlot);
    if (entry.Tuner == this)
        entry.Tuner = nullptr;
    feed = nullptr;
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
