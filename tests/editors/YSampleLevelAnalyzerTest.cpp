#include "editors/YSampleLevelAnalyzer.h"

#include "controls/YKnob.h"
#include "core/YDialogHook.h"
#include "core/YEventSubscriber.h"
#include "data/YEnvelope.h"
#include "editors/YEnvelopeGraph.h"
#include "editors/YGraphEditor.h"

#include "data/AudioTestFiles.h"
#include "support/FileTestSupport.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct ChangeCounter : YEventSubscriber
{
    void OnChange(YEnvelopeEventArgs&) { ++calls; }
    int32_t calls = 0;
};

YString g_answer;
bool AnswerWithPath(const YString&, YString& name, YString&)
{
    name = g_answer;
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
    YSampleLevelAnalyzer analyzer{nullptr, graph};
};
} // namespace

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
    analyzer.GetStartMark().ChangeEvent.ExecuteImmediately(moved);
    ASSERT_EQ(envelope.GetPointCount(), 10);
    EXPECT_DOUBLE_EQ(envelope.GetPoint(0).Y, 1.0);
    EXPECT_DOUBLE_EQ(envelope.GetPoint(1).X, 0.1);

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
    analyzer.GetDetail().SetValue(0.0001);
    analyzer.GetDetailKnob()->ExecuteOnChange();
    EXPECT_EQ(envelope.GetPointCount(), 49);
    graph.MaxPointCount = 10;
    analyzer.Analyze();
    EXPECT_EQ(envelope.GetPointCount(), 10);
}

TEST_F(AnalyzerFixture, NoSampleOrNoSampleRateLeavesTheEnvelope)
{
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
    EXPECT_EQ(envelope.GetPointCount(), 10);
    EXPECT_FALSE(analyzer.GetEditor()->IsVisible());

    const Bytes noRate = SimpleWav(1, 1, 0, 16, frames);
    folder.WriteFile("norate.wav", std::string(noRate.begin(), noRate.end()));
    g_answer = folder.Path("norate.wav");
    analyzer.LoadFile();
    ASSERT_EQ(messages.GetTexts().size(), 2u) << "a sample rate of 0 is refused";
    EXPECT_EQ(envelope.GetPointCount(), 10);
    EXPECT_FALSE(analyzer.GetEditor()->IsVisible());

    g_answer = YString();
    analyzer.LoadFile();
    EXPECT_EQ(envelope.GetPointCount(), 10);
    EXPECT_EQ(analyzer.GetSample().GetChannelCount(), 0);
}
