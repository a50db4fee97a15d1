/*
 * Two tests embed an editor in a host window on an X display and compare the pixels captured from
 * the window with the editor's own back buffer. The fixture supplies the host window, the editor,
 * the display connection and the attachment between them. Nothing paints or arrives by itself:
 * after attaching, a test calls IdleUntil with a condition, and painting and input are handled
 * while it waits. Captured pictures are row-major arrays of 32-bit pixels, which are also saved as
 * PNG files.
 */
#include "HostWindowX11Fixture.h"

#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
    // The editor's X window must be a direct child of the host's window, at its origin and already
    // viewable. The pointer arithmetic below depends on that origin.
    EXPECT_EQ(ParentOf(window), hostWindow);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display.Get(), window, &attributes);
    EXPECT_EQ(attributes.x, 0);
    EXPECT_EQ(attributes.y, 0);
    EXPECT_EQ(attributes.width, 320);
    EXPECT_EQ(attributes.height, 200);
    EXPECT_EQ(attributes.map_state, IsViewable);

    // The back buffer has no picture worth comparing before the first paint, so the test waits for
    // it before it sends input or captures.
    ASSERT_TRUE(IdleUntil([&] { return editor.paints > 0; })) << "the first paint";
    // The pointer moves in screen coordinates. As the editor starts at the host's corner, HostX +
    // 70 and HostY + 40 must reach it as the press (70, 40).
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
            // The capture is expected opaque, while the back buffer may hold another alpha, so its
            // top byte is forced to FF: 0x00102030 is compared as 0xFF102030.
            ASSERT_EQ(pixel, backBuffer.GetPixel(x, y).value | 0xFF000000u) << x << "," << y;
            screenshot.GetPixels()[y * width + x] = YColor(pixel);
        }
    // The path is relative to the working directory. An existing directory is no error here.
    std::filesystem::create_directories("screenshots");
    screenshot.SavePNGFile(YString("screenshots/HostWindowX11.png"));

    attachment.Detach();
    display.Sync();
    EXPECT_TRUE(ChildrenOf(hostWindow).empty()) << "the editor's window is gone from the host's";
}

// Made larger, smaller and of its size again, through MIT-SHM and through the plain path,
// the window shows what its back buffer holds, both paths show the same, and at its own
// size the picture is the one drawn into a bitmap alone. The larger one goes as PNG into
// the build tree.
TEST_F(HostWindowAttachmentX11Test, AResizedEditorShowsTheSamePictureWithAndWithoutSharedMemory)
{
    ASSERT_TRUE(attachment.AttachForIdleCalls(hostWindow));
    ASSERT_TRUE(IdleUntil([&] { return editor.paints > 0; })) << "the first paint";
    // This reference picture is painted with no window involved, at 320 x 200, the size the last
    // round returns to.
    YBitmap alone(320, 200);
    YDrawerToYBitmap aloneDrawer(&alone, nullptr, nullptr);
    PaintTestPicture(aloneDrawer);
    YNativeWindow* record = YWin32WindowSystem::FindNativeWindow(&editor);
    const YNativeWindowHandle handle = record->GetHandle();
    struct Size
    {
        int32_t width;
        int32_t height;
    };
    // The order matters twice: entry 0 is the picture saved at the end, and the last entry brings
    // the editor back to the size of the reference picture.
    const Size sizes[] = {{480, 300}, {160, 100}, {320, 200}};
    std::vector<std::vector<uint32_t>> sharedPictures;
    // The shared-memory pass has to run first, because the plain pass compares its pictures with
    // those stored by the first pass under the same index.
    for (const bool sharedMemory : {true, false})
        for (size_t s = 0; s < std::size(sizes); ++s)
        {
            const Size size = sizes[s];
            SCOPED_TRACE(std::string(sharedMemory ? "MIT-SHM " : "plain ") + std::to_string(size.width));
            layer->SetSharedMemoryAllowed(sharedMemory);
            EXPECT_EQ(layer->IsUsingSharedMemory(), sharedMemory); // Xvfb offers MIT-SHM
            editor.SetFixedSize(size.width, size.height);
            // The count is read after the resize, so a paint made during SetFixedSize cannot
            // satisfy the wait below.
            const int32_t paints = editor.paints;
            editor.Invalidate();
            ASSERT_TRUE(IdleUntil([&] { return editor.paints > paints; })) << "painted at the new size";
            std::vector<uint32_t> shown;
            int32_t width = 0;
            int32_t height = 0;
            ASSERT_TRUE(layer->CaptureWindow(handle, shown, width, height));
            ASSERT_EQ(width, size.width);
            ASSERT_EQ(height, size.height);
            // Fetched anew in each round and after the repaint, so the comparison uses the buffer
            // of the current size.
            const YBitmap& backBuffer = record->GetBackBuffer();
            ASSERT_EQ(backBuffer.GetWidth(), size.width);
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x)
                    ASSERT_EQ(shown[size_t(y) * size_t(width) + size_t(x)], backBuffer.GetPixel(x, y).value | 0xFF000000u)
                        << x << "," << y;
            // The picture does not scale with the window, so just the overlap with the reference
            // is compared: 320 x 200 pixels of the 480 x 300 window, 160 x 100 of the small one.
            for (int32_t y = 0; y < std::min(height, 200); ++y)
                for (int32_t x = 0; x < std::min(width, 320); ++x)
                    ASSERT_EQ(backBuffer.GetPixel(x, y), alone.GetPixel(x, y)) << x << "," << y;
            // Shared memory has to follow the window size exactly, four bytes a pixel: 480 x 300
            // gives 576000 bytes, and the small window gives 64000. The plain path holds none.
            EXPECT_EQ(layer->GetSharedMemoryBytes(), sharedMemory ? int64_t(width) * height * 4 : 0);
            if (sharedMemory)
                sharedPictures.push_back(shown);
            else
                EXPECT_TRUE(shown == sharedPictures[s]) << "both paths show the same";
        }
    YBitmap screenshot(sizes[0].width, sizes[0].height);
    for (int32_t i = 0; i < sizes[0].width * sizes[0].height; ++i)
        screenshot.GetPixels()[i] = YColor(sharedPictures[0][size_t(i)]);
    std::filesystem::create_directories("screenshots");
    screenshot.SavePNGFile(YString("screenshots/HostWindowX11Resized.png"));
}
