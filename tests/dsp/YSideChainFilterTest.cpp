/*
 * Runs a side-chain filter over generated sines and checks its output, its activity flags, its
 * stored form and its allocations. Settings live in the filter object, while the memory of a
 * running signal lives in a ChannelState or Channel that the caller passes to Process, so one
 * filter can serve several independent signals. Tests that process audio call Setup with the
 * sample rate first. Storing needs no Setup: one Store method both writes and reads a data node,
 * and the context passed in decides the direction.
 */
#include "dsp/YSideChainFilter.h"

#include "data/YStoreContext.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double Pi = std::numbers::pi;

// The context gets the node's address, so the caller has to keep the node alive for as long as the
// context is used.
YStoreContext Saving(YDataNode& node)
{
    return YStoreContext{YStoreContext::Saving, &node};
}

// A mode of 0, without the Saving flag, makes the same Store call read from the node instead of
// writing to it.
YStoreContext Loading(YDataNode& node)
{
    return YStoreContext{0, &node};
}

// The phase comes from the sample index in double precision rather than from a running sum, so
// rounding does not pile up over long signals. Sample 0 is always 0.
std::vector<float> Sine(double hertz, double rate, int32_t n)
{
    std::vector<float> x(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        x[size_t(i)] = float(std::sin(2 * Pi * hertz * i / rate));
    return x;
}

// With default settings the output has to equal the input bit for bit, hence the exact vector
// comparison. Gain and ThreePhase are changed after Setup, and IsActive follows them without
// another Setup.
TEST(YSideChainFilter, DefaultsCopyAndActivity)
{
    YSideChainFilter filter(nullptr);
    filter.Setup(48000);
    EXPECT_FALSE(filter.IsActive());
    YSideChainFilter::ChannelState state;
    const std::vector<float> x = Sine(440, 48000, 300);
    std::vector<float> y(x.size());
    filter.Process(state, x.data(), y.data(), 300, true);
    EXPECT_EQ(x, y);
    filter.Gain = 0.0; // Process gives silence: active
    EXPECT_TRUE(filter.IsActive());
    // Gain goes back to neutral so that ThreePhase alone accounts for the next activity check.
    filter.Gain = 1.0;
    filter.ThreePhase = true;
    EXPECT_TRUE(filter.IsActive());
    // ThreePhase is still on here, so an active filter can nevertheless return its input unchanged
    // when the last argument is false.
    filter.Process(state, x.data(), y.data(), 300, false); // the stage is skipped
    EXPECT_EQ(x, y);
}

TEST(YSideChainFilter, LimitFilters)
{
    // The two last columns are the expected results. Limits of 20.5 and 19999.5 Hz count as fully
    // open, so neither filter runs although the stage is enabled. At a rate of 22050 the 15000 Hz
    // limit lies above half the rate, 11025 Hz, and the low-pass stays off; at 44100 half the rate
    // is 22050 Hz and both run.
    const struct
    {
        bool enabled;
        double minF, maxF, rate;
        bool highPass, lowPass;
    } cases[] = {{true, 20.5, 19999.5, 44100, false, false},
                 {true, 100, 15000, 22050, true, false},
                 {true, 100, 15000, 44100, true, true},
                 {false, 100, 15000, 44100, false, false}};
    for (const auto& c : cases)
    {
        YSideChainFilter filter(nullptr);
        filter.Enabled = c.enabled;
        filter.MinF = c.minF;
        filter.MaxF = c.maxF;
        filter.Resonance = 1.5;
        filter.Setup(c.rate);
        EXPECT_EQ(filter.IsHighPassActive(), c.highPass) << c.minF << " " << c.rate;
        EXPECT_EQ(filter.IsLowPassActive(), c.lowPass) << c.maxF << " " << c.rate;
        if (c.lowPass)
        {
            EXPECT_EQ(filter.GetLowPass().Q, 1.5);
        }
    }
    YSideChainFilter filter(nullptr);
    filter.Setup(8000);
    // A section whose frequency cannot exist at this rate has to become a pass-through, with B0 of
    // 1 and no feedback from F1. Section 2 is checked as well, to show that only sections out of
    // range are neutralised and the rest keep real coefficients.
    const YBiquad& identity = filter.GetPsychoAcousticSection(3); // 6396.5 Hz above 4000 Hz
    EXPECT_EQ(identity.B0, 1.0);
    EXPECT_EQ(identity.F1, 0.0);
    EXPECT_NE(filter.GetPsychoAcousticSection(2).B1, 0.0);
}

// The two all-pass chains are nearly in quadrature over most of the band: the rectified
// sum stays near 0.854 to 0.924 of the amplitude (exactly so for exact quadrature) instead
// of swinging like a rectified sine.
TEST(YSideChainFilter, ThreePhaseRectifier)
{
    YSideChainFilter filter(nullptr);
    filter.ThreePhase = true;
    filter.Setup(44100);
    YSideChainFilter::ChannelState state;
    const int32_t n = 8192;
    const std::vector<float> x = Sine(1000, 44100, n);
    std::vector<float> y(x.size());
    filter.Process(state, x.data(), y.data(), n, true);
    // Only the second half is measured, because the all-pass chains start from zero state and need
    // time to settle. The remaining 4096 samples hold about 93 periods of 44.1 samples, enough to
    // meet the extremes of the ripple.
    const auto [low, high] = std::minmax_element(y.begin() + n / 2, y.end());
    EXPECT_GT(*low, 0.84f);
    EXPECT_LT(*high, 0.93f);

    // Stack buffers up to 1024 samples, pool buffers above: the same results.
    std::vector<float> a(1025), b(1025);
    // Both states start fresh. The first takes 1024 samples and then 1, the second all 1025 at
    // once, so the last sample agrees only if the state carries over between calls.
    YSideChainFilter::ChannelState first, second;
    filter.Process(first, x.data(), a.data(), 1024, true);
    filter.Process(first, x.data() + 1024, a.data() + 1024, 1, true);
    filter.Process(second, x.data(), b.data(), 1025, true);
    EXPECT_EQ(a, b);
}

TEST(YSideChainFilter, StoredKeys)
{
    YSideChainFilter filter(nullptr);
    filter.MinF = 100;
    filter.Gain = 2;
    filter.PsychoAcoustic = true;
    YDataNode saved;
    YStoreContext save = Saving(saved);
    // Passing false leaves the frequency limit and the gain out of the node, although both were
    // changed above; the psychoacoustic switch is written either way.
    filter.Store(save, false);
    EXPECT_FALSE(saved.HasAttribute(YHashedString("SideChainMinF")));
    EXPECT_FALSE(saved.HasAttribute(YHashedString("SideChainGain")));
    EXPECT_TRUE(saved.HasAttribute(YHashedString("DynamicsPsychoAcousticPrefiltering")));
    EXPECT_EQ(saved.FindSubItem(YString("SideChainEq")), nullptr);

    YDataNode full;
    YStoreContext saveAll = Saving(full);
    filter.Store(saveAll, true);
    YSideChainFilter loaded(nullptr);
    YStoreContext load = Loading(full);
    loaded.Store(load, true);
    EXPECT_EQ(loaded.MinF, 100);
    EXPECT_EQ(loaded.Gain, 2);
    EXPECT_TRUE(loaded.PsychoAcoustic);
    // A value different from the 100 loaded before, to show that a load without limits leaves the
    // field alone rather than resetting it.
    loaded.MinF = 55;
    YStoreContext loadNoLimits = Loading(saved);
    loaded.Store(loadNoLimits, false);
    EXPECT_EQ(loaded.MinF, 55);

    // A stored equaliser without "SideChainEqEnabled" is not read.
    YDataNode withEq;
    YDataNode* eq = withEq.AddSubItem(YString("SideChainEq"));
    // Stored as true so that the check below would notice if the equaliser were read after all.
    eq->SetAttribute(YHashedString("AutoListenEnabled"), YVariant(true));
    YStoreContext loadEq = Loading(withEq);
    loaded.Store(loadEq, true);
    EXPECT_FALSE(loaded.GetEqualizer().autoListenEnabled);
}

TEST(YSideChainFilter, EqualizerStore)
{
    YSideChainFilter filter(nullptr);
    YBandEqualizer& eq = filter.GetEqualizer();
    eq.GetBands()[1]->Y = 5;
    // Slope is an index, not a steepness: 2 is stored as 12, 3 as 24 and 4 as 36. The high cut is
    // left at its default, which is why "LP 12" is expected below.
    eq.LowCut->Slope = 4;
    eq.LowCut->Frequency = 2.0;
    auto area = std::make_unique<YFrequencyArea>();
    area->Name = YString("Bass guitar");
    area->Min = 1.5;
    eq.AreasLayer.Areas.push_back(std::move(area));
    filter.EqEnabled = true;
    YDataNode saved;
    YStoreContext save = Saving(saved);
    filter.Store(save, true);
    YDataNode* node = saved.FindSubItem(YString("SideChainEq"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetAttributeText(YHashedString("HighPassType"), YString()).ToUtf8(), "HP 36");
    EXPECT_EQ(node->GetAttributeText(YHashedString("LowPassType"), YString()).ToUtf8(), "LP 12");

    YSideChainFilter loaded(nullptr);
    YStoreContext load = Loading(saved);
    loaded.Store(load, true);
    // A reference to the loaded filter's own equaliser, so the results of the later StoreEqualizer
    // calls show through it too.
    YBandEqualizer& copy = loaded.GetEqualizer();
    EXPECT_EQ(copy.GetBands()[1]->Y, 5);
    EXPECT_EQ(copy.LowCut->Slope, 4);
    EXPECT_DOUBLE_EQ(copy.LowCut->Frequency, 2.0);
    ASSERT_EQ(copy.AreasLayer.Areas.size(), 1u);
    EXPECT_EQ(copy.AreasLayer.Areas[0]->Name.ToUtf8(), "Bass guitar");
    EXPECT_NEAR(copy.AreasLayer.Areas[0]->Min, 1.5, 1e-12);

    // Two points: bands 1 and 2 stored, the rest at the default layout but disabled; a
    // gain of 30 dB comes back as 24; slope names ignore case, unknown ones are "12".
    YDataNode tree;
    YDataNode* graph = tree.AddSubItem(YString("Graph"));
    // Points carry no index and fill the bands in order of appearance: this one goes to
    // GetBands()[0], the next to GetBands()[1]. Each gives just one attribute.
    graph->AddSubItem(YString("point"))->SetAttribute(YHashedString("Y"), YVariant(30.0));
    graph->AddSubItem(YString("point"))->SetAttribute(YHashedString("X"), YVariant(3.5));
    tree.SetAttribute(YHashedString("HighPassType"), YVariant(YString("hp 24")));
    tree.SetAttribute(YHashedString("LowPassType"), YVariant(YString("HP 7")));
    YStoreContext loadTree = Loading(tree);
    loaded.StoreEqualizer(loadTree);
    EXPECT_EQ(copy.GetBands()[0]->Y, 24.0);
    EXPECT_EQ(copy.GetBands()[1]->X, 3.5);
    EXPECT_EQ(copy.LowCut->Slope, 3);
    EXPECT_EQ(copy.HighCut->Slope, 2);
    // Indexes 2 to 5 had no point. They are disabled rather than removed, and the last one still
    // has its high-shelf type.
    for (int32_t i = 2; i < 6; ++i)
        EXPECT_FALSE(copy.GetBands()[size_t(i)]->Enabled);
    EXPECT_EQ(copy.GetBands()[5]->BandType, YEqualizerBand::HighShelf);

    // Unbound displays store no cut-filter keys; an area without colour is opaque black.
    copy.ParameterDisplays[0].Bound = nullptr;
    copy.ParameterDisplays[1].Bound = nullptr;
    YDataNode unbound;
    YStoreContext saveUnbound = Saving(unbound);
    loaded.StoreEqualizer(saveUnbound);
    EXPECT_FALSE(unbound.HasAttribute(YHashedString("HighPassF")));
    EXPECT_FALSE(unbound.HasAttribute(YHashedString("LowPassType")));
    YDataNode areas;
    areas.AddSubItem(YString("Areas"))->AddSubItem(YString("Item"));
    YStoreContext loadAreas = Loading(areas);
    loaded.StoreEqualizer(loadAreas);
    // The first load had brought in "Bass guitar". The count is 1 and not 2, so areas from
    // successive loads do not add up.
    ASSERT_EQ(copy.AreasLayer.Areas.size(), 1u);
    EXPECT_EQ(copy.AreasLayer.Areas[0]->Color, YColor::FromRGBA(0, 0, 0, 255));
    EXPECT_EQ(copy.AreasLayer.Areas[0]->Flags, 1);
}

// With its channel prepared, the equaliser stage updates and runs without allocating.
TEST(YSideChainFilter, EqualizerStageAllocatesNothing)
{
    YSideChainFilter filter(nullptr);
    filter.EqEnabled = true;
    filter.Setup(48000);
    YSideChainFilter::ChannelState state;
    // Has to come before the allocation count is taken, since making the equaliser's state is
    // allowed to allocate.
    filter.PrepareChannel(state);
    YEqualizerBand& band = *filter.GetEqualizer().GetBands()[3];
    band.Y = 12;
    band.HarmonicsDepth = 0.5;
    band.TakeSnapshot();
    filter.GetEqualizer().LowCut->Frequency = 2.0;
    // Marks the sections as outdated after the last change, so that they are rebuilt inside the
    // counted Process call.
    filter.GetEqualizer().sectionsDirty = true;
    std::vector<float> x = Sine(1000, 48000, 512);
    const int64_t before = CountedAllocations();
    filter.Process(state, x.data(), x.data(), 512, true);
    EXPECT_EQ(CountedAllocations(), before);
    // The section count and the active low cut show that the rebuild really took place, so the
    // unchanged allocation count does not come from a skipped update.
    EXPECT_EQ(filter.GetEqualizer().GetSectionCount(), 5);
    EXPECT_TRUE(filter.GetEqualizer().IsLowCutActive());
    filter.ResetChannel(state);
    // The reset clears the filter memory but keeps the Equalizer object, which is still
    // dereferenced here.
    EXPECT_EQ(state.Equalizer->Sections[0].Y1, 0.0);
}
} // namespace

// A channel holds no state until it is prepared or processed; a reset of an empty channel
// makes none; it filters exactly like a state of its own from the start, and a copy goes on
// from where the original stands without sharing its state.
TEST(YSideChainFilter, ChannelMakesItsStateWhenFirstPreparedAndCopiesIt)
{
    YSideChainFilter filter(nullptr);
    filter.PsychoAcoustic = true;
    filter.EqEnabled = true;
    filter.Setup(48000);
    const int32_t n = 512;
    const std::vector<float> x = Sine(300, 48000, 2 * n);

    YSideChainFilter::Channel channel;
    filter.ResetChannel(channel);
    EXPECT_EQ(channel.Get(), nullptr);
    const YSideChainFilter::Channel emptyCopy(channel);
    EXPECT_EQ(emptyCopy.Get(), nullptr);
    filter.PrepareChannel(channel);
    ASSERT_NE(channel.Get(), nullptr);

    YSideChainFilter::ChannelState reference;
    filter.PrepareChannel(reference);
    std::vector<float> expected(x.size()), first(x.size()), copied(static_cast<size_t>(n));
    // The reference filters all 1024 samples in one call, whereas the channel takes two calls of
    // 512, with the copy made between them.
    filter.Process(reference, x.data(), expected.data(), 2 * n, true);
    filter.Process(channel, x.data(), first.data(), n, true);
    YSideChainFilter::Channel copy(channel);
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_NE(copy.Get(), channel.Get());
    // The original runs its second half before the copy does. If the two shared state, this call
    // would advance the copy as well, and its output would no longer match samples 512 to 1023 of
    // the reference.
    filter.Process(channel, x.data() + n, first.data() + n, n, true);
    filter.Process(copy, x.data() + n, copied.data(), n, true);
    EXPECT_EQ(first, expected);
    EXPECT_TRUE(std::equal(copied.begin(), copied.end(), expected.begin() + n));

    // Never prepared: processing makes the state, as a fresh one filters.
    YSideChainFilter::Channel late;
    std::vector<float> lateOut(x.size());
    filter.Process(late, x.data(), lateOut.data(), 2 * n, true);
    EXPECT_NE(late.Get(), nullptr);
    EXPECT_EQ(lateOut, expected);
}
