/*
 * Reads an integer style attribute and clamps it, default included, to ±1048576.
 */
#include "styles/YStyleLength.h"

#include "styles/YStyleNamedValues.h"

#include <algorithm>

int32_t ReadStyleLength(YDataNode& node, const YHashedString& key, int32_t defaultValue)
{
    return std::clamp(ReadStyleInt(node, key, defaultValue), -MaxStyleLength, MaxStyleLength);
}
