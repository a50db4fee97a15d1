#pragma once

#include "gui/YControl.h"
#include "gui/YValueBinding.h"

#include <cstdint>
#include <vector>

// Arranges child controls in a grid of cells with bars between the columns and rows that
// the user drags to move space between neighbours. Column widths and row heights are
// doubles (bindable): they start from the children's layout ratios, are scaled to the
// space available at every geometry update, never go below what the cells need and are
// kept with the window state.
//
// The cells belong to a layout of the splitter, its last one: a child appended to it (as
// the GUI descriptions append their sub-elements) takes the first empty cell, row by row;
// a child that goes, or moves to another parent, leaves its cell.
class YSplitter : public YControl
{
public:
    // The style's thickness of a bar between two rows ("HSplitterSize") and between two
    // columns ("VSplitterSize").
    static constexpr int32_t MetricRowBar = 22;
    static constexpr int32_t MetricColumnBar = 23;
    // The kinds of bars the style paints.
    static constexpr int32_t HorizontalBar = 1;
    static constexpr int32_t VerticalBar = 2;
    // The free space on both sides of a painted bar.
    static constexpr int32_t BarMargin = 2;
    // The most columns (and rows) a grid takes; larger counts are cut to it.
    static constexpr int32_t MaxGridLength = 256;
    // The largest size a stored state may give a column or row.
    static constexpr double MaxStoredSize = 1 << 30;

    // The size of one column or row: a bindable double, the least it may take and whether
    // it stretches (else it keeps its minimum).
    struct SizeEntry
    {
        YValueBinding<double> size{0.0};
        int32_t minimum = 1;
        bool stretch = true;
    };

    // "panel" look with background, else "nobackground" with its parent's help.
    YSplitter(YControl* parent, const YString& identifier, bool background);
    ~YSplitter() override;

    int32_t GetColumnCount() const { return int32_t(columns.size()); }
    int32_t GetRowCount() const { return int32_t(rows.size()); }
    // Resizes the grid (each count within 0 .. MaxGridLength): controls of removed cells
    // leave them, kept cells keep theirs; new entries are stretching, size 0, minimum 1.
    // Then the splitter is laid out again.
    void SetGridSize(int32_t columnCount, int32_t rowCount);
    // Puts the control into the cell (none empties it); nothing outside the grid. A column
    // (row) without size yet takes the control's horizontal (vertical) layout ratio.
    void SetCell(int32_t column, int32_t row, YControl* control);
    YControl* GetCell(int32_t column, int32_t row) const;
    SizeEntry& GetColumn(int32_t index) { return columns[size_t(index)]; }
    SizeEntry& GetRow(int32_t index) { return rows[size_t(index)]; }

    // Every cell's need (its control's minimum plus borders, 1 x 1 when empty) and from it
    // each column's and row's minimum: 1 + the largest need in it.
    void ComputeMinimumSizes();
    // Shares the available length out over the entries: stretching entries by their
    // sizes, the others keep their minimum; without stretching entries all share it
    // equally (floor, the remainder to the last); then entries below their minimum take
    // from those above theirs when these can give enough.
    static void DistributeSizes(int32_t available, std::vector<SizeEntry>& entries);
    // The bar boundaries at the point (control coordinates), -1 where none; with grab the
    // grab offsets are taken.
    void HitTestSeparator(int32_t pointX, int32_t pointY, bool grab, int32_t& column, int32_t& row);
    // The thickness of a bar between two columns (rows), margins included.
    int32_t GetColumnGap();
    int32_t GetRowGap();
    // The bar rectangles, in control coordinates.
    YRect GetColumnBarRect(int32_t boundary);
    YRect GetRowBarRect(int32_t boundary);
    int32_t GetDraggedColumn() const { return draggedColumn; }
    int32_t GetDraggedRow() const { return draggedRow; }

    // --- YControl ---
    // The common attributes, "background", "columns" and "rows" (each at least 1, default
    // 1); the children there are take the cells in order.
    void LoadProperties(const YDataNode& element) override;
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    // 1 when a visible cell control stretches horizontally, plus 2 vertically.
    uint8_t GetPlasticAxes() override;
    // Distributes the client area over the columns and rows and places the cells.
    void UpdateGeometry() override;
    void PaintContents(YDrawer& drawer) override;
    bool AcceptsFocus() override { return true; }
    // A left press on a bar starts dragging it; moves with the left button held move it.
    int32_t ProcessEvent(YControlEvent& event) override;
    void NotifyChange() override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // "row0", "row1", ... then "columns0", "columns1", ... (doubles).
    bool StoreState(YDataNode& node) override;
    // Reads them back; a value that is no finite size within 0 .. MaxStoredSize is refused.
    void LoadState(YDataNode& node) override;

private:
    class CellLayout;
    struct Cell
    {
        int32_t width = 1;
        int32_t height = 1;
        YControl* control = nullptr;
    };

    // The layout of the cells, made again when RemoveChildren deleted it.
    CellLayout& GetCellLayout();
    // The cell layout is being deleted: every cell is emptied.
    void LayoutGone();
    // Empties the cell of the control (when it holds one).
    void ForgetControl(const YControl& control);
    // Places the control in the first empty cell, row by row; false when none is empty.
    bool TakeFirstEmptyCell(YControl& control);
    // Where the column (row) starts: the client edge plus the truncated sizes and bars
    // before it.
    int64_t GetColumnStart(int32_t column);
    int64_t GetRowStart(int32_t row);
    // Moves the dragged boundary of the pair (index, index + 1) to the length from its
    // start.
    static void DragBoundary(std::vector<SizeEntry>& entries, int32_t index, int64_t length);

    std::vector<std::vector<Cell>> cells; // [row][column]
    std::vector<SizeEntry> rows;
    std::vector<SizeEntry> columns;
    CellLayout* cellLayout = nullptr;
    int32_t draggedColumn = -1;
    int32_t draggedRow = -1;
    int32_t grabX = 0;
    int32_t grabY = 0;
};
