/*
 * Checks the lists with fixed tables of names: how a description element, a stored attribute, a
 * text or a position selects an entry, and which entry stands in when none fits. Two helpers build
 * the data trees in memory, one feeding LoadDescription and the other saving a value and returning
 * the text it wrote. The types bring their own fallback index, which is also the default until a
 * description replaces it, while a new object starts at index 0.
 */
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "params/YNamedValueTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A description element with the given "default" and "value" (null: absent).
template <typename Value>
void Load(Value& value, const YVariant* defaultValue, const YVariant* valueValue)
{
    YDataNode element;
    if (defaultValue)
        element.SetAttribute(YHashedString("default"), *defaultValue);
    if (valueValue)
        element.SetAttribute(YHashedString("value"), *valueValue);
    value.LoadDescription(element);
}

// Saves the value under its own name and returns what was written, or "(none)" if it wrote
// nothing. HasAttribute also makes the attribute it finds the one GetAttribute returns, so it has
// to run first.
YString SavedText(YListValue& value)
{
    YDataNode node;
    YStoreContext saving{YStoreContext::Saving, &node};
    value.Store(saving);
    return node.HasAttribute(YHashedString(value.GetName())) ? node.GetAttribute().ToText() : YString("(none)");
}
} // namespace

TEST(YNamedValueTypes, DescriptionsSelectByNameWithTheTypesFallback)
{
    YLanguageValue language;
    // An element with neither attribute leaves the index at 0 and the default at the fallback 31.
    // The two differ, so the value counts as changed and its entry's name is saved.
    Load(language, nullptr, nullptr);
    EXPECT_EQ(language.GetIndex(), 0);
    EXPECT_EQ(language.GetDefault(), 31);
    EXPECT_FALSE(language.IsDefault());
    EXPECT_EQ(SavedText(language), YString("Default"));

    const YVariant large2(YString("large2")), unknown(YString("heavy")), bold(YString("BOLD")), three(int32_t(3));
    YStdFontValue font;
    // The unknown name goes to the type's fallback 0, not to the default 5 given beside it.
    Load(font, &large2, &unknown);
    EXPECT_EQ(font.GetDefault(), 5);
    EXPECT_EQ(font.GetIndex(), 0);
    YStdFontValue boldFont;
    // Matching ignores case, and a "value" without a "default" sets the default as well.
    Load(boldFont, nullptr, &bold);
    EXPECT_EQ(boldFont.GetIndex(), 1);
    EXPECT_EQ(boldFont.GetDefault(), 1);
    EXPECT_EQ(boldFont.FormatValue(), YString("bold"));

    YVerticalObjectLayoutValue layout;
    Load(layout, nullptr, &three);
    EXPECT_EQ(layout.GetIndex(), 1); // "3" is no name: the type's fallback "Center"
    EXPECT_EQ(layout.FormatValue(), YString("Center"));
}

TEST(YNamedValueTypes, CountsAndFallbacksOfEveryType)
{
    struct Case
    {
        YListValue* value;
        int32_t count;
        int32_t fallback;
    };
    YStdIconValue icon;
    YStdBitmapValue bitmap;
    YStdCursorValue cursor;
    YStdFontValue font;
    YStdColorValue color;
    YHorizontalObjectLayoutValue horizontal;
    YVerticalObjectLayoutValue vertical;
    YLanguageValue language;
    YCountryValue country;
    YThreadPriorityValue priority;
    YControlTypeValue controlType;
    YCaptionTypeValue captionType;
    YModalValue modal;
    YCheckBoxStateValue check;
    const Case cases[] = {{&icon, 138, 0},     {&bitmap, 5, 0},    {&cursor, 16, 0},     {&font, 8, 0},
                          {&color, 5, 1},      {&horizontal, 3, 1}, {&vertical, 3, 1},   {&language, 142, 31},
                          {&country, 241, 0},  {&priority, 7, 3},  {&controlType, 25, 2}, {&captionType, 4, 0},
                          {&modal, 5, 0},      {&check, 3, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.value->GetStepCount(), c.count);
        EXPECT_EQ(c.value->GetDefault(), c.fallback);
        EXPECT_EQ(c.value->GetIndex(), 0);
        c.value->SetText(YString("no such name"));
        EXPECT_EQ(c.value->GetIndex(), c.fallback) << c.count;
        int32_t last = c.count - 1;
        // An empty name cannot be searched for, so the check steps back to the last entry that has
        // one. That name has to be found at the same index.
        while (*c.value->GetItemText(last) == 0) // the unnamed cursor shapes
            --last;
        c.value->SetText(YString(c.value->GetItemText(last)));
        EXPECT_EQ(c.value->GetIndex(), last) << c.count;
    }
}

TEST(YNamedValueTypes, PositionsOnTheNormalisedScale)
{
    YControlTypeValue controlType;
    YCaptionTypeValue captionType;
    YCheckBoxStateValue check;
    EXPECT_TRUE(controlType.SetNormalized(1.0));
    EXPECT_EQ(controlType.GetIndex(), 24);
    controlType.SetNormalized(12.0 / 24.0 + 1e-9);
    EXPECT_EQ(controlType.GetIndex(), 12);
    EXPECT_DOUBLE_EQ(controlType.GetNormalized(), 0.5);
    // Four entries at 0.5 give 4 * 0.5 - 0.5 = 1.5, which rounds to the even index 2; three
    // entries at 0.3 give 0.4 and so 0.
    EXPECT_TRUE(captionType.SetNormalized(0.5));
    EXPECT_EQ(captionType.GetIndex(), 2);
    EXPECT_EQ(captionType.FormatValue(), YString("normal"));
    EXPECT_EQ(check.NormalizedToText(0.3), YString("off"));

    // Positions outside 0..1 are held to the ends while the 32-bit range holds them; a NaN,
    // and a position beyond that range at either end, select the first entry. Halves go to
    // the even index.
    const struct
    {
        double x;
        int32_t index;
    } ends[] = {{std::nan(""), 0},
                {1e300, 0},
                {-1e300, 0},
                {std::numeric_limits<double>::infinity(), 0},
                {2.0, 24},
                {-2.0, 0},
                {85899345.0, 24}, // 25 x - 0.5 = 2147483624.5, inside the range
                {85899346.0, 0},  // 2147483649.5, beyond it
                {11.0 / 25, 10},  // 10.5 goes to 10
                {13.0 / 25, 12}}; // 12.5 goes to 12
    // The object enters the loop at index 12, so the first row, a NaN, has to move it to 0 rather
    // than leave it alone. NormalizedToText must agree with SetNormalized in each row.
    for (const auto& c : ends)
    {
        controlType.SetNormalized(c.x);
        EXPECT_EQ(controlType.GetIndex(), c.index) << c.x;
        EXPECT_EQ(controlType.NormalizedToText(c.x).ToUtf8(), controlType.GetItemText(c.index)) << c.x;
    }
}

TEST(YNamedValueTypes, StepsMoveByWholeEntries)
{
    const struct
    {
        int32_t fine;
        int32_t from;
        int32_t to;
    } cases[] = {{5, 2, 3}, {9, 2, 4}, {-9, 2, 0}, {1, 2, 3}, {0, 2, 2}, {9, 24, 24}};
    for (const auto& c : cases)
    {
        // A new object for each row keeps the steps from adding up. Nine units move two entries,
        // five move one, and at the last entry 24 a step up stays there.
        YControlTypeValue value;
        value.SetIndex(c.from);
        value.StepFine(c.fine);
        EXPECT_EQ(value.GetIndex(), c.to) << c.fine;
    }
    YModalValue modal;
    modal.SetIndex(2);
    EXPECT_TRUE(modal.Step(-10, 3));
    EXPECT_EQ(modal.GetIndex(), 0);
}

// A stored index outside the table is limited before its name is read; an absent
// attribute loads the default.
TEST(YNamedValueTypes, StoreNamesOnlyEntriesOfTheTable)
{
    YCaptionTypeValue value;
    value.SetStep(500);
    EXPECT_EQ(SavedText(value), YString("large"));
    EXPECT_EQ(value.GetIndex(), 3);

    YStdCursorValue cursor;
    cursor.SetIndex(14);
    EXPECT_EQ(cursor.FormatValue(), YString()); // the unnamed shapes show no text
    // The empty text does not match the unnamed entry 14 the cursor was at; it goes to the
    // fallback 0.
    cursor.SetText(YString());
    EXPECT_EQ(cursor.GetIndex(), 0);

    YDataNode empty;
    YStoreContext loading{0, &empty};
    // Index 2 differs from the default 0, so the load from an empty node has something to restore.
    value.SetIndex(2);
    value.Store(loading);
    EXPECT_EQ(value.GetIndex(), 0);
}
