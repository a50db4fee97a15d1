/*
 * Checks the binary YBX form of a data tree in both directions: trees are written to memory
 * streams and compared byte for byte, and bytes made by hand are read back as trees or as error
 * messages. Small helpers build a tree, put the magic in front of records, cut out one record or
 * turn a YException into text, so that tests can compare plain values. A stream filled with Write
 * has to go back to position 0 before it is read. MaxDataSize and DisableYBX are static members of
 * YDataNode, shared by the whole process, so a test that changes one puts it back.
 */
#include "data/YDataNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/YException.h"
#include "data/YBXWriter.h"
#include "data/YMemoryStream.h"
#include "data/YZlibStream.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// The bytes are copied out because the stream ends with this call, and its data pointer with it.
// Compression is off by default so that tests can compare the record bytes directly.
Bytes WriteYBX(const YDataNode& node, bool compress = false)
{
    YMemoryStream stream;
    node.WriteYBX(stream, compress);
    return Bytes(stream.GetData(), stream.GetData() + stream.GetSize());
}

// The tree of the format's worked example.
void MakeConfig(YDataNode& root)
{
    root.SetName(YString("Config"));
    root.SetAttribute(YHashedString("Name"), YVariant(YString("Bass")));
    root.SetAttribute(YHashedString("Level"), YVariant(0.5));
    root.SetAttribute(YHashedString("Count"), YVariant(int32_t(300)));
    YDataNode* band = root.AddSubItem(YString("Band"));
    band->SetAttribute(YHashedString("Gain"), YVariant(int32_t(3)));
    band->SetValue(YVariant(YString("low")));
}

// Parses bytes (magic included) into a fresh root; returns the failure message or "".
std::string ParseFailure(const Bytes& bytes)
{
    YDataNode root;
    YMemoryStream stream;
    stream.Write(bytes.data(), int64_t(bytes.size()));
    stream.Seek(0, YStream::FromStart);
    try
    {
        // ReadYBX gets the bytes with no decompression step and checks the magic itself, so a
        // wrong magic shows up here as a message too. Only YException becomes text; another
        // exception type would leave the helper and fail the test.
        root.ReadYBX(stream);
        return "";
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8();
    }
}

Bytes WithMagic(std::initializer_list<uint8_t> records)
{
    Bytes bytes = {0x00, 'Y', 'B', 'X'};
    bytes.insert(bytes.end(), records);
    return bytes;
}

// The record bytes of one attribute value (after the magic, root "R" and "A" "k").
Bytes AttributeRecord(const YVariant& value)
{
    YDataNode root(YString("R"));
    root.SetAttribute(YHashedString("k"), value);
    Bytes bytes = WriteYBX(root);
    // The prefix is 4 bytes of magic, then 'X' 'R' 0 and 'A' 'k' 0 with 3 bytes each, 10 in total;
    // the byte dropped at the end is the closing '~'. The offset holds only while the node name
    // and the key are one character long.
    return Bytes(bytes.begin() + 10, bytes.end() - 1);
}
}

TEST(YDataNodeYBX, WorkedExampleByteForByte)
{
    YDataNode root;
    MakeConfig(root);
    // Numbers are little-endian: 300 is 0x012C and becomes 2C 01, and the double 0.5 ends in E0
    // 3F. The 0x2F near the end is '/', which closes Band, and 0x7E is '~', which closes the root
    // and the data.
    const Bytes expected = {
        0x00, 0x59, 0x42, 0x58,                                                                  // magic
        0x58, 0x43, 0x6F, 0x6E, 0x66, 0x69, 0x67, 0x00,                                          // 'X' Config
        0x41, 0x4E, 0x61, 0x6D, 0x65, 0x00, 0x73, 0x42, 0x61, 0x73, 0x73, 0x00,                  // Name
        0x41, 0x4C, 0x65, 0x76, 0x65, 0x6C, 0x00, 0x64, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F,           // Level
        0x41, 0x43, 0x6F, 0x75, 0x6E, 0x74, 0x00, 0x32, 0x2C, 0x01,                              // Count
        0x58, 0x42, 0x61, 0x6E, 0x64, 0x00,                                                      // 'X' Band
        0x41, 0x47, 0x61, 0x69, 0x6E, 0x00, 0x31, 0x03,                                          // Gain
        0x56, 0x73, 0x6C, 0x6F, 0x77, 0x00,                                                      // 'V' low
        0x2F, 0x7E};
    const Bytes written = WriteYBX(root);
    EXPECT_EQ(written.size(), 72u);
    EXPECT_EQ(written, expected);

    YDataNode read;
    YMemoryStream stream;
    stream.Write(expected.data(), int64_t(expected.size()));
    stream.Seek(0, YStream::FromStart);
    read.ReadYBX(stream);
    EXPECT_EQ(read.Compare(root), 0);
    // GetAttribute takes no key: it returns the attribute that the last HasAttribute call found,
    // so the two calls must stay together in this order.
    ASSERT_TRUE(read.HasAttribute(YHashedString("Count")));
    // The type after reading follows the record, not the int32_t the value was set from: 300 was
    // stored in a two-byte '2' record.
    EXPECT_EQ(read.GetAttribute().GetType(), YVariant::Int16);
}

TEST(YDataNodeYBX, ValueRecords)
{
    struct Case
    {
        YVariant value;
        Bytes record;
    };
    std::u16string euro = u"\u20AC";
    std::u16string eAcute = u"\u00E9";
    // An integer takes the shortest record that holds it: -1 fits one signed byte, 300 needs two,
    // 70000 (0x11170) needs four, and 2 to the power 31 is one above the largest int32, so it
    // needs eight. U+00E9 fits one byte and becomes a zero-terminated 's' text; U+20AC does not,
    // so it becomes a 'u' record with a 4-byte count of its 3 UTF-8 bytes. A false value shares
    // the '1' record with small integers.
    const Case cases[] = {
        {YVariant(int32_t(-1)), {'1', 0xFF}},
        {YVariant(int32_t(300)), {'2', 0x2C, 0x01}},
        {YVariant(int32_t(70000)), {'4', 0x70, 0x11, 0x01, 0x00}},
        {YVariant(int64_t(1) << 31), {'8', 0, 0, 0, 0x80, 0, 0, 0, 0}},
        {YVariant(1.5f), {'f', 0, 0, 0xC0, 0x3F}},
        {YVariant(YString(euro.c_str())), {'u', 3, 0, 0, 0, 0xE2, 0x82, 0xAC}},
        {YVariant(YString(eAcute.c_str())), {'s', 0xE9, 0}},
        {YVariant(YString("")), {'s', 0}},
        {YVariant(false), {'1', 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttributeRecord(c.value), c.record) << c.value.ToText().ToUtf8();

    uint8_t block[16];
    for (int i = 0; i < 16; ++i)
        block[i] = uint8_t(i);
    YVariant blockValue;
    blockValue.SetBuffer(block, 16, false);
    // A block carries a 4-byte length before its raw bytes, so a zero inside it, such as the first
    // byte here, does not end it.
    Bytes expected = {'b', 16, 0, 0, 0};
    expected.insert(expected.end(), block, block + 16);
    EXPECT_EQ(AttributeRecord(blockValue), expected);

    // A text holding a zero character cannot be an 's' record (it would end early).
    const char16_t withZero[] = {u'a', 0, u'b'};
    // The length 3 must be given: the text has a zero in the middle and the array has no
    // terminator after 'b'.
    EXPECT_EQ(AttributeRecord(YVariant(YString(withZero, 3))), (Bytes{'u', 3, 0, 0, 0, 'a', 0, 'b'}));
}

TEST(YDataNodeYBX, SmallestTreeAndNodeValues)
{
    YDataNode root(YString("R"));
    EXPECT_EQ(WriteYBX(root), (Bytes{0x00, 0x59, 0x42, 0x58, 0x58, 0x52, 0x00, 0x7E}));
    // A value of false still gets its own 'V' record, which keeps it apart from a node without a
    // value, for which no record is written.
    root.SetValue(YVariant(false));
    EXPECT_EQ(WriteYBX(root), (Bytes{0x00, 'Y', 'B', 'X', 'X', 'R', 0, 'V', '1', 0, '~'}));
}

TEST(YDataNodeYBX, ReadsBackValuesOfEveryType)
{
    YDataNode root(YString("Types"));
    root.SetAttribute(YHashedString("I64"), YVariant(int64_t(-5000000000)));
    root.SetAttribute(YHashedString("Minus"), YVariant(int32_t(-1)));
    root.SetAttribute(YHashedString("D"), YVariant(0.1));
    root.SetAttribute(YHashedString("F"), YVariant(0.25f));
    // 0xD83D and 0xDE00 are a surrogate pair, two UTF-16 units for one character, so the text has
    // 4 units but 3 characters. None of it may be lost on the way through UTF-8.
    const char16_t wide[] = {u'x', 0xD83D, 0xDE00, 0x4E2D};
    root.SetAttribute(YHashedString("Wide"), YVariant(YString(wide, 4)));
    uint8_t bytes[300];
    // The products wrap at 256: the last byte is 299 * 7 = 2093, which leaves 45. As it is not
    // zero, the check of back[299] cannot pass on the zeros that back starts with.
    for (int i = 0; i < 300; ++i)
        bytes[i] = uint8_t(i * 7);
    root.AddSubItem(YString("Plain"))->SetValueBuffer(bytes, 300, false);
    root.AddSubItem(YString("Packed"))->SetValueBuffer(bytes, 300, true);

    for (bool compress : {false, true})
    {
        YMemoryStream stream;
        root.WriteYBX(stream, compress);
        if (compress)
        {
            // An ASSERT, so that the two header bytes are not read from a shorter stream. 0x78
            // 0xDA is the zlib header for the highest compression level, and its first byte
            // differs from the 0x00 that opens plain YBX.
            ASSERT_GE(stream.GetSize(), 2);
            EXPECT_EQ(stream.GetData()[0], 0x78);
            EXPECT_EQ(stream.GetData()[1], 0xDA);
        }
        stream.Seek(0, YStream::FromStart);
        YDataNode read;
        // LoadYBX is not told which form it gets; the same call has to read the plain and the
        // compressed stream.
        read.LoadYBX(stream);
        EXPECT_EQ(read.Compare(root), 0);
        ASSERT_TRUE(read.HasAttribute(YHashedString("Minus")));
        // A one-byte '1' record comes back with type Bool, whether a boolean or a small integer
        // was written. The number survives all the same, sign included, as ToInt shows.
        EXPECT_EQ(read.GetAttribute().GetType(), YVariant::Bool);
        EXPECT_EQ(read.GetAttribute().ToInt(), -1);
        ASSERT_TRUE(read.HasAttribute(YHashedString("I64")));
        EXPECT_EQ(read.GetAttribute().ToInt64(), -5000000000);
        uint8_t back[300] = {};
        EXPECT_EQ(read.FindSubItem(YString("Packed"))->ReadValueBytes(back, 300, true, 0), 300);
        EXPECT_EQ(back[299], bytes[299]);
    }
}

TEST(YDataNodeYBX, EmptyBlockValueReadsBackAsABlock)
{
    const uint8_t bytes[] = {0x00, 'Y', 'B', 'X', 'X', 'm', 0, 'V', 'b', 0, 0, 0, 0, '~'};
    YMemoryStream input;
    // The attached buffer is read from its start without a Seek, unlike a stream that was filled
    // with Write.
    input.AttachBuffer(bytes, sizeof bytes);
    YDataNode root;
    root.LoadYBX(input);
    // An empty block must not turn into an empty text or a missing value. The type is checked
    // after the first load and again after writing and rereading, as either step could lose it.
    ASSERT_EQ(root.GetValue().GetType(), YVariant::Block);
    YMemoryStream stream;
    root.WriteYBX(stream, false);
    stream.Seek(0, YStream::FromStart);
    YDataNode read;
    read.ReadYBX(stream);
    EXPECT_EQ(read.GetValue().GetType(), YVariant::Block);
    EXPECT_EQ(read.Compare(root), 0);
}

TEST(YDataNodeYBX, ReaderRepairsKeysAndIgnoresTrailingBytes)
{
    const Bytes bytes = WithMagic({'X', 'R', 0,                      //
                                   'A', 'M', 'y', ' ', 'K', 'e', 'y', 0, '1', 1,  //
                                   'A', 'm', 'y', 'k', 'e', 'y', 0, '1', 2,       //
                                   '~', 'g', 'a', 'r', 'b', 'a', 'g', 'e'});
    YDataNode root;
    YMemoryStream stream;
    stream.Write(bytes.data(), int64_t(bytes.size()));
    stream.Seek(0, YStream::FromStart);
    root.ReadYBX(stream);
    // The space is dropped from "My Key", and "mykey" then matches it regardless of case. The
    // second record therefore replaces the value, 1 becoming 2, while the spelling of the first
    // key stays. Reading stops at '~', so the letters after it do no harm.
    ASSERT_EQ(root.GetAttributeCount(), 1);
    EXPECT_EQ(root.GetAttributes().GetFirst()->Key.GetText().ToUtf8(), "MyKey");
    EXPECT_EQ(root.GetAttributes().GetFirst()->Value.ToInt(), 2);
}

// The first record must be 'X', so 'A', 'V', '/' or '~' in its place is an unknown command. With
// the root alone open, '/' has nothing to close, and '~' is refused while a child such as S is
// still open. A truncated magic gives the same message as a wrong one.
TEST(YDataNodeYBX, MalformedDataFailsWithoutReadingOutside)
{
    struct Case
    {
        Bytes bytes;
        const char* message;
    };
    // The length cases aim at the range check. 'b' with 2 announced and 1 present is the smallest
    // overrun. The 8-byte length of 'B' is the largest int64, so adding it to a position would
    // overflow, and that of 'Z' is -5 when read as signed, which would move the position
    // backwards. Both must end in the same message as a plain overrun.
    const Case cases[] = {
        {{'X', 'Y', 'B', 'X'}, "Not an YBX file."},
        {{0x00, 'Y', 'B'}, "Not an YBX file."},
        {WithMagic({}), "Unexpected end of YBX data."},
        {WithMagic({'X', 'R', 0, '/'}), "Incorrect YBX ending."},
        {WithMagic({'X', 'R', 0, 'X', 'S', 0, '~'}), "Unexpected YBX end."},
        {WithMagic({'X', 'R', 0, 'Q'}), "Incorrect YBX command identifier."},
        {WithMagic({'A', 'k', 0, '1', 1, '~'}), "Incorrect YBX command identifier."},
        {WithMagic({'V', '1', 1}), "Incorrect YBX command identifier."},
        {WithMagic({'/'}), "Incorrect YBX command identifier."},
        {WithMagic({'~'}), "Incorrect YBX command identifier."},
        {WithMagic({'X', 'R'}), "Not a terminated string for GetStringLength."},
        {WithMagic({'X'}), "Invalid buffer GetStringLength call."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0}), "Unexpected end of YBX data."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, '!'}), "Unknown variant type."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, 'd', 1, 2, 3}), "Data range not available."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, '8', 1}), "Data range not available."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, 's', 'a'}), "Not a terminated string for GetStringLength."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, 'u', 10, 0, 0, 0, 'a', '~'}), "Data range not available."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, 'b', 0xFF, 0xFF, 0xFF, 0xFF, '~'}), "Data range not available."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, 'z', 0, 0, 0, 0x80, '~'}), "Data range not available."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, 'B', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, '~'}),
         "Data range not available."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, 'Z', 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, '~'}),
         "Data range not available."},
        {WithMagic({'X', 'R', 0, 'A', 'k', 0, 'b', 2, 0, 0, 0, 1}), "Data range not available."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFailure(c.bytes), c.message) << testing::PrintToString(c.bytes);
}

TEST(YDataNodeYBX, NestingIsLimited)
{
    // The depth counts the nodes below the root: MaxDepth nested children load, one more fails.
    // Each child gets its own '/', so just the root is open when '~' comes.
    for (int32_t depth : {YDataNode::MaxDepth, YDataNode::MaxDepth + 1})
    {
        Bytes bytes = WithMagic({'X', 'R', 0});
        for (int32_t i = 0; i < depth; ++i)
            bytes.insert(bytes.end(), {'X', 'n', 0});
        for (int32_t i = 0; i < depth; ++i)
            bytes.push_back('/');
        bytes.push_back('~');
        EXPECT_EQ(ParseFailure(bytes), depth > YDataNode::MaxDepth ? "Data tree is nested too deeply." : "");
    }

    // The writers refuse what the readers would refuse.
    YDataNode root(YString("R"));
    YDataNode* node = &root;
    for (int32_t i = 0; i < YDataNode::MaxDepth; ++i)
        node = node->AddSubItem(YString("n"));
    YDataNode copy;
    YMemoryStream stream;
    root.WriteYBX(stream, true);
    stream.Seek(0, YStream::FromStart);
    copy.LoadYBX(stream);
    EXPECT_EQ(copy.Compare(root), 0);
    // AddSubItem itself accepts the extra level; the limit is applied when the tree is written.
    node->AddSubItem(YString("n"));
    YMemoryStream refused;
    EXPECT_THROW(root.WriteYBX(refused, false), YException);
}

namespace
{
// The message of the YException that loading the stream raises, or "" when it loads.
template <class Load>
std::string LoadFailure(Load load)
{
    try
    {
        load();
        return "";
    }
    catch (const YException& e)
    {
        // The code is part of the text so that one comparison covers both, as in "... allowed
        // size. (code 256)".
        return e.GetMessage().ToUtf8() + " (code " + std::to_string(e.GetCode()) + ")";
    }
}
}

TEST(YDataNodeYBX, DecompressedSizeIsLimited)
{
    // A small compressed stream that would inflate far beyond the limit: every loader that
    // meets it reports the limit itself, not a wrong form.
    const int64_t savedLimit = YDataNode::MaxDataSize;
    YDataNode::MaxDataSize = 1 << 20;
    YMemoryStream packed;
    {
        YZlibStream zlib;
        zlib.Open(&packed, true, 100);
        // The block length is 0x00400000, or 4 MiB, exactly the 64 times 65536 zeros that follow
        // and four times the limit set above. The announced length is thus true and cannot be the
        // cause of the failure.
        const uint8_t magic[] = {0x00, 'Y', 'B', 'X', 'X', 'R', 0, 'V', 'b', 0, 0, 0x40, 0};
        zlib.Write(magic, sizeof(magic));
        std::vector<uint8_t> zeros(1 << 16);
        for (int i = 0; i < 64; ++i)
            zlib.Write(zeros.data(), int64_t(zeros.size()));
        // Finish writes out what the compressor still holds, so it has to come before packed is
        // measured or read.
        zlib.Finish();
        zlib.Close();
    }
    EXPECT_LT(packed.GetSize(), 20000);
    const std::string limitMessage = "Decompressed data exceeds the allowed size. (code 256)";
    YDataNode root;
    packed.Seek(0, YStream::FromStart);
    EXPECT_EQ(LoadFailure([&] { root.LoadYBX(packed); }), limitMessage);
    // The failed load has moved the position, so the next loader needs the stream rewound.
    packed.Seek(0, YStream::FromStart);
    EXPECT_EQ(LoadFailure([&] { root.LoadFromStream(packed); }), limitMessage);
    // The checks above are EXPECTs, which carry on after a failure. A failing ASSERT would return
    // early and leave the small limit in force for later tests.
    YDataNode::MaxDataSize = savedLimit;
}

TEST(YDataNodeYBX, CompressedXMLBombReportsTheLimit)
{
    const int64_t savedLimit = YDataNode::MaxDataSize;
    YDataNode::MaxDataSize = 1 << 16;
    YMemoryStream packed;
    {
        YZlibStream zlib;
        zlib.Open(&packed, true, 100);
        const std::string start = "<R>";
        zlib.Write(start.data(), int64_t(start.size()));
        // 131072 blanks against a limit of 65536. The root element is never closed, so the text is
        // broken XML as well, and the expected message shows that the limit is reported first.
        const std::vector<uint8_t> blanks(1 << 17, ' ');
        zlib.Write(blanks.data(), int64_t(blanks.size()));
        zlib.Finish();
        zlib.Close();
    }
    YDataNode root;
    packed.Seek(0, YStream::FromStart);
    EXPECT_EQ(LoadFailure([&] { root.LoadFromStream(packed); }),
              "Decompressed data exceeds the allowed size. (code 256)");
    YDataNode::MaxDataSize = savedLimit;
}

namespace
{
// Records the size of every write.
class RecordingStream : public YStream
{
public:
    // The data is dropped; the sizes alone show when the writer passes its buffer on.
    void Write(const void*, int64_t count) override { writes.push_back(count); }
    std::vector<int64_t> writes;
};
}

TEST(YDataNodeYBX, WriterBuffersUpToItsCapacity)
{
    RecordingStream target;
    YBXWriter writer(target);
    EXPECT_EQ(writer.GetPending(), 4); // the magic
    std::vector<uint8_t> bytes(1019, 'x');
    writer.WriteBytes(bytes.data(), int64_t(bytes.size()));
    // 4 bytes of magic and 1019 more leave 1023 pending, and none of them has reached the target.
    EXPECT_TRUE(target.writes.empty());
    // The pending 1023 bytes go out first, then the text as a write of its own: one byte, without
    // a terminating zero. Nothing stays pending, so the later Flush sends only the 5 bytes of
    // "name" and its zero.
    writer.WriteText(YString("a"), false);
    EXPECT_EQ(target.writes, (std::vector<int64_t>{1023, 1}));
    writer.WriteName(YString("name"));
    writer.Flush();
    EXPECT_EQ(target.writes, (std::vector<int64_t>{1023, 1, 5}));
}

TEST(YDataNodeYBX, DisableYBXWritesXML)
{
    YDataNode root(YString("R"));
    // The switch is on just for the one write, since it acts on WriteYBX itself: the same call
    // then gives XML text without the magic.
    YDataNode::DisableYBX = true;
    const Bytes bytes = WriteYBX(root);
    YDataNode::DisableYBX = false;
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R/>\n");
}
