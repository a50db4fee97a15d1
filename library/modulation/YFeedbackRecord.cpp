/*
 * Grows the buffers as needed, never shrinking them, and rebuilds the pointer table on each call,
 * because resizing a buffer or the vector can move the data.
 */
#include "modulation/YFeedbackRecord.h"

#include <algorithm>

void YFeedbackRecord::Prepare(int32_t channels, int32_t samples)
{
    channels = std::max(channels, 0);
    if (int32_t(buffers.size()) < channels)
        buffers.resize(size_t(channels));
    length = std::max(length, std::max(samples, 0));
    pointers.clear();
    for (YAlignedBuffer& buffer : buffers)
    {
        if (buffer.GetCount() < length)
            buffer.Resize(length);
        pointers.push_back(buffer.GetData());
    }
    SampleCount = 0;
    ChannelCount = 0;
    Written = false;
}
