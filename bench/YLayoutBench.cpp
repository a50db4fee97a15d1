// The layouts' share of an editor's layout pass: an editor of 300 controls (a caption row
// and grids of knobs and labels beside a column of buttons), measured and arranged by its
// layouts as the control tree's minimum-size and arrange passes call them. Target: well
// under the 1 ms of the whole pass.
#include "graphics/YStyleInterface.h"
#include "gui/YControl.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"
#include "styles/YPlainStyle.h"

#include <benchmark/benchmark.h>

namespace
{
class BenchStyle : public YPlainStyle
{
public:
    int32_t GetMetric(int32_t index) override
    {
        return index == MetricDefLayoutSpace ? 1 : index == MetricDefGridLayoutSpace ? 8 : 0;
    }
};

YControl& AddControl(YControl& window, YLayout& layout, int32_t width, int32_t height)
{
    auto* control = new YControl(&window, YString("control"));
    control->SetSize(width, height);
    control->SetMinimumSize(width, height);
    layout.Append(*control);
    return *control;
}

// 10 caption controls, 20 buttons, 270 grid cells in 6 grids of 5 columns, one below
// the other.
void BuildEditor(YControl& window)
{
    YSideLayout& caption = YLayout::Create<YSideLayout>(window, YSideLayout::Top);
    for (int32_t i = 0; i < 10; ++i)
        AddControl(window, caption, 40 + i, 18);
    YSideLayout& buttons = YLayout::Create<YSideLayout>(window, YSideLayout::Left);
    for (int32_t i = 0; i < 20; ++i)
        AddControl(window, buttons, 80, 22);
    for (int32_t g = 0; g < 6; ++g)
    {
        YGridLayout& grid = YLayout::Create<YGridLayout>(window, 5);
        for (int32_t i = 0; i < 45; ++i)
            AddControl(window, grid, i % 2 ? 48 : 64, i % 2 ? 48 : 14);
    }
}
} // namespace

static void EditorLayoutPass(benchmark::State& state)
{
    BenchStyle style;
    YControl window(nullptr, YString("editor"));
    window.SetStyle(&style);
    BuildEditor(window);
    for (auto _ : state)
    {
        YLayoutExtent extent;
        for (YLayout* layout : window.GetLayouts())
            layout->ComputeMinimumExtent(window, extent);
        YRect rest{0, 0, 1199, 799};
        for (YLayout* layout : window.GetLayouts())
            rest = layout->Arrange(window, rest);
        benchmark::DoNotOptimize(rest);
    }
    state.SetItemsProcessed(state.iterations() * window.GetChildCount());
}
BENCHMARK(EditorLayoutPass)->Unit(benchmark::kMicrosecond);
