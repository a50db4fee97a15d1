/*
 * Cuts written bytes into blocks of one size and passes them to ProcessBlock. A remainder waits in
 * the buffer until a later Write fills it or Finish pads it, so SetBlockSize must come before the
 * first Write.
 */
#include "data/YHashStream.h"

#include <algorithm>
#include <cstring>

#include "core/YException.h"

void YHashStream::SetBlockSize(int64_t size)
{
    blockSize = size;
    count = 0;
    block = std::make_unique<uint8_t[]>(static_cast<size_t>(size));
}

void YHashStream::Write(const void* data, int64_t length)
{
    if (blockSize <= 0)
        throw YException(YString(), "Cryptographic hash stream has not been initialized.", 0);
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (length > 0)
    {
        // Valid only with an empty buffer, as waiting bytes must be digested first. With 64-byte
        // blocks and 10 bytes waiting, a write of 100 fills the block with 54 and leaves 46
        // waiting.
        if (count == 0 && length >= blockSize)
        {
            ProcessBlock(bytes); // a whole block straight from the data
            bytes += blockSize;
            length -= blockSize;
            continue;
        }
        const int64_t piece = std::min(length, blockSize - count);
        std::memcpy(block.get() + count, bytes, static_cast<size_t>(piece));
        count += piece;
        bytes += piece;
        length -= piece;
        if (count == blockSize)
        {
            ProcessBlock(block.get());
            count = 0;
        }
    }
}

void YHashStream::Reset()
{
    count = 0;
}

void YHashStream::Finish()
{
    if (count == 0)
        return;
    std::memset(block.get() + count, 0, static_cast<size_t>(blockSize - count));
    ProcessBlock(block.get());
    count = 0;
}

void YHashStream::ProcessBlock(const uint8_t*)
{
}
