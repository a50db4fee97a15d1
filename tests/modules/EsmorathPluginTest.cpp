#include "ModuleTestSupport.h"
#include "core/YEventDispatcher.h"
#include "core/YReadWriteLock.h"
#include "core/YScopedLock.h"
#include "data/YMemoryStream.h"
#include "modules/EsmorathPlugin.h"
#include "support/AllocationCounter.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <utility>

using namespace moduletest;

namespace
{
constexpr int32_t Band = 1024;

// The test host with every module type of the registry, the spectral ones included.
struct SpectralHost : TestHost
{
    explicit SpectralHost(int32_t channels) : TestHost(1, 1, channels, Block) { RegisterModuleTypes(false); }
};

struct SpectralRig
{
    explicit SpectralRig(int32_t channels = 1, const char* type = "SpectDyn") : host(channels)
    {
        module = dynamic_cast<EsmorathPlugin*>(host.Add(type, 0, 0).GetModule());
        host.Rebuild();
    }
    EsmorathPlugin& M() { return *module; }
    // "Minimal" quality (N = 512) keeps the tests quick.
    void Small()
    {
        Set(M().Quality, M().Quality.GetValue().IndexToNormalized(0));
        M().ApplyParameterChanges();
    }
    // Runs the module's own block entry on main and side-chain channels of equal length.
    std::vector<std::vector<float>> Drive(const std::vector<std::vector<float>>& main,
                                          const std::vector<std::vector<float>>& side = {})
    {
        const int32_t stride = M().GetChannelStride();
        const int32_t channels = int32_t(main.size());
        const int32_t length = int32_t(main[0].size());
        std::vector<std::vector<float>> out(size_t(channels), std::vector<float>(size_t(length), 0.0f));
        std::vector<float*> in(size_t(2 * stride), nullptr), outs(size_t(stride), nullptr);
        for (int32_t start = 0; start < length; start += Block)
        {
            const int32_t n = std::min(Block, length - start);
            for (int32_t c = 0; c < channels; ++c)
            {
                in[size_t(c)] = const_cast<float*>(main[size_t(c)].data()) + start;
                in[size_t(stride + c)] =
                    side.empty() ? nullptr : const_cast<float*>(side[size_t(c)].data()) + start;
                outs[size_t(c)] = out[size_t(c)].data() + start;
            }
            M().ProcessBasicPlugin(in.data(), outs.data(), n);
        }
        return out;
    }

    SpectralHost host;
    EsmorathPlugin* module = nullptr;
};

std::vector<float> Noise(double amplitude, int32_t length, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    std::vector<float> x(static_cast<size_t>(length));
    for (float& v : x)
        v = float(amplitude) * uniform(random);
    return x;
}

// One block of stereo noise through the module's own block entry, fed the same input each
// time: the channel pointers laid out on the module's stride.
struct StereoNoiseBlock
{
    StereoNoiseBlock(EsmorathPlugin& module, uint32_t seed) : m(module), x(Noise(0.5, Block, seed)), y(x)
    {
        const int32_t stride = m.GetChannelStride();
        in.assign(size_t(2 * stride), nullptr);
        out.assign(size_t(stride), nullptr);
        in[0] = x.data();
        in[1] = y.data();
        out[0] = outX.data();
        out[1] = outY.data();
    }
    void Run(int32_t count, bool prepare = false)
    {
        for (int32_t b = 0; b < count; ++b)
        {
            if (prepare)
                m.PrepareBlock(Block);
            m.ProcessBasicPlugin(in.data(), out.data(), Block);
        }
    }
    EsmorathPlugin& m;
    std::vector<float> x, y, outX = std::vector<float>(Block), outY = std::vector<float>(Block);
    std::vector<float*> in, out;
};

double Threshold(double db)
{
    return std::pow(10.0, db / 40.0); // the stored value whose square is db
}

YString TextOf(YNumericParameter& parameter, double value)
{
    return parameter.GetValue().NormalizedToText(parameter.GetValue().ValueToNormalized(value));
}
}

TEST(EsmorathPlugin, FrameSetupTable)
{
    struct Case
    {
        double rate;
        int32_t quality;
        double resolution;
        int32_t size;
        double overlap;
        int32_t frameRate;
    };
    const Case cases[] = {
        {48000, 4, 0.01, 8192, 0.94140625, 100},
        {48000, 0, 0.01, 512, 0.5, 188}, // 0.0625 raised to a half
        {48000, 6, 0.001, 32768, 1.0 - 48.0 / 32768, 1000},
        {44100, 4, 0.01, 8192, 1.0 - 441.0 / 8192, 100}, // c0 = 7526 lies nearer 8192
        {96000, 4, 0.01, 16384, 1.0 - 960.0 / 16384, 100},
        {48000, 2, 0.05, 2048, 0.5, 47}, // overlap below a half
    };
    for (const Case& c : cases)
    {
        const EsmorathPlugin::FrameSetup s = EsmorathPlugin::ComputeFrameSetup(c.rate, c.quality, c.resolution);
        EXPECT_EQ(s.FrameSize, c.size) << c.rate << " " << c.quality;
        EXPECT_NEAR(s.Overlap, c.overlap, 1e-12) << c.rate << " " << c.quality;
        EXPECT_EQ(s.FrameRate, c.frameRate) << c.rate << " " << c.quality;
    }
}

// The plain and extended factories differ in the hosted flag only; both report the
// identity and the parameter table's defaults and texts.
TEST(EsmorathPlugin, FactoriesParametersAndTexts)
{
    SpectralRig plain(1, "SpectDyn"), extended(1, "SpectDynEx");
    EXPECT_TRUE(plain.M().HasModuleOption(YEffectModule::ModuleHosted));
    EXPECT_FALSE(extended.M().HasModuleOption(YEffectModule::ModuleHosted));
    EXPECT_TRUE(extended.M().IsExtended());
    EXPECT_TRUE(plain.M().IdentityIs("Esmorath"));
    EsmorathPlugin& m = plain.M();
    EXPECT_EQ(m.Quality.GetValue().GetIndex(), 4);
    EXPECT_TRUE(m.Link.IsOn());
    EXPECT_TRUE(m.ApplyEQ.IsOn());
    EXPECT_EQ(m.ShapeMode.GetValue().GetIndex(), 2);
    EXPECT_DOUBLE_EQ(m.Processors[0].Threshold.GetValue().GetValue(), 0.1);
    EXPECT_DOUBLE_EQ(m.Processors[1].Threshold.GetValue().GetValue(), 0.05);
    EXPECT_DOUBLE_EQ(m.GateThreshold.GetValue().GetValue(), 0.02);
    EXPECT_DOUBLE_EQ(m.Processors[0].Ratio.GetValue().GetValue(), 1.5);
    // No link amount, maximize or side-chain filter parameters; the capture switch is hidden.
    for (int32_t i = 0; i < m.GetParameters().GetCount(); ++i)
    {
        const YString id = m.GetParameters()[i]->GetIdentifier();
        for (const char* absent : {"Maximize", "LinkChannels", "SideChain", "sidechainhighpass", "usesecondarychannel"})
            EXPECT_NE(id, YString::Literal(absent));
    }

    YNumericParameter& ratio = m.Processors[0].Ratio;
    EXPECT_EQ(TextOf(ratio, 5.0), YString::Literal("Infinity"));
    EXPECT_EQ(TextOf(ratio, 1.0), YString::Literal("1.00 : 1"));
    EXPECT_EQ(TextOf(ratio, 0.75), YString::Literal("1 : 1.25"));
    EXPECT_EQ(TextOf(m.Processors[0].Range, 96.0), YString::Literal("Off"));
    EXPECT_EQ(TextOf(m.LookAhead, 0.0), YString::Literal("Off"));
    EXPECT_EQ(TextOf(m.RMSLength, 0.0), YString::Literal("Peak"));
    EXPECT_NE(TextOf(m.Processors[0].Threshold, 0.1).ToUtf8().find("-40"), std::string::npos);
    // The dynamics module keeps its own infinite ratio.
    EXPECT_EQ(YRatioValue::RatioText(20.0), YString::Literal("Infinity"));
}

// Value origins, the thresholds' fine steps on their quartic scale, version tags and the
// list display option as the parameter table gives them.
TEST(EsmorathPlugin, ValueOptions)
{
    SpectralRig rig;
    EsmorathPlugin& m = rig.M();
    for (YNumericParameter* p : {static_cast<YNumericParameter*>(&m.Slope), static_cast<YNumericParameter*>(&m.GateSize),
                                 static_cast<YNumericParameter*>(&m.Processors[0].Range),
                                 static_cast<YNumericParameter*>(&m.Processors[1].Range)})
        EXPECT_EQ(p->GetValue().GetReferenceNormalized(), 0.0) << p->GetIdentifier().ToUtf8();
    for (auto& processor : m.Processors)
    {
        // The origin sits where the ratio is 1 : 1.
        YValueParameter& ratio = processor.Ratio.GetValue();
        EXPECT_NEAR(ratio.GetReferenceNormalized(), ratio.ValueToNormalized(1.0), 1e-12);
        EXPECT_GT(ratio.GetReferenceNormalized(), 0.0);
    }

    for (YNumericParameter* p : {static_cast<YNumericParameter*>(&m.GateThreshold),
                                 static_cast<YNumericParameter*>(&m.Processors[0].Threshold),
                                 static_cast<YNumericParameter*>(&m.Processors[1].Threshold)})
    {
        YValueParameter& value = p->GetValue();
        value.SetValue(0.1);
        const double start = value.GetNormalized();
        value.StepFine(1);
        EXPECT_NEAR(value.GetNormalized() - start, 2.5e-4, 1e-12);
        value.StepFine(-4);
        EXPECT_NEAR(start - value.GetNormalized(), 7.5e-4, 1e-12);
        EXPECT_NEAR(value.GetNormalized(), std::pow((value.GetValue() - 0.01) / 0.99, 0.25), 1e-12);
    }

    const std::pair<YParameter*, int32_t> tags[] = {{&m.Link, 161100},   {&m.ApplyEQ, 141400},
                                                    {&m.Capture, 150000}, {&m.DetectorInput, 110600},
                                                    {&m.Invert, 110600},  {&m.Quality, 0},
                                                    {&m.Slope, 0}};
    for (const auto& [parameter, tag] : tags)
        EXPECT_EQ(parameter->GetVersionTag(), tag) << parameter->GetName().ToUtf8();
    EXPECT_EQ(m.Quality.GetDisplayOption(), 4);
    EXPECT_EQ(m.ReleaseTimeMode.GetDisplayOption(), 4);
    EXPECT_EQ(m.DetectorInput.GetDisplayOption(), 0);
}

// The capture switch leaves the processing objects alone; every other change schedules
// ApplyParameterChanges.
// From twice 43.2 kHz on, the frames come from a copy decimated by the largest power of
// two that keeps it at 43.2 kHz or above (and N / D at 64 or above); the filters' delay
// joins the latency and the tail, and the bands lie on the smaller spectra.
TEST(EsmorathPlugin, FramesAtHighRatesComeFromADecimatedCopy)
{
    struct Row
    {
        double Rate;
        int32_t FrameSize;
        int32_t Decimation;
    };
    for (const Row row : {Row{48000, 8192, 1}, Row{86000, 8192, 1}, Row{86400, 8192, 2}, Row{96000, 8192, 2},
                          Row{192000, 8192, 4}, Row{384000, 65536, 8}, Row{768000, 65536, 16},
                          Row{384000, 512, 8}, Row{384000, 256, 4}})
        EXPECT_EQ(EsmorathPlugin::ComputeSpectrumDecimation(row.Rate, row.FrameSize), row.Decimation)
            << row.Rate << " " << row.FrameSize;
    SpectralRig rig;
    EsmorathPlugin& m = rig.M();
    const double rate = m.GetSampleRate();
    for (const bool fullRate : {false, true})
        for (const double r : {48000.0, 96000.0, 384000.0})
        {
            SCOPED_TRACE(std::to_string(r) + (fullRate ? " full rate" : ""));
            m.FullRateSpectrum = fullRate;
            m.SetSampleRate(r);
            m.ResetForSetup();
            const int32_t d = fullRate ? 1 : EsmorathPlugin::ComputeSpectrumDecimation(r, m.GetFrameSize());
            EXPECT_EQ(m.GetSpectrumDecimation(), d);
            EXPECT_EQ(m.GetSpectrumSize(), m.GetFrameSize() / d);
            EXPECT_EQ(m.GetBandEdges()[EsmorathPlugin::BandCount - 1], m.GetSpectrumSize());
            const int32_t delay = m.GetSpectrumDelay();
            EXPECT_EQ(delay > 0, d > 1);
            EXPECT_EQ(delay % (2 * d), 0);
            EXPECT_EQ(m.GetLatency(), m.GetFrameSize() + delay);
            EXPECT_EQ(m.GetTailLength(int32_t(r)), m.GetFrameSize() + delay);
        }
    m.FullRateSpectrum = false;
    m.SetSampleRate(rate);
    m.ResetForSetup();
}

TEST(EsmorathPlugin, CaptureSwitchSchedulesNoApply)
{
    SpectralRig rig;
    EsmorathPlugin& m = rig.M();
    m.ClearChanged();
    Set(m.Capture, 1.0);
    EXPECT_FALSE(m.IsChanged());
    Set(m.Capture, 0.0);
    EXPECT_FALSE(m.IsChanged());
    Set(m.ApplyEQ, 0.0);
    EXPECT_TRUE(m.IsChanged());
}

// Latency is N plus the look-ahead; the tail is N.
TEST(EsmorathPlugin, LatencyAndTail)
{
    SpectralRig rig;
    EXPECT_EQ(rig.M().GetFrameSize(), 8192);
    EXPECT_EQ(rig.M().GetLatency(), 8192);
    EXPECT_EQ(rig.M().GetTailLength(48000), 8192);
    SetValue(rig.M().LookAhead, 0.005);
    rig.M().ApplyParameterChanges();
    EXPECT_EQ(rig.M().GetLatency(), 8192 + 240);
    rig.Small();
    EXPECT_EQ(rig.M().GetLatency(), 512 + 240);
    EXPECT_EQ(rig.M().GetFrameRate(), 188);
    // Below 1 Hz the frames keep their last set-up.
    const double rate = rig.M().GetSampleRate();
    rig.M().SetSampleRate(0.0);
    Set(rig.M().Quality, rig.M().Quality.GetValue().IndexToNormalized(6));
    rig.M().ApplyParameterChanges();
    EXPECT_EQ(rig.M().GetFrameSize(), 512);
    EXPECT_EQ(rig.M().GetFrameRate(), 188);
    rig.M().SetSampleRate(rate);
}

// Ratio 1 with flat curves: the unit-gain STFT, delayed by exactly the reported
// latency, with and without look-ahead, mono and linked or unlinked stereo.
TEST(EsmorathPlugin, RatioOneIsTheDelayedInput)
{
    struct Case
    {
        int32_t channels;
        bool link;
        double lookAhead;
    };
    for (const Case& c : {Case{1, true, 0.0}, Case{2, true, 0.0}, Case{2, false, 0.002}})
    {
        SpectralRig rig(c.channels);
        SetValue(rig.M().Processors[0].Ratio, 1.0);
        Set(rig.M().Link, c.link ? 1.0 : 0.0);
        SetValue(rig.M().LookAhead, c.lookAhead);
        rig.Small();
        rig.M().ResetForSetup();
        EXPECT_EQ(rig.M().GetCurveCount(), c.link ? 1 : c.channels);
        const int32_t latency = rig.M().GetLatency();
        const int32_t length = 8 * Block + latency;
        std::vector<std::vector<float>> in;
        for (int32_t ch = 0; ch < c.channels; ++ch)
            in.push_back(Noise(0.05, length, 7u + uint32_t(ch))); // every band below 0 dB, tilt included
        const auto out = rig.Drive(in);
        for (int32_t ch = 0; ch < c.channels; ++ch)
        {
            double worst = 0.0;
            for (int32_t i = 0; i < latency; ++i)
                worst = std::max(worst, double(std::fabs(out[ch][i])));
            for (int32_t i = latency; i < length; ++i)
                worst = std::max(worst, double(std::fabs(out[ch][i] - in[ch][i - latency])));
            EXPECT_LT(worst, 1e-6) << c.channels << " channels, link " << c.link << ", look-ahead " << c.lookAhead;
        }
    }
}

// A dense logarithmic sweep over 20 Hz to 20 kHz with noise beneath, loud enough that
// the detectors move.
std::vector<float> SweepAndNoise(int32_t length)
{
    std::vector<float> x = Noise(0.05, length, 11u);
    double phase = 0.0;
    for (int32_t i = 0; i < length; ++i)
    {
        const double f = 20.0 * std::pow(1000.0, double(i) / length);
        phase += 2.0 * Pi * f / Rate;
        x[size_t(i)] += float(0.4 * std::sin(phase));
    }
    return x;
}

// The look-ahead shares the audio's transform: the gains of each frame reach the frame
// whole hops back and the remainder below a hop delays the output. The reference is the
// look-ahead as a separate transform: the side chain as the detector, taking the
// undelayed input, and the main input delayed by the look-ahead. Whole hops give the
// reference exactly; a remainder shifts the gains by less than a hop against the audio:
// with 2 ms attack and 30 ms release the difference stays 40 dB below the signal (45 to
// 50 dB measured). A ring of spectra that would outgrow the longest delay line leaves
// the audio delayed apart, as the reference does.
TEST(EsmorathPlugin, LookAheadSharesTheAudioTransform)
{
    // Hops of 48 samples (the shortest resolution): N = 1024 keeps ten hops of spectra,
    // N = 2048 could not keep 625.
    struct Case
    {
        int32_t quality;
        int32_t hops, remainder;
        double boundDb;
    };
    for (const Case& c : {Case{1, 10, 0, -100.0}, Case{1, 10, 20, -40.0}, Case{1, 0, 20, -40.0},
                          Case{2, 625, 0, -100.0}})
    {
        const int32_t hop = 48;
        const int32_t delay = c.hops * hop + c.remainder;
        SpectralRig rig, reference;
        for (SpectralRig* r : {&rig, &reference})
        {
            Set(r->M().Quality, r->M().Quality.GetValue().IndexToNormalized(c.quality));
            SetValue(r->M().Resolution, hop / Rate);
            SetValue(r->M().Processors[0].Threshold, Threshold(-30.0));
            SetValue(r->M().Processors[0].Ratio, 4.0);
            SetValue(r->M().Attack, 0.002);
            SetValue(r->M().Release, 0.03);
        }
        SetValue(rig.M().LookAhead, delay / Rate);
        Set(reference.M().DetectorInput, reference.M().DetectorInput.GetValue().IndexToNormalized(1));
        for (SpectralRig* r : {&rig, &reference})
        {
            r->M().ResetForSetup();
            r->M().ApplyParameterChanges();
        }
        const int32_t n = rig.M().GetFrameSize();
        ASSERT_EQ(n - int32_t(std::trunc(rig.M().GetOverlap() * n)), hop);
        ASSERT_EQ(rig.M().GetLatency(), n + delay);
        ASSERT_EQ(reference.M().GetLatency(), n);
        const int32_t length = std::max(24000, 4 * delay);
        const std::vector<float> x = SweepAndNoise(length);
        std::vector<float> delayed(size_t(length), 0.0f);
        std::copy(x.begin(), x.end() - delay, delayed.begin() + delay);
        const auto out = rig.Drive({x});
        const auto expected = reference.Drive({delayed}, {x});
        double error = 0.0, power = 0.0;
        for (size_t i = size_t(n + delay); i < size_t(length); ++i)
        {
            error += std::pow(double(out[0][i]) - expected[0][i], 2.0);
            power += std::pow(double(expected[0][i]), 2.0);
        }
        EXPECT_GT(power, 1e-3 * (length - n - delay));
        EXPECT_LT(10.0 * std::log10(error / power + 1e-30), c.boundDb) << "look-ahead " << delay;
    }
}

// A tone above its band's threshold drops by the static curve; one far below passes;
// DC and Nyquist keep gain 1. With "usemaximum" every bin takes the loudest band's gain,
// so the resynthesised tone follows the curve; per band, the gain is the curve's at the
// band's detected level.
TEST(EsmorathPlugin, ToneFollowsTheStaticCurve)
{
    const double thresholdDb = -30.0, ratio = 2.0;
    auto curve = [&](double db) { return db < thresholdDb ? db : thresholdDb + (db - thresholdDb) / ratio; };
    for (const double inputDb : {-10.0, -60.0})
        for (const bool maximum : {true, false})
        {
            SpectralRig rig;
            SetValue(rig.M().Smoothness, 0.0);
            SetValue(rig.M().Naturality, 0.0);
            SetValue(rig.M().Slope, 0.0);
            SetValue(rig.M().Processors[0].Threshold, Threshold(thresholdDb));
            SetValue(rig.M().Processors[0].Ratio, ratio);
            SetValue(rig.M().Processors[0].KneeSize, 0.0);
            SetValue(rig.M().RMSLength, 0.0);
            SetValue(rig.M().Attack, 0.0);
            Set(rig.M().UseMaximum, maximum ? 1.0 : 0.0);
            rig.M().ApplyParameterChanges();
            rig.M().SetEditorOpen(true);
            rig.M().AttachSpectrumDisplay(true);
            const int32_t bin = 64; // 750 Hz
            const auto out = rig.Drive({Sine(Lin(inputDb), bin, 24 * Window)});
            if (maximum)
                EXPECT_NEAR(Db(BinMagnitude(out[0], bin)), curve(inputDb), 0.5) << inputDb;
            else
            {
                const float* l = rig.M().GetDetectorLevels(0);
                const int32_t loudest = int32_t(std::max_element(l, l + Band) - l);
                const double levelDb = Db(l[loudest]);
                EXPECT_NEAR(levelDb, inputDb, 0.5);
                EXPECT_NEAR(Db(rig.M().GetBandGains(0)[loudest]), curve(levelDb) - levelDb, 0.05) << inputDb;
            }
        }
}

// The module rests once its band detectors' envelopes have settled: per band, and with
// "usemaximum" (the loudest band's detector alone) too.
TEST(EsmorathPlugin, IdleOnceTheBandDetectorsSettle)
{
    for (const bool maximum : {false, true})
    {
        SpectralRig rig;
        Set(rig.M().UseMaximum, maximum ? 1.0 : 0.0);
        rig.M().ApplyParameterChanges();
        EXPECT_TRUE(rig.M().IsIdle()) << maximum << ": nothing played yet";
        rig.Drive({Noise(0.5, 8 * Window, 7)});
        EXPECT_FALSE(rig.M().IsIdle()) << maximum;
        const std::vector<float> silence(size_t(Window), 0.0f);
        // Each test marks the envelopes it saw: a tail is released once it fell below
        // 1e-5 or stopped moving.
        int32_t windows = 0;
        do
        {
            rig.Drive({silence});
            ASSERT_LT(++windows, 1000) << maximum;
        } while (!rig.M().IsIdle());
        EXPECT_GT(windows, 2) << maximum << ": the tail takes its release time";
    }
}

// Link on: both channels get the gain of the mean spectrum. Link off: each its own.
TEST(EsmorathPlugin, LinkSharesTheGains)
{
    for (const bool link : {true, false})
    {
        SpectralRig rig(2);
        Set(rig.M().Link, link ? 1.0 : 0.0);
        SetValue(rig.M().Processors[0].Threshold, Threshold(-30.0));
        SetValue(rig.M().Processors[0].Ratio, 4.0);
        rig.Small();
        rig.M().ResetForSetup();
        const int32_t length = 40 * Block;
        const auto out = rig.Drive({Sine(0.5, 64, length), Sine(0.001, 64, length)});
        const double left = BinMagnitude(out[0], 64) / 0.5, right = BinMagnitude(out[1], 64) / 0.001;
        EXPECT_LT(Db(left), -6.0) << link;
        if (link)
            EXPECT_NEAR(Db(right), Db(left), 0.1);
        else
            EXPECT_NEAR(Db(right), 0.0, 0.2);
    }
}

// The module's gain layout spreads its band gains over the bins bit for bit as the plain
// spread gives them: band i from the running position up to its edge, DC and Nyquist at 1.
// Noise under a low threshold gives every band a gain of its own; "Minimal" quality
// (narrow bands only) and the default (wide ones at the top) split the bins differently.
TEST(EsmorathPlugin, GainLayoutSpreadsTheBandGainsOverTheBins)
{
    for (const bool small : {true, false})
    {
        SpectralRig rig;
        SetValue(rig.M().Processors[0].Threshold, Threshold(-60.0));
        SetValue(rig.M().Processors[0].Ratio, 4.0);
        SetValue(rig.M().Naturality, 0.0);
        if (small)
            rig.Small();
        rig.M().ResetForSetup();
        const int32_t size = rig.M().GetSpectrumSize();
        rig.Drive({Noise(0.3, 4 * size, 11)});
        const float* t = rig.M().GetBandGains(0);
        const int32_t* edges = rig.M().GetBandEdges();
        std::vector<float> expected(size_t(size), 1.0f);
        int32_t v = 2;
        for (int32_t i = 0; i < Band; ++i)
        {
            const int32_t edge = std::min(edges[i], size);
            for (int32_t x = v; x < edge; ++x)
                expected[size_t(x)] = t[i];
            v = std::max(v, edge);
        }
        ASSERT_NE(std::adjacent_find(t, t + Band, std::not_equal_to<float>()), t + Band) << "gains all alike";
        auto layout = std::make_unique<YBandGainLayout>(rig.M().GetGainLayout());
        std::vector<float> ones(size_t(size), 1.0f), g(size_t(size), 0.0f);
        const float* in = ones.data();
        float* out = g.data();
        EXPECT_EQ(layout->Apply(&in, &out, 1, t, size), expected.back());
        int32_t differing = 0;
        for (int32_t x = 0; x < size; ++x)
            differing += std::memcmp(&g[size_t(x)], &expected[size_t(x)], sizeof(float)) != 0;
        EXPECT_EQ(differing, 0) << "N " << size;
    }
}

// Every detector mode measures its combination of input and side chain: the loud
// input (-6 dB) is compressed exactly when the combination lies above -20 dB.
TEST(EsmorathPlugin, DetectorModes)
{
    const bool compressed[8] = {true, false, true, false, true, false, true, false};
    for (int32_t mode = 0; mode < 8; ++mode)
    {
        SpectralRig rig;
        Set(rig.M().DetectorInput, rig.M().DetectorInput.GetValue().IndexToNormalized(mode));
        SetValue(rig.M().Processors[0].Threshold, Threshold(-20.0));
        SetValue(rig.M().Processors[0].Ratio, 4.0);
        SetValue(rig.M().Processors[0].KneeSize, 0.0);
        SetValue(rig.M().Smoothness, 0.0);
        SetValue(rig.M().Slope, 0.0);
        rig.Small();
        EXPECT_EQ(rig.M().GetDetectorMode(), mode);
        EXPECT_EQ(rig.M().GetSecondInputCount(), mode == 0 ? 1 : 2);
        const int32_t length = 30 * Block;
        rig.Drive({Sine(0.5, 64, length)}, {Sine(0.02, 64, length)});
        const float* t = rig.M().GetBandGains(0);
        const float lowest = *std::min_element(t, t + Band);
        if (compressed[mode])
            EXPECT_LT(lowest, 0.8f) << "mode " << mode;
        else
            EXPECT_GT(lowest, 0.99f) << "mode " << mode;
    }
}

// The curves follow their parameters and set the band weights.
TEST(EsmorathPlugin, CurvesFollowTheirParameters)
{
    SpectralRig rig;
    EsmorathPlugin& m = rig.M();
    ASSERT_EQ(m.ThresholdCurve.GetPointCount(), 2);
    EXPECT_NEAR(m.ThresholdCurve.GetPoint(0).Y, -40.0, 1e-9);
    EXPECT_NEAR(m.LastThreshold, -40.0, 1e-9);
    for (int32_t i = 0; i < Band; i += 97)
    {
        EXPECT_NEAR(m.GetThresholdWeights()[i], 1.0, 1e-5);
        EXPECT_NEAR(m.GetDisplayWeights()[i], 1.0, 1e-5);
        EXPECT_NEAR(m.GetEqFactors()[i], 1.0, 1e-5);
    }

    // A drawn threshold curve 10 dB below T0 over its upper half: W = 3.162 there.
    m.ThresholdCurve.DeletePoints();
    const double mid = 0.5 * (EsmorathPlugin::CurveMinX + EsmorathPlugin::CurveMaxX);
    for (const auto& [x, y] : {std::pair{EsmorathPlugin::CurveMinX, -40.0}, std::pair{mid - 1e-6, -40.0},
                               std::pair{mid, -50.0}, std::pair{EsmorathPlugin::CurveMaxX, -50.0}})
        m.ThresholdCurve.AddPoint(YEnvelope::Point(x, y, 0.0));
    m.SampleCurves();
    EXPECT_NEAR(m.GetThresholdWeights()[100], 1.0, 1e-4);
    EXPECT_NEAR(m.GetThresholdWeights()[900], 3.1622777, 1e-4);
    EXPECT_NEAR(m.GetDisplayWeights()[900], 1.0 / 3.1622777, 1e-4);

    // +10 dB moves every drawn point by 10 dB and leaves W as it was.
    SetValue(m.Processors[0].Threshold, Threshold(-30.0));
    m.ApplyParameterChanges();
    EXPECT_NEAR(m.ThresholdCurve.GetPoint(3).Y, -40.0, 1e-9);
    EXPECT_NEAR(m.GetThresholdWeights()[900], 3.1622777, 1e-4);

    // An EQ curve at -80 dB: E = 1e-4, also in W.
    m.EqCurve.ResetTwoPoints(-80.0, -80.0);
    m.SampleCurves();
    EXPECT_NEAR(m.GetEqFactors()[500], 1e-4, 1e-9);
    EXPECT_NEAR(m.GetThresholdWeights()[100], 1e-4, 1e-8);

    // Moves: equal value does nothing, a flat curve is set at the value.
    double last = -20.0;
    YEnvelope flat;
    EXPECT_TRUE(EsmorathPlugin::MoveCurveToValue(-20.0 + 5e-11 + 1.0, last, flat));
    EXPECT_EQ(flat.GetPointCount(), 2);
    EXPECT_FALSE(EsmorathPlugin::MoveCurveToValue(last, last, flat));
}

// The attack curve sets the per-band coefficients at the frame rate; a flattened curve
// sets "Attack" once and records the value, so the next change pass leaves it alone.
TEST(EsmorathPlugin, TimeCurvesAndTheirLinks)
{
    SpectralRig rig;
    EsmorathPlugin& m = rig.M();
    ASSERT_EQ(m.GetFrameRate(), 100);
    SetValue(m.Attack, 0.0);
    m.ApplyParameterChanges();
    EXPECT_EQ(m.GetDetectorBank(0).AttackCoefficients()[10], 0.0);

    // A drawn attack curve at y = 0.5 over the upper bands: 0.0625 s there.
    m.AttackCurve.DeletePoints();
    const double mid = 0.5 * (EsmorathPlugin::CurveMinX + EsmorathPlugin::CurveMaxX);
    for (const auto& [x, y] : {std::pair{EsmorathPlugin::CurveMinX, 0.0}, std::pair{mid - 1e-6, 0.0},
                               std::pair{mid, 0.5}, std::pair{EsmorathPlugin::CurveMaxX, 0.5}})
        m.AttackCurve.AddPoint(YEnvelope::Point(x, y, 0.0));
    m.ApplyTimeCurves();
    EXPECT_NEAR(m.GetDetectorBank(0).AttackCoefficients()[900], std::exp(-1.0 / 6.25), 1e-6);
    EXPECT_EQ(m.GetDetectorBank(0).AttackCoefficients()[100], 0.0);

    // Flattening at 0.5 sets Attack to 0.0625 s; the curve stays at 0.5.
    m.AttackCurve.ResetTwoPoints(0.5, 0.5);
    m.LinkAttackCurve();
    EXPECT_NEAR(m.Attack.GetValue().GetValue(), 0.0625, 1e-9);
    m.ApplyParameterChanges();
    EXPECT_NEAR(m.AttackCurve.GetPoint(0).Y, 0.5, 1e-9);
    EXPECT_NEAR(m.GetDetectorBank(0).AttackCoefficients()[5], std::exp(-1.0 / 6.25), 1e-6);
}

// Capture: one frame is too short (a message, nothing changes); two or more make the
// threshold curve from the mean levels, also while the editor is hidden.
TEST(EsmorathPlugin, CaptureThreshold)
{
    MessageRecorder messages;
    {
        SpectralRig rig;
        rig.Small();
        rig.M().SetEditorOpen(true);
        Set(rig.M().Capture, 1.0);
        rig.M().CaptureThreshold();
        rig.Drive({Sine(0.5, 64, 256)}); // one hop at N = 512
        Set(rig.M().Capture, 0.0);
        rig.M().CaptureThreshold();
        ASSERT_EQ(messages.GetTexts().size(), 1u);
        EXPECT_EQ(messages.GetTexts()[0], EsmorathPlugin::NoCaptureMessage);
        EXPECT_EQ(rig.M().ThresholdCurve.GetPointCount(), 2);
        EXPECT_EQ(rig.M().GetCaptureCount(), -1);
    }
    struct Case
    {
        double amplitude;
        double bottom; // the curve's lowest point
    };
    for (const Case& c : {Case{0.0, -80.0}, Case{0.5, -80.0}})
    {
        SpectralRig rig;
        rig.Small();
        Set(rig.M().Capture, 1.0);
        rig.M().CaptureThreshold();
        rig.Drive({Sine(c.amplitude, 64, 20 * Block)});
        Set(rig.M().Capture, 0.0);
        rig.M().CaptureThreshold();
        EsmorathPlugin& m = rig.M();
        ASSERT_EQ(m.ThresholdCurve.GetPointCount(), 1024) << c.amplitude;
        double top = -1e9, bottom = 1e9;
        for (int32_t i = 0; i < 1024; ++i)
        {
            top = std::max(top, m.ThresholdCurve.GetPoint(i).Y);
            bottom = std::min(bottom, m.ThresholdCurve.GetPoint(i).Y);
        }
        EXPECT_EQ(bottom, c.bottom);
        if (c.amplitude > 0)
            EXPECT_GT(top, -10.0) << "the tone's bands were measured with the editor hidden";
        else
            EXPECT_EQ(top, -80.0);
        EXPECT_NEAR(Db(std::pow(m.Processors[0].Threshold.GetValue().GetValue(), 2.0)), -50.0, 1e-9);
        EXPECT_EQ(m.LastThreshold, -50.0);
        EXPECT_TRUE(m.ShowThresholdGraph);
        EXPECT_FALSE(m.ShowEqualizerGraph);
        // The next change pass keeps the captured curve where it is.
        m.ApplyParameterChanges();
        EXPECT_EQ(m.ThresholdCurve.GetPoint(0).Y, m.ThresholdCurve.GetPoint(0).Y);
        EXPECT_EQ(m.LastThreshold, -50.0);
    }
    EXPECT_EQ(messages.GetTexts().size(), 1u);
}

TEST(EsmorathPlugin, StoredSettings)
{
    SpectralRig rig;
    YDataNode fresh(YString::Literal("SpectDyn"));
    Save(rig.M(), fresh);
    ASSERT_TRUE(fresh.HasAttribute(YHashedString("ShowEqualizerGraph")));
    EXPECT_FALSE(fresh.GetAttribute().ToBool());
    EXPECT_FALSE(fresh.HasAttribute(YHashedString("SideChain")));
    EXPECT_FALSE(fresh.HasAttribute(YHashedString("DoNotLimitAbove0dB")));
    for (const char* key : {"Equalizer", "ThresholdGraph", "GraphAttack", "GraphRelease"})
        EXPECT_NE(fresh.FindSubItem(YString::Literal(key)), nullptr) << key;

    rig.M().ShowReleaseGraph = true;
    rig.M().CollapsedShape = true;
    SetValue(rig.M().Processors[0].Threshold, Threshold(-30.0));
    rig.M().ApplyParameterChanges();
    YDataNode tree(YString::Literal("SpectDyn"));
    Save(rig.M(), tree);
    SpectralRig other;
    Load(other.M(), tree);
    EXPECT_TRUE(other.M().ShowReleaseGraph);
    EXPECT_TRUE(other.M().CollapsedShape);
    EXPECT_NEAR(other.M().LastThreshold, -30.0, 1e-9);
    EXPECT_NEAR(other.M().ThresholdCurve.GetPoint(0).Y, -30.0, 1e-9);

    // Old and damaged nodes.
    struct Case
    {
        const char* name;
        double lastThreshold; // NaN: the key is left out
        bool sideChain;
        double expectedLast;
        int32_t detector;
    };
    const double unset = EsmorathPlugin::NotSet;
    const Case cases[] = {
        {"missing", std::nan(""), false, unset, 0},
        {"side chain", std::nan(""), true, unset, 1},
        {"finite", -20.0, false, -20.0, 0},
        {"huge", 1e300, false, unset, 0},
        {"infinite", HUGE_VAL, false, unset, 0},
    };
    for (const Case& c : cases)
    {
        YDataNode node(YString::Literal("SpectDyn"));
        if (!std::isnan(c.lastThreshold))
            node.SetAttribute(YHashedString("LastThreshold"), YVariant(c.lastThreshold));
        if (c.sideChain)
            node.SetAttribute(YHashedString("SideChain"), YVariant(true));
        SpectralRig loaded;
        Load(loaded.M(), node);
        EXPECT_EQ(loaded.M().LastThreshold, c.expectedLast) << c.name;
        EXPECT_EQ(loaded.M().DetectorInput.GetValue().GetIndex(), c.detector) << c.name;
        EXPECT_EQ(loaded.M().EqCurve.GetPointCount(), 2) << c.name;
        EXPECT_TRUE(loaded.M().ShowEqualizerGraph) << c.name;
        loaded.M().ApplyParameterChanges();
        for (int32_t i = 0; i < Band; i += 101)
            EXPECT_TRUE(std::isfinite(loaded.M().GetThresholdWeights()[i])) << c.name;
    }
}

// Stored graph points beyond their graph's ranges are held to them: a level far above
// 0 dB on the equalizer would otherwise give an infinite gain. The first case is the
// fuzzer's find as it came, 29 bytes of unclosed elements.
TEST(EsmorathPlugin, LoadedGraphPointsStayInsideTheirRanges)
{
    const char* const stored[] = {
        R"(<c><Equalizer><Point y="705"/></Equalizer></c>)",
        R"(<c><Equalizer><Point x="0.5" y="440"/></Equalizer></c>)",
        R"(<c><Equalizer><Point x="2" y="-1e9"/><Point x="0.1" y="3"/></Equalizer></c>)",
        R"(<c><ThresholdGraph><Point x="0.3" y="705"/></ThresholdGraph></c>)",
        R"(<c><ThresholdGraph><Point x="-7" y="-1e300"/></ThresholdGraph></c>)",
        R"(<c><GraphAttack><Point x="0.5" y="50"/></GraphAttack></c>)",
        R"(<c><GraphRelease><Point x="9" y="-3"/></GraphRelease></c>)",
    };
    for (const char* text : stored)
    {
        YMemoryStream stream;
        stream.AttachBuffer(text, int64_t(std::strlen(text)));
        YDataNode node;
        node.LoadFromStream(stream);
        SpectralRig rig(2);
        rig.Small();
        Load(rig.M(), node);
        for (const YEnvelope* curve : {&rig.M().EqCurve, &rig.M().ThresholdCurve, &rig.M().AttackCurve, &rig.M().ReleaseCurve})
            for (int32_t i = 0; i < curve->GetPointCount(); ++i)
            {
                const YEnvelope::Point& p = curve->GetPoint(i);
                EXPECT_TRUE(p.X >= curve->MinX && p.X <= curve->MaxX && p.Y >= curve->MinY && p.Y <= curve->MaxY)
                    << text << ": point " << i << " at " << p.X << ", " << p.Y;
            }
        rig.M().ApplyParameterChanges();
        const std::vector<float> x = Noise(0.5, 8 * Block, 7);
        const std::vector<std::vector<float>> out = rig.Drive({x, x}, {x, x});
        for (const std::vector<float>& channel : out)
            ASSERT_TRUE(std::all_of(channel.begin(), channel.end(), [](float v) { return std::isfinite(v); })) << text;
    }
}

// Which curves, axis and markers the graph shows.
TEST(EsmorathPlugin, GraphLayerDecisions)
{
    SpectralRig rig;
    EsmorathPlugin& m = rig.M();
    struct Case
    {
        bool showAttack, showRelease, showThreshold, custom, gate;
        int32_t axis;
        bool levelMarker1, amplitudeMarker1, levelMarkerGate;
    };
    const Case cases[] = {
        {false, false, false, false, false, 0, true, true, false},
        {true, false, false, false, true, 1, false, true, false},
        {false, true, false, false, false, 2, false, true, false},
        {false, false, true, false, true, 0, false, true, false},
        {false, false, false, true, true, 0, false, false, false},
        {false, false, false, false, true, 0, true, true, true},
    };
    for (const Case& c : cases)
    {
        m.ShowEqualizerGraph = false;
        m.ShowAttackGraph = c.showAttack;
        m.ShowReleaseGraph = c.showRelease;
        m.ShowThresholdGraph = c.showThreshold;
        m.EnabledCustomShape = c.custom;
        Set(m.Gate, c.gate ? 1.0 : 0.0);
        const EsmorathPlugin::GraphLayerState s = m.UpdateGraphLayers();
        EXPECT_EQ(s.ValueAxis, c.axis);
        EXPECT_EQ(s.LevelMarkerVisible[1], c.levelMarker1);
        EXPECT_EQ(s.AmplitudeMarkerVisible[1], c.amplitudeMarker1);
        EXPECT_EQ(s.LevelMarkerVisible[0], c.levelMarkerGate);
        EXPECT_FALSE(s.AmplitudeMarkerVisible[2]); // Processor 2 is off
        EXPECT_EQ(s.ShapeEditable, c.custom);
    }
    // A change pass only posts: the editor takes the stale mark on its thread.
    m.ApplyParameterChanges();
    m.ProcessUpdate();
    EXPECT_TRUE(m.TakeGraphLayersStale());
    EXPECT_FALSE(m.TakeGraphLayersStale());
}

// The layers show curve 0's detector level, output level and display gain.
TEST(EsmorathPlugin, DisplayBuffersAndMeters)
{
    SpectralRig rig(2);
    rig.Small();
    rig.M().SetEditorOpen(true);
    rig.M().AttachSpectrumDisplay(true);
    rig.Drive({Sine(0.5, 64, 20 * Block), Sine(0.5, 64, 20 * Block)});
    EXPECT_EQ(rig.M().GetLayerSource(0), rig.M().GetDetectorLevels(0));
    EXPECT_EQ(rig.M().GetLayerSource(1), rig.M().GetOutputLevels(0));
    EXPECT_EQ(rig.M().GetLayerSource(2), rig.M().GetDisplayGains(0));
    const float* l = rig.M().GetDetectorLevels(0);
    EXPECT_GT(*std::max_element(l, l + Band), 0.1f);
    // The output peak p shows as sqrt((p - 0.001) / 0.999), fast and slow alike here.
    const double peak = std::sqrt(rig.M().GetFollowerValue(0));
    EXPECT_GT(peak, 0.01);
    EXPECT_NEAR(rig.M().GetMeter(0).Value, std::sqrt((peak - 0.001) / 0.999), 1e-6);
    EXPECT_TRUE(rig.M().GetMeter(0).Changed);
    EXPECT_GT(rig.M().GetMeter(3).Value, 0.0f);
}

TEST(EsmorathPlugin, BlocksAllocateNothing)
{
    // Look-aheads below a hop (256 samples) and of two hops and more.
    for (const auto& [link, lookAhead] :
         {std::pair{true, 0.003}, std::pair{false, 0.003}, std::pair{true, 0.012}, std::pair{false, 0.012}})
    {
        SpectralRig rig(2);
        Set(rig.M().Link, link ? 1.0 : 0.0);
        SetValue(rig.M().LookAhead, lookAhead);
        rig.Small();
        rig.M().ResetForSetup();
        rig.M().SetEditorOpen(true);
        rig.M().AttachSpectrumDisplay(true);
        StereoNoiseBlock block(rig.M(), 3);
        block.Run(4);
        const int64_t before = CountedAllocations();
        block.Run(8);
        EXPECT_EQ(CountedAllocations(), before) << link << " " << lookAhead;
    }
}

// The band detectors turn levels into gains and never filter: set up and run, none of
// them holds the dynamics engine's state (side-chain filter, meter copies, look-ahead).
TEST(EsmorathPlugin, BandDetectorsHoldNoEngineState)
{
    SpectralRig rig(2);
    rig.M().ResetForSetup();
    StereoNoiseBlock(rig.M(), 3).Run(4);
    int32_t withState = 0;
    for (int32_t i = 0; i < EsmorathPlugin::BandCount; ++i)
        withState += rig.M().GetBandDetector(i).FindEngineState() ? 1 : 0;
    EXPECT_EQ(withState, 0);
}

// Quality, resolution, the detector input and the look-ahead automated between blocks:
// the block path keeps the old frames and allocates for them nothing (no more than a
// change of the mix, which leaves the frames, costs: the dynamics settings rebuild their
// transfer curve's points); the dispatcher's thread then sets the new frames up, and the
// blocks after it allocate nothing.
TEST(EsmorathPlugin, AutomatedFrameSettingsAllocateNothingInBlocks)
{
    SpectralRig rig(2);
    EsmorathPlugin& m = rig.M();
    rig.Small();
    m.ResetForSetup();
    StereoNoiseBlock block(m, 5);
    auto blocks = [&](int32_t count) { block.Run(count, true); };
    blocks(4);
    struct Step
    {
        int32_t quality;
        double resolution, lookAhead;
        int32_t detectorInput;
    };
    const Step steps[] = {{2, 0.01, 0.0, 0}, {1, 0.004, 0.0, 0}, {1, 0.004, 0.012, 0}, {3, 0.02, 0.003, 2},
                          {0, 0.01, 0.0, 0}};
    for (const Step& step : steps)
    {
        Set(m.DryWet, m.DryWet.GetNormalized());
        int64_t before = CountedAllocations();
        blocks(3);
        const int64_t mixChange = CountedAllocations() - before;
        Set(m.Quality, m.Quality.GetValue().IndexToNormalized(step.quality));
        SetValue(m.Resolution, step.resolution);
        SetValue(m.LookAhead, step.lookAhead);
        Set(m.DetectorInput, m.DetectorInput.GetValue().IndexToNormalized(step.detectorInput));
        const int32_t frameSize = m.GetFrameSize();
        const double overlap = m.GetOverlap();
        before = CountedAllocations();
        blocks(3);
        EXPECT_EQ(CountedAllocations() - before, mixChange) << step.quality << " " << step.lookAhead;
        EXPECT_EQ(m.GetFrameSize(), frameSize);
        EXPECT_EQ(m.GetOverlap(), overlap);
        GlobalEventDispatcher().ExecutePendingEvents();
        const EsmorathPlugin::FrameSetup setup =
            EsmorathPlugin::ComputeFrameSetup(m.GetSampleRate(), step.quality, m.Resolution.GetProcessing());
        EXPECT_EQ(m.GetFrameSize(), setup.FrameSize) << step.quality;
        EXPECT_EQ(m.GetOverlap(), setup.Overlap) << step.quality;
        EXPECT_EQ(m.GetDetectorMode(), step.detectorInput);
        EXPECT_EQ(m.GetLatency(), setup.FrameSize + int32_t(std::lrint(step.lookAhead * m.GetSampleRate())));
        const int64_t after = CountedAllocations();
        blocks(3);
        EXPECT_EQ(CountedAllocations(), after) << step.quality;
    }
    for (float v : block.outX)
        ASSERT_TRUE(std::isfinite(v));
}

// The block holds the plug-in lock shared; the analyser set-up and the meters then run
// under that hold. A second reader holding the lock meanwhile must not stall the block.
TEST(EsmorathPlugin, AudioThreadNeverUpgradesTheLock)
{
    SpectralRig rig;
    rig.Small();
    rig.M().SetEditorOpen(true);
    rig.M().AttachSpectrumDisplay(true);
    // A reader/writer lock, as the plug-in core's own locks are.
    YReadWriteLock readWrite;
    YLock* const previous = rig.M().GetAudioLock();
    rig.M().SetLocks(rig.M().GetProcessingLock(), &readWrite);
    YLock* lock = &readWrite;
    std::promise<void> release;
    std::promise<void> holding;
    std::thread reader([&] {
        YScopedLock shared(*lock, true, false);
        holding.set_value();
        release.get_future().wait();
    });
    holding.get_future().wait();
    auto audio = std::async(std::launch::async, [&] {
        YScopedLock shared(*lock, true, false);
        rig.M().ApplyParameterChanges();
        rig.Drive({Sine(0.5, 64, 4 * Block)});
    });
    const bool finished = audio.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    release.set_value();
    reader.join();
    audio.wait();
    rig.M().SetLocks(rig.M().GetProcessingLock(), previous);
    EXPECT_TRUE(finished);
}


// The Spectrum and Dynamic detection panels carry their colours.
TEST(EsmorathPlugin, PanelColours)
{
    SpectralRig rig;
    EXPECT_EQ(rig.M().Spectrum.GetPanelColor().value, 0xff007f1bu);
    EXPECT_EQ(rig.M().Detector.GetPanelColor().value, 0xff007f7du);
    EXPECT_EQ(rig.M().Gate.GetPanelColor().GetAlpha(), 0);
}

// The custom shape's and the four curves' point groups exist only when the plug-in
// tree's options ask for them, with their version tags, and their point parameters carry
// the tag.
TEST(EsmorathPlugin, PointGroupsFollowTheSharedOptions)
{
    SpectralRig plain;
    EXPECT_EQ(plain.M().GetParameterGroups().GetCount(), 0);
    EXPECT_EQ(plain.M().CurvePoints[0].GetEnvelope(), nullptr);

    SpectralHost host(1);
    host.GetSharedState().ShapePointGroups = true;
    host.GetSharedState().CurvePointGroups = true;
    EsmorathPlugin& m = *dynamic_cast<EsmorathPlugin*>(host.Add("SpectDyn", 0, 0).GetModule());
    host.Rebuild();
    ASSERT_EQ(m.GetParameterGroups().GetCount(), 5);
    EXPECT_EQ(m.GetShapePoints().GetName(), YString::Literal("Custom shape"));
    EXPECT_EQ(m.GetShapePoints().VersionMark, 61);
    EXPECT_EQ(m.GetShapePoints().GetEnvelope(), &m.GetShapeGraph());
    const char* const names[4] = {"EQ shape", "Threshold shape", "Attack shape", "Release shape"};
    const YEnvelope* const curves[4] = {&m.EqCurve, &m.ThresholdCurve, &m.AttackCurve, &m.ReleaseCurve};
    for (int32_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(m.CurvePoints[k].GetName(), YString::Literal(names[k]));
        EXPECT_EQ(m.CurvePoints[k].VersionMark, 100700);
        EXPECT_EQ(m.CurvePoints[k].GetEnvelope(), curves[k]);
    }
    // An assignable curve offers its points, tagged with the group's version.
    m.ThresholdCurve.Assignable = true;
    ASSERT_TRUE(m.CurvePoints[1].UpdateParameters());
    ASSERT_GT(m.CurvePoints[1].GetParameterCount(), 0);
    EXPECT_EQ(m.CurvePoints[1].GetParameter(0).GetHostIdentifier(), 100700);
}

namespace
{
// A module compressing hard (4:1 from -40 dB, so that its output is far from the dry
// signal) run through its host's block path, mono, at the default "quality" (8192-point
// frames at 48 kHz, band-limited ones from the copy brought down to 48 kHz above).
struct BlockPathRig : SpectralRig
{
    explicit BlockPathRig(double rate = Rate)
    {
        if (rate != Rate)
        {
            host.SetHostSampleRate(rate);
            host.Rebuild();
        }
        SetValue(M().Processors[0].Threshold, Threshold(-40.0));
        SetValue(M().Processors[0].Ratio, 4.0);
        M().ApplyParameterChanges();
    }
    // Block b of x through the host into y.
    void Play(const std::vector<float>& x, std::vector<float>& y, int32_t b)
    {
        std::copy_n(x.begin() + b * Block, Block, in.Channel(0).begin());
        RunBlock(host, in, out, Block);
        std::copy_n(out.Channel(0).begin(), Block, y.begin() + b * Block);
    }
    TestAudio in{1, 2, 1, Block}, out{1, 2, 1, Block};
};

double LargestStep(const std::vector<float>& x, size_t from, size_t to)
{
    double step = 0.0;
    for (size_t i = from + 1; i < to; ++i)
        step = std::max(step, double(std::fabs(x[i] - x[i - 1])));
    return step;
}
} // namespace

// Smart bypass lets the module rest once the crossfade to the dry signal is done: no
// frames, the output the dry signal delayed by the latency, exactly. Switched back, the
// output stays dry until a latency's worth of input went through the frames again, then
// the crossfade of 50 ms leads to what a module that was never bypassed gives: on a sine
// and on noise nowhere further from the ideal crossfade (of the dry signal and the never
// bypassed module's output) than -50 dB of the input's peak, -62 dB a tenth of a second
// after it (-55 to -63 and -70 to -87 dB measured), and on the sine no step beyond the
// signals' own. Resting and returning allocate nothing. So at 48 kHz, and where the
// frames are band-limited: at 96 kHz and at 384 kHz (8x oversampling of 48 kHz).
TEST(EsmorathPlugin, ABypassedModuleRestsAndReturnsWithoutAClick)
{
    struct Rates
    {
        double Rate;
        int32_t Decimation;
    };
    for (const Rates r : {Rates{Rate, 1}, Rates{96000.0, 2}, Rates{384000.0, 8}})
    {
        SCOPED_TRACE(std::to_string(int32_t(r.Rate)) + " Hz");
        // Block counts, times and the tone's frequency at 48 kHz, scaled to the rate.
        const int32_t scale = int32_t(r.Rate / Rate);
        const int32_t warm = 40 * scale, rest = 30 * scale, after = 50 * scale, fade = 2400 * scale;
        const int32_t blocks = warm + 6 * scale + rest + 18 * scale + after;
        struct Case
        {
            const char* Name;
            std::vector<float> Input;
            bool Tone;
        };
        const Case cases[] = {{"sine", Sine(0.5, 64 / scale, blocks * Block), true},
                              {"noise", Noise(0.5, blocks * Block, 11u), false}};
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.Name);
            BlockPathRig rested(r.Rate), never(r.Rate);
            const std::vector<float>& x = c.Input;
            std::vector<float> y(x.size()), twin(x.size());
            const int32_t latency = rested.M().GetLatency();
            ASSERT_EQ(rested.M().GetSpectrumDecimation(), r.Decimation);
            ASSERT_EQ(latency, 8192 * scale + rested.M().GetSpectrumDelay());
            int32_t b = 0;
            for (; b < warm; ++b)
            {
                rested.Play(x, y, b);
                never.Play(x, twin, b);
            }
            rested.M().SetBypass(true);
            for (; b < warm + 6 * scale; ++b) // the crossfade to the dry signal
            {
                rested.Play(x, y, b);
                never.Play(x, twin, b);
            }
            ASSERT_TRUE(rested.M().IsResting());
            const int64_t frames = rested.M().GetFrameCount();
            const int64_t allocations = CountedAllocations();
            int32_t undelayed = 0;
            for (; b < warm + 6 * scale + rest; ++b)
            {
                rested.Play(x, y, b);
                never.Play(x, twin, b);
                for (int32_t i = b * Block; i < (b + 1) * Block; ++i)
                    undelayed += y[size_t(i)] != x[size_t(i - latency)] ? 1 : 0;
            }
            EXPECT_EQ(rested.M().GetFrameCount(), frames);
            EXPECT_GT(never.M().GetFrameCount(), frames);
            EXPECT_EQ(undelayed, 0);

            EXPECT_EQ(CountedAllocations(), allocations) << "resting";
            rested.M().SetBypass(false);
            const int32_t back = b * Block;
            const int64_t returning = CountedAllocations();
            for (; b < blocks; ++b)
            {
                rested.Play(x, y, b);
                never.Play(x, twin, b);
            }
            EXPECT_EQ(CountedAllocations(), returning) << "returning";
            EXPECT_FALSE(rested.M().IsResting());
            EXPECT_GT(rested.M().GetFrameCount(), frames);
            // Dry until the hold ends at a block boundary, then the crossfade.
            const int32_t fadeStart = back + (latency + Block - 1) / Block * Block;
            int32_t notDry = 0;
            for (int32_t i = back; i < fadeStart; ++i)
                notDry += y[size_t(i)] != x[size_t(i - latency)] ? 1 : 0;
            EXPECT_EQ(notDry, 0);
            double fadeError = 0.0, settledError = 0.0;
            const int32_t settled = fadeStart + fade + 4800 * scale;
            for (int32_t i = fadeStart; i < blocks * Block; ++i)
            {
                const double q = std::min(double(i - fadeStart) * 20.0 / r.Rate, 1.0);
                const double dry = x[size_t(i - latency)];
                const double ideal = (twin[size_t(i)] - dry) * q + dry;
                fadeError = std::max(fadeError, std::fabs(y[size_t(i)] - ideal));
                if (i >= settled)
                    settledError = std::max(settledError, double(std::fabs(y[size_t(i)] - twin[size_t(i)])));
            }
            const double peak = 0.5;
            std::printf("%d Hz, %s: fade %.1f dB, settled %.1f dB\n", int32_t(r.Rate), c.Name, Db(fadeError / peak),
                        Db(settledError / peak));
            EXPECT_LT(Db(fadeError / peak), -50.0);
            EXPECT_LT(Db(settledError / peak), -62.0);
            if (c.Tone)
            {
                const size_t from = size_t(back - Block), to = size_t(blocks * Block);
                std::vector<float> dry(x.size(), 0.0f);
                std::copy(x.begin(), x.end() - latency, dry.begin() + latency);
                EXPECT_LE(LargestStep(y, from, to),
                          1.01 * std::max(LargestStep(dry, from, to), LargestStep(twin, from, to)));
            }
        }
    }
}
