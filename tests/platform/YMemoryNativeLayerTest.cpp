#include "NativeLayerFixture.h"

#include "platform/YSystemClipboard.h"

#include <string>

using MemoryNativeLayer = NativeLayerFixture;

namespace
{
struct Posted
{
    uint32_t message;
    uint64_t wParam;
    int64_t lParam;
};

void ExpectPosted(const std::vector<YNativeMessage>& taken, const std::vector<Posted>& expected)
{
    ASSERT_EQ(taken.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(taken[i].message, expected[i].message) << i;
        EXPECT_EQ(taken[i].wParam, expected[i].wParam) << i;
        EXPECT_EQ(taken[i].lParam, expected[i].lParam) << i;
    }
}
}

// Ctrl with the right button: both are down for IsKeyDown and in the mouse message's bits;
// the pointer is where the press was.
TEST_F(MemoryNativeLayer, InjectedCtrlRightButton)
{
    const YNativeWindowHandle window = Create(100, 50, 200, 200);
    layer.SetFocus(window);
    DispatchReady();
    layer.InjectKeyDown(VK_CONTROL);
    layer.InjectButtonDown(window, VK_RBUTTON, 5, 6);
    EXPECT_TRUE(layer.IsKeyDown(VK_CONTROL));
    EXPECT_TRUE(layer.IsKeyDown(VK_RBUTTON));
    EXPECT_FALSE(layer.IsKeyDown(VK_LBUTTON));
    EXPECT_EQ(layer.GetCursorPos().x, 105);
    EXPECT_EQ(layer.GetCursorPos().y, 56);
    layer.InjectButtonUp(window, VK_RBUTTON, 7, 8);
    layer.InjectKeyUp(VK_CONTROL);
    EXPECT_FALSE(layer.IsKeyDown(VK_CONTROL));
    EXPECT_FALSE(layer.IsKeyDown(VK_RBUTTON));
    ExpectPosted(DispatchReady(), {{WM_KEYDOWN, VK_CONTROL, 1},
                                   {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, MakeLParam(5, 6)},
                                   {WM_RBUTTONUP, MK_CONTROL, MakeLParam(7, 8)},
                                   {WM_KEYUP, VK_CONTROL, 1 | (int64_t(3) << 30)}});
}

// Keys go to the focus window: with Alt held (without Ctrl) as system keys, a held key
// repeats with the "was down" bit, characters as typed.
TEST_F(MemoryNativeLayer, KeysAndCharacters)
{
    const YNativeWindowHandle window = Create(0, 0, 10, 10);
    DispatchReady();
    layer.InjectKeyDown('A'); // no focus: nothing posted, the key is down all the same
    EXPECT_TRUE(layer.IsKeyDown('A'));
    layer.InjectKeyUp('A');
    EXPECT_TRUE(DispatchReady().empty());

    layer.SetFocus(window);
    DispatchReady();
    const int64_t alt = int64_t(1) << 29;
    const int64_t wasDown = int64_t(1) << 30;
    const int64_t released = int64_t(1) << 31;
    layer.InjectKeyDown(VK_MENU);
    layer.InjectKeyDown(VK_F1 + 3);
    layer.InjectKeyUp(VK_F1 + 3);
    layer.InjectKeyUp(VK_MENU);
    layer.InjectKeyDown(VK_SHIFT);
    layer.InjectKeyDown(VK_SHIFT);
    layer.InjectChar(u'\u00C4');
    ExpectPosted(DispatchReady(), {{WM_SYSKEYDOWN, VK_MENU, 1 | alt},
                                   {WM_SYSKEYDOWN, VK_F1 + 3, 1 | alt},
                                   {WM_SYSKEYUP, VK_F1 + 3, 1 | alt | wasDown | released},
                                   {WM_SYSKEYUP, VK_MENU, 1 | alt | wasDown | released},
                                   {WM_KEYDOWN, VK_SHIFT, 1},
                                   {WM_KEYDOWN, VK_SHIFT, 1 | wasDown},
                                   {WM_CHAR, 0xC4, 1}});
}

// Mouse input goes to the capture window in its own coordinates; a tracking window hears
// once that the pointer left it.
TEST_F(MemoryNativeLayer, MouseFollowsCaptureAndLeaves)
{
    const YNativeWindowHandle left = Create(0, 0, 100, 100);
    const YNativeWindowHandle right = Create(100, 0, 100, 100);
    DispatchReady();
    layer.TrackMouseLeave(left);
    layer.InjectMouseMove(left, 10, 10);
    layer.InjectMouseMove(right, 10, 10);
    layer.InjectMouseMove(left, 20, 20);
    layer.InjectMouseMove(right, 20, 20); // not tracked any more
    layer.SetCapture(left);
    layer.InjectButtonDown(right, VK_LBUTTON, 30, 40);
    layer.InjectWheel(right, 1, 2, -120);
    layer.InjectMouseMove(0, 500, 600); // off our windows, still captured
    const std::vector<YNativeMessage> taken = DispatchReady();
    ExpectPosted(taken, {{WM_MOUSEMOVE, 0, MakeLParam(10, 10)},
                         {WM_MOUSELEAVE, 0, 0},
                         {WM_MOUSEMOVE, 0, MakeLParam(10, 10)},
                         {WM_MOUSEMOVE, 0, MakeLParam(20, 20)},
                         {WM_MOUSEMOVE, 0, MakeLParam(20, 20)},
                         {WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(130, 40)},
                         {WM_MOUSEWHEEL, (uint64_t(0xFF88) << 16) | MK_LBUTTON, MakeLParam(101, 2)},
                         {WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(500, 600)}});
    const std::vector<YNativeWindowHandle> windows = {left, left, right, left, right, left, left, left};
    for (size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(taken[i].window, windows[i]) << i;
    EXPECT_EQ(SignedHighWord(int64_t(taken[6].wParam)), -120);
}

// Touch messages carry the pointer identifier with the contact flags and the screen point.
TEST_F(MemoryNativeLayer, PointerMessages)
{
    const YNativeWindowHandle window = Create(10, 20, 100, 100);
    DispatchReady();
    layer.InjectPointer(window, WM_POINTERDOWN, 7, 1, 2, true);
    layer.InjectPointer(window, WM_POINTERUPDATE, 7, 3, 4, false); // a pen hovering
    const uint64_t contact = POINTER_FLAG_INCONTACT | POINTER_FLAG_FIRSTBUTTON;
    ExpectPosted(DispatchReady(), {{WM_POINTERDOWN, 7 | contact, MakeLParam(11, 22)},
                                   {WM_POINTERUPDATE, 7, MakeLParam(13, 24)}});
}

// What is presented is what a capture reads back, opaque, at the window's size; outside the
// window nothing is written, and the picture stays in place when the window grows.
TEST_F(MemoryNativeLayer, PresentedPixelsComeBackFromCapture)
{
    const YNativeWindowHandle window = Create(0, 0, 4, 3);
    std::vector<uint32_t> buffer(6 * 4);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = 0x00102030u + uint32_t(i); // alpha 0: a capture shows it opaque
    const YNativePixels pixels{buffer.data(), 5, 4, 6};
    layer.Present(window, pixels, {1, 1, 9, 9});
    layer.SetWindowSize(window, 5, 3);

    std::vector<uint32_t> shown;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(layer.CaptureWindow(window, shown, width, height));
    ASSERT_EQ(width, 5);
    ASSERT_EQ(height, 3);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const bool presented = x >= 1 && x < 4 && y >= 1;
            const uint32_t expected = presented ? 0xFF102030u + uint32_t(y * 6 + x) : 0xFF000000u;
            EXPECT_EQ(shown[size_t(y * width + x)], expected) << x << "," << y;
        }
    EXPECT_FALSE(layer.CaptureWindow(0, shown, width, height));
}

// Without an idle hook GetMessage answers -1 at once; with one it asks the hook each time
// nothing is ready, takes what the hook made (a post, a timer made due by the clock), and
// answers -1 once the hook made nothing.
TEST_F(MemoryNativeLayer, IdleHookFeedsGetMessage)
{
    const YNativeWindowHandle window = Create(0, 0, 10, 10);
    DispatchReady();
    YNativeMessage message;
    EXPECT_EQ(layer.GetMessage(message), -1);

    int32_t idleCalls = 0;
    layer.SetTimer(window, 9, 50);
    layer.SetIdleHook([&] {
        ++idleCalls;
        if (idleCalls == 1)
            layer.PostMessage(window, WM_USER, 0, 0);
        else if (idleCalls == 2)
            clock.Advance(50);
    });
    std::vector<uint32_t> numbers;
    while (layer.GetMessage(message) == 1)
        numbers.push_back(message.message);
    EXPECT_EQ(numbers, (std::vector<uint32_t>{WM_USER, WM_TIMER}));
    EXPECT_EQ(idleCalls, 3);
    EXPECT_EQ(layer.GetEventDescriptor(), -1);
}

// Monitors by default and as set; per-window DPI is untracked (0) until set, and a new DPI
// tells the window.
TEST_F(MemoryNativeLayer, MonitorsAndDpi)
{
    std::vector<YNativeMonitor> monitors = layer.GetMonitors();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].area.right, 1920);
    EXPECT_EQ(monitors[0].area.bottom, 1080);
    EXPECT_EQ(monitors[0].workArea.bottom, 1040);
    EXPECT_EQ(monitors[0].dpi, 96u);
    layer.SetMonitors({{{0, 0, 1280, 720}, {0, 0, 1280, 700}, 144}, {{1280, 0, 2560, 720}, {1280, 0, 2560, 720}, 96}});
    layer.SetMonitors({});
    monitors = layer.GetMonitors();
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_EQ(monitors[0].dpi, 144u);

    const YNativeWindowHandle window = Create(0, 0, 10, 10);
    EXPECT_EQ(layer.GetDpiForWindow(window), 0u);
    layer.SetWindowDpi(window, 144);
    layer.SetWindowDpi(window, 144);
    EXPECT_EQ(layer.GetDpiForWindow(window), 144u);
    const std::vector<YNativeMessage> told = ReceivedBy(window, WM_DPICHANGED);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(LowWord(told[0].wParam), 144u);
    EXPECT_EQ(layer.GetProcessDpiAwareness(), 0);
    layer.SetProcessDpiAwareness(2);
    EXPECT_EQ(layer.GetProcessDpiAwareness(), 2);
}

// A host's window is known only once registered; our window inside it sits at the host's
// place on the screen and goes without taking the host along.
TEST_F(MemoryNativeLayer, ForeignHostWindow)
{
    EXPECT_EQ(layer.AdoptForeignWindow(0x4200001), 0u);
    layer.RegisterForeignWindow(0x4200001, {300, 200, 1100, 800});
    const YNativeWindowHandle host = layer.AdoptForeignWindow(0x4200001);
    ASSERT_NE(host, 0u);
    EXPECT_EQ(layer.AdoptForeignWindow(0x4200001), host);
    EXPECT_EQ(layer.GetSystemId(host), 0x4200001u);

    const YNativeWindowHandle editor = Create(0, 0, 640, 480, host);
    EXPECT_EQ(layer.GetParent(editor), host);
    EXPECT_TRUE(layer.IsVisible(editor));
    EXPECT_EQ(layer.ClientToScreen(editor, {1, 2}).x, 301);
    EXPECT_EQ(layer.GetSystemId(editor), uint64_t(editor));
    layer.DestroyWindow(editor);
    EXPECT_TRUE(layer.IsWindow(host));
}

// A drop is posted with its identifier; its paths come back whole until the drop is finished.
TEST_F(MemoryNativeLayer, FileDrops)
{
    const YNativeWindowHandle window = Create(10, 10, 100, 100);
    DispatchReady();
    const std::u16string longPath = u"/tmp/" + std::u16string(1500, u'x') + u".wav";
    const std::vector<std::u16string> paths = {longPath, u"\\\\server\\\\share\\\\file.txt"};
    const uint64_t drop = layer.InjectFileDrop(window, 5, 6, paths);
    const std::vector<YNativeMessage> taken = DispatchReady();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, WM_DROPFILES);
    EXPECT_EQ(taken[0].wParam, drop);
    EXPECT_EQ(layer.GetCursorPos().x, 15);
    EXPECT_EQ(layer.GetDroppedFiles(drop), paths);
    EXPECT_EQ(layer.GetOpenDropCount(), 1u);
    layer.FinishDrop(drop);
    EXPECT_EQ(layer.GetOpenDropCount(), 0u);
    EXPECT_TRUE(layer.GetDroppedFiles(drop).empty());
    EXPECT_EQ(layer.InjectFileDrop(0, 0, 0, paths), 0u);
}

// Cursors: the standard shapes as shown (those without a cursor show the arrow), cursors from
// images with their transparent pixels, all in the log.
TEST_F(MemoryNativeLayer, CursorsAreLogged)
{
    const std::pair<int32_t, int32_t> shapes[] = {{0, 0}, {1, 1}, {4, 4}, {6, 0}, {12, 12},
                                                  {13, 13}, {14, 14}, {15, 4}, {16, 0}, {-1, 0}};
    std::vector<YMemoryCursorLogEntry> expected;
    for (const auto& [shape, shown] : shapes)
    {
        layer.SetStandardCursor(shape);
        expected.push_back({shown, 0});
    }
    const uint32_t image[] = {0x7F0000FFu, 0x80FF0000u, 0x00FFFFFFu, 0xFF00FF00u};
    const YNativeCursorHandle cursor = layer.CreateCursor({image, 2, 2, 2}, 1, 0, 0x80);
    ASSERT_NE(cursor, 0u);
    layer.SetCursor(cursor);
    expected.push_back({-1, cursor});
    EXPECT_EQ(layer.GetCursorLog(), expected);

    const YMemoryCursor* made = layer.FindCursor(cursor);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->pixels, (std::vector<uint32_t>{0, 0xFFFF0000u, 0, 0xFF00FF00u}));
    EXPECT_EQ(made->hotX, 1);
    layer.DestroyCursor(cursor);
    EXPECT_EQ(layer.FindCursor(cursor), nullptr);
    EXPECT_EQ(layer.CreateCursor({nullptr, 0, 0, 0}, 0, 0, 0x80), 0u);
}

TEST_F(MemoryNativeLayer, WarpFailsOnRequest)
{
    EXPECT_TRUE(layer.SetCursorPos({40, 50}));
    layer.SetWarpFails(true);
    EXPECT_FALSE(layer.SetCursorPos({1, 1}));
    EXPECT_EQ(layer.GetCursorPos().x, 40);
}

TEST_F(MemoryNativeLayer, ScriptedAnswers)
{
    const YNativeWindowHandle window = Create(0, 0, 10, 10);
    EXPECT_EQ(layer.FindKeyForwardTarget(window), 0u);
    layer.SetKeyForwardTarget(window);
    EXPECT_EQ(layer.FindKeyForwardTarget(window), window);
    EXPECT_FALSE(layer.IsInMoveSizeLoop());
    layer.SetInMoveSizeLoop(true);
    EXPECT_TRUE(layer.IsInMoveSizeLoop());
    layer.DestroyWindow(window);
    EXPECT_EQ(layer.FindKeyForwardTarget(window), 0u);
}

// The clipboard text is bounded by the caller's limit; the system clipboard goes through the
// installed layer.
TEST_F(MemoryNativeLayer, ClipboardThroughTheInstalledLayer)
{
    layer.SetClipboardText(std::u16string_view(u"clip\0board", 10));
    EXPECT_EQ(layer.GetClipboardText(100), std::u16string(u"clip\0board", 10));
    EXPECT_EQ(layer.GetClipboardText(3), u"cli");

    YNativeLayer& fallback = YNativeLayer::Get();
    YNativeLayer::Install(&layer);
    EXPECT_EQ(&YNativeLayer::Get(), &layer);
    YSystemClipboard::SetText(u"installed");
    YNativeLayer::Install(nullptr);
    EXPECT_EQ(&YNativeLayer::Get(), &fallback);
    EXPECT_EQ(layer.GetClipboardText(100), u"installed");
    EXPECT_NE(YSystemClipboard::GetText(), u"installed");
}
