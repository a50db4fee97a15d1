#include "editor/elements/YElementAttributes.h"

#include "core/YFormat.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"

#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(YElementAttributes, PairsReadCommaThenSemicolonAndKeepZeroForMissingNumbers)
{
    const struct
    {
        const char* text;
        YPoint expected;
    } cases[] = {{"12,7", {12, 7}}, {"12;7", {12, 7}}, {"12", {12, 0}},   {"120;40", {120, 40}},
                 {"-3,4", {-3, 4}}, {"abc", {0, 0}},   {"", {0, 0}},     {"5x;6", {5, 6}}};
    for (const auto& c : cases)
    {
        const YPoint read = ReadPair(YString(c.text));
        EXPECT_EQ(read.x, c.expected.x) << c.text;
        EXPECT_EQ(read.y, c.expected.y) << c.text;
    }
    YDataNode element(YString("control"));
    SetAttributes(element, {{"pos", "100;20"}});
    EXPECT_EQ(GetPointAttribute(element, "pos", YPoint{1, 1}), (YPoint{100, 20}));
    EXPECT_EQ(GetPointAttribute(element, "size", YPoint{1, 2}), (YPoint{1, 2}));
}

TEST(YElementAttributes, IntegersFlagsAndNumbersStopAtTheFirstOtherCharacter)
{
    YDataNode element(YString("control"));
    SetAttributes(element, {{"a", "12abc"}, {"b", "abc"}, {"c", "-5"}, {"d", "2,5"}, {"e", "0"}});
    EXPECT_EQ(ReadIntAttribute(element, "a", 7), 12);
    EXPECT_EQ(ReadIntAttribute(element, "b", 7), 0);
    EXPECT_EQ(ReadIntAttribute(element, "c", 7), -5);
    EXPECT_EQ(ReadIntAttribute(element, "missing", 7), 7);
    EXPECT_DOUBLE_EQ(ReadNumberAttribute(element, "d", 1.0), 2.5);
    EXPECT_DOUBLE_EQ(ReadNumberAttribute(element, "missing", 1.5), 1.5);
    EXPECT_TRUE(ReadFlagAttribute(element, "a", false));
    EXPECT_FALSE(ReadFlagAttribute(element, "e", true));
    EXPECT_TRUE(ReadFlagAttribute(element, "missing", true));
}

TEST(YElementAttributes, SignedBytesWrapInEightBits)
{
    const struct
    {
        YVariant value;
        int8_t expected;
    } cases[] = {{YVariant(YString("200")), -56}, {YVariant(YString("-1")), -1}, {YVariant(YString("300")), 44},
                 {YVariant(YString("-3x")), -3},  {YVariant(int32_t(5)), 1},     {YVariant(int32_t(0)), 0},
                 {YVariant(YString("")), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadSignedByte(c.value), c.expected) << c.value.ToText().ToUtf8();
}

TEST(YElementAttributes, ColoursAreRRGGBBAAWithEightDigitsElseOpaqueRRGGBB)
{
    YDataNode element(YString("control"));
    SetAttributes(element, {{"half", "FF000080"}, {"green", "00FF00"}});
    EXPECT_EQ(GetColorAttribute(element, "half", YColor()), YColor::FromRGBA(255, 0, 0, 128));
    EXPECT_EQ(GetColorAttribute(element, "green", YColor()), YColor::FromRGBA(0, 255, 0, 255));
    EXPECT_EQ(GetColorAttribute(element, "none", YColor(0x12345678u)), YColor(0x12345678u));
}

TEST(YElementAttributes, NumberListsSplitAtCommasAndForEnableParamsAtSemicolons)
{
    const YIntegerList both = ReadNumberList(YString("1,2;3"), true);
    ASSERT_EQ(both.GetCount(), 3);
    EXPECT_EQ(both[0], 1);
    EXPECT_EQ(both[2], 3);
    EXPECT_EQ(ReadNumberList(YString("1,2;3"), false).GetCount(), 2);
    EXPECT_EQ(ReadNumberList(YString(""), true).GetCount(), 0);
}

TEST(YElementAttributes, PointsFormatAsPlainPairsInMessages)
{
    YFormat format(YTextView("Height {0} does not divide {1}."));
    ArgPoint(format, YPoint{64, 64});
    ArgPoint(format, YPoint{64, 1000});
    EXPECT_EQ(format.GetText().ToUtf8(), "Height 64,64 does not divide 64,1000.");
}

TEST(YElementAttributes, OpacitiesCombineAndLengthsRoundHalfToEven)
{
    EXPECT_EQ(CombineAlpha(255, 30), 30);
    EXPECT_EQ(CombineAlpha(127, 30), 15);
    EXPECT_EQ(CombineAlpha(255, 52), 52);
    EXPECT_EQ(FadeColor(YColor::FromRGBA(1, 2, 3, 128), 30).GetAlpha(), 15);
    EXPECT_EQ(ScaleLength(7, 1.5), 10);
    EXPECT_EQ(ScaleLength(8, 1.5), 12);
    EXPECT_EQ(ScaleLength(4.5, 1.0), 4);
    EXPECT_EQ(ScaleLength(5.5, 1.0), 6);
    EXPECT_EQ(ScaleLength(1e300, 1e10), 2147483647);
}

TEST(YElementAttributes, SizesAndCoordinateSumsStayInRange)
{
    EXPECT_EQ(NonNegativeSize(YPoint{-5, 7}), (YPoint{0, 7}));
    EXPECT_EQ(ClampToInt32(int64_t(2147483647) + 10), 2147483647);
    EXPECT_EQ(ClampToInt32(-int64_t(3) << 40), -2147483647 - 1);
    EXPECT_EQ(ClampToInt32(-12), -12);
}
