/*
 * Compares search results with known positions, with a plain reference search and with expected
 * answers to term queries. A searcher is built from a pattern and a flag that makes case count;
 * Find takes a text and a start position and returns the first match at or after it, or -1. The
 * term groups also ignore case and accents, but answer only whether a text matches the query.
 */
#include "core/YSearchTermGroups.h"
#include "core/YSubstringSearch.h"

#include <gtest/gtest.h>

TEST(YSubstringSearch, FoldsAccentsAndCase)
{
    const YString dessert(u"Cr\u00E8me Br\u00FBl\u00E9e");
    EXPECT_EQ(YSubstringSearch(YString("creme"), false).Find(dessert, 0), 0);
    EXPECT_EQ(YSubstringSearch(YString("brulee"), false).Find(dessert, 0), 6);
    EXPECT_EQ(YSubstringSearch(YString(u"BR\u00DBL"), false).Find(dessert, 0), 6);
    // With the flag set, case counts but accents are still ignored, so creme misses Creme and
    // finds crème.
    EXPECT_EQ(YSubstringSearch(YString("creme"), true).Find(YString("Creme"), 0), -1);
    EXPECT_EQ(YSubstringSearch(YString("creme"), true).Find(YString(u"cr\u00E8me"), 0), 0);
    EXPECT_EQ(YSubstringSearch(YString(u"\u00DF"), false).Find(YString(u"Stra\u00DFe"), 0), 4);
    EXPECT_EQ(YSubstringSearch(YString("abc"), false).Find(YString::Literal("xxABCabc"), 3), 5);
}

TEST(YSubstringSearch, EmptyPatternAndStartPositions)
{
    const YString ten("0123456789");
    YSubstringSearch empty(YString(), false);
    // An empty pattern matches right at the start position, up to and including the end of the
    // text; 11 is past it.
    EXPECT_EQ(empty.Find(ten, 3), 3);
    EXPECT_EQ(empty.Find(ten, 10), 10);
    EXPECT_EQ(empty.Find(ten, 11), -1);
    YSubstringSearch nine(YString("9"), false);
    EXPECT_EQ(nine.Find(ten, 0), 9);
    EXPECT_EQ(nine.Find(ten, 10), -1);
}

TEST(YSubstringSearch, TermsOutsideLatinMatchThemselves)
{
    // Cyrillic, Greek and CJK search terms find their own characters, and their low bytes
    // never match control or Latin characters.
    const YString names(u"\u0411\u0430\u0441 \u0416\u0443\u043A \u03A9mega \u4E2D\u6587");
    EXPECT_EQ(YSubstringSearch(YString(u"\u0416\u0443\u043A"), false).Find(names, 0), 4);
    EXPECT_EQ(YSubstringSearch(YString(u"\u03A9"), false).Find(names, 0), 8);
    EXPECT_EQ(YSubstringSearch(YString(u"\u4E2D\u6587"), false).Find(names, 0), 14);
    EXPECT_EQ(YSubstringSearch(YString(u"\u0416"), false).Find(YString(u"a\u0016b"), 0), -1);
    // Upper and lower case of this Cyrillic letter stay distinct even though case is ignored.
    EXPECT_EQ(YSubstringSearch(YString(u"\u0416"), false).Find(YString(u"\u0436"), 0), -1);
    EXPECT_EQ(YSubstringSearch(YString(u"\u0141"), false).Find(YString("A"), 0), -1);
}

TEST(YSubstringSearch, AgreesWithAPlainSearch)
{
    // Shifts must never skip an occurrence, also with characters sharing a low byte.
    const char16_t alphabet[] = {u'a', u'b', u'A', u'\u0161', u'\u0261', u'\u0461', u'c'};
    // The fixed seed makes each run draw the same cases, so a failing round can be repeated.
    uint32_t seed = 1;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int round = 0; round < 3000; ++round)
    {
        char16_t text[24], pattern[5];
        const int textLength = int(next() % 24), patternLength = 1 + int(next() % 4);
        for (int i = 0; i < textLength; ++i)
            text[i] = alphabet[next() % 7];
        for (int i = 0; i < patternLength; ++i)
            pattern[i] = alphabet[next() % 7];
        const YString haystack(text, textLength), needle(pattern, patternLength);
        int expected = -1;
        // Stops at the first match; a pattern longer than the text never enters the loop and
        // leaves -1.
        for (int p = 0; p + patternLength <= textLength && expected < 0; ++p)
        {
            int i = 0;
            while (i < patternLength && text[p + i] == pattern[i])
                ++i;
            expected = i == patternLength ? p : -1;
        }
        ASSERT_EQ(YSubstringSearch(needle, true).Find(haystack, 0), expected) << round;
    }
}

TEST(YSearchTermGroups, AlternativesOfRequiredTerms)
{
    YSearchTermGroups groups;
    // The & sign binds tighter than |, so this asks for bass, or for guitar and clean in any
    // order.
    groups.Set(YString("bass|guitar&clean"));
    EXPECT_EQ(groups.GetGroupCount(), 2);
    EXPECT_TRUE(groups.Matches(YString("Clean Guitar DI")));
    EXPECT_TRUE(groups.Matches(YString("BASS DI")));
    EXPECT_FALSE(groups.Matches(YString("Guitar")));

    groups.Set(YString());
    EXPECT_EQ(groups.GetGroupCount(), 0);
    EXPECT_TRUE(groups.Matches(YString("anything")));

    groups.Set(YString("a&&b"));
    EXPECT_TRUE(groups.Matches(YString("ab")));
    EXPECT_TRUE(groups.Matches(YString("b a")));
    EXPECT_FALSE(groups.Matches(YString("b")));

    // An empty alternative is dropped; kept, it would match every text and bo could not fail.
    groups.Set(YString("|x"));
    EXPECT_EQ(groups.GetGroupCount(), 1);
    EXPECT_TRUE(groups.Matches(YString("box")));
    EXPECT_FALSE(groups.Matches(YString("bo")));

    groups.Set(YString(u"cr\u00C8me&&"));
    EXPECT_TRUE(groups.Matches(YString("Creme")));
    groups.Clear();
    EXPECT_TRUE(groups.Matches(YString("x")));
}
