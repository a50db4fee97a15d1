#include "dialogs/YStandardDialogs.h"

#include "controls/YInformationWindow.h"
#include "core/YMessageHook.h"
#include "data/YModule.h"
#include "gui/YControl.h"
#include "gui/YWindows.h"

#include <memory>

namespace
{
// The control tree's help windows are information boxes while any module lives.
void InstallInformationBox() { YControl::SetInformationBox(&ShowInformationBox); }
void RemoveInformationBox() { YControl::SetInformationBox(nullptr); }
const YModulePart informationBoxPart(&InstallInformationBox, &RemoveInformationBox);
} // namespace

void ShowErrorBox(YControl* owner, const YItemContentRef& message, const YString& caption)
{
    YDialogHook::ShowErrorBox(owner, message.GetText(), caption);
}

void ShowInformationBox(YControl* owner, const YItemContentRef& message, const YString& caption)
{
    const YWindows* windows = YWindows::GetGlobal();
    if (windows && windows->GetWindowSystem())
    {
        auto window = std::make_unique<YInformationWindow>(owner, YString("help"), message, caption, false);
        window->ExecuteModal();
        return;
    }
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
