// The paint of an envelope graph layer of 1,000 points over a plot 1,000 pixels wide at
// zoom 2 through the software drawer: fill, curve, smoothing bars, points and curvature
// handles. Target: under 2 ms a paint.
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int32_t Zoom = 2;

struct FixedStyleDrawer : YDrawerToYBitmap
{
    explicit FixedStyleDrawer(YBitmap& target) : YDrawerToYBitmap(&target, nullptr, nullptr) {}
    YColor GetStdColor(int32_t) override { return YColor(0xFFE0A040u); }
    int32_t ScaleX(int32_t value) override { return value * Zoom; }
    int32_t ScaleY(int32_t value) override { return value * Zoom; }
};
} // namespace

static void PaintEnvelopeGraph(benchmark::State& state)
{
    YGraphEditor editor;
    editor.SetSize(500 * Zoom, 200 * Zoom);
    editor.HideDecorations();
    editor.SetPlotRect(YRect{0, 0, 1000 - 1, 200 * Zoom - 1});
    YEnvelopeGraph layer;
    YEnvelope& envelope = *layer.GetEnvelope();
    for (int32_t i = 0; i < 1000; ++i)
    {
        YEnvelope::Point point(i / 999.0, 0.5 + 0.4 * std::sin(i * 0.05), 0.0);
        point.Type = i % 4;
        envelope.AddPoint(point);
    }
    editor.AddGraph(&layer);
    YBitmap target;
    target.SetSize(editor.GetWidth(), editor.GetHeight());
    FixedStyleDrawer drawer(target);
    for (auto _ : state)
    {
        target.Fill(YColor(0xFF202428u));
        layer.Paint(editor.GetGraphView(), drawer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PaintEnvelopeGraph)->Unit(benchmark::kMillisecond);
