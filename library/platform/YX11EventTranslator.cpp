#include "platform/YX11EventTranslator.h"

#include "platform/YX11KeyForwarder.h"
#include "platform/YX11KeyMap.h"
#include "platform/YX11TextInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace
{
struct ButtonMessages
{
    uint32_t down;
    uint32_t up;
    uint32_t doubleClick;
    uint64_t bit;
};

// Buttons 1, 2 and 3: left, middle, right.
const ButtonMessages* MessagesOfButton(unsigned int button)
{
    static constexpr ButtonMessages Left{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
    static constexpr ButtonMessages Middle{WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
    static constexpr ButtonMessages Right{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    switch (button)
    {
    case Button1:
        return &Left;
    case Button2:
        return &Middle;
    case Button3:
        return &Right;
    default:
        return nullptr;
    }
}

uint64_t ButtonAndKeyBits(unsigned int state)
{
    uint64_t bits = 0;
    if (state & Button1Mask)
        bits |= MK_LBUTTON;
    if (state & Button2Mask)
        bits |= MK_MBUTTON;
    if (state & Button3Mask)
        bits |= MK_RBUTTON;
    if (state & ShiftMask)
        bits |= MK_SHIFT;
    if (state & ControlMask)
        bits |= MK_CONTROL;
    return bits;
}

// The key message's lParam: repeat count 1, scan code, Alt held, key down before, released.
int64_t KeyFlags(unsigned int keyCode, bool altHeld, bool wasDown, bool released)
{
    constexpr unsigned int FirstKeyCode = 8; // X key codes are scan codes + 8
    const uint64_t scanCode = keyCode >= FirstKeyCode ? (keyCode - FirstKeyCode) & 0xFF : 0;
    return int64_t(1u | (scanCode << 16) | (uint64_t(altHeld) << 29) | (uint64_t(wasDown) << 30) |
                   (uint64_t(released) << 31));
}

YNativeRect RectOf(int x, int y, int width, int height)
{
    return YNativeRect{x, y, x + width, y + height};
}
}

YX11EventTranslator::YX11EventTranslator(YX11EventSink& sink, const YX11TextInput& textInput, const YX11Atoms& atoms)
    : m_Sink(sink)
    , m_TextInput(textInput)
    , m_Atoms(atoms)
{
}

void YX11EventTranslator::Translate(XEvent& event)
{
    const YNativeWindowHandle window = m_Sink.FindWindow(event.xany.window);
    if (!window)
        return;
    switch (event.type)
    {
    case ButtonPress:
    case ButtonRelease:
        TranslateButton(window, event);
        break;
    case MotionNotify:
        m_PointerWindow = window;
        m_Sink.Deliver({window, WM_MOUSEMOVE, ButtonAndKeyBits(event.xmotion.state),
                       MakeLParam(event.xmotion.x, event.xmotion.y)});
        break;
    case EnterNotify:
        m_PointerWindow = window;
        break;
    case LeaveNotify:
        // A grab's start moves no pointer; its end does when the pointer is outside.
        if (event.xcrossing.mode == NotifyGrab)
            break;
        if (m_PointerWindow == window)
            m_PointerWindow = 0;
        m_Sink.PointerLeft(window);
        break;
    case KeyPress:
    case KeyRelease:
        TranslateKey(window, event);
        break;
    case FocusIn:
    case FocusOut:
    {
        const XFocusChangeEvent& focus = event.xfocus;
        // Keyboard grabs and focus that only passes through the window change nothing.
        if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab || focus.detail == NotifyPointer ||
            focus.detail == NotifyPointerRoot || focus.detail == NotifyDetailNone || focus.detail == NotifyVirtual ||
            focus.detail == NotifyNonlinearVirtual)
            break;
        m_Sink.FocusChanged(window, event.type == FocusIn);
        break;
    }
    case Expose:
        m_Sink.Exposed(window, RectOf(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height));
        break;
    case ConfigureNotify:
        if (event.xconfigure.window == event.xconfigure.event)
            m_Sink.Configured(window,
                             RectOf(event.xconfigure.x, event.xconfigure.y, event.xconfigure.width,
                                    event.xconfigure.height),
                             event.xconfigure.send_event, event.xconfigure.serial);
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == event.xdestroywindow.event)
            m_Sink.Destroyed(window);
        break;
    case ClientMessage:
        if (event.xclient.message_type == m_Atoms.wmProtocols && event.xclient.format == 32 &&
            YX11Id(event.xclient.data.l[0]) == m_Atoms.wmDeleteWindow)
            m_Sink.Deliver({window, WM_CLOSE, 0, 0});
        break;
    default:
        break;
    }
}

void YX11EventTranslator::Forget(YNativeWindowHandle window)
{
    if (m_PointerWindow == window)
        m_PointerWindow = 0;
    if (m_LastClick.window == window)
        m_LastClick = Click{};
}

void YX11EventTranslator::TranslateButton(YNativeWindowHandle window, XEvent& event)
{
    const XButtonEvent& button = event.xbutton;
    const uint64_t bits = ButtonAndKeyBits(button.state);
    if (button.button == Button4 || button.button == Button5)
    {
        if (event.type == ButtonPress)
        {
            const int32_t delta = button.button == Button4 ? WheelDelta : -WheelDelta;
            m_Sink.Deliver({window, WM_MOUSEWHEEL, (uint64_t(uint16_t(delta)) << 16) | bits,
                           MakeLParam(button.x_root, button.y_root)});
        }
        return;
    }
    const ButtonMessages* messages = MessagesOfButton(button.button);
    if (!messages)
        return;
    const int64_t position = MakeLParam(button.x, button.y);
    if (event.type == ButtonRelease)
    {
        m_Sink.Deliver({window, messages->up, bits & ~messages->bit, position});
        return;
    }
    uint32_t message = messages->down;
    if (IsDoubleClick(window, button.button, button.time, button.x_root, button.y_root))
    {
        message = messages->doubleClick;
        m_LastClick = Click{}; // a third press starts over
    }
    else
        m_LastClick = Click{window, button.button, button.time, button.x_root, button.y_root};
    m_Sink.Deliver({window, message, bits | messages->bit, position});
}

bool YX11EventTranslator::IsDoubleClick(YNativeWindowHandle window, unsigned int button, unsigned long time,
                                        int32_t x, int32_t y) const
{
    // X times are 32-bit milliseconds that wrap.
    const uint32_t elapsed = uint32_t(time) - uint32_t(m_LastClick.time);
    return m_LastClick.window == window && m_LastClick.button == button && elapsed <= DoubleClickMilliseconds &&
           std::abs(x - m_LastClick.x) <= DoubleClickSize / 2 && std::abs(y - m_LastClick.y) <= DoubleClickSize / 2;
}

void YX11EventTranslator::TranslateKey(YNativeWindowHandle window, XEvent& event)
{
    std::vector<YNativeMessage> messages = KeyMessages(window, event);
    if (messages.empty())
        return;
    const uint32_t number = m_Sink.KeyArrived(event, uint32_t(messages.size()));
    for (YNativeMessage& message : messages)
    {
        message.lParam = YX11KeyForwarder::Tagged(message.lParam, number);
        m_Sink.Deliver(message);
    }
}

std::vector<YNativeMessage> YX11EventTranslator::KeyMessages(YNativeWindowHandle window, XEvent& event)
{
    std::vector<YNativeMessage> messages;
    XKeyEvent& key = event.xkey;
    const bool altHeld = key.state & Mod1Mask;
    // Alt without Ctrl makes system keys; Ctrl with Alt is AltGr, which types.
    const bool systemKey = altHeld && !(key.state & ControlMask);
    const unsigned int keyCode = key.keycode & 0xFF;
    const bool wasDown = m_KeysDown.test(keyCode);
    const KeySym unshifted = XLookupKeysym(&key, 0);
    if (event.type == KeyRelease)
    {
        m_KeysDown.reset(keyCode);
        if (const uint32_t virtualKey = YX11KeyMap::VirtualKeyFromKeysym(unshifted))
            messages.push_back({window, systemKey ? WM_SYSKEYUP : WM_KEYUP, virtualKey,
                                KeyFlags(keyCode, altHeld, true, true)});
        return messages;
    }
    m_KeysDown.set(keyCode);
    YX11Id typedKeysym = 0;
    const std::u16string characters = m_TextInput.Characters(event, typedKeysym);
    // The keypad's keys mean digits or movement by Num Lock, which the typed keysym knows.
    const YX11Id keysym = YX11KeyMap::IsKeypadKeysym(unshifted) ? typedKeysym : unshifted;
    const uint32_t virtualKey = YX11KeyMap::VirtualKeyFromKeysym(keysym);
    const int64_t flags = KeyFlags(keyCode, altHeld, wasDown, false);
    // Alt pressed alone is a system key already (its own press does not yet show in the state).
    const bool pressesAlt = virtualKey == VK_MENU && !(key.state & ControlMask);
    if (virtualKey)
        messages.push_back({window, systemKey || pressesAlt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, flags});
    // A system key is a command, not text; Delete types nothing.
    if (systemKey)
        return messages;
    constexpr char16_t DeleteCharacter = 0x7F;
    for (const char16_t unit : characters)
        if (unit != DeleteCharacter)
            messages.push_back({window, WM_CHAR, unit, flags});
    return messages;
}
