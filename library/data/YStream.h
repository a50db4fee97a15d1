#pragma once

#include <cstdint>

#include "core/YString.h"

// The framework's one byte-stream abstraction. A member of the family overrides the
// operations that make sense for it; the defaults either do the job through other
// operations (zeros, lines, forward seeks, texts) or throw a YException with code 1
// that names the missing service. Sizes, counts and positions are signed 64-bit.
class YStream
{
public:
    // Results of ReadLine.
    enum LineStatus : int32_t
    {
        LineRead = 0,     // a whole line was read
        LineBufferFull = 1,  // the buffer filled up; the line goes on
        LineStreamEnded = 2  // the stream ended before anything was read
    };

    // Origins of Seek.
    enum SeekOrigin : int32_t
    {
        FromStart = 0,
        FromCurrent = 1,
        FromEnd = 2
    };

    YStream() = default;
    YStream(const YStream&) = delete;
    YStream& operator=(const YStream&) = delete;
    virtual ~YStream() = default;

    // The stream a filter stream works on.
    virtual YStream* GetSubStream();
    virtual void Write(const void* data, int64_t count);
    // Writes count zero bytes through Write; nothing for a count of 0 or less.
    virtual void WriteZeros(int64_t count);
    // Returns the number of bytes read, 0 at the end of the stream.
    virtual int64_t Read(void* buffer, int64_t count);
    // Reads one line into a zero-terminated buffer of the given size; carriage returns
    // are skipped, a line feed or a zero byte ends the line.
    virtual LineStatus ReadLine(char* buffer, int64_t size);
    // Writes a text of 8-bit characters byte for byte and any other text as UTF-8,
    // without terminator or byte-order mark.
    virtual void WriteText(const YString& text);
    // WriteText, then carriage return and line feed.
    virtual void WriteLine(const YString& text);
    // Forward-only seek by reading and discarding.
    virtual void Seek(int64_t offset, int32_t origin);
    virtual int64_t GetPosition();
    virtual void Flush();
    virtual bool IsEndOfStream();
    // Cuts the stream at the current position.
    virtual void Truncate();
    virtual int64_t GetSize();
    virtual bool IsOpen();

protected:
    // Throws the "not implemented" failure of the named service.
    [[noreturn]] static void ThrowNotImplemented(const char* service);
    // Throws "Invalid seek origin." with code 2.
    [[noreturn]] static void ThrowInvalidSeekOrigin();
    // Copies up to count bytes of a block of the given size from the position, which it
    // advances; returns the count copied. A negative count throws.
    static int64_t ReadFromBlock(const uint8_t* block, int64_t size, int64_t& position, void* buffer, int64_t count);
    // The target of a seek inside data of the given size, clamped into 0..size.
    static int64_t ClampedSeekTarget(int64_t offset, int32_t origin, int64_t position, int64_t size);
};
