/*
 * Keeps one reference-counted window manager per process, lists the native windows, shares styles
 * between modules and turns repaint requests into paints. The frame tick runs under the GUI lock,
 * while the global pointer and the style list change under the windows lock. A repaint request
 * goes from a control's handle into the request table, becomes an invalidation at a tick and
 * leaves with the window's flush. Styles are listed before they are loaded, so a failed load is
 * undone by an ordinary release. Style methods call each other with the windows lock held, so that
 * lock has to be recursive.
 */
#include "gui/YWindows.h"

#include "core/YEntryGuard.h"
#include "core/YErrorMessages.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YGlobals.h"
#include "graphics/YStyleInterface.h"
#include "gui/YAttachedValue.h"
#include "gui/YControl.h"
#include "gui/YDrawerOpenGL.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindowsModule.h"
#include "platform/YDenormalFlushGuard.h"
#include "window/YWindowConfiguration.h"

namespace
{
// The process-wide manager; written under the windows lock.
std::atomic<YWindows*> g_global{nullptr};

// The attachment key under which a control keeps its repaint slot.
constexpr int32_t RepaintSlotKey = ('R' << 24) | ('P' << 16) | ('N' << 8) | 'T';

// A control's repaint slot, owned by the control's attachment table: the slot ends, and
// with it every handle of the control, when the control goes.
class RepaintSlot final : public YAttachedObject
{
public:
    explicit RepaintSlot(YRepaintHandle handle) : handle(handle) {}
    ~RepaintSlot() override { YRepaintRequests::Get().Release(handle); }

    const YRepaintHandle handle;
};

// The control's handle; null when it never took a slot.
YRepaintHandle FindRepaintHandle(const YControl* control)
{
    // The cast relies on GetRepaintHandle storing nothing but a RepaintSlot under this key.
    const YAttachedValue* value = control->GetAttachments().Get(RepaintSlotKey);
    return value ? static_cast<const RepaintSlot*>(value->Object)->handle : YRepaintHandle{};
}
} // namespace

YWindows::YWindows()
{
    YWindowConfiguration::LoadGPUSettings();
    Start(YWindowConfiguration::GetFramePeriod());
}

YWindows::~YWindows()
{
    // The timer stops first, because a tick uses the window list and the windows behind it.
    Stop();
    delete windowSystem;
    YDrawerOpenGL::ReleaseGlobalContext();
}

// ---------------------------------------------------------------------------------------
// The process-wide manager

YWindows* YWindows::GetGlobal()
{
    // The acquire load pairs with the release store in AcquireGlobal, so a reader that sees the
    // pointer also sees a fully constructed manager. No reference is taken here.
    return g_global.load(std::memory_order_acquire);
}

YWindows& YWindows::AcquireGlobal()
{
    YScopedLock held(GetWindowsLock());
    YWindows* manager = g_global.load(std::memory_order_relaxed);
    if (!manager)
    {
        // The constructor runs under the lock, so two first callers cannot make two managers. If
        // it throws, g_global stays null and a later call tries again.
        manager = new YWindows();
        g_global.store(manager, std::memory_order_release);
    }
    manager->referenceCount.fetch_add(1, std::memory_order_acq_rel);
    return *manager;
}

void YWindows::ReleaseGlobal()
{
    YScopedLock held(GetWindowsLock());
    YWindows* const manager = g_global.load(std::memory_order_relaxed);
    // fetch_sub answers the count before the subtraction: 2 means another holder remains, 1 means
    // this was the last reference.
    if (!manager || manager->referenceCount.fetch_sub(1, std::memory_order_acq_rel) > 1)
        return;
    // The pointer is cleared before the delete, so GetGlobal answers null while the destructor
    // runs.
    g_global.store(nullptr, std::memory_order_release);
    delete manager;
}

YCriticalSection& YWindows::GetGUILock()
{
    return YGlobals::Get().GetWindowSystemLock();
}

YCriticalSection& YWindows::GetWindowsLock()
{
    // The lock belongs to YGlobals rather than to the manager, since AcquireGlobal needs it before
    // a manager exists and ReleaseGlobal still holds it after the delete.
    return YGlobals::Get().GetWindowManagerLock();
}

// ---------------------------------------------------------------------------------------
// The window-system service

void YWindows::EnsureWindowSystem(YWin32WindowSystem* given)
{
    if (windowSystem)
        return;
    // A given service changes owner only on this path: when one is already in use the method has
    // returned and the given one stays with the caller. After a failed Initialize the given one is
    // deleted too, so the caller must not touch it again.
    windowSystem = given ? given : new YWin32WindowSystem();
    try
    {
        windowSystem->Initialize(*this);
    }
    catch (...)
    {
        delete windowSystem;
        windowSystem = nullptr;
        throw;
    }
}

// ---------------------------------------------------------------------------------------
// The window list, hiding and the wait cursor

bool YWindows::ContainsWindow(const YControl* control) const
{
    for (const YControl* window : windowList)
        if (window == control)
            return true;
    return false;
}

void YWindows::AddWindow(YControl* windowControl)
{
    if (!ContainsWindow(windowControl))
        windowList.Add(windowControl);
}

void YWindows::RemoveWindow(YControl* windowControl)
{
    for (int32_t i = 0; i < windowList.GetCount(); ++i)
        if (windowList[i] == windowControl)
        {
            // AddWindow refuses duplicates, so removing the first match is enough.
            windowList.RemoveAt(i);
            return;
        }
}

bool YWindows::IsAnyWindowVisible() const
{
    if (!windowSystem)
        return false;
    for (YControl* window : windowList)
        if (windowSystem->IsVisible(window))
            return true;
    return false;
}

void YWindows::RecordHide(uint64_t now)
{
    hideTime = now;
    hideDeadline = now + 100;
}

void YWindows::BeginWaitCursor()
{
    cursorOverride = 1;
    RefreshForegroundCursor();
}

void YWindows::EndWaitCursor()
{
    // The override is a plain value and not a count: one call here ends the wait cursor however
    // many times BeginWaitCursor ran.
    cursorOverride = -1;
    RefreshForegroundCursor();
}

void YWindows::RefreshForegroundCursor()
{
    // The pointer need not move for the new cursor to show.
    if (!windowSystem)
        return;
    if (YControl* foreground = windowSystem->GetForegroundControl())
        foreground->RefreshHover();
}

// ---------------------------------------------------------------------------------------
// Repaint requests

YRepaintHandle YWindows::GetRepaintHandle(YControl* control)
{
    YRepaintHandle handle = FindRepaintHandle(control);
    if (handle.IsNull())
    {
        YRepaintRequests& requests = YRepaintRequests::Get();
        handle = requests.Register(control);
        // The attachment table takes over the slot object, whose destructor releases the handle.
        // Later calls find the slot and answer the same handle.
        control->GetAttachments().Set(RepaintSlotKey, YAttachedValue::Owning(new RepaintSlot(handle)));
    }
    return handle;
}

void YWindows::ScheduleRepaint(YControl* control)
{
    ScheduleRepaint(GetRepaintHandle(control));
}

void YWindows::ScheduleRepaint(YRepaintHandle handle)
{
    YRepaintRequests::Get().Request(handle);
}

void YWindows::CancelRepaint(YControl* control)
{
    // Looks the handle up without registering one, so cancelling for a control that never asked
    // for a repaint takes no slot.
    YRepaintRequests::Get().Withdraw(FindRepaintHandle(control));
}

// ---------------------------------------------------------------------------------------
// The frame timer

void YWindows::OnTimer()
{
    // Tested before the GUI lock is requested, so a tick during an error box returns without
    // waiting for the lock.
    if (IsErrorMessageOpen())
        return;
    YScopedLock gui(GetGUILock());
    const YDenormalFlushGuard flushDenormals;
    RunGuarded("YWindows::OnTimer", [this] { RunFrame(); });
}

void YWindows::RunFrame()
{
    // The order lets a repaint requested by a timer subscriber or a deferred event reach the
    // window system in the same tick: requests are taken after both have run, and the flush comes
    // last.
    YTimer::OnTimer();
    GlobalEventDispatcher().ExecutePendingEvents();
    YRepaintRequests::Get().TakePending([](YControl* control) { control->Invalidate(); });
    for (int32_t i = 0; i < windowList.GetCount(); ++i)
        windowList[i]->FlushInvalidRect();
}

void YWindows::SaveGPUSettings()
{
    YWindowConfiguration::SaveGPUSettings();
    Start(YWindowConfiguration::GetFramePeriod());
}

// ---------------------------------------------------------------------------------------
// Shared styles

int32_t YWindows::FindStyle(const YStyleInterface* style) const
{
    // Compares addresses, not settings. The index holds only while the caller keeps the windows
    // lock, since a release moves later entries down.
    for (int32_t i = 0; i < styles.GetCount(); ++i)
        if (styles[i].Style == style)
            return i;
    return -1;
}

void YWindows::AddStyle(YStyleInterface* style)
{
    YScopedLock held(GetWindowsLock());
    const int32_t index = FindStyle(style);
    if (index < 0)
        styles.Add(StyleEntry{style, 1});
    else
        ++styles[index].References;
}

void YWindows::ReleaseStyle(YStyleInterface* style)
{
    YStyleInterface* unused = nullptr;
    {
        YScopedLock held(GetWindowsLock());
        const int32_t index = FindStyle(style);
        // A style that is not listed is left alone and not deleted. With three holders the count
        // drops to 2 and the method ends here.
        if (index < 0 || --styles[index].References > 0)
            return;
        unused = styles[index].Style;
        styles.RemoveAt(index);
    }
    // Deleted after this method's own hold on the lock has ended.
    delete unused;
}

YStyleInterface* YWindows::AcquireStyle(YWindowsModule& module, const YDataNode& settings)
{
    YScopedLock held(GetWindowsLock());
    for (StyleEntry& entry : styles)
        if (entry.Style->SettingsMatch(settings))
        {
            ++entry.References;
            return entry.Style;
        }
    YStyleInterface* const made = YWindowsModule::MakeNewStyle();
    if (!made)
        return nullptr;
    // Listing gives the new style its first reference, which becomes the caller's. It must come
    // before the load, because LoadOrRelease undoes a failure through ReleaseStyle.
    AddStyle(made);
    made->SetModule(&module);
    LoadOrRelease(made, settings, &module);
    return made;
}

YStyleInterface* YWindows::MakeStyleUnique(YStyleInterface* style)
{
    for (int32_t i = 0; i < windowList.GetCount(); ++i)
        if (&windowList[i]->GetLook() == style)
            windowList[i]->ReleaseForRelayout();

    YScopedLock held(GetWindowsLock());
    // Under 2 covers a sole holder and an unlisted style (count 0). With a count of 3 the copy
    // starts at 1 and the shared style ends at 2; the held lock keeps the count from changing in
    // between, so the final decrement never reaches zero.
    if (GetStyleReferenceCount(style) < 2)
        return style;
    YStyleInterface* const copy = style->Clone();
    if (!copy)
        throw YException(YString::Literal("The style cannot be copied."));
    AddStyle(copy);
    copy->SetModule(style->GetModule());
    YDataNode settings;
    style->StoreSettings(settings);
    LoadOrRelease(copy, settings, style->GetModule());
    // Only a copy that loaded replaces the caller's reference on the shared style.
    --styles[FindStyle(style)].References;
    return copy;
}

void YWindows::LoadOrRelease(YStyleInterface* style, const YDataNode& settings, YWindowsModule* module)
{
    try
    {
        style->ApplySettings(settings);
        if (module)
            style->LoadResources(*module);
    }
    catch (...)
    {
        // The style was listed with a single reference, so this deletes it and the caller's
        // pointer is dead once the exception arrives.
        ReleaseStyle(style);
        throw;
    }
}

int32_t YWindows::GetStyleReferenceCount(const YStyleInterface* style) const
{
    YScopedLock held(GetWindowsLock());
    const int32_t index = FindStyle(style);
    return index < 0 ? 0 : styles[index].References;
}

int32_t YWindows::GetStyleCount() const
{
    YScopedLock held(GetWindowsLock());
    return styles.GetCount();
}

YStyleInterface* YWindows::GetStyleAt(int32_t index) const
{
    YScopedLock held(GetWindowsLock());
    // The index must be below GetStyleCount. No reference is added, so the pointer is good only
    // while some holder keeps the style.
    return styles[index].Style;
}

void YWindows::UpdateStyle(YStyleInterface* style)
{
    // Must stay paired with the raise after the loop; the layouts run in the guard between the
    // two.
    YWin32WindowSystem::LowerPumpSwitch();
    RunGuarded("YWindows::UpdateStyle", [&] {
        for (int32_t i = 0; i < windowList.GetCount(); ++i)
        {
            YControl* const window = windowList[i];
            if (window->GetStyle() == style)
                window->Layout();
            else
                window->UpdateLayout();
        }
    });
    YWin32WindowSystem::RaisePumpSwitch();
}
