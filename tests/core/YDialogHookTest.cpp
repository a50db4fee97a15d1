#include "core/YDialogHook.h"

#include "core/YMessageHook.h"
#include "gui/YControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Holds copies, since a handler gets its message by reference and the tests read it after the
// dialog call has returned.
std::vector<YUserMessage> g_messages;
// Index of the button that the recorded user presses: 0 is OK and 1 is the extra button.
int32_t g_answer = 0;

int32_t RecordMessage(const YUserMessage& message)
{
    g_messages.push_back(message);
    return g_answer;
}

// Every installed dialog writes "<dialog> <owner> <texts>" and answers.
std::vector<std::string> g_calls;
YControl* g_owner = nullptr;

// Addresses differ from run to run, so the log holds a word that can be compared with fixed text.
std::string Owner(YControl* owner) { return owner == g_owner ? "owner" : "other"; }

// The functions are static because the table holds plain function pointers. Their signatures must
// match the table's entries.
struct RecordedDialogs
{
    static int32_t Message(YControl* owner, const YString& text, const YString& title, const YString& extraButton)
    {
        g_calls.push_back("message " + Owner(owner) + " " + text.ToUtf8() + " " + title.ToUtf8() + " " +
                          extraButton.ToUtf8());
        return 1;
    }
    static void Error(YControl* owner, const YString& message, const YString& caption)
    {
        g_calls.push_back("error " + Owner(owner) + " " + message.ToUtf8() + " " + caption.ToUtf8());
    }
    static void Text(YControl* owner, const YString& title, YString& text)
    {
        g_calls.push_back("text " + Owner(owner) + " " + title.ToUtf8() + " " + text.ToUtf8());
    }
    static bool Edit(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption, YString& info)
    {
        g_calls.push_back("edit " + Owner(owner) + " " + prompt.ToUtf8() + " " + infoCaption.ToUtf8());
        // Writing both references lets the test see that the dialog's results reach the caller's
        // own strings.
        name = YString("named");
        info = YString("informed");
        return true;
    }
};

bool Rename(const YString&, YString& name, YString& info)
{
    name = YString("Renamed");
    info = YString("note");
    return true;
}

// Changes the name before it refuses, so a test can prove that the edits of a cancelled dialog are
// dropped and the caller keeps the old name.
bool Refuse(const YString&, YString& name, YString&)
{
    name = YString("changed anyway");
    return false;
}

struct DialogHook : ::testing::Test
{
    void SetUp() override
    {
        g_messages.clear();
        g_calls.clear();
        g_answer = 0;
        YMessageHook::SetHandler(&RecordMessage);
    }
    void TearDown() override
    {
        // Without this, a later test in the same process would still send its messages and dialogs
        // to these recorders.
        YMessageHook::SetHandler(nullptr);
        YDialogHook::SetDialogs(nullptr);
        SetEditDialogScript(nullptr);
    }
};
} // namespace

TEST_F(DialogHook, WithoutDialogsMessagesGoThroughTheMessageHook)
{
    // Answer 0 is OK and gives 0, answer 1 is Find and gives 1. Answer 2 lies beyond the two
    // buttons and must count as 0, not as the extra button.
    for (const int32_t answer : {0, 1, 2})
    {
        g_answer = answer;
        EXPECT_EQ(YDialogHook::ShowMessageDialog(nullptr, YString("lost"), YString("Errors"), YString("Find")),
                  answer == 1 ? 1 : 0);
    }
    ASSERT_EQ(g_messages.size(), 3u);
    EXPECT_EQ(g_messages[0].caption.ToUtf8(), "Errors");
    EXPECT_EQ(g_messages[0].answerCount, 2);
    EXPECT_EQ(g_messages[0].answers[0].ToUtf8(), "OK");
    EXPECT_EQ(g_messages[0].answers[1].ToUtf8(), "Find");

    g_messages.clear();
    // An empty caption is replaced by "Error", while the next call shows that a given caption is
    // kept.
    YDialogHook::ShowErrorBox(nullptr, YString("failed"), YString());
    YDialogHook::ShowErrorBox(nullptr, YString("failed"), YString("Presets"));
    YString log("line 1\nline 2");
    // The default shows the text as a plain message with style 0. It cannot edit, so the caller's
    // string must come back unchanged.
    YDialogHook::ShowEditDialogMultiLine(nullptr, YString("Log"), log);
    ASSERT_EQ(g_messages.size(), 3u);
    EXPECT_EQ(g_messages[0].caption.ToUtf8(), "Error");
    EXPECT_EQ(g_messages[0].style, YUserMessage::IconError);
    EXPECT_EQ(g_messages[1].caption.ToUtf8(), "Presets");
    EXPECT_EQ(g_messages[2].caption.ToUtf8(), "Log");
    EXPECT_EQ(g_messages[2].text.ToUtf8(), "line 1\nline 2");
    EXPECT_EQ(g_messages[2].style, 0u);
    EXPECT_EQ(log.ToUtf8(), "line 1\nline 2");
}

TEST_F(DialogHook, WithoutDialogsTheEditScriptAnswersAndNoScriptCancels)
{
    // The three cases are no script, a script that refuses and one that confirms. In the first two
    // both strings must keep their starting values, although Refuse has written to the name it was
    // given.
    const struct
    {
        YEditDialogScript script;
        bool confirmed;
        const char* name;
        const char* info;
    } cases[] = {
        {nullptr, false, "Preset 1", "old"}, {&Refuse, false, "Preset 1", "old"}, {&Rename, true, "Renamed", "note"}};
    for (const auto& c : cases)
    {
        SetEditDialogScript(c.script);
        YString name("Preset 1"), info("old");
        EXPECT_EQ(YDialogHook::EditDialogWithInfo(nullptr, YString("Name?"), name, YString("Information"), info),
                  c.confirmed);
        EXPECT_EQ(name.ToUtf8(), c.name);
        EXPECT_EQ(info.ToUtf8(), c.info);
    }
    // An edit without a dialog is answered by the script or cancelled; it does not fall back to a
    // message box.
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(DialogHook, InstalledDialogsTakeEveryCallWithItsOwnerUntilRemoved)
{
    // Static storage keeps the table alive as long as its pointer may be in use. The entries stand
    // in the order message, error, text, edit.
    static constexpr YDialogHook::Dialogs Recorded{&RecordedDialogs::Message, &RecordedDialogs::Error,
                                                   &RecordedDialogs::Text, &RecordedDialogs::Edit};
    YControl owner;
    g_owner = &owner;
    YDialogHook::SetDialogs(&Recorded);
    EXPECT_EQ(YDialogHook::ShowMessageDialog(&owner, YString("t"), YString("T"), YString("X")), 1);
    YDialogHook::ShowErrorBox(&owner, YString("e"), YString("E"));
    YString text("log");
    YDialogHook::ShowEditDialogMultiLine(&owner, YString("L"), text);
    YString name("n"), info("i");
    EXPECT_TRUE(YDialogHook::EditDialogWithInfo(&owner, YString("P"), name, YString("I"), info));
    EXPECT_EQ(name.ToUtf8(), "named");
    EXPECT_EQ(info.ToUtf8(), "informed");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"message owner t T X", "error owner e E", "text owner L log",
                                                 "edit owner P I"}));
    EXPECT_TRUE(g_messages.empty());

    // After removal the error box takes the default way again: g_calls stays at the 4 entries from
    // above and g_messages gets its first one.
    YDialogHook::SetDialogs(nullptr);
    YDialogHook::ShowErrorBox(&owner, YString("e"), YString());
    EXPECT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_messages.size(), 1u);
}

// A table may leave entries null: those dialogs keep their defaults.
TEST_F(DialogHook, NullEntriesKeepTheirDefaults)
{
    static constexpr YDialogHook::Dialogs ErrorsOnly{nullptr, &RecordedDialogs::Error, nullptr, nullptr};
    YControl owner;
    g_owner = &owner;
    YDialogHook::SetDialogs(&ErrorsOnly);
    YDialogHook::ShowErrorBox(&owner, YString("e"), YString("E"));
    // The table has no message function, so the message hook answers. SetUp left g_answer at 0,
    // which is OK and gives 0.
    EXPECT_EQ(YDialogHook::ShowMessageDialog(&owner, YString("t"), YString("T"), YString("X")), 0);
    YString name("n"), info("i");
    EXPECT_FALSE(YDialogHook::EditDialogWithInfo(&owner, YString("P"), name, YString("I"), info)) << "no script";
    YDialogHook::SetDialogs(nullptr);
    EXPECT_EQ(g_calls, std::vector<std::string>{"error owner e E"});
    ASSERT_EQ(g_messages.size(), 1u) << "the message dialog's default went through the message hook";
    EXPECT_EQ(g_messages[0].text.ToUtf8(), "t");
}
