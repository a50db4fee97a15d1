#include "dsp/YTransportInfo.h"
#include "modulation/YFeedbackRecord.h"
#include "modulation/YLFO.h"
#include "modulation/YModulatorHost.h"
#include "modulation/YPhaseSyncSlots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double Rate = 48000.0;

// A host that is no plug-in: its own input layout, transport, phase slots and one
// feedback channel, and a count of the activity notices it receives.
class BareHost : public YModulatorHost
{
public:
    BareHost() { SetSampleRate(Rate); }

    int32_t GetModulatorInputBusCount() const override { return InputBuses; }
    int32_t GetModulatorBusChannels() const override { return BusChannels; }
    const YTransportInfo& GetCurrentTransport() const override { return Transport; }
    YPhaseSyncSlots& GetPhaseSyncSlots() override { return Slots; }
    int32_t GetFeedbackChannelCount() const override { return 1; }
    YFeedbackRecord* GetFeedbackRecord(int32_t number) override { return number == 1 ? &Feedback : nullptr; }
    YArp* GetArpeggiator() const override { return nullptr; }
    YLock* GetGeneratorLock() const override { return nullptr; }
    void UpdateModulatorsActive() override { ++ActivityNotices; }
    void RefreshSetup() override {}

    int32_t InputBuses = 2;
    int32_t BusChannels = 1;
    YTransportInfo Transport;
    YPhaseSyncSlots Slots;
    YFeedbackRecord Feedback;
    int32_t ActivityNotices = 0;
};

std::vector<float> Tone(int32_t n)
{
    std::vector<float> out(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        out[size_t(i)] = float(0.5 * std::sin(2 * M_PI * 1000 * i / Rate));
    return out;
}

// The follower's output after twenty slices of a silent main bus and a sounding second
// bus (both one channel wide), or of the host's feedback channel.
double FollowerAfterTone(BareHost& host, bool sideChain, int32_t feedbackChannel)
{
    YLFO lfo(&host, 0);
    lfo.Mode = YLFO::Follower;
    lfo.SideChain.GetValueRef().Set(sideChain);
    lfo.FeedbackChannel = feedbackChannel;
    lfo.Setup(Rate);
    const std::vector<float> tone = Tone(512);
    const std::vector<float> silence(512, 0.0f);
    const float* channels[2] = {silence.data(), tone.data()};
    host.Feedback.Prepare(1, 512);
    std::copy(tone.begin(), tone.end(), host.Feedback.GetBuffer(0));
    for (int32_t k = 0; k < 20; ++k)
    {
        host.Feedback.SampleCount = 512;
        host.Feedback.ChannelCount = 1;
        lfo.ProcessSlice(channels, 512, 2);
    }
    return lfo.FollowerOutput;
}
}

TEST(YModulatorHost, AModulatorAnalysesTheInputsItsHostDescribes)
{
    BareHost host;
    EXPECT_EQ(FollowerAfterTone(host, false, 0), 0.0); // the silent main bus
    EXPECT_GT(FollowerAfterTone(host, true, 0), 0.5);  // the side chain after one bus's channels
    EXPECT_GT(FollowerAfterTone(host, false, 1), 0.5); // the feedback channel instead of the inputs
    EXPECT_EQ(host.Feedback.SampleCount, 0);           // consumed
    host.InputBuses = 0;                               // nothing to follow: the shape
    EXPECT_EQ(FollowerAfterTone(host, true, 1), 0.0);
}

TEST(YModulatorHost, ModulatorsShareTheHostsPhaseSlotsAndReportEnabledChanges)
{
    BareHost host;
    YLFO leader(&host, 0);
    YLFO follower(&host, 1);
    leader.PhaseSyncGroup = follower.PhaseSyncGroup = 1;
    leader.PhaseAccumulator = 0.25;
    follower.PhaseAccumulator = 0.7;
    leader.ProcessSlice(nullptr, 0, 2);
    follower.ProcessSlice(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(follower.PhaseAccumulator, 0.25);

    const int32_t before = host.ActivityNotices;
    leader.EnabledSwitch.SetNormalized(1.0);
    EXPECT_EQ(host.ActivityNotices, before + 1);
}
