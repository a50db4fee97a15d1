#include "editors/YEnvelopeGraph.h"

#include "core/YScopedLock.h"
#include "editors/YGraphEditor.h"

#include <cmath>

namespace
{
// The visible start and width of an axis whose values run from low to high.
void VisibleAxis(double low, double high, bool follows, double viewMin, double viewMax, double& start,
                 double& width)
{
    const double span = high - low;
    start = follows ? low + viewMin * span : low;
    width = (follows ? viewMax : 1.0) * span + low - start;
}
}

YEnvelopeGraph::YEnvelopeGraph()
{
    CreateOwnEnvelope();
}

YEnvelopeGraph::~YEnvelopeGraph()
{
    ReleaseEnvelope();
}

void YEnvelopeGraph::ReleaseEnvelope()
{
    if (HasOption(OwnsEnvelope))
        delete envelope;
    envelope = nullptr;
}

void YEnvelopeGraph::CreateOwnEnvelope()
{
    auto made = std::make_unique<YEnvelope>();
    ReleaseEnvelope();
    envelope = made.release();
    SetOption(OwnsEnvelope, true);
}

void YEnvelopeGraph::SetEnvelope(YEnvelope* edited, bool owned)
{
    if (!edited)
        return CreateOwnEnvelope();
    if (edited != envelope)
        ReleaseEnvelope();
    envelope = edited;
    SetOption(OwnsEnvelope, owned);
}

YString YEnvelopeGraph::GetPointReadout(int32_t index) const
{
    if (!pointText || index < 0)
        return YString();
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
    pixelsPerUnitX = (view.Right - view.Left) / width;
    unitsPerPixelX = width / (view.Right - view.Left);
    VisibleAxis(envelope->MinY, envelope->MaxY, HasFlag(FollowViewY), view.MinY, view.MaxY, start, width);
    shiftY = -start;
    originY = view.Bottom;
    pixelsPerUnitY = (view.Top - view.Bottom) / width;
    unitsPerPixelY = width / (view.Top - view.Bottom);
}

double YEnvelopeGraph::PixelToX(double px, YGraphEditor* snapTo) const
{
    const double x = (px - originX) * unitsPerPixelX - shiftX;
    if (!snapTo)
        return x;
    const double span = envelope->MaxX - envelope->MinX;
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

void YEnvelopeGraph::CollectSelection(std::vector<int32_t>& selection) const
{
    selection.clear();
    YScopedLock held(envelope->GetLock(), true, false);
    const int32_t count = envelope->GetPointCount();
    for (int32_t i = 0; i < count; ++i)
        if (envelope->GetPoint(i).Flags & YEnvelope::Marked)
            selection.push_back(i);
    if (selection.empty())
        for (int32_t i = 0; i < count; ++i)
            selection.push_back(i);
}

void YEnvelopeGraph::Notify(int32_t index)
{
    envelope->AdvanceChangeCounter();
    YEnvelopeEventArgs args;
    args.Envelope = envelope;
    args.PointIndex = index;
    envelope->ChangeEvent.ExecuteImmediately(args);
}
