#include "X11LayerFixture.h"

#include "platform/YX11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <set>
#include <string>
#include <thread>

namespace
{
unsigned long ParentOf(Display* display, unsigned long window)
{
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

// A picture whose every pixel differs from its neighbours, so that an offset shows.
std::vector<uint32_t> Pattern(int32_t width, int32_t height, uint32_t seed)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] =
                0xFF000000u | ((uint32_t(x) * 7u + seed) & 0xFFu) << 16 | ((uint32_t(y) * 5u) & 0xFFu) << 8 |
                ((uint32_t(x + y) + seed * 3u) & 0xFFu);
    return pixels;
}

int RecordedErrors = 0;
int RecordingHandler(Display*, XErrorEvent*)
{
    ++RecordedErrors;
    return 0;
}

// DISPLAY set to another value while it lives.
struct DisplayOverride
{
    explicit DisplayOverride(const char* value)
    {
        if (const char* old = std::getenv("DISPLAY"))
            saved = old;
        setenv("DISPLAY", value, 1);
    }
    ~DisplayOverride() { setenv("DISPLAY", saved.c_str(), 1); }
    std::string saved;
};
}

using YX11NativeLayerTest = X11LayerFixture;

TEST(YX11NativeLayerOpen, NoDisplayNoLayer)
{
    DisplayOverride unknown(":4711");
    EXPECT_EQ(YX11NativeLayer::Open(), nullptr);
    EXPECT_EQ(YX11Connection::Open(), nullptr);
}

TEST_F(YX11NativeLayerTest, ButtonsAndTheWheelArriveWhereThePointerIs)
{
    const YNativeWindowHandle window = Create(100, 120, 200, 150);
    display.MovePointer(130, 180);
    display.Click(1);
    const YNativeMessage* down = PumpUntil(window, WM_LBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->lParam, MakeLParam(30, 60));
    EXPECT_EQ(down->wParam & MK_LBUTTON, MK_LBUTTON);
    ASSERT_NE(PumpUntil(window, WM_LBUTTONUP), nullptr);
    EXPECT_EQ(last.lParam, MakeLParam(30, 60));
    EXPECT_EQ(last.wParam & MK_LBUTTON, 0u);

    display.Click(3);
    ASSERT_NE(PumpUntil(window, WM_RBUTTONUP), nullptr);
    EXPECT_EQ(ReceivedBy(window, WM_RBUTTONDOWN).size(), 1u);

    display.Click(4);
    ASSERT_NE(PumpUntil(window, WM_MOUSEWHEEL), nullptr);
    EXPECT_EQ(SignedHighWord(int64_t(last.wParam)), 120);
    EXPECT_EQ(last.lParam, MakeLParam(130, 180)); // on the screen
    display.Click(5);
    ASSERT_NE(PumpUntil(window, WM_MOUSEWHEEL), nullptr);
    EXPECT_EQ(SignedHighWord(int64_t(last.wParam)), -120);

    display.MovePointer(140, 190);
    ASSERT_NE(PumpUntil(window, WM_MOUSEMOVE), nullptr);
    EXPECT_EQ(last.lParam, MakeLParam(40, 70));
}

TEST_F(YX11NativeLayerTest, TwoQuickClicksAreADoubleClick)
{
    const YNativeWindowHandle window = Create(100, 100, 100, 100);
    display.MovePointer(150, 150);
    display.Click(1);
    display.Click(1);
    ASSERT_NE(PumpUntil(window, WM_LBUTTONDBLCLK), nullptr);
    ASSERT_NE(PumpUntil(window, WM_LBUTTONUP), nullptr);
    std::vector<uint32_t> buttons;
    for (const YNativeMessage& m : received)
        if (m.message >= WM_LBUTTONDOWN && m.message <= WM_LBUTTONDBLCLK)
            buttons.push_back(m.message);
    EXPECT_EQ(buttons, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(YX11NativeLayerTest, KeysWithCtrlGiveTheirCodesAndTheCtrlState)
{
    const YNativeWindowHandle window = Create(100, 100, 100, 100);
    layer->SetFocus(window);
    display.MovePointer(150, 150);
    display.PressKey(XK_Control_L, true);
    display.PressKey(XK_s, true);
    ASSERT_NE(PumpUntil(window, WM_KEYDOWN), nullptr);
    EXPECT_EQ(last.wParam, VK_CONTROL);
    ASSERT_NE(PumpUntil([&](const YNativeMessage& m) { return m.message == WM_KEYDOWN && m.wParam == 'S'; }), nullptr);
    EXPECT_TRUE(layer->IsKeyDown(VK_CONTROL));
    EXPECT_TRUE(layer->IsKeyDown('S'));
    EXPECT_FALSE(layer->IsKeyDown(VK_SHIFT));
    ASSERT_NE(PumpUntil(window, WM_CHAR), nullptr);
    EXPECT_EQ(last.wParam, 0x13u); // Ctrl+S types the control character, as on the system
    display.PressKey(XK_s, false);
    display.PressKey(XK_Control_L, false);
    ASSERT_NE(PumpUntil([&](const YNativeMessage& m) { return m.message == WM_KEYUP && m.wParam == VK_CONTROL; }),
              nullptr);
    EXPECT_FALSE(layer->IsKeyDown(VK_CONTROL));
    EXPECT_FALSE(layer->IsKeyDown('S'));
    EXPECT_EQ(ReceivedBy(window, WM_KEYUP).size(), 2u);

    // Shifted text and the function keys.
    display.PressKey(XK_Shift_L, true);
    display.PressKey(XK_a, true);
    display.PressKey(XK_a, false);
    display.PressKey(XK_Shift_L, false);
    display.PressKey(XK_F5, true);
    display.PressKey(XK_F5, false);
    ASSERT_NE(PumpUntil([&](const YNativeMessage& m) { return m.message == WM_KEYUP && m.wParam == VK_F1 + 4; }),
              nullptr);
    const std::vector<YNativeMessage> characters = ReceivedBy(window, WM_CHAR);
    ASSERT_EQ(characters.size(), 2u);
    EXPECT_EQ(characters[1].wParam, uint64_t(u'A'));
}

TEST_F(YX11NativeLayerTest, AWindowEmbedsIntoAHostWindow)
{
    const unsigned long host = display.CreateWindow(0, 300, 200, 400, 300);
    const YNativeWindowHandle frame = layer->AdoptForeignWindow(host);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(layer->AdoptForeignWindow(host), frame);
    const YNativeWindowHandle editor = Create(0, 0, 320, 240, frame);
    ASSERT_NE(editor, 0u);
    const unsigned long editorId = layer->GetSystemId(editor);
    EXPECT_EQ(ParentOf(display.Get(), editorId), host);
    EXPECT_TRUE(layer->IsVisible(editor));
    const YNativePoint origin = layer->ClientToScreen(editor, {0, 0});
    EXPECT_EQ(origin.x, 300);
    EXPECT_EQ(origin.y, 200);

    // The host moves its window: screen positions follow.
    XMoveWindow(display.Get(), host, 350, 260);
    display.Sync();
    const YNativePoint moved = layer->ClientToScreen(editor, {10, 20});
    EXPECT_EQ(moved.x, 360);
    EXPECT_EQ(moved.y, 280);
    YNativeRect rect;
    ASSERT_TRUE(layer->GetWindowRect(editor, rect));
    EXPECT_EQ(rect.left, 350);
    EXPECT_EQ(rect.right, 350 + 320);

    // Input reaches the embedded window at its client position.
    display.MovePointer(360, 280);
    display.Click(1);
    ASSERT_NE(PumpUntil(editor, WM_LBUTTONUP), nullptr);
    EXPECT_EQ(last.lParam, MakeLParam(10, 20));

    // The host sizes our window: the window hears of it.
    XResizeWindow(display.Get(), editorId, 300, 200);
    display.Sync();
    ASSERT_NE(PumpUntil(editor, WM_SIZE), nullptr);
    EXPECT_EQ(last.lParam, MakeLParam(300, 200));
    ASSERT_TRUE(layer->GetWindowRect(editor, rect));
    EXPECT_EQ(rect.bottom - rect.top, 200);

    // A window of ours moves into the host's window.
    const YNativeWindowHandle loose = Create(10, 10, 50, 50);
    ASSERT_TRUE(layer->SetParent(loose, frame));
    EXPECT_EQ(ParentOf(display.Get(), layer->GetSystemId(loose)), host);
    display.DestroyWindow(host);
}

// A window owned by an editor inside a host's window is transient for the host's top-level
// window (the window manager keeps it above the host's and treats it as a dialog); one
// owned by a top-level window of ours for that one; without owner for none.
TEST_F(YX11NativeLayerTest, AnOwnedWindowIsTransientForItsOwnersTopLevelWindow)
{
    const unsigned long host = display.CreateWindow(0, 300, 200, 400, 300);
    const unsigned long hostInner = display.CreateWindow(host, 0, 0, 400, 300);
    const YNativeWindowHandle editor = Create(0, 0, 320, 240, layer->AdoptForeignWindow(hostInner));
    // Windows the window manager places (with a system menu), as the window system makes them.
    const auto createManaged = [&](int32_t x, int32_t y) {
        YNativeWindowParams params;
        params.className = "Recorded";
        params.style = WS_POPUP | WS_SYSMENU;
        params.x = x;
        params.y = y;
        params.width = 200;
        params.height = 100;
        return layer->CreateWindow(params);
    };
    const YNativeWindowHandle dialog = createManaged(100, 100);
    const YNativeWindowHandle question = createManaged(150, 150);
    ASSERT_TRUE(layer->SetOwner(dialog, editor));
    ASSERT_TRUE(layer->SetOwner(question, dialog));
    const auto transientFor = [&](YNativeWindowHandle window) {
        Window owner = None;
        return XGetTransientForHint(display.Get(), layer->GetSystemId(window), &owner) ? owner : None;
    };
    EXPECT_EQ(transientFor(dialog), host);
    EXPECT_EQ(transientFor(question), layer->GetSystemId(dialog));

    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display.Get(), layer->GetSystemId(dialog),
                                 XInternAtom(display.Get(), "_NET_WM_WINDOW_TYPE", False), 0, 1, False, XA_ATOM,
                                 &type, &format, &count, &after, &data),
              Success);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(*reinterpret_cast<Atom*>(data), XInternAtom(display.Get(), "_NET_WM_WINDOW_TYPE_DIALOG", False));
    XFree(data);

    ASSERT_TRUE(layer->SetOwner(dialog, 0));
    EXPECT_EQ(transientFor(dialog), None);
    display.DestroyWindow(host);
}

// What a window manager reads of our top-level windows, by their styles: a popup without
// system menu (a menu) places itself past the window manager, as a popup menu; a window
// without the system's title bar (the style paints its caption) asks for no decorations;
// topmost asks to stay above every window only for a window without owner, as an owned one
// is kept above its owner.
TEST_F(YX11NativeLayerTest, WindowManagersSeeOurWindowsAsTheirKinds)
{
    const unsigned long host = display.CreateWindow(0, 300, 200, 400, 300);
    const YNativeWindowHandle editor = Create(0, 0, 320, 240, layer->AdoptForeignWindow(host));
    Display* x = display.Get();
    const auto atoms = [&](YNativeWindowHandle window, const char* property) {
        std::vector<Atom> found;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, layer->GetSystemId(window), XInternAtom(x, property, False), 0, 16, False, XA_ATOM,
                               &type, &format, &count, &after, &data) == Success &&
            data)
            found.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
        if (data)
            XFree(data);
        return found;
    };
    const auto atom = [&](const char* name) { return XInternAtom(x, name, False); };
    const auto undecorated = [&](YNativeWindowHandle window) {
        const Atom motif = atom("_MOTIF_WM_HINTS");
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        bool none = false;
        if (XGetWindowProperty(x, layer->GetSystemId(window), motif, 0, 5, False, motif, &type, &format, &count, &after,
                               &data) == Success &&
            data && count >= 3)
            none = (reinterpret_cast<unsigned long*>(data)[0] & 2) && reinterpret_cast<unsigned long*>(data)[2] == 0;
        if (data)
            XFree(data);
        return none;
    };
    const struct
    {
        const char* kind;
        uint32_t style;
        uint32_t exStyle;
        bool owned;
        bool overrideRedirect;
        const char* type;
        bool above;
    } cases[] = {
        {"menu", WS_POPUP | WS_CLIPSIBLINGS, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, true, true,
         "_NET_WM_WINDOW_TYPE_POPUP_MENU", false},
        {"tool window", WS_POPUP | WS_SYSMENU, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, true, false,
         "_NET_WM_WINDOW_TYPE_DIALOG", false},
        {"window of its own", WS_POPUP | WS_SYSMENU, WS_EX_TOPMOST, false, false, "_NET_WM_WINDOW_TYPE_NORMAL", true},
        {"plain window", WS_POPUP | WS_SYSMENU, 0, false, false, "_NET_WM_WINDOW_TYPE_NORMAL", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        YNativeWindowParams params;
        params.className = "Recorded";
        params.style = c.style;
        params.exStyle = c.exStyle;
        params.width = 200;
        params.height = 100;
        const YNativeWindowHandle window = layer->CreateWindow(params);
        ASSERT_NE(window, 0u);
        if (c.owned)
        {
            ASSERT_TRUE(layer->SetOwner(window, editor));
        }
        XWindowAttributes attributes{};
        ASSERT_TRUE(XGetWindowAttributes(x, layer->GetSystemId(window), &attributes));
        EXPECT_EQ(bool(attributes.override_redirect), c.overrideRedirect);
        EXPECT_EQ(atoms(window, "_NET_WM_WINDOW_TYPE"), std::vector<Atom>{atom(c.type)});
        const std::vector<Atom> states = atoms(window, "_NET_WM_STATE");
        EXPECT_EQ(std::count(states.begin(), states.end(), atom("_NET_WM_STATE_ABOVE")), c.above ? 1 : 0);
        EXPECT_TRUE(undecorated(window));
        layer->DestroyWindow(window);
    }
    display.DestroyWindow(host);
}

TEST_F(YX11NativeLayerTest, OwnMovesAreNotUndoneByTheServersLateReports)
{
    const YNativeWindowHandle window = Create(10, 10, 100, 100);
    for (int32_t width = 110; width <= 200; width += 10)
        layer->SetWindowSize(window, width, 100);
    received.clear();
    layer->GetCursorPos(); // a round trip: every report of the server has arrived
    DispatchReady();
    EXPECT_TRUE(ReceivedBy(window, WM_SIZE).empty());
    YNativeRect rect;
    layer->GetWindowRect(window, rect);
    EXPECT_EQ(rect.right - rect.left, 200);

    // An empty window is 1 x 1 on the server; its report changes nothing.
    layer->SetWindowSize(window, 0, 0);
    layer->GetCursorPos();
    DispatchReady();
    const std::vector<YNativeMessage> sizes = ReceivedBy(window, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].lParam, 0);
}

TEST_F(YX11NativeLayerTest, PresentedPixelsAreWhatTheWindowShows)
{
    constexpr int32_t Width = 320;
    constexpr int32_t Height = 240;
    const YNativeWindowHandle window = Create(50, 50, Width, Height);
    for (const bool sharedMemory : {true, false})
    {
        SCOPED_TRACE(sharedMemory ? "MIT-SHM" : "plain");
        layer->SetSharedMemoryAllowed(sharedMemory);
        EXPECT_EQ(layer->IsUsingSharedMemory(), sharedMemory); // Xvfb offers MIT-SHM
        std::vector<uint32_t> expected = Pattern(Width, Height, sharedMemory ? 1 : 2);
        layer->Present(window, {expected.data(), Width, Height, Width}, {0, 0, Width, Height});
        // A rectangle of another picture, given beyond the buffer's edge: only its part on it.
        const std::vector<uint32_t> second = Pattern(Width, Height, 99);
        const YNativeRect dirty{200, 100, Width + 40, Height + 40};
        layer->Present(window, {second.data(), Width, Height, Width}, dirty);
        for (int32_t y = dirty.top; y < Height; ++y)
            for (int32_t x = dirty.left; x < Width; ++x)
                expected[size_t(y) * Width + size_t(x)] = second[size_t(y) * Width + size_t(x)];
        std::vector<uint32_t> shown;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(layer->CaptureWindow(window, shown, width, height));
        ASSERT_EQ(width, Width);
        ASSERT_EQ(height, Height);
        EXPECT_TRUE(shown == expected);
    }
}

// A window's presents hold a shared memory image of its size; it goes with the window (an
// editor the host closed keeps none) and the next window's presents make one afresh.
TEST_F(YX11NativeLayerTest, TheSharedMemoryImageGoesWithTheWindow)
{
    ASSERT_TRUE(layer->IsUsingSharedMemory()); // Xvfb offers MIT-SHM
    const std::vector<uint32_t> pixels = Pattern(320, 240, 3);
    const YNativeWindowHandle editor = Create(50, 50, 320, 240);
    layer->Present(editor, {pixels.data(), 320, 240, 320}, {0, 0, 320, 240});
    EXPECT_GE(layer->GetSharedMemoryBytes(), 320 * 240 * 4);
    layer->DestroyWindow(editor);
    EXPECT_EQ(layer->GetSharedMemoryBytes(), 0);

    const YNativeWindowHandle next = Create(50, 50, 64, 32);
    layer->Present(next, {pixels.data(), 64, 32, 320}, {0, 0, 64, 32});
    std::vector<uint32_t> shown;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(layer->CaptureWindow(next, shown, width, height));
    ASSERT_EQ(shown.size(), size_t(64 * 32));
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 64; ++x)
            ASSERT_EQ(shown[size_t(y) * 64 + size_t(x)], pixels[size_t(y) * 320 + size_t(x)]) << x << "," << y;
    EXPECT_GE(layer->GetSharedMemoryBytes(), 64 * 32 * 4);
}

// A window's surface is drawn into and shown from without a copy of ours, on shared memory
// while MIT-SHM serves and in memory of ours sent through the connection otherwise: its
// pixels stay while its size and kind stay, a new size or kind gives fresh ones, a host's
// window has none, and the surface goes with its window.
TEST_F(YX11NativeLayerTest, AWindowsSurfaceShowsWhatIsDrawnIntoIt)
{
    const YNativeWindowHandle window = Create(50, 50, 320, 240);
    struct Case
    {
        bool sharedMemory;
        int32_t width;
        int32_t height;
        bool fresh;
    };
    const Case cases[] = {{true, 320, 240, true}, {true, 320, 240, false}, {true, 160, 120, true},
                          {false, 160, 120, true}, {false, 160, 120, false}, {false, 320, 240, true},
                          {true, 320, 240, true}};
    uint32_t seed = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.sharedMemory ? "MIT-SHM " : "plain ") + std::to_string(c.width));
        layer->SetSharedMemoryAllowed(c.sharedMemory);
        const YNativeSurface surface = layer->AcquireSurface(window, c.width, c.height);
        ASSERT_NE(surface.data, nullptr);
        EXPECT_EQ(surface.width, c.width);
        EXPECT_EQ(surface.height, c.height);
        EXPECT_EQ(surface.fresh, c.fresh);
        EXPECT_EQ(layer->GetSharedMemoryBytes(), c.sharedMemory ? int64_t(c.width) * c.height * 4 : 0);
        if (!c.fresh)
        {
            // What was drawn and shown last time is still there.
            const std::vector<uint32_t> kept = Pattern(c.width, c.height, seed);
            EXPECT_TRUE(std::equal(kept.begin(), kept.end(), surface.data));
        }
        const std::vector<uint32_t> drawn = Pattern(c.width, c.height, ++seed);
        std::copy(drawn.begin(), drawn.end(), surface.data);
        layer->PresentSurface(window, {0, 0, c.width, c.height});
        std::vector<uint32_t> shown;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(layer->CaptureWindow(window, shown, width, height));
        ASSERT_EQ(width, 320);
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                ASSERT_EQ(shown[size_t(y) * 320 + size_t(x)], drawn[size_t(y) * size_t(c.width) + size_t(x)])
                    << x << "," << y;
    }

    // Only a rectangle of it is shown, cut to the surface.
    const YNativeSurface surface = layer->AcquireSurface(window, 320, 240);
    std::fill_n(surface.data, 320 * 240, 0xFF102030u);
    layer->PresentSurface(window, {300, 200, 400, 300});
    std::vector<uint32_t> shown;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(layer->CaptureWindow(window, shown, width, height));
    EXPECT_EQ(shown[size_t(239) * 320 + 319], 0xFF102030u);
    EXPECT_NE(shown[size_t(199) * 320 + 299], 0xFF102030u) << "outside the rectangle: as shown before";

    const unsigned long host = display.CreateWindow(0, 100, 100, 300, 200);
    EXPECT_EQ(layer->AcquireSurface(layer->AdoptForeignWindow(host), 100, 100).data, nullptr);
    display.DestroyWindow(host);
    layer->DestroyWindow(window);
    EXPECT_EQ(layer->GetSharedMemoryBytes(), 0);
}

TEST_F(YX11NativeLayerTest, PresentingFromAWiderBufferTakesItsRowsByStride)
{
    const YNativeWindowHandle window = Create(50, 50, 64, 32);
    const std::vector<uint32_t> wide = Pattern(100, 32, 5); // 100 pixels a row, the window shows 64
    std::vector<uint32_t> expected;
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 64; ++x)
            expected.push_back(wide[size_t(y) * 100 + size_t(x)]);
    for (const bool sharedMemory : {true, false})
    {
        layer->SetSharedMemoryAllowed(sharedMemory);
        layer->Present(window, {wide.data(), 64, 32, 100}, {0, 0, 64, 32});
        std::vector<uint32_t> shown;
        int32_t width = 0;
        int32_t height = 0;
        ASSERT_TRUE(layer->CaptureWindow(window, shown, width, height));
        EXPECT_TRUE(shown == expected) << (sharedMemory ? "MIT-SHM" : "plain");
    }
}

TEST_F(YX11NativeLayerTest, AHostWindowThatIsGoneEndsNothing)
{
    RecordedErrors = 0;
    XErrorHandler before = XSetErrorHandler(&RecordingHandler);
    const unsigned long host = display.CreateWindow(0, 100, 100, 300, 200);
    const YNativeWindowHandle frame = layer->AdoptForeignWindow(host);
    const YNativeWindowHandle editor = Create(0, 0, 200, 100, frame);
    ASSERT_NE(editor, 0u);

    // The host destroys its window and ours with it: our window is told and goes.
    display.DestroyWindow(host);
    ASSERT_NE(PumpUntil(editor, WM_DESTROY), nullptr);
    EXPECT_FALSE(layer->IsWindow(editor));

    // Using the gone window answers failure; the process goes on.
    EXPECT_EQ(Create(0, 0, 50, 50, frame), 0u);
    const YNativeWindowHandle other = Create(10, 10, 50, 50);
    layer->SetParent(other, frame);
    layer->MoveWindow(other, 5, 5, 60, 60, true);
    EXPECT_EQ(layer->AdoptForeignWindow(host), 0u);
    EXPECT_EQ(layer->AdoptForeignWindow(0x7FFFFFF0), 0u);
    EXPECT_EQ(RecordedErrors, 0); // ours were all trapped
    // The handler that was there before is back.
    EXPECT_EQ(XSetErrorHandler(before), &RecordingHandler);
}

TEST(YX11ErrorTrap, OtherConnectionsErrorsReachTheHandlerBefore)
{
    X11TestDisplay display;
    ASSERT_TRUE(display.IsOpen());
    const std::unique_ptr<YX11Connection> connection = YX11Connection::Open();
    ASSERT_NE(connection, nullptr);
    RecordedErrors = 0;
    XErrorHandler before = XSetErrorHandler(&RecordingHandler);
    {
        YX11ErrorTrap outer(*connection);
        XMapWindow(connection->GetDisplay(), 0x7FFFFFF0); // no such window
        {
            YX11ErrorTrap inner(*connection);
            // The host's connection fails meanwhile: its handler hears of it, not our trap.
            XMapWindow(display.Get(), 0x7FFFFFF1);
            display.Sync();
            EXPECT_EQ(RecordedErrors, 1);
            EXPECT_FALSE(inner.Failed()); // the outer trap's error is the outer trap's
        }
        EXPECT_TRUE(outer.Failed());
        EXPECT_EQ(outer.GetErrorCode(), BadWindow);
    }
    EXPECT_EQ(XSetErrorHandler(before), &RecordingHandler);
}

// The process's handler belongs to the host and to other copies of the library, which set it
// on their own threads while our traps live: a trap takes its connection's errors without
// ever setting or putting back the process's handler, so what the others set stays.
TEST(YX11ErrorTrap, LeavesTheProcessHandlerToOthers)
{
    X11TestDisplay display;
    ASSERT_TRUE(display.IsOpen());
    const std::unique_ptr<YX11Connection> connection = YX11Connection::Open();
    ASSERT_NE(connection, nullptr);
    RecordedErrors = 0;
    const XErrorHandler before = XSetErrorHandler(&RecordingHandler);
    const auto otherCopysHandler = [](Display*, XErrorEvent*) { return 0; };
    {
        YX11ErrorTrap trap(*connection);
        std::thread([&] {
            const std::unique_ptr<YX11Connection> others = YX11Connection::Open();
            ASSERT_NE(others, nullptr);
            YX11ErrorTrap othersTrap(*others);
            XSetErrorHandler(otherCopysHandler);
            XMapWindow(others->GetDisplay(), 0x7FFFFFF2);
            EXPECT_TRUE(othersTrap.Failed());
            EXPECT_EQ(othersTrap.GetErrorCode(), BadWindow);
        }).join();
        XMapWindow(connection->GetDisplay(), 0x7FFFFFF0); // no such window
        EXPECT_TRUE(trap.Failed());
    }
    EXPECT_EQ(RecordedErrors, 0);
    // What the other copy set is in place; ours never was.
    EXPECT_EQ(XSetErrorHandler(&RecordingHandler), +otherCopysHandler);
    // An error of ours outside any trap goes to the process's handler, as without traps.
    XMapWindow(connection->GetDisplay(), 0x7FFFFFF1);
    connection->Sync();
    EXPECT_EQ(RecordedErrors, 1);
    XSetErrorHandler(before);
}

TEST_F(YX11NativeLayerTest, CaptureTakesThePointerOutsideTheWindow)
{
    const YNativeWindowHandle window = Create(100, 100, 100, 100);
    display.MovePointer(150, 150);
    layer->SetCapture(window);
    display.MovePointer(400, 300);
    display.Click(1);
    ASSERT_NE(PumpUntil(window, WM_LBUTTONUP), nullptr);
    EXPECT_EQ(last.lParam, MakeLParam(300, 200));
    layer->ReleaseCapture();
    EXPECT_EQ(ReceivedBy(window, WM_CAPTURECHANGED).size(), 1u);
    received.clear();
    display.Click(1);
    display.MovePointer(150, 150); // back in: what comes now is after the click
    ASSERT_NE(PumpUntil(window, WM_MOUSEMOVE), nullptr);
    EXPECT_TRUE(ReceivedBy(window, WM_LBUTTONDOWN).empty());
}

TEST_F(YX11NativeLayerTest, TheWarpsOwnMotionIsDropped)
{
    const YNativeWindowHandle window = Create(400, 300, 300, 300);
    display.MovePointer(10, 10);
    DispatchReady();
    ASSERT_TRUE(layer->SetCursorPos({500, 400}));
    const YNativePoint at = layer->GetCursorPos();
    EXPECT_EQ(at.x, 500);
    EXPECT_EQ(at.y, 400);
    DispatchReady();
    EXPECT_TRUE(ReceivedBy(window, WM_MOUSEMOVE).empty());
    display.MovePointer(510, 420); // the user's own motion comes
    ASSERT_NE(PumpUntil(window, WM_MOUSEMOVE), nullptr);
    EXPECT_EQ(last.lParam, MakeLParam(110, 120));
}

TEST_F(YX11NativeLayerTest, LeavingATrackedWindowIsToldOnce)
{
    const YNativeWindowHandle window = Create(100, 100, 100, 100);
    display.MovePointer(150, 150);
    ASSERT_NE(PumpUntil(window, WM_MOUSEMOVE), nullptr);
    layer->TrackMouseLeave(window);
    display.MovePointer(500, 500);
    ASSERT_NE(PumpUntil(window, WM_MOUSELEAVE), nullptr);
    display.MovePointer(150, 150);
    display.MovePointer(500, 500);
    display.MovePointer(150, 150);
    ASSERT_NE(PumpUntil(window, WM_MOUSEMOVE), nullptr);
    EXPECT_EQ(ReceivedBy(window, WM_MOUSELEAVE).size(), 1u);
}

TEST_F(YX11NativeLayerTest, TheWindowManagersCloseRequestClosesTheWindow)
{
    const YNativeWindowHandle window = Create(100, 100, 200, 200);
    const unsigned long id = layer->GetSystemId(window);
    display.RequestClose(id);
    display.Sync();
    ASSERT_NE(PumpUntil(window, WM_CLOSE), nullptr);
    EXPECT_FALSE(layer->IsWindow(window)); // the default procedure destroys it
}

TEST_F(YX11NativeLayerTest, ExposedAreasArePainted)
{
    const YNativeWindowHandle window = Create(100, 100, 200, 200);
    YNativeRect painted;
    onMessage = [&](const YNativeMessage& m) {
        if (m.message == WM_PAINT)
            layer->GetUpdateRect(m.window, painted);
    };
    XClearArea(display.Get(), layer->GetSystemId(window), 10, 20, 30, 40, True);
    display.Sync();
    ASSERT_NE(PumpUntil(window, WM_PAINT), nullptr);
    EXPECT_EQ(painted.left, 10);
    EXPECT_EQ(painted.top, 20);
    EXPECT_EQ(painted.right, 40);
    EXPECT_EQ(painted.bottom, 60);
}

TEST_F(YX11NativeLayerTest, TitlesAreUtf8ForTheWindowManager)
{
    const YNativeWindowHandle window = Create(100, 100, 200, 200);
    layer->SetTitle(window, u"VARNO \u00C4 \U0001F3B9");
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display.Get(), layer->GetSystemId(window),
                                 XInternAtom(display.Get(), "_NET_WM_NAME", False), 0, 100, False,
                                 XInternAtom(display.Get(), "UTF8_STRING", False), &type, &format, &count, &after,
                                 &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "VARNO \xC3\x84 \xF0\x9F\x8E\xB9");
    XFree(data);
}

TEST_F(YX11NativeLayerTest, TheScreenItsWorkAreaAndScale)
{
    const std::vector<YNativeMonitor> monitors = layer->GetMonitors();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].area.right, DisplayWidth(display.Get(), DefaultScreen(display.Get())));
    EXPECT_EQ(monitors[0].area.bottom, DisplayHeight(display.Get(), DefaultScreen(display.Get())));
    EXPECT_EQ(layer->GetDpiForWindow(0), 0u);
    EXPECT_EQ(layer->GetProcessDpiAwareness(), 1);
    EXPECT_FALSE(layer->IsInMoveSizeLoop());

    // A desktop that keeps a panel of 40 pixels at the top, and a scale of 150%.
    const Window root = display.GetRootWindow();
    const Atom workArea = XInternAtom(display.Get(), "_NET_WORKAREA", False);
    const long area[] = {0, 40, monitors[0].area.right, monitors[0].area.bottom - 40};
    XChangeProperty(display.Get(), root, workArea, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 4);
    const std::string resources = "Xft.dpi:\t144\n";
    XChangeProperty(display.Get(), root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()), int(resources.size()));
    display.Sync();
    const std::unique_ptr<YX11NativeLayer> second = YX11NativeLayer::Open(); // resources are read at the start
    ASSERT_NE(second, nullptr);
    const YNativeMonitor monitor = second->GetMonitors()[0];
    XDeleteProperty(display.Get(), root, workArea);
    XDeleteProperty(display.Get(), root, XA_RESOURCE_MANAGER);
    display.Sync();
    EXPECT_EQ(monitor.workArea.top, 40);
    EXPECT_EQ(monitor.workArea.bottom, monitors[0].area.bottom);
    EXPECT_EQ(monitor.dpi, 144u);
}

TEST_F(YX11NativeLayerTest, CursorsForEveryShapeAndFromImages)
{
    const YNativeWindowHandle window = Create(100, 100, 100, 100);
    display.MovePointer(150, 150);
    ASSERT_NE(PumpUntil(window, WM_MOUSEMOVE), nullptr);
    for (int32_t shape = -1; shape <= 16; ++shape)
        layer->SetStandardCursor(shape);
    std::vector<uint32_t> image(16 * 16, 0x80FF0000u);
    const YNativeCursorHandle cursor = layer->CreateCursor({image.data(), 16, 16, 16}, 20, -3, 0x40);
    EXPECT_NE(cursor, 0u);
    layer->SetCapture(window);
    layer->SetCursor(cursor);
    layer->SetCursor(0); // hidden
    layer->ReleaseCapture();
    layer->DestroyCursor(cursor);
    EXPECT_EQ(layer->CreateCursor({nullptr, 0, 0, 0}, 0, 0, 0), 0u);
    EXPECT_TRUE(layer->IsWindow(window));
}

TEST_F(YX11NativeLayerTest, APostFromAnotherThreadWakesAWaitingGetMessage)
{
    const YNativeWindowHandle window = Create(100, 100, 100, 100);
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        layer->PostMessage(window, WM_USER + 5, 1, 2);
    });
    YNativeMessage message;
    int32_t answer = 0;
    do
    {
        answer = layer->GetMessage(message);
        if (answer > 0 && message.message != WM_USER + 5)
            layer->DispatchMessage(message);
    } while (answer > 0 && message.message != WM_USER + 5);
    poster.join();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(message.window, window);
}

TEST_F(YX11NativeLayerTest, TheEventDescriptorIsTheConnections)
{
    const YNativeWindowHandle window = Create(100, 100, 100, 100);
    DispatchReady();
    display.MovePointer(150, 150);
    display.Click(1);
    pollfd watched{layer->GetEventDescriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&watched, 1, 2000), 1);
    ASSERT_NE(PumpUntil(window, WM_LBUTTONUP), nullptr);
}

// The server drops our connection (the host's own may live on): the layer answers as a
// layer without windows and GetMessage fails; the host's process goes on.
TEST_F(YX11NativeLayerTest, ALostConnectionEndsNothing)
{
    const YNativeWindowHandle window = Create(100, 100, 100, 100);
    XKillClient(display.Get(), layer->GetSystemId(window));
    display.Sync();
    YNativeMessage message;
    for (int i = 0; i < 3; ++i)
        layer->PeekMessage(message, 0, 0, true);
    EXPECT_EQ(layer->GetMessage(message), -1);
    layer->InvalidateRect(window, nullptr);
    layer->SetCursorPos({10, 10});
    EXPECT_EQ(Create(0, 0, 50, 50), 0u);
}

// After the loss a new connection to the display: our windows that lived on are windows
// of the server again, shown where they were and reached by the user's hand; a window
// inside a host's window of the lost connection stays without, and the host's windows are
// adopted afresh.
TEST_F(YX11NativeLayerTest, ReconnectMakesOurWindowsAgainOnTheNewConnection)
{
    EXPECT_TRUE(layer->Reconnect()) << "nothing to do while connected";
    const unsigned long hostWindow = display.CreateWindow(0, 300, 100, 200, 200);
    display.Sync();
    const YNativeWindowHandle host = layer->AdoptForeignWindow(hostWindow);
    const YNativeWindowHandle window = Create(100, 100, 100, 100);
    const YNativeWindowHandle child = Create(10, 10, 30, 30, window);
    const YNativeWindowHandle embedded = Create(0, 0, 50, 50, host);
    const YNativeWindowHandle owned = Create(400, 400, 60, 60);
    ASSERT_TRUE(layer->SetOwner(owned, window));
    const uint64_t lostId = layer->GetSystemId(window);
    XKillClient(display.Get(), lostId);
    display.Sync();
    YNativeMessage message;
    for (int i = 0; i < 3; ++i)
        layer->PeekMessage(message, 0, 0, true);
    ASSERT_TRUE(layer->IsConnectionLost());

    ASSERT_TRUE(layer->Reconnect());
    EXPECT_FALSE(layer->IsConnectionLost());
    const auto viewable = [&](uint64_t id) {
        XWindowAttributes attributes{};
        return id != 0 && XGetWindowAttributes(display.Get(), id, &attributes) && attributes.map_state == IsViewable;
    };
    display.Sync();
    EXPECT_TRUE(viewable(layer->GetSystemId(window)));
    EXPECT_TRUE(viewable(layer->GetSystemId(child)));
    EXPECT_EQ(layer->GetSystemParent(layer->GetSystemId(child)), layer->GetSystemId(window));
    EXPECT_EQ(layer->GetSystemId(embedded), 0u) << "its host window was the lost connection's";
    Window transientFor = 0;
    EXPECT_TRUE(XGetTransientForHint(display.Get(), layer->GetSystemId(owned), &transientFor));
    EXPECT_EQ(transientFor, layer->GetSystemId(window)) << "still above its owner";
    EXPECT_NE(layer->AdoptForeignWindow(hostWindow), host) << "adopted afresh";

    DispatchReady();
    display.MovePointer(170, 170);
    display.Click(1);
    EXPECT_NE(PumpUntil(window, WM_LBUTTONUP), nullptr);
    EXPECT_NE(Create(0, 0, 50, 50), 0u);
    display.DestroyWindow(hostWindow);
}

// The walk a VST 2 editor takes up a host's windows: parents as the server knows them, a
// window in the root (no window manager here) as the top, sizes read and changed.
TEST_F(YX11NativeLayerTest, AHostsWindowsAreWalkedUpToTheTopAndResized)
{
    const unsigned long top = display.CreateWindow(0, 50, 40, 420, 340);
    const unsigned long container = display.CreateWindow(top, 10, 20, 400, 300);
    display.Sync();
    EXPECT_EQ(layer->GetSystemParent(container), top);
    EXPECT_EQ(layer->GetSystemParent(top), 0u) << "its parent is the root";
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(layer->GetSystemWindowSize(container, width, height));
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    ASSERT_TRUE(layer->ResizeSystemWindow(container, 501, 401));
    ASSERT_TRUE(layer->GetSystemWindowSize(container, width, height));
    EXPECT_EQ(width, 501);
    EXPECT_EQ(height, 401);

    // A window manager's frame around a managed top-level window is not walked into.
    const unsigned long frame = display.CreateWindow(0, 600, 40, 300, 300);
    const unsigned long managed = display.CreateWindow(frame, 5, 25, 290, 270);
    const unsigned long inner = display.CreateWindow(managed, 0, 0, 200, 200);
    const Atom wmState = XInternAtom(display.Get(), "WM_STATE", False);
    const long state[2] = {1, 0}; // NormalState, no icon
    XChangeProperty(display.Get(), managed, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    display.Sync();
    EXPECT_EQ(layer->GetSystemParent(inner), managed);
    EXPECT_EQ(layer->GetSystemParent(managed), 0u) << "managed: its parent is the manager's frame";
    display.DestroyWindow(frame);

    display.DestroyWindow(container);
    display.Sync();
    EXPECT_EQ(layer->GetSystemParent(container), 0u) << "a window that went";
    EXPECT_FALSE(layer->GetSystemWindowSize(container, width, height));
    EXPECT_FALSE(layer->ResizeSystemWindow(container, 10, 10));
    display.DestroyWindow(top);
}

// Keys of an editor inside a host's windows that nothing of ours used go on to the host's
// top-level window as the server reports keys there, once every message of the key went on;
// a key whose character was used (text typed) does not, nor its release. A window of ours
// at the top has no target.
TEST_F(YX11NativeLayerTest, KeysNothingUsedGoOnToTheHostsTopLevelWindowAsItsOwnKeys)
{
    const unsigned long top = display.CreateWindow(0, 50, 40, 420, 340);
    const unsigned long container = display.CreateWindow(top, 10, 20, 400, 300);
    XSelectInput(display.Get(), top, KeyPressMask | KeyReleaseMask);
    const YNativeWindowHandle editor = Create(0, 0, 400, 300, layer->AdoptForeignWindow(container));
    const YNativeWindowHandle target = layer->FindKeyForwardTarget(editor);
    ASSERT_NE(target, 0u);
    EXPECT_EQ(layer->GetSystemId(target), top);
    // Our top-level windows: a dialog of the editor and a menu of the dialog go on to the
    // host's window; one that belongs to no host's window, or to a ring of ours, has none.
    const YNativeWindowHandle dialog = Create(500, 40, 50, 50);
    const YNativeWindowHandle menu = Create(500, 100, 50, 50);
    EXPECT_EQ(layer->FindKeyForwardTarget(dialog), 0u) << "our own top-level window";
    ASSERT_TRUE(layer->SetOwner(menu, dialog));
    ASSERT_TRUE(layer->SetOwner(dialog, menu));
    EXPECT_EQ(layer->FindKeyForwardTarget(menu), 0u) << "owners in a ring";
    ASSERT_TRUE(layer->SetOwner(dialog, editor));
    EXPECT_EQ(layer->FindKeyForwardTarget(dialog), target);
    EXPECT_EQ(layer->FindKeyForwardTarget(menu), target);
    EXPECT_EQ(layer->FindKeyForwardTarget(0), 0u);
    // A managed host window (it has WM_STATE) in a window manager's frame is the target,
    // not the frame.
    const unsigned long frame = display.CreateWindow(0, 600, 40, 300, 300);
    const unsigned long managed = display.CreateWindow(frame, 5, 25, 290, 270);
    const Atom wmState = XInternAtom(display.Get(), "WM_STATE", False);
    const long state[2] = {1, 0}; // NormalState, no icon
    XChangeProperty(display.Get(), managed, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    display.Sync();
    const YNativeWindowHandle framedEditor = Create(0, 0, 100, 100, layer->AdoptForeignWindow(managed));
    EXPECT_EQ(layer->GetSystemId(layer->FindKeyForwardTarget(framedEditor)), managed);
    layer->DestroyWindow(framedEditor);
    display.DestroyWindow(frame);

    // The window procedure: key messages that the test does not mark used go on to the target.
    std::set<uint32_t> used;
    onMessage = [&](const YNativeMessage& m) {
        if (m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP && !used.count(m.message))
        {
            EXPECT_TRUE(layer->PostMessage(target, m.message, m.wParam, m.lParam));
        }
    };
    layer->SetFocus(editor);
    display.MovePointer(50 + 10 + 30, 40 + 20 + 25);
    const auto hostHears = [&](XKeyEvent& key) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        XEvent event;
        while (!XCheckWindowEvent(display.Get(), top, KeyPressMask | KeyReleaseMask, &event))
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            DispatchReady();
            poll(nullptr, 0, 10);
            display.Sync();
        }
        key = event.xkey;
        return true;
    };
    const auto press = [&](KeySym keysym) {
        display.PressKey(keysym, true);
        display.PressKey(keysym, false);
        ASSERT_NE(PumpUntil([&](const YNativeMessage& m) { return m.message == WM_KEYUP && m.window == editor; }),
                  nullptr);
    };

    // "a": its key-down and its character went on.
    press(XK_a);
    XKeyEvent key{};
    ASSERT_TRUE(hostHears(key));
    EXPECT_EQ(key.type, KeyPress);
    EXPECT_EQ(key.window, top);
    EXPECT_EQ(key.keycode, XKeysymToKeycode(display.Get(), XK_a));
    EXPECT_EQ(key.state, 0u);
    EXPECT_TRUE(key.send_event);
    EXPECT_TRUE(key.same_screen);
    EXPECT_EQ(key.root, display.GetRootWindow());
    EXPECT_EQ(key.subwindow, container);
    EXPECT_EQ(key.x, 10 + 30);
    EXPECT_EQ(key.y, 20 + 25);
    EXPECT_EQ(key.x_root, 50 + 10 + 30);
    EXPECT_EQ(key.y_root, 40 + 20 + 25);
    const unsigned long pressTime = key.time;
    ASSERT_TRUE(hostHears(key));
    EXPECT_EQ(key.type, KeyRelease);
    EXPECT_EQ(key.keycode, XKeysymToKeycode(display.Get(), XK_a));
    EXPECT_GE(key.time, pressTime);

    // "b" typed as text (its character used): neither its press nor its release goes on.
    // Shift and F5 after it go on, F5 with Shift's state.
    used = {WM_CHAR};
    press(XK_b);
    used.clear();
    display.PressKey(XK_Shift_L, true);
    press(XK_F5);
    display.PressKey(XK_Shift_L, false);
    const unsigned int shift = XKeysymToKeycode(display.Get(), XK_Shift_L);
    const unsigned int f5 = XKeysymToKeycode(display.Get(), XK_F5);
    const struct
    {
        int type;
        unsigned int keyCode;
        unsigned int state;
    } expected[] = {{KeyPress, shift, 0}, {KeyPress, f5, ShiftMask}, {KeyRelease, f5, ShiftMask},
                    {KeyRelease, shift, ShiftMask}};
    for (const auto& next : expected)
    {
        ASSERT_TRUE(hostHears(key));
        EXPECT_EQ(key.type, next.type);
        EXPECT_EQ(key.keycode, next.keyCode);
        EXPECT_EQ(key.state, next.state);
    }
    XEvent more;
    EXPECT_FALSE(XCheckWindowEvent(display.Get(), top, KeyPressMask | KeyReleaseMask, &more)) << "nothing of \"b\"";
    display.DestroyWindow(top);
}

// The test's own connection may ask about a window that another program destroyed
// meanwhile: the answer is a failure, and the program goes on (Xlib's default handler
// would end it without naming the test).
TEST(X11TestDisplay, AskingAboutAWindowThatIsGoneAnswersFailureAndTheProgramGoesOn)
{
    X11TestDisplay display;
    ASSERT_TRUE(display.IsOpen());
    const unsigned long window = display.CreateWindow(0, 10, 10, 20, 20);
    display.DestroyWindow(window);
    XWindowAttributes attributes{};
    EXPECT_EQ(XGetWindowAttributes(display.Get(), window, &attributes), 0);
    XMapWindow(display.Get(), window);
    display.Sync();
    EXPECT_FALSE(display.Created(window));
}

// A window of ours that closes while it has the keyboard gives it back to the window that had
// it when ours was shown (a host's widget); closed by hiding or by destroying. A window of
// ours the closing one opened and that is still up keeps it. Our top-level windows carry
// the class (WM_CLASS) of their owner's top-level window, the host's, so that desktops
// group them with the host; one without owner the program's name.
TEST_F(YX11NativeLayerTest, AClosingWindowGivesTheKeyboardBackAndWindowsShareTheHostsClass)
{
    const unsigned long host = display.CreateWindow(0, 300, 200, 400, 300);
    char hostName[] = "a-host";
    char hostClass[] = "AHost";
    XClassHint hostHint{hostName, hostClass};
    XSetClassHint(display.Get(), host, &hostHint);
    const YNativeWindowHandle editor = Create(0, 0, 320, 240, layer->AdoptForeignWindow(host));
    const auto classOf = [&](YNativeWindowHandle window) {
        XClassHint hint{};
        if (!XGetClassHint(display.Get(), layer->GetSystemId(window), &hint))
            return std::string();
        const std::string both = std::string(hint.res_name) + "/" + hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
        return both;
    };

    struct Way
    {
        const char* name;
        bool destroy;
    };
    for (const Way way : {Way{"hidden", false}, Way{"destroyed", true}})
    {
        Focus(host);
        const YNativeWindowHandle dialog = ShowOwned(editor);
        ASSERT_TRUE(KeyboardReaches(layer->GetSystemId(dialog))) << way.name;
        EXPECT_EQ(classOf(dialog), "a-host/AHost") << way.name;
        // A question of the dialog: closing it gives the keyboard back to the dialog.
        const YNativeWindowHandle question = ShowOwned(dialog);
        ASSERT_TRUE(KeyboardReaches(layer->GetSystemId(question))) << way.name;
        layer->DestroyWindow(question);
        EXPECT_TRUE(KeyboardReaches(layer->GetSystemId(dialog))) << way.name << ": back to the dialog";
        if (way.destroy)
            layer->DestroyWindow(dialog);
        else
            layer->ShowWindow(dialog, SW_HIDE);
        EXPECT_TRUE(KeyboardReaches(host)) << way.name << ": back to the host's window, not " << Focus();
        if (!way.destroy)
            layer->DestroyWindow(dialog);
    }

    // A window the closing one opened keeps the keyboard (a menu's command opened it).
    layer->SetFocus(editor);
    ASSERT_TRUE(KeyboardReaches(layer->GetSystemId(editor)));
    const YNativeWindowHandle menu = ShowOwned(editor);
    ASSERT_TRUE(KeyboardReaches(layer->GetSystemId(menu)));
    layer->ShowWindow(menu, SW_HIDE);
    const YNativeWindowHandle opened = ShowOwned(editor);
    ASSERT_TRUE(KeyboardReaches(layer->GetSystemId(opened)));
    for (int round = 0; round < 10; ++round)
        DispatchReady();
    display.Sync();
    DispatchReady();
    EXPECT_EQ(Focus(), layer->GetSystemId(opened)) << "the window opened after keeps the keyboard";

    YNativeWindowParams loose;
    loose.className = "Recorded";
    loose.style = WS_POPUP | WS_SYSMENU;
    loose.width = 100;
    loose.height = 100;
    const YNativeWindowHandle alone = layer->CreateWindow(loose);
    std::string program = program_invocation_short_name;
    std::string programClass = program;
    programClass[0] = char(std::toupper(static_cast<unsigned char>(programClass[0])));
    EXPECT_EQ(classOf(alone), program + "/" + programClass);
    layer->DestroyWindow(alone);
    layer->DestroyWindow(opened);
    layer->DestroyWindow(menu);
    display.DestroyWindow(host);
}
