#include "controls/YSplitter.h"

#include "core/YEventDispatcher.h"
#include "core/YFormat.h"
#include "core/YHashedString.h"
#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YDrawer.h"
#include "graphics/YStyleInterface.h"
#include "gui/YLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
using Flag = YControl::Flag;

constexpr int32_t NoBackgroundLook = 1;
constexpr int32_t PanelLook = 3;
constexpr int32_t ControlLook = 4;
// Sizes at most this count as not given yet.
constexpr double NoSize = 1e-10;

const YDataNode::Attribute* FindAttribute(const YDataNode& node, const YString& key)
{
    return node.GetAttributes().Find(YHashedString(key));
}

YString RowKey(int32_t index) { return YFormat(YTextView("row{0}")).ArgInt(index).GetText(); }
YString ColumnKey(int32_t index) { return YFormat(YTextView("columns{0}")).ArgInt(index).GetText(); }

// A size as the arithmetic takes it: a bound variable may hold anything.
double Usable(double size) { return std::isfinite(size) && size > 0 ? size : 0.0; }

int64_t Truncated(double size) { return int64_t(std::trunc(std::min(Usable(size), double(INT32_MAX)))); }
} // namespace

// The splitter's cells as a layout: appending a child puts it into the first empty cell,
// and a child leaving the layout (gone, or moved away) leaves its cell. The layout places
// nothing itself: the splitter's geometry update does.
class YSplitter::CellLayout : public YLayout
{
public:
    explicit CellLayout(YSplitter& owner) : splitter(&owner) {}
    // The splitter's children may outlive the layout (RemoveChildren deletes the layouts
    // first): they leave their cells now.
    ~CellLayout() override
    {
        if (splitter)
            splitter->LayoutGone();
    }

    void Add(YControl& child) override
    {
        if (splitter && child.GetOwnerLayout() != this)
            splitter->TakeFirstEmptyCell(child);
    }
    void Remove(YControl& child) override
    {
        if (splitter)
            splitter->ForgetControl(child);
        YLayout::Remove(child);
    }
    // Holds the child for its cell (the cell itself is the splitter's).
    void Hold(YControl& child) { YLayout::Add(child); }
    void Release(YControl& child) { YLayout::Remove(child); }

    YSplitter* splitter;
};

YSplitter::YSplitter(YControl* parent, const YString& identifier, bool background) : YControl(parent, identifier)
{
    SetFlag(Flag::TabStop, false);
    SetRepaintOnFocusChange(false);
    SetFlag(Flag::RepaintOnMouseState, true);
    SetFlag(Flag::HelpExport, true);
    SetControlType(background ? PanelLook : NoBackgroundLook);
    if (!background)
        SetFlag(Flag::UseParentHelp, true);
    GetCellLayout();
}

YSplitter::~YSplitter()
{
    if (cellLayout)
        cellLayout->splitter = nullptr;
}

YSplitter::CellLayout& YSplitter::GetCellLayout()
{
    if (!cellLayout)
        cellLayout = &YLayout::Create<CellLayout>(*this, *this);
    return *cellLayout;
}

void YSplitter::LayoutGone()
{
    for (std::vector<Cell>& row : cells)
        for (Cell& cell : row)
            cell.control = nullptr;
    cellLayout = nullptr;
}

// ---------------------------------------------------------------------------------------
// The grid

void YSplitter::SetGridSize(int32_t columnCount, int32_t rowCount)
{
    const size_t newColumns = size_t(std::clamp(columnCount, 0, MaxGridLength));
    const size_t newRows = size_t(std::clamp(rowCount, 0, MaxGridLength));
    for (size_t r = 0; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c)
            if ((r >= newRows || c >= newColumns) && cells[r][c].control)
            {
                YControl* const control = cells[r][c].control;
                cells[r][c].control = nullptr;
                GetCellLayout().Release(*control);
            }
    cells.resize(newRows);
    for (std::vector<Cell>& row : cells)
        row.resize(newColumns);
    columns.resize(newColumns);
    rows.resize(newRows);
    UpdateLayout();
}

YControl* YSplitter::GetCell(int32_t column, int32_t row) const
{
    if (column < 0 || row < 0 || column >= GetColumnCount() || row >= GetRowCount())
        return nullptr;
    return cells[size_t(row)][size_t(column)].control;
}

void YSplitter::SetCell(int32_t column, int32_t row, YControl* control)
{
    if (column < 0 || row < 0 || column >= GetColumnCount() || row >= GetRowCount())
        return;
    CellLayout& layout = GetCellLayout();
    Cell& cell = cells[size_t(row)][size_t(column)];
    if (cell.control != control)
    {
        if (YControl* const previous = cell.control)
        {
            cell.control = nullptr;
            layout.Release(*previous);
        }
        if (control)
        {
            // From another cell or another layout.
            if (YLayout* holder = control->GetOwnerLayout())
                holder->Detach(*control);
            layout.Hold(*control);
            cell.control = control;
        }
    }
    if (!control)
        return;
    // A column or row without size starts from the control's layout ratio.
    SizeEntry& columnEntry = columns[size_t(column)];
    if (columnEntry.size.Get() <= NoSize)
        columnEntry.size.Set(std::max(0, control->GetLayoutRatioX()));
    SizeEntry& rowEntry = rows[size_t(row)];
    if (rowEntry.size.Get() <= NoSize)
        rowEntry.size.Set(std::max(0, control->GetLayoutRatioY()));
}

bool YSplitter::TakeFirstEmptyCell(YControl& control)
{
    for (int32_t row = 0; row < GetRowCount(); ++row)
        for (int32_t column = 0; column < GetColumnCount(); ++column)
            if (!cells[size_t(row)][size_t(column)].control)
            {
                SetCell(column, row, &control);
                return true;
            }
    return false;
}

void YSplitter::ForgetControl(const YControl& control)
{
    for (std::vector<Cell>& row : cells)
        for (Cell& cell : row)
            if (cell.control == &control)
                cell.control = nullptr;
}

// ---------------------------------------------------------------------------------------
// Sizes

void YSplitter::ComputeMinimumSizes()
{
    for (SizeEntry& entry : rows)
        entry.minimum = 1;
    for (SizeEntry& entry : columns)
        entry.minimum = 1;
    for (size_t r = 0; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c)
        {
            Cell& cell = cells[r][c];
            cell.width = cell.height = 1;
            if (const YControl* control = cell.control)
            {
                cell.width = SaturateInt32(int64_t(control->GetMinWidth()) + 2 * int64_t(control->GetEffectiveBorderX()));
                cell.height =
                    SaturateInt32(int64_t(control->GetMinHeight()) + 2 * int64_t(control->GetEffectiveBorderY()));
            }
            columns[c].minimum = std::max(columns[c].minimum, SaturateInt32(int64_t(cell.width) + 1));
            rows[r].minimum = std::max(rows[r].minimum, SaturateInt32(int64_t(cell.height) + 1));
        }
}

void YSplitter::DistributeSizes(int32_t available, std::vector<SizeEntry>& entries)
{
    if (available < 1 || entries.empty())
        return;
    double weight = 0;
    double fixed = 0;
    for (SizeEntry& entry : entries)
    {
        if (entry.stretch)
        {
            entry.size.Set(std::max(Usable(entry.size.Get()), double(entry.minimum)));
            weight += std::max(entry.size.Get(), 1.0);
        }
        else
        {
            entry.size.Set(entry.minimum);
            fixed += std::max(entry.minimum, 1);
        }
    }
    const double free = std::max(available - fixed, 0.0);
    if (weight < 1)
    {
        // Nothing stretches: equal shares, the remainder to the last.
        int64_t rest = available;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const int64_t share = rest / int64_t(entries.size() - i);
            entries[i].size.Set(double(share));
            rest -= share;
        }
    }
    else if (weight != free)
    {
        for (SizeEntry& entry : entries)
            if (entry.stretch)
                entry.size.Set(std::max(std::min(entry.size.Get() * free / weight, free), 1.0));
    }

    // Entries below their minimum take from the stretching ones above theirs, when those
    // can give enough.
    int64_t deficit = 0;
    int64_t surplus = 0;
    for (const SizeEntry& entry : entries)
    {
        const int64_t d = int64_t(std::trunc(entry.size.Get() - entry.minimum));
        (d < 0 ? deficit : surplus) += d < 0 ? -d : d;
    }
    if (deficit <= 0 || surplus < deficit)
        return;
    for (SizeEntry& entry : entries)
    {
        const int64_t d = int64_t(std::trunc(entry.size.Get() - entry.minimum));
        if (d < 0)
        {
            entry.size.Set(entry.minimum);
        }
        else if (entry.stretch)
        {
            const int64_t given = std::min(d, deficit);
            entry.size.Set(entry.size.Get() - double(given));
            deficit -= given;
        }
    }
}

int32_t YSplitter::GetColumnGap()
{
    return SaturateInt32(int64_t(GetLook().GetMetric(MetricColumnBar)) + 2 * BarMargin);
}

int32_t YSplitter::GetRowGap()
{
    return SaturateInt32(int64_t(GetLook().GetMetric(MetricRowBar)) + 2 * BarMargin);
}

void YSplitter::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    ComputeMinimumSizes();
    int64_t width = int64_t(std::max(GetColumnCount() - 1, 0)) * GetColumnGap();
    for (const SizeEntry& entry : columns)
        width += entry.minimum;
    int64_t height = int64_t(std::max(GetRowCount() - 1, 0)) * GetRowGap();
    for (const SizeEntry& entry : rows)
        height += entry.minimum;
    contentWidth = SaturateInt32(width);
    contentHeight = SaturateInt32(height);
}

uint8_t YSplitter::GetPlasticAxes()
{
    uint8_t axes = 0;
    for (const std::vector<Cell>& row : cells)
        for (const Cell& cell : row)
            if (cell.control && cell.control->IsVisible())
            {
                if (cell.control->GetLayoutRatioX() > 0)
                    axes |= 1;
                if (cell.control->GetLayoutRatioY() > 0)
                    axes |= 2;
            }
    return axes;
}

void YSplitter::UpdateGeometry()
{
    YControl::UpdateGeometry();
    const int32_t columnGap = GetColumnGap();
    const int32_t rowGap = GetRowGap();
    ComputeMinimumSizes();
    const YRect& client = GetClientRect();
    DistributeSizes(SaturateInt32(int64_t(client.right) - client.left + 1 -
                                      int64_t(std::max(GetColumnCount() - 1, 0)) * columnGap),
                    columns);
    DistributeSizes(SaturateInt32(int64_t(client.bottom) - client.top + 1 -
                                      int64_t(std::max(GetRowCount() - 1, 0)) * rowGap),
                    rows);

    // The cells follow the client area's top-left corner, as the bars do.
    int64_t x = client.left;
    for (size_t c = 0; c < columns.size(); ++c)
    {
        const int64_t right = x - 1 + Truncated(columns[c].size.Get());
        int64_t y = client.top;
        for (size_t r = 0; r < rows.size(); ++r)
        {
            const int64_t bottom = y - 1 + Truncated(rows[r].size.Get());
            if (YControl* control = cells[r][c].control)
                control->PlaceInRect(YRect{SaturateInt32(x), SaturateInt32(y), SaturateInt32(right),
                                           SaturateInt32(bottom)});
            y = bottom + rowGap + 1;
        }
        x = right + columnGap + 1;
    }
}

// ---------------------------------------------------------------------------------------
// Bars

int64_t YSplitter::GetColumnStart(int32_t column)
{
    int64_t start = GetClientRect().left;
    const int32_t gap = GetColumnGap();
    for (int32_t k = 0; k < column; ++k)
        start += Truncated(columns[size_t(k)].size.Get()) + gap;
    return start;
}

int64_t YSplitter::GetRowStart(int32_t row)
{
    int64_t start = GetClientRect().top;
    const int32_t gap = GetRowGap();
    for (int32_t k = 0; k < row; ++k)
        start += Truncated(rows[size_t(k)].size.Get()) + gap;
    return start;
}

YRect YSplitter::GetColumnBarRect(int32_t boundary)
{
    const int32_t gap = GetColumnGap();
    const int64_t left = GetColumnStart(boundary + 1) - gap;
    const YRect& client = GetClientRect();
    return YRect{SaturateInt32(left + BarMargin), client.top, SaturateInt32(left + gap - BarMargin - 1),
                 client.bottom};
}

YRect YSplitter::GetRowBarRect(int32_t boundary)
{
    const int32_t gap = GetRowGap();
    const int64_t top = GetRowStart(boundary + 1) - gap;
    const YRect& client = GetClientRect();
    return YRect{client.left, SaturateInt32(top + BarMargin), client.right,
                 SaturateInt32(top + gap - BarMargin - 1)};
}

void YSplitter::PaintContents(YDrawer& drawer)
{
    YStyleInterface& look = GetLook();
    for (int32_t i = 0; i + 1 < GetColumnCount(); ++i)
        look.PaintSplitterBar(*this, drawer, GetColumnBarRect(i), VerticalBar, i == draggedColumn);
    for (int32_t j = 0; j + 1 < GetRowCount(); ++j)
        look.PaintSplitterBar(*this, drawer, GetRowBarRect(j), HorizontalBar, j == draggedRow);
}

void YSplitter::HitTestSeparator(int32_t pointX, int32_t pointY, bool grab, int32_t& column, int32_t& row)
{
    column = row = -1;
    const YRect& client = GetClientRect();
    if (pointX < client.left || pointX > client.right || pointY < client.top || pointY > client.bottom)
        return;
    const int32_t columnGap = GetColumnGap();
    for (int32_t i = 0; i + 1 < GetColumnCount() && column < 0; ++i)
    {
        const int64_t start = GetColumnStart(i + 1) - columnGap;
        if (start <= pointX && pointX < start + columnGap)
        {
            column = i;
            if (grab)
                grabX = int32_t(pointX - start);
        }
    }
    const int32_t rowGap = GetRowGap();
    for (int32_t j = 0; j + 1 < GetRowCount() && row < 0; ++j)
    {
        const int64_t start = GetRowStart(j + 1) - rowGap;
        if (start <= pointY && pointY < start + rowGap)
        {
            row = j;
            if (grab)
                grabY = int32_t(pointY - start);
        }
    }
}

void YSplitter::DragBoundary(std::vector<SizeEntry>& entries, int32_t index, int64_t length)
{
    SizeEntry& first = entries[size_t(index)];
    SizeEntry& second = entries[size_t(index) + 1];
    // The pair's total stays; the first keeps its minimum, the second its own unless the
    // two conflict.
    const int64_t pair = Truncated(first.size.Get() + second.size.Get());
    const int64_t taken = std::max(std::min(pair - second.minimum, length), int64_t(first.minimum));
    first.size.Set(double(taken));
    second.size.Set(double(pair - taken));
}

int32_t YSplitter::ProcessEvent(YControlEvent& event)
{
    const int32_t pointX = SaturateInt32(int64_t(event.X) - GetWindowX());
    const int32_t pointY = SaturateInt32(int64_t(event.Y) - GetWindowY());
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    {
        int32_t column = -1;
        int32_t row = -1;
        HitTestSeparator(pointX, pointY, true, column, row);
        if (column >= 0 || row >= 0)
        {
            draggedColumn = column;
            draggedRow = row;
            Invalidate();
        }
        return 1;
    }
    case YControlEventType::LeftButtonUp:
        draggedColumn = draggedRow = -1;
        Invalidate();
        return 1;
    case YControlEventType::MouseMove:
        if (!HasFlag(Flag::LeftPressed) || (draggedColumn < 0 && draggedRow < 0))
            return 1;
        if (draggedColumn >= 0 && draggedColumn + 1 < GetColumnCount())
            DragBoundary(columns, draggedColumn, pointX - int64_t(grabX) - GetColumnStart(draggedColumn));
        if (draggedRow >= 0 && draggedRow + 1 < GetRowCount())
            DragBoundary(rows, draggedRow, pointY - int64_t(grabY) - GetRowStart(draggedRow));
        UpdateLayout();
        return 1;
    default:
        return YControl::ProcessEvent(event);
    }
}

void YSplitter::NotifyChange()
{
    YControlEventArgs changed;
    changed.Control = this;
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

int32_t YSplitter::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    int32_t column = draggedColumn;
    int32_t row = draggedRow;
    if (column < 0 && row < 0)
        HitTestSeparator(pointX, pointY, false, column, row);
    if (column >= 0 && row >= 0)
        return YCursorKind::DiagonalResize;
    if (column >= 0)
        return YCursorKind::HorizontalResize;
    if (row >= 0)
        return YCursorKind::VerticalResize;
    return YControl::GetCursorShape(pointX, pointY, cursor);
}

// ---------------------------------------------------------------------------------------
// Description and state

void YSplitter::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    if (const YDataNode::Attribute* background = FindAttribute(element, YString("background")))
        SetControlType(background->Value.ToBool() ? ControlLook : NoBackgroundLook);
    int32_t columnCount = 1;
    int32_t rowCount = 1;
    if (const YDataNode::Attribute* attribute = FindAttribute(element, YString("columns")))
        columnCount = attribute->Value.ToInt();
    if (const YDataNode::Attribute* attribute = FindAttribute(element, YString("rows")))
        rowCount = attribute->Value.ToInt();
    SetGridSize(std::max(columnCount, 1), std::max(rowCount, 1));
    // The children there are now; the description's later ones come through the layout.
    CellLayout& layout = GetCellLayout();
    for (YControl* child : GetChildren())
        if (child->GetOwnerLayout() != &layout && !TakeFirstEmptyCell(*child))
            break;
}

bool YSplitter::StoreState(YDataNode& node)
{
    YControl::StoreState(node);
    for (int32_t i = 0; i < GetRowCount(); ++i)
        node.SetAttribute(YHashedString(RowKey(i)), YVariant(rows[size_t(i)].size.Get()));
    for (int32_t i = 0; i < GetColumnCount(); ++i)
        node.SetAttribute(YHashedString(ColumnKey(i)), YVariant(columns[size_t(i)].size.Get()));
    return true;
}

void YSplitter::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    const auto read = [&node](const YString& key, SizeEntry& entry) {
        if (const YDataNode::Attribute* attribute = FindAttribute(node, key))
        {
            const double stored = attribute->Value.ToDouble();
            if (std::isfinite(stored) && stored >= 0 && stored <= MaxStoredSize)
                entry.size.Set(stored);
        }
    };
    for (int32_t i = 0; i < GetRowCount(); ++i)
        read(RowKey(i), rows[size_t(i)]);
    for (int32_t i = 0; i < GetColumnCount(); ++i)
        read(ColumnKey(i), columns[size_t(i)]);
}
