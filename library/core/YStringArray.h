#pragma once

#include "core/YArray.h"
#include "core/YString.h"

// The growable array of texts: no inline room, capacities 1, 2, 4, 8, ... Texts are
// moved as raw bytes, so shifting and growing never touch reference counts. RemoveAt's
// keep flag says that the caller has moved the text out.
class YStringArray : public YArray<YString, 0, YHeapKind::Plain>
{
public:
    using YArray::YArray;
};
