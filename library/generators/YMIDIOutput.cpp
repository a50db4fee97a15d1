/*
 * Packs a note into a four-byte message and passes it to SendMIDIEvent.
 */
#include "generators/YMIDIOutput.h"

#include <algorithm>
#include <cmath>

void YMIDIOutput::SendNote(int32_t offset, int32_t channel, int32_t key, double velocity, bool on)
{
    if (channel < 0 || channel > 15 || key < 0 || key > 127)
        return;
    // Clamping would let not-a-number through to the rounding, so it becomes 0.
    const double scaled = std::isnan(velocity) ? 0.0 : std::clamp(velocity, 0.0, 1.0) * 127.0;
    const uint8_t bytes[4] = {uint8_t((on ? 0x90 : 0x80) | channel), uint8_t(key), uint8_t(std::lround(scaled)), 1};
    SendMIDIEvent(offset, bytes);
}
