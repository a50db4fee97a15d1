#include "data/YBzip2Stream.h"

#include <algorithm>

#include <bzlib.h>

#include "core/YException.h"

namespace
{
// bzip2 counts in unsigned int; larger requests are served in pieces.
constexpr int64_t MaxPiece = 1 << 30;

void ThrowCompressionFailure(int32_t code)
{
    throw YException(YString(), "Data could not be compressed.", code);
}
}

struct YBzip2Stream::State : bz_stream
{
    State() : bz_stream() {}
};

YBzip2Stream::YBzip2Stream() = default;

YBzip2Stream::~YBzip2Stream()
{
    ReleaseState();
}

void YBzip2Stream::ReleaseState()
{
    if (!state)
        return;
    if (compressing)
        BZ2_bzCompressEnd(state.get());
    else
        BZ2_bzDecompressEnd(state.get());
    state.reset();
}

void YBzip2Stream::Open(YStream* newTarget, bool compress, int32_t quality)
{
    Close();
    Attach(newTarget, compress);
    if (newTarget == nullptr)
        return;
    auto record = std::make_unique<State>();
    if (compress)
    {
        const int blockSize = std::clamp((quality - 1) / 10, 0, 9);
        if (BZ2_bzCompressInit(record.get(), blockSize, 0, 30) != BZ_OK)
        {
            target = nullptr;
            throw YException(YString(), "Could not initialize deflating.", 257);
        }
    }
    else if (BZ2_bzDecompressInit(record.get(), 0, 0) != BZ_OK)
    {
        target = nullptr;
        throw YException(YString(), "Could not initialize inflating.", 257);
    }
    state = std::move(record);
}

void YBzip2Stream::Write(const void* data, int64_t count)
{
    if (count <= 0)
        return;
    CheckDirection(true);
    if (!state)
        throw YException(YString(), "BZIP2 stream has already been finished.", 256);
    auto* bytes = static_cast<char*>(const_cast<void*>(data));
    for (int64_t done = 0; done < count;)
    {
        const int64_t piece = std::min(count - done, MaxPiece);
        state->next_in = bytes + done;
        state->avail_in = static_cast<unsigned>(piece);
        do
        {
            state->next_out = reinterpret_cast<char*>(output);
            state->avail_out = sizeof(output);
            if (BZ2_bzCompress(state.get(), BZ_RUN) < 0)
                ThrowCompressionFailure(256);
            const int64_t produced = static_cast<int64_t>(sizeof(output)) - state->avail_out;
            if (produced > 0)
                target->Write(output, produced);
        } while (state->avail_out == 0 || state->avail_in > 0);
        done += piece;
    }
    total += count;
}

void YBzip2Stream::Finish()
{
    if (!state || !compressing)
        return;
    int result = BZ_FINISH_OK;
    do
    {
        state->next_out = reinterpret_cast<char*>(output);
        state->avail_out = sizeof(output);
        result = BZ2_bzCompress(state.get(), BZ_FINISH);
        if (result < 0)
            ThrowCompressionFailure(0);
        const int64_t produced = static_cast<int64_t>(sizeof(output)) - state->avail_out;
        if (produced > 0)
            target->Write(output, produced);
    } while (result != BZ_STREAM_END);
    ReleaseState();
}

void YBzip2Stream::Close()
{
    if (target == nullptr)
        return;
    if (compressing && state)
        throw YException(YString(), "BZIP2 stream has not been terminated.", 256);
    ReleaseState();
    ReleaseTarget();
}

int64_t YBzip2Stream::Read(void* buffer, int64_t count)
{
    if (count <= 0 || ended)
        return 0;
    CheckDirection(false);
    count = LimitRequest(count);
    auto* out = static_cast<char*>(buffer);
    int64_t produced = 0;
    for (;;)
    {
        if (state->avail_in == 0)
        {
            state->next_in = reinterpret_cast<char*>(input);
            state->avail_in = static_cast<unsigned>(ReadCompressedPiece(input));
        }
        const int64_t room = std::min(count - produced, MaxPiece);
        state->next_out = out + produced;
        state->avail_out = static_cast<unsigned>(room);
        const int result = BZ2_bzDecompress(state.get());
        produced += room - state->avail_out;
        if (result == BZ_STREAM_END)
        {
            ended = true;
            CountDelivered(produced);
            return produced;
        }
        if (result < 0)
            ThrowInvalidContent(256);
        if (produced == count)
        {
            CountDelivered(count);
            return count;
        }
    }
}
