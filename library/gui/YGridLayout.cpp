/*
 * Sizes and places controls in a table by gathering widths and ratios per column, settling the
 * spans, sharing out the free space and then setting the rectangles. The cells lie in one array,
 * row after row, so its length must stay the row count times the column count; loading and adding
 * rows both keep this. ComputeExtent and Arrange share that sequence, but keep their column values
 * in a local Columns object. The row heights and plastic-only flags stay in the rows between
 * passes, and Arrange starts from those an earlier pass left there. Row measuring ignores controls
 * that span several rows.
 */
#include "gui/YGridLayout.h"

#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"

#include <algorithm>
#include <memory>

// Widths, ratios and whether a child covers (arrange) or starts in (extent) each column.
struct YGridLayout::Columns
{
    // The three arrays get one zeroed entry per column, so column indexes below count are valid in
    // all of them.
    explicit Columns(int32_t count)
    {
        width.AddCopies(count, 0);
        ratio.AddCopies(count, 0);
        used.AddCopies(count, 0);
    }
    // Counting the ones works because the passes write only 0 or 1 into used.
    int32_t CountUsed() const { return int32_t(std::count(used.begin(), used.end(), uint8_t(1))); }
    // Arrange: a spanning child of no ratio widens the span to its need, spread evenly
    // (or shared by the ratios when some column stretches); one with a ratio lends it to
    // the span's column of the largest ratio when that is smaller.
    void FitSpanForArrange(int32_t first, int32_t count, int64_t need, int64_t childRatio);
    // The extent: the span's stretching columns share the need when the columns up to the
    // first of them are narrower; without one, an empty span puts the need into its first
    // column (with the child's ratio) and a narrower one grows to it.
    void FitSpanForExtent(int32_t first, int32_t count, int64_t need, int64_t childRatio);
    // The stretching columns of the span take what its fixed ones leave of the need, by
    // their ratios, and no less than their widths.
    void ShareAmongStretching(int32_t first, int32_t count, int64_t need);
    // The stretching columns share what the fixed ones and the gaps leave of the width.
    void ShareAreaWidth(int64_t areaWidth, int64_t columnGap);
    // Stretching columns keep the proportions of their ratios at the least width that
    // gives each its own width.
    void KeepRatioProportions();

    // Column widths are summed in 64 bits; gaps are not part of them.
    YArray<int64_t, 32> width;
    // A ratio of 0 marks a fixed column; a larger one makes the column stretch.
    YArray<int64_t, 32> ratio;
    YArray<uint8_t, 32> used;
};

namespace
{
// A span of 0 becomes 1 and 5000 becomes 1024, so the result also fits the signed 16-bit half in
// which a child's span is stored.
int32_t HoldSpan(int32_t span)
{
    return std::clamp(span, 1, YGridLayout::MaxSpan);
}

// The width a fixed child asks of its column: its width (collapsed: at least the collapsed
// width) and borders.
int64_t GetShownWidth(const YControl& child)
{
    return (child.IsCollapsed() ? std::max(child.GetWidth(), child.GetCollapsedWidth()) : child.GetWidth()) +
           2 * int64_t(child.GetEffectiveBorderX());
}
} // namespace

void YGridLayout::Columns::FitSpanForArrange(int32_t first, int32_t count, int64_t need, int64_t childRatio)
{
    int64_t sumWidth = 0, maxRatio = 0;
    int32_t largestRatioColumn = first;
    for (int32_t j = first; j < first + count; ++j)
    {
        sumWidth += width[j];
        // The strict comparison picks the leftmost of equal ratios; when no column stretches, the
        // first column of the span stays chosen.
        if (ratio[j] > maxRatio)
        {
            maxRatio = ratio[j];
            largestRatioColumn = j;
        }
    }
    if (childRatio == 0 && need > sumWidth)
    {
        if (maxRatio == 0)
        {
            const int64_t extra = need - sumWidth, share = extra / count;
            // The first column also takes the remainder of the division, so the span meets the
            // need exactly: 11 extra over 3 columns gives a share of 3, and the columns gain 5, 3
            // and 3.
            width[first] += extra - (count - 1) * share;
            for (int32_t j = first + 1; j < first + count; ++j)
                width[j] += share;
        }
        else
            ShareAmongStretching(first, count, need);
    }
    else if (childRatio > 0 && maxRatio < childRatio)
        ratio[largestRatioColumn] = childRatio;
}

void YGridLayout::Columns::FitSpanForExtent(int32_t first, int32_t count, int64_t need, int64_t childRatio)
{
    int64_t sum = 0;
    int32_t stretching = -1;
    // The loop stops at the first stretching column, whose own width is still counted in sum;
    // columns behind it are not looked at.
    for (int32_t j = first; j < first + count && stretching < 0; ++j)
    {
        sum += width[j];
        if (ratio[j] != 0)
            stretching = j;
    }
    if (stretching >= 0)
    {
        if (sum < need)
            ShareAmongStretching(first, count, need);
    }
    else if (need > sum && sum == 0)
    {
        // With all widths at 0 there are no proportions to grow by, so one column has to take the
        // whole need.
        width[first] = need;
        ratio[first] = std::max(ratio[first], childRatio);
    }
    else if (need > sum)
    {
        // The columns grow in proportion to their widths.
        int64_t extra = need - sum;
        // Taking each gain off extra and each former width off sum lets the last column with a
        // width absorb the rounding. Widths 10 and 20 with a need of 40 gain 3 and then 7, which
        // gives 13 and 27. The test of sum ends the loop before a division by zero when only empty
        // columns remain.
        for (int32_t j = first; j < first + count && sum != 0; ++j)
        {
            const int64_t former = width[j], gain = MulDiv(extra, former, sum);
            width[j] += gain;
            extra -= gain;
            sum -= former;
        }
    }
}

// Both callers come here only when some column of the span has a ratio. For a need of 100 with a
// fixed column of 40 and ratios 1 and 2, the rest of 60 is split into 20 and 40. If the fixed
// columns exceed the need, rest turns negative and the stretching columns keep the widths they
// have.
void YGridLayout::Columns::ShareAmongStretching(int32_t first, int32_t count, int64_t need)
{
    int64_t rest = need, sumRatios = 0;
    for (int32_t j = first; j < first + count; ++j)
    {
        rest -= ratio[j] == 0 ? width[j] : 0;
        sumRatios += ratio[j];
    }
    for (int32_t j = first; j < first + count; ++j)
        if (ratio[j] != 0)
            width[j] = std::max(width[j], MulDiv(rest, ratio[j], sumRatios));
}

void YGridLayout::Columns::ShareAreaWidth(int64_t areaWidth, int64_t columnGap)
{
    const int32_t covered = CountUsed();
    // Only covered columns are separated by gaps, so there is one gap fewer than covered columns,
    // and none for a single column or an empty table.
    int64_t available = covered >= 2 ? areaWidth - (covered - 1) * columnGap : areaWidth;
    int64_t sumRatios = 0;
    for (int32_t k = 0; k < width.GetCount(); ++k)
    {
        available -= ratio[k] == 0 ? width[k] : 0;
        sumRatios += ratio[k];
    }
    for (int32_t k = 0; k < width.GetCount(); ++k)
        if (ratio[k] > 0)
        {
            // Each column takes its part of what is still left, so a column held at a larger width
            // leaves less for those after it. With 100 available, equal ratios and a first width
            // of 70, the columns get 70 and 30. The last stretching column divides by its own
            // ratio and so takes the full remainder.
            width[k] = std::max(width[k], MulDiv(available, ratio[k], sumRatios));
            available -= width[k];
            sumRatios -= ratio[k];
        }
}

void YGridLayout::Columns::KeepRatioProportions()
{
    int64_t sumRatios = 0;
    for (int64_t each : ratio)
        sumRatios += each;
    if (sumRatios <= 0)
        return;
    // Each stretching column tells how wide all of them together must be for its share to reach
    // its width; the largest answer wins. Widths 30 and 20 with ratios 1 and 2 ask for 90 and 30,
    // so 90 is shared as 30 and 60.
    int64_t need = 0;
    for (int32_t k = 0; k < width.GetCount(); ++k)
        if (ratio[k] > 0)
            need = std::max(need, MulDiv(sumRatios, width[k], ratio[k]));
    for (int32_t k = 0; k < width.GetCount(); ++k)
        if (ratio[k] > 0)
            width[k] = MulDiv(need, ratio[k], sumRatios);
}

// The column count must be set before AddRow, which sizes the new row by it. The table starts with
// one empty row, and since rows are only ever added it keeps at least one.
YGridLayout::YGridLayout(int32_t columns_) : columns(HoldSpan(columns_))
{
    AddRow();
}

YLayout& YGridLayout::GetLastOrNew(YControl& owner, int32_t columns)
{
    // The column count matters only when a grid is created here; an existing last layout is
    // returned as it is, whatever its kind.
    if (owner.GetLayouts().IsEmpty())
        owner.AddLayout(std::make_unique<YGridLayout>(columns));
    const YArray<YLayout*>& layouts = owner.GetLayouts();
    return *layouts[layouts.GetCount() - 1];
}

// --- The table and its cursor ---

void YGridLayout::AddRow()
{
    // The cells and the row record are added together, so the cell array keeps matching the row
    // count. Cells left over in the former cursor row stay empty.
    cells.AddNone(columns);
    rows.Add(Row());
    cursorRow = rows.GetCount() - 1;
    cursorColumn = 0;
}

void YGridLayout::AdvanceCursor()
{
    // The cursor may stand one row below the table after the last cell was passed. The row is
    // added only when the cursor is used again, so a table that was just filled does not end in an
    // empty row.
    if (cursorRow == rows.GetCount())
        AddRow();
    if (++cursorColumn >= columns)
    {
        cursorColumn = 0;
        ++cursorRow;
    }
}

void YGridLayout::Append(YControl& child)
{
    if (cursorRow == rows.GetCount())
        AddRow();
    Add(child);
    // The reference is taken after a possible AddRow, which can move the cell array. Removing the
    // former control only clears its cell and never resizes the array, so the reference holds
    // until the new child is stored.
    YControl*& cell = cells[cursorRow * columns + cursorColumn];
    if (cell)
        Remove(*cell);
    cell = &child;
    // The parameter word may still hold spans from earlier use, so it is reset here; spans have to
    // be set after appending.
    SetSpans(child, 1, 1);
    if (++cursorColumn >= columns)
    {
        cursorColumn = 0;
        ++cursorRow;
    }
}

void YGridLayout::Remove(YControl& child)
{
    // Only the cell is cleared: the other children keep their positions, and neither the rows nor
    // the cursor change. A child that lost its cell when the columns were loaded is simply not
    // found.
    YLayout::Remove(child);
    YControl** cell = std::find(cells.begin(), cells.end(), &child);
    if (cell != cells.end())
        *cell = nullptr;
}

void YGridLayout::SetSpans(YControl& child, int32_t columnSpan, int32_t rowSpan)
{
    // The casts to 16 bits keep one span from spilling into the other half. A column span of 3 and
    // a row span of 2 give 3 + 2 * 65536 = 131075.
    child.SetLayoutParameter(int32_t(uint32_t(uint16_t(columnSpan)) | (uint32_t(uint16_t(rowSpan)) << 16)));
}

int32_t YGridLayout::GetColumnSpan(const YControl& child)
{
    // The half is read as a signed value, so a word that was never set, or a half such as 0xFFFF,
    // which reads as -1, counts as a span of 1.
    return std::max<int32_t>(1, int16_t(child.GetLayoutParameter() & 0xFFFF));
}

int32_t YGridLayout::GetRowSpan(const YControl& child)
{
    return std::max<int32_t>(1, int16_t(uint32_t(child.GetLayoutParameter()) >> 16));
}

// Append has already moved the cursor past the child's first cell, so advancing takes span - 1
// more steps and must directly follow that Append. In four columns, a child appended at column 0
// with a span of 3 leaves the cursor at column 3. The steps wrap at the row's end and can add
// rows.
void YGridLayout::SetColumnSpan(YControl& child, int32_t span, bool advance)
{
    span = HoldSpan(span);
    SetSpans(child, span, GetRowSpan(child));
    if (advance)
        for (int32_t i = 1; i < span; ++i)
            AdvanceCursor();
}

// The cursor is not moved, so the cells below the child are still filled by later children unless
// the caller skips them.
void YGridLayout::SetRowSpan(YControl& child, int32_t span)
{
    SetSpans(child, GetColumnSpan(child), HoldSpan(span));
}

void YGridLayout::Load(const YDataNode& node)
{
    YLayout::Load(node);
    int32_t count = 0;
    if (ReadInt(node, "columns", count))
    {
        // Checked in 64 bits: a table of MaxCells cells or more is refused unchanged.
        try
        {
            cells.SetAllNone(int64_t(rows.GetCount()) * HoldSpan(count));
        }
        catch (const YException& error)
        {
            throw YException(YString("grid"), YString("\"columns\": ") + error.GetMessage(), error.GetCode());
        }
        // The new count is taken only after the cells were resized; if that throws, the old count
        // still matches the old cells.
        columns = HoldSpan(count);
        // The cursor stays in the table.
        if (cursorColumn >= columns)
        {
            // The row after the cursor row may not exist yet; the next Append or AdvanceCursor
            // then adds it.
            cursorColumn = 0;
            ++cursorRow;
        }
    }
    if (const YDataNode::Attribute* fill = node.GetAttributes().Find(YHashedString(YString("verticalfill"))))
        verticalFill = fill->Value.ToBool();
}

void YGridLayout::LoadChildProperties(YControl& child, const YDataNode& node)
{
    int32_t span = 0;
    if (ReadInt(node, "hspan", span))
        SetColumnSpan(child, span, true);
    if (ReadInt(node, "vspan", span))
        SetRowSpan(child, span);
}

// --- Measuring ---

YControl* YGridLayout::GetShownCell(int32_t row, int32_t column) const
{
    YControl* child = cells[row * columns + column];
    // A hidden child counts as an empty cell in measuring and placing, yet keeps its position for
    // when it is shown again.
    return child && child->IsVisible() ? child : nullptr;
}

int32_t YGridLayout::GetColumnExtent(const YControl& child, int32_t column) const
{
    // A span reaching over the right edge is cut for this use only: a span of 5 at column 2 of 4
    // covers 2 columns. The stored span stays, and the result is at least 1.
    return std::min(GetColumnSpan(child), columns - column);
}

int32_t YGridLayout::GetRowExtent(const YControl& child, int32_t row) const
{
    return std::min(GetRowSpan(child), rows.GetCount() - row);
}

int64_t YGridLayout::GetColumnGap() const
{
    return children.IsEmpty() ? 0 : GetGap(YStyleInterface::MetricDefGridLayoutSpace);
}

int64_t YGridLayout::GetRowGap() const
{
    return children.IsEmpty() ? 0 : GetGap(YStyleInterface::MetricDefLayoutSpace);
}

// Without a policy the children's current sizes count. When rowRatios is given, it must already
// have an entry per row. A row without a shown single-row child ends with height 0 and with its
// plastic-only flag set.
void YGridLayout::MeasureRows(const YLayoutSizePolicy* policy, YArray<int64_t, 32>* rowRatios)
{
    for (int32_t r = 0; r < rows.GetCount(); ++r)
    {
        bool plasticOnly = true;
        int64_t height = 0, ratio = 0;
        for (int32_t k = 0; k < columns; ++k)
        {
            const YControl* child = GetShownCell(r, k);
            if (!child || GetRowSpan(*child) > 1)
                continue;
            plasticOnly = plasticOnly && child->HasFlag(YControl::Flag::Plastic);
            const int64_t length =
                policy ? policy->GetHeight(*child)
                       : (child->IsCollapsed() ? child->GetCollapsedHeight() : child->GetHeight()) +
                             2 * int64_t(child->GetEffectiveBorderY());
            height = std::max(height, length);
            ratio = std::max(ratio, RatioY(*child));
        }
        rows[r].plasticOnly = plasticOnly;
        rows[r].height = SaturateInt32(height);
        if (rowRatios)
            (*rowRatios)[r] = ratio;
    }
}

// The column widths must be final before this runs, because a plastic child's height follows from
// its width. Rows with other children keep the height they were given before.
void YGridLayout::MeasurePlasticRows(const Columns& widths)
{
    for (int32_t r = 0; r < rows.GetCount(); ++r)
    {
        if (!rows[r].plasticOnly)
            continue;
        int64_t height = 0;
        for (int32_t k = 0; k < columns; ++k)
        {
            YControl* child = GetShownCell(r, k);
            if (child && GetRowSpan(*child) <= 1 && child->HasFlag(YControl::Flag::Plastic))
                height = std::max(height, PlasticLength(*child, widths.width[k], 0));
        }
        rows[r].height = SaturateInt32(height);
    }
}

// --- Arranging ---

YRect YGridLayout::Arrange(YControl& /*control*/, const YRect& rect)
{
    const int64_t columnGap = GetColumnGap(), rowGap = GetRowGap();
    Columns cols(columns);
    // This step still reads the flags and heights of the previous pass, as MeasureRows renews them
    // only further down; moving it below would change the widths of plastic children.
    MeasureColumnsForArrange(cols);
    FitSpansForArrange(cols);
    YArray<int64_t, 32> rowRatios;
    rowRatios.AddCopies(rows.GetCount(), 0);
    MeasureRows(nullptr, &rowRatios);
    if (verticalFill && !rows.IsEmpty())
        ShareAreaHeight(rowRatios, HeightOf(rect), rowGap);
    // Sharing comes after the spans are settled, since the widths and ratios they set are the
    // lower limits and weights used here.
    cols.ShareAreaWidth(WidthOf(rect), columnGap);
    MeasurePlasticRows(cols);
    const int64_t bottom = PlaceChildren(cols, rect, columnGap, rowGap);
    // The bottom already includes the gap below the last placed row, so the next layout can start
    // right at the returned top.
    return MakeRect(rect.left, bottom, rect.right, rect.bottom);
}

void YGridLayout::MeasureColumnsForArrange(Columns& cols)
{
    for (int32_t k = 0; k < columns; ++k)
        for (int32_t r = 0; r < rows.GetCount(); ++r)
        {
            // Plastic-only rows have no say in the widths, because their own height is worked out
            // from the widths later.
            YControl* child = rows[r].plasticOnly ? nullptr : GetShownCell(r, k);
            if (!child)
                continue;
            const int32_t extent = GetColumnExtent(*child, k);
            if (extent == 1)
            {
                if (child->HasFlag(YControl::Flag::Plastic))
                    cols.width[k] = std::max(cols.width[k], PlasticLength(*child, rows[r].height, 1));
                else if (RatioX(*child) != 0)
                    cols.ratio[k] = std::max(cols.ratio[k], RatioX(*child));
                else
                    cols.width[k] = std::max(cols.width[k], GetShownWidth(*child));
            }
            // All columns under a span are marked, including those where no child starts, so that
            // the gaps inside the span are counted. The extent was cut to the table, which keeps
            // the range inside the array.
            std::fill(cols.used.begin() + k, cols.used.begin() + k + extent, uint8_t(1));
        }
}

void YGridLayout::FitSpansForArrange(Columns& cols)
{
    // Spans are fitted from left to right, each seeing the widths and ratios that earlier ones
    // changed.
    for (int32_t k = 0; k < columns; ++k)
        for (int32_t r = 0; r < rows.GetCount(); ++r)
        {
            YControl* child = GetShownCell(r, k);
            const int32_t extent = child ? GetColumnExtent(*child, k) : 0;
            if (extent < 2)
                continue;
            const int64_t need = child->HasFlag(YControl::Flag::Plastic) ? PlasticLength(*child, rows[r].height, 1)
                                                                          : child->GetMinWidth();
            cols.FitSpanForArrange(k, extent, need, RatioX(*child));
        }
}

void YGridLayout::ShareAreaHeight(const YArray<int64_t, 32>& rowRatios, int64_t areaHeight, int64_t rowGap)
{
    int64_t available = areaHeight, shares = 0, sumRatios = 0;
    for (int32_t r = 0; r < rows.GetCount(); ++r)
    {
        if (rowRatios[r] != 0)
        {
            ++shares;
            sumRatios += rowRatios[r];
        }
        else if (rows[r].height > 0)
        {
            ++shares;
            available -= rows[r].height;
        }
    }
    // Gaps lie only between rows that take space; rows without ratio and height are left out of
    // shares. If shares is 0, the value is of no effect because no row stretches.
    available -= (shares - 1) * rowGap;
    for (int32_t r = 0; r < rows.GetCount(); ++r)
        if (rowRatios[r] != 0)
        {
            // Dividing what is left each time uses up the height without rounding loss: 100 with
            // ratios 1 and 2 gives 33 and then 67. The result replaces the measured height even
            // when it is smaller.
            const int64_t height = MulDiv(available, rowRatios[r], sumRatios);
            rows[r].height = SaturateInt32(height);
            available -= height;
            sumRatios -= rowRatios[r];
        }
}

int64_t YGridLayout::PlaceChildren(const Columns& cols, const YRect& rect, int64_t columnGap, int64_t rowGap)
{
    // The list has one entry more than there are columns, so a child ending in the last column
    // also finds the start behind it. From left 0, widths 50 and 30 with a gap of 4 give 0, 54 and
    // 88.
    YArray<int64_t, 32> starts;
    starts.Add(rect.left);
    for (int32_t k = 0; k < columns; ++k)
        starts.Add(starts[k] + cols.width[k] + (cols.used[k] ? columnGap : 0));

    int64_t y = rect.top;
    for (int32_t r = 0; r < rows.GetCount(); ++r)
    {
        // A row without height takes no gap either, and the children starting in it keep their
        // former rectangles.
        if (rows[r].height <= 0)
            continue;
        for (int32_t k = 0; k < columns; ++k)
        {
            YControl* child = GetShownCell(r, k);
            if (!child)
                continue;
            const int32_t across = GetColumnExtent(*child, k), down = GetRowExtent(*child, r);
            // Right and bottom edges are inclusive, hence the - 1. From y = 0, a child over rows
            // of 20 and 30 with a gap of 4 ends at 53 and is 54 high.
            int64_t bottom = y - 1 + (down - 1) * rowGap;
            for (int32_t i = r; i < r + down; ++i)
                bottom += rows[i].height;
            child->PlaceInRect(MakeRect(starts[k], y, starts[k + across] - columnGap - 1, bottom));
        }
        y += rows[r].height + rowGap;
    }
    return y;
}

// --- The extent ---

void YGridLayout::ComputeExtent(YControl& /*control*/, YLayoutExtent& extent, const YLayoutSizePolicy& policy)
{
    const int64_t columnGap = GetColumnGap(), rowGap = GetRowGap();
    // Rows come first here, so the column step works with flags and heights of this same pass.
    MeasureRows(&policy, nullptr);
    Columns cols(columns);
    const auto [smallestSpan, largestSpan] = MeasureColumnsForExtent(cols, policy);
    const int32_t occupied = cols.CountUsed();
    if (occupied == 0)
        return;
    FitSpansForExtent(cols, policy, smallestSpan, largestSpan);
    cols.KeepRatioProportions();
    MeasurePlasticRows(cols);

    int64_t width = (occupied - 1) * columnGap;
    for (int64_t column : cols.width)
        width += column;
    AddBand(extent, width, GetBandHeight(rowGap), rowGap);
}

std::pair<int32_t, int32_t> YGridLayout::MeasureColumnsForExtent(Columns& cols, const YLayoutSizePolicy& policy)
{
    // These starting values make the loop over the spans empty when no child is found.
    int32_t smallestSpan = MaxSpan, largestSpan = 0;
    for (int32_t k = 0; k < columns; ++k)
        for (int32_t r = 0; r < rows.GetCount(); ++r)
        {
            YControl* child = rows[r].plasticOnly ? nullptr : GetShownCell(r, k);
            if (!child)
                continue;
            cols.used[k] = 1;
            const int32_t span = GetColumnExtent(*child, k);
            smallestSpan = std::min(smallestSpan, span);
            largestSpan = std::max(largestSpan, span);
            if (span != 1)
                continue;
            if (child->HasFlag(YControl::Flag::Plastic))
                cols.width[k] = std::max(cols.width[k], PlasticLength(*child, rows[r].height, 1));
            else
            {
                // Unlike in Arrange, a stretching child also sets a width here, so the extent
                // leaves room for its size under the policy.
                cols.width[k] = std::max(cols.width[k], policy.GetWidth(*child));
                cols.ratio[k] = std::max(cols.ratio[k], RatioX(*child));
            }
        }
    return {smallestSpan, largestSpan};
}

void YGridLayout::FitSpansForExtent(Columns& cols, const YLayoutSizePolicy& policy, int32_t smallestSpan,
                                    int32_t largestSpan)
{
    // Single columns are already measured, so spans start at 2. Wider spans come later and add
    // only what the narrower ones have not yet provided.
    for (int32_t span = std::max(2, smallestSpan); span <= largestSpan; ++span)
        for (int32_t k = 0; k < columns; ++k)
            for (int32_t r = 0; r < rows.GetCount(); ++r)
            {
                YControl* child = rows[r].plasticOnly ? nullptr : GetShownCell(r, k);
                if (child && GetColumnExtent(*child, k) == span)
                    cols.FitSpanForExtent(k, span, policy.GetWidth(*child), RatioX(*child));
            }
}

int64_t YGridLayout::GetBandHeight(int64_t rowGap) const
{
    int64_t height = 0, shownRows = 0;
    for (const Row& row : rows)
        if (row.height > 0)
        {
            height += row.height;
            ++shownRows;
        }
    // Rows of 20, 0 and 30 with a gap of 4 give 50 + 4 + 4 = 58. Without shown rows the sum would
    // be one gap below zero, so it is held at 0 and only the lower gap remains.
    return std::max<int64_t>(0, height + (shownRows - 1) * rowGap) + rowGap;
}

void YGridLayout::AddBand(YLayoutExtent& extent, int64_t width, int64_t height, int64_t rowGap)
{
    // The old content height is kept because both the new height and the top gap depend on it.
    // With 100 before and a band of 58, the content keeps 42 and the gap is 0; with 10 before, the
    // content is 0 and the gap is the smaller of 48 and the row gap.
    const int64_t before = extent.ContentHeight;
    Grow(extent.FrameHeight, height);
    extent.ContentHeight = SaturateInt32(std::max<int64_t>(0, before - height));
    extent.GapTop = SaturateInt32(std::min(std::max<int64_t>(height - before, 0), rowGap));
    extent.GapLeft = extent.GapRight = 0;
    extent.ContentWidth = SaturateInt32(std::max<int64_t>(extent.ContentWidth, width));
}

uint8_t YGridLayout::GetPlasticAxes()
{
    uint8_t axes = 0;
    for (int32_t r = 0; r < rows.GetCount(); ++r)
        for (int32_t k = 0; k < columns; ++k)
            if (YControl* child = GetShownCell(r, k))
            {
                // One fitting child is enough to set an axis bit. A child answering 3 with a
                // horizontal ratio adds only bit 1 while verticalFill is off, because bit 2 also
                // needs the rows to share the height.
                const uint8_t own = child->GetPlasticAxes();
                if (RatioX(*child) > 0)
                    axes |= own & 1;
                if (verticalFill && RatioY(*child) > 0)
                    axes |= own & 2;
            }
    return axes;
}
