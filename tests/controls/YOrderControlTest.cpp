#include "controls/YOrderControl.h"

#include "core/YException.h"
#include "graphics/YColorHSV.h"
#include "graphics/RecordingDrawer.h"
#include "params/YParameterKinds.h"
#include "params/YRangedValue.h"
#include "platform/YWindowMessages.h"
#include "plugin/YAudioPlugin.h"

#include "ButtonTestSupport.h"
#include "ControlTestStyle.h"
#include "FixedSizeContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr YColor Red{0xFFFF0000};
constexpr YColor Green{0xFF00C000};
constexpr YColor Grey{0xFF808080};
constexpr double Step = 1.0 / 479001599.0;

// The owner plug-in of the switches: counts the editor relayouts it is asked for.
class OwnerPlugin : public YAudioPlugin
{
public:
    OwnerPlugin() : YAudioPlugin(YPluginIdentity{nullptr, "Order Owner", "FX"}) {}
    void ProcessBasicPlugin(float**, float**, int32_t) override {}
    void UpdateEditorLayout() override { ++relayouts; }

    int32_t relayouts = 0;
};

// Counts OnReorder runs and the order value each saw.
struct ReorderLog : YEventSubscriber
{
    void Reordered(YControlEventArgs& /*args*/) { values.push_back(value->GetNormalized()); }

    YValueObject* value = nullptr;
    std::vector<double> values;
};

// An order control of 101 x 20 in a dialog of the control style, bound to a value 0 .. 1,
// with the items "Low" (red), "Mid" (grey) and "High" (green).
struct OrderControlTest : ButtonFixture
{
    OrderControlTest()
    {
        order = &Add<YOrderControl>(YRect{10, 10, 110, 29}, "Order", &orderValue);
        order->OnChange.Subscribe(&log, &ButtonLog::Changed);
        reorders.value = &orderValue;
        order->OnReorder.Subscribe(&reorders, &ReorderLog::Reordered);
    }
    void SetUpItems(int32_t count = 3)
    {
        const YColor colours[] = {Red, Grey, Green};
        const char* captions[] = {"Low", "Mid", "High"};
        order->SetItemCount(3);
        for (int32_t i = 0; i < count; ++i)
            order->AddItem(Caption(captions[i]), colours[i]);
        order->UpdateFromValue();
    }
    void OpenWindow() { Open(window, &look); }
    std::vector<std::string> Paint()
    {
        RecordingDrawer drawer(101, 20);
        order->PaintContents(drawer);
        return drawer.Take();
    }
    // The background fills of a paint, in paint order.
    std::vector<std::string> Fills()
    {
        std::vector<std::string> fills;
        for (const std::string& call : Paint())
            if (call.rfind("FillRectangle ", 0) == 0)
                fills.push_back(call);
        return fills;
    }
    std::vector<int32_t> Shown() const
    {
        std::vector<int32_t> shown;
        for (int32_t p = 0; p < order->GetOrderRecord().GetCount(); ++p)
            shown.push_back(order->GetOrderRecord().GetItem(p));
        return shown;
    }
    int32_t At(int32_t type, int32_t x, uint8_t modifiers = 0)
    {
        return SendAtControl(*order, type, x, 10, modifiers);
    }
    int32_t Key(int32_t type, uint32_t key)
    {
        YControlEvent event;
        event.Control = &window;
        event.Type = type;
        event.Key = key;
        return order->ProcessEvent(event);
    }

    ControlTestStyle look;
    YValueParameter orderValue{YValueRef<double>(0.0), 0.0, 1.0};
    YOrderControl* order = nullptr;
    ReorderLog reorders;
};
} // namespace

TEST_F(OrderControlTest, TheRowFollowsTheStoredOrderInItsHitRectangle)
{
    orderValue.SetNormalized(4 * Step); // (1, 2, 0)
    SetUpItems();
    OpenWindow();
    ASSERT_EQ(order->GetControlRect(), (YRect{0, 0, 100, 19}));
    const struct
    {
        double scale;
        YRect low, mid, high;
    } cases[] = {
        {1.0, {68, 0, 100, 19}, {0, 0, 31, 19}, {34, 0, 65, 19}},
        {2.0, {70, 0, 100, 19}, {0, 0, 30, 19}, {35, 0, 65, 19}},
    };
    for (const auto& c : cases)
    {
        look.scale = c.scale;
        Paint();
        EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 2, 0}));
        EXPECT_EQ(order->GetItemRect(0), c.low) << c.scale;
        EXPECT_EQ(order->GetItemRect(1), c.mid) << c.scale;
        EXPECT_EQ(order->GetItemRect(2), c.high) << c.scale;
    }
}

TEST_F(OrderControlTest, AColumnStacksTheItemsAndStretchesVertically)
{
    SetUpItems();
    order->SetOrderFlags(YOrderControl::Vertical | YOrderControl::FrameCurrent);
    EXPECT_EQ(order->GetPlasticAxes(), 2);
    order->SetOrderFlags(YOrderControl::FrameCurrent);
    EXPECT_EQ(order->GetPlasticAxes(), 1);
    cells.cells[0].second = YRect{10, 10, 29, 110};
    order->SetOrderFlags(YOrderControl::Vertical);
    OpenWindow();
    Paint();
    EXPECT_EQ(order->GetItemRect(0), (YRect{0, 0, 19, 31}));
    EXPECT_EQ(order->GetItemRect(2), (YRect{0, 68, 19, 100}));
}

TEST_F(OrderControlTest, OthersPaintFirstAndTheCurrentLastWithItsFrameGreyTakingTheStylesColour)
{
    SetUpItems();
    OpenWindow();
    order->SetCurrentItem(1, false);
    const std::vector<std::string> fills = Fills();
    ASSERT_GE(fills.size(), 3u);
    // Alpha ((255 + 1) x 160) >> 8 = 160 (A0); grey is the style's colour 1.
    EXPECT_EQ(fills[0], "FillRectangle 0,0,31,19 A0FF0000 1");
    EXPECT_EQ(fills[1], "FillRectangle 68,0,100,19 A000C000 1");
    EXPECT_EQ(fills[2], "FillRectangle 34,0,65,19 A00A1464 1");
    // The frame inside the current item, 4 wide: the style colour (value 100) made lighter
    // by 60.
    YColor frame = look.colours[ControlTestStyle::ForegroundColour];
    uint8_t hue = 0, saturation = 0, value = 0;
    RGBToHSV(frame, hue, saturation, value);
    ASSERT_EQ(value, 100);
    HSVToRGB(frame, hue, saturation, 160);
    const std::string colour = RecordingDrawer::C(frame);
    EXPECT_EQ(std::vector<std::string>(fills.begin() + 3, fills.end()),
              (std::vector<std::string>{"FillRectangle 34,0,37,19 " + colour + " 1",
                                        "FillRectangle 62,0,65,19 " + colour + " 1",
                                        "FillRectangle 38,0,61,3 " + colour + " 1",
                                        "FillRectangle 38,16,61,19 " + colour + " 1"}));

    order->SetOrderFlags(0);
    EXPECT_EQ(Fills().size(), 3u) << "no frame without FrameCurrent";
}

TEST_F(OrderControlTest, ABrightCurrentItemIsFramedDarkerBySixty)
{
    SetUpItems();
    OpenWindow();
    const std::vector<std::string> fills = Fills(); // the current item is Low, red (value 255)
    ASSERT_GT(fills.size(), 3u);
    EXPECT_NE(fills[3].find("FFC30000"), std::string::npos) << fills[3];
}

TEST_F(OrderControlTest, ASwitchedOffItemIsFadedAndItsContentDrawnAtAlpha80)
{
    YSwitchParameter lowOn{YValueRef<bool>(true)};
    YSwitchParameter midOn{YValueRef<bool>(false)};
    order->AddItemSwitch(&lowOn);
    order->AddItemSwitch(&midOn);
    SetUpItems();
    OpenWindow();
    EXPECT_TRUE(order->IsItemEnabled(0));
    EXPECT_FALSE(order->IsItemEnabled(1));
    EXPECT_TRUE(order->IsItemEnabled(2)) << "no switch entry: on";
    const std::vector<std::string> fills = Fills();
    // Faded alpha (255 x 80 + 80) >> 8 = 80, background ((80 + 1) x 160) >> 8 = 50 (32).
    EXPECT_EQ(fills[0], "FillRectangle 34,0,65,19 320A1464 1");
    EXPECT_EQ(order->GetItemContent(1).Get()->alpha, 80);
    EXPECT_EQ(order->GetItemContent(1).Get()->imageAlpha, 80);
    EXPECT_EQ(order->GetItemContent(0).Get()->alpha, 255);
}

TEST_F(OrderControlTest, DraggingTheFirstItemOverTheLastStoresTheNewOrderAndRunsOnReorder)
{
    SetUpItems();
    OpenWindow();
    Paint();
    EXPECT_NE(At(YControlEventType::LeftButtonDown, 5), 0);
    EXPECT_EQ(order->GetDragPosition(), 0);
    At(YControlEventType::MouseMove, 80, YModifierKeys::LeftButton);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(order->GetOrderRecord().GetIndex(), 4);
    EXPECT_DOUBLE_EQ(orderValue.GetNormalized(), 4 * Step);
    EXPECT_EQ(reorders.values, (std::vector<double>{orderValue.GetNormalized()})) << "run at once, value already set";
    EXPECT_EQ(order->GetCurrentItem(), 2);
    EXPECT_EQ(order->GetDragPosition(), 75) << "pointer 80 minus the grab offset 5";

    // Drawn where the pointer drags it, kept inside the hit rectangle.
    std::vector<std::string> fills = Fills();
    EXPECT_EQ(fills[2], "FillRectangle 68,0,100,19 A0FF0000 1") << "its edge at 75 is held inside";
    At(YControlEventType::MouseMove, 50, YModifierKeys::LeftButton);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 0, 2}));
    fills = Fills();
    EXPECT_EQ(fills[2], "FillRectangle 45,0,76,19 A0FF0000 1");

    At(YControlEventType::LeftButtonUp, 80);
    EXPECT_EQ(order->GetDragPosition(), -1);
    RunPosted();
    EXPECT_EQ(log.Count("change"), 0) << "the press did not change the current position";
    fills = Fills();
    EXPECT_EQ(fills[2], "FillRectangle 34,0,65,19 A0FF0000 1");
}

TEST_F(OrderControlTest, MovesBeforeTheNextPaintHitTheNewOrder)
{
    SetUpItems();
    OpenWindow();
    Paint();
    At(YControlEventType::LeftButtonDown, 5);
    At(YControlEventType::MouseMove, 40, YModifierKeys::LeftButton);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 0, 2}));
    At(YControlEventType::MouseMove, 45, YModifierKeys::LeftButton);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 0, 2})) << "still over its own new place";
    At(YControlEventType::MouseMove, 90, YModifierKeys::LeftButton);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(reorders.values.size(), 2u);
}

TEST_F(OrderControlTest, APressOnAnotherItemPostsOnChangeAndAMoveWithoutButtonDoesNothing)
{
    SetUpItems();
    OpenWindow();
    Paint();
    At(YControlEventType::LeftButtonDown, 50);
    EXPECT_EQ(order->GetCurrentItem(), 1);
    RunPosted();
    EXPECT_EQ(log.Count("change Order"), 1);
    At(YControlEventType::LeftButtonUp, 50);

    YControlEvent move;
    move.Control = &window;
    move.Type = YControlEventType::MouseMove;
    move.X = order->GetWindowX() + 90;
    move.Y = order->GetWindowY() + 10;
    EXPECT_EQ(order->ProcessEvent(move), 1) << "handled here, never the base's";
    EXPECT_EQ(Shown(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(reorders.values.empty());
}

TEST_F(OrderControlTest, LeftAndRightMoveTheCurrentPositionAndAreHandledAtTheEnds)
{
    SetUpItems();
    OpenWindow();
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_LEFT), 1);
    EXPECT_EQ(order->GetCurrentItem(), 0);
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_RIGHT), 1);
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_RIGHT), 1);
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_RIGHT), 1);
    EXPECT_EQ(order->GetCurrentItem(), 2);
    EXPECT_EQ(Key(YControlEventType::KeyUp, VK_RIGHT), 1);
    EXPECT_EQ(Key(YControlEventType::KeyDown, VK_LEFT), 1);
    EXPECT_EQ(order->GetCurrentItem(), 1);
    RunPosted();
    EXPECT_EQ(log.Count("change Order"), 3);
}

TEST_F(OrderControlTest, ADoubleClickTogglesTheItemsSwitchOrActsAsAPress)
{
    OwnerPlugin plugin;
    YSwitchParameter midOn{YValueRef<bool>(true)};
    int32_t edits = 0;
    struct EditLog : YEventSubscriber
    {
        void Edited(YParameterEventArgs&) { ++*count; }
        int32_t* count = nullptr;
    } edited;
    edited.count = &edits;
    midOn.ValueEdited.Subscribe(&edited, &EditLog::Edited);
    order->AddItemSwitch(nullptr);
    order->AddItemSwitch(&midOn);
    order->SetOwner(&plugin);
    SetUpItems();
    OpenWindow();
    Paint();

    At(YControlEventType::LeftDoubleClick, 50);
    EXPECT_FALSE(midOn.IsOn());
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(plugin.relayouts, 1);
    EXPECT_EQ(order->GetDragPosition(), -1);
    EXPECT_EQ(order->GetCurrentItem(), 0) << "a toggle is no press";
    RunPosted();
    EXPECT_EQ(log.Count("change Order"), 1);

    // A null switch entry: answered as done, nothing switched, OnChange and a repaint.
    const int32_t invalidations = order->GetInvalidationCount();
    At(YControlEventType::LeftDoubleClick, 5);
    EXPECT_GT(order->GetInvalidationCount(), invalidations);
    EXPECT_EQ(plugin.relayouts, 1);
    RunPosted();
    EXPECT_EQ(log.Count("change Order"), 2);

    // No entry at all (the list is shorter): a press.
    At(YControlEventType::LeftDoubleClick, 90);
    EXPECT_EQ(order->GetCurrentItem(), 2);
    EXPECT_EQ(order->GetDragPosition(), 68);
}

TEST_F(OrderControlTest, SwitchingAnItemToItsStateOrWithoutEntryIsRefused)
{
    OwnerPlugin plugin;
    plugin.CreateMultiParameter();
    plugin.CreateMultiParameter();
    YSwitchParameter lowOn{YValueRef<bool>(true)};
    order->AddItemSwitch(&lowOn);
    order->SetOwner(&plugin);
    SetUpItems();
    EXPECT_FALSE(order->SetItemEnabled(0, true));
    EXPECT_FALSE(order->SetItemEnabled(1, false)) << "no entry";
    EXPECT_FALSE(order->SetItemEnabled(7, false)) << "no such position";
    EXPECT_TRUE(order->IsItemEnabled(7));
    EXPECT_EQ(plugin.relayouts, 0);
    EXPECT_TRUE(order->SetItemEnabled(0, false));
    EXPECT_FALSE(lowOn.IsOn());
    EXPECT_EQ(plugin.relayouts, 1);
}

TEST_F(OrderControlTest, TheCurrentPositionIsHeldToTheItemsAndMayBeBound)
{
    SetUpItems();
    const struct
    {
        int32_t given, held;
    } cases[] = {{10, 2}, {-4, 0}, {1, 1}};
    for (const auto& c : cases)
    {
        order->SetCurrentItem(c.given, false);
        EXPECT_EQ(order->GetCurrentItem(), c.held) << c.given;
    }
    int32_t outside = 7;
    order->SetCurrentItem(YValueBinding<int32_t>::Bind(&outside), true);
    EXPECT_EQ(outside, 2) << "written back held";
    order->SetCurrentItem(YValueBinding<int32_t>::Bind(&outside), true);
    RunPosted();
    EXPECT_EQ(log.Count("change Order"), 1) << "binding the same variable again changes nothing";
    order->SetCurrentItem(0, true);
    EXPECT_EQ(outside, 0);
    order->SetCurrentItem(YValueBinding<int32_t>(), false);
    EXPECT_EQ(order->GetCurrentItem(), 1) << "back to the own storage";

    auto* empty = new YOrderControl(&window, YString("Empty"), nullptr);
    empty->SetCurrentItem(3, false);
    EXPECT_EQ(empty->GetCurrentItem(), 0);
}

TEST_F(OrderControlTest, ItemsBeyondTheCountAreRefusedAndMissingItemsAreNeitherPaintedNorHit)
{
    EXPECT_THROW(order->SetItemCount(13), YException);
    EXPECT_THROW(order->AddItem(Caption("A"), Red), YException) << "count 0";
    SetUpItems(3);
    EXPECT_THROW(order->AddItem(Caption("Extra"), Red), YException) << "a fourth item for a count of 3";
    EXPECT_EQ(order->GetItemCount(), 3);
    order->SetItemCount(2);
    EXPECT_EQ(order->GetItemCount(), 2) << "the items above the new count go";
    EXPECT_EQ(order->GetItemContent(1).GetText().ToUtf8(), "Mid");
}

TEST_F(OrderControlTest, ACountAboveTheItemsPaintsAndHitsOnlyTheItemsThatExist)
{
    orderValue.SetNormalized(5 * Step); // (2, 1, 0): position 0 shows the missing item 2
    SetUpItems(2);
    OpenWindow();
    const std::vector<std::string> fills = Fills();
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(std::count_if(fills.begin(), fills.end(),
                            [](const std::string& call) { return call.find(" A0") != std::string::npos; }),
              2);
    At(YControlEventType::LeftButtonDown, 5);
    EXPECT_EQ(order->GetDragPosition(), -1) << "no item there";
    At(YControlEventType::LeftButtonUp, 5);
    At(YControlEventType::LeftButtonDown, 90);
    At(YControlEventType::MouseMove, 5, YModifierKeys::LeftButton);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{2, 1, 0})) << "nothing to move over";
}

TEST_F(OrderControlTest, ExtentIsEachItemsLargestContentWithFrameAndGaps)
{
    order->SetItemCount(3);
    order->AddItem(FixedSizeContent(30, 14), Red);
    order->AddItem(FixedSizeContent(20, 16), Red);
    order->AddItem(YItemContentRef(), Red);
    // The contents measure with the style's margins.
    const int32_t w = 30 + 2 * look.metrics[2];
    const int32_t h = 16 + 2 * look.metrics[3];
    const struct
    {
        double scale;
        bool vertical;
        YPoint extent;
    } cases[] = {
        {1.0, false, {3 * (w + 12) + 2 * 8, h + 12 + 8}},
        {1.0, true, {w + 12 + 8, 3 * (h + 12) + 2 * 8}},
        {2.0, false, {3 * (w + 24) + 2 * 16, h + 24 + 16}},
    };
    window.SetStyle(&look);
    for (const auto& c : cases)
    {
        look.scale = c.scale;
        order->SetOrderFlags(c.vertical ? YOrderControl::Vertical : 0);
        YPoint extent{-1, -1};
        order->GetContentExtent(extent.x, extent.y);
        EXPECT_EQ(extent, c.extent) << c.scale << (c.vertical ? " column" : " row");
    }
    EXPECT_EQ(order->GetItemContent(2).Get()->alignment, 0) << "a fresh content, centred";
    EXPECT_EQ(order->GetItemColour(2), Red);
}

TEST_F(OrderControlTest, AddedItemsShowPrivateCopiesCentred)
{
    SetUpItems(0);
    YItemContentRef given = Caption("Low");
    given.GetForWriting()->alignment = 5;
    order->AddItem(given, Red);
    EXPECT_EQ(given.Get()->alignment, 5) << "the given content is not touched";
    EXPECT_EQ(order->GetItemContent(0).Get()->alignment, 0);
    EXPECT_NE(order->GetItemContent(0).Get(), given.Get());
    const void* cursor = nullptr;
    EXPECT_EQ(order->GetCursorShape(5, 5, cursor), YCursorKind::Arrow);
    EXPECT_EQ(order->GetControlType(), 5);
}

// A geometry update, called through the control base as the layout calls it, ends in an
// Actualise: the control is invalidated to be painted at its new place.
TEST_F(OrderControlTest, AGeometryUpdateActualisesTheControl)
{
    SetUpItems();
    YControl& control = *order;
    const int32_t before = order->GetInvalidationCount();
    control.UpdateGeometry();
    EXPECT_EQ(order->GetInvalidationCount(), before + 1);
}
