#include "data/YCompressingStream.h"

#include "core/YException.h"

YCompressingStream::~YCompressingStream()
{
    if (ownsTarget)
        delete target;
}

void YCompressingStream::Flush()
{
    if (target == nullptr)
        throw YException(YString(), "Compressing stream is not open.", 258);
    target->Flush();
}

void YCompressingStream::Attach(YStream* newTarget, bool compress)
{
    target = newTarget;
    compressing = compress;
    total = 0;
    ended = false;
}

void YCompressingStream::ReleaseTarget()
{
    if (ownsTarget)
        delete target;
    target = nullptr;
}

void YCompressingStream::CheckDirection(bool compress) const
{
    if (target == nullptr || compressing != compress)
        throw YException(YString(),
            compress ? "Compressing stream is not open for writing." : "Compressing stream is not open for reading.",
            258);
}

int64_t YCompressingStream::LimitRequest(int64_t count) const
{
    if (outputLimit < 0)
        return count;
    return std::min(count, outputLimit - total + 1);
}

void YCompressingStream::CountDelivered(int64_t count)
{
    total += count;
    if (outputLimit >= 0 && total > outputLimit)
        throw YException(YString(), "Decompressed data exceeds the allowed size.", 256);
}

int64_t YCompressingStream::ReadCompressedPiece(uint8_t* input)
{
    const int64_t count = target->Read(input, InputPieceSize);
    if (count <= 0)
        ThrowInvalidContent(0); // the compressed data ended early
    return count;
}

void YCompressingStream::ThrowInvalidContent(int32_t code)
{
    throw YException(YString(), "Source compressed stream has invalid content.", code);
}
