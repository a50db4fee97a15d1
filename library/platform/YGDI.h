#pragma once

#include <cstdint>

// An in-memory stand-in for the system's graphics device interface, with what the
// framework's device contexts and system bitmaps use: device-independent bitmap sections
// (heap memory, rows padded to 4 bytes, top-down when the height is negative), memory
// device contexts that select a bitmap and copy between them, window and screen contexts
// on test surfaces (until the window system provides real ones), the dotted XOR focus
// rectangle, and a per-thread last error.
namespace YGDI
{
struct Bitmap;
struct DeviceContext;
struct Surface;
using HBITMAP = Bitmap*;
using HDC = DeviceContext*;
using HWND = Surface*;

constexpr uint32_t SourceCopy = 0x00CC0020;
constexpr uint32_t ErrorInvalidHandle = 6;
constexpr uint32_t ErrorAlreadySelected = 1400;

struct BitmapInfoHeader
{
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0; // negative: the first row in memory is the top row
    uint16_t planes = 1;
    uint16_t bitCount = 32;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// The header and, for 8-bit sections, 256 colour-table entries (blue, green, red, 0).
struct BitmapInfo
{
    BitmapInfoHeader header;
    uint32_t colours[256] = {};
};

// The width and height of a bitmap object as the system reports them.
struct BitmapSize
{
    int32_t width = 0;
    int32_t height = 0;
};

// A drawing surface of 32-bit pixels standing for a window (or the screen), rows top to
// bottom without padding.
struct Surface
{
    int32_t width = 0;
    int32_t height = 0;
    uint32_t* pixels = nullptr;
};
// The surface that the screen's context (window null) draws on; null: there is none.
void SetScreenSurface(Surface* surface);

void SetLastError(uint32_t error);
uint32_t GetLastError();

// A section of 32 or 8 bits per pixel; *bits receives its memory. Null (and *bits null)
// for an unsupported header or a size that does not fit.
HBITMAP CreateDIBSection(HDC dc, const BitmapInfo& info, void** bits);
bool GetObject(HBITMAP bitmap, BitmapSize& size);
bool DeleteObject(HBITMAP bitmap);
// The row pitch of a section in bytes (rows padded to 4 bytes).
int32_t GetRowPitch(HBITMAP bitmap);

HDC GetDC(HWND window);
int32_t ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
// Selects a bitmap into a memory context and returns the one selected before; null with
// a last error for a bad handle or a bitmap that another context holds.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
// Inverts the colour of every other pixel along the outline of {left, top, right,
// bottom}, right and bottom exclusive. Drawn twice, it leaves the surface as it was.
bool DrawFocusRect(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Copies a block between the 32-bit surfaces of two contexts (SourceCopy only).
bool BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t sourceX,
            int32_t sourceY, uint32_t rasterOperation);
} // namespace YGDI
