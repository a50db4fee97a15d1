// Keys typed with the pointer over VARNO's editor that the editor has no use for (Space,
// which starts a host's transport) reach the host's top-level window as the host's toolkit
// reads keys there: KeyPress and KeyRelease events on that window with the key's code, the
// keyboard's state and the pointer's place. Keys the editor uses stay with it, and with the
// setting "ForwardPluginKeyboardInput" off in GPU.xml nothing goes to the host.

#include "BundleEditorSession.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Picture = BundleEditorSession::Picture;

// A point of the editor's background, away from every control.
constexpr int BackgroundX = 300;
constexpr int BackgroundY = 560;
// The input knob's centre in VARNO's description, whose background is this wide.
constexpr double ReferenceWidth = 1200.0;
constexpr int InputKnobX = 180 + 204 / 2;
constexpr int InputKnobY = 360 + 204 / 2;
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
    bool Heard(KeySym keysym, size_t times) { return Count(KeyPress, keysym) >= times && Count(KeyRelease, keysym) >= times; }

private:
    Display* display;
    std::vector<XKeyEvent> received;
};

template <BundleEditorSession::Format HostFormat>
struct KeyForwardingTest : ::testing::Test
{
    void SetUp() override
    {
        WriteSettings(Forwarding);
        ASSERT_TRUE(Session.Open()) << Session.GetError();
        host = std::make_unique<HostKeys>(Session.GetHostWindow());
        ASSERT_TRUE(host->IsOpen());
    }
    // "GPU.xml" with the settings a process starts with and forwarding on or off; an
    // instance made after it reads it.
    static void WriteSettings(bool forwarding)
    {
        BundleEditorSession::GetDataRoot().WriteFile(
            "data/Tollerwick/GPU.xml", "<GPU Enable=\"2\" EnablePluginKeyboardInput=\"0\" SampleMaxMemory=\"10000\"" +
                                           std::string(forwarding ? "" : " ForwardPluginKeyboardInput=\"0\"") + "/>");
    }
    int Scaled(int value) const { return int(std::lround(value * Session.GetWidth() / ReferenceWidth)); }

    // The user clicks the editor's background, as one does before typing into a window, and
    // presses Space the times; the host hears each press.
    void PressSpaceOverTheBackground(int times)
    {
        Session.Step("click the editor's background");
        Session.Click(BackgroundX, BackgroundY);
        for (int i = 1; i <= times; ++i)
        {
            Session.Step("press Space over the editor, time " + std::to_string(i));
            Session.Type(XK_space);
            Session.Require(Session.WaitUntil([&] { return host->Heard(XK_space, size_t(i)); }),
                            "the host's window hears Space go down and up");
        }
    }

    // The user clicks the input knob and turns it fully up by End: the editor shows the
    // knob's new place.
    void TurnTheInputKnobByTheKeyboard()
    {
        Session.Step("click the input knob");
        Session.Click(Scaled(InputKnobX), Scaled(InputKnobY));
        const Picture before = Session.CaptureEditor();
        Session.Step("press End on the knob");
        Session.Type(XK_End);
        Session.Require(Session.WaitUntil([&] { return !(Session.CaptureEditor() == before); }),
                        "the knob turns");
    }

    bool Forwarding = true;
    BundleEditorSession Session{YLIB_VARNO_BUNDLE, HostFormat};
    std::unique_ptr<HostKeys> host;
};
using VARNOKeyForwarding = KeyForwardingTest<BundleEditorSession::Format::VST3>;
using VARNOVST2KeyForwarding = KeyForwardingTest<BundleEditorSession::Format::VST2>;

// Space, three times, reaches the host's window as the server would report a key there:
// the window itself, the key's code, no modifiers, the pointer's place in the host's window
// over its child, the editor's window, and the time of the key, later for each press.
TEST_F(VARNOKeyForwarding, SpaceOverTheEditorReachesTheHostsTopLevelWindow)
{
    ASSERT_TRUE(Session.Play([&] { PressSpaceOverTheBackground(Presses); })) << Session.GetError();
    const std::vector<XKeyEvent> keys = host->Received();
    ASSERT_EQ(keys.size(), size_t(2 * Presses));
    Display* display = Session.GetDisplay().Get();
    int hostX = 0, hostY = 0;
    Window child = None;
    ASSERT_TRUE(XTranslateCoordinates(display, Session.GetHostWindow(), Session.GetDisplay().GetRootWindow(), 0, 0,
                                      &hostX, &hostY, &child));
    unsigned long previousTime = 0;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const XKeyEvent& key = keys[i];
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(key.type, i % 2 == 0 ? KeyPress : KeyRelease) << "down and up in turn";
        EXPECT_EQ(key.window, Session.GetHostWindow());
        EXPECT_EQ(key.keycode, host->KeyCode(XK_space));
        EXPECT_EQ(key.state, 0u);
        EXPECT_TRUE(key.send_event);
        EXPECT_TRUE(key.same_screen);
        EXPECT_EQ(key.root, Session.GetDisplay().GetRootWindow());
        EXPECT_EQ(key.x, BackgroundX);
        EXPECT_EQ(key.y, BackgroundY);
        EXPECT_EQ(key.x_root, hostX + BackgroundX);
        EXPECT_EQ(key.y_root, hostY + BackgroundY);
        EXPECT_GE(key.time, previousTime);
        previousTime = key.time;
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        ASSERT_TRUE(XQueryTree(display, key.subwindow, &root, &parent, &children, &count));
        if (children)
            XFree(children);
        EXPECT_EQ(parent, Session.GetHostWindow()) << "the pointer is over the editor's window";
    }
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
        Session.Require(Session.WaitUntil([&] { return host->Heard(XK_space, 1); }),
                        "the host's window hears Space");
    })) << Session.GetError();
    // The input knob is the host's first parameter.
    EXPECT_EQ(Session.GetParameterValues()[0], 1.0) << "the input knob went fully up";
    EXPECT_NE(before[0], 1.0);
    EXPECT_EQ(host->Count(KeyPress, XK_End), 0u);
    EXPECT_EQ(host->Count(KeyRelease, XK_End), 0u);
    EXPECT_EQ(host->Received().size(), 2u) << "Space alone";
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

// A VST 2 host pumps the editor by its idle calls: Space reaches its window all the same.
TEST_F(VARNOVST2KeyForwarding, SpaceOverTheEditorReachesTheHostsTopLevelWindow)
{
    ASSERT_TRUE(Session.Play([&] { PressSpaceOverTheBackground(Presses); })) << Session.GetError();
    EXPECT_EQ(host->Received().size(), size_t(2 * Presses));
    EXPECT_EQ(host->Count(KeyPress, XK_space), size_t(Presses));
}
} // namespace
