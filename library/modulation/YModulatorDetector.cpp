#include "modulation/YModulatorDetector.h"

#include <algorithm>
#include <cmath>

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
    filter.Enabled = true;
    filter.MinF = bandMinimum;
    filter.MaxF = bandMaximum;
    filter.Resonance = bandQ;
    filter.MaxQ = bandQ;
    filter.Setup(rate);
    filter.SetSampleRate(rate);
    const size_t count = size_t(std::clamp(channelCount, 0, MaxChannels));
    channelStates.resize(count);
    for (YSideChainFilter::ChannelState& state : channelStates)
    {
        filter.PrepareChannel(state);
        filter.ResetChannel(state);
    }
    filtered.Resize(int32_t(std::max<size_t>(count, 1)) * ChunkLength);
    transient.Setup(rate > 0 ? rate : 44100.0);
}

void YModulatorDetector::ApplySettings(const YDetectorSettings& settings, int32_t delaySamples)
{
    level.Setup(settings);
    settings.ApplyTo(level, levelChannel);
    delay.SetLength(delaySamples);
}

void YModulatorDetector::SetBandPass(double minimum, double maximum, double q)
{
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
    const int32_t used = std::min(channels, GetChannelCount());
    const bool active = filter.IsActive();
    for (int32_t c = 0; c < used; ++c)
    {
        const float* source = inputs[c] + offset;
        if (!active)
        {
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
