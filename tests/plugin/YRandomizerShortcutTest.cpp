// The editor's randomizer button changes values under the plug-in's processing and audio
// locks: an audio block meeting them passes the dry signal, and the editor's pending
// events, which may change other multiparameters, run after the locks are released.
#include "PluginTestDoubles.h"

#include "core/YEvent.h"
#include "core/YEventDispatcher.h"
#include "params/YMultiParameter.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace
{
class SnapshotPlugin : public TestPlugin
{
public:
    std::function<void()> OnSnapshot;
    void StoreUndoSnapshot() override
    {
        if (OnSnapshot)
            OnSnapshot();
        TestPlugin::StoreUndoSnapshot();
    }
};

struct ShortcutRig
{
    ShortcutRig()
    {
        Plugin = new SnapshotPlugin();
        Host.AttachPlugin(Plugin, "VST3");
        Host.SetSampleRate(48000);
        Host.SetChannelCounts(2, 2);
        Host.UpdateSetup(false);
        Plugin->Gain = 0.0f; // processed output is silence, the dry signal is the input
    }
    // One block of 0.25 from another thread, as the host's audio thread runs it; answers
    // the first output sample.
    float BlockFromAudioThread()
    {
        float result = -1.0f;
        std::thread audio([&] {
            auto in = Channels(2, 64, 0.25f);
            auto out = Channels(2, 64, 7.0f);
            float* inputs[2] = {in[0].data(), in[1].data()};
            float* outputs[2] = {out[0].data(), out[1].data()};
            Host.ProcessAudio(inputs, outputs, 64);
            result = out[0][0];
        });
        audio.join();
        return result;
    }
    RecordingInterface Host;
    SnapshotPlugin* Plugin; // owned by Host
};

struct PendingRun : YEventSubscriber
{
    std::function<void()> Run;
    void OnPosted(YEventArgs&) { Run(); }
    void OnEdited(YParameterEventArgs&) { Run(); }
};
} // namespace

TEST(YRandomizerShortcut, BlocksPassDryUnderTheLocksAndPendingEventsRunAfterThem)
{
    ShortcutRig rig;
    YMultiParameter& randomizer = rig.Plugin->CreateMultiParameter();
    YMultiParameter& other = rig.Plugin->CreateMultiParameter();
    randomizer.Mode = YMultiParameter::Trigger;
    randomizer.Randomizer = true;
    ASSERT_EQ(rig.BlockFromAudioThread(), 0.0f); // processed while nothing holds the locks

    // The undo snapshot comes before the locks, the value change reports from under them.
    float duringSnapshot = -1.0f;
    rig.Plugin->OnSnapshot = [&] { duringSnapshot = rig.BlockFromAudioThread(); };
    float underTheLocks = -1.0f;
    PendingRun edited;
    edited.Run = [&] { underTheLocks = rig.BlockFromAudioThread(); };
    randomizer.GetValue().ValueEdited.Subscribe(&edited, &PendingRun::OnEdited);
    float inPendingEvent = -1.0f;
    PendingRun pending;
    pending.Run = [&] {
        inPendingEvent = rig.BlockFromAudioThread();
        other.GetValue().SetNormalized(0.25);
    };
    YEvent<YEventArgs> event;
    event.Subscribe(&pending, &PendingRun::OnPosted);
    YEventArgs args;
    ASSERT_TRUE(event.Post(&GlobalEventDispatcher(), args));

    randomizer.OnButtonPressed();
    randomizer.GetValue().ValueEdited.RemoveSubscriber(&edited);
    EXPECT_EQ(duringSnapshot, 0.0f);  // processed
    EXPECT_EQ(underTheLocks, 0.25f);  // dry
    EXPECT_EQ(inPendingEvent, 0.0f);  // processed
    EXPECT_DOUBLE_EQ(other.GetValue().GetValue().GetValue(), 0.25);
    EXPECT_EQ(rig.Plugin->GetUpdateCounter().load(), 0);
    event.RemoveSubscriber(&pending);
}
