#include "dsp/YBandEqualizer.h"
#include "params/YMultiParameterOwner.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
struct RecordingOwner : YMultiParameterOwner
{
    YHostParameter* AddParameter(YParameterBase& parameter, const YString& group) override
    {
        added.emplace_back(&parameter, group.ToUtf8());
        return nullptr;
    }
    std::vector<std::pair<YParameterBase*, std::string>> added;
};

struct Equalizer : YBandEqualizer
{
    explicit Equalizer(int32_t bands)
    {
        BandCount = bands;
        BandParameters.CreateBandParameters(*this, YString());
        AllocateBands(false);
    }
};
} // namespace

TEST(YBandParameterBank, RegistersSevenPerBandInOrder)
{
    Equalizer eq(3);
    RecordingOwner owner;
    EXPECT_FALSE(eq.ParametersRegistered);
    eq.ParameterBank.RegisterParameters(&owner);
    EXPECT_TRUE(eq.ParametersRegistered);
    ASSERT_EQ(owner.added.size(), 21u);
    for (int32_t band = 0; band < 3; ++band)
        for (int32_t k = 0; k < 7; ++k)
        {
            const auto& row = owner.added[size_t(band * 7 + k)];
            EXPECT_EQ(row.first, &eq.BandParameters[band][k]);
            EXPECT_EQ(row.second, "EQ " + std::to_string(band + 1));
        }
}

TEST(YBandParameterBank, GroupNamesAfterPrefix)
{
    Equalizer eq(1);
    EXPECT_EQ(eq.ParameterBank.GetGroupName(12).ToUtf8(), "EQ 12");
    eq.ParameterBank.Name = YString("Side chain");
    EXPECT_EQ(eq.ParameterBank.GetGroupName(2).ToUtf8(), "Side chain - EQ 2");
    eq.ParameterBank.Name = YString("Side chain - ");
    EXPECT_EQ(eq.ParameterBank.GetGroupName(1).ToUtf8(), "Side chain - EQ 1");
}

TEST(YBandParameterBank, MoreBandsThanSetsStopsAtSets)
{
    Equalizer eq(2);
    eq.BandCount = 4;
    RecordingOwner owner;
    eq.ParameterBank.RegisterParameters(&owner);
    EXPECT_EQ(owner.added.size(), 14u);
}
