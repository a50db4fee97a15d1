/*
 * Checks YFile's operations on single files and folders against the real file system: queries,
 * sizes, times, creating, deleting, renaming and copying. A test prepares its state in a temporary
 * folder, acts through YFile and then looks at what is left on disk, including the files that had
 * to stay untouched. Expected failures run through FailureOf, which turns the exception into its
 * text. StartsWith then compares only the fixed beginning, because the system's explanation after
 * it can be worded differently.
 */
#include "data/YFile.h"

#include "core/YDateTime.h"
#include "core/YException.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Runs the action and returns the message of the YException it throws (code 0 checked).
template <typename Action>
std::string FailureOf(Action action)
{
    try
    {
        action();
    }
    catch (const YException& e)
    {
        EXPECT_EQ(e.GetCode(), YErrorGeneral);
        return Utf8(e.GetMessage());
    }
    // Reached only when the action returned normally. The empty text then fails the caller's
    // comparison as well.
    ADD_FAILURE() << "no exception";
    return {};
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // compare() limits the count to the text's length, so a text shorter than the prefix is simply
    // unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}
} // namespace

TEST(YFileOperations, TestsOfWhatAPathNames)
{
    TemporaryFolder folder;
    folder.WriteFile("file.txt", "x");
    folder.MakeFolder("sub");
    // The queries follow links, so this one must answer exactly like the folder it points to.
    std::filesystem::create_symlink(folder.Native("sub"), folder.Native("link"));

    struct Case
    {
        YString path;
        bool exists, isFile, isDirectory;
    };
    const Case cases[] = {
        {YString(), true, false, true}, // the top level
        {YString("/"), true, false, true},
        {folder.Path("file.txt"), true, true, false},
        {folder.Path("sub"), true, false, true},
        {folder.Path("link"), true, false, true},
        {folder.Path("missing"), false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(YFile::Exists(c.path), c.exists) << Utf8(c.path);
        EXPECT_EQ(YFile::IsFile(c.path), c.isFile) << Utf8(c.path);
        EXPECT_EQ(YFile::IsDirectory(c.path), c.isDirectory) << Utf8(c.path);
        // Must agree with IsDirectory in every row, the top level included.
        EXPECT_EQ(YFile::IsDirectoryOnVolume(c.path), c.isDirectory) << Utf8(c.path);
    }
}

TEST(YFileOperations, FileSizeOrMinusOne)
{
    TemporaryFolder folder;
    folder.WriteFile("empty", "");
    folder.WriteFile("five", "12345");
    // 0 is the size of a real, empty file, which is why -1 stands for "no size": a missing path, a
    // folder or a pipe.
    EXPECT_EQ(YFile::GetFileSize(folder.Path("empty")), 0);
    EXPECT_EQ(YFile::GetFileSize(folder.Path("five")), 5);
    EXPECT_EQ(YFile::GetFileSize(folder.Path("missing")), -1);
    EXPECT_EQ(YFile::GetFileSize(folder.Path()), -1);
    // Opening a pipe for reading normally waits for a writer, so a size query that opened it would
    // hang the test.
    ASSERT_EQ(::mkfifo(folder.Native("pipe").c_str(), 0600), 0);
    EXPECT_EQ(YFile::GetFileSize(folder.Path("pipe")), -1); // never opened, so never blocks
}

TEST(YFileOperations, FileTimesOfAPipeDoNotWaitForAWriter)
{
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo(folder.Native("pipe").c_str(), 0600), 0);
    YDateTime lastWrite;
    // A deliberately wrong year: the check below passes only if the call really filled in the
    // output.
    lastWrite.year = 1;
    YFile::GetFileTimes(folder.Path("pipe"), nullptr, &lastWrite, nullptr);
    EXPECT_GE(lastWrite.year, 2020);
}

TEST(YFileOperations, FileTimesAreUtcCalendarFields)
{
    TemporaryFolder folder;
    folder.WriteFile("f", "x");
    // 2021-03-04 05:06:07 UTC as last write, 2020-01-02 03:04:05 UTC as last access.
    const timespec times[2] = {{1577934245, 500000000}, {1614834367, 0}};
    // utimensat takes the access time first and the modification time second.
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.Native("f").c_str(), times, 0), 0);

    YDateTime creation, lastWrite, lastAccess;
    YFile::GetFileTimes(folder.Path("f"), &creation, &lastWrite, &lastAccess);
    EXPECT_EQ(Utf8(lastWrite.ToText()), "2021-03-04 05:06:07");
    EXPECT_EQ(Utf8(lastAccess.ToText()), "2020-01-02 03:04:05");
    // The access time was set to half a second past the full second, which would be 500000
    // microseconds. The fields keep whole seconds only.
    EXPECT_EQ(lastAccess.microseconds, 0);
    // utimensat cannot set a creation time, so only a lower bound can be checked.
    EXPECT_GE(creation.year, 2020);
    EXPECT_EQ(lastAccess.Compare(lastWrite), -1);
    EXPECT_EQ(lastWrite.Compare(lastAccess), 1);
    EXPECT_EQ(lastWrite.Compare(lastWrite), 0);

    YFile::GetFileTimes(folder.Path("f"), nullptr, &lastWrite, nullptr); // outputs are optional

    const std::string missing = FailureOf([&] { YFile::GetFileTimes(folder.Path("missing"), nullptr, &lastWrite, nullptr); });
    // The two spaces after "of" are part of the message and have to match.
    EXPECT_TRUE(StartsWith(missing, "Cannot retrieve file time of  \"" + folder.Native("missing") + "\". ")) << missing;
    // A folder is refused just like a missing file, although the system does keep times for it.
    const std::string directory = FailureOf([&] { YFile::GetFileTimes(folder.Path(), nullptr, &lastWrite, nullptr); });
    EXPECT_TRUE(StartsWith(directory, "Cannot retrieve file time of  \"")) << directory;
}

TEST(YFileOperations, CreatePathMakesEveryMissingFolder)
{
    TemporaryFolder folder;
    YFile::CreatePath(folder.Path("a/b/c"));
    EXPECT_TRUE(YFile::IsDirectory(folder.Path("a/b/c")));
    YFile::CreatePath(folder.Path("a/b/c")); // already there: nothing happens
    // CreateDirectory accepts an existing folder without complaint as well.
    YFile::CreateDirectory(folder.Path("a"));

    folder.WriteFile("file", "x");
    const std::string message = FailureOf([&] { YFile::CreatePath(folder.Path("file/x/y")); });
    // The message names the step that failed, "file", and not the whole requested path.
    EXPECT_TRUE(StartsWith(message, "Could not create path \"" + folder.Native("file") + "\". ")) << message;
    EXPECT_FALSE(folder.Has("file/x"));
}

TEST(YFileOperations, DeleteFileKeepsNothingButLeavesLinkTargetsAlone)
{
    TemporaryFolder folder;
    folder.WriteFile("target", "keep");
    std::filesystem::create_symlink(folder.Native("target"), folder.Native("link"));
    YFile::DeleteFile(folder.Path("link"));
    EXPECT_FALSE(folder.Has("link"));
    EXPECT_EQ(folder.ReadFile("target"), "keep");

    // The link is gone by now, so the same call has to fail this time.
    const std::string message = FailureOf([&] { YFile::DeleteFile(folder.Path("link")); });
    EXPECT_TRUE(StartsWith(message, "Could not delete file \"" + folder.Native("link") + "\". ")) << message;

    // Write protection is never stripped: the file's mode is what it was.
    folder.WriteFile("readonly", "x");
    ::chmod(folder.Native("readonly").c_str(), 0444);
    // On POSIX systems deleting needs write permission on the folder, not on the file, so mode
    // 0444 is no obstacle and need not be changed first.
    YFile::DeleteFile(folder.Path("readonly"));
    EXPECT_FALSE(folder.Has("readonly"));
}

TEST(YFileOperations, RemoveDirectoryNeedsAnEmptyFolder)
{
    TemporaryFolder folder;
    folder.WriteFile("full/x", "x");
    // A folder with contents is refused, not emptied. Removing contents as well is the job of
    // DeleteTree.
    const std::string message = FailureOf([&] { YFile::RemoveDirectory(folder.Path("full")); });
    EXPECT_TRUE(StartsWith(message, "Could not remove directory \"" + folder.Native("full") + "\". ")) << message;
    folder.MakeFolder("empty");
    YFile::RemoveDirectory(folder.Path("empty"));
    EXPECT_FALSE(folder.Has("empty"));
}

TEST(YFileOperations, RenameFileNeverReplacesAnotherFile)
{
    TemporaryFolder folder;
    folder.WriteFile("a", "first");
    folder.WriteFile("b", "second");

    YFile::RenameFile(folder.Path("a"), folder.Path("a")); // same name: nothing, no failure
    // The system's plain rename replaces an existing target silently, so the refusal has to come
    // from YFile. The contents of "b" are checked afterwards for that reason.
    const std::string message = FailureOf([&] { YFile::RenameFile(folder.Path("a"), folder.Path("b")); });
    EXPECT_TRUE(StartsWith(message, "Could not rename file \"" + folder.Native("a") + "\" to \"" + folder.Native("b") +
                                        "\". "))
        << message;
    EXPECT_EQ(folder.ReadFile("b"), "second");

    YFile::RenameFile(folder.Path("a"), folder.Path("c"));
    EXPECT_EQ(folder.ReadFile("c"), "first");
    EXPECT_FALSE(folder.Has("a"));
    // A change of letter case alone goes to the system.
    YFile::RenameFile(folder.Path("c"), folder.Path("C"));
    EXPECT_EQ(folder.ReadFile("C"), "first");
}

TEST(YFileOperations, CopyFileCopiesEveryByte)
{
    TemporaryFolder folder;
    std::string exact(65536, 'x');
    // A different last byte shows whether the very end of the data arrived.
    exact[65535] = 'y';
    // The lengths are 0, 3, 65536, 65537 and 200000: nothing, a little, a power of two, one byte
    // more, and several times that. A loop that copies in blocks is most likely to lose or repeat
    // bytes at such edges.
    const std::string sizes[] = {"", "abc", exact, exact + "z", std::string(200000, 'q')};
    int index = 0;
    for (const std::string& contents : sizes)
    {
        // The counter gives each round its own names, so no copy meets a file from an earlier
        // round.
        const std::string name = "source" + std::to_string(index++);
        folder.WriteFile(name, contents);
        YFile::CopyFile(folder.Path(name), folder.Path(name + ".copy"));
        EXPECT_EQ(folder.ReadFile(name + ".copy"), contents) << contents.size();
    }
}

TEST(YFileOperations, CopyFileOntoItselfIsRefusedAndHarmless)
{
    TemporaryFolder folder;
    folder.WriteFile("song.wav", "precious");
    std::filesystem::create_symlink(folder.Native("song.wav"), folder.Native("alias.wav"));
    // The same name, a link to it, and a doubled slash. Comparing path texts would miss the last
    // two, and opening the destination for writing would then empty the source before it was read.
    const YString spellings[] = {folder.Path("song.wav"), folder.Path("alias.wav"),
                                 YString::FromUtf8((folder.Native() + "//song.wav").c_str())};
    for (const YString& destination : spellings)
    {
        const std::string message = FailureOf([&] { YFile::CopyFile(folder.Path("song.wav"), destination); });
        // Compared in full, because no system explanation follows. The message names the source,
        // whichever spelling the destination had.
        EXPECT_EQ(message, "Could not copy file \"" + folder.Native("song.wav") + "\" onto itself.");
        EXPECT_EQ(folder.ReadFile("song.wav"), "precious");
    }
}

TEST(YFileOperations, CopyFileFromAMissingSourceCreatesNothing)
{
    TemporaryFolder folder;
    EXPECT_THROW(YFile::CopyFile(folder.Path("missing"), folder.Path("copy")), YException);
    // The source has to be opened before the destination is created, or a failed copy would leave
    // an empty file behind.
    EXPECT_FALSE(folder.Has("copy"));
}
