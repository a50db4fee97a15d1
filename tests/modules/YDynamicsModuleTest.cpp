#include "ModuleTestSupport.h"
#include "modules/YDynamicsModule.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace moduletest;

namespace
{
constexpr int32_t Bin = 32; // a period of 128 samples

struct DynamicsRig : ModuleRig<YDynamicsModule>
{
    explicit DynamicsRig(int32_t channels = 1, const char* type = "Dynamics") : ModuleRig(type, channels) {}
    YDynamicsModule& M() { return *module; }
    // Peak detection holding one period, fast attack and release, the logarithmic mode.
    void PeakMode()
    {
        SetValue(M().RMSLength, 0.0);
        SetValue(M().PeakHold, 128.0 / Rate);
        SetValue(M().Attack, 0.001);
        SetValue(M().Release, 0.01);
        Set(M().ShapeMode, M().ShapeMode.GetValue().IndexToNormalized(2));
    }
    void Processor(int32_t k, double threshold, double ratio, double knee)
    {
        Set(M().Processors[k].Switch, 1.0);
        SetValue(M().Processors[k].Threshold, threshold);
        SetValue(M().Processors[k].Ratio, ratio);
        SetValue(M().Processors[k].KneeSize, knee);
    }
    // The steady output level in dB of a sine at the input level.
    double OutputDb(double inputDb)
    {
        const auto out = Run({Sine(Lin(inputDb), Bin, 3 * Window)});
        return Db(BinMagnitude(out[0], Bin));
    }
};

// Hard-knee static curves in dB.
double Compressor(double in, double thresholdDb, double slope)
{
    return in < thresholdDb ? in : thresholdDb + (in - thresholdDb) / slope;
}
}

// Steady sines from -60 to 0 dB follow the static curve within 0.1 dB.
TEST(YDynamicsModule, SteadySinesFollowTheStaticCurve)
{
    struct Case
    {
        const char* name;
        double threshold, ratio, knee;
        bool gate, expander;
    };
    const Case cases[] = {
        {"product", 0.29116, 1.3, 0.25, false, false},
        {"hard 4:1", std::sqrt(Lin(-20.0)), 4.0, 0.0, false, false},
        {"expander 1:2", std::sqrt(Lin(-30.0)), 2.0, 0.0, false, true},
        {"gate", 0.0, 0.0, 0.0, true, false},
    };
    for (const Case& c : cases)
    {
        DynamicsRig rig;
        rig.PeakMode();
        double thresholdDb = Db(c.threshold * c.threshold), slope = c.ratio;
        if (c.gate)
        {
            Set(rig.M().Processors[0].Switch, 0.0);
            Set(rig.M().Gate, 1.0);
            SetValue(rig.M().GateThreshold, std::sqrt(Lin(-40.0)));
            SetValue(rig.M().GateSize, 12.0);
            SetValue(rig.M().GateKnee, 0.0);
        }
        else
            rig.Processor(0, c.threshold, c.ratio, c.knee);
        rig.M().Expander1 = c.expander;
        if (c.expander)
            SetValue(rig.M().Processors[0].Range, 20.0); // the curve below -50 dB belongs to the floor
        rig.M().MarkChanged();
        for (double in = -60.0; in <= 0.0; in += 6.0)
        {
            double expected;
            if (c.gate)
                expected = in >= -40.0 ? in : in <= -52.0 ? -1e9 : in - (-40.0 - in) * 1e9;
            else if (c.expander)
                expected = in >= thresholdDb ? in : thresholdDb + (in - thresholdDb) * slope;
            else
                expected = Compressor(in, thresholdDb, slope);
            if (c.gate && in < -40.0)
            {
                EXPECT_LT(rig.OutputDb(in), in - 20.0) << c.name << " " << in;
                continue;
            }
            if ((c.knee > 0 && std::fabs(in - thresholdDb) < 8.0) || (c.expander && in < -50.0))
                continue; // inside the knee, or below the expander's range
            EXPECT_NEAR(rig.OutputDb(in), expected, 0.1) << c.name << " at " << in;
        }
    }
}

// The shape record: thresholds squared, slopes from ratios, temp gain compensation.
TEST(YDynamicsModule, ShapeAndGainStaging)
{
    DynamicsRig rig;
    ASSERT_EQ(rig.M().GetStageCount(), 1);
    EXPECT_DOUBLE_EQ(rig.M().GetStage(0).Level, 0.25);
    EXPECT_DOUBLE_EQ(rig.M().GetStage(0).Ratio, 1.0);
    EXPECT_GE(rig.M().GetShapeGraph().GetPointCount(), 2);

    struct Case
    {
        double ratio, slope;
        const char* text;
    };
    const Case ratios[] = {{-1.0, 1.0 / 3.0, "1 : 3.00"}, {20.0, 1.7e308, "Infinity"}, {4.0, 4.0, "4.00 : 1"}};
    for (const Case& c : ratios)
    {
        SetValue(rig.M().Processors[0].Ratio, c.ratio);
        rig.M().ApplyParameterChanges();
        EXPECT_DOUBLE_EQ(rig.M().GetStage(0).Ratio, c.slope) << c.ratio;
        EXPECT_EQ(rig.M().Processors[0].Ratio.GetValueText(), YString::Literal(c.text));
    }

    // Temp gain +6 dB at ratio 4: 1.5 dB removed after; with Processor 1 off all 6 dB.
    SetValue(rig.M().InputGain, 2.0);
    SetValue(rig.M().OutputGain, -1.0);
    SetValue(rig.M().TempGain, 6.0);
    rig.M().ApplyParameterChanges();
    EXPECT_NEAR(Db(rig.M().GetInputFactor()), 8.0, 1e-9);
    EXPECT_NEAR(Db(rig.M().GetOutputFactor()), -2.5, 1e-9);
    Set(rig.M().Processors[0].Switch, 0.0);
    Set(rig.M().Processors[1].Switch, 1.0);
    rig.M().ApplyParameterChanges();
    EXPECT_NEAR(Db(rig.M().GetOutputFactor()), -7.0, 1e-9);
    SetValue(rig.M().TempGain, -6.0);
    Set(rig.M().Processors[0].Switch, 1.0);
    rig.M().ApplyParameterChanges();
    EXPECT_NEAR(Db(rig.M().GetOutputFactor()), 5.0, 1e-9);
}

TEST(YDynamicsModule, CustomShapeOpeningLevel)
{
    DynamicsRig rig;
    YEnvelope& graph = rig.M().GetShapeGraph();
    graph.DeletePoints();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.2, 0.0}, {0.3, 0.3}, {1.0, 1.0}})
        graph.AddPoint(YEnvelope::Point(x, y, 0.0));
    rig.M().EnabledCustomShape = true;
    SetValue(rig.M().Maximize, 1.0);
    rig.M().ApplyParameterChanges();
    EXPECT_NEAR(rig.M().GetOpeningLevel(), 0.09, 1e-12);
    EXPECT_EQ(rig.M().GetShapeGraph().GetPointCount(), 4);
}

// Look-ahead 5 ms at 48 kHz is 240 samples of latency, none while the engine is off.
TEST(YDynamicsModule, LatencyFollowsLookAheadAndEngine)
{
    DynamicsRig rig;
    SetValue(rig.M().LookAhead, 0.005);
    rig.M().ApplyParameterChanges();
    EXPECT_EQ(rig.M().GetLatency(), 240);
    Set(rig.M().Processors[0].Switch, 0.0);
    rig.M().ApplyParameterChanges();
    EXPECT_TRUE(rig.M().GetEngine().Inactive);
    EXPECT_EQ(rig.M().GetLatency(), 0);
    EXPECT_EQ(rig.M().GetShapeGraph().GetPointCount(), 2);
    // Engine off: gains and dry/wet only.
    SetValue(rig.M().InputGain, -6.0);
    const auto out = rig.Run({Sine(0.5, Bin, 2 * Window)});
    EXPECT_NEAR(Db(BinMagnitude(out[0], Bin) / 0.5), -6.0, 0.01);
}

TEST(YDynamicsModule, DetectorsFollowTheChannelCount)
{
    DynamicsRig stereo(2);
    EXPECT_EQ(stereo.M().GetDetectorCount(), 2);
    stereo.host.SetTotalChannelCount(1);
    stereo.host.Rebuild();
    EXPECT_EQ(stereo.M().GetDetectorCount(), 1);
}

TEST(YDynamicsModule, ShapePointReadout)
{
    EXPECT_EQ(YDynamicsModule::FormatShapePointReadout(0.5, 0.25), YString::Literal("In : -12.0 dB\nOut : -24.1 dB"));
    EXPECT_EQ(YDynamicsModule::FormatShapePointReadout(0.0, 0.0), YString::Literal("In : silence\nOut : silence"));
}

TEST(YDynamicsModule, ExtendedTypeDiffersOnlyInTheHostedFlag)
{
    DynamicsRig plain(1, "Dynamics"), extended(1, "DynamicsEx");
    EXPECT_TRUE(plain.M().HasModuleOption(YEffectModule::ModuleHosted));
    EXPECT_FALSE(extended.M().HasModuleOption(YEffectModule::ModuleHosted));
    EXPECT_TRUE(extended.M().HasModuleOption(YEffectModule::ModuleExtendedRange));
    EXPECT_EQ(plain.M().GetParameters().GetCount(), extended.M().GetParameters().GetCount());
    EXPECT_TRUE(plain.M().IdentityIs("Kelmaro"));
    EXPECT_TRUE(plain.M().Processors[0].Switch.IsOn());
    EXPECT_FALSE(plain.M().Processors[1].Switch.IsOn());
    EXPECT_EQ(plain.M().Attack.GetIdentifier(), YString::Literal("Attack"));
}

TEST(YDynamicsModule, StoredSettings)
{
    DynamicsRig rig;
    rig.M().Expander2 = true;
    rig.M().DoNotLimitAbove0dB = true;
    rig.M().AttackMode = YShapeCustom;
    rig.M().ReleaseMode = YShapeFastest;
    SetValue(rig.M().Processors[0].Ratio, 3.0);
    SetValue(rig.M().LookAhead, 0.002);
    rig.M().Zoom = YGraphRange{0.1, 0.6, 0.0, 0.75, false, false};
    YDataNode tree(YString::Literal("Dynamics"));
    Save(rig.M(), tree);
    YDataNode* zoom = tree.FindSubItem(YString::Literal("Zoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->GetAttributeCount(), 3); // MinX, MaxX, MaxY
    YDataNode* custom = tree.FindSubItem(YString::Literal("CustomShapes"));
    ASSERT_NE(custom, nullptr);
    EXPECT_NE(custom->FindSubItem(YString::Literal("CustomAttackShape")), nullptr);
    EXPECT_EQ(custom->FindSubItem(YString::Literal("CustomReleaseShape")), nullptr);

    DynamicsRig other;
    Load(other.M(), tree);
    EXPECT_TRUE(other.M().Expander2);
    EXPECT_FALSE(other.M().Expander1);
    EXPECT_TRUE(other.M().DoNotLimitAbove0dB);
    EXPECT_TRUE(other.M().TrueHold);
    EXPECT_EQ(other.M().AttackMode, YShapeCustom);
    EXPECT_EQ(other.M().ReleaseMode, YShapeFastest);
    EXPECT_DOUBLE_EQ(other.M().Processors[0].Ratio.GetValue().GetValue(), 3.0);
    EXPECT_DOUBLE_EQ(other.M().LookAhead.GetValue().GetValue(), 0.002);
    EXPECT_EQ(other.M().Zoom, rig.M().Zoom);

    // Missing keys: "ReleaseMode" is "Slow", "TrueHold" off; names ignore case.
    struct Case
    {
        const char* release;
        int32_t expected;
    };
    for (const Case& c : {Case{nullptr, YShapeSlow}, Case{"Fastest", YShapeFastest}, Case{"fastest", YShapeFastest},
                          Case{"", YShapeFast}, Case{"Nonsense", YShapeFast}})
    {
        YDataNode node(YString::Literal("Dynamics"));
        if (c.release)
            node.SetAttribute(YHashedString("ReleaseMode"), YVariant(YString::Literal(c.release)));
        DynamicsRig loaded;
        Load(loaded.M(), node);
        EXPECT_EQ(loaded.M().ReleaseMode, c.expected) << (c.release ? c.release : "missing");
        EXPECT_FALSE(loaded.M().TrueHold);
        EXPECT_EQ(loaded.M().GetShapeGraph().GetPointCount(), 2);
    }
}

// A load designs the side-chain equaliser it brings at once, before any block: a loaded
// boost makes its sections, and a later load without bands leaves none of them.
TEST(YDynamicsModule, LoadDesignsTheSideChainEqualizer)
{
    DynamicsRig source;
    YSideChainFilter& sideChain = source.M().GetEngine().GetSideChain();
    sideChain.EqEnabled = true;
    for (auto& band : sideChain.GetEqualizer().GetBands())
        band->Enabled = false;
    YEqualizerBand& boost = *sideChain.GetEqualizer().GetBands()[2];
    boost.Enabled = true;
    boost.Y = 12.0;
    YDataNode boosted(YString::Literal("Dynamics"));
    Save(source.M(), boosted);
    boost.Enabled = false;
    YDataNode flat(YString::Literal("Dynamics"));
    Save(source.M(), flat);

    DynamicsRig loaded;
    YBandEqualizer& equalizer = loaded.M().GetEngine().GetSideChain().GetEqualizer();
    const struct
    {
        const char* name;
        YDataNode* tree;
        bool sections;
    } loads[] = {{"boost", &boosted, true}, {"no bands", &flat, false}, {"boost again", &boosted, true}};
    for (const auto& load : loads)
    {
        SCOPED_TRACE(load.name);
        Load(loaded.M(), *load.tree);
        EXPECT_FALSE(equalizer.sectionsDirty);
        EXPECT_EQ(equalizer.GetSectionCount() > 0, load.sections);
        if (load.sections)
            EXPECT_DOUBLE_EQ(equalizer.GetSection(0).Band->DesignY.load(), 12.0);
    }
}

// The module sleeps only once the release tail has died away.
TEST(YDynamicsModule, IdleAfterTheReleaseTail)
{
    DynamicsRig rig;
    rig.Processor(0, 0.3, 4.0, 0.0);
    SetValue(rig.M().Release, 0.05);
    rig.M().MarkChanged();
    rig.Run({Sine(0.9, Bin, 4 * Block)});
    EXPECT_FALSE(rig.M().IsIdle());
    rig.Run({std::vector<float>(Block, 0.0f)});
    EXPECT_FALSE(rig.M().IsIdle()) << "10 ms into a 50 ms release";
    rig.Run({std::vector<float>(size_t(94 * Block), 0.0f)});
    rig.M().IsIdle();
    EXPECT_TRUE(rig.M().IsIdle());
}

TEST(YDynamicsModule, BlocksAllocateNothing)
{
    DynamicsRig rig(2);
    rig.Processor(0, 0.3, 4.0, 0.25);
    SetValue(rig.M().LookAhead, 0.003);
    rig.M().MarkChanged();
    TestAudio in(1, 2, 2, Block), out(1, 2, 2, Block);
    const std::vector<float> input = Sine(0.7, Bin, Block);
    for (int32_t c = 0; c < 2; ++c)
        std::copy(input.begin(), input.end(), in.Channel(c).begin());
    RunBlock(rig.host, in, out, Block);
    RunBlock(rig.host, in, out, Block);
    const int64_t before = CountedAllocations();
    for (int32_t b = 0; b < 4; ++b)
        RunBlock(rig.host, in, out, Block);
    EXPECT_EQ(CountedAllocations(), before);

    // Automation moving the curve: every block rebuilds the transfer curve, the soft knee
    // and the gate giving it more points than the first one had.
    Set(rig.M().Gate, 1.0);
    SetValue(rig.M().GateThreshold, 0.01);
    int64_t inBlocks = 0;
    for (int32_t b = 0; b < 8; ++b)
    {
        SetValue(rig.M().Processors[0].Threshold, 0.2 + 0.05 * b);
        SetValue(rig.M().Processors[0].KneeSize, b % 2 == 0 ? 0.0 : 0.5);
        rig.M().MarkChanged();
        const int64_t start = CountedAllocations();
        RunBlock(rig.host, in, out, Block);
        if (b >= 2) // the first of each shape may size the curves for the points it takes
            inBlocks += CountedAllocations() - start;
    }
    EXPECT_EQ(inBlocks, 0);
}

// One automation step of Dry/Wet between blocks glides across the next block, as the
// saturator's mix does: a steady sine through the compressor, or through the idle engine
// with an output gain, shows no step at the block's edge (its second difference there
// stays that of the steady output), and the next block is that of the new mix.
TEST(YDynamicsModule, DryWetStepsGlideAcrossTheNextBlock)
{
    struct Case
    {
        const char* name;
        bool compressing;
        double outputGain, from, to;
    };
    const Case cases[] = {
        {"compressing, 50% to 0%", true, 0.0, 0.5, 0.0},
        {"compressing, 0% to 100%", true, 0.0, 0.0, 1.0},
        {"engine off with +6 dB out, 100% to 0%", false, 6.0, 1.0, 0.0},
    };
    constexpr int32_t Blocks = 12, Change = 10;
    const std::vector<float> sine = Sine(0.5, Bin, Blocks * Block);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // rigs[0] steps its mix before block Change; rigs[1] has the new mix all along.
        DynamicsRig rigs[2];
        std::vector<float> y[2];
        for (int32_t r = 0; r < 2; ++r)
        {
            DynamicsRig& rig = rigs[r];
            if (c.compressing)
                rig.Processor(0, 0.29116, 4.0, 0.0);
            else
                Set(rig.M().Processors[0].Switch, 0.0);
            SetValue(rig.M().OutputGain, c.outputGain);
            SetValue(rig.M().DryWet, r == 0 ? c.from : c.to);
            TestAudio in(1, 2, 1, Block), out(1, 2, 1, Block);
            for (int32_t b = 0; b < Blocks; ++b)
            {
                std::copy(sine.begin() + b * Block, sine.begin() + (b + 1) * Block, in.Channel(0).begin());
                if (r == 0 && b == Change)
                    SetValue(rig.M().DryWet, c.to);
                RunBlock(rig.host, in, out, Block);
                y[r].insert(y[r].end(), out.Channel(0).begin(), out.Channel(0).end());
            }
        }
        auto secondDifference = [&](int32_t i) { return std::fabs(y[0][i + 1] - 2.0f * y[0][i] + y[0][i - 1]); };
        double steady = 0, edge = 0;
        for (int32_t i = (Change - 1) * Block + 1; i < Change * Block - 2; ++i)
            steady = std::max(steady, double(secondDifference(i)));
        for (int32_t i = Change * Block - 2; i <= Change * Block + 2; ++i)
            edge = std::max(edge, double(secondDifference(i)));
        EXPECT_LT(edge, 2.0 * steady);
        for (int32_t i = (Change + 1) * Block; i < Blocks * Block; ++i)
            ASSERT_NEAR(y[0][i], y[1][i], 1e-5) << i;
    }
}

// Level steps: the output follows a double-precision reference of the detector (peak
// held over one period, attack and release) mapped through the hard-knee curve.
TEST(YDynamicsModule, LevelStepsFollowTheDetectorAndCurve)
{
    DynamicsRig rig;
    rig.PeakMode();
    SetValue(rig.M().Attack, 0.005);
    SetValue(rig.M().Release, 0.05);
    rig.Processor(0, std::sqrt(Lin(-20.0)), 4.0, 0.0);
    rig.M().MarkChanged();
    std::vector<float> input;
    for (double level : {-30.0, -6.0, -30.0, -12.0})
    {
        const std::vector<float> part = Sine(Lin(level), Bin, Window);
        input.insert(input.end(), part.begin(), part.end());
    }
    const auto out = rig.Run({input});

    YLevelDetector detector;
    YDetectorChannel channel;
    YDetectorSettings settings;
    settings.SampleRate = Rate;
    settings.Attack = 0.005;
    settings.Release = 0.05;
    settings.RMSLength = 0.0;
    settings.PeakHold = 128.0 / Rate;
    settings.Threshold = Lin(-20.0);
    detector.Setup(settings);
    detector.Reset(channel);
    settings.ApplyTo(detector, channel);
    std::vector<double> reference(input.size());
    for (size_t i = 0; i < input.size(); ++i)
    {
        const double x = input[i];
        const double level = std::max(detector.ProcessSample(channel, x * x), 1e-15);
        const double levelDb = Db(level);
        const double gainDb = Compressor(levelDb, -20.0, 4.0) - levelDb;
        reference[i] = x * Lin(gainDb);
    }
    // Period peaks after the first period of each step.
    int32_t compared = 0;
    for (size_t start = Window; start + 128 <= input.size(); start += 128)
    {
        double peak = 0, want = 0;
        for (size_t i = start; i < start + 128; ++i)
        {
            peak = std::max(peak, double(std::fabs(out[0][i])));
            want = std::max(want, std::fabs(reference[i]));
        }
        EXPECT_NEAR(Db(peak), Db(want), 0.2) << "period at " << start;
        ++compared;
    }
    EXPECT_GT(compared, 80);
}

// The panels in their order with their switches; the side-chain input counts as used
// only with "Use secondary input channel".
TEST(YDynamicsModule, PanelsAndSideChainInput)
{
    YDynamicsModule module(YPluginIdentity{});
    module.Initialize();
    const auto& list = module.GetParameters();
    std::vector<int32_t> positions;
    for (YPresetSwitchParameter* panel : {&module.General, &module.Detector, &module.SideChain, &module.Gate,
                                          &module.Processors[0].Switch, &module.Processors[1].Switch})
        positions.push_back(int32_t(std::find(list.begin(), list.end(), static_cast<YParameterBase*>(panel)) - list.begin()));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_LT(positions.back(), list.GetCount());
    EXPECT_EQ(list.GetCount(), 38);
    EXPECT_FALSE(module.SideChain.IsOn());
    EXPECT_FALSE(module.Gate.IsOn());
    EXPECT_TRUE(module.Processors[0].Switch.IsOn());

    module.SetHostSampleRate(Rate);
    module.SetTotalChannelCount(2);
    module.Setup();
    EXPECT_EQ(module.GetSecondInputCount(), 1);
    Set(module.UseSecondaryChannel, 1.0);
    module.ApplyParameterChanges();
    EXPECT_EQ(module.GetSecondInputCount(), 2);
}

// The shape graph's layer: its read-out is the level text of a point, it is editable only
// while the custom shape is on, and an edit announced through it reaches the engine
// before the next block.
TEST(YDynamicsModule, ShapeGraphLayer)
{
    DynamicsRig rig;
    YEnvelopeGraph& layer = rig.M().GetShapeLayer();
    EXPECT_EQ(layer.GetEnvelope(), &rig.M().GetShapeGraph());
    EXPECT_EQ(layer.GetPointText(), &YDynamicsModule::FormatShapePointReadout);
    rig.M().ApplyParameterChanges();
    EXPECT_FALSE(layer.IsEditable());

    rig.M().EnabledCustomShape = true;
    rig.M().ApplyParameterChanges();
    EXPECT_TRUE(layer.IsEditable());
    YEnvelope& graph = *layer.GetEnvelope();
    graph.DeletePoints();
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.2, 0.0}, {0.5, 0.25}, {1.0, 1.0}})
        graph.AddPoint(YEnvelope::Point(x, y, 0.0));
    EXPECT_EQ(layer.GetPointReadout(2), YString::Literal("In : -12.0 dB\nOut : -24.1 dB"));
    EXPECT_EQ(layer.GetPointReadout(0), YString::Literal("In : silence\nOut : silence"));
    rig.M().ClearChanged();
    layer.NotifyEnvelopeChanged();
    EXPECT_TRUE(rig.M().IsChanged());
    rig.Run({std::vector<float>(Block, 0.0f)});
    EXPECT_FALSE(rig.M().IsChanged());
    EXPECT_NEAR(rig.M().GetOpeningLevel(), 0.25, 1e-12);
}

// Panel colours: Dynamic detection and Side-chain have their own, the others keep the
// style's (alpha 0).
TEST(YDynamicsModule, PanelColours)
{
    DynamicsRig rig;
    YDynamicsModule& m = rig.M();
    const std::pair<YPresetSwitchParameter*, YColor> cases[] = {
        {&m.General, YColor()},
        {&m.Detector, YColor::FromRGBA(0, 127, 125, 255)},
        {&m.SideChain, YColor::FromRGBA(0, 127, 27, 255)},
        {&m.Gate, YColor()},
        {&m.Processors[0].Switch, YColor()},
        {&m.Processors[1].Switch, YColor()},
    };
    for (const auto& [panel, color] : cases)
        EXPECT_EQ(panel->GetPanelColor().value, color.value) << panel->GetIdentifier().ToUtf8();
}

// The side-chain equaliser's bands join the plug-in's parameter groups only when the
// shared option asks for them; registered, every band parameter carries the group's
// version.
TEST(YDynamicsModule, SideChainEqualizerGroupFollowsTheSharedOption)
{
    for (const bool offered : {false, true})
    {
        EffectHost host(1);
        host.GetSharedState().SideChainEqualizerGroup = offered;
        auto& m = *dynamic_cast<YDynamicsModule*>(host.Add("Dynamics", 0, 0).GetModule());
        host.Rebuild();
        YBandEqualizer& equalizer = m.GetEngine().GetSideChain().GetEqualizer();
        const YBandParameterBank* bank = &equalizer.ParameterBank;
        const auto& groups = m.GetParameterGroups();
        bool listed = false;
        for (int32_t i = 0; i < groups.GetCount(); ++i)
            listed = listed || groups[i] == bank;
        EXPECT_EQ(listed, offered);
        // The module's own table, filled as the host rebuilt it, lists the bands' rows
        // after its own, and a host that lists its modules' rows takes them over.
        EXPECT_EQ(equalizer.ParametersRegistered, offered);
        int32_t bandRows = 0, ownRowsAfterBands = 0;
        for (int32_t r = 0; r < m.GetHostRowCount(); ++r)
        {
            const bool band = std::string_view(m.GetHostRow(r)->GetName()).substr(0, 3) == "EQ ";
            bandRows += band ? 1 : 0;
            ownRowsAfterBands += !band && bandRows > 0 ? 1 : 0;
        }
        EXPECT_EQ(bandRows > 0, offered);
        EXPECT_EQ(ownRowsAfterBands, 0);
        if (!offered)
            continue;
        EXPECT_EQ(bank->VersionMark, 100100);
        ASSERT_GT(equalizer.BandParameters.GetCount(), 0);
        host.SetContainerOption(YAudioPlugin::ContainerAddsSubPluginParameters, true);
        host.ClearHostParameters();
        host.RegisterParameters();
        bool inHostTable = false;
        for (int32_t r = 0; r < host.GetHostRowCount(); ++r)
            inHostTable = inHostTable || host.GetHostRow(r)->GetParameter() == &equalizer.BandParameters[0][0];
        EXPECT_TRUE(inHostTable);
        ASSERT_GT(equalizer.BandParameters.GetCount(), 0);
        EXPECT_EQ(equalizer.BandParameters[0][0].GetHostIdentifier(), 100100);
        EXPECT_EQ(equalizer.BandParameters[5][0].GetHostIdentifier(), 100100);
    }
}
