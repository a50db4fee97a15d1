#pragma once

#include "core/YString.h"
#include "data/YEnvelope.h"
#include "dsp/YGraphLayer.h"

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
// point and tells the envelope's subscribers about edits. Painting and pointer editing
// come with the graph editor.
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

    using YGraphLayer::GetValueRange;
    using YGraphLayer::OnViewChanged;
    // The envelope's value range.
    Range GetValueRange() const { return {envelope->MinX, envelope->MinY, envelope->MaxX, envelope->MaxY}; }
    // The part of the value range that the view shows (all of an axis the layer does not
    // let follow the view).
    Range GetVisibleRange(const View& view) const;
    // Takes the mapping of a new view: the visible part of the envelope fills the plot.
    void OnViewChanged(const View& view);
    double XToPixel(double x) const { return (x + shiftX) * pixelsPerUnitX + originX; }
    double YToPixel(double y) const { return (y + shiftY) * pixelsPerUnitY + originY; }
    // The envelope value at a pixel; with an editor, snapped to its grid (the value taken
    // to 0..1 over the envelope's range, snapped, and back).
    double PixelToX(double px, YGraphEditor* snapTo = nullptr) const;
    double PixelToY(double py, YGraphEditor* snapTo = nullptr) const;

    // The first point within 6 pixels times the GUI zoom on both axes (twice that for a
    // touch pointer), or -1. Takes the envelope's lock shared.
    int32_t HitTestPoint(double px, double py, bool touch, double zoom = 1.0) const;
    // The marked points, or every point when none is marked, in envelope order.
    void CollectSelection(std::vector<int32_t>& selection) const;

    // Announcements of edits: the change counter advances and the change event runs at
    // once, for every point (index -1) or for one.
    void NotifyAllChanged() { Notify(-1); }
    void NotifyPointChanged(int32_t index) { Notify(index); }

    YEnvelope* GetEnvelope() override { return envelope; }
    YLock* GetEnvelopeLock() override { return envelope ? envelope->GetLock() : nullptr; }
    void NotifyEnvelopeChanged() override { NotifyAllChanged(); }

    // Deleting stops at the first count, inserting at the second.
    int32_t MinPointCount = 0;
    int32_t MaxPointCount = std::numeric_limits<int32_t>::max();

private:
    void Notify(int32_t index);
    void ReleaseEnvelope();

    YEnvelope* envelope = nullptr;
    PointTextFunction pointText = nullptr;
    uint8_t options = 0x3E;
    double shiftX = 0, pixelsPerUnitX = 1, unitsPerPixelX = 1, originX = 0;
    double shiftY = 0, pixelsPerUnitY = -1, unitsPerPixelY = -1, originY = 0;
};
