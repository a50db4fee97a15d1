/*
 * Sends mouse events straight to a step value display and checks the bound values, the reported
 * indices and the drawing calls. The fixture binds the display to a count and an array on a plot
 * of known size, so that each pixel position has a value that can be worked out by hand. Popup
 * menus and help boxes are replaced by functions that record what they get and answer at once. The
 * last tests use a recording drawer to compare the painted bars and the generator's rendered line
 * call by call.
 */
#include "editors/YGeneratorStepDisplay.h"
#include "editors/YGraphEditor.h"
#include "editors/YStepValueDisplay.h"
#include "generators/YShapeCatalogue.h"
#include "generators/YSignalGenerator.h"
#include "graphics/RecordingDrawer.h"
#include "gui/YControlEvent.h"
#include "window/YModifierKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint8_t Ctrl = YModifierKeys::Ctrl;
constexpr uint8_t Alt = YModifierKeys::Alt;
constexpr uint8_t Shift = YModifierKeys::Shift;
using Type = YControlEventType;

// These are globals because the menu runner and the box are installed as plain functions, which
// cannot reach the fixture.
std::vector<YPopupMenuEntry> g_offered;
// The command the menu pretends was chosen. With -1 the values stay as they are.
int64_t g_answer = -1;
int64_t RunPopup(YControl& /*owner*/, const YPopupMenuEntry* entries, int32_t count)
{
    // Copies the entries, since only a pointer to them is passed in, and returns without waiting
    // for input.
    g_offered.assign(entries, entries + count);
    return g_answer;
}
std::vector<std::string> g_help;
void ShowBox(YControl* /*owner*/, const YItemContentRef& /*message*/, const YString& caption)
{
    g_help.push_back(caption.ToUtf8());
}

struct EditLog : YEventSubscriber
{
    void Changed(YStepValueEventArgs& args) { indices.push_back(args.Index); }
    void TypeEdited(YSignalGeneratorEventArgs& args) { types.push_back(args.Index); }
    std::vector<int32_t> indices, types;
};

// A plot of 161 x 101 pixels without decorations and eight bars: bar i covers the
// columns 20 i .. 20 i + 19, and row r stands for the level (100 - r) / 100 of the
// range -1..1, so row 25 is the value 0.5 and row 50 the value 0.
struct StepDisplay : ::testing::Test
{
    StepDisplay()
    {
        // Size and decorations both decide the plot rectangle, so the layout is updated after
        // them.
        editor.SetSize(161, 101);
        editor.HideDecorations();
        editor.UpdatePlotLayout();
        // The display keeps pointers to count and values, so tests can change either at any time
        // without binding again.
        display.SetData(&count, values);
        // The third number is the default value, which a reset writes and from which the bars
        // grow.
        display.SetValueLimits(-1.0, 1.0, 0.0);
        editor.AddGraph(&display);
        display.ValueChanged.Subscribe(&log, &EditLog::Changed);
        // The recorders outlive each fixture, so what the previous test left is cleared here.
        g_offered.clear();
        g_answer = -1;
        g_help.clear();
        YControl::SetPopupMenuRunner(&RunPopup);
        YControl::SetInformationBox(&ShowBox);
    }
    ~StepDisplay() override
    {
        // The hooks and the modifier keys are shared by the whole program and would otherwise
        // carry over into later tests.
        YControl::SetPopupMenuRunner(nullptr);
        YControl::SetInformationBox(nullptr);
        YModifierKeys::Set(0);
    }
    // Bypasses the editor's own event handling. The result is 1 when the display takes the event
    // and 0 when it does not.
    int32_t Send(int32_t type, int32_t x, int32_t y, uint8_t keys = 0, int32_t pointer = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.X = x;
        event.Y = y;
        event.Modifiers = keys;
        event.TouchContact = pointer;
        return display.ProcessEvent(editor, event);
    }
    static double Level(int32_t row) { return -1.0 + 2.0 * (100 - row) / 100.0; }

    int32_t count = 8;
    double values[YStepValueDisplay::MaxBars] = {};
    YGraphEditor editor;
    YStepValueDisplay display;
    EditLog log;
};
} // namespace

TEST_F(StepDisplay, TheLeftButtonSweepsEveryBarItPassesToThePointersHeight)
{
    ASSERT_EQ(editor.GetPlotRect().right, 160);
    ASSERT_EQ(editor.GetPlotRect().bottom, 100);
    EXPECT_EQ(Send(Type::LeftButtonDown, 10, 25), 1);
    // Bar 1 is passed at row 15, which is -1 + 2 x 85 / 100 = 0.7, and each further bar is five
    // rows lower.
    for (int32_t bar = 1; bar < 8; ++bar)
        EXPECT_EQ(Send(Type::MouseMove, 20 * bar + 10, 10 + 5 * bar), 1) << bar;
    EXPECT_EQ(Send(Type::MouseMove, 175, 90), 0) << "right of the plot no bar is hit";
    // The release is taken even beside the bars because the drag is still open; the second one
    // finds nothing to end.
    EXPECT_EQ(Send(Type::LeftButtonUp, 175, 90), 1);
    EXPECT_EQ(Send(Type::LeftButtonUp, 175, 90), 0);
    EXPECT_EQ(values[0], 0.5);
    for (int32_t bar = 1; bar < 8; ++bar)
        EXPECT_EQ(values[bar], double(float(Level(10 + 5 * bar)))) << bar;
    // Each bar is reported once, in the order the pointer passed it.
    EXPECT_EQ(log.indices, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Send(Type::MouseMove, 30, 90), 0) << "without a pressed button a move edits nothing";
    EXPECT_EQ(values[1], double(float(Level(15))));
}

TEST_F(StepDisplay, QuantizationSnapsToItsLevels)
{
    struct Case
    {
        int32_t levels;
        int32_t row;
        double value;
    };
    // The nearest level wins. Row 49 stands for 0.02, which goes to 0 with five levels and stays
    // 0.02 with one; row 40 stands for 0.2, which goes to 1 with two levels.
    for (const Case c : {Case{5, 25, 0.5}, Case{5, 49, 0.0}, Case{5, 0, 1.0}, Case{5, 100, -1.0}, Case{2, 40, 1.0},
                         Case{2, 60, -1.0}, Case{1, 49, 0.02}})
    {
        display.SetLevelCount(c.levels);
        EXPECT_NEAR(display.ValueAt(editor, YPoint{30, c.row}), c.value, 1e-12) << c.levels << " " << c.row;
        Send(Type::LeftButtonDown, 30, c.row);
        Send(Type::LeftButtonUp, 30, c.row);
        // The stored value has gone through float, so it is compared with the rounded result and
        // not with the exact level.
        EXPECT_EQ(values[1], double(float(display.ValueAt(editor, YPoint{30, c.row})))) << c.levels << " " << c.row;
    }
}

TEST_F(StepDisplay, CtrlDragsTheFirstBarFinelyUntilCtrlIsReleased)
{
    values[2] = 0.25;
    EXPECT_EQ(Send(Type::LeftButtonDown, 50, 50, Ctrl), 1);
    EXPECT_EQ(values[2], 0.25) << "the press only locks the bar";
    // The press picks the bar under x = 50, and the fine drag keeps to it wherever the pointer
    // goes.
    EXPECT_EQ(display.GetPointerState(0).LockedBar, 2);
    // Without a native window the pointer cannot be put back: the drag measures from the
    // press point, and moving sideways onto bar 3 still edits bar 2.
    EXPECT_EQ(Send(Type::MouseMove, 70, -50, Ctrl), 1);
    EXPECT_EQ(values[2], double(float(0.25 + 100 * 0.001 * 2.0)));
    EXPECT_EQ(values[3], 0.0);
    EXPECT_EQ(Send(Type::MouseMove, 70, 50, Ctrl), 1) << "no vertical change: nothing written";
    EXPECT_EQ(values[2], double(float(0.45)));
    // 1950 pixels down would take off 3.9, far below the lower limit of -1.
    EXPECT_EQ(Send(Type::MouseMove, 70, 2000, Ctrl), 1);
    EXPECT_EQ(values[2], -1.0) << "held to the range";
    // Releasing Ctrl also gives up the locked bar: x = 90 is bar 4, and row 25 sets it to 0.5.
    EXPECT_EQ(Send(Type::MouseMove, 90, 25), 1) << "without Ctrl the drag is absolute again";
    EXPECT_EQ(values[4], 0.5);
    EXPECT_EQ(values[2], -1.0);
}

TEST_F(StepDisplay, RightButtonResetsWithCtrlAloneAndOtherwiseOffersTheMenu)
{
    struct Case
    {
        uint8_t keys;
        bool resets;
    };
    // Only Ctrl by itself resets. Adding Shift or Alt, or holding no key, opens the menu instead
    // and leaves the value at 0.5.
    for (const Case c : {Case{Ctrl, true}, Case{Ctrl | Shift, false}, Case{Ctrl | Alt, false}, Case{0, false},
                         Case{Shift, false}})
    {
        values[1] = 0.5;
        g_offered.clear();
        EXPECT_EQ(Send(Type::RightButtonDown, 30, 10, c.keys), 1);
        EXPECT_EQ(Send(Type::MouseMove, 50, 10, c.keys), c.resets ? 1 : 0) << "only the reset sweeps";
        EXPECT_EQ(Send(Type::RightButtonUp, 30, 10, c.keys), c.resets ? 1 : 0) << "the menu took the release";
        EXPECT_EQ(values[1], c.resets ? 0.0 : 0.5) << int(c.keys);
        EXPECT_EQ(g_offered.size(), c.resets ? 0u : 1u) << int(c.keys);
    }
    // The last case opened the menu, so its single entry is still recorded here.
    ASSERT_EQ(g_offered.size(), 1u);
    EXPECT_EQ(g_offered[0].Caption.ToUtf8(), "Default value");
    EXPECT_EQ(g_offered[0].Help.ToUtf8(), "Resets the parameter to its default value.");
    EXPECT_EQ(g_offered[0].Icon, 116);
    EXPECT_EQ(g_offered[0].Command, 1);

    // A help text on the editor adds a second entry to the menu. Choosing it shows the help box
    // and leaves the value alone.
    editor.SetHelp(YString("Draws the steps."));
    g_answer = YStepValueDisplay::HelpCommand;
    Send(Type::RightButtonDown, 30, 10);
    Send(Type::RightButtonUp, 30, 10);
    ASSERT_EQ(g_offered.size(), 2u);
    EXPECT_EQ(g_offered[1].Caption.ToUtf8(), "Help");
    EXPECT_EQ(g_offered[1].Icon, 30);
    EXPECT_EQ(g_help, (std::vector<std::string>{"Help"}));
    EXPECT_EQ(values[1], 0.5);
    // The menu's answer is carried out during the press itself, so no release is needed before the
    // value is checked.
    g_answer = YStepValueDisplay::DefaultValueCommand;
    Send(Type::RightButtonDown, 30, 10);
    EXPECT_EQ(values[1], 0.0);
}

// A right double click is a press again only while the first press is held; a press
// beside the bars is taken all the same.
TEST_F(StepDisplay, ARightDoubleClickActsAsAPressWhileThePressIsHeld)
{
    values[1] = 0.5;
    // No right press is held yet, so the double click is not taken.
    EXPECT_EQ(Send(Type::RightDoubleClick, 30, 10, Ctrl), 0);
    EXPECT_EQ(values[1], 0.5);
    // x = 175 lies beside the bars, so nothing is reset, yet the press counts as held and lets the
    // next double click act.
    EXPECT_EQ(Send(Type::RightButtonDown, 175, 10, Ctrl), 1);
    EXPECT_EQ(log.indices.size(), 0u);
    EXPECT_EQ(Send(Type::RightDoubleClick, 30, 10, Ctrl), 1);
    EXPECT_EQ(values[1], 0.0);
    EXPECT_TRUE(display.GetPointerState(0).RightPress);
    EXPECT_EQ(Send(Type::RightDoubleClick, 50, 10), 1);
    EXPECT_EQ(g_offered.size(), 1u) << "without Ctrl the menu opens";
    // Opening the menu ends the press, which is why the release that follows is not taken.
    EXPECT_FALSE(display.GetPointerState(0).RightPress);
    EXPECT_EQ(Send(Type::RightButtonUp, 50, 10), 0);
}

TEST_F(StepDisplay, HoldingCtrlAndTheRightButtonResetsEveryBarPassed)
{
    for (double& value : values)
        value = 0.75;
    Send(Type::RightButtonDown, 10, 50, Ctrl);
    // The row plays no part in a reset: each bar passed gets the default 0, although the pointer
    // is at row 90.
    for (int32_t x : {30, 50, 70})
        EXPECT_EQ(Send(Type::MouseMove, x, 90, Ctrl), 1);
    Send(Type::RightButtonUp, 70, 90, Ctrl);
    // After the release the same move no longer resets, so bar 4 keeps 0.75.
    EXPECT_EQ(Send(Type::MouseMove, 90, 90, Ctrl), 0);
    EXPECT_EQ(std::vector<double>(values, values + 5), (std::vector<double>{0, 0, 0, 0, 0.75}));
}

TEST_F(StepDisplay, LosingTheFocusEndsEveryDragAndTheCursorFollowsTheDrag)
{
    // The cursor shape depends on the global modifier keys and not on those of an event, so they
    // are set explicitly.
    YModifierKeys::Set(0);
    EXPECT_EQ(display.GetCursorShape(editor, 10, 10), YCursorKind::Undecided);
    Send(Type::LeftButtonDown, 10, 10);
    // Pointer 3 has a drag state of its own beside pointer 0, so both drags are open at once.
    Send(Type::RightButtonDown, 10, 10, Ctrl, 3);
    EXPECT_EQ(display.GetCursorShape(editor, 10, 10), 6);
    YModifierKeys::Set(Ctrl);
    EXPECT_EQ(display.GetCursorShape(editor, 10, 10), YCursorKind::Hidden);
    // Losing the focus is reported as not taken, but it ends the drags of all pointers, not just
    // pointer 0.
    EXPECT_EQ(Send(Type::FocusLost, 0, 0), 0);
    EXPECT_FALSE(display.GetPointerState(0).LeftDrag);
    EXPECT_FALSE(display.GetPointerState(3).RightPress);
    EXPECT_EQ(Send(Type::MouseMove, 30, 10), 0);
    EXPECT_EQ(display.GetCursorShape(editor, 10, 10), YCursorKind::Undecided);
}

TEST_F(StepDisplay, WithoutStepsOrPointerNumbersBeyondSixteenNothingHappens)
{
    // Pointer numbers run from 0 to 15, so 16 is the first one refused.
    EXPECT_EQ(Send(Type::LeftButtonDown, 10, 10, 0, 16), 0);
    // The display reads the count through its pointer, so the change takes effect without another
    // SetData.
    count = 0;
    EXPECT_EQ(Send(Type::LeftButtonDown, 10, 10), 0);
    EXPECT_EQ(display.BarAt(editor, YPoint{10, 10}), -1);
    count = 40;
    EXPECT_EQ(display.GetCount(), YStepValueDisplay::MaxBars) << "never beyond the array";
    EXPECT_TRUE(log.indices.empty());
}

TEST_F(StepDisplay, APressWithASelectedTypeGivesTheGeneratorsStepThatType)
{
    YSignalGenerator generator;
    generator.StepShapeEdited.Subscribe(&log, &EditLog::TypeEdited);
    // The values still go into the fixture's array; only the types are written to the generator.
    display.SetGenerator(&generator);
    display.SetSelectedType(5);
    Send(Type::LeftButtonDown, 50, 25);
    EXPECT_EQ(generator.StepTypes[2], 5);
    Send(Type::RightButtonDown, 70, 25, Ctrl);
    EXPECT_EQ(generator.StepTypes[3], 5) << "the reset writes the type too";
    EXPECT_EQ(log.types, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(generator.StepTypes[1], 0);
}

// o = 159 pixels per unit, bars 19.875 pixels wide; F = 99 rows. A bar runs from the
// default's height to its value's and loses a pixel at each side.
TEST_F(StepDisplay, BarsGrowFromTheDefaultValueWithGapsBetweenThem)
{
    values[0] = 0.5;  // h = trunc(99 x 0.75) = 74, the default trunc(99 x 0.5) = 49
    values[1] = -1.0; // h = 0
    RecordingDrawer drawer(200, 200);
    drawer.colours[1] = YColor::FromRGBA(10, 20, 30, 255);
    display.Paint(editor.GetGraphView(), drawer);
    const std::vector<std::string> calls = drawer.Take();
    ASSERT_EQ(calls.size(), 10u); // clip, eight bars, clip back
    EXPECT_EQ(calls[0], "SetClipRect 1,1,159,99");
    // The colour's alpha is scaled down: (256 x 220) >> 8 = 220 in place of 255.
    const std::string colour = RecordingDrawer::C(YColor::FromRGBA(10, 20, 30, (256 * 220) >> 8));
    // Heights count up from row 99, so the bar runs from 99 - 74 = 25 to 99 - 49 = 50.
    EXPECT_EQ(calls[1], "FillRectangle 2,25,18,50 " + colour + " 1");
    // A value below the default makes the bar hang down from row 50 to the bottom row 99.
    EXPECT_EQ(calls[2], "FillRectangle 21,50,38,99 " + colour + " 1");
    // A value equal to the default still gives a call, with the same row for top and bottom.
    EXPECT_EQ(calls[3], "FillRectangle 41,50,58,50 " + colour + " 1");

    // 32 bars share 30 pixels, about 0.94 each. Painting then stops before the clip is set, so no
    // call at all is recorded.
    count = 32;
    editor.SetSize(32, 101);
    editor.UpdatePlotLayout();
    drawer.Take();
    display.Paint(editor.GetGraphView(), drawer);
    EXPECT_TRUE(drawer.Take().empty()) << "bars narrower than a pixel are not drawn";
}

TEST_F(StepDisplay, TheGeneratorDisplayPaintsTheRenderedStepsOnePointPerColumn)
{
    YGeneratorStepDisplay steps;
    YSignalGenerator generator;
    generator.StepItemCount = 2;
    generator.StepBaseLowest = false;
    generator.Edited.StepValues[0] = 1.0;
    generator.Edited.StepValues[1] = -0.5;
    steps.SetData(&generator.StepItemCount, generator.Edited.StepValues);
    RecordingDrawer drawer(200, 200);
    drawer.colours[1] = YColor::FromRGBA(10, 20, 30, 255);
    steps.Paint(editor.GetGraphView(), drawer);
    EXPECT_EQ(drawer.Take().size(), 4u) << "without a generator: the two bars inside the clip";

    // With a generator the bars give way to a base line and one line of 161 points, one for each
    // column of the plot.
    steps.SetGenerator(&generator);
    steps.Paint(editor.GetGraphView(), drawer);
    const std::vector<std::string> calls = drawer.Take();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1], "PaintHorizontalGraph 161 50 1 offset 0,0") << "the base line at the level 0";
    EXPECT_EQ(calls[2], "PaintHorizontalPolyLine 161 1 offset 0,0");
    const YPointArray& points = steps.GetPoints();
    EXPECT_DOUBLE_EQ(points[0].y, 0.0) << "the first step at the top";
    // Rows count down from the top, so -0.5 lies at (1 + 0.5) / 2 x 100 = 75.
    EXPECT_DOUBLE_EQ(points[160].y, 75.0) << "the second at -0.5";
    EXPECT_DOUBLE_EQ(points[40].x, 40.0);
}
