/*
 * Limits reading, writing and seeking to a window of a target stream. Its own position decides how
 * much fits, while the data moves wherever the target stands, so nothing else may move the target
 * between calls.
 */
#include "data/YSizeStream.h"

#include <algorithm>

#include "core/YException.h"

YSizeStream::YSizeStream(YStream* target_, int64_t size_, bool seekable_, bool ownsTarget_)
    : target(target_), ownsTarget(ownsTarget_), seekable(seekable_),
      base(seekable_ && target_ != nullptr ? target_->GetPosition() : 0), size(std::max<int64_t>(size_, 0))
{
}

YSizeStream::~YSizeStream()
{
    if (ownsTarget)
        delete target;
}

void YSizeStream::Write(const void* data, int64_t count)
{
    const int64_t fitting = std::max<int64_t>(std::min(count, size - position), 0);
    if (fitting > 0)
    {
        target->Write(data, fitting);
        position += fitting;
    }
    // With size 10 and position 8, a write of 5 bytes passes on 2 and then throws.
    if (count > fitting)
        throw YException(YString(), "The stream cannot be written, because its size is out of range.", 256);
}

int64_t YSizeStream::Read(void* buffer, int64_t count)
{
    const int64_t wanted = std::max<int64_t>(std::min(count, size - position), 0);
    const int64_t delivered = target->Read(buffer, wanted);
    // Counts what the target gave, which may be less than asked.
    position += delivered;
    return delivered;
}

void YSizeStream::Seek(int64_t offset, int32_t origin)
{
    if (!seekable)
    {
        if (offset != position)
            throw YException(YString(), "Seeking operation is forbidden for the size-stream.", 256);
        return;
    }
    position = ClampedSeekTarget(offset, origin, position, size);
    target->Seek(base + position, FromStart);
}
