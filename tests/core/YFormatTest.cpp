/*
 * Checks how text is composed from a format with numbered placeholders and a series of arguments.
 * The constructor parses the whole format and throws if it ends inside a placeholder; each
 * argument call then fills the next number, counting from 0, and GetText() returns the result.
 * Most tests feed tables of format, argument calls and expected text through Compose and
 * ExpectAll. The last test calls the placeholder parser directly, to check the options it reads
 * apart from any output.
 */
#include "core/YException.h"
#include "core/YFormat.h"
#include "core/YHashedString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace
{
// One table row; the arguments are a function because a row may mix calls for text, integers and
// doubles.
struct FormatCase
{
    const char* format;
    std::function<void(YFormat&)> arguments;
    std::string expected;
};

std::string Compose(const char* format, const std::function<void(YFormat&)>& arguments)
{
    YFormat formatter(format);
    arguments(formatter);
    return formatter.GetText().ToUtf8();
}

// A failed row does not stop the loop, so the format in the message is what identifies it.
void ExpectAll(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& test : cases)
        EXPECT_EQ(Compose(test.format, test.arguments), test.expected) << "format: " << test.format;
}

const auto None = [](YFormat&) {};
}

TEST(YFormat, ArgumentsGoToTheirPlaceholdersWhateverTheOrder)
{
    // The order of the calls decides the number an argument gets, and the format decides where
    // that number appears. A placeholder whose argument never comes stays empty, as in "A and ".
    // Width and padding do not affect text arguments, so "ab" stays "ab" under {0:04}.
    ExpectAll({
        {"{1}{0}", [](YFormat& f) { f.InsertArg("A").InsertArg("B"); }, "BA"},
        {"{0}{1}", [](YFormat& f) { f.InsertArg("A").InsertArg("B"); }, "AB"},
        {"{2}{0}{1}", [](YFormat& f) { f.InsertArg("A").InsertArg("B").InsertArg("C"); }, "CAB"},
        {"x{0}y{1}z", [](YFormat& f) { f.InsertArg("AA").InsertArg("B"); }, "xAAyBz"},
        {"{1}x{0}", [](YFormat& f) { f.InsertArg("AA").InsertArg("B"); }, "BxAA"},
        {"{0} and {1}", [](YFormat& f) { f.InsertArg("A"); }, "A and "},
        {"Could not create plugin {0}.\n\nError: {1}",
         [](YFormat& f) { f.InsertArg("VARNO").InsertArg("No memory."); },
         "Could not create plugin VARNO.\n\nError: No memory."},
        {"{0:04}-{1:02}-{2:02}", [](YFormat& f) { f.ArgInt(2024).ArgInt(5).ArgInt(17); }, "2024-05-17"},
        {"{0:04}", [](YFormat& f) { f.InsertArg("ab"); }, "ab"},
        {"({1}) {0}", [](YFormat& f) { f.InsertKeyArg(YHashedString("filestart")).ArgInt(7); }, "(7) filestart"},
        {"", None, ""},
    });
}

TEST(YFormat, BracesOutsidePlaceholders)
{
    // Outside a placeholder, "{{" gives '{', and '}' makes the next character literal: in "a}{b"
    // the '{' therefore opens nothing.
    ExpectAll({
        {"{{0}}", None, "{0}"},
        {"a}{b", None, "a{b"},
        {"}}", None, "}"},
        {"50}", None, "50}"}, // a final '}' stands for itself
    });
    EXPECT_EQ(YFormat("{{0}}").GetArgumentCount(), 0);
    // The count is the highest number plus one, not the number of placeholders: {2}{0} gives 3
    // although number 1 is absent.
    EXPECT_EQ(YFormat("{2}{0}").GetArgumentCount(), 3);
}

TEST(YFormat, IntegerOptions)
{
    const auto Int = [](int64_t value) { return [value](YFormat& f) { f.ArgInt(value); }; };
    // The width counts digits and leaves out the sign, so -42 under {0:04} becomes "-0042", and
    // longer numbers are not cut. The pad character stands before the width: {0 3} pads with
    // spaces, {0:04} with zeros, while {0:4} pads nothing. Hexadecimal shows a negative value as a
    // sign and its magnitude, and '+' leaves zero unsigned.
    ExpectAll({
        {"{0}", Int(42), "42"},
        {"{0:04}", Int(42), "0042"},
        {"{0:04}", Int(-42), "-0042"},
        {"{0:04}", Int(123456), "123456"},
        {"{0+:04}", Int(42), "+0042"},
        {"{0 3}", Int(7), "  7"},
        {"{0:4}", Int(7), "7"},
        {"{1;03}", [](YFormat& f) { f.ArgInt(1).ArgInt(7); }, "007"},
        {"{0x;02}", Int(10), "0A"},
        {"{0x}", Int(255), "FF"},
        {"{0x}", Int(-255), "-FF"},
        {"{0+}", Int(5), "+5"},
        {"{0+}", Int(0), "0"},
        {"{0+}", Int(-5), "-5"},
        {"{0}", Int(INT64_MIN), "-9223372036854775808"},
        {"{0:0-5}", Int(7), "7"}, // a negative width counts as none
    });
}

TEST(YFormat, UnsignedArguments)
{
    const auto UInt = [](uint64_t value) { return [value](YFormat& f) { f.ArgUInt64(value); }; };
    // Values above INT64_MAX must not turn negative on the way: 0x8000000000000000 has 16
    // hexadecimal digits, so a width of 18 adds two zeros and no minus sign.
    ExpectAll({
        {"{0+}", UInt(1), "+1"},
        {"{0+}", UInt(0), "0"},
        {"{0}", UInt(UINT64_MAX), "18446744073709551615"},
        {"{0x}", UInt(UINT64_MAX), "FFFFFFFFFFFFFFFF"},
        {"{0:022}", UInt(UINT64_MAX), "0018446744073709551615"},
        {"{0x:018}", UInt(0x8000000000000000ull), "008000000000000000"},
        {"{0x;02}{1x;02}{2x;02}{3x;02}",
         [](YFormat& f) { f.ArgUInt64(255).ArgUInt64(0).ArgUInt64(128).ArgUInt64(16); },
         "FF008010"},
    });
}

TEST(YFormat, FloatingPointOptions)
{
    const auto Double = [](double value) { return [value](YFormat& f) { f.ArgDouble(value); }; };
    // Without a precision, four decimals are written. Tiny values count as zero and lose their
    // sign, so 5e-11 gives "0.00" even with '+', and -0.0000001 gives "0.00". -0.004 also rounds
    // to zero digits but is not small enough for that and keeps its minus.
    ExpectAll({
        {"{0}", Double(3.14159265), "3.1416"},
        {"{0.2}", Double(2), "2.00"},
        {"{0+.2}", Double(0.5), "+0.50"},
        {"{0+.2}", Double(5e-11), "0.00"},
        {"{+0.2}", Double(1.5), "+1.50"},
        {"{+0.1} dB", Double(-3.26), "-3.3 dB"},
        {"{+0}", Double(2), "+2.0000"},
        {"{0;+.02}", Double(1.234), "+1.23"},
        {"{0.2}", Double(-0.0000001), "0.00"},
        {"{0.2}", Double(-0.004), "-0.00"},
        {"{0x:08.1}", Double(255), "255.0"}, // width, pad and hexadecimal do not apply
        {"{0.-2}", Double(2.5), "2"},        // negative decimals count as none
    });
}

TEST(YFormat, FormatTextEndingInsidePlaceholderThrows)
{
    // The error comes from the constructor, before any argument is given, and a number such as 999
    // that has no slot does not prevent it.
    for (const char* format : {"abc{", "{0", "{0:0", "{0.", "{999"})
    {
        try
        {
            YFormat formatter(format);
            ADD_FAILURE() << "no exception for " << format;
        }
        catch (const YException& exception)
        {
            EXPECT_EQ(exception.GetMessage().ToUtf8(), "Formatting string ends in an argument specification.");
            EXPECT_TRUE(exception.GetContext().IsEmpty());
            EXPECT_EQ(exception.GetCode(), 0);
        }
    }
}

TEST(YFormat, LongFormatTexts)
{
    const std::string literal300(300, 'a');
    EXPECT_EQ(Compose((literal300 + "{0}").c_str(), [](YFormat& f) { f.InsertArg("Z"); }), literal300 + "Z");

    // Placeholders right at and behind the border of the literal staging block.
    const std::string first(255, 'a'), second(300, 'b');
    // {0} starts right after 255 literal characters, and {1} and {2} touch, with no literal
    // between them to separate their positions.
    const std::string format = first + "{0}" + second + "{1}{2}c";
    EXPECT_EQ(Compose(format.c_str(), [](YFormat& f) { f.InsertArg("X").InsertArg("Y").ArgInt(3); }),
              first + "X" + second + "Y3c");
}

TEST(YFormat, PlaceholderNumbersBeyondTheSlotTableAreIgnored)
{
    // Slots exist for the numbers 0 to 31, so 32 is the first one ignored. An ignored placeholder
    // leaves no text, its options are skipped with it, and it uses up no argument: in {999}{0} the
    // first argument still goes to number 0.
    ExpectAll({
        {"a{32}b{0}c", [](YFormat& f) { f.InsertArg("X").InsertArg("Y"); }, "abXc"},
        {"{999}{0}", [](YFormat& f) { f.InsertArg("X"); }, "X"},
        {"{-1}{0}", [](YFormat& f) { f.InsertArg("X"); }, "X"},
        {"{-99:04x}{0}", [](YFormat& f) { f.ArgInt(1); }, "1"},
        {"{1234}", [](YFormat& f) { f.InsertArg("X"); }, ""},
    });
    EXPECT_EQ(YFormat("{999}{-5}").GetArgumentCount(), 0);

    // The last slot still works, and arguments past every placeholder are dropped.
    YFormat formatter("<{31}>");
    // The argument with value 31 is the 32nd call and so meets {31}; the 31 before it and the 8
    // after it have no placeholder.
    for (int32_t argument = 0; argument < 40; ++argument)
        formatter.ArgInt(argument);
    EXPECT_EQ(formatter.GetText().ToUtf8(), "<31>");
}

TEST(YFormat, ArgumentsWithoutPlaceholderAreDropped)
{
    // An argument without a placeholder still uses up its number: "B" takes number 1, which lets
    // "C" reach {2}. When a number occurs twice, the later placeholder gets the text.
    ExpectAll({
        {"{0} {2}", [](YFormat& f) { f.InsertArg("A").InsertArg("B").InsertArg("C"); }, "A C"},
        {"{0}", [](YFormat& f) { f.InsertArg("A").ArgInt(1).ArgDouble(2).ArgUInt64(3); }, "A"},
        {"{0}-{0}", [](YFormat& f) { f.InsertArg("A"); }, "-A"}, // a shared number is filled once
    });
}

TEST(YFormat, WidthBeyondTheDigitBufferIsLimited)
{
    // The requested width of 99 is cut to 62 digits, here 61 zeros and the 1, with the sign added
    // in front.
    const std::string text = Compose("{0:099}", [](YFormat& f) { f.ArgInt(-1); });
    EXPECT_EQ(text, "-" + std::string(61, '0') + "1");
}

TEST(YFormat, ExceptionTakesTheComposedText)
{
    YFormat formatter("Error reading from file \"{0}\", error \"{1}\".");
    formatter.InsertArg("a.txt").InsertArg("short read");
    // The formatter is passed directly as the message, so its arguments have to be inserted first.
    const YException exception(YString(), formatter, 256);
    EXPECT_EQ(exception.GetMessage().ToUtf8(), "Error reading from file \"a.txt\", error \"short read\".");
    EXPECT_EQ(exception.GetCode(), 256);
    EXPECT_TRUE(exception.GetContext().IsEmpty());
}

TEST(YFormat, PlaceholderReadings)
{
    struct Reading
    {
        const char* placeholder; // the text after the '{'
        // The number is reported as read, even when it is negative or has no slot; ignoring it is
        // left to the code that uses it.
        int32_t number;
        uint8_t flags;
        // 0 stands for no padding, whatever the pad character is.
        int8_t width;
        char16_t pad;
        // Stays at 4 when the placeholder gives no precision.
        int8_t decimals;
        // Index just past the closing '}', where the literal text goes on: 4 for "0 3}x", which is
        // the position of the 'x'.
        int32_t end;
    };
    const uint8_t hex = YFormat::Hexadecimal, sign = YFormat::Sign;
    // In "+0.2" no number precedes the sign, so the number becomes 0 and the '0' after the '+' is
    // taken as the pad character with no width. At most three digits form a number: "1234" gives
    // 123, and the 4 is passed over.
    const Reading readings[] = {
        {"0}", 0, 0, 0, u' ', 4, 2},        {"1:02}", 1, 0, 2, u'0', 4, 5},
        {"0:04}", 0, 0, 4, u'0', 4, 5},     {"1;03}", 1, 0, 3, u'0', 4, 5},
        {"0x;02}", 0, hex, 2, u'0', 4, 6},  {"0+}", 0, sign, 0, u' ', 4, 3},
        {"0.6}", 0, 0, 0, u' ', 6, 4},      {"0+.2}", 0, sign, 0, u' ', 2, 5},
        {"0;+.02}", 0, sign, 0, u' ', 2, 7}, {"2.1}", 2, 0, 0, u' ', 1, 4},
        {"+0.2}", 0, sign, 0, u'0', 2, 5},  {"+0}", 0, sign, 0, u'0', 4, 3},
        {"0 3}x", 0, 0, 3, u' ', 4, 4},     {"-12}", -12, 0, 0, u' ', 4, 4},
        {"1234}", 123, 0, 0, u' ', 4, 5},
    };
    for (const Reading& reading : readings)
    {
        // Starts at -1, which no row expects, so a parser that left the number unset would be
        // noticed.
        int32_t number = -1;
        YFormat::Options options;
        const int32_t end = YFormat::ReadPlaceholder(YTextView(reading.placeholder), 0, number, options);
        EXPECT_EQ(number, reading.number) << reading.placeholder;
        EXPECT_EQ(options.flags, reading.flags) << reading.placeholder;
        EXPECT_EQ(options.width, reading.width) << reading.placeholder;
        EXPECT_EQ(options.pad, reading.pad) << reading.placeholder;
        EXPECT_EQ(options.decimals, reading.decimals) << reading.placeholder;
        EXPECT_EQ(end, reading.end) << reading.placeholder;
    }
}
