#include "dsp/YSpectrogram.h"

#include "core/YException.h"
#include "core/YTaskQueue.h"
#include "data/YGlobals.h"
#include "data/YSampleBuffer.h"
#include "graphics/YBitmap.h"
#include "platform/YVector.h"
#include "simd/YFloatKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t kBins = 1024;
constexpr int32_t kLeastBlock = 64;
constexpr int32_t kLargestBlock = 65536;

// The colour between two palette entries at the weight t of the upper one (0..255).
YColor Between(YColor lower, YColor upper, uint32_t t)
{
    if (t == 255)
        return upper;
    if (t == 0)
        return lower;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t u = upper.value >> shift & 0xFF, l = lower.value >> shift & 0xFF;
        out |= ((u * t + l * (255 - t)) >> 8) << shift;
    }
    return YColor(out);
}
} // namespace

YSpectrogramSettings::YSpectrogramSettings()
    : palette{YColor::FromRGBA(0, 0, 0, 0), YColor::FromRGBA(20, 60, 120, 255), YColor::FromRGBA(190, 110, 0, 255),
              YColor::FromRGBA(255, 190, 0, 255), YColor::FromRGBA(255, 255, 255, 255)}
{
}

YSpectrogramSettings::~YSpectrogramSettings() = default;

int32_t YGraphPaintTask::BlockSize(double sampleRate)
{
    // Rates from damaged files must not ask for blocks of 0 points or of gigabytes.
    const double wanted = 0.08533333333333333 * sampleRate;
    int64_t n = wanted > 0.0 ? int64_t(std::nearbyint(std::min(wanted, double(kLargestBlock) * 2))) : 0;
    if (n >= 3)
    {
        int64_t b = 1;
        while (b < n)
            b <<= 1;
        n = std::abs(b - n) < std::abs(b / 2 - n) ? b : b / 2;
    }
    return int32_t(std::clamp<int64_t>(n, kLeastBlock, kLargestBlock));
}

void YGraphPaintTask::SetBand(const YSampleBuffer& source_, YBitmap& target_, int32_t begin_, int32_t end_)
{
    source = &source_;
    target = &target_;
    begin = begin_;
    end = end_;
}

void YGraphPaintTask::Execute(YTaskQueue&, YTaskQueueWorker*)
{
    Paint();
}

void YGraphPaintTask::Paint()
{
    const bool vertical = settings.vertical != 0;
    const int32_t width = target->GetWidth(), height = target->GetHeight();
    const int32_t F = vertical ? width : height, T = vertical ? height : width;
    const double rate = source->GetSampleRate();
    const int32_t N = BlockSize(rate);

    binMap.Setup(N, kBins, rate, 20.0, 20000.0);
    if (window.Size != N || window.WindowType != YSignalWindow::Hann)
        GenerateSignalWindow(window, N, YSignalWindow::Hann, false);
    fft.SetSize(N);

    const double ceiling = std::max(settings.floorDb + 1.0, settings.ceilingDb);
    const float lowAmp = float(std::exp(settings.floorDb * 0.11512925464970228));
    const float highAmp = float(std::exp(ceiling * 0.11512925464970228));
    const float offset = float(-settings.floorDb), factor = float(1.0 / (ceiling - settings.floorDb));
    const float gain = window.Sum;
    const float r = 1.0f / gain;

    // The block, the N / 2 magnitudes and the bins.
    const int32_t needed = N + N / 2 + kBins;
    if (work.GetCount() < needed)
        work.Resize(needed);
    float* block = work.GetData();
    float* magnitudes = block + N;
    float* bins = magnitudes + N / 2;

    const float* samples = source->GetChannel(0);
    const int64_t frames = source->GetLength();
    const double span = double(settings.last) - settings.first;
    const double perIndex = T > 1 ? 1.0 / (T - 1) : 0.0;
    const double binSpan = (settings.viewHigh - settings.viewLow) * kBins, binStart = settings.viewLow * kBins;
    YColor* pixels = target->GetPixels();
    for (int32_t i = begin; i < end; ++i)
    {
        std::memset(block, 0, size_t(N) * sizeof(float));
        const int64_t centre = settings.first + int64_t(std::nearbyint(i * span * perIndex));
        const int64_t start = centre - N / 2;
        const int64_t from = std::max<int64_t>(start, 0), to = std::min<int64_t>(start + N - 1, frames);
        if (to > from)
            std::memcpy(block + (from - start), samples + from, size_t(to - from) * sizeof(float));
        YVector::Multiply(window.Data.GetData(), block, N);
        fft.Forward(block);
        YVector::Magnitude(block, magnitudes, N / 2);
        if (std::abs(double(r) - 1.0) >= 1e-10)
            YVector::MultiplyByConstant(r, magnitudes, N / 2);
        binMap.Map(magnitudes, bins, false, false);

        ClampSamples(bins, bins, kBins, lowAmp, highAmp);
        for (int32_t k = 0; k < kBins; ++k)
            bins[k] = std::max(bins[k], 1e-15f);
        YVector::Ln(bins, bins, kBins);
        YVector::MultiplyByConstant(8.68588924407959f, bins, kBins);
        OffsetThenScale(bins, bins, kBins, offset, factor);

        for (int32_t j = 0; j < F; ++j)
        {
            const double u = std::clamp(binSpan * j * (1.0 / F) + binStart, 0.0, double(kBins - 1));
            const int32_t q = int32_t(u);
            const float fraction = float(u) - float(q);
            const float level = q == kBins - 1 ? bins[q] : bins[q] + (bins[q + 1] - bins[q]) * fraction;
            float x = level * 5.0f;
            x = x >= 0.0f ? std::min(x, 4.0f) : 0.0f; // NaN counts as the floor
            const int32_t s = std::min(int32_t(x), 3);
            const uint32_t t = uint32_t(std::nearbyint((x - float(s)) * 255.0f));
            const YColor colour = Between(settings.palette[s], settings.palette[s + 1], t);
            const int32_t px = vertical ? j : i, py = vertical ? height - 1 - i : height - 1 - j;
            pixels[size_t(py) * size_t(width) + size_t(px)] = colour;
        }
    }
}

void PaintSpectrogram(YSpectrogramSettings& settings, const YSampleBuffer& source, YBitmap& target)
{
    if (target.GetHeight() <= 0 || target.GetWidth() <= 0 || !target.GetPixels())
        throw YException(YString("Bitmap is not initialized."));
    if (source.GetLength() <= 0 || source.GetChannelCount() <= 0)
    {
        target.Fill(YColor(0u));
        return;
    }
    const int32_t T = settings.vertical ? target.GetHeight() : target.GetWidth();
    YTaskQueue& queue = settings.taskQueue ? *settings.taskQueue : YGlobals::Get().GetTaskQueue();
    if (settings.tasks.empty())
    {
        // The queue is shared: start its workers when it has none, never restart them
        // under the other users' tasks.
        if (queue.GetThreadCount() == 0)
            queue.SetThreadCount(-1);
        const int32_t threads = settings.hardwareConcurrency ? settings.hardwareConcurrency() : GetHardwareConcurrency();
        const int32_t count = threads >= 3 ? threads - 1 : 1;
        for (int32_t i = 0; i < count; ++i)
            settings.tasks.push_back(std::make_unique<YGraphPaintTask>(settings));
    }
    const int32_t k = std::min(int32_t(settings.tasks.size()), T);
    for (int32_t i = 0; i < k; ++i)
    {
        YGraphPaintTask& task = *settings.tasks[size_t(i)];
        task.SetBand(source, target, int32_t(int64_t(i) * T / k), int32_t((int64_t(i) + 1) * T / k));
        queue.AddTask(&task, 0, true);
    }
    for (int32_t i = 0; i < k; ++i)
        settings.tasks[size_t(i)]->WaitIdle();
}
