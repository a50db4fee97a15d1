/*
 * Exercises the storage modes of a text: a constant kept by pointer, characters held inline, and a
 * reference-counted heap block. Creation and copying pick the mode by length and origin, and edits
 * have to move a text out of constant or shared storage before they write. The tests read mode,
 * block size, reference count and raw pointers to see which path was taken, and the Text helpers
 * turn contents into 8-bit strings for comparison. The later tests cover number formatting, UTF-8
 * conversion and equality, where the storage mode must not affect the result.
 */
#include "core/YString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string Repeat(char c, int count) { return std::string(static_cast<size_t>(count), c); }

// Narrows each unit to one byte, so the comparison is exact only for units up to 0xFF; tests with
// wider characters compare in another way.
std::string Text(const YTextView& view)
{
    std::string out;
    for (int32_t i = 0; i < view.Length; ++i)
        out += static_cast<char>(view[i]);
    return out;
}

template <int N>
std::string Text(const YStringT<N>& text)
{
    return Text(text.View());
}

YString LongText(int count, char c = 'x') { return YString(Repeat(c, count).c_str()); }
} // namespace

TEST(YStringStorage, EmptyTextIsTheSharedConstant)
{
    const YString defaulted;
    const YString fromEmpty("");
    const YString copied(defaulted);
    for (const YString* text : {&defaulted, &fromEmpty, &copied})
    {
        EXPECT_EQ(text->GetStorageMode(), YString::Constant);
        EXPECT_EQ(text->GetLength(), 0);
        // This compares addresses, not characters: an empty text has to point at the one shared
        // constant, so it needs no storage of its own.
        EXPECT_EQ(text->Get8(), YEmptyText);
    }
    YString cleared = LongText(100);
    cleared.Clear();
    EXPECT_EQ(cleared.Get8(), YEmptyText);
    EXPECT_EQ(YString::FromUtf8("").Get8(), YEmptyText);
    EXPECT_EQ(LongText(5).Mid(5, 1).Get8(), YEmptyText);
}

TEST(YStringStorage, ConstructionPicksInlineOrHeapByLength)
{
    // The 16-bit characters and ten more bytes go into a power of two: 60 characters need 2 * 60 +
    // 10 = 130 bytes and get 256, 123 need exactly 256, and 124 need 258 and get 512. At 59 the
    // text still fits inline, and its block size is reported as 0.
    struct Case
    {
        int length;
        YString::StorageMode mode;
        int32_t blockSize;
    } cases[] = {{1, YString::Inline, 0}, {59, YString::Inline, 0}, {60, YString::Shared, 256},
                 {123, YString::Shared, 256}, {124, YString::Shared, 512}};
    for (const Case& c : cases)
    {
        const YString text = LongText(c.length);
        EXPECT_EQ(text.GetStorageMode(), c.mode) << c.length;
        EXPECT_EQ(text.GetBlockSize(), c.blockSize) << c.length;
        EXPECT_EQ(text.GetLength(), c.length);
        EXPECT_EQ(Text(text), Repeat('x', c.length));
    }
    EXPECT_EQ(YString24(Repeat('k', 23).c_str()).GetStorageMode(), YString24::Inline);
    EXPECT_EQ(YString24(Repeat('k', 24).c_str()).GetStorageMode(), YString24::Shared);
    EXPECT_EQ(YString4("abc").GetStorageMode(), YString4::Inline);
    EXPECT_EQ(YString4("abcd").GetStorageMode(), YString4::Shared);
}

TEST(YStringStorage, BlockSizeIsSmallestPowerOfTwoForTwiceLengthPlusTen)
{
    const std::pair<int, int32_t> cases[] = {{60, 256}, {123, 256}, {124, 512}, {251, 512}, {252, 1024}, {1000, 2048}};
    for (const auto& [count, bytes] : cases)
    {
        YString text("0123456789");
        // The block follows the reserved count and not the ten characters present, which must
        // survive the move out of the inline room.
        text.Reserve(count);
        EXPECT_EQ(text.GetBlockSize(), bytes) << count;
        EXPECT_EQ(Text(text), "0123456789");
    }
    YString24 key("abc");
    key.Reserve(24); // 58 bytes
    EXPECT_EQ(key.GetBlockSize(), 64);
}

TEST(YStringStorage, LiteralIsKeptByPointerAtAnyLength)
{
    // Static storage matters because only the pointer is kept: the characters must outlive the
    // text and its copies.
    static const char longLiteral[] = "a literal that is well over fifty-nine characters long, really very long";
    const YString literal = YString::Literal(longLiteral);
    EXPECT_EQ(literal.GetStorageMode(), YString::Constant);
    EXPECT_EQ(literal.Get8(), longLiteral);
    EXPECT_EQ(literal.GetLength(), int32_t(std::strlen(longLiteral)));
    const YString copy(literal);
    const YString24 smallCopy(literal);
    EXPECT_EQ(copy.Get8(), longLiteral);
    EXPECT_EQ(smallCopy.Get8(), longLiteral);

    YString set = LongText(80);
    set.SetLiteral("Gain");
    EXPECT_EQ(set.GetStorageMode(), YString::Constant);
    EXPECT_EQ(set.GetLength(), 4);
    EXPECT_TRUE(set == "Gain");
}

TEST(YStringStorage, ConstructorFromEightBitTextCopiesIt)
{
    char buffer[] = "volatile";
    const YString text(buffer);
    buffer[0] = 'X';
    EXPECT_EQ(text.GetStorageMode(), YString::Inline);
    EXPECT_EQ(Text(text), "volatile");
    const YString wide(u"\u00e9t\u00e9");
    EXPECT_EQ(wide.GetLength(), 3);
    EXPECT_EQ(wide[0], u'\u00e9');
    const YString latin1("\xe9");
    EXPECT_EQ(latin1[0], u'\u00e9'); // each byte widened to the unit of the same value
}

TEST(YStringSharing, CopiesShareLongHeapTextAndWritesMakeItPrivate)
{
    YString original = LongText(60);
    YString copy(original);
    EXPECT_EQ(copy.GetStorageMode(), YString::Shared);
    EXPECT_EQ(copy.Get16(), original.Get16());
    EXPECT_EQ(original.GetReferenceCount(), 2);

    copy.MakeLower(); // nothing to lower, yet the copy must leave the block
    copy.Append(u'!');
    EXPECT_NE(copy.Get16(), original.Get16());
    EXPECT_EQ(original.GetReferenceCount(), 1);
    EXPECT_EQ(copy.GetReferenceCount(), 1);
    EXPECT_EQ(Text(original), Repeat('x', 60));
    EXPECT_EQ(Text(copy), Repeat('x', 60) + "!");

    YString assigned;
    assigned = original;
    EXPECT_EQ(original.GetReferenceCount(), 2);
    // Assigning over a sharing text has to give its reference back, or the count of original would
    // stay at 2 and the block would never be freed.
    assigned = YString("short");
    EXPECT_EQ(original.GetReferenceCount(), 1);
}

TEST(YStringSharing, ShortTextsAreCopiedInlineEvenFromABlock)
{
    const YString inlineText = LongText(59);
    const YString inlineCopy(inlineText);
    EXPECT_EQ(inlineCopy.GetStorageMode(), YString::Inline);

    // Deleting 11 of 70 characters leaves 59, the most that fits inline. The copy therefore gets
    // its own inline characters, and the reference count of the block stays at 1.
    YString shortened = LongText(70);
    shortened.Delete(59, 11);
    EXPECT_EQ(shortened.GetStorageMode(), YString::Shared); // a private block never moves back inline
    const YString copy(shortened);
    EXPECT_EQ(copy.GetStorageMode(), YString::Inline);
    EXPECT_EQ(shortened.GetReferenceCount(), 1);
    EXPECT_EQ(Text(copy), Repeat('x', 59));
}

TEST(YStringSharing, EveryEditUnsharesFirst)
{
    using Edit = void (*)(YString&);
    // TrimRight and RemoveControlChars find nothing to remove in the text below, but they too must
    // leave the shared block, since the check afterwards compares addresses.
    const Edit edits[] = {
        [](YString& t) { t.Append("a"); },          [](YString& t) { t.Delete(0, 1); },
        [](YString& t) { t.Replace(0, 1, "Q"); },   [](YString& t) { t.ReplaceChar(u'x', u'y'); },
        [](YString& t) { t.MakeLower(); },          [](YString& t) { t.TrimLeft(); },
        [](YString& t) { t.TrimRight(); },          [](YString& t) { t.RemoveWhiteSpace(); },
        [](YString& t) { t.Reserve(500); },         [](YString& t) { t.GetBuffer()[0] = u'Z'; },
        [](YString& t) { t.MakePrivate(); },        [](YString& t) { t.RemoveControlChars(); },
    };
    for (const Edit& edit : edits)
    {
        // The 74 characters are more than the inline room holds, so the copy starts out sharing
        // the block; a short text would never share one.
        const YString original(("  XX" + Repeat('x', 70)).c_str());
        YString copy(original);
        edit(copy);
        EXPECT_EQ(original.GetReferenceCount(), 1);
        EXPECT_EQ(Text(original), "  XX" + Repeat('x', 70));
        EXPECT_NE(copy.Get16(), original.Get16());
    }
}

TEST(YStringSharing, CopiesBetweenForms)
{
    const YString longText = LongText(30);    // inline in the large form
    const YString24 key(longText);            // too long for the key's inline room
    EXPECT_EQ(key.GetStorageMode(), YString24::Shared);
    EXPECT_EQ(key.GetBlockSize(), 128);
    EXPECT_EQ(Text(key), Repeat('x', 30));

    const YString heapText = LongText(90);
    // Ninety characters are too long for the inline room of either form, so both forms can hold
    // the same block and count references on it together.
    const YString24 sharedKey(heapText);
    EXPECT_EQ(sharedKey.Get16(), heapText.Get16());
    EXPECT_EQ(heapText.GetReferenceCount(), 2);

    const YString back(key); // 30 characters fit inline in the large form
    EXPECT_EQ(back.GetStorageMode(), YString::Inline);
    const YString4 name(YString("Hz"));
    EXPECT_EQ(name.GetStorageMode(), YString4::Inline);
    EXPECT_TRUE(name == "Hz");
}

TEST(YStringSharing, LiteralIsNeverWrittenByEdits)
{
    static const char shortLiteral[] = "ABC";
    static const char longLiteral[] = "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ"; // 60
    YString shortText = YString::Literal(shortLiteral);
    YString longText = YString::Literal(longLiteral);
    // MakeLower first copies the constant, to the inline room for 3 characters and to a block for
    // 60. Writing through the pointer would change memory that the program may not modify.
    shortText.MakeLower();
    longText.MakeLower();
    EXPECT_EQ(shortText.GetStorageMode(), YString::Inline);
    EXPECT_EQ(longText.GetStorageMode(), YString::Shared);
    EXPECT_EQ(Text(shortText), "abc");
    EXPECT_EQ(Text(longText).substr(0, 10), "abcdefghij");
    EXPECT_STREQ(shortLiteral, "ABC");
    EXPECT_EQ(longLiteral[0], 'A');
}

TEST(YStringSharing, SharedBlockSurvivesConcurrentCopiesAndReleases)
{
    const YString shared = LongText(200);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&shared] {
            for (int i = 0; i < 2000; ++i)
            {
                // Each copy takes and drops a reference to the one block, 8000 times over four
                // threads, and the appending ones also leave it early. A single lost count would
                // leave the final value off 1 or free the block while it is in use.
                YString copy(shared);
                if (i % 3 == 0)
                    copy.Append(u'y');
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(shared.GetReferenceCount(), 1);
    EXPECT_EQ(Text(shared), Repeat('x', 200));
}

TEST(YStringSharing, TextsSurviveRelocationByBytes)
{
    // Arrays move their elements as raw bytes, without constructors or destructors.
    alignas(YString) unsigned char first[3 * sizeof(YString)];
    alignas(YString) unsigned char second[3 * sizeof(YString)];
    const YString keep = LongText(100, 'h');
    auto* a = reinterpret_cast<YString*>(first);
    new (&a[0]) YString("inline text");
    new (&a[1]) YString(keep);
    new (&a[2]) YString(YString::Literal("constant"));
    std::memcpy(second, first, sizeof(second));
    // Overwriting the old bytes exposes a text that still points into its former place: an inline
    // text must find its characters relative to its own address, not through a stored pointer.
    std::memset(first, 0xEE, sizeof(first));
    auto* b = reinterpret_cast<YString*>(second);
    EXPECT_EQ(Text(b[0]), "inline text");
    EXPECT_EQ(Text(b[1]), Repeat('h', 100));
    EXPECT_EQ(keep.GetReferenceCount(), 2);
    EXPECT_EQ(Text(b[2]), "constant");
    b[0].Append(" grows");
    EXPECT_EQ(Text(b[0]), "inline text grows");
    // The bytes were moved, not copied, so there is one destructor for each constructor; without
    // these calls the count of keep would stay at 2.
    for (int i = 0; i < 3; ++i)
        b[i].~YString();
    EXPECT_EQ(keep.GetReferenceCount(), 1);
}

TEST(YStringSharing, MoveLeavesTheSourceEmpty)
{
    YString source = LongText(80);
    const char16_t* text = source.Get16();
    // The move hands the block over as it is, without taking a reference, and the source falls
    // back to the shared constant so that its destructor has nothing to release.
    YString target(std::move(source));
    EXPECT_EQ(target.Get16(), text);
    EXPECT_EQ(source.Get8(), YEmptyText); // NOLINT: the moved-from state is specified
    YString other("abc");
    other = std::move(target);
    EXPECT_EQ(other.Get16(), text);
    EXPECT_EQ(other.GetReferenceCount(), 1);
}

TEST(YStringEdit, ReserveGrowsOnlyWhenNeeded)
{
    YString text("0123456789");
    text.Reserve(5);
    EXPECT_EQ(text.GetStorageMode(), YString::Inline);
    text.Reserve(60);
    EXPECT_EQ(text.GetStorageMode(), YString::Shared);
    EXPECT_EQ(text.GetBlockSize(), 256);
    EXPECT_EQ(Text(text), "0123456789");

    // A shared text reserved for fewer characters than it has keeps only those.
    const YString original = LongText(80);
    YString copy(original);
    // Ten characters fit inline, so leaving the shared block needs no new one here, and the other
    // 70 characters are dropped.
    copy.Reserve(10);
    EXPECT_EQ(copy.GetStorageMode(), YString::Inline);
    EXPECT_EQ(Text(copy), Repeat('x', 10));
    EXPECT_EQ(original.GetLength(), 80);
}

TEST(YStringEdit, AppendGrowsAtPowersOfTwo)
{
    YString text = LongText(60);
    EXPECT_EQ(text.GetBlockSize(), 256);
    const char16_t* block = text.Get16();
    // A block of 256 bytes holds up to 123 characters, 2 * 123 + 10 = 256. The 63 appended ones
    // fill it exactly, and the next forces a larger block.
    for (int i = 0; i < 63; ++i)
        text.Append(u'y');
    EXPECT_EQ(text.GetLength(), 123);
    EXPECT_EQ(text.GetBlockSize(), 256);
    EXPECT_EQ(text.Get16(), block); // not reallocated
    text.Append(u'z');
    EXPECT_EQ(text.GetBlockSize(), 512);
    EXPECT_EQ(Text(text), Repeat('x', 60) + Repeat('y', 63) + "z");

    YString empty;
    empty.Append(YString());
    EXPECT_EQ(empty.GetStorageMode(), YString::Constant); // appending nothing does not unshare
    empty.Append(YString::Literal("lit"));
    empty += u"\u00fc";
    EXPECT_EQ(Text(empty), "lit\xfc");
}

TEST(YStringEdit, AppendAndReplaceWithTheirOwnText)
{
    YString text = LongText(59);
    text.Append(text); // moves from inline to a block while reading itself
    EXPECT_EQ(Text(text), Repeat('x', 118));
    YString heap = LongText(100, 'a');
    heap.Append(heap);
    EXPECT_EQ(Text(heap), Repeat('a', 200));
    YString small("abc");
    // The inserted text is the one being changed. Replacing b by abc gives a + abc + c, which
    // works only if the old characters are still readable when the insertion is written.
    small.Replace(1, 1, small);
    EXPECT_EQ(Text(small), "aabcc");
    YString big = LongText(123, 'b');
    big.Replace(0, 0, big);
    EXPECT_EQ(Text(big), Repeat('b', 246));
}

TEST(YStringEdit, DeleteClampsPositionAndCount)
{
    // A position before the start or at the end deletes nothing and is not moved to a valid one,
    // while a count that is too large is cut at the end: 1000 from position 2 leaves ab.
    struct Case
    {
        int32_t position, count;
        const char* expected;
    } cases[] = {{-1, 3, "abcdef"}, {6, 1, "abcdef"}, {2, 0, "abcdef"},  {2, 1000, "ab"},
                 {0, 1, "bcdef"},   {5, 1, "abcde"}, {1, 3, "aef"},      {0, 6, ""}};
    for (const Case& c : cases)
    {
        YString text("abcdef");
        text.Delete(c.position, c.count);
        EXPECT_EQ(Text(text), c.expected) << c.position << "," << c.count;
        EXPECT_EQ(text.GetLength(), int32_t(std::strlen(c.expected)));
    }
}

TEST(YStringEdit, ReplaceCutsAndInserts)
{
    // An index past the end counts as the end, so 9 appends, and a count of 10 from index 3
    // removes just the 3 characters that are left.
    struct Case
    {
        int32_t index, count;
        const char* with;
        const char* expected;
    } cases[] = {{0, 1, "X", "Xbcdef"}, {2, 2, "", "abef"},       {6, 0, "!", "abcdef!"},
                 {3, 10, "Z", "abcZ"},  {1, 0, "123", "a123bcdef"}, {9, 0, "end", "abcdefend"}};
    for (const Case& c : cases)
    {
        YString text = YString::Literal("abcdef");
        text.Replace(c.index, c.count, c.with);
        EXPECT_EQ(Text(text), c.expected) << c.index << "," << c.count;
    }
    YString grow = LongText(58);
    grow.Replace(10, 1, "long insertion");
    EXPECT_EQ(grow.GetLength(), 71);
    EXPECT_EQ(Text(grow).substr(10, 14), "long insertion");
}

TEST(YStringEdit, ReplaceCharCountsExactMatches)
{
    YString empty;
    EXPECT_EQ(empty.ReplaceChar(u',', u'.'), 0);
    EXPECT_EQ(empty.GetStorageMode(), YString::Constant);
    YString number("1,234,5");
    EXPECT_EQ(number.ReplaceChar(u',', u'.'), 2);
    EXPECT_EQ(Text(number), "1.234.5");
    YString accents(u"\u00e9e\u00c9");
    EXPECT_EQ(accents.ReplaceChar(u'\u00e9', u'x'), 1);
    EXPECT_TRUE(accents == u"xe\u00c9");
}

TEST(YStringEdit, LowerAndWhiteSpace)
{
    // The signs @ and [ sit directly before A and after Z, so they catch a range that is one too
    // wide.
    YString mixed(u"AbZ[\u00c0\u0391@");
    mixed.MakeLower();
    EXPECT_TRUE(mixed == u"abz[\u00c0\u0391@"); // only A-Z change

    // Control characters such as 0x01 and 0x1F count as white space like the space itself, but
    // 0x7F does not, so it also stops TrimRight in the last row.
    struct Case
    {
        const char* input;
        const char* left;
        const char* right;
        const char* removed;
    } cases[] = {
        {"   ", "", "", ""},
        {" a\tb \r\n", "a\tb \r\n", " a\tb", "ab"},
        {"x", "x", "x", "x"},
        {"\x01\x1f y \x7f", "y \x7f", "\x01\x1f y \x7f", "y\x7f"},
    };
    for (const Case& c : cases)
    {
        YString left(c.input), right(c.input), removed(c.input);
        left.TrimLeft();
        right.TrimRight();
        removed.RemoveWhiteSpace();
        EXPECT_EQ(Text(left), c.left);
        EXPECT_EQ(Text(right), c.right);
        EXPECT_EQ(Text(removed), c.removed);
        EXPECT_EQ(removed.GetLength(), int32_t(std::strlen(c.removed)));
    }
}

TEST(YStringEdit, RemoveControlCharsKeepsTabAndLineFeed)
{
    struct Case
    {
        std::u16string input, expected;
    } cases[] = {
        {u"a\r\nb\r\n", u"a\nb\n"},
        {u"\x01\x08\t\n\x0b\x0c\x0d\x1f x\x7f\u00e9", u"\t\n x\x7f\u00e9"},
        {u"plain text", u"plain text"},
        {u"", u""},
    };
    for (const Case& c : cases)
    {
        YString text(YTextView(c.input.data(), static_cast<int32_t>(c.input.size()), true));
        text.RemoveControlChars();
        EXPECT_EQ(std::u16string(text.Get16(), text.GetLength()), c.expected);
        EXPECT_EQ(text.Get16()[text.GetLength()], 0);
    }
    YString literal = YString::Literal("x\ry");
    literal.RemoveControlChars();
    EXPECT_EQ(Text(literal), "xy");
}

TEST(YStringEdit, MidClampsAndSharesWholeLongText)
{
    const YString text("abcdef");
    // A negative start is taken as 0 without shortening the count, so -5 and 3 give abc and not an
    // empty text.
    struct Case
    {
        int32_t start, count;
        const char* expected;
    } cases[] = {{-5, 3, "abc"}, {6, 1, ""}, {0, 0, ""}, {2, 100, "cdef"}, {1, 2, "bc"}, {7, 1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(Text(text.Mid(c.start, c.count)), c.expected) << c.start << "," << c.count;

    const YString longText = LongText(100);
    const YString whole = longText.Mid(0, 100);
    EXPECT_EQ(whole.Get16(), longText.Get16());
    const YString part = longText.Mid(1, 99);
    EXPECT_NE(part.Get16(), longText.Get16());
    EXPECT_EQ(part.GetLength(), 99);
    const YString fromLiteral = YString::Literal("constant text").Mid(9, 4);
    EXPECT_EQ(fromLiteral.GetStorageMode(), YString::Inline);
    EXPECT_EQ(Text(fromLiteral), "text");
}

TEST(YStringNumbers, FromInt)
{
    // The width counts digits without the sign: -5 with width 3 becomes -005. It is a minimum, so
    // 12345 with width 2 stays whole. The smallest 64-bit value has no positive counterpart in its
    // type, so simply negating it would overflow.
    struct Case
    {
        int64_t value;
        int8_t radix, width;
        char16_t pad;
        const char* expected;
    } cases[] = {
        {-5, 10, 3, u'0', "-005"},
        {0, 10, 0, u' ', "0"},
        {INT64_MIN, 10, 0, u' ', "-9223372036854775808"},
        {INT64_MAX, 10, 0, u' ', "9223372036854775807"},
        {255, 16, 0, u' ', "FF"},
        {7, 10, 3, u' ', "  7"},
        {-255, 16, 4, u'0', "-00FF"},
        {12345, 10, 2, u'0', "12345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(YString::FromInt(c.value, c.radix, c.width, c.pad)), c.expected) << c.value;
    EXPECT_EQ(Text(YString24::FromInt(42)), "42");
}

TEST(YStringNumbers, FromDouble)
{
    // Exact halves round to the even neighbour: 1.5 and 2.5 both give 2, and -1.25 gives -1.2. A
    // result that rounds to zero loses its minus sign. With up to 9 decimals the count is kept, as
    // in 1234.567800000, while the rows with 10 and 12 drop trailing zeros and may use an
    // exponent.
    struct Case
    {
        double value;
        int8_t decimals;
        const char* expected;
    } cases[] = {
        {-0.0000001, 3, "0.000"}, {1.5, 0, "2"},         {2.5, 0, "2"},        {3.5, 0, "4"},
        {-2.5, 0, "-2"},          {0.1, 12, "0.1"},      {1.0 / 3, 2, "0.33"}, {-1.25, 1, "-1.2"},
        {1234.5678, 9, "1234.567800000"},                {123456789.0, 10, "123456789"},
        {1e20, 12, "1e+20"},      {0.25, 12, "0.25"},    {-0.4, 0, "0"},
        // integers beyond the int32 range are written in full, not wrapped
        {3e9, 0, "3000000000"},   {-1e10, 0, "-10000000000"}, {1e20, 0, "100000000000000000000"},
        {1.0 / 0.0, 0, "inf"},    {-1.0 / 0.0, 2, "-inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(YString::FromDouble(c.value, c.decimals)), c.expected) << c.value;
}

TEST(YStringConversion, Utf8RoundTripAndMalformedInput)
{
    const YString text = YString::FromUtf8("Cr\xc3\xa8me \xe2\x82\xac \xf0\x9f\x8e\xb8");
    EXPECT_EQ(text.GetLength(), 10); // the guitar emoji is a surrogate pair
    EXPECT_EQ(text[2], u'\u00e8');
    EXPECT_EQ(text[6], u'\u20ac');
    EXPECT_EQ(text[8], 0xD83C);
    EXPECT_EQ(text.ToUtf8(), "Cr\xc3\xa8me \xe2\x82\xac \xf0\x9f\x8e\xb8");

    // Each byte that cannot be decoded becomes its own U+FFFD and decoding resumes at the next
    // byte, so the three bytes of an encoded surrogate give three replacements.
    struct Case
    {
        const char* input;
        const char16_t* expected;
    } cases[] = {
        {"\xc3\x41", u"\uFFFDA"},       // broken sequence keeps the next valid byte
        {"\xc0\xaf", u"\uFFFD\uFFFD"},  // overlong form
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
        {"ab\xe2\x82", u"ab\uFFFD\uFFFD"},      // cut at the end
    };
    for (const Case& c : cases)
        EXPECT_TRUE(YString::FromUtf8(c.input) == c.expected) << c.input;

    // Half a surrogate pair has no UTF-8 form and is written as the three bytes of U+FFFD.
    const YString loneSurrogate(u"a\xD800z");
    EXPECT_EQ(loneSurrogate.ToUtf8(), "a\xef\xbf\xbdz");
    EXPECT_EQ(YString::Literal("plain").ToUtf8(), "plain");
}

TEST(YStringConversion, EqualityAcrossModesAndForms)
{
    const YString literal = YString::Literal("Value");
    const YString copied("Value");
    const YString24 key(u"Value");
    EXPECT_TRUE(literal == copied);
    EXPECT_TRUE(copied == key);
    EXPECT_TRUE(key == "Value");
    EXPECT_FALSE(copied == "value");
    EXPECT_FALSE(copied == "Valu");
    EXPECT_TRUE(LongText(100) == LongText(100));
    EXPECT_EQ(Text(YString("Gain ") + YString::Literal("dB")), "Gain dB");
}
