#include "dialogs/YEditDialog.h"

#include "core/YMessageHook.h"

void ShowEditDialogMultiLine(YControl* /*owner*/, const YString& title, YString& text)
{
    YUserMessage message;
    message.text = text;
    message.caption = title;
    message.style = 0;
    YMessageHook::Show(message);
}
