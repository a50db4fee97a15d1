// The editor's own context menu: its items and what choosing them does.
#include "controls/YContextMenu.h"
#include "controls/YMenuItem.h"
#include "core/YEventDispatcher.h"
#include "platform/YSystemClipboard.h"
#include "presets/YDataDocument.h"

#include "PluginEditorFixture.h"

#include <gmock/gmock.h>

#include <cmath>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
// The command values of the menu's rows (a separator is a disabled row of value 0).
std::vector<int64_t> Commands(const YMenu& menu)
{
    std::vector<int64_t> values;
    for (int32_t i = 0; i < menu.GetItemCount(); ++i)
        if (const YMenuItem* item = menu.GetMenuItem(i))
            values.push_back(item->GetValue());
    return values;
}
} // namespace

struct EditorMenuFixture : PluginEditorFixture
{
    YDataNode& Description() { return plugin.GetDocument()->Description; }
    void AddMenuTarget(const char* target)
    {
        SetAttributes(*Description().AddSubItem(YString("menu")), {{"target", target}});
    }
    std::vector<YMultiParameter*> switches;
};

TEST_F(EditorMenuFixture, DescriptionItemsComeFirstThenTheEditorsOwn)
{
    plugin.GetDocument()->OversamplingSelection.Maximum = 3;
    AddMenuTarget("2");
    AddMenuTarget("Oversampling");
    AddMenuTarget("4");
    YPluginEditor& editor = Load();
    YContextMenu menu(&editor, YString());
    editor.FillContextMenu(menu, switches);

    EXPECT_THAT(Commands(menu),
                ElementsAre(1000, 2000, 2001, 2002, 2003, 1001, 0, 0, 1, 2, 3, 4, 220, 221, 0, 200, 201, 202, 203));
    EXPECT_THAT(switches, ElementsAre(plugin.GetMultiParameter(1), plugin.GetMultiParameter(3)));
}

TEST_F(EditorMenuFixture, WithoutMenuElementsTheSizesComeFirst)
{
    YPluginEditor& editor = Load();
    YContextMenu menu(&editor, YString());
    editor.FillContextMenu(menu, switches);
    EXPECT_THAT(Commands(menu), ElementsAre(0, 1, 2, 3, 4, 220, 221, 0, 200, 201, 202, 203))
        << "no separator above the 50% item";
}

TEST_F(EditorMenuFixture, RefusesMenuTargetsOutsideTheMultiParameters)
{
    for (const char* target : {"0", "6", "-1", "x"})
    {
        Description().RemoveSubItems();
        AddMenuTarget(target);
        YPluginEditor& editor = Load();
        YContextMenu menu(&editor, YString());
        std::string message;
        try
        {
            editor.FillContextMenu(menu, switches);
        }
        catch (const YException& error)
        {
            message = error.GetMessage().ToUtf8();
        }
        EXPECT_THAT(message, HasSubstr("mp count is 5")) << target;
        EXPECT_TRUE(switches.empty());
    }
}

TEST_F(EditorMenuFixture, ASwitchItemFlipsItsMultiParameter)
{
    YMultiParameter& gate = *plugin.GetMultiParameter(2);
    gate.GetValue().SetNormalized(0.7);
    AddMenuTarget("3");
    YPluginEditor& editor = Load();
    YContextMenu menu(&editor, YString());
    editor.FillContextMenu(menu, switches);

    editor.RunContextMenuCommand(YPluginEditor::SwitchCommand, switches);
    EXPECT_DOUBLE_EQ(gate.GetValue().GetNormalized(), 0.0);
    editor.RunContextMenuCommand(YPluginEditor::SwitchCommand, switches);
    EXPECT_DOUBLE_EQ(gate.GetValue().GetNormalized(), 1.0);
    editor.RunContextMenuCommand(YPluginEditor::SwitchCommand + 1, switches);
    EXPECT_DOUBLE_EQ(gate.GetValue().GetNormalized(), 1.0) << "no item 1001: nothing happens";
}

TEST_F(EditorMenuFixture, OversamplingItemsSetTheDocumentsIndexWithinItsRange)
{
    YDataDocument::IntValue& selection = plugin.GetDocument()->OversamplingSelection;
    selection.Maximum = 3;
    YPluginEditor& editor = Load();
    editor.RunContextMenuCommand(YPluginEditor::OversamplingCommand + 2, switches);
    EXPECT_EQ(selection.Value, 2);
    editor.RunContextMenuCommand(YPluginEditor::OversamplingCommand + 4, switches);
    EXPECT_EQ(selection.Value, 2) << "beyond the maximum";
}

TEST_F(EditorMenuFixture, CopiedSettingsPasteBack)
{
    YMultiParameter& level = *plugin.GetMultiParameter(0);
    level.GetValue().SetNormalized(0.25);
    YPluginEditor& editor = Load();
    editor.RunContextMenuCommand(220, switches);
    level.GetValue().SetNormalized(0.75);
    editor.RunContextMenuCommand(221, switches);
    EXPECT_NEAR(level.GetValue().GetNormalized(), 0.25, 1e-6);
}

TEST_F(EditorMenuFixture, SizeItemsScaleTheReferencePictureByHalfTheDisplayScale)
{
    YPluginEditor& editor = Load();
    const double s = editor.GetScaleFactor();
    const struct
    {
        int64_t command;
        double percent;
    } cases[] = {{0, 50}, {3, 150}, {1, 75}};
    for (const auto& c : cases)
    {
        editor.RunContextMenuCommand(c.command, switches);
        EXPECT_EQ(editor.GetWidth(), int32_t(std::lround(1000 * c.percent * s * 0.005))) << c.percent;
        EXPECT_EQ(editor.GetHeight(), int32_t(std::lround(500 * c.percent * s * 0.005))) << c.percent;
    }
}

TEST_F(EditorMenuFixture, ARightReleaseOnTheEditorPostsTheMenuExceptInPreview)
{
    for (const bool preview : {false, true})
    {
        YPluginEditor& editor = Load(preview);
        const int32_t before = GlobalEventDispatcher().GetPendingCount();
        YControlEvent release;
        release.Control = &editor;
        release.Type = YControlEventType::RightButtonUp;
        editor.ProcessEvent(release);
        EXPECT_EQ(GlobalEventDispatcher().GetPendingCount(), before + (preview ? 0 : 1)) << preview;
        // The modal menu is not run here.
        GlobalEventDispatcher().RemovePendingEvent(&editor.ContextMenuRequested);
    }
}

TEST_F(EditorMenuFixture, APastedTextThatIsNoSettingsChangesNothing)
{
    YMultiParameter& level = *plugin.GetMultiParameter(0);
    level.GetValue().SetNormalized(0.75);
    YPluginEditor& editor = Load();
    editor.RunContextMenuCommand(220, switches);
    const std::u16string good = YSystemClipboard::GetText();
    for (const std::u16string& text : {std::u16string(u"$!!not base64"), good.substr(0, good.size() / 2),
                                       std::u16string(u"\u00e9\u00e9")})
    {
        YSystemClipboard::SetText(text);
        EXPECT_THROW(editor.RunContextMenuCommand(221, switches), YException);
        EXPECT_DOUBLE_EQ(level.GetValue().GetNormalized(), 0.75);
    }
}
