// The spectral dynamics module's spectrum graph as its editor shows it: a graph editor
// that the module fills with its spectrum layers, curves and threshold markers, painted
// by the software drawer after a tone went through the module, written as PNG into
// "screenshots/" of the build tree. A drag of a marker through the editor's input sets
// its threshold with one gesture.
#include "ModuleTestSupport.h"
#include "data/YFileStream.h"
#include "editors/YGraphEditor.h"
#include "graphics/FontFixture.h"
#include "graphics/YBitmap.h"
#include "graphics/YColorGradient.h"
#include "graphics/YFont.h"
#include "gui/YControlEvent.h"
#include "modules/EsmorathPlugin.h"
#include "raster/YDrawerToYBitmap.h"
#include "support/ScreenshotFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace moduletest;

namespace
{
constexpr YColor Background(0xFF202428u);
constexpr YColor MarkerColour(0xFF40FF40u);    // standard colour 2
constexpr YColor SpectrumColour(0xFFFFA000u);  // 3
constexpr YColor GainColour(0xFF40C0FFu);      // 4

// The software drawer with a fixed small font and the colours of a dark style.
struct PictureDrawer : YDrawerToYBitmap
{
    PictureDrawer(YBitmap& target, YFont& font_) : YDrawerToYBitmap(&target, nullptr, nullptr), font(font_) {}
    YFont* GetStdFont(int32_t) override { return &font; }
    YColor GetStdColor(int32_t index) override
    {
        switch (index)
        {
        case 2:
            return MarkerColour;
        case 3:
            return SpectrumColour;
        case 4:
            return GainColour;
        default:
            return YColor(0xFFE0E0E0u);
        }
    }
    int32_t GetMetric(int32_t index) override { return index == 38 ? 90 : index == 39 ? 40 : index == 40 ? 230 : 0; }
    int32_t ScaleX(int32_t value) override { return value; }
    int32_t ScaleY(int32_t value) override { return value; }
    YFont& font;
};

bool Near(YColor pixel, YColor colour, int32_t tolerance)
{
    return std::abs(int32_t(pixel.GetRed()) - colour.GetRed()) <= tolerance &&
           std::abs(int32_t(pixel.GetGreen()) - colour.GetGreen()) <= tolerance &&
           std::abs(int32_t(pixel.GetBlue()) - colour.GetBlue()) <= tolerance;
}

// Counts the parameter's gestures (touches) and edits.
struct Gestures : YEventSubscriber
{
    explicit Gestures(YParameter& parameter)
    {
        parameter.Touched.Subscribe(this, &Gestures::OnTouched);
        parameter.ValueEdited.Subscribe(this, &Gestures::OnEdited);
    }
    void OnTouched(YParameterTouchArgs& args)
    {
        opened += args.Kind == YParameterTouchArgs::Pressed;
        closed += args.Kind == YParameterTouchArgs::Released;
    }
    void OnEdited(YParameterEventArgs&) { ++edits; }
    int32_t opened = 0, closed = 0, edits = 0;
};

// A host with every module type of the registry, the spectral ones included.
struct SpectralHost : TestHost
{
    SpectralHost() : TestHost(1, 1, 1, Block) { RegisterModuleTypes(false); }
};

// A mono module at "Minimal" quality in a host, its spectrum graph 480 x 260 with the
// plot at 44, 6 .. 470, 240.
struct SpectrumGraph : ::testing::Test
{
    SpectrumGraph()
    {
        module = dynamic_cast<EsmorathPlugin*>(host.Add("SpectDyn", 0, 0).GetModule());
        host.Rebuild();
        Set(M().Quality, M().Quality.GetValue().IndexToNormalized(0));
        SetValue(M().Slope, 0.0);
        Set(M().Gate, 1.0);
        M().ApplyParameterChanges();
        M().SetEditorOpen(true);
        const std::string file = DejaVuFiles::Get().sans;
        YFileStream stream(YString::FromUtf8(file.c_str()), YFileStream::ReadAccess);
        font.LoadFromStream(stream, false, false, 9.0, 0);
        editor.SetSize(480, 260);
        editor.HideDecorations();
        editor.SetOption(YGraphEditor::Frame | YGraphEditor::LabelsX | YGraphEditor::LabelsY |
                             YGraphEditor::GridX | YGraphEditor::GridY,
                         true);
        editor.SetPlotRect(YRect{44, 6, 470, 240});
        M().AttachSpectrumGraph(&editor);
    }
    ~SpectrumGraph() override { M().AttachSpectrumGraph(nullptr); }

    EsmorathPlugin& M() { return *module; }
    // A settings change as the block path makes it, then the update after the block.
    void Apply()
    {
        M().ApplyParameterChanges();
        M().ProcessUpdate();
    }
    // Runs the module's own block entry over the samples.
    void Drive(const std::vector<float>& samples)
    {
        std::vector<float> out(static_cast<size_t>(Block));
        const int32_t stride = M().GetChannelStride();
        std::vector<float*> in(size_t(2 * stride), nullptr), outs(size_t(stride), nullptr);
        for (size_t start = 0; start + Block <= samples.size(); start += Block)
        {
            in[0] = const_cast<float*>(samples.data() + start);
            outs[0] = out.data();
            M().ProcessBasicPlugin(in.data(), outs.data(), Block);
        }
    }
    YBitmap Paint()
    {
        YBitmap target;
        target.SetSize(editor.GetWidth(), editor.GetHeight());
        target.Fill(Background);
        PictureDrawer drawer(target, font);
        editor.PaintContents(drawer);
        return target;
    }
    static YColor Pixel(const YBitmap& picture, int32_t x, int32_t y)
    {
        return picture.GetPixels()[y * picture.GetWidth() + x];
    }
    // The plot row of a display position (0 at the bottom, 1 at the top).
    double Row(double position) const
    {
        const YRect& plot = editor.GetPlotRect();
        return plot.bottom + position * (plot.top - plot.bottom);
    }
    // Whether a row within one pixel of y in column x is drawn in the colour: nearer to it
    // than to the background and well away from the background (a line between two rows
    // is blended into both).
    static bool LineAt(const YBitmap& picture, int32_t x, double y, YColor colour)
    {
        for (int32_t r = int32_t(std::floor(y)) - 1; r <= int32_t(std::ceil(y)) + 1; ++r)
        {
            const YColor p = Pixel(picture, x, r);
            if (Distance(p, colour) < Distance(p, Background) && Distance(p, Background) > 60)
                return true;
        }
        return false;
    }
    static int32_t Distance(YColor a, YColor b)
    {
        return std::abs(int32_t(a.GetRed()) - b.GetRed()) + std::abs(int32_t(a.GetGreen()) - b.GetGreen()) +
               std::abs(int32_t(a.GetBlue()) - b.GetBlue());
    }
    int32_t Send(int32_t type, int32_t x, int32_t y)
    {
        YControlEvent event;
        event.Type = type;
        event.X = x;
        event.Y = y;
        return editor.ProcessEvent(event);
    }

    SpectralHost host;
    EsmorathPlugin* module = nullptr;
    YFont font;
    YGraphEditor editor;
};
} // namespace

// A 750 Hz tone: the detector level's line peaks where its value puts it, the output
// level's area lies under it, and the gate's and Processor 1's markers cross the plot at
// their thresholds (-67.96 dB and -40 dB); Processor 2 is off, so its marker is not drawn.
TEST_F(SpectrumGraph, TheSpectraAndTheMarkersOfTheActiveProcessors)
{
    Drive(Sine(0.25, 64, 24 * Window));
    M().ProcessUpdate();
    const YBitmap picture = Paint();
    SaveScreenshot(picture, "SpectralDynamicsGraph.png");

    const YRect& plot = editor.GetPlotRect();
    const float* level = M().GetDetectorLevels(0);
    const int32_t loudest = int32_t(std::max_element(level, level + 1024) - level);
    ASSERT_GT(level[loudest], 0.01f);
    // The column whose band position is the loudest band's.
    const int32_t x = int32_t(std::lround(plot.left + (loudest / 1023.0) * (plot.right - plot.left)));
    const double peakRow = Row(YBandCurveLayer::DisplayPosition(level[loudest]));
    EXPECT_TRUE(LineAt(picture, x, peakRow, SpectrumColour)) << x << "," << peakRow;
    // Far from the tone the line lies lower.
    const int32_t quiet = plot.left + 20;
    for (int32_t y = plot.top; y < int32_t(peakRow) + 10; ++y)
        EXPECT_FALSE(Near(Pixel(picture, quiet, y), SpectrumColour, 48)) << y;
    // The translucent area of the output level: orange mixed into the background below the curve.
    const YColor area = Pixel(picture, x, int32_t(Row(0.05)));
    EXPECT_GT(area.GetRed(), Background.GetRed() + 20);

    const double gateRow = Row(1.0 + 20.0 * std::log10(0.02 * 0.02) / 80.0);
    const double processor1Row = Row(0.5);
    const double processor2Row = Row(1.0 + 20.0 * std::log10(0.05 * 0.05) / 80.0);
    for (const int32_t column : {plot.left + 100, plot.right - 60})
    {
        EXPECT_TRUE(LineAt(picture, column, gateRow, MarkerColour)) << column;
        EXPECT_TRUE(LineAt(picture, column, processor1Row, MarkerColour)) << column;
        EXPECT_FALSE(LineAt(picture, column, processor2Row, MarkerColour)) << column;
    }
    // The level axis is labelled in decibels.
    EXPECT_EQ(editor.RangeY.Min, -80.0);
    EXPECT_EQ(editor.RangeY.Max, 0.0);
    EXPECT_EQ(editor.ScaleY, &M().LevelScale);
}

// The panel switches and the show flags reach the graph after the next update: Processor
// 2 switched on draws its marker; the attack curve shown hides the level markers and
// gives the value axis the attack's range.
TEST_F(SpectrumGraph, SwitchesAndShowFlagsChangeWhatTheGraphShows)
{
    const int32_t column = editor.GetPlotRect().left + 150;
    const double processor2Row = Row(1.0 + 20.0 * std::log10(0.05 * 0.05) / 80.0);
    EXPECT_FALSE(LineAt(Paint(), column, processor2Row, MarkerColour));
    Set(M().Processors[1].Switch, 1.0);
    Apply();
    const YBitmap switched = Paint();
    SaveScreenshot(switched, "SpectralDynamicsGraphProcessor2.png");
    EXPECT_TRUE(LineAt(switched, column, processor2Row, MarkerColour));

    M().ShowAttackGraph = true;
    Apply();
    const YBitmap attack = Paint();
    SaveScreenshot(attack, "SpectralDynamicsGraphAttack.png");
    EXPECT_FALSE(LineAt(attack, column, processor2Row, MarkerColour));
    EXPECT_FALSE(LineAt(attack, column, Row(0.5), MarkerColour));
    EXPECT_TRUE(M().CurveLayers[2].HasFlag(YGraphLayer::Visible));
    EXPECT_FALSE(M().CurveLayers[0].HasFlag(YGraphLayer::Visible));
    EXPECT_EQ(editor.RangeY.Min, M().Attack.GetValue().GetMin());
    EXPECT_EQ(editor.RangeY.Max, M().Attack.GetValue().GetMax());
    EXPECT_EQ(editor.ScaleY, nullptr);

    // The custom shape leaves no marker.
    M().ShowAttackGraph = false;
    M().EnabledCustomShape = true;
    Apply();
    EXPECT_FALSE(LineAt(Paint(), column, Row(0.5), MarkerColour));
    EXPECT_FALSE(M().Markers[0].HasFlag(YGraphLayer::Visible));
}

// Processor 1's marker dragged from -40 dB to -20 dB through the editor's input: the
// threshold follows, the host hears one gesture around the edits, the module applies it
// with the next block, and the next paint draws the marker where it was dropped.
TEST_F(SpectrumGraph, DraggingAMarkerSetsItsThresholdInOneGesture)
{
    Paint();
    Gestures gestures(M().Processors[0].Threshold);
    M().ClearChanged();
    const int32_t x = editor.GetPlotRect().left + 200;
    const int32_t from = int32_t(std::lround(Row(0.5)));
    const int32_t to = int32_t(std::lround(Row(0.75)));
    ASSERT_EQ(Send(YControlEventType::LeftButtonDown, x, from), 1);
    EXPECT_EQ(gestures.opened, 1);
    for (int32_t y = from - 5; y >= to; y -= 5)
        EXPECT_EQ(Send(YControlEventType::MouseMove, x, y), 1);
    EXPECT_EQ(Send(YControlEventType::MouseMove, x, to), 1);
    EXPECT_EQ(Send(YControlEventType::LeftButtonUp, x, to), 1);
    EXPECT_EQ(gestures.opened, 1);
    EXPECT_EQ(gestures.closed, 1);
    EXPECT_GE(gestures.edits, 1);
    EXPECT_TRUE(M().IsChanged());

    const double expected = M().Markers[1].PositionToValue((Row(0.0) - to) / (Row(0.0) - Row(1.0)));
    EXPECT_NEAR(M().Processors[0].Threshold.GetValue().GetValue(), expected, 1e-9);
    EXPECT_NEAR(20.0 * std::log10(expected * expected), -20.0, 0.5);
    EXPECT_NEAR(M().Processors[0].Threshold.GetProcessing(), expected, 1e-9);

    const YBitmap picture = Paint();
    SaveScreenshot(picture, "SpectralDynamicsGraphDragged.png");
    EXPECT_TRUE(LineAt(picture, x + 60, to, MarkerColour));
    EXPECT_FALSE(LineAt(picture, x + 60, Row(0.5), MarkerColour));
    // A press away from every line is left to the other layers.
    EXPECT_EQ(Send(YControlEventType::LeftButtonDown, x, int32_t(Row(0.95))), 0);
    EXPECT_EQ(gestures.opened, 1);
}

// The output level as eight rainbow bars: bar j in the gradient's colour at (j - 1) / 8,
// reaching from the baseline to its band's value, one empty column between neighbours.
TEST_F(SpectrumGraph, BarsInTheRainbowGradient)
{
    M().Layers[0].SetFlag(YGraphLayer::Visible, false);
    M().Layers[2].SetFlag(YGraphLayer::Visible, false);
    EsmorathPlugin::SpectrumLayer& bars = M().Layers[1];
    bars.BarCount = 8;
    bars.RainbowFill = true;
    // A tone in every eighth of the bands: the bars stand at their levels.
    std::vector<float> tones(size_t(24 * Window), 0.0f);
    for (const int32_t bin : {3, 6, 12, 24, 48, 96, 192, 384})
    {
        const std::vector<float> tone = Sine(0.05, bin, 24 * Window);
        for (size_t i = 0; i < tones.size(); ++i)
            tones[i] += tone[i];
    }
    Drive(tones);
    const YBitmap picture = Paint();
    SaveScreenshot(picture, "SpectralDynamicsGraphBars.png");

    const YRect& plot = editor.GetPlotRect();
    const YColorGradient rainbow(SpectrumColour, 1.0, 1.0);
    const auto column = [&](double u) { return plot.left + u * (plot.right - plot.left); };
    int32_t drawn = 0;
    for (int32_t j = 1; j <= 8; ++j)
    {
        const float value = bars.BarValue(j);
        const int32_t middle = int32_t(std::lround(column((j - 0.5) / 8.0)));
        const int32_t top = int32_t(std::lround(Row(std::clamp(value, 0.0f, 1.0f))));
        YColor expected = rainbow.GetColorAt((j - 1) / 8.0);
        if (value <= 0.02f)
            continue;
        ++drawn;
        // The bar's top row in its colour, the row above it background.
        EXPECT_LT(Distance(Pixel(picture, middle, top + 1), expected), 60) << j;
        EXPECT_GT(Distance(Pixel(picture, middle, top - 3), expected), 100) << j;
        // The gap column between this bar and the next.
        if (j < 8)
        {
            const int32_t gap = int32_t(std::lround(column(double(j) / 8.0))) + 1;
            EXPECT_GT(Distance(Pixel(picture, gap, plot.bottom - 2), expected), 100) << j;
            EXPECT_LT(Distance(Pixel(picture, gap - 1, plot.bottom - 2), expected), 100) << j;
        }
    }
    EXPECT_GE(drawn, 5);
}

// The transfer shape's graph lists the amplitude markers: vertical lines at the active
// processors' thresholds (the stored value v on the 0..1 input axis).
TEST_F(SpectrumGraph, AmplitudeMarkersOnTheShapeGraph)
{
    YGraphEditor shape;
    shape.SetSize(260, 260);
    shape.HideDecorations();
    shape.SetPlotRect(YRect{10, 10, 250, 250});
    shape.AddGraph(&M().GetShapeLayer());
    M().AttachSpectrumGraph(&editor, &shape);
    YBitmap picture;
    picture.SetSize(shape.GetWidth(), shape.GetHeight());
    picture.Fill(Background);
    PictureDrawer drawer(picture, font);
    shape.PaintContents(drawer);
    SaveScreenshot(picture, "SpectralDynamicsShapeMarkers.png");
    const auto column = [&](double v) { return 10.0 + v * 240.0; };
    const auto lineAt = [&](double x, int32_t y) {
        for (int32_t c = int32_t(std::floor(x)) - 1; c <= int32_t(std::ceil(x)) + 1; ++c)
        {
            const YColor p = Pixel(picture, c, y);
            if (Distance(p, MarkerColour) < Distance(p, Background) && Distance(p, Background) > 60)
                return true;
        }
        return false;
    };
    for (const int32_t y : {40, 200})
    {
        EXPECT_TRUE(lineAt(column(0.1), y)) << y;   // Processor 1
        EXPECT_TRUE(lineAt(column(0.02), y)) << y;  // the gate
        EXPECT_FALSE(lineAt(column(0.05), y)) << y; // Processor 2 is off
    }
    // The shape's graph goes first: it is let go.
    M().AttachSpectrumGraph(&editor);
    EXPECT_EQ(shape.GetLayerCount(), 1);
}
