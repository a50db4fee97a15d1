#include "multiband/analyser/YAnalyzer.h"

#include "core/YLock.h"
#include "core/YTryLock.h"
#include "data/YEnvelopeSegments.h"
#include "multiband/analyser/YSpectrumMagnitudes.h"
#include "platform/YVector.h"
#include "simd/YFloatKernels.h"
#include "simd/YLayoutKernels.h"
#include "simd/biquad/YBiquadKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The Q values of an eighth-order Butterworth low-pass as four second-order sections.
constexpr double ButterworthQ[YAnalyzer::SectionCount] = {2.562915, 0.899976, 0.601345, 0.509796};
constexpr double Log10Of20 = 1.3010299956639813;
constexpr double Log10Of20000 = 4.301029995663981;

// Holds a lock of the owner for a scope; a null lock holds nothing.
class YOptionalLock
{
public:
    explicit YOptionalLock(YLock* lock) : lock(lock)
    {
        if (lock)
            lock->Lock(true, true);
    }
    ~YOptionalLock()
    {
        if (lock)
            lock->Unlock(true);
    }
    YOptionalLock(const YOptionalLock&) = delete;
    YOptionalLock& operator=(const YOptionalLock&) = delete;

private:
    YLock* lock;
};
} // namespace

YAnalyzer::YAnalyzer() : comparison(DisplayPoints, 0.0f)
{
    prefilterEnvelope.MinX = Log10Of20;
    prefilterEnvelope.MaxX = Log10Of20000;
    prefilterEnvelope.MinY = -80.0;
    prefilterEnvelope.MaxY = 20.0;
    prefilterEnvelope.ResetTwoPoints(0.0, 0.0);
    UpdateSmoothing();
    for (int32_t slot = 0; slot < YAnalyzerFeed::SlotCount; ++slot)
        for (int32_t feed = 0; feed < 2; ++feed)
        {
            YAnalyzerFeedCurve& curve = GetCurve(slot, feed);
            WireLayer(curve);
            curve.Feed = &GetFeed(feed);
            curve.Slot = slot;
            curve.Decay = &Settings.Decay;
        }
    WireLayer(comparisonCurve);
    comparisonCurve.Values = comparison.data();
    WireLayer(sonogram);
    sonogram.Feed = &feed0;
    sonogram.Slot = 0;
    sonogram.Listen(feed0);
    furtherLayers.push_back(&sonogram);
    // The curves follow the graph's horizontal zoom only; levels keep their 0..1 scale.
    comparisonCurve.LayerFlags &= uint8_t(~YAnalyzerLayer::FollowVerticalZoom);
    for (YAnalyzerFeedCurve& curve : curves)
        curve.LayerFlags &= uint8_t(~YAnalyzerLayer::FollowVerticalZoom);
}

void YAnalyzer::WireLayer(YAnalyzerLayer& layer)
{
    layer.Owner = this;
    layer.Slope = &Settings.Slope;
    layer.Gain = &Settings.Gain;
    layer.Deharmonize = &Settings.Deharmonize;
    layer.Smoother = &smootherBank;
    layer.ViewType = &Settings.ViewType;
    layer.MaximizedSmoothing = &Settings.MaximizedSmoothing;
    layer.NormalizeSwitch = &Settings.Normalize;
    layer.NormalizeAbove0 = &Settings.NormalizeAbove0;
    layer.PeakLevel = &peakLevel;
    layer.UsePeakMax = &Settings.UsePeakMax;
}

void YAnalyzer::AddFurtherLayer(YAnalyzerLayer* layer)
{
    std::lock_guard<std::mutex> guard(displayLock);
    if (std::find(furtherLayers.begin(), furtherLayers.end(), layer) == furtherLayers.end())
        furtherLayers.push_back(layer);
}

YAnalyzer::~YAnalyzer() = default;

void YAnalyzer::Setup(double sampleRate, bool rebuild)
{
    if (!(sampleRate >= 1.0) || !std::isfinite(sampleRate))
        return;
    YOptionalLock hold(settingsLock);
    Settings.Clamp();
    const int32_t n = Settings.SuperResolution ? 2048 : int32_t(1) << Settings.FFTSizePow;
    if (Settings.WindowType != window.WindowType && window.Size > 0)
        GenerateSignalWindow(window, window.Size, Settings.WindowType, false);
    window.WindowType = Settings.WindowType;
    const bool resized = n != fftSize || std::fabs(sampleRate - inputRate) >= 1e-10;
    Setup(sampleRate, n, 20000, Settings.TimeResolution);
    // New frame lengths or rates need new feeds before the next block.
    ApplySettings(rebuild || resized);
}

void YAnalyzer::Setup(double fs, int32_t n, int32_t fMax, double t)
{
    if (!(fs >= 1.0) || !std::isfinite(fs))
        return;
    n = std::clamp(n, int32_t(1) << YAnalyzerSettings::MinFFTSizePow, int32_t(1) << YAnalyzerSettings::MaxFFTSizePow);
    n = int32_t(1) << std::ilogb(double(n));
    t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    inputRate = fs;
    if (fs > 100000.0)
    {
        const int64_t whole = int64_t(std::min(fs, 1e9));
        int64_t d = whole / 50000;
        if (whole >= 150000)
        {
            int64_t power = 1;
            while (power < d)
                power <<= 1;
            d = power;
        }
        if (fs / double(d) < 50000.0)
            d /= 2;
        decimation = int32_t(std::clamp<int64_t>(d, 1, MaxDecimation));
        for (int32_t k = 0; k < SectionCount; ++k)
            inputFilter[k].Design(YBiquad::LowPass, 0.0, 24900.0, double(float(fs)), ButterworthQ[k]);
        rate = fs / decimation;
    }
    else
    {
        decimation = 1;
        rate = fs;
    }
    fft.SetSize(n);
    fftSize = n;

    const int32_t shortest = std::max(std::min(n, int32_t(0.02 * rate)), 1);
    const int32_t length =
        std::clamp(shortest + int32_t((1.0 - t) * (1.0 - t) * double(n - shortest)), shortest, n);
    if (length != window.Size)
        GenerateSignalWindow(window, length, window.WindowType, false);
    windowScale = window.Sum > 0.0f ? 1.0f / window.Sum : 0.0f;

    work.assign(size_t(n), 0.0f);
    magnitudes.assign(size_t(n / 2), 0.0f);
    halfBandScratch.assign(size_t(n), 0.0f);
    decimationScratch.assign(size_t(DecimationChunk), 0.0f);

    binMap.Setup(n, DisplayPoints, rate, 20.0, double(fMax));
    DesignHalfBand(halfBand);
    const float* f = binMap.GetFrequencies();
    for (int32_t j = 0; j < LevelCount; ++j)
        levelBinMaps[j].Setup(n, levelEnd[j] - levelStart[j] + 1, rate / double(1 << j), f[levelStart[j]],
                              f[levelEnd[j]]);
}

void YAnalyzer::DesignHalfBand(YBiquad* sections)
{
    for (int32_t k = 0; k < SectionCount; ++k)
        sections[k].Design(YBiquad::LowPass, 0.0, 1.0, 4.0, ButterworthQ[k]);
}

void YAnalyzer::ApplySettings(bool rebuild)
{
    if (inputRate < 1.0)
        return;
    Settings.Clamp();
    const bool active = Settings.Enabled && Settings.SecondEnabled;
    const bool sonogram = Settings.SonogramEnabled;
    if (active || sonogram)
        ComputePrefilter();
    if (rebuild)
    {
        YOptionalLock hold(settingsLock);
        FeedSettings s;
        s.AveragingTime = Settings.AverageLength;
        s.Overlap = 1.0 - 1.0 / double(int32_t(1) << Settings.OverlapPow);
        s.MultiLevel = Settings.SuperResolution;
        s.LogValues = Settings.LogAveraging;
        for (int32_t k = 0; k < YAnalyzerFeed::SlotCount; ++k)
            s.Kinds[k] = appliedPlots[k] = active && Settings.PlotEnabled[k];
        if (sonogram)
            s.Kinds[0] = true;
        channelModeApplied = Settings.AnalyzerChannelMode;
        // The feeds are set up even while nothing is shown (without accumulators then), so
        // a push never has to size a feed on the audio thread.
        for (YAnalyzerFeed* feed : {&feed0, &feed1})
        {
            SetupFeed(*feed, s);
            ResetFeed(*feed);
        }
        for (FurtherFeed& further : furtherFeeds)
        {
            FeedSettings own = s;
            for (int32_t k = 0; k < YAnalyzerFeed::SlotCount; ++k)
                own.Kinds[k] = further.Slot < 0 || further.Slot == k;
            SetupFeed(*further.Feed, own);
        }
    }
    analysisActive = active;
    sonogramActive = sonogram;
    ShowLayers();
    ApplyDisplaySettings();
}

void YAnalyzer::ShowLayers()
{
    std::lock_guard<std::mutex> guard(displayLock);
    // A plot's second curve shows the second signal of a pair, or the right channel.
    const bool pair = channelModeApplied == 3 || GetSourceCode() >= 3;
    for (int32_t slot = 0; slot < YAnalyzerFeed::SlotCount; ++slot)
    {
        GetCurve(slot, 0).Visible = appliedPlots[slot];
        GetCurve(slot, 1).Visible = appliedPlots[slot] && pair;
    }
    comparisonCurve.Visible = Settings.ComparisonEnable;
    sonogram.Visible = sonogramActive;
    // The sonogram's capture blocks are made here, never on the audio thread.
    if (sonogramActive)
        sonogram.Prepare();
    else
        sonogram.Reset();
}

void YAnalyzer::ApplyDisplaySettings()
{
    std::lock_guard<std::mutex> guard(displayLock);
    displayFloorDb = double(std::min(Settings.ResolutiondB, -1));
    if (labelledFloorDb != Settings.ResolutiondB)
    {
        labelledFloorDb = Settings.ResolutiondB;
        dbScale.SetLinearRange(displayFloorDb, 0.0, 10, YString::Literal("dB"));
        for (YGraphEditor* editor : shownIn)
            ApplyDbAxes(*editor);
    }
    // The first curve of a plot takes colour 0 when a second curve is beside it.
    const bool pair = channelModeApplied == 3 || GetSourceCode() > 2;
    for (int32_t slot = 0; slot < YAnalyzerFeed::SlotCount; ++slot)
    {
        const YAnalyzerCurveStyle& style = Settings.Styles[slot];
        ApplyCurveStyle(GetCurve(slot, 0), style, true, pair ? style.Color0 : style.Color1);
        ApplyCurveStyle(GetCurve(slot, 1), style, false, style.Color1);
    }
    const YAnalyzerCurveStyle& comparisonStyle = Settings.Styles[YAnalyzerSettings::PlotCount];
    ApplyCurveStyle(comparisonCurve, comparisonStyle, false, comparisonStyle.Color1);
    sonogram.AlphaScale = Settings.Alpha * Settings.SonogramAlpha;
}

void YAnalyzer::ApplyCurveStyle(YAnalyzerCurve& curve, const YAnalyzerCurveStyle& style, bool peaks, YColor color)
{
    curve.FillAlpha = style.Fill;
    curve.LineAlpha = style.Line;
    curve.LineWidth = style.LineWidth;
    curve.ShowPeaks = peaks ? &style.Peaks : nullptr;
    curve.ShowColorValues = style.ShowColorValues;
    curve.ShowColorValuesFill = style.ShowColorValuesFill;
    curve.OwnColor = color;
    curve.AlphaScale = Settings.Alpha;
    curve.Rainbow = Settings.RainbowEnabled;
    curve.RainbowAlpha = Settings.RainbowAlpha;
}

void YAnalyzer::RefreshCurves()
{
    std::lock_guard<std::mutex> guard(displayLock);
    peakLevel = 0.0f;
    auto update = [this](YAnalyzerLayer& layer) {
        const float top = layer.Update();
        if (layer.PeakLevel == &peakLevel && top > peakLevel)
            peakLevel = top;
    };
    for (int32_t slot = 0; slot < YAnalyzerFeed::SlotCount; ++slot)
    {
        if (!appliedPlots[slot])
            continue;
        update(GetCurve(slot, 0));
        // Shown second curves are refreshed too, or they would keep stale spectra.
        if (GetCurve(slot, 1).Visible)
            update(GetCurve(slot, 1));
    }
    for (YAnalyzerLayer* layer : furtherLayers)
        if (layer->Visible)
            update(*layer);
    if (comparisonCurve.Visible)
        update(comparisonCurve);
}

void YAnalyzer::ComputePrefilter()
{
    if (Settings.Depth > 1e-10 && prefilterEnvelope.IsConstantAt(0.0))
    {
        prefilterComputed = false;
        return;
    }
    YEnvelopeSegments segments;
    segments.Build(prefilterEnvelope, true, true);
    const double x0 = prefilterEnvelope.MinX;
    const double x1 = prefilterEnvelope.MaxX;
    float* curve = prefilterCurve.data();
    segments.EvalRamp(curve, x0, (x1 - x0) / double(DisplayPoints - 1), DisplayPoints);
    const float k = float(Settings.Depth) * 0.115129255f;
    for (int32_t i = 0; i < DisplayPoints; ++i)
        curve[i] = std::exp(-curve[i] * k);
    prefilterComputed = true;
}

void YAnalyzer::ApplyPrefilter(float* values)
{
    if ((analysisActive || sonogramActive) && prefilterComputed)
        for (int32_t i = 0; i < DisplayPoints; ++i)
            values[i] *= prefilterCurve[size_t(i)];
}

void YAnalyzer::UpdateSmoothing()
{
    YOptionalLock hold(settingsLock);
    const double w = std::min(Settings.Smoothness * 1024.0, 1024.0);
    smootherBank.SetRange(Settings.MinSmoothness * w, w);
}

int32_t YAnalyzer::ClampedFrameCount(double framesPerSecond, double time) const
{
    const double frames = std::floor(time * framesPerSecond);
    const double most = double(MaxRingFloats / std::max<int64_t>(fftSize / 2, 1));
    return int32_t(std::clamp(frames, 1.0, std::max(most, 1.0)));
}

void YAnalyzer::SetupFeed(YAnalyzerFeed& feed, const FeedSettings& s)
{
    if (fftSize < 2)
        return;
    const int32_t n = fftSize;
    const double overlap = std::isfinite(s.Overlap) ? std::clamp(s.Overlap, 0.0, 1.0 - 1.0 / 64.0) : 0.0;
    const double time = std::isfinite(s.AveragingTime) ? std::clamp(s.AveragingTime, 0.0, 30.0) : 0.0;
    feed.Lock.Lock();
    feed.AveragingTime = time;
    feed.Keep = int32_t(double(n) * overlap) & ~3;
    feed.MultiLevel = s.MultiLevel;
    feed.LogValues = s.LogValues;
    const int32_t levels = s.MultiLevel ? LevelCount : 1;
    for (int32_t k = 0; k < YAnalyzerFeed::SlotCount; ++k)
        for (int32_t j = 0; j < levels; ++j)
        {
            std::unique_ptr<YSpectrumAccumulator>& source = feed.SourceSlot(j, k);
            if (!s.Kinds[k])
                source.reset();
            else if (!source)
                source = YSpectrumAccumulator::Create(k);
        }
    for (int32_t j = 0; j < levels; ++j)
    {
        const double fps = (rate / double(1 << j)) / ((1.0 - overlap) * n);
        SetupLevel(feed, j, ClampedFrameCount(fps, time), n, fps);
    }
    for (int32_t j = levels; j < LevelCount; ++j)
        FreeLevel(feed, j);
    feed.Lock.Unlock();
    std::lock_guard<std::mutex> guard(feed.DisplayLock);
    SizeDisplayScratch(feed.DisplayScratch);
}

void YAnalyzer::SetupLevel(YAnalyzerFeed& feed, int32_t j, int32_t frameCount, int32_t n, double fps)
{
    feed.Lock.Lock();
    YAnalyzerFeed::Level& level = feed.Levels[j];
    level.Frame.assign(size_t(n), 0.0f);
    level.Fill = 0;
    std::fill(std::begin(level.HalfBandState), std::end(level.HalfBandState), YBiquadState{});
    for (int32_t k = 0; k < YAnalyzerFeed::SlotCount; ++k)
        if (YSpectrumAccumulator* source = feed.GetSource(j, k))
            source->Setup(frameCount, n, fps);
    feed.Lock.Unlock();
}

void YAnalyzer::FreeLevel(YAnalyzerFeed& feed, int32_t j)
{
    feed.Lock.Lock();
    feed.Levels[j].Frame = {};
    feed.Levels[j].Fill = 0;
    for (int32_t k = 0; k < YAnalyzerFeed::SlotCount; ++k)
        feed.SourceSlot(j, k).reset();
    feed.Lock.Unlock();
}

void YAnalyzer::ResetFeed(YAnalyzerFeed& feed)
{
    feed.Lock.Lock();
    const int32_t levels = feed.MultiLevel ? LevelCount : 1;
    for (int32_t j = 0; j < levels; ++j)
        for (int32_t k = 0; k < YAnalyzerFeed::SlotCount; ++k)
            if (YSpectrumAccumulator* source = feed.GetSource(j, k))
                source->Reset();
    feed.Lock.Unlock();
}

void YAnalyzer::AddFurtherFeed(YAnalyzerFeed* feed, int32_t slot)
{
    furtherFeeds.push_back({feed, slot});
}

void YAnalyzer::PushAudio(const float* const* channels, int32_t count, int32_t channelCount, int32_t feedIndex)
{
    if (count <= 0 || channelCount <= 0 || fftSize < 2)
        return;
    const int32_t g = feedIndex == -1 ? 0 : feedIndex;
    if (g < 0 || g > 1)
        return;
    if (channelCount < 2)
    {
        PushSamples(GetFeed(g), channels[0], count);
        return;
    }
    analysisLock.Lock();
    PushRouted(channels, count, channelCount, feedIndex);
    analysisLock.Unlock();
}

void YAnalyzer::PushRouted(const float* const* channels, int32_t count, int32_t channelCount, int32_t feedIndex)
{
    YAnalyzerFeed& target = GetFeed(feedIndex == -1 ? 0 : feedIndex);
    switch (channelModeApplied)
    {
    case 0:
        PushSamples(target, channels[0], count);
        break;
    case 1:
        PushSamples(target, channels[1], count);
        break;
    case 3:
        if (feedIndex == -1)
        {
            PushSamples(feed0, channels[0], count);
            PushSamples(feed1, channels[1], count);
            break;
        }
        [[fallthrough]];
    default:
        PushMixed(channels, count, channelCount, target);
        break;
    }
}

void YAnalyzer::PushMixed(const float* const* channels, int32_t count, int32_t channelCount, YAnalyzerFeed& feed)
{
    // The mix is built in pieces on the stack, whatever the block length.
    constexpr int32_t Piece = 1024;
    float mix[Piece];
    for (int32_t done = 0; done < count; done += Piece)
    {
        const int32_t n = std::min(Piece, count - done);
        if (channelCount == 2)
        {
            std::fill(mix, mix + n, 0.0f);
            AddScaled(mix, channels[0] + done, n, 0.5f);
            AddScaled(mix, channels[1] + done, n, 0.5f);
        }
        else
        {
            std::fill(mix, mix + n, 0.0f);
            const float k = 1.0f / float(channelCount);
            for (int32_t c = 0; c < channelCount; ++c)
                AddScaled(mix, channels[c] + done, n, k);
        }
        PushSamples(feed, mix, n);
    }
}

void YAnalyzer::PushSamples(YAnalyzerFeed& feed, const float* x, int32_t count)
{
    if (count <= 0 || fftSize < 2)
        return;
    if (decimation <= 1)
    {
        AppendToLevel(feed, 0, x, count);
        return;
    }
    float* scratch = decimationScratch.data();
    for (int32_t done = 0; done < count; done += DecimationChunk)
    {
        const int32_t n = std::min(DecimationChunk, count - done);
        ProcessBiquadCascade(inputFilter, feed.InputState, SectionCount, x + done, scratch, n, false);
        const int32_t kept = n / decimation;
        for (int32_t i = 0; i < kept; ++i)
            scratch[i] = scratch[i * decimation];
        AppendToLevel(feed, 0, scratch, kept);
    }
}

void YAnalyzer::AppendToLevel(YAnalyzerFeed& feed, int32_t j, const float* samples, int32_t count)
{
    feed.Lock.Lock();
    if (int32_t(feed.Levels[0].Frame.size()) != fftSize)
    {
        // Only a feed that ApplySettings never saw gets here.
        SetupFeed(feed, FeedSettings{});
        ResetFeed(feed);
    }
    YAnalyzerFeed::Level& level = feed.Levels[j];
    while (count > 0)
    {
        const int32_t n = std::min(count, fftSize - level.Fill);
        std::memcpy(level.Frame.data() + level.Fill, samples, size_t(n) * sizeof(float));
        level.Fill += n;
        samples += n;
        count -= n;
        if (level.Fill >= fftSize)
            ProcessLevelFrame(feed, j);
    }
    feed.Lock.Unlock();
}

void YAnalyzer::ProcessLevelFrame(YAnalyzerFeed& feed, int32_t j)
{
    const int32_t n = fftSize;
    feed.Lock.Lock();
    YAnalyzerFeed::Level& level = feed.Levels[j];
    if (int32_t(level.Frame.size()) != n)
    {
        feed.Lock.Unlock();
        return;
    }
    float* frame = level.Frame.data();
    if (j < LevelCount - 1 && feed.MultiLevel && int32_t(feed.Levels[j + 1].Frame.size()) == n)
    {
        YAnalyzerFeed::Level& next = feed.Levels[j + 1];
        const float* fresh = frame + feed.Keep;
        int32_t remaining = n - feed.Keep;
        while (remaining > 0)
        {
            const int32_t piece = std::min(remaining, 2 * (n - next.Fill));
            ProcessBiquadCascade(halfBand, level.HalfBandState, SectionCount, fresh, halfBandScratch.data(), piece,
                                 false);
            const int32_t outputs = (piece + 1) / 2;
            GatherStrided(next.Frame.data() + next.Fill, halfBandScratch.data(), outputs, 2);
            next.Fill += outputs;
            fresh += piece;
            remaining -= piece;
            if (next.Fill >= n)
                ProcessLevelFrame(feed, j + 1);
        }
    }
    const int32_t length = std::min(window.Size, n);
    const float* w = window.Data.GetData();
    float* spectrum = work.data();
    YVector::Multiply(frame, w, spectrum, length);
    std::fill(spectrum + length, spectrum + n, 0.0f);
    fft.Forward(spectrum);
    ProcessSpectrum(feed, spectrum, j);
    std::memmove(frame, frame + (n - feed.Keep), size_t(feed.Keep) * sizeof(float));
    level.Fill = feed.Keep;
    if (j == 0)
        feed.NotifyListeners();
    feed.Lock.Unlock();
}

void YAnalyzer::ProcessSpectrum(YAnalyzerFeed& feed, float* s, int32_t j)
{
    const int32_t k = fftSize / 2;
    float* m = magnitudes.data();
    s[1] = 0.0f;
    SpectrumMagnitudes(s, m, k, windowScale);
    const double p = Settings.PeakDetection;
    if (p > 1e-10 && fftSize > 9)
    {
        const float top = *std::max_element(m, m + k);
        const float threshold = float(top * std::pow(10.0, Settings.PeakDetectionThreshold / 20.0));
        const float g = float(std::exp2(-19.931568569324174 * p));
        const int32_t last = std::max(5, k) - 3;
        // Every bin that is not a peak (rising over two bins on both sides, above the
        // threshold) is lowered.
        int32_t from = 0;
        for (int32_t i = 2; i <= last; ++i)
        {
            const bool peak = m[i] > threshold && m[i] > m[i - 1] && m[i] > m[i + 1] && m[i - 1] > m[i - 2] &&
                              m[i + 1] > m[i + 2];
            if (!peak)
                continue;
            for (int32_t b = from; b < i; ++b)
                m[b] *= g;
            from = i + 1;
        }
        for (int32_t b = from; b < k; ++b)
            m[b] *= g;
    }
    if (feed.LogValues)
        LogAboveFloor(m, k);
    for (int32_t slot = 0; slot < YAnalyzerFeed::SlotCount; ++slot)
        if (YSpectrumAccumulator* source = feed.GetSource(j, slot))
            source->Add(m);
}

int32_t YAnalyzer::GetSourceCode() const
{
    static constexpr int32_t InputOutputCodes[6] = {0, 1, 3, 3, 3, 3};
    static constexpr int32_t SideChainCodes[6] = {1, 2, 5, 1, 1, 1};
    const bool io = (Options & InputOutputSources) != 0;
    const bool side = (Options & SideChainSource) != 0;
    const int32_t source = std::clamp(Settings.Source, 0, YAnalyzerSettings::MaxSource);
    if (io && side)
        return source;
    if (io)
        return InputOutputCodes[source];
    if (side)
        return SideChainCodes[source];
    return -1;
}

int32_t YAnalyzer::GetRoutingIndex() const
{
    const int32_t code = GetSourceCode();
    return code < 0 ? 1 : code;
}

bool YAnalyzer::CaptureAllowed(bool forInputs) const
{
    const bool shown = Settings.EnableWhenHidden || (attachedEditors > 0 && !Settings.Freeze);
    const bool working = analysisActive || sonogramActive || (forInputs && Settings.EnableWhenHidden);
    return shown && working;
}

void YAnalyzer::CaptureInputs(const float* const* inputs, const float* const* sideChain, int32_t count,
                              int32_t channelCount)
{
    if (!CaptureAllowed(true))
        return;
    analysisLock.Lock();
    RouteInputs(inputs, sideChain, count, channelCount);
    analysisLock.Unlock();
}

void YAnalyzer::CaptureOutputs(const float* const* outputs, int32_t count, int32_t channelCount)
{
    if (!CaptureAllowed(false))
        return;
    analysisLock.Lock();
    RouteOutputs(outputs, count, channelCount);
    analysisLock.Unlock();
}

void YAnalyzer::FeedTap(const float* const* first, const float* const* second, const float* const* third,
                        int32_t sampleCount, int32_t channelCount)
{
    if (!CaptureAllowed(true) || Settings.Source < 0 || Settings.Source > YAnalyzerSettings::MaxSource)
        return;
    YTryLock lock(&analysisLock);
    if (!lock.IsHeld())
        return;
    RouteInputs(first, second, sampleCount, channelCount);
    RouteOutputs(third, sampleCount, channelCount);
    fedSinceRefresh.store(true, std::memory_order_release);
}

void YAnalyzer::AnalyzeBlock(const float* const* channels, int32_t channelCount, int32_t sampleCount, int32_t curve)
{
    PushAudio(channels, sampleCount, channelCount, curve);
}

void YAnalyzer::RouteInputs(const float* const* inputs, const float* const* sideChain, int32_t count,
                            int32_t channelCount)
{
    switch (GetSourceCode())
    {
    case 0:
        AnalyzeBlock(inputs, channelCount, count, -1);
        break;
    case 2:
        AnalyzeBlock(sideChain, channelCount, count, -1);
        break;
    case 3:
        AnalyzeBlock(inputs, channelCount, count, 0);
        break;
    case 4:
        AnalyzeBlock(inputs, channelCount, count, 0);
        AnalyzeBlock(sideChain, channelCount, count, 1);
        break;
    case 5:
        AnalyzeBlock(sideChain, channelCount, count, 1);
        break;
    default:
        break;
    }
}

void YAnalyzer::RouteOutputs(const float* const* outputs, int32_t count, int32_t channelCount)
{
    switch (GetSourceCode())
    {
    case -1:
    case 1:
        AnalyzeBlock(outputs, channelCount, count, -1);
        break;
    case 3:
        AnalyzeBlock(outputs, channelCount, count, 1);
        break;
    case 5:
        AnalyzeBlock(outputs, channelCount, count, 0);
        break;
    default:
        break;
    }
}
