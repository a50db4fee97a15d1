/*
 * Checks how YFile and YFileFinder list, walk and delete folder trees, mostly on small trees built
 * in a temporary folder. Results are turned into plain string vectors and compared whole, so order
 * counts as much as content. Filters, dot names, symbolic links, missing paths and the top level
 * each have their own cases. Where a failure is meant to stay quiet, a SystemExceptionRecorder
 * shows that the log still received it.
 */
#include "data/YFile.h"

#include "core/YException.h"
#include "core/YStringArray.h"
#include "support/FileTestSupport.h"
#include "data/YFileFinder.h"
#include "data/YFileTypeGroup.h"
#include "support/SystemExceptionRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Texts(const YStringArray& list)
{
    std::vector<std::string> texts;
    for (const YString& text : list)
        texts.push_back(Utf8(text));
    return texts;
}

// Runs GetFileList into a fresh list. Names come back relative to base, or absolute when base is
// empty. The filter chooses files, and directoryFilter the folders that are listed and entered.
std::vector<std::string> ListOf(bool directories, bool files, const YString& base, const YString& path, bool recurse,
                                const YPathFilter* filter = nullptr, const YPathFilter* directoryFilter = nullptr)
{
    YStringArray list;
    YFile::GetFileList(directories, files, base, path, recurse, list, filter, directoryFilter);
    return Texts(list);
}

// Accepts every path except one.
class AllBut : public YPathFilter
{
public:
    explicit AllBut(YString rejected_) : rejected(rejected_) {}
    // Compares the whole path. The walk passes full paths even when the listed names are relative
    // to a base, so the rejected path must be a full one too.
    bool Accept(const YString& path) const override { return !(path == rejected); }

private:
    YString rejected;
};

using Strings = std::vector<std::string>;
} // namespace

TEST(YFileLists, DotNamesAreSkippedByRule)
{
    TemporaryFolder folder;
    // Writing a file inside turns each name into a folder. A leading dot alone does not decide:
    // .git is listed, while .a and ..b are not.
    for (const char* name : {".git", ".a", "..b", "visible"})
        folder.WriteFile(std::string(name) + "/x", "x");
    EXPECT_EQ(ListOf(true, false, folder.Path(), folder.Path(), false), (Strings{".git", "visible"}));
}

TEST(YFileLists, ListsAreSortedInNaturalOrderWithEarlierEntries)
{
    TemporaryFolder folder;
    for (const char* name : {"Preset 10.preset", "preset 9.preset", "b.txt"})
        folder.WriteFile(name, "x");
    folder.MakeFolder("A folder");

    YStringArray list;
    // GetFileList adds to what the list already holds and sorts everything together, so this entry
    // ends up third.
    list.Add(YString("c earlier"));
    YFile::GetFileList(true, true, folder.Path(), folder.Path(), false, list, nullptr, nullptr);
    // Letter case is ignored and digits compare as numbers, so 9 comes before 10. Plain byte order
    // would put "Preset 10" first, as "P" sorts before "p" and "1" before "9".
    EXPECT_EQ(Texts(list), (Strings{"A folder", "b.txt", "c earlier", "preset 9.preset", "Preset 10.preset"}));

    EXPECT_EQ(ListOf(true, false, YString(), folder.Path(), false), (Strings{folder.Native("A folder")}));
    EXPECT_EQ(ListOf(false, true, folder.Path(), folder.Path(), false, &YFileTypeGroup::TextFiles()),
              (Strings{"b.txt"}));
}

TEST(YFileLists, RelativeToABaseAndRecursive)
{
    TemporaryFolder folder;
    folder.WriteFile("b/x", "x");
    folder.WriteFile("b/c/y", "y");
    folder.WriteFile("top", "t");

    // The name is relative to the base, not to the listed folder: "b/x", not "x".
    EXPECT_EQ(ListOf(false, true, folder.Path(), folder.Path("b"), false), (Strings{"b/x"}));
    // Folders are entered even when they are not wanted in the list themselves.
    EXPECT_EQ(ListOf(false, true, folder.Path(), folder.Path(), true), (Strings{"b/c/y", "b/x", "top"}));
    EXPECT_EQ(ListOf(true, true, folder.Path(), folder.Path(), true), (Strings{"b", "b/c", "b/c/y", "b/x", "top"}));
    // A directory filter that rejects a folder keeps its whole subtree out.
    const AllBut notC(folder.Path("b/c"));
    EXPECT_EQ(ListOf(true, true, folder.Path(), folder.Path(), true, nullptr, &notC), (Strings{"b", "b/c", "b/x", "top"}));
}

TEST(YFileLists, SingleFilesAndMissingPaths)
{
    TemporaryFolder folder;
    folder.WriteFile("song.wav", "x");
    // A path that names a file lists that file alone, provided files are asked for and the filter
    // accepts it.
    EXPECT_EQ(ListOf(false, true, YString(), folder.Path("song.wav"), false), (Strings{folder.Native("song.wav")}));
    EXPECT_EQ(ListOf(false, true, YString(), folder.Path("song.wav"), false, &YFileTypeGroup::ImageFiles()), Strings{});
    EXPECT_EQ(ListOf(false, false, YString(), folder.Path("song.wav"), false), Strings{});
    // A missing path gives an empty list, not an exception.
    EXPECT_EQ(ListOf(true, true, YString(), folder.Path("missing"), true), Strings{});
}

TEST(YFileLists, RecursionNeverFollowsALinkBackUp)
{
    TemporaryFolder folder;
    folder.WriteFile("a/x", "x");
    // The link leads back to the folder that holds "a". Following it would repeat a/loop/a/loop
    // and so on, so it is listed but not entered.
    std::filesystem::create_directory_symlink(folder.Native(), folder.Native("a/loop"));
    EXPECT_EQ(ListOf(true, true, folder.Path(), folder.Path(), true), (Strings{"a", "a/loop", "a/x"}));
}

TEST(YFileLists, UnreadableFolderEndsItsLevelQuietly)
{
    TemporaryFolder folder;
    folder.WriteFile("x", "x");
    SystemExceptionRecorder recorder;
    YStringArray list;
    // The finder throws for this path, as the check below shows, but here the exception ends in
    // the log and the caller just gets an empty list.
    YFile::GetFileListRecursed(true, true, folder.Path("missing"), YString(), true, list, nullptr, nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(recorder.GetTexts().size(), 1u); // only the log hears of it
    EXPECT_THROW(YFileFinder(folder.Path("missing"), true, true, nullptr), YException);
    try
    {
        // A path that exists but is no folder has to fail as well, with a message that names it.
        YFileFinder finder(folder.Path("x"), true, true, nullptr);
        ADD_FAILURE() << "a file was walked as a folder";
    }
    catch (const YException& e)
    {
        EXPECT_EQ(Utf8(e.GetMessage()).rfind("Could not access path \"" + folder.Native("x") + "\" to get file list.", 0),
                  0u);
    }
}

TEST(YFileLists, TopLevelGivesTheRootThenTheUserFolders)
{
    TemporaryFolder home;
    home.MakeFolder("Schreibtisch");
    home.MakeFolder("Documents");
    // Only the desktop is configured here, with $HOME to be expanded. Documents has no entry and
    // is still found under its plain name.
    home.WriteFile("config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    // Both variables must point into the temporary home before the finder is built, or the result
    // would depend on the account that runs the test.
    EnvironmentOverride homeOverride("HOME", home.Native());
    EnvironmentOverride configOverride("XDG_CONFIG_HOME", home.Native("config"));

    YFileFinder finder(YString(), true, true, nullptr);
    YFileFinder::Entry entry;
    Strings names;
    while (finder.Next(entry))
    {
        names.push_back(Utf8(entry.name));
        EXPECT_TRUE(entry.isDirectory);
        // The name has already been added, so size 1 means the root: not special, priority 0. The
        // entries after it are special, with priority 1.
        EXPECT_EQ(entry.isSpecialFolder, names.size() > 1);
        EXPECT_EQ(entry.priority, names.size() > 1 ? 1 : 0);
    }
    // No downloads folder exists, so none is shown.
    EXPECT_EQ(names, (Strings{"/", home.Native(), home.Native("Schreibtisch"), home.Native("Documents")}));

    // The top level consists of folders, so asking for files alone yields nothing.
    YFileFinder filesOnly(YString(), false, true, nullptr);
    EXPECT_FALSE(filesOnly.Next(entry));

    YStringArray drives;
    YFile::GetDrives(drives);
    EXPECT_EQ(Texts(drives), Strings{"/"});
}

TEST(YFileLists, FindDataSetsOnlyTheDirectoryFlag)
{
    YFileFinder::Entry entry;
    entry.name = YString("kept");
    YFindData data;
    data.attributes = 0x10 | 0x02 | 0x01; // directory, hidden, read-only
    EXPECT_TRUE(entry.SetFromFindData(data));
    EXPECT_TRUE(entry.isDirectory);
    // The 0x10 bit is missing, so the result turns false although other bits are set. The name
    // must survive both calls.
    data.attributes = 0x06;
    EXPECT_FALSE(entry.SetFromFindData(data));
    EXPECT_EQ(Utf8(entry.name), "kept");
}

TEST(YFileLists, HiddenEntriesOfFolderTrees)
{
    // At the top level and directly below the root a dot name counts as visible, while below /home
    // it is hidden.
    EXPECT_FALSE(YFile::IsHiddenEntry(YString(), YString(".hidden")));
    EXPECT_FALSE(YFile::IsHiddenEntry(YString("/"), YString(".hidden")));
    EXPECT_TRUE(YFile::IsHiddenEntry(YString("/home"), YString(".cache")));
    // An empty name counts as hidden too.
    EXPECT_TRUE(YFile::IsHiddenEntry(YString("/home"), YString()));
    EXPECT_FALSE(YFile::IsHiddenEntry(YString("/home"), YString("music")));
}

namespace
{
// Callback for ForEachEntry. The user pointer must be a Strings, as the cast is unchecked. The "
// dir" suffix lets one vector check both order and kind.
void Record(const YString& path, void* user, bool isDirectory)
{
    static_cast<Strings*>(user)->push_back(Utf8(path) + (isDirectory ? " dir" : ""));
}
} // namespace

TEST(YFileLists, ForEachEntryReportsFoldersAfterTheirContents)
{
    TemporaryFolder folder;
    folder.WriteFile("t/a/x", "x");
    Strings seen;
    YFile::ForEachEntry(folder.Path("t"), Record, &seen, false);
    // Contents come before their folder, so a callback that deletes would find each folder already
    // empty.
    EXPECT_EQ(seen, (Strings{folder.Native("t/a/x"), folder.Native("t/a") + " dir", folder.Native("t") + " dir"}));
    seen.clear();
    // With true as the last argument the starting folder itself is left out, and "t/a" becomes the
    // last entry.
    YFile::ForEachEntry(folder.Path("t"), Record, &seen, true);
    EXPECT_EQ(seen.back(), folder.Native("t/a") + " dir");
    seen.clear();
    YFile::ForEachEntry(folder.Path("t/a/x"), Record, &seen, false);
    EXPECT_EQ(seen, (Strings{folder.Native("t/a/x")}));
}

TEST(YFileLists, DeleteTreeDeletesEverythingBelowAndNothingOutside)
{
    TemporaryFolder folder;
    folder.WriteFile("tree/a/b/x", "x");
    folder.WriteFile("tree/y", "y");
    // Names with leading dots, which folder lists leave out, are deleted too.
    for (const char* name : {"tree/.a", "tree/..b/z", "tree/a/.hidden/w", "tree/a/b/...", "tree/.x/.y"})
        folder.WriteFile(name, "d");
    folder.WriteFile("outside/keep", "keep");
    // Both links lead out of the tree. Following this one would delete outside/keep, so links must
    // be removed as links.
    std::filesystem::create_directory_symlink(folder.Native("outside"), folder.Native("tree/a/link"));
    std::filesystem::create_symlink(folder.Native("outside/keep"), folder.Native("tree/filelink"));

    YFile::DeleteTree(folder.Path("tree"));
    // A folder can be removed only when it is empty, so its absence proves that the dot names are
    // gone too.
    EXPECT_FALSE(folder.Has("tree"));
    EXPECT_EQ(folder.ReadFile("outside/keep"), "keep");

    // A link given as the tree itself is removed alone.
    std::filesystem::create_directory_symlink(folder.Native("outside"), folder.Native("toplink"));
    YFile::DeleteTree(folder.Path("toplink"));
    EXPECT_FALSE(folder.Has("toplink"));
    EXPECT_EQ(folder.ReadFile("outside/keep"), "keep");

    folder.WriteFile("single", "s");
    YFile::DeleteTree(folder.Path("single"));
    EXPECT_FALSE(folder.Has("single"));
}

TEST(YFileLists, DeleteTreeRefusesTheTopLevelAndTheRoot)
{
    // "/." and "/tmp/.." also name the root, so comparing the text with "/" is not enough. The
    // message repeats the path as it was given.
    for (const char* path : {"", "/", "//", "/.", "/tmp/.."})
    {
        try
        {
            YFile::DeleteTree(YString(path));
            ADD_FAILURE() << "accepted " << path;
        }
        catch (const YException& e)
        {
            EXPECT_EQ(Utf8(e.GetMessage()), std::string("Could not delete tree \"") + path + "\".");
            EXPECT_EQ(e.GetCode(), YErrorInvalidArgument);
        }
    }
}
