#pragma once

#include "core/YBuffer.h"

#include <cstdint>

class YStream;

// The byte block between a text codec and a stream: a reader takes bytes from it and
// refills it from the stream; a writer fills it and hands it to the stream whenever it
// is (almost) full, so that a stream sees few large writes.
class YTextBuffer
{
public:
    static constexpr int32_t kDefaultCapacity = 1024;

    explicit YTextBuffer(YStream* stream = nullptr, int32_t capacity = kDefaultCapacity);

    YTextBuffer(const YTextBuffer&) = delete;
    YTextBuffer& operator=(const YTextBuffer&) = delete;

    YStream* GetStream() const { return m_Stream; }
    void SetStream(YStream* stream) { m_Stream = stream; }
    int32_t GetCapacity() const { return int32_t(m_Block.GetSize()); }

    // Reading: the bytes not taken yet, and a refill of the whole block from the stream
    // (false when the stream delivers nothing more).
    const uint8_t* GetBytes() const { return m_Block.GetData(); }
    int32_t GetCount() const { return m_Count; }
    int32_t& Position() { return m_Position; }
    bool Refill();

    // Writing. A byte that would fill the block to its capacity first sends the bytes
    // held to the stream; a UTF-16 unit does so when it would not fit beside them, so
    // that units are never split between two writes.
    void PutByte(uint8_t byte);
    void PutUnit(char16_t unit);
    // Sends the bytes held to the stream.
    void Flush();
    // Frees the block.
    void Free();

private:
    YStream* m_Stream;
    YBuffer m_Block;
    int32_t m_Count = 0;
    int32_t m_Position = 0;
};
