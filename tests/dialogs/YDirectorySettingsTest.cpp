/*
 * Checks how directory settings are taken from a data node and from a folder's ".dirsettings"
 * file, in both XML and YBX form. The table test hands nodes straight to Read, while the fixture
 * tests write a file into a temporary folder and go through ReadFolder. Log messages land in one
 * vector shared by the whole file, which the fixture empties before each of its tests so that
 * counts start at zero.
 */
#include "dialogs/YDirectorySettings.h"

#include "core/YEntryGuard.h"
#include "data/YDataNode.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> logged;
void Record(const YString& text) { logged.push_back(text.ToUtf8()); }

struct LoggedTest : ::testing::Test
{
    LoggedTest()
    {
        logged.clear();
        SetSystemExceptionLogger(&Record);
    }
    ~LoggedTest() override { SetSystemExceptionLogger(nullptr); }
    TemporaryFolder folder;
};
} // namespace

// "font" by name in any case (unknown or empty: 0), "priority" as an integer held to int8,
// in text (XML) and numeric (YBX) attributes alike.
TEST(YDirectorySettings, ReadsFontAndPriority)
{
    struct Case
    {
        const char* font;
        YVariant priority;
        int32_t fontIndex;
        int32_t priorityValue;
    } cases[] = {
        {"BOLD", YVariant(YString("-1")), 1, -1},
        {"large4", YVariant(int32_t(-1)), 7, -1},
        {"Italic", YVariant(int32_t(300)), 2, 127},
        {"heavy", YVariant(int64_t(-100000)), 0, -128},
        {"", YVariant(YString("5")), 0, 5},
    };
    // Out-of-range priorities stop at the nearest limit and do not wrap: 300 gives 127, where a
    // plain cut to eight bits would give 44, and -100000 gives -128.
    for (const Case& test : cases)
    {
        YDataNode root;
        root.SetAttribute(YHashedString("font"), YVariant(YString(test.font)));
        root.SetAttribute(YHashedString("priority"), test.priority);
        YDirectorySettings settings;
        settings.Read(root);
        EXPECT_EQ(settings.fontIndex, test.fontIndex) << test.font;
        EXPECT_EQ(settings.priority, test.priorityValue) << test.font;
    }
}

TEST_F(LoggedTest, FolderFileIsReadWhenSoundAndLoggedWhenDamagedOrTooLarge)
{
    YDirectorySettings settings;
    EXPECT_FALSE(settings.ReadFolder(folder.Path())) << "no file";

    folder.WriteFile(".dirsettings", "<?xml version=\"1.0\"?><Settings font=\"small\" priority=\"-3\"/>");
    ASSERT_TRUE(settings.ReadFolder(folder.Path()));
    EXPECT_EQ(settings.fontIndex, 3);
    EXPECT_EQ(settings.priority, -3);
    EXPECT_TRUE(logged.empty());

    YDirectorySettings damaged;
    folder.WriteFile(".dirsettings", "<Settings font=");
    EXPECT_FALSE(damaged.ReadFolder(folder.Path()));
    // -1 means that no font was read, which differs from 0 for an unknown name.
    EXPECT_EQ(damaged.fontIndex, -1);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("Load directory settings", 0), 0u) << logged[0];

    // The attribute value alone fills the allowed size, so the mark-up takes the file over it. The
    // XML is well formed and "bold" would give 1, so -1 below shows that nothing was taken.
    folder.WriteFile(".dirsettings", "<S font=\"bold\" a=\"" + std::string(YDirectorySettings::MaxFileSize, 'x') + "\"/>");
    EXPECT_FALSE(damaged.ReadFolder(folder.Path()));
    EXPECT_EQ(damaged.fontIndex, -1);
    EXPECT_EQ(logged.size(), 2u);
}

// A YBX file keeps numbers as numbers: a priority of -1 stays -1.
TEST_F(LoggedTest, YbxFileWithNumericPriority)
{
    YDataNode root;
    root.SetName(YString("DirSettings"));
    root.SetAttribute(YHashedString("priority"), YVariant(int32_t(-1)));
    root.SetAttribute(YHashedString("font"), YVariant(YString("large2")));
    root.SaveToFile(folder.Path(".dirsettings"), true);
    // With position 0, rfind compares only the start of the file.
    ASSERT_NE(folder.ReadFile(".dirsettings").rfind("<", 0), 0u) << "written as YBX";
    YDirectorySettings settings;
    ASSERT_TRUE(settings.ReadFolder(folder.Path()));
    EXPECT_EQ(settings.priority, -1);
    EXPECT_EQ(settings.fontIndex, 5);
    EXPECT_TRUE(logged.empty());
}
