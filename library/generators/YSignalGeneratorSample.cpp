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

void YSignalGenerator::AnalyseSample()
{
    YScopedLock lock(Lock);
    const int32_t frames = AnalysisSample.GetChannelCount() > 0 ? AnalysisSample.GetLength() : 0;
    if (frames < N)
    {
        StatusText = YString("Sample was not loaded or is too short.");
        SampleAvailable = false;
        return;
    }
    // An averaging below a tenth of a period would add nothing: an empty cycle is no
    // analysis, and the spectrum and the mode stay as they are.
    if (!(SampleAveraging > 0.1))
    {
        StatusText = YString("Sample was not analyzed: the averaging must cover more than a tenth of a period.");
        SampleAvailable = false;
        return;
    }
    // Samples that are not finite numbers (a damaged float file) count as silence.
    float* samples = AnalysisSample.GetChannel(0);
    for (int32_t i = 0; i < frames; ++i)
        if (!std::isfinite(samples[i]))
            samples[i] = 0.0f;
    const double position = std::isfinite(SamplePosition) ? std::clamp(SamplePosition, 0.0, 1.0) : 0.0;
    const int32_t start = std::max(0, std::min(frames - 2 * N, int32_t(frames * position)));
    const float* x = AnalysisSample.GetChannel(0) + start;
    const int32_t remaining = frames - start;
    const double rate = AnalysisSample.GetSampleRate();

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
    const double pitch = detector.Pitch.OutputFrequency;
    if (!(pitch > 10.0) || !std::isfinite(pitch))
    {
        StatusText = YString("Unable to detect the sample pitch.");
        SampleAvailable = false;
        return;
    }

    const double period = rate / pitch;
    const int32_t p = int32_t(std::min(period, double(N)));
    int32_t m = 1;
    while (m < remaining && !(x[m - 1] < 0.0f && x[m] >= 0.0f))
        ++m;
    const float level = m < remaining ? x[m] : 0.0f;

    std::vector<float> accumulated(N, 0.0f);
    std::vector<float> cycle(N);
    double weight = std::min(SampleAveraging, MaxAveragedPeriods);
    int32_t periods = 0;
    int32_t length = 0;
    while (weight > 0.1)
    {
        // Periods under two samples carry no cycle to resample.
        if (p < 2 || m + p - 1 >= remaining)
        {
            length = p - 2;
            break;
        }
        int32_t j = p - 2;
        bool atEnd = false;
        for (;; ++j)
        {
            if (m + j >= remaining - 1)
            {
                atEnd = true;
                break;
            }
            if (x[m + j - 1] < level && level <= x[m + j])
                break;
        }
        if (atEnd || j < 2)
        {
            length = j;
            break;
        }
        if (DetectionMode == DetectQuick)
        {
            // The period may be longer than the cycle: the stretch reads all j samples.
            cycle.resize(size_t(std::max(j, N)));
            std::memcpy(cycle.data(), x + m, size_t(j) * sizeof(float));
            StretchCycle(cycle.data(), j);
        }
        else if (DetectionMode == DetectAccurateByDetection)
            ResampleCycleCubic(x + m, j, cycle.data(), double(float(j) + level - 1.0f) / (N - 1));
        else
            ResampleCycleCubic(x + m, j, cycle.data(), period / (N - 1));
        if (weight >= 1.0)
            YVector::Add(cycle.data(), accumulated.data(), N);
        else
            for (int32_t i = 0; i < N; ++i)
                accumulated[size_t(i)] = float(accumulated[size_t(i)] + cycle[size_t(i)] * weight);
        m += j;
        ++periods;
        weight -= 1.0;
        length = j;
    }
    const float peak = YVector::MaxAbs(accumulated.data(), N);
    if (peak > 1e-4f)
        YVector::MultiplyByConstant(1.0f / peak, accumulated.data(), N);
    AnalysedCycle.Free();
    AnalysedCycle.Setup(1, rate, N, false);
    std::memcpy(AnalysedCycle.GetChannel(0), accumulated.data(), N * sizeof(float));
    AnalyseHarmonics(accumulated.data(), SampleMagnitudes, SamplePhases);
    StatusText = YFormat(YString("Sample was analyzed successfully.\nDetected pitch {0} Hz ({4}), length of a period "
                                 "{1} samples ({2}), analyzed {3}"))
                     .ArgDouble(pitch)
                     .ArgInt(length)
                     .InsertArg(FormatTimeMs(length / rate))
                     .InsertArg(FormatTimeMs(double(length) * periods / rate))
                     .InsertArg(FormatNoteWithCents(pitch))
                     .GetText();
    SampleAvailable = true;
}
