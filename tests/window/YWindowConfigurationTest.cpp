#include "core/YException.h"
#include "data/YAudioFile.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "data/YModule.h"
#include "data/YStoreContext.h"
#include "support/FileTestSupport.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Config = YWindowConfiguration;

// The GPU settings of a process whose user data folder lies in a temporary folder.
struct GPUSettings : ::testing::Test
{
    TemporaryFolder folder;
    EnvironmentOverride dataHome{"XDG_DATA_HOME", folder.Native("data")};
    EnvironmentOverride commonHome{"YLIB_COMMON_DATA_HOME", folder.Native("common")};

    void SetUp() override
    {
        ForgetSpecialFolders();
        Config::ResetToInitialValues();
    }
    void TearDown() override
    {
        Config::ResetToInitialValues();
        ForgetSpecialFolders();
    }

    std::string FilePath() const { return Config::GetGPUSettingsPath().ToUtf8(); }
    void WriteGPUFile(const std::string& contents) const
    {
        const std::string path = FilePath();
        ASSERT_EQ(path.rfind(folder.Native(), 0), 0u) << "outside the test's folder: " << path;
        folder.WriteFile(path.substr(folder.Native().size() + 1), contents);
    }
    // The written file as a tree, and its attributes as "key=value" in their order.
    std::vector<std::string> WrittenAttributes(YDataNode& tree) const
    {
        tree.LoadFromFile(Config::GetGPUSettingsPath());
        std::vector<std::string> texts;
        for (auto* entry = tree.GetAttributes().GetFirst(); entry; entry = entry->Next)
            texts.push_back(entry->Key.GetText().ToUtf8() + "=" + entry->Value.ToText().ToUtf8());
        return texts;
    }
};

struct FileCase
{
    const char* name;
    bool present;
    std::string contents;
    int32_t enable;
    bool keyboardInput;
    int32_t sampleMaxMemory;
    int32_t fps;
};
} // namespace

// What the settings hold after reading: the initial values without a file or with one that
// no reader accepts, the defaults for keys a read file lacks, keys in any letter case, FPS
// held to 1..1000 and other values taken as they come.
TEST_F(GPUSettings, ReadingGivesInitialValuesDefaultsOrTheFilesValues)
{
    const FileCase cases[] = {
        {"absent", false, "", 2, false, 10000, 40},
        {"root without attributes", true, "<GPU/>", 1, true, 4000, 40},
        {"other root name", true, "<Settings SampleMaxMemory=\"77\"/>", 1, true, 77, 40},
        {"keys in any case", true, "<GPU fps=\"30\" ENABLE=\"0\" enablepluginkeyboardinput=\"0\"/>", 0, false, 4000, 30},
        {"switch as any integer", true, "<GPU EnablePluginKeyboardInput=\"7\"/>", 1, true, 4000, 40},
        {"values unlimited", true, "<GPU Enable=\"5\" SampleMaxMemory=\"-3\"/>", 5, true, -3, 40},
        {"fps 0", true, "<GPU FPS=\"0\"/>", 1, true, 4000, 1},
        {"fps negative", true, "<GPU FPS=\"-25\"/>", 1, true, 4000, 1},
        {"fps too high", true, "<GPU FPS=\"100000\"/>", 1, true, 4000, 1000},
        {"no reader accepts it", true, "GPU settings, but not as a tree \x01\x02", 2, false, 10000, 40},
        {"empty file", true, "", 2, false, 10000, 40},
        {"cut short", true, "<GPU FPS=\"30\"", 2, false, 10000, 40},
    };
    for (const FileCase& c : cases)
    {
        Config::ResetToInitialValues();
        std::filesystem::remove(FilePath());
        if (c.present)
            WriteGPUFile(c.contents);
        Config::LoadGPUSettings();
        EXPECT_EQ(Config::Get(Config::Enable), c.enable) << c.name;
        EXPECT_EQ(Config::IsOn(Config::EnablePluginKeyboardInput), c.keyboardInput) << c.name;
        EXPECT_EQ(Config::Get(Config::SampleMaxMemory), c.sampleMaxMemory) << c.name;
        EXPECT_EQ(Config::Get(Config::FPS), c.fps) << c.name;
        EXPECT_TRUE(Config::IsOn(Config::HDPI)) << c.name;
        EXPECT_EQ(Config::Get(Config::ParallelLoadingThreads), 4) << c.name;
    }
}

TEST_F(GPUSettings, SampleRootIsEmptyUntilReadThenAnExistingFolderOrTheDefault)
{
    EXPECT_EQ(GetSamplesRoot().ToUtf8(), "");
    const std::string defaultRoot = GetDefaultSamplesFolder().ToUtf8();
    EXPECT_EQ(defaultRoot, "/usr/local/Samples");

    folder.MakeFolder("samples");
    const std::string relative = std::filesystem::relative(folder.Native("samples")).string();
    ASSERT_NE(relative.front(), '/');
    const struct
    {
        std::string stored;
        std::string expected;
    } cases[] = {
        {"", defaultRoot}, // key missing
        {folder.Native("samples"), folder.Native("samples")},
        {folder.Native("missing"), defaultRoot},
        {relative, YFile::MakeAbsolutePath(YString::FromUtf8(relative.c_str())).ToUtf8()},
    };
    for (const auto& c : cases)
    {
        WriteGPUFile(c.stored.empty() ? "<GPU/>" : "<GPU SampleRoot=\"" + c.stored + "\"/>");
        Config::LoadGPUSettings();
        EXPECT_EQ(GetSamplesRoot().ToUtf8(), c.expected) << c.stored;
        EXPECT_EQ(GetSamplesRoot().ToUtf8().substr(0, 1), "/") << c.stored;
    }
}

// A first write after a start without the file stores the three settings whose initial
// value is not their default, and the empty sample root, in the settings' order.
TEST_F(GPUSettings, FirstWriteStoresWhatDiffersFromTheDefaultsAsPlainXML)
{
    Config::LoadGPUSettings();
    EXPECT_FALSE(std::filesystem::exists(FilePath())) << "reading writes nothing";
    Config::SaveGPUSettings();
    const std::string text = folder.ReadFile(FilePath().substr(folder.Native().size() + 1));
    EXPECT_EQ(text.rfind("<", 0), 0u) << text;
    EXPECT_NE(text.find("Enable=\"2\""), std::string::npos) << text;

    YDataNode tree;
    const std::vector<std::string> expected = {"Enable=2", "EnablePluginKeyboardInput=0", "SampleMaxMemory=10000",
                                               "SampleRoot="};
    EXPECT_EQ(WrittenAttributes(tree), expected);
    EXPECT_EQ(tree.GetName().ToUtf8(), "GPU");

    Config::Set(Config::Enable, 0); // the context menu switches GPU drawing off
    YDataNode::DisableYBX = true;   // the file stays XML all the same
    Config::SaveGPUSettings();
    EXPECT_EQ(folder.ReadFile(FilePath().substr(folder.Native().size() + 1)).rfind("<", 0), 0u);
    const std::vector<std::string> switched = {"Enable=0", "EnablePluginKeyboardInput=0", "SampleMaxMemory=10000",
                                               "SampleRoot=", "DisableYBX=1"};
    EXPECT_EQ(WrittenAttributes(tree), switched);
}

// A rewrite keeps the file's root, its foreign attributes and its subitems, updates a key
// spelled in another case where it stands, removes the defaults and appends new keys.
TEST_F(GPUSettings, RewriteKeepsTheRestOfTheFileAndRemovesDefaults)
{
    WriteGPUFile("<Settings Custom=\"x\" fps=\"30\" Enable=\"1\" TabletMode=\"1\"><Sub a=\"1\"/></Settings>");
    Config::LoadGPUSettings();
    EXPECT_TRUE(Config::IsOn(Config::TabletMode));
    Config::Set(Config::FPS, 60);
    Config::Set(Config::TabletMode, 0);
    Config::Set(Config::SamplePreloadingLength, 3);
    Config::SaveGPUSettings();

    YDataNode tree;
    const std::vector<std::string> expected = {"Custom=x", "fps=60", "SamplePreloadingLength=3"};
    EXPECT_EQ(WrittenAttributes(tree), expected);
    EXPECT_EQ(tree.GetName().ToUtf8(), "Settings");
    ASSERT_NE(tree.FindSubItem(YString::Literal("Sub")), nullptr);

    // Everything at its default: only what else the file held stays.
    Config::Set(Config::FPS, 40);
    Config::Set(Config::SamplePreloadingLength, 1);
    SetSamplesRoot(YString::Literal("/USR/local/samples")); // the default in another case
    Config::SaveGPUSettings();
    const std::vector<std::string> foreignOnly = {"Custom=x"};
    EXPECT_EQ(WrittenAttributes(tree), foreignOnly);
}

// A damaged file is replaced by a new one with the root "GPU".
TEST_F(GPUSettings, RewriteOfAnUnreadableFileStartsAnew)
{
    WriteGPUFile("\x78\x9c garbage");
    Config::Set(Config::CheckForUpdates, 0);
    Config::SaveGPUSettings();
    YDataNode tree;
    const std::vector<std::string> expected = {"Enable=2", "EnablePluginKeyboardInput=0", "CheckForUpdates=0",
                                               "SampleMaxMemory=10000", "SampleRoot="};
    EXPECT_EQ(WrittenAttributes(tree), expected);
    EXPECT_EQ(tree.GetName().ToUtf8(), "GPU");
}

// Every setting survives a write and a read; a read replaces each setting.
TEST_F(GPUSettings, EverySettingComesBackFromTheFile)
{
    folder.MakeFolder("samples");
    std::vector<int32_t> written;
    for (int32_t s = 0; s < Config::SettingCount; ++s)
    {
        const auto setting = Config::Setting(s);
        const int32_t changed = setting == Config::FPS ? 60 : (Config::Get(setting) == 0 ? 1 : 0);
        Config::Set(setting, changed);
        written.push_back(changed);
    }
    SetSamplesRoot(folder.Path("samples"));
    Config::SaveGPUSettings();
    Config::ResetToInitialValues();
    Config::LoadGPUSettings();
    for (int32_t s = 0; s < Config::SettingCount; ++s)
        EXPECT_EQ(Config::Get(Config::Setting(s)), written[size_t(s)]) << s;
    EXPECT_EQ(GetSamplesRoot().ToUtf8(), folder.Native("samples"));
    EXPECT_EQ(YDataNode::DisableYBX, true) << "the setting is the data trees' own switch";
}

// A file that cannot be written raises; the values in memory stay as set. A path that
// cannot be read at start-up leaves the initial values.
TEST_F(GPUSettings, WriteFailureRaisesAndReadFailureKeepsTheValues)
{
    folder.MakeFolder(FilePath().substr(folder.Native().size() + 1)); // a folder in the file's place
    Config::LoadGPUSettings();
    EXPECT_EQ(Config::Get(Config::Enable), 2);
    Config::Set(Config::Enable, 0);
    EXPECT_THROW(Config::SaveGPUSettings(), YException);
    EXPECT_EQ(Config::Get(Config::Enable), 0);
}

TEST(GPUSettingsValues, FramePeriodIsThousandByFPSHeldToOneToThousand)
{
    const struct
    {
        int32_t fps;
        int32_t held;
        uint32_t period;
    } cases[] = {{40, 40, 25}, {30, 30, 33}, {1000, 1000, 1}, {1, 1, 1000}, {0, 1, 1000}, {-40, 1, 1000}, {5000, 1000, 1}};
    for (const auto& c : cases)
    {
        YWindowConfiguration::Set(YWindowConfiguration::FPS, c.fps);
        EXPECT_EQ(YWindowConfiguration::Get(YWindowConfiguration::FPS), c.held) << c.fps;
        EXPECT_EQ(YWindowConfiguration::GetFramePeriod(), c.period) << c.fps;
    }
    YWindowConfiguration::ResetToInitialValues();
    EXPECT_EQ(YWindowConfiguration::GetFramePeriod(), 25u);
}

// The store function alone, on a node: loading and saving key by key.
TEST(GPUSettingsValues, StoreLoadsDefaultsForMissingKeysAndSavesOnlyDifferences)
{
    YWindowConfiguration::ResetToInitialValues();
    YDataNode node(YString::Literal("GPU"));
    node.SetAttribute(YHashedString("hdpi"), YVariant(YString::Literal("0")));
    YStoreContext load{0, &node};
    StoreGPUSettings(load);
    EXPECT_FALSE(YWindowConfiguration::IsOn(YWindowConfiguration::HDPI));
    EXPECT_EQ(YWindowConfiguration::Get(YWindowConfiguration::Enable), 1);

    YDataNode saved(YString::Literal("GPU"));
    saved.SetAttribute(YHashedString("Enable"), YVariant(int32_t(2))); // a default now: removed
    YStoreContext save{YStoreContext::Saving, &saved};
    StoreGPUSettings(save);
    EXPECT_FALSE(saved.HasAttribute(YHashedString("Enable")));
    ASSERT_TRUE(saved.HasAttribute(YHashedString("HDPI")));
    EXPECT_EQ(saved.GetAttribute().ToText().ToUtf8(), "0");
    YWindowConfiguration::ResetToInitialValues();
}
