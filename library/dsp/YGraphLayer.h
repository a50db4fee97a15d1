#pragma once

#include "dsp/YGraphMapping.h"
#include "graphics/YColor.h"

#include <cstdint>

class YDrawer;

// A layer of a graph editor: one curve, plot or editable object in the editor's plot.
// Its data: the flags that say whether it takes input, is shown and follows the editor's
// view, the colour it draws with (a standard colour of the drawer, or one of its own),
// its value range and the mapping between those values and the plot's pixels. Events
// come with the graph editor.
class YGraphLayer
{
public:
    enum Flag : uint8_t
    {
        Editable = 0x01,   // takes input (together with Visible)
        Visible = 0x02,    // painted and listed
        WantsOverlay = 0x04,
        PaintLast = 0x08,  // painted after the layers without it
        ShowName = 0x10,   // paints its name as a legend
        FollowViewX = 0x20, // x values map through the editor's horizontal view
        FollowViewY = 0x40  // y values likewise through the vertical view
    };

    YGraphLayer() = default;
    YGraphLayer(const YGraphLayer&) = delete;
    YGraphLayer& operator=(const YGraphLayer&) = delete;
    virtual ~YGraphLayer() = default;

    uint8_t GetFlags() const { return flags; }
    bool HasFlag(uint8_t flag) const { return (flags & flag) != 0; }
    void SetFlag(uint8_t flag, bool on) { flags = on ? uint8_t(flags | flag) : uint8_t(flags & ~flag); }
    bool IsEditable() const { return HasFlag(Editable); }
    void SetEditable(bool on) { SetFlag(Editable, on); }
    // Input reaches the layer only while it is editable and visible.
    bool TakesInput() const { return HasFlag(Editable) && HasFlag(Visible); }
    // The drawer's standard colour number used while no colour of its own is set.
    int32_t GetColorIndex() const { return colorIndex; }
    void SetColorIndex(int32_t index) { colorIndex = index; }
    // A colour of its own, used while its alpha is not 0, and the factor on the alpha.
    YColor GetFixedColor() const { return fixedColor; }
    void SetFixedColor(YColor color) { fixedColor = color; }
    float GetAlphaFactor() const { return alphaFactor; }
    void SetAlphaFactor(float factor) { alphaFactor = factor; }
    // The colour to paint with, given the drawer's standard colour of the colour index:
    // the own colour with its alpha times the factor, scaled by the standard alpha, or the
    // standard colour with its alpha times the factor; never fully transparent.
    YColor GetColor(YColor standard) const;
    // The same with the drawer's standard colour of the colour index.
    YColor GetColor(YDrawer& drawer) const;

    // The values the layer shows (0..1 on both axes unless set).
    void SetValueRange(double minX, double maxX, double minY, double maxY);
    // Recomputes the mapping of both axes from the value range and the editor's view: x
    // from the plot's left edge, y from its bottom edge upwards; an axis follows the zoom
    // while its FollowView flag is set.
    void UpdateMapping(const YGraphView& view);
    const YAxisMapping& GetMappingX() const { return mappingX; }
    const YAxisMapping& GetMappingY() const { return mappingY; }

    // Paints the layer into the editor's plot; the base paints nothing.
    virtual void Paint(const YGraphView& /*view*/, YDrawer& /*drawer*/) {}

protected:
    double minX = 0.0, maxX = 1.0, minY = 0.0, maxY = 1.0;
    YAxisMapping mappingX, mappingY;

private:
    int32_t colorIndex = 1;
    YColor fixedColor{0x00FFFFFFu};
    float alphaFactor = 1.0f;
    uint8_t flags = Editable | Visible | ShowName | FollowViewX | FollowViewY;
};
