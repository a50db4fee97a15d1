#include "dsp/YSideChainFilter.h"

#include "platform/YVector.h"

void YSideChainFilter::Init(void* owner)
{
    *this = YSideChainFilter();
    Owner = owner;
}

void YSideChainFilter::Process(ChannelState&, const float* in, float* out, int32_t n, bool) const
{
    if (in != out)
        YVector::Copy(in, out, n);
}

void YSideChainFilter::Store(YStoreContext&, bool)
{
}
