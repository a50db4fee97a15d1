#include "dsp/YSideChainFilter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct Listener : YEventSubscriber
{
    void OnChange(YBandEqualizerEventArgs& argument) { last = argument.Parameter; }
    YParameter* last = nullptr;
};

// A change posts the equaliser's change event once until it is delivered.
TEST(YBandParameters, ChangesPostTheEqualizersEvent)
{
    YSideChainFilter filter(nullptr);
    YBandEqualizer& eq = filter.GetEqualizer();
    Listener listener;
    eq.ChangeEvent.Subscribe(&listener, &Listener::OnChange);
    YParameter& gain = *eq.BandParameters[0].Find("Gain");
    gain.SetNormalized(0.6);
    gain.SetNormalized(0.7);
    EXPECT_EQ(eq.ChangeEvent.GetPendingCount(), 1);
    eq.ChangeEvent.ExecutePendingEvent();
    EXPECT_EQ(listener.last, &gain);
    eq.ChangeEvent.RemoveSubscriber(&listener);
}

TEST(YBandParameters, NamesDefaultsAndLinks)
{
    YSideChainFilter filter(nullptr);
    YBandEqualizer& eq = filter.GetEqualizer();
    YBandParameterSet& set = eq.BandParameters;
    ASSERT_EQ(set.GetCount(), 6);
    EXPECT_EQ(set[2].Find("Frequency")->GetName().ToUtf8(), "Frequency 3");
    EXPECT_EQ(set[0].Find("Harmonics semitones")->GetDisplayName(true).ToUtf8(), "Semitones");
    EXPECT_FALSE(set[0].Find("Gain")->HasFlag(YParameterFlag::Stored));
    const double hertz[] = {53.654, 143.937, 386.14, 1035.895, 2778.991, 7455.187};
    for (int32_t i = 0; i < 6; ++i)
    {
        YParameter& frequency = *set[i].Find("Frequency");
        EXPECT_NEAR(std::pow(10.0, 1.3010299956639813 + 3 * frequency.GetDefaultNormalized()), hertz[i], 1e-3);
        EXPECT_DOUBLE_EQ(frequency.GetNormalized(), frequency.GetDefaultNormalized());
    }

    // A change reaches the band's live value, the processing side its design value.
    eq.sectionsDirty = false;
    YParameter& gain = *set[1].Find("Gain");
    EXPECT_TRUE(gain.SetNormalized(0.75));
    EXPECT_DOUBLE_EQ(eq.GetBands()[1]->Y, 12.0);
    EXPECT_TRUE(eq.sectionsDirty);
    gain.NotifyChanged(0.25);
    EXPECT_DOUBLE_EQ(eq.GetBands()[1]->DesignY, -12.0);
    gain.ApplyValue();
    EXPECT_DOUBLE_EQ(eq.GetBands()[1]->DesignY, 12.0);
}

TEST(YBandParameters, TypeIndexAndTypedQ)
{
    YSideChainFilter filter(nullptr);
    YBandParameters& band2 = filter.GetEqualizer().BandParameters[1];
    YParameter& type = *band2.Find("Type");
    const struct
    {
        double normalized;
        int32_t index;
    } types[] = {{0.5, 4}, {1.0, 9}, {0.0, 0}};
    for (const auto& t : types)
    {
        type.SetNormalized(t.normalized);
        EXPECT_EQ(filter.GetEqualizer().GetBands()[1]->BandType, t.index) << t.normalized;
    }
    YParameter& q = *band2.Find("Q");
    const struct
    {
        const char* text;
        double width;
    } widths[] = {{"0.7071", 0.87462}, {"20", 0.0}, {"0.01", 1.0}, {"35", 0.0}};
    for (const auto& w : widths)
        EXPECT_NEAR(q.TextToNormalized(YString(w.text)), w.width, 1e-5) << w.text;
    EXPECT_EQ(q.NormalizedToText(1.0).ToUtf8(), "0.05");
    EXPECT_EQ(q.NormalizedToText(0.0).ToUtf8(), "20.00");
}
} // namespace
