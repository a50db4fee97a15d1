#include "dialogs/YMessageDialog.h"

#include "core/YMessageHook.h"

int32_t ShowMessageDialog(YControl* /*owner*/, const YString& text, const YString& title, const YString& extraButton)
{
    YUserMessage message;
    message.text = text;
    message.caption = title;
    message.answers[0] = YString("OK");
    message.answers[1] = extraButton;
    message.answerCount = 2;
    return YMessageHook::Show(message) == 1 ? 1 : 0;
}
