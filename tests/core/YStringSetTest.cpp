/*
 * Checks a store that turns texts into C strings whose addresses stay valid while it fills further
 * blocks. Constant texts come back as their own pointer, others are copied, and Clear drops the
 * blocks.
 */
#include "core/YStringSet.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(YStringSet, ConstantsAreReturnedAsTheyAre)
{
    static const char literal[] = "Gain";
    YStringSet set;
    // Compares addresses, not characters: a constant must not be copied.
    EXPECT_EQ(set.Store(YString::Literal(literal)), literal);
}

TEST(YStringSet, CopiesAreStableAndSeparate)
{
    YStringSet set;
    const YString gain(u"Gain");
    const char* first = set.Store(gain);
    const char* second = set.Store(gain);
    // Equal texts are not merged; two calls give two copies.
    EXPECT_NE(first, second);
    EXPECT_STREQ(first, "Gain");
    EXPECT_STREQ(second, "Gain");
    // Filling further blocks never moves what was stored.
    std::u16string filler(1000, u'x');
    for (int i = 0; i < 40; ++i)
        set.Store(YString(filler.c_str()));
    EXPECT_STREQ(first, "Gain");
}

TEST(YStringSet, CharactersBecomeBytes)
{
    YStringSet set;
    EXPECT_STREQ(set.Store(YString(u"\u0100bc")), "Abc");
    // This character fits in a byte and keeps its accent, while U+0100 above does not fit and
    // falls back to its base letter.
    EXPECT_STREQ(set.Store(YString(u"\u00C9")), "\xC9");
    EXPECT_STREQ(set.Store(YString(u"\u4E41")), "A"); // no base letter: the low byte
}

TEST(YStringSet, LongTextsFillABlockOrFail)
{
    YStringSet set;
    set.Store(YString(u"abc"));
    // 8191 characters and the closing zero take 8192 bytes, the most a block holds; one character
    // more has to fail.
    const std::u16string longest(8191, u'q');
    const char* stored = set.Store(YString(longest.c_str()));
    EXPECT_EQ(std::strlen(stored), 8191u);
    EXPECT_EQ(stored[0], 'q');
    const std::u16string tooLong(8192, u'q');
    try
    {
        set.Store(YString(tooLong.c_str()));
        FAIL() << "no exception";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), "YStringSet failure");
        EXPECT_EQ(e.GetCode(), 0);
    }
    EXPECT_STREQ(set.Store(YString(u"after")), "after");
}

TEST(YStringSet, ClearFreesTheBlocksAndTheSetStaysUsable)
{
    YStringSet set;
    const std::u16string filler(5000, u'x');
    set.Store(YString(filler.c_str()));
    // Two texts of 5001 bytes with their zeros need 10002, more than one block.
    set.Store(YString(filler.c_str())); // a second block
    set.Clear();
    const std::u16string longest(8191, u'q');
    EXPECT_EQ(std::strlen(set.Store(YString(longest.c_str()))), 8191u); // a fresh block
    EXPECT_STREQ(set.Store(YString(u"Gain")), "Gain");
}
