/*
 * Checks how input text is matched against a format with numbered placeholders and how the
 * captured pieces are then read as numbers. Matching is complete once the scanner is constructed,
 * so the captured count can be checked before any read. Each read then takes the next placeholder
 * number, starting at 0, and returns the scanner so that calls can be chained. Some failed reads
 * lower the count, which makes it the sign of success only after the reads are done.
 */
#include "core/YFormatScanner.h"

#include "core/YException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// The scanner errors tested here carry the general code 0. A missing exception is reported without
// ending the test, and an exception of another type passes through to the test framework.
void ExpectThrows(const std::function<void()>& action, const char* message)
{
    try
    {
        action();
        ADD_FAILURE() << "no exception, expected " << message;
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetMessage(), message);
        EXPECT_EQ(e.GetCode(), 0);
    }
}
}

TEST(YFormatScanner, PairsWithTheSemicolonFallback)
{
    int32_t a = -1, b = -1;
    YFormatScanner comma(YString("{0},{1}"), YString("12,34"));
    comma.ReadInt(a).ReadInt(b);
    EXPECT_EQ(comma.GetCapturedCount(), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);

    // The format's ',' does not occur in the input, so {0} takes all of "12;34" and {1} gets
    // nothing. A count below 2 is what tells a caller to try the other separator.
    YFormatScanner wrong(YString("{0},{1}"), YString("12;34"));
    EXPECT_EQ(wrong.GetCapturedCount(), 1);
    EXPECT_EQ(wrong.GetCapture(0), "12;34");

    a = b = -1;
    YFormatScanner semicolon(YString("{0};{1}"), YString("12;34"));
    semicolon.ReadInt(a).ReadInt(b);
    EXPECT_EQ(semicolon.GetCapturedCount(), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
}

TEST(YFormatScanner, DisplayFormatsReadDoubles)
{
    // The literal " dB" may be missing from the input without lowering the count, and a comma is
    // accepted as the decimal separator.
    for (const char* input : {"3.5 dB", "3.5", "3,5 dB"})
    {
        double value = 0;
        YFormatScanner scanner(YString("{+0.2} dB"), YString(input));
        scanner.ReadDouble(value);
        EXPECT_EQ(scanner.GetCapturedCount(), 1) << input;
        EXPECT_DOUBLE_EQ(value, 3.5) << input;
    }
    float ratio = 0;
    YFormatScanner scanner(YString("1 : {0}"), YString("1 : 2.25"));
    scanner.ReadFloat(ratio);
    EXPECT_EQ(scanner.GetCapturedCount(), 1);
    EXPECT_FLOAT_EQ(ratio, 2.25f);
}

TEST(YFormatScanner, TimesWithWidthOptions)
{
    int8_t h = 0, m = 0, s = 0;
    int32_t micro = 0;
    // The last field is read as a plain integer, not as a fraction: "250000" gives 250000 only
    // because all six digits are present.
    YFormatScanner scanner(YString("{0:02}:{1:02}:{2:02}.{3}"), YString("12:05:09.250000"));
    scanner.ReadInt8(h).ReadInt8(m).ReadInt8(s).ReadInt(micro);
    EXPECT_EQ(scanner.GetCapturedCount(), 4);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(m, 5);
    EXPECT_EQ(s, 9);
    EXPECT_EQ(micro, 250000);
}

TEST(YFormatScanner, WhiteSpaceRunsMatchEachOther)
{
    int32_t a = 0, b = 0;
    // One space in the format matches a whole run of white space, here a tab with three spaces
    // before the 'x' and a line break after it.
    YFormatScanner scanner(YString("{0} x {1}"), YString(u"7\t   x\n8"));
    scanner.ReadInt(a).ReadInt(b);
    EXPECT_EQ(scanner.GetCapturedCount(), 2);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    // Literal characters must match exactly, case included.
    EXPECT_EQ(YFormatScanner(YString("a{0}b{1}"), YString("a1B2")).GetCapturedCount(), 1);
    // "{{" matches a '{' and '}' makes the next character literal.
    YFormatScanner braces(YString("{{{0}}}"), YString("{5}"));
    EXPECT_EQ(braces.GetCapturedCount(), 1);
    EXPECT_EQ(braces.GetCapture(0), "5");
}

TEST(YFormatScanner, HexadecimalReads)
{
    // The sign comes before the digits, so "-1F" is -(16 + 15) = -31. A "0x" prefix is not
    // understood: the result is 0, yet the count stays 1.
    const struct
    {
        const char* text;
        int32_t value;
    } cases[] = {{"ff", 255}, {"-1F", -31}, {"0x1F", 0}, {"7fffffff", 0x7fffffff}};
    for (const auto& c : cases)
    {
        int32_t value = -99;
        YFormatScanner scanner(YString("{0x}"), YString(c.text));
        scanner.ReadInt(value);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(scanner.GetCapturedCount(), 1) << c.text;
    }
}

TEST(YFormatScanner, FailedNarrowReadsLowerTheCount)
{
    int32_t a = -1, b = -1;
    // "abc" holds no number, so the first read stores 0 and takes the count from 2 to 0, which
    // blocks the later read as well.
    YFormatScanner scanner(YString("{0},{1}"), YString("abc,5"));
    scanner.ReadInt(a).ReadInt(b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, -1); // the count fell to 0, so this read did nothing
    EXPECT_EQ(scanner.GetCapturedCount(), 0);

    // A lone minus sign also gives 0 but still counts as read, unlike "abc".
    int32_t dash = -1;
    YFormatScanner minus(YString("{0}"), YString("-"));
    minus.ReadInt(dash);
    EXPECT_EQ(dash, 0);
    EXPECT_EQ(minus.GetCapturedCount(), 1);

    // The 64-bit read stores 0 for "abc" without lowering the count, so the next read goes on and
    // the count cannot reveal the failure.
    int64_t wide = -1;
    int32_t after = -1;
    YFormatScanner wideScanner(YString("{0},{1}"), YString("abc,5"));
    wideScanner.ReadInt64(wide).ReadInt(after);
    EXPECT_EQ(wide, 0);
    EXPECT_EQ(after, 5);
    EXPECT_EQ(wideScanner.GetCapturedCount(), 2);
}

TEST(YFormatScanner, IntegersWrapInTheirWidth)
{
    int8_t narrow = 0;
    int16_t middle = 0;
    int64_t wide = 0;
    // Values too large for the target lose their high bits: 300 becomes 44 in 8 bits and 70000
    // becomes 4464 in 16 bits. The temporary scanner lives until the end of the whole chained
    // statement.
    YFormatScanner(YString("{0} {1} {2}"), YString("300 70000 -9223372036854775808"))
        .ReadInt8(narrow)
        .ReadInt16(middle)
        .ReadInt64(wide);
    EXPECT_EQ(narrow, int8_t(300 - 256));
    EXPECT_EQ(middle, int16_t(70000 - 65536));
    EXPECT_EQ(wide, INT64_MIN);
}

TEST(YFormatScanner, NothingCapturedAtTheEndOfTheInput)
{
    // A placeholder reached when the input is used up makes no capture at all, not an empty one.
    EXPECT_EQ(YFormatScanner(YString("a{0}"), YString("a")).GetCapturedCount(), 0);
    EXPECT_EQ(YFormatScanner(YString("{0}"), YString()).GetCapturedCount(), 0);
    int32_t value = 42;
    YFormatScanner scanner(YString("{0}"), YString("1"));
    scanner.ReadInt(value).ReadInt(value);
    EXPECT_EQ(value, 1); // the second read finds no capture and changes nothing
}

TEST(YFormatScanner, BadFormatTexts)
{
    ExpectThrows([] { YFormatScanner(YString("abc{"), YString("abc1")); }, "Formatting string ends in an argument specification.");
    ExpectThrows([] { YFormatScanner(YString("{0:02"), YString("1")); }, "Formatting string ends in an argument specification.");
    // A '}' that ends the format matches nothing more.
    EXPECT_EQ(YFormatScanner(YString("{0}}"), YString("1}")).GetCapturedCount(), 1);
}

TEST(YFormatScanner, PlaceholderNumbersOutsideTheTableKeepNoCapture)
{
    // Numbers come from data (display formats); they must never reach past the records.
    int32_t value = -1;
    // All three pieces are matched and counted, although the numbers 999 and -5 have no record to
    // store theirs in.
    YFormatScanner scanner(YString("{999},{-5},{0}"), YString("1,2,3"));
    EXPECT_EQ(scanner.GetCapturedCount(), 3);
    scanner.ReadInt(value);
    EXPECT_EQ(value, 3); // only number 0 kept its capture
    // More placeholders than records: reads past the table do nothing.
    std::string format, input;
    // The numbers run from 0 to 31 and then from 0 to 7 again. Number 3 first captures "3" and
    // later "35", and the later capture replaces the earlier one.
    for (int i = 0; i < 40; ++i)
    {
        format += "{" + std::to_string(i % 32) + "},";
        input += std::to_string(i) + ",";
    }
    YFormatScanner many(YString(format.c_str()), YString(input.c_str()));
    EXPECT_EQ(many.GetCapturedCount(), 40);
    for (int i = 0; i < 40; ++i)
    {
        int32_t v = -7;
        many.ReadInt(v);
        if (i < 32)
            EXPECT_EQ(v, i < 8 ? i + 32 : i) << i; // numbers 0..7 were captured twice
        else
            EXPECT_EQ(v, -7) << i;
    }
}

TEST(YFormatScanner, HexDigitValues)
{
    EXPECT_EQ(HexDigitValue(u'0'), 0);
    EXPECT_EQ(HexDigitValue(u'9'), 9);
    EXPECT_EQ(HexDigitValue(u'a'), 10);
    EXPECT_EQ(HexDigitValue(u'F'), 15);
    ExpectThrows([] { HexDigitValue(u'g'); }, "Invalid character to be converted to a number.");
    // U+0660 is a decimal digit in Unicode but not an ASCII one, so it is rejected like any letter
    // past 'f'.
    ExpectThrows([] { HexDigitValue(u'\u0660'); }, "Invalid character to be converted to a number.");
}
