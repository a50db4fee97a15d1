/*
 * Converts between envelope values and pixels, finds what lies under the pointer, and handles the
 * envelope's ownership, storage and change announcements. OnViewChanged saves a shift, a scale and
 * an origin for each axis; the pixel conversions read them, and the hit tests go through those, so
 * results fit the last view passed in. Tests that need the curve first rebuild the segments from
 * the envelope under its shared lock. Announcements go through Notify, which callers here reach
 * only after releasing the lock they took.
 */
#include "editors/YEnvelopeGraph.h"

#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "editors/YGraphEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
// The visible start and width of an axis whose values run from low to high.
void VisibleAxis(double low, double high, bool follows, double viewMin, double viewMax, double& start,
                 double& width)
{
    const double span = high - low;
    start = follows ? low + viewMin * span : low;
    // The visible end less the start. For an axis from -1 to 1 viewed from 0.25 to 0.75, start is
    // -0.5 and width is 0.75 * 2 - 1 + 0.5 = 1, so -0.5 to 0.5 shows. An axis that does not follow
    // gives its full span, here 2.
    width = (follows ? viewMax : 1.0) * span + low - start;
}
}

YEnvelopeGraph::YEnvelopeGraph()
{
    unitScaleX.SetIntegerRange(0, 10, 1);
    unitScaleY.SetIntegerRange(0, 10, 1);
    // The initial options leave OwnsEnvelope clear and the pointer is null, so the release inside
    // this call has nothing to delete.
    CreateOwnEnvelope();
    segments.Build(*envelope, true, true);
}

YEnvelopeGraph::~YEnvelopeGraph()
{
    ReleaseEnvelope();
}

// Leaves the OwnsEnvelope option as it was. A caller that goes on using the layer must set both a
// new envelope and that option, or a later release would act on the old ownership.
void YEnvelopeGraph::ReleaseEnvelope()
{
    if (HasOption(OwnsEnvelope))
        delete envelope;
    envelope = nullptr;
}

void YEnvelopeGraph::CreateOwnEnvelope()
{
    // Made before the old one is released, so a failed allocation leaves the layer with its
    // present envelope.
    auto made = std::make_unique<YEnvelope>();
    ReleaseEnvelope();
    envelope = made.release();
    SetOption(OwnsEnvelope, true);
}

void YEnvelopeGraph::SetEnvelope(YEnvelope* edited, bool owned)
{
    if (!edited)
        return CreateOwnEnvelope();
    // Passing the current envelope again keeps it alive and changes only who owns it.
    if (edited != envelope)
        ReleaseEnvelope();
    envelope = edited;
    SetOption(OwnsEnvelope, owned);
}

YString YEnvelopeGraph::GetPointReadout(int32_t index) const
{
    if (!pointText || index < 0)
        return YString();
    // The index is checked under the same lock as the read, so the point cannot vanish in between.
    YScopedLock held(envelope->GetLock(), true, false);
    if (index >= envelope->GetPointCount())
        return YString();
    const YEnvelope::Point& point = envelope->GetPoint(index);
    return pointText(point.X, point.Y);
}

YEnvelopeGraph::Range YEnvelopeGraph::GetVisibleRange(const View& view) const
{
    Range visible;
    double width = 0;
    VisibleAxis(envelope->MinX, envelope->MaxX, HasFlag(FollowViewX), view.MinX, view.MaxX, visible.X0, width);
    visible.X1 = visible.X0 + width;
    VisibleAxis(envelope->MinY, envelope->MaxY, HasFlag(FollowViewY), view.MinY, view.MaxY, visible.Y0, width);
    visible.Y1 = visible.Y0 + width;
    return visible;
}

void YEnvelopeGraph::OnViewChanged(const View& view)
{
    double start = 0, width = 0;
    VisibleAxis(envelope->MinX, envelope->MaxX, HasFlag(FollowViewX), view.MinX, view.MaxX, start, width);
    shiftX = -start;
    originX = view.Left;
    // The plot's size and the visible width are both divisors here and below, so none of them may
    // be 0.
    pixelsPerUnitX = (view.Right - view.Left) / width;
    unitsPerPixelX = width / (view.Right - view.Left);
    VisibleAxis(envelope->MinY, envelope->MaxY, HasFlag(FollowViewY), view.MinY, view.MaxY, start, width);
    shiftY = -start;
    originY = view.Bottom;
    // Negative, because pixel rows grow downwards while values grow upwards from the plot's
    // bottom. With top 0, bottom 200 and values 0 to 1 the scale is -200, so 0.25 lands on row
    // 0.25 * -200 + 200 = 150.
    pixelsPerUnitY = (view.Top - view.Bottom) / width;
    unitsPerPixelY = width / (view.Top - view.Bottom);
}

void YEnvelopeGraph::OnViewChanged(YGraphLayerOwner& owner)
{
    const YGraphView graphView = owner.GetGraphView();
    OnViewChanged(View{double(graphView.Plot.left), double(graphView.Plot.top), double(graphView.Plot.right),
                       double(graphView.Plot.bottom), graphView.StartX, graphView.EndX, graphView.StartY,
                       graphView.EndY});
    // The mapping works for any layer owner, but the unit scales need the lock and scale slots of
    // a YGraphEditor.
    if (auto* editor = dynamic_cast<YGraphEditor*>(&owner))
        InstallScales(*editor);
}

void YEnvelopeGraph::InstallScales(YGraphEditor& editor)
{
    if (!editor.ScaleLock)
        editor.ScaleLock = &unitScaleLock;
    // Held while the scales are rebuilt and the slots switched, so a reader that takes the same
    // lock never meets a half-changed scale. The slots point into this layer, which must therefore
    // live as long as the editor uses them.
    YScopedLock held(*editor.ScaleLock);
    const auto install = [](int32_t units, YGraphScale& scale, YLabelScale*& slot) {
        if (units >= 3 && units <= 100)
        {
            scale.SetIntegerRange(1, units, 1);
            slot = &scale;
        }
        else
            slot = nullptr;
    };
    install(envelope->OverrideUnitsX, unitScaleX, editor.LayerScaleX);
    install(envelope->OverrideUnitsY, unitScaleY, editor.LayerScaleY);
}

double YEnvelopeGraph::PixelToX(double px, YGraphEditor* snapTo) const
{
    const double x = (px - originX) * unitsPerPixelX - shiftX;
    if (!snapTo)
        return x;
    const double span = envelope->MaxX - envelope->MinX;
    // The grid works on fractions of the range. In a range from -1 to 1, x = 0.3 is the fraction
    // 0.65; if the grid moves that to 0.75, the result is -1 + 0.75 * 2 = 0.5. The range must not
    // be empty when snapping.
    return envelope->MinX + snapTo->SnapToGridX((x - envelope->MinX) / span) * span;
}

double YEnvelopeGraph::PixelToY(double py, YGraphEditor* snapTo) const
{
    const double y = (py - originY) * unitsPerPixelY - shiftY;
    if (!snapTo)
        return y;
    const double span = envelope->MaxY - envelope->MinY;
    return envelope->MinY + snapTo->SnapToGridY((y - envelope->MinY) / span) * span;
}

int32_t YEnvelopeGraph::HitTestPoint(double px, double py, bool touch, double zoom) const
{
    // A distance for each axis, so the target is a square. A touch at zoom 1.5 allows 6 * 1.5 * 2
    // = 18 pixels each way.
    const double radius = 6.0 * zoom * (touch ? 2.0 : 1.0);
    YScopedLock held(envelope->GetLock(), true, false);
    for (int32_t i = 0; i < envelope->GetPointCount(); ++i)
    {
        const YEnvelope::Point& point = envelope->GetPoint(i);
        // Pixel positions are truncated towards zero before they are compared.
        if (std::fabs(std::trunc(XToPixel(point.X)) - px) <= radius &&
            std::fabs(std::trunc(YToPixel(point.Y)) - py) <= radius)
            return i;
    }
    return -1;
}

bool YEnvelopeGraph::HasCurvatureHandle(int32_t index) const
{
    return (YEnvelopeSegments::GetTypeAttributes(envelope->GetPoint(index).Type) & 3) != 0;
}

YEnvelopeGraph::Position YEnvelopeGraph::GetCurvatureHandle(int32_t index) const
{
    // A handle on the curve is read from the segments, so they must match the envelope as it is
    // now. The index needs a following point.
    segments.Build(*envelope, true, true);
    return CurvatureHandleOf(*envelope, index);
}

YEnvelopeGraph::Position YEnvelopeGraph::CurvatureHandleOf(const YEnvelope& shown, int32_t index) const
{
    const YEnvelope::Point& p = shown.GetPoint(index);
    const YEnvelope::Point& q = shown.GetPoint(index + 1);
    if (YEnvelopeSegments::GetTypeAttributes(p.Type) & 4)
    {
        // Points this close in x form a jump, where one x cannot give the middle of the curve, so
        // the mean of the two heights is taken.
        if (std::fabs(p.X - q.X) < 1e-5)
            return {p.X, 0.5 * (p.Y + q.Y)};
        const double x = 0.5 * (p.X + q.X);
        return {x, segments.ValueAt(x)};
    }
    // Curvature 0 puts the handle midway, -1 on the left point and 1 on the right one. From y 0 to
    // y 1 a curvature of 0.5 gives 0.5 * (0.5 * 0 + 1.5 * 1) = 0.75.
    return {0.5 * ((1 - p.CurvatureX) * p.X + (1 + p.CurvatureX) * q.X),
            0.5 * ((1 - p.Curvature) * p.Y + (1 + p.Curvature) * q.Y)};
}

YEnvelopeGraph::Position YEnvelopeGraph::GetCurvatureHandleLocked(int32_t index) const
{
    YScopedLock held(envelope->GetLock(), true, false);
    return GetCurvatureHandle(index);
}

YEnvelopeGraph::Span YEnvelopeGraph::GetSmoothingRegion(int32_t index) const
{
    return SmoothingRegionOf(*envelope, index);
}

YEnvelopeGraph::Span YEnvelopeGraph::SmoothingRegionOf(const YEnvelope& shown, int32_t index)
{
    const int32_t count = shown.GetPointCount();
    const YEnvelope::Point& point = shown.GetPoint(index);
    const double x = point.X;
    const bool hasPrevious = index > 0, hasNext = index + 1 < count;
    if (point.Flags & YEnvelope::Proportional)
    {
        const double far = YEnvelopeSegments::Far;
        // Half the smaller gap on both sides: with points at 0, 4 and 6 the middle one gets 3 to
        // 5, where the code below would give 2 to 5. A missing neighbour counts as Far, so the
        // other gap decides.
        const double half = std::min(hasPrevious ? (x - shown.GetPoint(index - 1).X) / 2 : far,
                                     hasNext ? (shown.GetPoint(index + 1).X - x) / 2 : far);
        return {x - half, x + half};
    }
    Span region;
    if (hasPrevious)
        region.Left = (shown.GetPoint(index - 1).X + x) / 2;
    if (hasNext)
        region.Right = (x + shown.GetPoint(index + 1).X) / 2;
    // An end point mirrors its only known side: a first point at 0 with the next at 4 has Right =
    // 2 and so Left = -2. The known side must be set first, which is why two points are needed.
    if (!hasPrevious)
        region.Left = 2 * x - region.Right;
    if (!hasNext)
        region.Right = 2 * x - region.Left;
    return region;
}

YEnvelopeGraph::Span YEnvelopeGraph::GetSmoothingHandles(int32_t index) const
{
    return SmoothingHandlesOf(*envelope, index);
}

YEnvelopeGraph::Span YEnvelopeGraph::SmoothingHandlesOf(const YEnvelope& shown, int32_t index)
{
    const Span region = SmoothingRegionOf(shown, index);
    const YEnvelope::Point& point = shown.GetPoint(index);
    const double x = point.X;
    // Each factor scales the way from the point to the region's edge. For a point at 4 with region
    // 2 to 5, factors 0.5 and 1 put the handles at 3 and 5.
    return {x + (region.Left - x) * point.SmoothingLeft, x + (region.Right - x) * point.GetSmoothingRight()};
}

int32_t YEnvelopeGraph::HitTestCurvatureHandle(double px, double py, bool touch, double zoom) const
{
    const double radius = Radius(4.0, touch, zoom);
    YScopedLock held(envelope->GetLock(), true, false);
    // Built once for the whole loop; GetCurvatureHandle would rebuild the segments for each
    // handle.
    segments.Build(*envelope, true, true);
    for (int32_t i = 0; i + 1 < envelope->GetPointCount(); ++i)
    {
        if (!HasCurvatureHandle(i))
            continue;
        const Position handle = CurvatureHandleOf(*envelope, i);
        if (std::fabs(std::trunc(XToPixel(handle.X)) - px) <= radius &&
            std::fabs(std::trunc(YToPixel(handle.Y)) - py) <= radius)
            return i;
    }
    return -1;
}

int32_t YEnvelopeGraph::HitTestSegment(double px, double py, bool touch, double zoom) const
{
    YScopedLock held(envelope->GetLock(), true, false);
    const int32_t count = envelope->GetPointCount();
    if (count < 2)
        return -1;
    const double x = PixelToX(px);
    segments.Build(*envelope, true, true);
    // Measures only the vertical distance in the pointer's column, so a steep curve can miss
    // although it passes close by sideways.
    if (std::fabs(std::trunc(YToPixel(segments.ValueAt(x))) - py) > Radius(2.0, touch, zoom))
        return -1;
    // Before the first point, and at or after the last, there is no segment.
    const int32_t left = envelope->FindSegmentIndex(x);
    return left >= 0 && left < count - 1 ? left : -1;
}

int32_t YEnvelopeGraph::HitTestSmoothingHandle(double px, double py, bool touch, bool& leftSide, double zoom) const
{
    YScopedLock held(envelope->GetLock(), true, false);
    if (envelope->GetPointCount() < 2)
        return -1;
    const double rows = Radius(6.0, touch, zoom), columns = Radius(8.0, touch, zoom);
    for (int32_t i = 0; i < envelope->GetPointCount(); ++i)
    {
        const YEnvelope::Point& point = envelope->GetPoint(i);
        const double column = std::trunc(XToPixel(point.X));
        if (std::fabs(std::trunc(YToPixel(point.Y)) - py) > rows)
            continue;
        const Span handles = GetSmoothingHandles(i);
        const double left = std::trunc(XToPixel(handles.Left)), right = std::trunc(XToPixel(handles.Right));
        // Hit either near the point itself, which keeps a bar of no length reachable, or anywhere
        // between the handles. leftSide is written only on a hit, and the point's own column
        // counts as right.
        if (std::fabs(column - px) <= columns || (px >= std::min(left, right) && px <= std::max(left, right)))
        {
            leftSide = px < column;
            return i;
        }
    }
    return -1;
}

void YEnvelopeGraph::CollectSelection(std::vector<int32_t>& selection) const
{
    selection.clear();
    // One lock covers both passes, so the indices belong to one state of the envelope. They hold
    // only until its points change, as the lock ends with the call.
    YScopedLock held(envelope->GetLock(), true, false);
    const int32_t count = envelope->GetPointCount();
    for (int32_t i = 0; i < count; ++i)
        if (envelope->GetPoint(i).Flags & YEnvelope::Marked)
            selection.push_back(i);
    if (selection.empty())
        for (int32_t i = 0; i < count; ++i)
            selection.push_back(i);
}

void YEnvelopeGraph::NotifyDragChange(PointerState& state)
{
    if (!HasOption(NotifyEachPoint))
    {
        // Only the counter moves now; ChangePending records that the event itself is still owed.
        envelope->AdvanceChangeCounter();
        state.ChangePending = true;
        return;
    }
    if (state.Mode == MoveSegment || envelope->CountMarkedPoints() < 2)
    {
        Notify(state.Index);
        if (state.Mode == MoveSegment)
            Notify(state.Index + 1);
        return;
    }
    std::vector<int32_t> marked;
    {
        YScopedLock held(envelope->GetLock(), true, false);
        for (int32_t i = 0; i < envelope->GetPointCount(); ++i)
            if (envelope->GetPoint(i).Flags & YEnvelope::Marked)
                marked.push_back(i);
    }
    // Runs after the lock is released, so that handlers may lock the envelope. Marked points 1, 3
    // and 4 give three events, and the counter advances three times.
    for (int32_t index : marked)
        Notify(index);
}

// Serves both directions and takes no lock: callers hold it shared to save and exclusive to load.
void YEnvelopeGraph::Store(YDataNode& node, bool saving)
{
    YStoreContext context{uint8_t(saving ? YStoreContext::Saving : 0), &node};
    envelope->Store(context, false);
}

bool YEnvelopeGraph::SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                                  const YString& proposedName)
{
    // Runs before the lock is taken; when it fails, no envelope data is written here.
    if (!YPresetable::SaveAsPreset(preset, index, parent, quiet, proposedName))
        return false;
    YScopedLock held(envelope->GetLock(), true, false);
    Store(preset, true);
    preset.SetAttribute(YHashedString("minx"), YVariant(envelope->MinX));
    preset.SetAttribute(YHashedString("maxx"), YVariant(envelope->MaxX));
    preset.SetAttribute(YHashedString("miny"), YVariant(envelope->MinY));
    preset.SetAttribute(YHashedString("maxy"), YVariant(envelope->MaxY));
    return true;
}

bool YEnvelopeGraph::GetPresetName(YDataNode& preset, YItemContentRef& content, YControl* list)
{
    YPresetable::GetPresetName(preset, content, list);
    if (list)
        PaintPresetPicture(preset, content, *list);
    return true;
}

bool YEnvelopeGraph::LoadPreset(YDataNode& settings, YControl* /*parent*/)
{
    {
        YScopedLock held(envelope->GetLock());
        Store(settings, false);
    }
    // Outside the lock's scope, so that subscribers can take the lock while they react.
    NotifyEnvelopeChanged();
    return true;
}

bool YEnvelopeGraph::StoreState(YDataNode& node)
{
    YScopedLock held(envelope->GetLock(), true, false);
    Store(node, true);
    return true;
}

// Does not call Notify, unlike LoadPreset; a caller whose subscribers must hear of the new state
// has to announce it.
void YEnvelopeGraph::LoadState(YDataNode& node)
{
    YScopedLock held(envelope->GetLock());
    Store(node, false);
}

void YEnvelopeGraph::ResetPointers()
{
    for (PointerState& state : pointers)
        state = PointerState();
}

void YEnvelopeGraph::Notify(int32_t index)
{
    // Advanced before the event runs, so handlers that compare counters already see the new one.
    envelope->AdvanceChangeCounter();
    YEnvelopeEventArgs args;
    args.Envelope = envelope;
    args.PointIndex = index;
    envelope->ChangeEvent.ExecuteImmediately(args);
}
