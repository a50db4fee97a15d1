/*
 * Feeds the key's characters one by one, accents folded, into the hash steps; ordering is left to
 * CompareNoCase, whose folding has to match.
 */
#include "core/YStringMap.h"

#include "core/YAccentFolding.h"
#include "core/YHashedString.h"
#include "core/YStringCompare.h"

uint32_t YStringMapKeys::Hash(const YTextView& key)
{
    uint32_t h = 0;
    for (int32_t i = 0; i < key.Length; ++i)
        h = YHashedString::HashStep(h, FoldAccentedChar(key[i]));
    return YHashedString::HashFinish(h);
}

int32_t YStringMapKeys::Compare(const YTextView& a, const YTextView& b)
{
    return CompareNoCase(a, b);
}
