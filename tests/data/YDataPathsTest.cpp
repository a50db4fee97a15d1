/*
 * Tests how special folders, user data paths and private temporary files are resolved, inside a
 * throwaway folder tree instead of the real home folder. The fixture saves three environment
 * variables, points them below a new root and removes the tree afterwards. Tests then ask for a
 * path, compare it with one built from that root, and check which folders or files the request has
 * created. Where the environment changes after folders may have been looked up,
 * ForgetSpecialFolders follows, so that old results are not used again.
 */
#include "core/YException.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YFileStream.h"
#include "data/YModule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
// Points every data root at a fresh folder of its own and restores the environment.
class YDataPathsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ydatapaths-XXXXXX";
        root = mkdtemp(pattern);
        for (const char* name : {"XDG_DATA_HOME", "YLIB_COMMON_DATA_HOME", "HOME"})
        {
            const char* value = std::getenv(name);
            // The value is copied into a string because the pointer from getenv may no longer hold
            // once setenv changes the variable.
            saved.emplace_back(name, value ? value : "");
        }
        setenv("XDG_DATA_HOME", (root + "/user").c_str(), 1);
        setenv("YLIB_COMMON_DATA_HOME", (root + "/common").c_str(), 1);
        setenv("HOME", (root + "/home").c_str(), 1);
        // The vendor name becomes a folder below the user and the common data root; the documents
        // and profile folders do not contain it.
        SetDataVendorName(YString::Literal("Tollerwick"));
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved)
            setenv(name.c_str(), value.c_str(), 1);
        // Comes after the variables are restored, so that a later lookup starts from the restored
        // values.
        ForgetSpecialFolders();
        std::filesystem::remove_all(root);
    }
    // The argument is appended to the root as it stands, so it has to begin with a slash.
    YString Path(const std::string& relative) const { return YString::FromUtf8((root + relative).c_str()); }
    static void WriteFile(const YString& path, const char* text)
    {
        YFile::CreatePath(YFile::GetParentPath(path));
        // WriteNew also replaces an existing file, which the test that overwrites its copied
        // configuration relies on.
        YFileStream file(path, YFileStream::WriteNew);
        file.WriteText(YString::FromUtf8(text));
        file.Close();
    }

    std::string root;
    std::vector<std::pair<std::string, std::string>> saved;
};
} // namespace

TEST_F(YDataPathsTest, RootsFollowTheEnvironmentAndTheVendor)
{
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolderUserData), Path("/user/Tollerwick"));
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolderCommonData), Path("/common/Tollerwick"));
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolderCommonLibrary), Path("/common/Tollerwick/LIB"));
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolderDocuments), Path("/home/Documents"));
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolderCommonDocuments), Path("/home/Documents"));
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolderUserProfile), Path("/home"));
    // SpecialFolderCount is no folder, and asking for it gives an empty path instead of an error.
    EXPECT_TRUE(GetSpecialFolderPath(SpecialFolderCount).IsEmpty());
    // Asking for these paths creates nothing. The temporary folder below is the exception: its
    // request creates it.
    EXPECT_FALSE(YFile::Exists(Path("/user")));

    const YString temp = GetSpecialFolderPath(SpecialFolderUserTemp);
    EXPECT_EQ(temp, Path("/user/Tollerwick/!temp"));
    EXPECT_TRUE(YFile::IsDirectory(temp));
    EXPECT_EQ(GetSpecialFolderPath(SpecialFolderUserTemp), temp);
}

TEST_F(YDataPathsTest, UnknownRootNeverBecomesARelativePath)
{
    setenv("HOME", "", 1);
    unsetenv("XDG_DATA_HOME");
    ForgetSpecialFolders();
    // With HOME empty, the home folder may still come from the account database. The root is then
    // known and the case cannot be tested.
    if (!GetSpecialFolderPath(SpecialFolderUserData).IsEmpty())
        GTEST_SKIP() << "the account database names a home folder";
    // Without this rule, an empty root joined with "Presets" would name a folder relative to the
    // current directory or directly below "/".
    EXPECT_TRUE(YModule::GetDataPath_User(YString::Literal("Presets"), false).IsEmpty());
    EXPECT_TRUE(YModule::GetDataPath_File_User(YString::Literal("a.xml"), true).IsEmpty());
    EXPECT_TRUE(GetSpecialFolderPath(SpecialFolderUserTemp).IsEmpty());
    EXPECT_TRUE(GetPrivateTempFilePath(YString::Literal("dump.xml")).IsEmpty());
    // The name is checked even when there is no root: a bad one throws, while a good one gives an
    // empty path.
    EXPECT_THROW(GetPrivateTempFilePath(YString::Literal("../dump.xml")), YException);
}

TEST_F(YDataPathsTest, PrivateTempFilesLieInTheCreatedTempFolder)
{
    EXPECT_FALSE(YFile::Exists(Path("/user")));
    EXPECT_EQ(GetPrivateTempFilePath(YString::Literal("ControlStructure_Dlg.xml")),
              Path("/user/Tollerwick/!temp/ControlStructure_Dlg.xml"));
    EXPECT_TRUE(YFile::IsDirectory(Path("/user/Tollerwick/!temp")));
    // Only the folder is created; the file is left to the caller.
    EXPECT_FALSE(YFile::Exists(Path("/user/Tollerwick/!temp/ControlStructure_Dlg.xml")));

    // A name from a control identifier never leads outside the folder.
    for (const char* name : {"../GlobalConfiguration.xml", "/etc/passwd", "a/../../b", "", "a\\..\\..\\b", "a\tb\x01"})
    {
        // The names cover parent steps, an absolute path, an empty name, backslashes and control
        // characters. A backslash is an ordinary file name character on POSIX systems, yet it is
        // refused too.
        SCOPED_TRACE(name);
        try
        {
            const YString path = GetPrivateTempFilePath(YString(name));
            // ADD_FAILURE lets the loop go on to the remaining names, where FAIL would leave the
            // test.
            ADD_FAILURE() << "taken as " << path.ToUtf8();
        }
        catch (const YException& e)
        {
            EXPECT_EQ(e.GetCode(), YErrorInvalidArgument);
        }
    }
}

TEST_F(YDataPathsTest, UserFolderFallsBackToTheMachineWideOneOnlyWhenAsked)
{
    // The order of the three requests matters. No user folder exists yet, so true gives the common
    // one and creates it. The call with false creates the user folder, and from then on true finds
    // that one first.
    const YString global = YModule::GetDataPath_User(YString::Literal("Styles"), true);
    EXPECT_EQ(global, Path("/common/Tollerwick/Styles"));
    EXPECT_TRUE(YFile::IsDirectory(global));
    EXPECT_FALSE(YFile::Exists(Path("/user/Tollerwick/Styles")));

    const YString user = YModule::GetDataPath_User(YString::Literal("Styles"), false);
    EXPECT_EQ(user, Path("/user/Tollerwick/Styles"));
    EXPECT_TRUE(YFile::IsDirectory(user));
    EXPECT_EQ(YModule::GetDataPath_User(YString::Literal("Styles"), true), user);
}

TEST_F(YDataPathsTest, MissingUserFileIsCopiedFromTheMachineWideRootOnce)
{
    WriteFile(Path("/common/Tollerwick/config.xml"), "global");
    WriteFile(Path("/common/Tollerwick/Presets/Bass/one.preset"), "one");

    // With false the path is only worked out and nothing is copied.
    EXPECT_EQ(YModule::GetDataPath_File_User(YString::Literal("config.xml"), false), Path("/user/Tollerwick/config.xml"));
    EXPECT_FALSE(YFile::Exists(Path("/user/Tollerwick/config.xml")));

    const YString copied = YModule::GetDataPath_File_User(YString::Literal("config.xml"), true);
    EXPECT_EQ(YFile::GetFileSize(copied), 6);
    // The sizes tell the versions apart: "global" has 6 bytes and "mine!!!" has 7, so a second
    // copy would bring the size back to 6.
    WriteFile(copied, "mine!!!");
    YModule::GetDataPath_File_User(YString::Literal("config.xml"), true);
    EXPECT_EQ(YFile::GetFileSize(copied), 7); // not copied again

    // A folder is copied with its subfolders, down to the 3 bytes of one.preset.
    YModule::GetDataPath_File_User(YString::Literal("Presets"), true);
    EXPECT_EQ(YFile::GetFileSize(Path("/user/Tollerwick/Presets/Bass/one.preset")), 3);

    // Missing in both roots: nothing is created, the path still comes back.
    const YString none = YModule::GetDataPath_File_User(YString::Literal("none.xml"), true);
    EXPECT_EQ(none, Path("/user/Tollerwick/none.xml"));
    EXPECT_FALSE(YFile::Exists(none));
}
