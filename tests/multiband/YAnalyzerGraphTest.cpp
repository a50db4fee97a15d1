#include "multiband/analyser/YAnalyzerGraph.h"

#include "controls/YZoomer.h"
#include "core/YNumberTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
std::unique_ptr<YAnalyzer> WithOptions(uint8_t options)
{
    auto analyzer = std::make_unique<YAnalyzer>();
    analyzer->Options = options;
    return analyzer;
}

constexpr uint8_t LoaderOptions = YAnalyzer::InputOutputSources | YAnalyzer::FrequencyAxis | YAnalyzer::SecondDbAxis;
} // namespace

// The loader's analyser: the logarithmic frequency axis and the decibel text on the
// second vertical axis, no cursor read-out and no decibel text on the first.
TEST(YAnalyzerGraph, LoaderOptionsGiveTheFrequencyAxisAndTheSecondDecibelAxis)
{
    YAnalyzerGraph graph(nullptr, WithOptions(LoaderOptions | 0x81));
    YAnalyzer& analyzer = graph.GetAnalyzer();
    EXPECT_EQ(graph.GetIdentifier(), YString("Graph"));
    EXPECT_EQ(graph.RangeX.Min, 1.3010299956639813);
    EXPECT_EQ(graph.RangeX.Max, 4.301029995663981);
    // The labels read in Hz and kHz (10 to the axis value).
    EXPECT_EQ(graph.InvokeXValueTextCallback(graph.RangeX.Min), FormatFrequency(std::pow(10.0, graph.RangeX.Min)));
    EXPECT_EQ(graph.InvokeXValueTextCallback(std::log10(440.0)), YString("440.0 Hz"));
    EXPECT_EQ(graph.InvokeXValueTextCallback(graph.RangeX.Max), YString("20.0 kHz"));
    EXPECT_EQ(graph.ScaleX, static_cast<YLabelScale*>(&analyzer.GetFrequencyScale()));
    EXPECT_TRUE(graph.HasOption(YGraphEditor::LabelsY2));
    EXPECT_FALSE(graph.HasOption(YGraphEditor::ZoomLabelsY2)); // the curves keep their level scale
    EXPECT_FALSE(graph.HasOption(YGraphEditor::ValueInfo));
    EXPECT_NE(graph.InvokeValueTextCallback(-6.0), YString("-6.00 dB"));
    EXPECT_FALSE(graph.GetZoomerX()->IsVisible());
    EXPECT_TRUE(graph.HasFlag(YControl::Flag::MouseTransparent));
    // Zooming moves the analyser's stored zoom.
    EXPECT_EQ(&graph.GetView(), &analyzer.Settings.Zoom);

    // The eight curves, the comparison curve, then the further layers (the sonogram).
    ASSERT_EQ(graph.GetLayerCount(), 10);
    EXPECT_EQ(graph.GetLayer(0), &analyzer.GetCurve(0, 0));
    EXPECT_EQ(graph.GetLayer(1), &analyzer.GetCurve(0, 1));
    EXPECT_EQ(graph.GetLayer(7), &analyzer.GetCurve(3, 1));
    EXPECT_EQ(graph.GetLayer(8), &analyzer.GetComparisonCurve());
    EXPECT_EQ(graph.GetLayer(9), &analyzer.GetSonogram());
}

TEST(YAnalyzerGraph, CursorAndDecibelOptionsInstallTheirTexts)
{
    YAnalyzerGraph graph(nullptr, WithOptions(YAnalyzer::CursorReadout | YAnalyzer::FirstDbAxis |
                                              YAnalyzer::FrequencyAxis));
    EXPECT_TRUE(graph.HasOption(YGraphEditor::ValueInfo));
    EXPECT_TRUE(graph.HasOption(YGraphEditor::CrosshairX));
    EXPECT_TRUE(graph.HasOption(YGraphEditor::CrosshairY));
    EXPECT_FALSE(graph.HasOption(YGraphEditor::LabelsY2));
    EXPECT_EQ(graph.InvokeValueTextCallback(-6.0), YString("-6.00 dB"));
    const YString text = graph.InvokeCoordinatesTextCallback(std::log10(440.0), -6.0);
    EXPECT_EQ(text, YString("440.0 Hz\n") + FormatNoteWithCents(440.0) + YString("\n-6.00 dB"));
    EXPECT_EQ(text.ToUtf8().substr(0, 9), "440.0 Hz\n");

    // Without the bits the editor keeps its own texts.
    YAnalyzerGraph plain(nullptr, WithOptions(0));
    EXPECT_EQ(plain.RangeX.Min, 0.0);
    EXPECT_EQ(plain.ScaleX, nullptr);
    EXPECT_FALSE(plain.HasOption(YGraphEditor::ValueInfo));
}

// Every paint starts with the shown curves' maximum; nothing shown gives 0.
TEST(YAnalyzerGraph, APaintRecomputesTheMaximum)
{
    YAnalyzerGraph graph(nullptr, WithOptions(LoaderOptions));
    YAnalyzer& analyzer = graph.GetAnalyzer();
    ASSERT_NE(analyzer.GetPeakLevel(), 0.0f);
    YControlEventArgs args;
    args.Control = &graph;
    graph.OnBeforePaint.ExecuteImmediately(args);
    EXPECT_EQ(analyzer.GetPeakLevel(), 0.0f);
}

// Attaching counts the editor (capture runs while one shows the analyser); detaching
// takes the layers, the paint hook and the zoom back.
TEST(YAnalyzerGraph, DetachingLeavesTheEditorAsItWas)
{
    YAnalyzer analyzer;
    analyzer.Options = LoaderOptions;
    YGraphEditor editor;
    analyzer.AttachGraphEditor(editor);
    EXPECT_EQ(editor.GetLayerCount(), 10);
    analyzer.DetachGraphEditor(editor);
    EXPECT_EQ(editor.GetLayerCount(), 0);
    EXPECT_NE(&editor.GetView(), &analyzer.Settings.Zoom);
    YControlEventArgs args;
    args.Control = &editor;
    editor.OnBeforePaint.ExecuteImmediately(args);
    EXPECT_NE(analyzer.GetPeakLevel(), 0.0f); // no longer refreshed by its paints
}
