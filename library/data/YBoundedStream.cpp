/*
 * Passes reads through to a source while counting the bytes delivered, and refuses once the source
 * gives more than the bound. A refusal is remembered, so later reads fail too, and Decode raises
 * it again if the reader hid it. The count follows bytes read, not positions: bytes read again
 * after a seek count again.
 */
#include "data/YBoundedStream.h"

#include <algorithm>

#include "core/YException.h"
#include "core/YFormat.h"
#include "data/YFile.h"
#include "data/YFileStream.h"

YBoundedStream::YBoundedStream(YStream& source_, int64_t bound_, const YString& what_)
    : source(source_), what(what_), bound(std::max<int64_t>(bound_, 0))
{
}

YBoundedStream::YBoundedStream(const YString& path, int64_t bound_, const char* kind)
    : ownedFile(std::make_unique<YFileStream>(path, YFileStream::ReadExisting)), source(*ownedFile),
      what(YFormat("The {0} \"{1}\"").InsertArg(YString(kind)).InsertArg(YFile::GetDisplayPath(path)).GetText()),
      bound(std::max<int64_t>(bound_, 0))
{
    const int64_t reported = source.GetSize();
    // Only an early exit: a source that reports too small a size passes here and is stopped in
    // Read.
    if (reported > bound)
        throw YException(YString(),
                         YFormat("{0} is too large ({1} bytes; at most {2} are read).")
                             .InsertArg(what)
                             .ArgInt(reported)
                             .ArgInt(bound)
                             .GetText(),
                         YErrorTooLarge);
}

YBoundedStream::~YBoundedStream() = default;

void YBoundedStream::Decode(const std::function<void(YStream&)>& reader)
{
    try
    {
        reader(*this);
    }
    catch (const YException&)
    {
        // Other failures keep their own message; only one that follows a refusal is replaced by
        // it.
        if (refused)
            Refuse();
        throw;
    }
    // A reader that took the refusal for the end of its data holds only part of it.
    if (refused)
        Refuse();
}

int64_t YBoundedStream::Read(void* buffer, int64_t count)
{
    if (refused)
        Refuse();
    if (count <= 0)
        return 0;
    // One byte beyond the bound is asked for, to tell a source that holds more.
    const int64_t room = bound - delivered;
    // With a bound of 10 and 8 bytes delivered, room is 2 and at most 3 are requested: getting 3
    // proves the source too long, while 2 are delivered normally. At the bound itself one byte is
    // still requested, and getting 0 is the ordinary end.
    const int64_t got = source.Read(buffer, std::min(count, room + 1));
    if (got > room)
    {
        refused = true;
        Refuse();
    }
    delivered += got;
    return got;
}

void YBoundedStream::Refuse()
{
    throw YException(YString(),
                     YFormat("{0} is too large (more than {1} bytes are read).").InsertArg(what).ArgInt(bound).GetText(),
                     YErrorTooLarge);
}
