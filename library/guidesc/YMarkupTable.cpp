/*
 * Measures, lays out and paints table rows whose cells stand side by side. AssignCellWidths serves
 * fixed and autosize cells first, shares the rest among percentage cells and stores the results in
 * assignedWidth. Since that field holds the result for one particular width, the row's Layout,
 * Measure and Paint each assign the widths again before they use it. A cell takes its inset off
 * the space, lets YMarkupTextBase handle the contents and adds the inset back. Layout has to come
 * before Paint, because vertical alignment reads the height that Layout stored.
 */
#include "guidesc/YMarkupTable.h"

#include "core/YSaturate.h"
#include "graphics/YDrawer.h"

#include <algorithm>
#include <climits>

namespace
{
// The width a percentage cell needs of its row to show `need` pixels.
int32_t RowNeed(int32_t percent, int32_t need)
{
    // Rounds up so that the share is not a pixel short: 10 pixels at 30 percent need (30 + 1000 -
    // 1) / 30 = 34, whereas 33 would yield only 9. The percentage must be above 0, which the
    // callers check.
    return int32_t((int64_t(percent) + int64_t(need) * 100 - 1) / percent);
}

// A size with the inset on both sides, held within int32_t: nested tables of huge widths
// add one inset after another.
int32_t WithInsets(int64_t inner, int32_t inset)
{
    return SaturateInt32(inner + 2 * int64_t(inset));
}

// The rectangle inside the inset, its edges held within int32_t as above.
YRect InsideInset(const YRect& rect, int32_t inset)
{
    return YRect{SaturateInt32(int64_t(rect.left) + inset), SaturateInt32(int64_t(rect.top) + inset),
                 SaturateInt32(int64_t(rect.right) - inset), SaturateInt32(int64_t(rect.bottom) - inset)};
}
} // namespace

std::unique_ptr<YMarkupElement> YMarkupTableCell::Clone() const
{
    return std::unique_ptr<YMarkupElement>(new YMarkupTableCell(*this));
}

int32_t YMarkupTableCell::GetInset(YMarkupContext& context) const
{
    // The two parts are scaled separately, so the border's part equals the thickness that Paint
    // passes to PaintBackground.
    return context.drawer->ScaleX(padding) + context.drawer->ScaleX(border);
}

int32_t YMarkupTableCell::Layout(YMarkupContext& context, int32_t cellWidth, int32_t maxHeight)
{
    const int32_t inset = GetInset(context);
    const int32_t inner = std::max(0, maxHeight - 2 * inset);
    const int32_t used = YMarkupTextBase::Layout(context, cellWidth - 2 * inset, inner);
    height = WithInsets(used, inset);
    return height;
}

int32_t YMarkupTableCell::Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth)
{
    const int32_t inset = GetInset(context);
    // INT_MAX stands for unlimited width and must pass unchanged; AssignCellWidths uses it to find
    // the natural width of an autosize cell.
    const int32_t available =
        availableWidth == INT_MAX ? INT_MAX : int32_t(std::max<int64_t>(0, int64_t(availableWidth) - 2 * inset));
    const int32_t measured = YMarkupTextBase::Measure(context, available, outWidth);
    outWidth = WithInsets(outWidth, inset);
    return WithInsets(measured, inset);
}

// A percentage width does not count here, since it has a meaning only within the row; the row
// converts it with RowNeed.
int32_t YMarkupTableCell::GetMinWidth(YMarkupContext& context)
{
    int32_t least = YMarkupTextBase::GetMinWidth(context);
    if (width.kind == YMarkupSize::Metric)
        least = std::max(least, context.drawer->GetMetric(width.metric));
    else if (width.kind == YMarkupSize::Pixels)
        least = std::max(least, context.drawer->ScaleX(width.value));
    return WithInsets(least, GetInset(context));
}

int32_t YMarkupTableCell::GetMinHeight(YMarkupContext& context)
{
    return WithInsets(YMarkupTextBase::GetMinHeight(context), GetInset(context));
}

void YMarkupTableCell::Paint(YMarkupContext& context, const YRect& rect, bool inverted)
{
    const bool contents = PaintBackground(context, rect, inverted, context.drawer->ScaleX(border), borderAlpha);
    const int32_t inset = GetInset(context);
    YRect inner = InsideInset(rect, inset);
    // One less than the height of the contents, because edges are inclusive. A height of 30 with
    // an inset of 2 gives t = 25, and an inner bottom of 97 then puts the first row at 72, leaving
    // 26 rows.
    const int64_t t = int64_t(height) - 2 * int64_t(inset) - 1;
    // The top edge is only ever moved down, so contents taller than the cell start at the inset
    // instead of above it.
    if (valign == 2)
        inner.top = std::max(inner.top, SaturateInt32(inner.bottom - t));
    else if (valign == 1)
    {
        const int32_t middle = SaturateInt32((int64_t(rect.top) + rect.bottom - t + 1) / 2);
        if (inner.top < middle)
            inner.top = middle;
    }
    PaintElements(context, inner, contents);
}

// Written out because the cells are owned through unique_ptr and have to be cloned; a new field of
// the row must be added to this list to be copied.
YMarkupTableRow::YMarkupTableRow(const YMarkupTableRow& other)
    : YMarkupElement(other), rowHeight(other.rowHeight), padding(other.padding), border(other.border),
      borderAlpha(other.borderAlpha), cellSpaces(other.cellSpaces)
{
    // The cast holds because the cell's Clone creates a YMarkupTableCell.
    for (const auto& cell : other.cells)
        cells.emplace_back(static_cast<YMarkupTableCell*>(cell->Clone().release()));
}

std::unique_ptr<YMarkupElement> YMarkupTableRow::Clone() const
{
    return std::unique_ptr<YMarkupElement>(new YMarkupTableRow(*this));
}

YMarkupTableCell& YMarkupTableRow::AddCell()
{
    cells.push_back(std::make_unique<YMarkupTableCell>());
    return *cells.back();
}

int32_t YMarkupTableRow::GetInset(YMarkupContext& context) const
{
    return context.drawer->ScaleX(padding) + context.drawer->ScaleX(border);
}

// Runs over the cells three times: fixed widths and percentages are summed, cells with a
// percentage of 0 get their share, then percentages become pixels. The returned total leaves out
// the gaps and the row's own inset, which callers add.
int32_t YMarkupTableRow::AssignCellWidths(YMarkupContext& context, int32_t availableWidth)
{
    YDrawer& drawer = *context.drawer;
    int64_t fixed = 0;
    int32_t percentTotal = 0;
    int32_t open = 0;
    for (auto& cell : cells)
    {
        const int32_t inset = cell->GetInset(context);
        // Tested first, so autosize overrides any width attribute.
        if (cell->autosize)
        {
            int32_t measured = 0;
            cell->Measure(context, INT_MAX, measured);
            cell->assignedWidth = WithInsets(measured, inset);
            fixed += cell->assignedWidth;
        }
        else if (cell->IsPercent())
        {
            percentTotal += cell->width.value;
            open += cell->width.value == 0;
        }
        else
        {
            const int32_t base = cell->width.kind == YMarkupSize::Metric ? drawer.GetMetric(cell->width.metric)
                                                                         : drawer.ScaleX(cell->width.value);
            cell->assignedWidth = WithInsets(base, inset);
            fixed += cell->assignedWidth;
        }
    }
    int32_t remainder = 100 - percentTotal;
    for (auto& cell : cells)
        if (open > 0 && cell->IsPercent() && !cell->autosize && cell->width.value == 0)
        {
            // Dividing by the cells still open spreads the rounding: three open cells get 100 / 3
            // = 33, 67 / 2 = 33 and 34. The share is stored as the cell's width, so later calls
            // treat it like a percentage from the text.
            cell->width.value = remainder / open;
            remainder -= cell->width.value;
            --open;
        }
    // What is left for the percentage cells; none when the fixed cells take it all.
    const int64_t base = std::max<int64_t>(0, int64_t(availableWidth) - 2 * GetInset(context) - fixed - Gaps());
    // With 300 pixels, no row inset, 60 fixed pixels and two gaps of 5, the base is 230 and a 50
    // percent cell gets 115.
    for (auto& cell : cells)
        if (cell->IsPercent() && !cell->autosize)
            cell->assignedWidth = int32_t(std::clamp<int64_t>(cell->width.value * base / 100, 0, INT_MAX));
    return int32_t(std::clamp<int64_t>(fixed, 0, INT_MAX));
}

int32_t YMarkupTableRow::Layout(YMarkupContext& context, int32_t width, int32_t maxHeight)
{
    AssignCellWidths(context, width);
    const int32_t inset = GetInset(context);
    int32_t tallest = 0;
    for (auto& cell : cells)
        tallest = std::max(tallest, cell->Layout(context, cell->assignedWidth, maxHeight - 2 * inset));
    height = WithInsets(tallest, inset);
    // The row height is a minimum, and taller cells win. A percentage refers to maxHeight, which
    // Measure does not receive, so Measure leaves percentage heights out.
    if (rowHeight.IsSet())
    {
        int32_t wanted = 0;
        if (rowHeight.kind == YMarkupSize::Metric)
            wanted = std::min(maxHeight, context.drawer->GetMetric(rowHeight.metric));
        else if (rowHeight.kind == YMarkupSize::Percent)
            wanted = int32_t(int64_t(rowHeight.value) * maxHeight / 100);
        else
            wanted = std::min(maxHeight, context.drawer->ScaleY(rowHeight.value));
        height = std::max(height, wanted);
    }
    return height;
}

int32_t YMarkupTableRow::Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth)
{
    if (rowHeight.IsSet() && rowHeight.kind != YMarkupSize::Percent)
    {
        outWidth = GetMinWidth(context);
        return rowHeight.kind == YMarkupSize::Metric ? context.drawer->GetMetric(rowHeight.metric)
                                                     : context.drawer->ScaleY(rowHeight.value);
    }
    const int32_t inset = GetInset(context);
    int64_t out = Gaps() + 2 * inset;
    AssignCellWidths(context, availableWidth);
    int32_t tallest = 0;
    int32_t need = 0;
    for (auto& cell : cells)
    {
        int32_t measured = 0;
        tallest = std::max(tallest, cell->Measure(context, cell->assignedWidth, measured));
        // Fixed cells add up, but each percentage cell asks for a total of its own, and the
        // largest satisfies them all: 50 pixels at 25 percent need 200, 60 pixels at 75 percent
        // need 80, so 200 is used.
        if (!cell->IsPercent() || cell->autosize)
            out += cell->assignedWidth;
        else if (cell->width.value > 0)
            need = std::max(need, RowNeed(cell->width.value, measured));
    }
    outWidth = int32_t(std::clamp<int64_t>(out + need, 0, INT_MAX));
    return WithInsets(tallest, inset);
}

int32_t YMarkupTableRow::GetMinWidth(YMarkupContext& context)
{
    // A width of 0 is enough, as only the fixed total and the resolved percentages are used here.
    const int32_t fixed = AssignCellWidths(context, 0);
    int32_t need = 0;
    for (auto& cell : cells)
        if (cell->IsPercent() && !cell->autosize && cell->width.value > 0)
            need = std::max(need, RowNeed(cell->width.value, cell->GetMinWidth(context)));
    return WithInsets(int64_t(fixed) + need + Gaps(), GetInset(context));
}

int32_t YMarkupTableRow::GetMinHeight(YMarkupContext& context)
{
    if (rowHeight.IsSet() && rowHeight.kind != YMarkupSize::Percent)
        return rowHeight.kind == YMarkupSize::Metric ? context.drawer->GetMetric(rowHeight.metric)
                                                     : context.drawer->ScaleY(rowHeight.value);
    int32_t tallest = 0;
    for (auto& cell : cells)
        tallest = std::max(tallest, cell->GetMinHeight(context));
    return WithInsets(tallest, GetInset(context));
}

void YMarkupTableRow::Paint(YMarkupContext& context, const YRect& rect, bool inverted)
{
    const bool contents = PaintBackground(context, rect, inverted, context.drawer->ScaleX(border), borderAlpha);
    const int32_t inset = GetInset(context);
    const YRect inner = InsideInset(rect, inset);
    // Measuring may have left widths for another space in the cells, so they are assigned for the
    // rectangle actually painted.
    AssignCellWidths(context, rect.right - rect.left + 1);
    // Summed in 64 bits, since several huge cells together can exceed int32_t; each edge is
    // limited when it is passed on.
    int64_t x = inner.left;
    for (auto& cell : cells)
    {
        cell->Paint(context,
                    YRect{SaturateInt32(x), inner.top, SaturateInt32(x + cell->assignedWidth - 1), inner.bottom},
                    contents);
        x += int64_t(cell->assignedWidth) + cellSpaces;
    }
}

bool YMarkupTableRow::CanWrap() const
{
    // A row without cells cannot wrap.
    return std::any_of(cells.begin(), cells.end(), [](const auto& cell) { return cell->CanWrap(); });
}
