/*
 * Checks codec lookup by name and the conversion between bytes and UTF-16 text for the UTF-8,
 * 8-bit, UTF-16 and code page codecs. The Decode and Encode helpers turn the program's own string
 * and buffer types into standard containers, so a test can compare whole results, broken input
 * included. Lookups return references to shared codec objects, and the code page tables behind
 * them are built on first use. The last test clears those tables and lets several threads race to
 * build them again.
 */
#include "core/YException.h"
#include "data/YCodePage.h"
#include "data/YCodePageCodec.h"
#include "data/YTextCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;
using Units = std::u16string;

Units Decode(const YTextCodec& codec, const Bytes& bytes)
{
    const YString text = codec.Decode(bytes.data(), int64_t(bytes.size()));
    Units units;
    for (int32_t i = 0; i < text.GetLength(); ++i)
        units.push_back(text[i]);
    return units;
}

Bytes Encode(const YTextCodec& codec, const Units& units, bool terminate = false)
{
    // With terminate set, the codec appends a zero character in its own width: one byte for the
    // 8-bit codecs and UTF-8, two for UTF-16.
    const YBuffer block = codec.Encode(YTextView(units.data(), int32_t(units.size()), true), terminate);
    return Bytes(block.GetData(), block.GetData() + block.GetSize());
}

std::string CodecName(const char* name)
{
    return GetTextCodec(YTextView(name)).GetName().ToUtf8();
}

std::string LookupError(const char* name)
{
    try
    {
        GetTextCodec(YTextView(name));
    }
    catch (const YException& e)
    {
        return e.GetMessage().ToUtf8() + " (" + std::to_string(e.GetCode()) + ")";
    }
    return "found";
}
} // namespace

TEST(GetTextCodec, FindsCodecsByNameOrAliasWithoutRegardToCase)
{
    // The expected value is the codec's own name, which may differ from the name asked for.
    // ISO-8859-1 leads to windows-1252, so its byte 80 reads as the euro sign and not as U+0080.
    const std::pair<const char*, const char*> cases[] = {
        {"", "ascii"},
        {"UTF-8", "utf8"},
        {"utf8", "utf8"},
        {"uTf16", "utf16"},
        {"UTF-16", "utf16"},
        {"latin2", "ISO-8859-2"},
        {"hebrew", "ISO-8859-8"},
        {"ISO 8859-8-I", "ISO-8859-8"},
        {"ISO-8859-1", "windows-1252"},
        {"iso-8859-2", "ISO-8859-2"},
        {"cp1251", "windows-1251"},
        {"KOI8-RU", "KOI8-U"},
        {"apple roman", "Apple Roman"},
        {"HP-ROMAN8", "roman8"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(CodecName(name), expected) << name;

    // One codec reports the name "ascii", yet looking that name up fails.
    EXPECT_EQ(LookupError("ascii"), "No codec found for encoding ascii. (0)");
    EXPECT_EQ(LookupError("ISO-8859-15"), "No codec found for encoding ISO-8859-15. (0)");
}

TEST(YUtf8Codec, DecodesSequencesAndRecoversFromBrokenOnes)
{
    const YTextCodec& utf8 = GetTextCodec(YTextView("utf-8"));
    // A sequence broken by another byte gives U+0001, and the breaking byte is then read afresh. A
    // sequence cut off by the end of the data gives nothing, but one cut off by a zero byte still
    // gives U+0001. F6 8C 8C 8C would be 18C30C, beyond 10FFFF, and becomes U+FFFD. Literals such
    // as u"\x0001" u"A" are split because a hex escape would otherwise take the A as one more
    // digit.
    const std::pair<Bytes, Units> cases[] = {
        {{0xE2, 0x82, 0xAC}, u"\u20AC"},
        {{0xF0, 0x9F, 0x98, 0x80}, u"\xD83D\xDE00"},
        {{0xEF, 0xBB, 0xBF, 0x41}, u"A"},         // byte-order mark dropped
        {{0x41, 0xEF, 0xBB, 0xBF, 0x42}, u"AB"},  // wherever it stands
        {{0x80, 0x41}, u"A"},                     // stray continuation byte skipped
        {{0xFF, 0xF8, 0x41}, u"A"},               // 11111xxx skipped
        {{0xC3, 0x41}, u"\x0001" u"A"},           // broken sequence: the A survives
        {{0xE2, 0x82, 0xC3, 0xA9}, u"\x0001\u00E9"}, // broken by the start of another
        {{0x41, 0xE2, 0x82}, u"A"},               // cut off by the end
        {{0x41, 0x00, 0x42}, u"A"},               // a zero byte ends the text
        {{0xC3, 0x00, 0x42}, u"\x0001"},
        {{0xF4, 0x8F, 0xBF, 0xBF}, u"\xDBFF\xDFFF"}, // U+10FFFF, the last character
        {{0xF6, 0x8C, 0x8C, 0x8C, 0x41}, u"\xFFFD" u"A"}, // beyond it: no surrogate pair can carry it
        {{}, u""},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(Decode(utf8, bytes), expected);
}

TEST(YUtf8Codec, EncodesCharactersAndDropsUnpairedSurrogates)
{
    const YTextCodec& utf8 = GetTextCodec(YTextView("utf8"));
    // The characters 10FE01 to 10FEFF stand for raw bytes and are written as their low 8 bits.
    // DBFF DE41 is 10FE41 and becomes the byte 41, and DBFF DEFF becomes FF. 10FE00 lies just
    // below that range and gets its normal four bytes.
    const std::pair<Units, Bytes> cases[] = {
        {u"\u20AC", {0xE2, 0x82, 0xAC}},
        {u"\xD83D\xDE00" u"A", {0xF0, 0x9F, 0x98, 0x80, 0x41}},
        {u"\xDC00" u"A", {0x41}},
        {u"\xD800" u"A", {0x41}}, // the lone high surrogate goes, the A stays
        {u"A\xD800", {0x41}},
        {u"\u00E9\u07FF\u0800", {0xC3, 0xA9, 0xDF, 0xBF, 0xE0, 0xA0, 0x80}},
        {u"\xDBFF\xDE41\xDBFF\xDEFF", {0x41, 0xFF}}, // raw bytes carried through text
        {u"\xDBFF\xDE00", {0xF4, 0x8F, 0xB8, 0x80}},  // U+10FE00 is an ordinary character
    };
    for (const auto& [units, expected] : cases)
        EXPECT_EQ(Encode(utf8, units), expected);
    EXPECT_EQ(Encode(utf8, u"\u20AC", true), (Bytes{0xE2, 0x82, 0xAC, 0x00}));
    EXPECT_EQ(Encode(utf8, u"", true), Bytes{0x00});
    EXPECT_EQ(Encode(utf8, u""), Bytes{});
}

TEST(YUtf8Codec, RoundTripsValidText)
{
    const YTextCodec& utf8 = GetTextCodec(YTextView("utf8"));
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round)
    {
        Units text;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i)
        {
            // Starts at 1 because a zero character would end the text when it is decoded.
            uint32_t c = 1 + random() % 0x10FFFF;
            // These characters do not survive the trip by design: lone surrogates are dropped by
            // the encoder, FEFF is dropped by the decoder, and 10FE01 to 10FEFF are written as
            // single raw bytes.
            if ((c >= 0xD800 && c <= 0xDFFF) || c == 0xFEFF || (c >= 0x10FE01 && c <= 0x10FEFF))
                c = 'x';
            if (c >= 0x10000)
            {
                text.push_back(char16_t(((c - 0x10000) >> 10) + 0xD800));
                // 10000 has no bits among the lowest ten, so they can be taken without subtracting
                // it first. For 1F600 they are 200, giving DE00, and the high half is 3D, giving
                // D83D.
                text.push_back(char16_t((c & 0x3FF) + 0xDC00));
            }
            else
            {
                text.push_back(char16_t(c));
            }
        }
        EXPECT_EQ(Decode(utf8, Encode(utf8, text)), text);
    }
}

TEST(YAsciiCodec, BytesAreLatin1AndEncodingFoldsAccents)
{
    const YTextCodec& ascii = GetTextCodec(YTextView(""));
    EXPECT_EQ(Decode(ascii, {0x41, 0xE9, 0x80, 0xFF, 0x00, 0x42}), u"A\u00E9\u0080\u00FF");
    // U+00E9 fits in a byte and is kept. Folding to the base letter starts with characters above
    // FF.
    EXPECT_EQ(Encode(ascii, u"\u00E9"), Bytes{0xE9});
    EXPECT_EQ(Encode(ascii, u"\u0101"), Bytes{0x61}); // a with macron
    EXPECT_EQ(Encode(ascii, u"\u4E2D"), Bytes{0x2D}); // no base letter: the low 8 bits
    EXPECT_EQ(Encode(ascii, u"ab", true), (Bytes{0x61, 0x62, 0x00}));
}

TEST(YUtf16Codec, UnitsAreLittleEndian)
{
    const YTextCodec& utf16 = GetTextCodec(YTextView("utf16"));
    EXPECT_EQ(Decode(utf16, {0x41, 0x00, 0x0A, 0x01, 0x43}), u"A\u010A"); // odd byte ignored
    EXPECT_EQ(Decode(utf16, {0x41, 0x00, 0x00, 0x00, 0x42, 0x00}), u"A");
    EXPECT_EQ(Decode(utf16, {0xFF, 0xFE, 0x41, 0x00}), u"\uFEFF" u"A"); // no mark removed
    // Unlike the UTF-8 codec, this one keeps an unpaired surrogate: D800 is written as 00 D8.
    EXPECT_EQ(Encode(utf16, u"A\u010A\xD800", true), (Bytes{0x41, 0x00, 0x0A, 0x01, 0x00, 0xD8, 0x00, 0x00}));
}

TEST(YCodePageCodec, DecodesAndEncodesThroughItsTable)
{
    const YTextCodec& cyrillic = GetTextCodec(YTextView("windows-1251"));
    EXPECT_EQ(Decode(cyrillic, {0xC0, 0x41}), u"\u0410A");
    EXPECT_EQ(Encode(cyrillic, u"\u0410"), Bytes{0xC0});
    // Characters missing from the page are neither folded nor replaced by a substitute, so the
    // output can be shorter than the text.
    EXPECT_EQ(Encode(cyrillic, u"\u00C0"), Bytes{}); // not in the code page: left out
    EXPECT_EQ(Encode(cyrillic, u"x\u00C0y", true), (Bytes{'x', 'y', 0}));

    // Rows of the published tables and the special rules.
    const struct
    {
        const char* Name;
        uint8_t Byte;
        char16_t Character;
    } rows[] = {
        {"KOI8-R", 0xC1, u'\u0430'},       {"IBM866", 0x80, u'\u0410'},
        {"windows-1252", 0x80, u'\u20AC'}, {"windows-1252", 0x81, u'\uFFFD'},
        {"Apple Roman", 0x80, u'\u00C4'},  {"ISO-8859-2", 0xA1, u'\u0104'},
        {"ISO-8859-7", 0xA4, u'\uFFFD'},   {"ISO-8859-7", 0xA5, u'\uFFFD'},
        {"ISO-8859-7", 0xAA, u'\uFFFD'},   {"ISO-8859-7", 0xC1, u'\u0391'},
        {"ISO-8859-8", 0xAF, u'\u203E'},   {"ISO-8859-8", 0xFD, u'\uFFFD'},
        {"ISO-8859-8", 0xFE, u'\uFFFD'},   {"roman8", 0x80, u'\uFFFD'},
        {"roman8", 0x9F, u'\uFFFD'},       {"roman8", 0xA1, u'\u00C0'},
    };
    // A byte without a character in its page decodes to U+FFFD, so decoding one nonzero byte still
    // gives one character.
    for (const auto& row : rows)
        EXPECT_EQ(Decode(GetTextCodec(YTextView(row.Name)), {row.Byte}), Units(1, row.Character)) << row.Name;
}

TEST(YCodePageCodec, EveryDefinedByteRoundTrips)
{
    for (int32_t index = 0; index < YCodePage::Count; ++index)
    {
        const YCodePageCodec& codec = YCodePageCodec::Get(index);
        // Compares addresses: looking a codec up by its own name must lead to the same object,
        // which fails if two pages answer to one name.
        EXPECT_EQ(&GetTextCodec(codec.GetName()), &codec);
        // Zero is left out because it ends the text. The counter is an int because a uint8_t could
        // never exceed FF and the loop would not end.
        for (int byte = 0x01; byte <= 0xFF; ++byte)
        {
            const Units text = Decode(codec, {uint8_t(byte)});
            ASSERT_EQ(text.size(), 1u);
            // Several undefined bytes share U+FFFD, so it cannot be mapped back to one of them.
            if (text[0] != u'\uFFFD')
            {
                EXPECT_EQ(Encode(codec, text), Bytes{uint8_t(byte)}) << codec.GetName().ToUtf8() << " " << byte;
            }
        }
    }
}

// Several threads look codecs up and encode while the tables are built for the first
// time: every thread gets the same bytes.
TEST(YCodePageCodec, TablesAreBuiltOnceForAllThreads)
{
    // Earlier tests have already built the tables. Without this call the threads would just read
    // finished ones and the race would not be tested.
    ClearTextCodecTables();
    const Units text = u"\u0410\u0411\u0412 abc \u0451";
    std::vector<Bytes> results(8);
    std::vector<std::thread> threads;
    // Each thread writes to its own element of a vector that no longer grows, so the results need
    // no lock. The index is captured by value because the loop goes on changing it.
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] { results[t] = Encode(GetTextCodec(YTextView("cyrillic")), text); });
    for (std::thread& thread : threads)
        thread.join();
    // The name "cyrillic" selects a page where U+0410 is B0, while windows-1251 has it at C0.
    for (const Bytes& result : results)
        EXPECT_EQ(result, (Bytes{0xB0, 0xB1, 0xB2, ' ', 'a', 'b', 'c', ' ', 0xF1}));
}
