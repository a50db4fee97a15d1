#pragma once

#include "controls/YScrollBar.h"
#include "gui/YControl.h"

#include <cstdint>

// The base of the row-based controls (list boxes, menus, trees): a control whose rows of
// one common height scroll vertically under its own scroll bar "VScrollBar" on the right.
// It keeps the row metrics, the check-box metrics and the selection events that every
// row control shares; the bar's position is the first visible pixel line of the rows, its
// page the client height. Every scroll repaints the control. The wheel scrolls unless
// Ctrl, Alt or Shift is held.
class YScrollableList : public YControl
{
public:
    // The list flags.
    enum ListFlag : uint8_t
    {
        ItemChecksFlag = 0x01,       // rows show check boxes ("itemchecks")
        ItemHeightInPixelsFlag = 0x02 // the item height is not scaled by the style
    };
    // The style metrics of the common row metrics: the shortest row and the check box
    // side, both in style units.
    static constexpr int32_t MetricMinimumRowHeight = 10;
    static constexpr int32_t MetricCheckBoxSize = 11;

    // The control with the vertical bar over 0 .. 100 at 0 with a page of 10, held by a
    // side layout on the right.
    YScrollableList(YControl* parent, const YString& identifier);
    ~YScrollableList() override;

    YScrollBar& GetScrollBar() const { return *scrollBar; }
    // The first visible pixel line of the rows.
    int32_t GetScrollPosition() const { return scrollBar->position; }

    // --- Row and check-box metrics ---
    // The height of one row in pixels (0 until measured).
    int32_t GetRowHeight() const { return rowHeight; }
    // The side of a row's check box in pixels (0 until measured).
    int32_t GetCheckBoxSize() const { return checkBoxSize; }
    // The gap beside a row's check box in pixels.
    int32_t GetCheckBoxGap() const { return checkBoxGap; }
    uint8_t GetListFlags() const { return listFlags; }
    bool HasItemChecks() const { return (listFlags & ItemChecksFlag) != 0; }
    void SetItemChecks(bool on) { SetListFlag(ItemChecksFlag, on); }
    // The rows the control asks room for; held at 0 or more.
    int32_t GetMinVisibleRows() const { return minVisibleRows; }
    void SetMinVisibleRows(int32_t rows);
    // The wanted height of a row: style units, or device pixels with inPixels.
    int32_t GetItemHeight() const { return itemHeight; }
    void SetItemHeight(int32_t height, bool inPixels);
    // The row height from the font's line height, the item height and the style's
    // shortest row; the check box size from the style.
    void UpdateRowMetrics();

    // --- Row geometry (control coordinates) ---
    // The row under the pixel line y: (y - client top + scroll position) / row height,
    // truncated towards zero; -1 above that or while the row height is 0. The caller
    // tests it against its row count.
    int32_t GetRowAt(int32_t y) const;
    // The first row at or below the scroll position (0 while the row height is 0).
    int32_t GetFirstVisibleRow() const;
    // The top pixel line of the row, cut to the 32-bit range.
    int32_t GetRowTop(int32_t row) const;
    // The row across the client width.
    YRect GetRowRect(int32_t row) const;
    // Takes the height of all rows as the bar's range 0 .. height - 1 with the client
    // height as its page, keeping its position where it fits; no notification.
    void SetContentHeight(int64_t height);

    // --- Virtual operations ---
    // The common attributes, then "itemchecks", "itemheight" and "minvisiblerows" where
    // present.
    void LoadProperties(const YDataNode& element) override;
    // The row metrics; no width, the minimum visible rows' height.
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    uint8_t GetPlasticAxes() override { return 3; }
    bool AcceptsFocus() override { return true; }
    // The wheel goes to the scroll bar unless Ctrl, Alt or Shift is held; everything
    // else (and a wheel with one of them) to the base.
    int32_t ProcessEvent(YControlEvent& event) override;

    // Posted when the current row changes (argument: the control).
    YEvent<YControlEventArgs> OnSelect;
    // Posted when the user activates the current row (argument: the control).
    YEvent<YControlEventArgs> OnActivate;

protected:
    void SetListFlag(uint8_t flag, bool on) { listFlags = uint8_t(on ? listFlags | flag : listFlags & ~flag); }
    void SetRowHeight(int32_t height) { rowHeight = height; }
    void SetCheckBoxSize(int32_t size) { checkBoxSize = size; }
    void SetCheckBoxGap(int32_t gap) { checkBoxGap = gap; }
    // The line height of the control's font in its style (0 without a font).
    int32_t GetFontLineHeight();
    // Whether the event holds Ctrl, Alt or Shift.
    static bool HasKeyModifier(const YControlEvent& event);
    // Attribute readers of the description loaders: an absent key leaves the target.
    static void ReadBool(const YDataNode& node, const char* key, bool& target);
    static void ReadInt(const YDataNode& node, const char* key, int32_t& target);

private:
    void ScrollChanged(YControlEventArgs& args);

    int32_t rowHeight = 0;
    YScrollBar* scrollBar = nullptr;
    uint8_t listFlags = 0;
    int32_t checkBoxSize = 0;
    int32_t checkBoxGap = 4;
    int32_t minVisibleRows = 2;
    int32_t itemHeight = 0;
};
