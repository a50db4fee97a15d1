#include "editors/YPolyTunerDisplay.h"

#include "core/YTryLock.h"

void YTunerAnalyser::Push(const float* /*samples*/, int32_t sampleCount) { received += sampleCount; }

void YPolyTunerDisplay::FeedTap(const float* samples, int32_t sampleCount)
{
    if (Tuner.TunerEnabled)
    {
        YTryLock lock(&analysisLock);
        if (lock.IsHeld())
            TunerAnalyser.Push(samples, sampleCount);
    }
    if (Tuner.PolyTunerEnabled || (PlainTuner && Tuner.TunerEnabled))
    {
        // The GUI reads the second analyser too: it gets a lock the original fed without.
        YTryLock lock(&secondLock);
        if (lock.IsHeld())
            SecondAnalyser.Push(samples, sampleCount);
    }
}
