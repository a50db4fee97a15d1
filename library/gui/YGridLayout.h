#pragma once

#include "core/YSmallPointerArray.h"
#include "gui/YLayout.h"

// Places its children in a table of a fixed number of columns, row after row, in a band at
// the top of the area as high as its rows (with verticalfill the rows share the area's
// height); the area below goes to the next layout. Appended children fill the cell at the
// insertion cursor, which then moves one cell on. A child may span columns ("hspan") and
// rows ("vspan"): per child the layout parameter word holds the column span in its low
// and the row span in its high 16 bits. Columns are as wide as their widest single-column
// child; stretchable children give their column a ratio by which the columns share the
// free width. Rows are as high as their highest single-row child.
//
// Column counts and spans from descriptions are held to 1 .. MaxSpan.
class YGridLayout : public YLayout
{
public:
    static constexpr int32_t MaxSpan = 1024;

    explicit YGridLayout(int32_t columns = 1);

    // Controls built in code: the owner's last layout, or a new grid of that many columns
    // that the owner takes when it has none.
    static YLayout& GetLastOrNew(YControl& owner, int32_t columns);

    // Reads "columns" (the cells are emptied; children appended before lose their cells)
    // and "verticalfill".
    void Load(const YDataNode& node) override;
    // Reads the child's "hspan" (the cursor moves past the spanned cells) and "vspan".
    void LoadChildProperties(YControl& child, const YDataNode& node) override;
    void Remove(YControl& child) override;
    // Puts the child into the cursor cell (the control standing there leaves) with spans
    // of 1, and moves the cursor on.
    void Append(YControl& child) override;
    // The child's column span; with advance the cursor moves past the spanned cells.
    void SetColumnSpan(YControl& child, int32_t span, bool advance) override;
    void SetRowSpan(YControl& child, int32_t span);
    YRect Arrange(YControl& control, const YRect& rect) override;
    void ComputeExtent(YControl& control, YLayoutExtent& extent, const YLayoutSizePolicy& policy) override;
    uint8_t GetPlasticAxes() override;

    // Appends a row of empty cells and puts the cursor at its start.
    void AddRow();
    // Leaves the cursor cell empty: the cursor moves one cell on.
    void AdvanceCursor();

    int32_t GetColumnCount() const { return columns; }
    int32_t GetRowCount() const { return rows.GetCount(); }
    int32_t GetCursorRow() const { return cursorRow; }
    int32_t GetCursorColumn() const { return cursorColumn; }
    YControl* GetCell(int32_t row, int32_t column) const { return cells[row * columns + column]; }
    int32_t GetRowHeight(int32_t row) const { return rows[row].height; }
    bool IsVerticalFill() const { return verticalFill; }
    void SetVerticalFill(bool on) { verticalFill = on; }

    static int32_t GetColumnSpan(const YControl& child);
    static int32_t GetRowSpan(const YControl& child);

private:
    struct Row
    {
        int32_t height = 0;
        bool plasticOnly = false;
    };
    // The working values of one pass, per column.
    struct Columns;

    // The visible child whose cell starts at (row, column), or none.
    YControl* GetShownCell(int32_t row, int32_t column) const;
    // How many columns (rows) the child at the cell covers inside the table.
    int32_t GetColumnExtent(const YControl& child, int32_t column) const;
    int32_t GetRowExtent(const YControl& child, int32_t row) const;
    // Renews each row's plastic-only flag and its height from its single-row children:
    // their current height (collapsed: collapsed height) plus borders, or by the policy.
    void MeasureRows(const YLayoutSizePolicy* policy, YArray<int64_t, 32>* rowRatios);
    // The rows whose children are all plastic take the largest height of those
    // children for the widths of their columns.
    void MeasurePlasticRows(const Columns& widths);

    // The steps of Arrange. Single-column children set their column's width (by the row
    // heights of the last pass) or, when they stretch, its ratio; every child covers its
    // columns.
    void MeasureColumnsForArrange(Columns& cols);
    // Spanning children widen their columns to their minimum width, or lend them their ratio.
    void FitSpansForArrange(Columns& cols);
    // The stretching rows share what the fixed rows and the gaps leave of the height.
    void ShareAreaHeight(const YArray<int64_t, 32>& rowRatios, int64_t areaHeight, int64_t rowGap);
    // Places the shown children in their cells; answers the top of the area below the rows.
    int64_t PlaceChildren(const Columns& cols, const YRect& rect, int64_t columnGap, int64_t rowGap);

    // The steps of ComputeExtent. Single-column children set their column's width and
    // ratio by the policy; every child marks the column it starts in. Answers the smallest
    // and the largest column extent of the children.
    std::pair<int32_t, int32_t> MeasureColumnsForExtent(Columns& cols, const YLayoutSizePolicy& policy);
    // Spanning children, narrow spans first, widen the columns they span to their width.
    void FitSpansForExtent(Columns& cols, const YLayoutSizePolicy& policy, int32_t smallestSpan,
                           int32_t largestSpan);
    // The shown rows' heights with the gaps between them, and the gap below them.
    int64_t GetBandHeight(int64_t rowGap) const;
    // The table's band of the height joins the frame above the content, which becomes at
    // least as wide as the table.
    static void AddBand(YLayoutExtent& extent, int64_t width, int64_t height, int64_t rowGap);

    void SetSpans(YControl& child, int32_t columnSpan, int32_t rowSpan);
    // The gap between columns and between rows.
    int64_t GetColumnGap() const;
    int64_t GetRowGap() const;

    int32_t columns;
    int32_t cursorRow = 0;
    int32_t cursorColumn = 0;
    bool verticalFill = false;
    YArray<Row, 8> rows;
    YSmallPointerArray<YControl> cells; // one per position, row after row
};
