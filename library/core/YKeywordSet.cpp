#include "core/YKeywordSet.h"

#include "core/YStringCompare.h"

namespace
{
uint32_t HomeSlot(const char* name, int32_t prefixLength, int32_t count)
{
    const int32_t length = static_cast<int32_t>(std::strlen(name));
    return YKeywordSetBase::Hash(length, prefixLength, [name](int32_t i) { return static_cast<uint8_t>(name[i]); }) %
           static_cast<uint32_t>(count);
}

void ComputeHomes(const char* const* names, int32_t count, int32_t prefixLength, int32_t* home)
{
    for (int32_t i = 0; i < count; ++i)
        home[i] = static_cast<int32_t>(HomeSlot(names[i], prefixLength, count));
}
}

int32_t YKeywordSetBase::Build(const char* const* names, int32_t count, int32_t* slot, int32_t* next, int32_t* home)
{
    int32_t longestName = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t length = static_cast<int32_t>(std::strlen(names[i]));
        longestName = length > longestName ? length : longestName;
    }

    // Choose the shortest prefix whose chains are at most two long; failing that, the one
    // with the least cost (empty slots times the longest chain, plus a quarter of the length).
    int32_t prefixLength = 1;
    if (longestName == 0)
        ComputeHomes(names, count, 1, home);
    else
    {
        int64_t best = 2147483647;
        int32_t candidate = 1;
        bool chosen = false;
        for (int32_t g = 1; g <= longestName && !chosen; ++g)
        {
            ComputeHomes(names, count, g, home);
            for (int32_t s = 0; s < count; ++s)
                slot[s] = 0; // used as the per-slot count here
            for (int32_t i = 0; i < count; ++i)
                ++slot[home[i]];
            int64_t longest = 0, occupied = 0;
            for (int32_t s = 0; s < count; ++s)
            {
                longest = slot[s] > longest ? slot[s] : longest;
                occupied += slot[s] > 1 ? slot[s] : 1;
            }
            const int64_t cost = (occupied - count) * longest;
            if (cost + g < best)
            {
                if (longest <= 2)
                {
                    prefixLength = g;
                    chosen = true;
                }
                else
                {
                    best = cost + g / 4;
                    candidate = g;
                }
            }
        }
        if (!chosen)
        {
            prefixLength = candidate;
            ComputeHomes(names, count, prefixLength, home);
        }
    }

    // First pass: every name whose home slot is free takes it. Second pass: the others go
    // into the free slots in order, each linked right behind its home slot.
    for (int32_t s = 0; s < count; ++s)
    {
        slot[s] = -1;
        next[s] = count;
    }
    for (int32_t i = 0; i < count; ++i)
        if (slot[home[i]] < 0)
        {
            slot[home[i]] = i;
            home[i] = -1 - home[i]; // placed
        }
    int32_t cursor = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (home[i] < 0)
            continue;
        while (slot[cursor] >= 0)
            ++cursor;
        next[cursor] = next[home[i]];
        next[home[i]] = cursor;
        slot[cursor] = i;
        ++cursor;
    }
    return prefixLength;
}

int32_t YKeywordSetBase::IndexOf(const YString& text, const char* const* names, int32_t count, int32_t prefixLength,
                                 const int32_t* slot, const int32_t* next)
{
    const YTextView view = text.View();
    if (view.Length == 0) // no entry answers to an empty text, not even an unnamed one
        return -1;
    int32_t s = static_cast<int32_t>(Hash(view.Length, prefixLength, [&view](int32_t i) { return uint32_t(view[i]); }) %
                                     static_cast<uint32_t>(count));
    for (;;)
    {
        const int32_t index = slot[s];
        if (CompareNoCase(YTextView(names[index]), view) == 0)
            return index;
        s = next[s];
        if (s == count)
            return -1;
    }
}
