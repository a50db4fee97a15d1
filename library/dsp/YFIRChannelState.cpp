#include "dsp/YFIRChannelState.h"

#include <cstring>

void YFIRChannelState::Reset()
{
    ResetPending = true;
    Input.Clear();
    Output.Clear();
    if (Overlap.GetCount() > 0)
        std::memset(Overlap.GetData(), 0, size_t(Overlap.GetCount()) * sizeof(float));
}

void YFIRChannelState::Reserve(int32_t blockLength, int32_t maxCount)
{
    if (Overlap.GetCount() < blockLength)
        Overlap.Resize(blockLength);
    // The input keeps less than one block between calls; the output holds the primed
    // block, what a call's complete blocks add, and less than one block more.
    Input.Reserve(blockLength + maxCount);
    Output.Reserve(2 * blockLength + maxCount);
}
