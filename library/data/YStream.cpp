/*
 * Gives streams their base behaviour: basic services throw until a derived class overrides them,
 * while lines, texts, zeros and forward seeks are built on Read, Write and the position services.
 * The clamping and block helpers serve streams of known size and expect a position from 0 to that
 * size.
 */
#include "data/YStream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/YException.h"

namespace
{
// Working piece of the zero writer and the forward seek.
constexpr int64_t PieceSize = 1024;
}

// Does not return, which is why the value-returning defaults below have no return statement.
void YStream::ThrowNotImplemented(const char* service)
{
    YString message("Service \"");
    message += service;
    message += "\" is not implemented.";
    throw YException(YString(), message, 1);
}

void YStream::ThrowInvalidSeekOrigin()
{
    throw YException(YString(), "Invalid seek origin.", 2);
}

int64_t YStream::ClampedSeekTarget(int64_t offset, int32_t origin, int64_t position, int64_t size)
{
    int64_t base = 0;
    switch (origin)
    {
    case FromStart: base = 0; break;
    case FromCurrent: base = position; break;
    case FromEnd: base = size; break;
    default: ThrowInvalidSeekOrigin();
    }
    // Clamp before adding so that extreme offsets cannot overflow.
    if (offset <= -base)
        return 0;
    // With size 100 and position 40, -50 from the current position gives 0, +10 gives 50, and +5
    // from the end gives 100.
    if (offset >= size - base)
        return size;
    return base + offset;
}

int64_t YStream::ReadFromBlock(const uint8_t* block, int64_t size, int64_t& position, void* buffer, int64_t count)
{
    if (count < 0)
        throw YException(YString(), "Trying to read a block of negative size.", 0);
    // A position at or past the end leaves nothing available, and the call answers 0 without
    // touching the buffer.
    const int64_t available = std::min(count, size - position);
    if (available <= 0)
        return 0;
    std::memcpy(buffer, block + position, static_cast<size_t>(available));
    position += available;
    return available;
}

YStream* YStream::GetSubStream()
{
    ThrowNotImplemented("return substream");
}

void YStream::Write(const void*, int64_t)
{
    ThrowNotImplemented("write to stream");
}

void YStream::WriteZeros(int64_t count)
{
    static const uint8_t zeros[PieceSize] = {};
    while (count > 0)
    {
        const int64_t piece = std::min(count, PieceSize);
        Write(zeros, piece);
        count -= piece;
    }
}

int64_t YStream::Read(void*, int64_t)
{
    ThrowNotImplemented("read from stream");
}

YStream::LineStatus YStream::ReadLine(char* buffer, int64_t size)
{
    if (size < 2)
    {
        if (size > 0)
            buffer[0] = 0;
        return LineBufferFull;
    }
    int64_t stored = 0;
    for (;;)
    {
        char byte = 0;
        if (Read(&byte, 1) < 1)
        {
            buffer[stored] = 0;
            return stored == 0 ? LineStreamEnded : LineRead;
        }
        // Dropped wherever it stands, so lines ending in CR LF and in LF read alike.
        if (byte == '\r')
            continue;
        if (byte == 0 || byte == '\n')
        {
            buffer[stored] = 0;
            return LineRead;
        }
        buffer[stored++] = byte;
        // One place is kept for the closing zero. With size 4, "abc" and a line feed give "abc" as
        // full; the line feed stays unread and gives an empty line on the next call.
        if (stored == size - 1)
        {
            buffer[stored] = 0;
            return LineBufferFull;
        }
    }
}

void YStream::WriteText(const YString& text)
{
    // Texts of 8 bits go out as stored, others as UTF-8; no length or terminator is written.
    if (text.Is8Bit())
    {
        Write(text.Get8(), text.GetLength());
        return;
    }
    const std::string bytes = text.ToUtf8();
    Write(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void YStream::WriteLine(const YString& text)
{
    WriteText(text);
    Write("\r\n", 2);
}

void YStream::Seek(int64_t offset, int32_t origin)
{
    int64_t distance = 0;
    switch (origin)
    {
    case FromStart: distance = offset - GetPosition(); break;
    case FromCurrent: distance = offset; break;
    case FromEnd: distance = offset + GetSize() - GetPosition(); break;
    default: ThrowInvalidSeekOrigin();
    }
    if (distance < 0)
        ThrowNotImplemented("backward seek in a stream");
    uint8_t discard[PieceSize];
    while (distance > 0)
    {
        const int64_t piece = std::min(distance, PieceSize);
        // Skipping is done by reading, so a Read shorter than asked counts as the end, and the
        // seek stops there without an error.
        if (Read(discard, piece) < piece)
            return; // the stream ended
        distance -= piece;
    }
}

int64_t YStream::GetPosition()
{
    ThrowNotImplemented("get stream position");
}

void YStream::Flush()
{
    ThrowNotImplemented("flush stream");
}

bool YStream::IsEndOfStream()
{
    ThrowNotImplemented("end of stream test");
}

void YStream::Truncate()
{
    ThrowNotImplemented("truncate stream");
}

int64_t YStream::GetSize()
{
    ThrowNotImplemented("stream size detection");
}

bool YStream::IsOpen()
{
    return true;
}
