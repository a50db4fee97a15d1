#include "dialogs/YStandardDialogs.h"

#include "controls/YButton.h"
#include "controls/YInformationWindow.h"
#include "core/YMessageHook.h"
#include "data/YModule.h"
#include "dialogs/YCursorOverrideGuard.h"
#include "dialogs/YEditDialog.h"
#include "dialogs/YMessageDialog.h"
#include "dialogs/YMessageWindow.h"
#include "gui/YControl.h"
#include "gui/YWindows.h"

namespace
{
constexpr int32_t CloseIcon = 26;
constexpr int32_t HelpMinWidth = 500;
constexpr int32_t HelpMinHeight = 250;

// The control tree's help windows are help viewers, and the messages of the code beneath
// the GUI are these boxes, while any module lives.
void ShowControlHelp(YControl* owner, const YItemContentRef& help, const YString& caption)
{
    ShowHelpViewer(owner, help, caption, false);
}
void ShowErrorText(YControl* owner, const YString& message, const YString& caption)
{
    ShowErrorBox(owner, YItemContentRef::MakeText(message), caption);
}
void ShowTextForReading(YControl* owner, const YString& title, YString& text)
{
    ShowTextViewer(owner, title, text);
}
bool EditNameAndInfo(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption, YString& info)
{
    return ShowEditDialogWithInfo(owner, prompt, name, infoCaption, info);
}
constexpr YDialogHook::Dialogs WindowDialogs{&ShowMessageDialog, &ShowErrorText, &ShowTextForReading,
                                             &EditNameAndInfo};

void InstallDialogs()
{
    YControl::SetInformationBox(&ShowControlHelp);
    YDialogHook::SetDialogs(&WindowDialogs);
}
void RemoveDialogs()
{
    YControl::SetInformationBox(nullptr);
    YDialogHook::SetDialogs(nullptr);
}

bool HasWindowSystem()
{
    const YWindows* windows = YWindows::GetGlobal();
    return windows && windows->GetWindowSystem();
}

YString CaptionOr(const YString& caption, const char* fallback)
{
    return caption.IsEmpty() ? YString(fallback) : caption;
}

YItemContentRef CentredText(const char* text) { return YItemContentRef::MakeText(YString(text)); }

// One button of a box: its caption and modal value.
struct BoxButton
{
    YItemContentRef caption;
    int32_t modalValue;
};

// Builds the message window, runs it modally with the busy cursor lifted and answers the
// modal result. Escape closes it, answering as the escape button where there is one.
int32_t RunBox(YControl* owner, const YString& caption, const YItemContentRef& message, int32_t styleImage,
               std::initializer_list<BoxButton> buttons, int32_t defaultIndex, int32_t escapeIndex = -1)
{
    YMessageWindow window(owner, caption, message, int32_t(buttons.size()), defaultIndex);
    window.ShowStyleImage(styleImage);
    YCursorOverrideGuard guard(owner);
    int32_t i = 0;
    for (const BoxButton& button : buttons)
    {
        YButton* made = window.GetButton(i++);
        made->SetContent(button.caption);
        made->SetModalValue(button.modalValue);
    }
    window.SetFlag(YControl::Flag::CloseOnEscape, true);
    window.SetEscapeButton(escapeIndex);
    return window.RunModal();
}

// The message through the message hook; answers the index of the answer taken.
int32_t AskThroughHook(const YItemContentRef& message, const YString& caption, uint32_t style,
                       std::initializer_list<YString> answers, int32_t defaultAnswer)
{
    YUserMessage box;
    box.text = message.GetText();
    box.caption = caption;
    box.style = style;
    for (const YString& answer : answers)
        box.answers[box.answerCount++] = answer;
    box.defaultAnswer = defaultAnswer;
    return YMessageHook::Show(box);
}
} // namespace

const YModulePart DialogsPart(&InstallDialogs, &RemoveDialogs);

void ShowErrorBox(YControl* owner, const YItemContentRef& message, const YString& caption)
{
    if (!HasWindowSystem())
    {
        YDialogHook::GetDefaults().showErrorBox(owner, message.GetText(), caption);
        return;
    }
    RunBox(owner, CaptionOr(caption, "Error"), message, YMessageWindow::ErrorImage,
           {{YItemContentRef::MakeTextWithIcon(YString("Close"), CloseIcon), MessageBoxClosed}}, 0);
}

void ShowInformationBox(YControl* owner, const YItemContentRef& message, const YString& caption)
{
    const YString shown = CaptionOr(caption, "Information");
    if (!HasWindowSystem())
    {
        AskThroughHook(message, shown, YUserMessage::IconInformation, {}, 0);
        return;
    }
    RunBox(owner, shown, message, YMessageWindow::NoticeImage, {{CentredText("Close"), MessageBoxClosed}}, 0);
}

bool ShowQuestionBox(YControl* owner, const YItemContentRef& message, bool yesIsDefault, const YString& caption)
{
    const YString shown = CaptionOr(caption, "Question");
    const int32_t defaultIndex = yesIsDefault ? 0 : 1;
    if (!HasWindowSystem())
        return AskThroughHook(message, shown, YUserMessage::IconQuestion, {YString("Yes"), YString("No")},
                              defaultIndex) == 0;
    return RunBox(owner, shown, message, YMessageWindow::QuestionImage,
                  {{CentredText("Yes"), MessageBoxYes}, {CentredText("No"), MessageBoxNo}}, defaultIndex,
                  1) == MessageBoxYes;
}

int32_t ShowChoiceBox(YControl* owner, const YItemContentRef& message, const YItemContentRef& first,
                      const YItemContentRef& second, const YItemContentRef& third, int32_t defaultIndex,
                      const YString& caption)
{
    const YString shown = CaptionOr(caption, "Question");
    if (!HasWindowSystem())
        return AskThroughHook(message, shown, YUserMessage::IconQuestion,
                              {first.GetText(), second.GetText(), third.GetText()}, defaultIndex) +
               1;
    return RunBox(owner, shown, message, YMessageWindow::QuestionImage, {{first, 1}, {second, 2}, {third, 3}},
                  defaultIndex, 2);
}

bool ShowHelpViewer(YControl* owner, const YItemContentRef& content, const YString& caption, bool withOkAndCancel,
                    const YItemContentRef& firstButton, const YItemContentRef& secondButton)
{
    if (!HasWindowSystem())
    {
        const std::initializer_list<YString> closeOnly{YString("Close")};
        const std::initializer_list<YString> okCancel{YString("Ok"), YString("Cancel")};
        return AskThroughHook(content, CaptionOr(caption, "Information"), YUserMessage::IconInformation,
                              withOkAndCancel ? okCancel : closeOnly, 0) == 0;
    }
    YInformationWindow window(owner, YString("help"), content, caption, withOkAndCancel, firstButton, secondButton);
    window.SetMinClientSize(HelpMinWidth, HelpMinHeight);
    window.SetFlag(YControl::Flag::AutoSaveState, false);
    YCursorOverrideGuard guard(owner);
    return window.ExecuteModal() == MessageBoxClosed;
}

YItemContentRef MakeMarkupMessage(const YString& markup)
{
    YItemContentRef content = YItemContentRef::MakeNew();
    YItemContent* record = content.GetForWriting();
    record->SetText(markup);
    record->SetMarkup(markup, false);
    return content;
}

YItemContentRef MakeBitmapContent(YBitmap* bitmap, uint8_t imageFlags)
{
    YItemContentRef content = YItemContentRef::MakeNew();
    YItemContent* record = content.GetForWriting();
    record->SetBitmap(bitmap);
    record->imageMode = imageFlags;
    return content;
}

bool EditDialogWithInfo(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption,
                        YString& info)
{
    return YDialogHook::EditDialogWithInfo(owner, prompt, name, infoCaption, info);
}
