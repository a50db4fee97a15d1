/*
 * Turns raw MIDI bytes into calls of the processor's note, aftertouch, pitch bend, program and
 * controller methods. ProcessMIDIEvent rejects incomplete or unsupported messages, then decodes
 * under the lock, which also covers the controller and bank state kept between messages.
 */
#include "generators/YMIDIProcessor.h"

#include "core/YEntryGuard.h"
#include "core/YScopedLock.h"

#include <algorithm>

int32_t YMIDIProcessor::GetMessageLength(uint8_t status)
{
    // Data bytes and system messages give 0, which the caller treats as not handled.
    if (status < 0x80 || status >= 0xF0)
        return 0;
    const int32_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
}

bool YMIDIProcessor::ProcessMIDIEvent(int32_t offset, const uint8_t* bytes, int32_t count)
{
    if (!bytes || count < 1)
        return false;
    const int32_t needed = GetMessageLength(bytes[0]);
    if (needed == 0 || count < needed)
        return false;
    return RunGuarded(
        "YMIDIProcessor::ProcessMIDIEvent",
        [&] {
            YScopedLock held(GetLock());
            return Decode(offset, bytes);
        },
        false);
}

static double Pressure(int32_t p)
{
    // Both 0 and 1 give 0.0, and 127 gives 126/127.
    return p == 0 ? 0.0 : (p - 1) / 127.0;
}

bool YMIDIProcessor::Decode(int32_t offset, const uint8_t* bytes)
{
    const int32_t status = bytes[0];
    const int32_t channel = status & 0x0F;
    const int32_t data1 = bytes[1] & 0x7F;
    // A two-byte message may have no third byte, so it is not read.
    const int32_t data2 = GetMessageLength(uint8_t(status)) == 3 ? bytes[2] & 0x7F : 0;
    // Converts samples to quarter notes: at tempo 120 and 48000 Hz, offset 24000 adds 1.
    const double position =
        SampleRate > 0 ? offset * Tempo / (SampleRate * 60.0) + SongPosition : SongPosition;
    YMIDINote record;
    record.Offset = offset;
    record.Position = position;
    record.Channel = int8_t(channel);
    switch (status & 0xF0)
    {
    case 0x80:
    case 0x90:
        record.Key = uint8_t(data1);
        record.Velocity = data2 / 127.0;
        // A note-on with velocity 0 counts as a note-off.
        record.Kind = (status & 0xF0) == 0x90 && data2 != 0 ? YMIDINote::On : YMIDINote::Off;
        ProcessNotePerform(record, true);
        return true;
    case 0xA0:
        record.Key = uint8_t(data1);
        record.Kind = YMIDINote::Pressure;
        record.Velocity = Pressure(data2);
        ProcessAftertouch(record);
        return true;
    case 0xD0:
        // Channel pressure has no key; 255 lies outside the valid keys 0 to 127.
        record.Key = 255;
        record.Kind = YMIDINote::Pressure;
        record.Velocity = Pressure(data1);
        ProcessAftertouch(record);
        return true;
    case 0xE0:
        // The centre 8192 gives 0, and the range is -1 to just below 1.
        ProcessPitchBend(offset, position, channel, (data2 * 128 + data1 - 8192) / 8192.0);
        return true;
    case 0xC0:
        ProcessProgramChange(offset, position, channel, uint8_t(data1));
        return false;
    default: // 0xB0
        return DecodeController(offset, position, channel, data1, data2);
    }
}

bool YMIDIProcessor::DecodeController(int32_t offset, double position, int32_t channel, int32_t number,
                                      int32_t value)
{
    int32_t reported = number;
    int32_t raw = value;
    double normalized = (std::max(value, 1) - 1) / 126.0;
    // Controllers 0 to 31 are reported at once and remembered as the high seven bits, in case the
    // matching number 32 higher follows.
    if (number < 32)
    {
        pendingControllerNumber = int8_t(number);
        pendingControllerValue = int8_t(value);
    }
    else if (number < 64 && number - 32 == pendingControllerNumber)
    {
        // Controller 1 at 64, then 33 at 0, gives raw 8192, reported as controller 1 at 0.5.
        reported = number - 32;
        raw = pendingControllerValue * 128 + value;
        normalized = (std::max(raw, 1) - 1) / 16382.0;
        // The high part is used once; another 33 is then reported under its own number.
        pendingControllerNumber = -1;
    }
    if (reported == 0)
        bank[channel] = raw;
    return ProcessMIDIController(offset, position, channel, uint8_t(reported), normalized);
}
