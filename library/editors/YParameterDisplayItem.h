#pragma once

#include "core/YEvent.h"
#include "dsp/YGraphLayer.h"
#include "graphics/YRect.h"

#include <cstdint>

class YParameterDisplayItem;

struct YParameterDisplayItemEventArgs : YEventArgs
{
    YParameterDisplayItem* Item = nullptr;
};

// One value shown in a graph editor as a straight line across the plot (vertical: the
// value on the x axis; horizontal: on the y axis), optionally with a label box carrying
// the layer's name, and dragged with the mouse to change the value. The value belongs to
// the owner; the layer reads and writes it through a pointer (none: the layer is inert)
// and fires ChangeEvent after every drag step.
class YParameterDisplayItem : public YGraphLayer
{
public:
    static constexpr uint8_t FineDragKey = 0x10; // Ctrl
    static constexpr double FineStep = 2e-4;      // graph units per pixel

    explicit YParameterDisplayItem(bool horizontal = false) : horizontal(horizontal) {}

    void Paint(const YGraphView& view, YDrawer& drawer) override;
    int32_t ProcessEvent(YGraphLayerOwner& editor, YControlEvent& event) override;
    int32_t GetCursorShape(YGraphLayerOwner& editor, int32_t x, int32_t y) override;
    void OnViewChanged(YGraphLayerOwner& editor) override;
    // The graph position of a value and back; the identity here.
    virtual double ValueToGraph(double value) const { return value; }
    virtual double GraphToValue(double graph) const { return graph; }
    // The text shown while dragging: the value with two decimals here.
    virtual YString GetValueText(double value) const;

    // Black on light fills, white on dark ones, with the fill's alpha.
    static YColor LabelTextColor(YColor fill);

    bool IsDragging() const { return dragging; }
    const YRect& GetLabelBox() const { return labelBox; }

    double* Value = nullptr;
    double DragMinimum = 0.0, DragMaximum = 1.0;
    bool ShowValueWhileDragging = false;
    double LabelPosition = 0.0; // 0 at the line's start .. 1 at its end
    uint8_t LabelSide = 0;      // 0 centred on the line, 255 before it, 1 after it
    bool WideLine = false;
    int32_t GrabDistance = 8;
    YEvent<YParameterDisplayItemEventArgs> ChangeEvent;

protected:
    // The line's direction, for members that learn it when they are bound.
    void SetHorizontal(bool on) { horizontal = on; }
    // After a drag step wrote the value, before ChangeEvent runs.
    virtual void OnValueDragged() {}

private:
    const YAxisMapping& Axis() const { return horizontal ? mappingY : mappingX; }
    // The pixel of the line along its axis.
    double LinePixel() const;
    bool Hits(int32_t x, int32_t y) const;
    void PaintLabel(const YGraphView& view, YDrawer& drawer, int32_t line, YColor colour);

    bool horizontal;
    bool dragging = false;
    YRect labelBox{0, 0, -1, -1};
    int32_t lastPointer = 0;
    int32_t grabOffset = 0;
};
