#include "modulation/YModulatorPart.h"

#include <algorithm>

void YModulatorPart::Attach(YMeters* owner)
{
    meters = owner;
}

void YModulatorPart::Forget()
{
    meters = nullptr;
}

void YModulatorPart::FeedBlock(int32_t channel, const float* samples, int32_t count)
{
    if (IsFed())
        source->SetInput(channel, samples, count);
}

void YModulatorPart::FeedConstant(int32_t channel, double value, int32_t count)
{
    if (!IsFed())
        return;
    float piece[PieceLength];
    std::fill(piece, piece + PieceLength, static_cast<float>(value));
    for (int32_t done = 0; done < count; done += PieceLength)
        source->SetInput(channel, piece, std::min(PieceLength, count - done));
}

void YModulatorPart::FeedChannels(const float* const* channels, int32_t count, int32_t channelCount)
{
    if (IsFed())
        source->ProcessBlock(channels, count, std::min(channelCount, ChannelLimit));
}
