#pragma once

#include "core/YString.h"
#include "platform/YVST3Interfaces.h"

#include <vector>

// The buses of one media type and direction, each with its arrangement (audio) and
// whether the host activated it.
class YVST3BusList
{
public:
    struct Bus
    {
        Steinberg::Vst::BusInfo Info;
        Steinberg::Vst::SpeakerArrangement Arrangement;
        bool Active;
    };

    YVST3BusList(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection direction)
        : type(type), direction(direction)
    {
    }

    // An audio bus takes its channel count from the arrangement; an event bus is given one.
    void AddAudioBus(const YString& name, Steinberg::Vst::BusType busType, Steinberg::Vst::SpeakerArrangement arrangement);
    void AddEventBus(const YString& name, int32_t channels);
    void SetArrangement(int32_t index, Steinberg::Vst::SpeakerArrangement arrangement);
    void Clear() { buses.clear(); }
    int32_t GetCount() const { return int32_t(buses.size()); }
    // Null when the index is outside the list.
    Bus* Get(int32_t index) { return index >= 0 && index < GetCount() ? &buses[size_t(index)] : nullptr; }

private:
    void Add(const YString& name, Steinberg::Vst::BusType busType, int32_t channels,
             Steinberg::Vst::SpeakerArrangement arrangement);

    Steinberg::Vst::MediaType type;
    Steinberg::Vst::BusDirection direction;
    std::vector<Bus> buses;
};

// The number of speakers (set bits) of an arrangement.
int32_t CountSpeakers(Steinberg::Vst::SpeakerArrangement arrangement);
