// Loads a graph's stored view, an equaliser's band "point" elements and frequency areas
// from arbitrary bytes, as a module's state would bring them, then paints a graph editor
// with that view, the areas' layer and a scale once through the software drawer. The view
// must stay a non-empty part of 0..1 on both axes whatever the tree holds.
#include <cmath>
#include <cstdlib>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "dsp/YEqualizerBand.h"
#include "dsp/YFrequencyAreaGraph.h"
#include "dsp/YGraphScale.h"
#include "dsp/YTableScale.h"
#include "editors/YGraphEditor.h"
#include "editors/YGraphRange.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

namespace
{
// The software drawer without a style: fixed colours and metrics, no fonts.
struct PlainDrawer : YDrawerToYBitmap
{
    explicit PlainDrawer(YBitmap& target) : YDrawerToYBitmap(&target, nullptr, nullptr) {}
    YFont* GetStdFont(int32_t) override { return nullptr; }
    YColor GetStdColor(int32_t) override { return YColor(0xFFE0E0E0u); }
    YColor AdjustColor(YColor colour) override { return colour; }
    int32_t GetMetric(int32_t) override { return 128; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
};

void CheckAxis(double minimum, double maximum)
{
    if (!(minimum >= 0.0 && minimum < 1.0 && maximum > minimum && maximum <= 1.0))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YStoreContext load{0, &root};
    YGraphRange range;
    YEqualizerBandList bands;
    YFrequencyAreaGraph areas;
    try
    {
        range.Store(load, YString("Zoom"));
        StoreBandList(load, bands, "point", true);
        areas.Store(load);
    }
    catch (const YException&)
    {
        return 0;
    }
    CheckAxis(range.MinX, range.MaxX);
    CheckAxis(range.MinY, range.MaxY);

    YTableScale frequencies(20, 20000);
    YGraphScale gains(-24.0, 24.0, 6, YString("dB"));
    YGraphEditor editor;
    editor.SetSize(160, 100);
    editor.BindRange(&range);
    editor.UpdatePlotLayout();
    editor.ScaleX = &frequencies;
    editor.ScaleY = &gains;
    editor.AddGraph(&areas);
    CheckAxis(editor.GetView().MinX, editor.GetView().MaxX);
    CheckAxis(editor.GetView().MinY, editor.GetView().MaxY);
    YBitmap target;
    target.SetSize(editor.GetWidth(), editor.GetHeight());
    PlainDrawer drawer(target);
    editor.PaintContents(drawer);
    return 0;
}
