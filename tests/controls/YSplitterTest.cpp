#include "controls/YSplitter.h"

#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YVariant.h"
#include "gui/YLayout.h"

#include "ButtonTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Entry = YSplitter::SizeEntry;

// Bars 6 pixels thick between columns and 4 between rows (10 and 8 with their margins);
// every bar it paints is written down ("column 0,2,5,99" or "row ... pressed").
class SplitterStyle : public RecordingStyle
{
public:
    int32_t GetMetric(int32_t index) override
    {
        return index == YSplitter::MetricColumnBar ? 6
               : index == YSplitter::MetricRowBar  ? 4
                                                   : RecordingStyle::GetMetric(index);
    }
    void PaintSplitterBar(YControl& /*splitter*/, YDrawer& /*drawer*/, const YRect& rect, int32_t kind,
                          bool pressed) override
    {
        bars.push_back(std::string(kind == YSplitter::VerticalBar ? "column " : "row ") + std::to_string(rect.left) +
                       "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
                       std::to_string(rect.bottom) + (pressed ? " pressed" : ""));
    }
    std::vector<std::string> bars;
};

constexpr int32_t ColumnGap = 10;
constexpr int32_t RowGap = 8;

std::vector<Entry> Entries(std::initializer_list<double> sizes, int32_t minimum, bool stretch)
{
    std::vector<Entry> entries(sizes.size());
    size_t i = 0;
    for (double size : sizes)
    {
        entries[i].size.Set(size);
        entries[i].minimum = minimum;
        entries[i++].stretch = stretch;
    }
    return entries;
}

std::vector<double> Sizes(const std::vector<Entry>& entries)
{
    std::vector<double> sizes;
    for (const Entry& entry : entries)
        sizes.push_back(entry.size.Get());
    return sizes;
}

// A splitter in a fixed cell of a window on the in-memory layer, in the splitter style.
struct SplitterTest : ButtonFixture
{
    SplitterTest() { window.SetSize(900, 300); }

    YSplitter& Make(const YRect& cell, int32_t columns, int32_t rows)
    {
        window.SetStyle(&look);
        splitter = &Add<YSplitter>(cell, "S", false);
        splitter->SetGridSize(columns, rows);
        return *splitter;
    }
    // A child of the splitter with the layout ratios and a minimum client size.
    YControl& Child(const char* identifier, int32_t ratioX, int32_t ratioY, int32_t minWidth = 0,
                    int32_t minHeight = 0)
    {
        auto* child = new YControl(splitter, YString(identifier));
        child->SetLayoutRatio(ratioX, ratioY);
        child->SetMinClientSize(minWidth, minHeight);
        return *child;
    }
    void OpenWindow() { ButtonFixture::Open(window, &look); }
    static std::string Place(const YControl& control)
    {
        return std::to_string(control.GetX()) + "," + std::to_string(control.GetY()) + " " +
               std::to_string(control.GetWidth()) + "x" + std::to_string(control.GetHeight());
    }
    static std::unique_ptr<YDataNode> Parse(const std::string& xml)
    {
        auto root = std::make_unique<YDataNode>();
        YMemoryStream input;
        input.AttachBuffer(xml.data(), int64_t(xml.size()));
        root->LoadFromStream(input);
        return root;
    }

    SplitterStyle look;
    YSplitter* splitter = nullptr;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Distribution

struct DistributionCase
{
    const char* name;
    std::vector<Entry> entries;
    int32_t available;
    std::vector<double> expected;
};

TEST(YSplitterDistribution, SharesTheLengthByTheRules)
{
    std::vector<Entry> withMinimums = Entries({10, 390}, 50, true);
    std::vector<Entry> mixed = Entries({0, 100}, 1, true);
    mixed[0].stretch = false;
    mixed[0].minimum = 30;
    const DistributionCase cases[] = {
        {"nothing stretches: equal floors, the rest to the last", Entries({0, 0, 0}, 1, false), 10, {3, 3, 4}},
        {"stretching sizes scale to the space", Entries({100, 300}, 1, true), 800, {200, 600}},
        {"sizes that fill the space stay", Entries({100, 300}, 1, true), 400, {100, 300}},
        {"a fixed entry keeps its minimum", mixed, 200, {30, 170}},
        {"an entry below its minimum takes from the other", withMinimums, 400, {50, 390.0 * 400 / 440 - 4}},
        {"a deficit nobody can cover stays", Entries({300, 300}, 300, true), 400, {200, 200}},
        {"no space changes nothing", Entries({5, 7}, 1, true), 0, {5, 7}},
    };
    for (const DistributionCase& c : cases)
    {
        std::vector<Entry> entries = c.entries;
        YSplitter::DistributeSizes(c.available, entries);
        const std::vector<double> sizes = Sizes(entries);
        ASSERT_EQ(sizes.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < sizes.size(); ++i)
            EXPECT_NEAR(sizes[i], c.expected[i], 1e-9) << c.name << " entry " << i;
        for (const Entry& entry : entries)
            EXPECT_TRUE(entry.size.HasValue()) << c.name;
    }
}

// A variable bound from outside may hold anything: it is taken as no size.
TEST(YSplitterDistribution, ABoundVariableOutsideTheRangeCountsAsNoSize)
{
    double outside = std::numeric_limits<double>::quiet_NaN();
    std::vector<Entry> entries = Entries({0, 100}, 10, true);
    entries[0].size.Assign(YValueBinding<double>::Bind(&outside));
    YSplitter::DistributeSizes(220, entries);
    EXPECT_DOUBLE_EQ(outside, 20.0);
    EXPECT_DOUBLE_EQ(entries[1].size.Get(), 200.0);
}

// ---------------------------------------------------------------------------------------
// Geometry, bars and dragging

// Two columns from the children's layout ratios 100 and 300 share 800 pixels as 200 and
// 600; the bar lies between them with its margins left free.
TEST_F(SplitterTest, ColumnsStartFromTheLayoutRatios)
{
    Make(YRect{0, 0, 800 + ColumnGap - 1, 99}, 2, 1);
    YControl& left = Child("L", 100, 100);
    YControl& right = Child("R", 300, 100);
    splitter->SetCell(0, 0, &left);
    splitter->SetCell(1, 0, &right);
    EXPECT_DOUBLE_EQ(splitter->GetColumn(0).size.Get(), 100.0);
    EXPECT_DOUBLE_EQ(splitter->GetRow(0).size.Get(), 100.0);
    OpenWindow();

    EXPECT_DOUBLE_EQ(splitter->GetColumn(0).size.Get(), 200.0);
    EXPECT_DOUBLE_EQ(splitter->GetColumn(1).size.Get(), 600.0);
    EXPECT_EQ(Place(left), "0,0 200x100");
    EXPECT_EQ(Place(right), "210,0 600x100");
    EXPECT_EQ(look.bars, (std::vector<std::string>{"column 202,0,207,99"}));
    EXPECT_EQ(splitter->GetPlasticAxes(), 3);
    int32_t width = 0;
    int32_t height = 0;
    splitter->GetContentExtent(width, height);
    EXPECT_EQ(width, 1 + ColumnGap + 1);
    EXPECT_EQ(height, 1);
}

// The bar dragged to leave 20 pixels for the left column: the left keeps its minimum of 50
// and the right takes the other 350; the pair's total never changes.
TEST_F(SplitterTest, ADraggedBarKeepsTheMinimums)
{
    Make(YRect{0, 0, 400 + ColumnGap - 1, 99}, 2, 1);
    YControl& left = Child("L", 100, 100, 49);
    YControl& right = Child("R", 100, 100, 49);
    splitter->SetCell(0, 0, &left);
    splitter->SetCell(1, 0, &right);
    OpenWindow();
    ASSERT_EQ(splitter->GetColumn(0).minimum, 50);
    ASSERT_DOUBLE_EQ(splitter->GetColumn(0).size.Get(), 200.0);

    const void* cursor = nullptr;
    EXPECT_EQ(splitter->GetCursorShape(203, 50, cursor), YCursorKind::HorizontalResize);
    EXPECT_EQ(splitter->GetCursorShape(100, 50, cursor), 0);
    Send(YControlEventType::LeftButtonDown, 203, 50);
    EXPECT_EQ(splitter->GetDraggedColumn(), 0);
    EXPECT_EQ(splitter->GetDraggedRow(), -1);
    look.bars.clear();
    Send(YControlEventType::MouseMove, 23, 50, YModifierKeys::LeftButton);
    EXPECT_DOUBLE_EQ(splitter->GetColumn(0).size.Get(), 50.0);
    EXPECT_DOUBLE_EQ(splitter->GetColumn(1).size.Get(), 350.0);
    EXPECT_EQ(Place(right), "60,0 350x100");
    window.FlushInvalidRect();
    PaintPending(window);
    EXPECT_EQ(look.bars, (std::vector<std::string>{"column 52,0,57,99 pressed"}));

    Send(YControlEventType::MouseMove, 153, 50, YModifierKeys::LeftButton);
    EXPECT_DOUBLE_EQ(splitter->GetColumn(0).size.Get(), 150.0);
    Send(YControlEventType::LeftButtonUp, 153, 50);
    EXPECT_EQ(splitter->GetDraggedColumn(), -1);
    Send(YControlEventType::MouseMove, 300, 50);
    EXPECT_DOUBLE_EQ(splitter->GetColumn(0).size.Get(), 150.0) << "no drag without the button";
}

// A press at the crossing of a column and a row bar shows the size cursor and drags both;
// a press beside the bars drags nothing.
TEST_F(SplitterTest, ACrossingDragsBothBars)
{
    Make(YRect{0, 0, 200 + ColumnGap - 1, 200 + RowGap - 1}, 2, 2);
    for (const char* name : {"A", "B", "C", "D"})
        splitter->SetCell(-1, 0, &Child(name, 100, 100)); // outside the grid: ignored
    EXPECT_EQ(splitter->GetCell(0, 0), nullptr);
    for (int32_t index = 0; index < 4; ++index)
        splitter->SetCell(index % 2, index / 2, splitter->GetChild(index));
    OpenWindow();
    const void* cursor = nullptr;
    EXPECT_EQ(splitter->GetCursorShape(104, 103, cursor), YCursorKind::DiagonalResize);
    EXPECT_EQ(splitter->GetCursorShape(50, 103, cursor), YCursorKind::VerticalResize);

    Send(YControlEventType::LeftButtonDown, 50, 50);
    EXPECT_EQ(splitter->GetDraggedColumn(), -1);
    Send(YControlEventType::LeftButtonUp, 50, 50);
    Send(YControlEventType::LeftButtonDown, 104, 103);
    EXPECT_EQ(splitter->GetDraggedColumn(), 0);
    EXPECT_EQ(splitter->GetDraggedRow(), 0);
    EXPECT_EQ(splitter->GetCursorShape(0, 0, cursor), YCursorKind::DiagonalResize) << "while dragging";
    Send(YControlEventType::MouseMove, 64, 143, YModifierKeys::LeftButton);
    EXPECT_DOUBLE_EQ(splitter->GetColumn(0).size.Get(), 60.0);
    EXPECT_DOUBLE_EQ(splitter->GetRow(0).size.Get(), 140.0);
    EXPECT_EQ(Place(*splitter->GetCell(1, 1)), "70,148 140x60");
}

// ---------------------------------------------------------------------------------------
// The grid

// Shrinking the grid frees the controls of the removed cells; a control that goes leaves
// its cell; a control moved to another cell leaves the old one.
TEST_F(SplitterTest, CellsForgetControlsThatLeave)
{
    Make(YRect{0, 0, 299, 99}, 3, 1);
    YControl& a = Child("A", 100, 100);
    YControl& b = Child("B", 100, 100);
    YControl* c = &Child("C", 100, 100);
    splitter->SetCell(0, 0, &a);
    splitter->SetCell(1, 0, &b);
    splitter->SetCell(2, 0, c);
    EXPECT_TRUE(b.HasFlag(YControl::Flag::PlacedByLayout));

    delete c;
    EXPECT_EQ(splitter->GetCell(2, 0), nullptr);
    splitter->SetCell(2, 0, &a);
    EXPECT_EQ(splitter->GetCell(0, 0), nullptr);
    EXPECT_EQ(splitter->GetCell(2, 0), &a);
    splitter->SetGridSize(2, 1);
    EXPECT_EQ(splitter->GetColumnCount(), 2);
    EXPECT_FALSE(a.HasFlag(YControl::Flag::PlacedByLayout));
    EXPECT_EQ(a.GetOwnerLayout(), nullptr);
    splitter->SetCell(1, 0, nullptr);
    EXPECT_FALSE(b.HasFlag(YControl::Flag::PlacedByLayout));

    // The children and the layouts go together; the cells keep nothing of them.
    splitter->SetCell(0, 0, &b);
    splitter->RemoveChildren(0);
    EXPECT_EQ(splitter->GetCell(0, 0), nullptr);
    YControl& d = Child("D", 100, 100);
    splitter->SetCell(1, 0, &d);
    EXPECT_EQ(splitter->GetCell(1, 0), &d);
    OpenWindow();
    EXPECT_EQ(d.GetX(), int32_t(splitter->GetColumn(0).size.Get()) + ColumnGap);

    splitter->SetGridSize(-4, 100000);
    EXPECT_EQ(splitter->GetColumnCount(), 0);
    EXPECT_EQ(splitter->GetRowCount(), YSplitter::MaxGridLength);
}

// ---------------------------------------------------------------------------------------
// Description

// The grid of the description; its children take the cells row by row, those there when
// it loads and those the description appends later to its layout.
TEST_F(SplitterTest, ADescriptionPlacesItsChildrenOnceTheyExist)
{
    Make(YRect{0, 0, 200 + ColumnGap - 1, 100 + RowGap - 1}, 0, 0);
    YControl& early = Child("Early", 100, 100);
    splitter->LoadProperties(*Parse(R"(<splitter columns="2" rows="2" background="1"/>)"));
    EXPECT_EQ(splitter->GetControlType(), 4);
    ASSERT_EQ(splitter->GetColumnCount(), 2);
    ASSERT_EQ(splitter->GetRowCount(), 2);
    EXPECT_EQ(splitter->GetCell(0, 0), &early);

    // What the element creators do with each sub-element: build, load, append.
    ASSERT_FALSE(splitter->GetLayouts().IsEmpty());
    YLayout& last = *splitter->GetLayouts()[splitter->GetLayouts().GetCount() - 1];
    std::vector<YControl*> later;
    for (const char* name : {"B", "C", "D", "E"})
    {
        later.push_back(&Child(name, 100, 100));
        last.Append(*later.back());
    }
    EXPECT_EQ(splitter->GetCell(1, 0), later[0]);
    EXPECT_EQ(splitter->GetCell(0, 1), later[1]);
    EXPECT_EQ(splitter->GetCell(1, 1), later[2]);
    EXPECT_EQ(later[3]->GetOwnerLayout(), nullptr) << "no cell left: a free child";
    OpenWindow();
    EXPECT_EQ(Place(*later[2]), "110,58 100x50");
}

struct GridCase
{
    const char* xml;
    int32_t columns;
    int32_t rows;
};

// Absent counts give one cell holding the first child; counts below 1 become 1.
TEST_F(SplitterTest, DescribedCountsAreAtLeastOne)
{
    const GridCase cases[] = {{"<splitter/>", 1, 1},
                              {R"(<splitter columns="0" rows="-5"/>)", 1, 1},
                              {R"(<splitter columns="3"/>)", 3, 1},
                              {R"(<splitter columns="99999999" rows="2"/>)", YSplitter::MaxGridLength, 2}};
    for (const GridCase& c : cases)
    {
        YSplitter described(&window, YString("D"), true);
        YControl& first = *new YControl(&described, YString("First"));
        new YControl(&described, YString("Second"));
        described.LoadProperties(*Parse(c.xml));
        EXPECT_EQ(described.GetColumnCount(), c.columns) << c.xml;
        EXPECT_EQ(described.GetRowCount(), c.rows) << c.xml;
        EXPECT_EQ(described.GetCell(0, 0), &first) << c.xml;
    }
}

// ---------------------------------------------------------------------------------------
// State

// Two rows and three columns store row0, row1, columns0, columns1 and columns2.
TEST_F(SplitterTest, StateKeepsEverySizeUnderItsKey)
{
    Make(YRect{0, 0, 299, 99}, 3, 2);
    for (int32_t i = 0; i < 3; ++i)
        splitter->GetColumn(i).size.Set(10.0 * (i + 1));
    splitter->GetRow(0).size.Set(7.5);
    splitter->GetRow(1).size.Set(8.5);
    YDataNode node(YString("S"));
    EXPECT_TRUE(splitter->StoreState(node));
    const std::pair<const char*, double> expected[] = {
        {"row0", 7.5}, {"row1", 8.5}, {"columns0", 10}, {"columns1", 20}, {"columns2", 30}};
    for (const auto& [key, value] : expected)
    {
        const YDataNode::Attribute* attribute = node.GetAttributes().Find(YHashedString(YString(key)));
        ASSERT_NE(attribute, nullptr) << key;
        EXPECT_DOUBLE_EQ(attribute->Value.ToDouble(), value) << key;
    }
    EXPECT_EQ(node.GetAttributes().Find(YHashedString(YString("column0"))), nullptr);

    YSplitter other(&window, YString("O"), false);
    other.SetGridSize(3, 2);
    other.LoadState(node);
    EXPECT_DOUBLE_EQ(other.GetColumn(2).size.Get(), 30.0);
    EXPECT_DOUBLE_EQ(other.GetRow(1).size.Get(), 8.5);
}

// Stored sizes that are no finite length (NaN, infinite, negative, beyond any screen) are
// refused: the size stays as it was.
TEST_F(SplitterTest, StateRefusesSizesThatAreNoLengths)
{
    Make(YRect{0, 0, 299, 99}, 1, 1);
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), -1.0, 1e300};
    for (double value : bad)
    {
        splitter->GetColumn(0).size.Set(42.0);
        YDataNode node(YString("S"));
        node.SetAttribute(YHashedString(YString("columns0")), YVariant(value));
        splitter->LoadState(node);
        EXPECT_DOUBLE_EQ(splitter->GetColumn(0).size.Get(), 42.0) << value;
    }
    OpenWindow();
    EXPECT_DOUBLE_EQ(splitter->GetColumn(0).size.Get(), 300.0);
}
