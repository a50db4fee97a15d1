#include "dsp/YLevelSource.h"

#include "core/YNumberTexts.h"
#include "dsp/YMeters.h"
#include "platform/YVector.h"

#include <algorithm>
#include <atomic>
#include <cmath>

void YLevelSource::Setup(int32_t channels, double rate)
{
    channelCount = channels;
    sampleRate = rate;
    main.SetRate(rate);
    main.ReleaseHistoryIfWritten();
    fill = 0;
    inputPointers.Resize(channels);
    inputBuffers.Resize(channels);
    periodPointers.Resize(channels);
    periodBuffers.Resize(channels);
}

void YLevelSource::PrepareBlocks(int32_t length)
{
    for (int32_t c = 0; c < channelCount; ++c)
    {
        if (inputBuffers[c].GetCount() < length)
            inputBuffers[c].Resize(length);
        if (periodBuffers[c].GetCount() < OwnerPeriod())
            periodBuffers[c].Resize(OwnerPeriod());
    }
}

void YLevelSource::Reset()
{
    main.Reset(Floor);
}

void YLevelSource::ClearHistory()
{
    main.ClearHistory(Floor);
}

void YLevelSource::SetWritePosition(int32_t position)
{
    fill = 0;
    main.SetWritePosition(position);
}

int32_t YLevelSource::OwnerPeriod() const
{
    return owner ? std::max(owner->SamplesPerPixel, 1) : 1;
}

void YLevelSource::SetInput(int32_t channel, const float* samples, int32_t count)
{
    if (channel < 0 || channel >= channelCount)
        return;
    YAlignedBuffer& buffer = inputBuffers[channel];
    if (buffer.GetCount() < count)
        buffer.Resize(count);
    inputPointers[channel] = samples ? buffer.GetData() : nullptr;
    if (channel == 0)
        ownerPeriod = OwnerPeriod();
    if (samples)
        YVector::Copy(samples, buffer.GetData(), count);
    if (channel == channelCount - 1)
        ProcessBlock(inputPointers.GetData(), count, channelCount);
}

void YLevelSource::ProcessBlock(const float* const* inputs, int32_t count, int32_t channels)
{
    if (main.GetHistoryLength() < 1)
    {
        AnalyseBlock(inputs, count, channels);
        return;
    }
    channels = std::min(channels, channelCount);
    const int32_t period = OwnerPeriod();
    for (int32_t c = 0; c < channels; ++c)
    {
        if (periodBuffers[c].GetCount() < period)
            periodBuffers[c].Resize(period);
        periodPointers[c] = periodBuffers[c].GetData();
        inputPointers[c] = inputs ? inputs[c] : nullptr;
    }
    for (int32_t done = 0; done < count;)
    {
        const int32_t a = std::max(std::min(count - done, period - fill), 1);
        if (a == period && fill == 0)
        {
            AnalyseBlock(inputPointers.GetData(), period, channels);
            PushHistory();
        }
        else
        {
            for (int32_t c = 0; c < channels; ++c)
            {
                if (inputPointers[c])
                    YVector::Copy(inputPointers[c], periodPointers[c] + fill, a);
                else
                    YVector::Set(Floor, periodPointers[c] + fill, a);
            }
            fill += a;
            if (fill >= period)
            {
                AnalyseBlock(periodPointers.GetData(), period, channels);
                PushHistory();
                fill = 0;
            }
        }
        for (int32_t c = 0; c < channels; ++c)
            if (inputPointers[c])
                inputPointers[c] += a;
        done += a;
    }
}

YString YLevelSource::GetValueText(double value, bool withUnit) const
{
    return withUnit ? FormatGainDb(value) : FormatGainDbNoUnit(value);
}

void YLevelSource::SetHistoryLength(int32_t length)
{
    main.SetHistoryLength(length, IsGraphStatic(), Floor);
}

bool YLevelSource::IsGraphStatic() const
{
    return owner && owner->TimeGraphStatic;
}

double YLevelSource::GetLevel() const
{
    return std::sqrt(main.LevelSquared);
}

int32_t YLevelSource::CopyHistory(YAlignedBuffer& out) const
{
    return CopyRing(main, out);
}

int32_t YLevelSource::CopySecondHistory(YAlignedBuffer& out) const
{
    out.Resize(0);
    return 0;
}

int32_t YLevelSource::CopyRing(const YSmoothingFilter& statistics, YAlignedBuffer& out) const
{
    // The processing writes the ring meanwhile: each value is read whole.
    const int32_t length = statistics.GetHistoryLength();
    out.Resize(length);
    float* ring = const_cast<float*>(statistics.History.GetData());
    for (int32_t i = 0; i < length; ++i)
        out.GetData()[i] = std::atomic_ref<float>(ring[i]).load(std::memory_order_relaxed);
    if (IsGraphStatic())
    {
        owner->StaticWritePosition = statistics.WriteIndex;
        return 0;
    }
    return statistics.WriteIndex;
}

double YLevelSource::SetLevel(double value, int32_t)
{
    main.LevelSquared = value * value;
    main.Maximum = std::max<double>(main.Maximum, value);
    return main.LevelSquared;
}

void YLevelSource::PushHistory()
{
    main.Push(float(MapHistoryValue(GetLevel())));
}

void YChannelLevelSource::Setup(int32_t channels, double rate)
{
    YLevelSource::Setup(channels, rate);
    channelRecords.Resize(channels);
    for (YSmoothingFilter& record : channelRecords)
    {
        record.SetRate(rate);
        record.ReleaseHistoryIfWritten();
    }
}

void YChannelLevelSource::Reset()
{
    YLevelSource::Reset();
    for (YSmoothingFilter& record : channelRecords)
        record.Reset(Floor);
}

void YChannelLevelSource::ClearHistory()
{
    YLevelSource::ClearHistory();
    for (YSmoothingFilter& record : channelRecords)
        record.ClearHistory(Floor);
}

void YChannelLevelSource::SetWritePosition(int32_t position)
{
    YLevelSource::SetWritePosition(position);
    for (YSmoothingFilter& record : channelRecords)
        record.SetWritePosition(position);
}

double YChannelLevelSource::GetPeak() const
{
    double peak = 0.0;
    for (int32_t c = 0; c < channelRecords.GetCount(); ++c)
        peak = std::max(peak, GetChannelPeak(c));
    return peak;
}

double YChannelLevelSource::GetChannelLevel(int32_t channel) const
{
    return std::sqrt(channelRecords[channel].LevelSquared);
}

void YChannelLevelSource::AnalyseBlock(const float* const* inputs, int32_t count, int32_t channels)
{
    double loudest = 0.0;
    channels = std::min(channels, channelRecords.GetCount());
    for (int32_t c = 0; c < channels; ++c)
    {
        const double peak = GetChannelBlockPeak(c, inputs ? inputs[c] : nullptr, count);
        SetChannelLevel(c, peak, count);
        loudest = c == 0 ? peak : std::max(loudest, peak);
    }
    SetLevel(loudest, count);
}

double YChannelLevelSource::GetChannelBlockPeak(int32_t, const float* samples, int32_t count)
{
    if (count <= 0)
        return 0.0;
    return samples ? YVector::MaxAbs(samples, count) : Floor;
}

double YChannelLevelSource::SetChannelLevel(int32_t channel, double value, int32_t)
{
    channelRecords[channel].LevelSquared = value * value;
    main.Maximum = std::max<double>(main.Maximum, value);
    return value * value;
}
