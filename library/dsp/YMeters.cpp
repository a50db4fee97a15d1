#include "dsp/YMeters.h"

#include "core/YScopedLock.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeterSettings.h"

#include <algorithm>
#include <cmath>

YMeters::YMeters() = default;
YMeters::~YMeters() = default;

YLevelSource& YMeters::AddSource(std::unique_ptr<YLevelSource> source)
{
    source->SetOwner(this);
    sources.push_back(std::move(source));
    return *sources.back();
}

YMeterSettings& YMeters::AddDisplay(std::unique_ptr<YMeterSettings> display)
{
    display->Owner = this;
    displays.push_back(std::move(display));
    return *displays.back();
}

YMeterSettings& YMeters::AddTimeGraphLayer(std::unique_ptr<YMeterSettings> layer)
{
    layer->Owner = this;
    layers.push_back(std::move(layer));
    return *layers.back();
}

void YMeters::SetChannels(int32_t channels, double rate)
{
    ChannelCount = std::min(channels, MaxChannels);
    FirstChannel = std::max(0, std::min(FirstChannel, channels - MaxChannels));
    SetSampleRate(rate);
}

void YMeters::SetSampleRate(double rate)
{
    SampleRate = rate;
    const double step = std::nearbyint(SecondsPerPixel * rate);
    SamplesPerPixel = step < 2 ? 1 : int32_t(std::min(step, 1e9));
    if (rate < 1)
        return;
    for (const std::unique_ptr<YLevelSource>& source : sources)
    {
        source->Setup(ChannelCount, rate);
        source->PrepareBlocks(FeedPieceLength);
    }
}

void YMeters::Reset()
{
    YScopedLock guard(Lock);
    for (const std::unique_ptr<YLevelSource>& source : sources)
        source->Reset();
}

void YMeters::Update()
{
    if (SampleRate < 1 || !Active || !Enabled || !ViewVisible)
        return;
    if (!ViewAttached || Mode)
        for (const std::unique_ptr<YMeterSettings>& layer : layers)
            layer->UpdateView();
    if (!ViewAttached || !Mode)
        for (const std::unique_ptr<YMeterSettings>& display : displays)
            display->UpdateView();
}

bool YMeters::IsTimeGraphItemShown(const YMeterSettings& display) const
{
    return Active && Enabled && ViewVisible && !(Mode && ViewAttached) && display.Shown;
}

bool YMeters::IsTimeGraphItemProcessed(const YMeterSettings& layer) const
{
    if (!Active || !Enabled || !ViewVisible)
        return false;
    if (ProcessHiddenGraphs)
        return true;
    if (ViewAttached && !Mode)
        return false;
    return layer.Shown && layer.Visible;
}
