#pragma once

#include "core/YKeywordSet.h"
#include "core/YString.h"
#include "data/YStoreContext.h"

#include <cstdint>

// The store convention for plain values of settings records: saving writes a value only
// when it differs from its default; loading reads a present key and gives the absent
// value otherwise. A loaded number that is not finite counts as absent.

// Saved when it differs from the default by 1e-10 or more.
double YStoreDouble(YStoreContext& context, const char* key, double value, double defaultValue, double absentValue);
bool YStoreBool(YStoreContext& context, const char* key, bool value, bool defaultValue, bool absentValue);
// The same with an absent key loading as the default.
inline double YStoreDouble(YStoreContext& context, const char* key, double value, double defaultValue)
{
    return YStoreDouble(context, key, value, defaultValue, defaultValue);
}
inline bool YStoreBool(YStoreContext& context, const char* key, bool value, bool defaultValue)
{
    return YStoreBool(context, key, value, defaultValue, defaultValue);
}
int32_t YStoreInt(YStoreContext& context, const char* key, int32_t value, int32_t defaultValue);
// Texts: saving writes a non-empty text (always when forced); an absent key loads as "".
YString YStoreText(YStoreContext& context, const char* key, const YString& value, bool forced = false);
// Saved always; an absent key keeps the value.
double YStoreDoubleAlways(YStoreContext& context, const char* key, double value);
bool YStoreBoolAlways(YStoreContext& context, const char* key, bool value);
int32_t YStoreIntAlways(YStoreContext& context, const char* key, int32_t value);
// The stored value of key in the context's node (loading) or in a node; null when absent.
const YVariant* YFindStoredValue(YStoreContext& context, const char* key);
const YVariant* YFindStoredValue(YDataNode& node, const char* key);
// The stored number of key; an absent or non-finite one gives the absent value.
double YReadStoredDouble(YDataNode& node, const char* key, double absentValue);

// An index saved as its name from the set (unless it is the default) and looked up without
// regard to case; an absent key gives the default, an unknown name the fallback.
template <int32_t N>
int32_t YStoreName(YStoreContext& context, const char* key, int32_t index, int32_t defaultIndex,
                   int32_t unknownIndex, const YKeywordSet<N>& names)
{
    if (context.IsLoading())
    {
        const YVariant* stored = YFindStoredValue(context, key);
        if (!stored)
            return defaultIndex;
        const int32_t found = names.IndexOf(stored->ToText());
        return found < 0 ? unknownIndex : found;
    }
    if (index != defaultIndex && index >= 0 && index < N)
        context.Node->SetAttribute(YHashedString(key), YVariant(YString(names.GetName(index))));
    return index;
}
