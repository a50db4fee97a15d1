#pragma once

#include "data/YDataNode.h"

// What a reader may still build of one tree from outside data: every element and every
// attribute it makes is taken from the budget, which throws once the reader's bounds are
// passed, before the tree grows any further.
class YDataNodeBudget
{
public:
    explicit YDataNodeBudget(const YDataNodeBounds& bounds) : bounds(bounds) {}

    // Throws "Invalid file contents. The data holds more than {0} elements, more than
    // this reader takes." (code 256) beyond the bound.
    void TakeElement();
    // The same for attributes.
    void TakeAttribute();
    // The deepest nesting allowed below the root.
    int32_t GetDepthLimit() const;

private:
    const YDataNodeBounds& bounds;
    int64_t elements = 0;
    int64_t attributes = 0;
};
