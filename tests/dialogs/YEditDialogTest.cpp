/*
 * Runs the edit dialogs without any window by installing a script function that plays the user. A
 * test sets the global answers, opens a dialog, and the script records the prompt and then
 * confirms or cancels; the test compares the recorded prompts and the resulting texts. The fixture
 * resets the shared globals and installs the script before each test and removes it afterwards, so
 * tests do not affect one another.
 */
#include "dialogs/YEditDialog.h"
#include "dialogs/YEditDialogEntry.h"

#include "controls/YValueControl.h"
#include "core/YCharFilter.h"
#include "core/YDialogHook.h"
#include "data/YModule.h"
#include "params/YRangedValue.h"
#include "toolwindows/YToolWindowModuleParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_prompts;
// Null means the user cancels.
const char* g_answer = nullptr;

// Null leaves the information text as it was offered.
const char* g_infoAnswer = nullptr;

// The user types the answer over the offered text (and the information answer over the
// information), or cancels without one.
bool Answer(const YString& prompt, YString& name, YString& info)
{
    // Recorded before the cancel check, so cancelled dialogs appear in the list too, with the text
    // they offered in brackets.
    g_prompts.push_back(prompt.ToUtf8() + " [" + name.ToUtf8() + "]");
    if (!g_answer)
        return false;
    name = YString(g_answer);
    if (g_infoAnswer)
        info = YString(g_infoAnswer);
    return true;
}

struct EditDialogs : ::testing::Test
{
    EditDialogs()
    {
        g_prompts.clear();
        g_answer = nullptr;
        g_infoAnswer = nullptr;
        SetEditDialogScript(&Answer);
    }
    ~EditDialogs() override { SetEditDialogScript(nullptr); }
};
} // namespace

TEST_F(EditDialogs, ConfirmingRunsOkWithTheCharactersTheFilterTakes)
{
    YValueTextRequest request;
    request.Title = YString("Enter new value : Gain");
    request.Text = YString("0.5");
    request.Filter = &YCharFilter::NumberCharacters;
    YEditDialogEntry dialog(request);
    struct Log : YEventSubscriber
    {
        void Ok(YValueTextArgs& args) { texts.push_back(args.Text.ToUtf8()); }
        std::vector<std::string> texts;
    } log;
    dialog.OnOk.Subscribe(&log, &Log::Ok);
    // The number filter drops the space and the letters, so "-1.25 dB" reaches the subscriber as
    // "-1.25".
    g_answer = "-1.25 dB";
    dialog.ShowModeless();
    g_answer = nullptr;
    dialog.ShowModeless();
    // The second prompt offers 0.5 again: the confirmed text went to the subscriber and did not
    // replace the request's text.
    EXPECT_EQ(g_prompts, (std::vector<std::string>{"Enter new value : Gain [0.5]", "Enter new value : Gain [0.5]"}));
    EXPECT_EQ(log.texts, (std::vector<std::string>{"-1.25"})) << "a cancelled dialog runs nothing";
}

// While a module lives, value controls type their values through this dialog.
TEST_F(EditDialogs, ValueControlsOpenItWhileAModuleLives)
{
    YControl window(nullptr, YString("W"));
    YValueParameter gain{YValueRef<double>(0.25), 0.0, 1.0};
    auto* control = new YValueControl(&window, YString("Gain"), &gain, false);
    g_answer = "0.75";
    // The answer is already set here, so an unchanged 0.25 shows that the script was not asked at
    // all.
    control->EditValueAsText(false);
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.25) << "no module, no dialog";
    // The parts are registered before the module below is constructed; the control opens the
    // dialog only while that module lives.
    RegisterAllModuleParts();
    {
        YModule module;
        control->EditValueAsText(false);
        ASSERT_NE(dynamic_cast<YEditDialogEntry*>(control->GetTextEntry()), nullptr);
        EXPECT_EQ(static_cast<YEditDialogEntry*>(control->GetTextEntry())->GetRequest().WindowIdentifier.ToUtf8(),
                  "ValueByText");
    }
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.75);
    // Two calls but one prompt: the call made without a module never reached the script.
    EXPECT_EQ(g_prompts.size(), 1u);
}

// Without a window the modal dialogs take the script's answer: a confirmed one replaces
// the texts, a cancelled one leaves them.
TEST_F(EditDialogs, WithoutWindowTheModalDialogsTakeTheScriptsAnswer)
{
    YString text("Old");
    g_answer = "New";
    EXPECT_TRUE(ShowEditDialog(nullptr, YString("Rename"), text));
    EXPECT_EQ(text.ToUtf8(), "New");
    g_answer = nullptr;
    EXPECT_FALSE(ShowEditDialogMultiLine(nullptr, YString("Edit preset information"), text));
    EXPECT_EQ(text.ToUtf8(), "New");

    YString info("Warm");
    g_answer = "Fat";
    g_infoAnswer = "Round";
    EXPECT_TRUE(ShowEditDialogWithInfo(nullptr, YString("Rename preset"), text, YString("Information"), info));
    EXPECT_EQ(text.ToUtf8(), "Fat");
    EXPECT_EQ(info.ToUtf8(), "Round");
    g_answer = nullptr;
    EXPECT_FALSE(ShowEditDialogWithInfo(nullptr, YString("Rename preset"), text, YString("Information"), info));
    EXPECT_EQ(info.ToUtf8(), "Round");
    // The bracketed texts trace the variable through the calls: Old is replaced by New, the
    // cancelled multi-line dialog keeps New, the next one turns it into Fat, and the last is
    // offered Fat. The information text is not part of the prompt record.
    EXPECT_EQ(g_prompts, (std::vector<std::string>{"Rename [Old]", "Edit preset information [New]",
                                                   "Rename preset [New]", "Rename preset [Fat]"}));
}
