/*
 * Keeps the system-independent half of a window layer: a table of window records, a queue of
 * posted messages, a timer list and the capture, focus and foreground handles. A change is written
 * to the record first, then passed to an On... hook for the system side, and then told to the
 * window's procedure through SendMessage. GetMessage and PeekMessage let the back end poll its
 * system, then take posted messages, paints and due timers in that order. The queue lock guards
 * the queue and changes to the window table, because PostMessage looks at both from other threads;
 * the GUI thread reads the table without it.
 */
#include "platform/YNativeLayerBase.h"

#include "platform/YClock.h"

#include <algorithm>
#include <utility>

namespace
{
// Rectangles that do not overlap would give an inverted result, so those become the all-zero
// rectangle.
YNativeRect Intersection(const YNativeRect& a, const YNativeRect& b)
{
    const YNativeRect both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                           std::min(a.bottom, b.bottom)};
    return both.IsEmpty() ? YNativeRect{} : both;
}

// Both rectangles must be non-empty: an all-zero one would stretch the box to the origin.
// AddInvalid checks this before it calls.
YNativeRect BoundingBox(const YNativeRect& a, const YNativeRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

YNativeRect ClientArea(const YNativeRect& windowRect)
{
    return {0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
}

// Negative sizes count as zero, so right and bottom never lie before left and top: (10, 20, -5,
// 30) gives {10, 20, 10, 50}.
YNativeRect RectAt(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return {x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

bool InFilter(uint32_t message, uint32_t first, uint32_t last)
{
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Milliseconds from now until due on the wrapping clock; negative when overdue.
int32_t Remaining(uint32_t due, uint32_t now)
{
    // The unsigned difference wraps and the cast gives it a sign: due 5 with now 0xFFFFFFFB gives
    // 10, although due is the smaller number. This holds for distances below 2^31 ms, about 24
    // days.
    return int32_t(due - now);
}
}

YNativeLayerBase::YNativeLayerBase()
{
    // A class without a procedure: SendMessage hands the messages of its windows to DefWindowProc.
    m_Classes.emplace("STATIC", nullptr);
}

YNativeLayerBase::~YNativeLayerBase() = default;

// --- Window classes and windows ------------------------------------------------------------

bool YNativeLayerBase::RegisterClass(const std::string& name, YNativeWindowProc procedure)
{
    // A name already taken keeps its first procedure, and the answer is false.
    return !name.empty() && m_Classes.emplace(name, procedure).second;
}

void YNativeLayerBase::UnregisterClass(const std::string& name)
{
    m_Classes.erase(name); // windows keep the procedure they were made with
}

// The record must be in the table before the hook and WM_CREATE run, since both reach the window
// by its handle. Each later step can still fail, and the window is then removed again and 0
// returned.
YNativeWindowHandle YNativeLayerBase::CreateWindow(const YNativeWindowParams& params)
{
    const auto windowClass = m_Classes.find(params.className);
    if (windowClass == m_Classes.end() || (params.parent != 0 && !IsWindow(params.parent)))
        return 0;
    WindowRecord record;
    record.className = params.className;
    record.procedure = windowClass->second;
    record.parent = params.parent;
    // Left out here even when asked for, so that the ShowWindow call at the end sees a real change
    // and runs the hook, the invalidation and WM_SHOWWINDOW.
    record.style = params.style & ~WS_VISIBLE;
    record.exStyle = params.exStyle;
    record.title = params.title;
    record.rect = RectAt(params.x, params.y, params.width, params.height);
    // Handles count up and are not reused after a window is destroyed, so an old handle does not
    // come to mean a newer window.
    const YNativeWindowHandle window = ++m_LastHandle;
    // Our own number stands in until a back end sets another one with SetSystemId.
    record.systemId = window;
    {
        std::lock_guard<std::mutex> hold(m_QueueLock);
        m_Windows.emplace(window, std::move(record));
    }
    // A refusal drops the record without WM_DESTROY or OnWindowDestroyed, as the procedure has not
    // heard of the window yet.
    if (!OnWindowCreated(window))
    {
        std::lock_guard<std::mutex> hold(m_QueueLock);
        m_Windows.erase(window);
        return 0;
    }
    // lParam carries the address of the caller's params, which the handler may use only during the
    // call. An answer of -1 cancels the creation.
    if (SendMessage(window, WM_CREATE, 0, int64_t(reinterpret_cast<intptr_t>(&params))) == -1)
    {
        DestroyWindow(window);
        return 0;
    }
    // The WM_CREATE handler may have destroyed its own window.
    if (!IsWindow(window))
        return 0;
    if (params.style & WS_VISIBLE)
        ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

// Works in two passes: WM_DESTROY goes from the parent down while all records still exist, then
// the records are removed from the children up. A second call for a window already being
// destroyed, such as from its own WM_DESTROY handler, answers false.
bool YNativeLayerBase::DestroyWindow(YNativeWindowHandle window)
{
    const WindowRecord* record = FindWindowRecord(window);
    if (!record || record->destroying)
        return false;
    std::vector<YNativeWindowHandle> doomed;
    SendDestroy(window, doomed);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        Forget(*it);
    return true;
}

// Collects the tree in doomed, parents before children. A window whose WM_DESTROY is already under
// way is still collected, but gets no second message; this happens when a child's handler destroys
// the parent.
void YNativeLayerBase::SendDestroy(YNativeWindowHandle window, std::vector<YNativeWindowHandle>& doomed)
{
    WindowRecord* record = FindRecord(window);
    if (!record)
        return;
    doomed.push_back(window);
    if (!record->destroying)
    {
        // Set before the message, so that a DestroyWindow call from the handler cannot start over.
        record->destroying = true;
        SendMessage(window, WM_DESTROY, 0, 0);
    }
    // Asked after WM_DESTROY: its handler may have destroyed children or the whole tree.
    for (const YNativeWindowHandle child : GetChildWindows(window))
        SendDestroy(child, doomed);
}

void YNativeLayerBase::Forget(YNativeWindowHandle window)
{
    // A nested DestroyWindow in a handler may have removed this window already, which leaves its
    // handle in the outer list.
    if (!FindWindowRecord(window))
        return;
    // Runs while the record still exists, so that the hook can look up the window's system
    // identifier.
    OnWindowDestroyed(window);
    std::erase_if(m_Timers, [window](const Timer& timer) { return timer.window == window; });
    // The system side is gone with the window: capture, focus and foreground end without
    // a call to the hooks.
    for (YNativeWindowHandle* held : {&m_Capture, &m_Focus, &m_Foreground})
        if (*held == window)
            *held = 0;
    // Owned windows outlive their owner here; they just lose the link, which would otherwise name
    // a dead handle.
    for (auto& [handle, owned] : m_Windows)
        if (owned.owner == window)
            owned.owner = 0;
    // One hold covers both the purge and the erase. Between two separate holds another thread
    // could post to the window, and that message would stay queued for a window that is gone.
    std::lock_guard<std::mutex> hold(m_QueueLock);
    std::erase_if(m_Posted, [window](const YNativeMessage& message) { return message.window == window; });
    m_Windows.erase(window);
}

bool YNativeLayerBase::IsWindow(YNativeWindowHandle window) const
{
    return FindWindowRecord(window) != nullptr;
}

uint64_t YNativeLayerBase::GetSystemId(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record ? record->systemId : 0;
}

void YNativeLayerBase::SetUserData(YNativeWindowHandle window, void* data)
{
    if (WindowRecord* record = FindRecord(window))
        record->userData = data;
}

void* YNativeLayerBase::GetUserData(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record ? record->userData : nullptr;
}

// Serves windows without a procedure and whatever a procedure passes on.
int64_t YNativeLayerBase::DefWindowProc(YNativeWindowHandle window, uint32_t message, uint64_t, int64_t)
{
    switch (message)
    {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT: // validated, or it would come again and again
        BeginPaint(window);
        EndPaint(window);
        return 0;
    // A non-zero answer says that the background needs no further erasing.
    case WM_ERASEBKGND:
        return 1;
    // There is no frame in this model, so each point of the window belongs to the client area.
    case WM_NCHITTEST:
        return HTCLIENT;
    default:
        return 0;
    }
}

// The rectangle keeps its numbers and is read against the new parent from now on: left 100 under a
// parent whose origin is at 300 puts the window at 400 on the screen. Foreign windows and parents
// that would close a loop are refused.
bool YNativeLayerBase::SetParent(YNativeWindowHandle window, YNativeWindowHandle parent)
{
    WindowRecord* record = FindRecord(window);
    if (!record || record->foreign || !MayRelateTo(window, parent))
        return false;
    record->parent = parent;
    OnWindowReparented(window);
    return true;
}

YNativeWindowHandle YNativeLayerBase::GetParent(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record ? record->parent : 0;
}

bool YNativeLayerBase::SetOwner(YNativeWindowHandle window, YNativeWindowHandle owner)
{
    WindowRecord* record = FindRecord(window);
    // Only top-level windows can have an owner; a child is tied to its parent instead.
    if (!record || record->foreign || record->parent != 0 || !MayRelateTo(window, owner))
        return false;
    if (record->owner != owner)
    {
        record->owner = owner;
        OnWindowOwnerChanged(window);
    }
    return true;
}

YNativeWindowHandle YNativeLayerBase::GetOwner(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record ? record->owner : 0;
}

void YNativeLayerBase::SetStyle(YNativeWindowHandle window, uint32_t style)
{
    WindowRecord* record = FindRecord(window);
    if (!record || record->foreign)
        return;
    // The visible bit is not the caller's to change here. It follows ShowWindow alone, which also
    // sends the messages and invalidates the window.
    const uint32_t kept = (style & ~WS_VISIBLE) | (record->style & WS_VISIBLE);
    if (kept == record->style)
        return;
    record->style = kept;
    OnWindowRestyled(window);
}

uint32_t YNativeLayerBase::GetStyle(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record ? record->style : 0;
}

void YNativeLayerBase::SetTitle(YNativeWindowHandle window, std::u16string_view title)
{
    WindowRecord* record = FindRecord(window);
    if (!record || record->foreign)
        return;
    record->title = title;
    OnWindowRetitled(window);
}

std::u16string YNativeLayerBase::GetTitle(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record ? record->title : std::u16string();
}

// Turns the command into a target pair of visible and minimized and acts only on what differs from
// the record. Showing a window that was hidden while minimized changes both, so it sends
// WM_SHOWWINDOW and then WM_SIZE.
void YNativeLayerBase::ShowWindow(YNativeWindowHandle window, int32_t command)
{
    WindowRecord* record = FindRecord(window);
    if (!record || record->foreign)
        return;
    const bool wasVisible = (record->style & WS_VISIBLE) != 0;
    const bool wasMinimized = record->minimized;
    bool visible = true;
    bool minimized = false;
    switch (command)
    {
    case SW_HIDE:
        visible = false;
        // Hiding keeps the minimized state, so no WM_SIZE is sent for it.
        minimized = wasMinimized;
        break;
    case SW_MINIMIZE:
        minimized = true;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        break;
    default:
        return;
    }
    if (visible == wasVisible && minimized == wasMinimized)
        return;
    record->style = visible ? (record->style | WS_VISIBLE) : (record->style & ~WS_VISIBLE);
    record->minimized = minimized;
    // Copied now because the record may be gone once the hook or a handler has run.
    const YNativeRect client = ClientArea(record->rect);
    if (visible && !minimized && (!wasVisible || wasMinimized)) // what it shows now is unpainted
        AddInvalid(*record, client);
    OnWindowShowStateChanged(window);
    if (visible != wasVisible)
        SendMessage(window, WM_SHOWWINDOW, visible ? 1 : 0, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window.
    if (minimized != wasMinimized && IsWindow(window))
        SendMessage(window, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                    minimized ? 0 : MakeLParam(client.right, client.bottom));
}

bool YNativeLayerBase::IsVisible(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    if (!record)
        return false;
    // A window is visible only if its whole chain of parents is. The minimized state plays no part
    // here; NeedsPaint checks it separately.
    for (; record; record = FindWindowRecord(record->parent))
        if (!(record->style & WS_VISIBLE))
            return false;
    return true;
}

bool YNativeLayerBase::IsMinimized(YNativeWindowHandle window) const
{
    const WindowRecord* record = FindWindowRecord(window);
    return record && record->minimized;
}

void YNativeLayerBase::MoveWindow(YNativeWindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                                  bool repaint)
{
    // With an unchanged rectangle this does nothing, but repaint still invalidates the window.
    ApplyRect(window, RectAt(x, y, width, height), false);
    if (repaint)
        InvalidateRect(window, nullptr);
}

void YNativeLayerBase::SetWindowSize(YNativeWindowHandle window, int32_t width, int32_t height)
{
    if (const WindowRecord* record = FindWindowRecord(window))
        ApplyRect(window, RectAt(record->rect.left, record->rect.top, width, height), false);
}

void YNativeLayerBase::SetWindowPosition(YNativeWindowHandle window, int32_t x, int32_t y)
{
    if (const WindowRecord* record = FindWindowRecord(window))
        ApplyRect(window, RectAt(x, y, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top),
                  false);
}

// The one place where a rectangle changes, for calls of ours and for news from the system. A
// foreign window's rectangle follows the system only.
void YNativeLayerBase::ApplyRect(YNativeWindowHandle window, const YNativeRect& rect, bool fromSystem)
{
    WindowRecord* record = FindRecord(window);
    if (!record || (record->foreign && !fromSystem))
        return;
    const YNativeRect old = record->rect;
    const bool moved = rect.left != old.left || rect.top != old.top;
    const YNativeRect oldClient = ClientArea(old);
    const YNativeRect client = ClientArea(rect);
    const bool sized = client.right != oldClient.right || client.bottom != oldClient.bottom;
    if (!moved && !sized)
        return;
    // Stored before AddInvalid runs, which clips against the record's current size.
    record->rect = rect;
    // What the window no longer covers is no longer invalid; what it newly covers is.
    record->invalid = Intersection(record->invalid, client);
    // Growing from 100x80 to 150x80 invalidates only {100, 0, 150, 80}. Growing to 150x90 also
    // adds {0, 80, 150, 90}, and as the invalid area is a single bounding box, that makes the
    // whole window invalid.
    if (client.right > oldClient.right)
        AddInvalid(*record, {oldClient.right, 0, client.right, client.bottom});
    if (client.bottom > oldClient.bottom)
        AddInvalid(*record, {0, oldClient.bottom, client.right, client.bottom});
    // A change that came from the system must not be sent back to it.
    if (!fromSystem)
        OnWindowMoved(window);
    if (moved)
        SendMessage(window, WM_MOVE, 0, MakeLParam(rect.left, rect.top));
    // The WM_MOVE handler may have destroyed the window. From the first message on, only local
    // copies are used, not the record.
    if (sized && IsWindow(window))
        SendMessage(window, WM_SIZE, SIZE_RESTORED, MakeLParam(client.right, client.bottom));
}

bool YNativeLayerBase::GetWindowRect(YNativeWindowHandle window, YNativeRect& rect) const
{
    const WindowRecord* record = FindWindowRecord(window);
    if (!record)
    {
        rect = {};
        return false;
    }
    // Adds up the parents' positions: a 30x40 child at (10, 20) in a top-level window at (100, 50)
    // gives {110, 70, 140, 110}.
    const YNativePoint origin = ClientOrigin(window);
    const YNativeRect client = ClientArea(record->rect);
    rect = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    return true;
}

// The sum of the positions along the parent chain; (0, 0) for an unknown window, so that the two
// conversions below then return the point unchanged.
YNativePoint YNativeLayerBase::ClientOrigin(YNativeWindowHandle window) const
{
    YNativePoint origin;
    for (const WindowRecord* record = FindWindowRecord(window); record; record = FindWindowRecord(record->parent))
    {
        origin.x += record->rect.left;
        origin.y += record->rect.top;
    }
    return origin;
}

YNativePoint YNativeLayerBase::ClientToScreen(YNativeWindowHandle window, YNativePoint point) const
{
    const YNativePoint origin = ClientOrigin(window);
    return {point.x + origin.x, point.y + origin.y};
}

YNativePoint YNativeLayerBase::ScreenToClient(YNativeWindowHandle window, YNativePoint point) const
{
    const YNativePoint origin = ClientOrigin(window);
    return {point.x - origin.x, point.y - origin.y};
}

void YNativeLayerBase::SetForegroundWindow(YNativeWindowHandle window)
{
    // Zero is no window, so the foreground cannot be cleared through this call; Forget does that
    // when the window goes.
    if (!IsWindow(window) || window == m_Foreground)
        return;
    m_Foreground = window;
    OnForegroundChanged(window);
}

YNativeWindowHandle YNativeLayerBase::GetForegroundWindow() const
{
    return m_Foreground;
}

// Zero takes the focus away from all windows. The new focus is stored before the hook and the
// messages, so a handler that calls GetFocus sees the new state.
void YNativeLayerBase::SetFocus(YNativeWindowHandle window)
{
    if ((window != 0 && !IsWindow(window)) || window == m_Focus)
        return;
    const YNativeWindowHandle old = m_Focus;
    m_Focus = window;
    OnFocusChanged(window);
    // Sent even when the focus goes to no window; wParam is then 0.
    if (old != 0)
        SendMessage(old, WM_KILLFOCUS, window, 0);
    if (window != 0 && m_Focus == window) // the old window's handler may have moved it on
        SendMessage(window, WM_SETFOCUS, old, 0);
}

YNativeWindowHandle YNativeLayerBase::GetFocus() const
{
    return m_Focus;
}

bool YNativeLayerBase::IsInMoveSizeLoop() const
{
    return false;
}

YNativeWindowHandle YNativeLayerBase::FindKeyForwardTarget(YNativeWindowHandle)
{
    return 0;
}

// --- Messages ------------------------------------------------------------------------------

bool YNativeLayerBase::PostMessage(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam)
{
    {
        std::lock_guard<std::mutex> hold(m_QueueLock);
        // Window 0 is accepted: the message is queued without a window, and DispatchMessage later
        // answers 0 for it.
        if (window != 0 && !m_Windows.contains(window))
            return false;
        m_Posted.push_back({window, message, wParam, lParam});
    }
    // Called after the lock is released: the mutex is not recursive, and an override may want to
    // call HasMessageReady, which takes it too.
    WakeUp();
    return true;
}

// Runs the procedure on the calling thread without holding the queue lock, so a handler may post,
// create and destroy windows freely. Callers must look up their records again afterwards.
int64_t YNativeLayerBase::SendMessage(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam)
{
    const WindowRecord* record = FindWindowRecord(window);
    if (!record || record->foreign)
        return 0;
    // Copied out of the record, which the procedure may remove by destroying its window.
    const YNativeWindowProc procedure = record->procedure;
    return procedure ? procedure(window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}

void YNativeLayerBase::PostQuitMessage(int32_t exitCode)
{
    {
        std::lock_guard<std::mutex> hold(m_QueueLock);
        // A flag rather than a queue entry: several requests before the next take become one
        // WM_QUIT with the last exit code.
        m_QuitPosted = true;
        m_QuitCode = exitCode;
    }
    WakeUp();
}

// Repeats poll, take and wait until a message is there. The wait lasts at most until the next
// timer is due, so that the following round finds it; a wait that answers false ends the loop with
// -1.
int32_t YNativeLayerBase::GetMessage(YNativeMessage& message)
{
    for (;;)
    {
        PollSystemEvents();
        if (TakeNext(message, 0, 0, true))
            return message.message == WM_QUIT ? 0 : 1;
        if (!WaitForSystemEvents(GetMillisecondsToNextTimer()))
            return -1;
    }
}

bool YNativeLayerBase::PeekMessage(YNativeMessage& message, uint32_t first, uint32_t last, bool remove)
{
    PollSystemEvents();
    return TakeNext(message, first, last, remove);
}

int64_t YNativeLayerBase::DispatchMessage(const YNativeMessage& message)
{
    return SendMessage(message.window, message.message, message.wParam, message.lParam);
}

// The order matters: paints come after posted messages, so the changes those make are gathered
// into one WM_PAINT, and timers come last. A paint that is never validated would therefore keep
// unfiltered calls from reaching the timers.
bool YNativeLayerBase::TakeNext(YNativeMessage& message, uint32_t first, uint32_t last, bool remove)
{
    if (TakePosted(message, first, last, remove))
        return true;
    if (InFilter(WM_PAINT, first, last) && TakePaint(message))
        return true;
    return InFilter(WM_TIMER, first, last) && TakeTimer(message, remove);
}

bool YNativeLayerBase::TakePosted(YNativeMessage& message, uint32_t first, uint32_t last, bool remove)
{
    std::lock_guard<std::mutex> hold(m_QueueLock);
    // Takes the oldest message that passes the filter; those skipped keep their place and order.
    const auto posted = std::find_if(m_Posted.begin(), m_Posted.end(), [first, last](const YNativeMessage& queued) {
        return InFilter(queued.message, first, last);
    });
    if (posted != m_Posted.end())
    {
        message = *posted;
        if (remove)
            m_Posted.erase(posted);
        return true;
    }
    // The quit request comes once the posted messages before it are taken.
    if (m_QuitPosted && InFilter(WM_QUIT, first, last))
    {
        // The exit code is widened with its sign: -1 becomes a wParam of all one bits, and a cast
        // back to int32_t gives -1 again.
        message = {0, WM_QUIT, uint64_t(int64_t(m_QuitCode)), 0};
        if (remove)
            m_QuitPosted = false;
        return true;
    }
    return false;
}

bool YNativeLayerBase::TakePaint(YNativeMessage& message) const
{
    const YNativeWindowHandle window = FindPaintWindow();
    if (window == 0)
        return false;
    message = {window, WM_PAINT, 0, 0}; // stays until BeginPaint validates the window
    return true;
}

// Without remove the timer stays due, and the next look finds the same one.
bool YNativeLayerBase::TakeTimer(YNativeMessage& message, bool remove)
{
    const size_t index = FindDueTimer();
    if (index == m_Timers.size())
        return false;
    Timer& timer = m_Timers[index];
    message = {timer.window, WM_TIMER, timer.id, 0};
    // Counted from now, not from the missed time, so late periods are dropped instead of piling
    // up: a 100 ms timer due at 1000 and taken at 1350 gives one message and is next due at 1450.
    if (remove)
        timer.due = YClock::Milliseconds() + timer.periodMs;
    return true;
}

// Hidden and minimized windows keep their invalid area but get no WM_PAINT for it until they can
// be seen.
bool YNativeLayerBase::NeedsPaint(YNativeWindowHandle window, const WindowRecord& record) const
{
    return !record.invalid.IsEmpty() && !record.minimized && IsVisible(window);
}

YNativeWindowHandle YNativeLayerBase::FindPaintWindow() const
{
    for (const auto& [window, record] : m_Windows)
        if (NeedsPaint(window, record))
            return window;
    return 0;
}

// Picks the timer that has been due the longest, or m_Timers.size() for none. A timer just taken
// gets a later due time, so one with a short period cannot shut out the others.
size_t YNativeLayerBase::FindDueTimer() const
{
    const uint32_t now = YClock::Milliseconds();
    size_t earliest = m_Timers.size();
    // Due times are compared by their difference too, because a plain less-than would go wrong
    // where the clock wraps.
    for (size_t i = 0; i < m_Timers.size(); ++i)
        if (Remaining(m_Timers[i].due, now) <= 0
            && (earliest == m_Timers.size() || Remaining(m_Timers[i].due, m_Timers[earliest].due) < 0))
            earliest = i;
    return earliest;
}

bool YNativeLayerBase::HasMessageReady() const
{
    {
        std::lock_guard<std::mutex> hold(m_QueueLock);
        if (!m_Posted.empty() || m_QuitPosted)
            return true;
    }
    return FindPaintWindow() != 0 || FindDueTimer() != m_Timers.size();
}

// --- Timers --------------------------------------------------------------------------------

void YNativeLayerBase::SetTimer(YNativeWindowHandle window, uintptr_t id, uint32_t periodMs)
{
    if (!IsWindow(window))
        return;
    // At least 1 ms: with a period of 0 the timer would be due again the moment it was taken.
    const uint32_t period = std::max<uint32_t>(periodMs, 1);
    const uint32_t due = YClock::Milliseconds() + period;
    // Setting an existing timer again also restarts its countdown.
    for (Timer& timer : m_Timers)
        if (timer.window == window && timer.id == id)
        {
            timer.periodMs = period;
            timer.due = due;
            return;
        }
    m_Timers.push_back({window, id, period, due});
}

void YNativeLayerBase::KillTimer(YNativeWindowHandle window, uintptr_t id)
{
    std::erase_if(m_Timers, [window, id](const Timer& timer) { return timer.window == window && timer.id == id; });
}

uint32_t YNativeLayerBase::GetMillisecondsToNextTimer() const
{
    const uint32_t now = YClock::Milliseconds();
    uint32_t next = UINT32_MAX;
    // Overdue timers are raised to 0 first. Cast directly, -20 would become 4294967276 and look
    // like a timer far in the future.
    for (const Timer& timer : m_Timers)
        next = std::min(next, uint32_t(std::max(Remaining(timer.due, now), 0)));
    return next;
}

// --- Painting ------------------------------------------------------------------------------

void YNativeLayerBase::InvalidateRect(YNativeWindowHandle window, const YNativeRect* rect)
{
    WindowRecord* record = FindRecord(window);
    if (record && !record->foreign)
        AddInvalid(*record, rect ? *rect : ClientArea(record->rect));
}

// Clips to the window, then merges into the one rectangle a record holds. Two far corners, {0, 0,
// 10, 10} and {90, 90, 100, 100}, become {0, 0, 100, 100}.
void YNativeLayerBase::AddInvalid(WindowRecord& record, YNativeRect rect)
{
    rect = Intersection(rect, ClientArea(record.rect));
    if (!rect.IsEmpty())
        record.invalid = record.invalid.IsEmpty() ? rect : BoundingBox(record.invalid, rect);
}

bool YNativeLayerBase::GetUpdateRect(YNativeWindowHandle window, YNativeRect& rect) const
{
    const WindowRecord* record = FindWindowRecord(window);
    rect = record ? record->invalid : YNativeRect{};
    return !rect.IsEmpty();
}

// Clears the area at the start of painting, so whatever is invalidated while the handler draws
// stays invalid and brings another WM_PAINT.
YNativeRect YNativeLayerBase::BeginPaint(YNativeWindowHandle window)
{
    WindowRecord* record = FindRecord(window);
    if (!record)
        return {};
    return std::exchange(record->invalid, YNativeRect{});
}

void YNativeLayerBase::EndPaint(YNativeWindowHandle)
{
}

// Goes straight to the procedure, ahead of whatever is queued.
void YNativeLayerBase::UpdateWindow(YNativeWindowHandle window)
{
    const WindowRecord* record = FindWindowRecord(window);
    if (record && NeedsPaint(window, *record))
        SendMessage(window, WM_PAINT, 0, 0);
}

// --- Capture and the pointer ---------------------------------------------------------------

void YNativeLayerBase::SetCapture(YNativeWindowHandle window)
{
    if (window == 0)
        return ReleaseCapture();
    if (!IsWindow(window) || window == m_Capture)
        return;
    const YNativeWindowHandle old = m_Capture;
    m_Capture = window;
    OnCaptureChanged(window);
    if (old != 0)
        SendMessage(old, WM_CAPTURECHANGED, 0, int64_t(window));
}

void YNativeLayerBase::ReleaseCapture()
{
    // Emptied first, so that a handler of WM_CAPTURECHANGED that releases the capture again finds
    // nothing to do.
    const YNativeWindowHandle old = std::exchange(m_Capture, 0);
    if (old == 0)
        return;
    OnCaptureChanged(0);
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
}

YNativeWindowHandle YNativeLayerBase::GetCapture() const
{
    return m_Capture;
}

void YNativeLayerBase::TrackMouseLeave(YNativeWindowHandle window)
{
    if (WindowRecord* record = FindRecord(window))
        record->tracksMouseLeave = true;
}

// For the back end to call when the pointer leaves. The request is used up here, so a second leave
// stays silent until TrackMouseLeave is called again. The message is posted, not sent, and so
// arrives in queue order.
void YNativeLayerBase::NotifyPointerLeft(YNativeWindowHandle window)
{
    WindowRecord* record = FindRecord(window);
    if (record && std::exchange(record->tracksMouseLeave, false))
        PostMessage(window, WM_MOUSELEAVE, 0, 0);
}

// --- For the back end ----------------------------------------------------------------------

const YNativeLayerBase::WindowRecord* YNativeLayerBase::FindWindowRecord(YNativeWindowHandle window) const
{
    const auto found = m_Windows.find(window);
    return found == m_Windows.end() ? nullptr : &found->second;
}

YNativeLayerBase::WindowRecord* YNativeLayerBase::FindRecord(YNativeWindowHandle window)
{
    return const_cast<WindowRecord*>(FindWindowRecord(window));
}

YNativeWindowHandle YNativeLayerBase::FindWindowBySystemId(uint64_t systemId) const
{
    // Zero means that a window has no system identifier, and several may have none after
    // ForgetSystemIds, so it must not match.
    if (systemId == 0)
        return 0;
    for (const auto& [window, record] : m_Windows)
        if (record.systemId == systemId)
            return window;
    return 0;
}

void YNativeLayerBase::SetSystemId(YNativeWindowHandle window, uint64_t systemId)
{
    if (WindowRecord* record = FindRecord(window))
        record->systemId = systemId;
}

// Asking again for an identifier already known returns the handle made before. The record has no
// class and no procedure, and SendMessage answers 0 for it; it exists so that our windows can have
// it as a parent. Its rectangle is in screen coordinates, as it has no parent of its own.
YNativeWindowHandle YNativeLayerBase::AddForeignWindow(uint64_t systemId, const YNativeRect& rect)
{
    if (const YNativeWindowHandle known = FindWindowBySystemId(systemId))
        return known;
    WindowRecord record;
    record.style = WS_VISIBLE;
    record.rect = rect;
    record.systemId = systemId;
    record.foreign = true;
    const YNativeWindowHandle window = ++m_LastHandle;
    std::lock_guard<std::mutex> hold(m_QueueLock);
    m_Windows.emplace(window, std::move(record));
    return window;
}

// Returns a copy of the handles, so that callers can go through them while handlers create or
// destroy windows.
std::vector<YNativeWindowHandle> YNativeLayerBase::GetChildWindows(YNativeWindowHandle window) const
{
    std::vector<YNativeWindowHandle> children;
    if (window == 0)
        return children;
    for (const auto& [child, record] : m_Windows)
        if (record.parent == window)
            children.push_back(child);
    return children;
}

std::vector<YNativeWindowHandle> YNativeLayerBase::GetTopLevelWindows() const
{
    std::vector<YNativeWindowHandle> windows;
    for (const auto& [window, record] : m_Windows)
        if (record.parent == 0)
            windows.push_back(window);
    return windows;
}

// Foreign windows lose theirs as well; the records and our handles stay.
void YNativeLayerBase::ForgetSystemIds()
{
    for (auto& [window, record] : m_Windows)
        record.systemId = 0;
}

// A window counts as part of its own tree. The walk ends because SetParent lets no window come
// under itself.
bool YNativeLayerBase::IsInTree(YNativeWindowHandle window, YNativeWindowHandle root) const
{
    for (YNativeWindowHandle walk = window; walk != 0; walk = GetParent(walk))
        if (walk == root)
            return true;
    return false;
}

// Zero, which removes the relation, is allowed. The window itself and those below it are refused,
// as they would close a loop in the parent chain and walks such as IsVisible would not end.
bool YNativeLayerBase::MayRelateTo(YNativeWindowHandle window, YNativeWindowHandle relative) const
{
    return relative == 0 || (IsWindow(relative) && !IsInTree(relative, window));
}

void YNativeLayerBase::SetRectFromSystem(YNativeWindowHandle window, const YNativeRect& rect)
{
    ApplyRect(window, rect, true);
}

// Reduces the shape numbers to those a back end has to know: 15 becomes 4, and unlisted ones such
// as 6 become 0.
int32_t YNativeLayerBase::StandardCursorShown(int32_t shape)
{
    switch (shape)
    {
    case 0: case 1: case 2: case 3: case 4: case 5: // arrow, busy, cross, text, hand, not allowed
    case 9: case 10: case 11: case 12:               // move, the three resize shapes
    case 13: case 14:                                // none, pin
        return shape;
    case 15:
        return 4;
    default:
        return 0;
    }
}

// Gives rows without the stride's padding, with each pixel either fully transparent or opaque. At
// threshold 128, 0x7FFF0000 (alpha 127) becomes 0 and 0x80FF0000 becomes 0xFFFF0000. An image
// without data or size gives an empty vector.
std::vector<uint32_t> YNativeLayerBase::CursorPixels(const YNativePixels& image, uint8_t alphaThreshold)
{
    std::vector<uint32_t> shown;
    if (!image.data || image.width <= 0 || image.height <= 0)
        return shown;
    shown.reserve(size_t(image.width) * size_t(image.height));
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
        {
            // Computed in size_t, so that a large image does not overflow 32-bit arithmetic.
            const uint32_t pixel = image.data[size_t(y) * size_t(image.stride) + size_t(x)];
            shown.push_back((pixel >> 24) < alphaThreshold ? 0u : (pixel | 0xFF000000u));
        }
    return shown;
}

// --- Hooks without system side -------------------------------------------------------------

bool YNativeLayerBase::OnWindowCreated(YNativeWindowHandle)
{
    return true;
}

void YNativeLayerBase::OnWindowDestroyed(YNativeWindowHandle)
{
}

// Runs only for changes made through this layer, with the new rectangle already in the record.
void YNativeLayerBase::OnWindowMoved(YNativeWindowHandle)
{
}

// Runs before WM_SHOWWINDOW and WM_SIZE are sent, with the new state already in the record.
void YNativeLayerBase::OnWindowShowStateChanged(YNativeWindowHandle)
{
}

void YNativeLayerBase::OnWindowReparented(YNativeWindowHandle)
{
}

void YNativeLayerBase::OnWindowOwnerChanged(YNativeWindowHandle)
{
}

void YNativeLayerBase::OnWindowRetitled(YNativeWindowHandle)
{
}

void YNativeLayerBase::OnWindowRestyled(YNativeWindowHandle)
{
}

// Receives 0 when the capture is released, but does not run when the holder is destroyed.
void YNativeLayerBase::OnCaptureChanged(YNativeWindowHandle)
{
}

void YNativeLayerBase::OnFocusChanged(YNativeWindowHandle)
{
}

void YNativeLayerBase::OnForegroundChanged(YNativeWindowHandle)
{
}

// Runs at the start of each PeekMessage and each round of GetMessage, so that what an override
// posts here can be taken in the same call.
void YNativeLayerBase::PollSystemEvents()
{
}

// An override must be ready for calls from any thread, because PostMessage ends here.
void YNativeLayerBase::WakeUp()
{
}
