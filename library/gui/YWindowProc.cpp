/*
 * Turns the native messages of a GUI window into control events and window state changes.
 * YWindowProc finds the control stored with the window handle, takes the GUI lock and hands a
 * YWindowMessage to HandleMessage, which picks the handler. Mouse and key events go out through
 * the window control's DispatchEvent, while touch events go straight to the control the finger
 * went down on. The answer travels back in YWindowMessage::result, which stays 0 until a handler
 * sets it. Between messages, touch keeps its state in YNativeWindow: a slot per finger, the
 * control each finger belongs to and the last tap.
 */
#include "gui/YWindowProc.h"

#include "core/YEntryGuard.h"
#include "core/YMessageLoopGuard.h"
#include "core/YScopedLock.h"
#include "core/YStringArray.h"
#include "graphics/YRect.h"
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"
#include "gui/YControlEvent.h"
#include "gui/YNativeWindow.h"
#include "gui/YRepaintRequests.h"
#include "gui/YWin32WindowSystem.h"
#include "gui/YWindows.h"
#include "platform/YClock.h"
#include "window/YModifierKeys.h"
#include "window/YWindowConfiguration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace
{
using Flag = YControl::Flag;
using EventType = YControlEventType;

// Hides the window, for a component that hides windows from another thread (as Show
// posts YWin32WindowSystem::ShowWindowMessage).
constexpr uint32_t HideWindowMessage = WM_USER + 3;

// A window's maximum extent of this value sets no upper bound.
constexpr int32_t NoLimit = 0x7FFFFFFF;
// A modal window that closes when deactivated is not told that it lost the activation
// during this first part of its modal loop.
constexpr uint32_t ModalGraceMs = 100;

// Touch: a second tap this soon and this near (style units) after a lifted finger is a
// double click; a second finger this soon and this near while the first is down turns the
// tap into a right click.
constexpr uint32_t DoubleTapMs = 400;
constexpr int32_t DoubleTapDistance = 16;
constexpr uint32_t SecondFingerMs = 200;
constexpr int32_t SecondFingerDistance = 150;

YControl* exclusiveWindow = nullptr; // GUI thread only

// Null when there is no YWindows object or it has no window system; callers test for this before
// they route anything.
YWin32WindowSystem* FindWindowSystem()
{
    YWindows* windows = YWindows::GetGlobal();
    return windows ? windows->GetWindowSystem() : nullptr;
}

// Whether pointer input is to be dropped because a window was hidden moments ago. An
// expired deadline is cleared by the first event that asks.
bool IsHideSuppressed()
{
    YWindows* windows = YWindows::GetGlobal();
    if (!windows || windows->GetHideDeadline() == 0)
        return false;
    // Input is dropped from the hide time up to, but not including, the deadline. With a hide time
    // of 1000 and a deadline of 1200, an event at 1100 is dropped, while one at 1200 clears the
    // deadline and passes. A reading below the hide time ends the suppression too, so a clock that
    // starts again from a low value cannot block input until it catches up.
    const uint64_t now = YClock::Milliseconds();
    if (now < windows->GetHideDeadline() && now >= windows->GetHideTime())
        return true;
    windows->ClearHideDeadline();
    return false;
}

// The keys and buttons held now, as the window system reads them.
uint8_t HeldModifiers(YWin32WindowSystem& system)
{
    uint8_t modifiers = 0;
    system.GetModifierKeys(modifiers);
    return modifiers;
}

// The modifier byte of a mouse message's button and key bits; Alt is not among them.
uint8_t ModifiersFromMouseBits(uint64_t bits)
{
    // Each bit is translated on its own, so combinations add up: 0x0005 is MK_LBUTTON (1) plus
    // MK_SHIFT (4) and gives LeftButton | Shift. WindowProcMouse adds Alt from the key state.
    static constexpr struct
    {
        uint64_t bit;
        uint8_t modifier;
    } table[] = {{MK_LBUTTON, YModifierKeys::LeftButton}, {MK_MBUTTON, YModifierKeys::MiddleButton},
                 {MK_RBUTTON, YModifierKeys::RightButton}, {MK_CONTROL, YModifierKeys::Ctrl},
                 {MK_SHIFT, YModifierKeys::Shift}};
    uint8_t modifiers = 0;
    for (const auto& entry : table)
        if (bits & entry.bit)
            modifiers |= entry.modifier;
    return modifiers;
}

// --- Mouse ---------------------------------------------------------------------------------

// A mouse button message: its event, and for double clicks the press that follows when no
// control took the double click.
struct MouseMessage
{
    uint32_t message;
    int32_t type;
    // Presses and double clicks may activate an inactive window; moves and releases do not ask for
    // it.
    bool activates;
    int32_t pressAfterUnhandled; // -1: none
};

constexpr MouseMessage mouseMessages[] = {
    {WM_MOUSEMOVE, EventType::MouseMove, false, -1},
    {WM_LBUTTONDOWN, EventType::LeftButtonDown, true, -1},
    {WM_LBUTTONUP, EventType::LeftButtonUp, false, -1},
    {WM_LBUTTONDBLCLK, EventType::LeftDoubleClick, true, EventType::LeftButtonDown},
    {WM_RBUTTONDOWN, EventType::RightButtonDown, true, -1},
    {WM_RBUTTONUP, EventType::RightButtonUp, false, -1},
    {WM_RBUTTONDBLCLK, EventType::RightDoubleClick, true, EventType::RightButtonDown},
    {WM_MBUTTONDOWN, EventType::MiddleButtonDown, true, -1},
    {WM_MBUTTONUP, EventType::MiddleButtonUp, false, -1},
    {WM_MBUTTONDBLCLK, EventType::MiddleDoubleClick, true, EventType::MiddleButtonDown},
};

// Null tells HandleMessage to go on to its switch. The wheel is not in the table because its
// message also carries a delta and needs a different source for its position.
const MouseMessage* FindMouseMessage(uint32_t message)
{
    for (const MouseMessage& entry : mouseMessages)
        if (entry.message == message)
            return &entry;
    return nullptr;
}

int64_t RouteMouseMessage(const MouseMessage& entry, const YWindowMessage& message)
{
    const int32_t result = WindowProcMouse(message.wParam, message.lParam, message.windowControl, entry.type, 0,
                                           false, entry.activates);
    // A result of 0 means nobody took the double click. It is then sent again as a plain press, so
    // a control that knows only presses still reacts to the second of two fast clicks. Input
    // dropped after a hide returns 1 and therefore is not repeated here.
    if (result != 0 || entry.pressAfterUnhandled < 0)
        return result;
    return WindowProcMouse(message.wParam, message.lParam, message.windowControl, entry.pressAfterUnhandled, 0, true,
                           true);
}

// Whether an inactive window lets the pointer event at (x, y) through; it activates the
// window first where the event asks for that.
bool PassesInactiveWindow(YControl& window, int32_t x, int32_t y, bool activates)
{
    if (window.HasFlag(Flag::WindowActive))
        return true;
    if (!YWindowConfiguration::IsOn(YWindowConfiguration::EnablePluginKeyboardInput) &&
        window.HasFlag(Flag::LiveWhileInactive))
        return true;
    // The control under the pointer can accept the event by itself, in which case the window stays
    // inactive.
    const YControl* hit = window.FindDeepestChildAt(x, y, true);
    if (hit && hit->HasFlag(Flag::ClicksWhileInactive))
        return true;
    // A plain move over an inactive window stops here unless the window tracks the mouse while
    // inactive; with that flag even a move activates it. A press always gets past this line.
    if (!activates && !window.HasFlag(Flag::TracksMouseWhileInactive))
        return false;
    window.ActivateWindow();
    return true;
}

// --- Touch ---------------------------------------------------------------------------------

// The pointer's button (0 first, 1 second, 2 third) from the message flags.
int32_t PointerButton(uint64_t wParam)
{
    if (wParam & POINTER_FLAG_FIRSTBUTTON)
        return 0;
    if (wParam & POINTER_FLAG_SECONDBUTTON)
        return 1;
    if (wParam & POINTER_FLAG_THIRDBUTTON)
        return 2;
    // Without a button flag the contact counts as the first button, so the result stays within 0
    // to 2 and can index the three event type arrays.
    return 0;
}

// These three arrays share one order, the one PointerButton returns: left, right, middle.
constexpr int32_t pressTypes[] = {EventType::LeftButtonDown, EventType::RightButtonDown, EventType::MiddleButtonDown};
constexpr int32_t doubleClickTypes[] = {EventType::LeftDoubleClick, EventType::RightDoubleClick,
                                        EventType::MiddleDoubleClick};
constexpr int32_t releaseTypes[] = {EventType::LeftButtonUp, EventType::RightButtonUp, EventType::MiddleButtonUp};

// A slot holding -1 is free. RoutePointer counts after it has given the current contact its slot,
// so a lone finger yields 1.
int32_t CountOccupiedSlots(const YNativeWindow& native)
{
    return int32_t(std::count_if(std::begin(native.pointerIds), std::end(native.pointerIds),
                                 [](int64_t id) { return id != -1; }));
}

// Controls that warp the pointer leave it alone while a touch event is delivered.
class CursorWarpingBlock
{
public:
    explicit CursorWarpingBlock(YWin32WindowSystem& system) : system(system) { system.SetCursorWarpingAllowed(false); }
    // Runs on every way out of RoutePointer's switch. It switches warping on rather than restoring
    // an earlier setting, so blocks must not be nested: the inner one would end the outer one's
    // effect.
    ~CursorWarpingBlock() { system.SetCursorWarpingAllowed(true); }
    CursorWarpingBlock(const CursorWarpingBlock&) = delete;
    CursorWarpingBlock& operator=(const CursorWarpingBlock&) = delete;

private:
    YWin32WindowSystem& system;
};

int32_t ScaledLength(YControl& window, int32_t length)
{
    // Uses the horizontal scale for a distance measured in both directions; without a style the
    // length is taken unscaled.
    YStyleInterface* style = window.GetStyle();
    return style ? style->ScaleX(length) : length;
}

// Decides what a new contact means: a double click, the second finger of a right click, or a plain
// press that is remembered as the tap to compare the next one with. The slot must already be
// allocated, and event must already hold the contact's position and modifiers.
int32_t TouchDown(YNativeWindow& native, YControl& window, YControlEvent& event, int32_t slot, int64_t pointerId,
                  int32_t button, bool single)
{
    YControl* target = window.FindDeepestChildAt(event.X, event.Y, true);
    // The control is kept by handle and resolved again at each later message, because it may be
    // gone by then. Moves and the release go to this control even after the finger has slid off
    // it.
    native.contactTargets[slot] = target ? YWindows::GetRepaintHandle(target) : YRepaintHandle{};
    native.rightClick = false;
    if (!target)
        return 0;

    const uint32_t now = YClock::Milliseconds();
    // A lastTapTime of 0 means that no tap is remembered. Double clicks and right clicks set it to
    // 0, so a third quick tap starts afresh instead of making another double click.
    const bool hadTap = native.lastTapTime != 0;
    // The subtraction is done in 32 bits so that it survives the counter wrapping: from 0xFFFFFFF0
    // to 0x10 it gives 0x20, that is 32 ms. Widening to 64 bits before abs keeps the most negative
    // 32-bit value valid.
    const uint32_t dt = uint32_t(std::abs(int64_t(int32_t(now - native.lastTapTime))));
    const double distance =
        std::hypot(double(event.X - native.lastTapPosition.x), double(event.Y - native.lastTapPosition.y));
    // The test for -1 has to come first, since FindPointerSlot looking for -1 would find a free
    // slot and report a finger that is not there.
    const bool previousDown =
        native.lastTapPointerId != -1 && FindPointerSlot(native, native.lastTapPointerId, false) >= 0;

    // With the last tap at 1000 and its finger lifted, a tap on the same spot at 1300 is 300 ms
    // later and becomes a double click; at 1400 it is a plain press, because the limit itself is
    // excluded.
    if (hadTap && dt < DoubleTapMs && distance < ScaledLength(window, DoubleTapDistance) && !previousDown)
    {
        event.Type = doubleClickTypes[button];
        native.lastTapTime = 0;
        return target->HandleEvent(event, single);
    }
    // With the first finger down since 1000, a second one close by at 1120 gives a right click.
    // The left press is ended first, at the first tap's position, so that left and right are not
    // held together.
    if (hadTap && dt < SecondFingerMs && distance < ScaledLength(window, SecondFingerDistance) && previousDown)
    {
        event.X = native.lastTapPosition.x;
        event.Y = native.lastTapPosition.y;
        event.Type = EventType::LeftButtonUp;
        target->HandleEvent(event, false);
        // The second finger no longer has a target, so its moves and its lifting deliver nothing.
        // The first finger keeps its own target, and rightClick turns its release into
        // RightButtonUp.
        native.contactTargets[slot] = YRepaintHandle{};
        native.rightClick = true;
        event.Type = EventType::RightButtonDown;
        target->HandleEvent(event, false);
        native.lastTapTime = 0;
        return 1;
    }
    // Time, position and pointer id are replaced together, since the next contact is judged by all
    // three. A second finger that came too late or too far away also ends up here and becomes the
    // new reference.
    native.lastTapPointerId = pointerId;
    native.lastTapPosition.x = event.X;
    native.lastTapPosition.y = event.Y;
    native.lastTapTime = now;
    event.Type = pressTypes[button];
    return target->HandleEvent(event, single);
}

int32_t RoutePointer(uint32_t message, uint64_t wParam, int64_t lParam, YControl& window)
{
    if (IsHideSuppressed())
        return 0;
    // A lifted contact is no longer in contact, so WM_POINTERUP is exempt from the test; otherwise
    // its slot would stay taken.
    if (message != WM_POINTERUP && !(wParam & POINTER_FLAG_INCONTACT))
        return 0; // a pen hovering above the screen
    YWin32WindowSystem* system = FindWindowSystem();
    YNativeWindow* native = YWin32WindowSystem::FindNativeWindow(&window);
    if (!system || !native)
        return 0;

    YNativeLayer& layer = YNativeLayer::Get();
    // Pointer messages carry screen coordinates. The words are read as signed because monitors
    // left of or above the primary one have negative positions.
    const YNativePoint point =
        layer.ScreenToClient(native->GetHandle(), {SignedLowWord(lParam), SignedHighWord(lParam)});
    // The id is a 16-bit word, 0 to 65535, so it cannot collide with the -1 that marks a free
    // slot.
    const int64_t pointerId = LowWord(wParam);
    const int32_t slot = FindPointerSlot(*native, pointerId, true);
    const bool single = CountOccupiedSlots(*native) < 2;
    const int32_t button = PointerButton(wParam);

    YControlEvent event;
    event.Control = &window;
    event.X = point.x;
    event.Y = point.y;
    event.Modifiers = HeldModifiers(*system);
    // Counted from 1, so a touch event never carries 0 here.
    event.TouchContact = slot + 1;

    // Only a first finger moves the window's cursor position; further fingers leave it where it
    // is.
    if (message == WM_POINTERDOWN && single)
        window.SetCursorPos(YPoint{point.x, point.y}, YPoint{point.x, point.y}, false);

    CursorWarpingBlock noWarping(*system);
    switch (message)
    {
    case WM_POINTERDOWN:
        return TouchDown(*native, window, event, slot, pointerId, button, single);
    case WM_POINTERUPDATE:
        if (YControl* target = YRepaintRequests::Get().Resolve(native->contactTargets[slot]))
        {
            event.Type = EventType::MouseMove;
            return target->HandleEvent(event, single);
        }
        return 0;
    default: // WM_POINTERUP
    {
        // The slot and its target are cleared before the control handles the release, so the slot
        // is free again even if the control no longer exists.
        native->pointerIds[slot] = -1;
        const YRepaintHandle touched = std::exchange(native->contactTargets[slot], YRepaintHandle{});
        YControl* target = YRepaintRequests::Get().Resolve(touched);
        if (!target)
            return 0;
        event.Type = native->rightClick ? int32_t(EventType::RightButtonUp) : releaseTypes[button];
        return target->HandleEvent(event, single);
    }
    }
}

// --- Keys ----------------------------------------------------------------------------------

// A key or character event that no control handled: the default procedure, then, where
// the system offers it, the host's window the layer names. The target is asked each time,
// since the host may close or replace its windows.
void PassUnhandledKey(YWin32WindowSystem& system, YWindowMessage& message)
{
    YNativeLayer& layer = YNativeLayer::Get();
    message.result = layer.DefWindowProc(message.window, message.message, message.wParam, message.lParam);
    if (message.result != 0 || !YWindowConfiguration::IsOn(YWindowConfiguration::ForwardPluginKeyboardInput) ||
        YWindowConfiguration::IsBitwigHost())
        return;
    // The window itself is excluded as a target, since posting the key back to it would process
    // the same key again.
    const YNativeWindowHandle target = system.GetKeyForwardTarget(message.window);
    if (target != 0 && target != message.window)
        layer.PostMessage(target, message.message, message.wParam, message.lParam);
}

// Completes an event whose type and key or character the caller has set, and dispatches it to the
// window control. Keys carry the cursor position too. With keyboard input switched off it returns
// at once: the result stays 0 and the default procedure is not asked.
void RouteKeyEvent(YWindowMessage& message, YControlEvent& event)
{
    YWin32WindowSystem* system = FindWindowSystem();
    if (!system || !system->IsKeyboardInputEnabled())
        return;
    YControl& window = *message.windowControl;
    const YPoint pointer = window.GetWindowCursorPos();
    event.Control = &window;
    event.X = pointer.x;
    event.Y = pointer.y;
    event.Modifiers = HeldModifiers(*system);
    message.result = window.DispatchEvent(event);
    if (message.result == 0)
        PassUnhandledKey(*system, message);
}

// --- Sizing, activation, painting, drops -----------------------------------------------------

// Bounds one axis of a proposed window rectangle (exclusive far edge): a window that
// cannot be resized along it keeps its minimum extent + 1.
void BoundAxis(int32_t nearEdge, int32_t& farEdge, int32_t minimum, int32_t maximum, bool resizable)
{
    const int64_t upper = !resizable ? int64_t(minimum) + 1 : maximum == NoLimit ? INT64_MAX : int64_t(maximum) + 1;
    // The maximum is applied first and the minimum last, so the minimum wins if they conflict.
    // With a near edge of 100, a minimum of 199 and a maximum of 399, a far edge of 150 becomes
    // 300 (extent 200) and one of 700 becomes 500 (extent 400). The 64-bit arithmetic keeps the
    // sums from overflowing.
    const int64_t extent = std::max(std::min(int64_t(farEdge) - nearEdge, upper), int64_t(minimum) + 1);
    farEdge = int32_t(nearEdge + extent);
}

void BoundSizingRect(YControl& window, YNativeRect& rect)
{
    BoundAxis(rect.left, rect.right, window.GetMinWidth(), window.GetMaxWidth(), window.HasFlag(Flag::ResizableX));
    BoundAxis(rect.top, rect.bottom, window.GetMinHeight(), window.GetMaxHeight(), window.HasFlag(Flag::ResizableY));
}

// The system's maximised state is never kept: the window covers its work area instead.
void CoverWorkArea(YWin32WindowSystem& system, YNativeWindowHandle handle, YControl& window)
{
    YRect area;
    system.GetWorkArea(area, &window);
    YNativeLayer& layer = YNativeLayer::Get();
    // The maximised state is left before the window is moved, so that it ends up as a normal
    // window that happens to fill the work area.
    layer.ShowWindow(handle, SW_SHOWNORMAL);
    layer.MoveWindow(handle, area.left, area.top, area.GetWidth(), area.GetHeight(), true);
}

void HandleSize(YWin32WindowSystem& system, const YWindowMessage& message)
{
    // The new client size is packed into lParam: 0x01E00280 means 640 wide (0x280) and 480 high
    // (0x1E0). Minimising matches neither branch, so the control keeps its size.
    if (message.wParam == SIZE_RESTORED)
        message.windowControl->WindowSizeChanged(int32_t(LowWord(uint64_t(message.lParam))),
                                                 int32_t(HighWord(uint64_t(message.lParam))));
    else if (message.wParam == SIZE_MAXIMIZED)
        CoverWorkArea(system, message.window, *message.windowControl);
}

void HandleFocusGained(YControl& window)
{
    window.ActivateWindow();
    // The same test keeps mouse input from a window in WindowProcMouse; a window that fails it is
    // activated but not told so by an event.
    if (!window.IsActiveModalWindow())
        return;
    YControlEvent event;
    event.Control = &window;
    event.Type = EventType::WindowActivation;
    event.Activated = 1;
    window.DispatchEvent(event);
}

void HandleFocusLost(YWin32WindowSystem& system, YControl& window, YNativeWindowHandle taker)
{
    YControl* other = static_cast<YControl*>(YNativeLayer::Get().GetUserData(taker));
    YWindows* windows = YWindows::GetGlobal();
    // The window taking the focus may not be one of ours, so its user data counts as a control
    // only if YWindows knows that pointer. Otherwise the event names no other window.
    if (!windows || !windows->ContainsWindow(other))
        other = nullptr;
    if (window.HasFlag(Flag::Modal) && window.HasFlag(Flag::CloseWhenDeactivated) &&
        YClock::Milliseconds() - system.GetModalLoopStart() < ModalGraceMs)
        return;
    YControlEvent event;
    event.Control = &window;
    event.Type = EventType::WindowActivation;
    event.Activated = 0;
    event.OtherWindow = other;
    window.DispatchEvent(event);
}

void HandlePaint(YWin32WindowSystem& system, YNativeWindowHandle handle, YControl& window)
{
    YNativeLayer& layer = YNativeLayer::Get();
    YNativeRect update;
    if (!layer.GetUpdateRect(handle, update))
        return;
    YScopedLock paintLock(system.GetPaintLock());
    const YNativeRect painted = layer.BeginPaint(handle);
    // The native rectangle excludes its right and bottom edges while YRect includes them, hence
    // the - 1: an update from 0 to 200 paints 0 to 199. BeginPaint also validates the area;
    // without it Windows would keep sending WM_PAINT.
    system.Paint(&window, YRect{painted.left, painted.top, painted.right - 1, painted.bottom - 1});
    layer.EndPaint(handle);
}

// Closing a modal window wakes its modal loop, which decides what closing means; any other
// window closes at once.
void HandleClose(YNativeWindowHandle handle, YControl& window)
{
    if (window.HasFlag(Flag::Modal) && !window.HasFlag(Flag::Modeless))
        YNativeLayer::Get().PostMessage(handle, YWin32WindowSystem::ModalWakeMessage, 0,
                                        int64_t(reinterpret_cast<intptr_t>(&window)));
    else
        window.CloseWindow();
}

// The layer hands over whole paths. They are passed on as they are: paths here use "/",
// so no separator is rewritten.
bool HandleDrop(const YWindowMessage& message)
{
    YNativeLayer& layer = YNativeLayer::Get();
    YStringArray files;
    for (const std::u16string& path : layer.GetDroppedFiles(message.wParam))
        files.Add(YString(path.c_str(), int32_t(path.size())));
    layer.FinishDrop(message.wParam);
    return message.windowControl->HandleDroppedFiles(files);
}

int64_t CallDefault(const YWindowMessage& message)
{
    return YNativeLayer::Get().DefWindowProc(message.window, message.message, message.wParam, message.lParam);
}

void HandleMessage(YWin32WindowSystem& system, YWindowMessage& message)
{
    YControl& window = *message.windowControl;
    YNativeLayer& layer = YNativeLayer::Get();
    if (const MouseMessage* mouse = FindMouseMessage(message.message))
    {
        message.result = RouteMouseMessage(*mouse, message);
        return;
    }
    switch (message.message)
    {
    case WM_CREATE:
    case WM_SHOWWINDOW:
    case WM_HELP: // help keys are the control tree's
        break;
    case WM_DESTROY:
    case WM_ERASEBKGND: // never erased: the window paints all of itself
    case WM_SETCURSOR:  // the cursor is set by the window system's cursor shapes
        message.result = 1;
        break;
    // The whole window counts as client area, so Windows finds no caption or border in it to
    // handle by itself.
    case WM_NCHITTEST:
        message.result = HTCLIENT;
        break;
    case WM_MOVE:
        window.SetPosition(SignedLowWord(message.lParam), SignedHighWord(message.lParam));
        system.UpdateDpiScale(&window);
        message.result = CallDefault(message);
        break;
    // The control takes over its new size before the DPI scale is updated.
    case WM_SIZE:
        HandleSize(system, message);
        system.UpdateDpiScale(&window);
        message.result = CallDefault(message);
        break;
    case WM_SETFOCUS:
        HandleFocusGained(window);
        break;
    case WM_KILLFOCUS:
        HandleFocusLost(system, window, YNativeWindowHandle(message.wParam));
        break;
    case WM_PAINT:
        HandlePaint(system, message.window, window);
        break;
    case WM_CLOSE:
        HandleClose(message.window, window);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        WindowProcKey(message, "KeyDown", EventType::KeyDown, uint32_t(message.wParam));
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        WindowProcKey(message, "KeyUp", EventType::KeyUp, uint32_t(message.wParam));
        break;
    // One message carries one UTF-16 unit, so a character outside the basic plane arrives as two
    // events.
    case WM_CHAR:
        WindowProcChar(message, "Char", char16_t(message.wParam & 0xFFFF));
        break;
    // The timer checks the DPI scale again, but not while the user is dragging or sizing the
    // window.
    case WM_TIMER:
        if (!layer.IsInMoveSizeLoop())
            system.UpdateDpiScale(&window);
        break;
    // Wheel messages give screen coordinates, so the event takes its position from the window's
    // cursor instead. The delta is the signed high word of wParam: 0xFF88 is -120, one notch
    // towards the user.
    case WM_MOUSEWHEEL:
        message.result = WindowProcMouse(message.wParam, message.lParam, &window, EventType::MouseWheel,
                                         SignedHighWord(int64_t(message.wParam)), true, false);
        break;
    // lParam points to the rectangle being proposed, which is corrected in place.
    case WM_SIZING:
        BoundSizingRect(window, *reinterpret_cast<YNativeRect*>(message.lParam));
        break;
    case WM_CAPTURECHANGED:
        window.CaptureLost();
        break;
    case WM_DROPFILES:
        if (!HandleDrop(message))
            message.result = CallDefault(message);
        break;
    // The result stays 0 and the default procedure is not called, so Windows does not also turn
    // the contact into mouse messages and deliver a tap twice.
    case WM_POINTERDOWN:
    case WM_POINTERUPDATE:
    case WM_POINTERUP:
        WindowProcPointer(message.message, message.wParam, message.lParam, &window);
        break;
    case WM_MOUSELEAVE:
        if (system.IsMouseInputEnabled())
            window.EndHover();
        break;
    case WM_DPICHANGED:
        system.UpdateDpiScale(&window);
        break;
    case YWin32WindowSystem::ShowWindowMessage:
        layer.ShowWindow(message.window, SW_SHOWNORMAL);
        break;
    case HideWindowMessage:
        layer.ShowWindow(message.window, SW_HIDE);
        break;
    default: // WM_STYLECHANGING, WM_STYLECHANGED, WM_SYSCOMMAND and all others
        message.result = CallDefault(message);
        break;
    }
}
} // namespace

// While a window is set, YWindowProc gives messages of all other windows to the default procedure;
// null lifts this. Only the pointer is stored, without ownership.
void SetExclusiveWindow(YControl* windowControl)
{
    exclusiveWindow = windowControl;
}

YControl* GetExclusiveWindow()
{
    return exclusiveWindow;
}

int64_t YWindowProc(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam)
{
    YNativeLayer& layer = YNativeLayer::Get();
    auto* windowControl = static_cast<YControl*>(layer.GetUserData(window));
    YWin32WindowSystem* system = FindWindowSystem();
    // Messages that arrive before the control is stored with the handle, or when there is no
    // window system, also get the default treatment.
    if (!windowControl || !system || (exclusiveWindow && exclusiveWindow != windowControl))
        return layer.DefWindowProc(window, message, wParam, lParam);

    YWindowMessage at{window, message, wParam, lParam, windowControl, 0};
    RunGuarded("YWindowProc (messages)", [&] {
        // The lock is held for the whole message, including all control code it runs. The
        // WindowProc functions below take no lock of their own and rely on this one when called
        // from here.
        YScopedLock guiLock(YWindows::GetGUILock());
        YMessageLoopGuard counterCheck(system->GetMessageLoopRecord(), YMessageLoopGuard::Checking);
        HandleMessage(*system, at);
    });
    return at.result;
}

// Returns 0 when nothing handled the event, which RouteMouseMessage relies on. With fromSystem the
// event's position and modifiers are the current ones; otherwise they come from the message and
// describe the moment it was created.
int32_t WindowProcMouse(uint64_t wParam, int64_t lParam, YControl* windowControl, int32_t type, int32_t wheel,
                        bool fromSystem, bool activates)
{
    return RunGuarded("WndProcMouse", [&]() -> int32_t {
        YControl& window = *windowControl;
        YWin32WindowSystem* system = FindWindowSystem();
        if (!system || !system->IsMouseInputEnabled() || !window.IsActiveModalWindow())
        {
            // The event is refused, but the hover state is still brought up to date, here and for
            // an inactive window below.
            window.RefreshHover();
            return 0;
        }
        YPoint point{SignedLowWord(lParam), SignedHighWord(lParam)};
        if (!PassesInactiveWindow(window, point.x, point.y, activates))
        {
            window.RefreshHover();
            return 0;
        }
        uint8_t modifiers = 0;
        if (fromSystem)
        {
            point = window.GetWindowCursorPos();
            modifiers = HeldModifiers(*system);
        }
        else
        {
            modifiers = ModifiersFromMouseBits(wParam);
            if (YNativeLayer::Get().IsKeyDown(VK_MENU))
                modifiers |= YModifierKeys::Alt;
        }
        // Answers 1, as if handled, so that a click meant for the window just hidden does not
        // reach the one beneath it. Moves are let through.
        if (type != EventType::MouseMove && IsHideSuppressed())
            return 1;

        YControlEvent event;
        event.Control = &window;
        event.Type = type;
        event.X = point.x;
        event.Y = point.y;
        event.Modifiers = modifiers;
        event.WheelDelta = wheel;
        return window.DispatchEvent(event);
    }, 0);
}

int32_t WindowProcPointer(uint32_t message, uint64_t wParam, int64_t lParam, YControl* windowControl)
{
    // Anything but a down or an update counts as a lift, as in RoutePointer's switch.
    const char* name = message == WM_POINTERDOWN     ? "Touch down"
                       : message == WM_POINTERUPDATE ? "Touch move"
                                                     : "Touch up";
    return RunGuarded(name, [&] { return RoutePointer(message, wParam, lParam, *windowControl); }, 0);
}

void WindowProcKey(YWindowMessage& message, const char* name, int32_t type, uint32_t keyCode)
{
    RunGuarded(YString("Processing keyboard event ") + YString(name), [&] {
        YControlEvent event;
        event.Type = type;
        event.Key = keyCode;
        RouteKeyEvent(message, event);
    });
}

void WindowProcChar(YWindowMessage& message, const char* name, char16_t character)
{
    RunGuarded(YString("Processing keyboard event ") + YString(name), [&] {
        YControlEvent event;
        event.Type = EventType::Char;
        event.Character = character;
        RouteKeyEvent(message, event);
    });
}

// Returns the slot of a contact. An unknown id gives -1 without allocate; with allocate it takes
// the first free slot, so the result is then always a valid index.
int32_t FindPointerSlot(YNativeWindow& window, int64_t pointerId, bool allocate)
{
    auto& ids = window.pointerIds;
    const auto found = std::find(std::begin(ids), std::end(ids), pointerId);
    if (found != std::end(ids))
        return int32_t(found - std::begin(ids));
    if (!allocate)
        return -1;
    const auto free = std::find(std::begin(ids), std::end(ids), int64_t(-1));
    if (free != std::end(ids))
    {
        *free = pointerId;
        return int32_t(free - std::begin(ids));
    }
    // More contacts than slots: start over, forgetting every contact.
    std::fill(std::begin(ids), std::end(ids), int64_t(-1));
    std::fill(std::begin(window.contactTargets), std::end(window.contactTargets), YRepaintHandle{});
    // Fingers still down from before get a new slot with their next message, but one without a
    // target, so they reach no control until they touch down again.
    ids[0] = pointerId;
    return 0;
}
