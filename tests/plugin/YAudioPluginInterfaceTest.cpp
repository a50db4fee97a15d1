/*
 * Drives the host-facing half of a plug-in through RecordingInterface and TestPlugin and checks
 * what reaches the plug-in's body, the host's buffers and the host's callbacks. Most tests build a
 * PluginRig, which has already attached and set up its plug-in, change one condition and then run
 * a block, pump the timers or pass a settings chunk. Because that set-up leaves its own counts and
 * reports behind, later checks compare against a baseline taken after it. Timer tests advance a
 * ManualClock and then call YTimer::Pump, and tests of shown errors collect them in a
 * MessageRecorder.
 */
#include "PluginTestDoubles.h"

#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "support/MessageRecorder.h"
#include "support/YTestThreads.h"
#include "window/YWindowConfiguration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

TEST(YAudioPluginInterface, MapsMissingChannelsWithoutWritingTheHostArrays)
{
    PluginRig rig;
    // The rig was set up for stereo and UpdateSetup is not called again, so the body still works
    // on two channels while the host now brings one of each.
    rig.Host.SetChannelCounts(1, 1);
    std::vector<float> mono(64, 0.25f), left(64, 0.0f);
    const float* seen[2] = {};
    rig.Plugin->Body = [&](float** in, float** out, int32_t n) {
        seen[0] = in[0];
        seen[1] = in[1];
        for (int32_t c = 0; c < 2; ++c)
            for (int32_t i = 0; i < n; ++i)
                out[c][i] = in[c][i];
    };
    // Arrays of exactly the channels the host delivers: nothing may be read or written past them.
    auto inputs = std::make_unique<float*[]>(1);
    auto outputs = std::make_unique<float*[]>(1);
    inputs[0] = mono.data();
    outputs[0] = left.data();
    // The body writes out[1] as well, for which the host has no buffer. That write has to land in
    // memory of the interface's own, and the two host arrays must still hold their original
    // pointers afterwards.
    rig.Host.ProcessAudio(inputs.get(), outputs.get(), 64);
    EXPECT_EQ(seen[0], mono.data());
    EXPECT_EQ(seen[1], mono.data()); // a mono input feeds both channels
    EXPECT_EQ(inputs[0], mono.data());
    EXPECT_EQ(outputs[0], left.data());
    EXPECT_FLOAT_EQ(left[63], 0.25f);
}

// An empty Slices shows that the body was never entered, so no slice tries to write through the
// null pointers.
TEST(YAudioPluginInterface, NullFirstOutputReturnsAtOnce)
{
    PluginRig rig;
    auto in = Channels(2, 32, 0.5f);
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {nullptr, nullptr};
    rig.Host.ProcessAudio(inputs, outputs, 32);
    EXPECT_TRUE(rig.Plugin->Slices.empty());
}

// The first sample of a channel decides for the whole block of that channel. The bound is
// exclusive, so 100000 passes while 100001 of either sign silences. NaN passes too, as a
// comparison with NaN is false.
TEST(YAudioPluginInterface, InputsStartingBeyondTheLimitAreHeardAsSilence)
{
    struct Case
    {
        float First;
        bool Zeroed;
    };
    const Case cases[] = {{100001.0f, true}, {-100001.0f, true}, {100000.0f, false},
                          {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases)
    {
        PluginRig rig;
        auto in = Channels(2, 16, 0.5f);
        auto out = Channels(2, 16);
        in[0][0] = c.First;
        rig.Run(in, out);
        SCOPED_TRACE(c.First);
        // Sample 5 is an ordinary 0.5 on the way in, so a zero here means the whole channel was
        // muted and not just its first sample. Channel 1 starts at 0.5 and stays audible, which
        // shows that channels are judged separately.
        EXPECT_EQ(out[0][5], c.Zeroed ? 0.0f : 0.5f);
        EXPECT_EQ(out[1][5], 0.5f);
        EXPECT_EQ(in[0][5], 0.5f); // the host's buffer is left alone
    }
}

// A bar lasts numerator * 4 / denominator quarter notes, and its start is the last multiple of
// that at or before the shifted position. For 6/8 that is 3 quarters, so 4.02 moves to 4.0 and the
// bar starts at 3.0. For 3/2 it is 6 quarters, so 5.0 is still in the bar from 0. A numerator
// below 1 counts as 4.
TEST(YAudioPluginInterface, LatencyMovesTheSongPositionBackAndBarsFollowTheMeter)
{
    struct Case
    {
        int32_t Numerator, Denominator;
        double Position, ShiftedPosition, BarStart;
    };
    // 480 samples at 48 kHz and 120 bpm are 0.02 quarter notes; a 6/8 bar is 3 quarters long.
    const Case cases[] = {{4, 4, 10.02, 10.0, 8.0}, {0, 4, 10.02, 10.0, 8.0}, {6, 8, 4.02, 4.0, 3.0},
                          {7, 8, 7.02, 7.0, 7.0}, {3, 2, 5.02, 5.0, 0.0}};
    // In the 7/8 case the bar is 3.5 quarters long and the shifted position falls right on the
    // second bar line. A shift that came out a hair under 7.0 and was simply floored would give
    // 3.5.
    for (const Case& c : cases)
    {
        PluginRig rig(2, 480);
        ASSERT_EQ(rig.Host.GetReportedLatency(), 480);
        // This is a reference to the host's own transport, and ProcessAudio corrects it in place.
        // The checks after the run therefore read the shifted values through t, and the next case
        // needs a new rig.
        YTransportInfo& t = rig.Host.GetTransport();
        t.Tempo = 120;
        t.SongPosition = c.Position;
        t.Numerator = c.Numerator;
        t.Denominator = c.Denominator;
        auto in = Channels(2, 16, 0.5f);
        auto out = Channels(2, 16);
        rig.Run(in, out);
        SCOPED_TRACE(c.Numerator * 100 + c.Denominator);
        EXPECT_NEAR(t.SongPosition, c.ShiftedPosition, 1e-9);
        EXPECT_EQ(t.Numerator, c.Numerator < 1 ? 4 : c.Numerator);
        EXPECT_DOUBLE_EQ(t.BarStart, c.BarStart);
        EXPECT_DOUBLE_EQ(rig.Plugin->GetTransport().BarStart, c.BarStart);
    }
}

TEST(YAudioPluginInterface, UpdateSetupHoldsTheChannelCountToTheMaximum)
{
    PluginRig rig(2);
    // Both counts are far above the two channels the plug-in allows. Run fills just two pointers,
    // so the block below depends on the count being held to 2.
    rig.Host.SetChannelCounts(70, 65535);
    rig.Host.UpdateSetup(false);
    EXPECT_EQ(rig.Plugin->GetTotalChannelCount(), 2);
    auto in = Channels(2, 8, 0.5f);
    auto out = Channels(2, 8);
    rig.Run(in, out); // the stride stays within the plug-in's arrays
    EXPECT_EQ(out[1][7], 0.5f);
}

TEST(YAudioPluginInterface, UpdateSetupSkipsWhatDidNotChange)
{
    PluginRig rig(2, 100);
    // The rig's constructor has already set up and reported once or more, so the test measures
    // from here.
    const int32_t setups = rig.Plugin->SetupCount;
    const size_t reports = rig.Host.Reports.size();
    rig.Host.UpdateSetup(true);
    EXPECT_EQ(rig.Plugin->SetupCount, setups);
    EXPECT_EQ(rig.Host.Reports.size(), reports);
    rig.Host.SetChannelCounts(1, 1);
    rig.Host.UpdateSetup(true);
    EXPECT_EQ(rig.Plugin->SetupCount, setups + 1);
    EXPECT_EQ(rig.Host.Reports.back(), 100);
    // The plug-in's latency is still 100. With reporting switched off the host is told 0 instead.
    rig.Plugin->SetOption(YAudioPlugin::OptionEnableLatencyReporting, false);
    rig.Host.UpdateSetup(false);
    EXPECT_EQ(rig.Host.Reports.back(), 0);
}

// Time since the last touch counts, not since the first. At 1100 ms gesture 3 is 1100 ms old and
// ends, while 5, renewed at 600, is 500 ms old and stays. At 1601 ms gesture 5 has reached 1001 ms
// and ends as well.
TEST(YAudioPluginInterface, GesturesNotRenewedEndAfterOneSecond)
{
    ManualClock clock;
    PluginRig rig;
    rig.Host.TouchAutomation(3, YAudioPluginInterface::TouchBegin);
    rig.Host.TouchAutomation(5, YAudioPluginInterface::TouchBegin);
    clock.Advance(600);
    rig.Host.TouchAutomation(5, YAudioPluginInterface::TouchBegin); // renewed, not begun again
    clock.Advance(500);
    YTimer::Pump();
    ASSERT_EQ(rig.Host.GetTouchCount(), 1);
    clock.Advance(501);
    YTimer::Pump();
    EXPECT_EQ(rig.Host.GetTouchCount(), 0);
    rig.Host.TouchAutomation(7, YAudioPluginInterface::TouchEnd); // not open: nothing
    // Begin and end must pair up once per parameter: the renewal of 5 adds no second B, and ending
    // 7, which was never begun, adds no E.
    const std::string expected = "B3B5E3E5";
    std::string seen;
    for (const RecordingInterface::Call& call : rig.Host.Calls)
        seen += call.Kind + std::to_string(call.Index);
    EXPECT_EQ(seen, expected);
}

TEST(YAudioPluginInterface, TimerReportsAChangedLatency)
{
    ManualClock clock;
    PluginRig rig(2, 64);
    clock.Advance(100);
    YTimer::Pump();
    // Counted after a first pump, so that a check left pending by the set-up cannot be mistaken
    // for one requested below.
    const size_t reports = rig.Host.Reports.size();
    EXPECT_EQ(rig.Host.GetLatencyCheck(), 0);
    rig.Plugin->Latency = 128;
    rig.Host.RequestLatencyCheck(1);
    clock.Advance(100);
    YTimer::Pump();
    ASSERT_EQ(rig.Host.Reports.size(), reports + 1);
    EXPECT_EQ(rig.Host.Reports.back(), 128);
    EXPECT_EQ(rig.Plugin->GetTotalLatency(), 128);
    rig.Host.RequestLatencyCheck(1); // unchanged: nothing reported
    clock.Advance(100);
    YTimer::Pump();
    EXPECT_EQ(rig.Host.Reports.size(), reports + 1);
    rig.Host.RequestLatencyCheck(2); // forced
    clock.Advance(100);
    YTimer::Pump();
    EXPECT_EQ(rig.Host.Reports.size(), reports + 2);
}

TEST(YAudioPluginInterface, ChunkRoundTripsAndLoadsUnderAnyRootName)
{
    PluginRig rig;
    // The root name is the plug-in's name without its spaces and hyphen, followed by "settings".
    EXPECT_EQ(rig.Host.GetSettingsRootName().ToUtf8(), "TestPlugin2settings");
    rig.Plugin->GetOversamplingNormal().SetNormalized(1.0);
    YMemoryStream stream;
    rig.Host.SaveSettings(stream);
    ASSERT_GT(stream.GetSize(), 0);

    PluginRig other;
    ASSERT_TRUE(other.Host.LoadSettings(stream.GetData(), stream.GetSize()));

    // An empty tree under a foreign root still loads, so the root name is written but not demanded
    // on reading.
    YDataNode renamed(YString("Elsewhere"));
    YMemoryStream xml;
    renamed.WriteYBX(xml, false);
    EXPECT_TRUE(other.Host.LoadSettings(xml.GetData(), xml.GetSize()));

    MessageRecorder messages;
    const char garbage[] = "not a settings tree";
    EXPECT_FALSE(other.Host.LoadSettings(garbage, sizeof(garbage)));
    ASSERT_EQ(messages.GetTexts().size(), 1u);
    // rfind with position 0 tests for a prefix. The text after the blank line is the reader's own
    // error and is left open here.
    EXPECT_EQ(messages.GetTexts()[0].rfind("Error loading plugin settings for Test Plug-in 2.\n\n", 0), 0u);
}

// A host hands back the state the plug-in has (a session saved and restored while it
// plays): it changes nothing, so the load waits for no lock a block holds and no set-up
// resets the processing; a state that differs loads and sets up.
TEST(YAudioPluginInterface, AStateEqualToThePluginsOwnChangesNothing)
{
    PluginRig rig;
    rig.Plugin->GetOversamplingNormal().SetNormalized(1.0);
    YMemoryStream own;
    rig.Host.SaveSettings(own);
    PluginRig other;
    YMemoryStream different;
    other.Host.SaveSettings(different);

    const int32_t setups = rig.Plugin->SetupCount;
    {
        LockHeldElsewhere block(*rig.Plugin->GetProcessingLock());
        // The load runs on its own thread so that one stuck on the lock shows up as a timeout and
        // does not hang the test.
        auto loaded = std::async(std::launch::async, [&] { return rig.Host.LoadSettings(own.GetData(), own.GetSize()); });
        const bool finished = loaded.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        // Release must come before get(). The destructor of a future from std::async also waits
        // for its task, so a load still blocked on the lock would otherwise never let this scope
        // end.
        block.Release();
        EXPECT_TRUE(finished) << "the load waited for the processing lock";
        EXPECT_TRUE(loaded.get());
    }
    EXPECT_EQ(rig.Plugin->SetupCount, setups);
    EXPECT_EQ(rig.Plugin->GetOversamplingNormal().GetNormalized(), 1.0);

    ASSERT_TRUE(rig.Host.LoadSettings(different.GetData(), different.GetSize()));
    EXPECT_GT(rig.Plugin->SetupCount, setups);
    EXPECT_EQ(rig.Plugin->GetOversamplingNormal().GetNormalized(), other.Plugin->GetOversamplingNormal().GetNormalized());
    // Guards the comparison above: if a new plug-in already stood at 1.0, equal values would not
    // prove that the load changed anything.
    EXPECT_NE(rig.Plugin->GetOversamplingNormal().GetNormalized(), 1.0);
}

// The name has to begin with "bitwig" in any case: "Bitwi" is too short, and "Studio Bitwig" has
// it in the wrong place.
TEST(YAudioPluginInterface, BitwigHostsAreRecognisedInAnyCase)
{
    const std::pair<const char*, bool> cases[] = {
        {"Bitwig Studio", true}, {"BITWIG", true}, {"bitWig", true}, {"Bitwi", false}, {"Studio Bitwig", false}};
    for (const auto& [name, expected] : cases)
    {
        // The flag is static and outlives each rig, so it is cleared before every name and once
        // more after the loop. Otherwise a match would carry over into the next case or another
        // test.
        YWindowConfiguration::SetBitwigHost(false);
        PluginRig rig;
        rig.Host.HostName = YString(name);
        rig.Host.DetectHostQuirks();
        EXPECT_EQ(YWindowConfiguration::IsBitwigHost(), expected) << name;
    }
    YWindowConfiguration::SetBitwigHost(false);
}

// The two offsets bracket the threshold, which lies between 5e-11 and 2e-10. Neighbouring doubles
// near 48000 are about 7e-12 apart, so both offsets survive the addition. The return value tells
// whether the setting changed.
TEST(YAudioPluginInterface, SampleRateChangesBelowTheThresholdAreIgnored)
{
    PluginRig rig;
    EXPECT_FALSE(rig.Host.SetSampleRate(48000 + 5e-11));
    EXPECT_TRUE(rig.Host.SetSampleRate(48000 + 2e-10));
    EXPECT_DOUBLE_EQ(rig.Plugin->GetHostSampleRate(), 48000 + 2e-10);
    EXPECT_TRUE(rig.Host.SetOfflineMode(true));
    EXPECT_FALSE(rig.Host.SetOfflineMode(true));
    EXPECT_TRUE(rig.Plugin->IsOffline());
}

// The one host channel feeds both plug-in channels, so muting it has to reach both. The inputs
// array holds a single pointer, and no second one may be read.
TEST(YAudioPluginInterface, AMonoInputBeyondTheLimitSilencesBothChannels)
{
    PluginRig rig;
    rig.Host.SetChannelCounts(1, 2);
    std::vector<float> mono(16, 0.5f);
    mono[0] = 3e5f;
    auto out = Channels(2, 16);
    float* inputs[1] = {mono.data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    rig.Host.ProcessAudio(inputs, outputs, 16);
    EXPECT_EQ(out[0][8], 0.0f);
    EXPECT_EQ(out[1][8], 0.0f);
}

// The plug-in sees two channels per bus, the host one, so the host's second pointer belongs to bus
// 1, channel 0, which is out[2] in the body. Matching by plain index would put 2.0 into second
// instead of 3.0.
TEST(YAudioPluginInterface, BusesAreReadFromTheHostsOwnLayout)
{
    PluginRig rig;
    rig.Plugin->SetBusLayout(1, 2);
    rig.Host.SetChannelCounts(2, 1); // one channel per output bus
    rig.Plugin->Body = [](float**, float** out, int32_t n) {
        for (int32_t i = 0; i < n; ++i)
        {
            out[0][i] = 1.0f;
            out[1][i] = 2.0f;
            out[2][i] = 3.0f; // bus 1, channel 0
            out[3][i] = 4.0f;
        }
    };
    auto in = Channels(2, 8, 0.5f);
    std::vector<float> main(8), second(8);
    auto outputs = std::make_unique<float*[]>(2);
    outputs[0] = main.data();
    outputs[1] = second.data();
    float* inputs[2] = {in[0].data(), in[1].data()};
    rig.Host.ProcessAudio(inputs, outputs.get(), 8);
    EXPECT_EQ(main[7], 1.0f);
    EXPECT_EQ(second[7], 3.0f);
    EXPECT_EQ(outputs[1], second.data());
}

// An adapter marks its whole call and ProcessAudio marks the block again: each mark answers
// only for its own interface and gives the one around it back when it ends.
TEST(YAudioPluginInterface, MarksTheAudioThreadOnlyForItsOwnBlock)
{
    PluginRig rig, other;
    // Each flag starts as the opposite of what is expected, so a body that never ran fails the
    // checks.
    bool ownDuring = false, otherDuring = true, elsewhereDuring = true;
    rig.Plugin->Body = [&](float**, float**, int32_t) {
        ownDuring = rig.Host.IsAudioThread();
        otherDuring = other.Host.IsAudioThread();
        // Asked from another thread while the block is still running, as get() waits inside the
        // body. The mark belongs to the thread, not just to the interface.
        elsewhereDuring = std::async(std::launch::async, [&] { return rig.Host.IsAudioThread(); }).get();
    };
    auto in = Channels(2, 8, 0.5f);
    auto out = Channels(2, 8);
    EXPECT_FALSE(rig.Host.IsAudioThread());
    {
        const YAudioPluginInterface::AudioThreadScope outer(other.Host);
        EXPECT_TRUE(other.Host.IsAudioThread());
        rig.Run(in, out);
        EXPECT_TRUE(ownDuring);
        EXPECT_FALSE(otherDuring);
        EXPECT_FALSE(elsewhereDuring);
        EXPECT_TRUE(other.Host.IsAudioThread());
        EXPECT_FALSE(rig.Host.IsAudioThread());
        {
            const YAudioPluginInterface::AudioThreadScope nested(rig.Host);
            rig.Run(in, out);
            EXPECT_TRUE(rig.Host.IsAudioThread());
        }
        EXPECT_TRUE(other.Host.IsAudioThread());
    }
    EXPECT_FALSE(other.Host.IsAudioThread());
    EXPECT_FALSE(rig.Host.IsAudioThread());
}

#if defined(__x86_64__)
TEST(YAudioPluginInterface, FlushesDenormalsOnlyWhileProcessing)
{
    PluginRig rig;
    unsigned int during = 0;
    rig.Plugin->Body = [&](float**, float**, int32_t) { during = _mm_getcsr(); };
    const unsigned int before = _mm_getcsr();
    // Bits 0x8000 and 0x0040 of MXCSR are flush-to-zero and denormals-are-zero. Both are cleared
    // first, so finding them set in the body shows that ProcessAudio set them, and finding them
    // clear afterwards shows that it put the caller's state back.
    _mm_setcsr(before & ~0x8040u);
    auto in = Channels(2, 8, 0.5f);
    auto out = Channels(2, 8);
    rig.Run(in, out);
    EXPECT_EQ(during & 0x8040u, 0x8040u);
    EXPECT_EQ(_mm_getcsr() & 0x8040u, 0u);
    // MXCSR belongs to the thread and would otherwise stay altered for the tests that follow.
    _mm_setcsr(before);
}
#endif

namespace
{
// Fails at two points: while attaching, when the parameters are made, and while saving, when the
// plug-in's own state is stored.
struct FailingPlugin : TestPlugin
{
    void CreateParameters() override { throw YException("No parameters today."); }
    void StoreUnderLock(YStoreContext&) override { throw YException("Store refused."); }
};

// A stream whose writes fail, as a full disk would.
struct RefusingStream : YMemoryStream
{
    void Write(const void*, int64_t) override { throw YException("Disk full."); }
};
}

// Of the three failures two are shown, in the order they occur: the one from attaching and the one
// from the stream. The exception from StoreUnderLock leaves no message in either save.
TEST(YAudioPluginInterface, ShowsFailuresOfInitialisingAndSaving)
{
    MessageRecorder messages;
    RecordingInterface host;
    auto* plugin = new FailingPlugin;
    host.AttachPlugin(plugin, "VST");
    EXPECT_EQ(host.GetInputChannelCount(), 2); // attaching went on
    EXPECT_EQ(plugin->GetTotalChannelCount(), 2);
    YMemoryStream stream;
    host.SaveSettings(stream); // the store's own failure is swallowed: a chunk is written
    EXPECT_GT(stream.GetPosition(), 0);
    RefusingStream refusing;
    host.SaveSettings(refusing);
    const std::vector<std::string> texts = messages.GetTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "No parameters today.");
    EXPECT_EQ(texts[1], "Error saving plugin settings for Test Plug-in 2.\n\nDisk full.");
}
