#pragma once

#include "core/YEventSubscriber.h"
#include "core/YString.h"
#include "dsp/YGraphMapping.h"
#include "params/YPresetable.h"
#include "graphics/YColor.h"

#include <cstdint>

class YControl;
class YDataNode;
class YDrawer;
class YGraphLayerOwner;
class YHelpExporter;
struct YControlEvent;

// A layer of a graph editor: one curve, plot or editable object in the editor's plot.
// Its data: the flags that say whether it takes input, is shown and follows the editor's
// view, the colour it draws with (a standard colour of the drawer, or one of its own),
// its value range and the mapping between those values and the plot's pixels. The editor
// forwards painting, input, cursor queries, help, resets and state to it through the
// virtual operations below.
//
// Whoever made a layer deletes it; the editor only lists it. A layer destroyed first
// leaves its editor's list; an editor destroyed first detaches its layers (owner and
// overlay cleared), so neither keeps a dangling link.
class YGraphLayer : public YEventSubscriber, public YPresetable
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
    // Leaves the owner's list (the owner deletes the overlay it made).
    ~YGraphLayer() override;

    // The editor the layer was added to last, and the input overlay it made (none here).
    YGraphLayerOwner* GetOwner() const { return owner; }
    YControl* GetOverlay() const { return overlay; }
    // Called by the editor when it adds the layer, and with nulls when it lets it go.
    void Attach(YGraphLayerOwner* editor, YControl* inputOverlay)
    {
        owner = editor;
        overlay = inputOverlay;
    }
    const YString& GetName() const { return name; }
    void SetName(const YString& text) { name = text; }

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
    // The same with the drawer's standard colour of the colour index; layers may paint
    // in a colour of their own.
    virtual YColor GetColor(YDrawer& drawer) const;

    // The values the layer shows (0..1 on both axes unless set).
    void SetValueRange(double minX, double maxX, double minY, double maxY);
    // Recomputes the mapping of both axes from the value range and the editor's view: x
    // from the plot's left edge, y from its bottom edge upwards; an axis follows the zoom
    // while its FollowView flag is set.
    void UpdateMapping(const YGraphView& view);
    const YAxisMapping& GetMappingX() const { return mappingX; }
    const YAxisMapping& GetMappingY() const { return mappingY; }

    // --- What the editor asks of its layers (the base answers with the defaults) ---
    // Whether the layer's owner offers presets of it (YPresetable); the base does not.
    virtual bool IsPresetable() { return false; }
    // The values the layer shows; an editor adding its first layer may take them as its axes.
    virtual void GetValueRange(double& xMin, double& xMax, double& yMin, double& yMax);
    // Paints the layer into the editor's plot; the base paints nothing.
    virtual void Paint(const YGraphView& /*view*/, YDrawer& /*drawer*/) {}
    virtual void GetMinimumSize(int32_t& width, int32_t& height) { width = height = 0; }
    // Non-zero: the event was handled (the editor stops there).
    virtual int32_t ProcessEvent(YGraphLayerOwner& /*editor*/, YControlEvent& /*event*/) { return 0; }
    // A cursor number, or -1 for no opinion.
    virtual int32_t GetCursorShape(YGraphLayerOwner& /*editor*/, int32_t /*x*/, int32_t /*y*/) { return -1; }
    virtual void StoreHelpInfo(YDataNode& /*node*/) {}
    virtual void ResetState(YGraphLayerOwner& /*editor*/) {}
    // Exports the help of the windows the layer opens (a menu window).
    virtual void ExportSubWindows(YGraphLayerOwner& /*editor*/, YHelpExporter& /*exporter*/) {}
    // After every change of the editor's view, layout or layer set.
    virtual void OnViewChanged(YGraphLayerOwner& /*editor*/) {}
    // True when something was stored.
    virtual bool StoreState(YDataNode& /*node*/) { return false; }
    virtual void LoadState(YDataNode& /*node*/) {}

protected:
    double minX = 0.0, maxX = 1.0, minY = 0.0, maxY = 1.0;
    YAxisMapping mappingX, mappingY;

private:
    YGraphLayerOwner* owner = nullptr;
    YControl* overlay = nullptr;
    YString name;
    int32_t colorIndex = 1;
    YColor fixedColor{0x00FFFFFFu};
    float alphaFactor = 1.0f;
    uint8_t flags = Editable | Visible | ShowName | FollowViewX | FollowViewY;
};
