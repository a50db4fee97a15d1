#include "toolwindows/YPresetsMenu.h"

#include "controls/YContextMenu.h"
#include "controls/YMenuItem.h"
#include "gui/YControl.h"
#include "presets/PresetTestSupport.h"
#include "presets/YPresetManager.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
YString Text(const std::string& text) { return YString::FromUtf8(text.c_str()); }

// A target that names a created preset "Added" without asking.
struct NamingTarget : TextTarget
{
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool /*quiet*/, const YString& name) override
    {
        if (!TextTarget::SaveAsPreset(preset, index, parent, true, name))
            return false;
        preset.SetAttribute(YHashedString::Constant("name"), YVariant(YString("Added")));
        return true;
    }
};

struct PresetsMenu : testing::Test
{
    void Open(const std::string& body)
    {
        folder.WriteFile("w.presets", "<wpresets>" + body + "</wpresets>");
        manager.SetTarget(&target, Text("w"), nullptr, Text(folder.Native("w.presets")));
    }
    // Each entry as "value caption".
    std::vector<std::string> Entries(bool withEdit)
    {
        YContextMenu menu(&editor, YString());
        FillPresetsMenu(manager, menu, &editor, withEdit);
        std::vector<std::string> entries;
        for (int32_t i = 0; i < menu.GetItemCount(); ++i)
        {
            auto* item = dynamic_cast<YMenuItem*>(menu.GetItem(i));
            entries.push_back(std::to_string(item->GetValue()) + " " + item->GetCaption().GetText().ToUtf8());
        }
        return entries;
    }

    TemporaryFolder folder;
    NamingTarget target;
    YPresetManager manager;
    YControl editor{nullptr, YString("Editor")};
};

std::string Presets(int32_t count)
{
    std::string body;
    for (int32_t i = 0; i < count; ++i)
        body += "<preset name=\"P" + std::to_string(i) + "\" value=\"v" + std::to_string(i) + "\"/>";
    return body;
}
} // namespace

TEST_F(PresetsMenu, ListsTheFirstHundredRootPresetsThenTheCommands)
{
    Open(Presets(150));
    const std::vector<std::string> entries = Entries(true);
    ASSERT_EQ(entries.size(), 103u);
    EXPECT_EQ(entries[0], "0 P0");
    EXPECT_EQ(entries[99], "99 P99");
    // Add, Presets and Edit (their captions are mark-up rows with icon and help line).
    EXPECT_EQ(entries[100], "100000 ");
    EXPECT_EQ(entries[101], "100001 ");
    EXPECT_EQ(entries[102], "100002 ");
    EXPECT_EQ(Entries(false).size(), 102u);
}

TEST_F(PresetsMenu, PresetsInFoldersAreNotListedAndNamelessOnesAreEmpty)
{
    Open("<Directory Name=\"Bass\"><preset name=\"Deep\"/></Directory><preset value=\"x\"/><preset name=\"\"/>");
    const std::vector<std::string> entries = Entries(false);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], "0 ");
    EXPECT_EQ(entries[1], "1 Unnamed preset");
}

TEST_F(PresetsMenu, CommandsTellTheCallerOrAreCarriedOut)
{
    Open(Presets(3));
    manager.LoadXML();
    manager.GetCurrentPreset().Name = YString("P0");
    EXPECT_EQ(RunPresetsMenuCommand(manager, &editor, 2), PresetsMenuDone);
    EXPECT_EQ(target.Loaded, (std::vector<std::string>{"v2"}));
    EXPECT_EQ(manager.GetCurrentPreset().Name.ToUtf8(), "P0") << "choosing a preset leaves the current one";

    EXPECT_EQ(RunPresetsMenuCommand(manager, &editor, PresetsMenuWindow), PresetsMenuOpenWindow);
    EXPECT_EQ(RunPresetsMenuCommand(manager, &editor, PresetsMenuEdit), PresetsMenuOpenEditor);
    EXPECT_EQ(RunPresetsMenuCommand(manager, &editor, -1), PresetsMenuDone);
    EXPECT_EQ(RunPresetsMenuCommand(manager, &editor, 100003), PresetsMenuDone);
    EXPECT_EQ(target.Loaded.size(), 1u);

    EXPECT_EQ(RunPresetsMenuCommand(manager, &editor, PresetsMenuAdd), PresetsMenuDone);
    manager.ReloadXML();
    EXPECT_EQ(ChildNames(manager.GetPresets()), "P0,P1,P2,Added");
}

TEST_F(PresetsMenu, PresetNamesAreShownAsTextNeverAsMarkup)
{
    Open("<preset name=\"&lt;font size=90&gt;Big\"/>");
    YContextMenu menu(&editor, YString());
    FillPresetsMenu(manager, menu, &editor, false);
    auto* item = dynamic_cast<YMenuItem*>(menu.GetItem(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCaption().GetText().ToUtf8(), "<font size=90>Big");
    EXPECT_EQ(item->GetCaption().Get()->markup, nullptr);
}

TEST_F(PresetsMenu, AnUnconfiguredManagerShowsNothing)
{
    EXPECT_EQ(ShowPresetsMenu(manager, &editor, true), PresetsMenuDone);
}
