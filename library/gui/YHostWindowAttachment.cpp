#include "gui/YHostWindowAttachment.h"

#include "gui/YControl.h"
#include "gui/YHostRunLoop.h"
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
    loop = &hostLoop;
    const int descriptor = YNativeLayer::Get().GetEventDescriptor();
    // The timer also catches events that the layer read from its descriptor meanwhile
    // (they wait in its queue and leave the descriptor quiet) and messages that other
    // threads posted.
    const bool registered = (descriptor < 0 || hostLoop.WatchDescriptor(descriptor, [this] { Idle(); })) &&
                            hostLoop.StartTimer(system->GetOwner()->GetFramePeriod(), [this] { Idle(); });
    if (!registered)
        Detach();
    return registered;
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
    windowSystem->CreateNativeWindow(&window, window.GetCaption(), false, YPoint{}, window.GetWidth(),
                                     window.GetHeight(), true);
    system = windowSystem;
    if (system->GetNativeHandle(&window) == 0)
    {
        Detach();
        return false;
    }
    system->SetNativeParent(&window, hostWindow);
    // It stays at the host window's origin.
    window.SetFlag(YControl::Flag::MoveToScreenCenter, false);
    windows->AddWindow(&window);
    window.ShowWindow();
    return true;
}

void YHostWindowAttachment::Idle()
{
    if (!system)
        return;
    system->ProcessPendingMessages();
    // A lost server leaves the descriptor readable for ever (the loop would call at once,
    // again and again), and nothing of the window shows any more: the loop lets go of both.
    if (loop && YNativeLayer::Get().IsConnectionLost())
    {
        loop->Stop();
        loop = nullptr;
    }
}

void YHostWindowAttachment::Detach()
{
    if (loop)
        loop->Stop();
    loop = nullptr;
    if (!system)
        return;
    system->GetOwner()->RemoveWindow(&window);
    system->DestroyNativeWindow(&window);
    system = nullptr;
}
