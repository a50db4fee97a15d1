#pragma once

#include "editors/YCustomTuner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// Synthetic tuner input: sums of sines (the guitar's strings with their harmonics) fed in
// the plug-in's blocks.
namespace TunerSignals
{
constexpr double Rate = 48000.0;
constexpr double Pi = std::numbers::pi;

struct Partial
{
    double Frequency, Amplitude;
};

// The guitar's open strings, E2 A2 D3 G3 B3 E4, in tune with A = 440 Hz.
inline const double Strings[] = {82.4069, 110.0, 146.8324, 195.9977, 246.9417, 329.6276};

// Each string with five harmonics falling as 1/h, optionally one string detuned.
inline std::vector<Partial> Strum(int32_t detunedString = -1, double semitones = 0.0)
{
    std::vector<Partial> partials;
    for (int32_t s = 0; s < 6; ++s)
    {
        const double f = Strings[s] * (s == detunedString ? std::exp2(semitones / 12.0) : 1.0);
        for (int32_t h = 1; h <= 5; ++h)
            partials.push_back({h * f, 0.05 / h});
    }
    return partials;
}

inline std::vector<Partial> Harmonics(double f, int32_t count, double amplitude = 0.1)
{
    std::vector<Partial> partials;
    for (int32_t h = 1; h <= count; ++h)
        partials.push_back({h * f, amplitude / h});
    return partials;
}

// Samples start to start + count of the sum of the partials.
inline std::vector<float> Render(const std::vector<Partial>& partials, int64_t start, int32_t count, double scale = 1.0)
{
    std::vector<float> out(size_t(count), 0.0f);
    for (const Partial& p : partials)
        for (int32_t i = 0; i < count; ++i)
            out[size_t(i)] += float(scale * p.Amplitude * std::sin(2 * Pi * p.Frequency * double(start + i) / Rate));
    return out;
}

// Feeds seconds of the partials in blocks of 256, as the plug-in's block path does.
inline void Play(YCustomTuner& tuner, const std::vector<Partial>& partials, double seconds)
{
    const std::vector<float> signal = Render(partials, 0, int32_t(seconds * Rate));
    for (size_t i = 0; i < signal.size(); i += 256)
        tuner.Feed(signal.data() + i, int32_t(std::min<size_t>(256, signal.size() - i)));
}

} // namespace TunerSignals
