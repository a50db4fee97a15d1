#pragma once

#include "core/YPointerArray.h"

#include <cstdint>
#include <string>
#include <vector>

class YHostParameter;
class YParameterBase;

// The lookups of a host parameter table, each built on first use from the rows and
// valid until Clear (rows are only appended between two clears, and lookups made after
// an append rebuild nothing: the table clears its index before it changes).
//  - by name: the names' hashes (ASCII case folded) with the byte-wise order of the
//    names inside one hash; names match only when their bytes are equal;
//  - by parameter object;
//  - the word lists of the rows' names for the similarity search.
class YHostParameterIndex
{
public:
    using Rows = YPointerArray<YHostParameter>;

    // The row of that name, or -1.
    int32_t FindName(const Rows& rows, const std::string& name);
    // The row of the parameter, or -1.
    int32_t FindParameter(const Rows& rows, const YParameterBase* parameter);
    // The row sharing the most words with the name (the first on a tie), or -1 when
    // no row shares a word.
    int32_t FindMostSimilar(const Rows& rows, const std::string& name);
    void Clear();

private:
    struct NameEntry
    {
        uint32_t Hash;
        const char* Name;
        int32_t Row;
    };
    struct ParameterEntry
    {
        const YParameterBase* Parameter;
        int32_t Row;
    };

    std::vector<NameEntry> names;
    std::vector<ParameterEntry> parameters;
    std::vector<std::vector<std::string>> wordSets;
};
