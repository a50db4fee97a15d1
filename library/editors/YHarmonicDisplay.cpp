#include "editors/YHarmonicDisplay.h"

#include "core/YFormat.h"
#include "graphics/YBitmapLayout.h"
#include "graphics/YBlendMode.h"
#include "graphics/YDrawer.h"
#include "graphics/YFont.h"

#include <bit>

namespace
{
constexpr int32_t HighlightAlphaFactor = 100;
constexpr int32_t LabelInset = 5;

YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(alpha));
    return colour;
}

// Black on light bars, white on dark ones, in the bar's alpha.
YColor LabelColor(YColor bar)
{
    const uint32_t luminance = (bar.GetRed() * 19595u + bar.GetGreen() * 38469u + bar.GetBlue() * 7471u) >> 16;
    return luminance >= 128 ? YColor::FromRGBA(0, 0, 0, bar.GetAlpha()) : YColor::FromRGBA(255, 255, 255, bar.GetAlpha());
}
} // namespace

YHarmonicDisplay::YHarmonicDisplay()
{
    SetValueLimits(0.0, 1.0, 0.0);
    SetLevelCount(1);
}

void YHarmonicDisplay::SetData(int32_t* count, float* values, int32_t capacity)
{
    this->count = count;
    this->capacity = capacity;
    harmonics = values;
}

bool YHarmonicDisplay::IsOctave(int32_t index) { return index >= 0 && std::has_single_bit(uint32_t(index) + 1); }

YString YHarmonicDisplay::LabelText(int32_t index)
{
    if (index == 0)
        return YString("Fundamental");
    if (!IsOctave(index))
        return YString();
    return YFormat(YString("{0+} oct")).ArgInt(std::countr_zero(uint32_t(index) + 1)).GetText();
}

YAlphaMask* YHarmonicDisplay::GetLabelMask(YDrawer& drawer, int32_t index, const YString& text)
{
    LabelMask& entry = labels[index];
    if (entry.Mask && entry.Text == text)
        return entry.Mask.get();
    YFont* font = drawer.GetStdFont(0);
    if (!font)
        return nullptr;
    auto mask = std::make_unique<YAlphaMask>();
    font->RenderToAlphaMask(text, *mask, true);
    entry.Text = text;
    entry.Mask = std::move(mask);
    return entry.Mask.get();
}

void YHarmonicDisplay::PaintBars(const YGraphView& view, YDrawer& drawer, const BarGeometry& geometry)
{
    const YRect& plot = view.Plot;
    const YColor c1 = drawer.GetStdColor(GetColorIndex());
    const YColor c4 = drawer.GetStdColor(HighlightColorIndex);
    const int32_t alpha = ((c1.GetAlpha() + 1) * BarAlphaFactor) >> 8;
    const YColor bar = WithAlpha(c1, alpha);
    YColor octave = bar;
    if (c4.GetAlpha() > 2)
    {
        const uint32_t m = (c4.GetAlpha() * 70u + 70u) >> 8;
        const auto mix = [m](uint8_t high, uint8_t low) { return uint8_t((high * m + low * (255u - m)) >> 8); };
        octave = YColor::FromRGBA(mix(c4.GetRed(), c1.GetRed()), mix(c4.GetGreen(), c1.GetGreen()),
                                  mix(c4.GetBlue(), c1.GetBlue()), uint8_t(alpha));
    }
    const YColor highlight = WithAlpha(c4, ((c4.GetAlpha() + 1) * HighlightAlphaFactor) >> 8);
    const int32_t inset = drawer.ScaleX(LabelInset);
    const int32_t n = GetCount();
    for (int32_t i = 0; i < n; ++i)
    {
        const YRect rect = GetBarRect(view, geometry, i, GetValue(i));
        if (!IsOctave(i))
        {
            drawer.FillRectangle(rect, bar, YBlendMode::AlphaBlend);
            continue;
        }
        drawer.FillRectangle(YRect{rect.left, plot.top + 1, rect.right, plot.bottom - 1}, highlight,
                             YBlendMode::AlphaBlend);
        drawer.FillRectangle(rect, octave, YBlendMode::AlphaBlend);
        if (YAlphaMask* mask = GetLabelMask(drawer, i, LabelText(i)))
            if (mask->GetWidth() > 0 && mask->GetHeight() > 0)
                drawer.StretchBltAspect(YRect{rect.left, plot.top + inset, rect.right, plot.bottom - inset}, *mask,
                                        YRect{0, 0, mask->GetWidth() - 1, mask->GetHeight() - 1}, PlaceBottom,
                                        LabelColor(octave), YBlendMode::AlphaBlend);
    }
}
