/*
 * Runs a multiband plug-in with simple test bands and compares its output, latency, tail and
 * stored state with values worked out by hand or by a reference crossover. Most tests follow one
 * order: set the band properties, call Start, choose band count and crossover type, then run
 * blocks or read the result. Band gains, mutes, bypasses and dry/wet are checked through the
 * factor between input and output. Other tests cover loading and saving, work done on the audio
 * thread (memory, locks, moved splits) and the gain curves handed to a host's meter.
 */
#include "multiband/MultibandTestSupport.h"

#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "multiband/crossover/YCrossoverTypes.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace mbtest;
using Types = YCrossoverTypes;

namespace
{
// Split positions are stored as log10 of the frequency, so 1000 Hz is 3.0. Both the parameter's
// value and its processing copy are written, but no change is notified. Callers therefore call
// SetType afterwards, before they look at the new split.
void SetLog(YCrossoverFrequencyParameter& p, double hertz)
{
    p.GetValue().SetValue(std::log10(hertz));
    p.GetProcessingRef().Set(std::log10(hertz));
}

// Saving and loading go through the same Store call. The context's flag decides the direction:
// Saving here, 0 in Load.
void Save(YAudioPlugin& plugin, YDataNode& node)
{
    YStoreContext context{YStoreContext::Saving, &node};
    plugin.Store(context);
}

void Load(YAudioPlugin& plugin, YDataNode& node)
{
    YStoreContext context{0, &node};
    plugin.Store(context);
}

bool Has(YDataNode& node, const char* key)
{
    return node.HasAttribute(YHashedString(key));
}

YString Text(YDataNode& node, const char* key)
{
    // GetAttribute takes no key and returns the attribute that HasAttribute has just found, so the
    // lookup must come first. A missing key gives a default YString; use Has to test for absence.
    return node.HasAttribute(YHashedString(key)) ? node.GetAttribute().ToText() : YString();
}
}

TEST(YAudioPluginMB, CreatesBandParametersAndDefaultLayout)
{
    TestMB mb;
    EXPECT_EQ(mb.GetBandCount(), 1) << "before CreateParameters";
    mb.Start();
    // Parameters are created for the largest layout whatever the current band count: six bands,
    // and five limits because a limit lies between two neighbours. Identifiers count from 0 and
    // names from 1, so BandGains[5] is "Band gain 6".
    ASSERT_EQ(mb.BandGains.size(), 6u);
    ASSERT_EQ(mb.Positions.size(), 5u);
    EXPECT_EQ(mb.GetBandCount(), 3);
    EXPECT_EQ(mb.BandGains[0]->GetIdentifier(), YString("Gain0"));
    EXPECT_EQ(mb.BandGains[5]->GetName(), YString("Band gain 6"));
    EXPECT_EQ(mb.Positions[4]->GetIdentifier(), YString("Limit4"));
    EXPECT_EQ(mb.Positions[4]->GetName(), YString("Band limit 5"));
    EXPECT_NEAR(mb.Positions[0]->GetValue().GetValue(), std::log10(200.0), 1e-12);
    EXPECT_NEAR(mb.Positions[1]->GetValue().GetValue(), std::log10(2000.0), 1e-12);
    // Three bands need only the first two limits, 200 and 2000 Hz. The third is not in use yet and
    // holds 440 Hz.
    EXPECT_NEAR(mb.Positions[2]->GetValue().GetValue(), std::log10(440.0), 1e-12);
    EXPECT_EQ(mb.GetAnalyzer().Settings.Source, 2) << "no side chain";
    EXPECT_FLOAT_EQ(mb.GetAnalyzer().Settings.Alpha, 0.3f);
    EXPECT_TRUE(mb.GetAnalyzer().Options & YAnalyzer::SecondDbAxis);
    EXPECT_FALSE(mb.GetAnalyzer().Options & YAnalyzer::FirstDbAxis);
    // With two bands the single split goes to 1 kHz, since log10(1000) = 3.
    mb.SetDefaultBands(2);
    EXPECT_NEAR(mb.Positions[0]->GetValue().GetValue(), 3.0, 1e-12);
    EXPECT_EQ(mb.GetBandCount(), 2);
}

// Unity bands, one of them latent: the output is the crossover's own band sum delayed by
// exactly the latency the plug-in reports.
TEST(YAudioPluginMB, LatentBandIsAlignedWithTheReportedLatency)
{
    for (int32_t slope : {0, 2, 3, 5})
    {
        TestMB mb;
        mb.Band(1).Latency = 64;
        mb.Start();
        mb.SetType(Types::Analog, slope);
        ASSERT_EQ(mb.GetLatency(), 64);

        // The reference gets the same three bands, splits, rate and slope, but no latency. Its one
        // state object lives across the loop, so the filters carry on from block to block as they
        // do in the plug-in.
        YCrossoverNetwork reference;
        const double f[2] = {200.0, 2000.0};
        reference.Design(3, f, Rate, slope);
        YCrossoverState state;
        state.Reserve(Block);
        const std::vector<float> x = Noise(8 * Block);
        std::vector<float> expected(x.size(), 0.0f), band(Block);
        for (size_t start = 0; start < x.size(); start += Block)
            for (int32_t k = 0; k < 3; ++k)
            {
                reference.ProcessBand(state, k, x.data() + start, band.data(), Block);
                for (int32_t i = 0; i < Block; ++i)
                    expected[start + size_t(i)] += band[size_t(i)];
            }
        const auto y = RunBlocks(mb, {x, x});
        double worst = 0;
        // Output sample 64 must match reference sample 0. If bands 0 and 2 were not delayed by 64
        // to meet band 1, the sum would differ from the reference.
        for (size_t i = 64; i < x.size(); ++i)
            worst = std::max(worst, double(std::abs(y[0][i] - expected[i - 64])));
        EXPECT_LT(worst, 2e-5) << "slope " << slope;
        // Both channels get the same input, and the second one shows that nothing at all comes out
        // before the reported latency.
        for (size_t i = 0; i < 64; ++i)
            EXPECT_EQ(y[1][i], 0.0f);
    }
}

// Factors of the output over the input for the Parallel type (each band module x 2).
TEST(YAudioPluginMB, MuteBypassAndDryWetInTheSum)
{
    struct Case
    {
        const char* name;
        int32_t mutes, bypasses;
        double dryWet;
        bool forceDry;
        double factor;
    };
    // Parallel gives each of the three bands the whole input, so gain 2 makes 3 * 2 = 6. A muted
    // band drops out (4), a bypassed one passes its input at 1 (1 + 2 + 2 = 5), and mute wins over
    // bypass. The dry sum is 3, so half wet is 0.5 * 6 + 0.5 * 3 = 4.5, and DryWet0 leaves 3
    // although the amount is 1.
    const Case cases[] = {
        {"all bands", 0, 0, 1.0, false, 6.0},         {"one muted", 1, 0, 1.0, false, 4.0},
        {"one bypassed", 0, 1, 1.0, false, 5.0},      {"muted and bypassed", 1, 1, 1.0, false, 4.0},
        {"half wet", 0, 0, 0.5, false, 4.5},          {"DryWet0", 0, 0, 1.0, true, 3.0},
    };
    for (const Case& c : cases)
    {
        TestMB mb;
        for (int32_t k = 0; k < 6; ++k)
            mb.Band(k).Gain = 2.0f;
        mb.Start();
        mb.SetType(Types::Parallel);
        mb.BandMutes[0]->SetNormalized(c.mutes);
        mb.BandBypasses[0]->SetNormalized(c.bypasses);
        mb.DryWet.GetValue().SetValue(c.dryWet);
        mb.DryWet.GetProcessingRef().Set(c.dryWet);
        mb.DryWet0 = c.forceDry;
        const std::vector<float> x = Noise(4 * Block);
        const auto y = RunBlocks(mb, {x, x});
        // The comparison starts two blocks in, so a fade at the start cannot disturb it, and then
        // takes every 37th sample.
        for (size_t i = 2 * Block; i < x.size(); i += 37)
            EXPECT_NEAR(y[0][i], c.factor * x[i], 1e-5) << c.name;
    }
}

TEST(YAudioPluginMB, SingleBandMutedGivesSilenceAndBypassedGivesGainedInput)
{
    TestMB mb;
    mb.Band(0).Gain = 3.0f;
    mb.Start();
    mb.SetBandCount(1);
    const std::vector<float> x = Noise(2 * Block);
    mb.BandMutes[0]->SetNormalized(1);
    auto y = RunBlocks(mb, {x, x});
    // Read in the second block, which leaves the first one for the switch to take effect.
    EXPECT_EQ(y[0][Block + 10], 0.0f);
    mb.BandMutes[0]->SetNormalized(0);
    mb.BandBypasses[0]->SetNormalized(1);
    y = RunBlocks(mb, {x, x});
    // Bypass skips the band's gain of 3. The input gain is at its default, so the output equals
    // the input.
    EXPECT_NEAR(y[0][Block + 10], x[Block + 10], 1e-6);
    mb.BandBypasses[0]->SetNormalized(0);
    y = RunBlocks(mb, {x, x});
    EXPECT_NEAR(y[0][Block + 10], 3 * x[Block + 10], 1e-6);
}

TEST(YAudioPluginMB, OutputGainRampsLinearlyInAmplitude)
{
    TestMB mb;
    mb.Start();
    mb.SetBandCount(1);
    // With a constant input of 1, each output sample shows the gain at that moment.
    const std::vector<float> ones(Block, 1.0f);
    // This run makes the default gain the last one used, so the next change ramps from there.
    RunBlocks(mb, {ones, ones});
    mb.OutputGain.GetValue().SetValue(20.0);
    mb.OutputGain.GetProcessingRef().Set(20.0);
    const auto y = RunBlocks(mb, {ones, ones});
    EXPECT_NEAR(y[0][0], 1.0, 1e-5);
    // 20 dB is a factor of 10. Half-way from 1 to 10 is 5.5 when the ramp is linear in amplitude;
    // a ramp linear in decibels would give about 3.16 here.
    EXPECT_NEAR(y[0][Block / 2], 1.0 + 9.0 * 0.5, 1e-4);
    const auto z = RunBlocks(mb, {ones, ones});
    EXPECT_NEAR(z[0][5], 10.0, 1e-4);
}

// Latency as the compensation counts it: bypassed bands count 0, Serial sums.
TEST(YAudioPluginMB, ReportedLatencyFollowsTheCompensation)
{
    struct Case
    {
        int32_t type;
        int32_t bypassed; // band index, -1 none
        int32_t latency;
    };
    // Band 0 has 64 samples, band 1 none and band 2 has 32. Serial adds them to 96, while the
    // side-by-side types take the largest, 64. Bypassing band 0 leaves 32 either way; bypassing
    // band 2 leaves the maximum of 64 unchanged.
    const Case cases[] = {{Types::Serial, -1, 96}, {Types::Analog, -1, 64}, {Types::Analog, 0, 32},
                          {Types::Serial, 0, 32},  {Types::Parallel, 2, 64}};
    for (const Case& c : cases)
    {
        TestMB mb;
        mb.Band(0).Latency = 64;
        mb.Band(2).Latency = 32;
        mb.Start();
        mb.SetType(c.type);
        if (c.bypassed >= 0)
            mb.BandBypasses[size_t(c.bypassed)]->SetNormalized(1);
        EXPECT_EQ(mb.GetLatency(), c.latency) << c.type << " " << c.bypassed;
    }
}

TEST(YAudioPluginMB, BypassingTheLatestBandShortensTheAlignment)
{
    TestMB mb;
    mb.Band(0).Latency = 64;
    mb.Band(2).Latency = 32;
    mb.Start();
    // PrepareBlock brings the delay lengths up to date without running audio. Each band is delayed
    // by the largest latency less its own: 64 - 0 for band 1 and 64 - 32 for band 2. With band 0
    // bypassed the largest is 32, which gives 32 and 0.
    mb.PrepareBlock(Block);
    EXPECT_EQ(mb.GetAlignmentDelays().Line(1, 0).GetRequestedLength(), 64);
    EXPECT_EQ(mb.GetAlignmentDelays().Line(2, 0).GetRequestedLength(), 32);
    mb.BandBypasses[0]->SetNormalized(1);
    mb.PrepareBlock(Block);
    EXPECT_EQ(mb.GetAlignmentDelays().Line(1, 0).GetRequestedLength(), 32);
    EXPECT_EQ(mb.GetAlignmentDelays().Line(2, 0).GetRequestedLength(), 0);
}

TEST(YAudioPluginMB, WithoutCompensationNoDelaysAreUsed)
{
    TestMB mb(false);
    mb.Band(0).Latency = 64;
    mb.Start();
    mb.PrepareBlock(Block);
    // Without compensation the delays are not even set up, hence a band count of 0 although band 0
    // reports a latency.
    EXPECT_FALSE(mb.GetAlignmentDelays().IsActive());
    EXPECT_EQ(mb.GetAlignmentDelays().GetBandCount(), 0);
}

// What each type builds and its latency (48 kHz unless given).
TEST(YAudioPluginMB, CrossoverSetupByType)
{
    struct Case
    {
        int32_t type, slope, bands;
        double rate;
        int32_t inEffect, latency;
    };
    // The type in effect can differ from the one chosen: AnalogLP at slope 0 runs as Analog, and
    // index 12 runs as Serial. The linear-phase latency is 3072 at both 44.1 and 48 kHz and
    // doubles at 96 kHz. One band has nothing to split, so its latency is 0.
    const Case cases[] = {
        {Types::AnalogLP, 0, 3, 48000, Types::Analog, 0},  {Types::LinearPhase, 3, 3, 48000, 2, 3072},
        {Types::LinearPhase, 3, 3, 44100, 2, 3072},        {Types::LinearPhase, 3, 2, 96000, 2, 6144},
        {Types::Level, 3, 3, 48000, Types::Level, 0},      {Types::Panorama, 3, 3, 48000, Types::Panorama, 0},
        {Types::Parallel, 3, 3, 48000, Types::Parallel, 0}, {12, 3, 3, 48000, Types::Serial, 0},
        {Types::LinearPhase, 3, 1, 48000, 2, 0},           {Types::Spectrum, 3, 2, 48000, Types::Spectrum, 2048},
    };
    for (const Case& c : cases)
    {
        TestMB mb;
        mb.Start(2, c.rate);
        mb.SetDefaultBands(c.bands);
        // The type is set last, so that the crossover is built for the band count and rate already
        // chosen.
        mb.SetType(c.type, c.slope);
        EXPECT_EQ(mb.GetCrossoverTypeInEffect(), c.inEffect) << c.type;
        EXPECT_EQ(mb.GetCrossoverLatency(), c.latency) << c.type << " at " << c.rate;
    }
}

// A split near the top stays below the Nyquist frequency at low rates: the bands stay
// finite.
TEST(YAudioPluginMB, SplitsNearTheTopStayStableAtLowRates)
{
    TestMB mb;
    mb.Start(2, 22050.0);
    mb.SetDefaultBands(2);
    // At 22050 Hz the Nyquist frequency is 11025 Hz, so this split lies above it. LimitFrequency
    // has to bring it below 0.499 * 22050, about 11003 Hz, before the filters are designed.
    SetLog(*mb.Positions[0], 19000.0);
    EXPECT_LT(YCrossoverNetwork::LimitFrequency(19000.0, 22050.0), 0.499 * 22050.0);
    mb.SetType(Types::Analog, 7);
    const std::vector<float> x = Noise(8 * Block);
    const auto y = RunBlocks(mb, {x, x});
    // The bound of 10 also catches a filter that is growing but has not yet overflowed to
    // infinity.
    for (float v : y[0])
        ASSERT_TRUE(std::isfinite(v) && std::abs(v) < 10.0f);
}

TEST(YAudioPluginMB, LevelSplitterCrossesAtMinusSixDecibels)
{
    TestMB mb;
    mb.Start();
    mb.SetDefaultBands(2);
    mb.SetType(Types::Level);
    const YLevelSplitter& splitter = mb.GetLevelSplitter();
    // The default split of 1 kHz is 3 in log10. Normalised it is 1 - 0.4337 = 0.5663, and 20 log10
    // of its square is about -9.88 dB. Both bands must be 6 dB down at that level.
    const double t = 20.0 * std::log10(std::pow(3.0 / 3.0 - 0.4336766652213271, 2.0));
    EXPECT_NEAR(splitter.BandGainDb(0, t), -6.0, 1e-9);
    EXPECT_NEAR(splitter.BandGainDb(1, t), -6.0, 1e-9);
    // log10(20) / 3 equals the constant subtracted above, so a 20 Hz split normalises to 0, whose
    // logarithm has no finite value. The expected result is a floor of -80 dB.
    SetLog(*mb.Positions[0], 20.0);
    mb.SetType(Types::Level);
    EXPECT_NEAR(mb.GetLevelSplitter().GetUpperEdge(0) - 6.0 / (10 * 0.125 + 0.1), -80.0, 1e-9);
}

TEST(YAudioPluginMB, PanoramaSplitHasNoPendingRampAfterSetupAndSumsToTheInput)
{
    TestMB mb;
    mb.Start();
    mb.SetType(Types::Panorama);
    // The weights must already be at their targets after setup; a pending ramp would make the
    // first block fade in from old values.
    EXPECT_FALSE(mb.GetPanoramaSplitter().IsAnyRampPending());
    double a = 0, b = 0;
    for (int32_t k = 0; k < 3; ++k)
    {
        a += mb.GetPanoramaSplitter().GetA(k);
        b += mb.GetPanoramaSplitter().GetB(k);
    }
    // Each set of weights adds up to 1 over the three bands, so the split bands sum to the input
    // again.
    EXPECT_NEAR(a, 1.0, 1e-12);
    EXPECT_NEAR(b, 1.0, 1e-12);
    SetLog(*mb.Positions[0], 20.0);
    mb.SetType(Types::Panorama);
    EXPECT_EQ(mb.GetPanoramaSplitter().GetB(0), 0.0);
}

TEST(YAudioPluginMB, SavesEveryBandAndTheDefaultKeys)
{
    TestMB mb;
    mb.Start();
    YDataNode node;
    Save(mb, node);
    EXPECT_EQ(Text(node, "CrossoverMode"), YString("24dB/oct"));
    EXPECT_EQ(Text(node, "CrossoverType"), YString("Analog"));
    EXPECT_TRUE(Has(node, "DryWetAffectsInputGain"));
    EXPECT_TRUE(Has(node, "Link"));
    // These keys are left out of the state of a plug-in at its defaults. The mode, type, Link and
    // DryWetAffectsInputGain keys above are written even so.
    for (const char* absent : {"DryWetAffectsInputPan", "MBDryWetAffectsInputGain", "FilterSideChain",
                               "CollapsedBandEditor", "CollapsedMultiBandMeters", "DryWet0", "DryWet100",
                               "MasterEnabled", "CrossoverLevelSlope", "InputGain"})
        EXPECT_FALSE(Has(node, absent)) << absent;
    // All six bands are stored although only three are in use, so the settings of an unused band
    // are not lost.
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_TRUE(node.HasSubItem(YString("band") + YString::FromInt(k))) << "band " << k;
    EXPECT_TRUE(node.HasSubItem(YString("CrossoverAnalyzer2")));
}

TEST(YAudioPluginMB, LoadsTypesSlopesAndBandCounts)
{
    struct Case
    {
        const char* key;
        const char* value;
        int32_t type, slope;
    };
    // Each node holds one key, and the other setting stays at its default, Analog or slope 3.
    // "Disabled" is read as Parallel, slope names match whatever their case, and unknown texts
    // such as "nonsense" or "13dB/oct" give the default.
    const Case cases[] = {{"CrossoverType", "Disabled", Types::Parallel, 3},
                          {"CrossoverType", "nonsense", Types::Analog, 3},
                          {"CrossoverMode", "12DB/OCT", Types::Analog, 2},
                          {"CrossoverMode", "13dB/oct", Types::Analog, 3}};
    for (const Case& c : cases)
    {
        TestMB mb;
        mb.Start();
        YDataNode node;
        node.SetAttribute(YHashedString(c.key), YVariant(YString(c.value)));
        Load(mb, node);
        EXPECT_EQ(mb.CrossoverType.GetValue().GetIndex(), c.type) << c.value;
        EXPECT_EQ(mb.CrossoverSlope.GetValue().GetIndex(), c.slope) << c.value;
    }
    // Older states describe the crossover by switches. The two linear-phase ones together mean
    // Hybrid. CrossoverDisabled is added to the same node and wins over both.
    TestMB legacy;
    legacy.Start();
    YDataNode node;
    node.SetAttribute(YHashedString("LinearPhaseCrossover"), YVariant(true));
    node.SetAttribute(YHashedString("LinearPhaseCrossoverFixedQ"), YVariant(true));
    Load(legacy, node);
    EXPECT_EQ(legacy.CrossoverType.GetValue().GetIndex(), Types::Hybrid);
    node.SetAttribute(YHashedString("CrossoverDisabled"), YVariant(true));
    Load(legacy, node);
    EXPECT_EQ(legacy.CrossoverType.GetValue().GetIndex(), Types::Parallel);

    YDataNode disabled;
    disabled.SetAttribute(YHashedString("CrossoverType"), YVariant(YString("Disabled")));
    Load(legacy, disabled);
    // Loading also rewrites the old text in the node itself, so the node passed in is not left
    // unchanged.
    EXPECT_EQ(Text(disabled, "CrossoverType"), YString("Parallel"));

    // The stored count is limited to 1 to 6: 0 and -3 give 1, 4 stays, and 9 gives 6.
    for (auto [stored, expected] : {std::pair{0, 1}, std::pair{-3, 1}, std::pair{4, 4}, std::pair{9, 6}})
    {
        YDataNode counts;
        counts.SetAttribute(YHashedString("BandCount"), YVariant(stored));
        // The band0 item marks the node as a multiband state. Without it the count is ignored and
        // one band results, as PlainModuleStateLoadsIntoOneBand shows.
        counts.GetOrAddSubItem(YString("band0"));
        Load(legacy, counts);
        EXPECT_EQ(legacy.GetBandCount(), expected) << stored;
    }
}

TEST(YAudioPluginMB, SavingWithOneBandWritesNoBandCount)
{
    TestMB mb;
    mb.Start();
    mb.SetBandCount(1);
    YDataNode node;
    Save(mb, node);
    // One band has no split to store, so neither the count nor the first limit is written.
    EXPECT_FALSE(Has(node, "BandCount"));
    EXPECT_FALSE(Has(node, "Limit0"));
}

TEST(YAudioPluginMB, BandSettingsSurviveAReloadWhateverTheBandCount)
{
    TestMB mb;
    mb.Start();
    mb.SetBandCount(4);
    // Band 3 lies beyond the three bands a new plug-in starts with, so both the count and the gain
    // have to come from the node.
    mb.BandGains[3]->GetValue().SetValue(5.0);
    YDataNode node;
    Save(mb, node);
    TestMB other;
    other.Start();
    Load(other, node);
    EXPECT_EQ(other.GetBandCount(), 4);
    EXPECT_NEAR(other.BandGains[3]->GetValue().GetValue(), 5.0, 1e-12);
}

// Counted on the audio thread alone: the designer thread makes the FIR and spectral
// designs beside it (RequestsAndTakeOversAllocateNothingOnTheAudioThread follows those).
TEST(YAudioPluginMB, BlocksAllocateNothing)
{
    for (int32_t type : {int32_t(Types::Analog), int32_t(Types::Level), int32_t(Types::LinearPhase),
                         int32_t(Types::Panorama), int32_t(Types::Serial), int32_t(Types::Spectrum)})
    {
        TestMB mb;
        mb.Band(1).Latency = 100;
        mb.Start();
        mb.SetType(type);
        mb.DryWet.GetProcessingRef().Set(0.7);
        // No editor is attached, so this is needed for the analyser to be fed, and its work
        // counted, in these blocks.
        mb.GetAnalyzer().Settings.EnableWhenHidden = true;
        const std::vector<float> x = Noise(Block);
        TestAudio in(1, 2, 2, Block), out(1, 2, 2, Block);
        std::copy(x.begin(), x.end(), in.Channel(0).begin());
        std::copy(x.begin(), x.end(), in.Channel(1).begin());
        // Three blocks run first, so that one-time reservations are over before counting starts.
        for (int32_t b = 0; b < 3; ++b)
            mb.ProcessBlock(in.Get(), out.Get(), Block, YTransportInfo());
        const int64_t before = CountedAllocatorCallsOfThisThread();
        for (int32_t b = 0; b < 4; ++b)
        {
            // A moved split is designed again inside the block, or asked of the designer.
            mb.Positions[0]->GetProcessingRef().Set(std::log10(210.0 + b));
            mb.Positions[0]->NotifyChanged(mb.Positions[0]->GetNormalized());
            mb.ProcessBlock(in.Get(), out.Get(), Block, YTransportInfo());
        }
        EXPECT_EQ(CountedAllocatorCallsOfThisThread(), before) << "type " << type;
    }
}

// The audio thread's rebuilds run inside the block's shared hold: a second reader holding
// the lock does not stop the block.
TEST(YAudioPluginMB, AudioThreadRebuildsNeverUpgradeTheLock)
{
    TestMB mb;
    // Called before Start, so that the plug-in runs with locks that several readers can share.
    mb.UseReadWriteLocks();
    mb.Start();
    mb.SetType(Types::Level);
    std::promise<void> holding, done;
    std::thread reader([&] {
        YScopedLock shared(mb.GetProcessingLock(), true, false);
        // The block must not start before the reader really holds the lock, or the test could pass
        // without any contention.
        holding.set_value();
        done.get_future().wait();
    });
    holding.get_future().wait();
    auto block = std::async(std::launch::async, [&] {
        TestAudio in(1, 2, 2, Block), out(1, 2, 2, Block);
        std::fill(in.Channel(0).begin(), in.Channel(0).end(), 0.25f);
        mb.Positions[0]->NotifyChanged(0.3);
        mb.ProcessBlock(in.Get(), out.Get(), Block, YTransportInfo());
        mb.ProcessBlock(in.Get(), out.Get(), Block, YTransportInfo());
    });
    // The wait has a limit, so a block stuck behind the reader makes the test fail instead of
    // hang. The reader is released before the result is checked, which lets a stuck block finish;
    // it refers to mb and must end before mb does.
    const bool finished = block.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    done.set_value();
    reader.join();
    EXPECT_TRUE(finished);
    block.wait();
}

TEST(YAudioPluginMB, PlainModuleStateLoadsIntoOneBand)
{
    TestMB mb;
    mb.Start();
    YDataNode node;
    // The count of 4 comes without a band0 item, so the node is taken for the state of a plain
    // module.
    node.SetAttribute(YHashedString("BandCount"), YVariant(4));
    Load(mb, node);
    EXPECT_EQ(mb.GetBandCount(), 1);
    EXPECT_EQ(mb.CrossoverType.GetValue().GetIndex(), Types::Analog);
}

TEST(YAudioPluginMB, TailAddsTheCrossoverTerm)
{
    struct Case
    {
        int32_t type, bands, tail0, tail1, expected;
    };
    // The crossover's term is added to the longest band tail: 100 + 4096 for Analog, and 100 plus
    // twice the latency for LinearPhase. Serial adds the band tails, 100 + 50, and has no
    // crossover term, nor has a single band. A tail of -1 in one band makes the whole result -1.
    const Case cases[] = {{Types::Analog, 2, 100, 50, 4196},
                          {Types::LinearPhase, 2, 100, 50, 100 + 2 * 3072},
                          {Types::Serial, 2, 100, 50, 150},
                          {Types::Analog, 1, 100, 50, 100},
                          {Types::Analog, 2, -1, 50, -1}};
    for (const Case& c : cases)
    {
        TestMB mb;
        mb.Band(0).Tail = c.tail0;
        mb.Band(1).Tail = c.tail1;
        mb.Start();
        mb.SetDefaultBands(c.bands);
        mb.SetType(c.type);
        EXPECT_EQ(mb.GetTailLength(48000), c.expected) << c.type << " " << c.bands;
    }
}

// Serial: each band runs on the previous band's output; only band 0 takes the input
// gain, mute has no effect and a bypassed band passes its split input on.
TEST(YAudioPluginMB, SerialChainsTheBands)
{
    struct Case
    {
        const char* name;
        bool mute1, bypass1;
        double factor;
    };
    // The input gain of 2 counts once: 2 * 3 * 4 * 2 = 48. If each band applied it, the factor
    // would be 192. Bypassing band 1 takes out its 3 and leaves 16.
    const Case cases[] = {{"chain", false, false, 2 * 3 * 4 * 2.0},
                          {"mute ignored", true, false, 2 * 3 * 4 * 2.0},
                          {"bypassed band", false, true, 2 * 4 * 2.0}};
    for (const Case& c : cases)
    {
        TestMB mb;
        mb.Band(0).Gain = 2;
        mb.Band(1).Gain = 3;
        mb.Band(2).Gain = 4;
        mb.Start();
        mb.SetType(Types::Serial);
        mb.InputGain.GetValue().SetValue(20 * std::log10(2.0));
        mb.InputGain.GetProcessingRef().Set(20 * std::log10(2.0));
        // Setting the last value as well means there is no ramp from the old gain at the start.
        mb.InputGain.SetLast(20 * std::log10(2.0));
        mb.BandMutes[1]->SetNormalized(c.mute1);
        mb.BandBypasses[1]->SetNormalized(c.bypass1);
        const std::vector<float> x = Noise(2 * Block);
        const auto y = RunBlocks(mb, {x, x});
        for (size_t i = Block; i < x.size(); i += 41)
            EXPECT_NEAR(y[0][i], c.factor * x[i], 1e-4) << c.name;
    }
}

// Mid/Side with four channels: the first pair splits by mid and side, the others are
// shared evenly; the bands still add up to the input.
TEST(YAudioPluginMB, MidSideSumsToTheInputWithMoreChannels)
{
    TestMB mb;
    mb.Start(4);
    mb.SetType(Types::MidSide);
    std::vector<std::vector<float>> x;
    // Each channel gets its own seed, so samples that end up in the wrong channel cannot go
    // unnoticed.
    for (uint32_t c = 0; c < 4; ++c)
        x.push_back(Noise(3 * Block, 11 + c));
    const auto y = RunBlocks(mb, x);
    for (int32_t c = 0; c < 4; ++c)
        for (size_t i = Block; i < x[0].size(); i += 29)
            EXPECT_NEAR(y[size_t(c)][i], x[size_t(c)][i], 1e-5) << "channel " << c;
}

// Band panorama on stereo only: a band panned hard right moves its left into its right.
TEST(YAudioPluginMB, BandPanoramaActsOnStereoOnly)
{
    for (int32_t channels : {1, 2})
    {
        TestMB mb;
        mb.Start(channels);
        mb.SetBandCount(1);
        mb.BandPans[0]->GetProcessingRef().Set(1.0);
        // The last value equals the new one, so the pan is fully in place at sample 7 of the first
        // block.
        mb.BandPans[0]->SetLast(1.0);
        std::vector<std::vector<float>> x(size_t(channels), std::vector<float>(Block, 0.5f));
        const auto y = RunBlocks(mb, x);
        if (channels == 1)
            EXPECT_NEAR(y[0][7], 0.5, 1e-6);
        else
        {
            // Hard right, the left 0.5 is added to the right 0.5: 0 and 1.0 come out. Mono stays
            // at 0.5.
            EXPECT_NEAR(y[0][7], 0.0, 1e-6);
            EXPECT_NEAR(y[1][7], 1.0, 1e-6);
        }
    }
}

// DryWet0 with latent bands: only the dry band signals, each delayed by its own latency
// after the alignment, so all come out at the reported latency.
TEST(YAudioPluginMB, DryBandSignalsAreAlignedToo)
{
    TestMB mb;
    mb.Band(0).Latency = 40;
    // The gain of 5 must not be heard, because with DryWet0 the band's dry signal is used instead
    // of its output.
    mb.Band(0).Gain = 5;
    mb.Start();
    mb.SetType(Types::Analog, 0);
    mb.DryWet0 = true;
    std::vector<float> x(4 * Block, 0.0f);
    x[Block] = 1.0f;
    const auto y = RunBlocks(mb, {x, x});
    // Bands 1 and 2 are delayed by 40 to match band 0. Band 0's dry signal skips the module and
    // its latency, so it needs the same 40 added; otherwise part of the impulse would come out
    // early, at sample Block.
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(y[0][i], i == Block + 40 ? 1.0 : 0.0, 1e-6) << i;
}

// More output than input buses: a bypassed band adds its split signal to the input's
// buses only, and buses no band module writes stay silent.
TEST(YAudioPluginMB, BypassedBandAddsOnlyToTheInputBuses)
{
    TestMB mb;
    // The bus layout is set before Start, so that the plug-in is set up for two output buses and
    // one input bus.
    mb.SetBusLayout(1, 2);
    mb.Start();
    mb.SetType(Types::Analog, 0);
    mb.BandBypasses[1]->SetNormalized(1);
    const std::vector<float> x = Noise(2 * Block);
    TestAudio in(1, 2, 2, Block), out(2, 2, 2, Block);
    for (int32_t start = 0; start < 2 * Block; start += Block)
    {
        std::copy(x.begin() + start, x.begin() + start + Block, in.Channel(0).begin());
        std::copy(x.begin() + start, x.begin() + start + Block, in.Channel(1).begin());
        mb.ProcessBlock(in.Get(), out.Get(), Block, YTransportInfo());
        for (int32_t i = 0; i < Block; i += 13)
        {
            EXPECT_NEAR(out.Channel(0)[size_t(i)], x[size_t(start + i)], 1e-5);
            // Channel 2 belongs to the second output bus, which has no matching input. It must be
            // exactly silent, not merely quiet.
            EXPECT_EQ(out.Channel(2)[size_t(i)], 0.0f);
        }
    }
}

TEST(YAudioPluginMB, PositionsShowTheTypesValues)
{
    TestMB mb;
    mb.Start();
    mb.SetType(Types::Panorama);
    EXPECT_NE(mb.Positions[0]->GetDisplayDelegate(), nullptr);
    const YString pan = mb.Positions[0]->GetValueText();
    mb.SetType(Types::Analog);
    // Going back to Analog has to remove the delegate that Panorama set, or the limit would keep
    // showing panorama text for a frequency.
    EXPECT_EQ(mb.Positions[0]->GetDisplayDelegate(), nullptr);
    EXPECT_FALSE(mb.Positions[0]->GetValueText() == pan);
}

// Level type, two bands, a constant control level: each band gets one gain for the
// block; at the split level both are at -6 dB.
TEST(YAudioPluginMB, LevelTypeWeighsTheBandsByTheControlLevel)
{
    const double x = 3.0 / 3.0 - 0.4336766652213271; // the split at 1 kHz, normalised
    const double split = 20.0 * std::log10(x * x);
    const double a = 10.0 * 0.125 + 0.1; // slope 0.5
    struct Case
    {
        double value, factor;
    };
    // At the split both bands are at -6 dB, and 2 * 0.501 gives about 1.002. A control value of 1
    // is 0 dB, above the split at -9.88 dB: the upper band plays in full, the lower one at 1.35 *
    // -9.88 - 6, about -19.3 dB or 0.108, so the factor is about 1.108.
    const Case cases[] = {{x, 2.0 * std::pow(10.0, -6.0 / 20.0)},
                          {1.0, 1.0 + std::pow(10.0, a * (split - 6.0 / a - 0.0) / 20.0)}};
    for (const Case& c : cases)
    {
        TestMB mb;
        mb.Start();
        mb.SetDefaultBands(2);
        mb.SetType(Types::Level);
        mb.CrossoverLevelValue.GetProcessingRef().Set(c.value);
        mb.CrossoverLevelValue.SetLast(c.value);
        const std::vector<float> in = Noise(2 * Block);
        const auto y = RunBlocks(mb, {in, in});
        for (size_t i = Block; i < in.size(); i += 31)
            EXPECT_NEAR(y[0][i], c.factor * in[i], 1e-4) << c.value;
    }
}

// A split moved by automation is designed again at the next block, on the audio thread:
// a 300 Hz sine in the upper band of an Analog split rises as the split moves below it.
TEST(YAudioPluginMB, MovedSplitTakesEffectAtTheNextBlock)
{
    TestMB mb;
    mb.Start();
    mb.SetDefaultBands(2);
    mb.SetType(Types::Analog, 0);
    // The lower band is muted, so the output is the upper band alone.
    mb.BandMutes[0]->SetNormalized(1);
    std::vector<float> sine(4 * Block);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = float(0.5 * std::sin(2.0 * 3.141592653589793 * 300.0 * double(i) / Rate));
    // Only the last block is measured, after the filter has settled on the new input or split.
    auto rms = [](const std::vector<float>& y) {
        double sum = 0;
        for (size_t i = y.size() - Block; i < y.size(); ++i)
            sum += double(y[i]) * y[i];
        return std::sqrt(sum / Block);
    };
    const double before = rms(RunBlocks(mb, {sine, sine})[0]);
    YCrossoverFrequencyParameter& split = *mb.Positions[0];
    // The value 2.0 is log10 of 100 Hz. The notification only marks the crossover as dirty; the
    // design is made in the next block, which clears the mark.
    split.NotifyChanged(split.GetValue().ValueToNormalized(2.0));
    EXPECT_TRUE(mb.IsCrossoverDirty());
    const double after = rms(RunBlocks(mb, {sine, sine})[0]);
    EXPECT_FALSE(mb.IsCrossoverDirty());
    // Slope 0 acts as a first-order high-pass with amplitude f / hypot(f, split). At 300 Hz that
    // is 0.287 for a 1 kHz split and 0.949 for 100 Hz, so the RMS rises from about 0.10 to 0.34.
    EXPECT_NEAR(before, 0.5 / std::sqrt(2.0) * 300.0 / std::hypot(300.0, 1000.0), 0.03);
    EXPECT_NEAR(after, 0.5 / std::sqrt(2.0) * 300.0 / std::hypot(300.0, 100.0), 0.03);
}

// The linear-phase bands share one delay: with unity bands an impulse comes out once, at
// the reported latency.
TEST(YAudioPluginMB, LinearPhaseBandsSumToTheDelayedInput)
{
    TestMB mb;
    mb.Start();
    mb.SetType(Types::LinearPhase);
    const int32_t latency = mb.GetLatency();
    ASSERT_EQ(latency, 3072);
    std::vector<float> x(size_t(12 * Block), 0.0f);
    x[100] = 1.0f;
    const auto y = RunBlocks(mb, {x, x});
    EXPECT_NEAR(y[0][size_t(100 + latency)], 1.0, 0.02);
    double elsewhere = 0;
    // Nothing else may stand out: a band with a different delay would leave a second peak away
    // from the expected position.
    for (size_t i = 0; i < y[0].size(); ++i)
        if (i != size_t(100 + latency))
            elsewhere = std::max(elsewhere, double(std::abs(y[0][i])));
    EXPECT_LT(elsewhere, 0.02);
}

// The block limit is the smaller of the own one and the block size each band in use was
// set up for (bands above the band count do not count), and never below 1.
TEST(YAudioPluginMB, BlockLimitFollowsTheBandsInUse)
{
    struct Case
    {
        int32_t band;
        int32_t bandSize;
        int32_t expected;
    };
    // Band 1 at 100 lowers the limit, while band 2 at 4096 leaves the plug-in's own Block in
    // force. Band 4 is not among the three in use and does not count. A size of 0 is raised to 1,
    // so a block can still be cut into slices.
    const Case cases[] = {{1, 100, 100}, {2, 4096, Block}, {4, 100, Block}, {0, 0, 1}};
    for (const Case& c : cases)
    {
        TestMB mb;
        mb.Start();
        ASSERT_EQ(mb.GetBandCount(), 3);
        ASSERT_EQ(mb.GetInternalMaxBlockSize(), Block);
        mb.Band(c.band).SetHostMaxBlockSize(c.bandSize);
        mb.UpdateMaxBlockSize();
        EXPECT_EQ(mb.GetInternalMaxBlockSize(), c.expected) << "band " << c.band << " size " << c.bandSize;
        mb.PrepareBlock(Block);
        EXPECT_LE(mb.GetSliceLimit(), c.expected);
    }
}

// A larger host block reaches the bands first, so their earlier, smaller size does not
// limit the plug-in.
TEST(YAudioPluginMB, LargerHostBlockIsNotLimitedByTheBandsEarlierSize)
{
    TestMB mb;
    mb.Start();
    // The bands still have their size from Start at this point. Setup must pass 2048 on to them
    // before the limit is worked out, or the old size would win.
    mb.SetHostMaxBlockSize(2048);
    mb.Setup();
    EXPECT_EQ(mb.Band(0).GetHostMaxBlockSize(), 2048);
    EXPECT_EQ(mb.GetInternalMaxBlockSize(), 2048);
}

// The gain curves after dry/wet: g * m + (1 - m), m from the switches before the amount;
// only the channels and samples asked for, and nothing without dry/wet.
TEST(YAudioPluginMB, GainCurvesFollowTheDryWetMix)
{
    struct Case
    {
        bool dryWetOption;
        bool wet0;
        bool wet100;
        double amount;
        float expected; // of a gain 0.5
    };
    // With m = 0.25 a gain of 0.5 becomes 0.5 * 0.25 + 0.75 = 0.875. DryWet0 makes m 0 and the
    // gain 1; with both switches on, DryWet100 wins and the gain stays 0.5. Without the dry/wet
    // option the curve is left as it is.
    const Case cases[] = {{true, false, false, 0.25, 0.875f},
                          {true, true, false, 0.25, 1.0f},
                          {true, true, true, 0.25, 0.5f},
                          {true, false, false, 1.0, 0.5f},
                          {false, false, false, 0.25, 0.5f}};
    for (const Case& c : cases)
    {
        TestMB mb;
        mb.Start();
        mb.SetOptionA(YAudioPluginMB::HasDryWet, c.dryWetOption);
        mb.DryWet0 = c.wet0;
        mb.DryWet100 = c.wet100;
        mb.DryWet.GetValue().SetValue(c.amount);
        mb.DryWet.GetProcessingRef().Set(c.amount);
        mb.PrepareGainBuffers(3, 8);
        for (int32_t ch = 0; ch < 3; ++ch)
            std::fill(mb.GetGainBuffer(ch), mb.GetGainBuffer(ch) + 8, 0.5f);
        // Fewer channels and samples are asked for than the 3 by 8 prepared, so writes beyond the
        // request can be seen below.
        mb.MixGainBuffers(2, 6);
        EXPECT_FLOAT_EQ(mb.GetGainBuffer(0)[0], c.expected) << c.amount << c.wet0 << c.wet100;
        EXPECT_FLOAT_EQ(mb.GetGainBuffer(1)[5], c.expected);
        EXPECT_FLOAT_EQ(mb.GetGainBuffer(1)[6], 0.5f) << "beyond the samples asked for";
        EXPECT_FLOAT_EQ(mb.GetGainBuffer(2)[0], 0.5f) << "beyond the channels asked for";
        mb.MixGainBuffers(8, 100); // more than exist: limited to the buffers
    }
    TestMB none;
    none.Start();
    none.MixGainBuffers(2, 512); // no gain curves: nothing to do
}

namespace
{
YAudioPlugin* MakeTestMB(const YPluginIdentity&)
{
    return new TestMB();
}

// A module host whose "MB" modules are test multiband plug-ins.
class MBHost : public TestHost
{
public:
    MBHost()
    {
        // The name registered here is the one the tests pass to Add, which then gets its module
        // from MakeTestMB.
        AddModuleType(YString::Literal("MB"), YString(), YString(), YString::Literal("Test"), &MakeTestMB, 1, 1, false);
    }
};
} // namespace

// A multiband module hands its mixed gain curves to the host that holds it: the smallest
// gain of the channels asked for shows on the slot's gain-reduction meter.
TEST(YAudioPluginMB, MixedGainCurvesReachTheHostsSlotMeter)
{
    // The meter shows the mixed gain: half wet turns 0.5 into 0.75, about -2.5 dB, and fully dry
    // gives a gain of 1, which is 0 dB whatever the curve holds.
    const struct
    {
        double wet;
        float lowest;    // in the first two channels
        double expected; // dB on the meter: 20 log10 of the mixed lowest gain
    } cases[] = {{1.0, 0.5f, 20.0 * std::log10(0.5)},
                 {0.5, 0.5f, 20.0 * std::log10(0.75)},
                 {1.0, 0.01f, -40.0}, // limited to the meter's range
                 {0.0, 0.5f, 0.0}};
    for (const auto& c : cases)
    {
        MBHost host;
        YModuleSlot& slot = host.Add("MB", 0, 0);
        // The cast holds because this host's "MB" modules come from MakeTestMB, which creates a
        // TestMB.
        auto& mb = static_cast<TestMB&>(*slot.GetModule());
        ASSERT_EQ(mb.GetParent(), &host);
        mb.SetOptionA(YAudioPluginMB::HasDryWet, true);
        mb.DryWet.GetProcessingRef().Set(c.wet);
        mb.PrepareGainBuffers(3, 64);
        std::fill(mb.GetGainBuffer(1), mb.GetGainBuffer(1) + 64, 0.9f);
        // A single low sample among 64 sets the reading, since the meter takes the smallest gain
        // and not an average.
        mb.GetGainBuffer(1)[10] = c.lowest;
        // If this third channel were counted, its 0.001 would pull the meter below the expected
        // value in the wet cases.
        std::fill(mb.GetGainBuffer(2), mb.GetGainBuffer(2) + 64, 0.001f); // not asked for
        mb.MixGainBuffers(2, 64);
        EXPECT_NEAR(slot.GetGainReductionMeter().GetValue().GetValue(), c.expected, 1e-4) << c.wet << " " << c.lowest;
    }
}

// Curves without samples, or no channel asked for, leave the slot meter alone.
TEST(YAudioPluginMB, NothingToHandOnLeavesTheSlotMeter)
{
    MBHost host;
    YModuleSlot& slot = host.Add("MB", 0, 0);
    auto& mb = static_cast<TestMB&>(*slot.GetModule());
    mb.SetOptionA(YAudioPluginMB::HasDryWet, true);
    mb.DryWet.GetProcessingRef().Set(1.0);
    mb.PrepareGainBuffers(2, 0);
    mb.MixGainBuffers(2, 64); // curves without samples
    EXPECT_EQ(slot.GetGainReductionMeter().GetValue().GetValue(), 0.0);
    mb.PrepareGainBuffers(2, 64);
    // The curve now holds a real reduction, so the meter staying at 0 is due to the channel count
    // of 0 alone.
    std::fill(mb.GetGainBuffer(0), mb.GetGainBuffer(0) + 64, 0.5f);
    mb.MixGainBuffers(0, 64); // no channel asked for
    EXPECT_EQ(slot.GetGainReductionMeter().GetValue().GetValue(), 0.0);
}
