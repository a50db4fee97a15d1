/*
 * Gives rows of one height a vertical scroll bar whose units are pixels, and converts between rows
 * and pixel lines. UpdateRowMetrics has to set the row height before the geometry methods give
 * useful answers, and SetContentHeight tells the bar how much there is to scroll. A notified move
 * of the bar comes back through ScrollChanged, which repaints the rows.
 */
#include "controls/YScrollableList.h"

#include "core/YSaturate.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YFont.h"
#include "gui/YLinearLayout.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int32_t InitialMaximum = 100;
constexpr int32_t InitialPage = 10;

const YDataNode::Attribute* FindAttribute(const YDataNode& node, const char* key)
{
    return node.GetAttributes().Find(YHashedString(YString(key)));
}
} // namespace

YScrollableList::YScrollableList(YControl* parent, const YString& identifier) : YControl(parent, identifier)
{
    scrollBar = new YScrollBar(this, YString("VScrollBar"), YScrollBar::Vertical, 0, InitialMaximum, 0, InitialPage);
    YLayout::Create<YSideLayout>(*this, YSideLayout::Right).Append(*scrollBar);
    scrollBar->OnChange.Subscribe(this, &YScrollableList::ScrollChanged);
}

YScrollableList::~YScrollableList() = default;

void YScrollableList::ScrollChanged(YControlEventArgs& /*args*/)
{
    Invalidate();
}

void YScrollableList::SetMinVisibleRows(int32_t rows)
{
    minVisibleRows = std::max(0, rows);
}

void YScrollableList::SetItemHeight(int32_t height, bool inPixels)
{
    // Only stores the wish; the row height follows at the next UpdateRowMetrics.
    itemHeight = height;
    SetListFlag(ItemHeightInPixelsFlag, inPixels);
}

int32_t YScrollableList::GetFontLineHeight()
{
    uint8_t state = 0;
    GetDrawState(state);
    const YFont* font = GetLook().GetStdFont(GetFontIndex(), this, state);
    return font ? font->GetLineHeight() : 0;
}

void YScrollableList::UpdateRowMetrics()
{
    YStyleInterface& look = GetLook();
    const int32_t wanted = (listFlags & ItemHeightInPixelsFlag) ? itemHeight : look.ScaleY(itemHeight);
    // The tallest of the three wins, so the default item height of 0 leaves the choice to the font
    // and the style.
    rowHeight = std::max({GetFontLineHeight(), wanted, look.ScaleY(look.GetMetric(MetricMinimumRowHeight))});
    checkBoxSize = look.ScaleX(look.GetMetric(MetricCheckBoxSize));
}

int32_t YScrollableList::GetRowAt(int32_t y) const
{
    if (rowHeight <= 0)
        return -1;
    const int64_t line = int64_t(y) - GetClientRect().top + GetScrollPosition();
    // Truncation towards zero: a line just above the first row still counts as row 0.
    const int64_t row = line / rowHeight;
    return row < 0 ? -1 : SaturateInt32(row);
}

int32_t YScrollableList::GetFirstVisibleRow() const
{
    // Rounds down, so a partly hidden row counts: position 50 with rows of 20 gives row 2, whose
    // first 10 lines are cut off.
    return rowHeight > 0 ? std::max(0, GetScrollPosition() / rowHeight) : 0;
}

int32_t YScrollableList::GetRowTop(int32_t row) const
{
    return SaturateInt32(int64_t(GetClientRect().top) + int64_t(row) * rowHeight - GetScrollPosition());
}

YRect YScrollableList::GetRowRect(int32_t row) const
{
    const int32_t top = GetRowTop(row);
    // The bottom line is inclusive: a top of 12 and a height of 20 end at 31.
    return YRect{GetClientRect().left, top, GetClientRect().right, SaturateInt32(int64_t(top) + rowHeight - 1)};
}

void YScrollableList::SetContentHeight(int64_t height)
{
    // A height of 0 gives a maximum of -1, an empty range, which puts the bar at 0 and disables
    // it. A height of 200 with a client height of 50 scrolls up to 150.
    const int32_t maximum = SaturateInt32(std::max<int64_t>(0, height) - 1);
    // Without notification ScrollChanged does not run, so only the bar asks for a repaint here.
    scrollBar->SetRange(0, maximum, scrollBar->position, GetClientRect().GetHeight(), false);
}

bool YScrollableList::HasKeyModifier(const YControlEvent& event)
{
    return (event.Modifiers & (ModifierCtrl | ModifierAlt | ModifierShift)) != 0;
}

int32_t YScrollableList::ProcessEvent(YControlEvent& event)
{
    // The bar reports a wheel event as handled even at the end of its range, so an unmodified
    // wheel does not reach the base.
    if (event.Type == YControlEventType::MouseWheel && !HasKeyModifier(event))
        return scrollBar->ProcessEvent(event);
    return YControl::ProcessEvent(event);
}

void YScrollableList::ReadBool(const YDataNode& node, const char* key, bool& target)
{
    if (const YDataNode::Attribute* attribute = FindAttribute(node, key))
        target = attribute->Value.ToBool();
}

void YScrollableList::ReadInt(const YDataNode& node, const char* key, int32_t& target)
{
    if (const YDataNode::Attribute* attribute = FindAttribute(node, key))
        target = attribute->Value.ToInt();
}

void YScrollableList::LoadProperties(const YDataNode& element)
{
    YControl::LoadProperties(element);
    bool itemChecks = HasItemChecks();
    ReadBool(element, "itemchecks", itemChecks);
    SetItemChecks(itemChecks);
    ReadInt(element, "itemheight", itemHeight);
    int32_t rows = minVisibleRows;
    ReadInt(element, "minvisiblerows", rows);
    // Goes through the setter so that a negative count becomes 0.
    SetMinVisibleRows(rows);
}

void YScrollableList::GetContentExtent(int32_t& contentWidth, int32_t& contentHeight)
{
    // Must come first, since the height below uses the row height it sets. Two rows of 20 ask for
    // 40.
    UpdateRowMetrics();
    contentWidth = 0;
    contentHeight = SaturateInt32(int64_t(minVisibleRows) * rowHeight);
}
