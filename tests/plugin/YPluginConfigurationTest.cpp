/*
 * Checks the process-wide options and the global configuration tree against real files in a
 * temporary folder, reached through overridden environment variables. The options live in one
 * process-wide object that is filled once, so a test that changes the file has to reset that state
 * before the next read. The global configuration goes the other way too: a tree is saved, loaded
 * into a fresh node and compared, and a save that fails midway must leave the earlier file as it
 * was.
 */
#include "core/YException.h"
#include "data/YDataNode.h"
#include "data/YDataPaths.h"
#include "data/YModule.h"
#include "modulation/YEnvelopeParameterSet.h"
#include "params/YMultiParameter.h"
#include "plugin/YPluginConfiguration.h"
#include "support/FileTestSupport.h"

#include "PluginTestDoubles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace
{
YHashedString Key(const char* text) { return YHashedString(YString::Literal(text)); }

struct PluginConfiguration : ::testing::Test
{
    TemporaryFolder folder;
    // The overrides take their paths from folder, so folder has to be declared before them.
    // Members are built before SetUp runs, so the folders are looked up again with both variables
    // already in place.
    EnvironmentOverride dataHome{"XDG_DATA_HOME", folder.Native("data")};
    EnvironmentOverride commonHome{"YLIB_COMMON_DATA_HOME", folder.Native("common")};
    YModule module;

    void SetUp() override
    {
        ForgetSpecialFolders();
        module.SetFolderName(YString::Literal("VARNO"));
        YPluginConfiguration::ResetProcessConfigurationForTesting();
    }
    void TearDown() override
    {
        // TearDown runs while the overrides still exist. Dropping the options and the folder paths
        // here keeps the next test from seeing values that came from this temporary folder.
        YPluginConfiguration::ResetProcessConfigurationForTesting();
        ForgetSpecialFolders();
    }
    // The file's path relative to the folder, below the user data root.
    std::string UserFile(const std::string& name) const
    {
        const std::string root = YModule::GetDataPath_User(YString(), false).ToUtf8();
        // WriteFile and Has want a path relative to the temporary folder, so its native path and
        // the one separator after it are cut off. This holds as long as the user root lies below
        // that folder.
        return root.substr(folder.Native().size() + 1) + "/" + name;
    }
};
} // namespace

TEST_F(PluginConfiguration, ProcessOptionsAreReadOncePerProcess)
{
    YPluginConfiguration::ReadProcessConfiguration();
    // The reference is taken once and read again after the reset and the second read, so both must
    // refill the same object rather than replace it.
    const auto& options = YPluginConfiguration::GetProcessOptions();
    EXPECT_EQ(options.Surround, 0);
    EXPECT_EQ(options.Ambisonics, 0);
    EXPECT_EQ(options.AllowStyleChangeToFit, 1);

    folder.WriteFile(UserFile("YPluginConfiguration.xml"),
                     "<Configuration Surround=\"1\" Ambisonics=\"1\" AllowStyleChangeToFit=\"0\" ACM=\"-3\"/>");
    YPluginConfiguration::ReadProcessConfiguration();
    EXPECT_EQ(options.Surround, 0); // not read again

    YPluginConfiguration::ResetProcessConfigurationForTesting();
    YPluginConfiguration::ReadProcessConfiguration();
    EXPECT_EQ(options.Surround, 1);
    EXPECT_EQ(options.Ambisonics, 1);
    EXPECT_EQ(options.AllowStyleChangeToFit, 0);
    EXPECT_EQ(options.ACM, 1); // out of a byte's range: set, and never the unread mark
}

// Instances made at once on several threads: the file is read once, and every one of them
// sees the options complete. (Run under ThreadSanitizer as well.)
TEST_F(PluginConfiguration, FirstReadsAtOnceSeeTheOptionsComplete)
{
    folder.WriteFile(UserFile("YPluginConfiguration.xml"),
                     "<Configuration ACM=\"1\" Surround=\"1\" Ambisonics=\"1\" AllowStyleChangeToFit=\"0\"/>");
    constexpr int32_t Threads = 4;
    for (int32_t round = 0; round < 20; ++round)
    {
        YPluginConfiguration::ResetProcessConfigurationForTesting();
        std::atomic<bool> go{false};
        // Each thread writes its own element and the vector is not resized, so no lock is needed.
        // The results are read after every join.
        std::vector<int32_t> seen(Threads, 0);
        std::vector<std::thread> instances;
        for (int32_t t = 0; t < Threads; ++t)
            instances.emplace_back([&, t] {
                // The threads spin here until all of them have been created, which brings their
                // first reads close together; otherwise an early thread could finish before the
                // next one starts.
                while (!go)
                    std::this_thread::yield();
                YPluginConfiguration::ReadProcessConfiguration();
                const auto& options = YPluginConfiguration::GetProcessOptions();
                // The file gives 1 + 1 + 0 = 2, while the built-in defaults would give 0 + 0 + 1 =
                // 1.
                seen[size_t(t)] = options.Surround + options.Ambisonics + options.AllowStyleChangeToFit;
            });
        go = true;
        for (std::thread& instance : instances)
            instance.join();
        for (int32_t t = 0; t < Threads; ++t)
            EXPECT_EQ(seen[size_t(t)], 2) << "round " << round << ", thread " << t;
    }
}

TEST_F(PluginConfiguration, PluginsHandACMToTheTargetListsAndTheEnvelopeParameterSets)
{
    for (const bool acm : {true, false})
    {
        YPluginConfiguration::ResetProcessConfigurationForTesting();
        folder.WriteFile(UserFile("YPluginConfiguration.xml"), acm ? "<Configuration ACM=\"1\"/>" : "<Configuration/>");
        // No line here reads the configuration explicitly, so the reset and the new file must both
        // come before the plug-in is made.
        TestPlugin plugin;
        YEnvelope envelope;
        envelope.Assignable = false; // only ACM gives it point parameters
        YEnvelopeParameterSet points;
        points.Bind(&plugin, &envelope, YString::Literal("Curve"), false);
        EXPECT_EQ(YEnvelopeParameterSet::ExtendedParametersForAll(), acm);
        // With ACM there are four parameters for each possible point, however many points the
        // envelope has now; without it an envelope that is not assignable gets none.
        EXPECT_EQ(points.GetParameterCount(), acm ? 4 * points.MaxPoints : 0);
        // Every target list made from then on offers its range parameters, its own
        // switch off.
        YMultiParameter& multi = plugin.CreateMultiParameter();
        EXPECT_FALSE(multi.ParameterRangesEnabled);
        ASSERT_EQ(multi.GetRangeRows() != nullptr, acm);
        if (acm)
        {
            // Rows count from 0 and names from 1, so row 7 belongs to "Parameter 8".
            EXPECT_EQ((*multi.GetRangeRows())[7][2].GetDisplayName(false).ToUtf8(), "Parameter 8 Range");
        }
        EXPECT_FALSE(multi.UpdateRangeParameters()) << "a rebuild keeps them";
    }
}

TEST_F(PluginConfiguration, DamagedOrMissingFilesGiveAnEmptyConfiguration)
{
    // The element is never closed, so the parse fails after Surround has been seen. The tree must
    // then be empty, neither half filled nor still holding its old name and attribute.
    folder.WriteFile(UserFile("YPluginConfiguration.xml"), "<Configuration Surround=\"1\"");
    YDataNode tree(YString::Literal("Other"));
    tree.SetAttribute(Key("Stale"), YVariant(true));
    YPluginConfiguration::LoadPluginConfiguration(tree);
    EXPECT_TRUE(tree.GetName() == YString::Literal("Configuration"));
    EXPECT_EQ(tree.GetAttributeCount(), 0);

    YDataNode global;
    // No global file has been written in this test, so this is the missing-file case; it ends in
    // the same empty tree as the damaged one.
    YPluginConfiguration::LoadGlobalConfiguration(global, module, false, YString::Literal("VARNO"));
    EXPECT_TRUE(global.GetName() == YString::Literal("Configuration"));
    EXPECT_EQ(global.GetAttributeCount(), 0);
}

TEST_F(PluginConfiguration, GlobalConfigurationSavesWithoutBandDefaultsAndLoadsBack)
{
    YDataNode tree(YString::Literal("Whatever"));
    tree.SetAttribute(Key("Zoom"), YVariant(int32_t(150)));
    tree.AddSubItem(YString::Literal("BandPluginDefaultSettings"));
    tree.AddSubItem(YString::Literal("Keep"))->SetAttribute(Key("x"), YVariant(int32_t(1)));
    // The entries to be left out stand on both sides of "Keep", so leaving out just the first
    // match, or dropping what lies next to it, would show in the count of 1 below.
    tree.AddSubItem(YString::Literal("BandPluginDefaultSettings"));
    YPluginConfiguration::SaveGlobalConfiguration(tree, module);

    YDataNode loaded;
    YPluginConfiguration::LoadGlobalConfiguration(loaded, module, false, YString());
    EXPECT_TRUE(loaded.GetName() == YString::Literal("Configuration"));
    EXPECT_EQ(loaded.GetAttributeText(Key("Zoom"), YString()).ToUtf8(), "150");
    EXPECT_EQ(loaded.GetSubItemCount(), 1);
    EXPECT_FALSE(loaded.HasSubItem(YString::Literal("BandPluginDefaultSettings")));

    // The folder named after the plug-in is only read, and not made when missing.
    YDataNode other;
    YPluginConfiguration::LoadGlobalConfiguration(other, module, true, YString::Literal("Other Plug"));
    EXPECT_EQ(other.GetAttributeCount(), 0);
    EXPECT_FALSE(folder.Has(UserFile("Other Plug")));
    folder.WriteFile(UserFile("Other Plug/GlobalConfiguration.xml"), "<Configuration Zoom=\"90\"/>");
    YPluginConfiguration::LoadGlobalConfiguration(other, module, true, YString::Literal("Other Plug"));
    EXPECT_EQ(other.GetAttributeText(Key("Zoom"), YString()).ToUtf8(), "90");
}

TEST_F(PluginConfiguration, FailedSaveLeavesTheOldFile)
{
    YDataNode old;
    old.SetAttribute(Key("Zoom"), YVariant(int32_t(100)));
    YPluginConfiguration::SaveGlobalConfiguration(old, module);
    const std::string path = module.GetModuleDataPath_File_User(YString::Literal("GlobalConfiguration.xml"), false).ToUtf8();
    const std::string relative = path.substr(folder.Native().size() + 1);
    const std::string before = folder.ReadFile(relative);

    // A tree too large for the file size limit, as on a full disk.
    YDataNode large;
    uint32_t state = 12345;
    for (int32_t i = 0; i < 4000; ++i)
    {
        // Unsigned arithmetic wraps, so each run builds the same tree. The 4000 keys alone come to
        // more than 18000 characters, well beyond the 4096-byte limit.
        state = state * 1664525u + 1013904223u;
        YString key = YString::Literal("k");
        key += YString::FromInt(i);
        large.SetAttribute(YHashedString(key), YVariant(int64_t(state)));
    }
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // By default SIGXFSZ ends the process. While it is ignored, a write beyond the limit fails
    // with an error that the save can report as an exception.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Lowering just the soft limit leaves the hard one alone, so the old value can be put back
    // without privileges.
    limited.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limited);
    EXPECT_THROW(YPluginConfiguration::SaveGlobalConfiguration(large, module), YException);
    // The limit holds for the whole process, so it is lifted before anything else writes.
    // EXPECT_THROW does not leave the test when it fails, so this line is reached either way.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(folder.ReadFile(relative), before);
}
