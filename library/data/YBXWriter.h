#pragma once

#include <cstdint>

#include "core/YString.h"

class YStream;
class YVariant;

// The buffered output of the YBX writer: records are gathered in a 1,024-byte buffer
// that starts with the YBX magic. A record that does not fit makes the writer write the
// pending bytes first and the record's bytes to the target directly. Flush writes what
// is pending; the destructor only frees the buffer (a writer abandoned by an exception
// writes nothing more).
class YBXWriter
{
public:
    static constexpr int32_t Capacity = 1024;
    static constexpr uint8_t Magic[4] = {0x00, 'Y', 'B', 'X'};

    explicit YBXWriter(YStream& target);
    YBXWriter(const YBXWriter&) = delete;
    YBXWriter& operator=(const YBXWriter&) = delete;

    void WriteByte(uint8_t byte);
    void WriteBytes(const void* bytes, int64_t count);
    // A name or an 8-bit text: one byte per character (characters from 256 on as their
    // unaccented base letter, else their low byte), then the 0x00 byte. A name holding
    // a zero character cannot be written and throws.
    void WriteName(const YString& name);
    // The text as UTF-8 (surrogate pairs joined), with a 0x00 byte when asked.
    void WriteText(const YString& text, bool terminator);
    // One value record: a tag byte and its payload.
    void WriteValue(const YVariant& value);
    void Flush();

    int32_t GetPending() const { return pending; }

private:
    YStream& target;
    int32_t pending = 0;
    uint8_t buffer[Capacity];
};
