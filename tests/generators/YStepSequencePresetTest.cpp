/*
 * Checks how a step sequence is written to the attributes of a data node and read back. Writing
 * leaves out what reading would restore by itself, such as a quantization of 1 or a type of 0, and
 * reading forces each number into its range instead of rejecting it. The one failure expected is
 * an item given as a subitem that has no value.
 */
#include "generators/YStepSequencePreset.h"

#include "core/YException.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
YHashedString Key(const std::string& name) { return YHashedString(YString::FromUtf8(name.c_str())); }
// Stores the value as text, so that the reader has to parse it and the tests can supply malformed
// numbers.
void Set(YDataNode& node, const std::string& key, const char* text)
{
    node.SetAttribute(Key(key), YVariant(YString(text)));
}
} // namespace

TEST(YStepSequencePreset, WritesCountEveryItemAndOnlyTheTypesInUseThatAreSet)
{
    YStepSequencePreset preset;
    preset.Count = 8;
    preset.Values[31] = 0.5;
    // One third has no finite decimal or binary form, so a write that rounds the text would show
    // up when it is read back.
    preset.Values[5] = 1.0 / 3.0;
    preset.Types[3] = 12;
    preset.Types[9] = 12;
    YDataNode node;
    preset.Write(node, true);
    EXPECT_EQ(node.GetAttributeText(Key("Count"), YString()).ToUtf8(), "8");
    EXPECT_FALSE(node.HasAttribute(Key("Quantization")));
    // Items are written up to the full 32 whatever the count, so values beyond the eight in use
    // survive; types beyond the count do not.
    for (int32_t i = 0; i < 32; ++i)
        EXPECT_TRUE(node.HasAttribute(Key("Item" + std::to_string(i)))) << i;
    EXPECT_TRUE(node.HasAttribute(Key("Types3")));
    EXPECT_FALSE(node.HasAttribute(Key("Types0")));
    EXPECT_FALSE(node.HasAttribute(Key("Types9"))) << "beyond the count";

    YDataNode withoutTypes;
    preset.Quantization = 3;
    preset.Write(withoutTypes, false);
    EXPECT_FALSE(withoutTypes.HasAttribute(Key("Types3")));
    EXPECT_EQ(withoutTypes.GetAttributeText(Key("Quantization"), YString()).ToUtf8(), "3");

    YStepSequencePreset back;
    back.Read(node, true);
    EXPECT_EQ(back.Count, 8);
    EXPECT_EQ(back.Values[31], 0.5);
    EXPECT_EQ(back.Values[5], 1.0 / 3.0) << "doubles are stored exactly";
    EXPECT_EQ(back.Types[3], 12);
    // Type 9 was 12 when written but lay beyond the count of 8, so a round trip loses it.
    EXPECT_EQ(back.Types[9], 0);
}

TEST(YStepSequencePreset, ReadingHoldsEveryNumberToItsRange)
{
    struct Case
    {
        const char* count;
        const char* quantization;
        const char* item;
        const char* type;
        int32_t expectedCount, expectedQuantization;
        double expectedItem;
        int32_t expectedType;
    };
    // The rows cover values above the ranges, values below them, a decimal comma, and text that is
    // no number. The ranges are 2 to 32 for the count, 1 to 100 for the quantization, -1 to 1 for
    // items and 0 to 36 for types. NaN must become 0, since it would pass through a plain
    // comparison with the limits.
    const Case cases[] = {
        {"99", "500", "1e300", "77", 32, 100, 1.0, 36},
        {"-4", "0", "-7", "-3", 2, 1, -1.0, 0},
        {"5", "2", "0,25", "4", 5, 2, 0.25, 4},
        {"x", "y", "nan", "z", 2, 1, 0.0, 0},
    };
    for (const Case& c : cases)
    {
        YDataNode node;
        Set(node, "Count", c.count);
        Set(node, "Quantization", c.quantization);
        Set(node, "Item1", c.item);
        Set(node, "Types1", c.type);
        YStepSequencePreset preset;
        preset.Read(node, true);
        EXPECT_EQ(preset.Count, c.expectedCount) << c.count;
        EXPECT_EQ(preset.Quantization, c.expectedQuantization) << c.quantization;
        EXPECT_EQ(preset.Values[1], c.expectedItem) << c.item;
        EXPECT_EQ(preset.Types[1], c.expectedType) << c.type;
    }
    YStepSequencePreset kept;
    kept.Count = 12;
    kept.Quantization = 9;
    YDataNode empty;
    // The two absent attributes behave differently: the count stays as it was, while the
    // quantization falls back to 1 and loses the 9.
    kept.Read(empty, false);
    EXPECT_EQ(kept.Count, 12) << "no count keeps the count";
    EXPECT_EQ(kept.Quantization, 1) << "no quantization is 1";
}

TEST(YStepSequencePreset, AnItemSubitemWithoutValueFailsTheRead)
{
    YDataNode node;
    // An item can also be a subitem of its own, with the number in its "value" attribute.
    node.AddSubItem(YString("Item4"))->SetAttribute(YHashedString("value"), YVariant(YString("-0.5")));
    YStepSequencePreset preset;
    preset.Read(node, false);
    EXPECT_EQ(preset.Values[4], -0.5);
    node.AddSubItem(YString("Item6"));
    EXPECT_THROW(preset.Read(node, false), YException);
}
