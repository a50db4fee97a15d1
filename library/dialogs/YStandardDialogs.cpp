#include "dialogs/YStandardDialogs.h"

#include "core/YMessageHook.h"

#include <atomic>

namespace
{
std::atomic<YEditDialogScript> editScript{nullptr};
}

void ShowErrorBox(YControl* /*owner*/, const YItemContentRef& message, const YString& caption)
{
    YUserMessage box;
    box.text = message.GetText();
    box.caption = caption.IsEmpty() ? YString::Literal("Error") : caption;
    box.style = YUserMessage::IconError;
    YMessageHook::Show(box);
}

void ShowInformationBox(YControl* /*owner*/, const YItemContentRef& message, const YString& caption)
{
    YUserMessage box;
    box.text = message.GetText();
    box.caption = caption.IsEmpty() ? YString::Literal("Information") : caption;
    box.style = YUserMessage::IconInformation;
    YMessageHook::Show(box);
}

bool EditDialogWithInfo(YControl* /*owner*/, const YString& prompt, YString& name, const YString& /*infoCaption*/,
                        YString& info)
{
    const YEditDialogScript script = editScript.load();
    if (!script)
        return false;
    YString editedName = name;
    YString editedInfo = info;
    if (!script(prompt, editedName, editedInfo))
        return false;
    name = editedName;
    info = editedInfo;
    return true;
}

void SetEditDialogScript(YEditDialogScript script) { editScript.store(script); }
