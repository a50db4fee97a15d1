// The paint of an eight-point XY pad (circle, dots, weighted lines, handle and the two
// lines of value text in DejaVu Sans) through the software drawer into a bitmap, at
// display scale 1 (200 x 200 pixels) and 2 (400 x 400).
// Target: at most 0.2 ms at scale 1.
#include "controls/YXYPad.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "params/YRangedValue.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

namespace
{
// Lengths and the font scale with the display.
class ScaledStyle : public YPlainStyle
{
public:
    explicit ScaledStyle(int32_t scale_) : scale(scale_) { LoadInstalledFont(font, "DejaVu Sans", 13.0 * scale); }
    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return &font; }
    YColor GetStdColor(int32_t, YControl*, uint8_t) override { return YColor(0xFF0A1464); }
    int32_t ScaleX(int32_t value) override { return value * scale; }
    int32_t ScaleY(int32_t value) override { return value * scale; }
    double GetZoom() override { return scale; }

    int32_t scale;
    YFont font;
};
} // namespace

static void PaintEightPointPad(benchmark::State& state)
{
    PrivateDataRoot root;
    const int32_t scale = int32_t(state.range(0));
    const int32_t size = 200 * scale;
    ScaledStyle style(scale);
    YControl window(nullptr, YString("Window"));
    window.SetStyle(&style);
    auto* pad = new YXYPad(&window, YString("Pad"), YString("Drive"),
                           new YValueParameter(YValueRef<double>(0.3), 0.0, 1.0), YString("Tone"),
                           new YValueParameter(YValueRef<double>(0.6), 0.0, 1.0), true, true, 8);
    pad->SetSize(size, size);
    pad->UpdateGeometry();
    YBitmap target(size, size);
    YDrawerToYBitmap drawer(&target, pad, &style);
    for (auto _ : state)
    {
        target.Fill(YColor(0xFFF0F0F0));
        pad->PaintContents(drawer);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(size) * size;
}
BENCHMARK(PaintEightPointPad)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
