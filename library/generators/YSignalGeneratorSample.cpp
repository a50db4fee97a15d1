// Sample input: a custom sample squeezed into one cycle, and the analysis of a pitched
// recording into the sample spectrum that the harmonic generator blends in.
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YNumberTexts.h"
#include "core/YScopedLock.h"
#include "dsp/YPitchDetector.h"
#include "generators/YSignalGenerator.h"
#include "platform/YVector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int32_t N = YSignalGenerator::Length;
// The averaging runs over at most this many periods, so that a huge stored count cannot
// stall the editor on a long recording.
constexpr double MaxAveragedPeriods = 1000.0;

// The frame size of the pitch analysis: about 4096 samples at 48 kHz, as a power of two.
int32_t PitchFrameSize(double rate)
{
    const int32_t f = int32_t(std::lround(std::min(rate, 1e7) * 4096.0 / 48000.0));
    int32_t g = f;
    if (f >= 3)
    {
        g = 1;
        while (g < f)
            g <<= 1;
    }
    return std::abs(g - f) < std::abs(g / 2 - f) ? g : g / 2;
}

// Samples that are not finite numbers (a damaged float file) count as silence.
void SilenceNonFiniteSamples(float* samples, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (!std::isfinite(samples[i]))
            samples[i] = 0.0f;
}

// The first frame analysed: the position's share of the recording, held where two cycles
// still follow it.
int32_t AnalysisStart(int32_t frames, double samplePosition)
{
    const double position = std::isfinite(samplePosition) ? std::clamp(samplePosition, 0.0, 1.0) : 0.0;
    return std::max(0, std::min(frames - 2 * N, int32_t(frames * position)));
}

// The pitch in hertz of about a second of the recording from x on (at least one cycle).
double DetectPitch(const float* x, int32_t remaining, double rate)
{
    YPitchDetector detector;
    detector.Pitch.MinimumFrequency = 20.0;
    if (rate >= 1.0)
    {
        const int32_t frameSize = PitchFrameSize(rate);
        if (frameSize != detector.FrameSize)
            detector.FrameSize = frameSize;
        detector.Pitch.SampleRate = rate;
        detector.Setup();
    }
    const int32_t analysed = std::max(int32_t(std::min<double>(std::round(std::min(rate, 1e9)), remaining)), N);
    detector.Analyze(x, std::min(analysed, remaining));
    return detector.Pitch.OutputFrequency;
}

// The first sample after the signal rose through zero; remaining when it never does.
int32_t FirstRisingZeroCrossing(const float* x, int32_t remaining)
{
    int32_t m = 1;
    while (m < remaining && !(x[m - 1] < 0.0f && x[m] >= 0.0f))
        ++m;
    return m;
}

struct PeriodEnd
{
    int32_t Length;
    bool AtEnd; // the recording ended first
};

// The period starting at m ends where the signal next rises through level, searched from
// the shortest length on.
PeriodEnd FindPeriodEnd(const float* x, int32_t m, int32_t shortest, int32_t remaining, float level)
{
    for (int32_t j = shortest;; ++j)
    {
        if (m + j >= remaining - 1)
            return {j, true};
        if (x[m + j - 1] < level && level <= x[m + j])
            return {j, false};
    }
}

// One period of j samples brought to the table's length as the detection mode asks.
void ResamplePeriod(int32_t mode, const float* x, int32_t j, float level, double period, std::vector<float>& cycle)
{
    if (mode == YSignalGenerator::DetectQuick)
    {
        // The period may be longer than the cycle: the stretch reads all j samples.
        cycle.resize(size_t(std::max(j, N)));
        std::memcpy(cycle.data(), x, size_t(j) * sizeof(float));
        YSignalGenerator::StretchCycle(cycle.data(), j);
    }
    else if (mode == YSignalGenerator::DetectAccurateByDetection)
        YSignalGenerator::ResampleCycleCubic(x, j, cycle.data(), double(float(j) + level - 1.0f) / (N - 1));
    else
        YSignalGenerator::ResampleCycleCubic(x, j, cycle.data(), period / (N - 1));
}

// Adds a cycle to the sum; a weight under 1 (the last, partial period) scales it.
void AccumulateCycle(const float* cycle, float* sum, double weight)
{
    if (weight >= 1.0)
        YVector::Add(cycle, sum, N);
    else
        for (int32_t i = 0; i < N; ++i)
            sum[i] = float(sum[i] + cycle[i] * weight);
}

struct AveragedCycles
{
    std::vector<float> Sum = std::vector<float>(N, 0.0f);
    int32_t Periods = 0;
    int32_t Length = 0; // of the last period looked at
};

// The periods from the first rising zero crossing on, each resampled to one cycle and
// summed, over as many periods as the averaging asks and the recording holds.
AveragedCycles AverageCycles(const float* x, int32_t remaining, double period, int32_t mode, double averaging)
{
    const int32_t p = int32_t(std::min(period, double(N)));
    int32_t m = FirstRisingZeroCrossing(x, remaining);
    const float level = m < remaining ? x[m] : 0.0f;
    AveragedCycles averaged;
    std::vector<float> cycle(N);
    for (double weight = std::min(averaging, MaxAveragedPeriods); weight > 0.1; weight -= 1.0)
    {
        // Periods under two samples carry no cycle to resample.
        if (p < 2 || m + p - 1 >= remaining)
        {
            averaged.Length = p - 2;
            break;
        }
        const PeriodEnd end = FindPeriodEnd(x, m, p - 2, remaining, level);
        averaged.Length = end.Length;
        if (end.AtEnd || end.Length < 2)
            break;
        ResamplePeriod(mode, x + m, end.Length, level, period, cycle);
        AccumulateCycle(cycle.data(), averaged.Sum.data(), weight);
        m += end.Length;
        ++averaged.Periods;
    }
    return averaged;
}

YString AnalysisReport(double pitch, int32_t length, int32_t periods, double rate)
{
    return YFormat(YString("Sample was analyzed successfully.\nDetected pitch {0} Hz ({4}), length of a period "
                           "{1} samples ({2}), analyzed {3}"))
        .ArgDouble(pitch)
        .ArgInt(length)
        .InsertArg(FormatTimeMs(length / rate))
        .InsertArg(FormatTimeMs(double(length) * periods / rate))
        .InsertArg(FormatNoteWithCents(pitch))
        .GetText();
}
} // namespace

void YSignalGenerator::SetCustomSample(YSampleBuffer& sample)
{
    if (sample.GetLength() < 1 || sample.GetChannelCount() < 1)
        throw YException(YString(), YString("The specified sample is empty."), 0);
    sample.ResampleToLength(N, true, false);
    const float* channel = sample.GetChannel(0);
    // Samples that are not finite numbers (a damaged float file) become silence.
    float* table = MakeCustomSampleTable();
    for (int32_t i = 0; i < N; ++i)
        table[i] = std::isfinite(channel[i]) ? channel[i] : 0.0f;
    const float peak = YVector::MaxAbs(table, N);
    if (peak > 1.0f)
        YVector::MultiplyByConstant(1.0f / peak, table, N);
    CustomSample = true;
    HarmonicsDirty = false;
    PostSettingsChanged();
}

void YSignalGenerator::ClearCustomSample()
{
    CustomSample = false;
    HarmonicsDirty = false;
    PostSettingsChanged();
}

void YSignalGenerator::StretchCycle(float* p, int32_t n)
{
    if (n == N || n <= 0)
        return;
    if (n == 1)
    {
        std::fill(p, p + N, p[0]);
        return;
    }
    const double a = (n - 1) / double(N - 1);
    auto read = [p](double position) {
        const int32_t j = int32_t(position);
        const double f = position - j;
        return f > 0.0 ? float(p[j] + (double(p[j + 1]) - p[j]) * f) : p[j];
    };
    const float last = p[n - 1];
    // Written in the order that never overwrites an input sample still to be read.
    if (n < N)
        for (int32_t i = N - 2; i >= 1; --i)
            p[i] = read(i * a);
    else
        for (int32_t i = 1; i <= N - 2; ++i)
            p[i] = read(i * a);
    p[N - 1] = last;
}

void YSignalGenerator::ResampleCycleCubic(const float* src, int32_t n, float* dst, double step)
{
    if (n <= 0)
        return;
    for (int32_t i = 0; i < N; ++i)
    {
        const double x = i * step;
        const int64_t k = int64_t(x);
        const double t = x - double(k);
        const double p0 = src[(k + n - 1) % n];
        const double p1 = src[k % n];
        const double p2 = src[(k + 1) % n];
        const double p3 = src[(k + 2) % n];
        dst[i] = float(p1 + t * (p2 - p0) / 2 + t * t * (p0 - 2.5 * p1 + 2 * p2 - 0.5 * p3) +
                       t * t * t * (p3 - p0 + 3 * (p1 - p2)) / 2);
    }
}

void YSignalGenerator::RejectSample(const char* reason)
{
    StatusText = YString(reason);
    SampleAvailable = false;
}

void YSignalGenerator::TakeAnalysedCycle(float* cycle, double rate)
{
    const float peak = YVector::MaxAbs(cycle, N);
    if (peak > 1e-4f)
        YVector::MultiplyByConstant(1.0f / peak, cycle, N);
    AnalysedCycle.Free();
    AnalysedCycle.Setup(1, rate, N, false);
    std::memcpy(AnalysedCycle.GetChannel(0), cycle, N * sizeof(float));
    AnalyseHarmonics(cycle, SampleMagnitudes, SamplePhases);
}

void YSignalGenerator::AnalyseSample()
{
    YScopedLock lock(Lock);
    const int32_t frames = AnalysisSample.GetChannelCount() > 0 ? AnalysisSample.GetLength() : 0;
    if (frames < N)
    {
        RejectSample("Sample was not loaded or is too short.");
        return;
    }
    // An averaging below a tenth of a period would add nothing: an empty cycle is no
    // analysis, and the spectrum and the mode stay as they are.
    if (!(SampleAveraging > 0.1))
    {
        RejectSample("Sample was not analyzed: the averaging must cover more than a tenth of a period.");
        return;
    }
    SilenceNonFiniteSamples(AnalysisSample.GetChannel(0), frames);
    const int32_t start = AnalysisStart(frames, SamplePosition);
    const float* x = AnalysisSample.GetChannel(0) + start;
    const int32_t remaining = frames - start;
    const double rate = AnalysisSample.GetSampleRate();
    const double pitch = DetectPitch(x, remaining, rate);
    if (!(pitch > 10.0) || !std::isfinite(pitch))
    {
        RejectSample("Unable to detect the sample pitch.");
        return;
    }
    AveragedCycles averaged = AverageCycles(x, remaining, rate / pitch, DetectionMode, SampleAveraging);
    TakeAnalysedCycle(averaged.Sum.data(), rate);
    StatusText = AnalysisReport(pitch, averaged.Length, averaged.Periods, rate);
    SampleAvailable = true;
}
