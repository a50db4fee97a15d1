#include "generators/YMIDIProcessorBase.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"

#include <algorithm>

void YMIDIProcessorBase::ProcessMIDIEvent(int32_t offset, const uint8_t* bytes)
{
    YScopedLock held(lock);
    const int32_t status = bytes[0] & 0xF0;
    const int32_t channel = bytes[0] & 0x0F;
    const int32_t data1 = bytes[1] & 0x7F;
    const int32_t data2 = bytes[2] & 0x7F;
    const double position = GetSongPosition();
    ControllerPair& pair = lastController[channel];
    if (status != 0xB0)
        pair.number = -1;
    switch (status)
    {
    case 0xB0:
        if (data1 >= 32 && data1 < 64 && pair.number == data1 - 32)
        {
            const int32_t w = data2 + 128 * pair.value;
            pair.number = -1;
            ProcessMIDIController(offset, w, channel, data1 - 32, w > 0 ? (w - 1) / 16382.0 : 0.0);
            break;
        }
        pair = data1 < 32 ? ControllerPair{data1, data2} : ControllerPair{};
        ProcessMIDIController(offset, data2, channel, data1, data2 > 0 ? (data2 - 1) / 126.0 : 0.0);
        break;
    case 0xD0:
    case 0xA0:
    {
        YNoteEvent event{offset, position, int8_t(channel), uint8_t(status == 0xD0 ? 255 : data1), 2, 0.0};
        const int32_t v = status == 0xD0 ? data1 : data2;
        event.Value = v > 0 ? (v - 1) / 127.0 : 0.0;
        ProcessAftertouch(event);
        break;
    }
    case 0xE0:
        ProcessPitchBend(offset, position, channel, (data1 + 128 * data2 - 8192) / 8192.0);
        break;
    case 0x80:
    case 0x90:
    {
        const int8_t on = status == 0x90 && data2 > 0 ? 1 : 0;
        ProcessNotePerform(YNoteEvent{offset, position, int8_t(channel), uint8_t(data1), on, data2 / 127.0}, true);
        break;
    }
    case 0xC0:
        ProcessProgramChange(offset, position, channel, data1);
        break;
    default:
        break; // system messages
    }
}

void YMIDIProcessorBase::Reset()
{
    YScopedLock held(lock);
    for (YMIDIProcessorBase* child : children)
        child->Reset();
    for (int32_t c = 0; c < ChannelCount; ++c)
    {
        lastController[c] = ControllerPair{};
        heldKeys[c] = 0;
    }
    pitchBend = 0;
}

void YMIDIProcessorBase::ProcessMIDIController(int32_t offset, int32_t rawValue, int32_t channel, int32_t number,
                                               double x)
{
    RunGuarded("YMIDIProcessorBase::ProcessMIDIController", [&] {
        YScopedLock held(lock);
        for (YMIDIProcessorBase* child : children)
            if (child->WantsChannel(channel))
                child->ProcessMIDIController(offset, rawValue, channel, number, x);
        switch (number)
        {
        case 7:
            ProcessVolume(x);
            break;
        case 10:
            ProcessPanorama(std::clamp(2 * x - 1, -1.0, 1.0));
            break;
        case 64:
            ProcessSustainPedal(offset, channel, x >= pedalThreshold);
            break;
        case 66:
            ProcessSostenutoPedal(offset, channel, x >= pedalThreshold);
            break;
        case 123:
            ProcessAllNotesOff(offset, channel);
            break;
        default:
            break;
        }
    });
}

void YMIDIProcessorBase::ProcessNotePerform(const YNoteEvent& event, bool input)
{
    YScopedLock held(lock);
    int32_t& keys = heldKeys[event.Channel & 15];
    keys = event.Flag == 1 ? keys + 1 : std::max(keys - 1, 0);
    for (YMIDIProcessorBase* child : children)
        if (child->WantsChannel(event.Channel) && event.Key >= child->lowKey && event.Key <= child->highKey)
            child->ProcessNotePerform(event, input);
}

void YMIDIProcessorBase::ProcessProgramChange(int32_t offset, double songPosition, int32_t channel, int32_t program)
{
    YScopedLock held(lock);
    for (YMIDIProcessorBase* child : children)
        if (child->WantsChannel(channel))
            child->ProcessProgramChange(offset, songPosition, channel, program);
}

void YMIDIProcessorBase::RemoveChild(YMIDIProcessorBase* child)
{
    for (int32_t i = 0; i < children.GetCount(); ++i)
        if (children[i] == child)
        {
            children.RemoveAt(i);
            return;
        }
}
