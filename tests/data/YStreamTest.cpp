/*
 * Checks what the YStream base class does by itself when a derived stream overrides little or
 * nothing. Services without an override throw, while WriteZeros, WriteText, ReadLine and Seek are
 * built on the few calls a stream does provide. BareStream shows the first group and
 * RecordingStream captures what the writing helpers send to Write.
 */
#include "data/YStream.h"

#include "StreamTestSupport.h"

namespace
{
// A stream that implements nothing at all.
class BareStream : public YStream
{
};

// A stream that only records what is written to it.
class RecordingStream : public YStream
{
public:
    // Each call is noted as one piece, so tests can see how a helper splits its output as well as
    // the bytes themselves.
    void Write(const void* data, int64_t count) override
    {
        pieces.push_back(count);
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + count);
    }
    std::vector<int64_t> pieces;
    std::vector<uint8_t> bytes;
};
}

TEST(YStream, DefaultServicesThrowWithTheirNamesAndCode1)
{
    // An empty derived class can be created because the base has no pure virtual methods; a
    // missing override shows up when it is called, not when it is compiled.
    BareStream stream;
    char buffer[4];
    ExpectYException([&] { stream.GetSubStream(); }, "Service \"return substream\" is not implemented.", 1);
    ExpectYException([&] { stream.Write("x", 1); }, "Service \"write to stream\" is not implemented.", 1);
    ExpectYException([&] { stream.Read(buffer, 1); }, "Service \"read from stream\" is not implemented.", 1);
    ExpectYException([&] { stream.GetPosition(); }, "Service \"get stream position\" is not implemented.", 1);
    ExpectYException([&] { stream.Flush(); }, "Service \"flush stream\" is not implemented.", 1);
    ExpectYException([&] { stream.IsEndOfStream(); }, "Service \"end of stream test\" is not implemented.", 1);
    ExpectYException([&] { stream.Truncate(); }, "Service \"truncate stream\" is not implemented.", 1);
    ExpectYException([&] { stream.GetSize(); }, "Service \"stream size detection\" is not implemented.", 1);
    // IsOpen is the exception among these defaults: it answers true instead of throwing.
    EXPECT_TRUE(stream.IsOpen());
}

TEST(YStream, WriteZerosGoesThroughWriteInPiecesOfAtMost1024)
{
    RecordingStream stream;
    stream.WriteZeros(2500);
    // Zero and negative counts must not call Write at all; an empty call would add an entry to
    // pieces.
    stream.WriteZeros(0);
    stream.WriteZeros(-3);
    EXPECT_EQ(stream.pieces, (std::vector<int64_t>{1024, 1024, 452}));
    EXPECT_EQ(stream.bytes, std::vector<uint8_t>(2500, 0));
}

TEST(YStream, WriteTextWritesConstantsByteForByteAndOtherTextsAsUtf8)
{
    RecordingStream stream;
    // A text made by Literal goes out as its own bytes, without conversion.
    stream.WriteText(YString::Literal("abc"));
    EXPECT_EQ(stream.bytes, BytesOf("abc"));

    stream.bytes.clear();
    stream.WriteText(YString(u"\u00e9"));
    EXPECT_EQ(stream.bytes, (std::vector<uint8_t>{0xC3, 0xA9}));

    stream.bytes.clear();
    // In UTF-16 this is the pair D83D DE00. Encoding each half separately would give six bytes
    // instead of the four expected here.
    stream.WriteText(YString(u"\U0001F600")); // a surrogate pair becomes one code point
    EXPECT_EQ(stream.bytes, (std::vector<uint8_t>{0xF0, 0x9F, 0x98, 0x80}));

    stream.bytes.clear();
    stream.WriteLine(YString::Literal("x"));
    EXPECT_EQ(stream.bytes, BytesOf("x\r\n"));
}

TEST(YStream, DefaultReadLineStopsAtLineFeedOrZeroByteAndSkipsCarriageReturns)
{
    ShortReadStream stream({'a', 'b', 0, 'c', '\r', 'd', '\n', 'e', 'f', 'g', 'h'}, 100);
    // Room for three characters and the closing zero, which is why "efg" fills it.
    char buffer[4];
    EXPECT_EQ(stream.ReadLine(buffer, sizeof(buffer)), YStream::LineRead);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(stream.ReadLine(buffer, sizeof(buffer)), YStream::LineRead);
    EXPECT_STREQ(buffer, "cd");
    // The line is not finished, so the rest of it stays in the stream and comes with the next
    // call.
    EXPECT_EQ(stream.ReadLine(buffer, sizeof(buffer)), YStream::LineBufferFull);
    EXPECT_STREQ(buffer, "efg");
    // The end of the stream also finishes a line that has characters in it. LineStreamEnded is
    // returned when a call finds nothing left to read.
    EXPECT_EQ(stream.ReadLine(buffer, sizeof(buffer)), YStream::LineRead);
    EXPECT_STREQ(buffer, "h");
    EXPECT_EQ(stream.ReadLine(buffer, sizeof(buffer)), YStream::LineStreamEnded);
    EXPECT_STREQ(buffer, "");
    // A buffer of one byte has room for the closing zero alone. It is reported as full even though
    // the stream has ended, so the space is checked first.
    EXPECT_EQ(stream.ReadLine(buffer, 1), YStream::LineBufferFull);
}

TEST(YStream, DefaultSeekOnlyMovesForwardByReading)
{
    ShortReadStream stream(std::vector<uint8_t>(3000, 7), 5000);
    stream.Seek(2000, YStream::FromStart);
    EXPECT_EQ(stream.GetPosition(), 2000);
    stream.Seek(10, YStream::FromCurrent);
    EXPECT_EQ(stream.GetPosition(), 2010);
    // 3000 - 990 = 2010 is the current position, so this seek has nothing to read and succeeds.
    stream.Seek(-990, YStream::FromEnd);
    EXPECT_EQ(stream.GetPosition(), 2010);
    // Byte 5 lies behind position 2010, and bytes that were read cannot be fetched again by
    // reading.
    ExpectYException([&] { stream.Seek(5, YStream::FromStart); },
                     "Service \"backward seek in a stream\" is not implemented.", 1);
    ExpectYException([&] { stream.Seek(0, 3); }, "Invalid seek origin.", 2);
    stream.Seek(100000, YStream::FromCurrent); // past the end: reads to the end, no error
    EXPECT_EQ(stream.GetPosition(), 3000);
}
