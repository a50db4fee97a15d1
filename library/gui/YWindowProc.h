#pragma once

#include "platform/YNativeLayer.h"

#include <cstdint>

class YControl;
class YNativeWindow;

// The procedure of the window class that the window-system service registers. Every
// native window of the GUI has its window control as user data; the procedure turns the
// window's messages into control events (mouse, wheel, touch, keys, characters,
// activation), drives the native window (paint, move, size, timer, DPI) and offers file
// drops to the controls. It holds the GUI lock (YWindows::GetGUILock) for each message,
// so that it never runs the control tree together with the frame tick, and no exception
// ever leaves it.
int64_t YWindowProc(YNativeWindowHandle window, uint32_t message, uint64_t wParam, int64_t lParam);

// While set, every window of the class but this one passes its messages straight to the
// default procedure (the help export renders one window meanwhile). None at start.
void SetExclusiveWindow(YControl* windowControl);
YControl* GetExclusiveWindow();

// The message at hand, as the key routers see it: they set its result.
struct YWindowMessage
{
    YNativeWindowHandle window = 0;
    uint32_t message = WM_NULL;
    uint64_t wParam = 0;
    int64_t lParam = 0;
    YControl* windowControl = nullptr;
    int64_t result = 0;
};

// The mouse router: a mouse or wheel message as one event of the given type
// (YControlEventType) to the window control's DispatchEvent. fromSystem takes the
// position and modifiers from the system instead of the message; activates marks presses,
// which activate an inactive window. Answers the dispatch's result (0: unhandled).
int32_t WindowProcMouse(uint64_t wParam, int64_t lParam, YControl* windowControl, int32_t type, int32_t wheel,
                        bool fromSystem, bool activates);

// The touch router: WM_POINTERDOWN, WM_POINTERUPDATE and WM_POINTERUP to the touched
// control (taps, double taps, a second finger as a right click). Answers the result.
int32_t WindowProcPointer(uint32_t message, uint64_t wParam, int64_t lParam, YControl* windowControl);

// The key and character routers: name ("KeyDown", "KeyUp", "Char") names the event in
// the guard's report; type is YControlEventType::KeyDown or KeyUp. A key that neither a
// control nor the default procedure handled is posted on to the layer's key-forward target
// for the window (a window of the host) while "ForwardPluginKeyboardInput" is on and the
// host is not Bitwig; the message is answered unhandled either way.
void WindowProcKey(YWindowMessage& message, const char* name, int32_t type, uint32_t keyCode);
void WindowProcChar(YWindowMessage& message, const char* name, char16_t character);

// The touch slot (0 .. 14) of a pointer identifier; -1 when it has none. With allocate an
// identifier without slot takes the first free one, and when all are taken all are freed
// and it takes slot 0.
int32_t FindPointerSlot(YNativeWindow& window, int64_t pointerId, bool allocate);
