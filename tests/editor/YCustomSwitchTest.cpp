#include "editor/elements/YCustomSwitch.h"

#include "editor/elements/YCustomSetButton.h"
#include "graphics/YImageLibrary.h"
#include "params/YParameterSetup.h"

#include "ElementTestSupport.h"
#include "KnobElementSupport.h"
#include "controls/ButtonTestSupport.h"
#include "graphics/RecordingDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Counts a switch's OnSwitchedOn and OnChange.
struct SwitchLog : YEventSubscriber
{
    void SwitchedOn(YControlEventArgs& /*args*/) { ++switchedOn; }
    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    int32_t switchedOn = 0;
    int32_t changes = 0;
};

// Switches in a window on the in-memory layer: each is loaded from a description element
// and placed at (10, 10) at its own size; the test plays the mouse at the switch's points.
struct Switches : PictureLibrary, ButtonFixture
{
    YCustomSwitch& Make(const std::vector<std::pair<const char*, const char*>>& attributes, YValueObject* value)
    {
        sw = new YCustomSwitch(&window, YString("Switch"), value, value != nullptr);
        sw->Load(description.AddControl(attributes), &library);
        return *sw;
    }
    // Places the switch and opens the window.
    void Show()
    {
        cells.Add(*sw, YRect{10, 10, 10 + sw->GetWidth() - 1, 10 + sw->GetHeight() - 1});
        sw->OnSwitchedOn.Subscribe(&events, &SwitchLog::SwitchedOn);
        sw->OnChange.Subscribe(&events, &SwitchLog::Changed);
        Open(window);
    }
    int32_t At(int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0)
    {
        return SendAtControl(*sw, type, x, y, modifiers);
    }
    void Press(int32_t x, int32_t y = 5, uint8_t modifiers = 0)
    {
        At(YControlEventType::LeftButtonDown, x, y, modifiers);
        At(YControlEventType::LeftButtonUp, x, y, modifiers);
    }
    void RightClick(int32_t x, uint8_t modifiers = 0)
    {
        At(YControlEventType::RightButtonDown, x, 5, modifiers);
        At(YControlEventType::RightButtonUp, x, 5, modifiers);
    }
    int32_t State(int32_t count) const { return int32_t(std::lrint(sw->GetValueObject()->GetNormalized() * (count - 1))); }
    void SetState(int32_t state, int32_t count) { sw->GetValueObject()->SetNormalized(double(state) / (count - 1)); }

    DescriptionFixture description;
    YCustomSwitch* sw = nullptr;
    SwitchLog events;
};
} // namespace

// The oversampling selector (four states, no click switching, arrows or items): the state
// is the pressed position, the right edge still giving the last state.
TEST_F(Switches, WithoutClickSwitchingThePressedPositionChoosesTheState)
{
    AddStrip(library, "os", 80, 20, 4);
    Make({{"image", "os"}, {"count", "4"}, {"clickswitch", "0"}}, MakeUnitValue(0.0));
    EXPECT_EQ(sw->GetStateCount(), 4);
    EXPECT_EQ(sw->GetHeight(), 20);
    Show();
    struct Case
    {
        int32_t x;
        int32_t state;
    };
    for (const Case& c : {Case{0, 0}, Case{19, 0}, Case{20, 1}, Case{45, 2}, Case{60, 3}, Case{79, 3}, Case{5, 0}})
    {
        Press(c.x);
        EXPECT_EQ(State(4), c.state) << c.x;
    }
    EXPECT_EQ(events.switchedOn, 3) << "states 2, 3 and 3 lie above one half";
}

// Click switching steps forward with wrap-around; a right release steps back without
// announcing the switch-on.
TEST_F(Switches, ClickSwitchingStepsForwardAndARightReleaseBack)
{
    AddStrip(library, "mode", 30, 10, 2);
    Make({{"image", "mode"}}, MakeUnitValue(0.0));
    EXPECT_EQ(sw->GetStateCount(), 2);
    Show();
    Press(5);
    EXPECT_EQ(State(2), 1);
    EXPECT_EQ(events.switchedOn, 1);
    Press(5);
    EXPECT_EQ(State(2), 0);
    RightClick(5);
    EXPECT_EQ(State(2), 1);
    EXPECT_EQ(events.switchedOn, 1);
    EXPECT_EQ(events.changes, 3);
}

// Arrows: the left half steps back (0 wraps to the last state), the middle and the right
// half step forward.
TEST_F(Switches, ArrowsStepBackOnTheLeftHalfAndForwardOnTheRight)
{
    AddStrip(library, "sel", 40, 10, 4);
    Make({{"image", "sel"}, {"count", "4"}, {"arrows", "1"}}, MakeUnitValue(0.0));
    Show();
    Press(10);
    EXPECT_EQ(State(4), 3);
    Press(20);
    EXPECT_EQ(State(4), 0);
    Press(39);
    EXPECT_EQ(State(4), 1);
}

// Click areas choose their state; a press outside every area sets the minimum and does not
// announce the switch-on. With areas a right release resets only with Ctrl alone.
TEST_F(Switches, ItemsChooseTheirStateAndCtrlAloneResets)
{
    AddStrip(library, "sel", 60, 10, 4);
    YDataNode& element = description.AddControl({{"image", "sel"}, {"count", "4"}});
    SetAttributes(*element.AddSubItem(YString("item")), {{"value", "2"}, {"pos", "40,0"}, {"size", "20,10"}});
    SetAttributes(*element.AddSubItem(YString("item")), {{"value", "1"}, {"pos", "0;0"}, {"size", "10;10"}});
    auto* value = MakeUnitValue(1.0 / 3);
    value->SetDefault(1.0);
    sw = new YCustomSwitch(&window, YString("Switch"), value, true);
    sw->Load(element, &library);
    ASSERT_EQ(sw->GetItems().size(), 2u);
    EXPECT_EQ(sw->GetItems()[0].area, (YRect{40, 0, 59, 9}));
    Show();

    Press(45);
    EXPECT_EQ(State(4), 2);
    EXPECT_EQ(events.switchedOn, 1);
    Press(25);
    EXPECT_EQ(State(4), 0) << "outside every area: the minimum";
    EXPECT_EQ(events.switchedOn, 1);
    Press(3);
    EXPECT_EQ(State(4), 1);

    RightClick(5, YControl::ModifierCtrl | YControl::ModifierShift);
    EXPECT_EQ(State(4), 1) << "Ctrl with Shift does not reset";
    RightClick(5, YControl::ModifierCtrl);
    EXPECT_EQ(State(4), 3) << "the default";
    const void* cursor = nullptr;
    EXPECT_EQ(sw->GetCursorShape(45, 5, cursor), YCursorKind::Hand);
}

// An "item" without its required attributes fails the load naming the attribute.
TEST_F(Switches, AnItemWithoutAPositionFailsTheLoad)
{
    YDataNode element(YString("control"));
    SetAttributes(element, {{"size", "40,10"}, {"count", "2"}});
    SetAttributes(*element.AddSubItem(YString("item")), {{"value", "1"}, {"size", "20,10"}});
    YCustomSwitch broken(&window, YString("Broken"), MakeUnitValue(0.0), true);
    try
    {
        broken.Load(element, &library);
        FAIL() << "loaded";
    }
    catch (const YException& failure)
    {
        EXPECT_EQ(failure.GetMessage().ToUtf8(), "Could not find required attribute (pos).");
    }
}

// A switch without a value (an action button) changes nothing when pressed and shows its
// second frame while the button is held on it.
TEST_F(Switches, AnActionButtonShowsItsPressedFrameWhileHeld)
{
    AddStrip(library, "undo", 30, 15, 2);
    Make({{"image", "undo"}, {"count", "2"}}, nullptr);
    Show();
    auto frameShown = [&] {
        RecordingDrawer drawer(sw->GetWidth(), sw->GetHeight());
        sw->Paint(drawer);
        return drawer.Take();
    };
    EXPECT_EQ(frameShown(), (std::vector<std::string>{"BitBlt 0,0,29,14 0,0 255 1"}));
    EXPECT_EQ(At(YControlEventType::LeftButtonDown, 5, 5), 1);
    EXPECT_EQ(frameShown(), (std::vector<std::string>{"BitBlt 0,0,29,14 0,15 255 1"}));
    At(YControlEventType::LeftButtonUp, 5, 5);
    EXPECT_EQ(frameShown(), (std::vector<std::string>{"BitBlt 0,0,29,14 0,0 255 1"}));
    EXPECT_EQ(events.changes, 0);
}

// Rectangle mode: one rounded cell per state, spaced apart; the current one in its colour
// filled, the others outlined ("rectfilled0" 0).
TEST_F(Switches, RectangleModeDrawsOneCellPerState)
{
    Make({{"size", "90,20"},
          {"count", "3"},
          {"rectenable", "1"},
          {"rectcolor0", "102030"},
          {"rectcolor1", "40506080"},
          {"rectfilled0", "0"},
          {"rectfilled1", "255"},
          {"rectround", "4"},
          {"spacing", "6"},
          {"alpha0", "128"}},
         MakeUnitValue(0.5));
    ASSERT_TRUE(sw->IsRectangleMode());
    RecordingDrawer drawer(90, 20);
    EXPECT_FALSE(sw->Paint(drawer));
    // Off: alpha 128 x (255 + 1) / 256 = 128, outline only; on: 255 x (128 + 1) / 256 = 128,
    // filled at (128 + 1) x 255 / 256 = 128.
    EXPECT_EQ(drawer.Take(), (std::vector<std::string>{"RoundRectangle 0,0,25,19 4 80102030 1",
                                                       "FillRoundRectangle 32,0,57,19 4 80405060 1",
                                                       "RoundRectangle 64,0,89,19 4 80102030 1"}));
}

// The current cell is the one of the value's snap position: 0.3 on three positions is 0.5,
// cell 2 of five (0.3 itself would be cell 1).
TEST_F(Switches, RectangleModeShowsTheCellOfTheValuesSnapPosition)
{
    YValueParameter* value = MakeUnitValue(0.3);
    value->SetSnapCount(3);
    Make({{"size", "50,10"}, {"count", "5"}, {"rectenable", "1"}, {"rectfilled0", "0"}}, value);
    RecordingDrawer drawer(50, 10);
    sw->Paint(drawer);
    EXPECT_EQ(drawer.Take(), (std::vector<std::string>{"RoundRectangle 0,0,9,9 0 FF000000 1",
                                                       "RoundRectangle 10,0,19,9 0 FF000000 1",
                                                       "FillRoundRectangle 20,0,29,9 0 FF000000 1",
                                                       "RoundRectangle 30,0,39,9 0 FF000000 1",
                                                       "RoundRectangle 40,0,49,9 0 FF000000 1"}));
}

// With "minclickalpha" a press on a transparent part of the picture passes through to the
// next element under the pointer, and the cursor there is not the hand.
TEST_F(Switches, PressesOnTransparentPixelsPassThrough)
{
    YImage* picture = AddStrip(library, "led", 40, 10, 2);
    YColor* pixels = picture->GetStoredBitmap().GetPixels();
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x)
            pixels[y * 40 + x].SetAlpha(0);
    Make({{"image", "led"}, {"count", "2"}, {"minclickalpha", "128"}}, MakeUnitValue(0.0));
    YDecibelParameter gain(0, -60, 12);
    SetupNumericParameter(gain, nullptr, YString("Gain"), YString(), YString());
    auto* beneath = new YCustomSetButton(&window, YString("Set"), &gain);
    YDataNode element(YString("control"));
    SetAttributes(element, {{"value", "-6"}, {"size", "40,10"}});
    beneath->Load(element, &library);
    cells.Add(*beneath, YRect{10, 10, 49, 19});
    Show();

    EXPECT_FALSE(sw->HitTestAlpha(YPoint{5, 5}));
    EXPECT_TRUE(sw->HitTestAlpha(YPoint{30, 5}));
    const void* cursor = nullptr;
    EXPECT_EQ(sw->GetCursorShape(5, 5, cursor), YCursorKind::Undecided);
    EXPECT_EQ(sw->GetCursorShape(30, 5, cursor), YCursorKind::Hand);
    Press(5);
    EXPECT_EQ(State(2), 0);
    EXPECT_NEAR(gain.GetValue().GetValue(), -6.0, 1e-9);
    Press(30);
    EXPECT_EQ(State(2), 1);
}
