/*
 * Checks a value type that holds a text, a number or a block of bytes, and converts, compares and
 * writes out whichever it holds. The small helpers build a value of a given type, and Text shows
 * it through ToText. The numeric tests pin down what happens outside the target's range: wrapping
 * for texts, a fixed minimum for floating-point values. The block tests follow bytes through
 * compression, Base64 text and back into a stream. Blocks use pooled buffer records, which return
 * to the pool when a value changes its type.
 */
#include "data/YVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/YException.h"
#include "data/YMemoryStream.h"
#include "data/YStreamUtilities.h"

namespace
{
YVariant TextValue(const char16_t* text)
{
    return YVariant(YString(text));
}

YVariant DoubleValue(double number)
{
    YVariant value;
    value.SetDouble(number);
    return value;
}

YVariant IntValue(int32_t number)
{
    YVariant value;
    value.SetInt(number);
    return value;
}

std::string Text(const YVariant& value)
{
    return value.ToText().ToUtf8();
}
}

TEST(YVariant, StartsAsTheEmptyText)
{
    YVariant value;
    EXPECT_EQ(value.GetType(), YVariant::Text);
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(Text(value), "");
    // Zero is still a value: a number does not count as empty.
    EXPECT_FALSE(IntValue(0).IsEmpty());
}

TEST(YVariant, TextsConvertToNumbersInTheirWidth)
{
    // A text is parsed as far as its digits go, and the result is then cut to the width asked for.
    // 70000 - 65536 gives 4464, and 5000000000 modulo 2^32 gives 705032704. The boolean looks at
    // the low 8 bits, so 256 and 5000000000 are false while 257 is true. A leading space stops the
    // parsing at once and gives 0.
    const struct
    {
        const char16_t* text;
        bool boolean;
        int16_t int16;
        int32_t int32;
        int64_t int64;
    } cases[] = {
        {u"256", false, 256, 256, 256},
        {u"257", true, 257, 257, 257},
        {u"12abc", true, 12, 12, 12},
        {u"abc", false, 0, 0, 0},
        {u"-5", true, -5, -5, -5},
        {u" 5", false, 0, 0, 0},
        {u"70000", true, 4464, 70000, 70000},
        {u"5000000000", false, -3584, 705032704, 5000000000},
    };
    for (const auto& test : cases)
    {
        const YVariant value = TextValue(test.text);
        EXPECT_EQ(value.ToBool(), test.boolean) << value.ToText().ToUtf8();
        EXPECT_EQ(value.ToInt16(), test.int16) << value.ToText().ToUtf8();
        EXPECT_EQ(value.ToInt(), test.int32) << value.ToText().ToUtf8();
        EXPECT_EQ(value.ToInt64(), test.int64) << value.ToText().ToUtf8();
    }
    // A comma is accepted as the decimal separator as well as a point.
    EXPECT_DOUBLE_EQ(TextValue(u"1,5").ToDouble(), 1.5);
    EXPECT_FLOAT_EQ(TextValue(u"-2.25").ToFloat(), -2.25f);
}

TEST(YVariant, FloatingPointValuesRoundToEvenAndKeepLargeInt64Values)
{
    EXPECT_EQ(DoubleValue(2.5).ToInt(), 2);
    EXPECT_EQ(DoubleValue(3.5).ToInt(), 4);
    EXPECT_EQ(DoubleValue(-2.5).ToInt(), -2);
    // Too large for 32 bits, so the result is the int32 minimum and not a wrapped number. NaN
    // gives the same value.
    EXPECT_EQ(DoubleValue(3e9).ToInt(), INT32_MIN);
    EXPECT_EQ(DoubleValue(3e9).ToInt16(), 0); // low 16 bits of the int32 minimum
    EXPECT_EQ(DoubleValue(3e9).ToInt64(), 3000000000);          // not cut through 32 bits
    // 2^53 + 1 has no double of its own. The literal is already rounded to 2^53, and the
    // conversion adds no further loss.
    EXPECT_EQ(DoubleValue(-9007199254740993.0).ToInt64(), -9007199254740992);
    EXPECT_EQ(DoubleValue(1e30).ToInt64(), INT64_MIN);
    EXPECT_EQ(DoubleValue(std::nan("")).ToInt(), INT32_MIN);
    // The border between false and true lies between 9e-11 and 1e-10, so tiny remainders of a
    // calculation count as zero.
    EXPECT_TRUE(DoubleValue(1e-10).ToBool());
    EXPECT_FALSE(DoubleValue(9e-11).ToBool());
    YVariant single;
    single.SetFloat(70000.4f);
    // Rounded to 70000 first and then cut to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(single.ToInt16(), 4464);
}

TEST(YVariant, NumbersBecomeTextsByTheirType)
{
    YVariant value;
    value.SetFloat(1e-7f);
    // A float is written with six fixed decimals, so small values vanish. A double takes the
    // shortest general form instead.
    EXPECT_EQ(Text(value), "0.000000");
    value.SetFloat(1.5f);
    EXPECT_EQ(Text(value), "1.500000");
    EXPECT_EQ(Text(DoubleValue(0.1)), "0.1");
    EXPECT_EQ(Text(DoubleValue(1e20)), "1e+20");
    EXPECT_EQ(Text(DoubleValue(2.5)), "2.5");
    value.SetInt64(INT64_MIN);
    EXPECT_EQ(Text(value), "-9223372036854775808");
    value.SetInt16(-7);
    EXPECT_EQ(Text(value), "-7");
    value.SetBoolByte(-1); // a bool keeps its byte, sign-extended
    EXPECT_EQ(Text(value), "-1");
    EXPECT_EQ(value.ToInt(), -1);
    EXPECT_TRUE(value.ToBool());
    value.SetBool(true);
    EXPECT_EQ(Text(value), "1");
}

TEST(YVariant, ComparesWithinTypesAndAcrossThem)
{
    // The two differ by 1e-11 and still compare as equal.
    EXPECT_EQ(IntValue(5).Compare(DoubleValue(5.00000000001)), 0);
    EXPECT_EQ(IntValue(5).Compare(TextValue(u"5")), 0);
    EXPECT_LT(IntValue(10).Compare(TextValue(u"9")), 0); // compared as texts
    EXPECT_LT(IntValue(4).Compare(DoubleValue(4.5)), 0);
    // Subtracting the two would overflow 32 bits and come out as -1, so the order cannot be taken
    // from a plain difference.
    EXPECT_GT(IntValue(INT32_MAX).Compare(IntValue(INT32_MIN)), 0);
    YVariant big, small;
    big.SetInt64(INT64_MAX);
    small.SetInt64(INT64_MIN);
    EXPECT_EQ(big.Compare(small), 1);
    EXPECT_EQ(small.Compare(big), -1);
    EXPECT_EQ(TextValue(u"\u00e9t\u00e9").Compare(TextValue(u"ete")), 0); // accents fold
    EXPECT_NE(TextValue(u"Ete").Compare(TextValue(u"ete")), 0);             // case does not

    YVariant three, four;
    three.SetBuffer("\xFF\xFF\xFF", 3, false);
    four.SetBuffer("\x00\x00\x00\x00", 4, false);
    EXPECT_LT(three.Compare(four), 0); // the shorter block first, whatever its bytes
    YVariant other;
    other.SetBuffer("\xFF\xFF\xFE", 3, false);
    EXPECT_GT(three.Compare(other), 0);
}

TEST(YVariant, CompressedBlocksInflateToTheGivenBytes)
{
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += static_cast<char>(i % 13);
    YVariant value;
    value.SetBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), true);
    EXPECT_EQ(value.GetType(), YVariant::Block);
    EXPECT_TRUE(value.IsCompressed());
    EXPECT_LT(value.GetBuffer()->GetSize(), 500);
    EXPECT_EQ(value.GetBuffer()->GetData()[0], 0x78); // zlib at level 9
    EXPECT_EQ(value.GetBuffer()->GetData()[1], 0xDA);

    YMemoryStream target;
    // A compressed block is inflated here although the second argument is false. That flag
    // concerns bytes decoded from a text.
    EXPECT_EQ(value.WriteDataToStream(target, false, true, INT64_MAX), 5000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.GetData()), 5000), bytes);

    YMemoryStream limited;
    // The limit counts inflated bytes, and reaching it ends the output without an error.
    EXPECT_EQ(value.WriteDataToStream(limited, false, true, 100), 100);
    EXPECT_EQ(limited.GetSize(), 100);

    const YVariant copy = value; // an owned copy that stays compressed
    EXPECT_TRUE(copy.IsCompressed());
    // Different addresses show that the copy has its own bytes, so changing or destroying one
    // value leaves the other intact.
    EXPECT_NE(copy.GetBuffer()->GetData(), value.GetBuffer()->GetData());
    EXPECT_EQ(copy.Compare(value), 0);

    YVariant empty;
    // A length of zero makes no block at all: the value turns into a text.
    empty.SetBuffer("x", 0, true);
    EXPECT_EQ(empty.GetType(), YVariant::Text);
}

TEST(YVariant, BlocksBecomeBase64TextsAndTextsDecodeBack)
{
    YVariant block;
    block.SetBuffer("abc", 3, false);
    EXPECT_EQ(Text(block), "$YWJj");

    YMemoryStream target;
    EXPECT_EQ(TextValue(u"$YWJj").WriteDataToStream(target, false, true, 100), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.GetData()), 3), "abc");

    YMemoryStream hex;
    // The third argument admits Base64 texts marked with "$". With it off the text is read as
    // hexadecimal, which is why "$YWJj" throws below.
    EXPECT_EQ(TextValue(u"0aFf").WriteDataToStream(hex, true, false, 100), 2); // not zlib: written raw
    EXPECT_EQ(hex.GetData()[1], 0xFF);
    EXPECT_THROW(TextValue(u"$YWJj").WriteDataToStream(hex, false, false, 100), YException);

    // A compressed block written as text inflates back when asked.
    YVariant compressed;
    compressed.SetBuffer("hello hello hello", 17, true);
    YMemoryStream inflated;
    // The text that ToText returns is a temporary. It lives until the end of the whole statement,
    // so the pointer from Get16 stays valid while TextValue reads it.
    EXPECT_EQ(TextValue(reinterpret_cast<const char16_t*>(compressed.ToText().Get16()))
                  .WriteDataToStream(inflated, true, true, 1000),
              17);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(inflated.GetData()), 17), "hello hello hello");

    YMemoryStream ignored;
    try
    {
        IntValue(3).WriteDataToStream(ignored, false, true, 10);
        // Reached only if the call above did not throw.
        ADD_FAILURE();
    }
    catch (const YException& exception)
    {
        EXPECT_EQ(exception.GetMessage().ToUtf8(), "Not a buffer variant.");
    }
}

TEST(YVariant, AssignmentAndAppendReplaceTheOldValue)
{
    YVariant value;
    value.SetBuffer("bytes", 5, false);
    value = TextValue(u"first");
    EXPECT_EQ(value.GetType(), YVariant::Text);
    EXPECT_EQ(value.GetBuffer(), nullptr);
    value.AppendText(YString(u" second"));
    EXPECT_EQ(Text(value), "first second");
    value.SetInt(3);
    // Appending to a number does not turn it into a text first: the 3 is dropped and the result is
    // "text", not "3text".
    value.AppendText(YString(u"text"));
    EXPECT_EQ(Text(value), "text");
    // Names the same object, so an assignment that released the old value before copying would
    // destroy its own source.
    const YVariant& same = value;
    value = same; // self-assignment keeps the value
    EXPECT_EQ(Text(value), "text");
    YString target(u"old");
    AssignVariantText(target, DoubleValue(0.5));
    EXPECT_EQ(target.ToUtf8(), "0.5");
}

TEST(YVariant, BufferRecordsAreReusedFromThePool)
{
    std::vector<YVariant> values(400);
    for (auto& value : values)
        value.SetBuffer("x", 1, false);
    // Kept for comparing addresses. The record goes back to the pool on the next line, so it must
    // not be read through this pointer.
    const YBuffer* last = values.back().GetBuffer();
    values.back().SetEmptyText();
    // The other 399 values keep their records in use, so the one just returned is on top of the
    // pool.
    YVariant again;
    again.SetBuffer("y", 1, false);
    EXPECT_EQ(again.GetBuffer(), last); // the record returned last is handed out first
}
