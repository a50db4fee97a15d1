#pragma once

#include "core/YEvent.h"
#include "dsp/YGraphLayer.h"

#include <cstdint>
#include <vector>

class YBandGraph;
class YGraphEditor;
struct YControlEvent;
class YEqualizerBand;

// A left press grabbed a band's point or handle: the band and the press itself.
struct YBandGrabEventArgs : YEventArgs
{
    int32_t Band = -1;
    const YControlEvent* Event = nullptr;
};

// The mouse input of an equaliser's band graph, listed in its graph editor beside it:
// selecting bands (a click, Shift-click, a rubber band), dragging points (Ctrl finer,
// Shift keeps x, Alt keeps y) and width handles, a double-click switching a point, the
// wheel on a point changing its width. With two or more bands selected a change applies
// to all of them. Band values change under the graph's lock, held exclusively; the
// graph's events are raised after it is released.
class YBandGraphInput : public YGraphLayer
{
public:
    static constexpr double CoarseStep = 0.005; // width per pixel of handle movement
    static constexpr double FineStep = 0.0005;  // with Ctrl

    explicit YBandGraphInput(YBandGraph& bands) : graph(bands) {}

    // The band whose point lies within 1.5 point radii: the first enabled one, else the
    // last disabled one; -1 for none.
    int32_t HitPoint(int32_t x, int32_t y) const;
    // The first enabled band with a width whose handle row reaches the point; -1 for none.
    int32_t HitWidthHandle(int32_t x, int32_t y, bool grab);
    // The first enabled band showing a dynamic gain whose handle column reaches the
    // point on a side that has handles; -1 for none (or while no dynamic gain is shown).
    int32_t HitDynamicGainHandle(int32_t x, int32_t y, bool grab);

    // While a point or handle is dragged: the editor's crosshair stands at the dragged
    // point and the info text shows its values (coordinates, "Q " line, dynamic gain).
    void Paint(const YGraphView& view, YDrawer& drawer) override;
    int32_t ProcessEvent(YGraphLayerOwner& editor, YControlEvent& event) override;
    int32_t GetCursorShape(YGraphLayerOwner& editor, int32_t x, int32_t y) override;
    void OnViewChanged(YGraphLayerOwner& editor) override;
    // The mouse help lines; the equaliser's graph adds the right button's.
    void StoreHelpInfo(YDataNode& node) override;

    bool ContextMenuHelp = false;

    int32_t GetDraggedPoint() const { return pointIndex; }
    int32_t GetDraggedWidth() const { return widthIndex; }
    int32_t GetDraggedDynamicGain() const { return dynamicIndex; }
    bool IsRubberBandActive() const { return rubberBandActive; }

    // Raised at once when a left press grabs a point, a width handle or a dynamic-gain handle.
    YEvent<YBandGrabEventArgs> OnPointGrabbed;
    YEvent<YBandGrabEventArgs> OnWidthGrabbed;
    YEvent<YBandGrabEventArgs> OnDynamicGainGrabbed;

private:
    struct Pixel
    {
        int32_t x, y;
    };
    struct Value
    {
        double x, y;
    };
    Pixel PixelOf(int32_t band) const;
    int32_t CountSelected() const;
    void Reset();
    int32_t Press(YGraphLayerOwner& editor, const YControlEvent& event, int32_t x, int32_t y);
    void AnnounceGrab(YEvent<YBandGrabEventArgs>& grabbed, int32_t band, const YControlEvent& event);
    // The coordinates of a dragged point, with its width and dynamic gain where shown.
    YString PointText(YGraphEditor& editor, const YEqualizerBand& band) const;
    // The rectangle of a rubber-band selection, translucent with a dark outline.
    void PaintRubberBand(const YGraphView& view, YDrawer& drawer);
    int32_t Move(YGraphLayerOwner& editor, int32_t x, int32_t y, uint8_t keys);
    // The band whose point, width handle or dynamic-gain handle is dragged (in that order); -1 for none.
    int32_t DraggedBand() const;
    // The other bands of a selection of two or more, which follow the band's changes.
    std::vector<int32_t> OtherSelectedBands(int32_t band) const;
    void DragPoint(YGraphLayerOwner& editor, YEqualizerBand& band, const std::vector<int32_t>& others, int32_t x,
                   int32_t y, uint8_t keys);
    // Where the pointer's move from the last position takes a point: Ctrl moves by fine steps of the range
    // (times the view's span on an axis that follows the view), Shift keeps x, Alt keeps y.
    Value MovedPoint(YGraphLayerOwner& editor, Value start, int32_t x, int32_t y, uint8_t keys) const;
    void MoveBandsBy(const std::vector<int32_t>& bands, double dx, double dy, double dw);
    void DragWidth(YEqualizerBand& band, const std::vector<int32_t>& others, int32_t x, uint8_t keys);
    void DragDynamicGain(YEqualizerBand& band, const std::vector<int32_t>& others, int32_t y, uint8_t keys);
    // Selects the enabled bands inside the rubber band, which now reaches to the pointer.
    void StretchRubberBand(YGraphLayerOwner& editor, int32_t x, int32_t y);
    int32_t Release(YGraphLayerOwner& editor);
    int32_t DoubleClick(YGraphLayerOwner& editor, int32_t x, int32_t y);
    // Switches the band on or off, with the rest of a selection of two or more.
    void SwitchBand(YGraphLayerOwner& editor, int32_t band);
    // Puts the band's width (width) or dynamic gain back to its default.
    void ResetHandle(YGraphLayerOwner& editor, int32_t band, bool width);
    // The nearest disabled band comes on at the pointer and can be dragged at once.
    int32_t EnableNearestDisabledBand(YGraphLayerOwner& editor, int32_t x, int32_t y);
    int32_t NearestDisabledBand(double vx, double vy) const;
    int32_t RightRelease(YGraphLayerOwner& editor, int32_t x, int32_t y);
    int32_t Wheel(YGraphLayerOwner& editor, int32_t x, int32_t y, int32_t delta, uint8_t keys);
    // Announces the band now, or marks it for the release.
    void NotifyBandChanged(int32_t band);
    // The same for the band and the others of its selection; the graph is painted again.
    void NotifyBandsChanged(YGraphLayerOwner& editor, int32_t band, const std::vector<int32_t>& others);

    YBandGraph& graph;
    int32_t pointIndex = -1;
    int32_t widthIndex = -1;
    int32_t dynamicIndex = -1;
    int32_t pressedIndex = -1;
    bool handleDirection = false;
    bool rubberBandActive = false;
    int32_t lastX = 0, lastY = 0;
    double rubberBand[4] = {0, 0, 0, 0};
    uint64_t changedMask[4] = {0, 0, 0, 0};
};
