#include "HostWindowX11Fixture.h"

#include "graphics/YBitmap.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using HostWindowAttachmentX11Test = HostWindowX11Fixture;
} // namespace

// Driven by idle calls alone: the window sits in the host's window, takes the user's press
// and shows what its back buffer holds, which goes as PNG into the build tree.
TEST_F(HostWindowAttachmentX11Test, AnIdleDrivenEditorTakesInputAndShowsItsBackBuffer)
{
    ASSERT_TRUE(attachment.AttachForIdleCalls(hostWindow));
    const unsigned long window = EditorXWindow();
    EXPECT_EQ(ParentOf(window), hostWindow);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display.Get(), window, &attributes);
    EXPECT_EQ(attributes.x, 0);
    EXPECT_EQ(attributes.y, 0);
    EXPECT_EQ(attributes.width, 320);
    EXPECT_EQ(attributes.height, 200);
    EXPECT_EQ(attributes.map_state, IsViewable);

    ASSERT_TRUE(IdleUntil([&] { return editor.paints > 0; })) << "the first paint";
    display.MovePointer(HostX + 70, HostY + 40);
    display.Click(1);
    ASSERT_TRUE(IdleUntil([&] { return !editor.presses.empty(); })) << "the press";
    EXPECT_EQ(editor.presses[0], (YPoint{70, 40}));

    const YBitmap& backBuffer = YWin32WindowSystem::FindNativeWindow(&editor)->GetBackBuffer();
    std::vector<uint32_t> shown;
    int32_t width = 0;
    int32_t height = 0;
    ASSERT_TRUE(layer->CaptureWindow(YWin32WindowSystem::FindNativeWindow(&editor)->GetHandle(), shown, width, height));
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 200);
    YBitmap screenshot;
    screenshot.SetSize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const uint32_t pixel = shown[size_t(y) * size_t(width) + size_t(x)];
            ASSERT_EQ(pixel, backBuffer.GetPixel(x, y).value | 0xFF000000u) << x << "," << y;
            screenshot.GetPixels()[y * width + x] = YColor(pixel);
        }
    std::filesystem::create_directories("screenshots");
    screenshot.SavePNGFile(YString("screenshots/HostWindowX11.png"));

    attachment.Detach();
    display.Sync();
    EXPECT_TRUE(ChildrenOf(hostWindow).empty()) << "the editor's window is gone from the host's";
}
