/*
 * Feeds hand-made X events to the translator and checks what reaches its sink, without a
 * connection to an X server. Mouse and close events come out as window messages through Deliver,
 * while exposure, geometry, focus, leaving and destruction arrive through sink calls of their own.
 * The translator keeps state between events, such as the last press for double clicks and the
 * window under the pointer. For that reason tests with several clicks space their times far apart
 * wherever a click must not pair with the one before.
 */
#include "platform/YX11EventTranslator.h"
#include "platform/YX11TextInput.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <vector>

namespace
{
// Handles and X ids differ, so a translator that passed on the X id instead of the handle would
// fail the comparisons.
constexpr YNativeWindowHandle OurWindow = 7;
constexpr YNativeWindowHandle OtherWindow = 8;
constexpr unsigned long OurXWindow = 0x400007;
constexpr unsigned long OtherXWindow = 0x400008;

// Records what the translator hands on; knows two windows of ours.
struct RecordingSink : YX11EventSink
{
    // Answers 0 for an X window that is not ours, which is the translator's cue to ignore the
    // event.
    YNativeWindowHandle FindWindow(unsigned long xWindow) const override
    {
        return xWindow == OurXWindow ? OurWindow : xWindow == OtherXWindow ? OtherWindow : 0;
    }
    void Deliver(const YNativeMessage& message) override { messages.push_back(message); }
    // A fixed answer to satisfy the interface; no test here sends key events.
    uint32_t KeyArrived(const XEvent&, uint32_t) override { return 1; }
    void Exposed(YNativeWindowHandle window, const YNativeRect& rect) override { exposed.push_back({window, rect}); }
    void Configured(YNativeWindowHandle window, const YNativeRect& rect, bool screenPosition, unsigned long) override
    {
        configured.push_back({window, rect});
        // Keeps the flag of the latest call only, unlike the rectangles, which are all collected.
        lastScreenPosition = screenPosition;
    }
    void FocusChanged(YNativeWindowHandle window, bool gained) override { focus.push_back({window, gained}); }
    void PointerLeft(YNativeWindowHandle window) override { left.push_back(window); }
    void Destroyed(YNativeWindowHandle window) override { destroyed.push_back(window); }

    struct WindowRect
    {
        YNativeWindowHandle window;
        YNativeRect rect;
    };
    std::vector<YNativeMessage> messages;
    std::vector<WindowRect> exposed;
    std::vector<WindowRect> configured;
    bool lastScreenPosition = false;
    std::vector<std::pair<YNativeWindowHandle, bool>> focus;
    std::vector<YNativeWindowHandle> left;
    std::vector<YNativeWindowHandle> destroyed;
};

class YX11EventTranslatorTest : public ::testing::Test
{
protected:
    // The numbers are arbitrary and only have to differ, as no server hands out atoms here. This
    // body runs after the translator has been built, so the close request in WindowEvents is
    // recognized only if the translator looks at these atoms when the event comes.
    YX11EventTranslatorTest()
    {
        atoms.wmProtocols = 301;
        atoms.wmDeleteWindow = 302;
    }

    XEvent Button(int type, unsigned int button, int x, int y, unsigned long time, unsigned int state = 0,
                  unsigned long xWindow = OurXWindow)
    {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.window = xWindow;
        event.xbutton.button = button;
        event.xbutton.x = x;
        event.xbutton.y = y;
        // The root position is offset by 100 and 200, so a message shows whether it carries client
        // or screen coordinates.
        event.xbutton.x_root = x + 100;
        event.xbutton.y_root = y + 200;
        event.xbutton.time = time;
        event.xbutton.state = state;
        return event;
    }

    void Send(XEvent event) { translator.Translate(event); }

    // The messages of one press (and release) at a time and place.
    std::vector<uint32_t> Click(unsigned int button, int x, int y, unsigned long time)
    {
        // Clears the record first, so the result holds this click alone. The translator's memory
        // of earlier clicks stays, which is what the double click tests rely on.
        sink.messages.clear();
        Send(Button(ButtonPress, button, x, y, time));
        Send(Button(ButtonRelease, button, x, y, time + 10));
        std::vector<uint32_t> messages;
        for (const YNativeMessage& message : sink.messages)
            messages.push_back(message.message);
        return messages;
    }

    RecordingSink sink;
    YX11Atoms atoms;
    YX11TextInput textInput{nullptr};
    // Declared last because members are built in order of declaration and this one takes the three
    // above.
    YX11EventTranslator translator{sink, textInput, atoms};
};
}

TEST_F(YX11EventTranslatorTest, ButtonsGiveDownAndUpAtTheClientPosition)
{
    struct Case
    {
        unsigned int button;
        uint32_t down;
        uint32_t up;
        uint64_t bit;
    };
    const Case cases[] = {{Button1, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
                          {Button2, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON},
                          {Button3, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON}};
    unsigned long time = 1000;
    for (const Case& c : cases)
    {
        sink.messages.clear();
        time += 5000;
        // X reports the button state from before the event, so a press does not list its own
        // button. The translator has to add that bit itself.
        Send(Button(ButtonPress, c.button, 30, 40, time, ShiftMask));
        Send(Button(ButtonRelease, c.button, 31, 42, time + 50, ShiftMask | ControlMask));
        ASSERT_EQ(sink.messages.size(), 2u);
        const YNativeMessage& down = sink.messages[0];
        const YNativeMessage& up = sink.messages[1];
        EXPECT_EQ(down.window, OurWindow);
        EXPECT_EQ(down.message, c.down);
        EXPECT_EQ(down.wParam, c.bit | MK_SHIFT); // the pressed button is down
        EXPECT_EQ(down.lParam, MakeLParam(30, 40));
        EXPECT_EQ(up.message, c.up);
        EXPECT_EQ(up.wParam, MK_SHIFT | MK_CONTROL); // the released one no more
        EXPECT_EQ(up.lParam, MakeLParam(31, 42));
    }
}

TEST_F(YX11EventTranslatorTest, DoubleClicksByTimeDistanceAndButton)
{
    struct Case
    {
        const char* what;
        unsigned int secondButton;
        unsigned long delay;
        int dx;
        int dy;
        bool doubleClick;
    };
    // The limits as tested: 500 ms still counts and 501 does not, an offset of 2 pixels counts and
    // 3 does not. The time and the place are varied separately, so a failure points to one rule.
    const Case cases[] = {
        {"quick, same place", Button1, 200, 0, 0, true},
        {"at the time limit", Button1, 500, 0, 0, true},
        {"too late", Button1, 501, 0, 0, false},
        {"inside the square", Button1, 100, 2, -2, true},
        {"right of the square", Button1, 100, 3, 0, false},
        {"above the square", Button1, 100, 0, -3, false},
        {"another button", Button3, 100, 0, 0, false},
    };
    unsigned long time = 10000;
    for (const Case& c : cases)
    {
        time += 10000; // far from the case before
        Click(Button1, 50, 50, time);
        sink.messages.clear();
        // Only the press is sent before the check, as it is the press that decides between a plain
        // and a double click.
        Send(Button(ButtonPress, c.secondButton, 50 + c.dx, 50 + c.dy, time + c.delay));
        ASSERT_EQ(sink.messages.size(), 1u) << c.what;
        const uint32_t expected = c.secondButton == Button3 ? WM_RBUTTONDOWN
                                  : c.doubleClick           ? WM_LBUTTONDBLCLK
                                                            : WM_LBUTTONDOWN;
        EXPECT_EQ(sink.messages[0].message, expected) << c.what;
        // Lets the button go again, so the next case does not start with it held.
        Send(Button(ButtonRelease, c.secondButton, 50, 50, time + c.delay + 10));
    }
}

TEST_F(YX11EventTranslatorTest, AThirdQuickClickStartsOverAndTimesWrap)
{
    EXPECT_EQ(Click(Button1, 5, 5, 1000), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(Click(Button1, 5, 5, 1100), (std::vector<uint32_t>{WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    // Only 100 ms after the press before it, yet a plain click: a double click uses up its first
    // press, so the third one begins a new pair.
    EXPECT_EQ(Click(Button1, 5, 5, 1200), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // The server's 32-bit milliseconds wrap between the two clicks.
    Click(Button1, 5, 5, 20000);
    EXPECT_EQ(Click(Button1, 5, 5, 0xFFFFFF00ul), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    // From 0xFFFFFF00 to 0x40 is 0x140, or 320 ms, when counted in 32 bits, which is within the
    // limit. Where unsigned long has 64 bits, a plain subtraction would give a huge number and
    // miss the double click.
    EXPECT_EQ(Click(Button1, 5, 5, 0x40ul), (std::vector<uint32_t>{WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    // The same place in another window is no double click.
    Click(Button1, 5, 5, 30000);
    sink.messages.clear();
    Send(Button(ButtonPress, Button1, 5, 5, 30100, 0, OtherXWindow));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(sink.messages[0].window, OtherWindow);
}

TEST_F(YX11EventTranslatorTest, WheelButtonsGiveSignedDeltasAtTheScreenPosition)
{
    // The wheel arrives as buttons 4 and 5, one press and release for each notch. Acting on the
    // press alone gives one message per notch.
    Send(Button(ButtonPress, Button4, 10, 20, 100, ControlMask));
    Send(Button(ButtonRelease, Button4, 10, 20, 110, ControlMask)); // releases say nothing
    Send(Button(ButtonPress, Button5, 11, 21, 200));
    Send(Button(ButtonPress, 6, 11, 21, 300)); // sideways: no message of ours
    ASSERT_EQ(sink.messages.size(), 2u);
    EXPECT_EQ(sink.messages[0].message, WM_MOUSEWHEEL);
    // The delta is the signed upper word of wParam, and the key bits are the lower word.
    EXPECT_EQ(SignedHighWord(int64_t(sink.messages[0].wParam)), 120);
    EXPECT_EQ(LowWord(sink.messages[0].wParam), MK_CONTROL);
    // Wheel messages carry the screen position, unlike the other mouse messages: 10 + 100 and 20 +
    // 200 from the root offset in Button.
    EXPECT_EQ(sink.messages[0].lParam, MakeLParam(110, 220));
    EXPECT_EQ(SignedHighWord(int64_t(sink.messages[1].wParam)), -120);
    EXPECT_EQ(LowWord(sink.messages[1].wParam), 0u);
    EXPECT_EQ(sink.messages[1].lParam, MakeLParam(111, 221));
}

TEST_F(YX11EventTranslatorTest, MotionCarriesButtonAndKeyBits)
{
    XEvent motion{};
    motion.xmotion.type = MotionNotify;
    motion.xmotion.window = OurXWindow;
    motion.xmotion.x = -5; // captured: left of the window
    motion.xmotion.y = 17;
    // Mod1 has no MK_ bit, so it must leave no trace in wParam.
    motion.xmotion.state = Button1Mask | Button3Mask | ShiftMask | Mod1Mask;
    Send(motion);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(sink.messages[0].wParam, MK_LBUTTON | MK_RBUTTON | MK_SHIFT);
    // A negative coordinate has to survive the packing into 16 bits: -5 is stored as 0xFFFB and is
    // read back with its sign.
    EXPECT_EQ(SignedLowWord(sink.messages[0].lParam), -5);
    EXPECT_EQ(SignedHighWord(sink.messages[0].lParam), 17);
    EXPECT_EQ(translator.GetPointerWindow(), OurWindow);
}

TEST_F(YX11EventTranslatorTest, LeavingCountsUnlessAGrabStarts)
{
    XEvent leave{};
    leave.xcrossing.type = LeaveNotify;
    leave.xcrossing.window = OurXWindow;
    // A starting grab produces a leave event although the pointer has not moved, so it must not
    // count. The normal leave and the one at the end of a grab both do, hence two entries below.
    leave.xcrossing.mode = NotifyGrab;
    Send(leave);
    EXPECT_TRUE(sink.left.empty());
    leave.xcrossing.mode = NotifyNormal;
    Send(leave);
    leave.xcrossing.mode = NotifyUngrab;
    Send(leave);
    EXPECT_EQ(sink.left, (std::vector<YNativeWindowHandle>{OurWindow, OurWindow}));
}

TEST_F(YX11EventTranslatorTest, WindowEvents)
{
    XEvent expose{};
    expose.xexpose.type = Expose;
    expose.xexpose.window = OurXWindow;
    expose.xexpose.x = 10;
    expose.xexpose.y = 20;
    expose.xexpose.width = 30;
    expose.xexpose.height = 40;
    Send(expose);
    ASSERT_EQ(sink.exposed.size(), 1u);
    EXPECT_EQ(sink.exposed[0].rect.left, 10);
    // X gives a position and a size, the sink takes edges: 20 + 40 = 60.
    EXPECT_EQ(sink.exposed[0].rect.bottom, 60);

    XEvent configure{};
    configure.xconfigure.type = ConfigureNotify;
    configure.xconfigure.event = configure.xconfigure.window = OurXWindow;
    configure.xconfigure.x = 5;
    configure.xconfigure.y = 6;
    configure.xconfigure.width = 300;
    configure.xconfigure.height = 200;
    // Window managers send such synthetic events with root coordinates, whereas a real one is
    // relative to the parent. The flag is how the sink learns which of the two it got.
    configure.xconfigure.send_event = True;
    Send(configure);
    ASSERT_EQ(sink.configured.size(), 1u);
    EXPECT_EQ(sink.configured[0].rect.right, 305);
    EXPECT_EQ(sink.configured[0].rect.bottom, 206);
    EXPECT_TRUE(sink.lastScreenPosition);

    XEvent focus{};
    focus.xfocus.type = FocusIn;
    focus.xfocus.window = OurXWindow;
    focus.xfocus.mode = NotifyNormal;
    focus.xfocus.detail = NotifyNonlinear;
    Send(focus);
    focus.xfocus.detail = NotifyPointer; // focus only passing the pointer's way
    Send(focus);
    focus.xfocus.type = FocusOut;
    focus.xfocus.mode = NotifyGrab;
    focus.xfocus.detail = NotifyNonlinear;
    Send(focus);
    focus.xfocus.mode = NotifyNormal;
    Send(focus);
    // Of the four events two count: the pointer detail and the grab mode are both passed over,
    // since neither means that the keyboard focus moved for good.
    EXPECT_EQ(sink.focus, (std::vector<std::pair<YNativeWindowHandle, bool>>{{OurWindow, true}, {OurWindow, false}}));

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = OurXWindow;
    close.xclient.message_type = atoms.wmProtocols;
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(atoms.wmDeleteWindow);
    Send(close);
    // Also shows that the expose, configure and focus events above delivered no message of their
    // own.
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].message, WM_CLOSE);

    XEvent destroy{};
    destroy.xdestroywindow.type = DestroyNotify;
    destroy.xdestroywindow.event = destroy.xdestroywindow.window = OurXWindow;
    Send(destroy);
    EXPECT_EQ(sink.destroyed, std::vector<YNativeWindowHandle>{OurWindow});
}

TEST_F(YX11EventTranslatorTest, EventsOfOtherWindowsAreIgnored)
{
    // 0x999 is unknown to the sink, so FindWindow answers 0 and nothing may be recorded.
    Send(Button(ButtonPress, Button1, 1, 1, 100, 0, 0x999));
    XEvent expose{};
    expose.xexpose.type = Expose;
    expose.xexpose.window = 0x999;
    expose.xexpose.width = 10;
    expose.xexpose.height = 10;
    Send(expose);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(sink.exposed.empty());
}
