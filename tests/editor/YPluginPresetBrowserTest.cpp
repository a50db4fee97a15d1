#include "controls/YButton.h"
#include "controls/YListBox.h"
#include "core/YDialogHook.h"
#include "editor/YCustomPresetDisplay.h"
#include "editor/YPluginPresetBrowser.h"
#include "gui/WindowLifeFixture.h"
#include "gui/YWindowsModule.h"
#include "styles/YPlainStyle.h"
#include "graphics/YListItem.h"
#include "plugin/YPluginPresetFiles.h"
#include "presets/YDataDocument.h"
#include "support/FileTestSupport.h"
#include "window/YModifierKeys.h"
#include "support/MessageRecorder.h"

#include "PluginEditorFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_errors;
std::string g_entered;

void RecordError(YControl*, const YString& message, const YString&) { g_errors.push_back(message.ToUtf8()); }
const YDialogHook::Dialogs ErrorRecorder{nullptr, &RecordError, nullptr, nullptr};

bool Enter(const YString&, YString& name, YString&)
{
    name = YString::FromUtf8(g_entered.c_str());
    return !g_entered.empty();
}

std::vector<std::string> Texts(const YListBox& list)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < list.GetItemCount(); ++i)
        texts.push_back(list.GetItem(i)->GetText().ToUtf8());
    return texts;
}

// VARNO's presets: "presetfolders" 0, three files in the section's folder.
struct PresetBrowserTest : testing::Test
{
    TemporaryFolder folder;
    EditorPlugin plugin;
    YControl owner;
    MessageRecorder messages;

    PresetBrowserTest()
    {
        g_errors.clear();
        g_entered.clear();
        plugin.GetDocument()->Description.SetAttribute(YHashedString("presetfolders"), YVariant(YString("0")));
        plugin.GetPresetFiles()->DocumentsFolder = folder.Path("Documents");
        plugin.GetPresetFiles()->CommonDocumentsFolder = folder.Path("Common");
        for (const char* name : {"Warm", "Bright", "Dark"})
            plugin.SavePresetFile(YString(), YString::FromUtf8(name), YString());
        SetEditDialogScript(&Enter);
        YDialogHook::SetDialogs(&ErrorRecorder);
    }
    ~PresetBrowserTest() override
    {
        SetEditDialogScript(nullptr);
        YDialogHook::SetDialogs(nullptr);
    }
    std::string Preset(const char* name) { return "Documents/Tollerwick/" + plugin.GetName().ToUtf8() + "/" + name + ".preset"; }
};
} // namespace

TEST_F(PresetBrowserTest, WithoutFoldersOnlyThePresetListAndItsFourButtons)
{
    YPluginPresetBrowser browser(&owner, plugin, YString());
    EXPECT_FALSE(browser.UsesFolders());
    EXPECT_EQ(browser.GetFolderList(), nullptr);
    EXPECT_EQ(browser.GetCaption().ToUtf8(), "Presets");
    std::vector<std::string> captions;
    for (YButton* button : browser.GetPresetButtons())
        captions.push_back(button->GetIdentifier().ToUtf8());
    EXPECT_EQ(captions, (std::vector<std::string>{"Load", "New", "Replace", "Delete"}));
    // The list fills the window; the buttons lie in one row inside it.
    for (YButton* button : browser.GetPresetButtons())
    {
        EXPECT_EQ(button->GetParent(), browser.GetPresetList());
        EXPECT_NE(button->GetOwnerLayout(), nullptr);
        EXPECT_EQ(button->GetOwnerLayout(), browser.GetPresetButtons()[0]->GetOwnerLayout());
    }
    EXPECT_EQ(browser.GetClientLayoutControl(), browser.GetPresetList());
    EXPECT_TRUE(browser.GetPresetList()->GetCaption().IsEmpty());
    EXPECT_EQ(browser.GetMinClientWidth(), 300);
    EXPECT_EQ(browser.GetMinClientHeight(), 300);
    EXPECT_EQ(Texts(*browser.GetPresetList()), (std::vector<std::string>{"Bright", "Dark", "Warm"}));
    // The last saved preset ("Dark") is the current one and is selected.
    EXPECT_EQ(browser.GetPresetList()->GetSelection(), 1);
}

TEST_F(PresetBrowserTest, FoldersListRootFirstAndLeaveOutOtherSections)
{
    plugin.GetDocument()->Description.SetAttribute(YHashedString("presetfolders"), YVariant(YString("1")));
    folder.WriteFile("Documents/Tollerwick/" + plugin.GetName().ToUtf8() + "/Pads/Soft.preset", "<preset/>");
    folder.WriteFile("Documents/Tollerwick/" + plugin.GetName().ToUtf8() + "/@GTR/x.preset", "<preset/>");
    YPluginPresetBrowser browser(&owner, plugin, YString());
    ASSERT_NE(browser.GetFolderList(), nullptr);
    EXPECT_EQ(browser.GetClientLayoutControl(), nullptr);
    EXPECT_EQ(browser.GetPresetList()->GetOwnerLayout(), browser.GetFolderList()->GetOwnerLayout());
    EXPECT_EQ(browser.GetPresetList()->GetCaption().ToUtf8(), "Presets");
    EXPECT_EQ(Texts(*browser.GetFolderList()), (std::vector<std::string>{"Root", "Pads"}));
    browser.GetFolderList()->SetSelection(1, false);
    browser.OnFolderChanged();
    EXPECT_EQ(browser.GetSelectedFolder().ToUtf8(), "Pads");
    EXPECT_EQ(Texts(*browser.GetPresetList()), (std::vector<std::string>{"Soft"}));
}

TEST_F(PresetBrowserTest, TheCurrentFolderIsSelectedAndAnUnjoinableOneListsNothing)
{
    plugin.GetDocument()->Description.SetAttribute(YHashedString("presetfolders"), YVariant(YString("1")));
    const std::string top = "Documents/Tollerwick/" + plugin.GetName().ToUtf8();
    folder.WriteFile(top + "/Bass/Sub.preset", "<preset/>");
    folder.WriteFile(top + "/Odd\x01/Hidden.preset", "<preset/>");
    plugin.GetDocument()->GetCurrentPresetFolder(YString()) = YString("bass");
    YPluginPresetBrowser browser(&owner, plugin, YString());
    ASSERT_EQ(browser.GetFolderNames().GetCount(), 2);
    EXPECT_EQ(browser.GetFolderList()->GetSelection(), 1);
    EXPECT_EQ(Texts(*browser.GetPresetList()), (std::vector<std::string>{"Sub"}));
    browser.GetFolderList()->SetSelection(2, false);
    browser.OnFolderChanged();
    EXPECT_EQ(browser.GetPresetList()->GetItemCount(), 0);
}

TEST_F(PresetBrowserTest, DeleteRemovesTheSelectedFileAndKeepsTheCurrentName)
{
    YPluginPresetBrowser browser(&owner, plugin, YString());
    browser.GetPresetList()->SetSelection(0, false);
    browser.OnDelete();
    EXPECT_FALSE(folder.Has(Preset("Bright")));
    EXPECT_TRUE(folder.Has(Preset("Warm")));
    EXPECT_EQ(Texts(*browser.GetPresetList()), (std::vector<std::string>{"Dark", "Warm"}));
    EXPECT_EQ(plugin.GetCurrentPresetName(YString()).ToUtf8(), "Dark");
}

TEST_F(PresetBrowserTest, ActionsOnAStaleIndexOrAnEmptyListDoNothingWithoutAsking)
{
    YPluginPresetBrowser browser(&owner, plugin, YString());
    browser.GetPresetList()->SetSelection(2, false);
    // Two files go behind the browser's back; the refill keeps one and matches no name.
    std::filesystem::remove(folder.Native(Preset("Dark")));
    std::filesystem::remove(folder.Native(Preset("Warm")));
    browser.FillPresetList();
    ASSERT_EQ(browser.GetPresetFileNames().GetCount(), 1);
    for (int pass = 0; pass < 2; ++pass)
    {
        browser.OnDelete();
        browser.OnReplace();
        browser.OnLoad();
        EXPECT_TRUE(messages.GetTexts().empty()) << messages.GetTexts().front();
        std::filesystem::remove(folder.Native(Preset("Bright")));
        browser.FillPresetList();
    }
    EXPECT_EQ(browser.GetPresetList()->GetItemCount(), 0);
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(PresetBrowserTest, NewPresetIsWrittenAndBecomesCurrent)
{
    YPluginPresetBrowser browser(&owner, plugin, YString());
    g_entered = "Airy";
    browser.OnNewPreset();
    EXPECT_TRUE(folder.Has(Preset("Airy")));
    EXPECT_EQ(plugin.GetCurrentPresetName(YString()).ToUtf8(), "Airy");
    EXPECT_EQ(browser.GetPresetList()->GetItem(browser.GetPresetList()->GetSelection())->GetText().ToUtf8(), "Airy");
    g_entered.clear();
    browser.OnNewPreset(); // cancelled
    EXPECT_EQ(browser.GetPresetFileNames().GetCount(), 4);
}

TEST_F(PresetBrowserTest, NewFolderIsCreatedInsideThePresetFolderOnly)
{
    plugin.GetDocument()->Description.SetAttribute(YHashedString("presetfolders"), YVariant(YString("1")));
    YPluginPresetBrowser browser(&owner, plugin, YString());
    g_entered = "Leads/Mono";
    browser.OnNewFolder();
    const std::string top = folder.Native(Preset("x")).substr(0, folder.Native(Preset("x")).size() - 9);
    EXPECT_TRUE(std::filesystem::is_directory(top + "/Leads/Mono")) << top;
    EXPECT_EQ(Texts(*browser.GetFolderList()), (std::vector<std::string>{"Root", "Leads"}));
    EXPECT_TRUE(g_errors.empty());
    g_entered = "../Outside";
    browser.OnNewFolder();
    EXPECT_FALSE(std::filesystem::exists(folder.Native("Documents/Tollerwick/Outside")));
    EXPECT_EQ(g_errors.size(), 1u);
    EXPECT_EQ(Texts(*browser.GetFolderList()), (std::vector<std::string>{"Root", "Leads"}));
}

TEST_F(PresetBrowserTest, ReplaceAndDeleteAskFirstAndANoChangesNothing)
{
    YPluginPresetBrowser browser(&owner, plugin, YString());
    browser.GetPresetList()->SetSelection(2, false);
    messages.ScriptAnswers({1, 1, 0}); // No, No, Yes
    browser.OnReplace();
    browser.OnDelete();
    EXPECT_TRUE(folder.Has(Preset("Warm")));
    EXPECT_EQ(plugin.GetCurrentPresetName(YString()).ToUtf8(), "Dark");
    browser.OnReplace();
    EXPECT_EQ(plugin.GetCurrentPresetName(YString()).ToUtf8(), "Warm");
    EXPECT_EQ(messages.GetTexts(), (std::vector<std::string>{"Are you sure you want to replace preset 'Warm'?",
                                                             "Are you sure you want to delete preset 'Warm'?",
                                                             "Are you sure you want to replace preset 'Warm'?"}));
}

TEST_F(PresetBrowserTest, UnknownSectionIsShownInAnErrorBoxAndKeepsNoBrowser)
{
    std::unique_ptr<YPluginPresetBrowser> slot;
    YPluginPresetBrowser::Toggle(slot, &owner, plugin, YString("nosuch"));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(g_errors, (std::vector<std::string>{"Unknown preset ID."}));
}

TEST_F(PresetBrowserTest, ToggleClosesAShownBrowserAndReplacesAHiddenOne)
{
    owner.SetSize(400, 400);
    std::unique_ptr<YPluginPresetBrowser> slot;
    YPluginPresetBrowser::Toggle(slot, &owner, plugin, YString());
    ASSERT_NE(slot, nullptr);
    slot->SetSize(300, 300);
    ASSERT_TRUE(slot->IsShownWithSize());
    YPluginPresetBrowser::Toggle(slot, &owner, plugin, YString("other"));
    EXPECT_EQ(slot, nullptr);
    YPluginPresetBrowser::Toggle(slot, &owner, plugin, YString());
    ASSERT_NE(slot, nullptr);
    slot->SetVisible(false);
    YPluginPresetBrowser::Toggle(slot, &owner, plugin, YString());
    EXPECT_NE(slot, nullptr);
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(PresetBrowserTest, DisplayShowsTheCurrentPresetName)
{
    YCustomPresetDisplay display(&owner, YString("presets"), &plugin);
    EXPECT_EQ(display.GetDisplayText().ToUtf8(), "Dark");
    plugin.GetCurrentPresetName(YString()) = YString("INIT");
    EXPECT_EQ(display.GetDisplayText().ToUtf8(), "INIT");
}

TEST_F(PresetBrowserTest, SectionBrowserCaptionNamesTheSectionInCapitals)
{
    plugin.GetDocument()->AddPresetSection(YString("gtr"));
    YPluginPresetBrowser browser(&owner, plugin, YString("gtr"));
    EXPECT_EQ(browser.GetCaption().ToUtf8(), "Presets for GTR");
    EXPECT_NE(browser.GetPresetFolder().ToUtf8().find("@gtr"), std::string::npos) << browser.GetPresetFolder().ToUtf8();
    EXPECT_EQ(browser.GetPresetList()->GetItemCount(), 0);
}

TEST_F(PresetBrowserTest, LoadMakesTheSelectedFileCurrent)
{
    YPluginPresetBrowser browser(&owner, plugin, YString());
    browser.GetPresetList()->SetSelection(2, false);
    browser.OnLoad();
    EXPECT_EQ(plugin.GetCurrentPresetName(YString()).ToUtf8(), "Warm");
    EXPECT_EQ(browser.GetPresetList()->GetSelection(), 2);
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(PresetBrowserTest, DisplayShowsTheFolderOfSectionZeroWhenAsked)
{
    YCustomPresetDisplay display(&owner, YString("presets"), &plugin);
    plugin.GetDocument()->GetCurrentPresetFolder(YString()) = YString("Pads");
    EXPECT_EQ(display.GetDisplayText().ToUtf8(), "Dark");
    plugin.GetDocument()->Description.SetAttribute(YHashedString("presetfoldersshow"), YVariant(YString("1")));
    EXPECT_EQ(display.GetDisplayText().ToUtf8(), "Pads / Dark");
}

TEST_F(PresetBrowserTest, DisplayClickTogglesTheBrowserAndAltClickOfSectionZeroToo)
{
    YCustomPresetDisplay display(&owner, YString("presets"), &plugin);
    std::unique_ptr<YPluginPresetBrowser> slot;
    display.SetBrowserSlot(&slot);
    YModifierKeys::Set(YModifierKeys::Alt);
    display.Click(YPoint{1, 1});
    YModifierKeys::Set(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->GetPresetId().IsEmpty());
}

TEST_F(PresetBrowserTest, AltClickOfANamedSectionOpensNoBrowser)
{
    plugin.GetDocument()->AddPresetSection(YString("gtr"));
    YDataNode element;
    element.SetAttribute(YHashedString("presetid"), YVariant(YString("gtr")));
    YCustomPresetDisplay display(&owner, YString("presets"), &plugin);
    element.SetAttribute(YHashedString("size"), YVariant(YString("120,18")));
    element.SetAttribute(YHashedString("height"), YVariant(YString("18")));
    display.Load(element, nullptr);
    std::unique_ptr<YPluginPresetBrowser> slot;
    display.SetBrowserSlot(&slot);
    YModifierKeys::Set(YModifierKeys::Alt);
    display.Click(YPoint{1, 1});
    YModifierKeys::Set(0);
    EXPECT_EQ(slot, nullptr);
    display.Click(YPoint{1, 1});
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetPresetId().ToUtf8(), "gtr");
}

// A window system on the in-memory layer with an editor window holding a preset display.
struct PresetBrowserWindow : WindowLifeTest
{
    TemporaryFolder folder;
    EditorPlugin plugin;
    YWindowsModule module;
    YControl* editor = nullptr;

    PresetBrowserWindow()
    {
        plugin.GetDocument()->Description.SetAttribute(YHashedString("presetfolders"), YVariant(YString("0")));
        plugin.GetPresetFiles()->DocumentsFolder = folder.Path("Documents");
        plugin.GetPresetFiles()->CommonDocumentsFolder = folder.Path("Common");
        module.InitializeGUI(nullptr, new YPlainStyle(), nullptr);
        editor = new YControl(module.GetDesktopControl(), YString("Editor"));
        editor->SetFlag(YControl::Flag::AutoSaveState, false);
        editor->CreateWindow(nullptr, YString("Editor"), true, YPoint{100, 100}, 200, 100, false);
        editor->ShowWindow();
    }
    ~PresetBrowserWindow() override { module.CloseYWindows(); }
};

TEST_F(PresetBrowserWindow, TheBrowserIsAWindowOverTheEditorsWindowAndASecondClickClosesIt)
{
    auto* display = new YCustomPresetDisplay(editor, YString("presets"), &plugin);
    std::unique_ptr<YPluginPresetBrowser> slot;
    display->SetBrowserSlot(&slot);
    display->Click(YPoint{1, 1});
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsWindowControl());
    EXPECT_EQ(slot->GetOwnerWindow(), editor);
    EXPECT_TRUE(slot->IsShownWithSize());
    // Its list has room for rows: the window is at least 300 by 300.
    EXPECT_GE(slot->GetWidth(), 300);
    EXPECT_GE(slot->GetHeight(), 300);
    display->Click(YPoint{1, 1});
    EXPECT_EQ(slot, nullptr);
}

// An editor window outside any GUI module (no desktop to hang under) still opens the
// browser as a window of its own over the editor's window, never as a control inside it.
TEST_F(WindowLifeTest, WithoutADesktopTheBrowserIsStillAWindowOverTheEditor)
{
    TemporaryFolder folder;
    EditorPlugin plugin;
    plugin.GetDocument()->Description.SetAttribute(YHashedString("presetfolders"), YVariant(YString("0")));
    plugin.GetPresetFiles()->DocumentsFolder = folder.Path("Documents");
    auto editor = MakeWindow(nullptr, YString("Editor"));
    editor->SetFlag(YControl::Flag::AutoSaveState, false);
    editor->ShowWindow();
    auto* display = new YCustomPresetDisplay(editor.get(), YString("presets"), &plugin);
    std::unique_ptr<YPluginPresetBrowser> slot;
    display->SetBrowserSlot(&slot);
    display->Click(YPoint{1, 1});
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetParent(), nullptr);
    EXPECT_TRUE(slot->HasFlag(YControl::Flag::HasNativeWindow));
    EXPECT_EQ(slot->GetOwnerWindow(), editor.get());
    EXPECT_TRUE(slot->IsWindowShown());
    slot.reset();
}
