#include "dsp/YMeters.h"

#include "core/YScopedLock.h"
#include "core/YTextConversions.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "dsp/YGraphLayerOwner.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeterControls.h"
#include "dsp/YMeterDisplay.h"
#include "dsp/YPitchDetector.h"
#include "graphics/YControlInterface.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr double Tiny = 1e-10;

bool IsAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
} // namespace

YMeters::YMeters()
{
    KeptSettings.SetName(YString::Literal("Meters"));
}

// The registered items go before the guide layers, the cursor and the detector that
// they may refer to.
YMeters::~YMeters()
{
    DetachPanel();
    layers.clear();
    displays.clear();
    sources.clear();
}

YLevelSource& YMeters::AddSource(std::unique_ptr<YLevelSource> source)
{
    source->SetOwner(this);
    sources.push_back(std::move(source));
    return *sources.back();
}

YMeterDisplay& YMeters::AddMeter(std::unique_ptr<YMeterDisplay> display)
{
    display->Owner = this;
    displays.push_back(std::move(display));
    YMeterDisplay& added = *displays.back();
    added.SetChannelLimit(ChannelCount);
    if (meterPanel && controls)
        if (YControlInterface* control = added.CreateControl(*meterPanel))
            controls->AppendToPanel(*meterPanel, *control);
    return added;
}

YMeterSettings& YMeters::AddTimeGraphLayer(std::unique_ptr<YMeterSettings> layer)
{
    layer->Owner = this;
    layers.push_back(std::move(layer));
    return *layers.back();
}

void YMeters::AttachPanel(YControlInterface& panel, YMeterControls& meterControls)
{
    DetachPanel();
    meterPanel = &panel;
    controls = &meterControls;
    for (const std::unique_ptr<YMeterDisplay>& display : displays)
        if (YControlInterface* control = display->CreateControl(panel))
            controls->AppendToPanel(panel, *control);
}

void YMeters::DetachPanel()
{
    for (const std::unique_ptr<YMeterDisplay>& display : displays)
    {
        if (controls && display->GetControl())
            controls->ReleaseControl(*display->GetControl());
        display->ReleaseControls();
    }
    meterPanel = nullptr;
    controls = nullptr;
    View = nullptr;
    StyleControl = nullptr;
    RepaintTargets = {};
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
    if (rate >= 1)
    {
        for (const std::unique_ptr<YLevelSource>& source : sources)
        {
            source->Setup(ChannelCount, rate);
            source->PrepareBlocks(FeedPieceLength);
        }
        for (const std::unique_ptr<YMeterDisplay>& display : displays)
            display->SetChannelLimit(ChannelCount);
        for (const std::unique_ptr<YMeterSettings>& layer : layers)
            layer->SetChannelLimit(ChannelCount);
    }
    SetupPitchDetector();
    InvalidateTargets();
}

void YMeters::Reset()
{
    {
        YScopedLock guard(Lock);
        for (const std::unique_ptr<YLevelSource>& source : sources)
            source->Reset();
        for (const std::unique_ptr<YMeterDisplay>& display : displays)
            display->Reset();
    }
    InvalidateTargets();
}

void YMeters::AttachTimeGraph(YGraphLayerOwner& editor)
{
    for (const std::unique_ptr<YMeterSettings>& layer : layers)
        layer->AttachView(editor);
    for (YGraphLayer* marker : markers)
        editor.AddGraph(marker);
    for (YGuideLineLayer& line : GuideLayers.lines)
        editor.AddGraph(&line);
    editor.AddGraph(&TimeCursor);
}

void YMeters::Update()
{
    if (SampleRate < 1)
        return;
    if (View && controls)
        ViewVisible = controls->IsShownWithExtent(*View);
    if (!Active || !Enabled || !ViewVisible)
        return;
    if (!View || IsTimeGraphMode())
        for (const std::unique_ptr<YMeterSettings>& layer : layers)
            layer->UpdateView();
    if (!View || !IsTimeGraphMode())
        for (const std::unique_ptr<YMeterDisplay>& display : displays)
            display->UpdateView();
    InvalidateTargets();
}

bool YMeters::IsTimeGraphItemShown(const YMeterSettings& display) const
{
    return Active && Enabled && ViewVisible && !(IsTimeGraphMode() && View) && display.Shown;
}

bool YMeters::IsTimeGraphItemProcessed(const YMeterSettings& layer) const
{
    if (!Active || !Enabled || !ViewVisible)
        return false;
    if (ProcessHiddenGraphs)
        return true;
    if (View && !IsTimeGraphMode())
        return false;
    return layer.Shown && layer.Visible;
}

void YMeters::InvalidateTargets()
{
    for (YControlInterface* target : RepaintTargets)
        if (target)
            target->Invalidate();
}

void YMeters::Store(YStoreContext& context)
{
    if (!Active)
    {
        if (context.IsSaving())
        {
            // The node keeps its own name, so that the next load finds it again.
            const YString name = context.Node->GetName();
            context.Node->Assign(KeptSettings);
            context.Node->SetName(name);
        }
        else
        {
            KeptSettings.Assign(*context.Node);
            SettingsPending = true;
        }
        return;
    }
    const double seconds = YStoreDouble(context, "SecondsPerPixel", SecondsPerPixel, 0.005);
    if (context.IsLoading())
        SecondsPerPixel = std::isfinite(seconds) && seconds > 0 ? std::min(seconds, 10.0) : 0.005;
    if (OptionalKeys & StoreDetectSecondsPerPixel)
        DetectSecondsPerPixel = YStoreBool(context, "DetectSecondsPerPixel", DetectSecondsPerPixel, false);
    if (OptionalKeys & StoreTempoSyncValue)
        TempoSyncValue = YStoreInt(context, "TempoSyncValue", TempoSyncValue, 0);
    if (View && (StoredItems & StoreMode))
        *mode = YStoreBool(context, "Mode", *mode, false);
    Enabled = YStoreBool(context, "Enabled", Enabled, true);
    if (StoreTimeGraphStatic)
        TimeGraphStatic = YStoreBool(context, "TimeGraphStatic", TimeGraphStatic, true);
    ProcessHiddenGraphs = YStoreBool(context, "ProcessHiddenGraphs", ProcessHiddenGraphs, false);
    StoreGuides(context);
    for (const std::unique_ptr<YMeterDisplay>& display : displays)
        StoreItem(context, *display, 'M', false);
    for (const std::unique_ptr<YMeterSettings>& layer : layers)
        StoreItem(context, *layer, 'T', true);
}

void YMeters::StoreGuides(YStoreContext& context)
{
    for (size_t k = 0; k < Guides.size(); ++k)
    {
        const std::string key = "Guide" + std::to_string(k);
        if (context.IsSaving())
        {
            if (std::fabs(Guides[k] - 1.0) >= Tiny)
                context.Node->SetAttribute(YHashedString(key.c_str()), YVariant(Guides[k]));
            continue;
        }
        double value = 1.0;
        if (const YDataNode* item = context.Node->FindSubItem(YString(key.c_str())))
            value = TextToDouble(item->GetRequiredAttribute(YHashedString("value")).ToText());
        else if (const YVariant* stored = YFindStoredValue(context, key.c_str()))
            value = TextToDouble(stored->ToText());
        Guides[k] = std::isfinite(value) ? value : 1.0;
    }
}

YString YMeters::GetItemKey(const YString& name, char suffix)
{
    YString key;
    for (int32_t i = 0; i < name.GetLength(); ++i)
        if (IsAsciiLetterOrDigit(name[i]))
            key += name[i];
    key += char16_t(suffix);
    return key;
}

void YMeters::StoreItem(YStoreContext& context, YMeterSettings& item, char suffix, bool isLayer)
{
    const YString key = GetItemKey(item.Name, suffix);
    if (context.IsLoading() && !context.Node->FindSubItem(key))
    {
        if (isLayer)
            item.RestoreDefaults();
        return;
    }
    context.StoreNested(key, [&item](YStoreContext& nested) { item.Store(nested); });
}

int32_t YMeters::GetPitchFrameSize(double rate)
{
    const double n = std::nearbyint(rate * 4096.0 / 48000.0);
    if (!(n >= 3))
        return n > 0 ? int32_t(n) : 0;
    double p = 4;
    while (p < n && p < 1073741824.0)
        p *= 2;
    return int32_t(std::fabs(p - n) < std::fabs(p / 2 - n) ? p : p / 2);
}

void YMeters::SetupPitchDetector()
{
    if (!(OptionalKeys & StoreDetectSecondsPerPixel) || !PitchDetector)
        return;
    YPitchDetector& d = *PitchDetector;
    YPitchState& pitch = d.Pitch;
    if (std::fabs(pitch.StabilityTime - 0.001) >= Tiny)
    {
        pitch.StabilityTime = 0.001;
        YPitchDetector::GetFrameRate(pitch);
    }
    if (d.Overlap != 0.8)
    {
        d.Overlap = 0.8;
        if (d.FrameSize > 0)
            d.Setup();
    }
    if (pitch.Speed != 0.75)
    {
        pitch.Speed = 0.75;
        YPitchDetector::UpdateSmoothing(pitch);
    }
    pitch.MinimumFrequency = 20.0;
    pitch.LevelThreshold = 0.001;
    pitch.SampleRate = SampleRate;
    if (SampleRate < 1)
        return;
    const int32_t size = GetPitchFrameSize(SampleRate);
    if (size != d.FrameSize)
    {
        d.FrameSize = size;
        d.Setup();
    }
    YPitchDetector::Process(pitch, d.Overlap, SampleRate, d.FrameSize);
    d.Reset();
}
