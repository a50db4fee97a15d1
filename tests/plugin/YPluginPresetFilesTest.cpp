/*
 * Saves, loads, steps through and copies preset files in a temporary folder that plays the part of
 * the user's and the shared documents. Values live in the multiparameters, while the document
 * keeps the current preset's folder and name for each section; a load takes no file name but opens
 * that current preset, so tests set it through the returned references first. Sections come from
 * "presetid" elements in the description and exist once LoadPresetSections has run. Names that
 * would lead out of a section's folder, and files that cannot be parsed, must throw without
 * applying anything.
 */
#include "core/YException.h"
#include "params/YMultiParameter.h"
#include "params/YMultiParameterOwner.h"
#include "plugin/YPluginPresetFiles.h"
#include "presets/YDataDocument.h"
#include "support/FileTestSupport.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Going through c_str cuts the text at its first U+0000, so the test of control characters passes
// a length to FromUtf8 instead.
YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// VARNO's shape: five public multiparameters, section 0 only, unless a test adds sections.
struct PluginPresets : ::testing::Test
{
    TemporaryFolder folder;
    YMultiParameterOwner plugin;
    YDataDocument document;
    YPluginPresetFiles files{document, plugin, Text("VARNO")};

    void SetUp() override
    {
        for (int i = 0; i < 5; ++i)
            plugin.CreateMultiParameter();
        // The option has to be in the description before ApplyDescriptionOptions reads it.
        document.Description.SetAttribute(YHashedString("publicmulti"), YVariant(Text("5")));
        document.ApplyDescriptionOptions();
        files.DocumentsFolder = folder.Path("Documents");
        files.CommonDocumentsFolder = folder.Path("Common");
    }
    void SetValues(double first)
    {
        // The values climb by 0.1, so a mix-up between multiparameters shows: SetValues(0.2) gives
        // 0.2, 0.3, 0.4, 0.5 and 0.6.
        for (int i = 0; i < 5; ++i)
            plugin.GetMultiParameter(i)->RestoreValue(first + 0.1 * i, false);
    }
    double Value(int i) { return plugin.GetMultiParameter(i)->GetValue().GetNormalized(); }
};
}

TEST_F(PluginPresets, VarnoPresetFile)
{
    SetValues(0.2);
    files.SavePresetFile(YString(), Text("Warm"), YString());
    const std::string path = "Documents/Tollerwick/VARNO/Warm.preset";
    ASSERT_TRUE(folder.Has(path));
    YDataNode saved;
    saved.LoadFromFile(folder.Path(path));
    EXPECT_EQ(saved.GetName().ToUtf8(), "preset");
    // The keys are the multiparameters' numbers counted from 1, so index 0 is stored under "1".
    EXPECT_EQ(saved.GetAttributeCount(), 5);
    for (const char* key : {"1", "2", "3", "4", "5"})
        EXPECT_TRUE(saved.HasAttribute(YHashedString(key))) << key;
    YDataNode* sections = saved.FindSubItem(Text("Presets"));
    ASSERT_NE(sections, nullptr);
    // The main preset carries "Presets" even when there are no sections to list in it.
    EXPECT_EQ(sections->GetSubItemCount(), 0);
    EXPECT_EQ(document.GetCurrentPresetName(YString()).ToUtf8(), "Warm");

    SetValues(0.5);
    // The save above made "Warm" the current preset, and that is the file opened here. The values
    // were moved to 0.5 and up before, so 0.2 can come from nowhere but the file.
    files.LoadPresetFile(YString());
    EXPECT_NEAR(Value(0), 0.2, 1e-9);
    EXPECT_NEAR(Value(4), 0.6, 1e-9);
    EXPECT_NEAR(document.ABValues[0][4], 0.6, 1e-9);
}

TEST_F(PluginPresets, DamagedFilesApplyNothing)
{
    SetValues(0.3);
    // The third text holds a readable value of 0.9 before it breaks off; it must not be applied,
    // so the file has to parse as a whole before any value is set.
    for (const char* contents : {"", "not a preset", "<preset 1=\"0.9\""})
    {
        folder.WriteFile("Documents/Tollerwick/VARNO/Broken.preset", contents);
        document.GetCurrentPresetName(YString()) = Text("Broken");
        EXPECT_THROW(files.LoadPresetFile(YString()), YException) << contents;
        EXPECT_NEAR(Value(0), 0.3, 1e-9);
    }
    document.GetCurrentPresetName(YString()) = Text("Missing");
    EXPECT_THROW(files.LoadPresetFile(YString()), YException);
}

TEST_F(PluginPresets, NamesAndFoldersStayInsideTheSectionFolder)
{
    // The rows climb by the name, by the folder, by an absolute folder, and by a folder that first
    // goes down: "a/../../b" enters a, leaves it again and ends one level too high.
    const struct
    {
        const char* folderName;
        const char* name;
    } escapes[] = {{"", "../Escaped"}, {"../..", "Escaped"}, {"/tmp", "Escaped"}, {"a/../../b", "Escaped"}};
    for (const auto& row : escapes)
    {
        EXPECT_THROW(files.SavePresetFile(Text(row.folderName), Text(row.name), YString()), YException)
            << row.folderName << " " << row.name;
        document.GetCurrentPresetFolder(YString()) = Text(row.folderName);
        document.GetCurrentPresetName(YString()) = Text(row.name);
        // The same rows are tried on loading, where folder and name come from the document instead
        // of the arguments.
        EXPECT_THROW(files.LoadPresetFile(YString()), YException) << row.folderName << " " << row.name;
    }
    // This is where the first row's file would land, one level above the VARNO folder.
    EXPECT_FALSE(folder.Has("Documents/Tollerwick/Escaped.preset"));
    EXPECT_FALSE(folder.Has("Escaped.preset"));

    // A section's current folder taken from a preset's "Presets" is checked when it is used.
    YDataNode* element = document.Description.AddSubItem(Text("presetid"));
    element->SetAttribute(YHashedString("name"), YVariant(Text("Bass Amp")));
    element->SetValue(YVariant(Text("1")));
    document.LoadPresetSections([](const YString&) { return nullptr; });
    folder.WriteFile("Documents/Tollerwick/VARNO/Evil.preset",
                     "<preset><Presets><BassAmp name=\"x\">../../..</BassAmp></Presets></preset>");
    document.GetCurrentPresetFolder(YString()) = YString();
    document.GetCurrentPresetName(YString()) = Text("Evil");
    files.LoadPresetFile(YString());
    // The entry is found under "BassAmp", the section's name without its space, as an XML element
    // name cannot hold one. Its text is kept unchanged here.
    EXPECT_EQ(document.GetCurrentPresetFolder(Text("Bass Amp")).ToUtf8(), "../../..");
    EXPECT_THROW(files.LoadPresetFile(Text("Bass Amp")), YException);
}

// The system reads a name only up to a U+0000: "Warm" U+0000 "x" would save the file
// "Warm", without its ".preset" ending.
TEST_F(PluginPresets, NamesWithControlCharactersSaveNoFile)
{
    using namespace std::string_literals;
    // The s suffix keeps the characters after \0; a plain literal would be measured up to the
    // first zero and turn into "Warm" or "Sub".
    const std::pair<std::string, std::string> rows[] = {
        {"", "Warm\0x"s}, {"Sub\0"s, "Warm"}, {"", "Warm\x01"}, {"Sub\n", "Warm"}};
    SetValues(0.2);
    for (const auto& [folderName, name] : rows)
    {
        const YString folderText = YString::FromUtf8(folderName.data(), int32_t(folderName.size()));
        const YString nameText = YString::FromUtf8(name.data(), int32_t(name.size()));
        EXPECT_THROW(files.SavePresetFile(folderText, nameText, YString()), YException) << name;
        document.GetCurrentPresetFolder(YString()) = folderText;
        document.GetCurrentPresetName(YString()) = nameText;
        EXPECT_THROW(files.LoadPresetFile(YString()), YException) << name;
    }
    std::vector<std::string> saved;
    // The whole temporary folder is searched, since a name cut short could leave a file under a
    // different name than the one asked for.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Native()))
        if (entry.is_regular_file())
            saved.push_back(entry.path().filename().string());
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(saved.empty()) << saved.front();
}

TEST_F(PluginPresets, SectionsAndTheirCurrentPresets)
{
    for (const char* name : {"Bass Amp", "Cab"})
    {
        YDataNode* element = document.Description.AddSubItem(Text("presetid"));
        element->SetAttribute(YHashedString("name"), YVariant(Text(name)));
        // Both sections hold the second multiparameter, so a section's file has one value where
        // the main preset has five.
        element->SetValue(YVariant(Text("2")));
    }
    document.LoadPresetSections([](const YString&) { return nullptr; });
    SetValues(0.1);
    files.SavePresetFile(Text("Sub"), Text("Round"), Text("Bass Amp"));
    EXPECT_TRUE(folder.Has("Documents/Tollerwick/VARNO/@Bass Amp/Sub/Round.preset"));
    YDataNode amp;
    amp.LoadFromFile(folder.Path("Documents/Tollerwick/VARNO/@Bass Amp/Sub/Round.preset"));
    EXPECT_EQ(amp.GetAttributeCount(), 1); // only the section's multiparameter
    EXPECT_EQ(amp.FindSubItem(Text("Presets")), nullptr);

    // The main preset also records each section's current preset: the element's text is the folder
    // and its "name" attribute the preset's name. "Cab" has saved nothing yet, but gets an entry
    // with its initial name.
    files.SavePresetFile(YString(), Text("All"), YString());
    YDataNode all;
    all.LoadFromFile(folder.Path("Documents/Tollerwick/VARNO/All.preset"));
    YDataNode* entry = all.FindSubItem(Text("Presets"))->FindSubItem(Text("BassAmp"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetValue().ToText().ToUtf8(), "Sub");
    EXPECT_EQ(entry->GetAttributeText(YHashedString("name"), YString()).ToUtf8(), "Round");
    EXPECT_EQ(all.FindSubItem(Text("Presets"))->GetSubItemCount(), 2);

    // Both names are changed so that the load has to bring them back: "Round" from the save above,
    // and "INIT" because that was current for "Cab" when the file was written.
    document.GetCurrentPresetName(Text("Bass Amp")) = Text("Other");
    document.GetCurrentPresetName(Text("Cab")) = Text("Other");
    files.LoadPresetFile(YString());
    EXPECT_EQ(document.GetCurrentPresetName(Text("Bass Amp")).ToUtf8(), "Round");
    EXPECT_EQ(document.GetCurrentPresetName(Text("Cab")).ToUtf8(), "INIT");
}

TEST_F(PluginPresets, SteppingWrapsAndSkipsOtherSections)
{
    EXPECT_NO_THROW(files.StepPreset(1, YString())); // an empty folder loads nothing
    EXPECT_EQ(document.GetCurrentPresetName(YString()).ToUtf8(), "INIT");
    // Four of these can be stepped to. A folder or a name with "@" in it is passed over, and so is
    // a file without the ".preset" ending.
    for (const char* name : {"Zeta.preset", "Bass/Deep.preset", "p 2.preset", "p 10.preset", "@Amp/Hidden.preset",
                             "Not@Here.preset", "notes.txt"})
        folder.WriteFile(std::string("Documents/Tollerwick/VARNO/") + name, "<preset 1=\"0.5\"/>");
    // The current "INIT" matches no file, so the first step forward lands on the first one.
    // Numbers compare by value, which puts "p 2" before "p 10", and "Deep" is last, so a step from
    // it wraps to "p 2" and the step back wraps to "Deep".
    const struct
    {
        int32_t step;
        const char* name;
    } steps[] = {{1, "p 2"}, {1, "p 10"}, {1, "Zeta"}, {1, "Deep"}, {1, "p 2"}, {-1, "Deep"}};
    for (const auto& row : steps)
    {
        files.StepPreset(row.step, YString());
        EXPECT_EQ(document.GetCurrentPresetName(YString()).ToUtf8(), row.name);
    }
    EXPECT_EQ(document.GetCurrentPresetFolder(YString()).ToUtf8(), "Bass");
    // Files directly in the folder come before those in subfolders; by plain text "Bass" would
    // precede "Zeta".
    EXPECT_EQ(YPluginPresetFiles::ComparePresetPaths(Text("Zeta.preset"), Text("Bass/Deep.preset")) < 0, true);
}

TEST_F(PluginPresets, UserFolderStartsAsACopyOfTheInstalledPresets)
{
    folder.WriteFile("Common/Tollerwick/VARNO/Factory/Warm.preset", "<preset 1=\"0.25\"/>");
    MessageRecorder messages;
    // The user's folder does not exist yet, and asking for it is what triggers the copy.
    files.GetPresetsFolder(YString(), false);
    EXPECT_TRUE(folder.Has("Documents/Tollerwick/VARNO/Factory/Warm.preset"));
    EXPECT_TRUE(messages.GetTexts().empty());

    // A copy that fails is shown, and the section's folder is made all the same.
    folder.MakeFolder("Common/Tollerwick/VARNO/@Amp");
    // The link's target does not exist, so copying it fails. This folder is added after the first
    // call, whose copy therefore could not include it.
    std::filesystem::create_symlink(folder.Native("Common/Gone"), folder.Native("Common/Tollerwick/VARNO/@Amp/Gone.preset"));
    YDataNode* element = document.Description.AddSubItem(Text("presetid"));
    element->SetAttribute(YHashedString("name"), YVariant(Text("Amp")));
    document.LoadPresetSections([](const YString&) { return nullptr; });
    files.GetPresetsFolder(Text("Amp"), false);
    // One message is expected for one failed entry, and no exception leaves GetPresetsFolder.
    EXPECT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_TRUE(folder.Has("Documents/Tollerwick/VARNO/@Amp"));
}
