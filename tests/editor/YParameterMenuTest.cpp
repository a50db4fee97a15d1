// The plug-in's parameter menu: its rows, what its commands do and how the editor's
// context menu hook runs it.
#include "plugin/YHostParameter.h"
#include "window/YMenuInterface.h"

#include "PluginEditorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct RecordedMenu : YMenuInterface
{
    void AddMenuItem(const YString& caption, const YString&, int32_t icon, int64_t command) override
    {
        rows.push_back(caption.ToUtf8() + "/" + std::to_string(icon) + "/" + std::to_string(command));
    }
    std::vector<std::string> rows;
};

// The row of multiparameter k's value parameter.
int32_t RowOf(EditorPlugin& plugin, int32_t k)
{
    for (int32_t r = 0; r < plugin.GetHostRowCount(); ++r)
        if (plugin.GetHostRow(r)->GetParameter() == &plugin.GetMultiParameter(k)->GetValue())
            return r;
    return -1;
}

std::vector<std::string> g_help;
void RecordHelp(YControl*, const YString& markup)
{
    g_help.push_back(markup.ToUtf8());
}
struct EditCount : YEventSubscriber
{
    void Edited(YParameterEventArgs&) { ++count; }
    int32_t count = 0;
};

int64_t g_choice = -1;
int64_t ChooseScripted(YControl*, const std::function<void(YMenuInterface&)>& fill)
{
    RecordedMenu menu;
    fill(menu);
    return g_choice;
}
} // namespace

TEST(ParameterMenu, OffersHelpOnlyForParametersWithAHelpText)
{
    EditorPlugin plugin;
    plugin.GetMultiParameter(0)->Info = YString("Turns the input up.");
    const int32_t withHelp = RowOf(plugin, 0);
    const int32_t without = RowOf(plugin, 1);
    ASSERT_GE(withHelp, 0);
    ASSERT_GE(without, 0);
    struct Case
    {
        int32_t Row;
        std::vector<std::string> Rows;
    } cases[] = {
        {withHelp, {"Default value/116/1", "Help/30/4"}},
        {without, {"Default value/116/1"}},
        {-1, {"Default value/116/1", "Help/30/4"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Row);
        RecordedMenu menu;
        plugin.BuildParameterMenu(c.Row, menu);
        EXPECT_EQ(menu.rows, c.Rows);
    }
}

TEST(ParameterMenu, CommandsResetToTheDefaultAndShowTheHelpUnderTheTagSet)
{
    EditorPlugin plugin;
    YMultiParameter& input = *plugin.GetMultiParameter(0);
    input.Info = YString("Turns the input up.");
    const int32_t row = RowOf(plugin, 0);
    input.GetValue().SetNormalized(0.9);
    g_help.clear();
    const YAudioPlugin::EditorHooks registered = YAudioPlugin::GetEditorHooks();
    YAudioPlugin::SetEditorHooks(YAudioPlugin::EditorHooks{&ChooseScripted, &RecordHelp});

    g_choice = YAudioPlugin::HelpCommand;
    EXPECT_TRUE(plugin.ShowParameterMenu(row, nullptr));
    ASSERT_EQ(g_help.size(), 1u);
    EXPECT_EQ(g_help[0].rfind("<tagset name=\"name\"><l1><cred></tagset><tagset name=\"shortcut\">", 0), 0u);
    EXPECT_NE(g_help[0].find("<tagset name=\"module\"><b><cred></tagset>"), std::string::npos);
    EXPECT_NE(g_help[0].find("Turns the input up."), std::string::npos);

    g_choice = YAudioPlugin::DefaultValueCommand;
    EditCount edits;
    input.GetValue().ValueEdited.Subscribe(&edits, &EditCount::Edited);
    EXPECT_TRUE(plugin.ShowParameterMenu(row, nullptr));
    EXPECT_DOUBLE_EQ(input.GetValue().GetNormalized(), input.GetValue().GetDefaultNormalized());
    EXPECT_EQ(edits.count, 1) << "the reset is the user's edit, which the host hears";

    input.GetValue().SetNormalized(0.9);
    plugin.RunParameterMenuCommand(plugin.GetHostRowCount(), YAudioPlugin::DefaultValueCommand);
    plugin.RunParameterMenuCommand(row, 7);
    EXPECT_DOUBLE_EQ(input.GetValue().GetNormalized(), 0.9) << "rows outside and other commands do nothing";
    YAudioPlugin::SetEditorHooks(registered);
}
