/*
 * Pins down how YString text is turned into numbers, joined, filtered and copied into byte
 * buffers. The expected values are the contract: number parsing takes the longest usable prefix
 * and yields 0 when there is none, whatever decimal separator the C library currently uses.
 * Joining must also work when the result is one of its own sources. The buffer checks measure
 * sizes in bytes and reuse one YBuffer, so every conversion has to replace the earlier size and
 * contents.
 */
#include "core/YTextConversions.h"

#include "core/YBuffer.h"
#include "core/YCharFilter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

TEST(YTextConversions, TextToDoubleReadsThePrefix)
{
    // Either ',' or '.' serves as the decimal separator, but only once. "1,000.5" therefore reads
    // as 1.000 and stops at the '.', giving 1.0. An unfinished exponent is dropped ("1e" is 1),
    // while overflow gives HUGE_VAL and underflow 0.
    const struct
    {
        const char* text;
        double value;
    } cases[] = {{"1,5", 1.5},   {"1.5", 1.5},   {"1,000.5", 1.0}, {"abc", 0.0},     {"  -2.5e3 dB", -2500},
                 {"+7", 7},      {"+-7", 0},     {".5", 0.5},      {"5.", 5},        {"0x10", 16},
                 {"1e", 1},      {"-", 0},       {"", 0},          {"12 kHz", 12},   {"1e400", HUGE_VAL},
                 {"1e-400", 0},  {"0x", 0},      {"0x-5", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TextToDouble(YString(c.text)), c.value) << c.text;
    EXPECT_EQ(TextToDouble(YString(u"\u00A03,25\u00B0")), 0.0); // no-break space is no white space here
    EXPECT_EQ(TextToDouble(YString(u" 3,25\u00B0")), 3.25);
    EXPECT_TRUE(std::isinf(TextToDouble(YString("-inf"))));
    // NaN is unequal even to itself, so it could not stand in the table above, which compares with
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(TextToDouble(YString("nan"))));
}


TEST(YTextConversions, TextToDoubleIgnoresTheProcessLocale)
{
    // A host may switch the C library to a locale with ',' as the decimal point.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    const char* german = nullptr;
    // setlocale returns null for a locale that is not installed, so the first available name wins.
    // With none of them, the checks run in the locale already set.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name))
        {
            german = name;
            break;
        }
    EXPECT_EQ(TextToDouble(YString("2.75")), 2.75) << (german ? german : "C");
    EXPECT_EQ(TextToDouble(YString("2,75")), 2.75);
    EXPECT_EQ(YString::FromDouble(2.75, 2), "2.75");
    // The locale belongs to the whole process, so later tests would inherit it. Its name was
    // copied into a string because a later setlocale call may overwrite the text it returned.
    std::setlocale(LC_NUMERIC, previous.c_str());
}


TEST(YTextConversions, ConcatWithDash)
{
    YString result;
    ConcatWithDash(result, YString("Preset"), YString("Bass"));
    EXPECT_EQ(result, "Preset - Bass");
    // A first part that already ends in " - " gets no second separator.
    ConcatWithDash(result, YString("Preset - "), YString("Bass"));
    EXPECT_EQ(result, "Preset - Bass");
    ConcatWithDash(result, YString("Preset"), YString());
    EXPECT_EQ(result, "Preset");
    ConcatWithDash(result, YString(), YString("Bass"));
    EXPECT_EQ(result, "Bass");
    // A lone "-" is not the separator " - ", so the separator is still added.
    ConcatWithDash(result, YString("-"), YString("x"));
    EXPECT_EQ(result, "- - x");
    // The result may be one of the sources.
    result = YString("Band 1");
    ConcatWithDash(result, result, YString("Gain"));
    EXPECT_EQ(result, "Band 1 - Gain");
    result = YString("Gain");
    // Here the second source is overwritten: storing "Band 2" in the result before reading that
    // source would lose "Gain".
    ConcatWithDash(result, YString("Band 2"), result);
    EXPECT_EQ(result, "Band 2 - Gain");
}


TEST(YTextConversions, CharacterFilters)
{
    const struct
    {
        const YCharFilter& filter;
        uint8_t code;
        const char* kept;
    } cases[] = {{YCharFilter::AnyCharacter, 23, "a-1,2.b Z!"},
                 {YCharFilter::Alphanumeric, 3, "a12bZ"},
                 {YCharFilter::IntegerCharacters, 2, "-12"},
                 {YCharFilter::NumberCharacters, 6, "-1,2."}};
    for (const auto& c : cases)
    {
        // No expected code is 0, so a GetCode that leaves its argument untouched fails.
        uint8_t code = 0;
        EXPECT_EQ(c.filter.GetCode(code), c.code);
        YString text("a-1,2.b Z!");
        text.Filter(c.filter);
        EXPECT_EQ(text, c.kept);
    }
    YString empty;
    empty.Filter(YCharFilter::Alphanumeric);
    EXPECT_TRUE(empty.IsEmpty());
    // U+00E9 is a letter in Unicode, yet the alphanumeric filter rejects it.
    EXPECT_FALSE(YCharFilter::Alphanumeric.Accept(u'\u00E9'));
}

TEST(YTextConversions, NarrowAndWideBuffers)
{
    YBuffer out;
    // Three ways to narrow a character show here: U+00E9 fits a byte and stays 0xE9, U+0151
    // becomes its base letter 'o', and U+4E2D keeps only its low byte 0x2D. The flag adds a
    // terminating zero, so 4 characters give 5 bytes.
    YString(u"\u00E9\u0151\u4E2Dz").ToNarrow(out, true);
    ASSERT_EQ(out.GetSize(), 5);
    EXPECT_EQ(out.GetData()[0], 0xE9);
    EXPECT_EQ(out.GetData()[1], 'o');
    EXPECT_EQ(out.GetData()[2], 0x2D);
    EXPECT_EQ(out.GetData()[3], 'z');
    EXPECT_EQ(out.GetData()[4], 0);
    YString::Literal("abc").ToNarrow(out, false);
    ASSERT_EQ(out.GetSize(), 3);
    EXPECT_EQ(out.GetData()[2], 'c');

    YString::Literal("ab").ToWideBuffer(out, true);
    // Two characters and the terminator, at 2 bytes each, make 6.
    ASSERT_EQ(out.GetSize(), 6);
    const char16_t* units = reinterpret_cast<const char16_t*>(out.GetData());
    EXPECT_EQ(units[0], u'a');
    EXPECT_EQ(units[1], u'b');
    EXPECT_EQ(units[2], 0);
    YString(u"\u4E2D").ToWideBuffer(out, false);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(reinterpret_cast<const char16_t*>(out.GetData())[0], u'\u4E2D');
}
