// The operations of the tree control template. Included by the files that instantiate it
// for a node type (template class YTreeControlOf<NodeType>;), not by its users.
#pragma once

#include "controls/YTreeControlOf.h"

#include "core/YEventDispatcher.h"
#include "core/YHashedString.h"
#include "core/YString.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YDrawer.h"
#include "graphics/YDrawerClipGuard.h"
#include "platform/YWindowMessages.h"

#include <algorithm>

namespace YTreeControlDetail
{
constexpr YHashedString CheckKey = YHashedString::Constant("check");
constexpr YHashedString OpenKey = YHashedString::Constant("open");
constexpr YHashedString IdKey = YHashedString::Constant("id");

inline const YVariant* FindAttribute(const YDataNode& data, const YHashedString& key)
{
    const YDataNode::Attribute* attribute = data.GetAttributes().Find(key);
    return attribute ? &attribute->Value : nullptr;
}

inline const YString& ItemName()
{
    static const YString name = YString::Literal("item");
    return name;
}

inline const YString& SelectedName()
{
    static const YString name = YString::Literal("selected");
    return name;
}

inline constexpr const char* HelpItems[] = {
    "<control>Left mouse button</control> selects an item. If you click on a check-box, the item will be "
    "checked/unchecked.",
    "<control>Mouse-wheel</control>, <control>Up</control> and <control>Down</control> arrow keys, <control>Page "
    "Up</control> and <control> Page Down</control> move the selection.",
    "<control>Enter</control> opens/closes the selected item.",
    "<control>Space</control> checks or unchecks the selected item.",
    "<control>Home</control> key selects the topmost item, <control>End</control> selects the last one.",
};
} // namespace YTreeControlDetail

template <typename Item>
YTreeControlOf<Item>::YTreeControlOf(YControl* parent, const YString& identifier) : YScrollableList(parent, identifier)
{
    SetItemHeight(GetLook().GetMetric(MetricTreeRowHeight), true);
}

template <typename Item>
YTreeControlOf<Item>::~YTreeControlOf()
{
    OnCheck.CancelPending();
    OnOpen.CancelPending();
    DeleteOwnedRoot();
}

template <typename Item>
void YTreeControlOf<Item>::DeleteOwnedRoot()
{
    rows.clear();
    current = nullptr;
    pending = nullptr;
    if (HasTreeFlag(OwnsRootFlag))
        delete root;
    root = nullptr;
}

template <typename Item>
void YTreeControlOf<Item>::SetRoot(Item* newRoot)
{
    if (newRoot == root)
        return;
    DeleteOwnedRoot();
    root = newRoot;
    const YControl* window = GetWindowControl();
    if (window && window->HasFlag(Flag::LaidOut))
        Actualise();
}

template <typename Item>
int32_t YTreeControlOf<Item>::FindRow(const Item* node) const
{
    if (!node)
        return -1;
    const auto found = std::find(rows.begin(), rows.end(), node);
    return found == rows.end() ? -1 : int32_t(found - rows.begin());
}

// --- Rows ---

template <typename Item>
void YTreeControlOf<Item>::AppendSubtree(Item* start, bool& currentMet)
{
    // Pre-order along the sibling links, so that deep trees need no stack.
    Item* node = start;
    while (node)
    {
        rows.push_back(node);
        currentMet = currentMet || node == current;
        if (node->IsOpen())
        {
            node->EnsureChildren();
            if (Item* first = node->GetFirstChild())
            {
                node = first;
                continue;
            }
        }
        while (node != start && !node->GetNextSibling())
            node = node->GetParent();
        node = node == start ? nullptr : node->GetNextSibling();
    }
}

template <typename Item>
void YTreeControlOf<Item>::RebuildRows()
{
    UpdateRowMetrics();
    rows.clear();
    bool currentMet = false;
    if (root && ShowsRoot())
        AppendSubtree(root, currentMet);
    else if (root)
    {
        root->EnsureChildren();
        for (int32_t i = 0; i < root->GetChildCount(); ++i)
            AppendSubtree(root->GetChild(i), currentMet);
    }
    if (!currentMet)
        current = rows.empty() ? nullptr : rows.front();
    // The range first, so that scrolling to the waiting node sees the new rows.
    SetContentHeight(int64_t(rows.size()) * GetRowHeight());
    if (Item* waiting = pending)
    {
        pending = nullptr;
        EnsureNodeVisible(waiting);
    }
    const YControl* window = GetWindowControl();
    if (!currentMet || !window || !window->HasFlag(Flag::LaidOut))
        EnsureNodeVisible(current);
}

template <typename Item>
void YTreeControlOf<Item>::OpenAncestors(Item& node)
{
    for (Item* up = node.GetParent(); up; up = up->GetParent())
        up->SetOpen(true);
}

template <typename Item>
void YTreeControlOf<Item>::EnsureNodeVisible(Item* node)
{
    if (!node)
        return;
    if (rows.empty())
    {
        OpenAncestors(*node);
        Actualise();
        return;
    }
    const int32_t rowHeight = GetRowHeight();
    if (rowHeight <= 0)
    {
        pending = node;
        return;
    }
    const int32_t row = FindRow(node);
    if (row < 0)
    {
        OpenAncestors(*node);
        Actualise();
        return;
    }
    const YRect rect = GetRowRect(row);
    const int32_t top = rect.top - GetClientRect().top + GetScrollPosition();
    GetScrollBar().EnsureVisible(top, top + rowHeight - 1, true);
    Invalidate();
}

template <typename Item>
void YTreeControlOf<Item>::ScrollToRow(int32_t row)
{
    if (rows.empty())
        return;
    row = std::clamp(row, 0, GetRowCount() - 1);
    if (GetRowHeight() <= 0)
    {
        pending = rows[size_t(row)];
        return;
    }
    const int32_t top = GetRowRect(row).top - GetClientRect().top + GetScrollPosition();
    GetScrollBar().EnsureVisible(top, top + GetRowHeight() - 1, true);
    Invalidate();
}

template <typename Item>
void YTreeControlOf<Item>::SelectRow(int32_t row, bool notify)
{
    if (row < 0 || row >= GetRowCount() || rows[size_t(row)] == current)
        return;
    current = rows[size_t(row)];
    EnsureNodeVisible(current);
    Invalidate();
    if (notify)
        PostSelect();
}

template <typename Item>
void YTreeControlOf<Item>::SelectNode(Item* node, bool notify)
{
    current = node;
    EnsureNodeVisible(node);
    Invalidate();
    if (notify)
        PostSelect();
}

// --- Opening, closing, checking ---

template <typename Item>
void YTreeControlOf<Item>::ForgetChildren(Item& node)
{
    if (current && current->IsBelow(&node))
        current = &node;
    if (pending && pending->IsBelow(&node))
        pending = &node;
    rows.clear();
    node.DropChildren();
}

template <typename Item>
void YTreeControlOf<Item>::CloseNode(Item& node)
{
    node.SetOpen(false);
    if constexpr (Item::ReadsChildrenLazily)
        ForgetChildren(node);
}

template <typename Item>
void YTreeControlOf<Item>::ToggleOpen(Item& node)
{
    if (node.IsLeaf())
        return;
    if (node.IsOpen())
    {
        if (current && current->IsBelow(&node))
            current = &node;
        CloseNode(node);
    }
    else
    {
        node.SetOpen(true);
        node.EnsureChildren();
        if (Item* last = node.GetLastChild())
            EnsureNodeVisible(last);
        EnsureNodeVisible(&node);
    }
    Actualise();
    PostNodeEvent(OnOpen, node);
    PostSelect();
}

template <typename Item>
void YTreeControlOf<Item>::ToggleCheck(Item& node)
{
    if (!node.IsEnabled())
        return;
    node.SetCheckState(node.GetCheckState() == 0 ? 1 : 0);
    const int32_t row = FindRow(&node);
    if (row >= 0)
        InvalidateRect(GetRowRect(row));
    PostNodeEvent(OnCheck, node);
}

template <typename Item>
void YTreeControlOf<Item>::SetChildrenOpen(Item* node, bool open)
{
    Item* start = node ? node : root;
    if (!start)
        return;
    start->EnsureChildren();
    if (!open)
    {
        for (int32_t i = 0; i < start->GetChildCount(); ++i)
            CloseNode(*start->GetChild(i));
        return;
    }
    // Every descendant, pre-order along the sibling links.
    Item* walk = start->GetFirstChild();
    while (walk)
    {
        walk->SetOpen(true);
        walk->EnsureChildren();
        if (Item* first = walk->GetFirstChild())
        {
            walk = first;
            continue;
        }
        while (walk != start && !walk->GetNextSibling())
            walk = walk->GetParent();
        walk = walk == start ? nullptr : walk->GetNextSibling();
    }
}

template <typename Item>
void YTreeControlOf<Item>::SetAllOpen(Item* node, bool open, bool actualise)
{
    SetChildrenOpen(node, open);
    if (!node)
        return;
    // Only the bits: closing an ancestor must not drop the node itself.
    for (Item* up = node->GetParent(); up; up = up->GetParent())
        up->SetOpen(open);
    if (actualise)
        Actualise();
}

template <typename Item>
void YTreeControlOf<Item>::ClearNodeStates(Item& node)
{
    if constexpr (Item::ReadsChildrenLazily)
    {
        node.SetCheckState(0);
        node.SetOpen(false);
        ForgetChildren(node);
        node.EnsureChildren();
    }
    else
    {
        Item* walk = &node;
        while (walk)
        {
            walk->SetCheckState(0);
            walk->SetOpen(false);
            if (Item* first = walk->GetFirstChild())
            {
                walk = first;
                continue;
            }
            while (walk != &node && !walk->GetNextSibling())
                walk = walk->GetParent();
            walk = walk == &node ? nullptr : walk->GetNextSibling();
        }
    }
}

template <typename Item>
void YTreeControlOf<Item>::OpenOnlyTowards(Item& node)
{
    if (HasTreeFlag(CloseOthersFlag) && root)
    {
        // Closing every branch of the root and then opening the clicked node's: the branch
        // that holds the node is left open instead, so that nothing it needs is dropped.
        root->EnsureChildren();
        for (int32_t i = 0; i < root->GetChildCount(); ++i)
        {
            Item* branch = root->GetChild(i);
            if (branch != &node && !node.IsBelow(branch))
                CloseNode(*branch);
        }
    }
    node.SetOpen(true);
    OpenAncestors(node);
}

template <typename Item>
void YTreeControlOf<Item>::PostSelect()
{
    YControlEventArgs args;
    args.Control = this;
    OnSelect.Post(&GlobalEventDispatcher(), args);
}

template <typename Item>
void YTreeControlOf<Item>::PostNodeEvent(YEvent<NodeArgs>& event, Item& node)
{
    NodeArgs args;
    args.Control = this;
    args.Node = &node;
    event.Post(&GlobalEventDispatcher(), args);
}

// --- Geometry, painting, input ---

template <typename Item>
void YTreeControlOf<Item>::LoadProperties(const YDataNode& element)
{
    YScrollableList::LoadProperties(element);
    bool showRoot = ShowsRoot();
    ReadBool(element, "showroot", showRoot);
    SetTreeFlag(ShowRootFlag, showRoot);
}

template <typename Item>
void YTreeControlOf<Item>::UpdateGeometry()
{
    YScrollableList::UpdateGeometry();
    RebuildRows();
}

template <typename Item>
void YTreeControlOf<Item>::Actualise()
{
    RebuildRows();
    Invalidate();
}

template <typename Item>
void YTreeControlOf<Item>::PaintContents(YDrawer& drawer)
{
    const int32_t rowHeight = GetRowHeight();
    if (!root || rowHeight <= 0 || rows.empty())
        return;
    const YRect client = GetClientRect();
    YDrawerClipGuard guard(drawer, client, true);
    if (guard.IsEmpty())
        return;
    const YRect clip = drawer.GetClipRect();
    // The first row that reaches into the clip; the walk ends below it.
    const int64_t firstLine = std::max<int64_t>(0, int64_t(clip.top) - client.top + GetScrollPosition());
    for (int64_t row = firstLine / rowHeight; row < int64_t(rows.size()); ++row)
    {
        const YRect rowRect = GetRowRect(int32_t(row));
        if (rowRect.top > clip.bottom)
            break;
        const YRect shown = YDrawerClipGuard::Intersect(rowRect, clip);
        if (shown.IsEmpty())
            continue;
        guard.SetClip(shown, false);
        PaintNode(drawer, YRect{rowRect.left + 2, rowRect.top, rowRect.right - 2, rowRect.bottom}, client,
                  int32_t(row));
    }
}

template <typename Item>
void YTreeControlOf<Item>::PaintNode(YDrawer& drawer, const YRect& rowRect, const YRect& clientRect, int32_t row)
{
    Item& node = *rows[size_t(row)];
    uint8_t state = 0;
    GetDrawState(state);
    if (!node.IsEnabled())
        state = uint8_t(state & ~0x01);
    const uint8_t savedState = drawer.GetStateFlags();
    drawer.SetStateFlags(state);

    const bool isCurrent = &node == current;
    uint8_t rowFlags = uint8_t(node.GetFlags() & ~Item::HighlightedFlag);
    if (isCurrent && node.IsEnabled())
        rowFlags |= Item::HighlightedFlag;
    YStyleInterface& look = GetLook();
    look.PaintTreeRow(*this, drawer, rowRect, rowFlags, isCurrent);

    const RowLayout& layout = rowLayout;
    const int32_t level = GetLevel(node);
    const int32_t x0 = clientRect.left + layout.leftMargin;
    int32_t captionX = x0 + level * layout.indent;
    const bool showsCheckBox = HasItemChecks() && node.HasCheckBox();
    YRect checkBox;
    if (showsCheckBox)
    {
        const int32_t size = GetCheckBoxSize();
        const int32_t top = rowRect.top + GetRowHeight() / 2 - size / 2;
        checkBox = YRect{captionX, top, captionX + size - 1, top + size - 1};
        captionX = checkBox.right + GetCheckBoxGap();
    }
    if (layout.lines != 0)
    {
        int32_t lineX = x0 + (level - 1) * layout.indent + layout.lineOffset;
        const int32_t middle = (rowRect.top + rowRect.bottom) / 2;
        look.PaintTreeLine(*this, drawer, lineX, rowRect.top, lineX, node.GetNextSibling() ? rowRect.bottom : middle);
        look.PaintTreeLine(*this, drawer, lineX, middle, x0 + level * layout.indent - layout.lineGap, middle);
        if (!node.IsLeaf())
        {
            const int32_t left = lineX - layout.expanderSize / 2;
            const int32_t top = middle - layout.expanderSize / 2;
            const YRect box{left, top, left + layout.expanderSize, top + layout.expanderSize};
            look.PaintTreeNodeButton(*this, drawer, box, lineX, middle, node.IsOpen());
        }
        for (Item* up = node.GetParent(); up && (ShowsRoot() || up != root); up = up->GetParent())
        {
            lineX -= layout.indent;
            if (up->GetNextSibling())
                look.PaintTreeLine(*this, drawer, lineX, rowRect.top, lineX, rowRect.bottom);
        }
    }
    GetNodeContent(node, rowFlags).Paint(drawer, YRect{captionX, rowRect.top, rowRect.right, rowRect.bottom}, -1, 255);
    if (showsCheckBox)
        look.PaintListCheckBox(*this, drawer, rowFlags, checkBox);
    drawer.SetStateFlags(savedState);
}

template <typename Item>
YItemContentRef YTreeControlOf<Item>::GetNodeContent(Item& node, uint8_t /*flags*/)
{
    return node.GetContent();
}

template <typename Item>
typename YTreeControlOf<Item>::HitPart YTreeControlOf<Item>::HitTest(int32_t pointX, int32_t pointY, int32_t& row)
{
    row = GetRowAt(pointY);
    if (row < 0 || row >= GetRowCount())
    {
        row = -1;
        return HitPart::None;
    }
    Item& node = *rows[size_t(row)];
    const int64_t levelStart =
        int64_t(GetClientRect().left) + rowLayout.leftMargin + int64_t(GetLevel(node)) * rowLayout.indent;
    if (HasItemChecks() && node.HasCheckBox() && pointX >= levelStart && pointX <= levelStart + GetCheckBoxSize())
        return HitPart::CheckBox;
    const int64_t expanderStart = levelStart - rowLayout.indent;
    if (pointX >= expanderStart && pointX <= expanderStart + rowLayout.indent && !node.IsLeaf())
        return HitPart::Expander;
    return HitPart::Row;
}

template <typename Item>
int32_t YTreeControlOf<Item>::GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor)
{
    int32_t row = -1;
    if (root && !rows.empty())
    {
        const HitPart part = HitTest(pointX, pointY, row);
        if (part == HitPart::CheckBox || part == HitPart::Expander)
            return YCursorKind::Hand;
    }
    return YScrollableList::GetCursorShape(pointX, pointY, cursor);
}

template <typename Item>
int32_t YTreeControlOf<Item>::ProcessEvent(YControlEvent& event)
{
    if (!root)
        return YScrollableList::ProcessEvent(event);
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
    case YControlEventType::LeftDoubleClick:
    {
        const int32_t pointX = event.X - GetWindowX();
        const int32_t pointY = event.Y - GetWindowY();
        const YRect client = GetClientRect();
        if (pointX < client.left || pointX > client.right || pointY < client.top || pointY > client.bottom)
            return YScrollableList::ProcessEvent(event);
        int32_t row = -1;
        const HitPart part = rows.empty() ? HitPart::None : HitTest(pointX, pointY, row);
        if (part == HitPart::None)
            return 1;
        Item& node = *rows[size_t(row)];
        if (part == HitPart::CheckBox)
            ToggleCheck(node);
        else if (part == HitPart::Expander)
            ToggleOpen(node);
        else if (HasTreeFlag(SelectOpensFlag))
        {
            // The node itself becomes current: closing the other branches may have
            // dropped rows, and the rebuild below shows it.
            OpenOnlyTowards(node);
            if (&node != current)
            {
                current = &node;
                PostSelect();
            }
            Actualise();
            ScrollToRow(row);
        }
        else
        {
            SelectRow(row, true);
            if (event.Type == YControlEventType::LeftDoubleClick)
                ToggleOpen(node);
        }
        return 1;
    }
    case YControlEventType::KeyDown:
        if (!current)
            return YScrollableList::ProcessEvent(event);
        return ProcessKeyDown(event);
    case YControlEventType::KeyUp:
        switch (event.Key)
        {
        case VK_RETURN:
        case VK_SPACE:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_UP:
        case VK_DOWN:
            return 1;
        default:
            return YScrollableList::ProcessEvent(event);
        }
    default:
        // The wheel scrolls unless Ctrl, Alt or Shift is held.
        return YScrollableList::ProcessEvent(event);
    }
}

template <typename Item>
int32_t YTreeControlOf<Item>::ProcessKeyDown(YControlEvent& event)
{
    const int32_t count = GetRowCount();
    const int32_t row = FindRow(current);
    const auto clampRow = [count](int64_t wanted) {
        return int32_t(std::max<int64_t>(0, std::min<int64_t>(wanted, count - 1)));
    };
    const int32_t rowsPerPage = GetRowHeight() > 0 ? GetScrollBar().page / GetRowHeight() : 0;
    int32_t target = -1;
    switch (event.Key)
    {
    case VK_RETURN:
        ToggleOpen(*current);
        return 1;
    case VK_SPACE:
        if (HasItemChecks() && current->HasCheckBox())
            ToggleCheck(*current);
        else
            ToggleOpen(*current);
        return 1;
    case VK_PRIOR:
        target = clampRow(int64_t(row) - rowsPerPage);
        break;
    case VK_NEXT:
        target = clampRow(int64_t(row) + rowsPerPage);
        break;
    case VK_END:
        target = count - 1;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_UP:
        target = row < 0 ? -1 : row - 1;
        break;
    case VK_DOWN:
        target = row < 0 ? 0 : row + 1;
        break;
    default:
        return YScrollableList::ProcessEvent(event);
    }
    SelectRow(count > 0 ? target : -1, true);
    return 1;
}

template <typename Item>
void YTreeControlOf<Item>::StoreHelpInfo(YDataNode& help)
{
    YScrollableList::StoreHelpInfo(help);
    SetHelpName(help, "Tree-control");
    for (const char* text : YTreeControlDetail::HelpItems)
        AddHelpItem(help, text);
}

// --- Stored state ---

template <typename Item>
int32_t YTreeControlOf<Item>::FindChildByText(const Item& node, const YString& text)
{
    if (text.IsEmpty())
        return -1;
    for (int32_t i = 0; i < node.GetChildCount(); ++i)
    {
        const auto& key = node.GetChild(i)->GetStateKey();
        if (CompareNoCase(key.View(), text.View()) == 0)
            return i;
    }
    return -1;
}

template <typename Item>
bool YTreeControlOf<Item>::StoreSelectedPath(Item* node, YDataNode& data, const YString& key)
{
    if (!node)
        return false;
    std::vector<YString> texts;
    for (Item* walk = node; walk && walk != root; walk = walk->GetParent())
    {
        YString text = walk->GetStateKey();
        if (!text.IsEmpty())
            texts.push_back(std::move(text));
    }
    YDataNode* path = data.AddSubItem(key);
    for (auto text = texts.rbegin(); text != texts.rend(); ++text)
        path->AddSubItem(YTreeControlDetail::ItemName())->SetAttribute(YTreeControlDetail::IdKey, YVariant(*text));
    return !texts.empty();
}

template <typename Item>
Item* YTreeControlOf<Item>::LoadSelectedPath(YDataNode& data, const YString& key)
{
    if (!root)
        return nullptr;
    const YDataNode* path = data.GetOrAddSubItem(key);
    Item* node = root;
    for (const YDataNode* step = path->GetFirstSubItem(); step; step = step->GetNext())
    {
        if (step->GetName() != YTreeControlDetail::ItemName())
            continue;
        node->EnsureChildren();
        const int32_t child = FindChildByText(*node, step->GetAttributeText(YTreeControlDetail::IdKey, YString()));
        if (child < 0)
            break;
        node = node->GetChild(child);
    }
    return node;
}

template <typename Item>
bool YTreeControlOf<Item>::StoreCheckState(Item& node, YDataNode& data)
{
    if (!HasItemChecks() || node.GetCheckState() == 0)
        return false;
    data.SetAttribute(YTreeControlDetail::CheckKey, YVariant(true));
    return true;
}

template <typename Item>
bool YTreeControlOf<Item>::StoreNodeState(Item& node, YDataNode& data)
{
    bool written = StoreCheckState(node, data);
    if (node.IsOpen())
    {
        data.SetAttribute(YTreeControlDetail::OpenKey, YVariant(true));
        written = true;
    }
    else if (!HasItemChecks())
        return written;
    node.EnsureChildren();
    for (int32_t i = 0; i < node.GetChildCount(); ++i)
    {
        Item& child = *node.GetChild(i);
        const auto& key = child.GetStateKey();
        if (key.IsEmpty())
            continue;
        YDataNode* item = data.AddSubItem(YTreeControlDetail::ItemName());
        // A child whose children are not read stores only its check state.
        if (child.HasChildrenRead() ? StoreNodeState(child, *item) : StoreCheckState(child, *item))
        {
            item->SetAttribute(YTreeControlDetail::IdKey, YVariant(YString(key)));
            written = true;
        }
        else
            data.RemoveSubItem(item);
    }
    return written;
}

template <typename Item>
void YTreeControlOf<Item>::LoadNodeState(Item& node, YDataNode& data)
{
    if (HasItemChecks())
    {
        const YVariant* check = YTreeControlDetail::FindAttribute(data, YTreeControlDetail::CheckKey);
        node.SetCheckState(check ? check->ToInt() & 3 : 0);
    }
    const YVariant* open = YTreeControlDetail::FindAttribute(data, YTreeControlDetail::OpenKey);
    if (open && open->ToInt() != 0)
        node.SetOpen(true);
    else
        CloseNode(node);
    for (YDataNode* sub = data.GetFirstSubItem(); sub; sub = sub->GetNext())
    {
        if (sub->GetName() != YTreeControlDetail::ItemName())
            continue;
        const YString id = sub->GetAttributeText(YTreeControlDetail::IdKey, YString());
        if (id.IsEmpty())
            continue;
        node.EnsureChildren();
        const int32_t child = FindChildByText(node, id);
        if (child >= 0)
            LoadNodeState(*node.GetChild(child), *sub);
    }
}

template <typename Item>
bool YTreeControlOf<Item>::StoreState(YDataNode& data)
{
    data.Clear();
    const bool stored = YScrollableList::StoreState(data);
    const bool path = StoreSelectedPath(current, data, YTreeControlDetail::SelectedName());
    if (root)
    {
        if (!ShowsRoot())
            root->SetOpen(true);
        StoreNodeState(*root, data);
    }
    return stored || path;
}

template <typename Item>
void YTreeControlOf<Item>::LoadState(YDataNode& data)
{
    YScrollableList::LoadState(data);
    if (!root)
        return;
    current = nullptr;
    ClearNodeStates(*root);
    LoadNodeState(*root, data);
    if (HasTreeFlag(SelectOpensFlag))
    {
        // Select-opens keeps only the selected path open: the root's branches close
        // (once, after the whole state was read) and the selection opens its own.
        root->EnsureChildren();
        for (int32_t i = 0; i < root->GetChildCount(); ++i)
            CloseNode(*root->GetChild(i));
        Actualise();
    }
    if (Item* selected = LoadSelectedPath(data, YTreeControlDetail::SelectedName()))
        SelectNode(selected, true);
}
