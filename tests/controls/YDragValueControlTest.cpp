/*
 * Sends mouse, touch, wheel and key events to a drag value control in a shown window and checks
 * the bound value, the drag state and the pointer afterwards. The fixture binds a continuous
 * value, and tests that need whole steps bind the three-item list instead. A press starts a drag,
 * each move is measured from the drag start, and the fixture's change counter tells how often the
 * value was reported as changed. Tablet mode, the clock source and the injected Shift key are set
 * outside the control, so the tests that touch them put them back at the end.
 */
#include "controls/YDragValueControl.h"

#include "controls/YContextMenu.h"
#include "data/YDataNode.h"
#include "gui/YControlFactory.h"
#include "params/YUnitValues.h"
#include "platform/YClock.h"

#include "DragValueTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Type = YControlEventType;
constexpr uint8_t Ctrl = YControl::ModifierCtrl;
constexpr uint8_t Alt = YControl::ModifierAlt;
constexpr uint8_t Shift = YControl::ModifierShift;

// The time the fake clock reports. It is a global because the clock takes a plain function, which
// can carry no state of its own; a test moves time on by adding to it.
int64_t g_now = 0;
int64_t FakeNow() { return g_now; }

// A drag control of 100 x 24 at (10, 10) bound to a double value 0 .. 1 at 0.5, in a
// shown window; a list value of three items stands by.
struct DragValueControls : DragFixture
{
    // The change count is cleared last, so a test counts only what happens after the set-up.
    void SetUp() override
    {
        DragFixture::SetUp();
        control = &AddControl<YDragValueControl>(YRect{10, 10, 109, 33}, "Gain", &gain, false);
        Show();
        control->SetFocus();
        changes.changes = 0;
    }
    // The fine increments the value moved from 0.5.
    double Increments() const { return (gain.GetValue() - 0.5) / gain.GetInc(); }
    int32_t At(int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0)
    {
        return SendAtControl(*control, type, x, y, modifiers);
    }
    // Builds the event by hand to set a touch contact. The position is relative to the control, as
    // in At, so its place in the window is added: at scale 1, (20, 12) becomes (30, 22). The event
    // goes to the window, which has to find the control itself.
    int32_t TouchAt(int32_t type, int32_t x, int32_t y)
    {
        YControlEvent event;
        event.Control = &window;
        event.Type = type;
        event.X = control->GetWindowX() + x;
        event.Y = control->GetWindowY() + y;
        event.TouchContact = 1;
        return window.DispatchEvent(event);
    }

    YValueParameter gain{YValueRef<double>(0.5), 0.0, 1.0};
    TestListValue<> choice{{"Low", "Mid", "High"}};
    YDragValueControl* control = nullptr;
};
} // namespace

// The divisor is 1000 divided by the number of positions in whole numbers, and a result below 2
// becomes 1. Three items give 1000 / 3 = 333, and 0 .. 4 is five positions, so 200. No value at
// all and a continuous value both give 1.
TEST_F(DragValueControls, TheStepDivisorSpreadsAWholeRangeOfPositionsOverAThousandQuarterPixels)
{
    EXPECT_EQ(YDragValueControl::ComputeStepDivisor(nullptr), 1);
    EXPECT_EQ(YDragValueControl::ComputeStepDivisor(&gain), 1) << "continuous";
    EXPECT_EQ(YDragValueControl::ComputeStepDivisor(&choice.value), 333);
    YValueParameterEx many{YValueRef<int32_t>(0), 0, 599};
    EXPECT_EQ(YDragValueControl::ComputeStepDivisor(&many), 1) << "1000 / 600 = 1 < 2";
    YValueParameterEx five{YValueRef<int32_t>(0), 0, 4};
    EXPECT_EQ(YDragValueControl::ComputeStepDivisor(&five), 200);

    control->SetValueObject(&choice.value, false);
    EXPECT_EQ(control->GetStepDivisor(), 333) << "a newly bound value brings its divisor";
    EXPECT_THROW(control->SetStepDivisor(0), YException);
    EXPECT_THROW(control->SetStepDivisor(-4), YException);
    EXPECT_EQ(control->GetStepDivisor(), 333) << "a divisor below 1 is refused";
}

// 4 quarter pixels per unscaled pixel; a continuous value moves 4 times as fast unless
// Ctrl or the middle button asks for the fine speed.
TEST_F(DragValueControls, ADragStepsByQuarterPixelsInUnscaledPixels)
{
    // Expected increments are the pixels along the drag axis, divided by the scale, times 4
    // quarter pixels, times the coarse factor of 4, 2 or 1. So 20 physical pixels at scale 2 are
    // 10 unscaled ones: 10 * 4 * 4 = 160, or 40 with Ctrl. Up and right count as positive, and
    // movement across the axis counts for nothing.
    const struct Case
    {
        const char* name;
        double scale;
        int32_t press;
        uint8_t modifiers;
        uint8_t dragFlags;
        int32_t dx, dy; // physical pixels
        double increments;
    } cases[] = {
        {"10 px up", 1.0, Type::LeftButtonDown, 0, 0, 0, -10, 160},
        {"with Ctrl", 1.0, Type::LeftButtonDown, Ctrl, 0, 0, -10, 40},
        {"down", 1.0, Type::LeftButtonDown, 0, 0, 0, 5, -80},
        {"the middle button", 1.0, Type::MiddleButtonDown, 0, 0, 0, -10, 40},
        {"coarse factor 2", 1.0, Type::LeftButtonDown, 0, YDragValueControl::HalfCoarse, 0, -10, 80},
        {"sideways only", 1.0, Type::LeftButtonDown, 0, 0, 30, 0, 0},
        {"horizontal drag", 1.0, Type::LeftButtonDown, 0, YDragValueControl::HorizontalDrag, 10, -30, 160},
        {"scale 2: 20 physical px", 2.0, Type::LeftButtonDown, 0, 0, 0, -20, 160},
        {"scale 2 with Ctrl", 2.0, Type::LeftButtonDown, Ctrl, 0, 0, -20, 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetScale(c.scale);
        // Each row starts again from 0.5, the value Increments measures from, and sets its own
        // drag flags, so neither the value nor a flag of the row before carries over.
        gain.SetValue(0.5);
        control->SetDragState(c.dragFlags);
        At(c.press, 20, 12, c.modifiers);
        ASSERT_TRUE(control->IsDragging());
        At(Type::MouseMove, 20 + c.dx, 12 + c.dy, c.modifiers);
        EXPECT_NEAR(Increments(), c.increments, 1e-6);
        // The release has to match the button that began the drag.
        At(c.press == Type::MiddleButtonDown ? Type::MiddleButtonUp : Type::LeftButtonUp, 20, 12);
        EXPECT_FALSE(control->IsDragging());
    }
}

// The remainder is what the division by 333 leaves, and it is carried into the next move, so slow
// movement adds up to an item instead of being lost.
TEST_F(DragValueControls, AListOfThreeValuesMovesOneItemPerHundredPixelsAndKeepsTheRemainder)
{
    control->SetValueObject(&choice.value, false);
    At(Type::LeftButtonDown, 20, 12);
    At(Type::MouseMove, 20, -88); // 400 quarter pixels / 333 = 1, 67 left; no coarse factor
    EXPECT_EQ(choice.value.GetIndex(), 1);
    EXPECT_EQ(control->GetRemainder(), 67);
    // -1 / 333 is no item, and the -1 is kept with its sign. The drag start is still at y 12
    // afterwards, which is why the next move is written as 12 + 84.
    At(Type::MouseMove, 20, 29); // 17 px back from where the pointer went: -68 + 67 = -1
    EXPECT_EQ(choice.value.GetIndex(), 1);
    EXPECT_EQ(control->GetRemainder(), -1);
    // -337 / 333 is one item back with -4 left; without the carried -1 the remainder would be -3.
    At(Type::MouseMove, 20, 12 + 84); // -336 - 1: one item back, -4 left
    EXPECT_EQ(choice.value.GetIndex(), 0);
    EXPECT_EQ(control->GetRemainder(), -4);
}

// After a step the pointer goes back to the drag start, so the next move measures from
// there; where it cannot go back (tablet mode, touch, a system that refuses the warp) the
// drag start follows the pointer.
TEST_F(DragValueControls, ThePointerGoesBackToTheDragStartOrTheDragStartFollowsThePointer)
{
    const struct Case
    {
        const char* name;
        bool tabletMode;
        bool warpFails;
        bool touch;
        bool warped;
    } cases[] = {
        {"the pointer is put back", false, false, false, true},
        {"tablet mode", true, false, false, false},
        {"the warp fails", false, true, false, false},
        {"touch", false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The warp has to work again before the pointer is placed at the origin, since the row
        // before may have left it failing. Only then does the row choose its own behaviour, and
        // the pointer's position is read after that.
        layer.SetWarpFails(false);
        layer.SetCursorPos({0, 0});
        YWindowConfiguration::Set(YWindowConfiguration::TabletMode, c.tabletMode);
        layer.SetWarpFails(c.warpFails);
        gain.SetValue(0.5);
        const YPoint before = Pointer();
        const auto send = [&](int32_t type, int32_t x, int32_t y) { return c.touch ? TouchAt(type, x, y) : At(type, x, y); };
        send(Type::LeftButtonDown, 20, 12);
        send(Type::MouseMove, 20, 2); // 10 px up
        EXPECT_NEAR(Increments(), 160, 1e-6);
        if (c.warped)
        {
            EXPECT_EQ(control->GetDragStart(), (YPoint{20, 12}));
            EXPECT_EQ(Pointer(), InWindow(*control, YPoint{20, 12}));
        }
        else
        {
            EXPECT_EQ(control->GetDragStart(), (YPoint{20, 2}));
            EXPECT_EQ(Pointer(), before) << "the pointer stays where it is";
        }
        // With the pointer put back, y 7 is 5 px above the start at 12 and adds 80 to the 160.
        // Where the start followed to y 2, the same position is 5 px below it and takes 80 away.
        send(Type::MouseMove, 20, 7); // measured from the drag start
        EXPECT_NEAR(Increments(), c.warped ? 240 : 80, 1e-6);
        send(Type::LeftButtonUp, 20, 7);
    }
    // Tablet mode is set for the whole process and not for this window, so it would stay on for
    // later tests.
    YWindowConfiguration::Set(YWindowConfiguration::TabletMode, 0);
    layer.SetWarpFails(false);
}

// A notch is a delta of 120 and moves 4 increments, so -240 gives -8. A smaller delta such as 30
// or -119 is raised to one whole notch in its direction, and 0 moves nothing.
TEST_F(DragValueControls, WheelNotchesStepByFourIncrementsAndFinerDeltasCountAsOneNotch)
{
    const struct Case
    {
        int32_t delta;
        double increments;
        int32_t changes;
    } cases[] = {{120, 4, 1}, {-240, -8, 1}, {30, 4, 1}, {-119, -4, 1}, {0, 0, 0}, {-360, -12, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delta);
        gain.SetValue(0.5);
        changes.changes = 0;
        // The event counts as handled even for a delta of 0. Several notches in one event are one
        // change: -360 moves 12 increments but reports once.
        EXPECT_EQ(SendAtControl(*control, Type::MouseWheel, 20, 12, 0, c.delta), 1);
        EXPECT_NEAR(Increments(), c.increments, 1e-6);
        EXPECT_EQ(changes.changes, c.changes);
    }
    for (uint8_t held : {Ctrl, Alt, Shift})
    {
        gain.SetValue(0.5);
        SendAtControl(*control, Type::MouseWheel, 20, 12, held, 120);
        EXPECT_DOUBLE_EQ(gain.GetValue(), 0.5) << "the wheel with a key held is left to others";
    }
}

// The key restores the value from the press without ending the drag, so the following move counts
// from 0.5 again and not from the 160 increments reached before.
TEST_F(DragValueControls, EscapeAndBackspaceBringTheDragStartValueBackAndTheDragGoesOn)
{
    for (uint32_t key : {VK_ESCAPE, VK_BACK})
    {
        SCOPED_TRACE(key);
        gain.SetValue(0.5);
        At(Type::LeftButtonDown, 20, 12);
        At(Type::MouseMove, 20, 2);
        EXPECT_NEAR(Increments(), 160, 1e-6);
        // Cleared after the move, so that the one change counted below is the restoring itself.
        changes.changes = 0;
        EXPECT_EQ(SendKey(Type::KeyDown, key), 1);
        EXPECT_DOUBLE_EQ(gain.GetValue(), 0.5);
        EXPECT_EQ(changes.changes, 1);
        EXPECT_TRUE(control->IsDragging());
        EXPECT_EQ(SendKey(Type::KeyUp, key), 1);
        At(Type::MouseMove, 20, 7); // from the drag start, where the pointer went back
        EXPECT_NEAR(Increments(), 80, 1e-6);
        At(Type::LeftButtonUp, 20, 7);
    }
    // The last round left the value 80 increments above 0.5. With no drag running, Backspace must
    // leave it there.
    SendKey(Type::KeyDown, VK_BACK);
    EXPECT_NEAR(Increments(), 80, 1e-6) << "not dragging: nothing to restore";
}

// An arrow key moves ten increments, or a single one with Ctrl; up and right raise the value, down
// and left lower it. Home and End go to the ends of the range.
TEST_F(DragValueControls, HomeEndAndTheArrowKeysSetAndStepTheValue)
{
    const struct Case
    {
        uint32_t key;
        uint8_t modifiers;
        double value;
    } cases[] = {
        {VK_END, 0, 1.0},
        {VK_HOME, 0, 0.0},
        {VK_UP, 0, 0.5 + 10 * 2.5e-4},
        {VK_RIGHT, 0, 0.5 + 10 * 2.5e-4},
        {VK_DOWN, 0, 0.5 - 10 * 2.5e-4},
        {VK_LEFT, Ctrl, 0.5 - 2.5e-4},
        {VK_UP, Ctrl, 0.5 + 2.5e-4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // Starting from the middle makes every key in the table change the value, so one change
        // can be expected for each row.
        gain.SetValue(0.5);
        changes.changes = 0;
        EXPECT_EQ(SendKey(Type::KeyDown, c.key, c.modifiers), 1);
        EXPECT_NEAR(gain.GetValue(), c.value, 1e-12);
        EXPECT_EQ(changes.changes, 1);
        EXPECT_EQ(SendKey(Type::KeyUp, c.key, c.modifiers), 1) << "the release is swallowed";
    }
}

// The two halves of the right click do different things: the press ends the running drag, and the
// release with Ctrl sets the default. The single change counted at the end shows that neither
// press altered the value.
TEST_F(DragValueControls, ARightReleaseWithCtrlAloneResetsAndEndsTheDrag)
{
    gain.SetDefault(0.3);
    At(Type::LeftButtonDown, 20, 12);
    At(Type::RightButtonDown, 20, 12, Ctrl);
    EXPECT_FALSE(control->IsDragging()) << "a right press ends the drag";
    EXPECT_EQ(At(Type::RightButtonUp, 20, 12, Ctrl), 1);
    EXPECT_DOUBLE_EQ(gain.GetValue(), 0.3);
    EXPECT_EQ(changes.changes, 1);
}

// Alt with a press and a release measures a tap; the right button taps the max value.
TEST_F(DragValueControls, AltPressAndReleaseTapTheValueOrWithTheRightButtonTheMaxValue)
{
    // Time values take the tapped length in seconds while the clock counts milliseconds: from 1000
    // to 1500 is 500 ms, stored as 0.5.
    YTimeValue time{YValueRef<double>(1.0), 0.0, 10.0};
    YTimeValue top{YValueRef<double>(2.0), 0.0, 10.0};
    control->SetValueObject(&time, false);
    YClock::SetLongSource(&FakeNow);
    g_now = 1000;
    At(Type::LeftButtonDown, 20, 12, Alt);
    EXPECT_FALSE(control->IsDragging());
    g_now += 500;
    At(Type::LeftButtonUp, 20, 12, Alt);
    EXPECT_DOUBLE_EQ(time.GetValue(), 0.5);

    // The right button never falls back to the main value, so without a max value the 750 ms are
    // dropped and the 0.5 from the first tap remains.
    At(Type::RightButtonDown, 20, 12, Alt);
    g_now += 750;
    At(Type::RightButtonUp, 20, 12, Alt);
    EXPECT_DOUBLE_EQ(time.GetValue(), 0.5) << "no max value: nothing";

    control->SetMaxValueObject(&top, false);
    At(Type::RightButtonDown, 20, 12, Alt);
    g_now += 750;
    At(Type::RightButtonUp, 20, 12, Alt);
    EXPECT_DOUBLE_EQ(top.GetValue(), 0.75);
    EXPECT_DOUBLE_EQ(time.GetValue(), 0.5);
    // The clock source is shared by the process, so the fake one is taken out again.
    YClock::SetLongSource(nullptr);
}

// The recorder's titles add up over the whole test, so an unchanged size means that no text entry
// was opened. A Shift-click opens it on the release, a double click already on the second press.
TEST_F(DragValueControls, ShiftClickAndDoubleClickOpenTextEntryOnlyWhileItIsEnabled)
{
    At(Type::LeftButtonDown, 20, 12, Shift);
    EXPECT_FALSE(control->IsDragging()) << "the release decides";
    At(Type::LeftButtonUp, 20, 12, Shift);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 1u);
    At(Type::LeftDoubleClick, 20, 12);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 2u);
    At(Type::LeftButtonUp, 20, 12);

    // A discrete value with a step divisor of 2 or more offers the list of its values.
    control->SetValueObject(&choice.value, false);
    At(Type::LeftButtonDown, 20, 12, Shift);
    At(Type::LeftButtonUp, 20, 12, Shift);
    ASSERT_NE(control->GetValueMenu(), nullptr);
    EXPECT_EQ(control->GetValueMenu()->GetItemCount(), 3);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 2u);
    // The list is closed before the next click, so the double click below is not met by an open
    // menu.
    control->GetValueMenu()->CloseWindow();
    control->SetValueFlag(YValueControl::ValueListEntry, false);
    At(Type::LeftDoubleClick, 20, 12);
    At(Type::LeftButtonUp, 20, 12);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 3u) << "without the list flag: text entry";

    control->SetValueObject(&gain, false);
    control->SetValueFlag(YValueControl::TextEntryEnabled, false);
    At(Type::LeftButtonDown, 20, 12, Shift);
    EXPECT_TRUE(control->IsDragging()) << "without text entry Shift-press drags";
    At(Type::LeftButtonUp, 20, 12, Shift);
    At(Type::LeftDoubleClick, 20, 12);
    EXPECT_TRUE(control->IsDragging()) << "and so does a double click";
    At(Type::LeftButtonUp, 20, 12);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 3u);
}

// The two ways differ in their path: the lost capture is reported to the window, while the lost
// focus is an event given straight to the control.
TEST_F(DragValueControls, LosingTheFocusOrTheCaptureEndsTheDrag)
{
    At(Type::LeftButtonDown, 20, 12);
    ASSERT_TRUE(control->IsDragging());
    window.CaptureLost();
    EXPECT_FALSE(control->IsDragging());
    At(Type::LeftButtonUp, 20, 12);

    At(Type::LeftButtonDown, 20, 12);
    YControlEvent lost;
    lost.Control = control;
    lost.Type = Type::FocusLost;
    control->ProcessEvent(lost);
    EXPECT_FALSE(control->IsDragging());
}

// The shape call gets a position but no modifiers, so Shift is injected as a held key in the
// layer. It turns the cursor into the hand only while text entry is enabled; otherwise the drag
// direction shows through.
TEST_F(DragValueControls, TheCursorShowsTextEntryHidesWhileDraggingAndElseTheDragDirection)
{
    const void* image = nullptr;
    EXPECT_EQ(control->GetCursorShape(20, 12, image), YCursorKind::VerticalResize);
    control->SetDragState(YDragValueControl::HorizontalDrag);
    EXPECT_EQ(control->GetCursorShape(20, 12, image), YCursorKind::HorizontalResize);
    At(Type::LeftButtonDown, 20, 12);
    EXPECT_EQ(control->GetCursorShape(20, 12, image), YCursorKind::Hidden);
    At(Type::LeftButtonUp, 20, 12);
    layer.InjectKeyDown(VK_SHIFT);
    EXPECT_EQ(control->GetCursorShape(20, 12, image), YCursorKind::Hand);
    control->SetValueFlag(YValueControl::TextEntryEnabled, false);
    EXPECT_EQ(control->GetCursorShape(20, 12, image), YCursorKind::HorizontalResize);
    layer.InjectKeyUp(VK_SHIFT);
}

// The text entry line sits at index 5, just before the Alt line, which is last either way.
// Comparing rfind from position 0 with 0 tests only how a line begins, so the rest of its wording
// is free.
TEST_F(DragValueControls, TheHelpListsTheUsageLinesWithTheTextEntryLineOnlyWhileEnabled)
{
    for (bool textEntry : {true, false})
    {
        control->SetValueFlag(YValueControl::TextEntryEnabled, textEntry);
        YDataNode help(YString("help"));
        control->StoreHelpInfo(help);
        const std::vector<std::string> lines = HelpLines(help);
        ASSERT_EQ(lines.size(), textEntry ? 7u : 6u);
        EXPECT_EQ(lines[0], "<control>Click and drag using the left mouse button</control> to change the value.");
        EXPECT_EQ(lines.back().rfind("<control>Alt + press then release</control>", 0), 0u);
        if (textEntry)
        {
            EXPECT_EQ(lines[5].rfind("<control>Shift + left mouse button</control>", 0), 0u);
        }
    }
}

// A description binds its value after the control was made: the divisor follows it.
TEST_F(DragValueControls, ADescribedValueGetsItsStepDivisorAndVerticalDraggingZeroDragsSideways)
{
    YDragValueControl& described = AddControl<YDragValueControl>(YRect{10, 50, 109, 73}, "Described");
    // Made without a value, the control starts with a divisor of 1; the 333 expected further down
    // can only come from loading the description.
    EXPECT_EQ(described.GetStepDivisor(), 1);
    YDataNode element(YString("knob"));
    element.SetAttribute(YHashedString::Constant("verticaldragging"), YVariant(0));
    ThreeStepValueType::AddValue(element);
    {
        // The type object lives only while the properties are loaded. The checks after the block
        // use the value once it is gone, so the bound value must not depend on it.
        ThreeStepValueType registered;
        described.LoadProperties(element);
    }
    ASSERT_NE(described.GetValueObject(), nullptr);
    EXPECT_EQ(described.GetValueObject()->GetStepCount(), 3);
    EXPECT_EQ(described.GetStepDivisor(), 333);
    EXPECT_TRUE(described.GetDragState() & YDragValueControl::HorizontalDrag);
}
