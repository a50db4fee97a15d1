/*
 * Checks the preset window without a screen: its folder tree, captions, preset rows and button
 * states, and the changes it makes to the database. The fixture writes a database file, points the
 * manager at it and builds a window on that manager; Actualise then fills the folder items and
 * rows that the tests read. Changes go through the window and are usually checked twice, in its
 * items and in a fresh read of the saved file. Some tests build their own window, where they need
 * another target or path. The last tests also cover sorting, importing many files and the author
 * summary.
 */
#include "data/YDataPaths.h"
#include "core/YException.h"
#include "core/YStringCompare.h"
#include "data/YDataNode.h"
#include "data/YFile.h"
#include "gui/YControl.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetFolderItem.h"
#include "presets/YPresetManager.h"
#include "presets/YPresetSort.h"
#include "presets/YPresetWindow.h"
#include "support/FileTestSupport.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace
{
YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// The window is declared last and so destroyed first, while the manager it was built on, and the
// target behind that, still exist.
struct PresetWindow : ::testing::Test
{
    TemporaryFolder folder;
    TextTarget target;
    YPresetManager manager;

    // May be called repeatedly in one test: the file is overwritten and a new window replaces the
    // old one, so earlier references to items or rows must not be used after it.
    void Open(const std::string& body)
    {
        folder.WriteFile("w.presets", "<wpresets>" + body + "</wpresets>");
        manager.SetTarget(&target, Text("w"), nullptr, folder.Path("w.presets"));
        window = std::make_unique<YPresetWindow>(manager);
        window->Actualise();
    }
    std::string ItemNames(YPresetFolderItem& item)
    {
        std::string names;
        for (auto& child : item.Children)
            names += (names.empty() ? "" : ",") + child->Name.ToUtf8();
        return names;
    }
    std::string RowNames()
    {
        std::string names;
        // The first row is recognised by its address and not by an empty result, so a first preset
        // without a name still gets its comma, as in ",X,Y".
        for (const YPresetListRow& row : window->GetRows())
            names += (&row == window->GetRows().data() ? "" : ",") + AttributeOf(*row.Preset, "name");
        return names;
    }
    // Compares one level at a time and then goes down only into the first child that has children.
    // With Acoustic, bass and Drums in the root, Sub is found because bass is the first with a
    // subfolder. A folder in a later branch is not reached, so test trees must be laid out to
    // suit. The root itself is never returned, and a name not found throws.
    YPresetFolderItem& Item(const std::string& name)
    {
        for (YPresetFolderItem* item = &window->GetRootItem(); item;)
        {
            YPresetFolderItem* next = nullptr;
            for (auto& child : item->Children)
            {
                if (child->Name.ToUtf8() == name)
                    return *child;
                if (!child->Children.empty() && !next)
                    next = child.get();
            }
            item = next;
        }
        throw std::runtime_error("no item " + name);
    }
    // The tree saved in the database file.
    std::unique_ptr<YDataNode> FileTree()
    {
        // Reading the file instead of the manager's tree shows what was really saved. The caller
        // owns the tree and must keep it as long as it uses nodes from it.
        auto tree = std::make_unique<YDataNode>();
        tree->LoadFromFile(folder.Path("w.presets"));
        return tree;
    }
    // Null until Open is called; tests that build their own window leave it so.
    std::unique_ptr<YPresetWindow> window;
};

TEST_F(PresetWindow, FoldersAreSortedAndRandomizerFoldersHidden)
{
    // The names mix cases on purpose: bass sorts between Acoustic and Drums, where a comparison by
    // character code would put it last. A folder is hidden at either level, in either case, and
    // also when Randomizer just begins its name.
    Open(R"(<Directory Name="Drums"/><Directory Name="bass"><Directory Name="randomizer"/><Directory Name="Sub"/></Directory>
            <Directory Name="Acoustic"/><Directory Name="Randomizer Multi"/>)");
    EXPECT_EQ(ItemNames(window->GetRootItem()), "Acoustic,bass,Drums");
    EXPECT_EQ(ItemNames(Item("bass")), "Sub");
    EXPECT_EQ(Item("Sub").Depth, 2);
    // Next and Previous follow the sorted order: in the file, bass stands before Acoustic.
    EXPECT_EQ(Item("Acoustic").Next, &Item("bass"));
    EXPECT_EQ(Item("Acoustic").Previous, nullptr);
    EXPECT_EQ(window->GetRootItem().FindByNode(Item("Sub").Node), &Item("Sub"));
}

TEST_F(PresetWindow, CaptionsCountPresetsAndEscapeNames)
{
    std::string leads;
    // Three of the twelve presets carry the word searched for, in capitals and in the info text,
    // so a match must ignore case and look beyond the name.
    for (int i = 0; i < 12; ++i)
        leads += "<preset name=\"L" + std::to_string(i) + "\" info=\"" + (i < 3 ? "deep BASS" : "lead") + "\"/>";
    Open(R"(<Directory Name="Leads">)" + leads + R"(</Directory>
            <Directory Name="Randomizer"><preset name="r bass"/></Directory><Directory Name="a&lt;b"/>)");
    struct Case
    {
        const char* Search;
        const char* Item;
        const char* Caption;
    };
    // Without a search text the caption shows the total, with one it shows matches of total. The
    // root adds up its subfolders but leaves out the Randomizer preset: 12, not 13. The name is
    // escaped, since the caption is markup.
    const Case cases[] = {{"", "", "<p singleline=1>Root <alpha value=120><i>(12)"},
                          {"", "Leads", "<p singleline=1>Leads <alpha value=120><i>(12)"},
                          {"bass", "Leads", "<p singleline=1>Leads <alpha value=120><i>(3 of 12)"},
                          {"bass", "", "<p singleline=1>Root <alpha value=120><i>(3 of 12)"},
                          {"bass", "a<b", "<p singleline=1>a&lt;b <alpha value=120><i>(0 of 0)"}};
    for (const Case& c : cases)
    {
        window->SetSearchText(Text(c.Search));
        window->Actualise();
        YPresetFolderItem& item = *c.Item ? Item(c.Item) : window->GetRootItem();
        EXPECT_EQ(item.Caption.GetText().ToUtf8(), c.Caption) << c.Search << " " << c.Item;
    }
    // With a search text the root lists every match, the randomizer folders' included.
    window->SetSearchText(Text("bass"));
    window->Actualise();
    EXPECT_EQ(RowNames(), "L0,L1,L2,r bass");
}

TEST_F(PresetWindow, ALinkedControlIsRepaintedAndParentsThePresetNames)
{
    // Records the parent passed with each request for a name, then leaves the work to the base
    // class.
    struct ParentRecordingTarget : TextTarget
    {
        std::vector<YControl*> Parents;
        bool GetPresetName(YDataNode& preset, YItemContentRef& content, YControl* parent) override
        {
            Parents.push_back(parent);
            return TextTarget::GetPresetName(preset, content, parent);
        }
    } named;
    folder.WriteFile("w.presets", R"(<wpresets><preset name="A"/><preset name="B"/></wpresets>)");
    manager.SetTarget(&named, Text("w"), nullptr, folder.Path("w.presets"));
    YPresetWindow unshown(manager);
    unshown.Actualise();
    EXPECT_EQ(named.Parents, (std::vector<YControl*>{nullptr, nullptr}));

    YControl control;
    unshown.LinkControl(&control);
    named.Parents.clear();
    unshown.Actualise();
    // The count covers linking and refreshing together, so a refresh repaints the control exactly
    // once.
    EXPECT_EQ(control.GetInvalidationCount(), 1);
    EXPECT_EQ(named.Parents, (std::vector<YControl*>{&control, &control}));
}

TEST_F(PresetWindow, EmptyDatabaseAndNamedRootStillShowRoot)
{
    // The root has a name of its own here, but its caption still reads "Root".
    folder.WriteFile("w.presets", R"(<wpresets Name="Mine"/>)");
    manager.SetTarget(&target, Text("w"), nullptr, folder.Path("w.presets"));
    YPresetWindow empty(manager);
    empty.Actualise();
    EXPECT_EQ(empty.GetRootItem().Caption.GetText().ToUtf8(), "<p singleline=1>Root <alpha value=120><i>(0)");
    EXPECT_FALSE(empty.HasNamedPresets());
}

TEST_F(PresetWindow, DuplicateNamesOfAFlatListingBecomeUniqueAndAreSaved)
{
    struct Case
    {
        const char* Presets;
        const char* Listed;
    };
    // Names are compared without case, and the first holder keeps its name. An upper-case last
    // letter moves on by one, S to T or Y to Z; after a lower-case letter or Z, " A" is added.
    // This repeats until the name is free: the third "Lead Y" tries "Lead Z", finds it taken and
    // becomes "Lead Z A". An empty name becomes X, then Y.
    const Case cases[] = {{R"(<preset name="Bass"/><preset name="Bass"/>)", "Bass,Bass A"},
                          {R"(<preset name="Lead Y"/><preset name="Lead Y"/><preset name="Lead Y"/>)", "Lead Y,Lead Z,Lead Z A"},
                          {R"(<preset name=""/><preset name=""/><preset name=""/>)", ",X,Y"},
                          {R"(<preset name="bass"/><preset name="BASS"/>)", "bass,BAST"}};
    for (const Case& c : cases)
    {
        Open(c.Presets);
        EXPECT_EQ(RowNames(), c.Listed) << c.Presets;
        // Listing the folder is enough to write the new names to the file; no separate save is
        // called.
        EXPECT_EQ(ChildNames(*FileTree()), std::string(c.Listed)) << c.Presets;
    }
}

TEST_F(PresetWindow, ARenamedPackedDuplicateIsListedByItsNewName)
{
    // A target whose captions are made from the unpacked settings, as an envelope's are.
    struct SettingsTarget : TextTarget
    {
        // Captions then come from the unpacked settings, where the packed data still holds the old
        // name. The new name must win over it.
        bool NeedsPresetSettings() override { return true; }
    } settingsTarget;
    YDataNode database(YString("wpresets"));
    for (const char* name : {"Bass", "BASS"})
        database.AddSubItem(YString("preset"))->SetAttribute(YHashedString("name"), YVariant(YString(name)));
    // Both presets have to be packed before the file is written, or the case under test would not
    // arise.
    ASSERT_EQ(NormalisePresetDatabase(database), 2);
    database.SaveToFile(folder.Path("w.presets"), false);
    const auto captions = [](const YPresetWindow& shown)
    {
        std::string texts;
        for (const YPresetListRow& row : shown.GetRows())
            texts += (texts.empty() ? "" : ",") + row.Caption.GetText().ToUtf8();
        return texts;
    };
    manager.SetTarget(&settingsTarget, Text("w"), nullptr, folder.Path("w.presets"));
    YPresetWindow first(manager);
    first.Actualise();
    EXPECT_EQ(captions(first), "Bass,BAST");
    // A second refresh finds the names unique already and must neither rename again nor fall back
    // to the old name.
    first.Actualise();
    EXPECT_EQ(captions(first), "Bass,BAST");

    // A new process reads the saved names back.
    YPresetManager later;
    later.SetTarget(&settingsTarget, Text("w"), nullptr, folder.Path("w.presets"));
    YPresetWindow reopened(later);
    reopened.Actualise();
    EXPECT_EQ(captions(reopened), "Bass,BAST");
}

TEST(PresetDatabase, AFavouriteMarkOfZeroIsDroppedWhenPacked)
{
    YDataNode database(YString("wpresets"));
    const char* marks[] = {"0", "1", "false", "true"};
    for (const char* mark : marks)
    {
        YDataNode* preset = database.AddSubItem(YString("preset"));
        preset->SetAttribute(YHashedString("name"), YVariant(YString(mark)));
        preset->SetAttribute(YHashedString("Favourite"), YVariant(YString(mark)));
    }
    database.AddSubItem(YString("preset"))->SetAttribute(YHashedString("name"), YVariant(YString("none")));
    ASSERT_EQ(NormalisePresetDatabase(database), 5);
    std::string kept;
    // Each preset adds two characters: whether it counts as a favourite, and whether the attribute
    // is still there. "0" and "false" lose the attribute and give "0-", "1" and "true" give "1+",
    // and the preset that never had a mark gives "0-".
    for (YDataNode* preset = database.GetFirstSubItem(); preset; preset = preset->GetNext())
        kept += std::string(IsFavouritePreset(*preset) ? "1" : "0") + (preset->HasAttribute(YHashedString("Favourite")) ? "+" : "-");
    EXPECT_EQ(kept, "0-1+0-1+0-");
}

TEST_F(PresetWindow, AutoOpenOrSearchListsDuplicatesUnchanged)
{
    Open(R"(<Directory Name="f"><preset name="Bass"/><preset name="Bass" info="x"/></Directory>)");
    // Opening shows the root, which has no presets of its own, so the duplicates in f have not
    // been renamed when this copy is taken.
    const std::string saved = folder.ReadFile("w.presets");
    window->SetSearchText(Text("bass"));
    window->Actualise();
    EXPECT_EQ(RowNames(), "Bass,Bass");
    // The search is cleared first, so that AutoOpen alone must keep the duplicates as they are.
    // Selecting the folder also refreshes the rows without a call to Actualise.
    window->SetSearchText(YString());
    window->AutoOpen = true;
    window->SelectFolder(&Item("f"));
    EXPECT_EQ(RowNames(), "Bass,Bass");
    EXPECT_EQ(folder.ReadFile("w.presets"), saved);
}

TEST_F(PresetWindow, ButtonStatesFollowTheSelectedFolderAndRows)
{
    Open(R"(<preset name="a"/><Directory Name="x"><Directory Name="online exchange"><preset name="o"/></Directory></Directory>
            <Directory Name="Empty"/>)");
    struct Case
    {
        const char* Item;
        bool Add, Rename, Load, Sort;
    };
    // The root cannot be renamed or deleted. The "online exchange" folder takes no new folders or
    // imports, though its presets can be loaded. Loading and sorting need rows: x holds a preset
    // only in its subfolder, so it counts as empty here.
    const Case cases[] = {{"", true, false, true, true},
                          {"online exchange", false, true, true, true},
                          {"Empty", true, true, false, false},
                          {"x", true, true, false, false}};
    for (const Case& c : cases)
    {
        window->SelectFolder(*c.Item ? &Item(c.Item) : &window->GetRootItem());
        const YPresetWindowButtons& buttons = window->GetButtons();
        EXPECT_EQ(buttons.FolderAdd, c.Add) << c.Item;
        EXPECT_EQ(buttons.FolderImport, c.Add) << c.Item;
        EXPECT_EQ(buttons.FolderRename, c.Rename) << c.Item;
        EXPECT_EQ(buttons.FolderDelete, c.Rename) << c.Item;
        EXPECT_EQ(buttons.Load, c.Load) << c.Item;
        EXPECT_EQ(buttons.PresetDelete, c.Load) << c.Item;
        EXPECT_EQ(buttons.Sort, c.Sort) << c.Item;
    }
}

TEST_F(PresetWindow, FavouritesSortingAndInformation)
{
    // A mark of "0" is no favourite; "1" and "true" are.
    Open(R"(<preset name="b" info="bee" Favourite="0"/><preset name="c"/><preset name="A" info="ay" Favourite="1"/><preset name="d" Favourite="true"/>)");
    // The filter keeps the file order, so A comes before d; sorting is a separate switch.
    window->ShowFavourite = true;
    window->Actualise();
    EXPECT_EQ(RowNames(), "A,d");
    EXPECT_TRUE(window->GetRows()[0].Favourite);
    window->ShowFavourite = false;
    window->SortView = true;
    window->Actualise();
    EXPECT_EQ(RowNames(), "A,b,c,d");
    // One digit per row in the sorted order A, b, c, d: the first and last are favourites, so the
    // marks have moved along with their presets.
    std::string hearts;
    for (const YPresetListRow& row : window->GetRows())
        hearts += row.Favourite ? '1' : '0';
    EXPECT_EQ(hearts, "1001");
    // The row number refers to the sorted view: row 1 is b, with the info "bee". In file order it
    // would be c, which has none.
    window->SetSelectedRow(1);
    EXPECT_EQ(window->GetInfoText().ToUtf8(), "bee");
}

TEST_F(PresetWindow, AddRenameAndDeleteFolders)
{
    Open(R"(<Directory Name="Keep"><preset name="k"/></Directory><Directory Name="Zap"><preset name="z"/><Directory Name="In"><preset name="i"/></Directory></Directory>)");
    window->AddFolder(Text("New folder "));
    // Adding a folder also selects it. Without going back to the root, the second folder would be
    // created inside the first.
    window->SelectFolder(&window->GetRootItem());
    window->AddFolder(Text("New folder "));
    // Folder names may repeat, unlike preset names in a listing. New items stand at the end, after
    // Zap, and not at their sorted place.
    EXPECT_EQ(ItemNames(window->GetRootItem()), "Keep,Zap,New folder ,New folder ");
    EXPECT_EQ(window->GetSelectedItem(), window->GetRootItem().Children.back().get());
    EXPECT_EQ(ChildNames(*FileTree()), "[Keep],[Zap],[New folder ],[New folder ]");

    window->SelectFolder(&Item("Zap"));
    EXPECT_EQ(window->GetDeleteFolderQuestion().ToUtf8(),
              "Are you sure you want to delete the selected folder <cred>Zap</cred> including all its presets and sub-folders?");
    // The name holds markup characters, which the question must escape so that they are shown as
    // text inside its own tags.
    window->RenameFolder(Text("<b>Zap"));
    EXPECT_NE(window->GetDeleteFolderQuestion().ToUtf8().find("<cred>&lt;b&gt;Zap</cred>"), std::string::npos);
    window->DeleteFolder();
    EXPECT_EQ(window->GetSelectedItem(), &window->GetRootItem());
    const std::unique_ptr<YDataNode> saved = FileTree();
    EXPECT_EQ(ChildNames(*saved), "[Keep],[New folder ],[New folder ]");
    // Only k is left: z went with Zap, and i with the subfolder In.
    EXPECT_EQ(saved->CountSubItemsRecursive(Text("preset")), 1);
    EXPECT_EQ(ItemNames(window->GetRootItem()), "Keep,New folder ,New folder ");
    // The root cannot be deleted.
    window->DeleteFolder();
    EXPECT_EQ(ChildNames(*FileTree()), "[Keep],[New folder ],[New folder ]");
}

TEST_F(PresetWindow, AFailingChangeReloadsTheFileAndPassesTheFailureOn)
{
    Open(R"(<Directory Name="Keep"><preset name="k"/></Directory>)");
    // A read-only folder and file: the save fails, even for a privileged user.
    ASSERT_EQ(::chmod(folder.Native("w.presets").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.Native().c_str(), 0555), 0);
    // From here on the checks use EXPECT, which carries on after a failure; a failing ASSERT would
    // leave the test before the access rights are given back.
    EXPECT_THROW(window->AddFolder(Text("Lost")), YException);
    // The folder had to be added in memory before the save could fail, so its absence here shows
    // that the tree was read again from the file.
    EXPECT_EQ(ChildNames(manager.GetPresets()), "[Keep]");
    EXPECT_EQ(ItemNames(window->GetRootItem()), "Keep");
    EXPECT_EQ(window->GetSelectedItem(), &window->GetRootItem());
    EXPECT_THROW(window->RenameFolder(Text("Lost")), YException); // the root's own name
    // AttributeOf gives "-" for a missing attribute: the root has not kept the refused name.
    EXPECT_EQ(AttributeOf(manager.GetPresets(), "Name"), "-");
    ::chmod(folder.Native().c_str(), 0755);
    ::chmod(folder.Native("w.presets").c_str(), 0644);
}

TEST_F(PresetWindow, ExportAndImportThroughTheWindow)
{
    Open(R"(<Directory Name="Pads"><preset name="Warm" info="warm pad"/><Directory Name="Soft"><preset name="Air"/></Directory></Directory><Directory Name="Other"/>)");
    window->SelectFolder(&Item("Pads"));
    window->ExportFolder(folder.Path("pads.ypresets"));
    // The folder is looked up and selected again before each operation, so the test does not rely
    // on an item or a selection surviving the one before.
    window->SelectFolder(&Item("Pads"));
    EXPECT_EQ(window->ImportFolder(folder.Path("pads.ypresets"), Text("Author: Kim"), YPresetImportChoice::Add).ToUtf8(),
              "2 new presets have been added.");
    const std::unique_ptr<YDataNode> saved = FileTree();
    YDataNode& pads = *saved->GetFirstSubItem();
    // The imported Warm is added beside the existing one, while the imported Soft is merged into
    // the Soft folder already there. The given text goes directly in front of the preset's info,
    // with no separator.
    EXPECT_EQ(ChildNames(pads), "Warm,[Soft],Warm");
    EXPECT_EQ(AttributeOf(*pads.GetLastSubItem(), "info"), "Author: Kimwarm pad");

    window->SelectFolder(&Item("Other"));
    EXPECT_EQ(window->ImportFolder(folder.Path("pads.ypresets"), YString(), YPresetImportChoice::Replace).ToUtf8(),
              "The contents have been replaced with 2 new presets.");
    window->SelectFolder(&Item("Other"));
    EXPECT_TRUE(window->ImportFolder(folder.Path("pads.ypresets"), YString(), YPresetImportChoice::Cancel).IsEmpty());
    // Pads holds four presets, Warm and Air twice each, and Other holds two. The cancelled import
    // has added none.
    EXPECT_EQ(FileTree()->CountSubItemsRecursive(Text("preset")), 6);

    // An unreadable file fails; the database is reloaded as it was saved.
    folder.WriteFile("broken.ypresets", "not a tree");
    window->SelectFolder(&Item("Other"));
    EXPECT_THROW(window->ImportFolder(folder.Path("broken.ypresets"), YString(), YPresetImportChoice::Add), YException);
    EXPECT_EQ(manager.GetPresets().CountSubItemsRecursive(Text("preset")), 6);

    TemporaryFolder none;
    YStringArray failures;
    EXPECT_EQ(window->ImportAll(none.Path(), failures).ToUtf8(), "0 new presets have been added.");
}

TEST_F(PresetWindow, DroppedPresetMovesToTheEndOfTheFolder)
{
    Open(R"(<preset name="a"/><preset name="b"/><Directory Name="f"><preset name="c"/></Directory>)");
    // The move acts on the selected row, so a has to be selected first.
    window->SetSelectedRow(0);
    window->MovePresetToFolder(&Item("f"));
    const std::unique_ptr<YDataNode> saved = FileTree();
    EXPECT_EQ(ChildNames(*saved), "b,[f]");
    EXPECT_EQ(ChildNames(*saved->GetLastSubItem()), "c,a");
}

TEST_F(PresetWindow, RestoreReloadsTheDatabase)
{
    EnvironmentOverride dataHome{"XDG_DATA_HOME", folder.Native("xdg")};
    // Folder paths are remembered once looked up. Forgetting them makes the next lookup read the
    // changed environment variable; the call at the end keeps this test's temporary path from
    // reaching later tests.
    ForgetSpecialFolders();
    const YString data = GetSpecialFolderPath(SpecialFolderUserData);
    const std::string presetPath = YFile::JoinPath(data, Text("w.presets")).ToUtf8();
    std::filesystem::create_directories(data.ToUtf8());
    // The stream is a temporary object, so the file is closed at the end of the statement and
    // complete before it is read.
    std::ofstream(presetPath) << R"(<wpresets><preset name="Backed"/></wpresets>)";
    manager.SetTarget(&target, Text("w"), nullptr, Text(presetPath));
    YPresetWindow restoring(manager);
    EXPECT_EQ(restoring.Backup(folder.Path("b.presetbackup")).ToUtf8(),
              "Backup has been successful, processed 1 preset files:\n\nw.presets");
    std::ofstream(presetPath) << R"(<wpresets><preset name="Later"/></wpresets>)";
    EXPECT_EQ(restoring.RestoreFromBackup(folder.Path("b.presetbackup")).ToUtf8(),
              "Restore has been successful, processed 1 preset files:\n\nw.presets");
    // Restoring merges instead of overwriting: the preset now in the file stays and the saved one
    // follows it. The manager had read neither change itself, so its tree must have been reloaded.
    EXPECT_EQ(ChildNames(manager.GetPresets()), "Later,Backed");
    ForgetSpecialFolders();
}

TEST(PresetFolderItems, SortIsStableForLargeArraysAndRemoveChecksTheIndex)
{
    std::vector<std::unique_ptr<YPresetFolderItem>> children;
    for (int i = 0; i < 30000; ++i)
    {
        children.push_back(std::make_unique<YPresetFolderItem>());
        // 19, the remainder of 7919, shares no factor with 100, so each run of 100 items has every
        // name from 0 to 99 once, in mixed order. That gives 300 items per name, and the largest
        // product, 237562081, fits in a 32-bit int.
        children.back()->Name = YString::FromInt((i * 7919) % 100);
        // Depth is borrowed to hold the original position, which the check for stable order
        // compares below.
        children.back()->Depth = i;
    }
    SortFolderItems(children);
    for (size_t i = 1; i < children.size(); ++i)
    {
        const int order = CompareNoCase(children[i - 1]->Name, children[i]->Name);
        ASSERT_LE(order, 0);
        if (order == 0)
        {
            ASSERT_LT(children[i - 1]->Depth, children[i]->Depth); // equal names keep their order
        }
    }
    // Valid indexes end at 29999, so the size itself is refused just as -1 is. Neither call may
    // remove anything, as the final count shows.
    EXPECT_THROW(RemoveFolderItem(children, 30000, false), YException);
    EXPECT_THROW(RemoveFolderItem(children, -1, false), YException);
    // With true the removed item is handed back to the caller, who then owns it.
    std::unique_ptr<YPresetFolderItem> kept = RemoveFolderItem(children, 0, true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(children.size(), 29999u);
}

TEST(PresetFolderItems, SubItemsByNameGatherFoldersBeforePresets)
{
    YDataNode folder;
    ReadTree(folder, R"(<d><preset name="1"/><Directory Name="a"/><preset name="2"/><Directory Name="b"/></d>)");
    SortSubItemsByName(folder);
    EXPECT_EQ(ChildNames(folder), "[a],[b],1,2");
    // Sorting relinks the items, and the preset now last must end the chain; a leftover link would
    // send a walk over the items astray.
    EXPECT_EQ(folder.GetLastSubItem()->GetNext(), nullptr);
}
}

namespace
{
TEST_F(PresetWindow, ImportAllMergesEveryFileByCategoryAndSkipsBrokenOnes)
{
    Open(R"(<Directory Name="Target"><Directory Name="Drums"><preset name="Old"/></Directory></Directory>)");
    folder.WriteFile("in/one.ypresets", R"(<Directory Name="x"><Directory Name="Drum Loops"><preset name="Kick"/></Directory></Directory>)");
    folder.WriteFile("in/deeper/two.ypresets", R"(<Directory Name="y"><Directory Name="Synth Pads"><preset name="Air"/></Directory><preset name="Loose"/></Directory>)");
    folder.WriteFile("in/three.ypresets", "broken");
    folder.WriteFile("in/skipped.txt", R"(<Directory Name="z"><preset name="No"/></Directory>)");
    window->SelectFolder(&Item("Target"));
    YStringArray failures;
    // Kick, Air and Loose are counted. The search goes into subfolders, the .txt file is passed
    // over without counting as a failure, and the broken file is the single failure.
    EXPECT_EQ(window->ImportAll(folder.Path("in"), failures).ToUtf8(), "3 new presets have been added.");
    EXPECT_EQ(failures.GetCount(), 1);
    const std::unique_ptr<YDataNode> saved = FileTree();
    YDataNode& target = *saved->GetFirstSubItem();
    // "Drum Loops" goes into the existing Drums folder, and "Synth Pads" into a new folder named
    // Pad. Loose has no category folder and lands in the selected folder itself.
    EXPECT_EQ(ChildNames(target), "[Drums],Loose,[Pad]");
    EXPECT_EQ(ChildNames(*target.GetFirstSubItem()), "Old,Kick");
}

TEST_F(PresetWindow, AuthorsOfTheSelectedFolder)
{
    // The preset outside f has an author too, but it must not appear. Within f, b has no author
    // line and counts as undefined.
    Open(R"(<Directory Name="f"><preset name="a" info="Author: Kim"/><preset name="b"/></Directory><preset name="c" info="Author: Out"/>)");
    window->SelectFolder(&Item("f"));
    EXPECT_EQ(window->ShowAuthors().ToUtf8(), "Total: 2\nUndefined: 1\n\nKim: 1");
}
}
