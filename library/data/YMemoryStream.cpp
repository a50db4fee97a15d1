#include "data/YMemoryStream.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/YException.h"

YMemoryStream::~YMemoryStream()
{
    Clear();
}

void YMemoryStream::AttachBuffer(const void* memory, int64_t length)
{
    Clear();
    data = static_cast<uint8_t*>(const_cast<void*>(memory));
    capacity = size = std::max<int64_t>(length, 0);
    external = true;
}

void YMemoryStream::Clear()
{
    if (!external)
        std::free(data);
    data = nullptr;
    capacity = size = position = 0;
    external = false;
}

YBuffer YMemoryStream::DetachBuffer()
{
    YBuffer buffer;
    if (external)
        buffer.Attach(data, size);
    else if (data != nullptr)
    {
        // Shrinking cannot really fail; should it, the larger block is handed over.
        void* block = data;
        if (capacity != size && size > 0)
            if (void* shrunk = std::realloc(data, static_cast<size_t>(size)))
                block = shrunk;
        buffer.Adopt(block, size);
    }
    data = nullptr;
    capacity = size = position = 0;
    external = false;
    return buffer;
}

void YMemoryStream::Reserve(int64_t needed)
{
    if (!external && needed <= capacity)
        return;
    int64_t newCapacity = needed;
    if (!external && capacity > 0 && needed >= 3)
        newCapacity = std::max(capacity, static_cast<int64_t>(std::bit_ceil(static_cast<uint64_t>(needed))));
    uint8_t* block = nullptr;
    if (external)
    {
        // The attached memory may be read-only: copy it into a block of our own.
        block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(newCapacity)));
        if (block != nullptr && size > 0)
            std::memcpy(block, data, static_cast<size_t>(size));
    }
    else
        block = static_cast<uint8_t*>(std::realloc(data, static_cast<size_t>(newCapacity)));
    if (block == nullptr)
        throw YException(YString(), "Not enough memory for the memory stream.", 0);
    data = block;
    capacity = newCapacity;
    external = false;
}

void YMemoryStream::Write(const void* bytes, int64_t count)
{
    if (count < 0)
        throw YException(YString(), "Trying to write a block of negative size.", 0);
    if (count == 0)
        return;
    if (count > std::numeric_limits<int64_t>::max() / 2 - position)
        throw YException(YString(), "Not enough memory for the memory stream.", 0);
    // Bytes from the stream's own block must be found again after the block has moved.
    const auto* source = static_cast<const uint8_t*>(bytes);
    const uintptr_t address = reinterpret_cast<uintptr_t>(source);
    const uintptr_t blockStart = reinterpret_cast<uintptr_t>(data);
    const bool fromOwnBlock = data != nullptr && address >= blockStart && address < blockStart + capacity;
    const int64_t sourceOffset = fromOwnBlock ? static_cast<int64_t>(address - blockStart) : 0;
    Reserve(std::max(size, position + count));
    if (fromOwnBlock)
        source = data + sourceOffset;
    std::memmove(data + position, source, static_cast<size_t>(count));
    position += count;
    size = std::max(size, position);
}

int64_t YMemoryStream::Read(void* buffer, int64_t count)
{
    return ReadFromBlock(data, size, position, buffer, count);
}

YStream::LineStatus YMemoryStream::ReadLine(char* buffer, int64_t length)
{
    if (length < 0)
        throw YException(YString(), "Trying to read a string of negative size.", 0);
    if (length == 0)
        return LineRead;
    if (position >= size)
    {
        buffer[0] = 0;
        return LineStreamEnded;
    }
    int64_t stored = 0;
    if (length == 1)
    {
        buffer[0] = 0;
        return LineBufferFull;
    }
    while (position < size)
    {
        const char byte = static_cast<char>(data[position++]);
        if (byte == '\r')
            continue;
        if (byte == '\n')
        {
            buffer[stored] = 0;
            return LineRead;
        }
        buffer[stored++] = byte;
        if (stored == length - 1)
        {
            buffer[stored] = 0;
            return LineBufferFull;
        }
    }
    buffer[stored] = 0;
    return LineRead;
}

void YMemoryStream::Seek(int64_t offset, int32_t origin)
{
    position = ClampedSeekTarget(offset, origin, position, size);
}
