/*
 * Checks accent folding and the three comparisons built for texts: without case, with accents
 * folded but case kept, and in natural number order. Tables of cases run through the raw 8-bit and
 * 16-bit functions and through the text class, which have to agree. The sort tests then use the
 * comparison without case as their judge, so a fault there shows up in them as well. Results are
 * mostly reduced to their sign; a few checks fix the exact value.
 */
#include "core/YAccentFolding.h"
#include "core/YStringCompare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
// The comparisons return character differences such as -32 or -99, so expected values in the
// tables are matched by sign only.
int Sign(int32_t value) { return (value > 0) - (value < 0); }

} // namespace

TEST(YAccentFolding, TableRowsAndCharactersWithoutRow)
{
    EXPECT_EQ(YAccentFoldTableSize, 988);
    const std::pair<char16_t, char16_t> rows[] = {
        {0x00C0, u'A'},   {0x00E9, u'e'},   {0x00FF, u'y'},   {0x0151, u'o'},   {0x01D5, u'U'},
        {0x0385, 0x00A8}, {0x0419, 0x0418}, {0x1E08, u'C'},   {0x1F02, 0x03B1}, {0x219A, 0x2190},
        {0x30FE, 0x30FD}, {0xFB4E, 0x05E4}, {0x1E69, u's'},
        // not in the table: below U+00C0, no canonical decomposition, compatibility only, excluded
        {u'A', u'A'},     {0x00C6, 0x00C6}, {0x00D8, 0x00D8}, {0x00DF, 0x00DF}, {0x0110, 0x0110},
        {0xFB01, 0xFB01}, {0x00B2, 0x00B2}, {0xFF21, 0xFF21}, {0xAC00, 0xAC00}, {0x0344, 0x0344},
        {0x1B06, 0x1B06}, {0xFFFF, 0xFFFF}, {0x00BF, 0x00BF},
    };
    for (const auto& [character, base] : rows)
    {
        // Starting from 0 proves that the function writes the output even for a character without
        // a row: 0x00C6 has to come back as 0x00C6, both through the returned pointer and in out.
        char16_t out = 0;
        EXPECT_EQ(*FoldAccentedChar(&character, &out), base) << std::hex << int(character);
        EXPECT_EQ(out, base);
    }
}

TEST(YAccentFolding, FoldAccentsInPlace)
{
    YString text(u"Cr\u00e8me Br\u00fbl\u00e9e \u00c6 \u0419");
    // The copy is taken before folding and has to keep its accents afterwards, so folding in place
    // must not write into characters that another text still uses.
    const YString copy(text);
    text.FoldAccents();
    EXPECT_TRUE(text == u"Creme Brulee \u00c6 \u0418");
    EXPECT_TRUE(copy == u"Cr\u00e8me Br\u00fbl\u00e9e \u00c6 \u0419");
    YString literal = YString::Literal("plain");
    literal.FoldAccents();
    EXPECT_TRUE(literal == "plain");
}

TEST(YStringCompare, NoCaseAndFoldedFamilies)
{
    struct Case
    {
        const char16_t* a;
        const char16_t* b;
        // The most characters to compare. With 3, "abcX" and "ABCY" are equal without case because
        // the fourth character is never reached.
        int32_t n;
        int noCase; // expected sign
        int folded;
    } cases[] = {
        {u"Cr\u00e8me", u"CREME", YCompareAll, 0, 1},
        {u"Cr\u00e8me", u"creme", YCompareAll, 0, -1},
        {u"abc", u"abd", YCompareAll, -1, -1},
        {u"ab", u"abc", YCompareAll, -1, -1},
        {u"abcX", u"ABCY", 3, 0, 1},
        {u"", u"", YCompareAll, 0, 0},
        {u"\u00c9t\u00e9", u"ete", YCompareAll, 0, -1},
        {u"[", u"a", YCompareAll, -1, -1}, // '[' (91) sorts before 'a' (97), after 'A' (65)
        {u"\u0391", u"\u03b1", YCompareAll, -1, -1}, // Greek capitals are not lowered
    };
    // "Crème" against "CREME" shows the difference between the families: without case it is 0,
    // while folding keeps case, so 'r' (114) against 'R' (82) gives a positive result.
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sign(CompareNoCase_16_16(c.a, c.b, c.n)), c.noCase) << YString(c.a).ToUtf8();
        EXPECT_EQ(Sign(CompareFolded_16_16(c.a, c.b, c.n)), c.folded) << YString(c.a).ToUtf8();
        EXPECT_EQ(Sign(CompareNoCase(YString(c.a), YString(c.b), c.n)), c.noCase);
        EXPECT_EQ(Sign(CompareFolded(YString(c.a), YString(c.b), c.n)), c.folded);
    }
    // The end of a text counts as character 0, so the shorter text sorts first and the result here
    // is 0 - 99 = -99.
    EXPECT_EQ(CompareNoCase_16_16(u"ab", u"abc", YCompareAll), -int32_t(u'c'));
    // The first differing pair decides, before the accent is reached: 67 - 99 = -32.
    EXPECT_EQ(CompareFolded_16_16(u"Cr\u00e8me", u"creme", YCompareAll), int32_t(u'C') - int32_t(u'c'));
}

TEST(YStringCompare, AllStorageWidthsAgree)
{
    // The pairs are plain ASCII, so the 8-bit and 16-bit forms hold the same characters and the
    // exact results can be compared, not just their signs.
    const char* pairs[][2] = {{"Gain", "gain"}, {"abc", "abd"}, {"Preset 9", "preset 10"}, {"x", "10"}, {"", "a"}};
    for (const auto& pair : pairs)
    {
        const YString wideA(pair[0]), wideB(pair[1]);
        // An empty text is replaced by an empty constant, so the pair with "" does not depend on
        // what Get16 returns for a text without characters.
        const char16_t* a16 = wideA.IsEmpty() ? u"" : wideA.Get16();
        const char16_t* b16 = wideB.IsEmpty() ? u"" : wideB.Get16();
        const int32_t noCase = CompareNoCase_8_8(pair[0], pair[1], YCompareAll);
        EXPECT_EQ(CompareNoCase_8_16(pair[0], b16, YCompareAll), noCase);
        EXPECT_EQ(CompareNoCase_16_8(a16, pair[1], YCompareAll), noCase);
        EXPECT_EQ(CompareNoCase_16_16(a16, b16, YCompareAll), noCase);
        const int32_t folded = CompareFolded_8_8(pair[0], pair[1], YCompareAll);
        EXPECT_EQ(CompareFolded_8_16(pair[0], b16, YCompareAll), folded);
        EXPECT_EQ(CompareFolded_16_8(a16, pair[1], YCompareAll), folded);
        EXPECT_EQ(CompareFolded_16_16(a16, b16, YCompareAll), folded);
        const int32_t natural = CompareNatural_8_8(pair[0], pair[1], YCompareAll);
        EXPECT_EQ(CompareNatural_8_16(pair[0], b16, YCompareAll), natural);
        EXPECT_EQ(CompareNatural_16_8(a16, pair[1], YCompareAll), natural);
        EXPECT_EQ(CompareNatural_16_16(a16, b16, YCompareAll), natural);
    }
}

TEST(YStringCompare, PositionalMembers)
{
    // The arguments are the start in this text, the other text, the start in the other, and the
    // most characters to compare. A count of 5 reaches past both ends here, which still means
    // equal because both texts end together.
    EXPECT_EQ(YString("abc").CompareNoCase(0, YString("ABC"), 0, 5), 0);
    EXPECT_LT(YString("ab").CompareNoCase(0, YString("ABC"), 0, 5), 0);
    EXPECT_EQ(YString("xxGainyy").CompareNoCase(2, YString("GAIN"), 0, 4), 0);
    EXPECT_EQ(YString::Literal("preset.ybx").CompareNoCase(6, YString(u".YBX"), 0, 4), 0);
    EXPECT_EQ(YString("abc").CompareNoCase(0, YString("xyz"), 0, 0), 0);
    EXPECT_EQ(YString(u"Cr\u00e8me").CompareFolded(2, YString("eme"), 0, 3), 0);
    // Folding turns the accented capital into 'E', which still differs from 'e' because this
    // family keeps case.
    EXPECT_NE(YString(u"CR\u00c8ME").CompareFolded(2, YString("eme"), 0, 3), 0);
    EXPECT_EQ(YString("tail").CompareNoCase(10, YString(""), 0, 3), 0); // start past the end: empty
}

TEST(YStringCompare, NaturalOrder)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"Preset 9", "Preset 10", -1}, {"a 10", "a 9", 1},       {"007", "7", 0},
        {"10", "10 ", -1},             {"x", "10", 1},           {"file10", "file9", -1},
        {"Track 2 mix", "Track 10 mix", -1},                      {"10 x", "10x", 0},
        {"preset 2", "PRESET 2", 0},   {"2", "10", -1},          {"", "1", -1},
        {"1.5", "1.10", 1}, /* after a dot digits are characters */           {"b", "a", 1},            {"10a", "9a", 1},
        {"Take 12.wav", "Take 12.aiff", 1}, {"Take 12.wav", "take 012.WAV", 0}, {"Mix A 3", "Mix A 3b", -1},
    };
    // Digits count as a number at the start of a text or after a space, so "a 10" follows "a 9".
    // Directly after a letter they are plain characters: "file10" precedes "file9" because '1' is
    // below '9'.
    for (const Case& c : cases)
    {
        EXPECT_EQ(Sign(YString::CompareNatural(YString(c.a), YString(c.b))), c.expected) << c.a << " : " << c.b;
        // Swapping the texts has to flip the sign; a sort relies on that to get one definite
        // order.
        EXPECT_EQ(Sign(YString::CompareNatural(YString(c.b), YString(c.a))), -c.expected) << c.b << " : " << c.a;
        EXPECT_EQ(Sign(CompareNatural_8_8(c.a, c.b, YCompareAll)), c.expected);
    }
    // The count ends a comparison inside a shared start too.
    EXPECT_EQ(CompareNatural_8_8("Take X", "Take Y", 5), 0);
    EXPECT_EQ(CompareNatural_8_8("TakeX", "TakeY", 4), 0);
    // The fifth character is the first that differs, so raising the count from 4 to 5 turns equal
    // into less.
    EXPECT_LT(CompareNatural_8_8("TakeX", "TakeY", 5), 0);
}

TEST(YStringCompare, SortNoCaseIsStable)
{
    YString items[] = {"b", "A", "a", "B"};
    SortNoCase(items, 4);
    const char* expected[] = {"A", "a", "b", "B"};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(items[i] == expected[i]) << i;
}

TEST(YStringCompare, SortNoCaseWithStackAndHeapScratch)
{
    // Texts of one key differ only in case; the case pattern of 13 letters records the
    // original position, so stability can be checked after the sort.
    const auto position = [](const YString& text) {
        // Reads the last 13 letters as a binary number, highest bit first, with 'X' as 1. An
        // ending of "XxX" after ten 'x' gives 5. 13 bits reach 8191, enough for the largest array
        // of 5000.
        int index = 0;
        for (int32_t bit = 0; bit < 13; ++bit)
            index = index * 2 + (text[text.GetLength() - 13 + bit] == u'X' ? 1 : 0);
        return index;
    };
    for (int count : {1599, 1600, 5000})
    {
        // Seeding with the count repeats the same keys on each run, so a failure can be
        // reproduced.
        std::mt19937 random(static_cast<unsigned>(count));
        std::vector<YString> items;
        items.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
        {
            // Only 40 keys for at least 1599 elements guarantee many equal texts, without which
            // stability would go untested.
            const unsigned key = random() % 40;
            std::string text = "key" + std::to_string(key);
            if (key % 3 == 0)
                text += std::string(60, 'p'); // some texts live in heap blocks
            // Writes the bits in the order in which position reads them; the two loops have to
            // change together.
            for (int bit = 12; bit >= 0; --bit)
                text += (i >> bit) & 1 ? 'X' : 'x';
            items.emplace_back(text.c_str());
        }
        const YString watched = items[3]; // shares its block with the array's element when long
        const int32_t watchedCount = watched.GetReferenceCount();
        SortNoCase(items.data(), count);
        for (int i = 1; i < count; ++i)
        {
            const int32_t order = CompareNoCase(items[size_t(i - 1)], items[size_t(i)], YCompareAll);
            ASSERT_LE(order, 0) << count << " not sorted at " << i;
            if (order == 0)
            {
                // Strictly rising positions between equal neighbours prove the original order for
                // a whole run of equal keys.
                ASSERT_LT(position(items[size_t(i - 1)]), position(items[size_t(i)])) << count << " unstable at " << i;
            }
        }
        EXPECT_EQ(watched.GetReferenceCount(), watchedCount); // moved as bytes, never copied
    }
}
