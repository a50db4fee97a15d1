#include "modulation/YADSRParameterGroup.h"

#include <gtest/gtest.h>

TEST(YADSRParameterGroup, BindsNamesRangesAndFollowsChanges)
{
    YADSR adsr;
    adsr.SetSampleRate(48000);
    adsr.Edited.AttackShape = 3.0; // outside -1..1: limited when bound
    adsr.Edited.Sustain = 0.25;
    YADSRParameterGroup group;
    group.Bind(adsr);
    const char* names[YADSRParameterGroup::ParameterCount] = {
        "Delay",     "Attack",  "Hold",         "Decay",       "Release",       "Tremolo fade-in", "Sustain",
        "Smoothing", "Hold level", "Tremolo", "Attack shape", "Decay shape", "Release shape", "Tremolo rate"};
    for (int32_t i = 0; i < YADSRParameterGroup::ParameterCount; ++i)
        EXPECT_EQ(group.GetParameter(i).GetName().ToUtf8(), names[i]) << i;
    EXPECT_EQ(group.AttackShape.GetValue().GetValue(), 1.0);
    EXPECT_EQ(group.Sustain.GetValue().GetDefault(), 0.25);
    EXPECT_EQ(group.TremoloRate.GetValue().GetMin(), -2.0);

    const double normalized = group.Attack.GetValue().ValueToNormalized(0.02);
    group.Attack.SetNormalized(normalized);
    group.Attack.NotifyChanged(normalized); // the plug-in core applies the change
    EXPECT_NEAR(adsr.Edited.Attack, 0.02, 1e-12);
    EXPECT_NEAR(adsr.Working.Attack, 0.02, 1e-12);
    EXPECT_NEAR(adsr.GetSharedCurve().T[1], 960, 1e-6); // the curve was rebuilt
}
