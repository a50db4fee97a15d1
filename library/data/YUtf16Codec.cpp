/*
 * Converts between UTF-16 units and bytes, low byte first, and reads or writes the matching mark
 * FF FE. Units pass through one by one, so surrogate pairs are neither joined nor checked.
 */
#include "data/YUtf16Codec.h"

#include "core/YException.h"
#include "data/YStream.h"
#include "data/YStreamUtilities.h"

namespace
{
constexpr uint8_t kByteOrderMark[2] = {0xFF, 0xFE};
} // namespace

YString YUtf16Codec::GetName() const
{
    return YString::Literal("utf16");
}

const YUtf16Codec& YUtf16Codec::Get()
{
    static const YUtf16Codec s_Codec;
    return s_Codec;
}

// The bytes AC 20 give 0xAC | 0x20 << 8 = 0x20AC. A low byte at the end of the block waits in
// state for the next call; if none follows, it yields no unit.
void YUtf16Codec::DecodeBytes(const uint8_t* bytes, int64_t size, int64_t& position, DecodeState& state,
                              UnitSink& sink) const
{
    while (position < size)
    {
        const uint8_t b = bytes[position++];
        if (state.Remaining == 0)
        {
            state = {b, 1}; // the low byte waits for its high byte
            continue;
        }
        state.Remaining = 0;
        if (!sink.Put(char16_t(state.Value | (uint32_t(b) << 8))))
            return;
    }
}

void YUtf16Codec::EncodeText(const YTextView& text, ByteSink& sink, bool) const
{
    for (int32_t i = 0; i < text.Length; ++i)
        sink.PutUnit(text[i]);
}

void YUtf16Codec::ReadHeader(YStream& stream) const
{
    uint8_t mark[2];
    int64_t got = 0;
    // A stream may deliver the two bytes in separate reads, so only a read without any bytes
    // counts as failure.
    while (got < 2)
    {
        const int64_t read = stream.Read(mark + got, 2 - got);
        if (read <= 0)
            ThrowStreamReadError();
        got += read;
    }
    if (mark[0] != kByteOrderMark[0] || mark[1] != kByteOrderMark[1])
        throw YException(YString("Invalid UTF8 header."), 0);
}

void YUtf16Codec::WriteHeader(YStream& stream) const
{
    stream.Write(kByteOrderMark, 2);
}
