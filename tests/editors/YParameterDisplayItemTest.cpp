#include "dsp/YGraphLayerOwner.h"
#include "editors/YParameterDisplayItem.h"
#include "graphics/RecordingDrawer.h"
#include "gui/YControlEvent.h"

#include <gtest/gtest.h>

namespace
{
// A plot 100 px wide from x = 100: 0.01 per pixel on both axes.
struct Owner : YGraphLayerOwner
{
    void AddGraph(YGraphLayer*) override {}
    YGraphView GetGraphView() const override { return YGraphView{YRect{100, 0, 200, 100}}; }
    void InvalidateLayer(YGraphLayer*) override { ++invalidated; }
    int32_t invalidated = 0;
};

struct Item : ::testing::Test, YEventSubscriber
{
    Item()
    {
        item.Value = &value;
        item.OnViewChanged(owner);
        item.ChangeEvent.Subscribe(this, &Item::Changed);
    }
    void Changed(YParameterDisplayItemEventArgs& args)
    {
        EXPECT_EQ(args.Item, &item);
        ++changes;
    }
    int32_t Send(int32_t type, int32_t x, uint8_t keys = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.X = x;
        event.Y = 50;
        event.Modifiers = keys;
        return item.ProcessEvent(owner, event);
    }
    double value = 0.5;
    int32_t changes = 0;
    Owner owner;
    YParameterDisplayItem item;
};
} // namespace

TEST_F(Item, FineDragMovesByTwoTenThousandthsPerPixelUpToOne)
{
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 153), 1); // within the grab distance
    EXPECT_EQ(Send(YControlEventType::MouseMove, 203, YParameterDisplayItem::FineDragKey), 1);
    EXPECT_NEAR(value, 0.51, 1e-12);
    value = 0.995;
    EXPECT_EQ(Send(YControlEventType::MouseMove, 253, YParameterDisplayItem::FineDragKey), 1);
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(owner.invalidated, 2);
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 253), 1);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 260), 0);
}

TEST_F(Item, OrdinaryDragStopsAtTheDragLimits)
{
    item.DragMinimum = 0.2;
    item.DragMaximum = 0.7;
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 146), 1);
    // The grab offset of 4 px is kept.
    Send(YControlEventType::MouseMove, 156);
    EXPECT_NEAR(value, 0.6, 1e-12);
    Send(YControlEventType::MouseMove, 500);
    EXPECT_EQ(value, 0.7);
    Send(YControlEventType::MouseMove, -300);
    EXPECT_EQ(value, 0.2);
    EXPECT_EQ(item.GetCursorShape(owner, 0, 0), YCursorKind::HorizontalResize);
}

TEST_F(Item, PressFarFromTheLineIsLeftToOthers)
{
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 170), 0);
    EXPECT_EQ(item.GetCursorShape(owner, 170, 50), YCursorKind::Undecided);
    EXPECT_EQ(item.GetCursorShape(owner, 155, 50), YCursorKind::HorizontalResize);
    EXPECT_EQ(changes, 0);
}

TEST_F(Item, WithoutValueInert)
{
    item.Value = nullptr;
    RecordingDrawer drawer(300, 200);
    item.Paint(owner.GetGraphView(), drawer);
    EXPECT_TRUE(drawer.Take().empty());
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 150), 0);
    EXPECT_EQ(item.GetCursorShape(owner, 150, 50), YCursorKind::Undecided);
}

TEST_F(Item, PaintsTheLineAcrossThePlot)
{
    RecordingDrawer drawer(300, 200);
    item.Paint(owner.GetGraphView(), drawer);
    const std::vector<std::string> expected = {"SetClipRect 100,0,200,100", "LineF 150,0 150,100 1",
                                               "SetClipRect 0,0,299,199"};
    EXPECT_EQ(drawer.Take(), expected);
    // No font to measure with: no label box.
    EXPECT_TRUE(item.GetLabelBox().IsEmpty());
}

TEST(YParameterDisplayItem, LabelTextContrastsWithTheLine)
{
    const struct
    {
        YColor line, text;
    } cases[] = {{YColor(0xFFFFFFFFu), YColor(0xFF000000u)},
                 {YColor(0xFF000080u), YColor(0xFFFFFFFFu)},
                 {YColor::FromRGBA(0, 0, 128, 0x80), YColor(0x80FFFFFFu)},
                 {YColor::FromRGBA(0, 255, 0), YColor(0xFF000000u)}};
    for (const auto& c : cases)
        EXPECT_EQ(YParameterDisplayItem::LabelTextColor(c.line), c.text) << c.line.value;
}
