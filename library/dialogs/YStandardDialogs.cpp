#include "dialogs/YStandardDialogs.h"

#include "core/YMessageHook.h"

void ShowErrorBox(YControl* owner, const YItemContentRef& message, const YString& caption)
{
    YDialogHook::ShowErrorBox(owner, message.GetText(), caption);
}

void ShowInformationBox(YControl* /*owner*/, const YItemContentRef& message, const YString& caption)
{
    YUserMessage box;
    box.text = message.GetText();
    box.caption = caption.IsEmpty() ? YString::Literal("Information") : caption;
    box.style = YUserMessage::IconInformation;
    YMessageHook::Show(box);
}

bool EditDialogWithInfo(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption,
                        YString& info)
{
    return YDialogHook::EditDialogWithInfo(owner, prompt, name, infoCaption, info);
}
