#include "graphics/YDeviceContext.h"

#include "core/YException.h"

#include <utility>

namespace
{
constexpr int32_t GDIOperationError = 768;

[[noreturn]] void ThrowNotInitialized()
{
    throw YException(YString("Specified GDI object is not initialized."), 0);
}

[[noreturn]] void ThrowOperationError()
{
    throw YException(YString("GDI operation error."), GDIOperationError);
}
} // namespace

// --- YGDIObject ---

YGDIObject::YGDIObject(YGDI::HBITMAP handle) : shared(new Record{handle, nullptr, 1, 1})
{
    YGDI::BitmapSize size;
    if (handle && YGDI::GetObject(handle, size))
    {
        width = size.width;
        height = size.height;
        clip = YRect{0, 0, width - 1, height - 1};
    }
}

YGDIObject::YGDIObject(const YGDIObject& other)
    : clip(other.clip), shared(other.shared), width(other.width), height(other.height)
{
    if (shared)
        ++shared->count;
}

YGDIObject& YGDIObject::operator=(const YGDIObject& other)
{
    if (shared != other.shared)
    {
        Drop();
        shared = other.shared;
        if (shared)
            ++shared->count;
    }
    width = other.width;
    height = other.height;
    clip = other.clip;
    return *this;
}

YGDIObject::~YGDIObject()
{
    Drop();
}

void YGDIObject::Drop()
{
    Record* record = shared;
    shared = nullptr;
    if (!record || --record->count > 0)
        return;
    if (record->owned && record->handle)
    {
        Record* keep = std::exchange(shared, record);
        Release();
        shared = keep;
    }
    delete record;
}

void YGDIObject::Release()
{
    if (shared && shared->handle)
    {
        YGDI::DeleteObject(shared->handle);
        shared->handle = nullptr;
    }
}

// --- YDeviceContext ---

YDeviceContext::YDeviceContext(YGDI::HWND window)
{
    try
    {
        OpenWindowDC(window);
    }
    catch (...)
    {
        Drop(); // no destructor runs for a holder whose construction failed
        throw;
    }
}

YDeviceContext::YDeviceContext(YGDI::HDC borrowed) : shared(new Record{borrowed, nullptr, 0, 0, 1})
{
}

YDeviceContext::YDeviceContext(const YDeviceContext& other) : shared(other.shared)
{
    if (shared)
        ++shared->count;
}

YDeviceContext& YDeviceContext::operator=(const YDeviceContext& other)
{
    if (shared != other.shared)
    {
        Drop();
        shared = other.shared;
        if (shared)
            ++shared->count;
    }
    return *this;
}

YDeviceContext::~YDeviceContext()
{
    Drop();
}

void YDeviceContext::Drop()
{
    Record* record = shared;
    shared = nullptr;
    if (!record || --record->count > 0)
        return;
    if (record->owned && record->dc)
    {
        shared = record;
        Release();
        shared = nullptr;
    }
    delete record;
}

void YDeviceContext::Release()
{
    if (!shared || !shared->dc)
        return;
    if (shared->kind == 1)
        YGDI::ReleaseDC(shared->window, shared->dc);
    else
        YGDI::DeleteDC(shared->dc);
    shared->dc = nullptr;
}

void YDeviceContext::OpenWindowDC(YGDI::HWND window)
{
    Drop();
    shared = new Record{nullptr, window, 1, 1, 1};
    shared->dc = YGDI::GetDC(window);
    if (!shared->dc)
        throw YException(YString("Could create device context for a window."), 0);
}

void YDeviceContext::CreateCompatible(const YDeviceContext& other)
{
    const YGDI::HDC otherDC = other.GetHandle();
    Drop();
    shared = new Record{nullptr, nullptr, 1, 0, 1};
    shared->dc = YGDI::CreateCompatibleDC(otherDC);
    if (!shared->dc)
        throw YException(YString("Could not create a memory device context."), 0);
}

void YDeviceContext::Select(YGDIObject& object)
{
    if (!object.shared || !object.shared->handle)
        ThrowNotInitialized();
    YGDI::SetLastError(0);
    const YGDI::HBITMAP previous = YGDI::SelectObject(GetHandle(), object.shared->handle);
    if (YGDI::GetLastError() != 0)
        ThrowOperationError();
    object.shared->previous = previous;
}

void YDeviceContext::Deselect(YGDIObject& object)
{
    if (!object.shared)
        ThrowNotInitialized();
    if (object.shared->previous)
        YGDI::SelectObject(GetHandle(), object.shared->previous);
}

void YDeviceContext::DrawFocusRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!YGDI::DrawFocusRect(GetHandle(), left, top, right + 1, bottom + 1))
        ThrowOperationError();
}

void YDeviceContext::Blit(int32_t x, int32_t y, int32_t width, int32_t height, const YDeviceContext& source,
                          int32_t sourceX, int32_t sourceY, uint32_t rasterOperation)
{
    if (!YGDI::BitBlt(GetHandle(), x, y, width, height, source.GetHandle(), sourceX, sourceY, rasterOperation))
        ThrowOperationError();
}
