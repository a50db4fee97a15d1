#include "dialogs/YMessageDialog.h"

#include "controls/YButton.h"
#include "core/YDialogHook.h"
#include "dialogs/YCursorOverrideGuard.h"
#include "dialogs/YMessageWindow.h"
#include "gui/YWindows.h"

namespace
{
constexpr int32_t Acknowledged = 1;
constexpr int32_t ExtraChosen = 3;
} // namespace

int32_t ShowMessageDialog(YControl* owner, const YString& text, const YString& title, const YString& extraButton)
{
    const YWindows* windows = YWindows::GetGlobal();
    if (!windows || !windows->GetWindowSystem())
        return YDialogHook::GetDefaults().showMessageDialog(owner, text, title, extraButton);
    YMessageWindow window(owner, title, YItemContentRef::MakeText(text), 2, 0);
    YCursorOverrideGuard guard(owner);
    window.GetButton(0)->SetContent(YItemContentRef::MakeText(YString("OK")));
    window.GetButton(0)->SetModalValue(Acknowledged);
    window.GetButton(1)->SetContent(YItemContentRef::MakeText(extraButton));
    window.GetButton(1)->SetModalValue(ExtraChosen);
    return window.RunModal() == ExtraChosen ? 1 : 0;
}
