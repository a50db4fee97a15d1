#pragma once

#include <cstdint>

class YControl;

// The kinds of YControlEvent (YControlEventType::KeyDown, ...). The values are fixed:
// overrides compare them. 0 to 12 are pointer events, 13 to 15 key events, 16 and above
// notifications.
struct YControlEventType
{
    enum Value : int32_t
    {
        LeftButtonDown = 0,
        RightButtonDown = 1,
        MiddleButtonDown = 2,
        LeftButtonUp = 3,
        RightButtonUp = 4,
        MiddleButtonUp = 5,
        LeftDoubleClick = 6,
        RightDoubleClick = 7,
        MiddleDoubleClick = 8,
        MouseMove = 9,
        MouseWheel = 10,
        MouseEnter = 11,
        MouseLeave = 12,
        KeyDown = 13,
        KeyUp = 14,
        Char = 15,
        FocusGained = 16,
        FocusLost = 17,
        WindowActivation = 18,
        Hidden = 19,
        WindowActivated = 21
    };
};

// The cursor kinds that controls answer (GetCursorShape), the style supplies cursors for
// and the window system shows. Undecided leaves the decision to others.
struct YCursorKind
{
    enum Value : int32_t
    {
        Undecided = -1,
        Arrow = 0,
        Busy = 1,
        Cross = 2,
        TextBeam = 3,
        Hand = 4,
        Forbidden = 5,
        Move = 9,
        DiagonalResize = 10,
        VerticalResize = 11,
        HorizontalResize = 12,
        Hidden = 13,
        DropPossible = 14,
        DropRefused = 15
    };
};

// One input or notification on its way through a control tree. The window procedure
// makes one per message and hands it to the window control's DispatchEvent; receivers
// may read it and, where their operation says so, change it. Fields the producer does
// not set stay zero.
struct YControlEvent
{
    // For input the window control that received it; for focus events the control
    // concerned.
    YControl* Control = nullptr;
    int32_t Type = YControlEventType::LeftButtonDown;
    // The pointer in the window control's coordinates (key events carry it too).
    int32_t X = 0;
    int32_t Y = 0;
    // 0x01 left, 0x02 middle, 0x04 right button, 0x10 Ctrl, 0x20 Alt, 0x40 Shift
    // (YModifierKeys).
    uint8_t Modifiers = 0;
    // The virtual-key code of key events.
    uint32_t Key = 0;
    // The UTF-16 code unit of character events.
    char16_t Character = 0;
    // The signed distance of wheel events (120 per notch).
    int32_t WheelDelta = 0;
    // 0 for the mouse, the 1-based contact number of touch input.
    int32_t TouchContact = 0;
    // Non-zero when a window gains the activation.
    uint8_t Activated = 0;
    // The window control that gains or loses the activation in exchange, or none.
    YControl* OtherWindow = nullptr;
    // The outcome a notification reports: 1 for the activation of ActivateWindow; a menu
    // chain's end: 1 an item was chosen, 2 cancelled.
    int32_t Outcome = 0;

    bool IsPointerEvent() const { return Type >= YControlEventType::LeftButtonDown && Type <= YControlEventType::MouseLeave; }
    bool IsKeyEvent() const { return Type >= YControlEventType::KeyDown && Type <= YControlEventType::Char; }
};
