#pragma once

#include "core/YEvent.h"
#include "dsp/YGraphLayerOwner.h"
#include "dsp/YGraphMapping.h"
#include "editors/YGraphRange.h"
#include "graphics/YRect.h"
#include "editors/YGraphEditorBase.h"

#include <cstdint>
#include <vector>

class YGraphLayer;
class YLabelScale;
class YLock;
class YZoomer;

// The zoomable plot control in which editors show graph layers: a horizontal and a
// vertical zoomer, the view (the visible part of each axis as fractions 0..1, the
// editor's own record or an owner's bound one), the value ranges and label scales of up
// to three axes, grid and label options and the value texts of the axes. It lays out the
// plot, paints axes, grid, layers, crosshair and info box, zooms and scrolls on Alt
// drags, the wheel and the arrow keys, and forwards everything else to its layers, which
// it lists but does not own.
class YGraphEditor : public YGraphEditorBase, public YGraphLayerOwner
{
public:
    // The text of an axis value; the editor gives its ranges to texts that depend on them.
    using ValueText = YString (*)(const YGraphEditor& editor, double value);
    using CoordinatesText = YString (*)(const YGraphEditor& editor, double x, double y);

    // Option bits; byte 0 in bits 0..7, byte 1 in bits 8..15, byte 2 in bit 16.
    enum Option : uint32_t
    {
        ZoomDragActive = 1u << 0,
        ScrollDragActive = 1u << 1,
        ShowZoomerX = 1u << 2,
        ShowZoomerY = 1u << 3,
        LabelsX = 1u << 4,
        LabelsY = 1u << 5,
        LabelsY2 = 1u << 6,
        ZoomLabelsY = 1u << 7,
        ZoomLabelsY2 = 1u << 8,
        GridX = 1u << 9,
        GridY = 1u << 10,
        Frame = 1u << 11,
        DiagonalUp = 1u << 12,
        DiagonalDown = 1u << 13,
        ValueInfo = 1u << 14,
        CrosshairX = 1u << 15,
        CrosshairY = 1u << 16,
        DefaultOptions = 0x0FBCu
    };
    struct AxisRange
    {
        double Min = 0.0, Max = 1.0;
        double ValueAt(double fraction) const { return Min + (Max - Min) * fraction; }
    };
    static constexpr int32_t InfoNextToMouse = 2147483647;

    YGraphEditor();
    YGraphEditor(YControl* parent, const YString& identifier);
    // Detaches the layers still listed (they are not deleted).
    ~YGraphEditor() override;

    // --- Layers ---
    // Appends the layer and makes this editor its owner; with takeRange the first layer's
    // value range becomes the bottom and left axes' ranges.
    void AddGraph(YGraphLayer* layer) override { AddGraph(layer, false); }
    void AddGraph(YGraphLayer* layer, bool takeRange);
    void RemoveGraph(YGraphLayer* layer) override;
    int32_t GetLayerCount() const { return int32_t(layers.size()); }
    YGraphLayer* GetLayer(int32_t index) const { return layers.at(size_t(index)); }
    void InvalidateLayer(YGraphLayer* layer) override;
    bool ReadPointerEvent(const YControlEvent& event, YGraphPointerEvent& pointer) const override;

    // --- View ---
    // The view now reads and writes the owner's record (its locks bound to the zoomers);
    // null goes back to the editor's own.
    void BindRange(YGraphRange* range);
    YGraphRange& GetView() { return *view; }
    const YGraphRange& GetView() const { return *view; }
    YZoomer* GetZoomerX() const { return zoomerX; }
    YZoomer* GetZoomerY() const { return zoomerY; }
    // Takes the view from the zoomers, repaints and tells every layer.
    void OnZoomerChanged();
    // No zoomers, frame or labels: the plot fills the control.
    void HideDecorations();
    // One zoom step around a point (control coordinates); mask bit 1 horizontal, 2 vertical.
    void ZoomInAt(YPoint point, int32_t mask) { ZoomAt(point, mask, true); }
    void ZoomOutAt(YPoint point, int32_t mask) { ZoomAt(point, mask, false); }

    // --- Plot ---
    // The plot rectangle (pixels, inclusive) that the layout gives the layers.
    void SetPlotRect(const YRect& rect) { plot = rect; }
    const YRect& GetPlotRect() const { return plot; }
    const YRect& GetFrameRect() const { return frame; }
    YGraphView GetGraphView() const override;
    // Fractions of the full axes at a pixel, and back.
    double FractionX(double px) const;
    double FractionY(double py) const;
    double PixelX(double fx) const;
    double PixelY(double fy) const;
    // Lays out the plot from the margins and brings the zoomers to the view.
    void UpdatePlotLayout();

    // --- Options, axes, scales ---
    bool HasOption(uint32_t option) const { return (options & option) != 0; }
    void SetOption(uint32_t option, bool on) { options = on ? options | option : options & ~option; }
    AxisRange RangeX, RangeY, RangeY2;
    // Scales of the owner and (taking precedence) of a layer; not owned.
    YLabelScale* ScaleX = nullptr;
    YLabelScale* ScaleY = nullptr;
    YLabelScale* ScaleY2 = nullptr;
    YLabelScale* LayerScaleX = nullptr;
    YLabelScale* LayerScaleY = nullptr;
    YLabelScale* LayerScaleY2 = nullptr;
    YLock* ScaleLock = nullptr; // held while the scales lay out their labels
    int32_t LabelSpacingX = 60, LabelSpacingY = 30;
    int32_t GridDivisionsX = 4, GridDivisionsY = 4;
    YColor LabelColor{0}, GridColor{0}; // alpha 0: the style's
    YPoint MousePos{0, 0};              // crosshair and value box anchor; layers may move it
    YEvent<YControlEventArgs> OnBeforePaint;

    // Null selects the default (percent texts; x and y on two lines).
    void SetXValueTextCallback(ValueText callback);
    void SetValueTextCallback(ValueText callback);
    void SetY2ValueTextCallback(ValueText callback);
    void SetCoordinatesTextCallback(CoordinatesText callback);
    // The text of a value through the left axis' callback.
    YString InvokeValueTextCallback(double value) const { return yText(*this, value); }
    YString InvokeXValueTextCallback(double value) const { return xText(*this, value); }
    YString InvokeCoordinatesTextCallback(double x, double y) const { return coordinatesText(*this, x, y); }
    static YString DefaultCoordinatesText(const YGraphEditor& editor, double x, double y);
    static YString MillisecondsValueText(const YGraphEditor& editor, double seconds);
    // The value text of a function of the value alone.
    template <YString (*Text)(double)>
    static YString ValueOnly(const YGraphEditor& /*editor*/, double value)
    {
        return Text(value);
    }

    // --- Services to layers ---
    void SetInfoText(const YString& text, YColor colour) override;
    void SetInfoText(const YString& text, YColor colour, YPoint position);
    const YString& GetInfoText() const { return infoText; }
    // The nearest grid line of the last paint (on equal distance the upper one); x
    // unchanged while no line was recorded.
    double SnapToGridX(double x) override { return Snap(gridX, gridXComplete, x); }
    double SnapToGridY(double y) override { return Snap(gridY, gridYComplete, y); }
    // The grid lines (view fractions) a paint drew; the next snap completes them with
    // both ends of the axis.
    void SetGridX(std::vector<double> lines);
    void SetGridY(std::vector<double> lines);
    // Where a box of the size goes near the point without leaving the plot.
    YRect PlaceInfoBox(YPoint point, int32_t width, int32_t height, bool offsetX, bool offsetY) const;
    // The info box with the text at the position (InfoNextToMouse: next to the mouse); a
    // colour of alpha 0 becomes the contrast colour of the drawer's colour 1.
    void PaintInfoBox(YDrawer& drawer, const YString& text, YColor& colour, YPoint position);
    static void DrawInfoBox(YDrawer& drawer, const YString& text, YColor& textColour, YColor boxColour, YFont* font,
                            YRect& rect);
    static void PaintSelectionRect(YDrawer& drawer, YRect& rect, int32_t colourNumber);
    // m < 128: every channel x 255 / m (black becomes white); else black; alpha kept.
    static YColor ContrastColor(YColor colour);
    // A rectangle of the layers' coordinates for the drawer's text operation, which adds
    // no origin of its own (the editor may lie anywhere in its window).
    static YRect ShiftedToOrigin(const YDrawer& drawer, const YRect& rect);

    // --- YControl ---
    void GetContentExtent(int32_t& contentWidth, int32_t& contentHeight) override;
    uint8_t GetPlasticAxes() override { return 3; }
    bool AcceptsFocus() override { return true; }
    void UpdateGeometry() override;
    void Actualise() override;
    void PaintContents(YDrawer& drawer) override;
    int32_t ProcessEvent(YControlEvent& event) override;
    int32_t GetCursorShape(int32_t pointX, int32_t pointY, const void*& cursor) override;
    // The base reset (OnReset), then every layer's.
    void ResetState() override;
    // Unless only windows are exported, every layer exports the windows it opens; then
    // OnExportSubWindows.
    void ExportHelp(YHelpExporter& exporter) override;
    // "Graph editor", its zoom gestures (with the zoomers shown), then a section per
    // visible layer that names itself, appended to "info".
    void StoreHelpInfo(YDataNode& node) override;
    // The zoomers' states, then each layer's under "graph0", "graph1", ...
    bool StoreState(YDataNode& node) override;
    void LoadState(YDataNode& node) override;

private:
    struct Margins
    {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    static double Snap(std::vector<double>& grid, bool& complete, double value);
    void CreateZoomers();
    void ZoomerChanged(YControlEventArgs& args);
    Margins GetMargins() const;
    // The plot with its axes and labels: the control left of and above the shown zoomers.
    YRect GetAxesArea() const;
    int32_t GuiScaled(int32_t value) const;
    void TakeViewFromZoomers();
    void NotifyViewChanged();
    void ZoomAt(YPoint point, int32_t mask, bool zoomIn);
    bool InPlot(YPoint point) const;
    void PaintAxes(YDrawer& drawer);
    void PaintHorizontalAxis(YDrawer& drawer, YColor labelColour, YColor major, YColor minor);
    void PaintVerticalAxis(YDrawer& drawer, bool right, YColor labelColour, YColor major, YColor minor);
    void PaintLayers(YDrawer& drawer);
    void PaintDecorations(YDrawer& drawer);
    int32_t ProcessDrag(YControlEvent& event, YPoint point);
    // Alt-drags in the plot: a zoom rectangle, with Ctrl a scroll that keeps the pressed
    // point under the pointer.
    void StartDrag(YPoint point, bool scroll);
    int32_t FinishDrag();
    // The zoomers show the drawn rectangle, its corners put in order, unless it has no area.
    void ZoomToRect();
    int32_t TrackDrag(YPoint point);
    void ScrollWithPointer(YPoint point);

    std::vector<YGraphLayer*> layers;
    YGraphRange ownRange;
    YGraphRange* view = &ownRange;
    YRect plot{0, 0, -1, -1}, frame{0, 0, -1, -1}, overlayRect{0, 0, -1, -1};
    YZoomer* zoomerX = nullptr;
    YZoomer* zoomerY = nullptr;
    std::vector<double> gridX, gridY;
    bool gridXComplete = false, gridYComplete = false;
    double zoomRect[4] = {0, 0, 0, 0}; // x1, y1, x2, y2 as view fractions
    uint32_t options = DefaultOptions;
    ValueText xText, yText, y2Text;
    CoordinatesText coordinatesText;
    YString infoText;
    YColor infoColor{0xFFFFFFFFu};
    YPoint infoPos{InfoNextToMouse, InfoNextToMouse};
};
