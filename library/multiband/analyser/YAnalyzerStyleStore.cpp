/*
 * Stores the parts of the analyser's look that need their own format: floats, hexadecimal colours,
 * the comparison spectrum, the palette and the curve style. The scalar helpers return the loaded
 * value in a load and the given value in a save, so callers assign the result either way.
 * ResampleTo1024 brings a loaded spectrum of another length to the display size.
 */
#include "multiband/analyser/YAnalyzerStyleStore.h"

#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "graphics/YColorText.h"
#include "multiband/analyser/YAnalyzerCurveStyle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int32_t Points = 1024;

// Resamples the first n values of data to t values in place (data holds max(n, t)).
void ResampleInPlace(float* data, int32_t n, int32_t t)
{
    if (n == t || n == 0)
        return;
    // A single value has no neighbour to interpolate with.
    if (n == 1)
    {
        std::fill(data, data + t, data[0]);
        return;
    }
    // Maps index t - 1 to n - 1, so both end values are kept: shrinking 2048 to 1024 gives a ratio
    // of about 2.001, and target 1 lies just past source 2. The cap at n - 2 below keeps data[j +
    // 1] inside the source.
    const double ratio = double(n - 1) / double(t - 1);
    auto at = [&](int32_t i) {
        const double position = i * ratio;
        const int32_t j = std::min(int32_t(position), n - 2);
        return float(data[j] + (position - j) * (double(data[j + 1]) - data[j]));
    };
    // Taken now because growing overwrites data[n - 1] before the final assignment.
    const float last = data[n - 1];
    // Shrinking reads at or ahead of the index it writes, so it can run forwards.
    if (t > n)
        for (int32_t i = t - 2; i >= 1; --i) // growing: from the end, so no old value is overwritten early
            data[i] = at(i);
    else
        for (int32_t i = 1; i <= t - 2; ++i)
            data[i] = at(i);
    data[t - 1] = last;
}

} // namespace

float StoreAnalyzerFloat(YStoreContext& context, const char* key, float value, float defaultValue)
{
    if (context.IsLoading())
    {
        const YVariant* stored = YFindStoredValue(context, key);
        const float loaded = stored ? stored->ToFloat() : defaultValue;
        return std::isfinite(loaded) ? loaded : defaultValue;
    }
    // A NaN fails this comparison and is not written, so it loads as the default.
    if (std::fabs(double(value) - defaultValue) >= 1e-10)
        context.Node->SetAttribute(YHashedString(key), YVariant(value));
    return value;
}

YColor StoreAnalyzerColor(YStoreContext& context, const char* key, YColor value, YColor defaultValue, bool always)
{
    if (context.IsLoading())
    {
        const YVariant* stored = YFindStoredValue(context, key);
        return stored ? ParseColorHex(stored->ToText()) : defaultValue;
    }
    if (always || value != defaultValue)
        context.Node->SetAttribute(YHashedString(key), YVariant(ColorToHexText(value)));
    return value;
}

void ResampleTo1024(const float* source, int32_t n, float* target)
{
    n = std::max(n, 0);
    if (n > Points)
    {
        // The in-place step needs room for all n values while target holds 1024.
        std::vector<float> copy(source, source + n);
        ResampleInPlace(copy.data(), n, Points);
        std::copy(copy.begin(), copy.begin() + Points, target);
        return;
    }
    if (source != target)
        std::copy(source, source + n, target);
    ResampleInPlace(target, n, Points);
}

void StoreComparisonSpectrum(float* values, YStoreContext& context)
{
    if (context.IsSaving())
    {
        context.Node->GetValue().SetBuffer(values, Points * int64_t(sizeof(float)), false);
        return;
    }
    YMemoryStream stream;
    context.Node->WriteValueToStream(stream, true);
    const int64_t size = stream.GetSize();
    if (size < 4)
        return;
    // Drops a trailing partial float, so 4098 bytes give 1024 values, and limits this buffer to
    // 2^24 floats (64 MiB).
    const int32_t n = int32_t(std::min<int64_t>(size / 4, int64_t(1) << 24));
    std::vector<float> loaded(static_cast<size_t>(n));
    std::memcpy(loaded.data(), stream.GetData(), size_t(n) * sizeof(float));
    // Done before resampling, or one NaN would spread through the interpolation.
    for (float& v : loaded)
        if (!std::isfinite(v))
            v = 0.0f;
    ResampleTo1024(loaded.data(), n, values);
}

void StoreSonogramPalette(YColor* colors, YStoreContext& context)
{
    char key[8] = "Color0";
    for (int32_t i = 0; i < 5; ++i)
    {
        key[5] = char('0' + i);
        // The current colour doubles as the default, so a missing key leaves it as the caller set
        // it.
        colors[i] = StoreAnalyzerColor(context, key, colors[i], colors[i], true);
    }
}

void YAnalyzerCurveStyle::Store(YStoreContext& context)
{
    Fill = std::clamp(StoreAnalyzerFloat(context, "Fill", Fill, 1.0f), 0.0f, 1.0f);
    Line = std::clamp(StoreAnalyzerFloat(context, "Line", Line, 1.0f), 0.0f, 1.0f);
    LineWidth = std::clamp(YStoreInt(context, "LineWidth", LineWidth, 1), 0, 64);
    Peaks = YStoreBool(context, "Peaks", Peaks, false);
    ShowColorValues = YStoreBool(context, "ShowColorValues", ShowColorValues, false);
    ShowColorValuesFill = YStoreBool(context, "ShowColorValuesFill", ShowColorValuesFill, false);
    Color0 = StoreAnalyzerColor(context, "Color0", Color0, DefaultColor0, false);
    Color1 = StoreAnalyzerColor(context, "Color1", Color1, DefaultColor1, false);
}
