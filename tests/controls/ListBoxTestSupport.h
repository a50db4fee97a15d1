#pragma once

#include "controls/YListBox.h"
#include "graphics/YBitmap.h"
#include "graphics/YListItem.h"
#include "graphics/YListItemSource.h"

#include "ListTestStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A text row of the list tests: its caption as content, identified by its text; it may
// answer a fixed height, and it writes down the widths it was measured at and the rows
// offered to it for painting.
class TextTestItem : public YListItem
{
public:
    explicit TextTestItem(const std::string& text)
        : caption(YItemContentRef::MakeText(YString::FromUtf8(text.c_str()), YItemContent::CenteredItem))
    {
    }
    YItemContentRef GetContent(YControl* /*list*/, int32_t& /*state*/) override { return caption; }
    int32_t GetHeight(YControl* list, YDrawer& measure, int32_t width, bool isCurrent) override
    {
        if (measuredWidths)
            measuredWidths->push_back(width);
        return fixedHeight >= 0 ? fixedHeight : YListItem::GetHeight(list, measure, width, isCurrent);
    }
    bool PaintCustom(YControl* /*list*/, YDrawer& /*drawer*/, const YRect& /*row*/, uint8_t /*drawState*/,
                     int32_t index) override
    {
        if (paintedIndexes)
            paintedIndexes->push_back(index);
        return false;
    }
    bool IsIdentifiedByText() const override { return true; }
    YString GetText() const override { return caption.GetText(); }

    YItemContentRef caption;
    int32_t fixedHeight = -1;
    std::vector<int32_t>* measuredWidths = nullptr;
    std::vector<int32_t>* paintedIndexes = nullptr;
};

// A row that is not identified by text (as menu items are).
class PlainTestItem : public YListItem
{
};

// The list style of the list-box tests: it fills a selected row's background, frames the
// current row and fills check boxes, one colour per check state, and can write down
// each row background it paints with the clip it was painted under.
class ListBoxTestStyle : public ListTestStyle
{
public:
    static constexpr YColor Selected{0xFF3070C0};
    static constexpr YColor CurrentFrame{0xFFC03030};
    static constexpr YColor Unchecked{0xFF20A020};
    static constexpr YColor Checked{0xFF802080};

    struct PaintedRow
    {
        YRect row;
        YRect clip;
        uint8_t state;
        bool current;
    };

    void PaintListItemBackground(YControl& /*list*/, YDrawer& drawer, const YRect& row, uint8_t itemState,
                                 bool current) override
    {
        if (recordRows)
            rows.push_back(PaintedRow{row, drawer.GetClipRect(), itemState, current});
        if (itemState & 0x08)
            drawer.FillRectangle(row, Selected, YBlendMode::Copy);
        if (current)
            drawer.Rectangle(row, CurrentFrame, YBlendMode::Copy);
    }
    void PaintListCheckBox(YControl& /*list*/, YDrawer& drawer, uint8_t itemState, const YRect& square) override
    {
        if (recordRows)
            squares.push_back(square);
        drawer.FillRectangle(square, (itemState & 3) ? Checked : Unchecked, YBlendMode::Copy);
    }

    bool recordRows = false;
    std::vector<PaintedRow> rows;
    std::vector<YRect> squares;
};

// A list box in a fixed cell of a dialog on the in-memory window layer, filled with text
// rows "Item 0", "Item 1", ... of a source the list owns.
struct ListBoxFixture : ListWindowFixture<YListBox>
{
    explicit ListBoxFixture(const YRect& cell = YRect{10, 10, 209, 109}) : ListWindowFixture<YListBox>(cell)
    {
        window.SetSize(400, 300);
    }
    void OpenWindow() { Open(window, &listLook); }

    // Gives the list a new source of count text rows and actualises it.
    YListItemSource& Fill(int32_t count)
    {
        auto* source = new YListItemSource(true);
        items.clear();
        for (int32_t index = 0; index < count; ++index)
        {
            auto* item = new TextTestItem("Item " + std::to_string(index));
            items.push_back(item);
            source->Add(item);
        }
        list.SetItemSource(source, true);
        list.Actualise();
        return *source;
    }
    int32_t Press(int32_t type, int32_t index, uint8_t modifiers = 0)
    {
        const YRect cell = list.GetItemRect(index);
        return SendAt(type, cell.left + cell.GetWidth() / 2 + 10, cell.top + cell.GetHeight() / 2, modifiers);
    }
    // A key down and up with the modifiers held.
    void Key(uint32_t key, uint8_t modifiers = 0)
    {
        list.SetFocus();
        Send(YControlEventType::KeyDown, 0, 0, modifiers, key);
        Send(YControlEventType::KeyUp, 0, 0, modifiers, key);
    }
    // The indexes of the items that carry the selected mark.
    std::vector<int32_t> Marked() const
    {
        std::vector<int32_t> marked;
        for (int32_t index = 0; index < list.GetItemCount(); ++index)
            if (list.GetItem(index)->IsSelected())
                marked.push_back(index);
        return marked;
    }

    ListBoxTestStyle listLook;
    std::vector<TextTestItem*> items;
};

// Counts what a list posts and runs.
struct ListEventLog : YEventSubscriber
{
    explicit ListEventLog(YListBox& list)
    {
        list.OnSelect.Subscribe(this, &ListEventLog::Selected);
        list.OnActivate.Subscribe(this, &ListEventLog::Activated);
        list.OnCheck.Subscribe(this, &ListEventLog::Checked);
        list.OnItemMoving.Subscribe(this, &ListEventLog::Moving);
        list.OnItemsMoved.Subscribe(this, &ListEventLog::Moved);
    }
    void Selected(YControlEventArgs& /*args*/) { ++selects; }
    void Activated(YControlEventArgs& /*args*/) { ++activations; }
    void Checked(YListItemEventArgs& args) { checkedItems.push_back(args.Item); }
    void Moving(YListMoveEventArgs& args) { moving.push_back({args.Origin, args.Target}); }
    void Moved(YListMoveEventArgs& args) { moved.push_back({args.Origin, args.Target}); }

    int32_t selects = 0;
    int32_t activations = 0;
    std::vector<YListItem*> checkedItems;
    std::vector<std::pair<int32_t, int32_t>> moving;
    std::vector<std::pair<int32_t, int32_t>> moved;
};
