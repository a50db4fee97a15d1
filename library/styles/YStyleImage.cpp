#include "styles/YStyleImage.h"

#include "core/YFormat.h"
#include "data/YDataNode.h"
#include "data/YResourceLibrary.h"
#include "data/YZlibStream.h"
#include "styles/YStyleElementContext.h"
#include "styles/YStyleNamedValues.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double Tolerance = 1e-10;

bool IsSignificant(double value)
{
    return std::fabs(value) >= Tolerance;
}

// v := k * (v - 127) / 255 + b per colour channel inside the clip, clamped; the factors
// are the truncated single-precision products of the style's contrast and brightness.
void AdjustContrastBrightness(YBitmap& bitmap, float contrast, float brightness)
{
    YColor* pixels = bitmap.GetPixels();
    if (!pixels)
        return;
    const float contrastProduct = contrast * 255.0f;
    const float brightnessProduct = brightness * 255.0f;
    const auto truncated = [](float value) {
        return std::isfinite(value) ? int64_t(std::clamp(value, -1e9f, 1e9f)) : int64_t(0);
    };
    const int64_t k = truncated(contrastProduct);
    const int64_t b = truncated(brightnessProduct) + 127;
    const auto adjust = [&](int64_t v) { return uint8_t(std::clamp<int64_t>(k * (v - 127) / 255 + b, 0, 255)); };
    const YRect& clip = bitmap.GetClip();
    for (int32_t y = clip.top; y <= clip.bottom; ++y)
        for (int32_t x = clip.left; x <= clip.right; ++x)
        {
            YColor& p = pixels[size_t(y) * size_t(bitmap.GetWidth()) + size_t(x)];
            p = YColor::FromRGBA(adjust(p.GetRed()), adjust(p.GetGreen()), adjust(p.GetBlue()), p.GetAlpha());
        }
}

// The alpha plane stored beside a film strip as its own zlib stream.
void ReadFrameAlpha(YBitmap& bitmap, YResourceLibrary* library, const YString& name)
{
    if (!library)
        throw YException(YString(), YFormat("Cannot find requested resource ({0}).").InsertArg(name), 0);
    YResourceItem& item = library->GetResource(name);
    YZlibStream inflater;
    inflater.Open(item.OpenStream(), false, 100);
    bitmap.ReadFrameAlphaPlane(bitmap.GetWidth(), inflater);
    inflater.Close();
}
} // namespace

YStyleImage::YStyleImage(const YStyleImage& source) : layout(source.layout), bitmap(source.bitmap)
{
    cache.reserve(source.cache.size());
    for (const CachedCopy& copy : source.cache)
        cache.push_back({copy.key, std::make_unique<YBitmap>(*copy.bitmap)});
}

void YStyleImage::Load(YDataNode& node, const YStyleElementContext& style, const YStyleImageLayout& stateLayout)
{
    layout.Load(node, stateLayout);
    // Never chosen for a rectangle too small for its corners.
    if (layout.minw <= 2 * layout.hcorner)
        layout.minw = 2 * layout.hcorner + 1;
    if (layout.minh <= 2 * layout.vcorner)
        layout.minh = 2 * layout.vcorner + 1;

    const YString id = node.GetRequiredAttribute("id").ToText();
    style.loadBitmap(bitmap, id);

    switch (ReadStyleInt(node, "knobcompression", 0))
    {
    case 1:
        bitmap.UndoFrameDeltas(bitmap.GetWidth());
        break;
    case 2:
        ReadFrameAlpha(bitmap, style.library, id + YString("alpha"));
        break;
    default:
        break;
    }

    if (style.invertColors)
        bitmap.InvertValue();

    bool changed = false;
    const float contrast = ReadStyleFloat(node, "changecontrast", 1.0f);
    const float brightness = ReadStyleFloat(node, "changebrightness", 0.0f);
    if ((IsSignificant(contrast - 1.0) || IsSignificant(brightness)) && !bitmap.IsIndexed())
    {
        AdjustContrastBrightness(bitmap, contrast, brightness);
        changed = true;
    }

    const float saturation = ReadStyleFloat(node, "changesaturation", 0.0f);
    const float factor = ReadStyleFloat(node, "multiplysaturation", 1.0f);
    if (IsSignificant(saturation) || IsSignificant(factor - 1.0))
        bitmap.AdjustSaturation(std::isfinite(saturation) ? int32_t(std::clamp(saturation, -1e9f, 1e9f)) : 0, factor);

    const YStyleColorization& record = layout.colorization;
    for (int32_t i = 0; i < YStyleColorization::MainColourCount; ++i)
        if (record.mainAmounts[i] != 0)
        {
            bitmap.Colorize(record.MakeBitmapSettings(style.mainColours[i], record.mainAmounts[i],
                                                      record.mainSaturation != 0));
            changed = true;
        }
    if (changed)
        bitmap.SetChanged(true);
}

const YBitmap& YStyleImage::GetColorizedCopy(YColor colorize, const YStyleColorization& record)
{
    const auto found =
        std::find_if(cache.begin(), cache.end(), [&](const CachedCopy& copy) { return copy.key.value == colorize.value; });
    if (found != cache.end())
    {
        std::rotate(cache.begin(), found, found + 1);
        return *cache.front().bitmap;
    }
    if (cache.size() >= size_t(MaxCachedCopies - 1))
        cache.resize(size_t(MaxCachedCopies - 1));
    auto copy = std::make_unique<YBitmap>();
    copy->Assign(bitmap);
    copy->Colorize(record.MakeBitmapSettings(colorize, record.changeColorByColorize, record.controlSaturation != 0));
    cache.insert(cache.begin(), CachedCopy{colorize, std::move(copy)});
    return *cache.front().bitmap;
}

void YStyleImage::Rotate90()
{
    bitmap.RotateClockwise();
    cache.clear();
    std::swap(layout.minw, layout.minh);
    std::swap(layout.hcorner, layout.vcorner);
}
