#include "dsp/YFrequencyAreaGraph.h"

#include "core/YScopedLock.h"
#include "data/YStoreContext.h"
#include "data/YStoreValues.h"
#include "graphics/YBlendMode.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "graphics/YFont.h"
#include "graphics/YTextFlags.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr YBlendMode Blend = YBlendMode::AlphaBlend;
constexpr YTextFlags CentredText = 9; // centred both ways, several lines

double Position(double value)
{
    const double p = (value - YFrequencyArea::MinimumValue) / (YFrequencyArea::MaximumValue - YFrequencyArea::MinimumValue);
    return std::isnan(p) ? 0.0 : p;
}

// A pixel column of a position on the view, kept where the arithmetic cannot overflow.
int32_t Column(double position, const YGraphView& view)
{
    const double span = view.EndX - view.StartX;
    const double x = span != 0.0 ? (position - view.StartX) * (view.Plot.right - view.Plot.left) / span : 0.0;
    return int32_t(std::clamp(x + view.Plot.left, -1e9, 1e9));
}

YColor WithAlpha(YColor colour, int32_t alpha)
{
    colour.SetAlpha(uint8_t(std::clamp(alpha, 0, 255)));
    return colour;
}

// An opacity of 0..1 as a byte; not a number counts as 0.
int32_t AlphaByte(double opacity)
{
    return std::isnan(opacity) ? 0 : int32_t(std::clamp(opacity, 0.0, 1.0) * 255);
}

bool Drawn(const YFrequencyArea& area)
{
    return area.IsEnabled() && area.Height > 0;
}
} // namespace

void YFrequencyAreaGraph::Store(YStoreContext& context)
{
    YScopedLock hold(Lock);
    const YString item("Item");
    if (context.IsSaving())
        for (const auto& area : Areas)
        {
            YStoreContext nested = context.Nested(context.Node->AddSubItem(item));
            area->Store(nested);
        }
    else
    {
        Areas.clear();
        YDataNode::NamedIterator items;
        items.Begin(context.Node, item);
        while (items.Next())
        {
            auto area = std::make_unique<YFrequencyArea>();
            YStoreContext nested = context.Nested(items.GetCurrent());
            area->Store(nested);
            Areas.push_back(std::move(area));
        }
    }
    RowHeight = YStoreInt(context, "RowHeight", RowHeight, 20);
    FromTop = YStoreBool(context, "FromTop", FromTop, false);
    InvertRows = YStoreBool(context, "InvertRows", InvertRows, false);
    MaximizeRows = YStoreBool(context, "MaximizeRows", MaximizeRows, false);
    Alpha = YStoreDouble(context, "Alpha", Alpha, 0.5);
    BorderAlpha = YStoreDouble(context, "BorderAlpha", BorderAlpha, 1.0);
}

void YFrequencyAreaGraph::Paint(const YGraphView& view, YDrawer& drawer)
{
    YScopedLock hold(Lock);
    if (Areas.empty())
        return;
    YDrawerClipGuard clip(drawer, view.Plot, true);
    if (clip.IsEmpty())
        return;
    YFont* font = drawer.GetStdFont(3);
    const YColor standard = drawer.GetStdColor(1);
    const int32_t fillAlpha = AlphaByte(Alpha), borderAlpha = AlphaByte(BorderAlpha);
    double rowPixels = drawer.ScaleY(RowHeight);
    const int32_t gap = drawer.ScaleY(0);
    std::vector<int32_t> placed(Areas.size());
    int32_t lo = INT32_MAX, hi = INT32_MIN;
    for (size_t i = 0; i < Areas.size(); ++i)
    {
        placed[i] = Areas[i]->Row;
        if (Drawn(*Areas[i]))
        {
            lo = std::min(lo, Areas[i]->Row);
            hi = std::max(hi, int32_t(std::min<int64_t>(int64_t(Areas[i]->Row) + Areas[i]->Height, INT32_MAX)));
        }
    }
    if (lo > hi)
        return;
    for (size_t i = 0; i < Areas.size(); ++i)
    {
        if (InvertRows)
            placed[i] = int32_t(std::clamp<int64_t>(int64_t(lo) + hi - (int64_t(Areas[i]->Row) + Areas[i]->Height),
                                                    INT32_MIN, INT32_MAX));
        if (MaximizeRows)
            placed[i] = int32_t(std::clamp<int64_t>(int64_t(placed[i]) - lo, INT32_MIN, INT32_MAX));
    }
    if (MaximizeRows)
    {
        const double rows = double(hi) - lo;
        rowPixels = (view.Plot.bottom - (view.Plot.top + (rows - 1) * gap)) / rows;
    }
    const int32_t base = FromTop ? view.Plot.top : view.Plot.bottom;
    const double pitch = gap + (FromTop ? -rowPixels : rowPixels);
    const auto rowPixel = [&](double row) { return base - int32_t(std::clamp(std::round(row * pitch), -1e9, 1e9)); };
    for (size_t i = 0; i < Areas.size(); ++i)
    {
        const YFrequencyArea& area = *Areas[i];
        if (!Drawn(area))
            continue;
        const int32_t x1 = Column(Position(area.Min), view), x2 = Column(Position(area.Max), view);
        const int32_t y1 = rowPixel(placed[i]), y2 = rowPixel(double(placed[i]) + area.Height);
        const YRect bar{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        const int32_t alpha = area.Color.GetAlpha();
        drawer.FillRectangle(bar, WithAlpha(area.Color, ((alpha + 1) * fillAlpha) >> 8), Blend);
        YColor outline = standard;
        int32_t outlineAlpha = standard.GetAlpha();
        if ((alpha + 1) * fillAlpha >= 32768)
        {
            const YColor c = area.Color;
            const int32_t light = (c.GetRed() * 19595 + c.GetGreen() * 38469 + c.GetBlue() * 7471) >> 23;
            const uint8_t grey = light ? 0 : 255;
            outline = YColor::FromRGBA(grey, grey, grey);
            outlineAlpha = fillAlpha;
        }
        drawer.Rectangle(bar, WithAlpha(outline, ((outlineAlpha + 1) * borderAlpha) >> 8), Blend);
        if (!font || area.Name.GetLength() == 0)
            continue;
        const YColor text = WithAlpha(outline, outlineAlpha);
        const int32_t space = area.Name.FindNoCase(YString(" "), 0);
        if (space > 0 && font->GetTextWidth(area.Name.Mid(0, space).View()) <= bar.right - bar.left - 1)
        {
            YRect inside{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1};
            drawer.AlignedTextOut(*font, inside, area.Name, CentredText, text, Blend);
        }
        else
        {
            YString words = area.Name;
            words.ReplaceCharacter(u' ', YString("\n"));
            YRect wide{bar.left - 999, bar.top + 1, bar.right + 999, bar.bottom - 1};
            drawer.AlignedTextOut(*font, wide, words, CentredText, text, Blend);
        }
    }
}
