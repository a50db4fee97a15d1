#pragma once

#include "guidesc/YMarkupElement.h"

#include <memory>
#include <vector>

// A table cell: a container with a requested width, insets, border and vertical alignment.
class YMarkupTableCell : public YMarkupTextBase
{
public:
    YMarkupTableCell() { width.kind = YMarkupSize::Percent; }
    std::unique_ptr<YMarkupElement> Clone() const override;
    int32_t Layout(YMarkupContext& context, int32_t width, int32_t maxHeight) override;
    int32_t Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth) override;
    int32_t GetMinWidth(YMarkupContext& context) override;
    int32_t GetMinHeight(YMarkupContext& context) override;
    void Paint(YMarkupContext& context, const YRect& rect, bool inverted) override;

    // Padding plus border, scaled, on every side.
    int32_t GetInset(YMarkupContext& context) const;
    bool IsPercent() const { return width.kind == YMarkupSize::Percent; }

    YMarkupSize width; // a percentage of 0 is an equal share of what the row leaves
    int32_t assignedWidth = 0;
    int16_t padding = 2;
    int16_t border = 0;
    uint8_t borderAlpha = 0xFF;
    int32_t valign = 0;
    uint8_t autosize = 0;

private:
    YMarkupTableCell(const YMarkupTableCell&) = default;
};

// A table row: cells side by side sharing the row's width.
class YMarkupTableRow : public YMarkupElement
{
public:
    YMarkupTableRow() = default;
    std::unique_ptr<YMarkupElement> Clone() const override;
    int32_t Layout(YMarkupContext& context, int32_t width, int32_t maxHeight) override;
    int32_t Measure(YMarkupContext& context, int32_t availableWidth, int32_t& outWidth) override;
    int32_t GetMinWidth(YMarkupContext& context) override;
    int32_t GetMinHeight(YMarkupContext& context) override;
    void Paint(YMarkupContext& context, const YRect& rect, bool inverted) override;
    bool CanWrap() const override;

    YMarkupTableCell& AddCell();
    int32_t GetCellCount() const { return int32_t(cells.size()); }
    YMarkupTableCell& GetCell(int32_t index) const { return *cells[size_t(index)]; }
    YMarkupTableCell* GetLastCell() const { return cells.empty() ? nullptr : cells.back().get(); }
    // Gives every cell its width for a base of percentage space; returns the fixed total.
    int32_t AssignCellWidths(YMarkupContext& context, int32_t availableWidth);
    int32_t GetInset(YMarkupContext& context) const;

    YMarkupSize rowHeight;
    int16_t padding = 0;
    int16_t border = 0;
    uint8_t borderAlpha = 0xFF;
    int16_t cellSpaces = 0;

private:
    YMarkupTableRow(const YMarkupTableRow& other);
    int32_t Gaps() const { return cells.empty() ? 0 : int32_t(cells.size() - 1) * cellSpaces; }
    std::vector<std::unique_ptr<YMarkupTableCell>> cells;
};
