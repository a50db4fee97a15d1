// The editor's own context menu: its items and what choosing them does.
#include "controls/YContextMenu.h"
#include "controls/YMenuItem.h"
#include "core/YDialogHook.h"
#include "window/YWindowConfiguration.h"
#include "core/YEventDispatcher.h"
#include "gui/WindowManagerTestSupport.h"
#include "platform/YLauncher.h"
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
    // A null item is skipped, so the list holds the rows that exist, in menu order. Callers can
    // then check order and separators in one comparison.
    std::vector<int64_t> values;
    for (int32_t i = 0; i < menu.GetItemCount(); ++i)
        if (const YMenuItem* item = menu.GetMenuItem(i))
            values.push_back(item->GetValue());
    return values;
}

// A context menu that writes down each item as "caption/icon".
struct RecordingMenu : YContextMenu
{
    RecordingMenu(YControl* owner) : YContextMenu(owner, YString()) {}
    // Each override notes the row first and then calls the base, so the menu still fills as usual.
    // The suffix makes a row added with a help line differ from a plain "caption/icon", so a
    // comparison shows which of the two methods was used.
    void AddMenuItem(const YString& caption, const YString& help, int32_t icon, int64_t command) override
    {
        rows.push_back(caption.ToUtf8() + "/" + std::to_string(icon) + " with a help line");
        YContextMenu::AddMenuItem(caption, help, icon, command);
    }
    // Separators pass through neither override, so they leave no entry in rows.
    void AddCommandItem(const YString& caption, int32_t icon, int64_t command) override
    {
        rows.push_back(caption.ToUtf8() + "/" + std::to_string(icon));
        YContextMenu::AddCommandItem(caption, icon, command);
    }
    std::vector<std::string> rows;
};

// Global because the launcher takes a plain function pointer, which can't carry a test's own
// state. The test clears it before use.
std::vector<std::string> g_launched;
YLaunchResult RecordLaunch(const YLaunchRequest& request)
{
    // Keeps just the last argument. An empty argument list is noted as an empty string, because
    // back() on an empty vector is undefined.
    g_launched.push_back(request.arguments.empty() ? std::string() : request.arguments.back());
    return YLaunchResult{};
}

std::vector<std::string> g_prompts;
// Notes the prompt and leaves both string references untouched.
bool RecordPrompt(const YString& prompt, YString&, YString&)
{
    g_prompts.push_back(prompt.ToUtf8());
    return false;
}
} // namespace

// The menu's elements go into the document's Description. FillContextMenu puts the multiparameters
// of the switch items into switches, and RunContextMenuCommand needs that same list to find what a
// switch command refers to.
struct EditorMenuFixture : PluginEditorFixture
{
    YDataNode& Description() { return plugin.GetDocument()->Description; }
    void AddMenuTarget(const char* target)
    {
        SetAttributes(*Description().AddSubItem(YString("menu")), {{"target", target}});
    }
    // Entry i belongs to the item with the command SwitchCommand + i, so the order in here must be
    // that of the menu's switch items.
    std::vector<YMultiParameter*> switches;
};

TEST_F(EditorMenuFixture, DescriptionItemsComeFirstThenTheEditorsOwn)
{
    // A maximum of 3 gives four items, for the indices 0 to 3, hence the commands 2000 to 2003.
    plugin.GetDocument()->OversamplingSelection.Maximum = 3;
    AddMenuTarget("2");
    AddMenuTarget("Oversampling");
    AddMenuTarget("4");
    YPluginEditor& editor = Load();
    YContextMenu menu(&editor, YString());
    editor.FillContextMenu(menu, switches);

    // The oversampling rows stand between the two switches but use up no switch number, so target
    // "4" gets 1001. Of the two zeros after it, the first is the separator below the description's
    // items and the second is the 50% item, whose command is 0 as well.
    EXPECT_THAT(Commands(menu), ElementsAre(1000, 2000, 2001, 2002, 2003, 1001, 0, 0, 1, 2, 3, 4, 220, 221, 210, 0,
                                            200, 201, 202, 203, 204, 0, 300, 303));
    // Targets count from 1 and multiparameters from 0, so "2" is entry 1 and "4" is entry 3. The
    // oversampling target adds nothing.
    EXPECT_THAT(switches, ElementsAre(plugin.GetMultiParameter(1), plugin.GetMultiParameter(3)));
}

TEST_F(EditorMenuFixture, WithoutMenuElementsTheSizesComeFirst)
{
    YPluginEditor& editor = Load();
    YContextMenu menu(&editor, YString());
    editor.FillContextMenu(menu, switches);
    // The single leading 0 is the 50% item. With a separator above it there would be two zeros, as
    // in the test before.
    EXPECT_THAT(Commands(menu), ElementsAre(0, 1, 2, 3, 4, 220, 221, 210, 0, 200, 201, 202, 203, 204, 0, 300, 303))
        << "no separator above the 50% item";
}

TEST_F(EditorMenuFixture, RefusesMenuTargetsOutsideTheMultiParameters)
{
    // With five multiparameters the targets 1 to 5 are valid. "0" and "6" lie just outside either
    // end, "-1" is negative and "x" is no number.
    for (const char* target : {"0", "6", "-1", "x"})
    {
        // The target of the round before has to go first, or its failure would hide the one under
        // test.
        Description().RemoveSubItems();
        AddMenuTarget(target);
        YPluginEditor& editor = Load();
        YContextMenu menu(&editor, YString());
        std::string message;
        // Caught by hand so that the text can be checked. If nothing is thrown, the message stays
        // empty and the check for "mp count is 5" fails.
        try
        {
            editor.FillContextMenu(menu, switches);
        }
        catch (const YException& error)
        {
            message = error.GetMessage().ToUtf8();
        }
        EXPECT_THAT(message, HasSubstr("mp count is 5")) << target;
        // The list is shared by all rounds, so an entry left by any refused target would show
        // here.
        EXPECT_TRUE(switches.empty());
    }
}

TEST_F(EditorMenuFixture, ASwitchItemFlipsItsMultiParameter)
{
    YMultiParameter& gate = *plugin.GetMultiParameter(2);
    // A value between the ends shows the rule: a switch that isn't at 0 goes to 0, so 0.7 becomes
    // 0 and not 1 - 0.7 = 0.3. The next flip goes from 0 to 1.
    gate.GetValue().SetNormalized(0.7);
    AddMenuTarget("3");
    YPluginEditor& editor = Load();
    YContextMenu menu(&editor, YString());
    editor.FillContextMenu(menu, switches);

    // The menu has one switch item, so this command is entry 0 of switches, which is
    // multiparameter 2 for the target "3".
    editor.RunContextMenuCommand(YPluginEditor::SwitchCommand, switches);
    EXPECT_DOUBLE_EQ(gate.GetValue().GetNormalized(), 0.0);
    editor.RunContextMenuCommand(YPluginEditor::SwitchCommand, switches);
    EXPECT_DOUBLE_EQ(gate.GetValue().GetNormalized(), 1.0);
    // Entry 1 is past the end of the one-element list, so the command must be ignored instead of
    // reading beyond it.
    editor.RunContextMenuCommand(YPluginEditor::SwitchCommand + 1, switches);
    EXPECT_DOUBLE_EQ(gate.GetValue().GetNormalized(), 1.0) << "no item 1001: nothing happens";
}

TEST_F(EditorMenuFixture, OversamplingItemsSetTheDocumentsIndexWithinItsRange)
{
    YDataDocument::IntValue& selection = plugin.GetDocument()->OversamplingSelection;
    selection.Maximum = 3;
    YPluginEditor& editor = Load();
    // An oversampling command carries its index in its number, so no menu has to be filled first:
    // 2002 - 2000 = 2.
    editor.RunContextMenuCommand(YPluginEditor::OversamplingCommand + 2, switches);
    EXPECT_EQ(selection.Value, 2);
    // Index 4 is above the maximum of 3 and is dropped, not clamped. Clamping would leave 3 here
    // instead of 2.
    editor.RunContextMenuCommand(YPluginEditor::OversamplingCommand + 4, switches);
    EXPECT_EQ(selection.Value, 2) << "beyond the maximum";
}

TEST_F(EditorMenuFixture, CopiedSettingsPasteBack)
{
    YMultiParameter& level = *plugin.GetMultiParameter(0);
    level.GetValue().SetNormalized(0.25);
    YPluginEditor& editor = Load();
    editor.RunContextMenuCommand(220, switches);
    // Moves the value away from the copied one, so that 0.25 can come back only through the paste.
    level.GetValue().SetNormalized(0.75);
    editor.RunContextMenuCommand(221, switches);
    // Compared with a tolerance, since the value has made a round trip through the clipboard's
    // text.
    EXPECT_NEAR(level.GetValue().GetNormalized(), 0.25, 1e-6);
}

TEST_F(EditorMenuFixture, SizeItemsScaleTheReferencePictureByHalfTheDisplayScale)
{
    YPluginEditor& editor = Load();
    // Taken from the editor, so the expected sizes follow the display's scale.
    const double s = editor.GetScaleFactor();
    // The order goes small, large, middle. Each size must come from the reference picture, not
    // from the size the previous command left.
    const struct
    {
        int64_t command;
        double percent;
    } cases[] = {{0, 50}, {3, 150}, {1, 75}};
    for (const auto& c : cases)
    {
        editor.RunContextMenuCommand(c.command, switches);
        // The factor 0.005 is percent / 100 times one half. At scale 1, 150% gives 1000 * 150 *
        // 0.005 = 750 wide and 375 high, and 75% gives 375 by 187.5, which nearbyint takes to 188
        // in the default rounding mode.
        EXPECT_EQ(editor.GetWidth(), int32_t(std::nearbyint(1000 * c.percent * s * 0.005))) << c.percent;
        EXPECT_EQ(editor.GetHeight(), int32_t(std::nearbyint(500 * c.percent * s * 0.005))) << c.percent;
    }
}

// A reference picture of odd sizes: a size that falls on a half goes to the even number.
TEST_F(EditorMenuFixture, SizeItemsRoundHalvesToEven)
{
    // Static, so the picture goes into the global library once per process even when the test is
    // repeated.
    static const bool added = AddPicture(YImageLibrary::GetGlobal(), "PEOdd", 1001, 503, YColor::FromRGBA(10, 120, 200));
    ASSERT_TRUE(added);
    SetAttributes(root, {{"Background", "PEOdd"}});
    YPluginEditor& editor = Load();
    ASSERT_EQ(editor.GetScaleFactor(), 1.0) << "the sizes below are worked out at scale 1";
    // At scale 1 the 100% item halves the picture: 500.5 goes to 500 and 251.5 to 252, both to the
    // even neighbour. 50% gives 250.25 and 125.75, 200% gives the picture's own size, and 75%
    // gives 375.375 and 188.625.
    const struct
    {
        int64_t command;
        int32_t width, height;
    } cases[] = {{2, 500, 252}, {0, 250, 126}, {4, 1001, 503}, {1, 375, 189}};
    for (const auto& c : cases)
    {
        editor.RunContextMenuCommand(c.command, switches);
        EXPECT_EQ(editor.GetWidth(), c.width) << c.command;
        EXPECT_EQ(editor.GetHeight(), c.height) << c.command;
    }
}

TEST_F(EditorMenuFixture, ARightReleaseOnTheEditorPostsTheMenuExceptInPreview)
{
    for (const bool preview : {false, true})
    {
        YPluginEditor& editor = Load(preview);
        // Events may already be waiting, so the check is on the difference and not on the total.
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
    // The texts fail in different ways: characters that aren't base64, a real copy cut off in the
    // middle, and letters outside ASCII.
    for (const std::u16string& text : {std::u16string(u"$!!not base64"), good.substr(0, good.size() / 2),
                                       std::u16string(u"\u00e9\u00e9")})
    {
        YSystemClipboard::SetText(text);
        // A refused text must be reported by an exception, not ignored silently.
        EXPECT_THROW(editor.RunContextMenuCommand(221, switches), YException);
        EXPECT_DOUBLE_EQ(level.GetValue().GetNormalized(), 0.75);
    }
}

TEST_F(EditorMenuFixture, TheRowsOfTheEditorsOwnPartWithTheirIcons)
{
    GPUSettingsFolder settings;
    // Holds what varies at the end of the menu. Icon 92 marks a switch that is off and 93 one that
    // is on; both GPU values 1 and 2 count as on. The sleep row needs maySleep whatever sleepOn
    // says, and the status row needs both.
    const struct
    {
        const char* name;
        bool maySleep, sleepOn, tablet;
        int32_t gpu;
        std::vector<std::string> tail;
    } cases[] = {
        {"no sleep", false, true, false, 0, {"GPU acceleration/92", "Tablet mode/92"}},
        {"sleep off", true, false, true, 2,
         {"GPU acceleration/93", "Intelligent sleep on silence/92", "Tablet mode/93"}},
        {"sleep on", true, true, false, 1,
         {"GPU acceleration/93", "Intelligent sleep on silence/93", "Current status: Active/134", "Tablet mode/92"}},
    };
    // One editor serves all cases: FillContextMenu reads the options when it runs, so a change
    // needs no new load.
    YPluginEditor& editor = Load();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        plugin.SetRunOption(YAudioPlugin::RunMaySleep, c.maySleep);
        plugin.SetRunOption(YAudioPlugin::RunSleepInEffect, false);
        YWindowConfiguration::SetPluginSleepOnSilence(c.sleepOn);
        YWindowConfiguration::Set(YWindowConfiguration::TabletMode, c.tablet);
        YWindowConfiguration::Set(YWindowConfiguration::Enable, c.gpu);
        RecordingMenu menu(&editor);
        editor.FillContextMenu(menu, switches);
        // The fixed part of the menu. Sizes below 100% carry icon 83, 100% itself 84 and larger
        // ones 82. No entry has the help line suffix, so these rows must come through
        // AddCommandItem.
        std::vector<std::string> expected = {"50%/83",
                                             "75%/83",
                                             "100%/84",
                                             "150%/82",
                                             "200%/82",
                                             "Copy settings/63",
                                             "Paste settings/64",
                                             "Save screenshot/36",
                                             "WWW/95",
                                             "Documentation/30",
                                             "Contact support/96",
                                             "Open presets folder/42",
                                             "Version: 3.2/95"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(menu.rows, expected);
    }
}

TEST_F(EditorMenuFixture, TheSleepStatusTellsWhetherThePluginSleepsNow)
{
    GPUSettingsFolder settings;
    YWindowConfiguration::SetPluginSleepOnSilence(true);
    plugin.SetRunOption(YAudioPlugin::RunMaySleep, true);
    // With this option and OptionSleepOnSilence both set, the status reads "Disabled". The "sleep
    // on" case of the test above clears this one and gets "Active".
    plugin.SetRunOption(YAudioPlugin::RunSleepInEffect, true);
    plugin.SetOption(YAudioPlugin::OptionSleepOnSilence, true);
    YPluginEditor& editor = Load();
    RecordingMenu menu(&editor);
    editor.FillContextMenu(menu, switches);
    EXPECT_THAT(menu.rows, testing::Contains("Current status: Disabled/134"));
}

TEST_F(EditorMenuFixture, TheGUISwitchesFlipAndAreWrittenToTheGPUFile)
{
    GPUSettingsFolder settings;
    YPluginEditor& editor = Load();
    // Command 300 isn't a plain flip: switching off stores 0, but switching on again stores 2, not
    // the 1 it may have had before. The other two go between 0 and 1.
    const struct
    {
        int64_t command;
        YWindowConfiguration::Setting setting;
        int32_t before, after;
    } cases[] = {
        {300, YWindowConfiguration::Enable, 1, 0},
        {300, YWindowConfiguration::Enable, 0, 2},
        {301, YWindowConfiguration::PluginSleepOnSilence, 1, 0},
        {301, YWindowConfiguration::PluginSleepOnSilence, 0, 1},
        {303, YWindowConfiguration::TabletMode, 0, 1},
        {303, YWindowConfiguration::TabletMode, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.command);
        YWindowConfiguration::Set(c.setting, c.before);
        editor.RunContextMenuCommand(c.command, switches);
        EXPECT_EQ(YWindowConfiguration::Get(c.setting), c.after);
        // What the file holds comes back after the values in memory are reset.
        YWindowConfiguration::ResetToInitialValues();
        YWindowConfiguration::LoadGPUSettings();
        EXPECT_EQ(YWindowConfiguration::Get(c.setting), c.after);
    }
}

TEST_F(EditorMenuFixture, TheVersionRowOpensTheVersionCheckPage)
{
    g_launched.clear();
    // Must be in place before the command runs, so that the request is recorded and no browser
    // opens. It is taken out again right after.
    YLauncher::SetFunction(&RecordLaunch);
    YPluginEditor& editor = Load();
    editor.RunContextMenuCommand(204, switches);
    YLauncher::SetFunction(nullptr);
    // Comparing the whole list also proves that there was exactly one launch. The plug-in's name
    // is part of the path and the version is the query's value.
    EXPECT_EQ(g_launched, std::vector<std::string>{"https://www.tollerwick.example/" + plugin.GetName().ToUtf8() +
                                                    "/version-check?v=3.2"});
}

TEST_F(EditorMenuFixture, AScreenshotNeedsTheWindowsPicture)
{
    g_prompts.clear();
    SetEditDialogScript(&RecordPrompt);
    YPluginEditor& editor = Load();
    std::string message;
    try
    {
        editor.RunContextMenuCommand(210, switches);
    }
    catch (const YException& error)
    {
        message = error.GetMessage().ToUtf8();
    }
    SetEditDialogScript(nullptr);
    // This editor was loaded without a window of its own, so there is nothing to take a picture
    // of.
    EXPECT_EQ(message, "The editor has no picture to save.");
    // Holds the order of the steps: the picture is looked for before the user is asked for a name.
    EXPECT_TRUE(g_prompts.empty()) << "no file is asked for without a picture";
}
