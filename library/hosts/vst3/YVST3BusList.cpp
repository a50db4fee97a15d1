#include "hosts/vst3/YVST3BusList.h"

#include "hosts/vst3/YVST3Text.h"

#include <bit>
#include <cstring>

int32_t CountSpeakers(Steinberg::Vst::SpeakerArrangement arrangement)
{
    return std::popcount(arrangement);
}

void YVST3BusList::AddAudioBus(const YString& name, Steinberg::Vst::BusType busType,
                               Steinberg::Vst::SpeakerArrangement arrangement)
{
    Add(name, busType, CountSpeakers(arrangement), arrangement);
}

void YVST3BusList::AddEventBus(const YString& name, int32_t channels)
{
    Add(name, Steinberg::Vst::kMain, channels, 0);
}

void YVST3BusList::SetArrangement(int32_t index, Steinberg::Vst::SpeakerArrangement arrangement)
{
    if (Bus* bus = Get(index))
    {
        bus->Arrangement = arrangement;
        bus->Info.channelCount = CountSpeakers(arrangement);
    }
}

void YVST3BusList::Add(const YString& name, Steinberg::Vst::BusType busType, int32_t channels,
                       Steinberg::Vst::SpeakerArrangement arrangement)
{
    Bus bus;
    std::memset(&bus.Info, 0, sizeof(bus.Info));
    bus.Info.mediaType = type;
    bus.Info.direction = direction;
    bus.Info.channelCount = channels;
    CopyToVST3String(name, bus.Info.name);
    bus.Info.busType = busType;
    bus.Info.flags = Steinberg::Vst::BusInfo::kDefaultActive;
    bus.Arrangement = arrangement;
    bus.Active = true;
    buses.push_back(bus);
}
