/*
 * Connects bzlib to the coder interface of YCompressingStream: the base class is given the output
 * buffer, and the methods here supply input, run one coder step and report its outcome. Open
 * creates the coder for one direction, and SetCoderInput, GetCoderInputLeft and RunCoder need that
 * open state, since they use it without a null test.
 */
#include "data/YBzip2Stream.h"

#include <algorithm>

#include <bzlib.h>

#include "core/YException.h"

struct YBzip2Stream::State : bz_stream
{
    // Zeroes every field; bzlib takes null allocator pointers to mean its default allocation.
    State() : bz_stream() {}
};

YBzip2Stream::YBzip2Stream() : YCompressingStream(output, sizeof(output), "BZIP2")
{
}

YBzip2Stream::~YBzip2Stream()
{
    // Frees only the coder's memory; no compressed data is finished at this point.
    ReleaseState();
}

void YBzip2Stream::ReleaseState()
{
    if (!state)
        return;
    // bzlib has a separate end call for each direction, so compressing must still describe the
    // existing state. Open therefore changes it only after Close.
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
    // Stays local until bzlib has accepted it, so a failed start leaves state empty and
    // ReleaseState has nothing to end.
    auto record = std::make_unique<State>();
    compressing = compress;
    if (compress)
    {
        const int blockSize = std::clamp((quality - 1) / 10, 0, 9);
        if (BZ2_bzCompressInit(record.get(), blockSize, 0, 30) != BZ_OK)
        {
            Detach();
            throw YException(YString(), "Could not initialize deflating.", 257);
        }
    }
    else if (BZ2_bzDecompressInit(record.get(), 0, 0) != BZ_OK)
    {
        Detach();
        throw YException(YString(), "Could not initialize inflating.", 257);
    }
    // Moves only the pointer. bzlib remembers the address of the record it was started with, so
    // the record itself must stay where it is.
    state = std::move(record);
}

void YBzip2Stream::SetCoderInput(const uint8_t* data, int64_t count)
{
    // bzlib keeps this pointer and does not copy the data, so the bytes must remain valid until
    // they are consumed. count has to fit an unsigned int.
    state->next_in = reinterpret_cast<char*>(const_cast<uint8_t*>(data));
    state->avail_in = static_cast<unsigned>(count);
}

int64_t YBzip2Stream::GetCoderInputLeft() const
{
    return state->avail_in;
}

YBzip2Stream::CoderResult YBzip2Stream::RunCoder(CoderAction action, uint8_t* out, int64_t room, int64_t& produced)
{
    state->next_out = reinterpret_cast<char*>(out);
    state->avail_out = static_cast<unsigned>(room);
    int result = BZ_OK;
    switch (action)
    {
    case CoderAction::Compress: result = BZ2_bzCompress(state.get(), BZ_RUN); break;
    case CoderAction::Finish: result = BZ2_bzCompress(state.get(), BZ_FINISH); break;
    case CoderAction::Decompress: result = BZ2_bzDecompress(state.get()); break;
    }
    // Set for failed steps as well. With room for 4096 bytes and 96 left over, 4000 were produced.
    produced = room - state->avail_out;
    // The end code is positive like bzlib's other success codes, so it has to be tested before
    // them. A Finish step that still has output waiting reports Progress and must be repeated
    // until StreamEnd.
    if (result == BZ_STREAM_END)
        return CoderResult::StreamEnd;
    return result < 0 ? CoderResult::Failed : CoderResult::Progress;
}
