/*
 * Drives the mouse handling of a band graph with three bands at known pixels and checks the band
 * values, the selection and the events that result. A press picks a point, a handle or empty
 * space; moves then change the bands or stretch a rubber band, and the release ends the gesture.
 * Events go in through Send, and the results are read from the graph's bands, the change counters
 * and the two atomic targets the graph writes to. The last test runs the same input inside a real
 * graph editor, where coordinates and info text come from the editor.
 */
#include "core/YEventDispatcher.h"
#include "data/YDataNode.h"
#include "dsp/YBandGraph.h"
#include "dsp/YGraphLayerOwner.h"
#include "editors/YBandGraphInput.h"
#include "editors/YGraphEditor.h"
#include "graphics/RecordingDrawer.h"
#include "gui/YControlEvent.h"
#include "window/YModifierKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// 100 px per decade from 20 Hz, 2 px per dB with 0 dB at row 48.
struct Owner : YGraphLayerOwner
{
    void AddGraph(YGraphLayer*) override {}
    YGraphView GetGraphView() const override { return YGraphView{YRect{0, 0, 300, 96}}; }
};

// Subscribes to the graph's change event itself, so the tests can tell how often a band was
// announced and not just what value it ended with.
struct Input : ::testing::Test, YEventSubscriber
{
    Input()
    {
        for (const double* p : {places[0], places[1], places[2]})
        {
            auto band = std::make_unique<YEqualizerBand>();
            band->X = p[0];
            band->Y = p[1];
            graph.Bands.push_back(std::move(band));
        }
        // The graph reports the dragged band and the solo state through these pointers; the tests
        // read the atomics directly. Without a drag, active is -1.
        graph.activeBandTarget = &active;
        graph.soloTarget = &solo;
        graph.OnPointChanged.Subscribe(this, &Input::Changed);
        // Hits are tested in pixels, so the input gets the owner's view before the first event is
        // sent.
        input.OnViewChanged(owner);
    }
    void Changed(YBandGraphEventArgs& args) { ++changes[args.Band]; }
    // Returns the handler's answer: 1 when the event was used, 0 when it was left to others.
    int32_t Send(int32_t type, int32_t x, int32_t y, uint8_t keys = 0, int32_t wheel = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.X = x;
        event.Y = y;
        event.Modifiers = keys;
        event.WheelDelta = wheel;
        return input.ProcessEvent(owner, event);
    }
    // A reference into the graph, so writing through it sets up a band without any event being
    // announced.
    YEqualizerBand& Band(int32_t i) { return *graph.Bands[size_t(i)]; }

    // Pixels (70, 48), (170, 24), (270, 72).
    const double places[3][2] = {{2.0, 0.0}, {3.0, 12.0}, {4.0, -12.0}};
    YBandGraph graph;
    // Declared after graph, which it is constructed from.
    YBandGraphInput input{graph};
    Owner owner;
    std::atomic<int32_t> active{-1};
    std::atomic<bool> solo{false};
    int32_t changes[3] = {0, 0, 0};
};
} // namespace

TEST_F(Input, PressOnEmptySpaceClearsAndRubberBandSelects)
{
    Band(0).Selected = true;
    // The press already clears the selection and starts the rubber band, yet it returns 0 like a
    // press that hit nothing.
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 120, 90), 0);
    EXPECT_FALSE(Band(0).Selected);
    EXPECT_TRUE(input.IsRubberBandActive());
    // The rectangle spans x 120 to 200 and y 10 to 90. Only band 1 at (170, 24) lies in it; bands
    // 0 and 2, at x = 70 and 270, are to its left and right.
    EXPECT_EQ(Send(YControlEventType::MouseMove, 200, 10), 1);
    EXPECT_FALSE(Band(0).Selected);
    EXPECT_TRUE(Band(1).Selected);
    EXPECT_FALSE(Band(2).Selected);
    // With a modifier no rubber band starts.
    Send(YControlEventType::LeftButtonUp, 200, 10);
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 120, 90, YModifierKeys::Ctrl), 0);
    EXPECT_FALSE(input.IsRubberBandActive());
}

TEST_F(Input, DragMovesThePointAndKeysLockAxes)
{
    // One pixel off the point at (170, 24) still hits it. The drag counts from the press position,
    // so the band doesn't jump to the pointer.
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 171, 25), 1);
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(Band(1).Selected);
    EXPECT_EQ(changes[1], 1);
    // 10 pixels right are 10 / 100 = 0.1 decade and 10 up are 10 / 2 = 5 dB: 3.0 becomes 3.1 and
    // 12 becomes 17.
    EXPECT_EQ(Send(YControlEventType::MouseMove, 181, 15), 1);
    EXPECT_NEAR(Band(1).X, 3.1, 1e-9);
    EXPECT_NEAR(Band(1).Y, 17.0, 1e-9);
    Send(YControlEventType::MouseMove, 191, 5, YModifierKeys::Shift); // x kept
    EXPECT_NEAR(Band(1).X, 3.1, 1e-9);
    EXPECT_NEAR(Band(1).Y, 22.0, 1e-9);
    // Each move counts from the previous one: x gains 0.1 for 191 to 201, and the 10 pixels
    // skipped under Shift are not caught up. The 100 rows upwards are dropped in the same way.
    Send(YControlEventType::MouseMove, 201, -95, YModifierKeys::Alt); // y kept
    EXPECT_NEAR(Band(1).X, 3.2, 1e-9);
    EXPECT_NEAR(Band(1).Y, 22.0, 1e-9);
    // 100 rows would add 50 dB to the 22; the value stops at the range's end, 24.
    Send(YControlEventType::MouseMove, 201, -195); // stops at the top
    EXPECT_EQ(Band(1).Y, 24.0);
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 0, 0), 1);
    EXPECT_EQ(active, -1);
    // After the release a move finds nothing to drag and is not handled.
    EXPECT_EQ(Send(YControlEventType::MouseMove, 0, 0), 0);
}

TEST_F(Input, AltShiftDragSetsFrequencyAndWidthAlone)
{
    Band(1).Width = 0.5;
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 170, 24), 1);
    const uint8_t keys = YModifierKeys::Alt | YModifierKeys::Shift;
    // Here the frequency is taken from the pointer itself: x = 200 is 2.0 decades above MinX,
    // about 3.301, where a relative move of 30 pixels would give 3.3. The 10 rows upwards go to
    // the width at 0.005 a pixel, 0.5 to 0.55, and the gain stays at 12.
    Send(YControlEventType::MouseMove, 200, 14, keys);
    EXPECT_NEAR(Band(1).X, graph.MinX + 2.0, 1e-9);
    EXPECT_NEAR(Band(1).Y, 12.0, 1e-9);
    EXPECT_NEAR(Band(1).Width, 0.55, 1e-12);
    // Solo is on only while this drag lasts; the release must switch it off again.
    EXPECT_TRUE(solo);
    Send(YControlEventType::LeftButtonUp, 200, 14);
    EXPECT_FALSE(solo);
}

// Ctrl drags by fine steps of the range, a 2000th of it per pixel; Shift and Alt still
// keep an axis.
TEST_F(Input, CtrlDragMovesByFineStepsOfTheRange)
{
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 170, 24), 1);
    const uint8_t ctrl = YModifierKeys::Ctrl;
    const struct
    {
        int32_t x, y;
        uint8_t keys;
        // The range is 3 decades by 48 dB, so a pixel is 0.0015 decade or 0.024 dB and 10 pixels
        // give 0.015 and 0.24. The rows build on each other: the second keeps x, the third keeps
        // y.
        double bandX, bandY;
    } moves[] = {{180, 14, ctrl, 3.015, 12.24},
                 {190, 4, uint8_t(ctrl | YModifierKeys::Shift), 3.015, 12.48},
                 {200, -6, uint8_t(ctrl | YModifierKeys::Alt), 3.03, 12.48}};
    for (const auto& m : moves)
    {
        EXPECT_EQ(Send(YControlEventType::MouseMove, m.x, m.y, m.keys), 1);
        EXPECT_NEAR(Band(1).X, m.bandX, 1e-9) << m.x;
        EXPECT_NEAR(Band(1).Y, m.bandY, 1e-9) << m.x;
    }
    // Ctrl combined with just one of Shift and Alt does not count as the solo drag.
    EXPECT_FALSE(solo);
}

TEST_F(Input, SelectionMovesTogetherEachStoppingAtTheRange)
{
    for (int32_t i = 0; i < 3; ++i)
        Band(i).Selected = true;
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 70, 48), 1);
    EXPECT_TRUE(Band(2).Selected); // a plain click keeps the selection
    // 40 pixels are 0.4 decade. Band 2 would reach 4.4 and stops at MaxX, about 4.301, without
    // holding back the other two.
    Send(YControlEventType::MouseMove, 110, 48);
    EXPECT_NEAR(Band(0).X, 2.4, 1e-9);
    EXPECT_NEAR(Band(1).X, 3.4, 1e-9);
    EXPECT_NEAR(Band(2).X, graph.MaxX, 1e-12);
}

// The other selected bands follow a width or dynamic-gain drag by the same change; the
// bands outside the selection keep theirs.
TEST_F(Input, SelectionFollowsHandleDrags)
{
    // Band 0 gets a width of its own, so the test can tell adding the same change from copying
    // band 1's width.
    Band(0).Selected = Band(1).Selected = true;
    Band(0).Width = 0.5;
    const double w1 = Band(1).Width, w2 = Band(2).Width;
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 117, 24), 1); // band 1's left width handle
    Send(YControlEventType::MouseMove, 107, 24);
    EXPECT_NEAR(Band(1).Width, w1 + 0.05, 1e-12);
    EXPECT_NEAR(Band(0).Width, 0.55, 1e-12);
    EXPECT_EQ(Band(2).Width, w2);
    Send(YControlEventType::LeftButtonUp, 107, 24);

    Band(0).DynamicEnabled = true;
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 70, 18), 1); // band 0's dynamic-gain handle
    EXPECT_EQ(input.GetDraggedDynamicGain(), 0);
    // 10 rows up are 2.4 dB, 0.24 a pixel. Band 1 takes the change too, although the test switches
    // the dynamic gain on for band 0 alone.
    Send(YControlEventType::MouseMove, 70, 8);
    EXPECT_NEAR(Band(0).DynamicGain, 2.4, 1e-9);
    EXPECT_NEAR(Band(1).DynamicGain, 2.4, 1e-9);
    EXPECT_EQ(Band(2).DynamicGain, 0.0);
    Send(YControlEventType::LeftButtonUp, 70, 8);
}

TEST_F(Input, WidthHandleAndWheelChangeTheWidth)
{
    const double w0 = Band(1).Width;
    // The left handle at about 53 px from the point; dragging away widens.
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 117, 24), 1);
    EXPECT_EQ(input.GetDraggedWidth(), 1);
    // The pointer is hidden while the width handle is dragged.
    EXPECT_EQ(input.GetCursorShape(owner, 117, 24), YCursorKind::Hidden);
    Send(YControlEventType::MouseMove, 107, 24);
    // The width cannot exceed 1.0, hence the limit in the expected value.
    EXPECT_NEAR(Band(1).Width, std::min(w0 + 0.05, 1.0), 1e-12);
    Send(YControlEventType::LeftButtonUp, 107, 24);

    Band(1).Width = 0.5;
    const struct
    {
        int32_t delta;
        uint8_t keys;
        double width;
    } wheels[] = {{60, 0, 0.5 + 1.0 / 40}, {240, 0, 0.5 + 3.0 / 40}, {-120, YModifierKeys::Ctrl, 0.5 + 3.0 / 40 - 0.0005}};
    for (const auto& w : wheels)
    {
        EXPECT_EQ(Send(YControlEventType::MouseWheel, 170, 24, w.keys, w.delta), 1);
        EXPECT_NEAR(Band(1).Width, w.width, 1e-12) << w.delta;
    }
    // For this filter type the wheel has no width to change, so the event is passed on.
    Band(1).BandType = YEqualizerBand::LowPass6;
    EXPECT_EQ(Send(YControlEventType::MouseWheel, 170, 24, 0, 120), 0);
}

TEST_F(Input, DoubleClickSwitchesPointsAndPlacesTheNearestDisabledBand)
{
    // On an enabled point the double-click switches it off. On empty space it instead looks for a
    // disabled band to place.
    EXPECT_EQ(Send(YControlEventType::LeftDoubleClick, 70, 48), 1);
    EXPECT_FALSE(Band(0).Enabled);
    // All others enabled: the disabled band 0 comes on at the pointer as a peak.
    Band(0).BandType = YEqualizerBand::Notch;
    Band(0).Width = 0.1;
    EXPECT_EQ(Send(YControlEventType::LeftDoubleClick, 120, 48), 1);
    EXPECT_TRUE(Band(0).Enabled);
    // The band moves to the pointer: 120 pixels are 1.2 decades above MinX. Its notch type and its
    // width of 0.1 are not kept.
    EXPECT_NEAR(Band(0).X, graph.MinX + 1.2, 1e-9);
    EXPECT_EQ(Band(0).BandType, YEqualizerBand::Peak);
    EXPECT_EQ(Band(0).Width, YEqualizerBand::DefaultWidth);
    // The placed band is being dragged at once, so a release has to follow before the next
    // gesture.
    EXPECT_EQ(input.GetDraggedPoint(), 0);
    Send(YControlEventType::LeftButtonUp, 120, 48);
    // Every band is enabled again, so there is none to place and the event is not handled.
    EXPECT_EQ(Send(YControlEventType::LeftDoubleClick, 120, 90), 0);
}

// A double-click on a handle puts back its value alone: the width its default, the
// dynamic gain 0 dB.
TEST_F(Input, DoubleClickOnAHandleResetsIt)
{
    Band(0).DynamicEnabled = true;
    Band(0).DynamicGain = 6.0;
    Band(0).Width = 0.3;
    // Gains and widths off their defaults on both bands show that only the value whose handle was
    // hit is reset.
    Band(1).DynamicGain = 5.0;
    Band(1).Width = 0.2;
    EXPECT_EQ(Send(YControlEventType::LeftDoubleClick, 117, 24), 1); // band 1's left width handle
    EXPECT_EQ(Band(1).Width, YEqualizerBand::DefaultWidth);
    EXPECT_EQ(Band(1).DynamicGain, 5.0);
    EXPECT_EQ(changes[1], 1);
    // The handle answers at row 18 with a gain of 6 just as it does with 0 in the other tests.
    EXPECT_EQ(Send(YControlEventType::LeftDoubleClick, 70, 18), 1); // band 0's dynamic-gain handle
    EXPECT_EQ(Band(0).DynamicGain, 0.0);
    EXPECT_EQ(Band(0).Width, 0.3);
    EXPECT_EQ(changes[0], 1);
    // A double-click on a handle must not also switch its band off, as one on the point does.
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Band(i).Enabled) << i;
}

// With two or more bands selected a double-click on one switches them all: the clicked
// one announced as switched, the others as changed.
TEST_F(Input, DoubleClickSwitchesTheWholeSelection)
{
    struct Record : YEventSubscriber
    {
        std::vector<int32_t> switched;
        void Switched(YBandGraphEventArgs& a) { switched.push_back(a.Band); }
    } record;
    graph.OnPointEnabledChanged.Subscribe(&record, &Record::Switched);
    Band(0).Selected = Band(2).Selected = true;
    EXPECT_EQ(Send(YControlEventType::LeftDoubleClick, 70, 48), 1);
    EXPECT_FALSE(Band(0).Enabled);
    EXPECT_TRUE(Band(1).Enabled);
    EXPECT_FALSE(Band(2).Enabled);
    EXPECT_EQ(record.switched, std::vector<int32_t>{0});
    // The clicked band is not counted here: it goes out through OnPointEnabledChanged only. Band 2
    // arrives through OnPointChanged, so a listener needs both events to see the whole switch.
    EXPECT_EQ(changes[0], 0);
    EXPECT_EQ(changes[1], 0);
    EXPECT_EQ(changes[2], 1);
    // Alone, a band switches by itself.
    Band(2).Selected = false;
    EXPECT_EQ(Send(YControlEventType::LeftDoubleClick, 70, 48), 1);
    EXPECT_TRUE(Band(0).Enabled);
    EXPECT_FALSE(Band(2).Enabled);
    // record lives in this test only while graph belongs to the fixture, so it is unsubscribed
    // before it goes out of scope.
    graph.OnPointEnabledChanged.RemoveSubscriber(&record);
}

TEST_F(Input, WithoutNotifyWhileDraggingChangesComeAtTheRelease)
{
    // The complement is an int, so it is cast back to the flags' 8 bits.
    graph.PointFlags &= uint8_t(~YBandGraph::NotifyWhileDragging);
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 270, 72), 1);
    // The press itself announces the band once; the three moves add nothing and the release adds
    // the second.
    EXPECT_EQ(changes[2], 1);
    for (int32_t x : {260, 250, 240})
        Send(YControlEventType::MouseMove, x, 72);
    EXPECT_EQ(changes[2], 1);
    Send(YControlEventType::LeftButtonUp, 240, 72);
    EXPECT_EQ(changes[2], 2);
    // Focus loss ends a drag without announcing.
    Send(YControlEventType::LeftButtonDown, 240, 72);
    Send(YControlEventType::FocusLost, 0, 0);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 200, 72), 0);
}

TEST_F(Input, DynamicGainHandleFollowsTheDrag)
{
    Band(0).DynamicEnabled = true;
    EXPECT_EQ(input.GetCursorShape(owner, 70, 18), YCursorKind::VerticalResize);
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 70, 18), 1); // above the point
    EXPECT_EQ(input.GetDraggedDynamicGain(), 0);
    Send(YControlEventType::MouseMove, 70, 8); // up raises the gain
    EXPECT_NEAR(Band(0).DynamicGain, 2.4, 1e-9);
    // Far above the plot the gain stops at 24.
    Send(YControlEventType::MouseMove, 70, -400, 0);
    EXPECT_EQ(Band(0).DynamicGain, 24.0);
    Send(YControlEventType::LeftButtonUp, 70, -400);
    // Without ShowDynamicGain the handles do not answer.
    graph.HandleFlags &= uint8_t(~YBandGraph::ShowDynamicGain);
    // With the flag off, the spot counts as empty space although DynamicEnabled is still set on
    // the band.
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 70, 18), 0);
}

TEST_F(Input, RightClickOnAHandleResetsIt)
{
    Band(1).Width = 0.2;
    ASSERT_EQ(Send(YControlEventType::RightButtonDown, 117, 24), 1);
    // The reset happens at the release and only if it hits the same target as the press, which by
    // itself changes nothing.
    EXPECT_EQ(Send(YControlEventType::RightButtonUp, 117, 24), 1);
    EXPECT_EQ(Band(1).Width, YEqualizerBand::DefaultWidth);
    EXPECT_EQ(changes[1], 1);
    // Pressed on one point and released on another: nothing changes.
    Band(1).Width = 0.2;
    ASSERT_EQ(Send(YControlEventType::RightButtonDown, 70, 48), 1);
    // The release is still reported as handled although it resets nothing.
    EXPECT_EQ(Send(YControlEventType::RightButtonUp, 117, 24), 1);
    EXPECT_EQ(Band(1).Width, 0.2);
    EXPECT_EQ(Send(YControlEventType::RightButtonDown, 120, 90), 0);
}

// A press on a point and a right click on one are posted: their subscribers run from the
// GUI dispatcher after the mouse handling, the grab is told at once with the press.
TEST_F(Input, PressAndContextClickArePostedTheGrabIsImmediate)
{
    struct Record : YEventSubscriber
    {
        std::vector<std::string> seen;
        void Pressed(YBandGraphEventArgs& a) { seen.push_back("pressed " + std::to_string(a.Band)); }
        void Context(YBandGraphEventArgs& a) { seen.push_back("context " + std::to_string(a.Band)); }
        // The grab carries the mouse event itself, so a subscriber can read where the press
        // happened.
        void Grabbed(YBandGrabEventArgs& a)
        {
            seen.push_back("grabbed " + std::to_string(a.Band) + " at " + std::to_string(a.Event->X));
        }
    } record;
    graph.OnPointPressed.Subscribe(&record, &Record::Pressed);
    graph.OnPointContextClick.Subscribe(&record, &Record::Context);
    input.OnPointGrabbed.Subscribe(&record, &Record::Grabbed);
    input.OnWidthGrabbed.Subscribe(&record, &Record::Grabbed);

    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 171, 25), 1);
    EXPECT_EQ(record.seen, std::vector<std::string>{"grabbed 1 at 171"});
    // Runs the queued subscribers; until then the list holds the grab alone.
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(record.seen.back(), "pressed 1");
    Send(YControlEventType::LeftButtonUp, 171, 25);
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 117, 24), 1); // band 1's left width handle
    EXPECT_EQ(record.seen.back(), "grabbed 1 at 117");
    Send(YControlEventType::LeftButtonUp, 117, 24);

    record.seen.clear();
    ASSERT_EQ(Send(YControlEventType::RightButtonDown, 70, 48), 1);
    EXPECT_EQ(Send(YControlEventType::RightButtonUp, 70, 48), 1);
    EXPECT_TRUE(record.seen.empty());
    GlobalEventDispatcher().ExecutePendingEvents();
    // The list holds this single entry, so the press on the width handle queued no "pressed" event
    // either.
    EXPECT_EQ(record.seen, std::vector<std::string>{"context 0"});
    // Pressed on one point and released on another: nothing is posted.
    ASSERT_EQ(Send(YControlEventType::RightButtonDown, 70, 48), 1);
    Send(YControlEventType::RightButtonUp, 170, 24);
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(record.seen.size(), 1u);
    graph.OnPointPressed.RemoveSubscriber(&record);
    graph.OnPointContextClick.RemoveSubscriber(&record);
}

// While a rubber band is drawn its rectangle is painted inside the plot: the standard
// colour 3 at a fifth of its alpha, outlined in near black.
TEST_F(Input, RubberBandIsPaintedInsideThePlot)
{
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 120, 90), 0);
    // Dragged up and to the left: the painted rectangle must still have its corners in order,
    // 40,10 to 120,90.
    Send(YControlEventType::MouseMove, 40, 10);
    RecordingDrawer drawer(400, 200);
    drawer.colours[3] = YColor::FromRGBA(10, 20, 30, 255);
    input.Paint(owner.GetGraphView(), drawer);
    const std::vector<std::string> calls = drawer.Take();
    ASSERT_EQ(calls.size(), 4u);
    // rfind with position 0 matches the beginning only, so whatever follows the colour in the
    // recorded call is left open.
    EXPECT_EQ(calls[1].rfind("FillRectangle 40,10,120,90 " + RecordingDrawer::C(YColor::FromRGBA(10, 20, 30, 50)), 0),
              0u);
    EXPECT_EQ(calls[2].rfind("Rectangle 40,10,120,90 " + RecordingDrawer::C(YColor::FromRGBA(3, 0, 0, 255)), 0), 0u);
    Send(YControlEventType::LeftButtonUp, 40, 10);
    input.Paint(owner.GetGraphView(), drawer);
    EXPECT_TRUE(drawer.Take().empty());
}

TEST_F(Input, HelpLines)
{
    for (bool menu : {false, true})
    {
        // The extra line for the menu comes last, so the first four lines keep their places in
        // both passes.
        input.ContextMenuHelp = menu;
        YDataNode help;
        input.StoreHelpInfo(help);
        std::vector<std::string> lines;
        YDataNode::NamedIterator items;
        items.Begin(&help, YString("controlitem"));
        while (items.Next())
            lines.push_back(items.GetCurrent()->GetValue().ToText().ToUtf8());
        ASSERT_EQ(lines.size(), menu ? 5u : 4u);
        EXPECT_EQ(lines[1], "<control>Left mouse button double-click</control> enables or disables the point.");
        if (menu)
            EXPECT_EQ(lines[4], "<control>Right mouse button</control> can be used to change filter type of a band.");
    }
}

// In a graph editor the dragged point carries the crosshair and its values as the info
// text.
TEST(YBandGraphInputEditor, DraggedPointShowsItsValues)
{
    YGraphEditor editor;
    editor.SetSize(147, 123);
    // Lays out the plot without painting, so that the plot rectangle and the pixel mappings can be
    // read below.
    editor.UpdatePlotLayout();
    YBandGraph graph;
    auto band = std::make_unique<YEqualizerBand>();
    band->X = 3.0;
    band->Y = 12.0;
    graph.Bands.push_back(std::move(band));
    YBandGraphInput input(graph);
    editor.AddGraph(&graph);
    editor.AddGraph(&input);
    const YRect plot = editor.GetPlotRect();
    const int32_t x = int32_t(graph.GetMappingX().ToPixel(3.0)), y = int32_t(graph.GetMappingY().ToPixel(12.0));
    // The press would miss if the point lay on or outside the plot's edge, so this is made sure of
    // first.
    ASSERT_TRUE(x > plot.left && x < plot.right && y > plot.top && y < plot.bottom);
    YControlEvent press;
    press.Type = YControlEventType::LeftButtonDown;
    // The mapping gives the editor's own pixels, while the event carries window coordinates, so
    // the window offset is added.
    press.X = x + editor.GetWindowX();
    press.Y = y + editor.GetWindowY();
    ASSERT_EQ(editor.ProcessEvent(press), 1);
    RecordingDrawer drawer(200, 200);
    input.Paint(editor.GetGraphView(), drawer);
    const std::string info = editor.GetInfoText().ToUtf8();
    EXPECT_EQ(info, YGraphEditor::DefaultCoordinatesText(editor, 3.0, 12.0).ToUtf8() + "\nQ 0.71");
    // The crosshair sits at the point's rounded pixel, not at the pointer, whose position was cut
    // to an integer.
    EXPECT_EQ(editor.MousePos.x, int32_t(std::rint(graph.GetMappingX().ToPixel(3.0))));
    // A label callback replaces the values.
    graph.LabelCallback = [](YBandGraph&, int32_t band) { return YString("Band ") + YString::FromInt(band + 1); };
    input.Paint(editor.GetGraphView(), drawer);
    EXPECT_EQ(editor.GetInfoText().ToUtf8(), "Band 1");
    // input and graph are destroyed before editor, so both are taken out of it first.
    editor.RemoveGraph(&input);
    editor.RemoveGraph(&graph);
}
