/*
 * Layouts and controls are built here from description trees, and the tests check which layout
 * each control ends up in. A test fills a tree of data nodes, hands it to the window's
 * LoadProperties and then looks up the results by identifier or by position in the window's layout
 * list. Layout elements may be nested, but the layouts and controls made from them all belong
 * directly to the window.
 */
#include "gui/YLayoutDescription.h"

#include "LayoutTestSupport.h"

#include "gui/YBorderLayout.h"
#include "gui/YControlFactory.h"
#include "gui/YDescribedControlCreator.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"

#include <memory>

namespace
{
// A plain control element of the test's own, made as the standard control creators make
// theirs.
YControl* MakePlain(YControl& parent) { return new YControl(&parent, YString()); }

// Descriptions loaded into the window the way a window loads its own: the layout elements
// through the creators the registry holds for them.
class DescribedLayouts : public LayoutTest
{
protected:
    void SetUp() override
    {
        // The registry is shared by the whole process, so TearDown takes the element out again.
        // Otherwise it would stay registered for later tests.
        YControlFactory::Get().RegisterElement(std::make_unique<YDescribedControlCreator>("testplain", &MakePlain));
    }
    void TearDown() override { YControlFactory::Get().UnregisterElement(YString("testplain")); }

    static YDataNode& Plain(YDataNode& parent, const char* identifier)
    {
        YDataNode& node = *parent.AddSubItem(YString("testplain"));
        // FindChild looks for this identifier once the description has been loaded.
        node.SetAttribute(YHashedString(YString("id")), YVariant(YString(identifier)));
        return node;
    }

    YControl* FindChild(const char* identifier) const
    {
        // Searching the direct children is enough, since controls described inside nested layout
        // elements are children of the window too. Returns null if no identifier matches.
        for (YControl* child : window.GetChildren())
            if (child->GetIdentifier() == identifier)
                return child;
        return nullptr;
    }
};
} // namespace

TEST_F(DescribedLayouts, LayoutElementsMakeLayoutsThatTakeInTheControlsInsideThem)
{
    YDataNode description(YString("window"));
    YDataNode* left = description.AddSubItem(YString("left"));
    SetInts(*left, {{"layoutspace", 4}});
    SetInts(Plain(*left, "a"), {{"space", 6}});
    YDataNode* grid = left->AddSubItem(YString("grid"));
    SetInts(*grid, {{"columns", 2}});
    // With a span of 2 in a grid of two columns, "b" fills the first row. The next control
    // therefore goes to row 1, column 0.
    SetInts(Plain(*grid, "b"), {{"hspan", 2}});
    Plain(*grid, "c");
    grid->AddSubItem(YString("nosuchelement"));
    Plain(description, "outside");
    window.LoadProperties(description);

    // The layouts are listed in the order their elements appear: the side layout first, then the
    // grid nested inside it.
    ASSERT_EQ(window.GetLayouts().GetCount(), 2);
    auto* side = dynamic_cast<YSideLayout*>(window.GetLayouts()[0]);
    auto* table = dynamic_cast<YGridLayout*>(window.GetLayouts()[1]);
    ASSERT_NE(side, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(side->GetLayoutSpace(), 4);
    EXPECT_EQ(table->GetColumnCount(), 2);

    ASSERT_EQ(window.GetChildCount(), 4) << "an element the registry does not know makes nothing";
    YControl* a = FindChild("a");
    YControl* b = FindChild("b");
    YControl* c = FindChild("c");
    YControl* outside = FindChild("outside");
    ASSERT_TRUE(a && b && c && outside);
    EXPECT_EQ(a->GetOwnerLayout(), side);
    // The "space" attribute of a child is read by the layout around it, which keeps the 6 as the
    // child's layout parameter.
    EXPECT_EQ(a->GetLayoutParameter(), 6);
    // The nested grid became a further layout of the window; the controls in it went into it.
    EXPECT_EQ(table->GetCell(0, 0), b);
    EXPECT_EQ(YGridLayout::GetColumnSpan(*b), 2);
    EXPECT_EQ(table->GetCell(1, 0), c);
    EXPECT_EQ(outside->GetOwnerLayout(), nullptr) << "a control outside every layout element stays unplaced";
}

TEST_F(DescribedLayouts, AControlFillingTheClientAreaStaysOutOfTheLayouts)
{
    YDataNode description(YString("window"));
    SetInts(*description.AddSubItem(YString("occupyborder")), {{"x1", 3}, {"y1", 5}});
    YDataNode* stack = description.AddSubItem(YString("vertical"));
    // The attribute makes this control the window's client control, although its element stands
    // inside the vertical stack.
    SetInts(Plain(*stack, "client"), {{"clientlayout", 1}});
    Plain(*stack, "placed");
    window.LoadProperties(description);

    ASSERT_EQ(window.GetLayouts().GetCount(), 2);
    auto* border = dynamic_cast<YBorderLayout*>(window.GetLayouts()[0]);
    ASSERT_NE(border, nullptr);
    // The 3 moves the left edge alone, while the 5 is taken off at the top and at the bottom: 99 -
    // 5 = 94.
    EXPECT_EQ(border->Arrange(window, {0, 0, 99, 99}), (YRect{3, 5, 99, 94}));
    YControl* client = FindChild("client");
    YControl* placed = FindChild("placed");
    ASSERT_TRUE(client && placed);
    EXPECT_EQ(window.GetClientLayoutControl(), client);
    // The stack must not hold the client control, or two owners would place it. Its neighbour in
    // the same element is placed as usual.
    EXPECT_EQ(client->GetOwnerLayout(), nullptr);
    EXPECT_EQ(placed->GetOwnerLayout(), window.GetLayouts()[1]);
}
