#pragma once

#include "core/YString.h"
#include "data/YStoreContext.h"

#include <cstdint>

// Attribute stores for settings: saving writes the value only when it differs from its
// default (doubles by 1e-10 or more); loading returns the stored value, or the default
// when the key is absent (or, for a double, not a finite number).
double StoreDoubleValue(YStoreContext& context, const char* key, double value, double defaultValue);
bool StoreBoolValue(YStoreContext& context, const char* key, bool value, bool defaultValue);
int32_t StoreIntValue(YStoreContext& context, const char* key, int32_t value, int32_t defaultValue);
// Texts: saving writes a non-empty text (always when forced).
YString StoreTextValue(YStoreContext& context, const char* key, const YString& value, bool forced = false);
