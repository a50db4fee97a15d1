#include "dialogs/YStandardDialogs.h"

#include "controls/YInformationViewer.h"
#include "controls/YInformationWindow.h"
#include "controls/YStatic.h"
#include "dialogs/YMessageWindow.h"
#include "data/YModule.h"

#include "gui/WindowLifeFixture.h"
#include "toolwindows/YToolWindowModuleParts.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// What the modal window over the owner was when the run waited, and the run ended with 1.
struct SeenBox
{
    std::string identifier;
    std::string caption;
    bool markup = false;
    std::string text;
};

struct InformationBoxTest : WindowLifeTest
{
    // Ends the modal run over the owner with 1 once it waits, writing down its window.
    void CloseWhenShown(YControl& owner)
    {
        whenIdle = [this, &owner] {
            YControl* box = owner.FindModalWindow();
            YTextControl* text = nullptr;
            if (auto* help = dynamic_cast<YInformationWindow*>(box))
                text = &help->GetViewer().GetText();
            else if (auto* message = dynamic_cast<YMessageWindow*>(box))
                text = &message->GetInfo();
            if (!text)
                return;
            const YItemContentRef shown = text->GetPaintContent(nullptr, 0, 0);
            seen.push_back({box->GetIdentifier().ToUtf8(), box->GetCaption().ToUtf8(),
                            (shown.Get()->contentFlags & YItemContent::HasMarkup) != 0, shown.GetText().ToUtf8()});
            box->EndModal(1);
        };
    }

    std::vector<SeenBox> seen;
};
} // namespace

// With a window system the box is a modal message window over the owner.
TEST_F(InformationBoxTest, AModalMessageWindowOverTheOwner)
{
    auto owner = MakeWindow(nullptr, YString("Owner"));
    CloseWhenShown(*owner);
    ShowInformationBox(owner.get(), YItemContentRef::MakeText(YString("Saved.")), YString());
    CloseWhenShown(*owner);
    ShowInformationBox(owner.get(), YItemContentRef::MakeText(YString("Saved.")), YString("Notes"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].identifier, "");
    EXPECT_EQ(seen[0].caption, "Information");
    EXPECT_EQ(seen[0].text, "Saved.");
    EXPECT_EQ(seen[1].caption, "Notes");
    EXPECT_EQ(owner->FindModalWindow(), nullptr) << "the box is gone after its run";
    EXPECT_TRUE(messages.GetTexts().empty());
}

// While a module lives the control tree's help windows are help viewers: F1's help opens
// the information window "help" titled "Help" with the help's mark-up.
TEST_F(InformationBoxTest, ControlHelpOpensAnInformationBoxWhileAModuleLives)
{
    auto owner = MakeWindow(nullptr, YString("Owner"));
    owner->SetHelp(YString("The owner's help."));
    YControl::ShowControlHelp(*owner); // no module yet: no box
    RegisterAllModuleParts();
    {
        YModule module;
        CloseWhenShown(*owner);
        YControl::ShowControlHelp(*owner);
    }
    CloseWhenShown(*owner);
    YControl::ShowControlHelp(*owner);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].identifier, "help");
    EXPECT_EQ(seen[0].caption, "Help");
    EXPECT_TRUE(seen[0].markup);
}

// Without a window system the message goes to the user through the message hook.
TEST(ShowInformationBox, WithoutWindowSystemTheMessageHookShowsIt)
{
    MessageRecorder messages;
    ShowInformationBox(nullptr, YItemContentRef::MakeText(YString("Nothing captured.")), YString());
    ShowInformationBox(nullptr, YItemContentRef::MakeText(YString("Done.")), YString("Export"));
    const std::vector<YUserMessage> shown = messages.GetMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text.ToUtf8(), "Nothing captured.");
    EXPECT_EQ(shown[0].caption.ToUtf8(), "Information");
    EXPECT_EQ(shown[1].caption.ToUtf8(), "Export");
}

// A mark-up message shows as mark-up in a box window and as its source text through the
// message hook.
TEST(ShowQuestionBox, WithoutWindowSystemAMarkupMessageShowsItsText)
{
    MessageRecorder messages;
    messages.ScriptAnswers({0});
    const YItemContentRef message = MakeMarkupMessage(YString("Delete?<p><cred>a</cred>"));
    EXPECT_TRUE(message.Get()->contentFlags & YItemContent::HasMarkup);
    EXPECT_TRUE(ShowQuestionBox(nullptr, message, false, YString()));
    const std::vector<YUserMessage> shown = messages.GetMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.ToUtf8(), "Delete?<p><cred>a</cred>");
    EXPECT_EQ(shown[0].caption.ToUtf8(), "Question");
    EXPECT_EQ(shown[0].defaultAnswer, 1);
}
