/*
 * Gives controls their native windows and carries out window commands, message loops, pointer
 * queries and painting through YNativeLayer. A control with a native window has a YNativeWindow
 * record among its attachments; commands find it there and mostly do nothing without it or while
 * its handle is 0. Initialize has to run before CreateNativeWindow, which uses its class name and
 * primary scale. Paint draws through the record's OpenGL side if it has one, else into its CPU
 * back buffer. Counted guards mark the stretches of work that run inside messageLoop's count.
 */
#include "gui/YWin32WindowSystem.h"

#include "core/YErrorMessages.h"
#include "core/YException.h"
#include "core/YScopedLock.h"
#include "graphics/YBitmap.h"
#include "gui/YAttachmentTable.h"
#include "gui/YControl.h"
#include "gui/YCursorImage.h"
#include "gui/YHelpExporter.h"
#include "gui/YNativeWindow.h"
#include "gui/YWindowProc.h"
#include "gui/YWindowPainter.h"
#include "gui/YWindows.h"
#include "platform/YClock.h"
#include "platform/YGDI.h"
#include "platform/YThreadId.h"
#include "window/YWindowConfiguration.h"
#include "window/YWorkArea.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The first key finds a control's YNativeWindow, the second a cursor image's YSystemCursor. The
// static casts after each lookup rely on nothing else being stored under these keys.
constexpr int32_t NativeWindowKey = YAttachmentKey("W3WD");
constexpr int32_t SystemCursorKey = YAttachmentKey("W3CD");

// ProcessPendingMessages' bounds.
constexpr int32_t MaxPumpedMessages = 1024;
// Windows keeps producing WM_PAINT while a window has an invalid area, and timers keep firing, so
// an unbroken run of these messages says nothing about the queue getting empty. The pump stops
// after this many in a row.
constexpr int32_t MaxPaintAndTimerRun = 11;

// The styles of our windows: none has a caption or a sizing border, as the control tree
// moves and sizes windows itself. A popup menu has no system menu and no minimise and
// maximise boxes either: the control tree places it beside the pointer, the system does
// not manage it.
constexpr uint32_t WindowStyleBits = WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr uint32_t PopupStyle = WS_POPUP | WindowStyleBits;
constexpr uint32_t ChildStyle = WS_CHILD | WindowStyleBits;
constexpr uint32_t MenuStyle = WS_POPUP | WS_CLIPSIBLINGS;

// The style of the control's window while it has no parent window.
uint32_t TopLevelStyle(const YControl& control)
{
    return control.GetControlType() == YControl::MenuControlType ? MenuStyle : PopupStyle;
}

constexpr double NeutralDpi = 96.0;

// Starts at 1. One LowerPumpSwitch takes it to 0, the value at which ProcessPendingMessages
// returns without looking at the queue.
std::atomic<int32_t> g_pumpSwitch{1};

YNativeLayer& Layer()
{
    return YNativeLayer::Get();
}

YRect ToYRect(const YNativeRect& rect)
{
    // Native rectangles exclude their right and bottom edge, YRect includes them: 0 to 1920
    // becomes 0 to 1919. ToNativeRect adds the 1 back, so a round trip changes nothing.
    return YRect{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
}

YNativeRect ToNativeRect(const YRect& rect)
{
    return YNativeRect{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

std::u16string ToUnits(const YString& text)
{
    std::u16string units(size_t(text.GetLength()), u'\0');
    text.View().CopyTo(units.data(), 0, text.GetLength());
    return units;
}

int64_t SquaredDistance(const YNativeRect& area, YNativePoint point)
{
    // Distance to the nearest pixel inside the area, 0 within it. With right at 1920 the last
    // column is 1919, so x = 1925 gives 1925 - 1920 + 1 = 6. The 64-bit type keeps the squares
    // from overflowing.
    const int64_t dx = point.x < area.left ? area.left - point.x : point.x >= area.right ? point.x - area.right + 1 : 0;
    const int64_t dy = point.y < area.top ? area.top - point.y : point.y >= area.bottom ? point.y - area.bottom + 1 : 0;
    return dx * dx + dy * dy;
}

int64_t OverlapArea(const YNativeRect& a, const YNativeRect& b)
{
    const int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    // Both signs are tested because rectangles apart on both axes have two negative sides: -10
    // times -20 would count as an overlap of 200.
    return width > 0 && height > 0 ? width * height : 0;
}

// The monitor that holds the point, else the one closest to it.
YNativeMonitor MonitorNearestTo(YNativePoint point)
{
    const std::vector<YNativeMonitor> monitors = Layer().GetMonitors();
    // The result is dereferenced at once, so the layer has to report at least one monitor. Of
    // equally near monitors the first in the list wins.
    return *std::min_element(monitors.begin(), monitors.end(), [point](const auto& a, const auto& b) {
        return SquaredDistance(a.area, point) < SquaredDistance(b.area, point);
    });
}

// The monitor that shares the most area with the rectangle, else the one closest to it.
YNativeMonitor MonitorNearestTo(const YNativeRect& rect)
{
    const std::vector<YNativeMonitor> monitors = Layer().GetMonitors();
    const auto widest = std::max_element(monitors.begin(), monitors.end(), [&rect](const auto& a, const auto& b) {
        return OverlapArea(a.area, rect) < OverlapArea(b.area, rect);
    });
    // max_element also returns a monitor when every overlap is 0, so the overlap is tested before
    // that monitor is accepted. Otherwise the centre of the rectangle decides.
    if (OverlapArea(widest->area, rect) > 0)
        return *widest;
    return MonitorNearestTo(YNativePoint{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

double ScaleOfDpi(uint32_t dpi)
{
    // 144 dpi gives 1.5; 72 dpi would give 0.75 and is raised to 1.
    return std::max(1.0, dpi / NeutralDpi);
}

bool IsHighDpiOn()
{
    return YWindowConfiguration::IsOn(YWindowConfiguration::HDPI);
}

// The system's cursor made from a cursor image; it goes with the image's attachment.
class YSystemCursor : public YAttachedObject
{
public:
    explicit YSystemCursor(YNativeCursorHandle cursor_) : cursor(cursor_) {}
    ~YSystemCursor() override { Layer().DestroyCursor(cursor); }
    // The destructor destroys the handle, so a copy would destroy the same cursor twice.
    YSystemCursor(const YSystemCursor&) = delete;
    YSystemCursor& operator=(const YSystemCursor&) = delete;

    const YNativeCursorHandle cursor;
};

// The image's system cursor, made on first use.
YNativeCursorHandle SystemCursorOf(YCursorImage& image)
{
    if (const YAttachedValue* made = image.GetAttachments().Get(SystemCursorKey))
        return static_cast<YSystemCursor*>(made->Object)->cursor;
    YBitmap opaque;
    const YBitmap* bitmap = image.image.get();
    // The pixels are passed on as 32-bit words, which palette indices are not. The expansion works
    // on a copy, so the shared image stays indexed, and the copy lives until CreateCursor has
    // returned.
    if (bitmap->IsIndexed())
    {
        opaque.Copy(*bitmap);
        opaque.ExpandIndexed();
        bitmap = &opaque;
    }
    const YNativePixels pixels{reinterpret_cast<const uint32_t*>(bitmap->GetPixels()), bitmap->GetWidth(),
                               bitmap->GetHeight(), bitmap->GetWidth()};
    const YNativeCursorHandle cursor = Layer().CreateCursor(pixels, image.hotX, image.hotY, image.alphaThreshold);
    // Thrown before anything is attached, so a failure is not remembered and the next use tries
    // again.
    if (cursor == 0)
        throw YException(YString("Could not create system cursor."));
    image.GetAttachments().Set(SystemCursorKey, YAttachedValue::Owning(new YSystemCursor(cursor)));
    return cursor;
}

const char* const OutOfResourcesText
    = "Sorry, your system is out of resources.\n\nInformation: Could not create a window.";
const char* const OutOfGPUResourcesText
    = "Sorry, your system is out of GPU resources. The software will switch to CPU emulated mode. Please consider "
      "buying a modern graphics card. If this occurs commonly, use software settings to disable GPU acceleration "
      "permanently.\n\nInformation: ";
} // namespace

YWin32WindowSystem::YWin32WindowSystem() = default;

YWin32WindowSystem::~YWin32WindowSystem()
{
    // The name stays empty until Initialize has run, and then there is no class to unregister.
    if (!className.IsEmpty())
        Layer().UnregisterClass(className.ToUtf8());
}

YMessageLoopGuard YWin32WindowSystem::Counted()
{
    // The caller must keep the guard in a named local: a discarded result would end with the
    // statement and cover none of the work after it.
    return YMessageLoopGuard(&messageLoop, YMessageLoopGuard::Counting);
}

YString YWin32WindowSystem::MakeClassName(uintptr_t address)
{
    YString name("YWindow");
    // The address in hexadecimal keeps the names of two systems living in one process apart;
    // 0x1230 gives YWindow1230.
    name.Append(YString::FromInt(int64_t(address), 16).View());
    return name;
}

YNativeWindow* YWin32WindowSystem::FindNativeWindow(const YControl* control)
{
    if (!control)
        return nullptr;
    const YAttachedValue* value = control->GetAttachments().Get(NativeWindowKey);
    // A record can exist with handle 0, as after a failed CreateWindow, so callers that need the
    // window test the handle as well as the record.
    return value ? static_cast<YNativeWindow*>(value->Object) : nullptr;
}

YNativeWindowHandle YWin32WindowSystem::HandleOf(const YControl* control)
{
    const YNativeWindow* record = FindNativeWindow(control);
    return record ? record->handle : 0;
}

YNativeWindowHandle YWin32WindowSystem::WindowHandleOf(YControl* control)
{
    // Starts from any control and asks its window control, while HandleOf looks only at the
    // control it is given.
    return control ? HandleOf(control->GetWindowControl()) : 0;
}

bool YWin32WindowSystem::TracksDpi(const YControl* control) const
{
    // A nonzero handle also proves that the record exists, and UpdateDpiScale relies on this when
    // it dereferences the record without a test.
    return IsHighDpiOn() && processDpiAwareness != 0 && HandleOf(control) != 0;
}

// --- Identity and set-up ---------------------------------------------------------------------

void YWin32WindowSystem::GetCapabilities(int32_t& capabilities)
{
    capabilities = ReportsMouseLeave | LiveResize;
}

void YWin32WindowSystem::GetInformation(YComponentInformation& information)
{
    information.number = 0;
    information.description = YString("Win32 native window-system");
    information.author = YString("The framework's GUI developers");
}

void YWin32WindowSystem::Initialize(YWindows& windows)
{
    owner = &windows;
    guiThread = YThreadId::GetCurrent();
    // The name must be set before RegisterClass uses it, and CreateNativeWindow passes the same
    // name later.
    className = MakeClassName(reinterpret_cast<uintptr_t>(this));
    standardCursorsReady = true;
    Layer().RegisterClass(className.ToUtf8(), &YWindowProc);
    if (IsHighDpiOn())
    {
        processDpiAwareness = Layer().GetProcessDpiAwareness();
        // The first monitor in the layer's list stands for the primary one, here and in
        // GetWorkAreaAt without a point. New records start with this scale.
        if (processDpiAwareness != 0)
            primaryScale = ScaleOfDpi(Layer().GetMonitors().front().dpi);
    }
    YRect primaryWorkArea;
    GetWorkAreaAt(primaryWorkArea, nullptr);
    SetWorkArea(primaryWorkArea);
}

void YWin32WindowSystem::SetInputEnabled(bool mouse, bool keyboard)
{
    mouseInputEnabled = mouse;
    keyboardInputEnabled = keyboard;
}

YNativeWindowHandle YWin32WindowSystem::GetKeyForwardTarget(YNativeWindowHandle window) const
{
    return Layer().FindKeyForwardTarget(window);
}

void YWin32WindowSystem::LowerPumpSwitch()
{
    g_pumpSwitch.fetch_sub(1, std::memory_order_acq_rel);
}

void YWin32WindowSystem::RaisePumpSwitch()
{
    g_pumpSwitch.fetch_add(1, std::memory_order_acq_rel);
}

// --- Work areas and scale --------------------------------------------------------------------

void YWin32WindowSystem::GetWorkArea(YRect& area, YControl* control)
{
    YNativeRect window;
    // A control without a window rectangle gets the work area of the first monitor instead.
    if (!Layer().GetWindowRect(HandleOf(control), window))
    {
        GetWorkAreaAt(area, nullptr);
        return;
    }
    area = ToYRect(MonitorNearestTo(window).workArea);
}

void YWin32WindowSystem::GetWorkAreaAt(YRect& area, const YPoint* point)
{
    const YNativeMonitor monitor
        = point ? MonitorNearestTo(YNativePoint{point->x, point->y}) : Layer().GetMonitors().front();
    area = ToYRect(monitor.workArea);
}

void YWin32WindowSystem::RefreshScale(YControl* control)
{
    UpdateDpiScale(control);
}

double YWin32WindowSystem::GetScale(YControl* control)
{
    const YNativeWindow* record = FindNativeWindow(control);
    // The record's own scale counts only while high-DPI support is on and the process is DPI
    // aware; in the other cases, and for a control without a record, the primary scale answers.
    return IsHighDpiOn() && processDpiAwareness != 0 && record ? record->scale : primaryScale;
}

double YWin32WindowSystem::GetDefaultScale()
{
    return 1.0;
}

void YWin32WindowSystem::UpdateDpiScale(YControl* control)
{
    // Called after moves, size changes and changes of parent, as each of them can bring the window
    // to a monitor with another DPI.
    if (!TracksDpi(control))
        return;
    YNativeWindow& record = *FindNativeWindow(control);
    double newScale = 1.0;
    // A DPI of 0 means that the layer has no value for this window; the monitor nearest to the
    // window's centre then decides.
    if (const uint32_t windowDpi = Layer().GetDpiForWindow(record.handle))
    {
        newScale = windowDpi / NeutralDpi;
    }
    else
    {
        YRect rect;
        GetWindowScreenRect(rect, control);
        const YNativePoint centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        newScale = ScaleOfDpi(MonitorNearestTo(centre).dpi);
    }
    // Without a real change Rescale must not run. The tolerance absorbs rounding in the division.
    if (std::fabs(newScale - record.scale) < 1e-10)
        return;
    const double oldScale = record.scale;
    // Stored before Rescale: if the rescaling moves or sizes the window and so comes back here,
    // the nested call finds the scale up to date and returns. Going from 96 to 144 dpi passes 1.0
    // and 1.5.
    record.scale = newScale;
    control->Rescale(oldScale, newScale);
}

void YWin32WindowSystem::ForgetLayoutState(YControl*)
{
}

// --- Parents -----------------------------------------------------------------------------------

void YWin32WindowSystem::ApplyChildStyle(const YControl& control, YNativeWindowHandle window, bool child)
{
    // Replaces the whole style, because WS_CHILD and WS_POPUP exclude each other. Losing the
    // parent brings back the top-level style, which for a menu is MenuStyle.
    Layer().SetStyle(window, child ? ChildStyle : TopLevelStyle(control));
}

void YWin32WindowSystem::EmbedInWindow(YControl* control, YControl* ownerControl, bool apply)
{
    const YNativeWindowHandle window = HandleOf(control);
    if (window == 0)
        return;
    // Without apply the window stays top-level and only gets an owner. With it the window becomes
    // a real child; an owner control that has no window gives parent 0, which makes it top-level
    // again.
    if (!apply)
    {
        Layer().SetOwner(window, HandleOf(ownerControl));
        return;
    }
    const YNativeWindowHandle parent = HandleOf(ownerControl);
    Layer().SetParent(window, parent);
    ApplyChildStyle(*control, window, parent != 0);
    UpdateDpiScale(control);
}

void YWin32WindowSystem::SetNativeParent(YControl* control, YNativeWindowHandle parent)
{
    YNativeWindow* record = FindNativeWindow(control);
    if (!record || record->handle == 0)
        return;
    {
        const YMessageLoopGuard counted = Counted();
        Layer().SetParent(record->handle, parent); // a refusal leaves the window where it is
        ApplyChildStyle(*control, record->handle, parent != 0);
        // Kept because BringToFront has to activate this window instead of the child.
        record->nativeParent = parent;
    }
    // Outside the block on purpose: the guard has ended, so a Rescale started here does not run
    // under this method's count.
    UpdateDpiScale(control);
}

YNativeWindowHandle YWin32WindowSystem::GetNativeHandle(YControl* control)
{
    return HandleOf(control);
}

int32_t YWin32WindowSystem::Reserved17()
{
    return 0;
}

bool YWin32WindowSystem::Reserved23(YControl*)
{
    return false;
}

void YWin32WindowSystem::Reserved45(YControl*, bool)
{
}

// --- Window commands -------------------------------------------------------------------------

bool YWin32WindowSystem::IsVisible(YControl* control)
{
    const YNativeWindowHandle window = HandleOf(control);
    if (window == 0)
        return false;
    const YMessageLoopGuard counted = Counted();
    return Layer().IsVisible(window);
}

void YWin32WindowSystem::UpdateTitle(YControl* control)
{
    const YNativeWindowHandle window = HandleOf(control);
    if (window == 0)
        return;
    const YMessageLoopGuard counted = Counted();
    Layer().SetTitle(window, ToUnits(control->GetCaption()));
}

void YWin32WindowSystem::SetPosition(YControl* control, YPoint position)
{
    const YNativeWindowHandle window = HandleOf(control);
    if (window == 0)
        return;
    {
        const YMessageLoopGuard counted = Counted();
        Layer().SetWindowPosition(window, position.x, position.y);
        // The control's own position follows the native window at once, before UpdateDpiScale can
        // rescale the control.
        control->SetPosition(position.x, position.y);
    }
    UpdateDpiScale(control);
}

void YWin32WindowSystem::SetRect(YControl* control, const YRect& rect)
{
    const YNativeWindow* record = FindNativeWindow(control);
    if (!record || record->handle == 0)
        return;
    {
        const YMessageLoopGuard counted = Counted();
        // An embedded window takes only the size, and rect's left and top are ignored: its place
        // within the parent stays as it is. A top-level window is moved and sized in one call.
        if (record->embedded)
            Layer().SetWindowSize(record->handle, rect.GetWidth(), rect.GetHeight());
        else
            Layer().MoveWindow(record->handle, rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), false);
    }
    UpdateDpiScale(control);
}

void YWin32WindowSystem::GetWindowScreenRect(YRect& rect, YControl* control)
{
    const YMessageLoopGuard counted = Counted();
    YNativeRect window;
    // Without a window rectangle the result is a default YRect, so callers get no stale
    // coordinates.
    rect = Layer().GetWindowRect(HandleOf(control), window) ? ToYRect(window) : YRect();
}

void YWin32WindowSystem::Maximize(YControl* control)
{
    YNativeWindow* record = FindNativeWindow(control);
    // A second call must stop here, or savedRect would be overwritten with the maximised rectangle
    // and Restore would have nothing to go back to.
    if (!record || record->handle == 0 || record->maximized)
        return;
    const YMessageLoopGuard counted = Counted();
    record->maximized = true;
    // Taken before MoveWindow changes the rectangle. The window is only moved over the work area
    // and not put into the system's maximised state, which is why the record carries the flag.
    GetWindowScreenRect(record->savedRect, control);
    YRect area;
    GetWorkArea(area, control->GetWindowControl());
    Layer().MoveWindow(record->handle, area.left, area.top, area.GetWidth(), area.GetHeight(), true);
}

void YWin32WindowSystem::Restore(YControl* control)
{
    YNativeWindow* record = FindNativeWindow(control);
    if (!record || record->handle == 0)
        return;
    const YMessageLoopGuard counted = Counted();
    if (Layer().IsMinimized(record->handle))
    {
        Layer().ShowWindow(record->handle, SW_RESTORE);
        record->maximized = false;
        return;
    }
    if (!record->maximized)
        return;
    record->maximized = false;
    const YRect& saved = record->savedRect;
    // An empty saved rectangle would shrink the window to nothing, so the window then stays where
    // it is.
    if (!saved.IsEmpty())
        Layer().MoveWindow(record->handle, saved.left, saved.top, saved.GetWidth(), saved.GetHeight(), true);
}

void YWin32WindowSystem::Minimize(YControl* control)
{
    const YNativeWindowHandle window = HandleOf(control);
    if (window == 0)
        return;
    const YMessageLoopGuard counted = Counted();
    Layer().ShowWindow(window, SW_MINIMIZE);
}

bool YWin32WindowSystem::IsMaximized(YControl* control)
{
    const YNativeWindow* record = FindNativeWindow(control);
    if (!record || record->handle == 0)
        return false;
    const YMessageLoopGuard counted = Counted();
    // Answers from the record, as the system knows nothing of this kind of maximising.
    return record->maximized;
}

bool YWin32WindowSystem::IsMinimized(YControl* control)
{
    return Layer().IsMinimized(HandleOf(control));
}

void YWin32WindowSystem::Show(YControl* control)
{
    const YNativeWindowHandle window = HandleOf(control);
    if (window == 0)
        return;
    const YMessageLoopGuard counted = Counted();
    // Another thread only posts a message, so the window is shown on the thread that owns it and
    // the caller does not wait for it.
    if (YThreadId::GetCurrent() == guiThread)
        Layer().ShowWindow(window, SW_SHOWNORMAL);
    else
        Layer().PostMessage(window, ShowWindowMessage, 0, 0);
}

void YWin32WindowSystem::Hide(YControl* control)
{
    const YNativeWindowHandle window = HandleOf(control);
    if (window == 0)
        return;
    const YMessageLoopGuard counted = Counted();
    Layer().ShowWindow(window, SW_HIDE);
    // Runs after the window is hidden; owner is null until Initialize has set it.
    if (owner)
        owner->RecordHide(YClock::Milliseconds());
}

void YWin32WindowSystem::BringToFront(YControl* control)
{
    const YNativeWindow* record = FindNativeWindow(control);
    if (!record || record->handle == 0)
        return;
    const YMessageLoopGuard counted = Counted();
    Layer().ReleaseCapture();
    // A child window cannot be the foreground window, so a window set into a native parent brings
    // that parent forward.
    Layer().SetForegroundWindow(record->nativeParent != 0 ? record->nativeParent : record->handle);
    const YControl* window = control->GetWindowControl();
    // With plug-in keyboard input off, a window that stays live while inactive is raised without
    // taking the focus, so typing keeps going where it went before.
    const bool focusStays = !YWindowConfiguration::IsOn(YWindowConfiguration::EnablePluginKeyboardInput) && window
                         && window->HasFlag(YControl::Flag::LiveWhileInactive);
    if (!focusStays)
        Layer().SetFocus(record->handle);
}

YControl* YWin32WindowSystem::GetForegroundControl()
{
    const YNativeWindowHandle foreground = Layer().GetForegroundWindow();
    return foreground != 0 ? static_cast<YControl*>(Layer().GetUserData(foreground)) : nullptr;
}

// --- Message loops -----------------------------------------------------------------------------

int32_t YWin32WindowSystem::ProcessPendingMessages()
{
    // Returns before anything is removed from the queue, so the messages wait for a later pump.
    if (g_pumpSwitch.load(std::memory_order_acquire) == 0)
        return 0;
    const YMessageLoopGuard counted = Counted();
    int32_t dispatched = 0;
    int32_t paintAndTimerRun = 0;
    YNativeMessage message;
    while (dispatched < MaxPumpedMessages && Layer().PeekMessage(message, 0, 0, true))
    {
        if (message.message == WM_QUIT)
        {
            // The quit belongs to the loop outside: it finds it again.
            Layer().PostQuitMessage(int32_t(message.wParam));
            break;
        }
        Layer().DispatchMessage(message);
        ++dispatched;
        const bool paintOrTimer = message.message == WM_PAINT || message.message == WM_TIMER;
        // Any other message starts the count again: ten paints, a key and ten more paints all go
        // through, while the eleventh paint or timer message in a row is still dispatched and then
        // ends the pump.
        paintAndTimerRun = paintOrTimer ? paintAndTimerRun + 1 : 0;
        if (paintAndTimerRun >= MaxPaintAndTimerRun)
            break;
    }
    return dispatched;
}

void YWin32WindowSystem::RunModalLoop(YControl* control)
{
    modalLoopStart = YClock::Milliseconds();
    // The control's address identifies the loop. It is only compared, never dereferenced from the
    // message.
    const int64_t wakeParam = int64_t(reinterpret_cast<intptr_t>(control));
    YNativeMessage message;
    for (;;)
    {
        const int32_t got = Layer().GetMessage(message);
        if (got == 0)
        {
            // The quit belongs to the loop outside: it finds it again.
            Layer().PostQuitMessage(int32_t(message.wParam));
            return;
        }
        // GetMessage answers negative on an error, when the message holds nothing to dispatch. The
        // result is checked too, because another thread or a sent message may have set it while
        // the loop was waiting.
        if (got < 0 || control->GetModalResult() != 0)
            return;
        // Modal loops can nest, so a wake message for another control is dispatched like any other
        // message and does not end this loop.
        if (message.message == ModalWakeMessage && message.lParam == wakeParam)
            return;
        Layer().DispatchMessage(message);
        // The dispatched message may have set the result itself. Without this check the loop would
        // wait in GetMessage for one more message before it noticed.
        if (control->GetModalResult() != 0)
            return;
    }
}

void YWin32WindowSystem::EndModal(YControl* control, int32_t result)
{
    // The first result wins: a second call neither changes it nor posts another wake message.
    // Result 0 stands for a loop still running, so passing 0 does not mark the control as
    // finished.
    if (!control || control->GetModalResult() != 0)
        return;
    control->SetModalResult(result);
    // Posted after the result is set, so the loop that wakes up already sees it. A loop blocked in
    // GetMessage would otherwise sleep until some other message came.
    Layer().PostMessage(WindowHandleOf(control), ModalWakeMessage, 0, int64_t(reinterpret_cast<intptr_t>(control)));
}

void YWin32WindowSystem::RunMessageLoop()
{
    const YMessageLoopGuard counted = Counted();
    YNativeMessage message;
    // The test for above 0 ends the loop on WM_QUIT, which gives 0, and also on an error, which
    // gives a negative answer and would loop for ever if taken as true.
    while (Layer().GetMessage(message) > 0)
        Layer().DispatchMessage(message);
}

void YWin32WindowSystem::QuitMessageLoop()
{
    Layer().PostQuitMessage(0);
}

void YWin32WindowSystem::DrawDragFrame(YControl*, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Four inverted outlines, each a pixel inside the one before: a frame 4 pixels thick
    // that the same call draws away again. Without a screen to draw on there is no frame.
    const YGDI::HDC screen = YGDI::GetDC(nullptr);
    if (!screen)
        return;
    // With x = 10 and width = 100 the outlines run from 10 to 111, then 11 to 110, 12 to 109 and
    // 13 to 108. DrawFocusRect inverts pixels, so drawing twice restores the screen.
    for (int32_t inset = 0; inset < 4; ++inset)
        YGDI::DrawFocusRect(screen, x + inset, y + inset, x + width - inset + 1, y + height - inset + 1);
    YGDI::ReleaseDC(nullptr, screen);
}

void YWin32WindowSystem::InvalidateWindowRect(YControl* control, const YRect* rect)
{
    const YNativeWindowHandle window = WindowHandleOf(control);
    if (window == 0)
        return;
    const YNativeRect area = rect ? ToNativeRect(*rect) : YNativeRect();
    // A null rect invalidates the whole window, and the default area above is then not passed on.
    // A rect from 0 to 9 is sent as 0 to 10, as the native edge is exclusive.
    Layer().InvalidateRect(window, rect ? &area : nullptr);
}

void YWin32WindowSystem::UpdateNativeWindow(YControl* control)
{
    const YNativeWindowHandle window = WindowHandleOf(control);
    if (window == 0)
        return;
    const YMessageLoopGuard counted = Counted();
    Layer().UpdateWindow(window);
}

// --- The pointer, cursors and keys ---------------------------------------------------------------

void YWin32WindowSystem::SetMouseCapture(YControl* control, bool capture)
{
    const YMessageLoopGuard counted = Counted();
    // Releasing needs no window and ignores the control; capturing does nothing when the control
    // has no native window.
    if (!capture)
        Layer().ReleaseCapture();
    else if (const YNativeWindowHandle window = WindowHandleOf(control))
        Layer().SetCapture(window);
}

void YWin32WindowSystem::SetCursorShape(YControl*, YCursorImage* image, int32_t shape)
{
    const YMessageLoopGuard counted = Counted();
    constexpr int32_t LastStandardShape = 15;
    // Shapes 0 to 15 are standard cursors and win over an image given with them. Other shapes use
    // the image, and a missing or empty one falls back to shape 0, so SystemCursorOf gets an image
    // with pixels.
    if (standardCursorsReady && shape >= 0 && shape <= LastStandardShape)
        Layer().SetStandardCursor(shape);
    else if (!image || !image->image || image->image->IsEmpty())
        Layer().SetStandardCursor(0);
    else
        Layer().SetCursor(SystemCursorOf(*image));
}

YPoint YWin32WindowSystem::GetMouseScreenPos(YPoint& position)
{
    const YMessageLoopGuard counted = Counted();
    const YNativePoint pointer = Layer().GetCursorPos();
    position = YPoint{pointer.x, pointer.y};
    return position;
}

YPoint YWin32WindowSystem::GetMouseWindowPos(YPoint& position, YControl* control)
{
    const YMessageLoopGuard counted = Counted();
    const YNativeWindowHandle window = WindowHandleOf(control);
    // Client coordinates of the window control's native window; without a window the answer is the
    // point 0, 0.
    const YNativePoint pointer = window != 0 ? Layer().ScreenToClient(window, Layer().GetCursorPos()) : YNativePoint();
    position = YPoint{pointer.x, pointer.y};
    return position;
}

bool YWin32WindowSystem::SetMousePos(YControl* control, YPoint position)
{
    if (!cursorWarpingAllowed)
        return false;
    const YMessageLoopGuard counted = Counted();
    const YNativeWindowHandle window = WindowHandleOf(control);
    // No window means nothing to move, which counts as success; false is kept for a pointer that
    // may not or could not be moved.
    if (window == 0)
        return true;
    const YNativePoint target = Layer().ClientToScreen(window, YNativePoint{position.x, position.y});
    const YNativePoint current = Layer().GetCursorPos();
    // No warp is needed, and returning here also leaves the user's queued moves alone, which the
    // loop below would throw away.
    if (target.x == current.x && target.y == current.y)
        return true;
    // A display server may refuse to move the pointer (X11 errors, Wayland): then the
    // queued moves are the user's own and stay.
    if (!Layer().SetCursorPos(target))
        return false;
    YNativeMessage move;
    // Removes queued mouse moves, both those from before the warp and the one it caused. Handled
    // later, they would look like movement by the user.
    while (Layer().PeekMessage(move, WM_MOUSEMOVE, WM_MOUSEMOVE, true))
    {
    }
    return true;
}

void YWin32WindowSystem::TrackMouseLeave(YControl* control, bool track)
{
    const YNativeWindowHandle window = WindowHandleOf(control);
    // Windows ends leave tracking by itself once it has reported the leave, so it has to be asked
    // for again each time; a call with track false does nothing.
    if (track && window != 0)
        Layer().TrackMouseLeave(window);
}

void YWin32WindowSystem::GetModifierKeys(uint8_t& keys)
{
    struct KeyBit
    {
        uint32_t virtualKey;
        uint8_t bit;
    };
    static constexpr KeyBit keyBits[] = {
        {VK_LBUTTON, YModifierKeys::LeftButton}, {VK_MBUTTON, YModifierKeys::MiddleButton},
        {VK_RBUTTON, YModifierKeys::RightButton}, {VK_CONTROL, YModifierKeys::Ctrl},
        {VK_MENU, YModifierKeys::Alt},           {VK_SHIFT, YModifierKeys::Shift},
    };
    // The caller's old value is discarded, so the result holds just the buttons and keys that are
    // down now.
    keys = 0;
    for (const KeyBit& key : keyBits)
        if (Layer().IsKeyDown(key.virtualKey))
            keys |= key.bit;
}

// --- Helper windows ------------------------------------------------------------------------------

YNativeWindowHandle YWin32WindowSystem::CreateTemporaryBackgroundWindow()
{
    YNativeWindowParams params;
    // STATIC is a class that Windows itself provides, so this works without the class that
    // Initialize registers. The caller owns the window and gives it back through
    // DestroyTemporaryWindow.
    params.className = "STATIC";
    params.exStyle = WS_EX_TOOLWINDOW;
    params.width = 1;
    params.height = 1;
    const YNativeWindowHandle window = Layer().CreateWindow(params);
    if (window == 0)
        throw YException(YString("Could not create temporary background window."));
    return window;
}

void YWin32WindowSystem::DestroyTemporaryWindow(YNativeWindowHandle window)
{
    if (window != 0)
        Layer().DestroyWindow(window);
}

// --- Native windows --------------------------------------------------------------------------------

void YWin32WindowSystem::CreateNativeWindow(YControl* control, const YString& caption, bool inTaskbar,
                                            YPoint position, int32_t width, int32_t height, bool embedded)
{
    if (!control)
        return;
    auto* record = new YNativeWindow();
    record->embedded = embedded;
    record->scale = primaryScale;
    record->system = this;
    // Attached before the window exists. When CreateWindow fails, the record stays behind with
    // handle 0, the commands treat the control as having no window, and DestroyNativeWindow can
    // still remove it.
    control->GetAttachments().Set(NativeWindowKey, YAttachedValue::Owning(record));

    YNativeWindowParams params;
    params.className = className.ToUtf8();
    params.title = ToUnits(caption);
    // WS_EX_TOOLWINDOW keeps a window off the taskbar, so it is set just when no taskbar button is
    // wanted.
    params.exStyle = WS_EX_TOPMOST | WS_EX_ACCEPTFILES | (inTaskbar ? 0 : WS_EX_TOOLWINDOW);
    params.style = TopLevelStyle(*control);
    // An embedded window starts at the origin and position is ignored, as its place depends on the
    // parent it is given later.
    params.x = embedded ? 0 : position.x;
    params.y = embedded ? 0 : position.y;
    params.width = width;
    params.height = height;
    // The installed layer may be another than at Initialize (a host's display layer comes
    // with the first editor and goes with the last): the class is registered on this one
    // (a class registered already stays as it is).
    Layer().RegisterClass(params.className, &YWindowProc);
    const YNativeWindowHandle window = Layer().CreateWindow(params);
    if (window == 0)
    {
        ShowErrorMessage(YString(OutOfResourcesText));
        return;
    }
    record->handle = window;
    // Set once the window exists, so messages sent during CreateWindow find no control in the user
    // data.
    Layer().SetUserData(window, control);
    // The CPU back buffer keeps the last frame, so the window repaints only what changed.
    control->SetWindowPainter(std::make_unique<YWindowPainter>());
    control->SetFlag(YControl::Flag::HasNativeWindow, true);
    // A top-level window hears of DPI changes (WM_DPICHANGED); an embedded one checks.
    if (embedded && processDpiAwareness != 0)
        Layer().SetTimer(window, 0, 200);
    // Comes last, because the factory needs the finished window and the CPU painter has to be in
    // place in case OpenGL is not available.
    if (YWindowConfiguration::IsOn(YWindowConfiguration::Enable))
        TryOpenGL(*record, *control);
}

void YWin32WindowSystem::TryOpenGL(YNativeWindow& record, YControl& control)
{
    const YOpenGLWindowFactory factory = GetOpenGLWindowFactory();
    if (!factory)
        return;
    // The window already works with the CPU drawer, so a failing factory must not undo its
    // creation. After a throw record.openGL is still null, and Paint takes the CPU path.
    try
    {
        record.openGL = factory(record.handle, control);
        // A null answer is no error: the factory declined, and the window goes on with the CPU
        // drawer without a message.
        if (record.openGL)
            control.AttachOpenGLWindow();
    }
    catch (const YException& error)
    {
        // Every later window goes straight to the CPU drawer.
        YWindowConfiguration::Set(YWindowConfiguration::Enable, 0);
        YString text(OutOfGPUResourcesText);
        text.Append(error.GetMessage().View());
        ShowErrorMessage(text);
    }
}

void YWin32WindowSystem::DestroyNativeWindow(YControl* control)
{
    YNativeWindow* record = FindNativeWindow(control);
    if (!record)
        return;
    // The OpenGL side was made on this window's handle, so it goes while the window still exists.
    record->openGL.reset();
    control->SetFlag(YControl::Flag::HasNativeWindow, false);
    if (record->handle != 0)
    {
        // Messages still on their way go to the default procedure.
        Layer().SetUserData(record->handle, nullptr);
        const YMessageLoopGuard counted = Counted();
        Layer().DestroyWindow(record->handle);
    }
    // Last, because the record belongs to this attachment and its handle is needed above; the
    // record pointer must not be used after this line.
    control->GetAttachments().Remove(NativeWindowKey);
}

void YWin32WindowSystem::Paint(YControl* control, const YRect& dirty)
{
    YNativeWindow* record = FindNativeWindow(control);
    if (!record || record->handle == 0 || (dirty.right < dirty.left && dirty.bottom < dirty.top))
        return;
    int32_t width = 0;
    int32_t height = 0;
    control->GetCollapseAwareSize(width, height);
    YRect shown = dirty;
    // While a help export runs, a paint request without an invalid area repaints the whole
    // window, so that its pictures are always current.
    if (YHelpExporter::ExportMode != 0 && !control->IsDirty())
    {
        control->MarkWholeDirty();
        // YRect includes its last pixel, so a window 800 wide ends at 799.
        shown = YRect{0, 0, width - 1, height - 1};
    }
    if (YNativeWindowOpenGL* openGL = record->openGL.get())
    {
        openGL->BeginFrame(width, height);
        // Full repaint mode widens the area after BeginFrame but before painting, so that EndFrame
        // presents the same area that was painted.
        if (control->IsFullRepaintMode())
            shown = YRect{0, 0, width - 1, height - 1};
        control->PerformPaintDispatch(openGL->GetDrawer(), shown);
        openGL->EndFrame(shown);
        return;
    }
    // True means that the buffer cannot be relied on to hold the last frame, so painting just the
    // dirty part would leave the rest of the window wrong.
    if (record->PrepareBackBuffer(width, height))
    {
        control->MarkWholeDirty();
        shown = YRect{0, 0, width - 1, height - 1};
    }
    control->PerformPaintDispatch(record->cpuDrawer, shown);
    // Converts to exclusive edges and cuts the area to the buffer: for a width of 800, left -5
    // becomes 0 and right 850 becomes 800. An area wholly outside comes out empty and is not
    // presented.
    const YNativeRect area{std::max(shown.left, 0), std::max(shown.top, 0), std::min(shown.right + 1, width),
                           std::min(shown.bottom + 1, height)};
    if (!area.IsEmpty())
        record->PresentBackBuffer(area);
}

YDrawer* YWin32WindowSystem::GetDrawer(YControl* control)
{
    YNativeWindow* record = FindNativeWindow(control);
    if (!record)
        return nullptr;
    YDrawer& drawer = record->openGL ? record->openGL->GetDrawer() : record->cpuDrawer;
    // The last paint may have left a narrow clip on the drawer; the caller gets one that covers
    // the whole surface.
    drawer.SetClipRect(YRect{0, 0, drawer.GetWidth() - 1, drawer.GetHeight() - 1});
    return &drawer;
}

bool YWin32WindowSystem::GetScreenshot(YControl* control, YBitmap& bitmap)
{
    YNativeWindow* record = FindNativeWindow(control);
    if (!record || record->handle == 0)
        return false;
    int32_t width = 0;
    int32_t height = 0;
    control->GetCollapseAwareSize(width, height);
    // Painted at once, twice: whatever the first paint changes is in the picture too.
    for (int32_t pass = 0; pass < 2; ++pass)
    {
        // Held for one pass at a time and released between the two.
        const YScopedLock painting(paintLock);
        // Marks the control for repainting before each pass, so the second pass draws again and
        // does not find everything up to date.
        control->Invalidate();
        Paint(control, YRect{0, 0, width - 1, height - 1});
    }
    if (record->openGL)
    {
        record->openGL->GetScreenShot(bitmap);
        return true;
    }
    bitmap.Clear();
    bitmap.Copy(record->backBuffer);
    // The picture is handed out fully opaque, whatever alpha the drawing left in the back buffer.
    bitmap.SetAlpha(255);
    return true;
}
