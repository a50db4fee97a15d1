/*
 * Feeds options and sections into a document through its Description tree, lets the load and apply
 * calls work them out, and reads the results back from the public fields. The comparison test adds
 * a plugin with three multi-parameters and moves their values between the slots A and B. It
 * applies the options and syncs the switches before the first toggle, and from there each step
 * builds on the values the step before left.
 */
#include "core/YException.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"
#include "presets/YDataDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
YString Text(const char* text) { return YString::FromUtf8(text); }

// Stores even numbers as text, so options such as "publicmulti" have to be converted by the
// document.
void SetAttribute(YDataDocument& document, const char* key, const char* value)
{
    document.Description.SetAttribute(YHashedString(key), YVariant(Text(value)));
}
}

TEST(YDataDocument, SectionsFromTheDescription)
{
    YDataDocument document;
    ASSERT_EQ(document.PresetIDs.GetCount(), 1);
    EXPECT_EQ(document.GetCurrentPresetName(YString()).ToUtf8(), "INIT");
    SetAttribute(document, "publicmulti", "5");
    // Numbers are stored from zero and may run from 1 to "publicmulti", here 5. " 2,2 ,,2" gives
    // 1,1,1: blanks and the empty piece go, repeats stay.
    const struct
    {
        const char* name;
        const char* numbers;
    } sections[] = {{"Amp", " 2,2 ,,2"}, {"amp", "1"}, {"Odd", "0,-1,6,5,x,99999999999"}, {"Empty", ""}};
    for (const auto& row : sections)
    {
        YDataNode* element = document.Description.AddSubItem(Text("presetid"));
        element->SetAttribute(YHashedString("name"), YVariant(Text(row.name)));
        element->SetValue(YVariant(Text(row.numbers)));
    }
    YDataNode* withModules = document.Description.AddSubItem(Text("presetid"));
    withModules->SetAttribute(YHashedString("name"), YVariant(Text("Bass Amp")));
    withModules->SetAttribute(YHashedString("Modules"), YVariant(Text("cab, eq")));
    int lookups = 0;
    // The lookup finds nothing for "cab" or "eq", yet both names must stay listed in the section.
    document.LoadPresetSections([&](const YString&) { ++lookups; return nullptr; });

    // The ID present from the start keeps position 0, so section i belongs to ID i + 1, and 1 + 5
    // gives 6.
    ASSERT_EQ(document.PresetIDs.GetCount(), 6);
    EXPECT_EQ(document.SectionMultiParameters[0], (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(document.SectionMultiParameters[2], (std::vector<int32_t>{4})); // outside 1..5 dropped
    EXPECT_TRUE(document.SectionMultiParameters[3].empty());
    ASSERT_EQ(document.SectionModules[4].size(), 2u);
    EXPECT_EQ(document.SectionModules[4][1].Name.ToUtf8(), "eq");
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(document.FindPresetID(YString()), 0);
    // Case is ignored, and of "Amp" at 1 and "amp" at 2 the first one wins.
    EXPECT_EQ(document.FindPresetID(Text("AMP")), 1);
    try
    {
        document.FindPresetID(Text("none"));
        ADD_FAILURE();
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.GetMessage().ToUtf8(), "Unknown preset ID.");
    }

    // A section needs a name; a usable number list does not make up for it.
    YDataNode* nameless = document.Description.AddSubItem(Text("presetid"));
    nameless->SetValue(YVariant(Text("1")));
    EXPECT_THROW(document.LoadPresetSections([](const YString&) { return nullptr; }), YException);
}

TEST(YDataDocument, DescriptionOptions)
{
    // The maximum is a power of two, rounded down: 7 gives 2 (four times), 16 gives 4. Values
    // below 1 count as 1.
    const struct
    {
        const char* maxOversampling; // nullptr: absent
        int32_t maximum;
    } ranges[] = {{nullptr, 3}, {"1", 0}, {"0", 0}, {"-4", 0}, {"2", 1}, {"3", 1}, {"7", 2}, {"16", 4}};
    for (const auto& row : ranges)
    {
        YDataDocument document;
        if (row.maxOversampling)
            SetAttribute(document, "maxoversampling", row.maxOversampling);
        // 9 lies above every maximum in the table, so the selection has to be pulled down with the
        // range.
        document.OversamplingSelection.Value = 9;
        document.ApplyDescriptionOptions();
        EXPECT_EQ(document.OversamplingSelection.Maximum, row.maximum) << (row.maxOversampling ? row.maxOversampling : "-");
        EXPECT_EQ(document.OversamplingSelection.Value, row.maximum);
    }
    for (const auto& [value, resizable] : {std::pair{"", true}, {"0", false}, {"2", true}})
    {
        YDataDocument document;
        if (*value)
            SetAttribute(document, "resizable", value);
        EXPECT_EQ(document.ApplyDescriptionOptions(), resizable);
    }
}

TEST(YDataDocument, ComparisonSlots)
{
    YMultiParameterOwner plugin;
    for (int i = 0; i < 3; ++i)
        plugin.CreateMultiParameter();
    // Slot switches pass over this parameter, which the check for 0.9 below relies on.
    plugin.GetMultiParameter(2)->Storable = false;
    YDataDocument document;
    SetAttribute(document, "publicmulti", "3");
    document.ApplyDescriptionOptions();
    document.SyncABSwitches();
    auto value = [&](int i) { return plugin.GetMultiParameter(i)->GetValue().GetNormalized(); };
    auto set = [&](int i, double x) { plugin.GetMultiParameter(i)->RestoreValue(x, false); };

    set(0, 0.25);
    set(2, 0.5);
    document.ToggleAB(plugin); // B starts as a copy of A
    EXPECT_EQ(document.ABIndex, 1);
    EXPECT_TRUE(document.BSwitch.Value && !document.ASwitch.Value);
    EXPECT_DOUBLE_EQ(value(0), 0.25);
    set(0, 0.75);
    set(2, 0.9);
    // Leaving B must store the live 0.75 before A's 0.25 is applied, or the next toggle could not
    // bring it back.
    document.ToggleAB(plugin);
    EXPECT_DOUBLE_EQ(value(0), 0.25);
    EXPECT_DOUBLE_EQ(value(2), 0.9); // not storable: keeps its value
    document.ToggleAB(plugin);
    EXPECT_DOUBLE_EQ(value(0), 0.75);

    // "copyab" from B carries names and folders; the active slot stays.
    document.PresetNames[1][0] = Text("Warm");
    // Slot 1 is active, so its 0.75 overwrites the 0.25 held in slot 0.
    document.CopyABSlot(plugin);
    EXPECT_EQ(document.ABIndex, 1);
    EXPECT_EQ(document.PresetNames[0][0].ToUtf8(), "Warm");
    EXPECT_DOUBLE_EQ(document.ABValues[0][0], 0.75);

    // Stored slot values outside the range are clamped; non-finite ones give the default.
    document.ABValues[1] = {7.0, std::numeric_limits<double>::quiet_NaN(), -1.0};
    document.ApplyABSlot(plugin, false);
    EXPECT_DOUBLE_EQ(value(0), 1.0);
    EXPECT_DOUBLE_EQ(value(1), plugin.GetMultiParameter(1)->GetDefaultValue());
    EXPECT_TRUE(std::isfinite(value(1)));

    // Only a stored 1 selects B; 2 and -1 fall back to 0, which keeps ABIndex within the two
    // slots.
    const struct
    {
        int32_t stored;
        int8_t index;
    } keys[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}};
    for (const auto& row : keys)
    {
        document.SetABIndexFromStore(row.stored);
        EXPECT_EQ(document.ABIndex, row.index);
    }
}
