/*
 * Keeps one block for either direction: after Refill m_Count is the number of bytes read, while
 * writing it is the number waiting, so one buffer should not mix both uses.
 */
#include "data/YTextBuffer.h"

#include "data/YStream.h"

YTextBuffer::YTextBuffer(YStream* stream, int32_t capacity) : m_Stream(stream)
{
    m_Block.Resize(capacity);
}

bool YTextBuffer::Refill()
{
    m_Position = 0;
    m_Count = int32_t(m_Stream->Read(m_Block.GetData(), m_Block.GetSize()));
    return m_Count > 0;
}

void YTextBuffer::PutByte(uint8_t byte)
{
    if (m_Count >= GetCapacity() - 1)
        Flush();
    m_Block.GetData()[m_Count++] = byte;
}

void YTextBuffer::PutUnit(char16_t unit)
{
    if (m_Count >= GetCapacity() - 2)
        Flush();
    m_Block.GetData()[m_Count++] = uint8_t(unit & 0xFF);
    m_Block.GetData()[m_Count++] = uint8_t(unit >> 8);
}

void YTextBuffer::Flush()
{
    if (m_Count > 0)
        m_Stream->Write(m_Block.GetData(), m_Count);
    // Reset only after the write, so a write that throws leaves the bytes held.
    m_Count = 0;
}

void YTextBuffer::Free()
{
    m_Block.Free();
    m_Count = 0;
    m_Position = 0;
}
