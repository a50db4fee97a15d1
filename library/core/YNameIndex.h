#pragma once

#include "core/YString.h"

#include <cstdint>

// A fixed table of names looked up without regard to case; a name's position in the
// table is its number. The standard instance holds the icon names of GUI descriptions
// and mark-up, numbered as the style's standard icons are.
class YNameIndex
{
public:
    YNameIndex(const char* const* names, int32_t count);

    // The number of the name, or -1 when the table does not hold it.
    int32_t Find(const YString& name) const;

    // The index of the standard icon names.
    static const YNameIndex& StandardIcons();

private:
    const char* const* names;
    int32_t count;
};
