#include "data/YZlibStream.h"

#include <algorithm>

#include <zlib.h>

#include "core/YException.h"
#include "simd/YByteScrambler.h"

bool YZlibStream::StartsWithHeader(YStream& stream)
{
    const int64_t start = stream.GetPosition();
    uint8_t header[2];
    const int64_t got = stream.Read(header, 2);
    stream.Seek(start, YStream::FromStart);
    return got == 2 && (header[0] & 0x0F) == Z_DEFLATED && (header[0] >> 4) <= 7 &&
           (header[0] * 256 + header[1]) % 31 == 0;
}

YZlibStream::YZlibStream() : YCompressingStream(output, sizeof(output), "ZLIB")
{
}

YZlibStream::~YZlibStream()
{
    ReleaseState();
}

void YZlibStream::ReleaseState()
{
    if (!state)
        return;
    if (deflating)
        deflateEnd(state.get());
    else
        inflateEnd(state.get());
    state.reset();
}

void YZlibStream::Open(YStream* newTarget, bool compress, int32_t quality)
{
    Close();
    Attach(newTarget, compress);
    scramblerKey = ScramblerStartKey;
    if (newTarget == nullptr)
        return;
    auto record = std::make_unique<z_stream_s>();
    deflating = compress;
    if (compress)
    {
        const int level = std::clamp((quality - 1) / 10, 0, 9);
        if (deflateInit2(record.get(), level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        {
            Detach();
            throw YException(YString(), "Could not initialize deflating.", 257);
        }
    }
    else if (inflateInit2(record.get(), 15) != Z_OK)
    {
        Detach();
        throw YException(YString(), "Could not initialize inflating.", 257);
    }
    state = std::move(record);
}

void YZlibStream::SetCoderInput(const uint8_t* data, int64_t count)
{
    state->next_in = const_cast<Bytef*>(data);
    state->avail_in = static_cast<uInt>(count);
}

int64_t YZlibStream::GetCoderInputLeft() const
{
    return state->avail_in;
}

YZlibStream::CoderResult YZlibStream::RunCoder(CoderAction action, uint8_t* out, int64_t room, int64_t& produced)
{
    state->next_out = out;
    state->avail_out = static_cast<uInt>(room);
    int result = Z_OK;
    switch (action)
    {
    case CoderAction::Compress: result = deflate(state.get(), Z_NO_FLUSH); break;
    case CoderAction::Finish: result = deflate(state.get(), Z_FINISH); break;
    case CoderAction::Decompress: result = inflate(state.get(), Z_SYNC_FLUSH); break;
    }
    produced = room - state->avail_out;
    switch (result)
    {
    case Z_STREAM_END: return CoderResult::StreamEnd;
    case Z_OK: return CoderResult::Progress;
    // Nothing to do for now (no input left, or the output was already drained); only
    // finishing must always progress.
    case Z_BUF_ERROR: return action == CoderAction::Finish ? CoderResult::Failed : CoderResult::Progress;
    default: return CoderResult::Failed;
    }
}

void YZlibStream::TransformCompressed(uint8_t* bytes, int64_t count)
{
    if (scrambled)
        XorScrambleBytes(bytes, static_cast<int32_t>(count), &scramblerKey);
}
