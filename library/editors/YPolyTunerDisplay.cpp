#include "editors/YPolyTunerDisplay.h"

#include "core/YScopedLock.h"
#include "core/YTryLock.h"

#include <cmath>
#include <cstdlib>

namespace
{
// The power of two nearest to rint(x) (the smaller one on a tie); below 3 rint(x) itself.
int32_t NearestPowerOfTwo(double x)
{
    const int64_t n = int64_t(std::rint(x));
    if (n < 3)
        return int32_t(n);
    int64_t p = 1;
    while (p < n)
        p <<= 1;
    const int64_t half = p / 2;
    return int32_t(std::llabs(p - n) < std::llabs(half - n) ? p : half);
}
} // namespace

void YTunerAnalyser::Push(const float* /*samples*/, int32_t sampleCount) { received += sampleCount; }

void YTunerAnalyser::SetSampleRate(double rate, bool highAccuracy)
{
    if (!(rate >= 1.0))
        return;
    Detector.Pitch.SampleRate = rate;
    Detector.FrameSize = NearestPowerOfTwo(rate / 48000.0 * (highAccuracy ? 4096.0 : 16384.0));
    Detector.Setup();
}

YPolyTunerAnalyser::YPolyTunerAnalyser()
{
    UpdateTargetFrequencies(YTuner());
}

void YPolyTunerAnalyser::UpdateTargetFrequencies(const YTuner& tuner)
{
    for (int32_t i = 0; i < 8; ++i)
    {
        const int32_t note = tuner.Notes[i];
        const double target = note < 0 ? -1.0 : tuner.BaseFrequency * std::exp2((note - 69) / 12.0);
        targets[i].store(target, std::memory_order_relaxed);
    }
}

YPolyTunerDisplay::YPolyTunerDisplay(YControl* parent, const YString& identifier) : YControl(parent, identifier) {}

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

void YPolyTunerDisplay::Actualise()
{
    if (Tuner.TunerEnabled)
        Invalidate();
}

void YPolyTunerDisplay::OnDetectionChanged()
{
    YScopedLock lock(analysisLock);
    YPitchState& pitch = TunerAnalyser.Detector.Pitch;
    pitch.MinimumFrequency = Tuner.MinFrequency;
    pitch.MaximumFrequency = Tuner.MaxFrequency;
    YPitchDetector::SetFrequencyRange(pitch);
    if (std::fabs(Tuner.Stabilization - pitch.StabilityTime) >= 1e-10)
    {
        pitch.StabilityTime = Tuner.Stabilization;
        YPitchDetector::GetFrameRate(pitch);
    }
    pitch.Method = Tuner.PitchDetectionMode;
}

void YPolyTunerDisplay::OnHighAccuracyChanged()
{
    YScopedLock lock(analysisLock);
    TunerAnalyser.SetSampleRate(TunerAnalyser.GetSampleRate(), Tuner.HighAccuracy);
}

void YPolyTunerDisplay::OnPolyTunerNotesChanged()
{
    SecondAnalyser.UpdateTargetFrequencies(Tuner);
}

void YPolyTunerDisplay::OnTunerSettingsChanged()
{
    OnDetectionChanged();
    OnHighAccuracyChanged();
    OnPolyTunerNotesChanged();
}
