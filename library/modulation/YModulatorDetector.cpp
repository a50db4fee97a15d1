/*
 * Turns a modulator's input into smoothed, delayed levels: FilterChunk band-passes the channels,
 * the caller forms levels from the result, and DetectLevels works on these in place. Settings and
 * their effect are kept apart, so after Store or ResetSettings both UpdateSideChainFilters and
 * ApplySettings have to run. The band limits live in members beside the filter's own fields, which
 * lets them survive a load of the filter.
 */
#include "modulation/YModulatorDetector.h"

#include "data/YDataNode.h"
#include "data/YStoreContext.h"

#include <algorithm>
#include <cmath>

namespace
{
// A drawn curve is stored only while its shape uses it.
void StoreCurve(YStoreContext& context, const char* name, int32_t shape, YEnvelope& curve)
{
    if (shape < YShapeCustom)
        return;
    YStoreContext nested = context.Nested(context.Node->GetOrAddSubItem(YString::FromUtf8(name)));
    curve.Store(nested, true);
}
}

YModulatorDetector::YModulatorDetector(double rate, int32_t channelCount)
{
    filter.Init(this);
    filter.Enabled = true;
    work.Resize(ChunkLength);
    transientWork.Resize(ChunkLength);
    Setup(rate, channelCount);
}

void YModulatorDetector::Setup(double rate, int32_t channelCount)
{
    sampleRate = rate;
    level.Reset(levelChannel);
    // A count of 40 becomes 32 and a negative one 0; even then the filtered buffer below keeps
    // room for one chunk.
    const size_t count = size_t(std::clamp(channelCount, 0, MaxChannels));
    channelStates.resize(count);
    // Needs the resized channel states, since it prepares each of them for the new design; the
    // loop after it then clears their history.
    UpdateSideChainFilters();
    for (YSideChainFilter::ChannelState& state : channelStates)
        filter.ResetChannel(state);
    filtered.Resize(int32_t(std::max<size_t>(count, 1)) * ChunkLength);
    transient.Setup(rate > 0 ? rate : 44100.0);
}

void YModulatorDetector::ApplySettings(int32_t delaySamples)
{
    level.Setup(settings);
    settings.ApplyTo(level, levelChannel);
    delay.SetLength(delaySamples);
}

void YModulatorDetector::Store(YStoreContext& context)
{
    settings.Store(context);
    // The shapes tested here were loaded by the line above, so the settings have to come first.
    StoreCurve(context, "CustomAttackShape", settings.AttackMode, level.GetAttackCurve());
    StoreCurve(context, "CustomReleaseShape", settings.ReleaseMode, level.GetReleaseCurve());
    filter.Store(context, true);
}

void YModulatorDetector::ResetSettings()
{
    settings.Reset();
    level.ClearEnvelopes();
    filter.YSideChainFilterSettings::Reset();
}

void YModulatorDetector::UpdateSideChainFilters()
{
    // The band-pass is always on, at the limits the modulator's parameters last gave.
    filter.Enabled = true;
    filter.MinF = bandMinimum;
    filter.MaxF = bandMaximum;
    filter.Resonance = bandQ;
    filter.MaxQ = bandQ;
    filter.Setup(sampleRate);
    filter.SetSampleRate(sampleRate);
    // Designed here, off the audio thread, and not by the first block that needs it.
    if (filter.EqEnabled)
        filter.UpdateEqualizer();
    for (YSideChainFilter::ChannelState& state : channelStates)
        filter.PrepareChannel(state);
}

void YModulatorDetector::SetBandPass(double minimum, double maximum, double q)
{
    // Compared with the last accepted values, so small steps add up: after two moves of 0.6e-10
    // the second one triggers the new design.
    if (std::abs(minimum - bandMinimum) < 1e-10 && std::abs(maximum - bandMaximum) < 1e-10 &&
        std::abs(q - bandQ) < 1e-10)
        return;
    bandMinimum = minimum;
    bandMaximum = maximum;
    bandQ = q;
    filter.MinF = minimum;
    filter.MaxF = maximum;
    filter.Resonance = q;
    filter.MaxQ = q;
    filter.SetSampleRate(sampleRate);
}

int32_t YModulatorDetector::FilterChunk(const float* const* inputs, int32_t offset, int32_t n, int32_t channels,
                                        const float** out)
{
    // Entries of out beyond the returned count are not written. n must not exceed ChunkLength,
    // because the channels' blocks lie back to back: channel 1 starts at sample 1024.
    const int32_t used = std::min(channels, GetChannelCount());
    const bool active = filter.IsActive();
    for (int32_t c = 0; c < used; ++c)
    {
        const float* source = inputs[c] + offset;
        if (!active)
        {
            // No copy is made here, so the result lives only as long as the caller's input.
            out[c] = source;
            continue;
        }
        float* destination = filtered.GetData() + c * ChunkLength;
        filter.Process(channelStates[size_t(c)], source, destination, n, false);
        out[c] = destination;
    }
    return used;
}

void YModulatorDetector::DetectLevels(float* levels, int32_t n)
{
    level.ProcessBlock(levelChannel, levels, n);
    delay.ProcessInPlace(levels, n);
}
