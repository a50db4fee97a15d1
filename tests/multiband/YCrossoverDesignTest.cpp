// The FIR and spectral crossovers are designed off the audio thread: the block path asks
// the designer for a design whenever an input differs from the one in force and takes the
// finished design in at the start of a later block. No GUI dispatcher runs in these tests,
// as in hosts that have none.
#include "multiband/MultibandTestSupport.h"

#include "multiband/YCrossoverDesigner.h"
#include "multiband/crossover/YCrossoverTypes.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

using namespace mbtest;
using Types = YCrossoverTypes;

namespace
{
constexpr double Pi = 3.141592653589793;

// Feeds a stereo sine block by block, the phase running on across the blocks.
struct SineFeed
{
    double frequency;
    double amplitude;
    int64_t position = 0;
    TestAudio in{1, 2, 2, Block}, out{1, 2, 2, Block};

    // One block through the plug-in; the RMS of its left output.
    double Run(YAudioPlugin& plugin)
    {
        for (int32_t i = 0; i < Block; ++i, ++position)
            in.Channel(0)[size_t(i)] = in.Channel(1)[size_t(i)] =
                float(amplitude * std::sin(2.0 * Pi * frequency * double(position) / Rate));
        plugin.ProcessBlock(in.Get(), out.Get(), Block, YTransportInfo());
        double sum = 0.0;
        for (float y : out.Channel(0))
            sum += double(y) * y;
        return std::sqrt(sum / Block);
    }
    // Runs blocks until no design is pending (asked for, under way or not yet taken in);
    // false when none came within the limit, which only keeps a lost design from hanging
    // the test.
    bool RunUntilDesigned(YAudioPluginMB& mb)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        Run(mb);
        while (mb.IsCrossoverDesignPending())
        {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Run(mb);
        }
        return true;
    }
    // The RMS of the last of enough blocks to pass the longest crossover latency.
    double Settle(YAudioPlugin& plugin)
    {
        double rms = 0.0;
        for (int32_t b = 0; b < 40; ++b)
            rms = Run(plugin);
        return rms;
    }
};

// A value change as host automation makes it on the audio thread: applied to the
// processing side at once; the asynchronous notice is posted but never delivered.
void Automate(YNumericParameter& parameter, double value)
{
    parameter.NotifyChanged(parameter.GetValue().ValueToNormalized(value));
}
} // namespace

// Band 0 muted, so the output is the upper band. A sine below the split is (nearly) gone;
// once the split moves below it, the sine passes. "Spectrum" splits by level: a quiet
// sine lies below a split at the top of the range (0 dB) and above one at the bottom.
TEST(YCrossoverDesign, MovedSplitReachesEveryTypeDesignedOffTheAudioThread)
{
    const struct
    {
        int32_t type;
        double frequency, amplitude;
        double splitBefore, splitAfter; // Hz
    } cases[] = {
        {Types::AnalogLP, 2000.0, 0.5, 8000.0, 100.0},
        {Types::LinearPhase, 2000.0, 0.5, 8000.0, 100.0},
        {Types::Hybrid, 2000.0, 0.5, 8000.0, 100.0},
        {Types::Spectrum, 1000.0, 0.001, 20000.0, 20.0},
    };
    for (const auto& c : cases)
    {
        TestMB mb;
        mb.Start();
        mb.SetDefaultBands(2);
        mb.Positions[0]->GetValue().SetValue(std::log10(c.splitBefore));
        mb.Positions[0]->GetProcessingRef().Set(std::log10(c.splitBefore));
        mb.SetType(c.type);
        mb.BandMutes[0]->SetNormalized(1);
        SineFeed feed{c.frequency, c.amplitude};
        const double before = feed.Settle(mb);

        Automate(*mb.Positions[0], std::log10(c.splitAfter));
        ASSERT_TRUE(feed.RunUntilDesigned(mb)) << "type " << c.type;
        const double after = feed.Settle(mb);
        const double full = c.amplitude / std::sqrt(2.0);
        EXPECT_LT(before, 0.1 * full) << "type " << c.type;
        EXPECT_NEAR(after, full, 0.2 * full) << "type " << c.type;
        // The design in force holds the split: as a frequency, or as a level (20 Hz: -80 dB).
        const YCrossoverDesignInput& designed = mb.GetCrossoverDesignInput();
        if (designed.IsSpectral())
            EXPECT_NEAR(designed.EdgeLevels[0], -80.0, 1e-6);
        else
            EXPECT_NEAR(designed.Frequencies[0], c.splitAfter, 1e-6 * c.splitAfter) << "type " << c.type;
    }
}

// Every spectral setting is a design input: automated, it reaches the design in force;
// a new frame size changes the latency, which is reported again a quarter second later.
TEST(YCrossoverDesign, SpectralSettingsReachTheDesignInForce)
{
    for (int32_t type : {int32_t(Types::Spectrum), int32_t(Types::TonalTransient)})
    {
        TestMB mb;
        mb.Start();
        mb.SetType(type);
        SineFeed feed{440.0, 0.1};
        feed.Run(mb);
        ASSERT_EQ(mb.GetCrossoverLatency(), 2048);
        const struct
        {
            YNumericParameter* parameter;
            double value;
            std::function<double(const YCrossoverDesignInput&)> designed;
        } settings[] = {
            {&mb.CSSlope, -6.0, [](const YCrossoverDesignInput& d) { return d.Tilt; }},
            {&mb.CSSmoothing, 0.5, [](const YCrossoverDesignInput& d) { return double(d.SmoothingWidth); }},
            {&mb.CSTransientRelease, 0.2, [](const YCrossoverDesignInput& d) { return d.ReleaseTime; }},
            {&mb.CSTransientResolution, 0.1, [](const YCrossoverDesignInput& d) { return d.DetectorTime; }},
            {&mb.CSSpectralResolution, 1.0, [](const YCrossoverDesignInput& d) { return double(d.FrameSize); }},
        };
        const double expected[] = {-6.0, std::rint(0.25 * 0.25 * 2048), 0.2, 0.1, 8192};
        ASSERT_LT(mb.GetLatencyRecheckCountdown(), 0);
        for (size_t i = 0; i < std::size(settings); ++i)
        {
            EXPECT_TRUE(settings[i].parameter->HasFlag(Immediate)) << settings[i].parameter->GetIdentifier().ToUtf8();
            Automate(*settings[i].parameter, settings[i].value);
            ASSERT_TRUE(feed.RunUntilDesigned(mb));
            EXPECT_NEAR(settings[i].designed(mb.GetCrossoverDesignInput()), expected[i], 1e-6)
                << "type " << type << ", " << settings[i].parameter->GetIdentifier().ToUtf8();
        }
        EXPECT_EQ(mb.GetCrossoverLatency(), 8192) << "type " << type;
        EXPECT_GT(mb.GetLatencyRecheckCountdown(), 0) << "type " << type;
    }
}

// The audio thread asks for designs and takes them in without one allocation or release
// of its own, while the designer thread makes them beside it.
TEST(YCrossoverDesign, RequestsAndTakeOversAllocateNothingOnTheAudioThread)
{
    for (int32_t type : {int32_t(Types::AnalogLP), int32_t(Types::LinearPhase), int32_t(Types::Hybrid),
                         int32_t(Types::Spectrum), int32_t(Types::TonalTransient)})
    {
        TestMB mb;
        mb.Start();
        mb.SetType(type);
        SineFeed feed{440.0, 0.1};
        feed.Settle(mb);
        const int64_t before = CountedAllocatorCallsOfThisThread();
        for (int32_t step = 0; step < 3; ++step)
        {
            Automate(*mb.Positions[0], std::log10(150.0 + 20.0 * step));
            Automate(mb.CSSlope, step);
            ASSERT_TRUE(feed.RunUntilDesigned(mb));
        }
        EXPECT_EQ(CountedAllocatorCallsOfThisThread(), before) << "type " << type;
        if (type == Types::Spectrum || type == Types::TonalTransient)
            EXPECT_EQ(mb.GetCrossoverDesignInput().Tilt, 2.0) << "type " << type;
        else
            EXPECT_NEAR(mb.GetCrossoverDesignInput().Frequencies[0], 190.0, 1e-6) << "type " << type;
    }
}

// A design replaces the running one only where the running states fit it; a change of
// set-up, kind, band count, rate, block limit, layout or FIR length waits for the set-up.
TEST(YCrossoverDesign, ADesignFitsInPlaceOnlyOfTheSameStructure)
{
    YCrossoverDesignInput running;
    running.Generation = 3;
    running.Mode = Types::LinearPhase;
    running.Bands = 3;
    running.SampleRate = 48000.0;
    running.MaxBlock = 512;
    running.Length = 2048;
    running.Buses = 1;
    running.Channels = 2;
    running.Stride = 2;
    running.Frequencies[0] = 200.0;
    const struct
    {
        const char* change;
        std::function<void(YCrossoverDesignInput&)> apply;
        bool fits;
    } cases[] = {
        {"nothing", [](YCrossoverDesignInput&) {}, true},
        {"a split", [](YCrossoverDesignInput& d) { d.Frequencies[0] = 300.0; }, true},
        {"the slope", [](YCrossoverDesignInput& d) { d.Slope = 3; }, true},
        {"the frame size", [](YCrossoverDesignInput& d) { d.FrameSize = 8192; }, true},
        {"the tone", [](YCrossoverDesignInput& d) { d.Tilt = 3.0; }, true},
        {"the set-up", [](YCrossoverDesignInput& d) { ++d.Generation; }, false},
        {"the kind", [](YCrossoverDesignInput& d) { d.Mode = Types::Hybrid; }, false},
        {"the band count", [](YCrossoverDesignInput& d) { d.Bands = 4; }, false},
        {"the rate", [](YCrossoverDesignInput& d) { d.SampleRate = 96000.0; }, false},
        {"the block limit", [](YCrossoverDesignInput& d) { d.MaxBlock = 1024; }, false},
        {"the kernel length", [](YCrossoverDesignInput& d) { d.Length = 4096; }, false},
        {"the buses", [](YCrossoverDesignInput& d) { d.Buses = 2; }, false},
        {"the channels", [](YCrossoverDesignInput& d) { d.Channels = 1; }, false},
        {"the stride", [](YCrossoverDesignInput& d) { d.Stride = 4; }, false},
    };
    for (const auto& c : cases)
    {
        YCrossoverDesignInput candidate = running;
        c.apply(candidate);
        EXPECT_EQ(candidate.FitsInPlaceOf(running), c.fits) << c.change;
    }
}

// One design at a time: a request while one is under way or waiting is refused; taking
// a design hands the replaced objects to the designer, which reuses them.
TEST(YCrossoverDesign, DesignerMakesOneDesignAtATime)
{
    YCrossoverDesignInput input;
    input.Generation = 1;
    input.Mode = Types::LinearPhase;
    input.Bands = 2;
    input.SampleRate = 48000.0;
    input.MaxBlock = 512;
    input.Length = YFIRCrossover::LinearPhaseLength(48000.0);
    input.Frequencies[0] = 500.0;
    YCrossoverDesignInput other = input;
    other.Frequencies[0] = 700.0;

    YCrossoverDesigner designer;
    EXPECT_FALSE(designer.Request(input)); // no worker yet
    designer.Start();
    YCrossoverDesign inForce;
    for (const YCrossoverDesignInput* wanted : {&input, &other})
    {
        ASSERT_TRUE(designer.Request(*wanted));
        EXPECT_FALSE(designer.Request(*wanted));
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!designer.GetFinished() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_NE(designer.GetFinished(), nullptr);
        EXPECT_TRUE(designer.IsBusy());
        EXPECT_FALSE(designer.Request(*wanted)); // the finished one is not taken yet
        designer.Take(inForce);
        EXPECT_FALSE(designer.IsBusy());
        EXPECT_TRUE(inForce.Input == *wanted);
        EXPECT_EQ(inForce.FIR.GetBandCount(), 2);
        EXPECT_EQ(inForce.Latency, 3072);
    }
    // A dropped design leaves the one in force.
    YCrossoverDesignInput third = input;
    third.Frequencies[0] = 900.0;
    ASSERT_TRUE(designer.Request(third));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!designer.GetFinished() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    designer.Drop();
    EXPECT_FALSE(designer.IsBusy());
    EXPECT_TRUE(inForce.Input == other);
}
