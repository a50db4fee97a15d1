#pragma once

#include "graphics/YColor.h"

#include <cstdint>

struct YStoreContext;

// The stored pieces of how the analyser is drawn, beside the curve styles.

// A float saved when it differs from its default by 1e-10 or more; a missing or
// non-finite stored value loads the default.
float StoreAnalyzerFloat(YStoreContext& context, const char* key, float value, float defaultValue);
// A colour as eight hexadecimal digits red, green, blue, alpha; saved when it differs
// from its default (or always); a missing key loads the default.
YColor StoreAnalyzerColor(YStoreContext& context, const char* key, YColor value, YColor defaultValue, bool always);

// The comparison spectrum (1024 values) as the node's value: 4096 bytes of little-endian
// floats. A block of another size of at least 4 bytes is read as whole floats and
// resampled to 1024 values; a shorter one leaves the values unchanged. Loaded values that
// are not finite become 0.
void StoreComparisonSpectrum(float* values, YStoreContext& context);
// The five sonogram colours, "Color0" .. "Color4": all written when saving; loading takes
// each key that is present.
void StoreSonogramPalette(YColor* colors, YStoreContext& context);
// Copies n values into the 1024-value target, resampling linearly when n is not 1024.
// source and target may be the same array only when n is 1024 or less.
void ResampleTo1024(const float* source, int32_t n, float* target);
