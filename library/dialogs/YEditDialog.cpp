#include "dialogs/YEditDialog.h"

#include "core/YDialogHook.h"

void ShowEditDialogMultiLine(YControl* owner, const YString& title, YString& text)
{
    YDialogHook::ShowEditDialogMultiLine(owner, title, text);
}
