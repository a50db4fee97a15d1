#include "dsp/YDetectorChannel.h"
#include "dsp/YDetectorSettings.h"
#include "dsp/YLevelDetector.h"
#include "dsp/YMovingSum.h"

#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A detector and one channel without averaging or hold: the envelope follows the
// magnitude of the samples through the shapes only.
struct DetectorFixture
{
    explicit DetectorFixture(YDetectorSettings s) : settings(s)
    {
        detector.Setup(settings);
        detector.Reset(channel);
        settings.ApplyTo(detector, channel);
    }
    static YDetectorSettings Plain(double rate, double attack, double release)
    {
        YDetectorSettings s;
        s.SampleRate = rate;
        s.Attack = attack;
        s.Release = release;
        return s;
    }
    // Runs n samples of the level (squared on the way in) and returns the envelope.
    std::vector<float> Run(float level, int32_t n)
    {
        std::vector<float> block(size_t(n), level * level);
        detector.ProcessBlock(channel, block.data(), n);
        return block;
    }

    YDetectorSettings settings;
    YLevelDetector detector;
    YDetectorChannel channel;
};

int32_t FirstAtOrAbove(const std::vector<float>& v, double level)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] >= level)
            return int32_t(i) + 1;
    return -1;
}

int32_t FirstAtOrBelow(const std::vector<float>& v, double level)
{
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] <= level)
            return int32_t(i) + 1;
    return -1;
}

double Coefficient(double seconds, double rate)
{
    return std::exp(-1.0 / (seconds * rate));
}
}

// Fast attack reaches 1 - 1/e after Attack x rate samples, Slow release 1/e after
// Release x rate samples, at every rate.
TEST(YLevelDetector, TimeConstants)
{
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0})
        for (double attack : {0.0005, 0.002, 0.01})
        {
            YDetectorSettings s = DetectorFixture::Plain(rate, attack, 0.05);
            s.ReleaseMode = YShapeSlow;
            DetectorFixture f(s);
            const std::vector<float> rise = f.Run(1.0f, int32_t(rate * attack * 3));
            EXPECT_NEAR(FirstAtOrAbove(rise, 1.0 - std::exp(-1.0)), attack * rate, 1.0) << rate << " " << attack;
            f.Run(1.0f, int32_t(rate * 0.1));
            const std::vector<float> fall = f.Run(0.0f, int32_t(rate * 0.1));
            EXPECT_NEAR(FirstAtOrBelow(fall, std::exp(-1.0)), 0.05 * rate, 1.0) << rate << " " << attack;
        }
}

// One step of every shape from a known envelope to a known target.
TEST(YLevelDetector, ShapesTakeTheirOneStepLaws)
{
    const double rate = 1000.0, e0 = 0.25, up = 0.81, down = 0.04;
    const double c = Coefficient(0.01, rate);
    const double le = std::log(e0 + 1e-15);
    auto logStep = [&](double k, double x) { return std::exp(le + k * (std::log(x + 1e-15) - le)); };
    auto power = [&](double x) { return std::sqrt((e0 * e0 - x * x) * c + x * x); };
    auto root = [&](double x) { return std::pow((std::sqrt(e0) - std::sqrt(x)) * c + std::sqrt(x), 2.0); };
    auto linear = [&](double x) { return (e0 - x) * c + x; };
    const double attackExpected[6] = {
        logStep(1 - c, up), root(up), logStep(std::min((0.9 + up - e0) * (1 - c), 1.0), up), linear(up), power(up),
        logStep(std::min((1 - c) * ((up - e0) * 4 + 0.9), 1.0), up)};
    const double releaseExpected[6] = {
        power(down), linear(down), root(down), logStep(1 - c, down),
        logStep(std::min((0.9 + e0 - down) * (1 - c), 1.0), down),
        logStep(std::min((1 - c) * std::pow(std::max((e0 - down) * 2.1 + 0.7, 0.9), 2.0), 1.0), down)};
    for (int32_t shape = 0; shape < 6; ++shape)
        for (bool sample : {false, true})
        {
            YDetectorSettings s = DetectorFixture::Plain(rate, 0.01, 0.01);
            s.AttackMode = s.ReleaseMode = shape;
            DetectorFixture f(s);
            for (bool attack : {true, false})
            {
                f.channel.Envelope = e0;
                const double x = attack ? up : down;
                float block = float(x * x);
                const double v = sample ? f.detector.ProcessSample(f.channel, x * x)
                                        : (f.detector.ProcessBlock(f.channel, &block, 1), block);
                EXPECT_NEAR(v, attack ? attackExpected[shape] : releaseExpected[shape], 1e-6)
                    << "shape " << shape << (attack ? " attack" : " release") << (sample ? " per sample" : "");
            }
        }
}

// Flat custom curves follow the linear laws (attack Fast, release Slow); an input equal
// to the envelope releases.
TEST(YLevelDetector, FlatCustomCurvesAreLinear)
{
    YDetectorSettings custom = DetectorFixture::Plain(48000.0, 0.001, 0.02);
    custom.AttackMode = custom.ReleaseMode = YShapeCustom;
    YDetectorSettings linear = custom;
    linear.AttackMode = YShapeFast;
    linear.ReleaseMode = YShapeSlow;
    DetectorFixture a(custom), b(linear);
    for (float level : {0.5f, 1.0f, 0.0f, 0.3f})
    {
        const std::vector<float> x = a.Run(level, 300), y = b.Run(level, 300);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_NEAR(x[i], y[i], 1e-6) << level << " at " << i;
    }
    // Equality takes the release branch: with an instant attack and a slow release, an
    // input at the envelope leaves it unchanged.
    YDetectorSettings equal = DetectorFixture::Plain(48000.0, 0.001, 1.0);
    equal.AttackMode = YShapeCustomLogarithmic;
    DetectorFixture f(equal);
    f.channel.Envelope = 0.5;
    EXPECT_FLOAT_EQ(f.Run(0.5f, 1)[0], 0.5f);
}

// The floor keeps the envelope up and overrides the limit in blocks; single samples
// still limit. Without a floor the limit holds.
TEST(YLevelDetector, FloorAndLimit)
{
    YDetectorSettings s = DetectorFixture::Plain(48000.0, 0.0, 0.001);
    s.LimitLevel = true;
    DetectorFixture limited(s);
    EXPECT_EQ(limited.Run(2.0f, 4)[3], 1.0f);

    s.LevelFloor = 0.1;
    DetectorFixture floored(s);
    EXPECT_EQ(floored.Run(2.0f, 4)[3], 2.0f);
    const std::vector<float> quiet = floored.Run(0.0f, 2000);
    EXPECT_FLOAT_EQ(quiet.back(), 0.1f);
    floored.channel.Envelope = 0.5;
    EXPECT_EQ(floored.detector.ProcessSample(floored.channel, 4.0), 1.0);
}

// Averaging and hold windows: true RMS over the window, exponential RMS, the true window
// hold and the decaying hold it falls back to below two samples.
TEST(YLevelDetector, AveragingAndHold)
{
    YDetectorSettings s = DetectorFixture::Plain(1000.0, 0.0, 0.0);
    s.ReleaseMode = YShapeSlow; // instant, linear: the envelope is the measured level
    s.RMSLength = 0.004;        // four samples
    DetectorFixture rms(s);
    std::vector<float> block = {4, 0, 0, 0, 0};
    rms.detector.ProcessBlock(rms.channel, block.data(), 5);
    EXPECT_EQ(block, (std::vector<float>{1, 1, 1, 1, 0}));

    s.TrueRMS = false;
    DetectorFixture exponential(s);
    block = {1, 1};
    exponential.detector.ProcessBlock(exponential.channel, block.data(), 2);
    const double g = Coefficient(0.004, 1000.0);
    EXPECT_NEAR(block[0], std::sqrt(1 - g), 1e-6);
    EXPECT_NEAR(block[1], std::sqrt((1 - g) * g + (1 - g)), 1e-6);

    s = DetectorFixture::Plain(1000.0, 0.0, 0.0);
    s.ReleaseMode = YShapeSlow;
    s.PeakHold = 0.003;
    DetectorFixture window(s);
    ASSERT_TRUE(window.detector.IsTrueHold());
    block = {9, 1, 1, 1, 1, 1};
    window.detector.ProcessBlock(window.channel, block.data(), 6);
    EXPECT_EQ(block, (std::vector<float>{3, 3, 3, 3, 1, 1}));

    s.PeakHold = 0.0014; // one sample: the decaying hold
    DetectorFixture decaying(s);
    EXPECT_FALSE(decaying.detector.IsTrueHold());
    block = {9, 0};
    decaying.detector.ProcessBlock(decaying.channel, block.data(), 2);
    EXPECT_NEAR(block[1], std::sqrt(9 * Coefficient(0.0014, 1000.0)), 1e-5);
}

// The linear laws with a manual release run averaging, root and envelope in one pass:
// to the bit the stages one after the other (power averaged in double and kept as float,
// its float root, the envelope in double), for every averaging, with floor and limit.
TEST(YLevelDetector, LinearLawsInOnePassMatchTheStages)
{
    enum Averaging { None, Exponential, TrueRMS };
    struct Case { Averaging averaging; double floor; bool limit; };
    const Case cases[] = {{None, 0.0, false}, {Exponential, 0.0, false}, {TrueRMS, 0.0, false},
                          {None, 0.2, false}, {Exponential, 0.0, true},  {TrueRMS, 0.3, true}};
    std::vector<float> input(1500);
    uint32_t seed = 7;
    for (float& v : input)
    {
        seed = seed * 1664525u + 1013904223u;
        const float x = float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23) * 1.3f;
        v = x * x;
    }
    for (const Case& c : cases)
    {
        YDetectorSettings s = DetectorFixture::Plain(48000.0, 0.002, 0.05);
        s.AttackMode = YShapeFast;
        s.ReleaseMode = YShapeSlow;
        s.RMSLength = c.averaging == None ? 0.0 : 0.001;
        s.TrueRMS = c.averaging == TrueRMS;
        s.LevelFloor = c.floor;
        s.LimitLevel = c.limit;
        DetectorFixture f(s);
        std::vector<float> block = input;
        f.detector.ProcessBlock(f.channel, block.data(), 1000);
        f.detector.ProcessBlock(f.channel, block.data() + 1000, 500);

        const double attack = Coefficient(0.002, 48000.0), release = Coefficient(0.05, 48000.0);
        const int32_t window = 48;
        const double g = Coefficient(0.001, 48000.0);
        std::vector<float> ring(size_t(window), 0.0f);
        double sum = 0.0, p = 0.0, e = 0.0;
        for (size_t i = 0; i < input.size(); ++i)
        {
            float power = input[i];
            if (c.averaging == Exponential)
                power = float(p = g * p + (1.0 - g) * input[i]);
            else if (c.averaging == TrueRMS)
            {
                sum += double(input[i]) - ring[i % size_t(window)];
                ring[i % size_t(window)] = input[i];
                power = std::max(float(sum) * float(1.0 / window), 0.0f);
            }
            const double target = std::sqrt(power);
            const double v = (e - target) * (e < target ? attack : release) + target;
            e = c.floor > 1e-5 ? std::max(v, c.floor) : c.limit ? std::min(v, 1.0) : v;
            ASSERT_EQ(block[i], float(e)) << "case " << int(&c - cases) << " sample " << i;
        }
        EXPECT_EQ(f.channel.Envelope, e);
    }
}

// A true RMS window's envelopes are bit for bit those a detector without averaging gives on
// the moving averages formed first (wherever the levels are formed, within the steps or
// ahead of them), for shapes of every kind of run (the steady windows, the logarithmic
// chunks, runs of single steps), block lengths that cut windows and chunks, and a freed
// window.
TEST(YLevelDetector, TrueRMSEnvelopesMatchTheAveragesFormedFirst)
{
    struct Case { int32_t attack, release, releaseTime; double floor; };
    const Case cases[] = {{YShapeFast, YShapeFast, YReleaseManual, 0.0},
                          {YShapeFast, YShapeFast, YReleaseManual, 0.01},
                          {YShapeSlowest, YShapeSlow, YReleaseManual, 0.0},
                          {YShapeSlow, YShapeMedium, YReleaseAutomatic, 0.0},
                          {YShapeExtreme, YShapeFastest, YReleaseManual, 0.0},
                          {YShapeFast, YShapeFast, YReleaseAutomatic, 0.0}};
    constexpr int32_t Length = 9000;
    std::vector<float> input(static_cast<size_t>(Length));
    uint32_t seed = 11;
    for (int32_t i = 0; i < Length; ++i)
    {
        // Bursts and near silence on a noise, so that runs of both ways alternate.
        seed = seed * 1664525u + 1013904223u;
        const float noise = float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23);
        const float level = (i / 700) % 2 ? 0.9f * noise : 0.002f * noise;
        input[size_t(i)] = level * level;
    }
    const int32_t pieces[] = {1, 7, 32, 130, 1024, 3, 4096};
    for (const Case& c : cases)
        for (const bool freed : {false, true})
        {
            YDetectorSettings s = DetectorFixture::Plain(48000.0, 0.001, 0.02);
            s.AttackMode = c.attack;
            s.ReleaseMode = c.release;
            s.ReleaseTimeMode = c.releaseTime;
            s.LevelFloor = c.floor;
            s.RMSLength = 0.002;
            s.TrueRMS = true;
            DetectorFixture rms(s);
            s.RMSLength = 0.0;
            DetectorFixture plain(s);
            YMovingSum average;
            average.SetLength(96.0);
            if (freed)
            {
                rms.channel.Average.Free();
                average.Free();
            }
            std::vector<float> block = input, means = input;
            for (int32_t at = 0, k = 0; at < Length; ++k)
            {
                const int32_t n = std::min(pieces[size_t(k) % std::size(pieces)], Length - at);
                rms.detector.ProcessBlock(rms.channel, block.data() + at, n);
                average.Process(means.data() + at, means.data() + at, n);
                plain.detector.ProcessBlock(plain.channel, means.data() + at, n);
                at += n;
            }
            for (int32_t i = 0; i < Length; ++i)
                ASSERT_EQ(block[size_t(i)], means[size_t(i)])
                    << "case " << int(&c - cases) << (freed ? " freed" : "") << " sample " << i;
            EXPECT_EQ(rms.channel.Envelope, plain.channel.Envelope);
        }
}

// Blocks of any length against the per-sample path (the math library's logarithm and
// exponential at every sample) for every pair of shapes, with floor, limit and an adaptive
// release time: a dense sweep of levels from -100 to +6 dB, rising and falling on a
// faster ripple, stays within 1e-5 dB. (From an envelope far below, the per-sample path
// takes the logarithm of the offset envelope anew at every step where blocks carry it on:
// the sweep starts at its lowest level.)
TEST(YLevelDetector, BlocksFollowThePerSamplePathWithinBound)
{
    constexpr double BoundDb = 1e-5, Lowest = 1e-5;
    struct Case { int32_t attack, release, releaseTime; double floor; bool limit; };
    std::vector<Case> cases;
    for (int32_t attack = YShapeSlowest; attack <= YShapeCustomLogarithmic; ++attack)
        for (int32_t release = YShapeSlowest; release <= YShapeCustomLogarithmic; ++release)
            cases.push_back({attack, release, YReleaseManual, 0.0, false});
    // The floor and the limit of the steady laws (the per-sample path takes the next
    // logarithm from the floored envelope, which only these never read back).
    for (int32_t shape : {YShapeSlowest, YShapeFast})
    {
        cases.push_back({shape, shape, YReleaseManual, 0.01, false});
        cases.push_back({shape, shape, YReleaseManual, 0.0, true});
    }
    for (int32_t shape : {YShapeSlowest, YShapeFast, YShapeExtreme})
        cases.push_back({shape, shape, YReleaseAutomatic, 0.0, false});
    constexpr int32_t Length = 24000;
    std::vector<float> input(static_cast<size_t>(Length));
    for (int32_t i = 0; i < Length; ++i)
    {
        const double phase = (i % 6000) / 6000.0;
        const double db = -100.0 + 106.0 * (phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase);
        const double level = std::pow(10.0, db / 20.0) * (0.6 + 0.4 * std::sin(2.0 * 3.141592653589793 * i / 37.0));
        input[size_t(i)] = float(level * level);
    }
    const int32_t pieces[] = {1, 7, 32, 1024, 300, 4096};
    for (const Case& c : cases)
    {
        YDetectorSettings s = DetectorFixture::Plain(48000.0, 0.001, 0.02);
        s.AttackMode = c.attack;
        s.ReleaseMode = c.release;
        s.ReleaseTimeMode = c.releaseTime;
        s.LevelFloor = c.floor;
        s.LimitLevel = c.limit;
        DetectorFixture blocks(s), samples(s);
        blocks.channel.Envelope = samples.channel.Envelope = Lowest;
        std::vector<float> block = input;
        for (int32_t done = 0, k = 0; done < Length; ++k)
        {
            const int32_t n = std::min(pieces[k % 6], Length - done);
            blocks.detector.ProcessBlock(blocks.channel, block.data() + done, n);
            done += n;
        }
        double worst = 0.0;
        for (int32_t i = 0; i < Length; ++i)
        {
            const double expected = samples.detector.ProcessSample(samples.channel, double(input[size_t(i)]));
            worst = std::max(worst, std::abs(20.0 * std::log10(double(block[size_t(i)]) / expected)));
        }
        EXPECT_LT(worst, BoundDb) << "attack " << c.attack << " release " << c.release << " release time "
                                  << c.releaseTime << " floor " << c.floor << " limit " << c.limit;
    }
}

// Manual keeps its coefficient; the adaptive modes update on every sixteenth sample only,
// starting from the state ApplyTo left.
TEST(YLevelDetector, ReleaseTimeUpdatesEverySixteenSamples)
{
    YDetectorSettings s = DetectorFixture::Plain(1000.0, 0.001, 0.5);
    DetectorFixture manual(s);
    manual.Run(0.5f, 40);
    EXPECT_EQ(manual.channel.ReleaseCoefficient, Coefficient(0.5, 1000.0));

    for (int32_t mode : {YReleaseAutomatic, YReleaseAutomaticFast, YReleaseLinear1, YReleaseLinear2, YReleaseOpto})
    {
        s.ReleaseTimeMode = mode;
        s.Threshold = 0.3;
        DetectorFixture f(s);
        f.Run(0.1f, 15);
        EXPECT_EQ(f.channel.ReleaseCoefficient, 0.0) << mode;
        f.Run(0.1f, 1);
        EXPECT_GT(f.channel.ReleaseCoefficient, 0.0) << mode;
        if (mode == YReleaseAutomatic || mode == YReleaseAutomaticFast)
        {
            EXPECT_DOUBLE_EQ(f.channel.AdaptiveRelease, 0.001 * 1000.0) << "lifted to the minimum release";
        }
        else
        {
            // Below the threshold: the minimum release, the full release for Opto.
            const double seconds = mode == YReleaseOpto ? 0.5 : 0.001;
            EXPECT_NEAR(f.channel.ReleaseCoefficient, Coefficient(seconds, 1000.0), 1e-12) << mode;
        }
    }
}

TEST(YLevelDetector, StoreRoundTripAbsentKeysAndLimits)
{
    YDetectorSettings s;
    s.Attack = 0.02;
    s.TrueHold = true;
    s.ReleaseTimeMode = YReleaseOpto;
    s.AttackMode = YShapeCustomLogarithmic;
    YDataNode node;
    YStoreContext save{YStoreContext::Saving, &node};
    s.Store(save);
    EXPECT_EQ(node.GetAttributeText(YHashedString("ReleaseTimeMode"), YString()), YString("Opto"));
    EXPECT_EQ(node.GetAttributeText(YHashedString("TrueHold"), YString()), YString("1"))
        << "an absent key would load it off";

    YDetectorSettings loaded;
    YStoreContext load{0, &node};
    loaded.Store(load);
    EXPECT_EQ(loaded.Attack, 0.02);
    EXPECT_EQ(loaded.ReleaseTimeMode, YReleaseOpto);
    EXPECT_EQ(loaded.AttackMode, YShapeCustomLogarithmic);
    EXPECT_TRUE(loaded.TrueHold) << "a saved true hold reloads on";

    YDataNode odd;
    odd.SetAttribute(YHashedString("ReleaseTimeMode"), YVariant(YString("Sideways")));
    odd.SetAttribute(YHashedString("AttackMode"), YVariant(YString("SLOWEST")));
    odd.SetAttribute(YHashedString("ReleaseMode"), YVariant(YString("nonsense")));
    odd.SetAttribute(YHashedString("PeakHold"), YVariant(1e12));
    odd.SetAttribute(YHashedString("RMSLength"), YVariant(-5.0));
    odd.SetAttribute(YHashedString("Attack"), YVariant(-0.5));
    YStoreContext oddLoad{0, &odd};
    loaded.Store(oddLoad);
    EXPECT_EQ(loaded.ReleaseTimeMode, YReleaseManual);
    EXPECT_EQ(loaded.AttackMode, YShapeSlowest);
    EXPECT_EQ(loaded.ReleaseMode, YShapeFast);
    EXPECT_EQ(loaded.PeakHold, YDetectorSettings::MaxWindowSeconds);
    EXPECT_EQ(loaded.RMSLength, 0.0);
    EXPECT_EQ(loaded.Attack, 0.0) << "a negative time would let the envelope diverge";
    EXPECT_FALSE(loaded.TrueHold) << "an absent TrueHold loads as off";

    // Sizing limits the windows as well, whatever the settings hold.
    loaded.SampleRate = 48000.0;
    loaded.PeakHold = loaded.RMSLength = 1e9;
    loaded.TrueHold = true;
    DetectorFixture f(loaded);
    EXPECT_EQ(f.channel.Hold.GetLength(), 480001);
    EXPECT_EQ(f.channel.Average.GetLength(), 480000);
}

// Blocks allocate nothing once the channel is sized, logarithmic shapes and windows
// included.
TEST(YLevelDetector, BlocksAllocateNothing)
{
    YDetectorSettings s = DetectorFixture::Plain(48000.0, 0.001, 0.05);
    s.AttackMode = YShapeSlowest;
    s.ReleaseMode = YShapeCustomLogarithmic;
    s.RMSLength = 0.01;
    s.PeakHold = 0.005;
    s.ReleaseTimeMode = YReleaseAutomatic;
    DetectorFixture f(s);
    std::vector<float> block(1024, 0.25f);
    const int64_t before = CountedAllocations();
    for (int32_t i = 0; i < 8; ++i)
    {
        f.detector.ProcessBlock(f.channel, block.data(), 1024);
        f.detector.ProcessSample(f.channel, 0.5);
    }
    EXPECT_EQ(CountedAllocations(), before);
}

// Freed channels keep no windows and an unset release marker; a cleared array is empty.
TEST(YLevelDetector, ChannelArrayClearFreesTheChannels)
{
    YDetectorChannelArray channels;
    channels.Resize(3);
    YDetectorSettings s = DetectorFixture::Plain(1000.0, 0.001, 0.01);
    s.RMSLength = 0.05;
    s.PeakHold = 0.01;
    YLevelDetector detector;
    detector.Setup(s);
    for (YDetectorChannel& c : channels)
    {
        s.ApplyTo(detector, c);
        c.Envelope = 0.5;
        c.ReleaseMarker = 0.25;
    }
    EXPECT_EQ(channels[2].Average.GetLength(), 50);
    channels[0].FreeBuffers();
    EXPECT_EQ(channels[0].Average.GetLength(), 0);
    EXPECT_EQ(channels[0].Hold.GetLength(), 0);
    EXPECT_EQ(channels[0].Envelope, 0.0);
    EXPECT_EQ(channels[0].ReleaseMarker, YDetectorChannel::UnsetReleaseMarker);
    channels.Clear(false, true);
    EXPECT_EQ(channels.GetCount(), 0);
}
