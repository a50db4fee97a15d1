// Loads the meters' stored settings ("Meters2": time step, mode and switches, guides in
// both forms, the display and layer subitems) from arbitrary bytes, as a plug-in's state
// or a preset brings them, into active meters with a one-channel and a two-channel level
// display and their time-graph layers; then one set-up, feed, update and paint of the
// bar meters, guide lines, cursor and curves, and a save. Loaded values must end up in
// their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzTreeInput.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelDisplayLayer.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"
#include "editors/YBarMeter.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

namespace
{
// The software drawer with opaque standard colours and bar metrics (no style here).
class PlainDrawer : public YDrawerToYBitmap
{
public:
    explicit PlainDrawer(YBitmap* target) : YDrawerToYBitmap(target, nullptr, nullptr) {}
    YColor GetStdColor(int32_t index) override { return YColor(0xFF000000u | uint32_t(index * 0x203040)); }
    int32_t GetMetric(int32_t index) override { return index % 5; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
};

bool InRange(double value, double low, double high)
{
    return value >= low && value <= high;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    YDataNode root;
    if (!LoadFuzzTree(data, size, root))
        return 0;
    YDataNode* node = root.FindSubItem(YString("Meters2"));
    if (!node)
        node = &root;

    YMeters meters;
    std::vector<YLevelDisplay*> displays;
    std::vector<YLevelDisplayLayer*> layers;
    for (const char* name : {"Level", "Output Level"})
    {
        YLevelSource& source = meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
        displays.push_back(
            static_cast<YLevelDisplay*>(&meters.AddMeter(std::make_unique<YLevelDisplay>(YString(name), &source))));
        layers.push_back(static_cast<YLevelDisplayLayer*>(
            &meters.AddTimeGraphLayer(std::make_unique<YLevelDisplayLayer>(YString(name), &source))));
    }
    meters.Active = true;
    try
    {
        YStoreContext load{0, node};
        meters.Store(load);
    }
    catch (const YException&)
    {
    }
    if (!(meters.SecondsPerPixel > 0 && meters.SecondsPerPixel <= 10))
        std::abort();
    for (const double guide : meters.Guides)
        if (!std::isfinite(guide))
            std::abort();
    for (const YLevelDisplayLayer* layer : layers)
        if (!InRange(layer->Alpha, 0.0, 1.0))
            std::abort();

    meters.SetChannels(int32_t(size % 3) + 1, 48000.0);
    const std::vector<float> block(YMeters::FeedPieceLength, 0.25f);
    const float* channels[3] = {block.data(), block.data(), block.data()};
    for (int32_t i = 0; i < meters.GetSourceCount(); ++i)
        displays[size_t(i)]->Source->ProcessBlock(channels, YMeters::FeedPieceLength, meters.ChannelCount);
    meters.Update();
    for (YLevelDisplayLayer* layer : layers)
    {
        layer->ApplySettings();
        layer->UpdateView();
    }

    YBitmap picture(48, 40);
    PlainDrawer drawer(&picture);
    const YGraphView view{YRect{1, 1, 46, 38}};
    for (YLevelDisplayLayer* layer : layers)
    {
        layer->GetGraphLayer().UpdateMapping(view);
        layer->GetGraphLayer().Paint(view, drawer);
    }
    for (YGuideLineLayer& line : meters.GuideLayers.lines)
        line.Paint(view, drawer);
    meters.TimeCursor.Column = int32_t(size % 50);
    meters.TimeCursor.Paint(view, drawer);
    YBarMeter meter(nullptr, YString("Channel0"), false, false, 0, 40, 16);
    meter.SetSize(12, 40);
    meter.UpdateGeometry();
    meter.SegmentSize = int32_t(size % 6);
    for (YLevelDisplay* display : displays)
        for (int32_t i = 0; i < display->LevelColourings.GetCount(); ++i)
        {
            meter.AddBar(display->LevelColourings[i]);
            meter.AddBar(display->PeakColourings[i]);
        }
    meter.PaintContents(drawer);

    YDataNode saved(YString("Meters2"));
    YStoreContext save{YStoreContext::Saving, &saved};
    meters.Store(save);
    return 0;
}
