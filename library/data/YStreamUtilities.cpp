/*
 * Turns stream bytes into base64, hexadecimal or plain text and back, copies between streams, and
 * reads lines and little-endian integers. No state is kept between calls, so a call goes on from
 * the stream's current position unless it is told to start at the beginning. EncodeStreamToText
 * and DecodeTextToStream are counterparts that share one alphabet and the optional "$" prefix. The
 * loops that copy or convert a stream take a read of less than one byte as its end, never a merely
 * short read.
 */
#include "data/YStreamUtilities.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YBoundedStream.h"

namespace
{
// The index of a character is its six-bit value. Base64Value holds the same order as ranges, so
// the two must change together.
constexpr char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-";
constexpr char HexDigits[] = "0123456789ABCDEF";

YString MakeText(const std::u16string& characters)
{
    return YString(characters.data(), static_cast<int32_t>(characters.size()));
}

// Reads until the buffer is full or the stream has nothing more; returns the count.
int64_t ReadFully(YStream& stream, uint8_t* buffer, int64_t size)
{
    int64_t filled = 0;
    while (filled < size)
    {
        const int64_t got = stream.Read(buffer + filled, size - filled);
        if (got < 1)
            break;
        filled += got;
    }
    return filled;
}

// Hands every byte from the start (when asked) to the end of the stream to the visitor,
// reading in pieces of the given size.
template <int64_t PieceSize, class Visitor>
void ForEachByte(YStream& stream, bool fromStart, Visitor visit)
{
    // Without the seek the visit starts at the current position, and what was read before it is
    // left out.
    if (fromStart)
        stream.Seek(0, YStream::FromStart);
    uint8_t piece[PieceSize];
    for (int64_t got = 0; (got = stream.Read(piece, PieceSize)) >= 1;)
        for (int64_t i = 0; i < got; ++i)
            visit(piece[i]);
}

int HexValue(char16_t character)
{
    if (character >= u'0' && character <= u'9')
        return character - u'0';
    if (character >= u'A' && character <= u'F')
        return character - u'A' + 10;
    if (character >= u'a' && character <= u'f')
        return character - u'a' + 10;
    throw YException(YString(), "Invalid character to be converted to a number.", 0);
}

// The six bits of a base64 character; -1 for a character that is skipped, -2 for one
// that ends the data.
int Base64Value(char16_t character)
{
    if (character >= u'A' && character <= u'Z')
        return character - u'A';
    if (character >= u'a' && character <= u'z')
        return character - u'a' + 26;
    if (character >= u'0' && character <= u'9')
        return character - u'0' + 52;
    if (character == u'+')
        return 62;
    if (character == u'-')
        return 63;
    if (character == u'\n')
        return -1;
    return -2;
}

// Each pair is written as soon as it is decoded, so a bad digit throws with the bytes before it
// already in the stream. "4A" gives 4 << 4 | 10 = 0x4A.
int64_t DecodeHex(YStream& stream, const YTextView& text, int32_t start)
{
    const int32_t pairs = (text.Length - start) / 2;
    for (int32_t i = 0; i < pairs; ++i)
    {
        // The high digit gets its own statement because the operands of | have no fixed order of
        // evaluation; so the left digit is checked first.
        const int high = HexValue(text[start + 2 * i]);
        const uint8_t byte = static_cast<uint8_t>(high << 4 | HexValue(text[start + 2 * i + 1]));
        stream.Write(&byte, 1);
    }
    return pairs;
}

// Gathers six bits a character and takes three bytes out of every four characters. The bytes reach
// the stream in one write at the end, and not at all when there are none.
int64_t DecodeBase64(YStream& stream, const YTextView& text, int32_t start)
{
    const int64_t length = text.Length - start;
    // Rounding up to whole groups leaves room for an unfinished last one: 7 characters reserve (7
    // + 3) / 4 * 3 = 6 bytes.
    auto bytes = std::make_unique<uint8_t[]>(static_cast<size_t>((length + 3) / 4 * 3));
    int64_t count = 0;
    uint32_t group = 0;
    int carried = 0;
    bool stopped = false;
    for (int32_t i = start; i < text.Length; ++i)
    {
        const char16_t character = text[i];
        if (character == u'=')
            break;
        const int value = Base64Value(character);
        if (value == -1)
            continue;
        if (value == -2)
        {
            stopped = true; // a stray character ends the data; its unfinished group is dropped
            break;
        }
        group = group << 6 | static_cast<uint32_t>(value);
        if (++carried == 4)
        {
            bytes[count++] = static_cast<uint8_t>(group >> 16);
            bytes[count++] = static_cast<uint8_t>(group >> 8);
            bytes[count++] = static_cast<uint8_t>(group);
            group = 0;
            carried = 0;
        }
    }
    // Two or three characters left over hold one or two whole bytes; a single one has only six
    // bits and is dropped. For "QUI=" the values 16, 20 and 8 are carried, the shift by 6 makes
    // the group 0x414200, and 0x41 and 0x42 are stored.
    if (!stopped && carried >= 2)
    {
        group <<= 6 * (4 - carried);
        bytes[count++] = static_cast<uint8_t>(group >> 16);
        if (carried == 3)
            bytes[count++] = static_cast<uint8_t>(group >> 8);
    }
    if (count > 0)
        stream.Write(bytes.get(), count);
    return count;
}
}

void ThrowStreamReadError()
{
    throw YException(YString(), "Could not read the required data from stream.", 256);
}

bool ReadTextLine(YStream& stream, YString& text, int64_t maxLength)
{
    // One byte a character until the line is complete: the text widens them once.
    std::string bytes;
    char buffer[256];
    // Starting as "buffer full" lets the loop run at least once; a line longer than the buffer
    // then arrives in several pieces.
    YStream::LineStatus status = YStream::LineBufferFull;
    while (status == YStream::LineBufferFull)
    {
        status = stream.ReadLine(buffer, sizeof(buffer));
        bytes += buffer;
        // Checked after each piece, so an endless line cannot pile up in memory: at most one piece
        // beyond maxLength is held.
        if (int64_t(bytes.size()) > maxLength)
            throw YException(YString(),
                             YFormat("A line of the data is longer than {0} characters.").ArgInt(maxLength).GetText(),
                             256);
    }
    text = YString(bytes.data(), int32_t(bytes.size()));
    // The end of the stream may show only after earlier pieces filled the buffer. Those bytes
    // still count as a line, so false needs both the end and no bytes.
    return !(status == YStream::LineStreamEnded && bytes.empty());
}

YString LoadTextLine(YStream& stream, int64_t maxLength)
{
    YString text;
    if (!ReadTextLine(stream, text, maxLength))
        throw YException(YString(), "Could not load a line from stream.", 256);
    return text;
}

int64_t CopyStream(YStream& source, YStream& target, int64_t count)
{
    constexpr int64_t PieceSize = 65536;
    auto buffer = std::make_unique<uint8_t[]>(PieceSize);
    int64_t copied = 0;
    while (copied < count)
    {
        // Filter streams may deliver less than asked before their end, so only a read
        // that delivers nothing ends the copy.
        const int64_t got = source.Read(buffer.get(), std::min(count - copied, PieceSize));
        if (got < 1)
            break;
        target.Write(buffer.get(), got);
        copied += got;
    }
    return copied;
}

bool CopyStreamWithin(YStream& source, YStream& target, int64_t limit)
{
    // The bounded stream, not the count given to CopyStream, sets the limit; that is why the count
    // can be INT64_MAX.
    YBoundedStream bounded(source, limit, YString());
    try
    {
        CopyStream(bounded, target, INT64_MAX);
        return true;
    }
    catch (const YException&)
    {
        // Tells the limit from a real failure of source or target, which must reach the caller and
        // not pass for "too large".
        if (!bounded.HasRefused())
            throw;
        return false;
    }
}

namespace
{
template <int Bytes>
uint64_t ReadLittleEndian(YStream& stream)
{
    uint8_t bytes[Bytes];
    if (stream.Read(bytes, Bytes) != Bytes)
        ThrowStreamReadError();
    uint64_t value = 0;
    // Starts at the last byte, the most significant one: 78 56 34 12 becomes 0x12345678.
    for (int i = Bytes - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

template <int Bytes>
void WriteLittleEndian(YStream& stream, uint64_t value)
{
    uint8_t bytes[Bytes];
    for (int i = 0; i < Bytes; ++i, value >>= 8)
        bytes[i] = uint8_t(value);
    stream.Write(bytes, Bytes);
}
} // namespace

uint32_t ReadUInt32LE(YStream& stream)
{
    return uint32_t(ReadLittleEndian<4>(stream));
}

uint64_t ReadUInt64LE(YStream& stream)
{
    return ReadLittleEndian<8>(stream);
}

void WriteUInt32LE(YStream& stream, uint32_t value)
{
    WriteLittleEndian<4>(stream, value);
}

void WriteUInt64LE(YStream& stream, uint64_t value)
{
    WriteLittleEndian<8>(stream, value);
}

// The output must have room for (count + 2) / 3 * 4 characters, since nothing is checked here. The
// bytes 0x41 0x42 form the group 0x414200, whose six-bit values 16, 20 and 8 give "QUI", and the
// missing third byte gives "=".
int64_t EncodeBase64(const uint8_t* bytes, int64_t count, char16_t* output)
{
    int64_t written = 0;
    for (int64_t i = 0; i < count; i += 3)
    {
        const int64_t left = std::min<int64_t>(count - i, 3);
        const uint32_t group = uint32_t(bytes[i]) << 16 | (left > 1 ? uint32_t(bytes[i + 1]) << 8 : 0) |
                               (left > 2 ? uint32_t(bytes[i + 2]) : 0);
        // The group has at most 24 bits, so the top six need no mask.
        output[written++] = Base64Alphabet[group >> 18];
        output[written++] = Base64Alphabet[(group >> 12) & 63];
        output[written++] = left > 1 ? Base64Alphabet[(group >> 6) & 63] : u'=';
        output[written++] = left > 2 ? Base64Alphabet[group & 63] : u'=';
    }
    return written;
}

void EncodeStreamToText(YStream& stream, YString& text, bool fromStart, bool withPrefix)
{
    if (fromStart)
        stream.Seek(0, YStream::FromStart);
    std::u16string characters;
    if (withPrefix)
        characters.push_back(u'$');
    // Pieces are filled completely before encoding, so that '=' padding can only come at
    // the very end even when the stream delivers short reads.
    constexpr int64_t PieceSize = 192;
    uint8_t piece[PieceSize];
    char16_t encoded[PieceSize / 3 * 4];
    for (;;)
    {
        const int64_t got = ReadFully(stream, piece, PieceSize);
        if (got < 1)
            break;
        characters.append(encoded, static_cast<size_t>(EncodeBase64(piece, got, encoded)));
        // ReadFully comes back short only at the end of the stream, so another read is not needed.
        if (got < PieceSize)
            break;
    }
    text = MakeText(characters);
}

int64_t DecodeTextToStream(YStream& stream, const YString& text, bool allowHex)
{
    const YTextView view = text.View();
    if (view.Length == 0)
        return 0;
    // Here "$" is not taken off, and as it lies outside the alphabet it would end the data at
    // once. A text made with withPrefix therefore has to be decoded with allowHex.
    if (!allowHex)
        return DecodeBase64(stream, view, 0);
    if (view[0] == u'$')
        return DecodeBase64(stream, view, 1);
    return DecodeHex(stream, view, 0);
}

YString StreamToHexText(YStream& stream, bool fromStart)
{
    std::u16string characters;
    ForEachByte<128>(stream, fromStart, [&](uint8_t byte) {
        characters.push_back(HexDigits[byte >> 4]);
        characters.push_back(HexDigits[byte & 15]);
    });
    return MakeText(characters);
}

YString StreamToPlainText(YStream& stream, bool fromStart)
{
    std::u16string characters;
    // Zero bytes become line feeds before the control characters are removed; in the other order
    // they would be lost.
    ForEachByte<256>(stream, fromStart, [&](uint8_t byte) { characters.push_back(byte == 0 ? u'\n' : char16_t(byte)); });
    YString text = MakeText(characters);
    text.RemoveControlChars();
    return text;
}
