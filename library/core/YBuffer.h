#pragma once

#include <cstdint>
#include <type_traits>

// A block of bytes handed between streams, variants and text conversions. An owned
// block is plain heap memory that the buffer frees; an external block belongs to someone
// else and is never freed or reallocated by the buffer.
class YBuffer
{
public:
    using IsTriviallyRelocatable = std::true_type; // a pointer to its block, a size, a flag

    YBuffer() = default;
    YBuffer(const YBuffer& other); // an owned copy of the bytes
    YBuffer(YBuffer&& other) noexcept;
    ~YBuffer();
    YBuffer& operator=(const YBuffer& other);
    YBuffer& operator=(YBuffer&& other) noexcept;

    uint8_t* GetData() { return data; }
    const uint8_t* GetData() const { return data; }
    int64_t GetSize() const { return size; }
    bool IsExternal() const { return external; }

    // Releases the block (freed unless external): data null, size 0, not external.
    void Free();
    // Releases an owned block, then refers to the given memory as external.
    void Attach(void* memory, int64_t byteCount);
    // Releases the current block and takes ownership of a block from std::malloc.
    void Adopt(void* memory, int64_t byteCount);
    // Gives the block the new size, keeping its bytes up to the smaller size. An
    // external block is first copied into an owned one, since it cannot be reallocated.
    void Resize(int64_t byteCount);

    // The length of the zero-terminated 8-bit text that starts at the offset.
    int64_t GetStringLength(int64_t offset) const;
    // Fails unless [offset, offset + length) lies inside the block.
    void CheckRange(int64_t offset, int64_t length) const;

private:
    uint8_t* data = nullptr;
    int64_t size = 0;
    bool external = false;
};
