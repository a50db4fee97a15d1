/*
 * Converts between UTF-8 bytes and UTF-16 units, one byte or unit at a time. DecodeBytes assembles
 * a character in a DecodeState passed in by reference, so a sequence may be split between two
 * calls, and hands the finished value to PutCharacter, which feeds the unit sink. EncodeText goes
 * the other way: it joins surrogate pairs and passes each character to PutEncoded.
 */
#include "data/YUtf8Codec.h"

namespace
{
bool IsHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool IsLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}
} // namespace

YString YUtf8Codec::GetName() const
{
    return YString::Literal("utf8");
}

const YUtf8Codec& YUtf8Codec::Get()
{
    static const YUtf8Codec s_Codec;
    return s_Codec;
}

// Returns when the bytes are used up or the sink refuses a unit; position and state then tell
// where to go on. Example: E2 82 AC starts as 2 with two bytes to come, grows to 0x82 and ends as
// 0x20AC.
void YUtf8Codec::DecodeBytes(const uint8_t* bytes, int64_t size, int64_t& position, DecodeState& state,
                             UnitSink& sink) const
{
    while (position < size)
    {
        const uint8_t b = bytes[position];
        if (state.Remaining == 0)
        {
            ++position;
            if (b < 0x80)
            {
                if (!sink.Put(b))
                    return;
            }
            else if ((b & 0xE0) == 0xC0)
            {
                state = {b & 0x1Fu, 1};
            }
            else if ((b & 0xF0) == 0xE0)
            {
                state = {b & 0x0Fu, 2};
            }
            else if ((b & 0xF8) == 0xF0)
            {
                state = {b & 0x07u, 3};
            }
            // Anything else (a stray continuation byte, 11111xxx) is skipped.
        }
        else if ((b & 0xC0) == 0x80)
        {
            ++position;
            state.Value = (state.Value << 6) | (b & 0x3F);
            if (--state.Remaining == 0 && !PutCharacter(state.Value, sink))
                return;
        }
        else
        {
            // The sequence is broken: mark it and read this byte anew.
            state.Remaining = 0;
            // position has not moved, and with Remaining at 0 the byte is next taken as a first
            // byte: E2 41 gives U+0001, then 'A'.
            if (!sink.Put(0x0001))
                return;
        }
    }
}

bool YUtf8Codec::PutCharacter(uint32_t c, UnitSink& sink)
{
    if (c == 0xFEFF)
        return true;
    if (c < 0x10000)
        return sink.Put(char16_t(c));
    // Lead bytes F5 to F7 reach past U+10FFFF, which no surrogate pair can carry.
    if (c > 0x10FFFF)
        return sink.Put(0xFFFD);
    // U+1F600 gives D83D DE00: 0xF600 >> 10 is 0x3D, and the low ten bits are 0x200. Subtracting
    // 0x10000 does not change those ten bits, so the second half can use c itself.
    return sink.Put(char16_t(((c - 0x10000) >> 10) + 0xD800)) && sink.Put(char16_t((c & 0x3FF) + 0xDC00));
}

// The ++i inside the PutEncoded call consumes the low surrogate, so the loop does not meet it
// again.
void YUtf8Codec::EncodeText(const YTextView& text, ByteSink& sink, bool) const
{
    for (int32_t i = 0; i < text.Length; ++i)
    {
        const char16_t u = text[i];
        if (IsHighSurrogate(u))
        {
            // A high surrogate without its low one is dropped; the next unit stands alone.
            if (i + 1 < text.Length && IsLowSurrogate(text[i + 1]))
                PutEncoded(0x10000 + ((uint32_t(u) - 0xD800) << 10) + (uint32_t(text[++i]) - 0xDC00), sink);
        }
        else if (!IsLowSurrogate(u))
        {
            PutEncoded(u, sink);
        }
    }
}

// The single-byte range has to be tested before the four-byte form, which would otherwise take it:
// U+10FE80 gives the one byte 80, while U+10FE00 gives four bytes.
void YUtf8Codec::PutEncoded(uint32_t c, ByteSink& sink)
{
    if (c < 0x80)
    {
        sink.PutByte(uint8_t(c));
    }
    else if (c < 0x800)
    {
        sink.PutByte(uint8_t(0xC0 | (c >> 6)));
        sink.PutByte(uint8_t(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        sink.PutByte(uint8_t(0xE0 | (c >> 12)));
        sink.PutByte(uint8_t(0x80 | ((c >> 6) & 0x3F)));
        sink.PutByte(uint8_t(0x80 | (c & 0x3F)));
    }
    else if (c >= 0x10FE01 && c <= 0x10FEFF)
    {
        sink.PutByte(uint8_t(c & 0xFF));
    }
    else
    {
        sink.PutByte(uint8_t(0xF0 | (c >> 18)));
        sink.PutByte(uint8_t(0x80 | ((c >> 12) & 0x3F)));
        sink.PutByte(uint8_t(0x80 | ((c >> 6) & 0x3F)));
        sink.PutByte(uint8_t(0x80 | (c & 0x3F)));
    }
}
