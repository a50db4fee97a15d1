#pragma once

#include "core/YBuffer.h"
#include "core/YString.h"

#include <cstdint>

class YStream;
class YTextBuffer;

// A text encoding: converts between the framework's UTF-16 text and bytes. The codecs
// are the 8-bit "ascii" codec, UTF-8, UTF-16 and 28 single-byte code pages; GetTextCodec
// finds one by name. Codecs are stateless, live for the whole process and may be used
// from any thread.
class YTextCodec
{
public:
    virtual YString GetName() const = 0;

    // The text of the bytes; it ends at the first zero byte (UTF-16: zero unit).
    YString Decode(const YBuffer& bytes) const;
    YString Decode(const uint8_t* bytes, int64_t size) const;
    // The bytes of the text, with one terminating zero byte (UTF-16: zero unit) when
    // terminate is set. Characters the encoding cannot represent are replaced or left out.
    YBuffer Encode(const YTextView& text, bool terminate) const;

    // Reads and checks the encoding's byte-order mark at the start of a stream.
    virtual void ReadHeader(YStream& stream) const;
    // Writes the encoding's byte-order mark.
    virtual void WriteHeader(YStream& stream) const;
    // Reads one line from the buffer, refilling it from its stream: a line feed or a zero
    // ends the line (neither is kept) and carriage returns are skipped. False when the
    // stream has ended and the line is empty.
    bool ReadLine(YTextBuffer& buffer, YString& text) const;
    // Decodes one line of the bytes from position on by the rules of ReadLine; position
    // ends behind the line's end. True when a line feed or a zero ended the line, false
    // when the bytes ran out first.
    bool DecodeLine(const uint8_t* bytes, int64_t size, int64_t& position, YString& text) const;
    // The position behind the bytes of the first count characters of the line that
    // DecodeLine would decode from position (skipped carriage returns do not count).
    int64_t SkipLineCharacters(const uint8_t* bytes, int64_t size, int64_t position, int32_t count) const;
    // Appends the encoded text to the buffer.
    void WriteText(YTextBuffer& buffer, const YTextView& text) const;
    // The text and one line feed (no carriage return).
    void WriteLine(YTextBuffer& buffer, const YTextView& text) const;

protected:
    YTextCodec() = default;
    ~YTextCodec() = default;
    YTextCodec(const YTextCodec&) = delete;
    YTextCodec& operator=(const YTextCodec&) = delete;

    // Where decoded characters go; Put returns false to stop decoding after this unit.
    class UnitSink
    {
    public:
        virtual bool Put(char16_t unit) = 0;

    protected:
        ~UnitSink() = default;
    };
    // Where encoded bytes go.
    class ByteSink
    {
    public:
        virtual void PutByte(uint8_t byte) = 0;
        // One UTF-16 unit, low byte first.
        virtual void PutUnit(char16_t unit)
        {
            PutByte(uint8_t(unit & 0xFF));
            PutByte(uint8_t(unit >> 8));
        }

    protected:
        ~ByteSink() = default;
    };
    // What decoding carries from one byte to the next (a sequence or unit begun).
    struct DecodeState
    {
        uint32_t Value = 0;
        int32_t Remaining = 0;
    };

    // Decodes bytes from position on until the end or until the sink stops; position
    // ends behind the last byte consumed. Resumable with the same state.
    virtual void DecodeBytes(const uint8_t* bytes, int64_t size, int64_t& position, DecodeState& state,
                             UnitSink& sink) const = 0;
    // Encodes every character of the text. forStream selects the form used by WriteText,
    // where a codec may differ from whole-text encoding.
    virtual void EncodeText(const YTextView& text, ByteSink& sink, bool forStream) const = 0;
    // The most bytes one UTF-16 unit encodes to, and the size of the terminator.
    virtual int32_t GetMaxBytesPerUnit() const { return 1; }
    virtual int32_t GetTerminatorSize() const { return 1; }

private:
    class LineCollector;
};

// The codec of an encoding name: the empty name gives the ascii codec; "utf8" and
// "utf-8" UTF-8; "utf16" and "utf-16" UTF-16 (without regard to case); any other name
// is looked up among the code pages' names and aliases. A name not found (also "ascii")
// throws YException "No codec found for encoding {0}.".
const YTextCodec& GetTextCodec(const YTextView& name);

// Empties the tables built on first use (the name table of GetTextCodec and the code
// pages' reverse maps); the framework globals call it when they stop. No codec may be
// in use meanwhile.
void ClearTextCodecTables();
