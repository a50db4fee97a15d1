#include "core/YBuffer.h"

#include "core/YException.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace
{
uint8_t* AllocateBytes(int64_t byteCount)
{
    void* block = std::malloc(size_t(byteCount));
    if (!block)
        throw std::bad_alloc();
    return static_cast<uint8_t*>(block);
}
}

YBuffer::YBuffer(const YBuffer& other)
{
    if (other.size > 0)
    {
        data = AllocateBytes(other.size);
        std::memcpy(data, other.data, size_t(other.size));
        size = other.size;
    }
}

YBuffer::YBuffer(YBuffer&& other) noexcept
    : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)),
      external(std::exchange(other.external, false))
{
}

YBuffer::~YBuffer()
{
    Free();
}

YBuffer& YBuffer::operator=(const YBuffer& other)
{
    if (this != &other)
    {
        YBuffer copy(other);
        *this = std::move(copy);
    }
    return *this;
}

YBuffer& YBuffer::operator=(YBuffer&& other) noexcept
{
    if (this != &other)
    {
        Free();
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
        external = std::exchange(other.external, false);
    }
    return *this;
}

void YBuffer::Free()
{
    if (!external)
        std::free(data);
    data = nullptr;
    size = 0;
    external = false;
}

void YBuffer::Attach(void* memory, int64_t byteCount)
{
    Free();
    data = static_cast<uint8_t*>(memory);
    size = byteCount;
    external = true;
}

void YBuffer::Adopt(void* memory, int64_t byteCount)
{
    Free();
    data = static_cast<uint8_t*>(memory);
    size = byteCount;
}

void YBuffer::Resize(int64_t byteCount)
{
    if (byteCount < 0)
        throw YException(YString(), YString("Invalid buffer size."), 2);
    if (byteCount == 0)
    {
        Free();
        return;
    }
    if (external)
    {
        uint8_t* owned = AllocateBytes(byteCount);
        std::memcpy(owned, data, size_t(size < byteCount ? size : byteCount));
        data = owned;
        external = false;
    }
    else
    {
        void* moved = std::realloc(data, size_t(byteCount));
        if (!moved)
            throw std::bad_alloc();
        data = static_cast<uint8_t*>(moved);
    }
    size = byteCount;
}

int64_t YBuffer::GetStringLength(int64_t offset) const
{
    if (offset < 0 || offset >= size)
        throw YException(YString(), YString("Invalid buffer GetStringLength call."), 0);
    const void* end = std::memchr(data + offset, 0, size_t(size - offset));
    if (!end)
        throw YException(YString(), YString("Not a terminated string for GetStringLength."), 0);
    return static_cast<const uint8_t*>(end) - (data + offset);
}

void YBuffer::CheckRange(int64_t offset, int64_t length) const
{
    // Written so that no sum can overflow: a crafted length near the int64 limit must
    // fail here rather than pass and overrun the block.
    if (offset < 0 || length < 0 || offset > size || length > size - offset)
        throw YException(YString(), YString("Data range not available."), 0);
}
