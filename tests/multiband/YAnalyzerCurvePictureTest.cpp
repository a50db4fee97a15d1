#include "multiband/analyser/YAnalyzerGraph.h"

#include "data/YFileStream.h"
#include "graphics/FontFixture.h"
#include "graphics/RecordingDrawer.h"
#include "graphics/YBitmap.h"
#include "graphics/YFont.h"
#include "raster/YDrawerToYBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <numbers>
#include <vector>

namespace
{
// The software drawer with a fixed small font and the colours of a dark style.
struct PictureDrawer : YDrawerToYBitmap
{
    PictureDrawer(YBitmap& target, YFont& font_) : YDrawerToYBitmap(&target, nullptr, nullptr), font(font_) {}
    YFont* GetStdFont(int32_t) override { return &font; }
    YColor GetStdColor(int32_t index) override { return index == 4 ? YColor(0xFFFFA000u) : YColor(0xFFE0E0E0u); }
    int32_t GetMetric(int32_t index) override { return index == 38 ? 90 : index == 39 ? 40 : index == 40 ? 230 : 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    YFont& font;
};

constexpr YColor Background(0xFF202428u);

// The analyser's graph with a 1 kHz tone in its input (peak labels on), 480 x 260 with
// the plot at 44, 6 .. 440, 240. With hidden curves only the axes and grid show.
std::unique_ptr<YAnalyzerGraph> ToneGraph(bool curvesShown)
{
    auto owned = std::make_unique<YAnalyzer>();
    owned->Options = YAnalyzer::FrequencyAxis | YAnalyzer::SecondDbAxis;
    owned->Settings.Slope = 0.0;
    owned->Settings.Styles[0].Peaks = true;
    auto result = std::make_unique<YAnalyzerGraph>(nullptr, std::move(owned));
    YAnalyzerGraph& graph = *result;
    YAnalyzer& analyzer = graph.GetAnalyzer();
    analyzer.Setup(48000.0, true);
    std::vector<float> tone(16384);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.3f * float(std::sin(2.0 * std::numbers::pi * 1000.0 * double(i) / 48000.0));
    const float* channels[2] = {tone.data(), tone.data()};
    analyzer.PushAudio(channels, int32_t(tone.size()), 2, -1);
    if (!curvesShown)
        for (int32_t i = 0; i < graph.GetLayerCount(); ++i)
            if (auto* layer = dynamic_cast<YAnalyzerLayer*>(graph.GetLayer(i)))
                layer->Visible = false;
    graph.SetSize(480, 260);
    graph.SetOption(YGraphEditor::Frame | YGraphEditor::LabelsX | YGraphEditor::GridX | YGraphEditor::GridY, true);
    graph.SetPlotRect(YRect{44, 6, 440, 240});
    return result;
}

YBitmap PaintGraph(YFont& font, bool curvesShown, int32_t viewType = 0)
{
    const std::unique_ptr<YAnalyzerGraph> graph = ToneGraph(curvesShown);
    graph->GetAnalyzer().Settings.ViewType = viewType;
    YBitmap target;
    target.SetSize(graph->GetWidth(), graph->GetHeight());
    target.Fill(Background);
    PictureDrawer drawer(target, font);
    graph->PaintContents(drawer);
    return target;
}

// The topmost row of the column that differs between the two pictures, or -1.
int32_t TopChangedRow(const YBitmap& a, const YBitmap& b, int32_t x)
{
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        if (a.GetPixel(x, y) != b.GetPixel(x, y))
            return y;
    return -1;
}

int32_t ToneColumn(double frequency)
{
    return int32_t(std::lround(44.0 + (std::log10(frequency / 20.0) / 3.0) * (440.0 - 44.0)));
}

void LoadFont(YFont& font)
{
    YFileStream stream(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(stream, false, false, 9.0, 0);
}
} // namespace

// The analyser's curve of a 1 kHz tone in its graph: the curve rises to the tone's
// column and stays low far from it; written to "screenshots/AnalyzerCurve.png".
TEST(YAnalyzerCurvePicture, ToneInTheAnalyserGraph)
{
    ASSERT_FALSE(DejaVuFiles::Get().sans.empty());
    YFont font;
    LoadFont(font);

    const YBitmap shown = PaintGraph(font, true);
    const YBitmap axes = PaintGraph(font, false);
    std::filesystem::create_directories("screenshots");
    shown.SavePNGFile(YString("screenshots/AnalyzerCurve.png"));

    const int32_t toneTop = TopChangedRow(shown, axes, ToneColumn(1000.0));
    const int32_t quietTop = TopChangedRow(shown, axes, ToneColumn(100.0));
    ASSERT_GE(toneTop, 6);
    ASSERT_GE(quietTop, 6);
    EXPECT_LT(toneTop, 6 + 40) << "the tone reaches the top of the plot";
    EXPECT_GT(quietTop, toneTop + 60) << "far from the tone the curve stays low";
    // Outside the plot the curve leaves the picture alone.
    EXPECT_EQ(TopChangedRow(shown, axes, 460), -1);
}

// The tone's peak gets a dot at its column, a line to its label and the label with the
// frequency and the note name; the first curve's peaks only.
TEST(YAnalyzerCurvePicture, PeakOfTheToneIsLabelled)
{
    ASSERT_FALSE(DejaVuFiles::Get().sans.empty());
    YFont font;
    LoadFont(font);
    const std::unique_ptr<YAnalyzerGraph> graph = ToneGraph(true);
    RecordingDrawer drawer(480, 260);
    drawer.font = &font;
    drawer.colours[1] = YColor(0xFFE0E0E0u);
    graph->PaintContents(drawer);
    std::vector<std::string> dots, labels;
    for (const std::string& call : drawer.calls)
    {
        if (call.rfind("FillCircle ", 0) == 0)
            dots.push_back(call);
        if (call.rfind("AlignedTextOut ", 0) == 0 && call.find("Hz\n") != std::string::npos)
            labels.push_back(call);
    }
    ASSERT_EQ(dots.size(), 1u);
    int32_t x = 0, y = 0;
    ASSERT_EQ(std::sscanf(dots[0].c_str(), "FillCircle %d,%d", &x, &y), 2);
    EXPECT_NEAR(x, ToneColumn(1000.0), 3);
    EXPECT_LT(y, 6 + 40);
    ASSERT_EQ(labels.size(), 1u);
    // The note name on the second line.
    const size_t feed = labels[0].find('\n');
    EXPECT_GT(labels[0].find(' ', feed), feed + 1) << labels[0];
}

// Thirty bars in the rainbow colours: the tone's bar stands out; written to
// "screenshots/AnalyzerBars.png".
TEST(YAnalyzerCurvePicture, BarsOfTheTone)
{
    ASSERT_FALSE(DejaVuFiles::Get().sans.empty());
    YFont font;
    LoadFont(font);
    const YBitmap bars = PaintGraph(font, true, 1);
    const YBitmap axes = PaintGraph(font, false, 1);
    std::filesystem::create_directories("screenshots");
    bars.SavePNGFile(YString("screenshots/AnalyzerBars.png"));
    const int32_t toneTop = TopChangedRow(bars, axes, ToneColumn(1000.0));
    ASSERT_GE(toneTop, 6);
    EXPECT_LT(toneTop, 6 + 40);
    // The bar's colour at its middle comes from the rainbow's green to cyan part.
    const YColor middle = bars.GetPixel(ToneColumn(1000.0), 150);
    EXPECT_GT(int32_t(middle.GetGreen()), int32_t(middle.GetRed())) << std::hex << middle.value;
}

// The dB axis beside the plot is labelled from the analyser's dB floor (ResolutiondB) to
// 0 dB, the levels the curves are drawn at: "0 dB" at the plot's top, the floor at its
// bottom; a new floor relabels it. Written to "screenshots/AnalyzerDbAxis.png".
TEST(YAnalyzerCurvePicture, DecibelAxisShowsTheCurvesLevels)
{
    ASSERT_FALSE(DejaVuFiles::Get().sans.empty());
    YFont font;
    LoadFont(font);
    struct Case
    {
        int32_t floorDb;
        const char* bottomLabel;
    };
    for (const Case c : {Case{-60, "-60 dB"}, Case{-90, "-90 dB"}})
    {
        const std::unique_ptr<YAnalyzerGraph> graph = ToneGraph(true);
        graph->GetAnalyzer().Settings.ResolutiondB = c.floorDb;
        graph->GetAnalyzer().ApplyDisplaySettings();
        RecordingDrawer drawer(480, 260);
        drawer.font = &font;
        drawer.colours[1] = YColor(0xFFE0E0E0u);
        graph->PaintContents(drawer);
        // The labels right of the plot, by their text: the vertical centre of each box.
        std::map<std::string, int32_t> rows;
        for (const std::string& call : drawer.calls)
        {
            int32_t l = 0, t = 0, r = 0, b = 0;
            char text[32] = {};
            if (std::sscanf(call.c_str(), "AlignedTextOut %d,%d,%d,%d %31[^0-9+-]", &l, &t, &r, &b, text) >= 4 &&
                l > 440)
            {
                const size_t start = call.find(' ', call.find(' ') + 1) + 1;
                const size_t end = call.find(" dB", start);
                if (end != std::string::npos)
                    rows[call.substr(start, end + 3 - start)] = (t + b) / 2;
            }
        }
        ASSERT_TRUE(rows.count("0 dB")) << c.floorDb;
        ASSERT_TRUE(rows.count(c.bottomLabel)) << c.floorDb;
        EXPECT_FALSE(rows.count("+1.00 dB"));
        EXPECT_NEAR(rows["0 dB"], 6, 8) << "0 dB at the plot's top";
        EXPECT_NEAR(rows[c.bottomLabel], 240, 8) << "the floor at the plot's bottom";
        // -30 dB halfway between them at a floor of -60.
        if (c.floorDb == -60)
        {
            ASSERT_TRUE(rows.count("-30 dB"));
            EXPECT_NEAR(rows["-30 dB"], (6 + 240) / 2, 3);
        }
        // The read-out of the vertical position names the same level.
        EXPECT_DOUBLE_EQ(graph->RangeY2.ValueAt(0.0), double(c.floorDb));
        EXPECT_DOUBLE_EQ(graph->RangeY2.ValueAt(1.0), 0.0);
    }
    // On the first axis alike: the left labels run from the floor to 0 dB.
    {
        auto owned = std::make_unique<YAnalyzer>();
        owned->Options = YAnalyzer::FrequencyAxis | YAnalyzer::FirstDbAxis;
        YAnalyzerGraph graph(nullptr, std::move(owned));
        graph.GetAnalyzer().Setup(48000.0, true);
        graph.SetSize(480, 260);
        graph.SetOption(YGraphEditor::LabelsY, true);
        graph.SetPlotRect(YRect{44, 6, 440, 240});
        RecordingDrawer drawer(480, 260);
        drawer.font = &font;
        drawer.colours[1] = YColor(0xFFE0E0E0u);
        graph.PaintContents(drawer);
        std::vector<std::string> left;
        for (const std::string& call : drawer.calls)
        {
            int32_t l = 0, t = 0, r = 0, b = 0;
            if (std::sscanf(call.c_str(), "AlignedTextOut %d,%d,%d,%d", &l, &t, &r, &b) == 4 && r < 44 &&
                call.find(" dB ") != std::string::npos)
                left.push_back(call);
        }
        ASSERT_FALSE(left.empty());
        EXPECT_NE(std::find_if(left.begin(), left.end(),
                               [](const std::string& call) { return call.find(" -60 dB ") != std::string::npos; }),
                  left.end());
        EXPECT_DOUBLE_EQ(graph.RangeY.ValueAt(0.0), -60.0);
    }
    const std::unique_ptr<YAnalyzerGraph> graph = ToneGraph(true);
    YBitmap target;
    target.SetSize(graph->GetWidth(), graph->GetHeight());
    target.Fill(Background);
    PictureDrawer drawer(target, font);
    graph->PaintContents(drawer);
    target.SavePNGFile(YString("screenshots/AnalyzerDbAxis.png"));
}

// The sonogram in the analyser's graph: before the first paint nothing is captured; after
// it, a 1 kHz tone gives one row per frame at the bottom of the plot, bright at the tone's
// column and dark far from it, while the rows above stay map colour 0 (transparent).
// Written to "screenshots/AnalyzerSonogram.png".
TEST(YAnalyzerCurvePicture, SonogramPaintsRowsAfterAudio)
{
    ASSERT_FALSE(DejaVuFiles::Get().sans.empty());
    YFont font;
    LoadFont(font);
    auto owned = std::make_unique<YAnalyzer>();
    owned->Options = YAnalyzer::FrequencyAxis | YAnalyzer::SecondDbAxis;
    owned->Settings.SonogramEnabled = true;
    owned->Settings.Enabled = false; // the sonogram alone
    owned->Settings.FFTSizePow = 10;
    owned->Settings.Slope = 0.0;
    YAnalyzerGraph graph(nullptr, std::move(owned));
    YAnalyzer& analyzer = graph.GetAnalyzer();
    analyzer.Setup(48000.0, true);
    graph.SetSize(480, 260);
    graph.SetOption(YGraphEditor::Frame | YGraphEditor::LabelsX | YGraphEditor::GridX | YGraphEditor::GridY, true);
    graph.SetPlotRect(YRect{44, 6, 440, 240});
    std::vector<float> tone(48000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * float(std::sin(2.0 * std::numbers::pi * 1000.0 * double(i) / 48000.0));
    const float* channels[2] = {tone.data(), tone.data()};
    auto paint = [&] {
        YBitmap target;
        target.SetSize(graph.GetWidth(), graph.GetHeight());
        target.Fill(Background);
        PictureDrawer drawer(target, font);
        graph.PaintContents(drawer);
        return target;
    };

    // Audio before the first paint leaves no row.
    analyzer.PushAudio(channels, 4096, 2, -1);
    const YBitmap empty = paint();
    EXPECT_EQ(analyzer.GetSonogram().GetPendingCount(), 0);
    EXPECT_EQ(analyzer.GetSonogram().GetRowCount(), 240 - 6 + 1);

    // Two seconds of the tone: more frames than rows, so the whole plot fills with rows.
    analyzer.PushAudio(channels, int32_t(tone.size()), 2, -1);
    analyzer.PushAudio(channels, int32_t(tone.size()), 2, -1);
    EXPECT_EQ(analyzer.GetSonogram().GetPendingCount(), Sonogram::MaxPendingLines);
    const YBitmap shown = paint();
    shown.SavePNGFile(YString("screenshots/AnalyzerSonogram.png"));
    const int32_t tone1k = ToneColumn(1000.0), quiet = ToneColumn(60.0);
    auto brightness = [](YColor c) { return int32_t(c.GetRed()) + c.GetGreen() + c.GetBlue(); };
    for (int32_t y : {10, 120, 238})
    {
        EXPECT_NE(shown.GetPixel(tone1k, y), empty.GetPixel(tone1k, y)) << y;
        EXPECT_GT(brightness(shown.GetPixel(tone1k, y)), brightness(Background) + 200) << y;
        EXPECT_LT(brightness(shown.GetPixel(quiet, y)), brightness(shown.GetPixel(tone1k, y)) - 150) << y;
    }
    // The area's last column stays undrawn; outside the plot the picture is unchanged.
    EXPECT_EQ(TopChangedRow(shown, empty, 440), -1);
    EXPECT_EQ(TopChangedRow(shown, empty, 460), -1);

    // A few frames more appear as the newest rows at the bottom after the next paint.
    analyzer.GetSonogram().Reset();
    analyzer.Setup(48000.0, true);
    paint();
    analyzer.PushAudio(channels, 4096, 2, -1);
    const int32_t rows = analyzer.GetSonogram().GetPendingCount();
    ASSERT_GT(rows, 0);
    ASSERT_LT(rows, 100);
    const YBitmap few = paint();
    EXPECT_GT(brightness(few.GetPixel(tone1k, 240)), brightness(Background) + 200);
    EXPECT_EQ(few.GetPixel(tone1k, 240 - rows - 2), empty.GetPixel(tone1k, 240 - rows - 2));
}
