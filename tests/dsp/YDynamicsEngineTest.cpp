#include "dsp/YDetectorBank.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YDynamicsEngine.h"

#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
double Lin(double db)
{
    return std::pow(10.0, db / 20.0);
}

double Db(double level)
{
    return 20.0 * std::log10(level);
}

// An engine with instant detector times (the envelope is the input's magnitude) and a
// curve from sections; channels set up for stereo.
struct EngineFixture
{
    explicit EngineFixture(std::vector<YCurveSection> curveSections, int32_t domain = 2,
                           const YCurveGate* curveGate = nullptr, double attack = 0.0, double release = 0.0,
                           double rate = 48000.0)
        : sections(std::move(curveSections)), gate(curveGate)
    {
        settings.SampleRate = rate;
        settings.Attack = attack;
        settings.Release = release;
        settings.ReleaseMode = YShapeSlow;
        settings.CurveDomain = domain;
        Apply();
    }
    // The settings are a scratch record: the curve is built anew for every set-up.
    void Apply()
    {
        settings.Curve1.DeletePoints();
        YDynamicsEngine::BuildShapeTables(sections.data(), int32_t(sections.size()), gate, settings.Curve1, 0.0, true);
        engine.ApplyDetectorSettings(settings);
        for (YDetectorChannel& c : channels)
        {
            engine.Reset(c);
            settings.ApplyToDynamics(engine, c);
        }
    }
    // The output level in dB for a held input level, after the detector settled.
    double OutputDb(double inputDb)
    {
        std::vector<float> block(64, float(Lin(inputDb)));
        float* io[1] = {block.data()};
        engine.Process(io, io, nullptr, 64, 1, channels, false);
        return Db(block.back());
    }

    std::vector<YCurveSection> sections;
    const YCurveGate* gate;
    YDynamicsSettings settings;
    YDynamicsEngine engine;
    YDetectorChannel channels[2];
};

// The hard-knee static curve of a compressor at -20 dB, 4:1, over an expander below
// -50 dB at 2:1.
double ExpectedDb(double in)
{
    if (in >= -20.0)
        return -20.0 + (in + 20.0) / 4.0;
    if (in >= -50.0)
        return in;
    return -50.0 + (in + 50.0) * 2.0;
}
}

// The static curve in dB at the breakpoints in every domain, and between them in the
// logarithmic one.
// A channel holds the engine's state (meter copies, side-chain state, look-ahead line) only
// once the engine sized it: a fresh one holds none, and clearing it makes none. A copy takes
// its own copy of the state, and both channels process alike.
TEST(YDynamicsEngine, ChannelsHoldTheEngineStateOnceSized)
{
    YDetectorChannel fresh;
    EXPECT_EQ(fresh.FindEngineState(), nullptr);
    YDynamicsEngine idle;
    idle.ClearBuffers(fresh);
    EXPECT_EQ(fresh.FindEngineState(), nullptr);

    EngineFixture f({YCurveSection{Lin(-20), 4.0, 0.0, 96.0, true}}, 2, nullptr, 0.001, 0.01);
    f.engine.KeepEnvelope = true;
    f.engine.LookAheadDelay = 3;
    f.Apply();
    YDetectorEngineState* state = f.channels[0].FindEngineState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->LookAhead.GetLength(), 3);
    std::vector<float> block(16, 0.5f);
    float* io[1] = {block.data()};
    f.engine.Process(io, io, nullptr, 16, 1, f.channels, false);

    YDetectorChannel copy = f.channels[0];
    ASSERT_NE(copy.FindEngineState(), nullptr);
    EXPECT_NE(copy.FindEngineState(), state);
    EXPECT_EQ(copy.FindEngineState()->LookAhead.GetLength(), 3);
    EXPECT_FLOAT_EQ(copy.FindEngineState()->EnvelopeCopy.GetData()[15], state->EnvelopeCopy.GetData()[15]);
    std::vector<float> a(16, 0.25f), b(16, 0.25f);
    float* ia[1] = {a.data()};
    float* ib[1] = {b.data()};
    f.engine.Process(ia, ia, nullptr, 16, 1, f.channels, false);
    f.engine.Process(ib, ib, nullptr, 16, 1, &copy, false);
    EXPECT_EQ(a, b);
}

TEST(YDynamicsEngine, StaticCurveInEveryDomain)
{
    for (int32_t domain : {0, 1, 2})
    {
        EngineFixture f({YCurveSection{Lin(-20), 4.0, 0.0, 96.0, true}, YCurveSection{Lin(-50), 2.0, 0.0, 96.0, false}},
                        domain);
        for (double in : {-50.0, -20.0, 0.0})
            EXPECT_NEAR(f.OutputDb(in), ExpectedDb(in), 0.01) << "domain " << domain << " at " << in;
        if (domain == 2)
        {
            // Between breakpoints above the floor, where the log domain interpolates in dB.
            for (double in : {-44.0, -30.0, -12.0, -3.0})
                EXPECT_NEAR(f.OutputDb(in), ExpectedDb(in), 0.01) << "at " << in;
        }
    }
    // An infinite ratio, a limited range and a gate.
    EngineFixture limiter({YCurveSection{Lin(-10), 20.0, 0.0, 96.0, true}});
    EXPECT_NEAR(limiter.OutputDb(-4.0), -10.0, 0.01);
    EngineFixture ranged({YCurveSection{Lin(-30), 4.0, 0.0, 8.0, true}});
    EXPECT_NEAR(ranged.OutputDb(-22.0), -28.0, 0.01);
    EXPECT_NEAR(ranged.OutputDb(-6.0), -12.0, 0.01) << "the unity slope resumes after the range";
    const YCurveGate gate{Lin(-60), 0.0, 10.0, Lin(-100)};
    EngineFixture gated({}, 2, &gate);
    EXPECT_NEAR(gated.OutputDb(-70.0), -100.0, 0.01);
    EXPECT_NEAR(gated.OutputDb(-65.0), -80.0, 0.01);
    EXPECT_NEAR(gated.OutputDb(-40.0), -40.0, 0.01);
}

// Smoothing rounds the knee: the curve stays monotonic, leaves the hard knee at the
// threshold and meets it again away from it.
TEST(YDynamicsEngine, SmoothedKneeIsMonotonic)
{
    EngineFixture f({YCurveSection{Lin(-20), 4.0, 0.6, 96.0, true}});
    double previous = -1e9, atKnee = 0.0;
    for (double in = -40.0; in <= 0.0; in += 0.25)
    {
        const double out = f.OutputDb(in);
        EXPECT_GE(out, previous - 1e-6) << in;
        previous = out;
        if (std::abs(in + 20.0) < 1e-9)
            atKnee = out;
    }
    EXPECT_LT(atKnee, -20.0 - 0.05);
    EXPECT_NEAR(f.OutputDb(-0.0), -15.0, 0.05);
}

// The detector's time constants hold through the engine.
TEST(YDynamicsEngine, TimeConstantsThroughTheEngine)
{
    const double rate = 48000.0;
    EngineFixture f({}, 2, nullptr, 0.002, 0.05, rate);
    f.engine.KeepEnvelope = true;
    std::vector<float> ones(1024, 1.0f), zeros(1024, 0.0f);
    float* io[1] = {ones.data()};
    f.engine.Process(io, io, nullptr, 1024, 1, f.channels, false);
    const float* envelope = f.channels[0].FindEngineState()->EnvelopeCopy.GetData();
    int32_t reached = 0;
    while (envelope[reached] < 1.0 - std::exp(-1.0))
        ++reached;
    EXPECT_NEAR(reached + 1, 0.002 * rate, 1.0);
}

// Linking: full measures the mean power once, 0.5 weighs the own channel 0.75.
TEST(YDynamicsEngine, ChannelLinking)
{
    for (double link : {1.0, 0.5, 0.0})
    {
        EngineFixture f({});
        f.engine.LinkChannels = link;
        f.engine.KeepEnvelope = true;
        f.Apply();
        std::vector<float> left(16, 0.8f), right(16, 0.2f);
        float* io[2] = {left.data(), right.data()};
        f.engine.Process(io, io, nullptr, 16, 2, f.channels, false);
        const double x0 = 0.64, x1 = 0.04;
        if (link == 1.0)
        {
            EXPECT_EQ(f.engine.GetActiveDetectorCount(), 1);
            EXPECT_NEAR(f.channels[0].FindEngineState()->EnvelopeCopy.GetData()[15], std::sqrt((x0 + x1) / 2), 1e-5);
        }
        else
        {
            EXPECT_EQ(f.engine.GetActiveDetectorCount(), 2);
            const double own = 1.0 - link + link / 2, other = link / 2;
            EXPECT_NEAR(f.channels[0].FindEngineState()->EnvelopeCopy.GetData()[15], std::sqrt(own * x0 + other * x1), 1e-5);
            EXPECT_NEAR(f.channels[1].FindEngineState()->EnvelopeCopy.GetData()[15], std::sqrt(own * x1 + other * x0), 1e-5);
        }
        EXPECT_NEAR(left[15], 0.8f, 1e-5) << "a unity curve keeps the audio";
    }
}

// The audio takes the gain alike in place and into outputs of its own (straight from the
// inputs), with any channel linking: each output sample is its input times the gain that
// gain-only processing writes.
TEST(YDynamicsEngine, OutputsAreTheInputsTimesTheGainInPlaceOrApart)
{
    constexpr int32_t n = 96;
    for (double link : {1.0, 0.5, 0.0})
    {
        std::vector<float> left(n), right(n);
        for (int32_t i = 0; i < n; ++i)
        {
            left[i] = float(0.9 * std::sin(0.11 * i));
            right[i] = float(0.3 * std::cos(0.07 * i) - 0.05);
        }
        const std::vector<float> leftIn = left, rightIn = right;
        auto run = [&](const float* const* inputs, float* const* outputs, bool gainOnly) {
            EngineFixture f({YCurveSection{Lin(-20), 4.0, 0.0, 96.0, true}}, 1, nullptr, 0.002, 0.02);
            f.engine.LinkChannels = link;
            f.Apply();
            f.engine.Process(inputs, outputs, nullptr, n, 2, f.channels, gainOnly);
        };
        const float* inputs[2] = {leftIn.data(), rightIn.data()};
        std::vector<float> gainLeft(n), gainRight(n), outLeft(n, -7.0f), outRight(n, -7.0f);
        float* gains[2] = {gainLeft.data(), gainRight.data()};
        float* apart[2] = {outLeft.data(), outRight.data()};
        float* inPlace[2] = {left.data(), right.data()};
        run(inputs, gains, true);
        run(inputs, apart, false);
        run(inPlace, inPlace, false);
        for (int32_t i = 0; i < n; ++i)
        {
            ASSERT_EQ(outLeft[i], leftIn[i] * gainLeft[i]) << "link " << link << ", sample " << i;
            ASSERT_EQ(outRight[i], rightIn[i] * gainRight[i]) << "link " << link << ", sample " << i;
            ASSERT_EQ(left[i], outLeft[i]) << "link " << link << ", sample " << i;
            ASSERT_EQ(right[i], outRight[i]) << "link " << link << ", sample " << i;
        }
        EXPECT_LT(*std::min_element(gainLeft.begin(), gainLeft.end()), 0.9f) << "the curve compresses";
    }
}

// Whether the outputs can take the gain straight from the inputs is found anew when the
// buffers or the length change: an engine that saw a block whose buffers lay apart writes
// what a fresh engine writes for a later block whose output is another channel's input, or
// whose longer length makes the same buffers overlap.
TEST(YDynamicsEngine, OverlapIsFoundAnewWhenBuffersOrLengthChange)
{
    constexpr int32_t n = 32;
    // Offsets of the inputs and the outputs of both channels in one buffer, and the length.
    struct Layout
    {
        int32_t in0, in1, out0, out1, length;
    };
    const Layout apart{0, 3 * n, 2 * n, 5 * n, n};
    const struct
    {
        Layout later;
        const char* what;
    } cases[] = {{{0, 3 * n, 3 * n, 5 * n, n}, "an output on the other channel's input"},
                 {{0, 3 * n, 2 * n, 5 * n, 2 * n}, "the same buffers over a longer block"}};
    // One buffer for every block, so that equal offsets are equal pointers.
    std::vector<float> buffer(8 * n);
    auto run = [&buffer](EngineFixture& f, const Layout& l) {
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = float(0.9 * std::sin(0.13 * double(i)));
        float* b = buffer.data();
        const float* inputs[2] = {b + l.in0, b + l.in1};
        float* outputs[2] = {b + l.out0, b + l.out1};
        f.engine.Process(inputs, outputs, nullptr, l.length, 2, f.channels, false);
        return buffer;
    };
    for (const auto& c : cases)
    {
        EngineFixture fresh({YCurveSection{Lin(-20), 4.0, 0.0, 96.0, true}}, 1);
        EngineFixture used({YCurveSection{Lin(-20), 4.0, 0.0, 96.0, true}}, 1);
        run(used, apart);
        for (YDetectorChannel& channel : used.channels)
            used.engine.ClearBuffers(channel);
        const std::vector<float> expected = run(fresh, c.later);
        const std::vector<float> got = run(used, c.later);
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << c.what << ", sample " << i;
    }
}

// Gain only writes the gain and leaves the audio; the look-ahead delays only the audio.
TEST(YDynamicsEngine, GainOnlyAndLookAhead)
{
    EngineFixture f({YCurveSection{Lin(-20), 20.0, 0.0, 96.0, true}});
    f.engine.LookAheadDelay = 3;
    f.Apply();
    std::vector<float> in(8, 1.0f), gain(8, -1.0f);
    const float* inputs[1] = {in.data()};
    float* outputs[1] = {gain.data()};
    f.engine.Process(inputs, outputs, nullptr, 8, 1, f.channels, true);
    EXPECT_NEAR(gain[7], 0.1f, 1e-4);
    EXPECT_EQ(in[7], 1.0f);

    std::vector<float> audio(8, 1.0f), out(8);
    outputs[0] = out.data();
    inputs[0] = audio.data();
    f.engine.Process(inputs, outputs, nullptr, 8, 1, f.channels, false);
    EXPECT_EQ(out[2], 0.0f) << "the audio comes three samples late";
    EXPECT_NEAR(out[7], 0.1f, 1e-4);
    EXPECT_EQ(f.channels[0].FindEngineState()->LookAhead.GetLength(), 3);

    // A huge stored look-ahead is limited on load.
    YDataNode node;
    node.SetAttribute(YHashedString("LookAheadDelay"), YVariant(int32_t(2000000000)));
    YStoreContext load{0, &node};
    f.engine.StoreDetectorSettings(load, false);
    EXPECT_EQ(f.engine.LookAheadDelay, YDynamicsEngine::MaxLookAhead);

    // So is a link amount outside 0..1, which would weigh a channel's own level negatively;
    // a stored value that is not a number keeps the current one.
    for (const auto& [stored, loaded] : {std::pair{1e10, 1.0}, {-3.0, 0.0}, {0.25, 0.25}, {std::nan(""), 0.25}})
    {
        node.SetAttribute(YHashedString("LinkChannels"), YVariant(stored));
        f.engine.StoreDetectorSettings(load, false);
        EXPECT_EQ(f.engine.LinkChannels, loaded) << stored;
    }
}

// Inactive scales by the unity curve's gain and is released; an active tail is not
// released while it decays above 1e-5.
TEST(YDynamicsEngine, InactiveAndReleaseTest)
{
    EngineFixture f({});
    f.settings.Mix = 0.5;
    f.settings.OutputGain = 2.0;
    f.engine.Inactive = true;
    f.Apply();
    std::vector<float> block(4, 0.5f);
    float* io[1] = {block.data()};
    f.engine.Process(io, io, nullptr, 4, 1, f.channels, false);
    EXPECT_FLOAT_EQ(block[0], 0.5f * (0.5f + 0.5f * 2.0f));
    EXPECT_TRUE(f.engine.IsReleased(1, f.channels));

    EngineFixture tail({}, 2, nullptr, 0.0, 0.05);
    EXPECT_TRUE(tail.engine.IsReleased(1, tail.channels)) << "silence is released";
    // A new attack after a release: the tail that follows is not released.
    std::vector<float> loud(256, 0.9f);
    io[0] = loud.data();
    tail.engine.Process(io, io, nullptr, 256, 1, tail.channels, false);
    int32_t calls = 0;
    while (!tail.engine.IsReleased(1, tail.channels))
    {
        EXPECT_GE(tail.channels[0].Envelope, 1e-5);
        tail.engine.ProcessSilence(256, 1, tail.channels);
        ASSERT_LT(++calls, 10000);
    }
    EXPECT_GT(calls, 10) << "the tail takes its release time";
    EXPECT_LT(tail.channels[0].Envelope, 1e-5);
}

// A mix ramp runs linearly across the whole Process call, over its internal slices, and
// ends at the set-up mix; the next call holds it. The idle engine and an active one with
// a curve that leaves the gain at 1 both give the gain 1 - m + m x 2 with an output gain 2.
TEST(YDynamicsEngine, MixRampSpansTheWholeCall)
{
    for (bool inactive : {true, false})
    {
        SCOPED_TRACE(inactive ? "inactive" : "active");
        EngineFixture f({YCurveSection{Lin(-20), 4.0, 0.0, 96.0, true}});
        f.settings.Mix = 0.25;
        f.settings.OutputGain = 2.0;
        f.engine.Inactive = inactive;
        f.Apply();
        constexpr int32_t N = 3000;
        std::vector<float> quiet(N, float(Lin(-40))), gain(N);
        const float* inputs[1] = {quiet.data()};
        float* outputs[1] = {gain.data()};
        f.engine.RampMixFrom(1.0);
        f.engine.Process(inputs, outputs, nullptr, N, 1, f.channels, true);
        for (int32_t i = 0; i < N; i += 499)
        {
            const double mix = 1.0 + (0.25 - 1.0) * i / N;
            ASSERT_NEAR(gain[i], 1.0 + mix, 1e-5) << i;
        }
        f.engine.Process(inputs, outputs, nullptr, N, 1, f.channels, true);
        EXPECT_NEAR(gain[0], 1.25, 1e-6);
        EXPECT_NEAR(gain[N - 1], 1.25, 1e-6);
    }
}

// AutoGain normalises the curve at full scale; SuperFastAttack floors the detector at the
// threshold.
TEST(YDynamicsEngine, AutoGainAndSuperFastAttack)
{
    EngineFixture f({YCurveSection{Lin(-20), 4.0, 0.0, 96.0, true}}, 0);
    f.settings.AutoGain = 1.0;
    f.Apply();
    EXPECT_NEAR(f.engine.GetOutputGain(), 1.0 / Lin(-15), 1e-6);
    EXPECT_NEAR(f.OutputDb(0.0), 0.0, 0.01);

    EngineFixture fast({}, 2, nullptr, 0.01, 0.01);
    fast.settings.Threshold = 0.25;
    fast.engine.SuperFastAttack = true;
    fast.engine.KeepEnvelope = true;
    fast.Apply();
    std::vector<float> silence(8, 0.0f);
    float* io[1] = {silence.data()};
    fast.engine.Process(io, io, nullptr, 8, 1, fast.channels, false);
    EXPECT_FLOAT_EQ(fast.channels[0].FindEngineState()->EnvelopeCopy.GetData()[0], 0.25f);
}

// Blocks longer than a slice, stereo, partly linked, with look-ahead, meters and mix
// ramps, allocate nothing.
TEST(YDynamicsEngine, ProcessAllocatesNothing)
{
    EngineFixture f({YCurveSection{Lin(-20), 4.0, 0.2, 96.0, true}}, 2, nullptr, 0.001, 0.05);
    f.settings.RMSLength = 0.005;
    f.settings.AttackMode = YShapeMedium;
    f.engine.LinkChannels = 0.3;
    f.engine.LookAheadDelay = 64;
    f.engine.KeepEnvelope = f.engine.KeepGain = true;
    f.Apply();
    std::vector<float> left(3000, 0.5f), right(3000, -0.25f);
    float* io[2] = {left.data(), right.data()};
    const int64_t before = CountedAllocations();
    for (int32_t i = 0; i < 3; ++i)
    {
        f.engine.RampMixFrom(0.5 * i);
        f.engine.Process(io, io, nullptr, 3000, 2, f.channels, false);
        f.engine.ProcessSilence(3000, 2, f.channels);
        f.engine.ComputeGainSample(f.channels[0], 0.1);
    }
    EXPECT_EQ(CountedAllocations(), before);
}

// A bank of band detectors stepped at once gives what stepping them one by one gives, in
// every domain, for the linear and logarithmic laws, laws outside them and the custom
// laws over drawn curves (in one direction or both), with levels from far below the
// curve's knee (gain exactly 1) to above full scale; more bands than one internal chunk.
TEST(YDynamicsEngine, GainSamplesMatchSampleBySample)
{
    struct Laws
    {
        int32_t attack, release;
    };
    const Laws laws[] = {{YShapeFast, YShapeSlow},
                         {YShapeSlowest, YShapeFast},
                         {YShapeExtreme, YShapeFastest},
                         {YShapeMedium, YShapeExtreme},
                         {YShapeSlow, YShapeMedium},
                         {YShapeFastest, YShapeSlowest},
                         {YShapeCustomLogarithmic, YShapeCustomLogarithmic},
                         {YShapeCustom, YShapeCustom},
                         {YShapeCustom, YShapeFast},
                         {YShapeMedium, YShapeCustomLogarithmic}};
    constexpr int32_t Bands = 300;
    for (int32_t domain = 0; domain <= 2; ++domain)
        for (const Laws& law : laws)
            for (bool averaged : {false, true})
            {
                EngineFixture f({YCurveSection{Lin(-20), 4.0, 0.4, 96.0, true}}, domain, nullptr, 0.01, 0.1, 100.0);
                f.settings.AttackMode = law.attack;
                f.settings.ReleaseMode = law.release;
                // Averaging, a hold and a programme-dependent release take the general steps.
                f.settings.RMSLength = averaged ? 0.03 : 0.0;
                f.settings.PeakHold = averaged ? 0.05 : 0.0;
                f.settings.ReleaseTimeMode = averaged ? YReleaseAutomatic : YReleaseManual;
                // Custom laws read curves falling over the level difference.
                for (YEnvelope* curve : {&f.engine.GetAttackCurve(), &f.engine.GetReleaseCurve()})
                {
                    curve->DeletePoints();
                    curve->AddPoint(YEnvelope::Point(0.0, 3.0, 0.0));
                    curve->AddPoint(YEnvelope::Point(0.3, 1.2, 0.0));
                    curve->AddPoint(YEnvelope::Point(1.0, 0.4, 0.0));
                    curve->AdvanceChangeCounter();
                }
                f.Apply();
                std::vector<YDetectorChannel> bank(Bands), single(Bands);
                for (std::vector<YDetectorChannel>* channels : {&bank, &single})
                    for (YDetectorChannel& c : *channels)
                    {
                        f.engine.Reset(c);
                        f.settings.ApplyToDynamics(f.engine, c);
                    }
                // The bank's levels, coefficients and windows in arrays of their own; the
                // single channels keep their own.
                YDetectorBank detectorBank;
                detectorBank.Resize(Bands);
                detectorBank.GetAverages().SetupFor(f.engine, Bands);
                EXPECT_EQ(detectorBank.GetAverages().GetLength() > 0, averaged);
                for (int32_t i = 0; i < Bands; ++i)
                    detectorBank.CopyFrom(i, bank[size_t(i)]);
                std::vector<double> powers(Bands), gains(Bands);
                for (int32_t frame = 0; frame < 12; ++frame)
                {
                    for (int32_t i = 0; i < Bands; ++i)
                        powers[size_t(i)] = std::pow(Lin(-100.0 + 106.0 * ((i * 7 + frame * 31) % Bands) / Bands), 2.0);
                    f.engine.ComputeGainSamples(bank.data(), detectorBank, powers.data(), gains.data(), Bands);
                    for (int32_t i = 0; i < Bands; ++i)
                    {
                        const double expected = f.engine.ComputeGainSample(single[size_t(i)], powers[size_t(i)]);
                        ASSERT_NEAR(gains[size_t(i)], expected, 1e-12 * std::max(1.0, std::abs(expected)))
                            << domain << " " << law.attack << " band " << i << " frame " << frame;
                        ASSERT_NEAR(detectorBank.Envelopes()[i], single[size_t(i)].Envelope,
                                    1e-12 * std::max(1e-15, single[size_t(i)].Envelope));
                        if (single[size_t(i)].Envelope < Lin(-40.0))
                        {
                            EXPECT_EQ(gains[size_t(i)], 1.0) << domain << " band " << i << " " << averaged;
                        }
                    }
                }
            }
}
