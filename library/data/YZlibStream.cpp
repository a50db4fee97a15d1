#include "data/YZlibStream.h"

#include <algorithm>
#include <climits>

#include <zlib.h>

#include "core/YException.h"
#include "simd/YByteScrambler.h"

namespace
{
// zlib counts in unsigned int; larger requests are served in pieces.
constexpr int64_t MaxPiece = 1 << 30;

void ThrowCompressionFailure(int32_t code)
{
    throw YException(YString(), "Data could not be compressed.", code);
}
}

YZlibStream::YZlibStream() = default;

YZlibStream::~YZlibStream()
{
    ReleaseState();
}

void YZlibStream::ReleaseState()
{
    if (!state)
        return;
    if (compressing)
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
    if (compress)
    {
        const int level = std::clamp((quality - 1) / 10, 0, 9);
        if (deflateInit2(record.get(), level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        {
            target = nullptr;
            throw YException(YString(), "Could not initialize deflating.", 257);
        }
    }
    else if (inflateInit2(record.get(), 15) != Z_OK)
    {
        target = nullptr;
        throw YException(YString(), "Could not initialize inflating.", 257);
    }
    state = std::move(record);
}

void YZlibStream::Emit(int64_t count)
{
    if (count <= 0)
        return;
    if (scrambled)
        XorScrambleBytes(output, static_cast<int32_t>(count), &scramblerKey);
    target->Write(output, count);
}

void YZlibStream::Write(const void* data, int64_t count)
{
    if (count <= 0)
        return;
    CheckDirection(true);
    if (!state)
        throw YException(YString(), "ZLIB stream has already been finished.", 256);
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (int64_t done = 0; done < count;)
    {
        const int64_t piece = std::min(count - done, MaxPiece);
        state->next_in = const_cast<Bytef*>(bytes + done);
        state->avail_in = static_cast<uInt>(piece);
        do
        {
            state->next_out = output;
            state->avail_out = sizeof(output);
            if (deflate(state.get(), Z_NO_FLUSH) == Z_STREAM_ERROR)
                ThrowCompressionFailure(256);
            Emit(static_cast<int64_t>(sizeof(output)) - state->avail_out);
        } while (state->avail_out == 0);
        done += piece;
    }
    total += count;
}

void YZlibStream::Finish()
{
    if (!state || !compressing)
        return;
    int result = Z_OK;
    do
    {
        state->next_out = output;
        state->avail_out = sizeof(output);
        result = deflate(state.get(), Z_FINISH);
        if (result != Z_OK && result != Z_STREAM_END)
            ThrowCompressionFailure(0);
        Emit(static_cast<int64_t>(sizeof(output)) - state->avail_out);
    } while (result != Z_STREAM_END);
    ReleaseState();
}

void YZlibStream::Close()
{
    if (target == nullptr)
        return;
    if (compressing && state)
        throw YException(YString(), "ZLIB stream has not been terminated.", 256);
    ReleaseState();
    ReleaseTarget();
}

int64_t YZlibStream::Read(void* buffer, int64_t count)
{
    if (count <= 0 || ended)
        return 0;
    CheckDirection(false);
    count = LimitRequest(count);
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t produced = 0;
    for (;;)
    {
        if (state->avail_in == 0)
        {
            const int64_t got = ReadCompressedPiece(input);
            if (scrambled)
                XorScrambleBytes(input, static_cast<int32_t>(got), &scramblerKey);
            state->next_in = input;
            state->avail_in = static_cast<uInt>(got);
        }
        const int64_t room = std::min(count - produced, MaxPiece);
        state->next_out = out + produced;
        state->avail_out = static_cast<uInt>(room);
        const int result = inflate(state.get(), Z_SYNC_FLUSH);
        produced += room - state->avail_out;
        if (result == Z_STREAM_END)
        {
            ended = true;
            CountDelivered(produced);
            return produced;
        }
        if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR || result == Z_STREAM_ERROR)
            ThrowInvalidContent(256);
        if (produced == count)
        {
            CountDelivered(count);
            return count;
        }
    }
}
