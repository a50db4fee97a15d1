/*
 * Serves reads from a block of mapped memory it does not own, moving a position that Read advances
 * only after the copy succeeded.
 */
#include "data/YMappedViewStream.h"

#include "core/YException.h"
#include "data/YStreamUtilities.h"
#include "platform/YMappedMemory.h"

#include <algorithm>

void YMappedViewStream::Attach(const uint8_t* newView, int64_t newSize)
{
    view = newView;
    size = newView ? newSize : 0;
    position = 0;
}

int64_t YMappedViewStream::Read(void* buffer, int64_t count)
{
    if (count < 0)
        throw YException(YString(), "Trying to read a block of negative size.", 0);
    // Reads stop at the end: with size 100 and position 90, asking for 20 bytes gives 10, and the
    // next read gives 0.
    const int64_t available = std::min(count, size - position);
    if (available <= 0)
        return 0;
    if (!YMappedMemory::Copy(buffer, view + position, static_cast<size_t>(available)))
        ThrowStreamReadError(); // the file was shrunk by another program
    position += available;
    return available;
}

void YMappedViewStream::Seek(int64_t offset, int32_t origin)
{
    position = ClampedSeekTarget(offset, origin, position, size);
}
