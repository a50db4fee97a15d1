#pragma once

#include "graphics/YRect.h"
#include "platform/YGDI.h"

#include <cstdint>

// The holder of one system graphics object (here always a bitmap). Copies share one
// counted record; the last holder deletes an owned object. Not thread-safe: a holder and
// its copies stay on the painting thread.
class YGDIObject
{
public:
    YGDIObject() = default; // empty
    // Holds a new object, owned; its size is read from the system.
    explicit YGDIObject(YGDI::HBITMAP handle);
    YGDIObject(const YGDIObject& other);
    YGDIObject& operator=(const YGDIObject& other);
    virtual ~YGDIObject();

    // Deletes the object.
    virtual void Release();

    YGDI::HBITMAP GetHandle() const { return shared ? shared->handle : nullptr; }
    bool IsEmpty() const { return shared == nullptr; }
    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    YRect clip;

private:
    friend class YDeviceContext;
    struct Record
    {
        YGDI::HBITMAP handle = nullptr;
        YGDI::HBITMAP previous = nullptr; // selected before this one by YDeviceContext::Select
        int32_t owned = 1;
        int32_t count = 1;
    };
    void Drop();

    Record* shared = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// The holder of one device context: a window's (or the screen's), a memory context made
// by the holder, or one borrowed from the caller and never released. Copies share one
// counted record. Failures throw YException with the system's error texts.
class YDeviceContext
{
public:
    YDeviceContext() = default; // empty
    // The context of a window (null: the screen).
    explicit YDeviceContext(YGDI::HWND window);
    // A context the caller owns: used, never given back.
    explicit YDeviceContext(YGDI::HDC borrowed);
    YDeviceContext(const YDeviceContext& other);
    YDeviceContext& operator=(const YDeviceContext& other);
    virtual ~YDeviceContext();

    // "Could create device context for a window." when the system gives none.
    void OpenWindowDC(YGDI::HWND window);
    // A memory context compatible with another.
    void CreateCompatible(const YDeviceContext& other);
    // Gives the context back: a window's to its window, a memory context deleted.
    virtual void Release();
    // Selects a bitmap, keeping the one selected before in the object's record.
    // "Specified GDI object is not initialized." for an empty holder or handle; "GDI
    // operation error." (768) when the system refuses.
    void Select(YGDIObject& object);
    // Selects back the bitmap that Select replaced.
    void Deselect(YGDIObject& object);
    // The dotted focus outline of an inclusive rectangle.
    void DrawFocusRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Blit(int32_t x, int32_t y, int32_t width, int32_t height, const YDeviceContext& source, int32_t sourceX,
              int32_t sourceY, uint32_t rasterOperation);

    YGDI::HDC GetHandle() const { return shared ? shared->dc : nullptr; }

private:
    struct Record
    {
        YGDI::HDC dc = nullptr;
        YGDI::HWND window = nullptr;
        int32_t owned = 1;
        int32_t kind = 0; // 1: a window's context; 0: a memory context
        int32_t count = 1;
    };
    void Drop();

    Record* shared = nullptr;
};
