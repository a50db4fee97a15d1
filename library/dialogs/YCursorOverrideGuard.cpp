#include "dialogs/YCursorOverrideGuard.h"

#include "gui/YControl.h"
#include "gui/YWindows.h"

namespace
{
void RefreshCursorOf(YControl* control)
{
    if (control)
        control->RefreshHover();
}
} // namespace

YCursorOverrideGuard::YCursorOverrideGuard(YControl* control_) : control(control_)
{
    YWindows* windows = YWindows::GetGlobal();
    if (!windows)
        return;
    savedOverride = windows->GetCursorOverride();
    windows->EndWaitCursor();
    RefreshCursorOf(control);
}

YCursorOverrideGuard::~YCursorOverrideGuard()
{
    YWindows* windows = YWindows::GetGlobal();
    if (!windows)
        return;
    if (savedOverride == 1)
        windows->BeginWaitCursor();
    else
        windows->EndWaitCursor();
    RefreshCursorOf(control);
}
