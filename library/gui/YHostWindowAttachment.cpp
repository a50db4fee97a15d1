#include "gui/YHostWindowAttachment.h"

#include "gui/YControl.h"
#include "gui/YHostLoopDrive.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/YNativeLayer.h"

YHostWindowAttachment::YHostWindowAttachment(YControl& window) : window(window) {}

YHostWindowAttachment::~YHostWindowAttachment()
{
    Detach();
}

bool YHostWindowAttachment::AttachToRunLoop(uint64_t hostWindowId, YHostRunLoop& hostLoop)
{
    if (!ShowInHostWindow(hostWindowId))
        return false;
    drive = YHostLoopDrive::Join(*this, hostLoop, *system);
    if (!drive)
        Detach();
    return drive != nullptr;
}

bool YHostWindowAttachment::AttachForIdleCalls(uint64_t hostWindowId)
{
    return ShowInHostWindow(hostWindowId);
}

bool YHostWindowAttachment::ShowInHostWindow(uint64_t hostWindowId)
{
    YWindows* windows = YWindows::GetGlobal();
    YWin32WindowSystem* windowSystem = windows ? windows->GetWindowSystem() : nullptr;
    if (IsAttached() || !windowSystem)
        return false;
    const YNativeWindowHandle hostWindow = YNativeLayer::Get().AdoptForeignWindow(hostWindowId);
    if (hostWindow == 0)
        return false;
    // The control base makes the window (it joins the window list) and embeds it, so that
    // the window knows it sits in a host's window: it is neither moved nor minimised.
    window.CreateNativeWindow(false, true);
    system = windowSystem;
    if (system->GetNativeHandle(&window) == 0)
    {
        Detach();
        return false;
    }
    window.SetNativeParent(hostWindow);
    // It stays at the host window's origin.
    window.SetFlag(YControl::Flag::MoveToScreenCenter, false);
    window.ShowWindow();
    return true;
}

void YHostWindowAttachment::Idle()
{
    if (system)
        system->ProcessPendingMessages();
}

void YHostWindowAttachment::Detach()
{
    if (drive)
        drive->Leave(*this);
    drive = nullptr;
    if (!system)
        return;
    system->GetOwner()->RemoveWindow(&window);
    system->DestroyNativeWindow(&window);
    // The window object stays, no longer in the host's window.
    window.SetNativeParent(0);
    system = nullptr;
}
