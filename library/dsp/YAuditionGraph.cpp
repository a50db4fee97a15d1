#include "dsp/YAuditionGraph.h"

#include "core/YNumberTexts.h"
#include "dsp/YBandEqualizer.h"
#include "dsp/YGraphLayerOwner.h"

#include <algorithm>
#include <cmath>

namespace
{
// The view fraction of a pixel between two edges; a plot of no extent gives the start.
double Fraction(double start, double end, double offset, double extent)
{
    const double f = extent != 0.0 ? start + offset * (end - start) / extent : start;
    return std::isnan(f) ? 0.0 : std::clamp(f, 0.0, 1.0);
}
} // namespace

bool YAuditionGraph::Begin(const YGraphView& view, int32_t x, int32_t y, bool shift)
{
    const YRect& plot = view.Plot;
    if (!Equalizer || x < plot.left || x > plot.right || y < plot.top || y > plot.bottom)
        return false;
    if (!Equalizer->autoListenEnabled && !shift)
        return false;
    Equalizer->auditioning = true;
    Follow(view, x, y);
    return true;
}

bool YAuditionGraph::Move(const YGraphView& view, int32_t x, int32_t y)
{
    if (!Equalizer || !Equalizer->auditioning)
        return false;
    Follow(view, x, y);
    return true;
}

bool YAuditionGraph::End()
{
    if (!Equalizer || !Equalizer->auditioning.exchange(false))
        return false;
    // The audio thread brings the bands back with its next update.
    Equalizer->sectionsDirty = true;
    if (GetOwner())
        GetOwner()->InvalidateLayer(this);
    return true;
}

void YAuditionGraph::Follow(const YGraphView& view, int32_t x, int32_t y)
{
    const YRect& plot = view.Plot;
    const double xn = Fraction(view.StartX, view.EndX, double(x) - plot.left, double(plot.right) - plot.left);
    Equalizer->auditionFrequency = 20.0 * std::pow(1000.0, xn);
    Equalizer->auditionWidth = Fraction(view.StartY, view.EndY, double(plot.bottom) - y, double(plot.bottom) - plot.top);
    Equalizer->sectionsDirty = true;
    if (GetOwner())
        GetOwner()->InvalidateLayer(this);
}

int32_t YAuditionGraph::ProcessEvent(YGraphLayerOwner& owner, YControlEvent& event)
{
    YGraphPointerEvent pointer;
    if (!owner.ReadPointerEvent(event, pointer))
        return 0;
    const YGraphView view = owner.GetGraphView();
    switch (pointer.Type)
    {
    case YGraphPointerEvent::LeftButtonDown:
        return Begin(view, pointer.X, pointer.Y, (pointer.Keys & YGraphPointerEvent::ShiftKey) != 0) ? 1 : 0;
    case YGraphPointerEvent::MouseMove:
        return Move(view, pointer.X, pointer.Y) ? 1 : 0;
    case YGraphPointerEvent::LeftButtonUp:
        return End() ? 1 : 0;
    case YGraphPointerEvent::FocusLost:
        // A drag whose release goes elsewhere must not leave the band-pass playing.
        End();
        return 0;
    default:
        return 0;
    }
}

void YAuditionGraph::Paint(const YGraphView& /*view*/, YDrawer& /*drawer*/)
{
    if (!Equalizer)
        return;
    YBandGraph& bands = Equalizer->BandGraph;
    bands.PointFlags = Equalizer->autoListenEnabled ? uint8_t(bands.PointFlags & ~YBandGraph::RubberBandSelection)
                                                    : uint8_t(bands.PointFlags | YBandGraph::RubberBandSelection);
    if (Equalizer->auditioning && GetOwner())
    {
        const double hertz = Equalizer->auditionFrequency;
        YString text = FormatFrequency(hertz);
        text.Append(u'\n');
        text.Append(FormatNoteWithCents(hertz).View());
        GetOwner()->SetInfoText(text, YColor(0u));
    }
}
