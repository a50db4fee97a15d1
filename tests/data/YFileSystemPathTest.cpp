// A path whose UTF-8 form holds a 0 byte reaches the system cut short at it: ".../a.xml"
// for ".../a.xml" U+0000 ".presets". Every file operation refuses such a path.
#include "data/YFile.h"

#include "core/YException.h"
#include "core/YStringArray.h"
#include "data/YFileFinder.h"
#include "data/YFileStream.h"
#include "data/YMemoryMappedFileStream.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace
{
// Gives each test a fresh small tree: a file, a folder with a file in it and an empty folder. The
// names are chosen so that a path cut at its zero names something that exists or could be made. An
// operation that overlooked the zero would therefore change the tree or succeed.
struct ZeroInPath : ::testing::Test
{
    TemporaryFolder folder;

    void SetUp() override
    {
        folder.WriteFile("existing.xml", "kept");
        folder.WriteFile("folder/inside", "kept too");
        folder.MakeFolder("empty");
    }
    // The folder's path to before, then U+0000 and after.
    YString Cut(const std::string& before, const std::string& after) const
    {
        // The zero is added as a char, since appending the literal "\0" would add nothing. The
        // explicit length below then carries it into the YString, where a search for the
        // terminator would stop short.
        const std::string path = folder.Native(before) + '\0' + after;
        return YString::FromUtf8(path.data(), int32_t(path.size()));
    }
    // Every entry below the folder with its contents.
    std::map<std::string, std::string> Contents() const
    {
        std::map<std::string, std::string> entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Native()))
        {
            // Removes the folder's own path and the slash after it, so "/tmp/t/folder/inside"
            // becomes "folder/inside" for the folder "/tmp/t".
            const std::string relative = entry.path().string().substr(folder.Native().size() + 1);
            // Folders get a marker in place of contents, so an empty folder that appears or
            // vanishes changes the map as well.
            entries[relative] = entry.is_regular_file() ? folder.ReadFile(relative) : "<folder>";
        }
        return entries;
    }
};
} // namespace

TEST_F(ZeroInPath, EveryFileOperationRefusesItAndTouchesNothing)
{
    const YString cutFile = Cut("existing.xml", ".presets");
    const YString cutFolder = Cut("folder", "");
    const YString fresh = Cut("fresh.xml", ".presets");
    const YString plain = folder.Path("existing.xml");
    // Operations with two paths come twice, with the zero once in the source and once in the
    // target, while the other path is valid. A refusal can then only be due to the path under
    // test.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"write a new file", [&] { YFileStream(fresh, YFileStream::WriteNew).Close(); }},
        {"replace a file", [&] { YFileStream(cutFile, YFileStream::WriteNew).Close(); }},
        {"read a file", [&] { YFileStream(cutFile, YFileStream::ReadExisting); }},
        {"map a file", [&] { YMemoryMappedFileStream().Open(cutFile); }},
        {"create a folder", [&] { YFile::CreateDirectory(fresh); }},
        {"create a path", [&] { YFile::CreatePath(Cut("new/deeper", "/x")); }},
        {"delete a file", [&] { YFile::DeleteFile(cutFile); }},
        {"remove a folder", [&] { YFile::RemoveDirectory(Cut("empty", "")); }},
        {"delete a tree", [&] { YFile::DeleteTree(cutFolder); }},
        {"rename from", [&] { YFile::RenameFile(cutFile, folder.Path("renamed")); }},
        {"rename to", [&] { YFile::RenameFile(plain, fresh); }},
        {"copy from", [&] { YFile::CopyFile(cutFile, folder.Path("copied")); }},
        {"copy to", [&] { YFile::CopyFile(plain, fresh); }},
        {"file times", [&] { YFile::GetFileTimes(cutFile, nullptr, nullptr, nullptr); }},
        {"list a folder", [&] { YFileFinder(cutFolder, true, true, nullptr); }},
    };
    // The snapshot is compared after each operation, not once at the end, so a failure names the
    // operation that changed the tree.
    const auto before = Contents();
    for (const auto& [name, operation] : operations)
    {
        try
        {
            operation();
            // Reached only when the operation did not throw.
            ADD_FAILURE() << name << ": accepted";
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetCode(), YErrorInvalidArgument) << name;
            EXPECT_NE(e.GetMessage().ToUtf8().find("holds a zero character"), std::string::npos)
                << name << ": " << e.GetMessage().ToUtf8();
        }
        EXPECT_EQ(Contents(), before) << name;
    }
}

TEST_F(ZeroInPath, TheMessageShowsThePathWholeWithTheZeroVisible)
{
    try
    {
        YFile::DeleteFile(Cut("existing.xml", ".presets"));
        FAIL() << "accepted";
    }
    catch (const YException& e)
    {
        // The zero is shown as the visible character U+2400, and the text behind it is kept. A
        // message cut at the zero would name existing.xml, a file that does exist.
        EXPECT_EQ(e.GetMessage().ToUtf8(), "The path \"" + folder.Native("existing.xml") +
                                               "\u2400.presets\" holds a zero character; no file can have that name.");
    }
}

// Queries do not throw on such a path. They answer as if nothing were there, although the part
// before the zero names a real file or folder: the size is -1, not the 4 bytes of "kept".
TEST_F(ZeroInPath, QuestionsAnswerAsForAMissingFile)
{
    const YString cutFile = Cut("existing.xml", ".presets");
    const YString cutFolder = Cut("folder", "");
    EXPECT_FALSE(YFile::Exists(cutFile));
    EXPECT_FALSE(YFile::IsFile(cutFile));
    EXPECT_FALSE(YFile::IsDirectory(cutFolder));
    EXPECT_FALSE(YFile::IsDirectoryOnVolume(cutFolder));
    EXPECT_EQ(YFile::GetFileSize(cutFile), -1);
    YStringArray list;
    // The folder in front of the zero holds a file, so an empty list shows that the cut path was
    // not searched.
    YFile::GetFileList(false, true, YString(), cutFolder, true, list, nullptr, nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    // The path without the zero is the same file as before.
    EXPECT_TRUE(YFile::IsFile(folder.Path("existing.xml")));
}
