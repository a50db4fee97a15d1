#include "toolwindows/YPresetWindowView.h"

#include "controls/YEdit.h"
#include "controls/YSplitter.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetFolderItem.h"
#include "toolwindows/YPresetFolderTree.h"

#include "PresetWindowViewFixture.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Texts = std::vector<std::string>;

std::string Presets(std::initializer_list<const char*> names)
{
    std::string body;
    for (const char* name : names)
        body += std::string("<preset name=\"") + name + "\" value=\"" + name + "\"/>";
    return body;
}

std::string Folders(int32_t count)
{
    std::string body;
    for (int32_t i = 0; i < count; ++i)
        body += "<Directory Name=\"F" + std::to_string(i) + "\"><preset name=\"p" + std::to_string(i) + "\"/></Directory>";
    return body;
}

struct PresetWindowView : PresetWindowFixture
{
};
} // namespace

TEST_F(PresetWindowView, TheWindowHoldsTheTreeAndTheListWithTheirButtons)
{
    YPresetWindowView& window = Open(Presets({"Lead", "Bass"}) + "<Directory Name=\"Pads\"/>");
    EXPECT_EQ(window.GetIdentifier().ToUtf8(), "Presets_w");
    EXPECT_EQ(window.GetCaption().ToUtf8(), "Presets");
    EXPECT_TRUE(window.HasFlag(YControl::Flag::SaveSubControlState));
    EXPECT_EQ(window.GetSplitter().GetCell(0, 0), &window.GetTree());
    EXPECT_EQ(window.GetSplitter().GetCell(1, 0), &window.GetList());
    EXPECT_EQ(window.GetTree().GetIdentifier().ToUtf8(), "tree");
    EXPECT_EQ(window.GetTree().GetCaption().ToUtf8(), "Folders");
    EXPECT_EQ(window.GetList().GetIdentifier().ToUtf8(), "listbox");
    EXPECT_EQ(window.GetList().GetCaption().ToUtf8(), "Presets");
    EXPECT_TRUE(window.GetList().HasFlag(YControl::Flag::EnableSaveState));

    EXPECT_EQ(CaptionButtons(window), (Texts{"Backup", "Restore"}));
    EXPECT_EQ(CaptionButtons(window.GetTree()), (Texts{"AutoOpen", "OpenAll", "CloseAll"}));
    EXPECT_EQ(CaptionButtons(window.GetList()),
              (Texts{"Favourite", "ShowFavourite", "Sort", "RandomPreset", "Previous", "Next"}));
    EXPECT_TRUE(CaptionButton(window.GetList(), "Sort").Flags2 & YCaptionButton::GapAfter);
    EXPECT_EQ(Buttons(window.GetTree()),
              (Texts{"add:Add", "rename:Rename", "delete:Delete", "export:Export", "import:Import"}));
    EXPECT_EQ(Buttons(window.GetList()),
              (Texts{"OnlinePresetExchange:Submit preset", "OnlinePresetExchange:Download presets", "load:Load",
                     "add:Add", "rename:Rename", "replace:Replace", "delete:Delete"}));
    ASSERT_NE(window.GetSearchEdit(), nullptr);
    ASSERT_NE(window.GetInfoEdit(), nullptr);
    EXPECT_TRUE(window.GetInfoEdit()->IsReadOnly());
    EXPECT_TRUE(window.GetInfoEdit()->IsCollapsed());
    EXPECT_EQ(window.GetInfoEdit()->GetCaption().ToUtf8(), "Preset information");
    EXPECT_EQ(Buttons(window), (Texts{":Close", "Clear:Clear"}));
    EXPECT_EQ(Rows(), "Lead,Bass") << "the root's presets are listed";
}

// Without a named first preset the window leaves out everything that works on names.
TEST_F(PresetWindowView, TheFirstPresetDecidesWhetherNamesAreWorkedOn)
{
    const struct
    {
        const char* body;
        bool named;
    } cases[] = {
        {"", false},
        {"<Directory Name=\"A\"><preset value=\"1\"/></Directory><preset name=\"later\"/>", false},
        {"<Directory Name=\"A\"><preset name=\"first\"/></Directory>", true},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.body);
        YPresetWindowView& window = Open(each.body);
        EXPECT_EQ(window.GetSearchEdit() != nullptr, each.named);
        EXPECT_EQ(window.GetInfoEdit() != nullptr, each.named);
        EXPECT_EQ(Find(window.GetList(), "rename") != nullptr, each.named);
        const Texts all{"Favourite", "ShowFavourite", "Sort", "RandomPreset", "Previous", "Next"};
        EXPECT_EQ(CaptionButtons(window.GetList()),
                  each.named ? all : Texts(all.begin() + 3, all.end()));
    }
}

TEST_F(PresetWindowView, TheExtendedToolsAddTheirButtonsOnlyWhenSwitchedOn)
{
    Open(Presets({"a"}));
    EXPECT_EQ(Find(*view, "importall"), nullptr);
    EXPECT_EQ(Find(*view, "randomrename"), nullptr);
    EXPECT_EQ(Find(*view, "sort"), nullptr);

    ExtendedPresetTools = true;
    Open(Presets({"a"}));
    ExtendedPresetTools = false;
    EXPECT_EQ(Buttons(view->GetTree()),
              (Texts{"add:Add", "rename:Rename", "delete:Delete", "export:Export", "import:Import",
                     "importall:Import all", "importall:Authors"}));
    EXPECT_NE(Find(view->GetList(), "randomrename"), nullptr);
    EXPECT_NE(Find(view->GetList(), "sort"), nullptr);
}

TEST_F(PresetWindowView, TwentyFoldersStartWithAutoOpenAndTheFirstLevelClosed)
{
    for (const int32_t count : {19, 20})
    {
        SCOPED_TRACE(count);
        YPresetWindowView& window = Open(Folders(count));
        const bool many = count == 20;
        EXPECT_EQ(window.IsAutoOpen(), many);
        EXPECT_EQ(window.GetTree().HasTreeFlag(YPresetFolderTree::SelectOpensFlag), many);
        EXPECT_EQ(window.GetLogic().GetRootItem().Children.front()->IsOpen(), !many);
        EXPECT_EQ(CaptionButton(window.GetTree(), "AutoOpen").SwitchedState.Get(), many ? 1 : 0);
    }
}

TEST_F(PresetWindowView, TheAutoOpenSwitchSetsTheTreesBit)
{
    YPresetWindowView& window = Open(Folders(2));
    CaptionButton(window.GetTree(), "AutoOpen").SwitchedState.Set(1);
    ClickCaption(window.GetTree(), "AutoOpen");
    EXPECT_TRUE(window.GetTree().HasTreeFlag(YPresetFolderTree::SelectOpensFlag));
    CaptionButton(window.GetTree(), "AutoOpen").SwitchedState.Set(0);
    ClickCaption(window.GetTree(), "AutoOpen");
    EXPECT_FALSE(window.GetTree().HasTreeFlag(YPresetFolderTree::SelectOpensFlag));
}

// Close all closes the first level only: opening a folder again shows its sub-folders open.
TEST_F(PresetWindowView, CloseAllKeepsTheDeeperOpenBitsAndOpenAllOpensEverything)
{
    YPresetWindowView& window = Open("<Directory Name=\"A\"><Directory Name=\"B\"><Directory Name=\"C\"/>"
                                     "</Directory></Directory>");
    YPresetFolderItem& root = window.GetLogic().GetRootItem();
    YPresetFolderItem& a = *root.Children[0];
    YPresetFolderItem& b = *a.Children[0];
    ClickCaption(window.GetTree(), "CloseAll");
    EXPECT_TRUE(root.IsOpen());
    EXPECT_FALSE(a.IsOpen());
    EXPECT_TRUE(b.IsOpen());
    EXPECT_EQ(window.GetTree().GetRowCount(), 2);

    b.SetOpen(false);
    ClickCaption(window.GetTree(), "OpenAll");
    EXPECT_TRUE(a.IsOpen());
    EXPECT_TRUE(b.IsOpen());
    EXPECT_EQ(window.GetTree().GetRowCount(), 4);
}

TEST_F(PresetWindowView, TheCurrentPresetIsSelectedWhenTheWindowOpens)
{
    manager.GetCurrentPreset().Name = YString("Bass");
    Open(Presets({"Lead", "Bass"}));
    EXPECT_EQ(List().GetSelection(), 1);

    // A name not in the database moves nothing: the list keeps its first row current.
    manager.GetCurrentPreset().Name = YString("Gone");
    Open(Presets({"Lead", "Bass"}));
    EXPECT_EQ(List().GetSelection(), 0);
}

// Previous and Next wrap around the listed rows and load the row they reach.
TEST_F(PresetWindowView, PreviousAndNextWrapAroundTheRows)
{
    const struct
    {
        const char* presets;
        int32_t from;
        bool next;
        int32_t expected;
    } cases[] = {
        {"a,b,c", 0, false, 2},
        {"a,b,c", 2, true, 0},
        {"a,b,c", 1, true, 2},
        {"a", 0, false, 0},
        {"a", 0, true, 0},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(std::string(each.presets) + " from " + std::to_string(each.from));
        Open(std::string(each.presets) == "a" ? Presets({"a"}) : Presets({"a", "b", "c"}));
        target.Loaded.clear();
        Select(each.from);
        ClickCaption(view->GetList(), each.next ? "Next" : "Previous");
        EXPECT_EQ(List().GetSelection(), each.expected);
        ASSERT_EQ(target.Loaded.size(), 1u);
        EXPECT_EQ(target.Loaded[0], Name(*List().GetRowPreset(each.expected)));
        EXPECT_TRUE(view->HasLoadedPreset());
        EXPECT_EQ(manager.GetCurrentPreset().Name.ToUtf8(), Name(*List().GetRowPreset(each.expected)));
    }
}

TEST_F(PresetWindowView, RandomLoadsOneOfTheRows)
{
    Open(Presets({"a", "b", "c"}));
    for (int32_t i = 0; i < 8; ++i)
        ClickCaption(view->GetList(), "RandomPreset");
    ASSERT_EQ(target.Loaded.size(), 8u);
    for (const std::string& loaded : target.Loaded)
        EXPECT_TRUE(loaded == "a" || loaded == "b" || loaded == "c") << loaded;
    EXPECT_EQ(target.Loaded.back(), Name(*List().GetRowPreset(List().GetSelection())));
}

TEST_F(PresetWindowView, FavouriteTwiceLeavesNoMark)
{
    Open(Presets({"a", "b"}));
    Select(1);
    ClickCaption(view->GetList(), "Favourite");
    EXPECT_TRUE(FileTree()->GetFirstSubItem()->GetNext()->HasAttribute(YHashedString::Constant("Favourite")));
    Select(1);
    ClickCaption(view->GetList(), "Favourite");
    EXPECT_FALSE(FileTree()->GetFirstSubItem()->GetNext()->HasAttribute(YHashedString::Constant("Favourite")));
}

TEST_F(PresetWindowView, RenameKeepsTheInformationWhenTheFieldWasEmptied)
{
    Open("<preset name=\"a\" info=\"warm pad\"/>");
    Select(0);
    EditAnswers::answers.push_back({true, "b", ""});
    view->RenamePreset();
    EXPECT_EQ(EditAnswers::prompts, (Texts{"Rename preset"}));
    EXPECT_EQ(EditAnswers::shownTexts, (Texts{"a"}));
    auto file = FileTree();
    YDataNode& saved = *file->GetFirstSubItem();
    EXPECT_EQ(Name(saved), "b");
    EXPECT_EQ(saved.GetAttributeText(YHashedString::Constant("info"), YString()).ToUtf8(), "warm pad");

    // Editing the information to empty keeps the attribute, empty.
    Select(0);
    EditAnswers::answers.push_back({true, "", ""});
    view->EditPresetInformation();
    auto editedFile = FileTree();
    YDataNode& edited = *editedFile->GetFirstSubItem();
    EXPECT_TRUE(edited.HasAttribute(YHashedString::Constant("info")));
    EXPECT_EQ(edited.GetAttributeText(YHashedString::Constant("info"), YString("x")).ToUtf8(), "");
}

TEST_F(PresetWindowView, ReplaceKeepsNameInformationAndFavourite)
{
    Open("<preset name=\"a\" info=\"old\" value=\"before\" Favourite=\"1\" extra=\"gone\"/>");
    target.Value = "after";
    Select(0);
    messages.ScriptAnswers({0});
    view->ReplacePreset();
    auto file = FileTree();
    YDataNode& saved = *file->GetFirstSubItem();
    EXPECT_EQ(Name(saved), "a");
    EXPECT_EQ(saved.GetAttributeText(YHashedString::Constant("info"), YString()).ToUtf8(), "old");
    EXPECT_TRUE(saved.HasAttribute(YHashedString::Constant("Favourite")));
    YDataNode settings;
    UnpackPreset(saved, settings);
    EXPECT_EQ(settings.GetAttributeText(YHashedString::Constant("value"), YString()).ToUtf8(), "after");
    EXPECT_FALSE(settings.HasAttribute(YHashedString::Constant("extra")));
    EXPECT_EQ(view->GetModalResult(), 2) << "the window closes";
    EXPECT_EQ(manager.GetCurrentPreset().Name.ToUtf8(), "a");
}

// A name from a preset file is shown as text in the question, never read as mark-up;
// "No" changes nothing.
TEST_F(PresetWindowView, TheQuestionShowsTheNameEscapedAndNoKeepsThePreset)
{
    Open("<preset name=\"&lt;b&gt;Bold&lt;/b&gt; &amp; co\" value=\"1\"/>");
    Select(0);
    messages.ScriptAnswers({1});
    view->DeletePreset();
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_EQ(messages.GetTexts()[0],
              "Are you sure you want to delete the selected preset <cred>Bold &amp; co</cred> ?");
    EXPECT_EQ(Rows(), "<b>Bold</b> & co");
    EXPECT_NE(FileTree()->GetFirstSubItem(), nullptr);
}

TEST_F(PresetWindowView, DeletingTheLastPresetEmptiesTheListAndDisablesItsButtons)
{
    Open("<Directory Name=\"A\"><preset name=\"only\"/></Directory>");
    view->GetTree().SelectNode(view->GetLogic().GetRootItem().Children[0].get(), true);
    GlobalEventDispatcher().ExecutePendingEvents();
    ASSERT_EQ(Rows(), "only");
    Select(0);
    messages.ScriptAnswers({0});
    view->DeletePreset();
    EXPECT_EQ(Rows(), "");
    EXPECT_EQ(FileTree()->GetFirstSubItem()->GetFirstSubItem(), nullptr);
    for (const char* button : {"load", "rename", "replace", "delete"})
        EXPECT_FALSE(Find(view->GetList(), button)->IsEnabled()) << button;
}

TEST_F(PresetWindowView, ThePermanentSortOrdersByNameIgnoringCase)
{
    Open(Presets({"b", "x2", "A", "x10", "c"}));
    view->SortPresetsByName();
    EXPECT_EQ(Rows(), "A,b,c,x10,x2");
    EXPECT_EQ(ChildNames(*FileTree()), "A,b,c,x10,x2");
}

TEST_F(PresetWindowView, AddCancelledLeavesTheDatabaseAndTheWindowAsTheyWere)
{
    Open(Presets({"a"}));
    Select(0);
    EditAnswers::answers.push_back({false, "", ""});
    view->AddPreset();
    EXPECT_EQ(EditAnswers::shownTexts, (Texts{"a"})) << "the selected preset's name is proposed";
    EXPECT_EQ(Rows(), "a");
    EXPECT_EQ(ChildNames(manager.GetPresets()), "a");
    EXPECT_EQ(view->GetModalResult(), 0);
    EXPECT_EQ(manager.GetPresets().GetFlags() & PresetMark, 0);
}

TEST_F(PresetWindowView, AddMakesThePresetCurrentAndClosesTheWindow)
{
    Open(Presets({"a"}));
    EditAnswers::answers.push_back({true, "New", "about it"});
    view->AddPreset();
    EXPECT_EQ(ChildNames(*FileTree()), "a,New");
    EXPECT_EQ(manager.GetCurrentPreset().Name.ToUtf8(), "New");
    EXPECT_EQ(view->GetModalResult(), 2);
}

// A failing step shows its message; the database is read again from the file, so
// nothing half made stays, and the window goes on working.
TEST_F(PresetWindowView, AFailureIsShownAndTheFileStateComesBack)
{
    Open(Presets({"a"}));
    target.FailSaving = true;
    EditAnswers::answers.push_back({true, "New", ""});
    view->AddPreset();
    ASSERT_FALSE(messages.GetTexts().empty());
    EXPECT_EQ(messages.GetTexts().back(), "The settings could not be stored.");
    EXPECT_EQ(ChildNames(manager.GetPresets()), "a");
    EXPECT_EQ(Rows(), "a");
    EXPECT_EQ(view->GetModalResult(), 0);

    target.FailSaving = false;
    Select(0);
    view->LoadSelectedPreset();
    EXPECT_EQ(target.Loaded, (Texts{"a"}));
}

// A drag inside the list moves the preset among the presets; the folders stay first.
TEST_F(PresetWindowView, MovingARowSkipsTheFoldersBeforeThePresets)
{
    Open("<preset name=\"p1\"/><Directory Name=\"D\"/><preset name=\"p2\"/><preset name=\"p3\"/>");
    view->OnPresetMoved(0, 2);
    EXPECT_EQ(ChildNames(*FileTree()), "[D],p2,p3,p1");
    EXPECT_EQ(Rows(), "p2,p3,p1");
}

TEST_F(PresetWindowView, TheSearchFiltersTheListAndClearShowsAllAgain)
{
    Open("<preset name=\"warm pad\"/><preset name=\"bass\" info=\"deep\"/><preset name=\"lead\"/>");
    view->GetSearchEdit()->SetText(YString("deep"));
    view->Actualise();
    EXPECT_EQ(Rows(), "bass");
    ClickCaption(*view, "Backup"); // no handler: nothing happens
    YButton& clear = *static_cast<YButton*>(Find(*view, "Clear"));
    YControlPointArgs click;
    click.Control = &clear;
    clear.OnClick.ExecuteImmediately(click);
    EXPECT_EQ(Rows(), "warm pad,bass,lead");
    EXPECT_TRUE(view->GetSearchEdit()->GetText().IsEmpty());
}

TEST_F(PresetWindowView, SelectingAPresetShowsItsFolderAndItsInformation)
{
    Open("<Directory Name=\"A\"><preset name=\"x\" info=\"about x\"/><preset name=\"y\" info=\"about y\"/>"
         "</Directory><preset name=\"root\"/>");
    YDataNode& y = *manager.GetPresets().GetFirstSubItem()->GetFirstSubItem()->GetNext();
    view->SelectPreset(y);
    EXPECT_EQ(view->GetTree().GetCurrent(), view->GetLogic().GetRootItem().Children[0].get());
    EXPECT_EQ(Rows(), "x,y");
    EXPECT_EQ(List().GetSelection(), 1);
    EXPECT_EQ(view->GetInfoEdit()->GetText().ToUtf8(), "about y");
}

TEST_F(PresetWindowView, TheFolderButtonsAskAndChangeTheTree)
{
    Open("<Directory Name=\"A\"/>");
    EditAnswers::answers.push_back({true, "New folder ", ""});
    view->AddFolder();
    EXPECT_EQ(EditAnswers::prompts, (Texts{"Enter the name of the new folder"}));
    EXPECT_EQ(EditAnswers::shownTexts, (Texts{"New folder "}));
    EXPECT_EQ(ChildNames(*FileTree()), "[A],[New folder ]");
    EXPECT_EQ(view->GetTree().GetCurrent()->Name.ToUtf8(), "New folder ");

    EditAnswers::answers.push_back({true, "B", ""});
    view->RenameFolder();
    EXPECT_EQ(ChildNames(*FileTree()), "[A],[B]");

    messages.ScriptAnswers({0});
    view->DeleteFolder();
    EXPECT_EQ(ChildNames(*FileTree()), "[A]");
    EXPECT_EQ(view->GetTree().GetCurrent(), &view->GetLogic().GetRootItem());
    EXPECT_EQ(view->GetTree().GetRowCount(), 2);
}

// A database file that cannot be read: the user is told, the window opens empty and works,
// and the file's bytes are kept aside before the first save.
TEST_F(PresetWindowView, ADamagedDatabaseIsReportedAndKept)
{
    const std::string damaged = "<wpresets><Directory Name=\"A\"><preset name=";
    folder.WriteFile("w.presets", damaged);
    manager.SetTarget(&target, YString("w"), nullptr, folder.Path("w.presets"));
    view = std::make_unique<YPresetWindowView>(manager, nullptr);
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_NE(messages.GetTexts()[0].find("could not be read"), std::string::npos) << messages.GetTexts()[0];
    EXPECT_TRUE(view->GetLogic().GetRootItem().Children.empty());
    EXPECT_EQ(folder.ReadFile("w.presets"), damaged);

    EditAnswers::answers.push_back({true, "Fresh", ""});
    view->AddFolder();
    EXPECT_EQ(ChildNames(*FileTree()), "[Fresh]");
    EXPECT_EQ(folder.ReadFile("w.presets.unreadable"), damaged);
}

// A database the window cannot be built on (a folder without a name) opens no window; the
// user reads why.
TEST_F(PresetWindowView, AWindowThatCannotBeBuiltIsReportedInstead)
{
    folder.WriteFile("w.presets", "<wpresets><Directory><preset name=\"a\"/></Directory></wpresets>");
    manager.SetTarget(&target, YString("w"), nullptr, folder.Path("w.presets"));
    YPresetWindowView::Open(manager, nullptr, false);
    EXPECT_EQ(manager.GetPresetWindow(), nullptr);
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_FALSE(messages.GetTexts()[0].empty());
}

// In a filtered list the dragged preset goes where the preset it was dropped on stands;
// the presets the filter hides keep their places.
TEST_F(PresetWindowView, MovingARowOfAFilteredListMovesBetweenTheListedPresets)
{
    Open("<preset name=\"a1\"/><preset name=\"b\"/><preset name=\"a2\"/><preset name=\"a3\"/>");
    view->GetSearchEdit()->SetText(YString("a"));
    view->Actualise();
    ASSERT_EQ(Rows(), "a1,a2,a3");
    view->OnPresetMoved(0, 2);
    EXPECT_EQ(ChildNames(*FileTree()), "b,a2,a3,a1");
    EXPECT_EQ(Rows(), "a2,a3,a1");
}

// A target that refuses to store its settings leaves the preset to be replaced as it was.
TEST_F(PresetWindowView, AReplaceTheTargetRefusesKeepsThePreset)
{
    Open("<preset name=\"a\" info=\"old\" value=\"before\"/>");
    target.RefuseSaving = true;
    Select(0);
    messages.ScriptAnswers({0});
    view->ReplacePreset();
    YDataNode settings;
    UnpackPreset(*manager.GetPresets().GetFirstSubItem(), settings);
    EXPECT_EQ(settings.GetAttributeText(YHashedString::Constant("value"), YString()).ToUtf8(), "before");
    EXPECT_EQ(Name(*manager.GetPresets().GetFirstSubItem()), "a");
    EXPECT_EQ(view->GetModalResult(), 0) << "the window stays open";
}

// The extended tools' Authors button reports the selected folder's authors.
TEST_F(PresetWindowView, TheAuthorsButtonShowsTheReport)
{
    ExtendedPresetTools = true;
    Open("<preset name=\"a\" info=\"Author: Kim\"/><preset name=\"b\" info=\"none\"/>");
    ExtendedPresetTools = false;
    std::vector<YButton*> authors;
    for (YControl* child : view->GetTree().GetChildren())
        if (auto* button = dynamic_cast<YButton*>(child);
            button && button->GetPaintContent(nullptr, 0, 0).GetText().ToUtf8() == "Authors")
            authors.push_back(button);
    ASSERT_EQ(authors.size(), 1u);
    YControlPointArgs click;
    click.Control = authors[0];
    authors[0]->OnClick.ExecuteImmediately(click);
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_EQ(messages.GetTexts()[0].rfind("Total: 2\nUndefined: 1\n", 0), 0u) << messages.GetTexts()[0];
}
