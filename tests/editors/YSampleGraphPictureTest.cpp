// The sample layer inside a graph editor, painted by the software drawer: the waveform and
// the spectrogram of a decaying tone into "screenshots/SampleGraph*.png".
#include "core/YTaskQueue.h"
#include "data/YSampleBuffer.h"
#include "editors/YGraphEditor.h"
#include "editors/YSampleGraph.h"
#include "graphics/YBitmap.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
constexpr YColor kBackground{0xFF202428u};

struct PlainDrawer : YDrawerToYBitmap
{
    explicit PlainDrawer(YBitmap& target) : YDrawerToYBitmap(&target, nullptr, nullptr) {}
    YFont* GetStdFont(int32_t) override { return nullptr; }
    YColor GetStdColor(int32_t) override { return YColor(0xFFE0E0E0u); }
    int32_t GetMetric(int32_t) override { return 0; }
};

// A layer that fills the plot, to show what the sample layer leaves alone.
struct FillLayer : YGraphLayer
{
    void Paint(const YGraphView& view, YDrawer& drawer) override
    {
        YRect r{view.Plot.left, view.Plot.top, view.Plot.left + 9, view.Plot.top + 9};
        drawer.FillRectangle(r, YColor(0xFF00FF00u), YBlendMode::AlphaBlend);
    }
};

struct SamplePicture : ::testing::Test
{
    YSampleBuffer sample;
    YSampleGraph graph;
    FillLayer marker;
    YGraphEditor editor;
    YBitmap target;

    SamplePicture()
    {
        sample.Allocate(2, 24000);
        sample.SetSampleRate(48000.0);
        for (int32_t i = 0; i < 24000; ++i)
        {
            const double t = i / 48000.0;
            sample.GetChannel(0)[i] = float(std::exp(-6 * t) * std::sin(2 * M_PI * 440 * t));
            sample.GetChannel(1)[i] = float(0.5 * std::exp(-3 * t) * std::sin(2 * M_PI * 1500 * t));
        }
        editor.SetSize(320, 160);
        editor.HideDecorations();
        editor.SetPlotRect(YRect{10, 10, 309, 149});
        editor.AddGraph(&marker);
        editor.AddGraph(&graph);
    }
    int32_t CountInPlot(bool (*test)(YColor)) const
    {
        const YRect& plot = editor.GetPlotRect();
        int32_t count = 0;
        for (int32_t y = plot.top + 12; y <= plot.bottom; ++y)
            for (int32_t x = plot.left; x <= plot.right; ++x)
                count += test(target.GetPixel(x, y));
        return count;
    }
    void Paint(const char* name)
    {
        target.SetSize(editor.GetWidth(), editor.GetHeight());
        target.Fill(kBackground);
        PlainDrawer drawer(target);
        editor.PaintContents(drawer);
        std::filesystem::create_directories("screenshots");
        target.SavePNGFile(YString::FromUtf8((std::string("screenshots/") + name + ".png").c_str()));
    }
};

bool IsBackground(YColor c)
{
    return c == kBackground;
}
} // namespace

TEST_F(SamplePicture, WithoutASampleOnlyTheOtherLayersPaint)
{
    Paint("SampleGraphEmpty");
    EXPECT_EQ(CountInPlot(IsBackground), 300 * 128);
    EXPECT_EQ(target.GetPixel(12, 12), YColor(0xFF00FF00u));
}

TEST_F(SamplePicture, WaveformAndSpectrogramCoverThePlot)
{
    graph.SetSample(&sample);
    Paint("SampleGraphWaveform");
    const int32_t wave = 300 * 128 - CountInPlot(IsBackground);
    EXPECT_GT(wave, 300 * 10);
    EXPECT_LT(wave, 300 * 128 / 2);

    YTaskQueue queue;
    graph.spectrogram.taskQueue = &queue;
    graph.renderFlags |= YSampleGraph::Spectrogram | YSampleGraph::NeedsRender;
    Paint("SampleGraphSpectrogram");
    EXPECT_GT(300 * 128 - CountInPlot(IsBackground), wave);
}
