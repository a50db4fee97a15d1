#include "gui/YLayoutDescription.h"

#include "LayoutTestSupport.h"

#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"

#include <functional>

namespace
{
// Builds the window's contents from the element's subitems as the element creators do:
// layout elements make layouts (their subitems follow), other elements make controls.
void Build(YControl& window, const YDataNode& element)
{
    for (const YDataNode* node = element.GetFirstSubItem(); node; node = node->GetNext())
    {
        if (CreateDescribedLayout(window, *node))
            Build(window, *node);
        else
            PlaceDescribedControl(*new YControl(&window, node->GetName()), *node);
    }
}

YControl* FindChild(const YControl& window, const char* identifier)
{
    for (YControl* child : window.GetChildren())
        if (child->GetIdentifier() == identifier)
            return child;
    return nullptr;
}
} // namespace

TEST_F(LayoutTest, DescribedLayoutsAndTheControlsTheyTakeIn)
{
    YDataNode description(YString("window"));
    YDataNode* left = description.AddSubItem(YString("left"));
    SetInts(*left, {{"layoutspace", 4}});
    SetInts(*left->AddSubItem(YString("a")), {{"space", 6}});
    YDataNode* grid = left->AddSubItem(YString("grid"));
    SetInts(*grid, {{"columns", 2}});
    SetInts(*grid->AddSubItem(YString("b")), {{"hspan", 2}});
    grid->AddSubItem(YString("c"));
    description.AddSubItem(YString("unknown"));
    Build(window, description);

    ASSERT_EQ(window.GetLayouts().GetCount(), 2);
    auto* side = dynamic_cast<YSideLayout*>(window.GetLayouts()[0]);
    auto* table = dynamic_cast<YGridLayout*>(window.GetLayouts()[1]);
    ASSERT_NE(side, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(side->GetLayoutSpace(), 4);
    EXPECT_EQ(table->GetColumnCount(), 2);

    YControl* a = FindChild(window, "a");
    YControl* b = FindChild(window, "b");
    YControl* c = FindChild(window, "c");
    YControl* unknown = FindChild(window, "unknown");
    EXPECT_EQ(a->GetOwnerLayout(), side);
    EXPECT_EQ(a->GetLayoutParameter(), 6);
    // The nested grid became a further layout; the controls after it went into it.
    EXPECT_EQ(table->GetCell(0, 0), b);
    EXPECT_EQ(YGridLayout::GetColumnSpan(*b), 2);
    EXPECT_EQ(table->GetCell(1, 0), c);
    EXPECT_EQ(unknown->GetOwnerLayout(), table);
}

TEST_F(LayoutTest, AControlFillingTheClientAreaStaysOutOfTheLayouts)
{
    YDataNode element(YString("occupyborder"));
    SetInts(element, {{"x1", 3}, {"y1", 5}});
    YLayout* border = CreateDescribedLayout(window, element);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->Arrange(window, {0, 0, 99, 99}), (YRect{3, 5, 99, 94}));
    YLayout& stack = YLayout::Create<YStackLayout>(window, YStackLayout::Vertical);

    YControl& client = Child(10, 10);
    window.SetClientLayoutControl(&client);
    PlaceDescribedControl(client, YDataNode());
    EXPECT_EQ(client.GetOwnerLayout(), nullptr);
    YControl& placed = Child(10, 10);
    PlaceDescribedControl(placed, YDataNode());
    EXPECT_EQ(placed.GetOwnerLayout(), &stack);

    YDataNode notALayout(YString("button"));
    EXPECT_EQ(CreateDescribedLayout(window, notALayout), nullptr);
    EXPECT_EQ(window.GetLayouts().GetCount(), 2);
}
