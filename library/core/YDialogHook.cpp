#include "core/YDialogHook.h"

#include "core/YMessageHook.h"

#include <atomic>

namespace
{
std::atomic<const YDialogHook::Dialogs*> installed{nullptr};
std::atomic<YEditDialogScript> editScript{nullptr};

int32_t MessageThroughHook(YControl* /*owner*/, const YString& text, const YString& title, const YString& extraButton)
{
    YUserMessage message;
    message.text = text;
    message.caption = title;
    message.answers[0] = YString("OK");
    message.answers[1] = extraButton;
    message.answerCount = 2;
    return YMessageHook::Show(message) == 1 ? 1 : 0;
}

void ErrorThroughHook(YControl* /*owner*/, const YString& text, const YString& caption)
{
    YUserMessage box;
    box.text = text;
    box.caption = caption.IsEmpty() ? YString::Literal("Error") : caption;
    box.style = YUserMessage::IconError;
    YMessageHook::Show(box);
}

void TextThroughHook(YControl* /*owner*/, const YString& title, YString& text)
{
    YUserMessage message;
    message.text = text;
    message.caption = title;
    message.style = 0;
    YMessageHook::Show(message);
}

bool EditByScript(YControl* /*owner*/, const YString& prompt, YString& name, const YString& /*infoCaption*/,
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

constexpr YDialogHook::Dialogs Defaults{&MessageThroughHook, &ErrorThroughHook, &TextThroughHook, &EditByScript};

// The installed entry, else the default one.
template <typename Entry>
Entry Current(Entry YDialogHook::Dialogs::*entry)
{
    const YDialogHook::Dialogs* dialogs = installed.load(std::memory_order_acquire);
    return dialogs && dialogs->*entry ? dialogs->*entry : Defaults.*entry;
}
} // namespace

int32_t YDialogHook::ShowMessageDialog(YControl* owner, const YString& text, const YString& title,
                                       const YString& extraButton)
{
    return Current(&Dialogs::showMessageDialog)(owner, text, title, extraButton);
}

void YDialogHook::ShowErrorBox(YControl* owner, const YString& message, const YString& caption)
{
    Current(&Dialogs::showErrorBox)(owner, message, caption);
}

void YDialogHook::ShowEditDialogMultiLine(YControl* owner, const YString& title, YString& text)
{
    Current(&Dialogs::showEditDialogMultiLine)(owner, title, text);
}

bool YDialogHook::EditDialogWithInfo(YControl* owner, const YString& prompt, YString& name, const YString& infoCaption,
                                     YString& info)
{
    return Current(&Dialogs::editDialogWithInfo)(owner, prompt, name, infoCaption, info);
}

void YDialogHook::SetDialogs(const Dialogs* dialogs) { installed.store(dialogs, std::memory_order_release); }

const YDialogHook::Dialogs& YDialogHook::GetDefaults() { return Defaults; }

void SetEditDialogScript(YEditDialogScript script) { editScript.store(script); }
