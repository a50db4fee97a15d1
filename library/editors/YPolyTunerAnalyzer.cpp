/*
 * Looks for several target notes in one spectrum at a time and publishes, per slot, whether the
 * note sounds and how far off it is. A frame's magnitudes yield peaks, the stronger peaks become
 * entries with refined frequencies, and the slots in turn search these entries for a harmonic
 * series and mark the ones they take. Frequencies come from the phases of this frame and the last,
 * so the previous spectrum is kept until detection is over. The sample rate has to be set before
 * frames are analysed, and the targets recomputed after the settings' notes or base frequency
 * change.
 */
#include "editors/YPolyTunerAnalyzer.h"

#include "dsp/YSpectrumPeaks.h"
#include "editors/YTuner.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
// One semitone below and above.
constexpr double SemitoneDown = 0.943874313;
constexpr double SemitoneUp = 1.059463094;
// The strongest peak of an unscaled frame must reach this for any note to count.
constexpr float LevelGate = 10.0f;
} // namespace

YPolyTunerAnalyzer::YPolyTunerAnalyzer()
{
    Overlap = 0.875;
    for (int32_t i = 0; i < SlotCount; ++i)
    {
        shownDeviations[i] = 0.0;
        noteFound[i] = false;
    }
    UpdateTargetFrequencies();
}

void YPolyTunerAnalyzer::UpdateTargetFrequencies()
{
    const double base = settings->BaseFrequency;
    for (int32_t i = 0; i < SlotCount; ++i)
    {
        const int32_t note = settings->Notes[i];
        // With a base of 440, note 69 gives 440 and note 57 gives 220; the -1 of an unused slot
        // makes Detect pass over it.
        targets[i].store(note < 0 ? -1.0 : base * std::exp2((double(note) - 69.0) / 12.0), std::memory_order_relaxed);
    }
}

void YPolyTunerAnalyzer::SetSampleRate(double rate)
{
    sampleRate = rate;
    // 48000 gives 16384, 96000 gives 32768, and 44100 (15052.8 before rounding) again 16384.
    const int32_t n = YNearestPowerOfTwo(rate * 16384.0 / 48000.0);
    if (n != FrameSize)
    {
        FrameSize = n;
        Setup();
    }
    Setup();
    Reset();
    spectrum.HarmonicProductPasses = 0;
    YPitchDetector::Process(spectrum, Overlap, rate, n);
    // Allocated here so that the analysis itself never has to grow the list.
    peaks.assign(size_t(n / 2), 0);
    peakCount = 0;
}

void YPolyTunerAnalyzer::ClearFound()
{
    for (std::atomic<bool>& found : noteFound)
        found.store(false, std::memory_order_relaxed);
}

void YPolyTunerAnalyzer::AnalyzeFrame(int32_t n, float* frameSpectrum)
{
    YAlignedBuffer& previousSpectrum = spectrum.PreviousSpectrum;
    // Frames that don't fit the prepared buffers are dropped, as happens before the first
    // SetSampleRate, when the peak list is still empty.
    if (spectrum.FrameSize != n || int32_t(peaks.size()) < n / 2 || previousSpectrum.GetCount() < n)
        return;
    Detect(n, frameSpectrum);
    // The analyser's own spectrum becomes the previous one by trading buffers (of one
    // size, room for a transform), not by a copy: its next frame is transformed into the
    // other.
    if (frameSpectrum == transformed.GetData() && previousSpectrum.GetCount() == transformed.GetCount())
        std::swap(transformed, previousSpectrum);
    else
        YVector::Copy(frameSpectrum, previousSpectrum.GetData(), n);
}

double YPolyTunerAnalyzer::PeakFrequency(const float* frameSpectrum, int32_t k) const
{
    // Only the peaks need their phases: this frame's and the last one's, from its spectrum.
    const float* previous = spectrum.PreviousSpectrum.GetData();
    // Real and imaginary parts alternate. Bins at 48000 / 16384 lie 2.93 Hz apart, too coarse for
    // tuning a low string, hence the phases.
    const float phase = std::atan2(frameSpectrum[2 * k + 1], frameSpectrum[2 * k]);
    const float previousPhase = std::atan2(previous[2 * k + 1], previous[2 * k]);
    return YPitchDetector::BinFrequency(spectrum, k, phase, previousPhase);
}

void YPolyTunerAnalyzer::Detect(int32_t n, const float* frameSpectrum)
{
    const int32_t half = n / 2;
    YVector::Magnitude(frameSpectrum, spectrum.Magnitudes.GetData(), half);
    // Every local maximum of the half spectrum; the list holds n / 2 places.
    const float* m = spectrum.Magnitudes.GetData();
    peakCount = FindSpectrumPeaks(m, half, peaks.data(), nullptr, std::numeric_limits<int32_t>::max());
    float strongest = 0.0f;
    for (int32_t p = 0; p < peakCount; ++p)
        strongest = std::max(strongest, m[peaks[size_t(p)]]);
    // The gate is absolute while the threshold below is relative to the strongest peak, which
    // without the gate would let notes be found in near silence.
    if (peakCount == 0 || strongest < LevelGate)
    {
        ClearFound();
        return;
    }

    Entry entries[MaxEntries];
    int32_t count = 0;
    const double threshold = settings->LevelThreshold * strongest;
    for (int32_t p = 0; p < peakCount && count < MaxEntries; ++p)
    {
        const int32_t k = peaks[size_t(p)];
        if (m[k] >= threshold)
            entries[count++] = {PeakFrequency(frameSpectrum, k), std::max(double(m[k]) / strongest, 1e-10), false};
    }
    const int32_t harmonics = std::clamp(int32_t(settings->HarmonicCount), 1, YTunerSettings::MaxHarmonics);
    if (count < harmonics)
    {
        ClearFound();
        return;
    }

    // The order matters: an earlier slot marks its peaks as used, and later slots see the marks.
    for (int32_t slot = 0; slot < SlotCount; ++slot)
    {
        const double target = targets[slot].load(std::memory_order_relaxed);
        if (!(target > 0.0))
            continue;
        // The low strings are searched by their fundamental, the others by a harmonic.
        const int32_t searched = slot < 3 ? 1 : harmonics;
        Match best;
        // Free peaks are tried first. Used ones are allowed second, because notes can share peaks:
        // the second harmonic of 80 Hz is the fundamental of 160 Hz.
        const bool found = FindNote(entries, count, target, searched, harmonics, false, best) ||
                           FindNote(entries, count, target, searched, harmonics, true, best);
        if (found)
            Publish(slot, entries, best, harmonics);
        else
            noteFound[slot].store(false, std::memory_order_relaxed);
    }
}

bool YPolyTunerAnalyzer::FindNote(const Entry* entries, int32_t count, double target, int32_t searched,
                                  int32_t harmonics, bool includeUsed, Match& best) const
{
    const double low = SemitoneDown * searched * target, high = SemitoneUp * searched * target;
    const double maxDeviation = settings->MaxHarmonicDeviation;
    const double minLevel = harmonics * settings->MinAverageLevel;
    bool found = false;
    best.DeviationSum = std::numeric_limits<double>::infinity();
    for (int32_t e = 0; e < count; ++e)
    {
        if (!includeUsed && entries[e].Used)
            continue;
        if (entries[e].Frequency < low)
            continue;
        // Relies on entries rising in frequency, as does the break in the harmonic search below.
        if (entries[e].Frequency >= high)
            break;
        Match candidate;
        candidate.Harmonics[searched - 1] = e;
        candidate.DeviationSum = 0.0;
        // The series is built on the peak, not on the target, so a mistuned string still matches:
        // a third harmonic at 309 expects the second at 206.
        const double fundamental = entries[e].Frequency / searched;
        double level = entries[e].Level;
        bool complete = true;
        for (int32_t h = 1; h <= harmonics && complete; ++h)
        {
            if (h == searched)
                continue;
            const double expected = h * fundamental;
            int32_t chosen = -1;
            double nearest = std::numeric_limits<double>::infinity();
            for (int32_t j = 0; j < count; ++j)
            {
                // A peak another note took counts as twice as far.
                const double d = std::fabs(entries[j].Frequency - expected) * (entries[j].Used ? 2.0 : 1.0);
                if (d < nearest)
                {
                    nearest = d;
                    chosen = j;
                }
                if (entries[j].Frequency > expected)
                    break;
            }
            // Measured anew without the doubling, which only steers the choice: for 200 expected,
            // a used peak at 198 counts as 4 away and loses to a free one at 203.
            const double distance = std::fabs(entries[chosen].Frequency - expected);
            if (!(distance < maxDeviation * expected))
                complete = false;
            else
            {
                candidate.Harmonics[h - 1] = chosen;
                candidate.DeviationSum += distance / expected;
                level += entries[chosen].Level;
            }
        }
        if (complete && level >= minLevel && candidate.DeviationSum < best.DeviationSum)
        {
            best = candidate;
            found = true;
        }
    }
    return found;
}

void YPolyTunerAnalyzer::Publish(int32_t slot, Entry* entries, const Match& match, int32_t harmonics)
{
    noteFound[slot].store(true, std::memory_order_relaxed);
    const double target = targets[slot].load(std::memory_order_relaxed);
    // Held to the array's size, which also tells the compiler the sort's bound.
    const int32_t count = std::clamp(harmonics, 1, int32_t(YTunerSettings::MaxHarmonics));
    double semitones[YTunerSettings::MaxHarmonics];
    for (int32_t h = 1; h <= count; ++h)
        semitones[h - 1] = 12.0 * std::log2(entries[match.Harmonics[h - 1]].Frequency / h / target);
    std::sort(semitones, semitones + count);
    // The median, so one stray harmonic hardly counts; for an even count it is the upper of the
    // middle two.
    const double measured = semitones[count / 2];
    // The shown value moves only when two successive detections agree.
    if (std::fabs(measured - lastDeviations[slot]) < 0.1)
        shownDeviations[slot].store(measured, std::memory_order_relaxed);
    // Stored even when not shown, for the next comparison: after 0.00, a jump to 0.30 is held back
    // and a following 0.32 is shown.
    lastDeviations[slot] = measured;
    for (int32_t h = 0; h < harmonics; ++h)
        entries[match.Harmonics[h]].Used = true;
}
