/*
 * Builds and compares keys whose hashes all come from HashStep and HashFinish, so an ASCII text
 * hashes alike at run time and at build time.
 */
#include "core/YHashedString.h"

#include "core/YStringCompare.h"

YHashedString::YHashedString(const YTextView& view)
{
    Assign(YString24(view));
}

YHashedString YHashedString::FromLiteral(const char* literal)
{
    YHashedString key;
    key.Assign(YString24::Literal(literal));
    return key;
}

int32_t YHashedString::Compare(const YHashedString& other) const
{
    // Unsigned subtraction wraps, and unequal hashes never give 0.
    if (hash != other.hash)
        return static_cast<int32_t>(hash - other.hash);
    return CompareNoCase(text.View(), other.text.View(), YCompareAll);
}

uint32_t YHashedString::HashText(const YTextView& view)
{
    uint32_t h = 0;
    for (int32_t i = 0; i < view.Length; ++i)
        h = HashStep(h, view[i]);
    return HashFinish(h);
}
