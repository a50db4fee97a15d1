#pragma once

#include "data/YStream.h"

#include <functional>
#include <memory>

// Reads a stream no further than a bound, for the readers of outside data: at most
// bound + 1 bytes are asked of the source in all, whatever size it reports (a file of the
// proc file system reports none and may never end), and a read that would deliver more
// than the bound is refused. Positions, seeks and sizes are the source's; nothing is
// written through it.
//
// A refusal is a YException with code YErrorTooLarge: "{what} is too large (more than
// {bound} bytes are read)."; a file that reports more than the bound is refused before
// anything is read: "{what} is too large ({size} bytes; at most {bound} are read).".
class YBoundedStream : public YStream
{
public:
    // Over a stream the caller keeps, named in messages as what ("The MP3 data").
    YBoundedStream(YStream& source, int64_t bound, const YString& what);
    // Opens the file for reading (as YFileStream::ReadExisting does: regular files only)
    // and refuses it at once when it reports more than the bound. Messages name it
    // "The {kind} \"{path}\"" ("The image file \"...\"").
    YBoundedStream(const YString& path, int64_t bound, const char* kind);
    ~YBoundedStream() override;

    // Runs the reader on the stream. Decoders turn the failures of their stream into
    // failures of their own ("read error"): a failure that follows a refusal, and a
    // reader that returns after one, throw the refusal, so that callers learn why.
    void Decode(const std::function<void(YStream&)>& reader);
    bool HasRefused() const { return refused; }

    YStream* GetSubStream() override { return &source; }
    int64_t Read(void* buffer, int64_t count) override;
    void Seek(int64_t offset, int32_t origin) override { source.Seek(offset, origin); }
    int64_t GetPosition() override { return source.GetPosition(); }
    bool IsEndOfStream() override { return source.IsEndOfStream(); }
    int64_t GetSize() override { return source.GetSize(); }
    bool IsOpen() override { return source.IsOpen(); }

private:
    [[noreturn]] void Refuse();

    std::unique_ptr<YStream> ownedFile;
    YStream& source;
    YString what;
    int64_t bound;
    int64_t delivered = 0;
    bool refused = false;
};
