#pragma once

#include "generators/YMIDIOutput.h"
#include "generators/YMIDIProcessorBase.h"

#include <cstdint>

// The MIDI processor a plug-in embeds: decodes raw channel messages into the handlers of
// YMIDIProcessorBase and carries the plug-in's MIDI output. The plug-in core keeps the
// transport fields current; the decoder reads only the tempo, the song position and the
// sample rate.
class YMIDIProcessor : public YMIDIProcessorBase, public YMIDIOutput
{
public:
    YMIDIProcessor() = default;

    // Decodes one message of count bytes (status first) and calls one handler. A data
    // byte or system status, or fewer bytes than the status needs, calls nothing and
    // answers false; so does a program change, although it is passed on. Data bytes are
    // taken as 7 bits.
    bool ProcessMIDIEvent(int32_t offset, const uint8_t* bytes, int32_t count);

    // The bytes a channel message of this status needs (0 for data and system bytes).
    static int32_t GetMessageLength(uint8_t status);

    double Tempo = 120.0; // quarter notes per minute
    double SongPosition = 0.0;
    double BarStart = 0.0;
    int64_t SamplePosition = -1;
    int32_t TimeSignatureNumerator = 4;
    int32_t TimeSignatureDenominator = 4;
    double CycleStart = -1.0;
    double CycleEnd = -1.0;
    uint8_t TransportFlags = 0;
    double SampleRate = 48000.0;

private:
    bool Decode(int32_t offset, const uint8_t* bytes);
    bool DecodeController(int32_t offset, double position, int32_t channel, int32_t number, int32_t value);
};
