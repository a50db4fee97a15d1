/*
 * Checks a whole-number value that shows a text in place of one special number, here "Off" for 1,
 * and plain numbers otherwise.
 */
#include "params/YSpecialTextIntValue.h"

#include <gtest/gtest.h>

TEST(YSpecialTextIntValue, TheSpecialValueShowsItsTextEverywhereElseTheNumber)
{
    YSpecialTextIntValue value(YValueRef<int32_t>(1), 1, 100, 1, YString("Off"));
    EXPECT_EQ(value.FormatValue().ToUtf8(), "Off");
    EXPECT_EQ(value.NormalizedToText(0.0).ToUtf8(), "Off");
    EXPECT_EQ(value.NormalizedToText(1.0).ToUtf8(), "100");
    value.SetValue(7);
    EXPECT_EQ(value.FormatValue().ToUtf8(), "7");
    value.SetValue(500);
    EXPECT_EQ(value.GetValue(), 100);
    // Typing the number itself also leads back to the special text.
    EXPECT_TRUE(value.ParseText(YString("1")));
    EXPECT_EQ(value.FormatValue().ToUtf8(), "Off");
}
