#pragma once

#include "data/YStream.h"

// The common part of the zlib and bzip2 streams: a filter that compresses what is
// written to it into a target stream, or decompresses what it reads from one. A stream
// is opened once for one direction; a compressing stream must be finished before it is
// closed. Decompression can be given an output limit, so that a small input cannot
// expand into more memory than its reader is willing to spend.
class YCompressingStream : public YStream
{
public:
    // Size of the pieces of compressed data read from the target.
    static constexpr int64_t InputPieceSize = 4096;

    ~YCompressingStream() override;

    // Opens for compressing (quality 1 to 100) or decompressing; closes first.
    virtual void Open(YStream* target, bool compress, int32_t quality) = 0;
    // Completes the compressed data and releases the compressor state.
    virtual void Finish() = 0;
    // Releases the state and the target (an owned target is destroyed); throws when a
    // compressing stream was not finished.
    virtual void Close() = 0;

    // When set before Open, the stream destroys its target when done with it.
    void SetOwnsTarget(bool owns) { ownsTarget = owns; }
    // The most bytes decompression may deliver; a read beyond them throws. Negative: no limit.
    void SetOutputLimit(int64_t limit) { outputLimit = limit; }

    YStream* GetSubStream() override { return target; }
    // Uncompressed bytes written or delivered since Open.
    int64_t GetPosition() override { return total; }
    bool IsEndOfStream() override { return ended; }
    void Flush() override;

protected:
    // Starts a new use over the target in the given direction.
    void Attach(YStream* newTarget, bool compress);
    // Forgets the target, destroying it when owned.
    void ReleaseTarget();
    // Throws unless the stream is open in the given direction.
    void CheckDirection(bool compress) const;
    // The part of a read request that the output limit allows (one byte more than the
    // limit, so that exceeding it is noticed).
    int64_t LimitRequest(int64_t count) const;
    // Adds delivered bytes to the total; throws when the output limit is exceeded.
    void CountDelivered(int64_t count);
    // Reads the next piece of compressed data; throws when the target has nothing more.
    int64_t ReadCompressedPiece(uint8_t* input);

    [[noreturn]] static void ThrowInvalidContent(int32_t code);

    YStream* target = nullptr;
    bool ownsTarget = false;
    bool compressing = false;
    bool ended = false;
    int64_t total = 0;
    int64_t outputLimit = -1;
};
