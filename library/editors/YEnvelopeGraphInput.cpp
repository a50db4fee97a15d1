/*
 * Turns pointer, wheel and key events on the envelope graph into edits of its points. ProcessEvent
 * picks the PointerState of the mouse or touch contact; a press chooses a Mode and an Index, moves
 * feed DragStep or a drawing or erasing stroke, and the release ends the gesture and sends a
 * pending change. An Index of 0 or more means a drag is running, and Last holds the position the
 * next step measures from. Edits are made under the envelope's lock, and change notifications go
 * out after the lock's block has closed. Point indices are looked up again after calls that may
 * reorder or remove points.
 */
#include "editors/YEnvelopeGraph.h"

#include "core/YScopedLock.h"
#include "editors/YEnvelopeGraphMenu.h"
#include "editors/YGraphEditor.h"
#include "gui/YControlEvent.h"
#include "gui/YHelpExporter.h"
#include "window/YModifierKeys.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint8_t Ctrl = YModifierKeys::Ctrl;
constexpr uint8_t Alt = YModifierKeys::Alt;
constexpr uint8_t Shift = YModifierKeys::Shift;
constexpr uint32_t KeyA = 65;
constexpr uint32_t KeyDelete = 46;
// Pointer pixels in the fine mode of point and segment drags move by this part of the
// visible span; curvature moves by its own factors.
constexpr double FineStep = 1e-4;
// The standard cursor numbers the layer answers: "arrow", "link", "pen", "move",
// "arrowud", "arrowlr" and "hollow".
namespace Cursor
{
constexpr int32_t Arrow = YCursorKind::Arrow, Link = YCursorKind::Hand, Pen = 6, Move = YCursorKind::Move,
                  ArrowUpDown = YCursorKind::VerticalResize, ArrowLeftRight = YCursorKind::HorizontalResize,
                  Hollow = YCursorKind::Hidden;
}

// Stricter than IsMovable: a single fixed axis is enough to fail. RemovePointAt and the column
// loops of the strokes test this before they remove a point.
bool IsFree(const YEnvelope::Point& point)
{
    return (point.Flags & (YEnvelope::FixedX | YEnvelope::FixedY | YEnvelope::Locked)) == 0;
}

// One fixed axis still leaves a point movable, so with FixedX alone it can be dragged up and down.
// Both axes fixed, or Locked, rules it out.
bool IsMovable(const YEnvelope::Point& point)
{
    const uint8_t bothFixed = YEnvelope::FixedX | YEnvelope::FixedY;
    return (point.Flags & bothFixed) != bothFixed && !(point.Flags & YEnvelope::Locked);
}

bool IsLocked(const YEnvelope::Point& point)
{
    return (point.Flags & YEnvelope::Locked) != 0;
}

bool IsMarked(const YEnvelope::Point& point)
{
    return (point.Flags & YEnvelope::Marked) != 0;
}

// Compares addresses rather than coordinates, so two points at the same place stay distinct. Gives
// -1 when the address is not in the list, which a caller storing the result in Index turns into
// "no drag".
int32_t IndexOf(YEnvelope& envelope, const YEnvelope::Point* point)
{
    for (int32_t i = 0; i < envelope.GetPointCount(); ++i)
        if (&envelope.GetPoint(i) == point)
            return i;
    return -1;
}

// The pixel distance of (x, y) from the straight line through a and b, measured vertically.
double VerticalDistance(double ax, double ay, double bx, double by, double x, double y)
{
    // With both ends on one x the slope below would divide by zero, so the height difference to
    // the first end is used instead.
    if (std::fabs(bx - ax) < 1e-12)
        return std::fabs(y - ay);
    return std::fabs(ay + (by - ay) * (x - ax) / (bx - ax) - y);
}
} // namespace

// Returns -1 when it has no shape to offer. During a drag the shape follows the drag mode;
// otherwise the hit tests run in the same order as in PressLeft, so the cursor announces what a
// plain press would grab.
int32_t YEnvelopeGraph::GetCursorShape(YGraphLayerOwner& owner, int32_t x, int32_t y)
{
    auto* editor = dynamic_cast<YGraphEditor*>(&owner);
    if (!editor)
        return -1;
    // Only pointer 0, the mouse, decides the cursor; touch contacts have no say in it.
    const PointerState& mouse = pointers[0];
    if (mouse.Index >= 0)
    {
        if (mouse.CursorHeld)
            return Cursor::Hollow;
        // Indexed directly by Mode, so the entries must stay in the order of the drag mode values.
        // A new mode needs an entry here too, or the lookup runs past the end.
        static constexpr int32_t shapes[] = {Cursor::Arrow, Cursor::Move, Cursor::Move,
                                             Cursor::Link,  Cursor::ArrowUpDown,
                                             Cursor::ArrowLeftRight, Cursor::ArrowLeftRight};
        return shapes[mouse.Mode];
    }
    const uint8_t keys = YModifierKeys::Get();
    if (keys & Alt)
        return -1;
    if (envelope->DrawingMode)
        return Cursor::Pen;
    const double zoom = editor->GetScaleFactor();
    // This block only reads the envelope, unlike the editing blocks, which take the lock with its
    // default arguments.
    YScopedLock held(envelope->GetLock(), true, false);
    const int32_t point = HitTestPoint(x, y, false, zoom);
    if (point >= 0 && IsMovable(envelope->GetPoint(point)))
        return Cursor::Move;
    const int32_t handle = HitTestCurvatureHandle(x, y, false, zoom);
    if (handle >= 0 && !IsLocked(envelope->GetPoint(handle)))
        return Cursor::Link;
    bool leftSide = false;
    const int32_t bar = HitTestSmoothingHandle(x, y, false, leftSide, zoom);
    if (bar >= 0 && !IsLocked(envelope->GetPoint(bar)))
        return Cursor::ArrowLeftRight;
    const int32_t segment = HitTestSegment(x, y, false, zoom);
    if (segment >= 0 && !IsLocked(envelope->GetPoint(segment)) && !IsLocked(envelope->GetPoint(segment + 1)))
        return Cursor::ArrowUpDown;
    return (keys & Ctrl) ? Cursor::Pen : Cursor::Arrow;
}

// Returns 1 when the event was used and 0 when it was not. The contact number indexes the pointers
// array, so it is range checked before anything else touches the state.
int32_t YEnvelopeGraph::ProcessEvent(YGraphLayerOwner& owner, YControlEvent& event)
{
    auto* editor = dynamic_cast<YGraphEditor*>(&owner);
    if (!editor || event.TouchContact < 0 || event.TouchContact >= PointerCount)
        return 0;
    const int32_t pointer = event.TouchContact;
    const bool touch = pointer > 0;
    PointerState& state = pointers[pointer];
    // Event positions are relative to the window; taking off the editor's own offset gives the
    // local pixels that the hit tests and PixelToX work with. With the editor at x 40, an event at
    // x 100 becomes 60.
    const YPoint at{event.X - editor->GetWindowX(), event.Y - editor->GetWindowY()};
    const uint8_t keys = event.Modifiers;
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < editor->GetWidth() && at.y < editor->GetHeight();
    switch (event.Type)
    {
    case YControlEventType::LeftButtonDown:
        return PressLeftButton(*editor, pointer, at, keys, inside);
    case YControlEventType::RightButtonDown:
        return PressRightButton(*editor, pointer, at, keys);
    case YControlEventType::MiddleButtonDown:
        state.Last = at;
        // Passing the same x as old and new position starts a stroke of zero length, which covers
        // just the columns around the pointer.
        DrawPointsTo(*editor, pointer, at.x, at.y, at.x);
        return 1;
    case YControlEventType::LeftButtonUp:
        return ReleaseLeft(*editor, state, keys);
    case YControlEventType::MiddleButtonUp:
        return Release(state, false);
    case YControlEventType::RightButtonUp:
        // Ctrl with the right button is the erasing gesture, so its release only ends the stroke
        // and must not open the menu. Shift suppresses the menu as well.
        if (keys & (Ctrl | Shift))
            return Release(state, false);
        return ReleaseRight(*editor, at, touch);
    case YControlEventType::LeftDoubleClick:
        return inside ? DoubleClick(*editor, pointer, at, touch) : 0;
    case YControlEventType::MouseMove:
        return MovePointer(*editor, pointer, at, keys);
    case YControlEventType::MouseWheel:
        // With a modifier held or in drawing mode the wheel is left unused here, so the event
        // stays available to others.
        if ((keys & (Ctrl | Alt | Shift)) || envelope->DrawingMode)
            return 0;
        return Wheel(*editor, at, event.WheelDelta, touch);
    case YControlEventType::KeyUp:
        return KeyReleased(*editor, event.Key, keys);
    case YControlEventType::FocusLost:
        // The button release may never arrive once focus is gone, so the state of running gestures
        // is dropped here. Returning 0 leaves the event open for others.
        ResetPointers();
        editor->Invalidate();
        return 0;
    default:
        return 0;
    }
}

int32_t YEnvelopeGraph::PressLeftButton(YGraphEditor& editor, int32_t pointer, YPoint at, uint8_t keys, bool inside)
{
    PointerState& state = pointers[pointer];
    // Starting from a fresh state drops whatever an earlier gesture left, such as a held cursor.
    // This happens even for a press outside the editor, which then returns 0 without starting a
    // drag.
    state = PointerState();
    state.Last = at;
    if (!inside)
        return 0;
    if ((keys & Ctrl) || envelope->DrawingMode)
        DrawPointsTo(editor, pointer, at.x, at.y, at.x);
    else
        PressLeft(editor, state, at, keys, pointer > 0);
    return 1;
}

int32_t YEnvelopeGraph::PressRightButton(YGraphEditor& editor, int32_t pointer, YPoint at, uint8_t keys)
{
    PointerState& state = pointers[pointer];
    state = PointerState();
    // A plain right press does nothing by itself; the menu opens on release in ReleaseRight.
    if (!(keys & Ctrl))
        return 0;
    state.Last = at;
    ErasePointsTo(editor, pointer, at.x, at.y, at.x);
    return 1;
}

int32_t YEnvelopeGraph::ReleaseLeft(YGraphEditor& editor, PointerState& state, uint8_t keys)
{
    // Read before Index is cleared, because Release needs to know whether a drag was running in
    // order to report the event as used.
    const bool dragEnded = state.Index >= 0;
    if (dragEnded)
    {
        // Clearing Index ends the drag, while Mode keeps its value and still tells whether a
        // rubber band has to be evaluated.
        state.Index = -1;
        if (state.Mode == RubberBand)
        {
            FinishRubberBand(keys);
            editor.Invalidate();
        }
    }
    return Release(state, dragEnded);
}

// A running drag takes precedence over strokes, so the buttons are looked at only when Index is
// negative. Returns 0 for a plain hover, after asking for a redraw.
int32_t YEnvelopeGraph::MovePointer(YGraphEditor& editor, int32_t pointer, YPoint at, uint8_t keys)
{
    PointerState& state = pointers[pointer];
    editor.Invalidate();
    if (state.Index >= 0)
    {
        // Cleared before each step and set again by the drag methods in fine mode, so letting go
        // of the modifier frees the cursor on the next move.
        state.CursorHeld = false;
        DragStep(editor, state, at, keys);
    }
    else if (!ContinueStroke(editor, pointer, at, keys))
        return 0;
    // In fine mode the cursor is put back to Last after each step, so every step measures a small
    // offset from the same spot and the drag is not stopped by the screen edge. The comparison
    // keeps a move that already lies on Last from setting the cursor again.
    if (!state.CursorHeld)
        state.Last = at;
    else if (at.x != state.Last.x || at.y != state.Last.y)
        state.Last = editor.SetCursorPos(state.Last, state.Last, false);
    return 1;
}

// Decides from the button bits in the event whether a stroke goes on. The x of the previous step
// is passed along so that columns skipped by a fast move are covered too. Releasing Ctrl stops a
// left button stroke outside drawing mode, but not one made with the middle button.
bool YEnvelopeGraph::ContinueStroke(YGraphEditor& editor, int32_t pointer, YPoint at, uint8_t keys)
{
    const int32_t lastX = pointers[pointer].Last.x;
    if ((keys & YModifierKeys::MiddleButton) ||
        ((keys & YModifierKeys::LeftButton) && (envelope->DrawingMode || (keys & Ctrl))))
        DrawPointsTo(editor, pointer, at.x, at.y, lastX);
    else if ((keys & YModifierKeys::RightButton) && (keys & Ctrl))
        ErasePointsTo(editor, pointer, at.x, at.y, lastX);
    else
        return false;
    return true;
}

// The first hit wins where targets overlap: point, curvature handle, smoothing handle, then
// segment. A target that is fixed or locked is passed over and the next test runs, and if none
// takes the press a rubber band starts.
void YEnvelopeGraph::PressLeft(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys, bool touch)
{
    const double zoom = editor.GetScaleFactor();
    // Exclusive: the press may unmark points, which the audio side reads.
    YScopedLock held(envelope->GetLock());
    const int32_t point = HitTestPoint(at.x, at.y, touch, zoom);
    if (point >= 0 && IsMovable(envelope->GetPoint(point)))
    {
        state.Index = point;
        // Pressing a marked point moves the group only if at least two points are marked. Pressing
        // an unmarked point drops the selection and moves that point alone.
        if (!IsMarked(envelope->GetPoint(point)) || envelope->CountMarkedPoints() < 2)
        {
            state.Mode = MovePoint;
            envelope->UnmarkAllPoints();
        }
        else
            state.Mode = MoveMarkedPoints;
        return;
    }
    const int32_t handle = HitTestCurvatureHandle(at.x, at.y, touch, zoom);
    if (handle >= 0 && !IsLocked(envelope->GetPoint(handle)))
    {
        state.Index = handle;
        state.Mode = Curvature;
        return;
    }
    bool leftSide = false;
    const int32_t bar = HitTestSmoothingHandle(at.x, at.y, touch, leftSide, zoom);
    if (bar >= 0 && !IsLocked(envelope->GetPoint(bar)))
    {
        state.Index = bar;
        state.Mode = leftSide ? SmoothingLeft : SmoothingRight;
        return;
    }
    const int32_t segment = HitTestSegment(at.x, at.y, touch, zoom);
    // The segment index is that of its left point, so both it and the next point must be unlocked,
    // as dragging the line shifts both.
    if (segment >= 0 && !IsLocked(envelope->GetPoint(segment)) && !IsLocked(envelope->GetPoint(segment + 1)))
    {
        state.Index = segment;
        state.Mode = MoveSegment;
        return;
    }
    // No point is meant by this 0; it only marks the drag as running, since MovePointer and
    // ReleaseLeft test for Index >= 0.
    state.Index = 0;
    state.Mode = RubberBand;
    const double x = PixelToX(at.x), y = PixelToY(at.y);
    // Both corners start at the pointer in envelope coordinates; DragStep then moves only X1 and
    // Y1.
    selectionRect = {x, y, x, y};
    if (!(keys & Shift))
        envelope->UnmarkAllPoints();
    editor.Invalidate();
}

// Marks the points inside the band. With Shift held the earlier marks stay and the new ones are
// added to them.
void YEnvelopeGraph::FinishRubberBand(uint8_t keys)
{
    YScopedLock held(envelope->GetLock());
    if (!(keys & Shift))
        envelope->UnmarkAllPoints();
    // The band may be drawn in any direction, so its corners are put in order first. Dragging from
    // x 0.8 to x 0.3 gives X0 = 0.3 and X1 = 0.8; without the swap no point could pass the test
    // below.
    Range& band = selectionRect;
    if (band.X0 > band.X1)
        std::swap(band.X0, band.X1);
    if (band.Y0 > band.Y1)
        std::swap(band.Y0, band.Y1);
    for (int32_t i = 0; i < envelope->GetPointCount(); ++i)
    {
        YEnvelope::Point& point = envelope->GetPoint(i);
        // The small tolerance keeps points lying exactly on the edge of the band inside it despite
        // rounding.
        if (band.X0 <= point.X + 1e-10 && point.X <= band.X1 + 1e-10 && band.Y0 <= point.Y + 1e-10 &&
            point.Y <= band.Y1 + 1e-10)
            point.Flags |= YEnvelope::Marked;
    }
}

// Builds the list of points the menu acts on: the whole selection if a marked point of several is
// hit, the single point or handle owner otherwise, both ends for a segment, and the selection
// again for empty space. In drawing mode the hit tests are skipped and the selection is used.
int32_t YEnvelopeGraph::ReleaseRight(YGraphEditor& editor, YPoint at, bool touch)
{
    const double zoom = editor.GetScaleFactor();
    std::vector<int32_t> selection;
    bool insertAllowed = true;
    {
        YScopedLock held(envelope->GetLock(), true, false);
        const int32_t point = envelope->DrawingMode ? -1 : HitTestPoint(at.x, at.y, touch, zoom);
        bool leftSide = false;
        int32_t hit = -1;
        if (point >= 0)
        {
            // Only a hit on a point turns insertion off.
            insertAllowed = false;
            if (IsMarked(envelope->GetPoint(point)) && envelope->CountMarkedPoints() > 1)
                CollectSelection(selection);
            else
                selection.push_back(point);
        }
        else if (!envelope->DrawingMode && ((hit = HitTestCurvatureHandle(at.x, at.y, touch, zoom)) >= 0 ||
                                            (hit = HitTestSmoothingHandle(at.x, at.y, touch, leftSide, zoom)) >= 0))
            selection.push_back(hit);
        else if (!envelope->DrawingMode && (hit = HitTestSegment(at.x, at.y, touch, zoom)) >= 0)
            selection = {hit, hit + 1};
        else
            CollectSelection(selection);
    }
    // The indices were gathered inside the block above, so the lock is no longer held while the
    // menu runs.
    OpenMenu(editor, at, selection, insertAllowed);
    return 1;
}

void YEnvelopeGraph::OpenMenu(YGraphEditor& editor, YPoint position, std::vector<int32_t>& selection,
                              bool insertAllowed)
{
    YEnvelopeGraphMenu menu(editor, *this, position, selection, insertAllowed);
    menu.ExecuteMenu();
}

void YEnvelopeGraph::ExportSubWindows(YGraphLayerOwner& owner, YHelpExporter& exporter)
{
    auto* editor = dynamic_cast<YGraphEditor*>(&owner);
    if (!editor || YHelpExporter::ExportMode == 2)
        return;
    std::vector<int32_t> selection;
    CollectSelection(selection);
    // The menu is only constructed and handed to the exporter, not executed, so no user action is
    // needed. The position is a placeholder at the origin.
    YEnvelopeGraphMenu menu(*editor, *this, YPoint{0, 0}, selection, true);
    exporter.ExportWindow(menu, YString());
}

// Reports the release as used if a change was sent or a drag ended. ReleaseLeft has already set
// Index to -1 by the time this runs, so a left button release passes -1 to Notify.
int32_t YEnvelopeGraph::Release(PointerState& state, bool dragEnded)
{
    if (state.ChangePending)
    {
        Notify(state.Index);
        return 1;
    }
    return dragEnded ? 1 : 0;
}

// Runs one step of the drag and then notifies. The rubber band returns early because it changes
// only the selection rectangle and not the envelope; the default case serves both smoothing modes.
void YEnvelopeGraph::DragStep(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys)
{
    switch (state.Mode)
    {
    case RubberBand:
        selectionRect.X1 = PixelToX(at.x);
        selectionRect.Y1 = PixelToY(at.y);
        return;
    case MovePoint:
    case MoveMarkedPoints:
        MovePoints(editor, state, at, keys);
        break;
    case Curvature:
        DragCurvature(state, at, keys);
        break;
    case MoveSegment:
        DragSegment(editor, state, at, keys);
        break;
    default:
        DragSmoothing(state, at);
        break;
    }
    NotifyDragChange(state);
}

// Works out one offset from the dragged point and applies it to that point or to the marked group.
// Each point keeps out of an axis on which it is fixed, and locked points stay put.
void YEnvelopeGraph::MovePoints(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys)
{
    YScopedLock held(envelope->GetLock());
    // The envelope may have changed between two moves, so the index is checked again under the
    // lock before it is used.
    if (state.Index >= envelope->GetPointCount() || !IsMovable(envelope->GetPoint(state.Index)))
        return;
    YEnvelope::Point& dragged = envelope->GetPoint(state.Index);
    const bool alone = state.Mode == MovePoint;
    // With a single point this is false for all others, so the loop below moves nothing and the
    // dragged point is shifted on its own afterwards.
    const auto moves = [&](const YEnvelope::Point& point, uint8_t fixed) {
        if (alone ? &point != &dragged : !IsMarked(point))
            return false;
        return !(point.Flags & (fixed | YEnvelope::Locked));
    };
    double dx = 0, dy = 0;
    if (keys & (Ctrl | Shift))
    {
        state.CursorHeld = true;
        const Range visible = GetVisibleRange(View{0, 0, 1, 1, editor.GetView().MinX, editor.GetView().MaxX,
                                                   editor.GetView().MinY, editor.GetView().MaxY});
        // The offset scales with the visible span: 10 pixels over a span of 1 give 10 * 1e-4 =
        // 0.001. Clamping keeps the dragged point in range, so from 0.9995 with MaxX = 1 it can
        // gain at most 0.0005.
        dx = std::clamp((visible.X1 - visible.X0) * (at.x - state.Last.x) * FineStep, envelope->MinX - dragged.X,
                        envelope->MaxX - dragged.X);
        dy = std::clamp((visible.Y1 - visible.Y0) * (state.Last.y - at.y) * FineStep, envelope->MinY - dragged.Y,
                        envelope->MaxY - dragged.Y);
    }
    else
    {
        // Alt snaps both axes for this move whatever the envelope's own grid settings say. A null
        // editor means no snapping.
        const bool snapAll = (keys & Alt) != 0;
        YGraphEditor* snapX = snapAll || envelope->SnapToGridX ? &editor : nullptr;
        YGraphEditor* snapY = snapAll || envelope->SnapToGridY ? &editor : nullptr;
        const double x = PixelToX(at.x, snapX), y = PixelToY(at.y, snapY);
        if (alone)
        {
            dx = x - dragged.X;
            dy = y - dragged.Y;
        }
        else
        {
            // Limiting the target also limits the shift of the group. With the dragged point at
            // 0.8, the pointer at 1.3 and MaxX = 1, the marked points get an offset of 0.2 rather
            // than 0.5.
            dx = std::clamp(x, envelope->MinX, envelope->MaxX) - dragged.X;
            dy = std::clamp(y, envelope->MinY, envelope->MaxY) - dragged.Y;
        }
    }
    // An axis fixed on the dragged point stops the whole group along that axis, even for points
    // that could move there.
    const bool moveX = !(dragged.Flags & YEnvelope::FixedX), moveY = !(dragged.Flags & YEnvelope::FixedY);
    for (int32_t i = 0; i < envelope->GetPointCount(); ++i)
    {
        YEnvelope::Point& point = envelope->GetPoint(i);
        if (&point == &dragged)
            continue;
        if (moveX && moves(point, YEnvelope::FixedX))
            point.X += dx;
        if (moveY && moves(point, YEnvelope::FixedY))
            point.Y += dy;
    }
    if (moveX && !(dragged.Flags & YEnvelope::Locked))
        dragged.X += dx;
    if (moveY && !(dragged.Flags & YEnvelope::Locked))
        dragged.Y += dy;
    envelope->ClampPoints();
    // Looked up by address after ClampPoints, so the drag follows the same point if its place in
    // the list has changed.
    state.Index = IndexOf(*envelope, &dragged);
}

// Curvature belongs to the left point of the segment, so the last point has none to drag. Bit 1 of
// the shape attributes allows CurvatureX, bit 2 allows Curvature, and bit 4 makes an ordinary drag
// work by pointer offset instead of pointer position.
void YEnvelopeGraph::DragCurvature(PointerState& state, YPoint at, uint8_t keys)
{
    YScopedLock held(envelope->GetLock());
    if (state.Index + 1 >= envelope->GetPointCount())
        return;
    YEnvelope::Point& p = envelope->GetPoint(state.Index);
    const YEnvelope::Point& q = envelope->GetPoint(state.Index + 1);
    const uint8_t shape = YEnvelopeSegments::GetTypeAttributes(p.Type);
    const double dX = state.Last.x - at.x, dY = state.Last.y - at.y;
    const double sign = p.Y >= q.Y ? 1.0 : -1.0;
    if (keys & (Ctrl | Shift))
    {
        state.CursorHeld = true;
        if (shape & 1)
            p.CurvatureX += dX * 5e-4;
        if (shape & 2)
            p.Curvature += sign * dY * 5e-4;
    }
    else if (shape & 4)
    {
        // Steps add up from move to move: 10 pixels change the value by 0.05 here, and by 0.005
        // with the fine factor above.
        if (shape & 1)
            p.CurvatureX += dX * 0.005;
        if (shape & 2)
            p.Curvature += sign * dY * 0.005;
    }
    else
    {
        // A horizontal or vertical segment leaves the curvature of that axis as it is.
        if ((shape & 1) && q.X != p.X)
            p.CurvatureX = 2 * (PixelToX(at.x) - p.X) / (q.X - p.X) - 1;
        // Maps the pointer's place between the two ends to -1..1. With p.Y = 0 and q.Y = 1, a
        // pointer at 0.75 gives 2 * 0.75 - 1 = 0.5, and the middle gives 0.
        if ((shape & 2) && q.Y != p.Y)
            p.Curvature = 2 * (PixelToY(at.y) - p.Y) / (q.Y - p.Y) - 1;
    }
    p.CurvatureX = std::clamp(p.CurvatureX, -1.0, 1.0);
    p.Curvature = std::clamp(p.Curvature, -1.0, 1.0);
    // When the dragged point is one of several marked, the others take over its resulting values
    // instead of being shifted by the same amount. Locked ones keep theirs.
    if (IsMarked(p) && envelope->CountMarkedPoints() > 1)
        for (int32_t i = 0; i < envelope->GetPointCount(); ++i)
        {
            YEnvelope::Point& other = envelope->GetPoint(i);
            if (&other != &p && IsMarked(other) && !IsLocked(other))
            {
                other.CurvatureX = p.CurvatureX;
                other.Curvature = p.Curvature;
            }
        }
}

// Shifts both ends of the segment by one vertical offset; x is never changed here. An end that is
// locked or fixed in y stays, and the line then tilts.
void YEnvelopeGraph::DragSegment(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys)
{
    YScopedLock held(envelope->GetLock());
    if (state.Index + 1 >= envelope->GetPointCount())
        return;
    double d = 0;
    if (keys & Ctrl)
    {
        state.CursorHeld = true;
        const bool follows = HasFlag(FollowViewY);
        // With FollowViewY the step shrinks with the zoom. For an envelope range of 1 and a view
        // from 0.5 to 0.75, 10 pixels move the line by 10 * 1e-4 * 0.25 = 0.00025.
        const double span = (envelope->MaxY - envelope->MinY) *
                            (follows ? editor.GetView().MaxY - editor.GetView().MinY : 1.0);
        d = (state.Last.y - at.y) * FineStep * span;
    }
    else
    {
        // The segments are rebuilt first because the previous step has moved the points. The
        // offset is the gap between pointer and curve at that x: with the curve at 0.4 and the
        // pointer at 0.5 both ends rise by 0.1.
        segments.Build(*envelope, true, true);
        const double x = PixelToX(at.x, envelope->SnapToGridX ? &editor : nullptr);
        d = PixelToY(at.y, envelope->SnapToGridY ? &editor : nullptr) - segments.ValueAt(x);
    }
    for (int32_t i : {state.Index, state.Index + 1})
    {
        YEnvelope::Point& point = envelope->GetPoint(i);
        if (!(point.Flags & (YEnvelope::FixedY | YEnvelope::Locked)))
            point.Y += d;
    }
    envelope->ClampPoints();
}

void YEnvelopeGraph::DragSmoothing(PointerState& state, YPoint at)
{
    YScopedLock held(envelope->GetLock());
    if (state.Index >= envelope->GetPointCount() || envelope->GetPointCount() < 2)
        return;
    YEnvelope::Point& point = envelope->GetPoint(state.Index);
    // The smoothing size is the pointer's share of the way from the point to the region's edge.
    // With the point at 0.5 and the edge at 0.7, a pointer at 0.55 gives 0.25. On the left both
    // differences are negative, so the same formula holds, and a pointer on the wrong side is
    // clamped to 0.
    const Span region = GetSmoothingRegion(state.Index);
    const bool left = state.Mode == SmoothingLeft;
    const double edge = left ? region.Left : region.Right;
    // A region of no width (two points on one x) gives no smoothing rather than NaN.
    const double u = edge != point.X ? std::clamp((PixelToX(at.x) - point.X) / (edge - point.X), 0.0, 1.0) : 0.0;
    // LockSides ties the two sides together, so dragging either handle sets both.
    if (left || (point.Flags & YEnvelope::LockSides))
        point.SmoothingLeft = u;
    if (!left || (point.Flags & YEnvelope::LockSides))
        point.SmoothingRight = u;
    if (IsMarked(point) && envelope->CountMarkedPoints() > 1)
        for (int32_t i = 0; i < envelope->GetPointCount(); ++i)
        {
            YEnvelope::Point& other = envelope->GetPoint(i);
            if (&other != &point && IsMarked(other) && !IsLocked(other))
            {
                other.SmoothingLeft = point.SmoothingLeft;
                other.SmoothingRight = point.SmoothingRight;
            }
        }
}

// Tries removal first, then resetting a handle, and inserts a point if neither applies. A point
// that RemovePointAt refuses, for instance because the minimum count is reached, goes on to the
// later cases.
int32_t YEnvelopeGraph::DoubleClick(YGraphEditor& editor, int32_t pointer, YPoint at, bool touch)
{
    if (RemovePointAt(editor, pointer, at.x, at.y))
    {
        NotifyAllChanged();
        return 1;
    }
    const double zoom = editor.GetScaleFactor();
    int32_t reset = -1;
    {
        YScopedLock held(envelope->GetLock());
        bool leftSide = false;
        const int32_t handle = HitTestCurvatureHandle(at.x, at.y, touch, zoom);
        // The smoothing handle is tested only if no curvature handle was hit, so a locked
        // curvature handle hides a smoothing handle beneath it and the click ends in an insertion.
        const int32_t bar = handle >= 0 ? -1 : HitTestSmoothingHandle(at.x, at.y, touch, leftSide, zoom);
        if (handle >= 0 && !IsLocked(envelope->GetPoint(handle)))
        {
            envelope->GetPoint(handle).CurvatureX = envelope->GetPoint(handle).Curvature = 0;
            reset = handle;
        }
        else if (bar >= 0 && !IsLocked(envelope->GetPoint(bar)))
        {
            envelope->GetPoint(bar).SmoothingLeft = envelope->GetPoint(bar).SmoothingRight = 0;
            reset = bar;
        }
        else
            envelope->UnmarkAllPoints();
    }
    // Both branches run after the lock's block; InsertPointAt takes the lock itself and sends its
    // own notification. It also leaves Index on the new point, so the point can be dragged while
    // the button stays down.
    if (reset >= 0)
    {
        editor.Invalidate();
        NotifyPointChanged(reset);
    }
    else
        InsertPointAt(editor, pointer, at.x, at.y, 0, true);
    return 1;
}

// Changes smoothing only when the pointer is over a smoothing handle; elsewhere it returns 0 and
// leaves the wheel unused.
int32_t YEnvelopeGraph::Wheel(YGraphEditor& editor, YPoint at, int32_t delta, bool touch)
{
    bool leftSide = false;
    const int32_t hit = HitTestSmoothingHandle(at.x, at.y, touch, leftSide, editor.GetScaleFactor());
    if (hit < 0)
        return 0;
    // Whole notches count fully, so 240 gives 2 steps and a change of 0.1. Smaller deltas from
    // fine wheels would divide to 0, so they count as one step in their direction: 30 gives 1 and
    // -30 gives -1.
    const int32_t steps = std::abs(delta) >= 120 ? delta / 120 : (delta > 0) - (delta < 0);
    const double change = steps * 0.05;
    int32_t marked = 0;
    {
        YScopedLock held(envelope->GetLock());
        marked = envelope->CountMarkedPoints();
        // The marked points change together only if the one under the pointer is marked too;
        // otherwise it changes alone and the selection is ignored.
        const bool all = marked > 0 && IsMarked(envelope->GetPoint(hit));
        for (int32_t i = 0; i < envelope->GetPointCount(); ++i)
        {
            YEnvelope::Point& point = envelope->GetPoint(i);
            if (all ? !IsMarked(point) : i != hit)
                continue;
            point.SmoothingLeft = std::clamp(point.SmoothingLeft + change, 0.0, 1.0);
            // With LockSides the right side copies the left one, which also evens out sides that
            // differed before.
            point.SmoothingRight = (point.Flags & YEnvelope::LockSides)
                                       ? point.SmoothingLeft
                                       : std::clamp(point.SmoothingRight + change, 0.0, 1.0);
        }
    }
    // With two or more points marked, -1 is passed instead of a single index.
    NotifyPointChanged(marked < 2 ? hit : -1);
    editor.Invalidate();
    return 1;
}

int32_t YEnvelopeGraph::KeyReleased(YGraphEditor& editor, uint32_t key, uint8_t keys)
{
    if (key == KeyA && (keys & Ctrl))
    {
        // Only marks change here, so a redraw is enough and no change notification is sent.
        YScopedLock held(envelope->GetLock());
        envelope->MarkAllPoints();
    }
    else if (key == KeyDelete)
    {
        {
            YScopedLock held(envelope->GetLock());
            // With nothing marked the key is reported as unused, so it can still serve another
            // purpose.
            if (envelope->CountMarkedPoints() == 0)
                return 0;
            envelope->RemoveMarkedPoints();
        }
        NotifyAllChanged();
    }
    else
        return 0;
    editor.Invalidate();
    return 1;
}

// Inserts a point at the pointer and makes it the dragged one. The sign of direction says on which
// side the stroke came from: negative means the left, positive the right, and 0 skips the
// straightening. Does nothing once MaxPointCount is reached.
void YEnvelopeGraph::InsertPointAt(YGraphEditor& editor, int32_t pointer, int32_t x, int32_t y, int32_t direction,
                                   bool onCurve)
{
    PointerState& state = pointers[pointer];
    {
        YScopedLock held(envelope->GetLock());
        if (envelope->GetPointCount() >= MaxPointCount)
            return;
        const double px = PixelToX(x, envelope->SnapToGridX ? &editor : nullptr);
        // Finds the first point to the right of px. For x values 0, 0.5 and 1 and px = 0.5 this
        // gives 2, so the new point goes after one already at the same x.
        int32_t h = 0;
        while (h < envelope->GetPointCount() && envelope->GetPoint(h).X <= px)
            ++h;
        double py = 0;
        // On a segment the height is read from the curve, so the new point lies on it and not a
        // few pixels off where the click landed. Grid snapping in y takes precedence over this.
        if (onCurve && !envelope->SnapToGridY && HitTestSegment(x, y, pointer > 0, editor.GetScaleFactor()) >= 0)
        {
            segments.Build(*envelope, true, true);
            py = segments.ValueAt(px);
        }
        else
            py = PixelToY(y, envelope->SnapToGridY ? &editor : nullptr);
        YEnvelope::Point made(px, py, 0.0);
        // The left neighbour serves as the model for the flags, or the first point if the new one
        // comes before all others.
        if (envelope->GetPointCount() > 0)
            made.CopyFlags(envelope->GetPoint(h > 0 ? h - 1 : 0));
        const YEnvelope::Point* inserted = &envelope->InsertPoint(h, made);
        envelope->UpdatePoints();
        state.Mode = MovePoint;
        state.Index = IndexOf(*envelope, inserted);
        if (state.Index < 0)
            return;
        // Straightening: a neighbour on the straight line through the new point goes.
        const int32_t index = state.Index;
        const auto pixelOf = [&](int32_t i) {
            const YEnvelope::Point& point = envelope->GetPoint(i);
            return std::pair<double, double>(XToPixel(point.X), YToPixel(point.Y));
        };
        int32_t dropped = -1;
        // The point before the new one is dropped if it adds nothing to the line from the point
        // before that. With pixels (0, 100), (10, 90.3) and a pointer at (20, 80), the line passes
        // 90 at x 10, the gap of 0.3 is below 0.5, and the middle point goes. This keeps straight
        // strokes from filling up with points.
        if (direction < 0 && index >= 2)
        {
            const auto [ax, ay] = pixelOf(index - 2);
            const auto [mx, my] = pixelOf(index - 1);
            if (VerticalDistance(ax, ay, x, y, mx, my) < 0.5)
                dropped = index - 1;
        }
        else if (direction > 0 && index < envelope->GetPointCount() - 2)
        {
            const auto [bx, by] = pixelOf(index + 2);
            const auto [mx, my] = pixelOf(index + 1);
            if (VerticalDistance(x, y, bx, by, mx, my) < 0.5)
                dropped = index + 1;
        }
        if (dropped >= 0)
        {
            envelope->RemovePoint(dropped, false, true);
            // The dragged point keeps its place in the list: the index follows it.
            state.Index = IndexOf(*envelope, inserted);
        }
    }
    editor.Invalidate();
    NotifyDragChange(state);
}

// Returns false if the list is already at its minimum, if no point is hit or if the hit point is
// not free, so DoubleClick can try its other cases.
bool YEnvelopeGraph::RemovePointAt(YGraphEditor& editor, int32_t pointer, int32_t x, int32_t y)
{
    if (envelope->GetPointCount() <= MinPointCount)
        return false;
    bool removed = false;
    {
        YScopedLock held(envelope->GetLock());
        const int32_t hit = HitTestPoint(x, y, pointer > 0, editor.GetScaleFactor());
        if (hit >= 0 && IsFree(envelope->GetPoint(hit)))
        {
            envelope->RemovePoint(hit, false, true);
            envelope->UpdatePoints();
            removed = true;
        }
    }
    if (!removed)
        return false;
    NotifyDragChange(pointers[pointer]);
    editor.Invalidate();
    return true;
}

// Gives the range of pixel columns one stroke step covers. The previous column is left out, so the
// point set by the step before survives, and the range reaches 3 scaled pixels ahead. At scale 1,
// moving from 90 to 100 gives 91 to 103, and moving from 100 to 90 gives 87 to 99.
void YEnvelopeGraph::StrokeColumns(YGraphEditor& editor, int32_t x, int32_t lastX, bool erasing, int32_t& first,
                                   int32_t& last) const
{
    const int32_t reach = int32_t(std::lround(3 * editor.GetScaleFactor()));
    if (lastX < x)
    {
        first = lastX + 1;
        last = x + reach;
    }
    else if (lastX > x)
    {
        first = x - reach;
        last = lastX - 1;
    }
    else
    {
        first = erasing ? x : x - reach;
        last = x + reach;
    }
}

// Clears the free points in the covered columns and puts one new point at the pointer. If the
// range holds points that have to stay, they are moved to the new height instead and none is
// inserted.
void YEnvelopeGraph::DrawPointsTo(YGraphEditor& editor, int32_t pointer, int32_t x, int32_t y, int32_t lastX)
{
    int32_t first = 0, last = 0;
    StrokeColumns(editor, x, lastX, false, first, last);
    bool touched = false;
    {
        YScopedLock held(envelope->GetLock());
        if (envelope->SnapToGridX)
        {
            // With a grid the ends go to the nearest grid positions. The extra column on each side
            // makes up for the truncation, so a point sitting on the grid line still falls within
            // the range.
            first = int32_t(std::trunc(XToPixel(PixelToX(first, &editor)))) - 1;
            last = int32_t(std::trunc(XToPixel(PixelToX(last, &editor)))) + 1;
        }
        const int32_t low = int32_t(std::lround(XToPixel(envelope->MinX)));
        const int32_t high = int32_t(std::lround(XToPixel(envelope->MaxX)));
        // std::clamp needs its lower bound first, so the two pixel limits are put in order here
        // rather than relied on.
        first = std::clamp(first, std::min(low, high), std::max(low, high));
        last = std::clamp(last, std::min(low, high), std::max(low, high));
        const double newY = PixelToY(y, envelope->SnapToGridY ? &editor : nullptr);
        for (int32_t i = 0; i < envelope->GetPointCount();)
        {
            YEnvelope::Point& point = envelope->GetPoint(i);
            const double column = std::trunc(XToPixel(point.X));
            if (column < first || column > last)
            {
                ++i;
                continue;
            }
            // After a removal i stays as it is, because the next point has moved into this place.
            // With grid snapping in x the points are kept and only change height.
            if (IsFree(point) && !envelope->SnapToGridX)
            {
                envelope->RemovePoint(i, false, true);
                continue;
            }
            touched = true;
            if (!(point.Flags & YEnvelope::FixedY))
                point.Y = newY;
            ++i;
        }
        envelope->UpdatePoints();
        envelope->RemoveDuplicatePoints();
    }
    PointerState& state = pointers[pointer];
    // InsertPointAt takes the lock itself, so it is called after the block above. For a stroke to
    // the right lastX - x is negative, which makes it straighten on the left, where the stroke
    // came from.
    if (!touched && envelope->GetPointCount() < MaxPointCount)
    {
        InsertPointAt(editor, pointer, x, y, lastX - x, false);
        // InsertPointAt has marked the new point as dragged. Without this reset the next move
        // would drag that point instead of continuing the stroke.
        state.Index = -1;
    }
    NotifyDragChange(state);
    editor.Invalidate();
}

// Removes the free points in the covered columns and leaves the others untouched. The height plays
// no part, so points far above or below the pointer go as well.
void YEnvelopeGraph::ErasePointsTo(YGraphEditor& editor, int32_t pointer, int32_t x, int32_t /*y*/, int32_t lastX)
{
    int32_t first = 0, last = 0;
    StrokeColumns(editor, x, lastX, true, first, last);
    bool removed = false;
    {
        YScopedLock held(envelope->GetLock());
        for (int32_t i = 0; i < envelope->GetPointCount();)
        {
            const YEnvelope::Point& point = envelope->GetPoint(i);
            const double column = std::trunc(XToPixel(point.X));
            if (column >= first && column <= last && IsFree(point))
            {
                envelope->RemovePoint(i, false, true);
                removed = true;
            }
            else
                ++i;
        }
        envelope->UpdatePoints();
    }
    // Moving over empty columns causes a redraw but no change notification.
    if (removed)
        NotifyDragChange(pointers[pointer]);
    editor.Invalidate();
}
