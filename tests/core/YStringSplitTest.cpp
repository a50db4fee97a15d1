/*
 * Cuts texts into field lists and shortens names to a character limit, then compares the results
 * with expected strings. The helpers turn an array into UTF-8 strings, so a whole list is checked
 * in one comparison.
 */
#include "core/YString.h"

#include "core/YStringArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Fields(const YStringArray& array)
{
    std::vector<std::string> result;
    for (const YString& text : array)
        result.push_back(text.ToUtf8());
    return result;
}

std::vector<std::string> Split(const char* text)
{
    YStringArray out;
    YString(text).Split(u'|', out, YString("_"));
    return Fields(out);
}
}

TEST(YStringSplit, SplitKeepsEmptyFieldsAsFillers)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a|b"), (V{"a", "b"}));
    EXPECT_EQ(Split("a||b"), (V{"a", "_", "b"}));
    EXPECT_EQ(Split("|a"), (V{"_", "a"}));
    // A separator at the very end opens no further field, so there is no filler after a, whereas a
    // leading separator does yield one.
    EXPECT_EQ(Split("a|"), (V{"a"}));
    EXPECT_EQ(Split("||"), (V{"_", "_"}));
    EXPECT_EQ(Split(""), V{});
    YStringArray words;
    YString("  a b").SplitWords(words, YString("_"));
    EXPECT_EQ(Fields(words), (V{"_", "_", "a", "b"}));
    // Split adds to what the array already holds.
    YStringArray appended;
    appended.Add(YString("x"));
    YString(u"\u00E9|z").Split(u'|', appended, YString());
    EXPECT_EQ(Fields(appended), (V{"x", "\xC3\xA9", "z"}));
}


TEST(YStringSplit, AbbreviateForHostShortNames)
{
    EXPECT_EQ(YString("Output Gain Level").Abbreviate(9), "OutGaiLev");
    EXPECT_EQ(YString("output gain").Abbreviate(10), "OutputGain");
    EXPECT_EQ(YString("a b c d").Abbreviate(2), "AB");
    EXPECT_EQ(YString("gain").Abbreviate(10), "gain");
    EXPECT_EQ(YString("gain").Abbreviate(4), "gain");
    // Two spaces part words like one, so three words share six characters, two each.
    EXPECT_EQ(YString("Input  Trim Amount").Abbreviate(6), "InTrAm");
    EXPECT_EQ(YString("x").Abbreviate(0), "");
}

