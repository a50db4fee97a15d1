// Loads a level display's and a display layer's settings from arbitrary bytes, as a
// plug-in's stored state would bring them ("Meter" holds them), then hands them to the
// graph layer and paints a history with them. Stored values out of range must load as
// the defaults.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelDisplayLayer.h"
#include "dsp/YLevelSource.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

namespace
{
// The software drawer with the standard colour a graph layer asks for (no style here).
class PlainDrawer : public YDrawerToYBitmap
{
public:
    explicit PlainDrawer(YBitmap* target) : YDrawerToYBitmap(target, nullptr, nullptr) {}
    YColor GetStdColor(int32_t) override { return YColor(0xFF40C0FFu); }
    int32_t ScaleX(int32_t value) override { return value; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YDataNode* node = root.FindSubItem(YString("Meter"));
    if (!node)
        node = &root;
    YChannelLevelSource source(nullptr);
    source.Setup(1, 48000.0);
    source.SetHistoryLength(int32_t(size % 300));
    YLevelDisplay display(YString("Level"), &source);
    YLevelDisplayLayer layer(YString("Level"), &source);
    try
    {
        YStoreContext load{0, node};
        display.Store(load);
        layer.Store(load);
    }
    catch (const YException&)
    {
    }
    if (!(layer.Alpha >= 0.0f && layer.Alpha <= 1.0f))
        std::abort();
    layer.MarkerSize = int32_t(size % 4);
    layer.ApplySettings();
    layer.UpdateView();
    display.UpdateView();
    YBitmap picture(64, 48);
    PlainDrawer drawer(&picture);
    const YRect plot{2, 2, 61, 45};
    layer.GetGraphLayer().UpdateMapping(YGraphView{plot});
    layer.GetGraphLayer().Paint(YGraphView{plot}, drawer);
    return 0;
}
