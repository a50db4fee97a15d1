#include "graphics/YDeviceContext.h"

#include "core/YException.h"
#include "graphics/YBitmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A test surface standing for a window.
struct TestSurface : YGDI::Surface
{
    TestSurface(int32_t w, int32_t h, uint32_t fill) : store(size_t(w) * size_t(h), fill)
    {
        width = w;
        height = h;
        pixels = store.data();
    }
    uint32_t At(int32_t x, int32_t y) const { return store[size_t(y) * size_t(width) + size_t(x)]; }
    std::vector<uint32_t> store;
};

std::string MessageOf(const std::function<void()>& action, int32_t* code = nullptr)
{
    try
    {
        action();
    }
    catch (const YException& error)
    {
        if (code)
            *code = error.GetCode();
        return error.GetMessage().ToUtf8();
    }
    return "";
}

// Copies a bitmap's section to a test surface through a memory context.
std::vector<uint32_t> ReadSection(YGDIObject& section, int32_t width, int32_t height)
{
    TestSurface window(width, height, 0);
    YDeviceContext windowDC(&window);
    YDeviceContext memory;
    memory.CreateCompatible(windowDC);
    memory.Select(section);
    windowDC.Blit(0, 0, width, height, memory, 0, 0, YGDI::SourceCopy);
    memory.Deselect(section);
    return window.store;
}
} // namespace

TEST(YSystemBitmap, DirectAccessPixelsAreTheSectionsMemory)
{
    YBitmap bitmap;
    bitmap.SetSizeWithDirectAccess(3, 2);
    ASSERT_NE(bitmap.GetSystemBitmap(), nullptr);
    YColor* pixels = bitmap.GetPixels();
    const YGDI::HBITMAP section = bitmap.GetSystemBitmap()->GetHandle();
    bitmap.SetSizeWithDirectAccess(3, 2);
    EXPECT_EQ(bitmap.GetPixels(), pixels);
    EXPECT_EQ(bitmap.GetSystemBitmap()->GetHandle(), section);
    pixels[4] = YColor(0xFF123456);
    EXPECT_EQ(ReadSection(*bitmap.GetSystemBitmap(), 3, 2)[4], 0xFF123456u);

    bitmap.SetSizeWithDirectAccess(4, 4);
    EXPECT_NE(bitmap.GetSystemBitmap()->GetHandle(), section);
    EXPECT_EQ(bitmap.GetSystemBitmap()->clip, (YRect{0, 0, 3, 3}));
    bitmap.SetSizeWithDirectAccess(0, 4);
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.GetSystemBitmap(), nullptr);
}

TEST(YSystemBitmap, IndexedRowsFollowTheBitmapsWidthInsidePaddedSectionRows)
{
    YColor palette[256];
    for (int32_t i = 0; i < 256; ++i)
        palette[i] = YColor(0xFF000000u | uint32_t(i));
    YBitmap bitmap;
    bitmap.SetSizeIndexedWithDirectAccess(5, 2, palette);
    ASSERT_TRUE(bitmap.IsIndexed());
    EXPECT_EQ(YGDI::GetRowPitch(bitmap.GetSystemBitmap()->GetHandle()), 8);
    bitmap.GetIndices()[5 + 1] = 77;
    EXPECT_EQ(bitmap.GetPixel(1, 1), YColor(0xFF00004D));
    EXPECT_TRUE(bitmap.IsChanged());

    // A copy for the system pads every row to 4 bytes.
    bitmap.AttachGDIBitmap();
    EXPECT_EQ(bitmap.GetPixel(1, 1), YColor(0xFF00004D));
    EXPECT_EQ(YGDI::GetRowPitch(bitmap.GetSystemBitmap()->GetHandle()), 8);
}

TEST(YSystemBitmap, AlphaCopyIsPremultiplied)
{
    YBitmap bitmap(2, 1);
    bitmap.GetPixels()[0] = YColor(0xFFFF8001);
    bitmap.GetPixels()[1] = YColor(0x00FFFFFF);
    bitmap.CreateGDIAlphaBitmap();
    ASSERT_NE(bitmap.GetAlphaSystemBitmap(), nullptr);
    const std::vector<uint32_t> copy = ReadSection(*bitmap.GetAlphaSystemBitmap(), 2, 1);
    EXPECT_EQ(copy[0], 0xFFFE7F00u);
    EXPECT_EQ(copy[1], 0u);
    bitmap.ReleaseGDIAlphaBitmap();
    EXPECT_EQ(bitmap.GetAlphaSystemBitmap(), nullptr);
    YBitmap empty;
    EXPECT_EQ(MessageOf([&] { empty.CreateGDIAlphaBitmap(); }), "Could not create system bitmap with alpha.");
}

TEST(YDeviceContext, FocusRectangleIsADottedXorOutlineWithExclusiveEdges)
{
    TestSurface screen(32, 32, 0xFF000000);
    YGDI::SetScreenSurface(&screen);
    {
        YDeviceContext dc(static_cast<YGDI::HWND>(nullptr));
        dc.DrawFocusRectangle(10, 10, 19, 19);
        EXPECT_EQ(screen.At(10, 10), 0xFFFFFFFFu);
        EXPECT_EQ(screen.At(11, 10), 0xFF000000u);
        EXPECT_EQ(screen.At(19, 19), 0xFFFFFFFFu);
        EXPECT_EQ(screen.At(19, 11), 0xFFFFFFFFu);
        EXPECT_EQ(screen.At(20, 20), 0xFF000000u);
        EXPECT_EQ(screen.At(15, 15), 0xFF000000u);
        dc.DrawFocusRectangle(10, 10, 19, 19);
        EXPECT_EQ(screen.store, std::vector<uint32_t>(32 * 32, 0xFF000000));
    }
    YGDI::SetScreenSurface(nullptr);
    EXPECT_EQ(MessageOf([] { YDeviceContext dc(static_cast<YGDI::HWND>(nullptr)); }),
              "Could create device context for a window.");
}

TEST(YDeviceContext, SelectionFailuresAreReportedAndBorrowedContextsStay)
{
    TestSurface window(4, 4, 0);
    YDeviceContext windowDC(&window);
    YDeviceContext first, second;
    first.CreateCompatible(windowDC);
    second.CreateCompatible(windowDC);
    YGDIObject empty(nullptr);
    EXPECT_EQ(MessageOf([&] { first.Select(empty); }), "Specified GDI object is not initialized.");

    YBitmap bitmap;
    bitmap.SetSizeWithDirectAccess(2, 2);
    YGDIObject& section = *bitmap.GetSystemBitmap();
    first.Select(section);
    int32_t code = 0;
    EXPECT_EQ(MessageOf([&] { second.Select(section); }, &code), "GDI operation error.");
    EXPECT_EQ(code, 768);
    first.Deselect(section);
    EXPECT_EQ(MessageOf([&] { second.Select(section); }), "");
    second.Deselect(section);

    const YGDI::HDC raw = YGDI::CreateCompatibleDC(nullptr);
    {
        YDeviceContext borrowed(raw);
        YDeviceContext copy(borrowed);
    }
    EXPECT_TRUE(YGDI::DeleteDC(raw));
}
