// The tree control's row rebuild, which every open, close, load and layout runs: a tree
// of 10,000 nodes (a root with 99 open branches of 100 leaves), every node a row. Target:
// at most 2 ms. Beside it, a paint of the same tree scrolled to its middle, which visits
// only the rows in view.
#include "controls/YTreeControl.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YPlainStyle.h"

#include <benchmark/benchmark.h>

namespace
{
class BenchStyle : public YPlainStyle
{
public:
    int32_t GetMetric(int32_t index) override { return index == 10 ? 16 : index == 11 ? 11 : 0; }
};

struct BenchTree
{
    BenchTree()
    {
        window.SetStyle(&style);
        tree = new YTreeControl(&window, YString("Tree"));
        YTreeNode& root = tree->CreateRoot();
        for (int32_t branch = 0; branch < 99; ++branch)
        {
            YTreeNode& node = root.AddChild(YString("Branch"));
            for (int32_t leaf = 0; leaf < 100; ++leaf)
                node.AddChild(YString("Leaf"));
        }
        tree->SetSize(300, 400);
        tree->UpdateGeometry();
    }
    BenchStyle style;
    YControl window{nullptr, YString("Window")};
    YTreeControl* tree = nullptr;
};
} // namespace

static void TreeRebuildRows10000(benchmark::State& state)
{
    BenchTree bench;
    for (auto _ : state)
    {
        bench.tree->RebuildRows();
        benchmark::DoNotOptimize(bench.tree->GetRowCount());
    }
    if (bench.tree->GetRowCount() != 10000)
        state.SkipWithError("not every node is a row");
    state.SetItemsProcessed(state.iterations() * bench.tree->GetRowCount());
}
BENCHMARK(TreeRebuildRows10000)->Unit(benchmark::kMicrosecond);

static void TreePaintVisibleRowsOf10000(benchmark::State& state)
{
    BenchTree bench;
    bench.tree->SetItemChecks(true);
    bench.tree->GetScrollBar().SetPosition(5000 * bench.tree->GetRowHeight(), false);
    YBitmap picture(300, 400);
    YDrawerToYBitmap drawer(&picture, bench.tree, &bench.style);
    for (auto _ : state)
        bench.tree->PaintContents(drawer);
}
BENCHMARK(TreePaintVisibleRowsOf10000)->Unit(benchmark::kMicrosecond);
