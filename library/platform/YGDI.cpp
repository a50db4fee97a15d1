/*
 * Draws in plain memory through context handles. A drawing call first turns its context into a
 * Target, which hides whether the pixels belong to a selected bitmap, a window's surface or the
 * screen's, and then works pixel by pixel with clipping. Bitmaps and contexts are heap objects
 * freed by DeleteObject, ReleaseDC and DeleteDC. A bitmap and the memory context holding it point
 * at each other, and SelectObject and DeleteDC keep the two links in step.
 */
#include "platform/YGDI.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace YGDI
{
struct Bitmap
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitCount = 32;
    int32_t pitch = 0;
    bool topDown = true;
    std::unique_ptr<uint8_t[]> memory;
    // The memory context that holds this bitmap, null when free. While it is set, DeleteObject
    // refuses the bitmap and so does SelectObject for another context.
    HDC selectedInto = nullptr;
};

struct DeviceContext
{
    HWND window = nullptr;   // window and screen contexts
    bool memory = false;     // memory contexts draw on their selected bitmap
    HBITMAP selected = nullptr;
    Bitmap stock;            // the 1 x 1 bitmap a new memory context holds
};

namespace
{
thread_local uint32_t t_LastError = 0;
Surface* g_Screen = nullptr;

// A context's 32-bit drawing target as rows of pixels.
struct Target
{
    uint8_t* memory = nullptr;
    int32_t width = 0, height = 0, pitch = 0;
    bool topDown = true;

    uint32_t* Pixel(int32_t x, int32_t y) const
    {
        // Bottom-up bitmaps store the last row first: with height 10, y 0 is memory row 9 and y 9
        // is row 0.
        const int32_t row = topDown ? y : height - 1 - y;
        return reinterpret_cast<uint32_t*>(memory + int64_t(row) * pitch) + x;
    }
};

bool TargetOf(HDC dc, Target& target)
{
    if (!dc)
        return false;
    if (dc->memory)
    {
        const Bitmap* bitmap = dc->selected;
        // Pixel() addresses four bytes per pixel, so an 8-bit section can be selected but not
        // drawn on or copied from.
        if (!bitmap || bitmap->bitCount != 32)
            return false;
        target = Target{bitmap->memory.get(), bitmap->width, bitmap->height, bitmap->pitch, bitmap->topDown};
        return true;
    }
    // The screen surface is looked up at each drawing call, so an existing screen context follows
    // a later SetScreenSurface.
    Surface* surface = dc->window ? dc->window : g_Screen;
    if (!surface || !surface->pixels)
        return false;
    target = Target{reinterpret_cast<uint8_t*>(surface->pixels), surface->width, surface->height, surface->width * 4,
                    true};
    return true;
}
} // namespace

void SetScreenSurface(Surface* surface)
{
    g_Screen = surface;
}

void SetLastError(uint32_t error)
{
    t_LastError = error;
}

uint32_t GetLastError()
{
    return t_LastError;
}

HBITMAP CreateDIBSection(HDC, const BitmapInfo& info, void** bits)
{
    *bits = nullptr;
    const BitmapInfoHeader& header = info.header;
    // Widened before negating, because the lowest 32-bit height has no positive 32-bit
    // counterpart.
    const int64_t height = header.height < 0 ? -int64_t(header.height) : header.height;
    if (header.size != 40 || header.width <= 0 || height <= 0 || header.planes != 1 || header.compression != 0 ||
        (header.bitCount != 32 && header.bitCount != 8))
        return nullptr;
    // Rounds the row up to whole 4-byte units: 5 pixels of 8 bits take 5 bytes, and (5 + 3) / 4 *
    // 4 gives a pitch of 8.
    const int64_t pitch = (int64_t(header.width) * header.bitCount / 8 + 3) / 4 * 4;
    // This limit also makes the narrowing of pitch and height to 32 bits below lossless.
    if (pitch * height > INT32_MAX)
        return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = header.width;
    bitmap->height = int32_t(height);
    bitmap->bitCount = header.bitCount;
    bitmap->pitch = int32_t(pitch);
    bitmap->topDown = header.height < 0;
    bitmap->memory = std::make_unique<uint8_t[]>(size_t(pitch * height));
    *bits = bitmap->memory.get();
    return bitmap.release();
}

bool GetObject(HBITMAP bitmap, BitmapSize& size)
{
    if (!bitmap)
        return false;
    size = BitmapSize{bitmap->width, bitmap->height};
    return true;
}

bool DeleteObject(HBITMAP bitmap)
{
    if (!bitmap || bitmap->selectedInto)
        return false;
    delete bitmap;
    return true;
}

int32_t GetRowPitch(HBITMAP bitmap)
{
    return bitmap ? bitmap->pitch : 0;
}

HDC GetDC(HWND window)
{
    Surface* surface = window ? window : g_Screen;
    if (!surface)
        return nullptr;
    HDC dc = new DeviceContext();
    dc->window = window;
    return dc;
}

int32_t ReleaseDC(HWND window, HDC dc)
{
    // The window must be the one passed to GetDC, null for a screen context; memory contexts go
    // through DeleteDC instead.
    if (!dc || dc->memory || dc->window != window)
        return 0;
    delete dc;
    return 1;
}

HDC CreateCompatibleDC(HDC)
{
    HDC dc = new DeviceContext();
    dc->memory = true;
    dc->stock.width = dc->stock.height = 1;
    dc->stock.pitch = 4;
    dc->stock.memory = std::make_unique<uint8_t[]>(4);
    // The stock bitmap is part of the context, not a heap object of its own. Marking it as held
    // makes DeleteObject refuse it when SelectObject has handed it out.
    dc->stock.selectedInto = dc;
    dc->selected = &dc->stock;
    return dc;
}

bool DeleteDC(HDC dc)
{
    if (!dc || !dc->memory)
        return false;
    // A bitmap of the caller's outlives the context and becomes free to select or delete; the
    // stock bitmap goes with the context.
    if (dc->selected && dc->selected != &dc->stock)
        dc->selected->selectedInto = nullptr;
    delete dc;
    return true;
}

HBITMAP SelectObject(HDC dc, HBITMAP bitmap)
{
    if (!dc || !dc->memory || !bitmap)
    {
        SetLastError(ErrorInvalidHandle);
        return nullptr;
    }
    if (bitmap->selectedInto && bitmap->selectedInto != dc)
    {
        SetLastError(ErrorAlreadySelected);
        return nullptr;
    }
    HBITMAP previous = dc->selected;
    // The old link is cleared before the new one is set, so selecting the bitmap already held
    // leaves it marked. The stock bitmap keeps its mark even while it is not selected.
    if (previous != &dc->stock)
        previous->selectedInto = nullptr;
    dc->selected = bitmap;
    bitmap->selectedInto = dc;
    return previous;
}

bool DrawFocusRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Target target;
    if (!TargetOf(dc, target))
        return false;
    auto invert = [&](int32_t x, int32_t y) {
        // The dots follow surface coordinates, not the rectangle's corner: for left 3 and top 2,
        // (3, 2) is skipped and (4, 2) inverted. The mask leaves the top byte of the pixel alone.
        if (x >= 0 && y >= 0 && x < target.width && y < target.height && ((x + y) & 1) == 0)
            *target.Pixel(x, y) ^= 0x00FFFFFFu;
    };
    if (right <= left || bottom <= top)
        return true;
    for (int32_t x = left; x < right; ++x)
    {
        invert(x, top);
        // In a rectangle one row high both edges are the same row, and a second XOR would erase
        // the first. The column loop guards a width of one likewise.
        if (bottom - 1 > top)
            invert(x, bottom - 1);
    }
    // Starts below the top row and stops above the bottom one, since the corners are already done.
    for (int32_t y = top + 1; y < bottom - 1; ++y)
    {
        invert(left, y);
        if (right - 1 > left)
            invert(right - 1, y);
    }
    return true;
}

bool BitBlt(HDC targetDC, int32_t x, int32_t y, int32_t width, int32_t height, HDC sourceDC, int32_t sourceX,
            int32_t sourceY, uint32_t rasterOperation)
{
    Target target, source;
    if (rasterOperation != SourceCopy || !TargetOf(targetDC, target) || !TargetOf(sourceDC, source))
        return false;
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
        {
            const int32_t tx = x + column, ty = y + row, sx = sourceX + column, sy = sourceY + row;
            // Pixels outside either surface are skipped one by one, so a partly visible block
            // still copies the rest, and an empty or fully clipped one succeeds without drawing.
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height || sx < 0 || sy < 0 ||
                sx >= source.width || sy >= source.height)
                continue;
            *target.Pixel(tx, ty) = *source.Pixel(sx, sy);
        }
    return true;
}
} // namespace YGDI
