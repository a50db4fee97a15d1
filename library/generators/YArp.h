#pragma once

#include "generators/YMIDIProcessorBase.h"

#include <cstdint>

class YAudioPluginBase;
struct YStoreContext;

// The arpeggiator a plug-in may own. So far its running position, which Process advances
// (host-synced) and Reset clears, its enabled switch, its "Channel" and its own MIDI part
// for the notes it is played.
class YArp
{
public:
    YArp() = default;
    YArp(const YArp&) = delete;
    YArp& operator=(const YArp&) = delete;
    virtual ~YArp() = default;

    // Advances the arpeggiator by n samples.
    virtual void Process(int32_t n) { position += n; }
    // Clears the running state (held notes, timers, positions).
    virtual void Reset() { position = 0; }
    // Adds its parameters to the plug-in's host table under "Arpeggiator", raising each
    // identifier to at least the floor.
    virtual void RegisterParameters(YAudioPluginBase& /*plugin*/, int32_t /*identifierFloor*/) {}
    // Its settings in the element "Arp".
    virtual void Store(YStoreContext& /*context*/, bool /*forced*/) {}

    int64_t GetPosition() const { return position; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }
    // 0 off, 1..16: played notes also pass through on that channel; kept to that range.
    int32_t GetChannel() const { return channel; }
    void SetChannel(int32_t value) { channel = value < 0 ? 0 : value > 16 ? 16 : value; }
    YMIDIProcessorBase& GetMIDIPart() { return midiPart; }

private:
    YMIDIProcessorBase midiPart;
    int64_t position = 0;
    int32_t channel = 0;
    bool enabled = false;
};
