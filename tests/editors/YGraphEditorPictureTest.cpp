#include "dsp/YGraphLayer.h"
#include "dsp/YGraphScale.h"
#include "dsp/YTableScale.h"
#include "data/YFileStream.h"
#include "editors/YGraphEditor.h"
#include "graphics/FontFixture.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "graphics/YGeometry.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace
{
// The software drawer with a fixed small font, the colours of a dark style and its grid
// metrics, so that the picture does not depend on a style.
struct PictureDrawer : YDrawerToYBitmap
{
    PictureDrawer(YBitmap& target, YFont& font_) : YDrawerToYBitmap(&target, nullptr, nullptr), font(font_) {}
    YFont* GetStdFont(int32_t) override { return &font; }
    YColor GetStdColor(int32_t index) override { return index == 4 ? YColor(0xFFFFA000u) : YColor(0xFFE0E0E0u); }
    int32_t GetMetric(int32_t index) override { return index == 38 ? 90 : index == 39 ? 40 : index == 40 ? 230 : 0; }
    YFont& font;
};

// A curve through the plot, one point per column, in the layer's colour.
struct CurveLayer : YGraphLayer
{
    explicit CurveLayer(std::function<double(double)> f, YColor colour) : curve(std::move(f))
    {
        SetFixedColor(colour);
    }
    void Paint(const YGraphView& view, YDrawer& drawer) override
    {
        const YRect& plot = view.Plot;
        YPointArray points;
        for (int32_t px = plot.left; px <= plot.right; ++px)
        {
            const double fx = view.StartX + (view.EndX - view.StartX) * (px - plot.left) / (plot.right - plot.left);
            const double fy = curve(fx);
            points.Add(YPointF{float(px), float(plot.bottom - (fy - view.StartY) / (view.EndY - view.StartY) *
                                                                (plot.bottom - plot.top))});
        }
        drawer.PolyLineF(points, YLinePaint{GetColor(drawer), 2, int32_t(YBlendMode::AlphaBlend)}, YPoint{0, 0});
    }
    std::function<double(double)> curve;
};
} // namespace

// An editor with a frequency axis, a decibel axis, a grid and three curves, painted at 1x
// and 2x into "screenshots/GraphEditor1x.png" and "...2x.png".
TEST(YGraphEditorPicture, PaintsAxesGridAndLayers)
{
    const std::string file = DejaVuFiles::Get().sans;
    ASSERT_FALSE(file.empty());
    YTableScale frequencies(20, 20000);
    YGraphScale gains(-24.0, 24.0, 6, YString("dB"));
    CurveLayer low([](double x) { return 0.5 + 0.3 * std::exp(-8 * x); }, YColor(0xFFFF6040u));
    CurveLayer peak([](double x) { return 0.5 + 0.35 * std::exp(-60 * (x - 0.5) * (x - 0.5)); }, YColor(0xFF40C0FFu));
    CurveLayer wave([](double x) { return 0.5 + 0.2 * std::sin(12 * x); }, YColor(0xC080FF80u));
    std::filesystem::create_directories("screenshots");
    for (const int32_t zoom : {1, 2})
    {
        YFont font;
        YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(stream, false, false, 9.0 * zoom, 0);
        YGraphEditor editor;
        editor.SetSize(480 * zoom, 260 * zoom);
        editor.HideDecorations();
        editor.SetOption(YGraphEditor::Frame | YGraphEditor::LabelsX | YGraphEditor::LabelsY |
                             YGraphEditor::GridX | YGraphEditor::GridY,
                         true);
        editor.SetPlotRect(YRect{44 * zoom, 6 * zoom, 470 * zoom, 240 * zoom});
        editor.ScaleX = &frequencies;
        editor.ScaleY = &gains;
        for (CurveLayer* layer : {&low, &peak, &wave})
            editor.AddGraph(layer);
        YBitmap target;
        target.SetSize(editor.GetWidth(), editor.GetHeight());
        target.Fill(YColor(0xFF202428u));
        PictureDrawer drawer(target, font);
        editor.PaintContents(drawer);
        target.SavePNGFile(YString::FromUtf8(("screenshots/GraphEditor" + std::to_string(zoom) + "x.png").c_str()));

        const YRect& plot = editor.GetPlotRect();
        // The frame's bottom line in the label colour; the 1 kHz grid line brighter than
        // the background; the first layer's curve in its colour at the plot's right end.
        const YColor axis = target.GetPixels()[plot.bottom * target.GetWidth() + (plot.left + plot.right) / 2];
        EXPECT_GT(axis.GetRed(), 0xC0) << zoom;
        const double x1k = std::log(1000.0 / 20.0) / std::log(1000.0);
        const int32_t gridX = int32_t(plot.left + x1k * (plot.right - plot.left));
        const YColor grid = target.GetPixels()[(plot.top + 3) * target.GetWidth() + gridX];
        EXPECT_LT(grid.GetGreen(), 0x24) << zoom;
        EXPECT_GT(editor.SnapToGridX(x1k + 1e-4), x1k - 1e-9);
        EXPECT_LT(editor.SnapToGridX(x1k + 1e-4), x1k + 1e-9);
        int32_t coloured = 0;
        for (int32_t y = plot.top; y <= plot.bottom; ++y)
        {
            const YColor pixel = target.GetPixels()[y * target.GetWidth() + plot.right - 2];
            coloured += pixel.GetRed() > 0xE0 && pixel.GetGreen() < 0xA0 && pixel.GetBlue() < 0x80;
        }
        EXPECT_GT(coloured, 0) << zoom;
    }
}
