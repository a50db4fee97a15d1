#pragma once

#include "controls/YButton.h"
#include "controls/YEdit.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YMessageWindow.h"
#include "gui/YControlEvent.h"

#include "dialogs/ModalScriptFixture.h"
#include "gui/FixedCellLayout.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// A file window (the module's shown window "Owner") whose controls the test places in
// fixed cells, and the user in front of it: every modal window that waits over it is
// answered as scripted and written down.
struct FileWindowFixture : ModalScriptFixture
{
    // What one message box showed.
    struct SeenBox
    {
        std::string caption;
        std::string text;
        int32_t defaultButton = -1;
        bool ownedByFileWindow = false;
    };
    static constexpr int32_t Yes = 0;
    static constexpr int32_t No = 1;

    void SetUp() override
    {
        ModalScriptFixture::SetUp();
        owner->SetFlag(YControl::Flag::PlasticExempt, true);
        cells = &AddFixedCellLayout(*owner);
        AnswerEveryWindow();
    }

    template <typename Control, typename... Args>
    Control& Add(const YRect& cell, const char* identifier, Args&&... args)
    {
        auto* control = new Control(owner, YString(identifier), std::forward<Args>(args)...);
        cells->Add(*control, cell);
        owner->RelayoutWindow();
        return *control;
    }
    // Every time the GUI waits, the deepest modal window over the file window is answered:
    // a message box with the next scripted button (none left: its default button), an edit
    // dialog with the next scripted name and Ok (none left: Cancel).
    void AnswerEveryWindow()
    {
        whenIdle = [this] {
            AnswerEveryWindow();
            YControl* shown = owner->FindModalWindow();
            if (!shown)
                return;
            while (YControl* deeper = shown->FindModalWindow())
                shown = deeper;
            if (auto* box = dynamic_cast<YMessageWindow*>(shown))
                Answer(*box);
            else if (auto* dialog = dynamic_cast<YEditDialog*>(shown))
                Answer(*dialog);
            else
                ADD_FAILURE() << "an unexpected window " << shown->GetIdentifier().ToUtf8();
            RunPosted();
        };
    }
    void Answer(YMessageWindow& box)
    {
        SeenBox seen{box.GetCaption().ToUtf8(), box.GetInfo().GetPaintContent(nullptr, 0, 0).GetText().ToUtf8()};
        for (int32_t i = 0; i < box.GetButtonCount(); ++i)
            if (box.GetButton(i) == box.GetDefaultButton())
                seen.defaultButton = i;
        seen.ownedByFileWindow = box.GetOwnerWindow() == owner;
        shown.push_back(seen);
        int32_t button = seen.defaultButton;
        if (!pressed.empty())
        {
            button = pressed.front();
            pressed.pop_front();
        }
        ASSERT_NE(box.GetButton(button), nullptr) << "button " << button << " of " << seen.text;
        box.GetButton(button)->Click(0, 0);
    }
    void Answer(YEditDialog& dialog)
    {
        prompts.push_back(dialog.GetCaption().ToUtf8());
        EXPECT_EQ(dialog.GetOwnerWindow(), owner) << "the dialog stands above the file window";
        EXPECT_EQ(dialog.GetIdentifier().ToUtf8(), "EditDialog") << "a single-line name dialog";
        if (typed.empty())
        {
            dialog.GetCancelButton()->Click(0, 0);
            return;
        }
        dialog.GetMainEdit()->SetText(YString::FromUtf8(typed.front().c_str()));
        typed.pop_front();
        dialog.GetOkButton()->Click(0, 0);
    }
    // The texts of the boxes shown so far.
    std::vector<std::string> ShownTexts() const
    {
        std::vector<std::string> texts;
        for (const SeenBox& box : shown)
            texts.push_back(box.text);
        return texts;
    }

    FixedCellLayout* cells = nullptr;
    std::deque<int32_t> pressed;   // the buttons the user presses in the boxes, in turn
    std::deque<std::string> typed; // the names the user types into the edit dialogs, in turn
    std::vector<SeenBox> shown;
    std::vector<std::string> prompts; // the edit dialogs' captions
};
