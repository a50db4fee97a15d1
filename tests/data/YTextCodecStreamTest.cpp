/*
 * Checks how text codecs work on streams: reading lines through a YTextBuffer, decoding the same
 * lines straight from memory, handling the UTF-16 header, and writing through YTextWriter.
 * ReadLines collects what the stream path returns and serves as the reference for the memory path.
 * RecordingStream keeps the size of every write, which shows where the writer cuts its blocks. A
 * writer holds text back until a block is full, so its output is complete only after Close or its
 * destructor. When reading back, the header has to be taken before the first line.
 */
#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YTextBuffer.h"
#include "data/YTextCodec.h"
#include "data/YTextWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// A memory stream that remembers the size of every write.
class RecordingStream : public YMemoryStream
{
public:
    // The size is noted before the bytes are passed on, so Writes lists the calls in order while
    // the base class still holds the content.
    void Write(const void* bytes, int64_t count) override
    {
        Writes.push_back(count);
        YMemoryStream::Write(bytes, count);
    }
    Bytes GetBytes() { return Bytes(GetData(), GetData() + GetSize()); }
    std::vector<int64_t> Writes;
};

const YTextCodec& Codec(const char* name)
{
    return GetTextCodec(YTextView(name));
}

// Every line ReadLine returns until it answers false.
std::vector<std::u16string> ReadLines(const YTextCodec& codec, const Bytes& bytes, int32_t blockSize)
{
    YMemoryStream stream;
    stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
    YTextBuffer buffer(&stream, blockSize);
    std::vector<std::u16string> lines;
    YString line;
    while (codec.ReadLine(buffer, line))
    {
        std::u16string units;
        for (int32_t i = 0; i < line.GetLength(); ++i)
            units.push_back(line[i]);
        lines.push_back(units);
        // Stops a ReadLine that never answers false from hanging the test. The surplus lines then
        // make the comparison fail.
        if (lines.size() > 1000)
            break;
    }
    return lines;
}

// Joins the message and the code into one string, so a single comparison checks both.
std::string ErrorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8() + " (" + std::to_string(e.GetCode()) + ")";
    }
    return "";
}
} // namespace

TEST(YTextCodecStreams, ReadLineEndsLinesAtLineFeedAndSkipsCarriageReturns)
{
    using Lines = std::vector<std::u16string>;
    // A block of 1 byte splits every multi-byte sequence and every UTF-16 unit between refills,
    // and a block of 2 splits the 3-byte and 4-byte sequences. The lines must not depend on it.
    for (int32_t blockSize : {1024, 2, 1})
    {
        EXPECT_EQ(ReadLines(Codec(""), {'p', 'q', '\r', '\n', '\n', 'r'}, blockSize), (Lines{u"pq", u"", u"r"}));
        EXPECT_EQ(ReadLines(Codec(""), {'a', 0, 'b', '\n'}, blockSize), (Lines{u"a", u"b"}));
        // Bytes 128 to 255 read as Latin-1, as Decode reads them.
        EXPECT_EQ(ReadLines(Codec(""), {0xE9, 0xFF}, blockSize), Lines{u"\u00E9\u00FF"});
        // Sequences split between refills, and a broken one.
        EXPECT_EQ(ReadLines(Codec("utf8"), {0xE2, 0x82, 0xAC, '\n', 0xC3, 'A', 0xF0, 0x9F, 0x98, 0x80}, blockSize),
                  (Lines{u"\u20AC", u"\x0001" u"A\xD83D\xDE00"}));
        // UTF-16: only the units 000A and 0000 end a line; 000D is skipped.
        EXPECT_EQ(ReadLines(Codec("utf16"), {0x0A, 0x01, 0x0D, 0x00, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00, 0x42}, blockSize),
                  (Lines{u"\u010A", u"A"}));
        // A line feed at the very end closes the last line and does not open another, empty one.
        EXPECT_EQ(ReadLines(Codec("windows-1251"), {0xC0, '\r', '\n'}, blockSize), Lines{u"\u0410"});
    }
    EXPECT_TRUE(ReadLines(Codec("utf8"), {}, 16).empty());

    // A line longer than a piece and a block.
    std::u16string longLine(300, u'x');
    Bytes bytes(longLine.begin(), longLine.end());
    bytes.push_back('\n');
    // 300 characters in blocks of 7 take more than 40 refills, and the line must still come back
    // in one piece.
    EXPECT_EQ(ReadLines(Codec("utf8"), bytes, 7), std::vector<std::u16string>{longLine});
}

TEST(YTextCodecStreams, DecodeLineReadsMemoryAsReadLineReadsStreams)
{
    struct Case
    {
        const char* codec;
        Bytes bytes;
    };
    const Case cases[] = {
        {"", {'p', 'q', '\r', '\n', '\n', 'r'}},
        {"", {'a', 0, 'b', '\n'}},
        {"utf8", {0xE2, 0x82, 0xAC, '\n', 0xC3, 'A', 0xF0, 0x9F, 0x98, 0x80}},
        {"utf16", {0x0A, 0x01, 0x0D, 0x00, 0x0A, 0x00, 0x41, 0x00, 0x00, 0x00, 0x42}},
        {"windows-1251", {0xC0, '\r', '\n', 0xFF}},
    };
    for (const Case& c : cases)
    {
        const YTextCodec& codec = Codec(c.codec);
        std::vector<std::u16string> lines;
        int64_t position = 0;
        bool ended = true;
        // DecodeLine moves position past the line and its terminator, so the loop walks the memory
        // the way ReadLine walks a stream.
        while (position < int64_t(c.bytes.size()))
        {
            const int64_t start = position;
            YString line;
            ended = codec.DecodeLine(c.bytes.data(), int64_t(c.bytes.size()), position, line);
            // An empty line closed by a terminator counts and is kept. One that ran into the end
            // of the data does not, and storing it would add a line that ReadLines never returns.
            if (!ended && line.IsEmpty())
                break; // bytes that make no character (half a UTF-16 unit), as ReadLine
            std::u16string units;
            for (int32_t i = 0; i < line.GetLength(); ++i)
                units.push_back(line[i]);
            lines.push_back(units);
            // Skipping the line's characters stops where its last character's bytes end.
            const int64_t behind = codec.SkipLineCharacters(c.bytes.data(), int64_t(c.bytes.size()), start,
                                                            line.GetLength());
            YString rest;
            // DecodeLine advances the position it is given, so it works on a copy and behind stays
            // as it was for the check below. For "pq\r\n" just the carriage return and the line
            // feed are left after the two characters, hence the empty rest.
            int64_t after = behind;
            codec.DecodeLine(c.bytes.data(), int64_t(c.bytes.size()), after, rest);
            EXPECT_TRUE(rest.IsEmpty()) << c.codec;
            EXPECT_LE(behind, position) << c.codec;
        }
        EXPECT_EQ(lines, ReadLines(codec, c.bytes, 1024)) << c.codec;
        // The odd last byte of the UTF-16 case must be consumed too, so the position ends at 11
        // and not at 10.
        EXPECT_EQ(position, int64_t(c.bytes.size())) << c.codec;
    }

    const Bytes utf8 = {'a', 0xC3, 0xA9, 'b'};
    // 'a' takes one byte and U+00E9 two, so two characters end at offset 3.
    EXPECT_EQ(Codec("utf8").SkipLineCharacters(utf8.data(), 4, 0, 2), 3);
    EXPECT_EQ(Codec("utf8").SkipLineCharacters(utf8.data(), 4, 1, 0), 1);
    const Bytes utf16 = {'a', 0, '\r', 0, 'b', 0};
    EXPECT_EQ(Codec("utf16").SkipLineCharacters(utf16.data(), 6, 0, 1), 2);
    // The carriage return is passed over without being counted: the second character is 'b', which
    // ends at byte 6. With a count of 1 the skip stops at 2, in front of the carriage return.
    EXPECT_EQ(Codec("utf16").SkipLineCharacters(utf16.data(), 6, 0, 2), 6);
}

TEST(YTextCodecStreams, Utf16HeaderIsFFFE)
{
    RecordingStream stream;
    Codec("utf16").WriteHeader(stream);
    Codec("utf8").WriteHeader(stream); // the other codecs write no mark
    EXPECT_EQ(stream.GetBytes(), (Bytes{0xFF, 0xFE}));

    // Runs ReadHeader on a fresh stream over the given bytes and returns the error text. Swapped
    // mark bytes and a header cut short fail with different messages and codes.
    auto readHeader = [](const Bytes& bytes) {
        return ErrorOf([&] {
            YMemoryStream stream;
            stream.AttachBuffer(bytes.data(), int64_t(bytes.size()));
            Codec("utf16").ReadHeader(stream);
        });
    };
    EXPECT_EQ(readHeader({0xFF, 0xFE}), "");
    EXPECT_EQ(readHeader({0xFE, 0xFF}), "Invalid UTF8 header. (0)");
    EXPECT_EQ(readHeader({0xFF}), "Could not read the required data from stream. (256)");
}

TEST(YTextWriter, WritesWholeBlocksAndTheRestOnClose)
{
    RecordingStream stream;
    YTextWriter writer(stream, Codec(""));
    const std::string text(2000, 'a');
    writer.WriteText(YTextView(text.c_str()));
    // Of the 2000 bytes, 1023 have gone out as one block. The other 977 wait in the writer until
    // Close.
    EXPECT_EQ(stream.Writes, std::vector<int64_t>{1023});
    writer.Close();
    EXPECT_EQ(stream.Writes, (std::vector<int64_t>{1023, 977}));
    EXPECT_EQ(stream.GetBytes(), Bytes(text.begin(), text.end()));

    // UTF-16 units never straddle two writes.
    RecordingStream wide;
    {
        // For a block size of 8 the writer sends 6 bytes at a time, three whole units. The 10
        // units make 20 bytes: three writes of 6 and a last one of 2. The inner scope ends the
        // writer before the check, and the stream outlives it.
        YTextWriter utf16(wide, Codec("utf16"), 8);
        utf16.WriteText(YTextView(u"abcdefghij"));
    } // closed by its destructor
    EXPECT_EQ(wide.Writes, (std::vector<int64_t>{6, 6, 6, 2}));
}

TEST(YTextWriter, LinesRoundTripThroughEveryKindOfCodec)
{
    const std::u16string lines[] = {u"first \u0451", u"", u"\u0410\u0411 last"};
    for (const char* name : {"", "utf8", "utf16", "windows-1251"})
    {
        RecordingStream stream;
        YTextWriter writer(stream, Codec(name));
        writer.WriteHeader();
        for (const std::u16string& line : lines)
            writer.WriteLine(YTextView(line.data(), int32_t(line.size()), true));
        writer.Close();

        Bytes bytes = stream.GetBytes();
        YMemoryStream input;
        input.AttachBuffer(bytes.data(), int64_t(bytes.size()));
        // Takes the two mark bytes that WriteHeader put in front for utf16. It has to run before
        // the text buffer starts to draw from the stream.
        Codec(name).ReadHeader(input);
        YTextBuffer buffer(&input);
        std::vector<std::u16string> read;
        YString line;
        while (Codec(name).ReadLine(buffer, line))
        {
            std::u16string units;
            for (int32_t i = 0; i < line.GetLength(); ++i)
                units.push_back(line[i]);
            read.push_back(units);
        }
        if (std::string(name) == "")
            continue; // the 8-bit codec keeps only the low bytes of Cyrillic letters
        EXPECT_EQ(read, std::vector<std::u16string>(std::begin(lines), std::end(lines))) << name;
    }
}
