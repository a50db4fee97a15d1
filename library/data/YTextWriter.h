#pragma once

#include "data/YTextBuffer.h"
#include "data/YTextCodec.h"

class YStream;

// Writes texts into a stream through a codec and a byte block (1024 bytes unless told).
// Nothing reaches the stream until the block fills or the writer is closed.
class YTextWriter
{
public:
    YTextWriter(YStream& stream, const YTextCodec& codec, int32_t blockSize = YTextBuffer::kDefaultCapacity);
    // Closes the writer if its user has not (failures of the stream are swallowed there;
    // call Close to see them).
    ~YTextWriter();

    YTextWriter(const YTextWriter&) = delete;
    YTextWriter& operator=(const YTextWriter&) = delete;

    // The codec's byte-order mark, written straight to the stream.
    void WriteHeader();
    void WriteText(const YTextView& text);
    void WriteLine(const YTextView& text);
    // Writes the bytes held to the stream, then forgets the stream and the codec.
    void Close();

private:
    YTextBuffer m_Buffer;
    const YTextCodec* m_Codec;
};
