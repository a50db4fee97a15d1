/*
 * Drives single module slots directly and looks at what reaches the test module: notes started by
 * note-offs, controllers or the pedal, peaks shown by the meters, and banks being chosen and
 * loaded. The trigger tests set the slot's public fields, send one event and read the notes the
 * module recorded. Time and chance are under the tests' control through the manual clock and the
 * seeded random sequence, both of which are shared state. In the bank tests, choosing a bank only
 * marks it, and a later call loads it.
 */
#include "ModularTestSupport.h"
#include "core/YSharedRandom.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
YMIDINote Note(uint8_t key, bool on, double velocity)
{
    YMIDINote note;
    note.Key = key;
    note.Kind = on ? YMIDINote::On : YMIDINote::Off;
    note.Velocity = velocity;
    return note;
}
}

TEST(YModuleSlotTriggers, NoteOffPlaysAShortNoteWithTheSourceVelocity)
{
    ManualClock clock;
    TestHost host;
    YModuleSlot& slot = host.Add("Gain", 0, 0);
    TestModule& module = TestHost::Module(slot);
    slot.TriggerNoteOn = false;
    slot.TriggerNoteOff = true;
    struct Case
    {
        int32_t Source;
        bool Override;
        double OffVelocity;
        uint32_t HeldMs;
        double Expected;
    };
    // A holding time of 2000 ms gives 1 - 2000/10000 = 0.8, and 12000 ms would fall below zero, so
    // it is held at 0. A note-off with a velocity of its own, here 0.64, wins over the chosen
    // source unless VelocityOverride is set, which brings back the constant 1.0.
    const Case cases[] = {
        {YModuleSlot::VelocityByLength, false, 0.0, 2000, 0.8},
        {YModuleSlot::VelocityByLength, false, 0.0, 12000, 0.0},
        {YModuleSlot::VelocityConstant, false, 0.0, 10, 1.0},
        {YModuleSlot::VelocityOfNoteOn, false, 0.0, 10, 0.25},
        {YModuleSlot::VelocityConstant, false, 0.64, 10, 0.64},
        {YModuleSlot::VelocityConstant, true, 0.64, 10, 1.0},
    };
    for (const Case& c : cases)
    {
        slot.VelocityFrom = c.Source;
        slot.VelocityOverride = c.Override;
        module.Notes.clear();
        EXPECT_FALSE(slot.AcceptNote(Note(40, true, 0.25))); // note-ons are dropped, but recorded
        // The slot measures the holding time between the two calls, so the clock has to move after
        // the note-on and before the note-off.
        ManualClock::Now += c.HeldMs;
        // The note-off itself is refused. What the module receives in its place is a single
        // note-on, checked below.
        EXPECT_FALSE(slot.AcceptNote(Note(40, false, c.OffVelocity)));
        ASSERT_EQ(module.Notes.size(), 1u);
        EXPECT_EQ(module.Notes[0].Kind, YMIDINote::On);
        EXPECT_NEAR(module.Notes[0].Velocity, c.Expected, 1e-9) << c.Source << " " << c.HeldMs;
        ASSERT_GE(module.GetQueuedMIDIEventCount(), 1);
        // The release of the short note is the last queued entry. It lies one second ahead, as its
        // offset equals the sample rate, and it carries the same velocity in MIDI steps: 0.8 * 127
        // = 101.6 becomes 102.
        const YMIDIQueueEntry& release = module.GetQueuedMIDIEvent(module.GetQueuedMIDIEventCount() - 1);
        EXPECT_EQ(release.Bytes[0], 0x80);
        EXPECT_EQ(release.Bytes[2], uint8_t(std::lround(c.Expected * 127)));
        EXPECT_EQ(release.Offset, int32_t(std::lround(module.GetHostSampleRate())));
    }
    EXPECT_TRUE(slot.AcceptNote(Note(200, true, 0.5))); // no note number outside the table
}

TEST(YModuleSlotTriggers, ProbabilityDrawsFromTheSharedSequence)
{
    TestHost host;
    YModuleSlot& slot = host.Add("Gain", 0, 0);
    // So close to 1 that it counts as certain. A draw here would move the shared state on from 77
    // and shift the results of the loop below.
    slot.TriggerProbability = 0.99999999995;
    YSharedRandom::Seed(77);
    EXPECT_TRUE(slot.AcceptNote(Note(60, true, 1.0)));
    EXPECT_EQ(YSharedRandom::GetState(), 77u); // certain: nothing drawn
    slot.TriggerProbability = 0.5;
    // Repeats the generator's steps beside the slot. The two agree only while the slot takes
    // exactly one draw per note; an extra or missing draw would put them out of step.
    uint64_t state = 77;
    for (int32_t i = 0; i < 16; ++i)
    {
        state = YSharedRandom::Step(state);
        // Scales the output by 1/2^32 to a fraction to compare with the probability; a draw equal
        // to it still lets the note through.
        const double r = YSharedRandom::Output(state) * (1.0 / 4294967296.0);
        EXPECT_EQ(slot.AcceptNote(Note(60, true, 1.0)), r <= 0.5) << i;
    }
}

TEST(YModuleSlotTriggers, ControllerAndPedalChangesPlayNote60)
{
    TestHost host;
    YModuleSlot& slot = host.Add("Gain", 0, 0);
    TestModule& module = TestHost::Module(slot);
    slot.TriggerController = 64;
    slot.TriggerControllerOn = slot.TriggerControllerOff = true;
    // Controller 63 is not the chosen one, so it passes on without playing anything.
    EXPECT_TRUE(slot.AcceptController(0, 0, 0, 63, 1.0));
    EXPECT_TRUE(module.Notes.empty());
    // With both triggers set, this one message plays a note-on followed by a note-off.
    EXPECT_TRUE(slot.AcceptController(0, 0, 0, 64, 1.0));
    ASSERT_EQ(module.Notes.size(), 2u);
    EXPECT_EQ(module.Notes[0].Key, 60);
    EXPECT_EQ(module.Notes[0].Kind, YMIDINote::On);
    EXPECT_EQ(module.Notes[1].Kind, YMIDINote::Off);
    module.Notes.clear();
    slot.TriggerSustainOn = true;
    slot.AcceptSustain(0, 0, 0, true, 1.0);
    // The pedal is already down, so the second call is no change and plays nothing.
    slot.AcceptSustain(0, 0, 0, true, 1.0);
    EXPECT_EQ(module.Notes.size(), 1u);
}

TEST(YModuleSlotMeters, PeaksFeedTheLinearAndTheDecibelMeter)
{
    TestHost host;
    host.SetSlotMeters(true);
    YModuleSlot& slot = host.Add("Gain", 0, 0);
    host.Rebuild();
    std::vector<float> left(4800, 0.0f), right(4800, 0.0f);
    // The larger peak of the two channels counts, without regard to sign: 0.5 on the right beats
    // -0.25 on the left. The linear meter shows its square root, about 0.707, and the other 20 *
    // log10(0.5), about -6.02 dB. Both peaks lie within the 32 samples passed first.
    left[3] = -0.25f;
    right[9] = 0.5f;
    float* channels[2] = {left.data(), right.data()};
    slot.GetInputMeter().GetValue().SetValue(0.0);
    slot.UpdateInputMeters(channels, 32, 2);
    EXPECT_NEAR(slot.GetInputMeter().GetValue().GetValue(), std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(slot.GetInputMeterDb().GetValue().GetValue(), -6.0206, 1e-4);
    // A silent block: the decibel meter falls, never below -80.
    std::fill(right.begin(), right.end(), 0.0f);
    std::fill(left.begin(), left.end(), 0.0f);
    for (int32_t i = 0; i < 30; ++i) // three seconds
        slot.UpdateInputMeters(channels, 4800, 2);
    // Compared exactly, because the fall stops on the limit itself.
    EXPECT_EQ(slot.GetInputMeterDb().GetValue().GetValue(), -80.0);
}

namespace
{
// Looks, from another thread, at which locks are held while the host hears of a change.
struct ChangeWitness : YEventSubscriber
{
    YAudioPlugin* Module = nullptr;
    YAudioPlugin* Host = nullptr;
    int32_t Calls = 0;
    bool ModuleFree = false;
    bool HostTableHeld = false;
    void OnChanged(YPluginEventArgs&)
    {
        ++Calls;
        // The thread that raises the event may hold the locks itself, so only another thread can
        // tell whether they are free to others. Joining it inside the handler keeps the answer
        // tied to the moment of the call.
        std::thread([&] {
            ModuleFree = Module->GetProcessingLock()->Lock(false) && Module->GetAudioLock()->Lock(false);
            if (ModuleFree)
            {
                Module->GetAudioLock()->Unlock();
                Module->GetProcessingLock()->Unlock();
            }
            HostTableHeld = !Host->GetParameterLock().Lock(false);
            if (!HostTableHeld)
                Host->GetParameterLock().Unlock();
        }).join();
    }
};
}

// A module's own load tells the host once its own locks are free again (the host's
// handlers take the host's locks, which come first), with the host's table held.
TEST(YModuleSlotBanks, TheHostHearsOfABankLoadOnceTheModuleLocksAreFree)
{
    TestHost host;
    YModuleSlot& slot = host.Add("Gain", 0, 0);
    slot.SetBankCount(2);
    slot.ResizeBanks(true);
    ChangeWitness witness;
    witness.Module = slot.GetModule();
    witness.Host = &host;
    // Subscribed after the banks are set up, so that Calls counts only what choosing and loading
    // the bank brings about.
    host.ParametersChanged.Subscribe(&witness, &ChangeWitness::OnChanged);
    slot.GetBank().SetNormalized(1.0);
    ASSERT_TRUE(slot.ApplyPendingBank());
    EXPECT_EQ(witness.Calls, 1);
    EXPECT_TRUE(witness.ModuleFree);
    EXPECT_TRUE(witness.HostTableHeld);
}

TEST(YModuleSlotBanks, ResizingAndApplyingBanks)
{
    TestHost host;
    YModuleSlot& slot = host.Add("Gain", 0, 0);
    EXPECT_EQ(slot.GetBank().GetValue().GetMax(), 1);
    // The range reaches 1 even with one bank, so the value can move although there is no second
    // bank.
    slot.GetBank().SetNormalized(1.0); // one bank: nothing to load
    EXPECT_FALSE(slot.ApplyPendingBank());
    slot.SetBankCount(4);
    slot.ResizeBanks(true);
    slot.GetBank().SetNormalized(1.0);
    EXPECT_EQ(slot.GetCurrentBank(), 3);
    EXPECT_GE(host.GetLatencyRecheckCountdown(), 0); // the latency re-check will load it
    // The latency check loads the chosen bank, which leaves nothing pending for the call after it.
    host.PrepareLatencyCheck(0, 0);
    EXPECT_FALSE(slot.ApplyPendingBank());
    slot.GetBank().SetNormalized(0.0);
    EXPECT_TRUE(slot.ApplyPendingBank()); // chosen on any thread, loaded off the audio thread
    slot.GetBank().SetNormalized(1.0);
    // Bank 3 is chosen when the count drops to 2, so the choice is pulled back to the last bank
    // left, 1.
    slot.SetBankCount(2);
    slot.ResizeBanks(true);
    EXPECT_EQ(slot.GetCurrentBank(), 1);
    EXPECT_EQ(slot.GetBank().GetValue().GetMax(), 1);
}
