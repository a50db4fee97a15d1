/*
 * Counts elements and attributes as a reader makes them and throws a YErrorStream exception once a
 * count passes its bound. The counts only rise, so one budget serves one tree.
 */
#include "data/YDataNodeBudget.h"

#include <algorithm>

#include "core/YException.h"
#include "core/YFormat.h"

namespace
{
[[noreturn]] void ThrowBeyond(int64_t bound, const char* what)
{
    throw YException(YString(),
                     YFormat("Invalid file contents. The data holds more than {0} {1}, more than this reader takes.")
                         .ArgInt(bound)
                         .InsertArg(YString(what))
                         .GetText(),
                     YErrorStream);
}
} // namespace

void YDataNodeBudget::TakeElement()
{
    // Counted first, then compared: with a bound of 4096, the 4096th element passes and the 4097th
    // throws.
    if (++elements > bounds.elements)
        ThrowBeyond(bounds.elements, "elements");
}

void YDataNodeBudget::TakeAttribute()
{
    if (++attributes > bounds.attributes)
        ThrowBeyond(bounds.attributes, "attributes");
}

int32_t YDataNodeBudget::GetDepthLimit() const
{
    return std::min(bounds.depth, YDataNode::MaxDepth);
}
