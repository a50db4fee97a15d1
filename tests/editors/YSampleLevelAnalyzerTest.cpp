/*
 * Runs the level analyser without a window on samples written in memory or loaded from small WAV
 * files, and reads the result back from the envelope. Analyze() cuts the portion between the two
 * marks into blocks as long as the Detail value and gives the envelope one point for each, placed
 * at the block's start and scaled to the loudest block. A test therefore prepares the sample
 * first, then the marks or the Detail, and then starts the analysis directly or through an event.
 * The last test reads labels and grid lines from the recorded text of the drawing calls.
 */
#include "editors/YSampleLevelAnalyzer.h"

#include "controls/YKnob.h"
#include "core/YDialogHook.h"
#include "core/YEventSubscriber.h"
#include "data/YEnvelope.h"
#include "editors/YEnvelopeGraph.h"
#include "data/YFileStream.h"
#include "dsp/YGraphScale.h"
#include "editors/YGraphEditor.h"
#include "graphics/FontFixture.h"
#include "graphics/RecordingDrawer.h"
#include "graphics/YFont.h"

#include "data/AudioTestFiles.h"
#include "support/FileTestSupport.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct ChangeCounter : YEventSubscriber
{
    void OnChange(YEnvelopeEventArgs&) { ++calls; }
    int32_t calls = 0;
};

// The edit script is a plain function without state of its own, so a test hands it the path
// through this global before it calls LoadFile().
YString g_answer;
bool AnswerWithPath(const YString&, YString& name, YString&)
{
    name = g_answer;
    // False stands for a cancelled dialog, so an empty g_answer gives the cancelled load.
    return !g_answer.IsEmpty();
}

// An analyser without a window over an envelope of y -1..1 with two points; the edit
// script names the files it loads.
struct AnalyzerFixture : ::testing::Test
{
    AnalyzerFixture()
    {
        envelope.MinY = -1.0;
        envelope.ResetTwoPoints(0.0, 0.0);
        graph.SetEnvelope(&envelope, false);
        envelope.ChangeEvent.Subscribe(&changes, &ChangeCounter::OnChange);
        SetEditDialogScript(&AnswerWithPath);
    }
    ~AnalyzerFixture() override { SetEditDialogScript(nullptr); }
    // A sample of the channels and frames at the rate, every frame 0.
    void Sample(int32_t channels, int32_t frames, double rate)
    {
        YSampleBuffer& sample = analyzer.GetSample();
        sample.Allocate(channels, frames);
        sample.SetSampleRate(rate);
        for (int32_t c = 0; c < channels; ++c)
            for (int32_t i = 0; i < frames; ++i)
                sample.GetChannel(c)[i] = 0.0f;
    }
    float* Channel(int32_t c) { return analyzer.GetSample().GetChannel(c); }

    MessageRecorder messages;
    TemporaryFolder folder;
    YEnvelope envelope;
    YEnvelopeGraph graph;
    ChangeCounter changes;
    // Declared last because it takes the graph at construction; it is also destroyed first, while
    // the graph and the envelope still exist.
    YSampleLevelAnalyzer analyzer{nullptr, graph};
};
} // namespace

// 48000 frames at 10 ms make blocks of 480 frames. The level 0.5 is the loudest and maps to 1
// whatever its sign, so 0.25 maps to -1 + 2 * 0.25 / 0.5 = 0.
TEST_F(AnalyzerFixture, OneSecondAtTenMillisecondsGivesAHundredPointsScaledToTheLoudestBlock)
{
    EXPECT_DOUBLE_EQ(analyzer.GetDetail().GetValue(), 0.01);
    EXPECT_DOUBLE_EQ(analyzer.GetDetail().GetMin(), 0.0001);
    EXPECT_DOUBLE_EQ(analyzer.GetDetail().GetMax(), 1.0);
    EXPECT_EQ(analyzer.GetDetailKnob()->GetIdentifier().ToUtf8(), "Detail");
    EXPECT_FALSE(analyzer.GetEditor()->IsVisible()) << "hidden until a file is loaded";

    Sample(1, 48000, 48000);
    Channel(0)[100] = -0.5f;  // block 0
    Channel(0)[47999] = 0.25f; // the last frame is the End mark: no block starts there
    Channel(0)[47600] = 0.25f; // block 99
    analyzer.Analyze();
    ASSERT_EQ(envelope.GetPointCount(), 100);
    // X is the block's first frame as a fraction of the span from Start to End. That span ends at
    // frame 47999, not 48000, so point 99 stands at 47520 / 47999.
    for (int32_t i = 0; i < 100; ++i)
        EXPECT_DOUBLE_EQ(envelope.GetPoint(i).X, 480.0 * i / 47999.0) << i;
    EXPECT_DOUBLE_EQ(envelope.GetPoint(0).Y, 1.0) << "the loudest block reaches the top";
    EXPECT_DOUBLE_EQ(envelope.GetPoint(1).Y, -1.0) << "silence stays at the bottom";
    EXPECT_DOUBLE_EQ(envelope.GetPoint(99).Y, 0.0);
    EXPECT_EQ(changes.calls, 1);
}

TEST_F(AnalyzerFixture, TheMarksChooseThePortionAndOnlyTheFirstChannelCounts)
{
    Sample(2, 1000, 1000); // 1 s; Detail 10 ms = 10 frames
    Channel(1)[500] = 1.0f;
    Channel(0)[505] = 0.5f;
    analyzer.StartTime = 0.5;
    analyzer.EndTime = 0.6;
    YParameterDisplayItemEventArgs moved;
    // A moved mark analyses again through its event, without a call of Analyze(). Frames 500 to
    // 600 in steps of 10 give 10 points, the second at 10 / 100 = 0.1 of the portion.
    analyzer.GetStartMark().ChangeEvent.ExecuteImmediately(moved);
    ASSERT_EQ(envelope.GetPointCount(), 10);
    EXPECT_DOUBLE_EQ(envelope.GetPoint(0).Y, 1.0);
    EXPECT_DOUBLE_EQ(envelope.GetPoint(1).X, 0.1);

    // An empty portion clears the envelope, unlike a missing sample or sample rate, which leaves
    // the points as they were.
    analyzer.StartTime = 0.6;
    analyzer.Analyze();
    EXPECT_EQ(envelope.GetPointCount(), 0) << "Start at End";
    analyzer.StartTime = 0.0;
    analyzer.EndTime = 5.0; // beyond the sample: the last frame
    analyzer.Analyze();
    EXPECT_EQ(envelope.GetPointCount(), 100);
}

TEST_F(AnalyzerFixture, BlocksAreAtLeastOneFrameAndPointsNoMoreThanTheLayerTakes)
{
    Sample(1, 50, 100); // Detail 0.1 ms at 100 Hz rounds to no frame
    // 0.0001 s * 100 Hz = 0.01 frames, which is raised to 1. Blocks then start at frames 0 to 48,
    // as frame 49 is the End mark, so 50 frames give 49 points.
    analyzer.GetDetail().SetValue(0.0001);
    analyzer.GetDetailKnob()->ExecuteOnChange();
    EXPECT_EQ(envelope.GetPointCount(), 49);
    graph.MaxPointCount = 10;
    analyzer.Analyze();
    EXPECT_EQ(envelope.GetPointCount(), 10);
}

TEST_F(AnalyzerFixture, NoSampleOrNoSampleRateLeavesTheEnvelope)
{
    // NaN has its own case because ordered comparisons with it are false: a plain test for rate <=
    // 0 would let it pass.
    for (double rate : {0.0, -48000.0, std::nan("")})
    {
        Sample(1, 100, rate);
        analyzer.Analyze();
        EXPECT_EQ(envelope.GetPointCount(), 2) << rate;
    }
    analyzer.GetSample().Free();
    analyzer.Analyze();
    EXPECT_EQ(envelope.GetPointCount(), 2);
    EXPECT_EQ(changes.calls, 0);
}

TEST_F(AnalyzerFixture, LoadingAFileAnalysesItAndAFailedOrCancelledLoadKeepsThePoints)
{
    Bytes frames;
    // 4800 frames at 48000 Hz last 0.1 s, which is 10 blocks of 480. Frame 10 holds 0x4000, half
    // of the 16-bit full scale, and makes block 0 the loudest.
    for (int32_t i = 0; i < 4800; ++i)
        AppendLittle(frames, i == 10 ? 0x4000 : 0, 2);
    const Bytes wav = SimpleWav(1, 1, 48000, 16, frames);
    folder.WriteFile("tone.wav", std::string(wav.begin(), wav.end()));
    g_answer = folder.Path("tone.wav");
    analyzer.LoadFile();
    EXPECT_TRUE(messages.GetTexts().empty());
    EXPECT_TRUE(analyzer.GetEditor()->IsVisible());
    EXPECT_DOUBLE_EQ(analyzer.GetEditor()->RangeX.Max, 0.1);
    EXPECT_DOUBLE_EQ(analyzer.GetEndMark().DragMaximum, 0.1);
    EXPECT_EQ(analyzer.GetFileName(), g_answer);
    ASSERT_EQ(envelope.GetPointCount(), 10);
    EXPECT_DOUBLE_EQ(envelope.GetPoint(0).Y, 1.0);

    folder.WriteFile("broken.wav", "RIFF....WAVEnothing");
    g_answer = folder.Path("broken.wav");
    analyzer.LoadFile();
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    EXPECT_NE(messages.GetTexts()[0].find("broken.wav"), std::string::npos);
    // A refused file hides the graph but leaves the envelope with the points of the last good one.
    EXPECT_EQ(envelope.GetPointCount(), 10);
    EXPECT_FALSE(analyzer.GetEditor()->IsVisible());

    const Bytes noRate = SimpleWav(1, 1, 0, 16, frames);
    folder.WriteFile("norate.wav", std::string(noRate.begin(), noRate.end()));
    g_answer = folder.Path("norate.wav");
    analyzer.LoadFile();
    ASSERT_EQ(messages.GetTexts().size(), 2u) << "a sample rate of 0 is refused";
    EXPECT_EQ(envelope.GetPointCount(), 10);
    EXPECT_FALSE(analyzer.GetEditor()->IsVisible());

    // The sample is still empty from the refused file before, so 0 channels below shows that
    // cancelling loaded nothing.
    g_answer = YString();
    analyzer.LoadFile();
    EXPECT_EQ(envelope.GetPointCount(), 10);
    EXPECT_EQ(analyzer.GetSample().GetChannelCount(), 0);
}

// The time axis takes steps that fit the plot at every length: a few labels that do not
// overlap, a bounded number of labels in the scale (each paint lays out all of them) and
// no more grid lines than the plot has room for, with or without whole milliseconds.
TEST_F(AnalyzerFixture, TimeLabelsFitThePlotAtEveryLength)
{
    YFont font;
    YFileStream stream(YString::FromUtf8(DejaVuFiles::Get().sans.c_str()), YFileStream::ReadAccess);
    font.LoadFromStream(stream, false, false, 9.0, 0);
    const struct Case
    {
        const char* what;
        int32_t frames;
        double rate;
        const char* last; // the label at the end
    } cases[] = {
        {"one second", 1000, 1000.0, "1 s"},
        {"ten minutes", 6000, 10.0, "600 s"},
        {"ten minutes and a frame", 1801, 3.0, "600,333"},
        {"1100 s", 11000, 10.0, "1100 s"},
        {"three hours", 108000, 10.0, "10800 s"},
        {"half a millisecond", 24, 48000.0, ""}, // only "0 s" at the start
    };
    YGraphEditor& editor = *analyzer.GetEditor();
    editor.SetSize(480, 220);
    for (const Case& c : cases)
    {
        Sample(1, c.frames, c.rate);
        // The view takes the new length from the sample first; the layout then follows, so the
        // plot rectangle read below matches the recorded calls.
        analyzer.UpdateSampleView();
        editor.UpdatePlotLayout();
        RecordingDrawer drawer(480, 220);
        drawer.font = &font;
        editor.PaintContents(drawer);
        const YRect plot = editor.GetPlotRect();
        auto* scale = dynamic_cast<YGraphScale*>(editor.ScaleX);
        ASSERT_NE(scale, nullptr);
        EXPECT_GE(scale->GetLabelCount(), 1) << c.what << ": never an empty scale";
        EXPECT_LE(scale->GetLabelCount(), 20000) << c.what;
        std::vector<YRect> texts;
        std::string lastText;
        int32_t gridLines = 0;
        for (const std::string& call : drawer.calls)
        {
            YRect box{};
            if (std::sscanf(call.c_str(), "AlignedTextOut %d,%d,%d,%d", &box.left, &box.top, &box.right,
                            &box.bottom) == 4 &&
                box.top > plot.bottom)
            {
                // The call's name and its space take 15 characters, so the search from 15 finds
                // the space after the rectangle, and the label runs from there to " 25 ". With no
                // label at the right edge, lastText stays empty.
                texts.push_back(box);
                if (box.right >= plot.right - 1)
                    lastText = call.substr(call.find(' ', 15) + 1, call.find(" 25 ") - call.find(' ', 15) - 1);
            }
            YPoint a{}, b{};
            if (std::sscanf(call.c_str(), "Line %d,%d %d,%d", &a.x, &a.y, &b.x, &b.y) == 4 && a.x == b.x &&
                a.y == plot.top && b.y == plot.bottom)
                ++gridLines;
        }
        EXPECT_GE(texts.size(), c.frames > 24 ? 3u : 1u) << c.what;
        // Once the boxes are sorted by their left edges, comparing neighbours is enough to show
        // that no two labels overlap.
        std::sort(texts.begin(), texts.end(), [](const YRect& l, const YRect& r) { return l.left < r.left; });
        for (size_t i = 1; i < texts.size(); ++i)
            EXPECT_GT(texts[i].left, texts[i - 1].right) << c.what << ": label " << i << " overlaps";
        EXPECT_LE(gridLines, plot.GetWidth() / 4) << c.what;
        EXPECT_EQ(lastText, c.last) << c.what;
    }
}
