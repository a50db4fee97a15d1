/*
 * Checks the helpers that turn streams into Base64, hexadecimal or plain text and back, read text
 * lines, and copy bytes between streams under a limit. The tests fill a source stream, call a
 * helper and compare what comes out. Sources that hand out few bytes per read, or never end, show
 * that a helper carries its state across reads and stops in time. The stream position is shared
 * state: a write leaves it at the end, so a test either rewinds the stream or has the helper start
 * from the beginning.
 */
#include "data/YStreamUtilities.h"

#include "StreamTestSupport.h"

namespace
{
// Fills the stream with the bytes and rewinds it.
void Fill(YMemoryStream& stream, const std::string& bytes)
{
    stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.Seek(0, YStream::FromStart);
}
}

TEST(YStreamUtilities, EncodesBase64WithTheFrameworksAlphabet)
{
    // The third argument makes the encoder start at the beginning of the stream, which matters
    // here because the writes leave the position at the end. The fourth puts the "$" mark in front
    // of the text.
    YString text;
    YMemoryStream abc;
    abc.Write("abc", 3);
    EncodeStreamToText(abc, text, true, true);
    EXPECT_EQ(text.ToUtf8(), "$YWJj");

    YMemoryStream ff;
    ff.Write("\xFF", 1);
    EncodeStreamToText(ff, text, true, false);
    EXPECT_EQ(text.ToUtf8(), "-w==");

    // The 16 bits of FB EF split into the values 62, 62 and 60, the last one filled up with two
    // zero bits. That gives "++8" and one "=".
    YMemoryStream two;
    two.Write("\xFB\xEF", 2); // values 62 and 63 in one group
    EncodeStreamToText(two, text, true, false);
    EXPECT_EQ(text.ToUtf8(), "++8=");

    YMemoryStream empty;
    EncodeStreamToText(empty, text, true, true);
    EXPECT_EQ(text.ToUtf8(), "$");
}

TEST(YStreamUtilities, Base64OfShortReadsPadsOnlyAtTheEnd)
{
    std::vector<uint8_t> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    YMemoryStream whole;
    whole.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    YString expected;
    EncodeStreamToText(whole, expected, true, true);

    // With 5 bytes per read, the encoder has to carry 2 bytes over to the next read. Padding at
    // the end of a read would put "=" in the middle of the text.
    ShortReadStream trickle(bytes, 5); // 5 is not a multiple of 3
    YString text;
    EncodeStreamToText(trickle, text, false, true);
    EXPECT_EQ(text.ToUtf8(), expected.ToUtf8());
    // 1000 is 333 groups of 3 and one byte more. The text is "$" and 334 groups of 4, so 1337
    // characters, and the first "=" must stand at index 1335.
    EXPECT_EQ(text.ToUtf8().find('='), text.ToUtf8().size() - 2); // 1000 bytes end in "=="

    YMemoryStream decoded;
    EXPECT_EQ(DecodeTextToStream(decoded, text, true), 1000);
    EXPECT_EQ(BytesOf(decoded), bytes);
}

TEST(YStreamUtilities, DecodesBase64AndHexadecimalTexts)
{
    struct Case
    {
        const char16_t* text;
        bool allowHex;
        std::vector<uint8_t> bytes;
    };
    // With allowHex set, a leading "$" selects Base64 and a text without it is read as
    // hexadecimal. A foreign character drops the group in progress, while the end of the text
    // still yields the whole bytes it holds: "ZA" gives 'd', but a lone "Y" carries 6 bits and
    // gives nothing. U+0130 has the low byte of '0', so cutting characters to 8 bits would wrongly
    // accept it.
    const Case cases[] = {
        {u"0aFf", true, {0x0A, 0xFF}},
        {u"0aF", true, {0x0A}},          // a last odd digit is ignored
        {u"$-w==", true, {0xFF}},
        {u"$YWJj", true, {'a', 'b', 'c'}},
        {u"YW==", false, {0x61}},
        {u"YW Jj", false, {}},           // the space ends the data before the group completes
        {u"YWJj YW", false, {'a', 'b', 'c'}},
        {u"YWJj\nYW", false, {'a', 'b', 'c', 'a'}}, // line feeds are skipped
        {u"YWJjZA", false, {'a', 'b', 'c', 'd'}},   // leftovers without padding
        {u"Y", false, {}},
        {u"YWJ/", false, {}},            // '/' is not in the alphabet
        {u"\u0130WJj", false, {}},
        {u"", true, {}},
    };
    for (const Case& test : cases)
    {
        YMemoryStream stream;
        const YString text(test.text);
        EXPECT_EQ(DecodeTextToStream(stream, text, test.allowHex), static_cast<int64_t>(test.bytes.size()))
            << text.ToUtf8();
        EXPECT_EQ(BytesOf(stream), test.bytes) << text.ToUtf8();
    }
    YMemoryStream stream;
    ExpectYException([&] { DecodeTextToStream(stream, YString(u"0g"), true); },
                     "Invalid character to be converted to a number.", 0);
}

TEST(YStreamUtilities, ReadsTextLinesOfAnyLength)
{
    const std::string longLine(300, 'x');
    YMemoryStream stream;
    Fill(stream, longLine + "\r\n\nlast");
    YString text;
    EXPECT_TRUE(ReadTextLine(stream, text));
    EXPECT_EQ(text.ToUtf8(), longLine);
    EXPECT_TRUE(ReadTextLine(stream, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(LoadTextLine(stream).ToUtf8(), "last");
    EXPECT_FALSE(ReadTextLine(stream, text));
    // At the end of the stream ReadTextLine answers false, while LoadTextLine throws.
    ExpectYException([&] { LoadTextLine(stream); }, "Could not load a line from stream.", 256);

    YMemoryStream latin;
    Fill(latin, "caf\xE9");
    EXPECT_EQ(LoadTextLine(latin)[3], u'\u00e9'); // bytes become characters of the same code
}

TEST(YStreamUtilities, CopyStreamCopiesUpToTheCountAcrossShortReads)
{
    std::vector<uint8_t> bytes(200000, 0);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    ShortReadStream source(bytes, 1000);
    YMemoryStream target;
    EXPECT_EQ(CopyStream(source, target, 150000), 150000);
    // The second copy goes on at byte 150000, so the first must not have taken more than its count
    // from the source. It then returns the 50000 bytes left, not the count asked for.
    EXPECT_EQ(CopyStream(source, target, 1000000), 50000);
    EXPECT_EQ(BytesOf(target), bytes);
}

// A bounded copy reads one byte past its limit at most, whatever the source is: a source
// of exactly the limit fits, one byte more is refused, and an endless one is left there.
TEST(YStreamUtilities, CopyStreamWithinReadsNoFurtherThanOneBytePastTheLimit)
{
    std::vector<uint8_t> bytes(150001);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    for (int64_t limit : {int64_t(150001), int64_t(150000), int64_t(0)})
    {
        SCOPED_TRACE(limit);
        ShortReadStream source(bytes, 1000);
        YMemoryStream target;
        const bool fits = limit >= int64_t(bytes.size());
        EXPECT_EQ(CopyStreamWithin(source, target, limit), fits);
        // Even a refused copy may leave bytes in the target, but no more than the limit, and they
        // must be a true prefix of the source.
        EXPECT_LE(target.GetSize(), limit);
        EXPECT_TRUE(std::equal(target.GetData(), target.GetData() + target.GetSize(), bytes.begin()));
        if (fits)
            EXPECT_EQ(BytesOf(target), bytes);
    }
    for (int64_t limit : {int64_t(0), int64_t(1), int64_t(65535), int64_t(65536), int64_t(1) << 20})
    {
        SCOPED_TRACE(limit);
        EndlessStream endless("", "z");
        YMemoryStream target;
        EXPECT_FALSE(CopyStreamWithin(endless, target, limit));
        // The one byte past the limit is what tells a source that fits from one that is too long,
        // so even a limit of 0 reads one byte.
        EXPECT_EQ(endless.delivered, limit + 1);
        EXPECT_LE(target.GetSize(), limit);
    }
}

// A line past its bound is refused as soon as the bound is passed, so a stream of one
// endless line costs no more than the bound.
TEST(YStreamUtilities, ALineLongerThanItsBoundIsRefusedOnceTheBoundIsPassed)
{
    YMemoryStream stream;
    Fill(stream, std::string(1000, 'x') + "\n" + std::string(1001, 'y') + "\n");
    // The line feed does not count towards the bound, so exactly 1000 characters pass.
    EXPECT_EQ(LoadTextLine(stream, 1000).GetLength(), 1000);
    ExpectYException([&] { LoadTextLine(stream, 1000); }, "A line of the data is longer than 1000 characters.", 256);

    EndlessStream endless("", "w");
    ExpectYException([&] { LoadTextLine(endless, 100000); }, "A line of the data is longer than 100000 characters.",
                     256);
    // The bound may be overrun by at most 256 bytes of reading ahead.
    EXPECT_LE(endless.delivered, 100000 + 256);
}

TEST(YStreamUtilities, HexAndPlainTexts)
{
    YMemoryStream bytes;
    // The explicit length keeps the leading zero byte, at which a plain C string would end.
    Fill(bytes, std::string("\x00\x1F\xA5\xFF", 4));
    bytes.Seek(0, YStream::FromEnd);
    EXPECT_EQ(StreamToHexText(bytes, true).ToUtf8(), "001FA5FF");

    YMemoryStream text;
    Fill(text, std::string("a\r\nb\0c\td\x01", 9));
    // The carriage return and the byte 01 vanish, the zero byte becomes a line feed and the tab
    // stays.
    EXPECT_EQ(StreamToPlainText(text, false).ToUtf8(), "a\nb\nc\td");

    ExpectYException([] { ThrowStreamReadError(); }, "Could not read the required data from stream.", 256);
}
