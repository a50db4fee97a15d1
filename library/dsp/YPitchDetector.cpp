/*
 * Turns windowed frames of a signal into one running pitch value, kept with all other working data
 * in a YPitchState that the static methods share. Process sizes the buffers and derives the bin
 * range, stability and slew limits. For each frame, AnalyzeRawFrame must come first: it leaves an
 * autocorrelation bin and a flag that later steps branch on. AnalyzeFrame then has AnalyzeSpectrum
 * form magnitudes and phase-vocoder frequencies, and PickPitch chooses a candidate bin, tests its
 * stability and passes it to AcceptPitch, which writes OutputFrequency. Phases carry over from
 * frame to frame, so the order of frames matters.
 */
#include "dsp/YPitchDetector.h"

#include "dsp/YBinFrequencyKernels.h"
#include "platform/YVector.h"
#include "simd/YChannelKernels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
constexpr double Pi = std::numbers::pi;

// The largest value of m[from .. to - 1] and its index (from - 1 when the range is empty).
int32_t MaxIndexIn(const float* m, int32_t from, int32_t to, float* value = nullptr)
{
    float max = 0.0f;
    int32_t index = -1;
    YVector::MaxIndex(m + from, to - from, &max, &index);
    if (value)
        *value = to > from ? max : 0.0f;
    return from + (to > from ? index : -1);
}

// The end of a range of phases from a multiple of four up to to: to rounded up to whole
// groups of four, or n where that passes the last whole group of the n bins. Phase gives
// a bin the same bits in such a range as over all n bins (it decides by groups of four).
int32_t PhaseRangeEnd(int32_t to, int32_t n)
{
    // With n = 10 the last whole group ends at 8, so a to of 5 gives 8 and a to of 9 gives 10.
    const int32_t grouped = n - n % 4;
    return to > grouped ? n : (to + 3) / 4 * 4;
}

// The phases of bins from to to - 1, as Phase gives them over all bins.
void FormPhases(const float* spectrum, float* phase, int32_t from, int32_t to, int32_t n)
{
    // Whole groups are formed, so up to three entries of phase on either side of the range are
    // overwritten too: 5 to 9 with n = 16 writes entries 4 to 11.
    const int32_t start = from / 4 * 4, end = PhaseRangeEnd(to, n);
    if (start < end)
        YVector::Phase(spectrum + 2 * start, phase + start, end - start);
}

// Climbs from i on the magnitudes to a local maximum, down no further than lower.
int32_t Climb(const float* m, int32_t i, int32_t lower, int32_t top)
{
    // Outside the open range i comes back unchanged, because the loop reads both neighbours;
    // callers clamp the result themselves. With top at most the last bin, m[i + 1] stays inside
    // the array.
    if (!(lower < i && i < top))
        return i;
    while (i < top)
    {
        const float left = m[i - 1], here = m[i], right = m[i + 1];
        // The larger neighbour sets the direction, the left one on a tie. Each step goes to a
        // strictly larger magnitude, so the climb can't swing back and forth. On 1, 3, 5, 4 from
        // index 1 it moves to 2 and stops there.
        if (left >= right)
        {
            if (here >= left)
                break;
            if (--i <= lower)
                break;
        }
        else
        {
            if (here >= right)
                break;
            ++i;
        }
    }
    return i;
}
} // namespace

YPitchDetector::YPitchDetector()
{
    Overlap = 0.5;
}

void YPitchDetector::Setup()
{
    YFrameAnalyzer::Setup();
    if (Pitch.SampleRate >= 1.0)
    {
        // Overlap and FrameSize are read after the base set-up has run. With a rate below 1 the
        // pitch state keeps whatever sizes it had.
        Process(Pitch, Overlap, Pitch.SampleRate, FrameSize);
        YFrameAnalyzer::Reset();
    }
}

void YPitchDetector::Process(YPitchState& state, double overlap, double rate, int32_t n)
{
    n = std::max(n, 0);
    state.FrameSize = n;
    state.SampleRate = rate;
    state.Overlap = overlap;
    state.AutocorrelationBin = -1;
    // At most n - 1 samples overlap, which keeps the hop at one sample or more; GetFrameRate
    // divides by that hop.
    state.OverlapLength = n > 0 ? int32_t(std::clamp(std::trunc(overlap * n), 0.0, double(n - 1))) : 0;
    state.ActualOverlap = n > 0 ? double(state.OverlapLength) / n : 0.0;
    state.HopFraction = 1.0 - overlap;
    // This is 2 pi times hop over frame, from the whole-sample overlap rather than the requested
    // one. A half overlap gives pi.
    state.PhaseAdvance = n > 0 ? 2 * Pi - 2 * Pi * state.OverlapLength / n : 0.0;
    state.BinWidth = n > 0 ? rate / n : 0.0;
    state.FramePeriod = rate > 0 ? n / rate : 0.0;
    const int32_t bins = n / 2;
    state.Magnitudes.Resize(bins);
    state.Phases.Resize(bins);
    state.Products.Resize(bins);
    state.Frequencies.Resize(bins);
    state.PreviousPhases.Resize(bins);
    YVector::Zero(state.PreviousPhases.GetData(), bins);
    // No frame yet: every bin's previous phase is the 0 above.
    state.PreviousSpectrum.Resize(n + YRealFFT::SpectrumRoom);
    YVector::Zero(state.PreviousSpectrum.GetData(), state.PreviousSpectrum.GetCount());
    // With all three ends at bins, the first frame takes no phases from the zeroed
    // PreviousSpectrum, and IsFrequencyFrom500Hz has no range it answers without reading
    // Frequencies.
    state.FormedEnd = state.DecidedEnd = state.KeptEnd = bins;
    // Twice the frame length leaves room for the zero padding, without which the FFT's circular
    // correlation would wrap the frame's end onto its start.
    const int32_t points = n < 2 ? 2 * std::max(n, 1) : 2 * n;
    state.AutocorrelationFFT.DivideInverse = true;
    state.AutocorrelationFFT.SetSize(points);
    state.AutocorrelationBlock.Resize(points);
    YVector::Zero(state.AutocorrelationBlock.GetData(), points);
    state.AutocorrelationSpectrum.Resize(points + YRealFFT::SpectrumRoom);
    // AcceptPitch stops collecting at this capacity instead of growing the vector.
    state.Collected.reserve(size_t(bins + 1));
    state.LastAcceptedBin = -1;
    state.OutputFrequency = -1.0;
    state.LastCandidate = 0.0;
    state.StabilityCounter = 0;
    if (rate >= 1.0)
    {
        // GetFrameRate has to run before UpdateSmoothing, which multiplies the slew limit by the
        // StabilityFrames set here.
        GetFrameRate(state);
        UpdateSmoothing(state);
        SetFrequencyRange(state);
    }
}

double YPitchDetector::GetFrameRate(YPitchState& state)
{
    const double rate = state.SampleRate;
    if (rate < 1.0 || state.FrameSize == 0)
        return rate;
    const double hop = state.FrameSize - state.OverlapLength;
    // A time of 0.1 s at 48000 Hz with a hop of 512 is 9.375 hops: 9 frames are stored, while the
    // unrounded 9.375 is returned.
    state.StabilityFrames = int32_t(std::rint(state.StabilityTime * rate / hop));
    return rate * state.StabilityTime / hop;
}

void YPitchDetector::UpdateSmoothing(YPitchState& state)
{
    if (state.SampleRate < 1.0)
        return;
    if (state.Speed + 1e-10 < 1.0)
    {
        const double hop = state.FrameSize - state.OverlapLength;
        // The bracket is a rate in decades per second, and hop over sample rate turns it into
        // decades per frame. A Speed of 0.5 gives 1.26 decades per second, or about 0.0134 per hop
        // of 512 at 48000 Hz.
        state.SlewLimit = hop * (std::pow(state.Speed, 4) * 20 + 0.01) / state.SampleRate;
        // With a stability test a steady pitch is accepted once in StabilityFrames frames, so each
        // accepted step may cover the movement of that many hops.
        if (state.StabilityFrames > 0)
            state.SlewLimit *= state.StabilityFrames;
        state.SlewLimiting = true;
    }
    else
        state.SlewLimiting = false;
}

void YPitchDetector::SetFrequencyRange(YPitchState& state)
{
    if (state.SampleRate < 1.0)
        return;
    const int32_t top = state.FrameSize / 2 - 1;
    const double scale = state.FrameSize / state.SampleRate;
    // The range is widened outwards to whole bins: for 1024 samples at 48000 Hz, 20 to 1000 Hz is
    // 0.43 to 21.3 bins and becomes 0 to 22. PickPitch still checks the exact frequency. Both ends
    // are held to the last bin, and HighestBin is never below LowestBin.
    const double lowest = std::floor(state.MinimumFrequency * scale);
    const double highest = std::ceil(state.MaximumFrequency * scale);
    state.LowestBin = int32_t(std::max(std::min(lowest, double(top)), 0.0));
    state.HighestBin = std::max(int32_t(std::min(std::max(highest, 0.0), double(top))), state.LowestBin);
}

// Settings and the last OutputFrequency stay; Process has to size the buffers again before further
// analysis.
void YPitchDetector::FreePeakBuffers(YPitchState& state)
{
    state.Magnitudes.Free();
    state.Phases.Free();
    state.PreviousSpectrum.Free();
    state.Products.Free();
    state.Frequencies.Free();
    state.PreviousPhases.Free();
    state.AutocorrelationBlock.Free();
    state.AutocorrelationSpectrum.Free();
    state.AutocorrelationFFT.SetSize(0);
}

void YPitchDetector::AnalyzeRawFrame(YPitchState& state, int32_t n, const float* frame)
{
    state.AutocorrelationFlag = state.MaximumFrequency < 5001.0;
    if (!state.AutocorrelationFlag)
        return;
    const int32_t lag = Autocorrelate(state, n, frame);
    // The bin frequencies are still those of the previous frame here.
    const int32_t bin = state.AutocorrelationBin;
    // If the last frame measured 500 Hz or more at the bin found, the autocorrelation result is
    // dropped and the automatic method uses the spectral peak for this frame. A failed
    // correlation, with a lag of -1, ends the same way through the flag below.
    if (bin >= 1 && bin < state.Frequencies.GetCount() && IsFrequencyFrom500Hz(state, bin))
    {
        state.AutocorrelationFlag = false;
        state.AutocorrelationBin = -1;
    }
    else
        state.AutocorrelationFlag = lag > 0;
}

int32_t YPitchDetector::Autocorrelate(YPitchState& state, int32_t n, const float* frame)
{
    const int32_t points = state.AutocorrelationFFT.GetSize();
    if (n < 1 || points < 2 * n || state.AutocorrelationBlock.GetCount() < points ||
        state.AutocorrelationSpectrum.GetCount() < points + YRealFFT::SpectrumRoom)
    {
        state.AutocorrelationBin = -1;
        return -1;
    }
    // The zero-padded frame: its second half stays zero from set-up (the forward
    // transform out of place keeps its input), what lies between is cleared only for a
    // frame shorter than that half.
    float* padded = state.AutocorrelationBlock.GetData();
    YVector::Copy(frame, padded, n);
    if (n < points / 2)
        YVector::Zero(padded + n, points / 2 - n);
    float* r = state.AutocorrelationSpectrum.GetData();
    state.AutocorrelationFFT.Forward(padded, r);
    // The packed spectrum holds two purely real bins, zero frequency and Nyquist, in its first two
    // floats, so these are squared singly. The remaining points / 2 - 1 complex bins are
    // multiplied by their own conjugates, and the inverse of that power spectrum is the
    // autocorrelation.
    r[0] *= r[0];
    r[1] *= r[1];
    MultiplyByConjugate(r + 2, r + 2, r + 2, points / 2 - 1);
    state.AutocorrelationFFT.Inverse(r);
    if (std::abs(state.AutocorrelationFFT.Scale - 1.0f) >= 1e-10f)
        YVector::MultiplyByConstant(state.AutocorrelationFFT.Scale, r, points);
    // Lag 0 holds the energy of the frame; one that is almost silent has no period to find.
    if (r[0] <= 1e-5f)
    {
        state.AutocorrelationBin = -1;
        return -1;
    }
    // The correlation is largest around lag 0, so the search first skips to a negative value and
    // then to the next positive one. For 9, 4, -2, -5, 1, 7, 2 it starts at lag 4 and finds the 7
    // at lag 5.
    int32_t k = 1;
    while (k < n && !(r[k] < 0.0f))
        ++k;
    while (k < n && !(r[k] > 0.0f))
        ++k;
    const int32_t start = std::max(k, 3);
    int32_t lag;
    if (start < n)
    {
        float low, high;
        int32_t lowIndex, highIndex;
        YVector::MinMaxIndex(r + start, n - start, &low, &lowIndex, &high, &highIndex);
        lag = start + (std::abs(high) > std::abs(low) ? highIndex : lowIndex);
    }
    else
        lag = start - 1;
    // The lag is at least 2 on either path, so the division is defined. A lag of 109 in 1024
    // samples gives bin 9; RefineAutocorrelationBin later moves this rough bin to a nearby peak.
    state.AutocorrelationBin = n / lag;
    return lag;
}

bool YPitchDetector::IsFrequencyFrom500Hz(const YPitchState& state, int32_t bin)
{
    // Entries from FormedEnd to DecidedEnd were not written for the last frame, so the answer for
    // them must not come from Frequencies.
    return (bin >= state.FormedEnd && bin < state.DecidedEnd) || state.Frequencies[bin] >= 500.0;
}

bool YPitchDetector::IsBelowLevel(const YPitchState& state, float magnitude)
{
    // The threshold scales with the number of bins: 0.001 with a frame of 1024 asks for a
    // magnitude of 0.512. A magnitude equal to the level passes.
    return state.LevelThreshold > 1e-20 && state.LevelThreshold * (state.FrameSize / 2) > magnitude;
}

int32_t YPitchDetector::MagnitudesRead(const YPitchState& state)
{
    const int32_t n = state.FrameSize / 2;
    // A spectral peak search reads them all. The strongest bin of the band and the
    // autocorrelation's bin refined read the band (the refinement also the bin twice as
    // high), and AcceptPitch the pitch's harmonics up to HarmonicCount + 1.
    if (state.Method == 2 || (state.Method == 0 && state.AutocorrelationFlag))
    {
        // With HighestBin 22 and HarmonicCount 4 this gives 5 * 22 + 1 = 111 magnitudes. The
        // product is formed in 64 bits so that a large harmonic count can't overflow before the
        // limit to n.
        const int64_t top = std::max(state.HighestBin, state.LowestBin);
        const int64_t multiple = std::max<int64_t>(int64_t(std::max(state.HarmonicCount, 0)) + 1, 2);
        return int32_t(std::min<int64_t>(multiple * top + 1, n));
    }
    return n;
}

void YPitchDetector::AnalyzeSpectrum(YPitchState& state, const float* spectrum, int32_t lower, int32_t upper,
                                     int32_t formedEnd, int32_t decidedEnd, int32_t magnitudesEnd)
{
    const int32_t n = state.FrameSize / 2;
    if (n < 1 || state.Magnitudes.GetCount() < n || state.PreviousSpectrum.GetCount() < 2 * n)
        return;
    float* phase = state.Phases.GetData();
    float* m = state.Magnitudes.GetData();
    double* f = state.Frequencies.GetData();
    double* previous = state.PreviousPhases.GetData();
    const int32_t first = std::max(lower, 0), end = std::min(upper, n);
    // The default arguments form every bin from lower to upper and leave no decided range, since
    // DecidedEnd is then raised to FormedEnd.
    const int32_t formed = std::clamp(formedEnd, first, std::max(first, end));
    // Bins entering the formed range whose last phases only the last frame's spectrum holds.
    const int32_t taken = std::max(state.FormedEnd, first), takenEnd = std::min(formed, state.KeptEnd);
    if (taken < takenEnd)
    {
        // PreviousPhases is out of date for these bins. If the last frame formed bins up to 40 and
        // this one goes up to 60, bins 40 to 59 get their old phases here. This must precede the
        // current frame's phases, which reuse the same phase buffer.
        FormPhases(state.PreviousSpectrum.GetData(), phase, taken, takenEnd, n);
        for (int32_t k = taken; k < takenEnd; ++k)
            previous[k] = phase[k];
    }
    FormPhases(spectrum, phase, first, formed, n);
    int32_t k = FormBinFrequencies(phase, previous, f, first, formed, state.PhaseAdvance, state.BinWidth);
    // Finishes the bins from the index FormBinFrequencies returned. The previous phase is replaced
    // only after the frequency has used it.
    for (; k < formed; ++k)
    {
        f[k] = BinFrequency(state, k, phase[k], previous[k]);
        previous[k] = phase[k];
    }
    state.FormedEnd = formed;
    state.DecidedEnd = std::clamp(decidedEnd, formed, std::max(formed, end));
    state.KeptEnd = std::max(end, formed);
    // The level gate needs the largest magnitude of all only when those formed stay below it.
    const int32_t passes = std::clamp(state.HarmonicProductPasses, 0, 30);
    const int32_t read = passes > 0 ? n : std::clamp(magnitudesEnd, 0, n);
    YVector::Magnitude(spectrum, m, read);
    state.MaximumMagnitude = YVector::Max(m, read);
    if (read < n && IsBelowLevel(state, state.MaximumMagnitude))
    {
        YVector::Magnitude(spectrum + 2 * read, m + read, n - read);
        state.MaximumMagnitude = YVector::Max(m, n);
    }
    float* w = state.Products.GetData();
    for (int32_t pass = 1; pass <= passes; ++pass)
    {
        const int32_t u = n >> pass;
        // Each pass weights a bin by the two bins an octave above it, so a fundamental with a
        // strong second harmonic gains. Only the lower half of the last range has such partners:
        // 512 bins leave 256, then 128.
        for (int32_t k = 0; k < u; ++k)
            w[k] = (m[2 * k] + m[2 * k + 1]) * m[k];
        // The products are scaled back to a peak of MaximumMagnitude, so that later level tests
        // still work on the same scale. The floor avoids dividing by zero when all products
        // vanish.
        const float largest = std::max(YVector::Max(w, u), 1e-10f);
        for (int32_t k = 0; k < u; ++k)
            m[k] = w[k] * state.MaximumMagnitude / largest;
    }
    // Bins above the last pass's range still hold values from earlier stages that don't compare
    // with the final products, so they are cleared.
    if (passes > 0)
        YVector::Zero(m + (n >> passes), n - (n >> passes));
}

double YPitchDetector::BinFrequency(const YPitchState& state, int32_t k, double phase, double previousPhase)
{
    const double advance = state.PhaseAdvance;
    // The phase the bin's centre frequency would have reached is subtracted, and the rest is
    // wrapped to within pi. A rest of 4 becomes 4 - 2 pi = -2.28; at bin 10 with an advance of pi
    // and 46.875 Hz per bin that gives about 434.7 Hz.
    double d = phase - (previousPhase + k * advance);
    if (d > 0)
        d -= 2 * Pi * std::trunc((std::trunc(d / Pi) + 1) / 2);
    else
        d += 2 * Pi * std::trunc((std::trunc(-d / Pi) + 1) / 2);
    return state.BinWidth * (k + d / advance);
}

void YPitchDetector::PickPitch(YPitchState& state)
{
    const int32_t n = state.FrameSize / 2;
    if (n < 1 || state.Magnitudes.GetCount() < n)
        return;
    // Below the gate the frame is ignored entirely: the output, the last candidate and the
    // stability count all stay as they were.
    if (IsBelowLevel(state, state.MaximumMagnitude))
        return;
    const int32_t lowest = state.LowestBin, highest = state.HighestBin;
    int32_t candidate;
    switch (state.Method)
    {
    case 0:
        candidate = state.AutocorrelationFlag ? RefineAutocorrelationBin(state, lowest, highest)
                                              : FindSpectralPeak(state, lowest, highest);
        break;
    case 1:
        candidate = FindSpectralPeak(state, lowest, highest);
        break;
    case 2:
        candidate = MaxIndexIn(state.Magnitudes.GetData(), lowest, highest);
        break;
    default:
        return;
    }
    // Rejects the -1 of a failed search and bin 0, which holds the constant part.
    if (candidate < 1 || candidate >= n)
        return;
    const double f = state.Frequencies[candidate];
    if (!(state.MinimumFrequency <= f && f <= state.MaximumFrequency))
        return;
    if (state.StabilityFrames < 1)
    {
        AcceptPitch(state, candidate);
        return;
    }
    const double h = state.LastCandidate;
    // A jump restarts the count. After 200 Hz, anything from 160 to 250 Hz continues it. The
    // reference follows every frame that passes, so a slow glide still counts as steady.
    if (f < 0.8 * h || f > 1.25 * h)
    {
        state.LastCandidate = f;
        state.StabilityCounter = state.StabilityFrames;
        return;
    }
    // With StabilityFrames 3, the frame that starts the count sets 3, the next two lower it to 1,
    // and the third after it is accepted.
    if (state.StabilityCounter-- > 1)
    {
        state.LastCandidate = f;
        return;
    }
    AcceptPitch(state, candidate);
    state.LastCandidate = f;
    state.StabilityCounter = state.StabilityFrames;
}

int32_t YPitchDetector::RefineAutocorrelationBin(YPitchState& state, int32_t lower, int32_t upper)
{
    const int32_t n = state.FrameSize / 2;
    const float* m = state.Magnitudes.GetData();
    const int32_t top = std::min(upper, n - 1);
    int32_t i = Climb(m, state.AutocorrelationBin, lower, top);
    i = std::clamp(i, lower, std::max(lower, top));
    // A bin at 500 Hz or more that is about 30 dB weaker than the one twice as high is taken for
    // an octave error, and the climb restarts at the double. The test i < n / 2 keeps 2 * i inside
    // the magnitudes.
    if (i < n / 2 && i >= 0 && state.Frequencies[i] >= 500.0 && m[i] < 0.0316f * m[2 * i])
        i = std::clamp(Climb(m, 2 * i, lower, top), lower, std::max(lower, top));
    state.AutocorrelationBin = i;
    return std::clamp(i, lower, std::max(lower, top));
}

int32_t YPitchDetector::FindSpectralPeak(YPitchState& state, int32_t lower, int32_t upper)
{
    const int32_t n = state.FrameSize / 2;
    const float* m = state.Magnitudes.GetData();
    float* w = state.Products.GetData();
    if (state.FrameSize < 2)
        return -1;
    // The search changes its working copy; the magnitudes must stay intact for the harmonic
    // factors below and for AcceptPitch.
    YVector::Copy(m, w, n);
    if (YVector::Max(w, n) < 1.0f)
        return -1;
    const int32_t peak = MaxIndexIn(w, lower, upper);
    int32_t start = lower;
    float below = 0.0f;
    // The bin right below the peak is left out, as it usually belongs to the peak's own slope.
    // Only something of at least 1% of the peak further down hints at a lower fundamental.
    if (peak > lower && peak - 1 > lower)
        MaxIndexIn(w, lower, peak - 1, &below);
    if (peak > lower && peak - 1 > lower && below >= 0.01f * w[peak])
    {
        const float level = 0.01f * w[peak];
        start = peak;
        for (int32_t k = peak - 1; k >= lower; --k)
            if (w[k] < level)
                w[k] = 0.0f;
            else
                start = k;
        // Multiplying by the magnitudes around the second and third harmonics favours a bin whose
        // multiples carry energy too. The loop limits keep those reads below n.
        int32_t k = start;
        for (; 2 * k < n - 2; ++k)
            w[k] *= m[2 * k] + m[2 * k + 1];
        for (k = start; 3 * k < n - 3; ++k)
            w[k] *= m[3 * k] + m[3 * k + 1] + m[3 * k + 2];
        // Bins past the third-harmonic loop lack a factor and would not compare, so they are
        // cleared: with n = 512 and a low start, from bin 170 on.
        YVector::Zero(w + k, n - k);
    }
    const int32_t e = MaxIndexIn(w, start, upper);
    if (e <= lower)
        return -1;
    int32_t result = e;
    const float level = 0.1f * w[e];
    // Looks for a lower fundamental at a half, a third and a quarter of the peak, each with its
    // neighbours. For e = 41 the half tries 20, 21, then 19. A later divisor replaces an earlier
    // hit, so the deepest one with 10% of the peak wins.
    for (int32_t divisor = 2; divisor <= 4; ++divisor)
    {
        if (e < 2 * divisor)
            break;
        const int32_t base = e / divisor;
        for (int32_t c : {base, base + 1, base - 1})
            if (c >= 0 && c < n && w[c] >= level)
            {
                result = c;
                break;
            }
    }
    state.AutocorrelationBin = result;
    return result;
}

void YPitchDetector::AcceptPitch(YPitchState& state, int32_t bin)
{
    const int32_t n = state.FrameSize / 2;
    const float* m = state.Magnitudes.GetData();
    const double* frequencies = state.Frequencies.GetData();
    double f = frequencies[bin];
    if (f >= 1.0 && state.HarmonicCount > 0)
    {
        std::vector<double>& collected = state.Collected;
        collected.clear();
        collected.push_back(f);
        const float threshold = 0.1f * m[bin];
        for (int64_t h = 2; h <= int64_t(state.HarmonicCount) + 1 && h * bin < n - 4; ++h)
        {
            const int32_t k = int32_t(h * bin);
            const double estimate = frequencies[k] / double(h);
            // A harmonic counts only if it has 10% of the fundamental's magnitude and its
            // frequency divided by h lies within 10% of f; otherwise it probably belongs to
            // another sound.
            if (m[k] >= threshold && std::abs(estimate / f - 1.0) < 0.1 && collected.size() < collected.capacity())
                collected.push_back(estimate);
        }
        // The median needs three estimates or more, so one stray harmonic can't shift the pitch:
        // 200, 201 and 203 give 201. An even count takes the upper of the middle two.
        if (collected.size() > 2)
        {
            std::sort(collected.begin(), collected.end());
            f = collected[collected.size() / 2];
        }
    }
    state.LastAcceptedBin = bin;
    const double previous = state.OutputFrequency;
    if (state.SlewLimiting && previous >= 1.0)
    {
        // The old output is held, which also keeps zero and negative values away from the
        // logarithm.
        if (f < 1.0)
            return;
        // The limit works on a logarithmic scale, so it allows the same musical interval at any
        // pitch. From 200 Hz with a limit of 0.121, a jump to 400 Hz yields about 264 Hz.
        const double center = std::log10(previous);
        state.OutputFrequency =
            std::pow(10.0, std::clamp(std::log10(f), center - state.SlewLimit, center + state.SlewLimit));
    }
    else
        state.OutputFrequency = f;
}

void YPitchDetector::AnalyzeFrame(int32_t n, float* spectrum)
{
    const int32_t upper = Pitch.HarmonicCount < 2 ? Pitch.HighestBin : n / 2;
    // The bin frequencies anything reads: up to the band's top times the harmonics taken
    // (AcceptPitch), and the next raw frame's autocorrelation bin, n / lag with a lag of
    // 3 at least.
    const int64_t harmonicsTop = (int64_t(std::max(Pitch.HarmonicCount, 0)) + 1) * Pitch.HighestBin;
    const int32_t decidedEnd = int32_t(std::min<int64_t>(std::max<int64_t>(harmonicsTop, n / 3) + 1, n / 2));
    // That bin's frequency is only tested against 500 Hz, and a phase-vocoder frequency
    // lies within pi / advance bins of its bin's own: from two bins above that distance
    // past 500 Hz it passes whatever the phases, and needs none formed.
    int32_t formedEnd = decidedEnd;
    if (Pitch.BinWidth > 0.0 && Pitch.PhaseAdvance > 0.0)
    {
        const double passing = std::ceil(500.0 / Pitch.BinWidth + Pi / Pitch.PhaseAdvance) + 2.0;
        // For 1024 samples at 48000 Hz with half overlap, passing is 14. HighestBin 22 with four
        // harmonics needs bins up to 110, so formedEnd is 111, while decidedEnd is 1024 / 3 + 1 =
        // 342.
        if (passing < double(decidedEnd))
            formedEnd = int32_t(std::min<int64_t>(std::max<int64_t>(harmonicsTop, int64_t(passing)) + 1, decidedEnd));
    }
    // This must run before the buffers trade places below, because it may still read the last
    // frame's phases from PreviousSpectrum.
    AnalyzeSpectrum(Pitch, spectrum, Pitch.LowestBin, upper, formedEnd, decidedEnd, MagnitudesRead(Pitch));
    PickPitch(Pitch);
    // The next frame takes the phases it newly forms of this spectrum from it.
    if (spectrum == transformed.GetData() && Pitch.PreviousSpectrum.GetCount() == transformed.GetCount())
        std::swap(transformed, Pitch.PreviousSpectrum);
    else if (Pitch.PreviousSpectrum.GetCount() >= n)
        YVector::Copy(spectrum, Pitch.PreviousSpectrum.GetData(), n);
}
