#pragma once

#include "core/YString.h"
#include "dsp/YGraphMapping.h"
#include "graphics/YColor.h"

class YGraphLayer;
struct YControlEvent;

// A pointer or focus event as layers below the window system read it: the kind (the
// numbers of the control events), the position relative to the editor and the key state.
struct YGraphPointerEvent
{
    enum Kind : int32_t
    {
        LeftButtonDown = 0,
        LeftButtonUp = 3,
        MouseMove = 9,
        FocusLost = 17
    };
    static constexpr uint8_t ShiftKey = 0x40;

    int32_t Type = -1;
    int32_t X = 0, Y = 0;
    uint8_t Keys = 0;
};

// What graph layers need of the graph editor that lists and paints them: taking a layer
// in (without owning it) and letting it go, the plot and view their mappings read, and the
// services layers call while painting or editing. The graph editor implements it.
class YGraphLayerOwner
{
public:
    virtual ~YGraphLayerOwner() = default;

    virtual void AddGraph(YGraphLayer* layer) = 0;
    // Takes the layer off the list; when the layer's owner is this editor, its overlay is
    // deleted and its links cleared. Layers call it from their destructor.
    virtual void RemoveGraph(YGraphLayer* /*layer*/) {}
    virtual YGraphView GetGraphView() const { return YGraphView{}; }
    // The text next to the mouse (or at the info position) after the layers painted.
    virtual void SetInfoText(const YString& /*text*/, YColor /*colour*/) {}
    virtual void InvalidateLayer(YGraphLayer* /*layer*/) {}
    // The event as a pointer event of the editor; false when the owner cannot read it.
    virtual bool ReadPointerEvent(const YControlEvent& /*event*/, YGraphPointerEvent& /*pointer*/) const
    {
        return false;
    }
    virtual double SnapToGridX(double x) { return x; }
    virtual double SnapToGridY(double y) { return y; }
};
