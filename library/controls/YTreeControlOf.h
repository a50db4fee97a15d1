#pragma once

#include "controls/YScrollableList.h"
#include "core/YEvent.h"

#include <cstdint>
#include <vector>

class YDataNode;

// The argument of a tree's check and open events: the tree and the node.
template <typename Item>
struct YTreeNodeArgs : YControlEventArgs
{
    Item* Node = nullptr;
};

// The tree control, written once for any node type: it shows a tree of nodes as rows,
// each indented by its depth, with connecting lines, an expander box and a check box
// before the node's caption. Nodes open and close, can be checked, and one node is
// current; the user works the tree with the mouse, the wheel and the keys, and the tree
// stores which nodes are open, checked and selected, by their texts.
//
// The node type derives from YTreeItemLinks<Item> and answers GetStateKey (the text that
// identifies it in stored state) and GetContent (the caption its row shows). A node type
// that reads its children only when needed (ReadsChildrenLazily) is asked to read them
// (EnsureChildren) before they are walked, and drops them whenever it closes; the tree
// keeps its current node and its rows valid while they go.
//
// Rows hold the shown nodes in display order; they are valid between two rebuilds, and
// every change of open bits is followed by a rebuild (Actualise). GUI thread only.
template <typename Item>
class YTreeControlOf : public YScrollableList
{
public:
    using NodeArgs = YTreeNodeArgs<Item>;

    enum TreeFlag : uint8_t
    {
        OwnsRootFlag = 0x01,    // the root (with every node) is deleted with the tree or when replaced
        ShowRootFlag = 0x02,    // the root is a row ("showroot"); without it its children are the top rows
        SelectOpensFlag = 0x04, // clicking a row opens it and its ancestors
        CloseOthersFlag = 0x08  // with SelectOpensFlag: the other branches close first
    };
    // The style metric of the rows' least height.
    static constexpr int32_t MetricTreeRowHeight = 10;

    // Row geometry in pixels.
    struct RowLayout
    {
        int32_t lines = 1;        // connecting lines and expander boxes are drawn when not 0
        int32_t leftMargin = 2;   // from the client's left edge to depth 0
        int32_t indent = 14;      // one depth level
        int32_t lineOffset = 5;   // x of a level's vertical line inside its indent
        int32_t lineGap = 2;      // the horizontal line ends this far before the caption
        int32_t expanderSize = 9; // side of the expander box
    };

    // A tree without root that owns the roots it is given, shows the root, and closes the
    // other branches when select-opens is turned on; rows at least the style's tree-row
    // height high.
    YTreeControlOf(YControl* parent, const YString& identifier);
    ~YTreeControlOf() override;

    // --- Nodes and rows ---
    Item* GetRoot() const { return root; }
    // The selected node: after every rebuild one of the rows, or none without rows.
    Item* GetCurrent() const { return current; }
    // Replaces the root (an owned old root is deleted with its nodes); the current node
    // is cleared and the tree is actualised once its window is laid out.
    void SetRoot(Item* newRoot);
    int32_t GetRowCount() const { return int32_t(rows.size()); }
    Item* GetRowNode(int32_t row) const { return rows[size_t(row)]; }
    // The row of the node; -1 when it is none.
    int32_t FindRow(const Item* node) const;
    uint8_t GetTreeFlags() const { return treeFlags; }
    bool HasTreeFlag(uint8_t flag) const { return (treeFlags & flag) != 0; }
    void SetTreeFlag(uint8_t flag, bool on) { treeFlags = uint8_t(on ? treeFlags | flag : treeFlags & ~flag); }
    bool ShowsRoot() const { return HasTreeFlag(ShowRootFlag); }
    // The indent level of a node's row: its depth, plus one when the root is shown.
    int32_t GetLevel(const Item& node) const { return node.GetDepth() + (ShowsRoot() ? 1 : 0); }

    RowLayout rowLayout;

    // --- Operations ---
    // Collects the shown nodes: the root and, below every open node, its children (with
    // showroot clear every child of the root and their open descendants). The current
    // node stays when it is still a row, else the first row becomes current; the bar
    // takes the rows' height.
    void RebuildRows();
    // Scrolls the least that shows the node's row, opening its ancestors when it is no
    // row; while the row height is still 0 the node waits for the next rebuild.
    void EnsureNodeVisible(Item* node);
    // Shows the row (clamped into the rows).
    void ScrollToRow(int32_t row);
    // Makes the row's node current, visible and repainted, with OnSelect when notify is
    // set; nothing for a row out of range or the current node's row.
    void SelectRow(int32_t row, bool notify);
    // Makes the node current (its ancestors opened when it is no row), visible and
    // repainted, with OnSelect when notify is set.
    void SelectNode(Item* node, bool notify);
    // Opens a closed node (showing as many of its children as fit) or closes an open one
    // (the current node below it moves up to it); posts OnOpen and OnSelect. Nothing for
    // a node without children.
    void ToggleOpen(Item& node);
    // Checks an unchecked node, unchecks any other state; posts OnCheck. Nothing for a
    // disabled node.
    void ToggleCheck(Item& node);
    // SetChildrenOpen, then (for a node) the same open bit on every ancestor and, when
    // asked, Actualise.
    void SetAllOpen(Item* node, bool open, bool actualise);
    // Open: every descendant of the node (none: the root) is opened. Closed: only its
    // direct children close.
    void SetChildrenOpen(Item* node, bool open);
    // Clears the check state and open bit of the node and every descendant; a lazily read
    // node reads its children afresh.
    void ClearNodeStates(Item& node);

    // --- Stored state ---
    // Appends an element named key holding one "item" with "id" per text of the node and
    // its ancestors below the root, root-most first (empty texts skipped); true when a
    // text was written, false (nothing appended) without a node.
    bool StoreSelectedPath(Item* node, YDataNode& data, const YString& key);
    // Follows the path of the element named key (added empty when missing) from the root
    // as far as it matches; the root for no or an empty path; none without a root.
    Item* LoadSelectedPath(YDataNode& data, const YString& key);
    // The first child whose text equals the text without regard to case and accents; -1
    // for an empty text or no match.
    static int32_t FindChildByText(const Item& node, const YString& text);

    // --- Hit areas (control coordinates) ---
    enum class HitPart
    {
        None,
        Row,
        CheckBox,
        Expander
    };
    // What lies at the point; row receives the row under it (-1 below the rows).
    HitPart HitTest(int32_t pointX, int32_t pointY, int32_t& row);

    // --- Virtual operations ---
    // The list's attributes, then "showroot".
    void LoadProperties(const YDataNode& element) override;
    void UpdateGeometry() override;
    void Actualise() override;
    // Paints the rows that meet the drawer's clip inside the client area; nothing
    // without root or while the row height is 0.
    void PaintContents(YDrawer& drawer) override;
    void StoreHelpInfo(YDataNode& help) override;
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // The control's state, the selected path under "selected", and the open and checked
    // nodes from the root; with showroot clear the root is marked open.
    bool StoreState(YDataNode& data) override;
    // Reads it back: every node starts closed and unchecked; the selected path becomes
    // current and visible, with OnSelect. Outside input: what matches no node is skipped.
    void LoadState(YDataNode& data) override;
    // Paints one row: background, lines and expander, caption, check box.
    virtual void PaintNode(YDrawer& drawer, const YRect& rowRect, const YRect& clientRect, int32_t row);
    // The content shown for the node (a new reference, no copy).
    virtual YItemContentRef GetNodeContent(Item& node, uint8_t flags);
    // Writes "check" (with item check boxes) and "open", and an "item" with "id" for each
    // child with a text whose state wrote something; children of a closed node only
    // with item check boxes. True when something was written.
    virtual bool StoreNodeState(Item& node, YDataNode& data);
    // Reads what StoreNodeState wrote; "item" elements that match no child are skipped.
    virtual void LoadNodeState(Item& node, YDataNode& data);

    // Posted when the user toggles a node's check state.
    YEvent<NodeArgs> OnCheck;
    // Posted when the user opens or closes a node.
    YEvent<NodeArgs> OnOpen;

protected:
    // Clears the node's open bit; a lazily read node drops its children.
    void CloseNode(Item& node);

private:
    // Before a lazily read node drops its children: the current and the pending node move
    // up to it when they lie below it, and the rows (which may hold the children) are
    // emptied until the next rebuild.
    void ForgetChildren(Item& node);
    void AppendSubtree(Item* start, bool& currentMet);
    void OpenAncestors(Item& node);
    // Select-opens: the clicked node and its ancestors open, with close-others after the
    // root's other branches closed.
    void OpenOnlyTowards(Item& node);
    // "check" when item check boxes are on and the node is checked; true when written.
    bool StoreCheckState(Item& node, YDataNode& data);
    int32_t ProcessKeyDown(YControlEvent& event);
    void PostSelect();
    void PostNodeEvent(YEvent<NodeArgs>& event, Item& node);
    void DeleteOwnedRoot();

    Item* root = nullptr;
    Item* current = nullptr;
    std::vector<Item*> rows;
    Item* pending = nullptr;
    uint8_t treeFlags = OwnsRootFlag | ShowRootFlag | CloseOthersFlag;
};
