#include "controls/YTracker.h"

#include "controls/YVTracker.h"
#include "data/YDataNode.h"
#include "params/YUnitValues.h"
#include "platform/YClock.h"

#include "DragValueTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Type = YControlEventType;
constexpr uint8_t Ctrl = YControl::ModifierCtrl;
constexpr uint8_t Alt = YControl::ModifierAlt;
constexpr uint8_t Shift = YControl::ModifierShift;
constexpr double Inc = 2.5e-4;

int64_t g_now = 0;
int64_t FakeNow() { return g_now; }

// A tracker of 200 x 20 at (10, 10) bound to a double value 0 .. 1 at 0.5, in a shown
// window; the style's track runs from x 5 to x 195 (190 pixels).
struct Trackers : DragFixture
{
    void SetUp() override
    {
        DragFixture::SetUp();
        tracker = &AddControl<YTracker>(YRect{10, 10, 209, 29}, "Level", &low, false);
        Show();
        tracker->SetFocus();
        changes.changes = 0;
    }
    int32_t At(int32_t type, int32_t x, int32_t y, uint8_t modifiers = 0)
    {
        return SendAtControl(*tracker, type, x, y, modifiers);
    }
    void MakeInterval() { tracker->SetMaxValueObject(&high, false); }

    YValueParameter low{YValueRef<double>(0.5), 0.0, 1.0};
    YValueParameter high{YValueRef<double>(0.8), 0.0, 1.0};
    YTracker* tracker = nullptr;
};
} // namespace

TEST_F(Trackers, ATrackerIsAHorizontalFocusableSliderOfTheTrackerLook)
{
    EXPECT_EQ(tracker->GetControlType(), YTracker::TrackerLook);
    EXPECT_EQ(tracker->GetLayoutRatioY(), 0);
    EXPECT_EQ(tracker->GetAlphaMetric(), 45);
    EXPECT_EQ(tracker->GetTintMetric(), 49);
    EXPECT_TRUE(tracker->HasFlag(YControl::Flag::RepaintOnMouseState));
    EXPECT_EQ(tracker->GetPlasticAxes(), 1);
    EXPECT_TRUE(tracker->AcceptsFocus());
    EXPECT_FALSE(tracker->IsInterval());
}

TEST_F(Trackers, ALeftPressJumpsToTheTrackAndTheHandleFollowsThePointer)
{
    const void* image = nullptr;
    At(Type::LeftButtonDown, 100, 10); // (100 - 5) / 190
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.5);
    EXPECT_EQ(tracker->GetTrackState(), YTracker::AbsoluteDrag);
    EXPECT_EQ(tracker->GetCursorShape(100, 10, image), YCursorKind::Arrow);
    At(Type::MouseMove, 43, 40);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.2);
    At(Type::MouseMove, 400, 10);
    EXPECT_DOUBLE_EQ(low.GetValue(), 1.0) << "held to the end of the range";
    At(Type::MouseMove, -50, 10);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.0);
    EXPECT_EQ(changes.changes, 4);
    At(Type::LeftButtonUp, -50, 10);
    EXPECT_EQ(tracker->GetTrackState(), 0);
    At(Type::MouseMove, 100, 10);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.0) << "no drag after the release";
}

TEST_F(Trackers, AClickOnTheTextAreaOrWithShiftOpensTextEntryAtTheReleaseInsteadOfMoving)
{
    look.trackerText = YRect{160, 0, 199, 19};
    const void* image = nullptr;
    EXPECT_EQ(tracker->GetCursorShape(170, 10, image), YCursorKind::Hand);
    At(Type::LeftButtonDown, 170, 10);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.5);
    At(Type::LeftButtonUp, 170, 10);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 1u);
    At(Type::LeftButtonDown, 43, 10, Shift);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.5);
    At(Type::LeftButtonUp, 43, 10, Shift);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 2u);
    At(Type::LeftDoubleClick, 43, 10);
    At(Type::LeftButtonUp, 43, 10);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 3u);

    tracker->SetValueFlag(YValueControl::TextEntryEnabled, false);
    EXPECT_NE(tracker->GetCursorShape(170, 10, image), YCursorKind::Hand);
    At(Type::LeftButtonDown, 176, 10); // (176 - 5) / 190 = 0.9
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.9) << "without text entry the text area is track";
    At(Type::LeftButtonUp, 176, 10);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 3u);
}

// Ctrl or the middle button drag finely: 4 steps per unscaled pixel upwards; the pointer
// goes back to the reference point, or the reference point follows where it cannot.
TEST_F(Trackers, AFineDragStepsFourTimesPerPixelAndPutsThePointerBack)
{
    const struct Case
    {
        const char* name;
        int32_t press;
        uint8_t modifiers;
        double scale;
        int32_t dx, dy;
        bool tabletMode, warpFails;
        double increments;
        bool warped;
    } cases[] = {
        {"Ctrl, 5 px up", Type::LeftButtonDown, Ctrl, 1.0, 0, -5, false, false, 20, true},
        {"the middle button, 3 px down", Type::MiddleButtonDown, 0, 1.0, 0, 3, false, false, -12, true},
        {"sideways alone", Type::LeftButtonDown, Ctrl, 1.0, 40, 0, false, false, 0, true},
        {"scale 2: 10 physical px", Type::LeftButtonDown, Ctrl, 2.0, 0, -10, false, false, 20, true},
        {"tablet mode", Type::LeftButtonDown, Ctrl, 1.0, 0, -5, true, false, 20, false},
        {"the warp fails", Type::MiddleButtonDown, 0, 1.0, 0, -5, false, true, 20, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetScale(c.scale);
        layer.SetWarpFails(false);
        layer.SetCursorPos({0, 0});
        const YPoint before = Pointer();
        YWindowConfiguration::Set(YWindowConfiguration::TabletMode, c.tabletMode);
        layer.SetWarpFails(c.warpFails);
        low.SetValue(0.5);
        At(c.press, 50, 10, c.modifiers);
        EXPECT_EQ(tracker->GetTrackState(), YTracker::RelativeDrag);
        EXPECT_DOUBLE_EQ(low.GetValue(), 0.5) << "no jump";
        At(Type::MouseMove, 50 + c.dx, 10 + c.dy, c.modifiers);
        EXPECT_NEAR((low.GetValue() - 0.5) / Inc, c.increments, 1e-6);
        const YPoint moved{50 + c.dx, 10 + c.dy};
        EXPECT_EQ(tracker->GetReferencePoint(), c.warped ? (YPoint{50, 10}) : moved);
        EXPECT_EQ(Pointer(), c.warped ? InWindow(*tracker, YPoint{50, 10}) : before);
        At(c.press == Type::MiddleButtonDown ? Type::MiddleButtonUp : Type::LeftButtonUp, 50, 10);
        EXPECT_EQ(tracker->GetTrackState(), 0);
    }
    YWindowConfiguration::Set(YWindowConfiguration::TabletMode, 0);
    layer.SetWarpFails(false);
}

TEST_F(Trackers, ARightPressNeverDragsASingleValueTrackerCtrlAloneResetsIt)
{
    low.SetDefault(0.25);
    At(Type::RightButtonDown, 100, 10, Ctrl);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.25);
    EXPECT_EQ(tracker->GetTrackState(), 0);
    At(Type::MouseMove, 150, 10, Ctrl);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.25) << "no drag";
    EXPECT_EQ(At(Type::RightButtonUp, 150, 10, Ctrl), 1);
    EXPECT_EQ(changes.changes, 1);
}

TEST_F(Trackers, AnIntervalTrackerDragsItsTopLimitWithTheRightButtonAndAltTargetsIt)
{
    MakeInterval();
    EXPECT_TRUE(tracker->IsInterval());
    At(Type::RightButtonDown, 157, 10); // (157 - 5) / 190 = 0.8
    EXPECT_EQ(tracker->GetTrackState(), YTracker::AbsoluteDrag);
    At(Type::MouseMove, 176, 10);
    EXPECT_DOUBLE_EQ(high.GetValue(), 0.9);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.5);
    At(Type::RightButtonUp, 176, 10);
    EXPECT_EQ(tracker->GetTrackState(), 0);
    At(Type::LeftButtonDown, 24, 10);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.1);
    At(Type::LeftButtonUp, 24, 10);

    const struct
    {
        uint32_t key;
        uint8_t modifiers;
        double low, high;
    } keys[] = {
        {VK_END, Alt, 0.1, 1.0},
        {VK_HOME, 0, 0.0, 1.0},
        {VK_DOWN, Alt, 0.0, 1.0 - 10 * Inc},
        {VK_RIGHT, Ctrl, Inc, 1.0 - 10 * Inc},
        {VK_LEFT, Alt | Ctrl, Inc, 1.0 - 11 * Inc},
    };
    for (const auto& k : keys)
    {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(SendKey(Type::KeyDown, k.key, k.modifiers), 1);
        EXPECT_NEAR(low.GetValue(), k.low, 1e-12);
        EXPECT_NEAR(high.GetValue(), k.high, 1e-12);
        EXPECT_EQ(SendKey(Type::KeyUp, k.key, k.modifiers), 1);
    }

    // Without its second value it is a single-value tracker again.
    tracker->SetMaxValueObject(nullptr, false);
    SendKey(Type::KeyDown, VK_END, Alt);
    EXPECT_DOUBLE_EQ(low.GetValue(), 1.0) << "Alt without a second value: the first";
}

TEST_F(Trackers, WheelNotchesCountFromOneHundredAndTwentyAndStepTheFirstValueOnly)
{
    MakeInterval();
    const struct
    {
        int32_t delta;
        double increments;
        int32_t changes;
    } cases[] = {{60, 4, 1}, {240, 8, 1}, {-119, -4, 1}, {-120, -4, 1}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.delta);
        low.SetValue(0.5);
        changes.changes = 0;
        EXPECT_EQ(SendAtControl(*tracker, Type::MouseWheel, 50, 10, 0, c.delta), 1);
        EXPECT_NEAR((low.GetValue() - 0.5) / Inc, c.increments, 1e-6);
        EXPECT_DOUBLE_EQ(high.GetValue(), 0.8);
        EXPECT_EQ(changes.changes, c.changes);
    }
    SendAtControl(*tracker, Type::MouseWheel, 50, 10, Ctrl, 120);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.5) << "with a key held: left to others";
}

TEST_F(Trackers, EscapeDuringADragRestoresTheValueOfThePress)
{
    MakeInterval();
    At(Type::LeftButtonDown, 43, 10);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.2);
    changes.changes = 0;
    EXPECT_EQ(SendKey(Type::KeyDown, VK_ESCAPE), 1);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.5);
    EXPECT_EQ(changes.changes, 1);
    At(Type::LeftButtonUp, 43, 10);

    At(Type::RightButtonDown, 176, 10);
    EXPECT_DOUBLE_EQ(high.GetValue(), 0.9);
    EXPECT_EQ(SendKey(Type::KeyDown, VK_BACK, Alt), 1);
    EXPECT_DOUBLE_EQ(high.GetValue(), 0.8) << "Alt restores the top limit's own press value";
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.5);
    At(Type::RightButtonUp, 176, 10);

    low.SetValue(0.3);
    SendKey(Type::KeyDown, VK_BACK);
    EXPECT_DOUBLE_EQ(low.GetValue(), 0.3) << "no drag: nothing restored";
}

TEST_F(Trackers, AltPressAndReleaseTapTheFirstValueOrWithTheRightButtonTheSecond)
{
    YTimeValue time{YValueRef<double>(1.0), 0.0, 10.0};
    YTimeValue top{YValueRef<double>(2.0), 0.0, 10.0};
    tracker->SetValueObject(&time, false);
    tracker->SetMaxValueObject(&top, false);
    YClock::SetLongSource(&FakeNow);
    g_now = 1000;
    At(Type::LeftButtonDown, 100, 10, Alt);
    EXPECT_EQ(tracker->GetTrackState(), 0) << "no drag";
    g_now += 400;
    At(Type::LeftButtonUp, 100, 10, Alt);
    EXPECT_DOUBLE_EQ(time.GetValue(), 0.4);
    At(Type::RightButtonDown, 100, 10, Alt);
    g_now += 600;
    At(Type::RightButtonUp, 100, 10, Alt);
    EXPECT_DOUBLE_EQ(top.GetValue(), 0.6);
    EXPECT_DOUBLE_EQ(time.GetValue(), 0.4);
    YClock::SetLongSource(nullptr);
}

TEST_F(Trackers, TheHelpNamesTheKindAndListsItsLines)
{
    const struct
    {
        bool interval, textEntry;
        const char* name;
        size_t lines;
        const char* first;
    } cases[] = {
        {false, true, "Tracker", 7, "<control>Click and drag using the left mouse button</control> to change the value."},
        {false, false, "Tracker", 6, "<control>Click and drag using the left mouse button</control> to change the value."},
        {true, true, "Interval tracker", 8,
         "<control>Click and drag using the left mouse button</control> to change the bottom limit."},
        {true, false, "Interval tracker", 6,
         "<control>Click and drag using the left mouse button</control> to change the bottom limit."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name + std::to_string(c.textEntry));
        tracker->SetMaxValueObject(c.interval ? &high : nullptr, false);
        tracker->SetValueFlag(YValueControl::TextEntryEnabled, c.textEntry);
        YDataNode help(YString("help"));
        tracker->StoreHelpInfo(help);
        EXPECT_EQ(HelpAttribute(help, "controlname"), c.name);
        EXPECT_EQ(HelpAttribute(help, "control").rfind("Slider is an alternative to knob control", 0), 0u);
        const std::vector<std::string> lines = HelpLines(help);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0], c.first);
    }
}

TEST_F(Trackers, TheCursorHidesDuringAFineDrag)
{
    const void* image = nullptr;
    const int32_t idle = tracker->GetCursorShape(50, 10, image);
    At(Type::MiddleButtonDown, 50, 10);
    EXPECT_EQ(tracker->GetCursorShape(50, 10, image), YCursorKind::Hidden);
    At(Type::MiddleButtonUp, 50, 10);
    EXPECT_EQ(tracker->GetCursorShape(50, 10, image), idle);
    layer.InjectKeyDown(VK_SHIFT);
    EXPECT_EQ(tracker->GetCursorShape(50, 10, image), YCursorKind::Hand) << "Shift: text entry";
    layer.InjectKeyUp(VK_SHIFT);
}

// --- The vertical slider ---

TEST_F(Trackers, AVerticalSliderDragsLikeAKnobAndOpensTextEntryInItsTextArea)
{
    YVTracker& slider = AddControl<YVTracker>(YRect{220, 10, 249, 129}, "Depth");
    EXPECT_EQ(slider.GetControlType(), YVTracker::VTrackerLook);
    EXPECT_EQ(slider.GetLayoutRatioX(), 0);
    EXPECT_EQ(slider.GetMinClientHeight(), 80);
    EXPECT_EQ(slider.GetStepDivisor(), 1);
    EXPECT_EQ(slider.GetPlasticAxes(), 1);
    EXPECT_TRUE(slider.HasValueFlag(YValueControl::HorizontalBar));
    slider.SetValueObject(&low, false);
    window.InvalidateLayout();
    window.RelayoutWindow();

    look.vtrackerText = YRect{0, 100, 29, 119};
    EXPECT_TRUE(slider.IsTextEntryPoint(YPoint{10, 100}));
    EXPECT_FALSE(slider.IsTextEntryPoint(YPoint{10, 99}));
    SendAtControl(slider, Type::LeftButtonDown, 10, 110);
    EXPECT_FALSE(slider.IsDragging());
    SendAtControl(slider, Type::LeftButtonUp, 10, 110);
    EXPECT_EQ(TextEntryRecorder::Titles().size(), 1u);
    SendAtControl(slider, Type::LeftButtonDown, 10, 50);
    SendAtControl(slider, Type::MouseMove, 10, 40);
    EXPECT_NEAR((low.GetValue() - 0.5) / Inc, 160, 1e-6) << "dragged like a knob";
    SendAtControl(slider, Type::LeftButtonUp, 10, 40);

    YDataNode help(YString("help"));
    slider.StoreHelpInfo(help);
    EXPECT_EQ(HelpLines(help).size(), 7u);
    EXPECT_EQ(HelpAttribute(help, "controlname"), "Vertical slider");
    EXPECT_EQ(HelpAttribute(help, "control").rfind("Vertical slider is used in special cases", 0), 0u);
}
