#pragma once

#include "core/YCriticalSection.h"
#include "core/YString.h"
#include "data/YEnvelope.h"
#include "data/YEnvelopeSegments.h"
#include "dsp/YGraphLayer.h"
#include "dsp/YGraphScale.h"
#include "graphics/YBlendMode.h"
#include "graphics/YGeometry.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class YGraphEditor;
class YLock;

// What presets and menu operations need of whoever holds an edited envelope.
class YEnvelopeOwner
{
public:
    virtual YEnvelope* GetEnvelope() = 0;
    // The envelope's lock (shared to read, exclusive to edit), or null.
    virtual YLock* GetEnvelopeLock() = 0;
    // Advances the envelope's change counter and runs its change event at once.
    virtual void NotifyEnvelopeChanged() = 0;

protected:
    ~YEnvelopeOwner() = default;
};

// The graph layer that shows and edits one envelope: one of its own (the default) or
// one that belongs to someone else. It keeps the mapping between pixels and envelope
// values of the last view, finds points under the pointer, gives the read-out text of a
// point, tells the envelope's subscribers about edits and edits the envelope from the
// pointer, the wheel and the keyboard (one drag state per pointer: the mouse and 15
// touch contacts).
class YEnvelopeGraph : public YGraphLayer, public YEnvelopeOwner
{
public:
    // The read-out of a point (x, y) for display.
    using PointTextFunction = YString (*)(double x, double y);
    enum Option : uint8_t
    {
        OwnsEnvelope = 0x01,
        NotifyEachPoint = 0x04, // edits are announced point by point while dragging
        FillArea = 0x10         // the area under the curve is filled
    };
    // What the mapping reads of the editor: the plot rectangle in pixels and the visible
    // part of each axis as fractions 0..1.
    struct View
    {
        double Left = 0, Top = 0, Right = 1, Bottom = 1;
        double MinX = 0, MaxX = 1, MinY = 0, MaxY = 1;
    };
    struct Range
    {
        double X0 = 0, Y0 = 0, X1 = 1, Y1 = 1;
    };
    // What a pointer drags.
    enum DragMode : int32_t
    {
        RubberBand,
        MovePoint,
        MoveMarkedPoints,
        Curvature,
        MoveSegment,
        SmoothingLeft,
        SmoothingRight
    };
    struct PointerState
    {
        int32_t Index = -1; // the point or segment dragged, -1 at rest
        int32_t Mode = MovePoint;
        bool ChangePending = false; // the change event is owed at the release
        YPoint Last{0, 0};          // control coordinates of the last event
        bool CursorHeld = false;    // the pointer is put back to Last after every move
    };
    static constexpr int32_t PointerCount = 16;
    struct Position
    {
        double X = 0, Y = 0;
    };
    struct Span
    {
        double Left = 0, Right = 0;
    };

    // With an envelope of its own (ranges 0..1, no points).
    YEnvelopeGraph();
    ~YEnvelopeGraph() override;

    // Replaces the envelope by a new default one that the layer owns.
    void CreateOwnEnvelope();
    // Edits the given envelope from now on, owning it when owned is set; an envelope the
    // layer does not own must outlive it.
    void SetEnvelope(YEnvelope* edited, bool owned);
    bool HasOption(uint8_t option) const { return (options & option) != 0; }
    void SetOption(uint8_t option, bool on) { options = on ? uint8_t(options | option) : uint8_t(options & ~option); }

    // The read-out installed by the owner (null: the editor's coordinate text serves).
    void SetPointText(PointTextFunction function) { pointText = function; }
    PointTextFunction GetPointText() const { return pointText; }
    // The read-out of the point at the index; empty without a read-out or such a point.
    YString GetPointReadout(int32_t index) const;

    using YGraphLayer::OnViewChanged;
    // The envelope's value range.
    Range GetValueRange() const { return {envelope->MinX, envelope->MinY, envelope->MaxX, envelope->MaxY}; }
    // The same for the editor, which takes it as its axes when the graph is its first layer.
    void GetValueRange(double& xMin, double& xMax, double& yMin, double& yMax) override
    {
        const Range range = GetValueRange();
        xMin = range.X0;
        xMax = range.X1;
        yMin = range.Y0;
        yMax = range.Y1;
    }
    // The part of the value range that the view shows (all of an axis the layer does not
    // let follow the view).
    Range GetVisibleRange(const View& view) const;
    // Takes the mapping of a new view: the visible part of the envelope fills the plot.
    void OnViewChanged(const View& view);
    // The mapping of the editor's plot and view, then its unit scales.
    void OnViewChanged(YGraphLayerOwner& editor) override;
    // The envelope's grid units of 3 to 100 become the editor's layer scale of that axis
    // (labels 1 to the count); other counts clear it.
    void InstallScales(YGraphEditor& editor);
    double XToPixel(double x) const { return (x + shiftX) * pixelsPerUnitX + originX; }
    double YToPixel(double y) const { return (y + shiftY) * pixelsPerUnitY + originY; }
    // The envelope value at a pixel; with an editor, snapped to its grid (the value taken
    // to 0..1 over the envelope's range, snapped, and back).
    double PixelToX(double px, YGraphEditor* snapTo = nullptr) const;
    double PixelToY(double py, YGraphEditor* snapTo = nullptr) const;

    // The first point within 6 pixels times the GUI zoom on both axes (twice that for a
    // touch pointer), or -1. Takes the envelope's lock shared.
    int32_t HitTestPoint(double px, double py, bool touch, double zoom = 1.0) const;
    // The curvature handle of the segment that starts at the point (envelope units); the
    // caller holds the lock, the second takes it shared.
    Position GetCurvatureHandle(int32_t index) const;
    Position GetCurvatureHandleLocked(int32_t index) const;
    // The smoothing region of a point and its two smoothing handles (x values); both
    // need two or more points.
    Span GetSmoothingRegion(int32_t index) const;
    Span GetSmoothingHandles(int32_t index) const;
    // The segment (its left point) whose curvature handle lies within 4 pixels, the
    // segment whose curve passes within 2 pixels, and the point whose smoothing bar is
    // hit (leftSide: the pointer is left of the point); -1 for none. Radii scale like
    // those of HitTestPoint; each takes the lock shared.
    int32_t HitTestCurvatureHandle(double px, double py, bool touch, double zoom = 1.0) const;
    int32_t HitTestSegment(double px, double py, bool touch, double zoom = 1.0) const;
    int32_t HitTestSmoothingHandle(double px, double py, bool touch, bool& leftSide, double zoom = 1.0) const;
    // The marked points, or every point when none is marked, in envelope order.
    void CollectSelection(std::vector<int32_t>& selection) const;

    // Announcements of edits: the change counter advances and the change event runs at
    // once, for every point (index -1) or for one.
    void NotifyAllChanged() { Notify(-1); }
    void NotifyPointChanged(int32_t index) { Notify(index); }
    // After every step of a drag: announced at once (the dragged point, both points of a
    // segment, or every marked point), or, without NotifyEachPoint, owed to the release.
    void NotifyDragChange(PointerState& state);
    const PointerState& GetPointerState(int32_t pointer) const { return pointers[pointer]; }
    // The pointer at rest again (its drag, if any, ends without a release).
    void ResetPointer(int32_t pointer) { pointers[pointer] = PointerState(); }
    const Range& GetSelectionRect() const { return selectionRect; }

    // --- Editing by pointer and keys (the editor forwards its events) ---
    int32_t ProcessEvent(YGraphLayerOwner& owner, YControlEvent& event) override;
    // The help section of the editing gestures; nothing unless the layer is editable.
    void StoreHelpInfo(YDataNode& node) override;
    int32_t GetCursorShape(YGraphLayerOwner& owner, int32_t x, int32_t y) override;
    // Inserts a point at the pixel (on the curve with onCurve when the pointer is on it
    // and y does not snap) and makes the pointer drag it; direction < 0 or > 0 drops the
    // neighbour on that side when it lies on the straight line through the new point.
    void InsertPointAt(YGraphEditor& editor, int32_t pointer, int32_t x, int32_t y, int32_t direction, bool onCurve);
    // Removes the free point under the pixel; false when none was removed.
    bool RemovePointAt(YGraphEditor& editor, int32_t pointer, int32_t x, int32_t y);
    // Runs the envelope menu over the editor for the points (indices, refilled by the
    // menu's tools), opened at the position (control coordinates).
    void OpenMenu(YGraphEditor& editor, YPoint position, std::vector<int32_t>& selection, bool insertAllowed);
    // The help export hands it the menu as built for the current selection (not while
    // only windows are exported).
    void ExportSubWindows(YGraphLayerOwner& editor, YHelpExporter& exporter) override;
    // One step of a freehand stroke from column lastX to x.
    void DrawPointsTo(YGraphEditor& editor, int32_t pointer, int32_t x, int32_t y, int32_t lastX);
    void ErasePointsTo(YGraphEditor& editor, int32_t pointer, int32_t x, int32_t y, int32_t lastX);

    // --- Painting ---
    // Fill, curve, rubber band, smoothing bars, points and curvature handles from a
    // snapshot of the envelope, then the info text of the dragged or hovered point.
    void Paint(const YGraphView& view, YDrawer& drawer) override;
    // The read-out of a point: the installed one, else the editor's coordinates text of
    // the point's pixel position.
    YString PointText(const YGraphEditor& editor, const YEnvelope::Point& point) const;

    // An axis value text of times whose axis runs quartically: the value's fraction t of
    // the editor's left axis range [a, b] (held to 0..1) stands for a + t^4 (b - a)
    // seconds, given in milliseconds.
    static YString QuarticTimeText(const YGraphEditor& editor, double value);

    // The thumbnail curve of an envelope over the whole drawer (one sample a column inside
    // a one-pixel margin) in its standard colour 1; nothing on a drawer below 3 x 3.
    static void PaintEnvelopeCurve(YEnvelope& shown, YDrawer& drawer, YBlendMode mode);

    // --- Presets and state ---
    bool IsPresetable() override { return true; }
    // Stored presets are packed: the lists hand over the settings, which hold the curve.
    bool NeedsPresetSettings() override { return true; }
    // The preset's name (as the base gives it) with a picture of its curve: 48 x 48 pixels
    // at the list's GUI zoom, the curve loaded into this envelope's ranges. Without a list
    // control (no style to draw with) only the name.
    bool GetPresetName(YDataNode& preset, YItemContentRef& content, YControl* list) override;
    // The base names the preset; then the envelope and its ranges ("minx" .. "maxy").
    bool SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                      const YString& proposedName) override;
    // Loads under the exclusive lock, then announces the change.
    bool LoadPreset(YDataNode& settings, YControl* parent) override;
    bool StoreState(YDataNode& node) override;
    void LoadState(YDataNode& node) override;

    YEnvelope* GetEnvelope() override { return envelope; }
    YLock* GetEnvelopeLock() override { return envelope ? envelope->GetLock() : nullptr; }
    void NotifyEnvelopeChanged() override { NotifyAllChanged(); }

    // Deleting stops at the first count, inserting at the second.
    int32_t MinPointCount = 0;
    int32_t MaxPointCount = std::numeric_limits<int32_t>::max();
    // The steps the menu's step sequencer rebuilds the envelope from: their count (negative
    // before the first use) and values; kept from one opening of the menu to the next.
    static constexpr int32_t MaxStepCount = 32;
    int32_t StepCount = -1;
    double StepValues[MaxStepCount] = {};

private:
    void Notify(int32_t index);
    void ReleaseEnvelope();
    void Store(YDataNode& node, bool saving);
    void PaintPresetPicture(YDataNode& preset, YItemContentRef& content, YControl& list);
    bool HasCurvatureHandle(int32_t index) const;
    // The handle geometry of a point of the given envelope (the live one or a snapshot);
    // handles on the curve read the segments, which the caller compiled from it.
    Position CurvatureHandleOf(const YEnvelope& shown, int32_t index) const;
    static Span SmoothingRegionOf(const YEnvelope& shown, int32_t index);
    static Span SmoothingHandlesOf(const YEnvelope& shown, int32_t index);
    // The pixel distance that hit tests allow at the zoom, doubled for touch.
    static double Radius(double pixels, bool touch, double zoom) { return pixels * zoom * (touch ? 2.0 : 1.0); }
    void ResetPointers();
    void DragStep(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys);
    void MovePoints(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys);
    void DragCurvature(PointerState& state, YPoint at, uint8_t keys);
    void DragSegment(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys);
    void DragSmoothing(PointerState& state, YPoint at);
    // A left press inside starts a freehand stroke (Ctrl or the drawing mode) or a drag.
    int32_t PressLeftButton(YGraphEditor& editor, int32_t pointer, YPoint at, uint8_t keys, bool inside);
    // A right press with Ctrl starts erasing.
    int32_t PressRightButton(YGraphEditor& editor, int32_t pointer, YPoint at, uint8_t keys);
    void PressLeft(YGraphEditor& editor, PointerState& state, YPoint at, uint8_t keys, bool touch);
    // Ends a drag, selecting the points inside a rubber band.
    int32_t ReleaseLeft(YGraphEditor& editor, PointerState& state, uint8_t keys);
    // A step of the pointer's drag or stroke; a held cursor is put back where it was.
    int32_t MovePointer(YGraphEditor& editor, int32_t pointer, YPoint at, uint8_t keys);
    // Draws on while the middle button, or the left one with Ctrl or in the drawing mode, is
    // down, and erases on while the right one with Ctrl is; false for neither.
    bool ContinueStroke(YGraphEditor& editor, int32_t pointer, YPoint at, uint8_t keys);
    void FinishRubberBand(uint8_t keys);
    int32_t Release(PointerState& state, bool dragEnded);
    // The menu for the points under the pointer, or for the selection.
    int32_t ReleaseRight(YGraphEditor& editor, YPoint at, bool touch);
    int32_t DoubleClick(YGraphEditor& editor, int32_t pointer, YPoint at, bool touch);
    int32_t Wheel(YGraphEditor& editor, YPoint at, int32_t delta, bool touch);
    int32_t KeyReleased(YGraphEditor& editor, uint32_t key, uint8_t keys);
    // The columns that a freehand step from lastX to x covers.
    void PaintCurve(YDrawer& drawer, const YEnvelope& snapshot, int32_t left, int32_t right, int32_t plotRight,
                    YColor colour);
    void PaintPoints(YDrawer& drawer, YEnvelope& snapshot, double zoom, YColor line, const Range& band);
    void PaintInfoText(YGraphEditor& editor);
    void StrokeColumns(YGraphEditor& editor, int32_t x, int32_t lastX, bool erasing, int32_t& first,
                       int32_t& last) const;

    YEnvelope* envelope = nullptr;
    PointTextFunction pointText = nullptr;
    uint8_t options = 0x3E;
    PointerState pointers[PointerCount];
    Range selectionRect{0, 0, 0, 0};
    mutable YEnvelopeSegments segments;
    YCriticalSection unitScaleLock;
    YGraphScale unitScaleX, unitScaleY;
    std::vector<float> samples;  // one curve value per visible column of the last paint
    YPointArray fillPoints;      // the outline of the filled area
    double shiftX = 0, pixelsPerUnitX = 1, unitsPerPixelX = 1, originX = 0;
    double shiftY = 0, pixelsPerUnitY = -1, unitsPerPixelY = -1, originY = 0;
};
