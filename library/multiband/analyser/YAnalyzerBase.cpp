/*
 * Turns the accumulated spectra of one feed slot into linear magnitudes at the display points. The
 * spectra are copied to a scratch under the feed's lock, then taken out of the logarithm if stored
 * that way, weighted by their harmonics and mapped to the display axis. A single-level feed is
 * mapped once; a multi-level feed is mapped per level and crossfaded in the logarithm. After a
 * change of FFT length SizeDisplayScratch has to run again, or the output stays zero.
 */
#include "multiband/analyser/YAnalyzerBase.h"

#include "simd/YFloatKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The float nearest the square root of 0.1: the lift of each lower level in the logarithm.
constexpr float LevelLift = 0.31622776f;

void Exponentiate(float* values, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        values[i] = std::exp(values[i]);
}
} // namespace

YAnalyzerBase::YAnalyzerBase() : prefilterCurve(DisplayPoints, 0.0f) {}

void YAnalyzerBase::ApplyPrefilter(float*) {}

void YAnalyzerBase::SizeDisplayScratch(YDisplayScratch& scratch) const
{
    const int32_t n = fftSize / 2;
    scratch.Spectra.assign(size_t(n) * LevelCount, 0.0f);
    scratch.MapWork.assign(size_t(std::max(n, 2)), 0.0f);
    scratch.Harmonics.assign(size_t(n), 0.0f);
    scratch.BinCount = n;
}

// Holds DisplayLock throughout because the feed's own scratch is shared; the mutex is not
// recursive, so the caller must not hold it already.
void YAnalyzerBase::ComputeDisplaySpectrum(YAnalyzerFeed& feed, float* out, int32_t slot, double deharmonize)
{
    std::lock_guard<std::mutex> guard(feed.DisplayLock);
    ComputeDisplaySpectrum(feed, out, slot, deharmonize, feed.DisplayScratch);
}

void YAnalyzerBase::ComputeDisplaySpectrum(YAnalyzerFeed& feed, float* out, int32_t slot, double deharmonize,
                                           YDisplayScratch& scratch)
{
    const int32_t n = fftSize / 2;
    // Zeroed first so that the early exits leave a defined result and MergeLevels can add its
    // levels onto it.
    std::fill(out, out + DisplayPoints, 0.0f);
    if (n < 2 || scratch.BinCount != n || slot < 0 || slot >= YAnalyzerFeed::SlotCount)
        return;
    float* spectra = scratch.Spectra.data();
    // Copy the accumulated spectra out under the feed's lock; all further work runs
    // without it, so the audio thread never waits on a display computation.
    feed.Lock.Lock();
    const bool multiLevel = feed.MultiLevel;
    const bool logValues = feed.LogValues;
    const int32_t levels = multiLevel ? LevelCount : 1;
    bool complete = true;
    for (int32_t level = 0; level < levels; ++level)
    {
        const YSpectrumAccumulator* source = feed.GetSource(level, slot);
        if (!source || source->GetBinCount() != n)
        {
            // Leaves the loop instead of returning, so that the unlock below still runs.
            complete = false;
            break;
        }
        source->Output(spectra + size_t(level) * size_t(n));
    }
    feed.Lock.Unlock();
    if (!complete)
        return;
    if (multiLevel)
    {
        MergeLevels(spectra, n, logValues, out, deharmonize, scratch);
        return;
    }
    if (logValues)
        Exponentiate(spectra, n);
    Deharmonize(spectra, n, deharmonize, scratch.Harmonics.data());
    binMap.Map(spectra, out, true, false, scratch.MapWork.data());
}

// Adds weighted logarithms, a geometric crossfade between neighbouring levels. Needs out zeroed on
// entry and overwrites spectra.
void YAnalyzerBase::MergeLevels(float* spectra, int32_t n, bool logValues, float* out, double deharmonize,
                                YDisplayScratch& scratch)
{
    float t[DisplayPoints];
    for (int32_t i = 0; i < LevelCount; ++i)
    {
        float* s = spectra + size_t(i) * size_t(n);
        if (logValues)
            Exponentiate(s, n);
        Deharmonize(s, n, deharmonize, scratch.Harmonics.data());
        std::fill(t, t + DisplayPoints, 0.0f);
        levelBinMaps[i].Map(s, t + levelStart[i], true, false, scratch.MapWork.data());
        // The floor keeps the logarithm finite at empty points.
        for (float& v : t)
            v = std::log(std::max(v, 1e-10f));
        // In the natural logarithm, so level 2 gains 0.632, a factor of about 1.88.
        if (i >= 1)
            for (int32_t p = levelStart[i]; p <= levelEnd[i]; ++p)
                t[p] += float(i) * LevelLift;
        // With the default bounds, level 0 rises over points 613 to 818 while level 1 falls over
        // the same 206 points; the weights k/206 and 1 - k/206 add up to 1.
        if (i <= 3)
        {
            const int32_t length = fadeBound[i + 1] - fadeBound[i + 2] + 1;
            const float step = 1.0f / float(length);
            if (std::fabs(step) < 1e-10f)
                std::fill(t + fadeBound[i + 2], t + fadeBound[i + 2] + length, 0.0f);
            else
                MultiplyByRamp(t + fadeBound[i + 2], t + fadeBound[i + 2], length, 0.0, double(step));
        }
        if (i >= 1)
        {
            const int32_t j = i <= 3 ? i + 1 : 5;
            const int32_t length = fadeBound[i] - fadeBound[j] + 1;
            const float step = 1.0f / float(length);
            if (std::fabs(step) >= 1e-10f)
                MultiplyByRamp(t + fadeBound[j], t + fadeBound[j], length, 1.0, -double(step));
        }
        for (int32_t p = levelStart[i]; p <= levelEnd[i]; ++p)
            out[p] += t[p];
    }
    Exponentiate(out, DisplayPoints);
}

// Turns a bin x into x * (w + s * (1 - w)), where s sums the original bins around its harmonic: s
// = 0 leaves x * w, s = 1 leaves x unchanged.
void YAnalyzerBase::Deharmonize(float* spectrum, int32_t count, double amount, float* copy)
{
    if (amount <= 1e-10 || count < 1)
        return;
    const float m0 = *std::max_element(spectrum, spectrum + count);
    if (m0 <= 1e-5f)
        return;
    std::memcpy(copy, spectrum, size_t(count) * sizeof(float));
    // Four squarings give the 16th power: an amount of 0.1 makes w about 0.185.
    double w2 = 1.0 - amount;
    for (int squaring = 0; squaring < 4; ++squaring)
        w2 *= w2;
    const float w = float(w2);
    for (int32_t h = 2; h <= 3 && count >= 2; ++h)
    {
        const int32_t last = (count - 2) / h + 1;
        for (int32_t k = 1; k <= last; ++k)
        {
            // Reads the copy because spectrum is already changing; k = 2 with h = 3 sums bins 4 to
            // 6.
            float s = 0.0f;
            for (int32_t b = h * (k - 1) + 1; b <= h * (k - 1) + h && b < count; ++b)
                s += copy[b];
            const float x = spectrum[k];
            spectrum[k] = (x - x * s) * w + x * s;
        }
        spectrum[0] *= w;
        // These bins have no harmonic below count, so they are weighted as if s were 0.
        for (int32_t k = last + 1; k < count; ++k)
            spectrum[k] *= w;
    }
    // Brings the highest bin back to its value before the weighting.
    const float m1 = *std::max_element(spectrum, spectrum + count);
    if (m1 > 1e-20f)
    {
        const float scale = m0 / m1;
        for (int32_t k = 0; k < count; ++k)
            spectrum[k] *= scale;
    }
}
