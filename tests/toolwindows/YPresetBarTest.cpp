#include "toolwindows/YPresetBar.h"

#include "controls/YButton.h"
#include "core/YSharedRandom.h"
#include "data/YDataPaths.h"
#include "data/YModule.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"
#include "presets/PresetTestSupport.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetManager.h"
#include "styles/YCaptionButtons.h"
#include "styles/YCaptionItems.h"
#include "styles/YCaptionPanel.h"
#include "styles/YCaptionPanelButton.h"
#include "styles/YStyleCaption.h"
#include "support/FileTestSupport.h"
#include "support/MessageRecorder.h"
#include "toolwindows/YPresetsCaptionButton.h"
#include "window/YModifierKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Names = std::vector<std::string>;

YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// What the preset window opener was asked to do.
std::vector<std::string> openings;
void RecordOpening(YPresetManager& /*manager*/, YControl* editor, bool modeless)
{
    openings.push_back((editor ? editor->GetIdentifier().ToUtf8() : std::string("none")) +
                       (modeless ? " modeless" : " modal"));
}

// An editor control with a caption over a manager of three root presets A, B, C in a
// temporary database; the preset window opener is recorded.
struct PresetBar : testing::Test
{
    PresetBar()
    {
        openings.clear();
        YPresetManager::SetWindowOpener(&RecordOpening);
        folder.WriteFile("w.presets", "<wpresets><preset name=\"A\" value=\"a\"/><preset name=\"B\" value=\"b\"/>"
                                      "<preset name=\"C\" value=\"c\"/></wpresets>");
        manager = std::make_unique<YPresetManager>();
        manager->SetTarget(&target, Text("w"), nullptr, Text(folder.Native("w.presets")));
        editor = std::make_unique<YControl>(nullptr, YString("Editor"));
        editor->SetSize(600, 120);
        editor->SetCaptionType(2);
        caption.CaptionHeight = 22;
        caption.CaptionImageHeight = 22;
    }
    ~PresetBar() override
    {
        YPresetManager::SetWindowOpener(nullptr);
        YModifierKeys::Set(0);
        ForgetSpecialFolders();
    }

    // The identifiers of the caption's row ("-" for a gap), without the text area and
    // the window buttons.
    Names Row()
    {
        YCaptionItems::Get(*editor).ButtonSwitches = 0;
        YCaptionButtons::Attach(*editor, &caption);
        Names names;
        for (YControl* child : YCaptionButtons::Find(*editor)->GetPanel()->GetLayouts()[0]->GetChildren())
        {
            const std::string name = child->GetIdentifier().IsEmpty() ? "-" : child->GetIdentifier().ToUtf8();
            if (name != "Dummy")
                names.push_back(name);
        }
        return names;
    }
    YCaptionButton* Find(const char* identifier)
    {
        for (YCaptionButton* item : YCaptionItems::Get(*editor).GetItems())
            if (item->Identifier.ToUtf8() == identifier)
                return item;
        return nullptr;
    }
    // Clicks the button made for the description (the caption is attached first).
    void Click(const char* identifier)
    {
        Row();
        YCaptionPanelButton* button = YCaptionButtons::GetItemButton(*editor, *Find(identifier));
        ASSERT_NE(button, nullptr) << identifier;
        YControlPointArgs args;
        args.Control = button;
        button->OnClick.ExecuteImmediately(args);
    }

    MessageRecorder messages;
    TemporaryFolder folder;
    EnvironmentOverride dataHome{"XDG_DATA_HOME", folder.Native("data")};
    bool foldersForgotten = (ForgetSpecialFolders(), true);
    TextTarget target;
    std::unique_ptr<YPresetManager> manager;
    std::unique_ptr<YControl> editor;
    YStyleCaption caption;
};
} // namespace

TEST_F(PresetBar, ButtonsFollowTheArgumentsAndTheGapFollowsTheLastOne)
{
    struct Case
    {
        int32_t nameMode;
        bool withRandom;
        bool withArrows;
        bool extended;
        Names row;
    };
    const Case cases[] = {
        {1, true, true, false, {"Presets", "Previous", "Next", "Random", "-"}},
        {1, true, true, true, {"Presets", "Previous", "Next", "Random", "Save", "Create", "-"}},
        {0, true, true, true, {"Presets", "Previous", "Next", "Random", "-"}},
        {-1, false, true, true, {"Presets", "Previous", "Next", "-"}},
        {1, true, false, true, {"Presets", "Random", "-"}},
        {1, false, false, false, {"Presets"}}, // a gap only follows a button that is not alone
    };
    const bool extendedBefore = ExtendedPresetTools;
    for (const Case& test : cases)
    {
        editor = std::make_unique<YControl>(nullptr, YString("Editor"));
        editor->SetSize(600, 120);
        editor->SetCaptionType(2);
        ExtendedPresetTools = test.extended;
        YPresetsCaptionButton* presets =
            CreatePresetBar(*manager, *editor, test.nameMode, false, test.withRandom, test.withArrows);
        ExtendedPresetTools = extendedBefore;
        EXPECT_EQ(Row(), test.row) << test.nameMode << test.withRandom << test.withArrows << test.extended;
        EXPECT_EQ(manager->GetNameButton(), presets);
        EXPECT_EQ(manager->ShowPresetName, test.nameMode > 0);
        EXPECT_EQ(manager->GetBarButtons().size(), test.row.size() - (test.row.size() > 1 ? 1 : 0));
        const YCaptionButton& last = *YCaptionItems::Get(*editor).GetItems().back();
        EXPECT_TRUE(last.Flags2 & YCaptionButton::GapAfter) << last.Identifier.ToUtf8();
    }
}

TEST_F(PresetBar, ClipboardButtonsMadeFirstStandAfterTheBar)
{
    CreateClipboardButtons(*manager, *editor);
    CreatePresetBar(*manager, *editor, 1, false, true, true);
    EXPECT_EQ(Row(), (Names{"Presets", "Previous", "Next", "Random", "-", "Copy", "Paste", "-"}));
    EXPECT_EQ(Find("Copy")->Order, -91);
    EXPECT_EQ(Find("Paste")->Order, -91);
    EXPECT_EQ(Find("Random")->HelpText.ToUtf8(),
              "<name><img icon=randomize> Randomize</name> button loads a random preset.");
    EXPECT_EQ(manager->GetBarButtons().size(), 6u);
}

TEST_F(PresetBar, ThePresetsButtonShowsTheCurrentPresetsNameOnOneLine)
{
    YPresetsCaptionButton& presets = *CreatePresetBar(*manager, *editor, 1, false, true, true);
    EXPECT_EQ(presets.AlternateContent.GetText().ToUtf8(), "Presets");
    EXPECT_EQ(presets.AlternateFlag.Get(), 1);
    EXPECT_EQ(presets.MaxWidth, 320);
    EXPECT_EQ(presets.LayoutRatio, 100);
    Row();

    Click("Next");
    ASSERT_EQ(target.Loaded, (Names{"a"}));
    EXPECT_EQ(presets.AlternateContent.GetText().ToUtf8(), "A");
    EXPECT_TRUE(presets.AlternateContent.Get()->GetTextFlags() & TextSingleLine);
    Click("Next");
    Click("Previous");
    EXPECT_EQ(target.Loaded, (Names{"a", "b", "a"}));
    EXPECT_EQ(presets.AlternateContent.GetText().ToUtf8(), "A");

    // A name from a preset file is shown as it is, never read as mark-up.
    manager->GetCurrentPreset().Name = YString("<b>Bold</b>");
    manager->UpdatePresetNameButton();
    EXPECT_EQ(presets.AlternateContent.GetText().ToUtf8(), "<b>Bold</b>");
    EXPECT_EQ(presets.AlternateContent.Get()->markup, nullptr);
}

TEST_F(PresetBar, WithoutANameTheButtonShowsOnlyItsIconAndUpdatesChangeNothing)
{
    YPresetsCaptionButton& presets = *CreatePresetBar(*manager, *editor, 0, false, true, true);
    EXPECT_EQ(presets.AlternateFlag.Get(), 0);
    Click("Next");
    EXPECT_EQ(target.Loaded, (Names{"a"}));
    EXPECT_TRUE(presets.AlternateContent.GetText().IsEmpty());
}

TEST_F(PresetBar, AManagerWithoutDatabaseDisablesItsButtonsAndIgnoresClicks)
{
    CreateClipboardButtons(*manager, *editor);
    CreatePresetBar(*manager, *editor, 1, false, true, true);
    Row();
    manager->SetTarget(&target, YString(), nullptr, YString());
    manager->UpdatePresetNameButton();
    for (YCaptionButton* item : YCaptionItems::Get(*editor).GetItems())
    {
        EXPECT_FALSE(item->Flags1 & YCaptionButton::Enabled) << item->Identifier.ToUtf8();
        ASSERT_NE(item->CreatedButton, nullptr);
        EXPECT_FALSE(item->CreatedButton->IsEnabled()) << item->Identifier.ToUtf8();
    }
    Click("Presets");
    EXPECT_TRUE(openings.empty());

    manager->SetTarget(&target, Text("w"), nullptr, Text(folder.Native("w.presets")));
    manager->UpdatePresetNameButton();
    EXPECT_TRUE(YCaptionItems::Get(*editor).GetItems().front()->CreatedButton->IsEnabled());
}

TEST_F(PresetBar, PresetsOpensTheWindowAndWithCtrlLoadsARandomPresetInstead)
{
    CreatePresetBar(*manager, *editor, 1, false, true, true);
    Click("Presets");
    EXPECT_EQ(openings, (Names{"Presets modal"}));
    EXPECT_TRUE(target.Loaded.empty());

    YModifierKeys::Set(YModifierKeys::Ctrl);
    Click("Presets");
    EXPECT_EQ(openings.size(), 1u);
    EXPECT_EQ(target.Loaded.size(), 1u);
}

TEST_F(PresetBar, CreateWithoutWordListsShowsTheErrorAndAddsNoPreset)
{
    const bool extendedBefore = ExtendedPresetTools;
    ExtendedPresetTools = true;
    CreatePresetBar(*manager, *editor, 1, false, true, true);
    ExtendedPresetTools = extendedBefore;
    Click("Create");
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    manager->ReloadXML();
    EXPECT_EQ(ChildNames(manager->GetPresets()), "A,B,C");
}

TEST_F(PresetBar, CreateStoresTheSettingsUnderARandomName)
{
    for (int32_t number : {1, 2})
    {
        const std::string path =
            YModule::GetDataPath_File_User(Text("WORDLIST" + std::to_string(number) + ".txt"), false).ToUtf8();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Every offset in the long first line picks the one word.
        std::ofstream(path, std::ios::binary) << std::string(400, '#') << "\n" << (number == 1 ? "DEEP" : "Ocean") << "\n";
    }
    const bool extendedBefore = ExtendedPresetTools;
    ExtendedPresetTools = true;
    CreatePresetBar(*manager, *editor, 1, false, true, true);
    ExtendedPresetTools = extendedBefore;
    target.Value = "mine";
    YSharedRandom::Seed(1);
    Click("Create");
    ASSERT_TRUE(messages.GetTexts().empty()) << messages.GetTexts().front();
    YPresetManager reader;
    reader.SetTarget(&target, Text("w"), nullptr, Text(folder.Native("w.presets")));
    reader.LoadXML();
    EXPECT_EQ(ChildNames(reader.GetPresets()), "A,B,C,Deep ocean");
    YDataNode settings;
    reader.LoadPresetByIndex(3, settings);
    EXPECT_EQ(AttributeOf(settings, "value"), "mine");
}

TEST_F(PresetBar, ADamagedDatabaseLoadsNothingAndIsKept)
{
    const std::string damaged = "<wpresets><preset name=\"A\" value=\"a\"/><Directory";
    folder.WriteFile("w.presets", damaged);
    CreatePresetBar(*manager, *editor, 1, false, true, true);
    for (const char* button : {"Next", "Previous", "Random"})
        Click(button);
    EXPECT_TRUE(target.Loaded.empty());
    std::ifstream file(folder.Native("w.presets"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), damaged);
}

TEST_F(PresetBar, TheEditorsEndForgetsTheBarAndANewBarStartsEmpty)
{
    CreateClipboardButtons(*manager, *editor);
    CreatePresetBar(*manager, *editor, 1, false, true, true);
    Row();
    editor.reset();
    EXPECT_EQ(manager->GetNameButton(), nullptr);
    EXPECT_TRUE(manager->GetBarButtons().empty());
    manager->UpdatePresetNameButton();

    editor = std::make_unique<YControl>(nullptr, YString("Editor"));
    CreatePresetBar(*manager, *editor, 1, false, false, false);
    EXPECT_EQ(manager->GetBarButtons().size(), 1u);
}

TEST_F(PresetBar, AManagerThatGoesFirstLeavesTheButtonsHarmless)
{
    CreateClipboardButtons(*manager, *editor);
    CreatePresetBar(*manager, *editor, 1, false, true, true);
    manager.reset();
    Click("Next");
    Click("Presets");
    EXPECT_TRUE(target.Loaded.empty());
    EXPECT_TRUE(openings.empty());
    editor.reset();
}
