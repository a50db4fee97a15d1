#include "core/YException.h"
#include "data/YDataNode.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetMerge.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

int32_t Merge(YDataNode& destination, YDataNode& source, YPresetMergeMode mode, int32_t exchangeIndex = -1,
              bool categorise = false)
{
    return MergePresetTree(destination, source, exchangeIndex, mode, categorise, false);
}

TEST(PresetMerge, ReplaceTakesOverMatchesByNameAndAppendsTheRest)
{
    YDataNode destination;
    YDataNode source;
    ReadTree(destination, R"(<d><preset name="warm" v="old" info="mine"/><preset name="Cold" v="c"/></d>)");
    ReadTree(source, R"(<s><preset name="Warm" v="new"/><preset name="Bright" v="b"/></s>)");
    EXPECT_EQ(Merge(destination, source, YPresetMergeMode::Replace), 2);
    EXPECT_EQ(ChildNames(destination), "Warm,Cold,Bright");
    EXPECT_EQ(AttributeOf(*destination.GetFirstSubItem(), "v"), "new");
    EXPECT_EQ(AttributeOf(*destination.GetFirstSubItem(), "ExchangeIndex"), "-");
}

TEST(PresetMerge, ModesDecideWhatHappensToMatchedPresets)
{
    struct Case
    {
        YPresetMergeMode Mode;
        int32_t Taken;
        const char* Names;
    };
    const Case cases[] = {{YPresetMergeMode::Skip, 1, "Warm,Bright"},
                          {YPresetMergeMode::Replace, 2, "Warm,Bright"},
                          {YPresetMergeMode::Add, 2, "Warm,Warm,Bright"}};
    for (const Case& c : cases)
    {
        YDataNode destination;
        YDataNode source;
        ReadTree(destination, R"(<d><preset name="Warm" v="old"/></d>)");
        ReadTree(source, R"(<s><preset name="Warm" v="new"/><preset name="Bright"/></s>)");
        EXPECT_EQ(Merge(destination, source, c.Mode), c.Taken) << int(c.Mode);
        EXPECT_EQ(ChildNames(destination), c.Names) << int(c.Mode);
        EXPECT_EQ(AttributeOf(*destination.GetFirstSubItem(), "v"), c.Mode == YPresetMergeMode::Replace ? "new" : "old");
    }
}

TEST(PresetMerge, AddedPresetsNeverMatchLaterOnes)
{
    for (YPresetMergeMode mode : {YPresetMergeMode::Skip, YPresetMergeMode::Replace})
    {
        YDataNode destination;
        YDataNode source;
        ReadTree(destination, R"(<d/>)");
        ReadTree(source, R"(<s><preset name="Twin" v="1"/><preset name="Twin" v="2"/></s>)");
        EXPECT_EQ(Merge(destination, source, mode), 2);
        EXPECT_EQ(ChildNames(destination), "Twin,Twin");
    }
}

TEST(PresetMerge, CompressedReplacementKeepsTheExistingNameInfoAndFavourite)
{
    YDataNode destination;
    YDataNode source;
    ReadTree(destination, R"(<d><preset name="warm" info="mine" Favourite="1"><sub/></preset></d>)");
    ReadTree(source, R"(<s><preset name="Warm" info="theirs" compressed="1">packed</preset></s>)");
    EXPECT_EQ(Merge(destination, source, YPresetMergeMode::Replace, 0), 1);
    YDataNode& merged = *destination.GetFirstSubItem();
    EXPECT_EQ(AttributeOf(merged, "name"), "warm");
    EXPECT_EQ(AttributeOf(merged, "info"), "mine");
    EXPECT_EQ(AttributeOf(merged, "Favourite"), "1");
    EXPECT_EQ(AttributeOf(merged, "compressed"), "1");
    EXPECT_EQ(merged.GetValue().ToText().ToUtf8(), "packed");
    EXPECT_EQ(merged.GetSubItemCount(), 0);
    EXPECT_EQ(AttributeOf(merged, "ExchangeIndex"), "0");
}

TEST(PresetMerge, FoldersMergeByNameOrAreCopiedWholeAndStamped)
{
    YDataNode destination;
    YDataNode source;
    ReadTree(destination, R"(<d><Directory Name="bass"><preset name="Sub"/></Directory></d>)");
    ReadTree(source, R"(<s><Directory Name="Bass"><preset name="Sub" v="2"/><preset name="Fat"/></Directory>
                           <Directory Name="New"><preset name="a"/><Directory Name="Deep"><preset name="b"/></Directory></Directory></s>)");
    EXPECT_EQ(Merge(destination, source, YPresetMergeMode::Replace, 0), 4);
    EXPECT_EQ(ChildNames(destination), "[bass],[New]");
    YDataNode& bass = *destination.GetFirstSubItem();
    EXPECT_EQ(ChildNames(bass), "Sub,Fat");
    // Replaced and added presets carry the integer 0, those of a copied folder the text "0".
    const YHashedString exchange = YHashedString::Constant("ExchangeIndex");
    ASSERT_TRUE(bass.GetFirstSubItem()->HasAttribute(exchange));
    EXPECT_EQ(bass.GetFirstSubItem()->GetAttribute().GetType(), YVariant::Int32);
    YDataNode& copied = *destination.GetLastSubItem();
    YDataNode& deep = *copied.GetLastSubItem();
    ASSERT_TRUE(deep.GetFirstSubItem()->HasAttribute(exchange));
    EXPECT_EQ(deep.GetFirstSubItem()->GetAttribute().GetType(), YVariant::Text);
    EXPECT_EQ(deep.GetFirstSubItem()->GetAttribute().ToText().ToUtf8(), "0");
}

TEST(PresetMerge, CategoryNamesComeFromTheFirstKeywordFound)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Synth Pads", "Pad"},      {"Arpeggiated Bass", "Arp"}, {"Keys and Bells", "Keyboards"},
        {"Drum Loops", "Drums"},    {"drums 2", "Drums"},        {"Special EFFECTS", "FX"},
        {"Strings", "Strings"},     {"Gators", "Gator"},         {"Ambient", "Ambient"},
        {"", ""}};
    for (const auto& [name, category] : cases)
        EXPECT_EQ(GetPresetCategoryName(Text(name)).ToUtf8(), category) << name;
}

TEST(PresetMerge, CategorisedFoldersLandInCategoryFoldersOrAreCopiedSeparately)
{
    YDataNode destination;
    YDataNode source;
    ReadTree(destination, R"(<d><Directory Name="Pad"><preset name="x"/></Directory></d>)");
    ReadTree(source, R"(<s><Directory Name="Synth Pads"><preset name="y"/></Directory>
                           <Directory Name="Drum Loops"><preset name="d1"/><Directory Name="Bass kit"/></Directory>
                           <Directory Name="drums 2"><preset name="d2"/></Directory></s>)");
    EXPECT_EQ(Merge(destination, source, YPresetMergeMode::Add, -1, true), 3);
    EXPECT_EQ(ChildNames(destination), "[Pad],[Drums],[Drums]");
    EXPECT_EQ(ChildNames(*destination.GetFirstSubItem()), "x,y");
    // A folder copied whole keeps its sub-folders' names.
    EXPECT_EQ(ChildNames(*destination.GetFirstSubItem()->GetNext()), "d1,[Bass kit]");
    EXPECT_EQ(ChildNames(source), "[Pad],[Drums],[Drums]");
}

TEST(PresetMerge, KeysOfPresetsWithoutNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(<preset a="1" ExchangeIndex="4" b="x"/>)", "a=1;b=x;"},
        {R"(<preset name="" a="1"/>)", ""},
        {R"(<preset name="Lead"/>)", "Lead"},
        {R"(<preset compressed="1">bytes</preset>)", "bytes"},
        {R"(<preset compressed="0">bytes</preset>)", "compressed=0;"},
        {R"(<preset/>)", ""}};
    for (const auto& [xml, key] : cases)
    {
        YDataNode preset;
        ReadTree(preset, xml);
        EXPECT_EQ(GetPresetMergeKey(preset).ToUtf8(), key) << xml;
    }
    YDataNode withSettings;
    ReadTree(withSettings, R"(<preset><Settings/></preset>)");
    try
    {
        GetPresetMergeKey(withSettings);
        FAIL() << "a preset with subitems has no content key";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToUtf8(), "Cannot merge presets without names.");
    }
}

TEST(PresetMerge, AFolderWithoutNameStopsTheMerge)
{
    YDataNode destination;
    YDataNode source;
    ReadTree(destination, R"(<d/>)");
    ReadTree(source, R"(<s><preset name="kept"/><Directory/></s>)");
    EXPECT_THROW(Merge(destination, source, YPresetMergeMode::Add), YException);
    EXPECT_EQ(ChildNames(destination), "kept"); // changes before the failure stay
}

TEST(PresetMerge, StampWithoutOverwriteCountsOnlyUnmarkedPresets)
{
    YDataNode folder;
    ReadTree(folder, R"(<d><preset name="a" ExchangeIndex="7"/><preset name="b"/>
                          <Directory Name="s"><preset name="c"/></Directory></d>)");
    EXPECT_EQ(StampExchangeIndex(folder, false, Text("3")), 2);
    EXPECT_EQ(AttributeOf(*folder.GetFirstSubItem(), "ExchangeIndex"), "7");
    EXPECT_EQ(AttributeOf(*folder.GetFirstSubItem()->GetNext(), "ExchangeIndex"), "3");
    EXPECT_EQ(StampExchangeIndex(folder, true, Text("5")), 3);
    EXPECT_EQ(AttributeOf(*folder.GetFirstSubItem(), "ExchangeIndex"), "5");
}

TEST(PresetNormalisation, ExchangeFolderSubFoldersAreDissolvedInOrder)
{
    YDataNode root;
    ReadTree(root, R"(<ypresets><Directory Name="ONLINE EXCHANGE"><preset name="p1"/>
        <Directory Name="A"><preset name="a1"/><preset name="a2"/></Directory>
        <Directory Name="B"><Directory Name="D"><preset name="d1"/></Directory></Directory></Directory>
        <Directory Name="Other"><Directory Name="Kept"/></Directory></ypresets>)");
    EXPECT_EQ(NormalisePresetDatabase(root), 1 + 4);
    EXPECT_EQ(ChildNames(*root.GetFirstSubItem()), "p1,a1,a2,d1");
    EXPECT_EQ(ChildNames(*root.GetLastSubItem()), "[Kept]");
    EXPECT_EQ(NormalisePresetDatabase(root), 0);
}

TEST(PresetNormalisation, CompressedFormKeepsMarksAsTheyAreDefined)
{
    YDataNode root;
    ReadTree(root, R"(<ypresets><preset name="n" info="" Favourite="0" ExchangeIndex="12" v="1"/></ypresets>)");
    EXPECT_EQ(NormalisePresetDatabase(root), 1);
    YDataNode& preset = *root.GetFirstSubItem();
    EXPECT_EQ(AttributeOf(preset, "info"), "-");
    EXPECT_EQ(AttributeOf(preset, "Favourite"), "-"); // "0" marks no favourite
    EXPECT_EQ(AttributeOf(preset, "ExchangeIndex"), "0");
    YDataNode unpacked;
    UnpackPreset(preset, unpacked);
    EXPECT_EQ(AttributeOf(unpacked, "v"), "1");
    EXPECT_EQ(AttributeOf(unpacked, "ExchangeIndex"), "12");
}

// The randomizer weighs packed presets by "Probability": packing leaves it outside, as it
// was, after the defined marks; a preset without it gets none.
TEST(PresetNormalisation, CompressedFormKeepsTheRandomizerWeightOutside)
{
    YDataNode root;
    ReadTree(root, R"(<ypresets><preset name="w" Probability="0" v="1"/><preset name="u" v="2"/></ypresets>)");
    EXPECT_EQ(NormalisePresetDatabase(root), 2);
    YDataNode& weighted = *root.GetFirstSubItem();
    EXPECT_EQ(AttributeOf(weighted, "compressed"), "1");
    EXPECT_EQ(AttributeOf(weighted, "Probability"), "0");
    EXPECT_EQ(weighted.GetAttributes().GetLast()->Key.GetText().ToUtf8(), "Probability");
    EXPECT_EQ(AttributeOf(*root.GetLastSubItem(), "Probability"), "-");
    YDataNode unpacked;
    UnpackPreset(weighted, unpacked);
    EXPECT_EQ(AttributeOf(unpacked, "Probability"), "0");
    EXPECT_EQ(AttributeOf(unpacked, "v"), "1");
}

TEST(PresetData, MoveSubItemPlacesTheItemAtTheTargetIndex)
{
    struct Case
    {
        int32_t From;
        int32_t To;
        const char* Order;
    };
    const Case cases[] = {{0, 2, "B,C,A,D"}, {0, 9, "B,C,D,A"}, {3, 0, "D,A,B,C"}, {2, -4, "C,A,B,D"},
                          {1, 1, "A,B,C,D"}, {5, 0, "A,B,C,D"}, {3, 1, "A,D,B,C"}};
    for (const Case& c : cases)
    {
        YDataNode folder;
        ReadTree(folder, R"(<d><preset name="A"/><preset name="B"/><preset name="C"/><preset name="D"/></d>)");
        folder.MoveSubItem(c.From, c.To);
        EXPECT_EQ(ChildNames(folder), c.Order) << c.From << " to " << c.To;
        EXPECT_EQ(folder.GetSubItemCount(), 4);
        EXPECT_EQ(folder.GetLastSubItem()->GetNext(), nullptr);
        EXPECT_EQ(folder.GetFirstSubItem()->GetPrevious(), nullptr);
    }
}

TEST(PresetData, AdoptingAnAncestorIsRefused)
{
    YDataNode root;
    ReadTree(root, R"(<d><Directory Name="a"><Directory Name="b"/></Directory></d>)");
    YDataNode& a = *root.GetFirstSubItem();
    EXPECT_THROW(a.GetFirstSubItem()->AdoptSubItem(&a), YException);
    EXPECT_EQ(ChildNames(root), "[a]");
}
}
