// The editor's analyser and tuner elements fed by the plug-in's block path: a sine through
// the blocks reaches both elements, the update pass repaints them, and the blocks allocate
// nothing meanwhile.
#include "editor/YPluginEditor.h"
#include "editors/YCustomTuner.h"
#include "multiband/analyser/YAnalyzerGraph.h"
#include "plugin/YAnalyserFeed.h"

#include "PluginEditorFixture.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr int32_t BlockSize = 480;

// An editor plug-in under a host whose output is its tap 1, with an analyser and a tuner of
// that tap in its editor.
struct AnalysisFeed : testing::Test
{
    AnalysisFeed()
    {
        AddEditorPictures();
        host.AttachPlugin(plugin, "VST3");
        host.SetSampleRate(48000);
        host.SetChannelCounts(2, 2);
        host.UpdateSetup(false);
        plugin->Slices.reserve(4096);
        plugin->Body = [this](float** inputs, float** outputs, int32_t n) {
            for (int32_t c = 0; c < 2; ++c)
                std::copy_n(inputs[c], n, outputs[c]);
            plugin->GatherAnalysis(0, outputs, 2, n);
        };
        SetAttributes(root, {{"Background", "PEBack"}});
        SetAttributes(*root.AddSubItem(YString("control")),
                      {{"type", "analyzer"}, {"source", "1"}, {"pos", "0,0"}, {"size", "400,200"}});
        SetAttributes(*root.AddSubItem(YString("control")),
                      {{"type", "tuner"}, {"source", "1"}, {"pos", "500,0"}, {"size", "300,200"}});
        editor = std::make_unique<YPluginEditor>(nullptr, YString("VARNO"), *plugin, false);
        editor->LoadGUI(&root);
        graph = dynamic_cast<YAnalyzerGraph*>(editor->GetChild(0));
        tuner = dynamic_cast<YCustomTuner*>(editor->GetChild(1));
    }
    ~AnalysisFeed() override
    {
        plugin->SetEditorOpen(false);
        editor.reset();
    }

    // Blocks of a sine (0 Hz: silence) through the host's entry.
    void Play(double frequency, int32_t blocks)
    {
        float* inputs[2] = {in[0].data(), in[1].data()};
        float* outputs[2] = {out[0].data(), out[1].data()};
        for (int32_t b = 0; b < blocks; ++b)
        {
            for (int32_t i = 0; i < BlockSize; ++i, ++position)
                in[0][size_t(i)] = in[1][size_t(i)] =
                    float(0.5 * std::sin(2.0 * std::numbers::pi * frequency * double(position) / 48000.0));
            host.ProcessAudio(inputs, outputs, BlockSize);
        }
    }
    // The note the single tuner reads, "" for none.
    std::string Note()
    {
        double frequency = 0, deviation = 0;
        YString text;
        return tuner->Tuner.GetNote(frequency, deviation, text) ? text.ToUtf8() : std::string();
    }

    RecordingInterface host;
    EditorPlugin* plugin = new EditorPlugin; // owned by the host
    YDataNode root{YString("plugin")};
    std::unique_ptr<YPluginEditor> editor;
    YAnalyzerGraph* graph = nullptr;
    YCustomTuner* tuner = nullptr;
    std::vector<std::vector<float>> in = Channels(2, BlockSize), out = Channels(2, BlockSize);
    int64_t position = 0;
};
} // namespace

TEST_F(AnalysisFeed, ASineReachesTheTunerAndTheAnalyserWithoutAllocating)
{
    ASSERT_TRUE(graph && tuner);
    plugin->SetEditorOpen(true);
    Play(110.0, 2); // the buffer pool's first blocks
    const int64_t before = CountedAllocatorCallsOfThisThread();
    Play(110.0, 150);
    EXPECT_EQ(CountedAllocatorCallsOfThisThread() - before, 0);
    EXPECT_EQ(Note(), "A2");
    EXPECT_GT(graph->GetAnalyzer().GetFeed(0).Levels[0].Fill + graph->GetAnalyzer().GetFeed(1).Levels[0].Fill, 0);

    Play(146.83, 150);
    EXPECT_EQ(Note(), "D3");
}

// The update pass repaints the analyser's graph after a tap fed it, and only then; a
// closed editor's elements are not fed.
TEST_F(AnalysisFeed, TheUpdatePassRepaintsTheAnalyserAfterItWasFed)
{
    ASSERT_TRUE(graph && tuner);
    plugin->SetEditorOpen(true);
    plugin->ProcessUpdate();
    const int32_t idle = graph->GetInvalidationCount();
    plugin->ProcessUpdate();
    EXPECT_EQ(graph->GetInvalidationCount(), idle) << "nothing fed";
    Play(110.0, 1);
    plugin->ProcessUpdate();
    EXPECT_EQ(graph->GetInvalidationCount(), idle + 1);
    plugin->ProcessUpdate();
    EXPECT_EQ(graph->GetInvalidationCount(), idle + 1);

    plugin->SetEditorOpen(false);
    Play(110.0, 150);
    EXPECT_EQ(Note(), "") << "closed: not fed";
}
