/*
 * Drives a directory tree's create, rename, delete, location and favourite commands against real
 * folders, then checks both the tree and the disk. The fixture points the home, configuration and
 * data folders into a temporary folder before a tree is made. A test queues names in typed and
 * buttons in pressed, calls a command handler directly, and reads from prompts and shown what was
 * asked or reported. Create, rename and delete act on the current item, so the selection made
 * beforehand decides which folder is touched. The last tests turn to row order, events, stored
 * state and creation from a description element.
 */
#include "dialogs/YDirectoryTree.h"

#include "controls/YContextMenu.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "gui/YControlFactory.h"

#include "controls/TreeTestSupport.h"
#include "dialogs/FileWindowFixture.h"
#include "support/ChildProcess.h"
#include "support/FileTestSupport.h"
#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Rows = std::vector<std::string>;

// Looks at direct children only and gives null when none matches, which the tests also use to show
// that a button is absent.
YControl* ChildNamed(const YControl& parent, const YString& identifier)
{
    for (YControl* child : parent.GetChildren())
        if (child->GetIdentifier() == identifier)
            return child;
    return nullptr;
}

// A home folder of its own (with Desktop, Documents and Downloads) and a user data folder,
// a folder "work" with Music/Bass and Samples, and a directory tree in the file window.
struct DirectoryCommands : FileWindowFixture
{
    DirectoryCommands()
        : home("HOME", folder.Native("home")), config("XDG_CONFIG_HOME", folder.Native("config")),
          data("XDG_DATA_HOME", folder.Native("data"))
    {
        for (const char* name : {"home/Desktop", "home/Documents", "home/Downloads", "data", "work/Music/Bass",
                                 "work/Samples"})
            folder.MakeFolder(name);
        SetDataVendorName(YString::Literal("Tollerwick"));
        // Has to follow the environment overrides and the making of the folders, so that special
        // folders looked up from here on are the test's own.
        ForgetSpecialFolders();
    }
    // Folders found under the test's environment must not be carried into the next test, which has
    // another temporary folder.
    ~DirectoryCommands() override { ForgetSpecialFolders(); }
    void SetUp() override
    {
        // The base goes first because the next line uses its owner.
        FileWindowFixture::SetUp();
        owner->SetStyle(&look);
    }
    // Points tree at the newest tree, and Select works on that one. A test that makes a second
    // tree must therefore not use Select for the first any more.
    YDirectoryTree& Make(const YString& root)
    {
        tree = &Add<YDirectoryTree>(YRect{10, 10, 209, 169}, "Tree", root, false);
        return *tree;
    }
    // Returns whatever is current after the selection, so a caller that relies on an exact match
    // has to check the result.
    YDirectoryTreeItem* Select(const std::string& relative)
    {
        tree->SelectPath(folder.Path(relative), false);
        return tree->GetCurrent();
    }
    // Calls the handler as a button would, with the tree as the sender, so a test need not create
    // the buttons first.
    static void Press(void (YDirectoryTree::*command)(YControlPointArgs&), YDirectoryTree& tree)
    {
        YControlPointArgs args;
        args.Control = &tree;
        (tree.*command)(args);
    }

    // Must stay above the overrides: members are built in the order of declaration, and the
    // constructor calls folder.Native to initialise them. Destruction runs the other way, so the
    // folder also outlives them.
    TemporaryFolder folder;
    EnvironmentOverride home;
    EnvironmentOverride config;
    EnvironmentOverride data;
    TreeTestStyle look;
    YDirectoryTree* tree = nullptr;
};
} // namespace

// Below the empty root the file system's root comes first, then the home, desktop,
// documents and downloads folders by their full paths, shown by their last part; paths
// below them are found through those items.
TEST_F(DirectoryCommands, EmptyRootShowsTheDrivesThenTheUsersFolders)
{
    YDirectoryTree& tree = Make(YString());
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "/", "home", "Desktop", "Documents", "Downloads"}));
    // Row 0 is the root item itself, so a row's number is one above its child index: "home" is row
    // 2 and child 1.
    EXPECT_EQ(tree.GetRoot()->GetChild(1)->GetPath(), folder.Path("home"));
    EXPECT_EQ(tree.GetRoot()->GetChild(4)->GetPath(), folder.Path("home/Downloads"));

    folder.MakeFolder("home/Documents/Presets/Bass");
    tree.SelectPath(folder.Path("home/Documents/Presets/Bass"), false);
    ASSERT_NE(tree.GetCurrent(), nullptr);
    EXPECT_EQ(tree.GetCurrent()->GetPath(), folder.Path("home/Documents/Presets/Bass"));
    // The same folder can also be reached through "/", so this tells the two ways apart: up from
    // Bass comes Presets, then Documents, which is child 3.
    EXPECT_EQ(tree.GetCurrent()->GetParent()->GetParent(), tree.GetRoot()->GetChild(3)) << "through Documents";
    // With an empty root there is nothing to take off the front, so the relative path is the full
    // one.
    EXPECT_EQ(tree.GetCurrent()->GetRelativePath(), folder.Path("home/Documents/Presets/Bass"));

    tree.SelectPath(folder.Path("work/Samples"), false);
    EXPECT_EQ(tree.GetSelectedPath(), folder.Path("work/Samples")) << "through the drive /";

    tree.CreateButtons(nullptr, false);
    // One empty path for the top level plus the four user's folders. Drives and Favourites have
    // buttons but no entry here, as they open menus.
    EXPECT_EQ(tree.GetQuickPaths().GetCount(), 5);
    EXPECT_EQ(tree.GetQuickPaths()[0], YString());
    EXPECT_EQ(tree.GetQuickPaths()[1], folder.Path("home"));
    EXPECT_EQ(tree.GetQuickPaths()[4], folder.Path("home/Downloads"));
    for (const char* identifier : {"create", "rename", "delete", "Root", "Home", "Desktop", "Documents", "Downloads",
                                   "Drives", "Favourites"})
        EXPECT_NE(ChildNamed(tree, YString(identifier)), nullptr) << identifier;
}

TEST_F(DirectoryCommands, TreeWithARootGetsOnlyTheFolderCommands)
{
    YDirectoryTree& tree = Make(folder.Path("work"));
    tree.CreateButtons(nullptr, true);
    EXPECT_NE(ChildNamed(tree, YString("create")), nullptr);
    // Home and Drives would move the tree to another root, so a tree with a root of its own has
    // neither.
    EXPECT_EQ(ChildNamed(tree, YString("Home")), nullptr);
    EXPECT_EQ(ChildNamed(tree, YString("Drives")), nullptr);
    EXPECT_EQ(tree.GetQuickPaths().GetCount(), 0);
}

TEST_F(DirectoryCommands, CreateMakesTheFolderRereadsAndSelectsIt)
{
    YDirectoryTree& tree = Make(folder.Path("work"));
    // Spaces around a typed name are dropped, so the folder is called "Takes".
    typed = {"  Takes  "};
    Press(&YDirectoryTree::OnCreateDirectory, tree);
    EXPECT_TRUE(folder.Has("work/Takes")) << "nothing selected: in the root";
    EXPECT_EQ(prompts, (Rows{"Enter new directory name"}));
    EXPECT_EQ(tree.GetSelectedPath(), folder.Path("work/Takes"));

    Select("work/Music");
    typed = {"Guitar"};
    Press(&YDirectoryTree::OnCreateDirectory, tree);
    EXPECT_TRUE(folder.Has("work/Music/Guitar"));
    EXPECT_EQ(tree.GetSelectedPath(), folder.Path("work/Music/Guitar"));
    EXPECT_TRUE(shown.empty());

    // Paths longer than 260 characters are no limit.
    const std::string longName(200, 'n');
    // Each new folder becomes the current one, so the second lands inside the first. Two names of
    // 200 letters and the slash between them make 401 characters, which is why the length below
    // must exceed 400.
    typed = {longName};
    Press(&YDirectoryTree::OnCreateDirectory, tree);
    typed = {longName};
    Press(&YDirectoryTree::OnCreateDirectory, tree);
    EXPECT_TRUE(folder.Has("work/Music/Guitar/" + longName + "/" + longName));
    EXPECT_GT(tree.GetSelectedPath().GetLength(), 400);
    EXPECT_TRUE(shown.empty());

    // A blank name rereads and selects the parent; cancel does nothing.
    Select("work/Music");
    typed = {"   "};
    Press(&YDirectoryTree::OnCreateDirectory, tree);
    EXPECT_EQ(tree.GetSelectedPath(), folder.Path("work/Music"));
    // The blank name has been used up, so this prompt finds no answer queued and counts as
    // cancelled.
    Press(&YDirectoryTree::OnCreateDirectory, tree);
    EXPECT_TRUE(shown.empty());
}

// Names that would leave the folder are refused with a message, and below the top level
// of the computer nothing is created relative to the working folder.
TEST_F(DirectoryCommands, TypedNamesNeverLeaveTheFolder)
{
    YDirectoryTree& tree = Make(folder.Path("work"));
    Select("work/Music");
    // The backslash is refused as well, although a POSIX file name may contain one.
    for (const char* name : {"../escaped", "a/b", "..", "a\\b"})
    {
        shown.clear();
        typed = {name};
        Press(&YDirectoryTree::OnCreateDirectory, tree);
        EXPECT_EQ(shown.size(), 1u) << name;
        typed = {name};
        Press(&YDirectoryTree::OnRenameDirectory, tree);
        // The list is cleared once per name, so the refused rename brings the count from one to
        // two.
        EXPECT_EQ(shown.size(), 2u) << name;
    }
    // "../escaped" leads to work/escaped when taken from Music and to escaped when taken from the
    // root, so both places are checked.
    EXPECT_FALSE(folder.Has("escaped"));
    EXPECT_FALSE(folder.Has("work/escaped"));
    EXPECT_TRUE(folder.Has("work/Music"));

    const std::filesystem::path workingFolder = std::filesystem::current_path();
    // The top level has an empty path, so a bare "Stray" joined to it would be resolved against
    // the working folder. Moving that into the test's own folder makes such a stray visible.
    std::filesystem::current_path(folder.Native("work/Samples"));
    YDirectoryTree& top = Make(YString());
    shown.clear();
    typed = {"Stray"};
    Press(&YDirectoryTree::OnCreateDirectory, top);
    // The working folder belongs to the whole process, so it is put back before the checks.
    std::filesystem::current_path(workingFolder);
    EXPECT_FALSE(folder.Has("work/Samples/Stray"));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DirectoryCommands, RenameKeepsThePlaceAndReportsFailures)
{
    YDirectoryTree& tree = Make(folder.Path("work"));
    Select("work/Music/Bass");
    typed = {"Low End"};
    Press(&YDirectoryTree::OnRenameDirectory, tree);
    EXPECT_EQ(prompts, (Rows{"Rename directory \"Bass\" to"}));
    // Only the last part of the path changes, the space inside the name is kept, and the renamed
    // item stays current.
    EXPECT_TRUE(folder.Has("work/Music/Low End"));
    EXPECT_EQ(tree.GetCurrent()->GetName(), YString("Low End"));
    EXPECT_EQ(tree.GetSelectedPath(), folder.Path("work/Music/Low End"));

    // An existing name: the rename error, the tree as it was.
    Select("work/Samples");
    // Music exists and still holds "Low End", so the rename has to fail, and the item must keep
    // its old name along with its folder.
    typed = {"Music"};
    Press(&YDirectoryTree::OnRenameDirectory, tree);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("Could not rename"), std::string::npos) << shown[0].text;
    EXPECT_EQ(tree.GetCurrent()->GetName(), YString("Samples"));
    EXPECT_TRUE(folder.Has("work/Samples"));

    // The user's folders are never renamed: their names are full paths.
    YDirectoryTree& top = Make(YString());
    top.SelectPath(folder.Path("home/Desktop"), false);
    typed = {"Elsewhere"};
    Press(&YDirectoryTree::OnRenameDirectory, top);
    EXPECT_TRUE(folder.Has("home/Desktop"));
    EXPECT_EQ(top.GetCurrent()->GetPath(), folder.Path("home/Desktop"));
}

TEST_F(DirectoryCommands, DeleteAsksThenRemovesEverythingBelowWithoutFollowingLinks)
{
    folder.WriteFile("work/Music/Bass/take.wav", "x");
    folder.WriteFile("outside/keep.txt", "x");
    // The link sits inside the folder to be deleted and points outside the tree's root. keep.txt
    // survives only if the link itself is removed and not what it leads to.
    std::filesystem::create_directory_symlink(folder.Native("outside"), folder.Native("work/Music/Bass/link"));
    YDirectoryTree& tree = Make(folder.Path("work"));
    Select("work/Music/Bass");

    pressed = {No};
    Press(&YDirectoryTree::OnDeleteDirectory, tree);
    EXPECT_TRUE(folder.Has("work/Music/Bass"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Are you sure you want to delete directory<p><p singleline=1><cred>Bass</cred><p><p>"
                             "and all subdirectories?");
    EXPECT_EQ(shown[0].caption, "Question");
    EXPECT_EQ(shown[0].defaultButton, No);
    EXPECT_TRUE(shown[0].ownedByFileWindow) << "the question stands above the file window";

    shown.clear();
    // No answer is queued this time, so the question gets its default button, which is No.
    Press(&YDirectoryTree::OnDeleteDirectory, tree);
    EXPECT_TRUE(folder.Has("work/Music/Bass")) << "Yes is not the default";

    pressed = {Yes};
    Press(&YDirectoryTree::OnDeleteDirectory, tree);
    EXPECT_FALSE(folder.Has("work/Music/Bass"));
    EXPECT_TRUE(folder.Has("outside/keep.txt"));
    // Bass was the only folder in Music, so the selection can only go up to the parent.
    EXPECT_EQ(tree.GetSelectedPath(), folder.Path("work/Music")) << "the parent, no sibling above";
    EXPECT_EQ(tree.GetCurrent()->GetChildCount(), 0);
}

// Names go into the question's mark-up escaped.
TEST_F(DirectoryCommands, DeleteQuestionEscapesTheName)
{
    folder.MakeFolder("work/<b>&co");
    YDirectoryTree& tree = Make(folder.Path("work"));
    Select("work/<b>&co");
    pressed = {No};
    Press(&YDirectoryTree::OnDeleteDirectory, tree);
    ASSERT_EQ(shown.size(), 1u);
    // Unescaped, "<b>" would be read as a tag and the question would show another name than the
    // folder's. "<b>&co" has to arrive as "&lt;b&gt;&amp;co".
    EXPECT_NE(shown[0].text.find("&lt;b&gt;&amp;co"), std::string::npos) << shown[0].text;
}

// The root, the file system's root, the user's folders and folders holding them are
// refused before any question.
TEST_F(DirectoryCommands, DeleteRefusesTheRootDrivesAndUsersFolders)
{
    YDirectoryTree& tree = Make(folder.Path("work"));
    tree.SelectNode(tree.GetRoot(), false);
    // Yes stands ready, so a question that was asked after all would be confirmed and the folder
    // would be gone.
    pressed = {Yes};
    Press(&YDirectoryTree::OnDeleteDirectory, tree);
    EXPECT_TRUE(folder.Has("work/Music"));
    EXPECT_NE(tree.GetRoot(), nullptr);

    YDirectoryTree& top = Make(YString());
    struct Case
    {
        const char* what;
        YDirectoryTreeItem* item;
    };
    // Children are listed on demand, so the listing is requested before child 0 is taken.
    top.GetRoot()->EnsureChildren();
    YDirectoryTreeItem* drive = top.GetRoot()->GetChild(0);
    drive->EnsureChildren();
    std::vector<Case> cases = {{"the top level", top.GetRoot()}, {"/", drive}};
    // Starts at 1 because child 0 is the drive, which is already in the list.
    for (int32_t i = 1; i < top.GetRoot()->GetChildCount(); ++i)
        cases.push_back({"a user's folder", top.GetRoot()->GetChild(i)});
    // The temporary folder is no user's folder itself, but deleting it would take the home folder
    // and the three inside it along.
    top.SelectPath(folder.Path(""), false);
    cases.push_back({"a folder holding the home folder", top.GetCurrent()});
    for (const Case& test : cases)
    {
        shown.clear();
        // Two confirmations are queued, so even a second question would be answered with Yes.
        // Exactly one box holding the refusal shows that it came in place of the question.
        pressed = {Yes, Yes};
        top.SelectNode(test.item, false);
        Press(&YDirectoryTree::OnDeleteDirectory, top);
        ASSERT_EQ(shown.size(), 1u) << test.what;
        EXPECT_NE(shown[0].text.find("cannot be deleted"), std::string::npos) << test.what << ": " << shown[0].text;
    }
    for (const char* name : {"home/Desktop", "home/Documents", "home/Downloads", "work/Music"})
        EXPECT_TRUE(folder.Has(name)) << name;
}

TEST_F(DirectoryCommands, QuickLocationsAndDrivesSetTheRoot)
{
    YDirectoryTree& tree = Make(YString());
    tree.CreateButtons(nullptr, false);
    YControlPointArgs args;
    args.Control = ChildNamed(tree, YString("Documents"));
    // The handler tells the locations apart by the sending button, so the args must name that
    // button and not the tree.
    tree.OnQuickLocation(args);
    EXPECT_EQ(tree.GetRootPath(), folder.Path("home/Documents"));
    EXPECT_EQ(tree.GetRootCaption().GetText(), folder.Path("home/Documents"));
    args.Control = ChildNamed(tree, YString("Root"));
    tree.OnQuickLocation(args);
    EXPECT_EQ(tree.GetRootPath(), YString());
    EXPECT_EQ(tree.GetRootCaption().GetText(), YString("Root"));

    // Fills the menu paths that OnDriveChosen indexes, so it has to run before a drive is chosen.
    Press(&YDirectoryTree::OnDrives, tree);
    ASSERT_EQ(tree.GetMenuPaths().GetCount(), 1);
    EXPECT_EQ(tree.GetMenuPaths()[0], YString("/"));
    // A negative index stands for a menu closed without a choice and must leave the root alone.
    tree.OnDriveChosen(-1);
    EXPECT_EQ(tree.GetRootPath(), YString()) << "dismissed";
    tree.OnDriveChosen(0);
    EXPECT_EQ(tree.GetRootPath(), YString("/"));
}

// Favourites: added once (case-insensitively), listed sorted, chosen, removed; a file that
// cannot be read is never overwritten.
TEST_F(DirectoryCommands, FavouritesRoundTrip)
{
    YDirectoryTree& tree = Make(YString());
    // Made up of the overridden data folder, the vendor name set by the fixture and the file's own
    // name.
    const std::string file = folder.Native("data/Tollerwick/FavouritePaths.xml");
    EXPECT_EQ(YDirectoryTree::GetFavouritesPath(), YString::FromUtf8(file.c_str()));

    tree.SelectPath(folder.Path("work/Samples"), false);
    Press(&YDirectoryTree::OnFavourites, tree);
    // No file exists yet, which counts as an empty list and not as an error.
    EXPECT_EQ(tree.GetMenuPaths().GetCount(), 0);
    // The same handler takes either an index into the menu's paths or one of the two commands. The
    // fixture made only "data", so this first add also has to create the vendor folder.
    tree.OnFavouriteChosen(YDirectoryTree::AddFavouriteCommand);
    tree.SelectPath(folder.Path("work/Music"), false);
    tree.OnFavouriteChosen(YDirectoryTree::AddFavouriteCommand);
    EXPECT_NE(folder.ReadFile("data/Tollerwick/FavouritePaths.xml").find("<FavouritePaths>"), std::string::npos);

    Press(&YDirectoryTree::OnFavourites, tree);
    ASSERT_EQ(tree.GetMenuPaths().GetCount(), 2);
    // Samples was added first, yet Music is at index 0, so index 1 further down means Samples.
    EXPECT_EQ(tree.GetMenuPaths()[0], folder.Path("work/Music")) << "sorted";
    ASSERT_NE(tree.GetPopup(), nullptr);
    EXPECT_EQ(tree.GetPopup()->GetItemCount(), 5) << "two favourites, a separator, add and remove";
    EXPECT_TRUE(shown.empty());
    // Music is still selected and already listed, so this must bring a message and no second
    // entry.
    tree.OnFavouriteChosen(YDirectoryTree::AddFavouriteCommand);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("already is in the Favourites"), std::string::npos);

    // Choosing a favourite shows the top level with it selected.
    tree.SelectNode(nullptr, false);
    tree.OnFavouriteChosen(1);
    EXPECT_EQ(tree.GetRootPath(), YString());
    EXPECT_EQ(tree.GetSelectedPath(), folder.Path("work/Samples"));

    // Removes the selected path, here Samples. The menu is opened again afterwards because its
    // paths are filled at that moment.
    tree.OnFavouriteChosen(YDirectoryTree::RemoveFavouriteCommand);
    Press(&YDirectoryTree::OnFavourites, tree);
    ASSERT_EQ(tree.GetMenuPaths().GetCount(), 1);
    EXPECT_EQ(tree.GetMenuPaths()[0], folder.Path("work/Music"));
    shown.clear();
    // Samples is still selected but no longer listed, so there is nothing to remove and a message
    // says so.
    tree.OnFavouriteChosen(YDirectoryTree::RemoveFavouriteCommand);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("is not present in the Favourites"), std::string::npos);

    // A favourite that went: "No" keeps it, "Yes" (the default) drops it.
    std::filesystem::remove_all(folder.Native("work/Music"));
    shown.clear();
    pressed = {No};
    // Index 0 is Music, from the last time the menu was opened.
    tree.OnFavouriteChosen(0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Directory '" + folder.Native("work/Music") +
                                 "' doesn't exist. Do you want to remove it from the favourites?");
    EXPECT_EQ(shown[0].defaultButton, Yes);
    EXPECT_TRUE(shown[0].ownedByFileWindow);
    EXPECT_NE(folder.ReadFile("data/Tollerwick/FavouritePaths.xml").find("work/Music"), std::string::npos);
    // With nothing queued the default Yes is taken. The menu was not opened again, so index 0
    // still means Music.
    tree.OnFavouriteChosen(0);
    EXPECT_EQ(folder.ReadFile("data/Tollerwick/FavouritePaths.xml").find("work/Music"), std::string::npos);

    // A damaged file is neither listed from nor replaced.
    folder.WriteFile("data/Tollerwick/FavouritePaths.xml", "<FavouritePaths><Path>/x</Wrong>");
    Press(&YDirectoryTree::OnFavourites, tree);
    EXPECT_EQ(tree.GetMenuPaths().GetCount(), 0);
    shown.clear();
    tree.OnFavouriteChosen(YDirectoryTree::AddFavouriteCommand);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(folder.ReadFile("data/Tollerwick/FavouritePaths.xml"), "<FavouritePaths><Path>/x</Wrong>");
}

// A favourites file that reports no size and never ends (a link to /proc/self/pagemap) is
// refused before more than a favourites file may hold is read, in a process of its own
// that is killed beyond its memory; it is neither listed from nor replaced.
TEST_F(DirectoryCommands, AFavouritesFileThatNeverEndsIsReadNoFurtherThanItsBound)
{
    YDirectoryTree& tree = Make(YString());
    const std::string file = folder.Native("data/Tollerwick/FavouritePaths.xml");
    MakeEndlessFile(file);
    tree.SelectPath(folder.Path("work/Samples"), false);
    constexpr int64_t bound = 1 << 20; // the most a favourites file holds
    // Both commands run in the child, so changes to the tree stay there and only the returned text
    // comes back; an empty text means success. The cap is 4 times 1 MiB plus 4 MiB, or 8 MiB.
    const ChildOutcome outcome = RunApart(
        [&] {
            Press(&YDirectoryTree::OnFavourites, tree);
            std::string failed = tree.GetMenuPaths().GetCount() == 0 ? "" : "listed\n";
            tree.OnFavouriteChosen(YDirectoryTree::AddFavouriteCommand);
            // A rewritten favourites file would take the link's place, so its still being a link
            // shows that adding left it alone.
            return failed + (KindAt(file) == "link" ? "" : "replaced\n");
        },
        4 * bound + (4 << 20));
    EXPECT_TRUE(outcome.ended) << (outcome.overCap ? "over its memory" : "not ended in time");
    EXPECT_LE(outcome.peak, 4 * bound + (4 << 20));
    EXPECT_EQ(outcome.report, "");
}

// A ".dirsettings" priority of -1 lists the folder first; its font is taken.
TEST_F(DirectoryCommands, FolderSettingsOrderAndFontTheRows)
{
    // By name Music comes before Samples, so the order below is due to the priority. The root
    // element's name does not matter: "S" serves here as "Settings" does elsewhere.
    folder.WriteFile("work/Samples/.dirsettings", "<?xml version=\"1.0\"?><S priority=\"-1\" font=\"Bold\"/>");
    // Added without Make, which leaves out the last argument that is true here.
    YDirectoryTree& tree = Add<YDirectoryTree>(YRect{10, 10, 209, 169}, "Tree", folder.Path("work"), false, true);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Samples", "Music"}));
    EXPECT_EQ(tree.GetRowNode(1)->GetFontIndex(), 1);
    EXPECT_EQ(tree.GetRowNode(1)->GetContent().Get()->fontNumber, 1);
    // Music has no settings file, so it keeps -1, the mark of no font of its own.
    EXPECT_EQ(tree.GetRowNode(2)->GetFontIndex(), -1);
    EXPECT_GE(tree.GetRowHeight(), 18);
}

namespace
{
// Writes down the tree's change and select events in order.
struct TreeEvents : YEventSubscriber
{
    explicit TreeEvents(YDirectoryTree& tree)
    {
        tree.OnChange.Subscribe(this, &TreeEvents::Changed);
        tree.OnSelect.Subscribe(this, &TreeEvents::Selected);
    }
    void Changed(YControlEventArgs& /*args*/) { seen.push_back("change"); }
    void Selected(YControlEventArgs& /*args*/) { seen.push_back("select"); }
    std::vector<std::string> seen;
};
} // namespace

// A removed folder hands the selection to the row above it: the previous sibling's last
// open descendant, else the parent.
TEST_F(DirectoryCommands, RemovedSelectionMovesToTheRowAbove)
{
    folder.MakeFolder("work/Music/Bass/Takes");
    YDirectoryTree& tree = Make(folder.Path("work"));
    YDirectoryTreeItem* takes = Select("work/Music/Bass/Takes");
    ASSERT_NE(takes, nullptr);
    // Select makes Samples current and then hands it over for removal. The row above is Takes,
    // since Music and Bass were opened to reach it, so the selection goes there and not to Music.
    tree.RemoveItem(Select("work/Samples"), false);
    EXPECT_EQ(tree.GetCurrent(), takes);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Music", "Bass", "Takes"}));
    // The selected Takes goes together with its ancestor Music. No sibling comes before Music, so
    // the selection falls to the root.
    tree.RemoveItem(tree.FindItem(YString("Music"), false), false);
    EXPECT_EQ(tree.GetCurrent(), tree.GetRoot());
    EXPECT_EQ(RowTexts(tree), (Rows{"Root"}));
}

TEST_F(DirectoryCommands, SetRootPostsChangeThenSelect)
{
    YDirectoryTree& tree = Make(folder.Path("work"));
    TreeEvents events(tree);
    // Selecting with false posts no events, so the two entries expected below both come from
    // SetRoot.
    Select("work/Music");
    tree.SetRoot(folder.Path("work/Music"), true, false);
    // The events are queued and not sent within the call, so they must be run before the list is
    // read.
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"change", "select"}));
    EXPECT_EQ(tree.GetCurrent(), tree.GetRoot()) << "the first row of the new root";
    // Unlike a quick location, this call leaves the caption as "Root" and does not show the path.
    EXPECT_EQ(tree.GetRootCaption().GetText(), YString("Root"));
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Bass"}));
    // With false a missing last part means no result, while true settles for the deepest item
    // found. The second call also shows that "bass" matches "Bass".
    EXPECT_EQ(tree.FindItem(YString("Bass/Nothing"), false), nullptr);
    EXPECT_EQ(tree.FindItem(YString("bass/Nothing"), true)->GetName(), YString("Bass"));
}

// Loading a state starts from a fresh listing of the root folder.
TEST_F(DirectoryCommands, LoadStateRereadsTheRoot)
{
    YDirectoryTree& tree = Make(folder.Path("work"));
    Select("work/Music/Bass");
    YDataNode state;
    ASSERT_TRUE(tree.StoreState(state));
    // Made after the state was stored, so its row below can only come from reading the disk again.
    folder.MakeFolder("work/Added");
    // Without this the old selection could pass for the restored one. Bass showing as a row also
    // proves that Music was opened again.
    tree.SelectNode(nullptr, false);
    tree.LoadState(state);
    EXPECT_EQ(tree.GetSelectedPath(), folder.Path("work/Music/Bass"));
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "Added", "Music", "Bass", "Samples"}));
}

TEST_F(DirectoryCommands, DescriptionElementMakesATreeOverTheTopLevel)
{
    YElementCreator* creator = YControlFactory::Get().FindCreator(YString("directorytree"));
    ASSERT_NE(creator, nullptr);
    const auto description = ParseXml("<directorytree showroot=\"0\"/>");
    creator->Create(*owner, *description, false);
    // The creator adds the new control to the owner as its last child, which is where it is picked
    // up.
    auto* tree = dynamic_cast<YDirectoryTree*>(owner->GetChild(owner->GetChildCount() - 1));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetRootPath(), YString());
    EXPECT_FALSE(tree->ShowsRoot());
    // The description sets nothing but showroot, so these two and the empty root path are what an
    // element gets by default.
    EXPECT_TRUE(tree->GetRoot()->ReadsInfo());
    EXPECT_FALSE(tree->GetRoot()->ListsFiles());
}
