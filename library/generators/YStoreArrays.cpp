/*
 * Moves arrays between memory and a store node, one key per element. The public functions build
 * the key with Key, then either set an attribute or ask ReadNumber for the stored number.
 * ReadNumber leaves its output alone when nothing is stored, so callers put the default there
 * first. StoreEveryValue serves the two functions that save without comparing.
 */
#include "generators/YStoreArrays.h"

#include "core/YFormat.h"
#include "core/YHashedString.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"

#include <cmath>

namespace
{
YString Key(const char* prefix, int32_t index)
{
    // Key("Item", 3) gives "Item3", without padding.
    return YFormat(YString("{0}{1}")).InsertArg(YString(prefix)).ArgInt(index).GetText();
}

// The stored number of an element: the older subitem's "value", else the attribute (a
// number as it is, a text parsed); false when neither exists.
bool ReadNumber(YDataNode& node, const YString& key, double& number)
{
    if (YDataNode* item = node.FindSubItem(key))
    {
        number = item->GetRequiredAttribute(YHashedString("value")).ToDouble();
        return true;
    }
    const YHashedString hashed(key);
    if (!node.HasAttribute(hashed))
        return false;
    // GetAttribute takes no key: it refers to the attribute that HasAttribute has just found, so
    // no other lookup on the node may come between the two.
    number = node.GetAttribute().ToDouble();
    return true;
}
} // namespace

void StoreDoubleArray(YStoreContext& context, double* values, int32_t count, const char* prefix, int32_t first,
                      double defaultValue)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const YString key = Key(prefix, first + i);
        if (context.IsSaving())
        {
            if (std::fabs(values[i] - defaultValue) >= 1e-10)
                context.Node->SetAttribute(YHashedString(key), YVariant(values[i]));
            continue;
        }
        double value = defaultValue;
        ReadNumber(*context.Node, key, value);
        values[i] = std::isfinite(value) ? value : defaultValue;
    }
}

void StoreIntArray(YStoreContext& context, int32_t* values, int32_t count, const char* prefix, int32_t first,
                   int32_t defaultValue)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const YString key = Key(prefix, first + i);
        if (context.IsSaving())
        {
            if (values[i] != defaultValue)
                context.Node->SetAttribute(YHashedString(key), YVariant(values[i]));
            continue;
        }
        double value = defaultValue;
        ReadNumber(*context.Node, key, value);
        // The range is tested before the cast, because converting a double outside the int32 range
        // is undefined in C++. A stored 3.9 is cut to 3; a magnitude of 2147483647 or more gives
        // the default.
        values[i] = std::isfinite(value) && std::fabs(value) < 2147483647.0 ? int32_t(value) : defaultValue;
    }
}

namespace
{
// Every value saved; absent keys and values that are not finite load as 0.
template <typename T>
void StoreEveryValue(YStoreContext& context, T* values, int32_t count, const char* prefix, int32_t first)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const YString key = Key(prefix, first + i);
        if (context.IsSaving())
        {
            context.Node->SetAttribute(YHashedString(key), YVariant(values[i]));
            continue;
        }
        double value = 0.0;
        ReadNumber(*context.Node, key, value);
        // Zero serves as the default for absent keys as well, through the initial value handed to
        // ReadNumber.
        values[i] = std::isfinite(value) ? T(value) : T(0);
    }
}
} // namespace

void StoreFloatArray(YStoreContext& context, float* values, int32_t count, const char* prefix, int32_t first)
{
    StoreEveryValue(context, values, count, prefix, first);
}

void StoreIndexedDoubles(YStoreContext& context, double* values, const char* prefix, int32_t first)
{
    StoreEveryValue(context, values, IndexedDoubleCount, prefix, first);
}
