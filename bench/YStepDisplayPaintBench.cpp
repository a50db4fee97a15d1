// The repaint of the step sequence editor's graph: the generator's 32 steps rendered into
// one 8192-sample cycle, reduced to a point per column and filled and outlined over a
// plot 1,000 pixels wide; beside it the plain bars of 32 steps and of 256 harmonics.
#include "editors/YGeneratorStepDisplay.h"
#include "editors/YGraphEditor.h"
#include "editors/YHarmonicDisplay.h"
#include "generators/YSignalGenerator.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Built with neither a control nor a style, so the lookups below answer from constants and the
// painting doesn't depend on an installed style or a display scale.
struct FixedStyleDrawer : YDrawerToYBitmap
{
    explicit FixedStyleDrawer(YBitmap& target) : YDrawerToYBitmap(&target, nullptr, nullptr) {}
    // Index 4 alone gets the accent colour, and every other index gets the same light grey.
    YColor GetStdColor(int32_t index) override { return index == 4 ? YColor(0xFFFFA000u) : YColor(0xFFE0E0E0u); }
    YFont* GetStdFont(int32_t) override { return nullptr; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
};

struct Plot
{
    // The order matters: the editor is sized and its decorations hidden before the layout is
    // computed, and the bitmap then takes the editor's final size.
    Plot()
    {
        editor.SetSize(1000, 300);
        editor.HideDecorations();
        editor.UpdatePlotLayout();
        target.SetSize(editor.GetWidth(), editor.GetHeight());
    }
    YGraphEditor editor;
    YBitmap target;
};

template <typename Display>
void Run(benchmark::State& state, Plot& plot, Display& display)
{
    FixedStyleDrawer drawer(plot.target);
    for (auto _ : state)
    {
        // Clearing is part of the timed work. It gives each pass the same background, so blended
        // pixels don't build up from one iteration to the next.
        plot.target.Fill(YColor(0xFF202428u));
        display.Paint(plot.editor.GetGraphView(), drawer);
        benchmark::ClobberMemory();
    }
}
} // namespace

static void PaintGeneratorSteps(benchmark::State& state)
{
    YSignalGenerator::InitCatalogue();
    YSignalGenerator generator;
    generator.StepItemCount = 32;
    for (int32_t i = 0; i < 32; ++i)
    {
        // The sine keeps every step value within -1 to 1, with both signs present.
        generator.Edited.StepValues[i] = std::sin(i * 0.7);
        // 7 and 37 share no factor, so the 32 steps get 32 different types from 0 to 36: step 5
        // gets 35 and step 6 wraps from 42 to 5.
        generator.StepTypes[i] = (i * 7) % 37;
    }
    Plot plot;
    YGeneratorStepDisplay display;
    // The display receives addresses inside the generator, which is declared earlier and so
    // outlives it.
    display.SetData(&generator.StepItemCount, generator.Edited.StepValues);
    display.SetGenerator(&generator);
    plot.editor.AddGraph(&display);
    Run(state, plot, display);
}
BENCHMARK(PaintGeneratorSteps)->Unit(benchmark::kMicrosecond);

static void PaintStepBars(benchmark::State& state)
{
    int32_t count = 32;
    double values[32];
    for (int32_t i = 0; i < 32; ++i)
        values[i] = std::sin(i * 0.7);
    Plot plot;
    YStepValueDisplay display;
    display.SetData(&count, values);
    // The limits cover the sine's whole range, so no bar is out of bounds.
    display.SetValueLimits(-1.0, 1.0, 0.0);
    plot.editor.AddGraph(&display);
    Run(state, plot, display);
}
BENCHMARK(PaintStepBars)->Unit(benchmark::kMicrosecond);

static void PaintHarmonicBars(benchmark::State& state)
{
    int32_t count = 256;
    float magnitudes[256];
    // The bars fall from 1 at the first harmonic to 1/256, about 0.004, at the last.
    for (int32_t i = 0; i < 256; ++i)
        magnitudes[i] = 1.0f / float(i + 1);
    Plot plot;
    YHarmonicDisplay display;
    display.SetData(&count, magnitudes, 256);
    plot.editor.AddGraph(&display);
    Run(state, plot, display);
}
BENCHMARK(PaintHarmonicBars)->Unit(benchmark::kMicrosecond);
