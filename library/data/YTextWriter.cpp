/*
 * Passes texts through the codec into the block; Close sends the rest.
 */
#include "data/YTextWriter.h"

#include "core/YEntryGuard.h"

YTextWriter::YTextWriter(YStream& stream, const YTextCodec& codec, int32_t blockSize)
    : m_Buffer(&stream, blockSize), m_Codec(&codec)
{
}

YTextWriter::~YTextWriter()
{
    RunGuarded("YTextWriter::~YTextWriter", [&] { Close(); });
}

void YTextWriter::WriteHeader()
{
    // Bypasses the block, so it has to come before any text.
    m_Codec->WriteHeader(*m_Buffer.GetStream());
}

void YTextWriter::WriteText(const YTextView& text)
{
    m_Codec->WriteText(m_Buffer, text);
}

void YTextWriter::WriteLine(const YTextView& text)
{
    m_Codec->WriteLine(m_Buffer, text);
}

void YTextWriter::Close()
{
    if (!m_Codec)
        return;
    // Cleared before the flush, so that after a failed write the destructor does not try again.
    m_Codec = nullptr;
    m_Buffer.Flush();
    m_Buffer.SetStream(nullptr);
    m_Buffer.Free();
}
