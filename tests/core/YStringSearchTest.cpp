/*
 * Checks searching forwards and backwards without case, and replacing one character by a text.
 */
#include "core/YString.h"

#include <gtest/gtest.h>

TEST(YStringSearch, FindNoCaseFoldsAsciiLettersOnly)
{
    const YString hello("Hello World");
    EXPECT_EQ(hello.FindNoCase(YString("WORLD"), 0), 6);
    EXPECT_EQ(hello.FindNoCase(YString("WORLD"), 7), -1);
    EXPECT_EQ(hello.FindNoCase(YString("o"), 5), 7);
    // A start beyond the 11 characters is a miss, not an error.
    EXPECT_EQ(hello.FindNoCase(YString("x"), 12), -1);
    EXPECT_EQ(hello.FindNoCase(YString("hello world!"), 0), -1);
    // Accents are not folded here, unlike in map keys.
    EXPECT_EQ(YString("E").FindNoCase(YString(u"\u00E9"), 0), -1);
    EXPECT_EQ(YString::Literal("ABC").FindNoCase(YString("bc"), 0), 1);
    EXPECT_EQ(YString(u"\u00C9t\u00C9").FindNoCase(YString(u"\u00C9"), 1), 2);
}

TEST(YStringSearch, FindLastNoCase)
{
    const YString text("abcabc");
    EXPECT_EQ(text.FindLastNoCase(YString("ABC"), 10), 3);
    // The limit of 2 rules out the match at 3, leaving the one at 0.
    EXPECT_EQ(text.FindLastNoCase(YString("ABC"), 2), 0);
    EXPECT_EQ(text.FindLastNoCase(YString("ABC"), -1), -1);
    EXPECT_EQ(text.FindLastNoCase(YString("abcabcabc"), 10), -1);
}

TEST(YStringSearch, ReplaceCharacterSkipsInsertedText)
{
    YString text("Aba");
    // Both 'A' and 'a' are replaced. The scan must go on behind the inserted text, or it would
    // replace its own output without end.
    EXPECT_EQ(text.ReplaceCharacter(u'a', YString("aa")), 2);
    EXPECT_EQ(text, "aabaa");
    YString path("a/b/c");
    EXPECT_EQ(path.ReplaceCharacter(u'/', YString()), 2);
    EXPECT_EQ(path, "abc");
    YString self("xx");
    // The replacement is the text being changed, so its old value has to last until both
    // characters are replaced.
    EXPECT_EQ(self.ReplaceCharacter(u'x', self), 2);
    EXPECT_EQ(self, "xxxx");
}

