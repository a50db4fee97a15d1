// The meters' periodic refresh with an eight-channel level display on its panel: the
// update (levels, held maxima and the value text) and the paint of the eight bar meters
// (20 x 120 pixels each, continuous and segmented) through the software drawer.
// Target: under 0.3 ms for the update with the paint.
#include "dsp/YLevelDisplay.h"
#include "dsp/YLevelSource.h"
#include "dsp/YMeters.h"
#include "editors/YBarMeter.h"
#include "editors/YWindowMeterControls.h"
#include "graphics/YBitmap.h"
#include "gui/YLinearLayout.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"
#include "styles/YStyleMetrics.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Opaque colours and the bar metrics the benchmark sets.
class MeterStyle : public YPlainStyle
{
public:
    // The number is handed back as the bar meters' line size metric; the benchmarks pass 1 or 4.
    explicit MeterStyle(int32_t segments) : lineSize(segments) {}
    YColor GetStdColor(int32_t index, YControl*, uint8_t) override
    {
        // Index 1 gives 0xFF50B0F0. From index 2 the low byte carries into the next one
        // (0xFF60C100); the OR keeps the alpha at 0xFF whatever the sum is.
        return YColor(0xFF000000u | uint32_t(0x40A0E0 + index * 0x101010));
    }
    int32_t GetMetric(int32_t index) override
    {
        return index == YStyleMetrics::BarMeterLineSize ? lineSize
               : index == YStyleMetrics::BarMeterAlpha  ? 220
                                                        : 0;
    }
    int32_t lineSize;
};

// Builds a window with a meter panel, feeds it one block of audio and then repeats the refresh on
// request. The member order matters: the style is declared before the window that points to it,
// and the meters after the window, so destruction runs meters, window, style.
struct MeterScene
{
    explicit MeterScene(int32_t segments) : style(segments)
    {
        window->SetStyle(&style);
        panel = new YControl(window.get(), YString("Meters"));
        panel->SetSize(400, 200);
        window->SetSize(400, 200);
        YLayout::Create<YStackLayout>(*panel, int32_t(YStackLayout::Vertical));
        source = &meters.AddSource(std::make_unique<YChannelLevelSource>(nullptr));
        // The channel count has to be set and the panel attached before the loop below, which
        // indexes eight channel controls.
        meters.SetChannels(8, 48000);
        display = static_cast<YLevelDisplay*>(
            &meters.AddMeter(std::make_unique<YLevelDisplay>(YString("Output"), source)));
        meters.AttachPanel(*panel, YWindowMeterControls::Get());
        meters.View = panel;
        meters.Active = true;
        for (int32_t i = 0; i < 8; ++i)
        {
            // The cast is unchecked: it relies on the attached control set making a YBarMeter for
            // each channel.
            auto* meter = static_cast<YBarMeter*>(display->ChannelControls[i]->GetControl());
            meter->SetSize(20, 120);
            meter->UpdateGeometry();
            bars.push_back(meter);
        }
        // One bitmap of a single meter's size serves all eight, each painting over the one before.
        picture.SetSize(20, 120);
        std::vector<std::vector<float>> blocks;
        std::vector<const float*> channels;
        for (int32_t c = 0; c < 8; ++c)
        {
            // Each channel gets a constant level, 0.1 for the first up to 0.8 for the eighth. The
            // pointers taken here stay valid while the outer vector grows, because moving an inner
            // vector keeps its buffer.
            blocks.emplace_back(YMeters::FeedPieceLength, 0.1f * float(c + 1));
            channels.push_back(blocks.back().data());
        }
        // Fed once during setup, so the timed updates work from the state this block leaves and no
        // audio processing is in the figures.
        source->ProcessBlock(channels.data(), YMeters::FeedPieceLength, 8);
    }
    // Detaches while the panel still exists, before any member is destroyed.
    ~MeterScene() { meters.DetachPanel(); }

    void UpdateAndPaint()
    {
        // The update comes first so that the bars paint the levels it has just set.
        meters.Update();
        for (YBarMeter* meter : bars)
        {
            YDrawerToYBitmap drawer(&picture, meter, &style);
            meter->PaintContents(drawer);
        }
    }

    MeterStyle style;
    std::unique_ptr<YControl> window = std::make_unique<YControl>(nullptr, YString("W"));
    YControl* panel = nullptr;
    YMeters meters;
    YLevelSource* source = nullptr;
    YLevelDisplay* display = nullptr;
    std::vector<YBarMeter*> bars;
    YBitmap picture;
};

void BM_MetersUpdateWithPaint(benchmark::State& state)
{
    // The argument is the line size metric, shown as "segment" in the benchmark's name.
    MeterScene scene(int32_t(state.range(0)));
    for (auto _ : state)
    {
        scene.UpdateAndPaint();
        benchmark::DoNotOptimize(scene.picture.GetPixels()[0]);
    }
}
BENCHMARK(BM_MetersUpdateWithPaint)->Arg(1)->Arg(4)->ArgName("segment")->Unit(benchmark::kMicrosecond);

void BM_MetersUpdateOnly(benchmark::State& state)
{
    // The same scene as segment 1 above, so the difference between the two results is the cost of
    // painting.
    MeterScene scene(1);
    for (auto _ : state)
        scene.meters.Update();
}
BENCHMARK(BM_MetersUpdateOnly)->Unit(benchmark::kMicrosecond);
} // namespace
