// The test bundle's editor (a spectrum analyser and a tuner of the plug-in's output) in the
// test host while an audio thread renders a sine through the bundle's processor: both
// move with the audio, and the tuner tells two notes apart.

#include "BundleEditorSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
using Picture = BundleEditorSession::Picture;

// The elements in the description's pixels (a background of 1000 x 500).
constexpr int DescriptionWidth = 1000;
struct Area
{
    int Left, Top, Right, Bottom;
};
constexpr Area AnalyserArea{20, 20, 620, 480};
constexpr Area TunerArea{640, 20, 980, 480};

// The host's audio thread: blocks of 512 samples of a sine (0 Hz: silence) at about twice
// real time, until stopped.
class SineRenderer
{
public:
    explicit SineRenderer(IAudioProcessor& processor) : processor(processor) {}
    ~SineRenderer() { Stop(); }

    void Start(double frequency)
    {
        Stop();
        running = true;
        thread = std::thread([this, frequency] {
            vst3host::Block block(512);
            while (running)
            {
                for (int32 i = 0; i < block.Samples; ++i, ++position)
                {
                    const float x = float(0.5 * std::sin(2.0 * std::numbers::pi * frequency * double(position) / 48000.0));
                    block.Inputs[0][size_t(i)] = block.Inputs[1][size_t(i)] = x;
                }
                if (processor.process(block.Data()) == kResultOk)
                    ++blocks;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    void Stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }
    int64_t GetBlocks() const { return blocks; }

private:
    IAudioProcessor& processor;
    std::thread thread;
    std::atomic<bool> running = false;
    std::atomic<int64_t> blocks = 0;
    int64_t position = 0;
};

struct TestBundleAnalysis : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(Session.Open()) << Session.GetError(); }

    // The pixels of the area that differ between the two pictures.
    int64_t Changed(const Picture& a, const Picture& b, const Area& area) const
    {
        const double scale = double(a.Width) / DescriptionWidth;
        int64_t changed = 0;
        for (int y = int(area.Top * scale); y < int(area.Bottom * scale) && y < a.Height; ++y)
            for (int x = int(area.Left * scale); x < int(area.Right * scale) && x < a.Width; ++x)
                changed += a.At(x, y) != b.At(x, y);
        return changed;
    }
    // Runs the host's loop until the picture's area differs from the reference's, at most
    // the milliseconds; the last picture.
    Picture RunUntilChanged(const Picture& reference, const Area& area, int milliseconds)
    {
        Picture shown;
        Session.RunUntil(
            [&] {
                shown = Session.CaptureEditor();
                return Changed(reference, shown, area) > 0;
            },
            milliseconds);
        return shown;
    }
    // Runs the host's loop until the area stayed the same for a while (the tuner has
    // settled on the note); the last picture.
    Picture RunUntilSettled(const Area& area, int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        Picture last = Session.CaptureEditor();
        int steady = 0;
        while (std::chrono::steady_clock::now() < end && steady < 5)
        {
            Session.Run(100);
            Picture next = Session.CaptureEditor();
            steady = Changed(last, next, area) == 0 ? steady + 1 : 0;
            last = std::move(next);
        }
        return last;
    }

    BundleEditorSession Session{YLIB_VST3_TEST_BUNDLE};
};
} // namespace

TEST_F(TestBundleAnalysis, AnalyserAndTunerMoveWithASineAndTheTunerTellsTwoNotesApart)
{
    SineRenderer audio(*Session.GetInstance().Processor);
    audio.Start(0.0);
    const Picture silent = Session.CaptureEditorSettled();
    silent.Save("screenshots/test-bundle-analysis-silent.png");

    audio.Start(110.0); // A2
    const Picture firstNote = RunUntilChanged(silent, TunerArea, BundleEditorSession::StepMilliseconds);
    EXPECT_GT(Changed(silent, firstNote, TunerArea), 0) << "the tuner shows the note";
    const Picture a2 = RunUntilSettled(TunerArea, BundleEditorSession::StepMilliseconds);
    a2.Save("screenshots/test-bundle-analysis-110hz.png");
    EXPECT_GT(Changed(silent, a2, AnalyserArea), 200) << "the analyser shows the sine";
    EXPECT_GT(Changed(silent, a2, TunerArea), 200);

    audio.Start(146.83); // D3
    const Picture secondNote = RunUntilChanged(a2, TunerArea, BundleEditorSession::StepMilliseconds);
    EXPECT_GT(Changed(a2, secondNote, TunerArea), 0);
    const Picture d3 = RunUntilSettled(TunerArea, BundleEditorSession::StepMilliseconds);
    d3.Save("screenshots/test-bundle-analysis-147hz.png");
    audio.Stop();
    EXPECT_GT(Changed(a2, d3, TunerArea), 50) << "the tuner's note follows the frequency";
    EXPECT_GT(Changed(a2, d3, AnalyserArea), 50) << "the analyser's peak follows the frequency";
    EXPECT_GT(audio.GetBlocks(), 100);
}
