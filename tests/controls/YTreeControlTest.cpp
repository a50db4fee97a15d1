#include "controls/YTreeControl.h"

#include "data/YVariant.h"
#include "graphics/YDrawerClipGuard.h"
#include "platform/YWindowMessages.h"
#include "raster/YDrawerToYBitmap.h"
#include "support/AllocationCounter.h"

#include "TreeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Tree = YTreeControl;
using HitPart = Tree::HitPart;

// Root with A (open: A1, and A2 closed over A2x), B and C.
struct TreeWindow : TreeWindowFixture<>
{
    TreeWindow()
    {
        YTreeNode& root = tree.CreateRoot();
        root.SetCaption(YItemContentRef::MakeText(YString("Root")));
        a = &root.AddChild(YString("A"));
        a1 = &a->AddChild(YString("A1"));
        a2 = &a->AddChild(YString("A2"));
        a2x = &a2->AddChild(YString("A2x"));
        a2->SetOpen(false);
        b = &root.AddChild(YString("B"));
        c = &root.AddChild(YString("C"));
    }
    YTreeNode* a = nullptr;
    YTreeNode* a1 = nullptr;
    YTreeNode* a2 = nullptr;
    YTreeNode* a2x = nullptr;
    YTreeNode* b = nullptr;
    YTreeNode* c = nullptr;
};

using Rows = std::vector<std::string>;
} // namespace

// The constructor's settings: owns the root, shows it, closes other branches once
// select-opens is on; the row geometry; rows at least the style's tree-row height.
TEST(TreeControl, ConstructionDefaults)
{
    YControl parent(nullptr, YString("Owner"));
    auto* tree = new Tree(&parent, YString("Tree"));
    EXPECT_EQ(tree->GetTreeFlags(), 0x0B);
    EXPECT_EQ(tree->rowLayout.lines, 1);
    EXPECT_EQ(tree->rowLayout.leftMargin, 2);
    EXPECT_EQ(tree->rowLayout.indent, 14);
    EXPECT_EQ(tree->rowLayout.lineOffset, 5);
    EXPECT_EQ(tree->rowLayout.lineGap, 2);
    EXPECT_EQ(tree->rowLayout.expanderSize, 9);
    EXPECT_EQ(tree->GetControlType(), 4);
    EXPECT_EQ(tree->GetRoot(), nullptr);
    EXPECT_EQ(tree->GetRowCount(), 0);
    EXPECT_EQ(tree->GetScrollBar().GetIdentifier(), YString("VScrollBar"));
}

// The rows: the root, and below every open node its children; with showroot clear every
// child of the root is a top row.
TEST_F(TreeWindow, RowsFollowTheOpenNodes)
{
    OpenWindow();
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "A", "A1", "A2", "B", "C"}));
    EXPECT_EQ(tree.GetCurrent(), tree.GetRoot());
    a->SetOpen(false);
    tree.Actualise();
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "A", "B", "C"}));
    a->SetOpen(true);
    a2->SetOpen(true);
    tree.SetTreeFlag(Tree::ShowRootFlag, false);
    tree.Actualise();
    EXPECT_EQ(RowTexts(tree), (Rows{"A", "A1", "A2", "A2x", "B", "C"}));
    EXPECT_EQ(tree.GetCurrent(), a) << "the hidden root gives way to the first row";
    EXPECT_EQ(tree.GetScrollBar().maximum, 6 * tree.GetRowHeight() - 1);
    tree.GetRoot()->SetOpen(false);
    tree.Actualise();
    EXPECT_EQ(tree.GetRowCount(), 6) << "the hidden root's own open bit does not matter";
}

// The current node stays while it is a row; when it is hidden the first row takes over.
TEST_F(TreeWindow, CurrentNodeStaysWhileItIsARow)
{
    OpenWindow();
    tree.SelectRow(2, false);
    EXPECT_EQ(tree.GetCurrent(), a1);
    c->SetOpen(false);
    tree.Actualise();
    EXPECT_EQ(tree.GetCurrent(), a1);
    a->SetOpen(false);
    tree.Actualise();
    EXPECT_EQ(tree.GetCurrent(), tree.GetRoot());
}

// Closing an ancestor of the current node (a click on its expander) makes it current and
// posts OnOpen and OnSelect; opening shows the children.
TEST_F(TreeWindow, ClosingAnAncestorMakesItCurrent)
{
    OpenWindow();
    TreeLog<Tree> log(tree);
    tree.SelectRow(2, false);
    ASSERT_EQ(tree.GetCurrent(), a1);
    int32_t row = -1;
    const int32_t expanderX = LevelStart(1) - tree.rowLayout.indent + 4;
    ASSERT_EQ(tree.HitTest(expanderX, RowMiddle(1), row), HitPart::Expander);
    EXPECT_EQ(SendAt(YControlEventType::LeftButtonDown, expanderX, RowMiddle(1)), 1);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(tree.GetCurrent(), a);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "A", "B", "C"}));
    EXPECT_EQ(log.Take(), (Rows{"open A", "select"}));
    tree.ToggleOpen(*a);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "A", "A1", "A2", "B", "C"}));
    EXPECT_EQ(log.Take(), (Rows{"open A", "select"}));
    tree.ToggleOpen(*a1);
    EXPECT_TRUE(log.Take().empty()) << "a node without children does not open";
}

// A tree never laid out has no row height: the node waits and the next rebuild scrolls
// to it.
TEST(TreeControl, NodeWaitsForTheRowHeight)
{
    YControl parent(nullptr, YString("Owner"));
    auto* tree = new Tree(&parent, YString("Tree"));
    YTreeNode& root = tree->CreateRoot();
    for (int32_t i = 0; i < 40; ++i)
        root.AddChild(YString("n"));
    YTreeNode* last = root.GetLastChild();
    tree->SelectNode(last, false);
    EXPECT_EQ(tree->GetRowCount(), 41);
    ASSERT_EQ(tree->GetRowHeight(), 0) << "no font, no metric: no row height";
    tree->SetItemHeight(10, true);
    tree->SetSize(100, 60);
    tree->UpdateGeometry();
    EXPECT_EQ(tree->GetRowHeight(), 10);
    EXPECT_EQ(tree->GetCurrent(), last);
    EXPECT_EQ(tree->GetScrollPosition(), 410 - tree->GetClientRect().GetHeight());
}

// Check states: 0 becomes 1, any other state 0; a disabled node keeps its state.
TEST_F(TreeWindow, ToggleCheckTurnsEveryCheckedStateOff)
{
    OpenWindow();
    TreeLog<Tree> log(tree);
    for (const auto& [before, after] : {std::pair{0, 1}, {1, 0}, {2, 0}, {3, 0}})
    {
        b->SetCheckState(before);
        tree.ToggleCheck(*b);
        EXPECT_EQ(b->GetCheckState(), after) << before;
    }
    EXPECT_EQ(log.Take(), (Rows{"check B", "check B", "check B", "check B"}));
    b->SetEnabled(false);
    tree.ToggleCheck(*b);
    EXPECT_EQ(b->GetCheckState(), 0);
    EXPECT_TRUE(log.Take().empty());
}

// Clicks: the check box column toggles the check, the expander column opens, the rest
// of a row selects it, a double click also opens; below the last row nothing changes,
// but the click is consumed.
TEST_F(TreeWindow, ClicksOnTheRowParts)
{
    tree.SetItemChecks(true);
    OpenWindow();
    TreeLog<Tree> log(tree);
    const int32_t boxX = LevelStart(4) + 2;
    int32_t row = -1;
    ASSERT_EQ(tree.HitTest(boxX, RowMiddle(4), row), HitPart::CheckBox);
    EXPECT_EQ(row, 4);
    SendAt(YControlEventType::LeftButtonDown, boxX, RowMiddle(4));
    EXPECT_EQ(b->GetCheckState(), 1);
    EXPECT_EQ(log.Take(), Rows{"check B"});

    const int32_t captionX = LevelStart(3) + tree.GetCheckBoxSize() + 20;
    EXPECT_EQ(tree.HitTest(captionX, RowMiddle(3), row), HitPart::Row);
    SendAt(YControlEventType::LeftButtonDown, captionX, RowMiddle(3));
    EXPECT_EQ(tree.GetCurrent(), a2);
    EXPECT_EQ(log.Take(), Rows{"select"});
    SendAt(YControlEventType::LeftDoubleClick, captionX, RowMiddle(3));
    EXPECT_TRUE(a2->IsOpen());
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "A", "A1", "A2", "A2x", "B", "C"}));
    EXPECT_EQ(log.Take(), (Rows{"open A2", "select"}));

    // A node without children has no expander there: the click selects its row.
    const int32_t leafExpanderX = LevelStart(2) - tree.rowLayout.indent + 4;
    EXPECT_EQ(tree.HitTest(leafExpanderX, RowMiddle(2), row), HitPart::Row);

    a->SetOpen(false);
    tree.Actualise();
    ASSERT_EQ(RowTexts(tree), (Rows{"Root", "A", "B", "C"}));
    const int32_t below = tree.GetRowRect(3).bottom + 3;
    ASSERT_LT(below, tree.GetClientRect().bottom);
    EXPECT_EQ(tree.HitTest(captionX, below, row), HitPart::None);
    EXPECT_EQ(row, -1);
    const int32_t position = tree.GetScrollPosition();
    const YTreeNode* current = tree.GetCurrent();
    log.Take();
    EXPECT_EQ(SendAt(YControlEventType::LeftButtonDown, captionX, below), 1);
    EXPECT_EQ(tree.GetCurrent(), current);
    EXPECT_EQ(tree.GetScrollPosition(), position);
    EXPECT_TRUE(log.Take().empty());
}

// Select-opens: a click opens the clicked node and its ancestors; with close-others the
// root's other branches close first (deeper open bits stay).
TEST_F(TreeWindow, SelectOpensClosesTheOtherBranches)
{
    tree.SetTreeFlag(Tree::SelectOpensFlag, true);
    OpenWindow();
    b->AddChild(YString("B1"));
    tree.Actualise();
    ASSERT_EQ(RowTexts(tree), (Rows{"Root", "A", "A1", "A2", "B", "B1", "C"}));
    const int32_t x = LevelStart(3) + 30;
    SendAt(YControlEventType::LeftButtonDown, x, RowMiddle(3));
    EXPECT_EQ(tree.GetCurrent(), a2);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "A", "A1", "A2", "A2x", "B", "C"}));
    SendAt(YControlEventType::LeftButtonDown, x, RowMiddle(5));
    EXPECT_EQ(tree.GetCurrent(), b);
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "A", "B", "B1", "C"}));
    EXPECT_TRUE(a2->IsOpen()) << "only the root's children close";

    tree.SetTreeFlag(Tree::CloseOthersFlag, false);
    SendAt(YControlEventType::LeftButtonDown, x, RowMiddle(1));
    EXPECT_EQ(RowTexts(tree), (Rows{"Root", "A", "A1", "A2", "A2x", "B", "B1", "C"}));
}

// The wheel scrolls the rows, not with Ctrl, Alt or Shift held.
TEST_F(TreeWindow, WheelScrollsButNotWithCtrl)
{
    for (int32_t i = 0; i < 30; ++i)
        c->AddChild(YString("c"));
    OpenWindow();
    ASSERT_TRUE(tree.GetScrollBar().IsEnabled());
    SendAt(YControlEventType::MouseWheel, 30, 30, YControl::ModifierCtrl, -120);
    EXPECT_EQ(tree.GetScrollPosition(), 0);
    SendAt(YControlEventType::MouseWheel, 30, 30, YControl::ModifierShift, -120);
    EXPECT_EQ(tree.GetScrollPosition(), 0);
    SendAt(YControlEventType::MouseWheel, 30, 30, 0, -120);
    EXPECT_GT(tree.GetScrollPosition(), 0);
}

// The navigation keys move the current row; Up on the first and Down on the last row
// change nothing; Enter opens and closes; key-ups of those keys are consumed.
TEST_F(TreeWindow, KeysMoveTheSelection)
{
    for (int32_t i = 0; i < 20; ++i)
        c->AddChild(YString(("c" + std::to_string(i)).c_str()));
    OpenWindow();
    const int32_t last = tree.GetRowCount() - 1;
    const int32_t page = tree.GetScrollBar().page / tree.GetRowHeight();
    ASSERT_GT(page, 1);
    struct Case
    {
        int32_t from;
        uint32_t key;
        int32_t to;
    };
    const Case cases[] = {
        {0, VK_UP, 0},          {0, VK_DOWN, 1},          {last, VK_DOWN, last}, {last, VK_UP, last - 1},
        {3, VK_HOME, 0},        {3, VK_END, last},        {1, VK_PRIOR, 0},      {1, VK_NEXT, 1 + page},
        {last - 1, VK_NEXT, last}, {page + 2, VK_PRIOR, 2},
    };
    for (const Case& step : cases)
    {
        tree.SelectRow(step.from, false);
        ASSERT_EQ(tree.FindRow(tree.GetCurrent()), step.from);
        const int32_t position = tree.GetScrollPosition();
        EXPECT_EQ(Key(YControlEventType::KeyDown, step.key), 1) << step.key;
        EXPECT_EQ(tree.FindRow(tree.GetCurrent()), step.to) << step.from << " key " << step.key;
        if (step.from == step.to)
            EXPECT_EQ(tree.GetScrollPosition(), position) << step.key;
        EXPECT_EQ(Key(YControlEventType::KeyUp, step.key), 1) << step.key;
    }
    tree.SelectRow(1, false);
    Key(YControlEventType::KeyDown, VK_RETURN);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(Key(YControlEventType::KeyDown, 'X'), 0);
    EXPECT_EQ(Key(YControlEventType::KeyUp, 'X'), 0);
}

// Space checks a node with a check box and opens one without; on a disabled node with a
// check box it changes nothing but is consumed.
TEST_F(TreeWindow, SpaceChecksOrOpens)
{
    tree.SetItemChecks(true);
    OpenWindow();
    tree.SelectRow(1, false);
    Key(YControlEventType::KeyDown, VK_SPACE);
    EXPECT_EQ(a->GetCheckState(), 1);
    EXPECT_TRUE(a->IsOpen());
    a->SetHasCheckBox(false);
    Key(YControlEventType::KeyDown, VK_SPACE);
    EXPECT_EQ(a->GetCheckState(), 1);
    EXPECT_FALSE(a->IsOpen());
    tree.SelectRow(2, false);
    ASSERT_EQ(tree.GetCurrent(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_SPACE), 1);
    EXPECT_EQ(b->GetCheckState(), 0);
}

// Without a root nothing is painted and every event goes on to the base.
TEST_F(TreeWindow, WithoutRootEventsPassOn)
{
    OpenWindow();
    tree.SetRoot(nullptr);
    EXPECT_EQ(tree.GetRowCount(), 0);
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_HOME), 0);
    EXPECT_EQ(Key(YControlEventType::KeyUp, VK_HOME), 0);
    look.calls.clear();
    tree.Invalidate();
    Repaint();
    EXPECT_TRUE(look.Calls("row").empty());
}

// The hand cursor over check boxes and expanders; the base's elsewhere.
TEST_F(TreeWindow, HandOverCheckBoxesAndExpanders)
{
    tree.SetItemChecks(true);
    OpenWindow();
    const void* image = nullptr;
    EXPECT_EQ(tree.GetCursorShape(LevelStart(1) - 6, RowMiddle(1), image), YCursorKind::Hand);
    EXPECT_EQ(tree.GetCursorShape(LevelStart(1) + 3, RowMiddle(1), image), YCursorKind::Hand);
    EXPECT_NE(tree.GetCursorShape(LevelStart(1) + 60, RowMiddle(1), image), YCursorKind::Hand);
    EXPECT_NE(tree.GetCursorShape(LevelStart(2) - 6, RowMiddle(2), image), YCursorKind::Hand);
}

// The help names the control and lists five usage lines.
TEST(TreeControl, HelpListsTheUsage)
{
    YControl parent(nullptr, YString("Owner"));
    auto* tree = new Tree(&parent, YString("Tree"));
    YDataNode help(YString("help"));
    tree->StoreHelpInfo(help);
    EXPECT_EQ(help.GetAttributeText(YHashedString("controlname"), YString()), YString("Tree-control"));
    EXPECT_EQ(help.CountSubItemsRecursive(YString("controlitem")), 5);
    EXPECT_EQ(help.GetFirstSubItem()->GetValue().ToText(),
              YString("<control>Left mouse button</control> selects an item. If you click on a check-box, the item "
                      "will be checked/unchecked."));
}

// Painting visits the rows from the scroll position on until the first below the client
// area, each clipped to its row inside the client area: background, lines, the expander
// of a node with children, the check box and the caption after it.
TEST_F(TreeWindow, PaintsTheVisibleRowsInsideTheClip)
{
    for (int32_t i = 0; i < 30; ++i)
        c->AddChild(YString("c"));
    tree.SetItemChecks(true);
    OpenWindow();
    const int32_t rowHeight = tree.GetRowHeight();
    const YRect client = tree.GetClientRect();
    tree.GetScrollBar().SetPosition(rowHeight * 2 + rowHeight / 2, false);
    look.calls.clear();
    tree.Invalidate();
    Repaint();
    const std::vector<std::string> rows = look.Calls("row");
    const int32_t first = 2;
    int32_t visible = 0;
    while (tree.GetRowRect(first + visible).top <= client.bottom)
        ++visible;
    ASSERT_GE(visible, 5);
    ASSERT_EQ(int32_t(rows.size()), visible) << "only the rows that meet the client area";
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const YRect rect = tree.GetRowRect(first + int32_t(i));
        const YRect shown = YDrawerClipGuard::Intersect(rect, client);
        const std::string expected = "row " + TreeTestStyle::Text(YRect{rect.left + 2, rect.top, rect.right - 2,
                                                                             rect.bottom});
        EXPECT_EQ(rows[i].substr(0, expected.size()), expected) << i;
        EXPECT_NE(rows[i].find("clip " + TreeTestStyle::Text(shown)), std::string::npos) << rows[i];
    }
    // Row 3 is A2: level 3 (the root shows at level 1), closed, the last child of A.
    tree.GetScrollBar().SetPosition(0, false);
    look.calls.clear();
    tree.Invalidate();
    Repaint();
    const YRect a2Row = tree.GetRowRect(3);
    const int32_t x0 = client.left + 2;
    const int32_t lineX = x0 + 2 * 14 + 5;
    const int32_t middle = (a2Row.top + a2Row.bottom) / 2;
    const auto has = [&](const std::string& call) {
        for (const std::string& made : look.calls)
            if (made.rfind(call + " clip", 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has("line " + std::to_string(lineX) + "," + std::to_string(a2Row.top) + "," + std::to_string(lineX) +
                    "," + std::to_string(middle)))
        << "the last child's line ends in the middle";
    EXPECT_TRUE(has("line " + std::to_string(lineX) + "," + std::to_string(middle) + "," +
                    std::to_string(x0 + 42 - 2) + "," + std::to_string(middle)));
    EXPECT_TRUE(has("expander " + TreeTestStyle::Text(YRect{lineX - 4, middle - 4, lineX + 5, middle + 5}) + " closed"));
    // A's sibling B continues the level-1 line through A2's row.
    EXPECT_TRUE(has("line " + std::to_string(lineX - 14) + "," + std::to_string(a2Row.top) + "," +
                    std::to_string(lineX - 14) + "," + std::to_string(a2Row.bottom)));
    const int32_t boxTop = a2Row.top + rowHeight / 2 - tree.GetCheckBoxSize() / 2;
    EXPECT_TRUE(has("check " + TreeTestStyle::Text(YRect{x0 + 42, boxTop, x0 + 42 + tree.GetCheckBoxSize() - 1,
                                                         boxTop + tree.GetCheckBoxSize() - 1}) +
                    " 0"));
    // The root's row is current (highlighted) and has no lines to its left.
    EXPECT_EQ(look.Calls("row")[0].find("row " + TreeTestStyle::Text(YRect{client.left + 2, client.top,
                                                                            client.right - 2, client.top + rowHeight - 1}) +
                                        " 60 current"),
              0u);
    // Leaves have no expander: A, A2, C (with children) and the root have one each.
    EXPECT_EQ(look.Calls("expander").size(), 4u);
}

// A row height of 0 paints nothing (no division by it).
TEST_F(TreeWindow, RowHeightZeroPaintsNothing)
{
    OpenWindow();
    look.metrics[YTreeControl::MetricTreeRowHeight] = 0;
    tree.SetItemHeight(0, true);
    look.normal.Clear();
    tree.UpdateRowMetrics();
    ASSERT_EQ(tree.GetRowHeight(), 0);
    look.calls.clear();
    YBitmap target(200, 100);
    PaintControlInto(tree, look, target);
    EXPECT_TRUE(look.calls.empty());
}

// With showroot clear the top rows start one level to the left and no line runs left of
// them to the hidden root.
TEST_F(TreeWindow, HiddenRootTakesNoLevel)
{
    tree.SetTreeFlag(Tree::ShowRootFlag, false);
    OpenWindow();
    ASSERT_EQ(RowTexts(tree), (Rows{"A", "A1", "A2", "B", "C"}));
    EXPECT_EQ(tree.GetLevel(*a), 1);
    look.calls.clear();
    tree.Invalidate();
    Repaint();
    const int32_t lineX = tree.GetClientRect().left + 2 + 5;
    for (const std::string& line : look.Calls("line"))
        EXPECT_GE(std::stoi(line.substr(5)), lineX) << line;
}

// Painting allocates nothing per row: once the drawer is warm, a paint of the rows in
// view allocates nothing at all.
TEST_F(TreeWindow, PaintingAllocatesNothing)
{
    for (int32_t i = 0; i < 100; ++i)
        c->AddChild(YString("leaf"));
    tree.SetItemChecks(true);
    OpenWindow();
    tree.GetScrollBar().SetPosition(40 * tree.GetRowHeight(), false);
    YBitmap target(tree.GetWidth(), tree.GetHeight());
    YDrawerToYBitmap drawer(&target, &tree, &look);
    tree.PaintContents(drawer);
    look.recording = false;
    const int64_t before = CountedAllocations();
    tree.PaintContents(drawer);
    EXPECT_EQ(CountedAllocations() - before, 0);
    look.recording = true;
    look.calls.clear();
    tree.PaintContents(drawer);
    EXPECT_GE(look.Calls("row").size(), 5u) << "the paint did visit rows";
}
