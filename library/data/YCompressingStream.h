#pragma once

#include "data/YStream.h"

#include <memory>

// The common part of the zlib and bzip2 streams: a filter that compresses what is
// written to it into a target stream, or decompresses what it reads from one. A stream
// is opened once for one direction; a compressing stream must be finished before it is
// closed. Decompression can be given an output limit, so that a small input cannot
// expand into more memory than its reader is willing to spend. A derived stream supplies
// the compressor itself through the coder operations.
class YCompressingStream : public YStream
{
public:
    // Size of the pieces of compressed data read from the target: each piece is one call of
    // the decompressor, whose fixed work a call (zlib copies what the call delivered into its
    // window) small pieces would repeat over most of the output.
    static constexpr int64_t InputPieceSize = 65536;

    ~YCompressingStream() override;

    // Opens for compressing (quality 1 to 100) or decompressing; closes first.
    virtual void Open(YStream* target, bool compress, int32_t quality) = 0;
    // Completes the compressed data and releases the compressor state.
    void Finish();
    // Releases the state and the target (an owned target is destroyed); throws when a
    // compressing stream was not finished.
    void Close();

    // When set before Open, the stream destroys its target when done with it.
    void SetOwnsTarget(bool owns) { ownsTarget = owns; }
    // The most bytes decompression may deliver; a read beyond them throws. Negative: no limit.
    void SetOutputLimit(int64_t limit) { outputLimit = limit; }

    // Compressing only.
    void Write(const void* data, int64_t count) override;
    // Decompressing only; less than asked only at the end of the compressed data.
    int64_t Read(void* buffer, int64_t count) override;
    YStream* GetSubStream() override { return target; }
    // Uncompressed bytes written or delivered since Open.
    int64_t GetPosition() override { return total; }
    bool IsEndOfStream() override { return ended; }
    void Flush() override;

protected:
    enum class CoderAction
    {
        Compress,
        Finish,
        Decompress
    };
    enum class CoderResult
    {
        Progress,
        StreamEnd,
        Failed
    };

    // The derived stream's output buffer, and its name in messages ("ZLIB", "BZIP2").
    YCompressingStream(uint8_t* output, int64_t outputSize, const char* name);

    virtual bool HasState() const = 0;
    virtual void ReleaseState() = 0;
    virtual void SetCoderInput(const uint8_t* data, int64_t count) = 0;
    virtual int64_t GetCoderInputLeft() const = 0;
    // Runs the coder into the output room; produced is set to the bytes it wrote there.
    virtual CoderResult RunCoder(CoderAction action, uint8_t* output, int64_t room, int64_t& produced) = 0;
    // Changes compressed bytes on their way to or from the target (both directions).
    virtual void TransformCompressed(uint8_t*, int64_t) {}

    // Starts a new use over the target in the given direction.
    void Attach(YStream* newTarget, bool compress);
    // Forgets the target without destroying it (after a failed Open).
    void Detach() { target = nullptr; }

private:
    // Throws unless the stream is open in the given direction.
    void CheckDirection(bool compress) const;
    // Transforms and writes compressed bytes of the output buffer to the target.
    void Emit(int64_t count);
    // Adds delivered bytes to the total; throws when the output limit is exceeded.
    void CountDelivered(int64_t count);
    [[noreturn]] void ThrowWithName(const char* text, int32_t code) const;

    uint8_t* output;
    int64_t outputSize;
    const char* name;
    YStream* target = nullptr;
    bool ownsTarget = false;
    bool compressing = false;
    bool ended = false;
    int64_t total = 0;
    int64_t outputLimit = -1;
    // InputPieceSize bytes, made when the stream is first opened for decompressing.
    std::unique_ptr<uint8_t[]> input;
};
