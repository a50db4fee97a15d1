#include "modulation/YModulatorPart.h"

#include <algorithm>

YModulatorPart::YModulatorPart(std::unique_ptr<YLevelSource> made, const YString& displayName,
                               const YString& layerName, bool withDisplay)
    : ownedSource(std::move(made)), source(ownedSource.get())
{
    if (withDisplay)
        ownedDisplay = std::make_unique<YLevelDisplay>(displayName, source);
    ownedLayer = std::make_unique<YLevelDisplayLayer>(layerName, source);
    display = ownedDisplay.get();
    layer = ownedLayer.get();
}

void YModulatorPart::Attach(YMeters* owner)
{
    if (!owner || meters || !ownedSource)
        return;
    owner->AddSource(std::move(ownedSource));
    if (ownedDisplay)
        owner->AddMeter(std::move(ownedDisplay));
    owner->AddTimeGraphLayer(std::move(ownedLayer));
    meters = owner;
}

void YModulatorPart::Forget()
{
    meters = nullptr;
    source = nullptr;
    display = nullptr;
    layer = nullptr;
}

void YModulatorPart::SetActive(bool on)
{
    if (display)
        display->Shown = on;
    if (layer)
        layer->Shown = on;
}

bool YModulatorPart::TakesValues() const
{
    return meters && ((display && meters->IsTimeGraphItemShown(*display)) || meters->IsTimeGraphItemProcessed(*layer));
}

bool YModulatorPart::TakesChannels() const
{
    return meters && meters->IsTimeGraphItemProcessed(*layer);
}

void YModulatorPart::FeedBlock(int32_t channel, const float* samples, int32_t count)
{
    if (!TakesValues())
        return;
    for (int32_t done = 0; done < count; done += PieceLength)
        source->SetInput(channel, samples + done, std::min(PieceLength, count - done));
}

void YModulatorPart::FeedConstant(int32_t channel, double value, int32_t count)
{
    if (!TakesValues())
        return;
    float piece[PieceLength];
    std::fill(piece, piece + PieceLength, static_cast<float>(value));
    for (int32_t done = 0; done < count; done += PieceLength)
        source->SetInput(channel, piece, std::min(PieceLength, count - done));
}

void YModulatorPart::FeedChannels(const float* const* channels, int32_t count, int32_t channelCount)
{
    if (TakesChannels())
        source->ProcessBlock(channels, count, std::min(channelCount, meters->MaxChannels));
}
