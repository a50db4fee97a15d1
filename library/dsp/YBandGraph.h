#pragma once

#include "core/YEvent.h"
#include "dsp/YEqualizerBand.h"
#include "dsp/YGraphLayer.h"
#include "graphics/YAlphaMask.h"

#include <atomic>
#include <cstdint>
#include <functional>

class YBandGraph;
class YBitmap;
class YLock;

struct YBandGraphEventArgs : YEventArgs
{
    YBandGraph* Graph = nullptr;
    int32_t Band = -1;
};

// The band editor layer of an equaliser: it owns the bands, knows the ranges of their
// points (x = log10 of the frequency in Hz, y = gain in dB) and paints them as coloured
// points with guide lines, width and dynamic-gain handles and selection rings. Dragging
// comes with the graph editor's input.
class YBandGraph : public YGraphLayer
{
public:
    enum HandleFlag : uint8_t
    {
        ShowDynamicGain = 0x01,
        DynamicHandleAbove = 0x02,
        DynamicHandleBelow = 0x04,
        ShowWidth = 0x08,
        WidthHandleLeft = 0x10,
        WidthHandleRight = 0x20,
        DynamicSingleHandle = 0x40, // one handle whose side and distance show the value
        WidthSingleHandle = 0x80
    };
    enum PointFlag : uint8_t
    {
        NotifyWhileDragging = 0x01,
        GuideLineLeft = 0x02,
        GuideLineRight = 0x04,
        GuideLineUp = 0x08,
        GuideLineDown = 0x10,
        ShowPoints = 0x20,
        RubberBandSelection = 0x40
    };
    static constexpr int32_t BandColorCount = 10;

    // Limits every band's point to the ranges; a coordinate that is not a number goes to
    // the minimum frequency or to 0 dB (within the range).
    void ClampBands();

    // The colour of band index i from the ten-entry table; indexes beyond wrap round.
    static YColor GetBandColor(int32_t index);
    // "0.71" for the default width: Q = 20 - 19.95 width^(1/4), two decimals.
    static YString FormatBandQ(double width);
    // "Q 0.71".
    static YString FormatWidthText(const YEqualizerBand& band);
    // "Dynamic gain +3.50 dB".
    static YString FormatDynamicGainText(const YEqualizerBand& band);
    static bool HasWidth(int32_t type);
    static bool HasDynamicGain(int32_t type);

    void GetValueRange(double& xMin, double& xMax, double& yMin, double& yMax) override;
    void OnViewChanged(YGraphLayerOwner& editor) override;
    // Maps the view and paints the bands, the last first so that band 0 ends on top;
    // holds Lock shared meanwhile.
    void Paint(const YGraphView& view, YDrawer& drawer) override;
    // One "point" element per band; loading replaces the bands and clamps them.
    bool StoreState(YDataNode& node) override;
    void LoadState(YDataNode& node) override;

    YEqualizerBandList Bands;
    double MinX = 1.3010299956639813;
    double MaxX = 4.301029995663981;
    double MinY = -24.0;
    double MaxY = 24.0;
    int32_t PointRadius = 8;
    uint8_t HandleFlags = 0x3F;
    uint8_t PointFlags = 0x7B;
    YLock* Lock = nullptr;
    std::atomic<int32_t>* activeBandTarget = nullptr;
    std::atomic<bool>* soloTarget = nullptr;

    // The reaches of the handles (inner and outer, from the point), half a bar, half a
    // knob and the point radius, in pixels at the zoom of the last paint.
    struct Sizes
    {
        int32_t inner, outer, halfBar, halfKnob, radius;
    };
    const Sizes& GetSizes() const { return sizes; }
    // Raises the event now for band i.
    void Announce(YEvent<YBandGraphEventArgs>& event, int32_t band);
    // Raises the event for band i later, from the GUI event dispatcher, once the mouse
    // handling has returned.
    void Post(YEvent<YBandGraphEventArgs>& event, int32_t band);

    // A band's values changed; a point became selected; a point was switched on or off.
    YEvent<YBandGraphEventArgs> OnPointChanged;
    YEvent<YBandGraphEventArgs> OnPointSelected;
    YEvent<YBandGraphEventArgs> OnPointEnabledChanged;
    // Posted: a left press hit a point; the right button went down and up on one point
    // (the owner offers that band's filter types).
    YEvent<YBandGraphEventArgs> OnPointPressed;
    YEvent<YBandGraphEventArgs> OnPointContextClick;
    // The info text of a dragged point, instead of its coordinates, width and dynamic gain.
    std::function<YString(YBandGraph&, int32_t band)> LabelCallback;

protected:
    // Horizontal and vertical guide lines through the point within the frame.
    virtual void PaintGuideLines(YDrawer& drawer, const YRect& frame, YPoint point, YColor line, YColor band);
    void PaintWidthHandles(YDrawer& drawer, const YEqualizerBand& band, YPoint p, const Sizes& s, YColor colour);
    void PaintDynamicHandles(YDrawer& drawer, const YEqualizerBand& band, YPoint p, const Sizes& s, YColor colour);

private:
    void StoreBands(struct YStoreContext& context);
    void MapRange(const YGraphView& view);

    // The colours of one paint: the layer's, its alpha and a disabled band's, metric 41,
    // the guide lines' colour and the grey the band colours are brought to.
    struct Palette
    {
        YColor base;
        int32_t alpha, disabledAlpha, m41;
        YColor line;
        int32_t grey;
    };
    // A band's icon and its size at the drawer's zoom; no bitmap for a band without one.
    struct BandIcon
    {
        const YBitmap* bitmap = nullptr;
        int32_t width = 0, height = 0;
    };
    static Palette MakePalette(YDrawer& drawer, YColor base, int32_t m41, int32_t m42);
    static BandIcon MeasureIcon(YDrawer& drawer, const YEqualizerBand& band);
    static YColor BandPointColour(int32_t index, const Palette& palette, int32_t opacity);
    void PaintBand(YDrawer& drawer, const YRect& frame, int32_t index, const Palette& palette);
    void PaintBandHandles(YDrawer& drawer, const YRect& frame, const YEqualizerBand& band, YPoint p, YColor line,
                          YColor colour);
    void PaintSelectionRing(YDrawer& drawer, YPoint p, YColor colour);
    void PaintPoint(YDrawer& drawer, YPoint p, const BandIcon& icon, YColor colour, int32_t opacity);

    YAlphaMask ringMask;
    Sizes sizes{18, 58, 1, 3, 8};
};
