#include "dialogs/YMessageDialog.h"

#include "core/YDialogHook.h"

int32_t ShowMessageDialog(YControl* owner, const YString& text, const YString& title, const YString& extraButton)
{
    return YDialogHook::ShowMessageDialog(owner, text, title, extraButton);
}
