/*
 * Allocates, attaches and releases the channel memory of a sample buffer. Each channel has a block
 * and a sample pointer into it; the not-owned flag tells whether Free may release the blocks, and
 * the reserved capacity tells by which allocator. Allocating, attaching and taking memory free the
 * old content before installing the new, so sample pointers fetched earlier become invalid unless
 * Allocate or Setup finds the shape unchanged.
 */
#include "data/YSampleBuffer.h"

#include "core/YException.h"
#include "core/YVirtualMemory.h"
#include "data/YCustomChunkList.h"
#include "platform/YVector.h"

#include <cmath>
#include <cstring>
#include <new>

int64_t YSampleBuffer::MaxDecodedSamples = int64_t(1) << 28;

namespace
{
constexpr std::align_val_t BlockAlignment{32};

// Bytes of one channel block: the samples plus one guard slot before and three after.
int64_t BlockBytes(int32_t length)
{
    return int64_t(length) * 4 + 16;
}

// With pages of 4096 bytes, 5000 becomes 8192.
int64_t RoundToPages(int64_t bytes)
{
    const int64_t page = GetVirtualMemoryPageSize();
    return (bytes + page - 1) / page * page;
}
}

YSampleBuffer::YSampleBuffer() = default;

YSampleBuffer::~YSampleBuffer()
{
    Free();
}

void YSampleBuffer::SetFloatSource(bool on)
{
    flags = on ? (flags | FlagFloatSource) : (flags & ~FlagFloatSource);
}

void YSampleBuffer::SetShortStorage(bool on)
{
    flags = on ? (flags | FlagShortStorage) : (flags & ~FlagShortStorage);
}

// The buffer takes ownership of the list. Passing the current list again must do nothing, or it
// would be deleted while still in use.
void YSampleBuffer::SetCustomChunks(YCustomChunkList* list)
{
    if (list == customChunks)
        return;
    DeleteCustomChunks();
    customChunks = list;
}

void YSampleBuffer::DeleteCustomChunks()
{
    delete customChunks;
    customChunks = nullptr;
}

void YSampleBuffer::ResizePointers(int32_t n)
{
    channels.Free();
    blocks.Free();
    channels.SetCapacity(PointerArray::CapacityFor(n));
    blocks.SetCapacity(BlockArray::CapacityFor(n));
    // Null entries let Free skip the channels not yet allocated when an allocation throws midway.
    for (int32_t i = 0; i < n; ++i)
    {
        channels.Add(nullptr);
        blocks.Add(nullptr);
    }
}

void YSampleBuffer::ReleaseChannelMemory()
{
    if (!IsOwned())
        return;
    for (int32_t i = 0; i < channels.GetCount(); ++i)
    {
        void* block = blocks[i] ? blocks[i] : channels[i];
        if (!block)
            continue;
        // The capacity must still be what it was at allocation, since it alone selects the
        // matching release.
        if (reservedCapacity > 0)
            FreeVirtualMemory(block);
        else
            ::operator delete(block, BlockAlignment);
    }
}

void YSampleBuffer::Free()
{
    // Detach clears the pointers and the ownership flag, so the release has to come first.
    ReleaseChannelMemory();
    Detach();
    DeleteCustomChunks();
}

void YSampleBuffer::Detach()
{
    channels.Free();
    blocks.Free();
    channelCount = 0;
    length = 0;
    allocatedLength = 0;
    flags &= ~FlagNotOwned;
}

void YSampleBuffer::Allocate(int32_t newChannelCount, int32_t newLength)
{
    // An unchanged shape keeps memory and contents, attached memory included.
    if (newChannelCount == channelCount && newLength == length && channels.GetCount() == channelCount)
        return;
    if (newChannelCount < 0 || newLength < 0 || newLength > MaxLength)
        throw YException(YString("Invalid sample buffer size."));
    Free();
    length = newLength;
    ResizePointers(newChannelCount);
    channelCount = newChannelCount;
    for (int32_t i = 0; i < newChannelCount; ++i)
        AllocateChannel(i, newLength);
    allocatedLength = newLength;
}

void YSampleBuffer::AllocateChannel(int32_t channel, int32_t channelLength)
{
    if (channelLength < 0 || channelLength > MaxLength)
        throw YException(YString("Invalid sample buffer size."));
    const int64_t bytes = BlockBytes(channelLength);
    void* block = nullptr;
    if (reservedCapacity > 0)
    {
        block = ReserveVirtualMemory(RoundToPages(BlockBytes(reservedCapacity)));
        if (block)
        {
            try
            {
                ResizeVirtualMemory(block, 0, RoundToPages(bytes));
            }
            catch (...)
            {
                // The reservation is not yet recorded in blocks, so nothing else would release it.
                FreeVirtualMemory(block);
                throw;
            }
        }
    }
    else
    {
        block = ::operator new(size_t(bytes), BlockAlignment, std::nothrow);
    }
    blocks[channel] = block;
    if (!block)
        throw YException(YString("Out of memory."));
    // Samples start 4 bytes into the block. For 100 float samples the block has 416 bytes: slot -1
    // at byte 0, guards 100 to 102 at bytes 404 to 415.
    float* samples = reinterpret_cast<float*>(static_cast<uint8_t*>(block) + 4);
    channels[channel] = samples;
    if (HasShortStorage())
    {
        int16_t* shorts = reinterpret_cast<int16_t*>(samples);
        shorts[-1] = shorts[channelLength] = shorts[channelLength + 1] = shorts[channelLength + 2] = 0;
    }
    else
    {
        samples[-1] = samples[channelLength] = samples[channelLength + 1] = samples[channelLength + 2] = 0.0f;
    }
}

void YSampleBuffer::Setup(int32_t newChannelCount, double rate, int32_t newLength, bool clear)
{
    // A new rate alone also reallocates, and Free then drops the custom chunks. Without clear, new
    // memory holds undefined samples between its zeroed guards.
    if (newChannelCount != channelCount || newLength != length || std::fabs(sampleRate - rate) >= 1e-10 ||
        channels.GetCount() != newChannelCount)
    {
        Free();
        sampleRate = rate;
        Allocate(newChannelCount, newLength);
    }
    if (!clear)
        return;
    for (int32_t i = 0; i < channels.GetCount(); ++i)
    {
        if (!channels[i])
            continue;
        if (HasShortStorage())
            std::memset(channels[i], 0, size_t(length) * 2);
        else
            YVector::Zero(channels[i], length);
    }
}

void YSampleBuffer::Attach(float* const* pointers, int32_t newChannelCount, int32_t newLength, int32_t offset)
{
    Free();
    length = newLength;
    allocatedLength = newLength;
    // Set after Free, which resets the flag; it keeps the caller's memory from being released.
    flags |= FlagNotOwned;
    ResizePointers(newChannelCount);
    channelCount = newChannelCount;
    for (int32_t i = 0; i < newChannelCount; ++i)
    {
        blocks[i] = pointers[i];
        channels[i] = pointers[i] + offset;
    }
}

void YSampleBuffer::AttachSection(const YSampleBuffer& source, int32_t maximumLength, int32_t offset)
{
    Free();
    sampleRate = source.sampleRate;
    allocatedLength = source.allocatedLength;
    // The offset does not shorten the length, so offset plus length must fit the source: from 1000
    // samples, offset 900 allows a maximum of 100.
    length = source.length < maximumLength ? source.length : maximumLength;
    name = source.name;
    flags |= FlagNotOwned;
    ResizePointers(source.channelCount);
    channelCount = source.channelCount;
    for (int32_t i = 0; i < channelCount; ++i)
    {
        channels[i] = source.channels[i] + offset;
        blocks[i] = channels[i];
    }
}

void YSampleBuffer::TakeMemory(YSampleBuffer& other)
{
    Free();
    channels = std::move(other.channels);
    blocks = std::move(other.blocks);
    channelCount = other.channelCount;
    length = other.length;
    allocatedLength = other.allocatedLength;
    // The capacity travels with the blocks because it selects how they are freed; rate, name and
    // the other flags stay this buffer's own.
    reservedCapacity = other.reservedCapacity;
    flags = uint8_t((flags & ~FlagNotOwned) | (other.flags & FlagNotOwned));
    // Leaves the other buffer empty, so its destructor cannot free the blocks again.
    other.Detach();
}
