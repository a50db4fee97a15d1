#pragma once

#include "platform/YNativeLayer.h"
#include "platform/YX11Connection.h"

#include <bitset>
#include <vector>

union _XEvent;
class YX11TextInput;

// Where translated events go: the X11 back end's window records and queue.
class YX11EventSink
{
public:
    virtual ~YX11EventSink() = default;
    // Our window of an X window id; 0 for any other.
    virtual YNativeWindowHandle FindWindow(YX11Id xWindow) const = 0;
    // An input or window message for the queue.
    virtual void Deliver(const YNativeMessage& message) = 0;
    // A KeyPress or KeyRelease made the number of messages (at least one): the number that
    // their lParam carries in bits 32..63 (YX11KeyForwarder), which the sink answers.
    virtual uint32_t KeyArrived(const _XEvent& key, uint32_t messages) = 0;
    // A part of the window the server lost (client coordinates).
    virtual void Exposed(YNativeWindowHandle window, const YNativeRect& rect) = 0;
    // The window's place (in its parent, or on the screen when screenPosition) and size now;
    // serial: the last of our requests the server had handled then.
    virtual void Configured(YNativeWindowHandle window, const YNativeRect& rect, bool screenPosition,
                            unsigned long serial) = 0;
    virtual void FocusChanged(YNativeWindowHandle window, bool gained) = 0;
    // The pointer left the window (WM_MOUSELEAVE when the window tracks it).
    virtual void PointerLeft(YNativeWindowHandle window) = 0;
    // The server destroyed the window (its parent, a host's window, went away).
    virtual void Destroyed(YNativeWindowHandle window) = 0;
};

// Turns X events on our windows into the layer's messages, as the system the window
// procedure was written for would send them: button presses and releases (a second press
// of the same button within 500 ms and a 4-pixel square around the first gives the
// double-click message), buttons 4 and 5 as the wheel (+-120 in the high word of wParam,
// the screen position in lParam), motion with the MK_* bits, leaving, keys
// as virtual-key codes plus their characters (UTF-16 units, one WM_CHAR each; all messages
// of one key carry its number from KeyArrived), focus, and
// the window manager's close request as WM_CLOSE. Events of other windows are ignored.
class YX11EventTranslator
{
public:
    static constexpr uint32_t DoubleClickMilliseconds = 500;
    static constexpr int32_t DoubleClickSize = 4;
    static constexpr int32_t WheelDelta = 120;

    YX11EventTranslator(YX11EventSink& sink, const YX11TextInput& textInput, const YX11Atoms& atoms);

    void Translate(_XEvent& event);
    // The window is gone: nothing of it is remembered.
    void Forget(YNativeWindowHandle window);
    // The window the pointer was last seen in (0: none of ours).
    YNativeWindowHandle GetPointerWindow() const { return m_PointerWindow; }

private:
    struct Click
    {
        YNativeWindowHandle window = 0;
        unsigned int button = 0;
        unsigned long time = 0;
        int32_t x = 0;
        int32_t y = 0;
    };

    void TranslateButton(YNativeWindowHandle window, _XEvent& event);
    void TranslateKey(YNativeWindowHandle window, _XEvent& event);
    // The messages of a key's press or release, without number.
    std::vector<YNativeMessage> KeyMessages(YNativeWindowHandle window, _XEvent& event);
    bool IsDoubleClick(YNativeWindowHandle window, unsigned int button, unsigned long time, int32_t x,
                       int32_t y) const;

    YX11EventSink& m_Sink;
    const YX11TextInput& m_TextInput;
    const YX11Atoms& m_Atoms;
    Click m_LastClick;
    YNativeWindowHandle m_PointerWindow = 0;
    std::bitset<256> m_KeysDown; // by key code, for the repeat bit
};
