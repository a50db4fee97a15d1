#pragma once

#include "core/YBuffer.h"
#include "data/YStream.h"

// A stream over one contiguous block of memory. The block is either owned (grown to
// powers of two as bytes are written) or attached: memory of someone else that is read
// in place and never written, freed or reallocated; the first write into an attached
// block copies it into an owned one.
class YMemoryStream : public YStream
{
public:
    YMemoryStream() = default;
    ~YMemoryStream() override;

    // Reads the given memory in place (no copy); position 0.
    void AttachBuffer(const void* data, int64_t size);
    // Frees an owned block (an attached one is only forgotten); empty again.
    void Clear();
    // Hands the bytes over without copying: an owned block shrunk to the size, or the
    // attached memory (still external). The stream is left empty.
    YBuffer DetachBuffer();

    const uint8_t* GetData() const { return data; }
    int64_t GetCapacity() const { return capacity; }
    bool IsExternal() const { return external; }

    void Write(const void* bytes, int64_t count) override;
    int64_t Read(void* buffer, int64_t count) override;
    // Stops at a line feed only; a zero byte is stored like any other byte.
    LineStatus ReadLine(char* buffer, int64_t size) override;
    // Clamps the position into the data; seeking outside is not an error.
    void Seek(int64_t offset, int32_t origin) override;
    int64_t GetPosition() override { return position; }
    void Flush() override {}
    bool IsEndOfStream() override { return position >= size; }
    int64_t GetSize() override { return size; }

private:
    // Makes the block owned and able to hold needed bytes, keeping its contents.
    void Reserve(int64_t needed);

    uint8_t* data = nullptr;
    int64_t capacity = 0;
    int64_t size = 0;
    int64_t position = 0;
    bool external = false;
};
