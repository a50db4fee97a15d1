#include "modules/YBandBufferArray.h"

#include <algorithm>

void YBandBufferArray::Resize(int32_t count)
{
    const size_t before = buffers.size();
    buffers.resize(size_t(std::max(count, 0)));
    for (size_t i = before; i < buffers.size(); ++i)
    {
        buffers[i].Resize(BandCount);
        std::fill(buffers[i].GetData(), buffers[i].GetData() + BandCount, Unset);
    }
}

void YBandBufferArray::Zero()
{
    for (YAlignedBuffer& buffer : buffers)
        std::fill(buffer.GetData(), buffer.GetData() + BandCount, 0.0f);
}
