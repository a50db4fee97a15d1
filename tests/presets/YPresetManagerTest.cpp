#include "core/YException.h"
#include "data/YDataPaths.h"
#include "data/YFile.h"
#include "dialogs/YStandardDialogs.h"
#include "gui/YControl.h"
#include "presets/YPresetDatabase.h"
#include "presets/YPresetManager.h"
#include "support/FileTestSupport.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

struct PresetManager : ::testing::Test
{
    TemporaryFolder folder;
    TextTarget target;
    YPresetManager manager;

    void SetUp() override { manager.SetTarget(&target, Text("ytest"), nullptr, folder.Path("ytest.presets")); }
    void WriteFile(const std::string& body) { folder.WriteFile("ytest.presets", "<ytestpresets>" + body + "</ytestpresets>"); }
    void SetModified(const std::string& name, int64_t seconds, int64_t nanoseconds)
    {
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.Native(name).c_str(), times, 0), 0);
    }
    std::vector<std::string> FolderNames()
    {
        std::vector<std::string> names;
        for (YDataNode* child = manager.GetPresets().GetFirstSubItem(); child; child = child->GetNext())
            names.push_back(child->GetAttributeText(YHashedString::Constant("Name"), YString()).ToUtf8());
        return names;
    }
    std::vector<std::string> PresetNames()
    {
        std::vector<std::string> names;
        for (YDataNode* child = manager.GetPresets().GetFirstSubItem(); child; child = child->GetNext())
            names.push_back(child->GetAttributeText(YHashedString::Constant("name"), YString()).ToUtf8());
        return names;
    }
};

struct EditScript
{
    static inline std::vector<std::string> answers; // "" confirms an empty name, "-" cancels
    static inline std::vector<std::string> proposed;
    static bool Answer(const YString&, YString& name, YString& info)
    {
        proposed.push_back(name.ToUtf8());
        if (answers.empty() || answers.front() == "-")
            return false;
        name = Text(answers.front());
        info = Text("about");
        answers.erase(answers.begin());
        return true;
    }
    EditScript(std::vector<std::string> script)
    {
        answers = std::move(script);
        proposed.clear();
        SetEditDialogScript(&Answer);
    }
    ~EditScript() { SetEditDialogScript(nullptr); }
};
}

TEST(YPresetable, DefaultNamingAndCaption)
{
    YPresetable plain;
    YDataNode preset(Text("preset"));
    YItemContentRef content;
    EXPECT_FALSE(plain.GetPresetName(preset, content, nullptr));
    EXPECT_TRUE(content.IsEmpty());
    const struct
    {
        const char* name;
        const char* caption;
    } captions[] = {{"", "Unnamed preset"}, {"Soft", "Soft"}};
    for (const auto& row : captions)
    {
        preset.SetAttribute(YHashedString::Constant("name"), YVariant(Text(row.name)));
        ASSERT_TRUE(plain.GetPresetName(preset, content, nullptr));
        EXPECT_EQ(content.GetText().ToUtf8(), row.caption);
    }

    YDataNode quiet(Text("preset"));
    EXPECT_TRUE(plain.SaveAsPreset(quiet, 0, nullptr, true, Text("x")));
    EXPECT_EQ(quiet.GetAttributeCount(), 0);
    EXPECT_FALSE(plain.LoadPreset(quiet, nullptr));

    {
        // An empty name shows the dialog again; the first proposal is "Preset 1".
        EditScript script({"", "Lead"});
        YDataNode named(Text("preset"));
        ASSERT_TRUE(plain.SaveAsPreset(named, 0, nullptr, false, YString()));
        EXPECT_EQ(named.GetAttributeText(YHashedString::Constant("name"), YString()).ToUtf8(), "Lead");
        EXPECT_EQ(named.GetAttributeText(YHashedString::Constant("info"), YString()).ToUtf8(), "about");
        ASSERT_EQ(EditScript::proposed.size(), 2u);
        EXPECT_EQ(EditScript::proposed[0], "Preset 1");
    }
    EditScript cancel({"-"});
    YDataNode cancelled(Text("preset"));
    EXPECT_FALSE(plain.SaveAsPreset(cancelled, 4, nullptr, false, YString()));
    EXPECT_EQ(EditScript::proposed.at(0), "Preset 5");
    EXPECT_EQ(cancelled.GetAttributeCount(), 0);
}

TEST_F(PresetManager, FileNamesAndConfiguration)
{
    YPresetManager fresh;
    EXPECT_FALSE(fresh.IsConfigured());
    EXPECT_FALSE(fresh.LoadRelativePreset(nullptr, 1));
    EXPECT_EQ(fresh.GenerateRandomSettings(), 0);
    EXPECT_EQ(manager.GetPresetFileName().ToUtf8(), "ytest.presets");
    EXPECT_TRUE(manager.GetLegacyFilePath().IsEmpty());
    EXPECT_EQ(manager.GetLegacyFileName().ToUtf8(), "ytestpresets.xml");

    EnvironmentOverride dataHome{"XDG_DATA_HOME", folder.Native("data")};
    ForgetSpecialFolders();
    YPresetManager byType;
    byType.SetTarget(&target, Text("yenvelope"), nullptr, YString());
    const std::string path = byType.GetPresetFilePath(false).ToUtf8();
    EXPECT_EQ(path.rfind(folder.Native("data"), 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 17), "yenvelope.presets");
    EXPECT_NE(byType.GetLegacyFilePath().ToUtf8().find("yenvelopepresets.xml"), std::string::npos);
    ForgetSpecialFolders();
}

TEST_F(PresetManager, CacheFollowsSizeAndNanosecondTime)
{
    // Folders only, so that loading packs nothing and writes nothing back.
    WriteFile("<Directory Name=\"A\"/>");
    SetModified("ytest.presets", 1700000000, 123456789);
    manager.LoadXML();
    ASSERT_EQ(FolderNames(), std::vector<std::string>{"A"});
    EXPECT_TRUE(manager.GetPresets().GetFlags() & PresetMark);

    // Same size and time to the nanosecond: not read again.
    WriteFile("<Directory Name=\"B\"/>");
    SetModified("ytest.presets", 1700000000, 123456789);
    manager.LoadXML();
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"A"});
    // One nanosecond later: read again.
    SetModified("ytest.presets", 1700000000, 123456790);
    manager.LoadXML();
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"B"});

    // The manager's own save takes the new stamp: the next load keeps the tree object.
    manager.CreatePreset(nullptr, Text("C"), false, true);
    YDataNode* first = manager.GetPresets().GetFirstSubItem();
    manager.LoadXML();
    EXPECT_EQ(manager.GetPresets().GetFirstSubItem(), first);
    EXPECT_EQ(PresetNames(), (std::vector<std::string>{"B", "C"}));

    // Another manager of the type sees the save; a second instance's save reloads the first.
    TextTarget otherTarget;
    YPresetManager other;
    other.SetTarget(&otherTarget, Text("YTEST"), nullptr, folder.Path("ytest.presets"));
    other.CreatePreset(nullptr, Text("D"), false, true);
    manager.LoadXML();
    EXPECT_EQ(PresetNames(), (std::vector<std::string>{"B", "C", "D"}));
}

TEST_F(PresetManager, UnreadableFileIsCopiedAsideBeforeASave)
{
    const std::string damaged = "<ytestpresets><preset name=\"A\"";
    folder.WriteFile("ytest.presets", damaged);
    manager.LoadXML();
    EXPECT_EQ(manager.GetPresets().GetSubItemCount(), 0);
    manager.CreatePreset(nullptr, Text("New"), false, true);
    EXPECT_EQ(folder.ReadFile("ytest.presets.unreadable"), damaged);
    manager.ReloadXML();
    EXPECT_EQ(PresetNames(), std::vector<std::string>{"New"});
}

TEST_F(PresetManager, FallbacksWithoutAUserFile)
{
    EnvironmentOverride dataHome{"XDG_DATA_HOME", folder.Native("data")};
    EnvironmentOverride commonHome{"YLIB_COMMON_DATA_HOME", folder.Native("common")};
    ForgetSpecialFolders();
    YPresetManager byType;
    byType.SetTarget(&target, Text("ytest"), nullptr, YString());
    byType.LoadXML();
    EXPECT_EQ(byType.GetPresets().GetName().ToUtf8(), "ytestpresets");
    EXPECT_EQ(byType.GetPresets().GetSubItemCount(), 0);

    const std::string legacy = byType.GetLegacyFilePath().ToUtf8();
    const std::string relative = legacy.substr(folder.Native().size() + 1);
    folder.WriteFile(relative, "<ytestpresets><preset name=\"Old\"/></ytestpresets>");
    byType.LoadXML();
    ASSERT_EQ(byType.GetPresets().GetSubItemCount(), 1);
    byType.CreatePreset(nullptr, Text("New"), false, true);
    EXPECT_TRUE(YFile::IsFile(byType.GetPresetFilePath(false)));
    EXPECT_EQ(folder.ReadFile(relative), "<ytestpresets><preset name=\"Old\"/></ytestpresets>");
    ForgetSpecialFolders();
}

TEST_F(PresetManager, SetTargetKeepsTheCacheForTheSameTypeInOtherCase)
{
    WriteFile("<preset name=\"A\"/>");
    manager.LoadXML();
    YDataNode* first = manager.GetPresets().GetFirstSubItem();
    manager.SetTarget(&target, Text("YTest"), nullptr, folder.Path("ytest.presets"));
    EXPECT_EQ(manager.GetPresets().GetFirstSubItem(), first);
    folder.WriteFile("other.presets", "<ytestpresets><preset name=\"Z\"/></ytestpresets>");
    manager.SetTarget(&target, Text("ytest"), nullptr, folder.Path("other.presets"));
    EXPECT_EQ(manager.GetPresets().GetSubItemCount(), 0);
    manager.LoadXML();
    EXPECT_EQ(PresetNames(), std::vector<std::string>{"Z"});
}
