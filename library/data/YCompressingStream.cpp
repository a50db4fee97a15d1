/*
 * Drives a compressor or decompressor supplied by a derived class, moving data between the
 * caller's memory and a target stream. Write and Finish run the coder into the output buffer and
 * Emit passes each filled part on; Read refills the input piece from the target whenever the coder
 * has used it up. The order for compressing is Attach, any number of writes, Finish, then Close.
 * HasState tells whether Finish has already released the coder.
 */
#include "data/YCompressingStream.h"

#include <algorithm>

#include "core/YException.h"

namespace
{
// The libraries count in unsigned int; larger requests are served in pieces.
constexpr int64_t MaxPiece = 1 << 30;

[[noreturn]] void ThrowInvalidContent(int32_t code)
{
    throw YException(YString(), "Source compressed stream has invalid content.", code);
}

[[noreturn]] void ThrowCompressionFailure(int32_t code)
{
    throw YException(YString(), "Data could not be compressed.", code);
}
}

YCompressingStream::YCompressingStream(uint8_t* output_, int64_t outputSize_, const char* name_)
    : output(output_), outputSize(outputSize_), name(name_)
{
}

YCompressingStream::~YCompressingStream()
{
    // The derived part is already destroyed here, so the coder state has to be released by the
    // derived destructor. After Close the target is null and deleting it does nothing.
    if (ownsTarget)
        delete target;
}

void YCompressingStream::ThrowWithName(const char* text, int32_t code) const
{
    throw YException(YString(), YString(name) + text, code);
}

void YCompressingStream::Flush()
{
    if (target == nullptr)
        ThrowWithName(" stream is not open.", 258);
    target->Flush();
}

void YCompressingStream::Attach(YStream* newTarget, bool compress)
{
    // Compressing needs no input piece. Once made, the buffer is kept for later openings.
    if (!compress && !input)
        input = std::make_unique_for_overwrite<uint8_t[]>(size_t(InputPieceSize));
    target = newTarget;
    compressing = compress;
    total = 0;
    ended = false;
}

void YCompressingStream::CheckDirection(bool compress) const
{
    if (target == nullptr || compressing != compress)
        ThrowWithName(compress ? " stream is not open for compressing." : " stream is not open for decompressing.",
                      258);
}

void YCompressingStream::Emit(int64_t count)
{
    if (count <= 0)
        return;
    TransformCompressed(output, count);
    target->Write(output, count);
}

void YCompressingStream::CountDelivered(int64_t count)
{
    total += count;
    if (outputLimit >= 0 && total > outputLimit)
        throw YException(YString(), "Decompressed data exceeds the allowed size.", 256);
}

void YCompressingStream::Write(const void* data, int64_t count)
{
    if (count <= 0)
        return;
    CheckDirection(true);
    if (!HasState())
        ThrowWithName(" stream has already been finished.", 256);
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (int64_t done = 0; done < count;)
    {
        // A write of 3 GiB, for example, reaches the coder as three pieces of 1 GiB.
        const int64_t piece = std::min(count - done, MaxPiece);
        SetCoderInput(bytes + done, piece);
        int64_t produced = 0;
        do
        {
            if (RunCoder(CoderAction::Compress, output, outputSize, produced) == CoderResult::Failed)
                ThrowCompressionFailure(256);
            // A completely filled output buffer may mean that the coder holds more, so it runs
            // again even when its input is used up.
            Emit(produced);
        } while (produced == outputSize || GetCoderInputLeft() > 0);
        done += piece;
    }
    total += count;
}

void YCompressingStream::Finish()
{
    if (!compressing || !HasState())
        return;
    // The coder's remaining data can exceed one output buffer, so this repeats until the coder
    // itself reports the end.
    CoderResult result = CoderResult::Progress;
    while (result != CoderResult::StreamEnd)
    {
        int64_t produced = 0;
        result = RunCoder(CoderAction::Finish, output, outputSize, produced);
        if (result == CoderResult::Failed)
            ThrowCompressionFailure(0);
        Emit(produced);
    }
    ReleaseState();
}

void YCompressingStream::Close()
{
    if (target == nullptr)
        return;
    // Throwing before anything is released leaves the stream usable: Finish and a second Close
    // still work.
    if (compressing && HasState())
        ThrowWithName(" stream has not been terminated.", 256);
    ReleaseState();
    if (ownsTarget)
        delete target;
    target = nullptr;
}

int64_t YCompressingStream::Read(void* buffer, int64_t count)
{
    if (count <= 0 || ended)
        return 0;
    CheckDirection(false);
    // With a limit of 100 and 100 bytes delivered, count becomes 1: one more byte makes the total
    // 101 and throws, while data that ends exactly there delivers 0 bytes and ends normally.
    if (outputLimit >= 0)
        count = std::min(count, outputLimit - total + 1); // one more, so that exceeding shows
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t produced = 0;
    for (;;)
    {
        if (GetCoderInputLeft() == 0)
        {
            const int64_t got = target->Read(input.get(), InputPieceSize);
            if (got <= 0)
                ThrowInvalidContent(0); // the compressed data ended early
            TransformCompressed(input.get(), got);
            SetCoderInput(input.get(), got);
        }
        int64_t delivered = 0;
        const CoderResult result =
            RunCoder(CoderAction::Decompress, out + produced, std::min(count - produced, MaxPiece), delivered);
        produced += delivered;
        // The end is taken from the coder's own end mark, not from the target running dry. Later
        // reads return 0 because ended is set.
        if (result == CoderResult::StreamEnd)
        {
            ended = true;
            CountDelivered(produced);
            return produced;
        }
        if (result == CoderResult::Failed)
            ThrowInvalidContent(256);
        if (produced == count)
        {
            CountDelivered(count);
            return count;
        }
    }
}
