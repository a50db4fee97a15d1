#pragma once

#include "dsp/YSmallArray.h"

// A 32-byte aligned block of samples for the vector code: pointer, capacity and count,
// nothing inline. Resize zero-fills new samples and keeps the others; Append adds copies
// of a value (history rings, delay lines). Destruction frees the block.
class YAlignedBuffer : public YSmallArray<float, 0, YHeapKind::Aligned>
{
};

// The per-channel blocks of level sources: two blocks inline; resizing gives new
// entries empty blocks and frees the blocks of removed entries.
using YAlignedBlockArray = YInlineArray2<YAlignedBuffer>;
