/*
 * Checks that YTextReader delivers a string one character at a time, each with the font given at
 * construction, and can be repositioned. ReadAll drains a source through the YTextSource
 * interface, checking the font at each step.
 */
#include "core/YTextReader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// No font exists at this address; the pointer is only compared, so code under test must not
// dereference it.
YFont* const SomeFont = reinterpret_cast<YFont*>(uintptr_t(0x1000));

std::u16string ReadAll(YTextSource& source)
{
    std::u16string characters;
    while (!source.AtEnd())
    {
        EXPECT_TRUE(source.IsCharacter());
        char16_t character = 0;
        EXPECT_EQ(source.NextCharacter(character), SomeFont);
        characters += character;
    }
    return characters;
}
}

TEST(YTextReader, ReadsEveryCharacterInItsFont)
{
    struct Case
    {
        YString text;
        std::u16string expected;
    };
    const Case cases[] = {
        {YString(), u""},
        {YString::Literal("Gain \xE9"), u"Gain \u00E9"}, // a constant's bytes widen without sign
        {YString(u"D\u00FCnn \u4E2D"), u"D\u00FCnn \u4E2D"},
    };
    for (const Case& c : cases)
    {
        YTextReader reader(c.text, SomeFont);
        EXPECT_EQ(ReadAll(reader), c.expected);
        reader.SetPosition(0);
        EXPECT_EQ(ReadAll(reader), c.expected);
    }
}

TEST(YTextReader, PositionsObjectsAndTheEnd)
{
    YString text("abc");
    YTextReader reader(text, SomeFont);
    text = YString("xyz"); // the reader holds its own copy
    reader.SetPosition(2);
    char16_t character = 0;
    reader.NextCharacter(character);
    EXPECT_EQ(character, u'c');
    EXPECT_TRUE(reader.AtEnd());
    reader.NextCharacter(character); // past the end: nothing read, still at the end
    // The variable still held 'c', so the 0 shows that a read past the end overwrites it.
    EXPECT_EQ(character, 0);
    EXPECT_TRUE(reader.AtEnd());

    // Starting at -1 proves that GetObjectSize writes both zeros.
    int32_t width = -1;
    int32_t height = -1;
    reader.GetObjectSize(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}
