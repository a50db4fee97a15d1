/*
 * Turns names, texts and variant values into YBX records and gathers them in a small buffer ahead
 * of the target stream. WriteValue picks a tag from the value's type, and the bytes of every
 * record pass through WriteByte or WriteBytes, which keep them in call order whether they are
 * buffered or written directly. Multi-byte numbers are stored with the low byte first. The caller
 * must end with Flush, or the last pending bytes never reach the target.
 */
#include "data/YBXWriter.h"

#include <cstring>
#include <string>

#include "core/YAccentFolding.h"
#include "core/YException.h"
#include "data/YStream.h"
#include "data/YVariant.h"

namespace
{
// The byte that stands for a character in a name or an 8-bit text.
uint8_t NameByte(char16_t c)
{
    // A zero character would come back as 0 here, so callers have to rule it out first; WriteName
    // does so by throwing.
    if (c < 256)
        return uint8_t(c);
    const char16_t folded = FoldAccentedChar(c);
    // Characters without a usable base letter fall through to their low byte: U+4E2D becomes 0x2D,
    // and U+4E00, whose low byte is 0, becomes '?'.
    if (folded != c && folded < 256 && folded != 0)
        return uint8_t(folded);
    // A low byte of 0 would end the name early and corrupt the records after it.
    return (c & 0xFF) != 0 ? uint8_t(c & 0xFF) : uint8_t('?');
}

// True when the text can be an 's' record: every character below 256 and none zero.
bool FitsEightBit(const YTextView& text)
{
    for (int32_t i = 0; i < text.Length; ++i)
    {
        // The record ends at its first zero byte, so a zero character inside the text would cut it
        // short.
        const char16_t c = text[i];
        if (c == 0 || c >= 256)
            return false;
    }
    return true;
}

// Integers take the narrowest signed width that holds them.
void WriteInteger(YBXWriter& writer, int64_t number)
{
    uint8_t record[9];
    int32_t width;
    // The tag is the digit of the payload's width. 100 is written as '1' 64, but 200 exceeds the
    // signed byte and becomes '2' C8 00; a reader must therefore extend the sign.
    if (number >= INT8_MIN && number <= INT8_MAX)
    {
        record[0] = '1';
        width = 1;
    }
    else if (number >= INT16_MIN && number <= INT16_MAX)
    {
        record[0] = '2';
        width = 2;
    }
    else if (number >= INT32_MIN && number <= INT32_MAX)
    {
        record[0] = '4';
        width = 4;
    }
    else
    {
        record[0] = '8';
        width = 8;
    }
    // Shifting the unsigned form yields the two's complement bytes of negative numbers too: -2
    // gives the single byte FE.
    const auto bits = static_cast<uint64_t>(number);
    for (int32_t i = 0; i < width; ++i)
        record[1 + i] = uint8_t(bits >> (8 * i));
    writer.WriteBytes(record, 1 + width);
}

template <class T>
void WriteScalar(YBXWriter& writer, uint8_t tag, T number)
{
    uint8_t record[1 + sizeof(T)];
    record[0] = tag;
    std::memcpy(record + 1, &number, sizeof(T)); // little-endian host
    writer.WriteBytes(record, sizeof(record));
}

void WriteBlock(YBXWriter& writer, const uint8_t* data, int64_t size, bool compressed)
{
    uint8_t header[9];
    int32_t headerSize;
    // An upper-case tag announces an 8-byte size and a lower-case one a 4-byte size, so the tag
    // alone tells a reader how long the header is. 300 plain bytes start with 'b' 2C 01 00 00.
    if (size > INT32_MAX)
    {
        header[0] = compressed ? 'Z' : 'B';
        const int64_t count = size;
        std::memcpy(header + 1, &count, 8);
        headerSize = 9;
    }
    else
    {
        header[0] = compressed ? 'z' : 'b';
        const int32_t count = int32_t(size);
        std::memcpy(header + 1, &count, 4);
        headerSize = 5;
    }
    writer.WriteBytes(header, headerSize);
    writer.WriteBytes(data, size);
}
}

YBXWriter::YBXWriter(YStream& target) : target(target)
{
    std::memcpy(buffer, Magic, sizeof(Magic));
    // The magic counts as pending, so the first flush sends it ahead of any record, even when no
    // value was written.
    pending = sizeof(Magic);
}

void YBXWriter::Flush()
{
    if (pending > 0)
        target.Write(buffer, pending);
    // Reached only when the write did not throw; after a failure the bytes still count as pending.
    pending = 0;
}

void YBXWriter::WriteByte(uint8_t byte)
{
    // Flushes at 1023 pending bytes. WriteBytes keeps the same limit, so the buffer is never
    // filled completely.
    if (pending + 1 >= Capacity)
        Flush();
    buffer[pending++] = byte;
}

void YBXWriter::WriteBytes(const void* bytes, int64_t count)
{
    // Also covers the empty block, whose data pointer may be null and must not reach memcpy.
    if (count <= 0)
        return;
    if (pending + count < Capacity)
    {
        std::memcpy(buffer + pending, bytes, size_t(count));
        pending += int32_t(count);
        return;
    }
    // The pending bytes must go out before the direct write, or the records would change order.
    // With 1000 bytes pending, 23 more are still buffered, while 24 cause a flush and a direct
    // write.
    Flush();
    target.Write(bytes, count);
}

void YBXWriter::WriteName(const YString& name)
{
    const YTextView view = name.View();
    uint8_t small[256];
    std::string large;
    uint8_t* bytes = small;
    // The local array serves names of up to 255 characters plus the closing zero; longer ones use
    // the string's memory.
    if (view.Length + 1 > int32_t(sizeof(small)))
    {
        large.resize(size_t(view.Length) + 1);
        bytes = reinterpret_cast<uint8_t*>(large.data());
    }
    for (int32_t i = 0; i < view.Length; ++i)
    {
        const char16_t c = view[i];
        // All characters are converted before anything is written, so a refused name leaves no
        // partial bytes behind.
        if (c == 0)
            throw YException(YString("A name holding a zero character cannot be written as YBX."));
        bytes[i] = NameByte(c);
    }
    bytes[view.Length] = 0;
    WriteBytes(bytes, int64_t(view.Length) + 1);
}

void YBXWriter::WriteText(const YString& text, bool terminator)
{
    std::string utf8 = text.ToUtf8();
    if (terminator)
        utf8.push_back('\0');
    WriteBytes(utf8.data(), int64_t(utf8.size()));
}

void YBXWriter::WriteValue(const YVariant& value)
{
    switch (value.GetType())
    {
    case YVariant::Int64:
    case YVariant::Int32:
    case YVariant::Int16:
    case YVariant::Bool:
        WriteInteger(*this, value.ToInt64());
        break;
    case YVariant::Float:
        WriteScalar<float>(*this, 'f', value.ToFloat());
        break;
    case YVariant::Double:
        WriteScalar<double>(*this, 'd', value.ToDouble());
        break;
    case YVariant::Text:
    {
        const YString text = value.ToText();
        // This test also keeps WriteName from throwing once the 's' tag is out. An empty text
        // passes and is written as 's' 00.
        if (FitsEightBit(text.View()))
        {
            WriteByte('s');
            WriteName(text);
        }
        else
        {
            // UTF-8 with a length keeps zero characters and everything above U+00FF.
            const std::string utf8 = text.ToUtf8();
            uint8_t header[5] = {'u'};
            // Counts UTF-8 bytes, not characters: a text of the single character U+20AC has the
            // count 3.
            const int32_t count = int32_t(utf8.size());
            std::memcpy(header + 1, &count, 4);
            WriteBytes(header, 5);
            WriteBytes(utf8.data(), int64_t(utf8.size()));
        }
        break;
    }
    case YVariant::Block:
    {
        const YBuffer* block = value.GetBuffer();
        // A block value without a buffer is written as a block of size 0.
        WriteBlock(*this, block ? block->GetData() : nullptr, block ? block->GetSize() : 0, value.IsCompressed());
        break;
    }
    default:
        // Types without a case above are reduced to this tag alone; their value is not stored.
        WriteByte('!');
        break;
    }
}
