#include "controls/YSelector.h"

#include "core/YEventDispatcher.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "graphics/YBitmap.h"
#include "gui/YControlFactory.h"
#include "gui/YMeasuringDrawer.h"
#include "platform/YWindowMessages.h"
#include "raster/YDrawerToYBitmap.h"

#include "ValueControlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The value style with a fixed selector colour.
class SelectorTestStyle : public ValueTestStyle
{
public:
    static constexpr YColor Mark{0xFF3070C0};

    YColor GetSelectorColor(YControl& /*selector*/, uint8_t /*state*/) override { return Mark; }
};

// A list value that stands at any normalised position the test gives.
class PositionedListValue : public YListValue
{
public:
    explicit PositionedListValue(int32_t count)
    {
        for (int32_t index = 0; index < count; ++index)
            texts.push_back("Item " + std::to_string(index));
        for (const std::string& text : texts)
            pointers.push_back(text.c_str());
        table = pointers.data();
        SetItems(&table, count);
    }
    double GetNormalized() const override { return position; }

    double position = 0;

private:
    std::vector<std::string> texts;
    std::vector<const char*> pointers;
    ItemTable table = nullptr;
};

// A selector of 100 x 20 at the window's origin in the selector style; its OnChange runs
// are counted once posted events ran.
struct SelectorTest : testing::Test
{
    SelectorTest() { window.SetStyle(&style); }
    ~SelectorTest() override
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        delete selector;
    }

    YSelector& Make(YValueObject* value = nullptr, bool loadItems = true)
    {
        selector = new YSelector(&window, YString("Choice"), value, false, loadItems);
        log.Watch(*selector);
        return *selector;
    }
    // A selector with that many empty cells.
    YSelector& MakeWithCells(int32_t count)
    {
        Make();
        for (int32_t index = 0; index < count; ++index)
            selector->AddItem(YItemContentRef());
        return *selector;
    }
    void Place(int32_t width, int32_t height)
    {
        selector->SetPosition(0, 0);
        selector->SetSize(width, height);
        selector->UpdateGeometry();
    }
    int32_t Changes()
    {
        GlobalEventDispatcher().ExecutePendingEvents();
        return log.changes;
    }
    int32_t Send(int32_t type, int32_t x = 0, int32_t y = 0, uint32_t key = 0, uint8_t modifiers = 0)
    {
        YControlEvent event;
        event.Control = &window;
        event.Type = type;
        event.X = x;
        event.Y = y;
        event.Key = key;
        event.Modifiers = modifiers;
        return selector->ProcessEvent(event);
    }
    YBitmap Painted()
    {
        YBitmap target(selector->GetWidth(), selector->GetHeight());
        target.Fill(Background);
        PaintControlInto(*selector, style, target);
        return target;
    }
    // The background with the rectangle filled as a selector fills it.
    YBitmap Reference(const YRect& rect, YColor colour)
    {
        YBitmap reference(selector->GetWidth(), selector->GetHeight());
        reference.Fill(Background);
        YDrawerToYBitmap drawer(&reference, selector, &style);
        drawer.FillRectangle(rect, colour, YBlendMode::AlphaBlend);
        return reference;
    }

    // The size an empty content measures in the selector.
    YPoint EmptyCellSize()
    {
        YPoint size;
        YMeasuringDrawer measuring(*selector);
        YItemContentRef::MakeNew().GetSize(measuring.Get(), size.x, size.y);
        return size;
    }

    static constexpr YColor Background{0xFFF0F0F0};
    SelectorTestStyle style;
    YControl window{nullptr, YString("W")};
    YSelector* selector = nullptr;
    ValueChangeLog log;
};

std::string Describe(const YRect& rect)
{
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}
} // namespace

// The cells divide the client area by integer arithmetic: all in one row, or in rows of
// the column count.
TEST_F(SelectorTest, CellsDivideTheAreaIntoRowsAndColumns)
{
    const struct
    {
        bool grid;
        int32_t columns, count, width, height;
        std::vector<std::string> cells;
    } cases[] = {
        {false, 1, 4, 100, 20, {"0,0,24,19", "25,0,49,19", "50,0,74,19", "75,0,99,19"}},
        // 3 columns, 7 cells: 3 rows, cell 6 opens the third row.
        {true, 3, 7, 90, 30,
         {"0,0,29,9", "30,0,59,9", "60,0,89,9", "0,10,29,19", "30,10,59,19", "60,10,89,19", "0,20,29,29"}},
        {true, 2, 3, 11, 5, {"0,0,4,1", "5,0,10,1", "0,2,4,4"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + " cells");
        MakeWithCells(c.count);
        selector->SetSelectorFlag(YSelector::GridFlag, c.grid);
        selector->SetColumns(c.columns);
        Place(c.width, c.height);
        std::vector<std::string> cells;
        for (int32_t index = 0; index < selector->GetItemCount(); ++index)
            cells.push_back(Describe(selector->GetItemRect(index)));
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(selector->GetPlasticAxes() & 2, c.grid ? 2 : 0);
        delete selector;
        selector = nullptr;
    }
}

// Fewer than one column is held at one, so the grid never divides by zero.
TEST_F(SelectorTest, ColumnsAreAtLeastOne)
{
    MakeWithCells(3);
    selector->SetSelectorFlag(YSelector::GridFlag, true);
    for (int32_t given : {0, -5, 2})
    {
        selector->SetColumns(given);
        EXPECT_EQ(selector->GetColumns(), std::max(given, 1));
    }
    selector->SetColumns(0);
    Place(30, 30);
    EXPECT_EQ(Describe(selector->GetItemRect(2)), "0,20,29,29");
    const YPoint cell = EmptyCellSize();
    int32_t width = 0;
    int32_t height = 0;
    selector->GetContentExtent(width, height);
    EXPECT_EQ(width, cell.x + 2) << "one column and the spacing";
    EXPECT_EQ(height, 3 * (cell.y + 2));
}

// A selector built over a value stands at the value's position rounded onto its choices;
// one choice, or a position that is no number, gives 0, and positions beyond the ends the
// end items.
TEST_F(SelectorTest, TheSelectionFollowsTheValuesPosition)
{
    const struct
    {
        int32_t count;
        double position;
        int32_t index;
    } cases[] = {{5, 0.6, 2}, {5, 0.63, 3}, {1, 0.9, 0}, {0, 0.5, 0}, {5, 1.7, 4}, {5, -3, 0}, {5, std::nan(""), 0}};
    for (const auto& c : cases)
    {
        PositionedListValue value(c.count);
        value.position = c.position;
        YSelector built(&window, YString("Built"), &value, false, true);
        EXPECT_EQ(built.GetItemCount(), c.count);
        EXPECT_EQ(built.GetSelection(), c.index) << c.count << " at " << c.position;
    }
}

// Built with a list value at its third item, the selector has one cell per item with the
// item's text, the selection 2, and no OnChange.
TEST_F(SelectorTest, BuiltFromAValueItTakesItsItemsAndPosition)
{
    TestListValue<> list({"Off", "Low", "Mid", "High", "Max"});
    list.value.SetIndex(2);
    Make(&list.value);
    ASSERT_EQ(selector->GetItemCount(), 5);
    EXPECT_EQ(selector->GetItemContent(3).GetText().ToUtf8(), "High");
    EXPECT_EQ(selector->GetItemContent(3).Get()->alignment, 0) << "centred both ways";
    EXPECT_EQ(selector->GetSelection(), 2);
    EXPECT_EQ(Changes(), 0);

    // Without the load-items flag: no cells, and the value keeps its position although
    // there is nothing to choose.
    YSelector bare(&window, YString("Bare"), &list.value, false, false);
    EXPECT_EQ(bare.GetItemCount(), 0);
    bare.Actualise();
    EXPECT_EQ(list.value.GetIndex(), 2);

    // A new value replaces the items; a value changed elsewhere moves the selection
    // without OnChange.
    TestListValue<> other({"A", "B", "C"});
    other.value.SetIndex(1);
    selector->SetValueObject(&other.value, false);
    EXPECT_EQ(selector->GetItemCount(), 3);
    EXPECT_EQ(selector->GetSelection(), 1);
    other.value.SetIndex(2);
    selector->Actualise();
    EXPECT_EQ(selector->GetSelection(), 2);
    EXPECT_EQ(Changes(), 0);
}

// Choosing an item: the index is held to the items (unless unclamped), the value follows,
// and OnChange is posted only when asked for and only for a change.
TEST_F(SelectorTest, SelectionIsHeldToTheItemsAndSetsTheValue)
{
    TestListValue<> list({"A", "B", "C", "D"});
    Make(&list.value);
    Place(100, 20);
    const struct
    {
        int32_t given, expected;
        bool notify;
        int32_t changes;
    } cases[] = {{3, 3, true, 1}, {9, 3, true, 1}, {-2, 0, false, 1}, {0, 0, true, 1}, {1, 1, true, 2}};
    for (const auto& c : cases)
    {
        selector->SetSelection(c.given, c.notify);
        EXPECT_EQ(selector->GetSelection(), c.expected) << c.given;
        EXPECT_EQ(list.value.GetIndex(), c.expected) << c.given;
        EXPECT_EQ(Changes(), c.changes) << c.given;
    }
    selector->SetSelectorFlag(YSelector::UnclampedFlag, true);
    selector->SetSelection(7, false);
    EXPECT_EQ(selector->GetSelection(), 7);

    // Bound to an outside variable, the selector shows and writes that variable.
    int32_t outside = 2;
    selector->SetSelectorFlag(YSelector::UnclampedFlag, false);
    selector->SetSelection(YValueBinding<int32_t>::Bind(&outside), false);
    EXPECT_EQ(selector->GetSelection(), 2);
    selector->SetSelection(0, false);
    EXPECT_EQ(outside, 0);
}

// Stored state: "selected" always; loading holds it to the items (a single item takes 0
// and the value is never divided by its one position); without "selected" the value's
// own state loads.
TEST_F(SelectorTest, TheStoredSelectionIsHeldToTheItems)
{
    TestListValue<> list({"A", "B", "C", "D", "E"});
    Make(&list.value);
    const struct
    {
        int64_t stored;
        int32_t expected;
    } cases[] = {{3, 3}, {9, 4}, {-3, 0}, {int64_t(1) << 40, 4}};
    for (const auto& c : cases)
    {
        YDataNode node(YString("Choice"));
        node.SetAttribute(YHashedString::Constant("selected"), YVariant(c.stored));
        selector->LoadState(node);
        EXPECT_EQ(selector->GetSelection(), c.expected) << c.stored;
        EXPECT_EQ(list.value.GetIndex(), c.expected) << c.stored;
    }
    YDataNode stored(YString("Choice"));
    EXPECT_TRUE(selector->StoreState(stored));
    ASSERT_TRUE(stored.HasAttribute(YHashedString::Constant("selected")));
    EXPECT_EQ(stored.GetAttribute().ToInt(), 4);

    TestListValue<> single({"Only"});
    selector->SetValueObject(&single.value, false);
    YDataNode one(YString("Choice"));
    one.SetAttribute(YHashedString::Constant("selected"), YVariant(int32_t(2)));
    selector->LoadState(one);
    EXPECT_EQ(selector->GetSelection(), 0);
    EXPECT_EQ(single.value.GetIndex(), 0);

    selector->SetValueObject(&list.value, false);
    YDataNode valueState(YString("Choice"));
    valueState.AddSubItem(YString("Value"))->SetAttribute(YHashedString(YString("value")), YVariant(YString("C")));
    selector->LoadState(valueState);
    EXPECT_EQ(list.value.GetIndex(), 2);
    EXPECT_EQ(selector->GetSelection(), 2);
    EXPECT_EQ(Changes(), 0) << "loading never notifies";
}

// Measuring: no items give the 16-unit square; otherwise the widest and tallest item plus
// the cell spacing, times the cells in a row and the rows.
TEST_F(SelectorTest, ItMeasuresItsWidestAndTallestItem)
{
    Make();
    int32_t width = 0;
    int32_t height = 0;
    style.scale = 2.0;
    selector->GetContentExtent(width, height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
    style.scale = 1.0;

    for (const char* text : {"Off", "Longest", "Mid", "X", "Y"})
        selector->AddItem(YItemContentRef::MakeText(YString(text)));
    int32_t widest = 0;
    int32_t tallest = 0;
    {
        YMeasuringDrawer measuring(*selector);
        selector->GetItemContent(1).GetSize(measuring.Get(), widest, tallest);
    }
    ASSERT_GT(widest, 10);
    selector->GetContentExtent(width, height);
    EXPECT_EQ(width, 5 * (widest + 2));
    EXPECT_EQ(height, tallest + 2);
    selector->SetSelectorFlag(YSelector::GridFlag, true);
    selector->SetColumns(2);
    selector->SetCellSpacing(4);
    selector->GetContentExtent(width, height);
    EXPECT_EQ(width, 2 * (widest + 4));
    EXPECT_EQ(height, 3 * (tallest + 4));
}

// The description's "item" elements become cells with their texts, after the control's
// own attributes.
TEST_F(SelectorTest, ItemElementsOfTheDescriptionBecomeCells)
{
    Make();
    YDataNode element(YString("selector"));
    for (const char* text : {"Sine", "Saw", "Square"})
        element.AddSubItem(YString("item"))->SetValue(YVariant(YString(text)));
    element.AddSubItem(YString("other"))->SetValue(YVariant(YString("ignored")));
    selector->LoadProperties(element);
    ASSERT_EQ(selector->GetItemCount(), 3);
    EXPECT_EQ(selector->GetItemContent(2).GetText().ToUtf8(), "Square");
}

// A value the description binds replaces the items with its choices; "item" elements
// after it are added to them.
TEST_F(SelectorTest, ADescribedValueBringsItsChoices)
{
    struct FourChoices : YValueCreator
    {
        FourChoices() : YValueCreator(YString("fourchoices")) {}
        std::unique_ptr<YValueObject> Create(YDataNode& /*element*/) override
        {
            auto value = std::make_unique<PositionedListValue>(4);
            value->position = 1.0;
            return value;
        }
    };
    YControlFactory::Get().RegisterValue(std::make_unique<FourChoices>());
    MakeWithCells(2);
    YDataNode element(YString("selector"));
    element.AddSubItem(YString("value"))->SetAttribute(YHashedString(YString("type")), YVariant(YString("fourchoices")));
    element.AddSubItem(YString("item"))->SetValue(YVariant(YString("Extra")));
    selector->LoadProperties(element);
    YControlFactory::Get().UnregisterValue(YString("fourchoices"));
    ASSERT_EQ(selector->GetItemCount(), 5);
    EXPECT_EQ(selector->GetItemContent(0).GetText().ToUtf8(), "Item 0");
    EXPECT_EQ(selector->GetItemContent(4).GetText().ToUtf8(), "Extra");
    EXPECT_EQ(selector->GetSelection(), 3);
    EXPECT_EQ(static_cast<PositionedListValue*>(selector->GetValueObject())->GetIndex(), 0)
        << "the old cells never limit the new value";
}

// A press on a cell selects it and posts OnChange; moves track the cell under the pointer
// and leaving clears it; Right and Left step and stop at the ends, consumed there too.
TEST_F(SelectorTest, PressesAndArrowKeysSelect)
{
    TestListValue<> list({"A", "B", "C", "D"});
    Make(&list.value);
    Place(100, 20);
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 60, 5), 1);
    EXPECT_EQ(selector->GetSelection(), 2);
    EXPECT_EQ(list.value.GetIndex(), 2);
    EXPECT_EQ(selector->GetHoverItem(), 2);
    EXPECT_EQ(Changes(), 1);
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 150, 5), 1) << "outside: handled, nothing chosen";
    EXPECT_EQ(selector->GetSelection(), 2);

    Send(YControlEventType::MouseMove, 80, 5);
    EXPECT_EQ(selector->GetHoverItem(), 3);
    Send(YControlEventType::MouseLeave);
    EXPECT_EQ(selector->GetHoverItem(), -1);

    const struct
    {
        uint32_t key;
        int32_t expected, changes;
    } keys[] = {{VK_RIGHT, 3, 2}, {VK_RIGHT, 3, 2}, {VK_LEFT, 2, 3}, {VK_LEFT, 1, 4}, {VK_LEFT, 0, 5}, {VK_LEFT, 0, 5}};
    for (const auto& k : keys)
    {
        EXPECT_EQ(Send(YControlEventType::KeyDown, 0, 0, k.key), 1);
        EXPECT_EQ(Send(YControlEventType::KeyUp, 0, 0, k.key), 1);
        EXPECT_EQ(selector->GetSelection(), k.expected);
        EXPECT_EQ(Changes(), k.changes);
    }
    EXPECT_EQ(Send(YControlEventType::KeyUp, 0, 0, 'A'), 0) << "other keys go on";
}

// A right release with Ctrl alone resets the value to its default and the selection
// follows, with OnChange.
TEST_F(SelectorTest, ARightReleaseWithCtrlResetsToTheDefault)
{
    TestListValue<> list({"A", "B", "C", "D"});
    list.value.SetDefault(1);
    list.value.SetIndex(3);
    Make(&list.value);
    Place(100, 20);
    log.changes = 0;
    EXPECT_EQ(Send(YControlEventType::RightButtonUp, 10, 5, 0, YControl::ModifierCtrl), 1);
    EXPECT_EQ(list.value.GetIndex(), 1);
    EXPECT_EQ(selector->GetSelection(), 1);
    EXPECT_GE(Changes(), 1);
}

// The selected cell is filled in the selector colour, the hovered one in that colour at
// alpha (a x 30 + 30) / 256; with the gradient metric the selected cell runs from the
// colour at its top and bottom to a darker partner in its middle.
TEST_F(SelectorTest, TheSelectedCellIsFilledAndTheHoveredTinted)
{
    MakeWithCells(4);
    Place(100, 20);
    selector->SetSelection(1, false);
    selector->UpdateGeometry();
    EXPECT_EQ(FirstDifference(Painted(), Reference(YRect{25, 0, 49, 19}, SelectorTestStyle::Mark)), "");

    Send(YControlEventType::MouseMove, 80, 5);
    YBitmap reference = Reference(YRect{25, 0, 49, 19}, SelectorTestStyle::Mark);
    {
        YDrawerToYBitmap drawer(&reference, selector, &style);
        YColor tint = SelectorTestStyle::Mark;
        tint.SetAlpha(30);
        drawer.FillRectangle(YRect{75, 0, 99, 19}, tint, YBlendMode::AlphaBlend);
    }
    EXPECT_EQ(FirstDifference(Painted(), reference), "");

    // Largest channel 0xC0 = 192 less the depth 40 is 152: (0x30, 0x70, 0xC0) x 152 / 192.
    style.metrics[YSelector::MetricSelectorGradient] = 40;
    Send(YControlEventType::MouseLeave);
    YBitmap gradient(100, 20);
    gradient.Fill(Background);
    {
        YDrawerToYBitmap drawer(&gradient, selector, &style);
        drawer.PaintGradientMirrored(YRect{25, 0, 49, 19}, SelectorTestStyle::Mark, YColor::FromRGBA(38, 88, 152, 255),
                                     2, YBlendMode::AlphaBlend);
    }
    const YBitmap painted = Painted();
    EXPECT_EQ(FirstDifference(painted, gradient), "");
    EXPECT_EQ(painted.GetPixel(30, 0), SelectorTestStyle::Mark);
    EXPECT_NE(painted.GetPixel(30, 10), SelectorTestStyle::Mark);
}

// A frame kind draws a shape of the scaled frame size around the selected cell.
TEST_F(SelectorTest, AFrameKindFramesTheSelectedCell)
{
    MakeWithCells(2);
    Place(40, 20);
    style.metrics[YSelector::MetricSelectorGradient] = 40;
    const YColor inner = Painted().GetPixel(2, 10);
    EXPECT_NE(inner, SelectorTestStyle::Mark);
    selector->SetFrame(1, 3);
    const YBitmap framed = Painted();
    EXPECT_EQ(framed.GetPixel(2, 10), SelectorTestStyle::Mark) << "inside the 3-pixel frame";
    EXPECT_EQ(framed.GetPixel(5, 10), inner);
}

// Groups of 2, 3 and 2 items with the selection at item 3: the second group is open, the
// first two bars lie at the left, the third at the right, and cells 2 to 4 share the rest.
// A click on a bar opens its group.
TEST_F(SelectorTest, TheOpenGroupShowsItsCellsBetweenTheBars)
{
    Make();
    for (int32_t group = 0; group < 3; ++group)
    {
        selector->AddGroup(YItemContentRef());
        for (int32_t item = 0; item < (group == 1 ? 3 : 2); ++item)
            selector->AddItem(YItemContentRef());
    }
    selector->SetGroupSpacing(10);
    Place(100, 20);
    selector->SetSelection(3, false);
    selector->UpdateGeometry();
    EXPECT_EQ(selector->GetOpenGroup(), 1);
    EXPECT_EQ(Describe(selector->GetGroupRect(0)), "0,0,9,19");
    EXPECT_EQ(Describe(selector->GetGroupRect(1)), "10,0,19,19");
    EXPECT_EQ(Describe(selector->GetGroupRect(2)), "90,0,99,19");
    std::vector<std::string> cells;
    for (int32_t index = 0; index < selector->GetItemCount(); ++index)
        cells.push_back(Describe(selector->GetItemRect(index)));
    EXPECT_EQ(cells, (std::vector<std::string>{"0,0,-1,-1", "0,0,-1,-1", "20,0,42,19", "43,0,65,19", "66,0,89,19",
                                               "0,0,-1,-1", "0,0,-1,-1"}));

    Send(YControlEventType::LeftButtonDown, 95, 5);
    EXPECT_EQ(selector->GetOpenGroup(), 2);
    EXPECT_EQ(selector->GetSelection(), 3) << "a bar opens, it does not choose";
    selector->UpdateGeometry();
    EXPECT_EQ(Describe(selector->GetGroupRect(2)), "20,0,29,19");
    EXPECT_EQ(Describe(selector->GetItemRect(5)), "30,0,64,19");

    // Grid mode stacks the bars (as tall as a caption and the spacing) at the top: all
    // three, as the last group is open; its cells share the rest in rows of two.
    selector->SetSelectorFlag(YSelector::GridFlag, true);
    selector->SetColumns(2);
    Place(40, 100);
    const int32_t bar = EmptyCellSize().y + 10;
    EXPECT_EQ(Describe(selector->GetGroupRect(0)), "0,0,39," + std::to_string(bar - 1));
    EXPECT_EQ(Describe(selector->GetGroupRect(2)),
              "0," + std::to_string(2 * bar) + ",39," + std::to_string(3 * bar - 1));
    EXPECT_EQ(Describe(selector->GetItemRect(6)), "20," + std::to_string(3 * bar) + ",39,99");
}

// An open group without items lays out and paints no cell, only the bars.
TEST_F(SelectorTest, AnOpenGroupWithoutItemsDrawsNoCell)
{
    Make();
    selector->AddGroup(YItemContentRef());
    selector->AddItem(YItemContentRef());
    selector->AddItem(YItemContentRef());
    selector->AddGroup(YItemContentRef());
    selector->SetGroupSpacing(10);
    Place(100, 20);
    Send(YControlEventType::LeftButtonDown, 95, 5);
    selector->UpdateGeometry();
    EXPECT_EQ(selector->GetOpenGroup(), 1);
    EXPECT_TRUE(selector->GetItemRect(0).IsEmpty());
    EXPECT_TRUE(selector->GetItemRect(1).IsEmpty());
    const YBitmap painted = Painted();
    EXPECT_EQ(painted.GetPixel(50, 10), Background) << "nothing between the bars";
    EXPECT_NE(painted.GetPixel(5, 10), Background) << "the first bar";
    int32_t width = 0;
    int32_t height = 0;
    selector->GetContentExtent(width, height);
    EXPECT_EQ(width, 4 + 10 + 10);
}

// The items go with their groups: a new value leaves no group behind that still counts
// the old items, and no bar is laid out for them.
TEST_F(SelectorTest, ReplacedItemsLeaveTheirGroups)
{
    Make();
    selector->AddGroup(YItemContentRef());
    selector->AddItem(YItemContentRef());
    selector->AddGroup(YItemContentRef());
    selector->AddItem(YItemContentRef());
    selector->AddItem(YItemContentRef());
    Place(100, 20);
    TestListValue<> list({"A", "B", "C"});
    selector->SetValueObject(&list.value, false);
    EXPECT_EQ(selector->GetGroupCount(), 0);
    Place(90, 20);
    EXPECT_EQ(Describe(selector->GetItemRect(2)), "60,0,89,19");
}
