#include "core/YNameTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
YStringArray Texts(const std::vector<std::string>& texts)
{
    YStringArray array;
    for (const std::string& text : texts)
        array.Add(YString::FromUtf8(text.c_str()));
    return array;
}

std::vector<std::string> Strings(const YStringArray& array)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < array.GetCount(); ++i)
        texts.push_back(array[i].ToUtf8());
    return texts;
}
} // namespace

TEST(NameTexts, KeepAlphanumericKeepsOnlyAsciiLettersAndDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"My Preset #2!", "MyPreset2"}, {"#!? -_", ""}, {"", ""}, {"Bäss 7/8", "Bss78"}, {"abcXYZ019", "abcXYZ019"}};
    for (const auto& [input, expected] : cases)
    {
        YString text = YString::FromUtf8(input);
        const YString shared = text;
        StringKeepAlphanumeric(text);
        EXPECT_EQ(text.ToUtf8(), expected) << input;
        EXPECT_EQ(shared.ToUtf8(), input) << "a shared copy stays";
    }
}

TEST(NameTexts, SortedInsertKeepsTheOrderAndAnswersTheIndex)
{
    struct Case
    {
        std::vector<std::string> before;
        const char* text;
        int32_t index;
    };
    const Case cases[] = {
        {{"A", "c"}, "b", 1},
        {{}, "x", 0},
        {{"a", "B", "c"}, "b", 1},                                       // equal (case aside): before it
        {{"a", "b", "c"}, "z", 3},
        {{"b", "c", "d", "e", "f", "g", "h", "i"}, "a", 0},              // bisection from 8 entries
        {{"b", "c", "d", "e", "f", "g", "h", "i"}, "cc", 2},
        {{"b", "c", "d", "e", "f", "g", "h", "i"}, "HH", 7},
        {{"b", "c", "d", "e", "f", "g", "h", "i"}, "z", 8},
        {{"b", "c", "d", "e", "f", "g", "h", "i"}, "I", 8},              // not smaller than the last: appended
        {{"b", "c", "d", "e", "f", "g", "h", "i"}, "E", 3},              // met on the way: before it
    };
    for (const Case& test : cases)
    {
        YStringArray texts = Texts(test.before);
        EXPECT_EQ(SortedInsert(texts, YString::FromUtf8(test.text)), test.index) << test.text;
        std::vector<std::string> expected = test.before;
        expected.insert(expected.begin() + test.index, test.text);
        EXPECT_EQ(Strings(texts), expected) << test.text;
    }
}

TEST(NameTexts, FindInsertPositionAndInsertTextAtAtTheEnds)
{
    const YStringArray texts = Texts({"b", "d", "f", "h"});
    EXPECT_EQ(FindInsertPosition(2, 1, texts, YString("c"), true), -1);
    EXPECT_EQ(FindInsertPosition(1, 1, texts, YString("z"), true), 1);
    EXPECT_EQ(FindInsertPosition(0, 3, texts, YString("a"), true), 0);
    EXPECT_EQ(FindInsertPosition(0, 3, texts, YString("z"), true), 3);
    EXPECT_EQ(FindInsertPosition(0, 3, texts, YString("e"), true), 2);
    EXPECT_EQ(FindInsertPosition(0, 3, texts, YString("e"), false), 1);

    YStringArray target = Texts({"a", "b"});
    EXPECT_EQ(InsertTextAt(target, 9, YString("z")), 2);
    EXPECT_EQ(InsertTextAt(target, -4, YString("0")), 0);
    EXPECT_EQ(Strings(target), (std::vector<std::string>{"0", "a", "b", "z"}));
}
