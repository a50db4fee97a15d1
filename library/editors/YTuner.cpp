#include "editors/YTuner.h"

#include "core/YScopedLock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

int32_t YNearestPowerOfTwo(double x)
{
    if (!(x > 0.0)) // also a rate that is not a number
        return 0;
    const int64_t n = int64_t(std::rint(std::min(x, double(1 << 24))));
    if (n < 3)
        return int32_t(n);
    int64_t p = 1;
    while (p < n)
        p <<= 1;
    const int64_t half = p / 2;
    return int32_t(p - n < n - half ? p : half);
}

YTuner::YTuner()
{
    Overlap = 0.8;
    Pitch.StabilityTime = 0.1;
    Pitch.Speed = 0.75;
    Pitch.LevelThreshold = 0.001;
    Pitch.HarmonicCount = 8;
    Pitch.MinimumFrequency = 20.0;
    Pitch.MaximumFrequency = 1000.0;
    Pitch.Method = 0;
}

void YTuner::SetSampleRate(double rate)
{
    YScopedLock guard(lock);
    if (!(rate >= 1.0))
        return;
    const int32_t n = YNearestPowerOfTwo(rate / 48000.0 * (settings->HighAccuracy ? 4096.0 : 16384.0));
    if (n != FrameSize)
    {
        FrameSize = n;
        YFrameAnalyzer::Setup();
    }
    Process(Pitch, Overlap, rate, n);
    YFrameAnalyzer::Reset();
}

void YTuner::ApplyDetectionSettings()
{
    YScopedLock guard(lock);
    Pitch.MinimumFrequency = settings->MinFrequency;
    Pitch.MaximumFrequency = settings->MaxFrequency;
    SetFrequencyRange(Pitch);
    const double stabilization = settings->Stabilization;
    if (std::fabs(stabilization - Pitch.StabilityTime) >= 1e-10)
    {
        Pitch.StabilityTime = stabilization;
        GetFrameRate(Pitch);
    }
    Pitch.Method = settings->PitchDetectionMode;
}

bool YTuner::GetNote(double& frequency, double& deviation, YString& text)
{
    double f;
    {
        YScopedLock guard(lock);
        f = Pitch.OutputFrequency;
    }
    frequency = f;
    if (!(f > 0.0))
        return false;
    static constexpr const char* Names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // 1200 semitones above keep the note number positive for the division below.
    const double x = 12.0 / std::numbers::ln2 * std::log(f / settings->BaseFrequency) + 1269.0;
    // A pitch standard of 0 or below, or one far off the detector's band, names no note.
    if (!(x >= 0.0 && x < 1e6))
        return false;
    const double c = std::rint(x);
    deviation = x - c;
    const int64_t note = int64_t(c);
    text = YString(Names[note % 12]);
    text += YString::FromInt(note / 12 - 101);
    return true;
}
