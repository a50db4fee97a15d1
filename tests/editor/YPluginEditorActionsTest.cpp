#include "editor/YPluginEditor.h"

#include "core/YDialogHook.h"
#include "data/YFile.h"
#include "editor/elements/YCustomSwitch.h"
#include "params/YListValue.h"
#include "platform/YLauncher.h"

#include "support/FileTestSupport.h"
#include "PluginEditorFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// What the file dialogs were asked (their titles) and the path the script answers.
std::vector<std::string> g_prompts;
YString g_answer;
bool AnswerWithPath(const YString& prompt, YString& name, YString&)
{
    g_prompts.push_back(prompt.ToUtf8());
    name = g_answer;
    return !g_answer.IsEmpty();
}

std::vector<std::string> g_errors;
void RecordError(YControl*, const YString& message, const YString&)
{
    g_errors.push_back(message.ToUtf8());
}
const YDialogHook::Dialogs ErrorRecorder{nullptr, &RecordError, nullptr, nullptr};

std::vector<std::string> g_launched;
YLaunchResult RecordLaunch(const YLaunchRequest& request)
{
    g_launched.push_back(request.arguments.empty() ? std::string() : request.arguments.back());
    return YLaunchResult{};
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct EditorActionsTest : PluginEditorFixture
{
    EditorActionsTest()
    {
        g_prompts.clear();
        g_errors.clear();
        g_launched.clear();
        g_answer = folder.Path("mine.settings");
        SetEditDialogScript(&AnswerWithPath);
        YDialogHook::SetDialogs(&ErrorRecorder);
        YLauncher::SetFunction(&RecordLaunch);
    }
    ~EditorActionsTest() override
    {
        SetEditDialogScript(nullptr);
        YDialogHook::SetDialogs(nullptr);
        YLauncher::SetFunction(nullptr);
    }
    double Value(int32_t k) { return plugin.GetMultiParameter(k)->GetValue().GetNormalized(); }
    void SetValue(int32_t k, double v) { plugin.GetMultiParameter(k)->GetValue().SetNormalized(v); }

    TemporaryFolder folder;
};
} // namespace

TEST_F(EditorActionsTest, CopyABWithCtrlSavesWithAltLoadsAndOtherwiseCopies)
{
    struct Case
    {
        uint8_t Keys;
        const char* Prompt; // "" for no dialog
    } cases[] = {
        {YControl::ModifierCtrl, "Save settings"},
        {YControl::ModifierCtrl | YControl::ModifierAlt, "Save settings"},
        {YControl::ModifierAlt, "Load settings"},
        {YControl::ModifierShift, ""},
        {0, ""},
    };
    YPluginEditor& editor = Load();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.Keys));
        g_prompts.clear();
        plugin.GetDocument()->ABOtherFilled = false;
        editor.RunAction(YEditorAction::CopyAB, c.Keys);
        EXPECT_EQ(g_prompts, *c.Prompt ? std::vector<std::string>{c.Prompt} : std::vector<std::string>{});
        EXPECT_EQ(plugin.GetDocument()->ABOtherFilled, !*c.Prompt) << "only a plain click copies the slot";
    }
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(EditorActionsTest, ASettingsFileIsOneLineOfDollarAndBase64ThatLoadsBack)
{
    YPluginEditor& editor = Load();
    SetValue(0, 0.25);
    editor.RunAction(YEditorAction::CopyAB, YControl::ModifierCtrl);
    const std::string text = ReadFile(g_answer.ToUtf8());
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text[0], '$');
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    const std::string body = text.substr(1, text.size() - 3);
    EXPECT_EQ(body.size() % 4, 0u);
    EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-="),
              std::string::npos);
    EXPECT_EQ(body.find('/'), std::string::npos);

    SetValue(0, 0.75);
    editor.RunAction(YEditorAction::CopyAB, YControl::ModifierAlt);
    EXPECT_DOUBLE_EQ(Value(0), 0.25);
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(EditorActionsTest, ABadSettingsFileShowsAnErrorAndChangesNothing)
{
    const char* contents[] = {"$!!!!", "<settings", "garbage that is no tree", ""};
    YPluginEditor& editor = Load();
    for (const char* content : contents)
    {
        SCOPED_TRACE(content);
        std::ofstream(g_answer.ToUtf8(), std::ios::binary) << content;
        g_errors.clear();
        SetValue(0, 0.75);
        editor.RunAction(YEditorAction::CopyAB, YControl::ModifierAlt);
        EXPECT_EQ(g_errors.size(), 1u);
        EXPECT_DOUBLE_EQ(Value(0), 0.75);
    }
}

TEST_F(EditorActionsTest, PastedSettingsParseWholeBeforeTheyApply)
{
    YPluginEditor& editor = Load();
    SetValue(1, 0.125);
    const std::string text = editor.MakeSettingsText().ToUtf8();
    SetValue(1, 0.5);
    EXPECT_THROW(editor.ApplySettings(text.data(), int64_t(text.size() / 2)), YException);
    EXPECT_DOUBLE_EQ(Value(1), 0.5) << "half a tree applies nothing";
    editor.ApplySettings(text.data(), int64_t(text.size()));
    EXPECT_DOUBLE_EQ(Value(1), 0.125);
}

TEST_F(EditorActionsTest, OversamplingSetsTwoToThePowerOfTheElementsValue)
{
    AddControl({{"target", "oversampling"}, {"type", "switch"}, {"pos", "1,1"}, {"image", "PEKnob"}, {"count", "4"}});
    plugin.GetDocument()->OversamplingSelection = YDataDocument::IntValue{0, 3, 2};
    YPluginEditor& editor = Load();
    auto& element = dynamic_cast<YCustomSwitch&>(*editor.GetChild(0));
    struct Case
    {
        double Normalized;
        int32_t Factor;
    } cases[] = {{1.0, 8}, {0.0, 1}, {1.0 / 3.0, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Factor);
        element.GetValueObject()->SetNormalized(c.Normalized);
        YControlEventArgs args;
        args.Control = &element;
        element.OnChange.ExecuteImmediately(args);
        EXPECT_EQ(YAudioPlugin::FactorOfOversamplingItem(plugin.GetOversamplingNormal().GetValue().GetIndex()),
                  c.Factor);
    }
}

TEST_F(EditorActionsTest, OnlyWebAddressesAndMailAreOpened)
{
    struct Case
    {
        const char* WWW;
        const char* Help; // nullptr: no "wwwhelp"
        size_t Launches;  // by "www" and "help"
    } cases[] = {
        {"https://example.org/a", nullptr, 2},
        {"HTTP://example.org", "https://example.org/help", 2},
        {"file:///etc/passwd", nullptr, 0},
        {"/usr/bin/xterm", "javascript:alert(1)", 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.WWW);
        YDataNode& description = plugin.GetDocument()->Description;
        description.SetAttribute("www", YVariant(YString(c.WWW)));
        description.RemoveAttribute("wwwhelp");
        if (c.Help)
            description.SetAttribute("wwwhelp", YVariant(YString(c.Help)));
        YPluginEditor& editor = Load();
        g_launched.clear();
        editor.RunAction(YEditorAction::WWW, 0);
        editor.RunAction(YEditorAction::Help, 0);
        EXPECT_EQ(g_launched.size(), c.Launches);
    }
    g_launched.clear();
    editor->RunAction(YEditorAction::Email, 0);
    ASSERT_EQ(g_launched.size(), 1u);
    EXPECT_EQ(g_launched[0].rfind("mailto:support%40tollerwick.example", 0) == 0 ||
                  g_launched[0].rfind("mailto:support@tollerwick.example", 0) == 0,
              true)
        << g_launched[0];
}

TEST_F(EditorActionsTest, TheABElementsShowTheActiveSlot)
{
    AddControl({{"target", "a"}, {"pos", "1,1"}, {"image", "PEKnob"}});
    AddControl({{"target", "b"}, {"pos", "50,1"}, {"image", "PEKnob"}});
    YPluginEditor& editor = Load();
    auto value = [&](int32_t i) { return dynamic_cast<YCustomSwitch&>(*editor.GetChild(i)).GetValueObject()->GetNormalized(); };
    EXPECT_EQ(value(0), 1.0);
    EXPECT_EQ(value(1), 0.0);
    editor.RunAction(YEditorAction::A, 0);
    EXPECT_EQ(plugin.GetDocument()->ABIndex, 1);
    EXPECT_EQ(value(0), 0.0);
    EXPECT_EQ(value(1), 1.0);
    editor.RunAction(YEditorAction::B, 0);
    EXPECT_EQ(plugin.GetDocument()->ABIndex, 0);
    EXPECT_EQ(value(0), 1.0);
}
