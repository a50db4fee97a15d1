#pragma once

#include <cstdint>

// Where generated MIDI messages leave an object (the plug-in hands them to its host).
class YMIDIOutput
{
public:
    virtual ~YMIDIOutput() = default;

    // Sends one four-byte message at the sample offset; nothing here.
    virtual void SendMIDIEvent(int32_t /*offset*/, const uint8_t* /*bytes*/) {}

    // Sends a note-on or note-off: the status with the channel, the key, the velocity
    // times 127 rounded, and 1. A channel outside 0..15 or a key outside 0..127 sends
    // nothing, so a note-off never turns into another status.
    void SendNote(int32_t offset, int32_t channel, int32_t key, double velocity, bool on);
};
