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

using AreaList = std::vector<std::unique_ptr<YFrequencyArea>>;

// The rows the drawn areas cover, from the lowest row to the highest top; empty when none
// is drawn.
struct RowSpan
{
    int32_t lo = INT32_MAX, hi = INT32_MIN;
    bool IsEmpty() const { return lo > hi; }
};

RowSpan DrawnRows(const AreaList& areas)
{
    RowSpan span;
    for (const auto& area : areas)
        if (Drawn(*area))
        {
            span.lo = std::min(span.lo, area->Row);
            span.hi = std::max(span.hi, int32_t(std::min<int64_t>(int64_t(area->Row) + area->Height, INT32_MAX)));
        }
    return span;
}

// Each area's row as shown: turned over within the span and moved down to its lowest row
// where the graph asks for it.
std::vector<int32_t> PlaceRows(const YFrequencyAreaGraph& graph, const RowSpan& span)
{
    const AreaList& areas = graph.Areas;
    std::vector<int32_t> placed(areas.size());
    for (size_t i = 0; i < areas.size(); ++i)
    {
        placed[i] = areas[i]->Row;
        if (graph.InvertRows)
            placed[i] = int32_t(std::clamp<int64_t>(
                int64_t(span.lo) + span.hi - (int64_t(areas[i]->Row) + areas[i]->Height), INT32_MIN, INT32_MAX));
        if (graph.MaximizeRows)
            placed[i] = int32_t(std::clamp<int64_t>(int64_t(placed[i]) - span.lo, INT32_MIN, INT32_MAX));
    }
    return placed;
}

// The pixel line of a row: row 0 on the plot's bottom (or top), rows a row's height and
// the gap apart; maximised rows share the plot's height.
class RowScale
{
public:
    RowScale(const YFrequencyAreaGraph& graph, const YGraphView& view, YDrawer& drawer, const RowSpan& span)
        : base(graph.FromTop ? view.Plot.top : view.Plot.bottom)
    {
        double rowPixels = drawer.ScaleY(graph.RowHeight);
        const int32_t gap = drawer.ScaleY(0);
        if (graph.MaximizeRows)
        {
            const double rows = double(span.hi) - span.lo;
            rowPixels = (view.Plot.bottom - (view.Plot.top + (rows - 1) * gap)) / rows;
        }
        pitch = gap + (graph.FromTop ? -rowPixels : rowPixels);
    }
    int32_t Pixel(double row) const { return base - int32_t(std::clamp(std::round(row * pitch), -1e9, 1e9)); }

private:
    int32_t base;
    double pitch = 0.0;
};

YRect AreaBar(const YFrequencyArea& area, int32_t row, const YGraphView& view, const RowScale& rows)
{
    const int32_t x1 = Column(Position(area.Min), view), x2 = Column(Position(area.Max), view);
    const int32_t y1 = rows.Pixel(row), y2 = rows.Pixel(double(row) + area.Height);
    return YRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// What every area is painted with: the label font, the standard colour and the fill's and
// outline's alpha bytes.
struct AreaLook
{
    YFont* font;
    YColor standard;
    int32_t fillAlpha, borderAlpha;
};

// The outline's and label's colour: the standard one, or black or white (against the
// fill's lightness) at the fill's alpha where the fill is at least half opaque.
YColor OutlineColour(YColor fill, const AreaLook& look)
{
    if ((fill.GetAlpha() + 1) * look.fillAlpha < 32768)
        return look.standard;
    const int32_t light = (fill.GetRed() * 19595 + fill.GetGreen() * 38469 + fill.GetBlue() * 7471) >> 23;
    const uint8_t grey = light ? 0 : 255;
    return WithAlpha(YColor::FromRGBA(grey, grey, grey), look.fillAlpha);
}

// The name centred in the bar; where its first word does not fit, one word a line over
// the bar's width and beyond.
void PaintName(YDrawer& drawer, YFont& font, const YRect& bar, const YString& name, YColor colour)
{
    const int32_t space = name.FindNoCase(YString(" "), 0);
    if (space > 0 && font.GetTextWidth(name.Mid(0, space).View()) <= bar.right - bar.left - 1)
    {
        YRect inside{bar.left + 1, bar.top + 1, bar.right - 1, bar.bottom - 1};
        drawer.AlignedTextOut(font, inside, name, CentredText, colour, Blend);
    }
    else
    {
        YString words = name;
        words.ReplaceCharacter(u' ', YString("\n"));
        YRect wide{bar.left - 999, bar.top + 1, bar.right + 999, bar.bottom - 1};
        drawer.AlignedTextOut(font, wide, words, CentredText, colour, Blend);
    }
}

void PaintArea(YDrawer& drawer, const YRect& bar, const YFrequencyArea& area, const AreaLook& look)
{
    const int32_t alpha = area.Color.GetAlpha();
    drawer.FillRectangle(bar, WithAlpha(area.Color, ((alpha + 1) * look.fillAlpha) >> 8), Blend);
    const YColor outline = OutlineColour(area.Color, look);
    drawer.Rectangle(bar, WithAlpha(outline, ((outline.GetAlpha() + 1) * look.borderAlpha) >> 8), Blend);
    if (look.font && area.Name.GetLength() != 0)
        PaintName(drawer, *look.font, bar, area.Name, outline);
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
    const AreaLook look{drawer.GetStdFont(3), drawer.GetStdColor(1), AlphaByte(Alpha), AlphaByte(BorderAlpha)};
    const RowSpan span = DrawnRows(Areas);
    if (span.IsEmpty())
        return;
    const std::vector<int32_t> placed = PlaceRows(*this, span);
    const RowScale rows(*this, view, drawer, span);
    for (size_t i = 0; i < Areas.size(); ++i)
        if (Drawn(*Areas[i]))
            PaintArea(drawer, AreaBar(*Areas[i], placed[i], view, rows), *Areas[i], look);
}
