#pragma once

#include "core/YArray.h"

#include <cstdint>

// A list of integers read from a text (YString::SplitIntegers): 32 inline, a 32-byte
// aligned heap block beyond.
class YIntegerList : public YArray<int32_t, 32, YHeapKind::Aligned>
{
};
