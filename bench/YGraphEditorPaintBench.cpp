// The repaint of a graph editor at zoom 2 (960 x 520 pixels) through the software drawer:
// frame, a frequency axis and a decibel axis with their labels in DejaVu Sans, major and
// minor grid, and three curve layers of one point per column.
// Target: under 4 ms.
#include "dsp/YGraphLayer.h"
#include "dsp/YGraphScale.h"
#include "dsp/YTableScale.h"
#include "editors/YGraphEditor.h"
#include "graphics/YBitmap.h"
#include "graphics/YGeometry.h"
#include "raster/YDrawerToYBitmap.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int32_t Zoom = 2;

// The software drawer with one font and the colours and grid metrics of a dark style.
struct FixedStyleDrawer : YDrawerToYBitmap
{
    FixedStyleDrawer(YBitmap& target, YFont& font_) : YDrawerToYBitmap(&target, nullptr, nullptr), font(font_) {}
    YFont* GetStdFont(int32_t) override { return &font; }
    YColor GetStdColor(int32_t) override { return YColor(0xFFE0E0E0u); }
    int32_t GetMetric(int32_t index) override { return index == 38 ? 90 : index == 39 ? 40 : 230; }
    YFont& font;
};

// A sine curve across the plot.
struct WaveLayer : YGraphLayer
{
    WaveLayer(double frequency_, YColor colour) : frequency(frequency_) { SetFixedColor(colour); }
    void Paint(const YGraphView& view, YDrawer& drawer) override
    {
        const YRect& plot = view.Plot;
        points = YPointArray();
        const double height = plot.bottom - plot.top;
        for (int32_t px = plot.left; px <= plot.right; ++px)
            points.Add(YPointF{float(px), float(plot.top + height * (0.5 + 0.4 * std::sin(px * frequency)))});
        drawer.PolyLineF(points, YLinePaint{GetColor(drawer), 2, int32_t(YBlendMode::AlphaBlend)}, YPoint{0, 0});
    }
    double frequency;
    YPointArray points;
};
} // namespace

static void RepaintGraphEditor(benchmark::State& state)
{
    PrivateDataRoot root;
    YFont font;
    LoadInstalledFont(font, "DejaVu Sans", 9.0 * Zoom);
    YTableScale frequencies(20, 20000);
    YGraphScale gains(-24.0, 24.0, 6, YString("dB"));
    WaveLayer a(0.01, YColor(0xFFFF6040u)), b(0.023, YColor(0xFF40C0FFu)), c(0.05, YColor(0xC080FF80u));
    YGraphEditor editor;
    editor.SetSize(480 * Zoom, 260 * Zoom);
    editor.HideDecorations();
    editor.SetOption(YGraphEditor::Frame | YGraphEditor::LabelsX | YGraphEditor::LabelsY | YGraphEditor::GridX |
                         YGraphEditor::GridY,
                     true);
    editor.SetPlotRect(YRect{44 * Zoom, 6 * Zoom, 470 * Zoom, 240 * Zoom});
    editor.ScaleX = &frequencies;
    editor.ScaleY = &gains;
    for (WaveLayer* layer : {&a, &b, &c})
        editor.AddGraph(layer);
    YBitmap target;
    target.SetSize(editor.GetWidth(), editor.GetHeight());
    FixedStyleDrawer drawer(target, font);
    for (auto _ : state)
    {
        target.Fill(YColor(0xFF202428u));
        editor.PaintContents(drawer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RepaintGraphEditor)->Unit(benchmark::kMillisecond);
