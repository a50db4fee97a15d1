/*
 * Checks the two multiband modules, saturator and dynamics, by adding each to a test host through
 * a rig and reading its bands, options and parameters. The multiband module owns the shared
 * settings, while each band is an ordinary single-band module that the tests reach by casting the
 * result of GetBandModule. Band indices count from 0 in code and from 1 in the row texts, so "Band
 * 2" is GetBandModule(1). The dynamics tests rely on three bands being in use by default although
 * six exist, which makes band 4 the first idle one.
 */
#include "ModuleTestSupport.h"
#include "gui/YWindowControl.h"
#include "modules/YDynamicsMBModule.h"
#include "modules/YDynamicsModule.h"
#include "modules/YSaturatorMBModule.h"
#include "modules/YSaturatorModule.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace moduletest;

TEST(YSaturatorMBModule, HasSixSaturatorBandsUnderItsIdentity)
{
    ModuleRig<YSaturatorMBModule> rig("SatMB");
    ASSERT_NE(rig.module, nullptr);
    EXPECT_EQ(rig.module->GetNameText(1), YString("Gildorne"));
    ASSERT_EQ(rig.module->GetMaxBandCount(), 6);
    for (int32_t k = 0; k < 6; ++k)
    {
        // The pointer form of dynamic_cast gives null for a band of another type, so the assertion
        // below stops the test before the band is used.
        auto* band = dynamic_cast<YSaturatorModule*>(&rig.module->GetBandModule(k));
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->IdentityIs("Brovelan"));
        EXPECT_TRUE(band->ParentIs("Norvasque"));
    }
    EXPECT_FALSE(rig.module->GetOptionsB() & YAudioPluginMB::BandLatencyCompensation);
    EXPECT_EQ(rig.module->GetOptionsA(), 0x68) << "the base's options, unchanged";
    // 0x41 is bits 0 and 6. The dynamics module's 0x49 differs by 0x08, the compensation bit that
    // must be clear here.
    EXPECT_EQ(rig.module->GetOptionsB(), 0x41);
}

TEST(YDynamicsMBModule, HasSixDynamicsBandsWithCompensation)
{
    ModuleRig<YDynamicsMBModule> rig("DynMB");
    ASSERT_NE(rig.module, nullptr);
    EXPECT_EQ(rig.module->GetNameText(1), YString("Thaskerin"));
    for (int32_t k = 0; k < 6; ++k)
    {
        auto* band = dynamic_cast<YDynamicsModule*>(&rig.module->GetBandModule(k));
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->IdentityIs("Kelmaro"));
        EXPECT_TRUE(band->ParentIs("Pastrevo"));
    }
    EXPECT_TRUE(rig.module->GetOptionsB() & YAudioPluginMB::BandLatencyCompensation);
    EXPECT_TRUE(rig.module->GetOptionsA() & YAudioPluginMB::HasTempGain);
    // The base's dry/wet, input and output gain plus temporary gain and bit 2, bit 1 clear;
    // options B adds compensation to the base's bits 0 and 6.
    EXPECT_EQ(rig.module->GetOptionsA(), 0xEC);
    EXPECT_EQ(rig.module->GetOptionsB(), 0x49);
    EXPECT_EQ(rig.module->GetInputBusCount(), 2);
    EXPECT_EQ(rig.module->GetAnalyzer().Settings.Source, 3) << "the side chain is a source";
}

// The share of a positive temporary gain given back after the sum.
TEST(YDynamicsMBModule, TempGainCompensationFollowsTheBandRatios)
{
    // One set-up of the first four bands, with the factor k expected from it. Band 4 lies above
    // the band count, so its entries must have no effect.
    struct Case
    {
        const char* name;
        double tempGain;
        bool on[4];
        double ratio[4];
        double k;
    };
    // The expected factor is 1 divided by the mean ratio of the bands that are both switched on
    // and in use. In the first case bands 1 and 2 give (2 + 4) / 2 = 3, hence 1/3, and the 8 of
    // the switched-off band 3 is left out. In the last case band 4 is on at ratio 20 but not
    // counted, so band 1 alone gives 1/2. No active band, ratios of at most 1 or a negative gain
    // leave the factor at 1.
    const Case cases[] = {
        {"mean ratio 3", 6.0, {true, true, false, false}, {2, 4, 8, 1}, 1.0 / 3.0},
        {"all off", 6.0, {false, false, false, false}, {2, 4, 8, 1}, 1.0},
        {"ratios at most 1", 6.0, {true, true, true, false}, {1, 0.5, 1, 1}, 1.0},
        {"negative temp gain", -3.0, {true, true, true, false}, {2, 4, 8, 1}, 1.0},
        {"band beyond the count", 6.0, {true, false, false, true}, {2, 1, 1, 20}, 0.5},
    };
    for (const Case& c : cases)
    {
        ModuleRig<YDynamicsMBModule> rig("DynMB");
        YDynamicsMBModule& m = *rig.module;
        for (int32_t k = 0; k < 4; ++k)
        {
            auto& band = static_cast<YDynamicsModule&>(m.GetBandModule(k));
            Set(band.Processors[0].Switch, c.on[k] ? 1.0 : 0.0);
            SetValue(band.Processors[0].Ratio, c.ratio[k]);
        }
        SetValue(m.TempGain, c.tempGain);
        // Preparing the block is enough to bring the factor up to date; no audio has to run.
        m.PrepareBlock(Block);
        EXPECT_NEAR(m.TempGainCompensation, c.k, 1e-9) << c.name;
    }
}

// Three bands of a neutral dynamics module pass a sine through the Linkwitz-Riley sum.
TEST(YDynamicsMBModule, NeutralBandsPassTheSignal)
{
    ModuleRig<YDynamicsMBModule> rig("DynMB");
    const auto out = rig.Run({Sine(0.5, 64, 4 * Window), Sine(0.5, 64, 4 * Window)});
    EXPECT_NEAR(BinMagnitude(out[0], 64), 0.5, 0.01);
}

TEST(YDynamicsMBModule, BandRowsAboveTheBandCountAreNotInUse)
{
    ModuleRig<YDynamicsMBModule> rig("DynMB");
    YDynamicsMBModule& m = *rig.module;
    int32_t inUse = 0, notInUse = 0;
    for (int32_t row = 0; row < m.GetHostRowCount(); ++row)
    {
        const YString text = m.GetParameterRowText(row);
        // The nine characters compared are the whole prefix, so "Band gain 4" is not counted here.
        const bool band4 = text.GetLength() > 7 && text.CompareNoCase(0, YString("Band 4 - ").View(), 0, 9) == 0;
        const bool band2 = text.GetLength() > 7 && text.CompareNoCase(0, YString("Band 2 - ").View(), 0, 9) == 0;
        if (band4)
            notInUse += m.IsParameterInUse(row) ? 0 : 1;
        if (band2)
            inUse += m.IsParameterInUse(row) ? 1 : 0;
        // This gain belongs to the multiband module's own rows and stays in use even while band 4
        // is idle.
        if (text == "Band gain 4")
        {
            EXPECT_TRUE(m.IsParameterInUse(row));
        }
    }
    // The lower bounds also make the test fail if the row texts change and the prefixes match
    // nothing.
    EXPECT_GT(inUse, 10);
    EXPECT_GT(notInUse, 10);
}

TEST(YDynamicsMBModule, LinkedEditsReachEveryBandInUse)
{
    ModuleRig<YDynamicsMBModule> rig("DynMB");
    YDynamicsMBModule& m = *rig.module;
    // Finds the first row with exactly this text, or -1 if there is none.
    auto row = [&](const char* name) {
        for (int32_t r = 0; r < m.GetHostRowCount(); ++r)
            if (m.GetParameterRowText(r) == name)
                return r;
        return -1;
    };
    const int32_t band2 = row("Band 2 - Dynamic detection - Attack");
    ASSERT_GE(band2, 0);
    auto attack = [&](int32_t k) {
        return static_cast<YDynamicsModule&>(m.GetBandModule(k)).Attack.GetNormalized();
    };
    const double before = attack(0);
    // SetNormalized changes band 2 alone. Copying to the other bands happens in ParameterChanged,
    // which is why the linked case below needs just that call.
    m.GetHostParameter(band2)->SetNormalized(0.7);
    m.ParameterChanged(band2, 0.7);
    EXPECT_EQ(attack(0), before) << "no link";
    m.LinkBands = true;
    m.ParameterChanged(band2, 0.7);
    EXPECT_NEAR(attack(0), 0.7, 1e-9);
    EXPECT_NEAR(attack(2), 0.7, 1e-9);
    EXPECT_EQ(attack(3), before) << "band 4 is not in use";

    // Alt held in the open editor links as well; a band above the count links nothing.
    m.LinkBands = false;
    YWindowControl window;
    m.SetEditorWindow(&window);
    m.SetEditorOpen(true);
    // The modifier keys are set through a static function and belong to no single module, so they
    // are cleared at the end to keep Alt from leaking into later tests.
    YControl::SetModifierKeys(YControl::ModifierAlt);
    m.GetHostParameter(band2)->SetNormalized(0.2);
    m.ParameterChanged(band2, 0.2);
    EXPECT_NEAR(attack(0), 0.2, 1e-9);
    const int32_t band5 = row("Band 5 - Dynamic detection - Attack");
    m.GetHostParameter(band5)->SetNormalized(0.9);
    m.ParameterChanged(band5, 0.9);
    EXPECT_NEAR(attack(0), 0.2, 1e-9);
    YControl::SetModifierKeys(0);
    m.SetEditorOpen(false);
    // The window is declared after the rig and so destroyed before it; detaching it keeps the
    // module from holding a dangling pointer.
    m.SetEditorWindow(nullptr);
}

TEST(YDynamicsMBModule, BlocksAllocateNothing)
{
    ModuleRig<YDynamicsMBModule> rig("DynMB");
    auto& band = static_cast<YDynamicsModule&>(rig.module->GetBandModule(1));
    // Dynamics and look-ahead are turned on so that the allocation count covers a working band,
    // not a neutral one.
    Set(band.Processors[0].Switch, 1.0);
    SetValue(band.LookAhead, 0.003);
    band.MarkChanged();
    TestAudio in(1, 2, 2, Block), out(1, 2, 2, Block);
    const std::vector<float> x = Sine(0.7, 32, Block);
    std::copy(x.begin(), x.end(), in.Channel(0).begin());
    std::copy(x.begin(), x.end(), in.Channel(1).begin());
    // Warm-up blocks keep one-time allocations on first use out of the count taken next.
    for (int32_t b = 0; b < 3; ++b)
        RunBlock(rig.host, in, out, Block);
    const int64_t before = CountedAllocations();
    for (int32_t b = 0; b < 4; ++b)
        RunBlock(rig.host, in, out, Block);
    EXPECT_EQ(CountedAllocations(), before);
}

// A state saved by the plain dynamics module loads into band 1 of one band.
TEST(YDynamicsMBModule, LoadsAPlainDynamicsState)
{
    ModuleRig<YDynamicsModule> plain("Dynamics");
    SetValue(plain.module->Processors[0].Ratio, 4.0);
    YDataNode tree;
    Save(*plain.module, tree);
    ModuleRig<YDynamicsMBModule> rig("DynMB");
    Load(*rig.module, tree);
    // Loading has to lower the count from its default of three, otherwise the plain state would
    // run beside two extra bands.
    EXPECT_EQ(rig.module->GetBandCount(), 1);
    auto& band = static_cast<YDynamicsModule&>(rig.module->GetBandModule(0));
    EXPECT_NEAR(band.Processors[0].Ratio.GetValue().GetValue(), 4.0, 1e-9);
}
