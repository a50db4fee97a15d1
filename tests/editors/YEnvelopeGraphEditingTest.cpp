/*
 * Drives an envelope layer inside a graph editor with made-up mouse, wheel, touch and key events,
 * then checks the points, the layer's pointer state and the changes it reports. Events enter
 * through the editor, which hands them to the layer; a press chooses a mode for that pointer,
 * moves carry it out and the release ends it. Reported changes carry a point index, or -1 when the
 * change is not tied to one point. Painting is checked through the text of recorded drawing calls.
 * One test runs the edits against a concurrent reader, with a lock shared by both.
 */
#include "core/YReadWriteLock.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "dsp/YGraphScale.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"
#include "graphics/RecordingDrawer.h"
#include "gui/YControlEvent.h"
#include "window/YModifierKeys.h"

#include "EnvelopeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr uint8_t Ctrl = YModifierKeys::Ctrl;
constexpr uint8_t Shift = YModifierKeys::Shift;

// A plot of 101 x 101 pixels without decorations: x 0..1 runs over columns 0..100 and y
// 0..1 over rows 100..0, so a value of 0.01 is one pixel.
struct EnvelopeEditing : ::testing::Test
{
    EnvelopeEditing()
    {
        editor.SetSize(101, 101);
        editor.HideDecorations();
        editor.AddGraph(&layer);
        envelope().ChangeEvent.Subscribe(&changes, &ChangeLog::OnChange);
    }
    // The modifier keys are global state, so a test that sets them must not pass them on to the
    // next one.
    ~EnvelopeEditing() override { YModifierKeys::Set(0); }
    YEnvelope& envelope() { return *layer.GetEnvelope(); }
    YEnvelope::Point& point(int32_t i) { return envelope().GetPoint(i); }
    // The tests add points in rising X, so a point's index is the order in which it was added.
    void Add(double x, double y, int32_t type = 1, uint8_t flags = YEnvelope::DefaultPointFlags)
    {
        YEnvelope::Point made(x, y, 0.0);
        made.Type = type;
        made.Flags = flags;
        envelope().AddPoint(made);
    }
    // Returns the editor's answer, 1 when the event was used and 0 when not. The argument keys
    // holds the mouse buttons that are down as well as Ctrl, Shift and Alt, and touch 0 selects
    // the pointer state that the mouse uses.
    int32_t Send(int32_t type, int32_t x, int32_t y, uint8_t keys = 0, int32_t wheel = 0, int32_t touch = 0)
    {
        YControlEvent event;
        event.Type = type;
        event.X = x;
        event.Y = y;
        event.Modifiers = keys;
        event.WheelDelta = wheel;
        event.TouchContact = touch;
        return editor.ProcessEvent(event);
    }
    YGraphEditor editor;
    YEnvelopeGraph layer;
    ChangeLog changes;
};
} // namespace

TEST_F(EnvelopeEditing, GridUnitsInstallTheLayersScale)
{
    struct Case
    {
        int32_t units;
        int32_t labels; // -1: the layer scale is cleared
    };
    // Put into both slots before each case, so that a null afterwards shows that the layer cleared
    // them rather than left them alone.
    YGraphScale stale;
    // The cases sit on both sides of the limits: 2 and 101 units give no scale, 3 and 100 give one
    // label a unit, numbered from 1.
    for (const Case c : {Case{2, -1}, Case{101, -1}, Case{3, 3}, Case{100, 100}})
    {
        envelope().OverrideUnitsX = c.units;
        // The case of 3 units leaves Y at 0, which shows that the two axes are decided apart: X
        // gets a scale and Y gets none.
        envelope().OverrideUnitsY = c.units == 3 ? 0 : c.units;
        editor.LayerScaleX = editor.LayerScaleY = &stale;
        layer.OnViewChanged(editor);
        EXPECT_NE(editor.ScaleLock, nullptr);
        if (c.labels < 0)
        {
            EXPECT_EQ(editor.LayerScaleX, nullptr) << c.units;
            EXPECT_EQ(editor.LayerScaleY, nullptr) << c.units;
            continue;
        }
        auto* scale = dynamic_cast<YGraphScale*>(editor.LayerScaleX);
        ASSERT_NE(scale, nullptr) << c.units;
        ASSERT_EQ(scale->GetLabelCount(), c.labels);
        EXPECT_EQ(scale->GetLabel(0).Text, YString::Literal("1"));
        EXPECT_EQ(scale->GetLabel(c.labels - 1).Text, YString::FromUtf8(std::to_string(c.labels).c_str()));
        EXPECT_EQ(editor.LayerScaleY != nullptr, c.units == 100);
    }
}

TEST_F(EnvelopeEditing, CurvatureHandleAndSmoothingGeometry)
{
    Add(0.2, 0.2, 0); // "Mode 1": handle on the curve
    Add(0.2 + 1e-6, 0.6, 3); // "Free 1": handle placed by the curvatures
    Add(0.8, 0.2);
    // This segment is almost upright, one millionth wide. Its handle sits at the left point's X
    // exactly and halfway up, (0.2 + 0.6) / 2 = 0.4.
    YEnvelopeGraph::Position near = layer.GetCurvatureHandleLocked(0);
    EXPECT_DOUBLE_EQ(near.X, 0.2);
    EXPECT_DOUBLE_EQ(near.Y, 0.4);
    // A curvature c places the free handle at the share (1 + c) / 2 of the way to the next point.
    // For X that is 0.75 of the way from 0.2 to 0.8, about 0.65; for Y 0.25 of the way from 0.6 to
    // 0.2, which is 0.5.
    point(1).CurvatureX = 0.5;
    point(1).Curvature = -0.5;
    const YEnvelopeGraph::Position free = layer.GetCurvatureHandleLocked(1);
    EXPECT_NEAR(free.X, (0.5 * (0.2 + 1e-6) + 1.5 * 0.8) / 2, 1e-12);
    EXPECT_NEAR(free.Y, (1.5 * 0.6 + 0.5 * 0.2) / 2, 1e-12);
    // The handle can be hit up to 4 pixels to the side; 5 is a miss.
    EXPECT_EQ(layer.HitTestCurvatureHandle(std::trunc(free.X * 100) + 4, 100 - std::trunc(free.Y * 100), false), 1);
    EXPECT_EQ(layer.HitTestCurvatureHandle(std::trunc(free.X * 100) + 5, 100 - std::trunc(free.Y * 100), false), -1);

    // Without "Proportional" the first point's left edge mirrors its right one.
    envelope().DeletePoints();
    Add(0.2, 0.5, 1, YEnvelope::LockSides);
    Add(0.6, 0.5, 1, 0);
    // The right edge lies halfway to the next point, (0.2 + 0.6) / 2 = 0.4. That is 0.2 away from
    // the point, and the same distance to the left gives 0.0.
    const YEnvelopeGraph::Span first = layer.GetSmoothingRegion(0);
    EXPECT_DOUBLE_EQ(first.Right, 0.4);
    EXPECT_DOUBLE_EQ(first.Left, 0.0);
    point(0).SmoothingLeft = 0.5;
    // A smoothing of 0.5 takes half of that 0.2, so the handles stand 0.1 to either side of the
    // point.
    const YEnvelopeGraph::Span handles = layer.GetSmoothingHandles(0);
    EXPECT_DOUBLE_EQ(handles.Left, 0.1);
    EXPECT_DOUBLE_EQ(handles.Right, 0.3); // the left width serves both sides
    bool leftSide = false;
    EXPECT_EQ(layer.HitTestSmoothingHandle(12, 50, false, leftSide), 0); // inside the handles, not near the point
    EXPECT_TRUE(leftSide);
    // Seven rows below the bar is out of reach, although the column still lies between the
    // handles.
    EXPECT_EQ(layer.HitTestSmoothingHandle(12, 57, false, leftSide), -1);
    envelope().RemovePoint(1, false, true);
    EXPECT_EQ(layer.HitTestSmoothingHandle(20, 50, false, leftSide), -1); // one point has none
}

TEST_F(EnvelopeEditing, TouchPressHitsPointsTwiceAsFarAway)
{
    Add(0.5, 0.5);
    // Ten pixels is too far for the mouse, so the press starts a rubber band. A touch still takes
    // the point at 12 pixels and misses it at 13. Each contact has a pointer state of its own, so
    // the three presses do not disturb one another.
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 60, 50), 1);
    EXPECT_EQ(layer.GetPointerState(0).Mode, YEnvelopeGraph::RubberBand);
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 62, 50, 0, 0, 3), 1);
    EXPECT_EQ(layer.GetPointerState(3).Mode, YEnvelopeGraph::MovePoint);
    EXPECT_EQ(layer.GetPointerState(3).Index, 0);
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 63, 50, 0, 0, 4), 1);
    EXPECT_NE(layer.GetPointerState(4).Mode, YEnvelopeGraph::MovePoint);
}

TEST_F(EnvelopeEditing, PointDragsNormallyAndFinely)
{
    Add(0.2, 0.2);
    Add(0.5, 0.5);
    Add(0.8, 0.2);
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 50, 50), 1);
    // Column 60 is X 0.6 and row 30 is Y 0.7, as rows count downwards.
    EXPECT_EQ(Send(YControlEventType::MouseMove, 60, 30, YModifierKeys::LeftButton), 1);
    EXPECT_NEAR(point(1).X, 0.6, 1e-12);
    EXPECT_NEAR(point(1).Y, 0.7, 1e-12);
    // Shift (or Ctrl): 1/10000 of the visible span a pixel, and the pointer is held.
    EXPECT_EQ(Send(YControlEventType::MouseMove, 70, 20, YModifierKeys::LeftButton | Shift), 1);
    EXPECT_NEAR(point(1).X, 0.6 + 10 * 1e-4, 1e-12);
    EXPECT_NEAR(point(1).Y, 0.7 + 10 * 1e-4, 1e-12);
    EXPECT_TRUE(layer.GetPointerState(0).CursorHeld);
    // The last position stays at 60 while the pointer is held, so the next fine move to column 70
    // counts as another 10 pixels, not as none.
    EXPECT_EQ(layer.GetPointerState(0).Last.x, 60);
    editor.GetView().MinX = 0.25;
    editor.GetView().MaxX = 0.75;
    layer.OnViewChanged(editor);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 70, 30, YModifierKeys::LeftButton | Ctrl), 1);
    // Half the range is visible now, so a pixel is worth half as much: 0.601 + 10 * 0.00005 =
    // 0.6015.
    EXPECT_NEAR(point(1).X, 0.601 + 10 * 0.5e-4, 1e-12);
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 70, 30), 1);
    EXPECT_EQ(layer.GetPointerState(0).Index, -1);
    // One change for each of the three moves; the release adds none, because each step has already
    // been reported.
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{1, 1, 1}));
}

TEST_F(EnvelopeEditing, MarkedPointsMoveTogetherUnlessFixedOrLocked)
{
    Add(0.2, 0.2);
    Add(0.4, 0.4);
    Add(0.6, 0.6, 1, YEnvelope::DefaultPointFlags | YEnvelope::FixedY);
    Add(0.8, 0.5, 1, YEnvelope::DefaultPointFlags | YEnvelope::Locked);
    for (int32_t i : {1, 2, 3})
        point(i).Flags |= YEnvelope::Marked;
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 40, 60), 1);
    EXPECT_EQ(layer.GetPointerState(0).Mode, YEnvelopeGraph::MoveMarkedPoints);
    // The pressed point goes from (0.4, 0.4) to (0.45, 0.5), and the other marked points get the
    // same step of +0.05 and +0.1. The point with FixedY takes the X part alone, the locked one
    // neither.
    Send(YControlEventType::MouseMove, 45, 50, YModifierKeys::LeftButton);
    EXPECT_NEAR(point(1).X, 0.45, 1e-12);
    EXPECT_NEAR(point(1).Y, 0.5, 1e-12);
    EXPECT_NEAR(point(2).X, 0.65, 1e-12);
    EXPECT_NEAR(point(2).Y, 0.6, 1e-12);
    EXPECT_NEAR(point(3).X, 0.8, 1e-12);
    // The locked point is reported along with the others although it has not moved.
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{1, 2, 3}));

    // Pressing an unmarked point clears the marks and drags it alone.
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 20, 80), 1);
    EXPECT_EQ(layer.GetPointerState(0).Mode, YEnvelopeGraph::MovePoint);
    EXPECT_EQ(envelope().CountMarkedPoints(), 0);
}

TEST_F(EnvelopeEditing, RubberBandReplacesOrAddsToTheSelection)
{
    for (double x : {0.1, 0.3, 0.5, 0.7})
        Add(x, 0.5);
    point(3).Flags |= YEnvelope::Marked;
    // Without Shift the press on empty space clears the old marks at once, before the band has any
    // size.
    Send(YControlEventType::LeftButtonDown, 20, 80);
    ASSERT_EQ(layer.GetPointerState(0).Mode, YEnvelopeGraph::RubberBand);
    EXPECT_EQ(envelope().CountMarkedPoints(), 0);
    Send(YControlEventType::MouseMove, 50, 20, YModifierKeys::LeftButton); // (0.5, 0.8): on the border
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 50, 20), 1);
    EXPECT_TRUE(point(1).Flags & YEnvelope::Marked);
    EXPECT_TRUE(point(2).Flags & YEnvelope::Marked);
    EXPECT_EQ(envelope().CountMarkedPoints(), 2);

    // Shift keeps the two marks. This band is pulled from right to left over the point at 0.7, and
    // its rectangle must still come out with X0 no greater than X1.
    Send(YControlEventType::LeftButtonDown, 80, 20, Shift);
    Send(YControlEventType::MouseMove, 60, 80, YModifierKeys::LeftButton | Shift);
    Send(YControlEventType::LeftButtonUp, 60, 80, Shift);
    EXPECT_EQ(envelope().CountMarkedPoints(), 3);
    EXPECT_TRUE(point(3).Flags & YEnvelope::Marked);
    EXPECT_LE(layer.GetSelectionRect().X0, layer.GetSelectionRect().X1);
    // Marking is no change to the curve, so nothing is reported.
    EXPECT_TRUE(changes.Indices.empty());
}

TEST_F(EnvelopeEditing, WheelOverASmoothingBarStepsTheSmoothing)
{
    struct Case
    {
        int32_t delta;
        uint8_t flags;
        double left, right;
    };
    // A full notch of 120 is a step of 0.05. The half notch still moves by one whole step, -360 is
    // three steps down, and the results are held to 0..1: 0.1 - 0.15 ends at 0. With LockSides the
    // right side takes the left one's new value, 0.25.
    const Case cases[] = {
        {60, YEnvelope::LockSides, 0.25, 0.25},
        {120, 0, 0.25, 0.15},
        {-360, 0, 0.05, 0.0},
        {2400, 0, 1.0, 1.0},
    };
    for (const Case& c : cases)
    {
        envelope().DeletePoints();
        Add(0.2, 0.5, 1, c.flags);
        Add(0.6, 0.5, 1, 0);
        point(0).SmoothingLeft = 0.2;
        point(0).SmoothingRight = 0.1;
        changes.Indices.clear();
        // Column 26 is to the right of the point at column 20, yet both sides are stepped.
        EXPECT_EQ(Send(YControlEventType::MouseWheel, 26, 52, 0, c.delta), 1) << c.delta;
        EXPECT_NEAR(point(0).SmoothingLeft, c.left, 1e-12) << c.delta;
        EXPECT_NEAR(point(0).SmoothingRight, c.right, 1e-12) << c.delta;
        EXPECT_EQ(changes.Indices, (std::vector<int32_t>{0}));
    }
    // Off the bars the wheel is left to the editor.
    YControlEvent away;
    away.Type = YControlEventType::MouseWheel;
    away.X = 40;
    away.Y = 10;
    away.WheelDelta = 120;
    // Asks the layer directly, so that the 0 is the layer's own answer and not the editor's.
    EXPECT_EQ(layer.ProcessEvent(editor, away), 0);
}

TEST_F(EnvelopeEditing, WithoutNotifyEachPointOneChangeAtTheRelease)
{
    Add(0.5, 0.5);
    layer.SetOption(YEnvelopeGraph::NotifyEachPoint, false);
    envelope().SetChangeCounter(10);
    Send(YControlEventType::LeftButtonDown, 50, 50);
    for (int32_t x : {52, 54, 56})
        Send(YControlEventType::MouseMove, x, 50, YModifierKeys::LeftButton);
    // The three moves each raise the counter, 10 to 13, so a reader can see the new data although
    // no event has been raised yet.
    EXPECT_EQ(envelope().GetChangeCounter(), 13);
    EXPECT_TRUE(changes.Indices.empty());
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, 56, 50), 1);
    // The release makes up for the silent moves with a single change for the whole envelope, and
    // raises the counter once more.
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{-1}));
    EXPECT_EQ(envelope().GetChangeCounter(), 14);
}

TEST_F(EnvelopeEditing, DoubleClicksRemoveResetOrInsert)
{
    Add(0.2, 0.2, 0);
    Add(0.8, 0.6);
    point(0).Curvature = 0.5;
    layer.MinPointCount = 1;
    EXPECT_EQ(Send(YControlEventType::LeftDoubleClick, 30, 30), 1); // empty space: a new point
    ASSERT_EQ(envelope().GetPointCount(), 3);
    EXPECT_NEAR(point(1).X, 0.3, 1e-12);
    EXPECT_NEAR(point(1).Y, 0.7, 1e-12);
    EXPECT_EQ(point(1).Type, 0); // takes the shape of the point before it
    // The same spot now holds the new point, so the second double click removes it again.
    EXPECT_EQ(Send(YControlEventType::LeftDoubleClick, 30, 30), 1);
    EXPECT_EQ(envelope().GetPointCount(), 2);
    EXPECT_EQ(changes.Indices.back(), -1);

    // A double click on the handle sets the curvature back to 0. It reports point 0 alone and
    // removes nothing.
    const YEnvelopeGraph::Position handle = layer.GetCurvatureHandleLocked(0);
    Send(YControlEventType::LeftDoubleClick, int32_t(handle.X * 100), 100 - int32_t(handle.Y * 100));
    EXPECT_EQ(point(0).Curvature, 0.0);
    EXPECT_EQ(envelope().GetPointCount(), 2);
    EXPECT_EQ(changes.Indices.back(), 0);

    envelope().RemovePoint(1, false, true);
    Send(YControlEventType::LeftDoubleClick, 20, 80); // only MinPointCount points: it stays
    // The count goes from 1 to 2: as the point may not be removed, the double click inserts
    // another one. The old point keeps its place at index 0.
    ASSERT_EQ(envelope().GetPointCount(), 2);
    EXPECT_NEAR(point(0).X, 0.2, 1e-12);
    EXPECT_NEAR(point(0).Y, 0.2, 1e-12);
}

TEST_F(EnvelopeEditing, CtrlRightClickErasesFromTheColumnToTheRight)
{
    for (int32_t column : {47, 50, 52, 53, 54})
        Add((column + 0.3) / 100.0, 0.5);
    point(3).Flags |= YEnvelope::FixedX;
    // Without Ctrl the right press is not used and erases nothing.
    EXPECT_EQ(Send(YControlEventType::RightButtonDown, 50, 10), 0);
    EXPECT_EQ(envelope().GetPointCount(), 5);
    // The points at 50.3 and 52.3 go. The one at 47.3 lies left of the click and the one at 54.3
    // beyond its reach.
    EXPECT_EQ(Send(YControlEventType::RightButtonDown, 50, 10, Ctrl), 1);
    ASSERT_EQ(envelope().GetPointCount(), 3);
    EXPECT_NEAR(point(0).X, 0.473, 1e-12);
    EXPECT_NEAR(point(1).X, 0.533, 1e-12); // fixed points stay
    EXPECT_NEAR(point(2).X, 0.543, 1e-12);
}

TEST_F(EnvelopeEditing, KeysMarkAllAndDeleteTheMarked)
{
    Add(0.2, 0.2);
    Add(0.5, 0.5);
    Add(0.8, 0.2);
    EXPECT_EQ(Send(YControlEventType::KeyUp, 0, 0, Ctrl, 0), 0); // no key
    YControlEvent event;
    event.Type = YControlEventType::KeyUp;
    event.Key = 46;
    // With nothing marked, key 46 answers 0 and deletes nothing; once a point is marked, the same
    // event is used and removes it.
    EXPECT_EQ(editor.ProcessEvent(event), 0);
    EXPECT_EQ(envelope().GetPointCount(), 3);
    point(1).Flags |= YEnvelope::Marked;
    EXPECT_EQ(editor.ProcessEvent(event), 1);
    EXPECT_EQ(envelope().GetPointCount(), 2);
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{-1}));
    event.Key = 65;
    event.Modifiers = Ctrl;
    EXPECT_EQ(editor.ProcessEvent(event), 1);
    EXPECT_EQ(envelope().CountMarkedPoints(), 2);
}

TEST_F(EnvelopeEditing, CurvatureOfFlatOrUprightSegmentsStaysFinite)
{
    Add(0.2, 0.5, 3); // "Free 1": curvature placed by the handle
    Add(0.8, 0.5);
    // Both ends have the same Y, so a curvature worked out from the height between them would
    // divide by zero. The test drags the handle to make sure that finite values are stored.
    const YEnvelopeGraph::Position handle = layer.GetCurvatureHandleLocked(0);
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, int32_t(handle.X * 100), 50), 1);
    ASSERT_EQ(layer.GetPointerState(0).Mode, YEnvelopeGraph::Curvature);
    Send(YControlEventType::MouseMove, 65, 30, YModifierKeys::LeftButton);
    EXPECT_TRUE(std::isfinite(point(0).Curvature));
    EXPECT_TRUE(std::isfinite(point(0).CurvatureX));
    // The reverse of the handle placement: 0.65 lies 0.75 of the way along the segment, and 2 *
    // 0.75 - 1 = 0.5.
    EXPECT_NEAR(point(0).CurvatureX, 2 * (0.65 - 0.2) / 0.6 - 1, 1e-12);
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{0}));
}

TEST_F(EnvelopeEditing, SegmentDragFollowsThePointerAndFocusLossEndsDrags)
{
    Add(0.2, 0.4, 1, YEnvelope::DefaultPointFlags);
    Add(0.8, 0.4, 1, YEnvelope::DefaultPointFlags);
    point(0).Curvature = 0;
    // Column 35 and row 60 lie on the line itself, 15 pixels from the nearer point, so the press
    // takes the segment.
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, 35, 60), 1);
    ASSERT_EQ(layer.GetPointerState(0).Mode, YEnvelopeGraph::MoveSegment);
    Send(YControlEventType::MouseMove, 35, 40, YModifierKeys::LeftButton);
    // Twenty rows up is +0.2 for both ends, 0.4 to 0.6, with one change reported for each end.
    EXPECT_NEAR(point(0).Y, 0.6, 1e-9);
    EXPECT_NEAR(point(1).Y, 0.6, 1e-9);
    EXPECT_EQ(changes.Indices, (std::vector<int32_t>{0, 1}));
    // No release follows when the focus is lost, so the drag must end here; otherwise the next
    // move would still pull the segment.
    Send(YControlEventType::FocusLost, 0, 0);
    EXPECT_EQ(layer.GetPointerState(0).Index, -1);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 35, 20), 0);
    EXPECT_NEAR(point(0).Y, 0.6, 1e-9);
}

namespace
{
// Compares from the start of each call, since rfind with position 0 can match nowhere else. A
// caller can therefore leave off trailing arguments it doesn't care about.
bool Has(const std::vector<std::string>& calls, const std::string& prefix)
{
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// Rounding to whole hundredths hides small floating point errors, so 0.7 and 0.5 give exactly
// "70/50".
YString HundredthsText(double x, double y)
{
    return YString::FromUtf8((std::to_string(std::lround(x * 100)) + "/" + std::to_string(std::lround(y * 100))).c_str());
}
} // namespace

TEST_F(EnvelopeEditing, PaintsFillCurvePointsAndHandlesInTheirColours)
{
    Add(0.2, 0.2, 1, YEnvelope::DefaultPointFlags | YEnvelope::Marked | YEnvelope::Locked);
    Add(0.5, 1.4, 3, YEnvelope::DefaultPointFlags | YEnvelope::Locked); // above the range: held to it
    Add(0.8, 0.2);
    // AddPoint held Y to the range, so the value is written straight into the point. It is painted
    // where it lies, at row 100 - 140 = -40, above the plot.
    point(1).Y = 1.4;
    struct Case
    {
        uint32_t standard, handleCentre;
    };
    // The handle's centre colour depends on the standard colour: the dark blue gives a bright blue
    // centre, the light grey a black one.
    for (const Case c : {Case{0xFF000060u, 0xC80000FFu}, Case{0xFFC0C0C0u, 0xC8000000u}})
    {
        RecordingDrawer drawer(101, 101);
        drawer.colours[1] = YColor(c.standard);
        layer.Paint(editor.GetGraphView(), drawer);
        const std::vector<std::string> calls = drawer.Take();
        ASSERT_FALSE(calls.empty());
        EXPECT_TRUE(Has(calls, "PaintHorizontalGraph 101 100 1"));
        EXPECT_TRUE(Has(calls, "FillCircle 20,80 3 FF00FF00")); // marked beats locked
        EXPECT_TRUE(Has(calls, "FillCircle 50,-40 3 FFFF0000"));
        EXPECT_TRUE(Has(calls, RecordingDrawer::Text("FillCircle 80,80 3 %08X", (c.standard & 0xFFFFFFu) | 0xC8000000u)));
        // The handle stands halfway between (0.5, 1.4) and (0.8, 0.2), at (0.65, 0.8), which is
        // column 65 and row 20.
        EXPECT_TRUE(Has(calls, RecordingDrawer::Text("FillCircle 65,20 4 %08X", c.handleCentre))) << c.standard;
        // The first segment's strip ends exactly on its right point.
        const auto end = std::find(calls.begin(), calls.end(), "EndLineToF");
        ASSERT_NE(end, calls.end());
        EXPECT_EQ(*(end - 1), "LineToF 50,-40 1");
    }
    // In the drawing mode the curve is still painted, but the circles of points and handles are
    // left out.
    envelope().DrawingMode = true;
    RecordingDrawer drawer(101, 101);
    layer.Paint(editor.GetGraphView(), drawer);
    const std::vector<std::string> calls = drawer.Take();
    EXPECT_TRUE(Has(calls, "EndLineToF"));
    EXPECT_FALSE(Has(calls, "FillCircle"));
}

TEST_F(EnvelopeEditing, InfoTextOfTheDraggedPoint)
{
    Add(0.2, 0.2);
    Add(0.8, 0.4);
    layer.SetPointText(&HundredthsText);
    Send(YControlEventType::LeftButtonDown, 80, 60);
    Send(YControlEventType::MouseMove, 70, 50, YModifierKeys::LeftButton);
    RecordingDrawer drawer(101, 101);
    // No release has been sent, so the drag is still open and the text is that of the dragged
    // point at its new place.
    layer.Paint(editor.GetGraphView(), drawer);
    EXPECT_EQ(editor.GetInfoText(), YString::Literal("70/50"));
}

TEST_F(EnvelopeEditing, PresetsAndStateCarryTheEnvelope)
{
    Add(0.0, 0.25);
    Add(1.0, 0.75);
    envelope().MinY = -1.0;
    YDataNode preset;
    ASSERT_TRUE(layer.SaveAsPreset(preset, 0, nullptr, true, YString()));
    // HasAttribute also selects the attribute it finds, and GetAttribute() reads the selected one,
    // so the two calls must stay in this order.
    ASSERT_TRUE(preset.HasAttribute(YHashedString("miny")));
    EXPECT_DOUBLE_EQ(preset.GetAttribute().ToDouble(), -1.0);
    ASSERT_TRUE(preset.HasAttribute(YHashedString("maxx")));
    EXPECT_DOUBLE_EQ(preset.GetAttribute().ToDouble(), 1.0);
    YEnvelopeGraph other;
    other.GetEnvelope()->MinY = -1.0;
    ChangeLog otherChanges;
    other.GetEnvelope()->ChangeEvent.Subscribe(&otherChanges, &ChangeLog::OnChange);
    EXPECT_TRUE(other.LoadPreset(preset, nullptr));
    ASSERT_EQ(other.GetEnvelope()->GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(other.GetEnvelope()->GetPoint(1).Y, 0.75);
    // Loading replaces all the points but raises a single change with -1, not one for each point.
    EXPECT_EQ(otherChanges.Indices, (std::vector<int32_t>{-1}));

    YDataNode state;
    EXPECT_TRUE(layer.StoreState(state));
    YEnvelopeGraph restored;
    restored.GetEnvelope()->MinY = -1.0;
    restored.LoadState(state);
    ASSERT_EQ(restored.GetEnvelope()->GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(restored.GetEnvelope()->GetPoint(0).Y, 0.25);
}

// The audio side reads the envelope only when the lock is free at once: it never waits
// for the editor, and what it reads is whole. Run under ThreadSanitizer too.
TEST_F(EnvelopeEditing, AudioSideReadsWithoutWaitingWhileTheGuiDrags)
{
    YReadWriteLock lock;
    envelope().SetLock(&lock);
    Add(0.2, 0.2);
    Add(0.5, 0.5);
    Add(0.8, 0.2);
    // The reader gets the same lock that the envelope was given, which is what keeps the two sides
    // apart.
    AudioSideEnvelopeReader audio(envelope(), lock);
    RecordingDrawer drawer(101, 101);
    for (int32_t round = 0; round < 100; ++round)
    {
        // These calls are made without holding the lock, since the layer takes it for its own
        // edits.
        Send(YControlEventType::LeftButtonDown, 50, 50);
        Send(YControlEventType::MouseMove, 50, 10 + round % 80, YModifierKeys::LeftButton);
        Send(YControlEventType::LeftButtonUp, 50, 10 + round % 80);
        Send(YControlEventType::MouseMove, 50, 50);
        layer.Paint(editor.GetGraphView(), drawer);
        // Empties the recorder, so its list of calls does not grow over the hundred rounds.
        drawer.Take();
        // Put the point back where the next press finds it.
        YScopedLock held(lock);
        point(1).Y = 0.5;
    }
    EXPECT_EQ(audio.Stop(), 0);
    EXPECT_GE(changes.Indices.size(), 100u);
    // The lock is local to this test and the envelope belongs to the fixture, which lives longer.
    // It is detached after the reader has stopped, so no pointer to a destroyed lock remains.
    envelope().SetLock(nullptr);
}

TEST_F(EnvelopeEditing, CursorShapesFollowWhatLiesUnderThePointer)
{
    Add(0.2, 0.2, 3);
    Add(0.8, 0.2, 1, YEnvelope::DefaultPointFlags | YEnvelope::Locked);
    struct Case
    {
        int32_t x, y;
        uint8_t keys;
        int32_t shape;
    };
    const Case cases[] = {
        {20, 80, 0, YCursorKind::Move},
        {80, 80, 0, YCursorKind::Arrow},            // a locked point neither moves nor has a bar
        {50, 80, 0, YCursorKind::Hand},             // the free shape's handle halfway
        {50, 40, 0, YCursorKind::Arrow},
        {50, 40, Ctrl, 6},
        {20, 80, YModifierKeys::Alt, -1},
    };
    for (const Case& c : cases)
    {
        // GetCursorShape takes no event, so the keys reach it through the global state.
        YModifierKeys::Set(c.keys);
        EXPECT_EQ(layer.GetCursorShape(editor, c.x, c.y), c.shape) << c.x << "," << c.y;
    }
    YModifierKeys::Set(0);
    envelope().DrawingMode = true;
    EXPECT_EQ(layer.GetCursorShape(editor, 50, 40), 6);
    envelope().DrawingMode = false;
    Send(YControlEventType::LeftButtonDown, 20, 80);
    // During a drag the shape follows the drag and not the place: (0, 0) is far from the point and
    // still gives the move cursor.
    EXPECT_EQ(layer.GetCursorShape(editor, 0, 0), YCursorKind::Move);
    Send(YControlEventType::MouseMove, 22, 80, YModifierKeys::LeftButton | Shift);
    EXPECT_EQ(layer.GetCursorShape(editor, 0, 0), YCursorKind::Hidden); // the pointer is held
}

TEST_F(EnvelopeEditing, FreehandStrokeLeavesOnePointPerMoveOnAStraightLine)
{
    Add(0.255, 0.9); // a free point in the stroke's way
    EXPECT_EQ(Send(YControlEventType::MiddleButtonDown, 10, 50), 1);
    for (int32_t x : {20, 30})
        EXPECT_EQ(Send(YControlEventType::MouseMove, x, 50, YModifierKeys::MiddleButton), 1);
    // The stroke passes 0.1, 0.2 and 0.3 at one height. The point in its way at 0.255 is gone, and
    // none stays at 0.2, where it would lie on the straight line between the other two.
    ASSERT_EQ(envelope().GetPointCount(), 2);
    EXPECT_NEAR(point(0).X, 0.1, 1e-12);
    EXPECT_NEAR(point(1).X, 0.3, 1e-12);
    EXPECT_NEAR(point(1).Y, 0.5, 1e-12);
    // A stroke leaves no open drag in the pointer state; what keeps it going is the button
    // reported with each move.
    EXPECT_EQ(layer.GetPointerState(0).Index, -1);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 40, 50), 0); // no button: no stroke
    EXPECT_EQ(envelope().GetPointCount(), 2);
}

// A move without a drag goes on with the stroke its buttons ask for: the left button
// draws with Ctrl or in the drawing mode, the right one erases with Ctrl.
TEST_F(EnvelopeEditing, MovesGoOnWithTheStrokeTheirButtonsAskFor)
{
    const uint8_t left = YModifierKeys::LeftButton, right = YModifierKeys::RightButton;
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 10, 50, Ctrl), 1);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 30, 50, left | Ctrl), 1);
    ASSERT_EQ(envelope().GetPointCount(), 2);
    EXPECT_NEAR(point(1).X, 0.3, 1e-12);
    EXPECT_NEAR(point(1).Y, 0.5, 1e-12);
    Send(YControlEventType::LeftButtonUp, 30, 50);

    envelope().DrawingMode = true;
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, 40, 70), 1);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 60, 70, left), 1);
    // Switched off before the moves further down, so that a left button without Ctrl no longer
    // draws.
    envelope().DrawingMode = false;
    ASSERT_EQ(envelope().GetPointCount(), 4);
    EXPECT_NEAR(point(3).X, 0.6, 1e-12);
    EXPECT_NEAR(point(3).Y, 0.3, 1e-12);
    Send(YControlEventType::LeftButtonUp, 60, 70);
    // Without Ctrl the buttons leave the points alone.
    EXPECT_EQ(Send(YControlEventType::MouseMove, 70, 70, left), 0);
    EXPECT_EQ(Send(YControlEventType::MouseMove, 70, 70, right), 0);
    EXPECT_EQ(envelope().GetPointCount(), 4);

    EXPECT_EQ(Send(YControlEventType::RightButtonDown, 5, 50, Ctrl), 1);
    // One move from column 5 to 35 erases the points at 10 and 30 that it jumps over, not just
    // those near its end. The points at 0.4 and 0.6 stay.
    EXPECT_EQ(Send(YControlEventType::MouseMove, 35, 50, right | Ctrl), 1);
    ASSERT_EQ(envelope().GetPointCount(), 2);
    EXPECT_NEAR(point(0).X, 0.4, 1e-12);
}

TEST(YEnvelopeGraphThumbnail, OneSampleAColumnInsideTheMargin)
{
    YEnvelope shown;
    shown.MinY = -1.0;
    shown.AddPoint(YEnvelope::Point(0.0, -1.0, 0.0));
    shown.AddPoint(YEnvelope::Point(1.0, 1.0, 0.0));
    shown.GetPoint(0).Type = 0; // "Mode 1" with curvature 0: a straight line
    RecordingDrawer drawer(12, 22);
    YEnvelopeGraph::PaintEnvelopeCurve(shown, drawer, YBlendMode::Overlay);
    const std::vector<std::string> calls = drawer.Take();
    // A margin of one pixel on either side leaves 10 of the 12 columns, so there are ten samples
    // and the closing call.
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls.front(), "LineToF 1,20 13");
    EXPECT_EQ(calls[5], "LineToF 6,10 13");
    EXPECT_EQ(calls.back(), "EndLineToF");
    // Two columns are used up by the margin, so nothing is drawn, however high the picture is.
    RecordingDrawer tiny(2, 40);
    YEnvelopeGraph::PaintEnvelopeCurve(shown, tiny, YBlendMode::Overlay);
    EXPECT_TRUE(tiny.Take().empty());
}

// Without a window system the right release still answers the event and changes nothing;
// with Ctrl it is only a release.
TEST_F(EnvelopeEditing, RightReleaseWithoutWindowsChangesNothing)
{
    Add(0.2, 0.2);
    Add(0.5, 0.5);
    // The release falls on the second point, at column 50 and row 50. It answers 1 although the
    // envelope stays as it was.
    EXPECT_EQ(Send(YControlEventType::RightButtonUp, 50, 50), 1);
    EXPECT_EQ(Send(YControlEventType::RightButtonUp, 50, 50, Ctrl), 0);
    EXPECT_EQ(envelope().GetPointCount(), 2);
    EXPECT_TRUE(changes.Indices.empty());
}
