// The control tree's layout pass and paint pass on a synthetic editor: 300 controls in
// four grid panels, each control a fill, a 10-character text and a 48 x 48 bitmap (scaled
// with the display), painted through the software drawer into the window's back buffer on
// the in-memory window layer, at display scale 1 and 2.
// Targets: layout pass at most 1 ms; full repaint at most 5 ms at scale 1 and 12.5 ms at
// scale 2 (20% and 50% of the 25 ms frame); one control's invalidate, flush and paint at
// most 0.2 ms.
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "gui/YControl.h"
#include "gui/YLayout.h"
#include "styles/YPlainStyle.h"

#include "PaintBenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int32_t Panels = 4;
constexpr int32_t Columns = 5;
constexpr int32_t Rows = 15;
constexpr int32_t CellWidth = 64;
constexpr int32_t CellHeight = 48;

// A style at a display scale: lengths and the font scale with it.
class ScaledStyle : public YPlainStyle
{
public:
    explicit ScaledStyle(int32_t scale_) : scale(scale_)
    {
        LoadInstalledFont(font, "DejaVu Sans", 13.0 * scale);
    }
    YFont* GetStdFont(int32_t, YControl*, uint8_t) override { return &font; }
    int32_t ScaleX(int32_t value) override { return value * scale; }
    int32_t ScaleY(int32_t value) override { return value * scale; }
    double GetZoom() override { return scale; }

    int32_t scale;
    YFont font;
};

// Places its children row by row in a number of columns of cells of a fixed (scaled) size.
class GridOfCells : public YLayout
{
public:
    GridOfCells(int32_t columns_, int32_t cellWidth_, int32_t cellHeight_)
        : columns(columns_), cellWidth(cellWidth_), cellHeight(cellHeight_)
    {
    }
    void Append(YControl& child) override
    {
        cells.push_back(&child);
        child.SetOwnerLayout(this);
    }
    void Detach(YControl& control) override { std::erase(cells, &control); }
    YRect Arrange(YControl& /*owner*/, const YRect& rect) override
    {
        for (size_t i = 0; i < cells.size(); ++i)
        {
            const int32_t left = rect.left + int32_t(i % columns) * cellWidth;
            const int32_t top = rect.top + int32_t(i / columns) * cellHeight;
            cells[i]->PlaceInRect(YRect{left, top, left + cellWidth - 1, top + cellHeight - 1});
        }
        return YRect();
    }
    void ComputeMinimumExtent(YControl&, YLayoutExtent& extent) override
    {
        extent.FrameWidth += columns * cellWidth;
        extent.FrameHeight += int32_t((cells.size() + columns - 1) / columns) * cellHeight;
    }

    int32_t columns;
    int32_t cellWidth;
    int32_t cellHeight;
    std::vector<YControl*> cells;
};

// A value display: its fill, its icon and its value text.
class ValueControl : public YControl
{
public:
    ValueControl(YControl* parent, const YBitmap& icon_) : YControl(parent, YString("Value")), icon(icon_)
    {
        SetLayoutBorder(1, 1);
    }
    void PaintContents(YDrawer& drawer) override
    {
        const YRect whole{0, 0, GetWidth() - 1, GetHeight() - 1};
        drawer.FillRectangle(whole, YColor(0xC0304050), YBlendMode::AlphaBlend);
        drawer.BitBlt(YRect{0, 0, icon.GetWidth() - 1, icon.GetHeight() - 1}, icon, YPoint{0, 0}, 255,
                      YBlendMode::AlphaBlend);
        YRect text = whole;
        textsDrawn += drawer.AlignedTextOut(*drawer.GetStdFont(0), text, value, TextSingleLine | TextVCenter,
                                            YColor(0xFFE0E0E0), YBlendMode::AlphaBlend);
    }

    const YBitmap& icon;
    int64_t textsDrawn = 0;
    YString value{"Gain 12 dB"};
};

// The editor: four panels of 75 value controls in grids, in a laid-out, painted window.
struct Editor
{
    explicit Editor(int32_t scale) : style(scale), window(nullptr, YString("Editor"))
    {
        icon.SetSize(48 * scale, 48 * scale);
        icon.Fill(YColor(0xA0C08020));
        window.SetStyle(&style);
        window.SetFlag(YControl::Flag::AutoSaveState, false);
        window.SetFlag(YControl::Flag::PlasticExempt, true);
        auto row = std::make_unique<GridOfCells>(Panels, Columns * CellWidth * scale, Rows * CellHeight * scale);
        for (int32_t p = 0; p < Panels; ++p)
        {
            auto* panel = new YControl(&window, YString("Panel"));
            panel->SetControlType(3);
            row->Append(*panel);
            auto grid = std::make_unique<GridOfCells>(Columns, CellWidth * scale, CellHeight * scale);
            for (int32_t i = 0; i < Columns * Rows; ++i)
            {
                auto* control = new ValueControl(panel, icon);
                grid->Append(*control);
                controls.push_back(control);
            }
            panel->AddLayout(std::move(grid));
        }
        window.AddLayout(std::move(row));
        desktop.Open(window);
    }
    ~Editor() { desktop.system.DestroyNativeWindow(&window); }


    Desktop desktop;
    ScaledStyle style;
    YBitmap icon;
    YControl window;
    std::vector<ValueControl*> controls;
};
} // namespace

// The minimum-size pass and the arrange pass over the whole editor.
static void LayoutPass(benchmark::State& state)
{
    Editor editor(int32_t(state.range(0)));
    for (auto _ : state)
    {
        editor.window.Layout();
        editor.window.UpdateGeometryTree();
    }
    state.counters["controls"] = double(editor.controls.size());
}
BENCHMARK(LayoutPass)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Every control of the window painted into the back buffer.
static void FullRepaint(benchmark::State& state)
{
    Editor editor(int32_t(state.range(0)));
    YDrawer& drawer = YWin32WindowSystem::FindNativeWindow(&editor.window)->GetCPUDrawer();
    for (auto _ : state)
        editor.window.PerformPaintDispatch(drawer);
    state.counters["width"] = editor.window.GetWidth();
    state.counters["height"] = editor.window.GetHeight();
    // Every control's text drew: the pass is the whole workload.
    state.counters["texts"] = double(editor.controls.back()->textsDrawn) / double(state.iterations() + 1);
}
BENCHMARK(FullRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One control changed: its invalidation, the window's flush to the window system and the
// paint of the region, presented.
static void OneControlRepaint(benchmark::State& state)
{
    Editor editor(int32_t(state.range(0)));
    ValueControl& control = *editor.controls[137];
    for (auto _ : state)
    {
        control.Invalidate();
        editor.window.FlushInvalidRect();
        editor.desktop.PaintInvalid(editor.window);
    }
}
BENCHMARK(OneControlRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
