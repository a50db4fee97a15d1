#pragma once

#include "core/YString.h"

#include <cstdint>

struct YStoreContext;

// Numbered arrays in a store node: element i under the key prefix + decimal (first + i),
// "Item0", "Item1", ... An older form keeps an element as a subitem of that name whose
// attribute "value" holds the number (a missing "value" fails the load).

// Saving writes each value that differs from the default by 1e-10 or more; loading reads
// each present key (a comma counts as the decimal point) and gives absent keys, and
// values that are not finite numbers, the default.
void StoreDoubleArray(YStoreContext& context, double* values, int32_t count, const char* prefix, int32_t first,
                      double defaultValue);
// The same for int32 values: saving writes those unequal to the default.
void StoreIntArray(YStoreContext& context, int32_t* values, int32_t count, const char* prefix, int32_t first,
                   int32_t defaultValue);
// Saving writes every value; loading reads each key as a number, absent keys and values
// that are not finite giving 0.
void StoreFloatArray(YStoreContext& context, float* values, int32_t count, const char* prefix, int32_t first);
// The 32 doubles of a step sequence, with the rule of StoreFloatArray.
inline constexpr int32_t IndexedDoubleCount = 32;
void StoreIndexedDoubles(YStoreContext& context, double* values, const char* prefix, int32_t first);
