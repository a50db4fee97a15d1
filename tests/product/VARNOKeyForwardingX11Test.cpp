// Keys typed with the pointer over VARNO's editor that the editor has no use for (Space,
// which starts a host's transport) reach the host's top-level window as the host's toolkit
// reads keys there: KeyPress and KeyRelease events on that window with the key's code, the
// keyboard's state and the pointer's place, also where a window manager frames it, and
// from the editor's menu as well. Keys the editor uses stay with it, a text field keeps
// every key, and with the setting "ForwardPluginKeyboardInput" off in GPU.xml nothing goes
// to the host.

#include "VARNOBundleEditorFixture.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int Presses = 3;

// The host's side of its top-level window: a connection of the host's own that selects the
// key events there, as a host's toolkit does, and keeps every one that arrives.
class HostKeys
{
public:
    explicit HostKeys(unsigned long hostWindow) : display(XOpenDisplay(nullptr))
    {
        if (!display)
            return;
        XSelectInput(display, hostWindow, KeyPressMask | KeyReleaseMask);
        XSync(display, False);
    }
    ~HostKeys()
    {
        if (display)
            XCloseDisplay(display);
    }
    HostKeys(const HostKeys&) = delete;
    HostKeys& operator=(const HostKeys&) = delete;

    bool IsOpen() const { return display != nullptr; }
    unsigned int KeyCode(KeySym keysym) const { return XKeysymToKeycode(display, keysym); }

    // Every key event that has reached the window so far.
    const std::vector<XKeyEvent>& Received()
    {
        XSync(display, False);
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == KeyPress || event.type == KeyRelease)
                received.push_back(event.xkey);
        }
        return received;
    }
    size_t Count(int type, KeySym keysym)
    {
        size_t count = 0;
        for (const XKeyEvent& key : Received())
            count += key.type == type && key.keycode == KeyCode(keysym);
        return count;
    }
    // Whether the key has come down and up the times, as far as the window heard so far.
    bool Heard(KeySym keysym, size_t times)
    {
        return Count(KeyPress, keysym) >= times && Count(KeyRelease, keysym) >= times;
    }

private:
    Display* display;
    std::vector<XKeyEvent> received;
};

// VARNO's editor in the host's window, with the host listening for keys on its window and
// "GPU.xml" as the fixture says when the instance is made.
template <BundleEditorSession::Format HostFormat>
struct KeyForwardingTest : BundleEditorTest<HostFormat>
{
    using Base = BundleEditorTest<HostFormat>;

    void SetUp() override
    {
        if (UnderWindowManager)
            ASSERT_TRUE(this->WindowManager.Start()) << this->WindowManager.GetError();
        WriteSettings(Forwarding);
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        host = std::make_unique<HostKeys>(this->Session.GetHostWindow());
        ASSERT_TRUE(host->IsOpen());
    }
    // The settings a process starts with and forwarding on or off; the bundle reads them
    // when it makes its next instance.
    static void WriteSettings(bool forwarding)
    {
        BundleEditorSession::GetDataRoot().WriteFile(
            "data/Tollerwick/GPU.xml", "<GPU Enable=\"2\" EnablePluginKeyboardInput=\"0\" SampleMaxMemory=\"10000\"" +
                                           std::string(forwarding ? "" : " ForwardPluginKeyboardInput=\"0\"") + "/>");
    }

    // The user clicks the editor's background, as one does before typing into a window, and
    // presses Space the times; the host hears each press.
    void PressSpaceOverTheBackground(int times)
    {
        BundleEditorSession& session = this->Session;
        session.Step("click the editor's background");
        session.Click(BackgroundX, BackgroundY);
        for (int i = 1; i <= times; ++i)
        {
            session.Step("press Space over the editor, time " + std::to_string(i));
            session.Type(XK_space);
            session.Require(session.WaitUntil([&] { return host->Heard(XK_space, size_t(i)); }),
                            "the host's window hears Space go down and up");
        }
    }

    // The user clicks the input knob and turns it fully up by End: the editor shows the
    // knob's new place.
    void TurnTheInputKnobByTheKeyboard()
    {
        BundleEditorSession& session = this->Session;
        session.Step("click the input knob");
        session.Click(this->InputKnob().x, this->InputKnob().y);
        const Picture before = session.CaptureEditor();
        session.Step("press End on the knob");
        session.Type(XK_End);
        session.Require(session.WaitUntil([&] { return !(session.CaptureEditor() == before); }), "the knob turns");
    }

    // Space pressed the times reached the host's window as the server would report a key
    // there: the window itself, the key's code, no modifiers, the pointer's place in the
    // host's window over its child, the editor's window, and the time of the key, later for
    // each press.
    void ExpectSpaceAsTheHostsOwnKeys(int times)
    {
        BundleEditorSession& session = this->Session;
        const std::vector<XKeyEvent> keys = host->Received();
        ASSERT_EQ(keys.size(), size_t(2 * times));
        Display* display = session.GetDisplay().Get();
        unsigned long previousTime = 0;
        for (size_t i = 0; i < keys.size(); ++i)
        {
            const XKeyEvent& key = keys[i];
            SCOPED_TRACE("event " + std::to_string(i));
            EXPECT_EQ(key.type, i % 2 == 0 ? KeyPress : KeyRelease) << "down and up in turn";
            EXPECT_EQ(key.window, session.GetHostWindow());
            EXPECT_EQ(key.keycode, host->KeyCode(XK_space));
            EXPECT_EQ(key.state, 0u);
            EXPECT_TRUE(key.send_event);
            EXPECT_TRUE(key.same_screen);
            EXPECT_EQ(key.root, session.GetDisplay().GetRootWindow());
            EXPECT_EQ(key.x, BackgroundX);
            EXPECT_EQ(key.y, BackgroundY);
            EXPECT_EQ(key.x_root, session.GetHostX() + BackgroundX);
            EXPECT_EQ(key.y_root, session.GetHostY() + BackgroundY);
            EXPECT_GE(key.time, previousTime);
            previousTime = key.time;
            Window root = None, parent = None;
            Window* children = nullptr;
            unsigned int count = 0;
            ASSERT_TRUE(XQueryTree(display, key.subwindow, &root, &parent, &children, &count));
            if (children)
                XFree(children);
            EXPECT_EQ(parent, session.GetHostWindow()) << "the pointer is over the editor's window";
        }
    }

    bool Forwarding = true;
    bool UnderWindowManager = false;
    std::unique_ptr<HostKeys> host;
};
using VARNOKeyForwarding = KeyForwardingTest<BundleEditorSession::Format::VST3>;
using VARNOVST2KeyForwarding = KeyForwardingTest<BundleEditorSession::Format::VST2>;

TEST_F(VARNOKeyForwarding, SpaceOverTheEditorReachesTheHostsTopLevelWindow)
{
    ASSERT_TRUE(Session.Play([&] { PressSpaceOverTheBackground(Presses); })) << Session.GetError();
    ExpectSpaceAsTheHostsOwnKeys(Presses);
}

// End on the focused knob turns it: the editor used the key, and the host hears neither its
// press nor its release. Space after it still goes on.
TEST_F(VARNOKeyForwarding, AKeyTheEditorUsesStaysWithTheEditor)
{
    const std::vector<double> before = Session.GetParameterValues();
    ASSERT_TRUE(Session.Play([&] {
        TurnTheInputKnobByTheKeyboard();
        Session.Step("press Space over the knob");
        Session.Type(XK_space);
        Session.Require(Session.WaitUntil([&] { return host->Heard(XK_space, 1); }), "the host's window hears Space");
    })) << Session.GetError();
    // The input knob is the host's first parameter.
    EXPECT_EQ(Session.GetParameterValues()[0], 1.0) << "the input knob went fully up";
    EXPECT_NE(before[0], 1.0);
    EXPECT_EQ(host->Count(KeyPress, XK_End), 0u);
    EXPECT_EQ(host->Count(KeyRelease, XK_End), 0u);
    EXPECT_EQ(host->Received().size(), 2u) << "Space alone";
}

// The editor's own windows pass on what they have no use for too: F5 in the context menu
// reaches the host, while the menu's arrows and Escape stay with it. The value field keeps
// every key, F5 as well as the text typed, the keys that empty it and Enter.
TEST_F(VARNOKeyForwarding, TheMenuPassesOnAKeyItDoesNotUseAndTheValueFieldKeepsEveryKey)
{
    const std::vector<double> before = Session.GetParameterValues();
    ASSERT_TRUE(Session.Play([&] {
        ShownWindow field, menu;
        Session.Step("Shift-click the input knob to type its value");
        Session.Require(Session.ClickHolding(InputKnob().x, InputKnob().y, {XK_Shift_L},
                                             [&] { return !Session.NewWindows().empty(); }),
                        "the value field shows");
        Session.Require(Session.WaitForNewWindow(field), "the value field has painted");
        Session.Require(Session.WaitForFocus(field), "the value field has the keyboard");
        Session.Step("press F5 and type a value and Enter in the value field");
        Session.Type(XK_F5);
        Session.ClearField();
        Session.TypeText("-12");
        Session.Type(XK_Return);
        Session.Require(Session.WaitForWindowsBelow(1), "the value field closes");

        Session.Step("right-click the editor's background");
        Session.Click(BackgroundX, BackgroundY, 3);
        Session.Require(Session.WaitForNewWindow(menu), "the context menu shows");
        Session.Require(Session.WaitForFocus(menu), "the menu has the keyboard");
        Session.Step("walk the menu's rows by the arrows and press F5");
        const Picture unwalked = Session.CaptureSettled(menu);
        Session.Type(XK_Down);
        Session.Type(XK_Down);
        Session.Type(XK_Up);
        Session.Require(Session.WaitUntil([&] { return !(Session.Capture(menu) == unwalked); }),
                        "the menu shows a current row");
        Session.Type(XK_F5);
        Session.Require(Session.WaitUntil([&] { return host->Heard(XK_F5, 1); }), "the host's window hears F5");
        CloseByEscape(Session, menu, "context menu");
    })) << Session.GetError();
    EXPECT_NE(Session.GetParameterValues()[0], before[0]) << "the field took the value typed";
    for (const KeySym used : {XK_minus, XK_1, XK_2, XK_End, XK_BackSpace, XK_Return, XK_Down, XK_Up, XK_Escape})
    {
        EXPECT_EQ(host->Count(KeyPress, used), 0u) << XKeysymToString(used);
        EXPECT_EQ(host->Count(KeyRelease, used), 0u) << XKeysymToString(used);
    }
    EXPECT_EQ(host->Count(KeyPress, XK_F5), 1u) << "from the menu alone";
}

// With forwarding off the host hears nothing, not even Space; the knob turned by the key
// after it shows that the editor had both keys. Switched on again (a new instance reads
// the file), Space goes on to the host.
struct VARNOKeyForwardingOff : VARNOKeyForwarding
{
    VARNOKeyForwardingOff() { Forwarding = false; }
};
TEST_F(VARNOKeyForwardingOff, NoKeyReachesTheHost)
{
    ASSERT_TRUE(Session.Play([&] {
        Session.Step("click the editor's background and press Space");
        Session.Click(BackgroundX, BackgroundY);
        Session.Type(XK_space);
        TurnTheInputKnobByTheKeyboard();
    })) << Session.GetError();
    const std::vector<XKeyEvent> heard = host->Received();
    EXPECT_TRUE(heard.empty()) << heard.size() << " key events, the first with key code "
                               << (heard.empty() ? 0u : heard[0].keycode);

    WriteSettings(true);
    ASSERT_TRUE(Session.OpenNewInstance()) << Session.GetError();
    ASSERT_TRUE(Session.Play([&] { PressSpaceOverTheBackground(1); })) << Session.GetError();
}

// On a desktop the window manager frames the host's window: Space goes to the host's own
// window in the frame, as the server reports keys there.
struct VARNOManagedKeyForwarding : VARNOKeyForwarding
{
    VARNOManagedKeyForwarding() { UnderWindowManager = true; }
};
TEST_F(VARNOManagedKeyForwarding, SpaceOverTheEditorReachesTheHostsWindowInItsFrame)
{
    ASSERT_TRUE(Session.Play([&] { PressSpaceOverTheBackground(Presses); })) << Session.GetError();
    ExpectSpaceAsTheHostsOwnKeys(Presses);
}

// A VST 2 host pumps the editor by its idle calls: Space reaches its window all the same.
TEST_F(VARNOVST2KeyForwarding, SpaceOverTheEditorReachesTheHostsTopLevelWindow)
{
    ASSERT_TRUE(Session.Play([&] { PressSpaceOverTheBackground(Presses); })) << Session.GetError();
    ExpectSpaceAsTheHostsOwnKeys(Presses);
}
} // namespace
