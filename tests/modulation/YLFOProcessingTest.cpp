/*
 * Drives a modulator through slices of samples and checks the parameter values, phases, envelope
 * states, detector levels and meters that result. SliceRig owns a plug-in, its host parameters and
 * one modulator. A test writes settings straight into the modulator, calls Setup where the sample
 * rate or mode matters, runs ProcessSlice and then reads the outcome. Meter displays and detectors
 * that a directly written mode needs depend on ProcessUpdate as well, so those tests alternate
 * slices and updates. Most expected numbers are worked out by hand from the 48 kHz test rate.
 */
#include "ModulatorTestSupport.h"

#include "dsp/YMinMaxGraphLayer.h"
#include "modulation/YModulatorDetector.h"
#include "modulation/YModulatorMeterSources.h"
#include "modulation/YTransientDetector.h"
#include "params/YParameterSetup.h"
#include "support/AllocationCounter.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

namespace
{
// Expected values throughout depend on this rate: 480 samples are 10 ms, and one period of a 1000
// Hz tone is 48 samples.
constexpr double Rate = 48000.0;

// A plug-in with one modulator and host parameters for its targets to move.
struct SliceRig
{
    explicit SliceRig(int32_t inputs = 1, int32_t parameterCount = 2) : Plugin(inputs)
    {
        Plugin.SetSampleRate(Rate);
        for (int32_t i = 0; i < parameterCount; ++i)
        {
            Parameters.push_back(std::make_unique<YDoubleParameter<>>());
            SetupNumericParameter(*Parameters.back(), nullptr, YString::FromUtf8(("P" + std::to_string(i)).c_str()),
                                  YString(), YString());
            Plugin.AddParameter(*Parameters.back(), YString());
        }
        Plugin.ReindexParameters(false);
        auto made = std::make_unique<YLFO>(&Plugin, 0);
        // The raw pointer is taken before the unique_ptr is moved into the plug-in. From then on
        // the plug-in owns the modulator, and LFO is valid as long as Plugin lives.
        LFO = made.get();
        Plugin.AddModulator(std::move(made));
        LFO->SetEnabled(true);
        // This set-up runs in the shape mode, so no detector exists afterwards. A test that writes
        // Mode directly needs another Setup or a ProcessUpdate before the slices can analyse
        // audio.
        LFO->Setup(Rate);
    }

    // Target rows on the parameters 0, 1, ..., repeating; each with Value 0.5, Range 1.
    void AddTargets(int32_t count)
    {
        // The rows come in through the loading path: the XML holds one Parameter element per row,
        // and StoreTargets turns them into targets. The loop below then sets the index and range
        // of each row directly, so the results do not depend on looking up names.
        std::string xml = "<LFO0>";
        for (int32_t i = 0; i < count; ++i)
            xml += "<Parameter ParameterName=\"P" + std::to_string(i % int32_t(Parameters.size())) + "\"/>";
        xml += "</LFO0>";
        auto tree = ParseTree(xml);
        YStoreContext load = Loading(*tree);
        LFO->StoreTargets(load);
        for (int32_t i = 0; i < LFO->GetTargetCount(); ++i)
        {
            YParameterTarget& t = LFO->GetTarget(i);
            // The modulo lets rows share parameters: with two parameters, rows 0, 1 and 2 go to
            // the parameters 0, 1 and 0.
            t.SetParameterIndex(i % int32_t(Parameters.size()));
            t.SetEnabled(true);
            // Mode 1 with Value 0.5 and Range 1 covers the whole parameter, so an output x arrives
            // as (x + 1) / 2. Tests that leave the range alone can read the modulator's output
            // back from the parameter.
            Range(i, 1, 0.5, 1.0, 1.0);
        }
    }

    void Range(int32_t i, int32_t mode, double value, double range, double maximum)
    {
        YParameterTarget& t = LFO->GetTarget(i);
        t.SetRangeMode(mode);
        t.GetValueParameter().GetValue().SetValue(value);
        t.GetRangeParameter().GetValue().SetValue(range);
        t.GetMaxValueParameter().GetValue().SetValue(maximum);
    }

    // Every entry of the shape table at v.
    void FlatShape(float v)
    {
        float* table = LFO->Generator.GetWaveform();
        // The fill starts one entry before the table and ends two entries after its last one, so a
        // read that reaches past either end also gives v. With the same value everywhere the
        // output does not depend on the phase.
        std::fill(table - 1, table + YSignalGenerator::Length + 2, v);
        // Marks the table as up to date, so that the slice reads the flat values and not a curve
        // built afresh.
        LFO->Generator.WaveformDirty = false;
    }

    double Normalized(int32_t i) const { return Parameters[size_t(i)]->GetNormalized(); }
    void Set(int32_t i, double v) { Parameters[size_t(i)]->SetNormalized(v); }

    ModulatorPlugin Plugin;
    std::vector<std::unique_ptr<YDoubleParameter<>>> Parameters;
    YLFO* LFO = nullptr;
};

// The modulator as a follower, set up at the test rate: its meters.
YModulatorMeters& SetUpFollower(YLFO& m)
{
    m.SetMode(YLFO::Follower);
    m.Setup(Rate);
    return m.FollowerPart.Display;
}

// Stores the value and then applies it, for settings whose new value has to be in force in the
// next slice.
void Set(YNumericParameter& parameter, double value)
{
    parameter.GetValue().SetValue(value);
    parameter.ApplyValue();
}

// The tone starts at phase 0. Callers that play the same 512 samples again and again get a jump at
// each seam, since 512 samples hold 10 2/3 periods at 1000 Hz; the level checks leave a tolerance
// for that.
std::vector<float> Sine(double frequency, double amplitude, int32_t n)
{
    std::vector<float> out(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        out[size_t(i)] = float(amplitude * std::sin(2 * M_PI * frequency * i / Rate));
    return out;
}
}

TEST(YLFOProcessing, RangeModesMapTheValueOntoEachTarget)
{
    struct Case
    {
        int32_t Mode;
        double Value, Range, Max, X, Expected;
    };
    // The centred modes 0 and 1 add x times half the range: 0.5 + 1 * 0.2 = 0.7 in the first row.
    // The other modes first turn x into (x + 1) / 2, so x = 0 goes half way: mode 2 gives 0.5 +
    // 0.5 * min(0.8, 0.5) = 0.75, and mode 4 gives 0.2 + 0.5 * (0.6 - 0.2) = 0.4.
    const Case cases[] = {
        {0, 0.5, 0.4, 1, 1, 0.7},     // around the value, shrunk to fit
        {0, 0.0, 1, 1, 1, 0.0},       // at the bottom: does not move
        {0, 1.0, 1, 1, -1, 1.0},      // at the top: does not move
        {1, 0.9, 0.4, 1, 1, 1.0},     // moved to fit: centre 0.8
        {1, 0.1, 1, 1, -1, 0.0},      // Range 1 sweeps 0..1 whatever the value
        {1, 0.1, 1, 1, 1, 1.0},
        {2, 0.5, 0.8, 1, 0, 0.75},    // upward by half of min(r, 1 - u)
        {3, 0.5, 0.2, 1, 1, 0.3},     // downward
        {4, 0.2, 0, 0.6, 0, 0.4},     // toward MaxValue
        {9, 0.3, 1, 1, 1, 0.3},       // an unknown mode keeps the value
    };
    for (const Case& c : cases)
    {
        // A new rig for each case, so that the parameter value left by one mode cannot satisfy the
        // expectation of the next.
        SliceRig rig;
        rig.AddTargets(1);
        rig.Range(0, c.Mode, c.Value, c.Range, c.Max);
        rig.FlatShape(float(c.X));
        // A slice of zero samples still sends to the targets, so one call is enough and no input
        // channels are needed.
        rig.LFO->ProcessSlice(nullptr, 0, 2);
        EXPECT_NEAR(rig.Normalized(0), c.Expected, 1e-6) << "mode " << c.Mode << " x " << c.X;
    }
}

// With a flat 0.5 the one-sided mode 2 goes (0.5 + 1) / 2 = 0.75 of the way: 0.2 + 0.75 * 0.4 =
// 0.5. Row 1 reaches the same value although its own settings are mode 1 with Range 1, because it
// takes over both the mode and the range of the first row.
TEST(YLFOProcessing, InvertFirstRangeAndStaleIndices)
{
    SliceRig rig(1, 3);
    rig.AddTargets(3);
    rig.FlatShape(0.5f);
    rig.Range(0, 2, 0.2, 0.4, 1);
    rig.LFO->GetTarget(1).SetUseFirstRange(true);
    rig.LFO->GetTarget(2).SetInverted(true);
    rig.LFO->GetTarget(2).SetParameterIndex(57); // beyond the table: receives nothing
    // An odd value that no modulation here would produce, so finding it unchanged shows that the
    // stale row wrote to no parameter.
    rig.Set(2, 0.123);
    rig.LFO->ProcessSlice(nullptr, 0, 2);
    EXPECT_NEAR(rig.Normalized(0), 0.2 + 0.75 * 0.4, 1e-6);
    EXPECT_NEAR(rig.Normalized(1), 0.2 + 0.75 * 0.4, 1e-6); // the first row's range
    EXPECT_NEAR(rig.Normalized(2), 0.123, 1e-12);
    rig.LFO->GetTarget(2).SetParameterIndex(2);
    rig.LFO->ProcessSlice(nullptr, 0, 2);
    EXPECT_NEAR(rig.Normalized(2), 0.25, 1e-6); // inverted: x = -0.5 around 0.5 with range 1
}

TEST(YLFOProcessing, SwitchingOffRestoresTheValuesOfTheSwitchOn)
{
    // Sets the switch and then sends its change notice, because the recording and restoring of
    // values hang on the change of the switch and not on a slice.
    auto switchTo = [](YLFO& lfo, bool on) {
        lfo.EnabledSwitch.SetNormalized(on ? 1.0 : 0.0);
        lfo.EnabledSwitch.NotifyChanged(on ? 1.0 : 0.0);
    };
    for (bool restore : {false, true})
    {
        SliceRig rig(1, 2);
        rig.AddTargets(3);
        rig.LFO->GetTarget(2).SetParameterIndex(57); // no such parameter: records 0
        rig.LFO->RestoreWhenDisabled = restore;
        // The rig starts switched on. It has to be off before the values 0.3 and 0.6 are set, so
        // that the following switch-on is a real change and records them.
        rig.LFO->SetEnabled(false);
        rig.Set(0, 0.3);
        rig.Set(1, 0.6);
        switchTo(*rig.LFO, true);
        EXPECT_TRUE(rig.Plugin.AreModulatorsActive());
        // A flat 1 drives both parameters to 1.0, away from the recorded 0.3 and 0.6, so a
        // restored value can be told from a kept one.
        rig.FlatShape(1.0f);
        rig.LFO->ProcessSlice(nullptr, 0, 2);
        rig.LFO->GetTarget(1).SetEnabled(false);
        // If this repeated switch-on recorded again, the backup of row 0 would become the
        // modulated 1.0 and the 0.3 would be lost.
        switchTo(*rig.LFO, true); // unchanged: records nothing new
        switchTo(*rig.LFO, false);
        EXPECT_FALSE(rig.Plugin.AreModulatorsActive());
        EXPECT_NEAR(rig.Normalized(0), restore ? 0.3 : 1.0, 1e-9) << restore;
        EXPECT_NEAR(rig.Normalized(1), 1.0, 1e-9) << "a disabled row keeps its value";
        // A backup of -1 lies outside the normalized range and stands for nothing recorded. It
        // stays that way when RestoreWhenDisabled is off.
        EXPECT_DOUBLE_EQ(rig.LFO->GetTarget(0).ValueBackup, restore ? 0.3 : -1.0);
        EXPECT_DOUBLE_EQ(rig.LFO->GetTarget(2).ValueBackup, restore ? 0.0 : -1.0);
    }
}

// Sending and advancing are separate effects of a slice. Zero samples deliver -1 as 0.0 and leave
// the phase alone; 480 samples at 10 Hz then advance it by 480 * 10 / 48000 = 0.1.
TEST(YLFOProcessing, ZeroSampleSliceSendsWithoutMovingThePhase)
{
    SliceRig rig;
    rig.AddTargets(1);
    rig.FlatShape(-1.0f);
    Set(rig.LFO->Frequency, 10);
    const double phase = rig.LFO->PhaseAccumulator;
    rig.LFO->ProcessSlice(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(rig.LFO->PhaseAccumulator, phase);
    EXPECT_NEAR(rig.Normalized(0), 0.0, 1e-9);
    rig.LFO->ProcessSlice(nullptr, 480, 2);
    EXPECT_NEAR(rig.LFO->PhaseAccumulator, phase + 0.1, 1e-12);
    EXPECT_NEAR(rig.LFO->LastIncrement, 10 / Rate, 1e-15);
}

TEST(YLFOProcessing, TempoSyncAgainstTheHostTransport)
{
    SliceRig rig;
    YModulatorSync& sync = rig.LFO->Sync;
    sync.Enabled.GetValueRef().Set(true);
    // With this length the increment at tempo 120 is 120 / (48000 * 240), which is one cycle in
    // 96000 samples or two seconds.
    sync.Length.GetValue().SetIndex(7);
    YTransportInfo& transport = rig.Plugin.GetTransport();
    transport.Tempo = 120;
    transport.SongPosition = 8;
    rig.LFO->ProcessSlice(nullptr, 64, 2);
    // The shown phase is the fraction of the running phase, so the whole cycles in 2.25 drop out.
    EXPECT_NEAR(rig.LFO->GetShownPhase(), 0.25, 1e-12); // phase 2.25
    EXPECT_NEAR(rig.LFO->LastIncrement, 120 / (Rate * 240), 1e-15);

    // With the MIDI reset on only the rate follows; the phase runs from its last reset.
    rig.LFO->YMIDIRetrigger::Enabled = true;
    rig.LFO->PhaseAccumulator = 0.5;
    rig.LFO->ProcessSlice(nullptr, 64, 2);
    // The shown phase is the one at which the slice began. The accumulator has already moved on by
    // the 64 samples, ready for the next slice.
    EXPECT_NEAR(rig.LFO->GetShownPhase(), 0.5, 1e-12);
    EXPECT_NEAR(rig.LFO->PhaseAccumulator, 0.5 + 64 * 120 / (Rate * 240), 1e-12);

    // The MIDI reset parameter's rising edge restarts the phase once.
    rig.LFO->YMIDIRetrigger::Phase = 0.125;
    // The parameter stays on for both slices below. The first sees the change from off to on and
    // takes the phase 0.125; the second sees no change and must leave the 0.3 alone.
    rig.LFO->MIDIResetParameter.GetValueRef().Set(true);
    rig.LFO->ProcessSlice(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(rig.LFO->PhaseAccumulator, 0.125);
    rig.LFO->PhaseAccumulator = 0.3;
    rig.LFO->ProcessSlice(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(rig.LFO->PhaseAccumulator, 0.3);
}

// Both modulators share one slot per group in the plug-in's shared state. The one processed first
// leads: its 0.25 reaches the second, whose own 0.7 is replaced. Slices of zero samples keep the
// phases exact, so the values can be compared without tolerance.
TEST(YLFOProcessing, PhaseSyncGroupsOnlyWithoutTempoSyncAndOnlyInRange)
{
    SliceRig rig;
    auto second = std::make_unique<YLFO>(&rig.Plugin, 1);
    YLFO& other = *second;
    rig.Plugin.AddModulator(std::move(second));
    // The slots are cleared before the first slice, so that the first modulator to run finds its
    // group without a leader.
    rig.Plugin.GetSharedState().ResetSyncSlots();
    rig.LFO->PhaseSyncGroup = 2;
    other.PhaseSyncGroup = 2;
    rig.LFO->PhaseAccumulator = 0.25;
    other.PhaseAccumulator = 0.7;
    rig.LFO->ProcessSlice(nullptr, 0, 2);
    other.ProcessSlice(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(other.PhaseAccumulator, 0.25); // the group's leader sets the phase

    // A loaded group beyond the slots indexes nothing.
    other.PhaseSyncGroup = 99;
    other.PhaseAccumulator = 0.7;
    other.ProcessSlice(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(other.PhaseAccumulator, 0.7);

    // Tempo sync wins over the group.
    other.PhaseSyncGroup = 2;
    // The group is valid again here, so the phase staying at 0.7 comes from tempo sync alone. The
    // accumulator was last set for the group 99 case and has not moved since.
    other.Sync.Enabled.GetValueRef().Set(true);
    other.ProcessSlice(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(other.PhaseAccumulator, 0.7);
}

TEST(YLFOProcessing, SingleShotHoldsOrReturnsAtTheEnd)
{
    SliceRig rig;
    // The qualified name selects the member of the base YMIDIRetrigger; the modulator's own on/off
    // state is EnabledSwitch.
    rig.LFO->YMIDIRetrigger::Enabled = true;
    rig.LFO->SingleShot = true;
    rig.LFO->SingleShotReset = false;
    // Any phase past the first cycle counts as finished. Without SingleShotReset the shape then
    // rests on its last entry, 8191 of 8192; with it the phase shows as 1.0, which wraps to the
    // start of the table.
    rig.LFO->PhaseAccumulator = 5.5;
    rig.LFO->ProcessSlice(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(rig.LFO->GetShownPhase(), 8191.0 / 8192.0);
    rig.LFO->SingleShotReset = true;
    rig.LFO->ProcessSlice(nullptr, 0, 2);
    EXPECT_DOUBLE_EQ(rig.LFO->GetShownPhase(), 1.0);
    float* table = rig.LFO->Generator.GetWaveform();
    table[0] = 0.25f;
    // The last entry gets a clearly different value, so that a position clamped to the end of the
    // table would give -0.75 and fail.
    table[8191] = -0.75f;
    rig.LFO->ProcessSlice(nullptr, 0, 2);
    EXPECT_FLOAT_EQ(float(rig.LFO->GetOutput()), 0.25f); // position 1.0 reads the first entry
}

// At Smoothness 0.5 the output lies on 50 evenly spaced levels. Scaling -1..1 to 0..49 makes every
// level a whole number: an output of -1 becomes 0 and an output of 1 becomes 49.
TEST(YLFOProcessing, RandomStepsAreQuantisedBySmoothness)
{
    SliceRig rig;
    rig.LFO->Mode = YLFO::Randomizer;
    YLFO::RandomizerSettings& r = rig.LFO->RandomizerPart;
    r.RandomType = 1;
    Set(r.Smoothness, 0.5);
    Set(r.Speed, 4);
    std::set<double> seen;
    for (int32_t k = 0; k < 200; ++k)
    {
        rig.LFO->ProcessSlice(nullptr, 480, 2);
        const double level = (rig.LFO->GetOutput() + 1) / 2 * 49;
        EXPECT_NEAR(level, std::nearbyint(level), 1e-9);
        seen.insert(std::nearbyint(level));
    }
    // A stuck output would also lie on the grid, so the test asks for more than five different
    // levels over the two seconds of slices.
    EXPECT_GT(seen.size(), 5u);

    Set(r.Smoothness, 1);
    // A single value can land near a grid level by chance, so it is enough that one of the 50
    // slices is clearly off it.
    bool offGrid = false;
    for (int32_t k = 0; k < 50; ++k)
    {
        rig.LFO->ProcessSlice(nullptr, 480, 2);
        const double level = (rig.LFO->GetOutput() + 1) / 2 * 49;
        offGrid = offGrid || std::fabs(level - std::nearbyint(level)) > 1e-3;
    }
    EXPECT_TRUE(offGrid); // continuous at 100 %
}

TEST(YLFOProcessing, RandomOwnTimeRunsAtTwoStepsASecond)
{
    SliceRig rig;
    rig.LFO->Mode = YLFO::Randomizer;
    rig.LFO->RandomizerPart.RandomType = 1;
    // Quarter-second slices: a new step every second slice at Speed 0, every slice at 1.
    auto changes = [&](double speed) {
        Set(rig.LFO->RandomizerPart.Speed, speed);
        rig.LFO->Setup(Rate);
        int32_t count = 0;
        // A start value outside -1..1 makes the first slice count as a change. At Speed 0 a step
        // lasts 24000 samples, so the 16 slices form 8 pairs and give 8 changes.
        double last = 2;
        for (int32_t k = 0; k < 16; ++k)
        {
            rig.LFO->ProcessSlice(nullptr, 12000, 2);
            count += rig.LFO->GetOutput() != last ? 1 : 0;
            last = rig.LFO->GetOutput();
        }
        return count;
    };
    EXPECT_EQ(changes(0), 8);
    EXPECT_EQ(changes(1), 16);
}

// Each of the 65 rows moves its own parameter over the full range, so the parameters show the
// random value of each row. Row 64 gets the value of row 0, while neighbouring rows differ.
TEST(YLFOProcessing, EachTargetDifferentRepeatsEverySixtyFourTargets)
{
    SliceRig rig(1, 65);
    rig.AddTargets(65);
    rig.LFO->Mode = YLFO::Randomizer;
    rig.LFO->RandomizerPart.EachTargetDifferent = true;
    rig.LFO->ProcessSlice(nullptr, 4800, 2);
    EXPECT_DOUBLE_EQ(rig.Normalized(0), rig.Normalized(64));
    EXPECT_NE(rig.Normalized(0), rig.Normalized(1));
    EXPECT_NE(rig.Normalized(1), rig.Normalized(2));
}

TEST(YLFOProcessing, BusyListLeavesTheTargets)
{
    SliceRig rig;
    rig.AddTargets(1);
    rig.FlatShape(1.0f);
    rig.Set(0, 0.5);
    // Holds the list lock while the slice runs. The slice has to skip its targets and return: if
    // it waited for the lock, this test would never finish, because the release comes after the
    // slice.
    LockHeldElsewhere editor(rig.LFO->GetListLock());
    rig.LFO->ProcessSlice(nullptr, 64, 2);
    EXPECT_DOUBLE_EQ(rig.Normalized(0), 0.5);
    editor.Release();
    // Nothing is lost by the skipped slice. The next one that gets the lock sends the current
    // value, 0.5 + 1 * 0.5 = 1.0.
    rig.LFO->ProcessSlice(nullptr, 64, 2);
    EXPECT_NEAR(rig.Normalized(0), 1.0, 1e-6);
}

// The rig's Setup ran before the plug-in had a generator lock, so the shape generator has its own
// and the envelope generator none. A later Setup points the shape, envelope and tremolo generators
// to the one shared lock.
TEST(YLFOProcessing, SetupSharesThePluginGeneratorLock)
{
    SliceRig rig;
    YLFO& lfo = *rig.LFO;
    YLock* own = lfo.Generator.GetLock();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(lfo.EnvelopePart.Generator.GetLock(), nullptr);
    rig.Plugin.CreateGeneratorLock();
    YLock* shared = rig.Plugin.GetGeneratorLock();
    ASSERT_NE(shared, nullptr);
    lfo.Setup(Rate);
    EXPECT_EQ(lfo.Generator.GetLock(), shared);
    EXPECT_EQ(lfo.EnvelopePart.Generator.GetLock(), shared);
    EXPECT_EQ(lfo.EnvelopePart.Generator.GetTremoloGenerator().GetLock(), shared);
    // The pointer own is compared here and not dereferenced, since the generator no longer refers
    // to that lock after the second Setup.
    EXPECT_NE(own, shared);
}

TEST(YLFOProcessing, EnvelopeNoteActions)
{
    SliceRig rig;
    rig.LFO->Mode = YLFO::Envelope;
    YLFO::EnvelopeSettings& e = rig.LFO->EnvelopePart;
    e.Source = 0;
    auto note = [&](bool on, int32_t held) {
        YMIDINote n;
        n.Kind = on ? YMIDINote::On : YMIDINote::Off;
        n.Key = 60;
        n.Velocity = 1;
        // The count of notes still held on the channel tells a lone note (1) from an overlapping
        // one (2), and the last release (0) from an earlier one (1).
        n.ChannelCount = held;
        rig.LFO->ProcessNote(n);
    };
    // "Start legato": a lone note does nothing, an overlapping one starts.
    e.ActionOn = YLFO::StartLegato;
    note(true, 1);
    EXPECT_TRUE(e.Voice.Idle);
    note(true, 2);
    EXPECT_FALSE(e.Voice.Idle);
    // A legato start does not open the counted gate; the StartSingle action below does.
    EXPECT_EQ(e.Gate, 0);

    // "Start single" / "Stop single": counted; the release waits for the last note.
    rig.LFO->Setup(Rate);
    e.ActionOn = YLFO::StartSingle;
    e.ActionOff = YLFO::StopSingle;
    note(true, 1);
    EXPECT_EQ(e.Gate, 1);
    EXPECT_FALSE(e.Voice.Idle);
    // Lets the envelope move away from its start, so that an unwanted restart by the second note
    // would show as a changed position.
    rig.LFO->ProcessSlice(nullptr, 4800, 2);
    const double position = e.Voice.Position;
    note(true, 2); // not counted, no restart
    EXPECT_EQ(e.Gate, 1);
    EXPECT_DOUBLE_EQ(e.Voice.Position, position);
    note(false, 1);
    EXPECT_FALSE(e.Voice.Released);
    note(false, 0);
    EXPECT_TRUE(e.Voice.Released);
    EXPECT_EQ(e.Gate, 0);

    // Notes outside the filter or with the audio source do nothing.
    rig.LFO->Setup(Rate);
    e.ActionOn = YLFO::Start;
    // Key 60 now lies one above the highest accepted note. The limit is opened again before the
    // audio source is tried, so that each of the two conditions is tested alone.
    e.MIDINoteMax = 59;
    note(true, 1);
    EXPECT_TRUE(e.Voice.Idle);
    e.MIDINoteMax = 127;
    e.Source = 1;
    note(true, 1);
    EXPECT_TRUE(e.Voice.Idle);
}

TEST(YLFOProcessing, TriggerSwitchAndAudioGateStartTheEnvelope)
{
    SliceRig rig;
    rig.LFO->Mode = YLFO::Envelope;
    YLFO::EnvelopeSettings& e = rig.LFO->EnvelopePart;
    e.Source = 0;
    e.ActionOn = YLFO::Start;
    e.Trigger.GetValueRef().Set(true);
    // The first slice picks up the switch and starts the voice; the output is read after a second
    // slice, when the envelope has had time to rise.
    rig.LFO->ProcessSlice(nullptr, 480, 2);
    EXPECT_FALSE(e.Voice.Idle);
    rig.LFO->ProcessSlice(nullptr, 480, 2);
    EXPECT_GT(rig.LFO->EnvelopeOutput, 0.0);

    // Audio source: the level crossing the threshold within a slice opens the gate.
    rig.LFO->Setup(Rate);
    e.Source = 1;
    ASSERT_NE(rig.LFO->GetDetector(), nullptr);
    std::vector<float> quiet(256, 0.0f), loud(256, 0.0f);
    // The step sits at sample 100 and not at the slice border, so the crossing has to be found
    // inside the slice.
    std::fill(loud.begin() + 100, loud.end(), 1.0f);
    const float* channels[2] = {quiet.data(), quiet.data()};
    rig.LFO->ProcessSlice(channels, 256, 2);
    EXPECT_EQ(e.Gate, 0);
    EXPECT_TRUE(e.Voice.Idle);
    channels[0] = loud.data();
    channels[1] = loud.data();
    rig.LFO->ProcessSlice(channels, 256, 2);
    EXPECT_EQ(e.Gate, 1);
    EXPECT_FALSE(e.Voice.Idle);
    e.ActionOff = YLFO::Stop;
    channels[0] = quiet.data();
    channels[1] = quiet.data();
    // The detected level takes a while to fall after the input goes silent. The loop ends as soon
    // as the gate closes and gives up after 40 slices, about 0.21 s.
    for (int32_t k = 0; k < 40 && e.Gate == 1; ++k)
        rig.LFO->ProcessSlice(channels, 256, 2);
    EXPECT_EQ(e.Gate, 0);
    EXPECT_TRUE(e.Voice.Released);
}

// A slice first maps the level it already has and then analyses its own samples, so the first
// output is -1 in spite of a loud input. The settled tone has an RMS of 0.354 or -9.03 dB, which
// maps to (50 - 9.03) / 50 = 0.82 and to an output of about 0.64.
TEST(YLFOProcessing, FollowerMapsTheLevelOfTheSliceBefore)
{
    SliceRig rig;
    rig.LFO->Mode = YLFO::Follower;
    rig.LFO->Setup(Rate);
    ASSERT_NE(rig.LFO->GetDetector(), nullptr);
    const std::vector<float> tone = Sine(1000, 0.5, 512);
    const float* channels[2] = {tone.data(), tone.data()};
    rig.LFO->ProcessSlice(channels, 512, 2);
    EXPECT_DOUBLE_EQ(rig.LFO->GetOutput(), -1.0); // the level of the slice before: silence
    for (int32_t k = 0; k < 20; ++k)
        rig.LFO->ProcessSlice(channels, 512, 2);
    // About -9 dB over -50..0 dB, logarithmic.
    EXPECT_NEAR(rig.LFO->FollowerOutput, (20 * std::log10(0.5 / std::sqrt(2.0)) + 50) / 50, 0.03);
    EXPECT_NEAR(rig.LFO->GetOutput(), 2 * rig.LFO->FollowerOutput - 1, 0.02);
}

TEST(YLFOProcessing, FeedbackChannelIsFollowedOnceAndOnlyWithinTheList)
{
    const std::vector<float> tone = Sine(1000, 0.5, 512);
    struct Case
    {
        int32_t Channel;
        bool Followed;
    };
    // The table created below has one record, reached as number 1. The channels 2, -3 and 1 << 30
    // lie just past it, below it and far beyond it, and must leave both the record and the
    // follower untouched.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{-3, false}, Case{1 << 30, false}})
    {
        SliceRig rig;
        rig.Plugin.CreateFeedbackTable(1, 2, 512);
        rig.LFO->Mode = YLFO::Follower;
        rig.LFO->FeedbackChannel = c.Channel;
        rig.LFO->Setup(Rate);
        YFeedbackRecord& record = *rig.Plugin.GetFeedbackRecord(1);
        for (int32_t k = 0; k < 2; ++k)
            std::copy(tone.begin(), tone.end(), record.GetBuffer(k));
        for (int32_t k = 0; k < 20; ++k)
        {
            // A followed record is consumed: the slice sets both counts to zero. They are
            // therefore filled in again for each slice, while the samples in the buffers can stay.
            record.SampleCount = 512;
            record.ChannelCount = 2;
            rig.LFO->ProcessSlice(nullptr, 512, 2);
        }
        EXPECT_EQ(record.SampleCount, c.Followed ? 0 : 512) << c.Channel;
        EXPECT_EQ(record.ChannelCount, c.Followed ? 0 : 2) << c.Channel;
        if (c.Followed)
        {
            EXPECT_GT(rig.LFO->FollowerOutput, 0.5);
        }
        else
        {
            EXPECT_EQ(rig.LFO->FollowerOutput, 0.0) << c.Channel;
        }
        // A consumed record (no samples) analyses nothing: the follower keeps its value.
        const double kept = rig.LFO->FollowerOutput;
        record.SampleCount = 0;
        rig.LFO->ProcessSlice(nullptr, 512, 2);
        EXPECT_EQ(rig.LFO->FollowerOutput, kept);
        // A count beyond the record's buffers reads only what they hold.
        record.SampleCount = 1 << 20;
        record.ChannelCount = 9;
        rig.LFO->ProcessSlice(nullptr, 512, 2);
    }
    SliceRig rig;
    EXPECT_EQ(rig.Plugin.GetFeedbackRecord(1), nullptr); // no table
    EXPECT_EQ(rig.Plugin.GetFeedbackChannelCount(), 0);
}

// A modulator without audio inputs has nothing to follow. The slice changes the mode itself back
// to Normal and plays the shape, so the flat 0.25 comes out and no detector is made.
TEST(YLFOProcessing, WithoutInputsFollowerAndPitchFallBackToTheShape)
{
    for (int32_t mode : {int32_t(YLFO::Follower), int32_t(YLFO::PitchTracking)})
    {
        SliceRig rig(0);
        rig.LFO->Mode = mode;
        rig.FlatShape(0.25f);
        rig.LFO->ProcessSlice(nullptr, 64, 2);
        EXPECT_EQ(rig.LFO->Mode, YLFO::Normal);
        EXPECT_FLOAT_EQ(float(rig.LFO->GetOutput()), 0.25f);
        EXPECT_EQ(rig.LFO->GetDetector(), nullptr);
    }
}

TEST(YLFOProcessing, PitchFrameSizes)
{
    struct Case
    {
        // Within the struct and its objects this name stands for the rate of the case, not for the
        // 48 kHz constant of the file.
        double Rate;
        int32_t Exponent, Size;
    };
    // The sizes fit two to the exponent, scaled by the rate over 44100 and taken down to a power
    // of two: 4096 * 36000 / 44100 is about 3344 and gives 2048. Exponent 40 ends at the same
    // 16384 as exponent 14, so oversized values have an upper limit.
    const Case cases[] = {{44100, 12, 4096}, {48000, 12, 4096}, {32000, 12, 2048}, {22050, 12, 2048},
                          {96000, 12, 8192}, {36000, 12, 2048}, {88200, 10, 2048}, {48000, 8, 256},
                          {48000, 14, 16384}, {48000, 40, 16384}};
    for (const Case& c : cases)
        EXPECT_EQ(YLFO::PitchFrameSize(c.Exponent, c.Rate), c.Size) << c.Rate;
    EXPECT_DOUBLE_EQ(YLFO::PitchOverlap(0), 0.7);
    EXPECT_DOUBLE_EQ(YLFO::PitchOverlap(1), 0.995);
}

TEST(YLFOProcessing, PitchModeMapsTheDetectedFrequency)
{
    SliceRig rig;
    rig.LFO->Mode = YLFO::PitchTracking;
    rig.LFO->Setup(Rate);
    const std::vector<float> tone = Sine(440, 0.5, 48000);
    // Passes the tone on in consecutive slices, so that the detector sees an unbroken wave. The 93
    // full slices use 47616 samples; the rest is left out.
    for (int32_t offset = 0; offset + 512 <= 48000; offset += 512)
    {
        const float* channels[2] = {tone.data() + offset, tone.data() + offset};
        rig.LFO->ProcessSlice(channels, 512, 2);
    }
    // (log10 440 - log10 20) / 3 x 2 - 1
    EXPECT_NEAR(rig.LFO->GetOutput(), -0.1051, 0.005);
    // One octave up moves the value by 2 log10 2 / 3.
    rig.LFO->PitchPart.ShiftOctaves.GetValue().SetValue(1);
    const float* channels[2] = {tone.data(), tone.data()};
    // No samples means no new analysis: the frequency already found is mapped again with the new
    // shift. The value rises by about 0.2007, from -0.105 to 0.096.
    rig.LFO->ProcessSlice(channels, 0, 2);
    EXPECT_NEAR(rig.LFO->GetOutput(), -0.1051 + 2 * std::log10(2.0) / 3, 0.005);
}

// The two windows last 0.05 s each, 2400 samples at 48 kHz. The input steps up at index 2400, so
// the output is still 0 just before it and 1 just after it.
TEST(YTransientDetector, LimitAndWindows)
{
    EXPECT_NEAR(YTransientDetector::LimitFor(0.05), 0.00391488, 1e-8);
    YTransientDetector d;
    d.Setup(48000);
    EXPECT_EQ(d.GetFirstLength(), 2400);
    EXPECT_EQ(d.GetSecondLength(), 2400);
    EXPECT_DOUBLE_EQ(d.GetSensitivity(), 48000 / 44100.0);
    // A step up gives attacks; a steady level gives none.
    std::vector<float> level(4800, 0.0f), out(4800);
    std::fill(level.begin() + 2400, level.end(), 1.0f);
    d.ProcessAttacks(level.data(), out.data(), 4800, false);
    EXPECT_FLOAT_EQ(out[2399], 0.0f);
    EXPECT_FLOAT_EQ(out[2401], 1.0f);
    std::vector<float> steady(4800, 0.5f);
    d.Process(steady.data(), out.data(), 4800, true);
    // The last sample is taken because 4800 steady samples are enough to fill two windows of 2400
    // one after the other; by then nothing of the earlier step should remain.
    EXPECT_NEAR(out[4799], 0.0f, 1e-6);
}

TEST(YLFOProcessing, SlicesAllocateNothing)
{
    SliceRig rig(1, 4);
    rig.AddTargets(4);
    const std::vector<float> tone = Sine(440, 0.5, 256);
    const float* channels[2] = {tone.data(), tone.data()};
    YLFO& m = *rig.LFO;
    Set(m.PitchModulation, 0.5);
    Set(m.TransientModulation, 0.5);
    // First no editor has shown the meter panels (the slices find no parts), then an
    // editor shows both: the slices feed them too.
    m.EnvelopePart.Source = 1;
    // Goes through every mode twice with the same rig. Panels cannot be unshown here, so the
    // passes without them have to come first.
    for (int32_t pass = 0; pass < 2 * YLFO::ModeCount; ++pass)
    {
        const int32_t mode = pass % YLFO::ModeCount;
        if (pass == YLFO::ModeCount)
        {
            m.FollowerPart.Display.Show();
            m.EnvelopePart.Display.Show();
        }
        SCOPED_TRACE(pass < YLFO::ModeCount ? "panels never shown" : "panels shown");
        // Switched after a set-up in the shape mode: the slices find nothing to analyse
        // with and allocate nothing; the display update makes it.
        m.Mode = YLFO::Normal;
        m.Setup(Rate);
        m.Mode = mode;
        // Taken after Setup, which may allocate, so that the comparison covers the single slice in
        // the newly written mode.
        const int64_t beforeUpdate = CountedAllocations();
        m.ProcessSlice(channels, 256, 2);
        EXPECT_EQ(CountedAllocations(), beforeUpdate) << "mode " << mode << " before the update";
        m.ProcessUpdate();
        m.RandomizerPart.EachTargetDifferent = mode == YLFO::Randomizer;
        m.RandomizerPart.TrueRandom = mode == YLFO::Randomizer;
        m.Setup(Rate);
        for (int32_t k = 0; k < 4; ++k) // warm-up: curves, detector windows
            m.ProcessSlice(channels, 256, 2);
        const int64_t before = CountedAllocations();
        // Alternates note-on and note-off, so that note handling falls within the counted stretch
        // too. With the envelope on its audio source these notes do not start it.
        for (int32_t k = 0; k < 50; ++k)
        {
            YMIDINote n;
            n.Kind = k % 2 ? YMIDINote::Off : YMIDINote::On;
            n.Key = 60;
            n.ChannelCount = k % 2 ? 0 : 1;
            m.ProcessNote(n);
            m.ProcessSlice(channels, 256, 2);
        }
        EXPECT_EQ(CountedAllocations(), before) << "mode " << mode;
    }
}

TEST(YLFOProcessing, ModeSwitchedAfterSetupAnalysesFromTheNextSlice)
{
    const std::vector<float> loud = Sine(1000, 0.5, 512);
    const std::vector<float> pitch = Sine(440, 0.5, 48000);
    // The editor's switch makes what the mode needs at once; a mode written directly is
    // served by the next display update. Either way the slice itself makes nothing.
    for (const bool viaSetMode : {true, false})
    {
        SliceRig rig;
        YLFO& m = *rig.LFO;
        // The rig's Setup ran in the shape mode, which needs no detector. This makes the later
        // non-null check a proof that the switch or the update created one.
        ASSERT_EQ(m.GetDetector(), nullptr);
        const float* channels[2] = {loud.data(), loud.data()};
        if (viaSetMode)
            m.SetMode(YLFO::Follower);
        else
        {
            m.Mode = YLFO::Follower;
            const int64_t before = CountedAllocations();
            m.ProcessSlice(channels, 512, 2);
            EXPECT_EQ(CountedAllocations(), before);
            EXPECT_EQ(m.GetDetector(), nullptr);
            EXPECT_EQ(m.FollowerOutput, 0.0); // nothing analysed yet
            m.ProcessUpdate();
        }
        ASSERT_NE(m.GetDetector(), nullptr);
        // Twenty slices are about 0.21 s, enough for the level to settle near 0.82, well above the
        // limit of 0.5.
        for (int32_t k = 0; k < 20; ++k)
            m.ProcessSlice(channels, 512, 2);
        EXPECT_GT(m.FollowerOutput, 0.5) << viaSetMode;

        if (viaSetMode)
            m.SetMode(YLFO::PitchTracking);
        else
        {
            m.Mode = YLFO::PitchTracking;
            // As in the follower case, one slice runs in the new mode before the update supplies
            // what pitch analysis needs.
            m.ProcessSlice(channels, 512, 2);
            m.ProcessUpdate();
        }
        for (int32_t offset = 0; offset + 512 <= 48000; offset += 512)
        {
            const float* tone[2] = {pitch.data() + offset, pitch.data() + offset};
            m.ProcessSlice(tone, 512, 2);
        }
        EXPECT_NEAR(m.GetOutput(), -0.1051, 0.005) << viaSetMode;
    }
}

TEST(YLFOProcessing, SetModeHandsTheModesDetectorTimesOver)
{
    SliceRig rig;
    YLFO& m = *rig.LFO;
    // 0.01 s at 48 kHz are the 480 samples expected below. The follower and pitch modes both use
    // this delay.
    Set(m.FollowerPart.Delay, 0.01);
    m.SetMode(YLFO::Follower);
    ASSERT_NE(m.GetDetector(), nullptr);
    EXPECT_EQ(m.GetDetector()->GetDelayLength(), 480);
    m.SetMode(YLFO::Envelope); // the envelope's detector has no delay
    EXPECT_EQ(m.GetDetector()->GetDelayLength(), 0);
    // A number beyond the modes ends at PitchTracking. The detector is handed the 480 samples of
    // delay again after the envelope had set them to 0.
    m.SetMode(42);
    EXPECT_EQ(m.Mode, YLFO::PitchTracking);
    EXPECT_EQ(m.GetDetector()->GetDelayLength(), 480);
    // Without audio inputs a mode is only a number: nothing is made.
    SliceRig silent(0);
    silent.LFO->SetMode(YLFO::Envelope);
    EXPECT_EQ(silent.LFO->Mode, YLFO::Envelope);
    EXPECT_EQ(silent.LFO->GetDetector(), nullptr);
}

TEST(YLFOProcessing, FollowerAndEnvelopeFeedTheirMeterPanels)
{
    SliceRig rig;
    YLFO& m = *rig.LFO;
    YModulatorMeters& follower = SetUpFollower(m);
    // One column of the meter graph covers 240 samples, 5 ms at the test rate.
    EXPECT_EQ(follower.Meters.SamplesPerPixel, 240);
    const std::vector<float> tone = Sine(1000, 0.5, 512);
    const float* channels[2] = {tone.data(), tone.data()};
    m.ProcessSlice(channels, 512, 2);
    EXPECT_EQ(follower.GetParts(), nullptr); // no editor: no parts, nothing fed

    // Shown after the set-up: the parts come sized for its rate, and stay once made.
    follower.Show();
    YModulatorMeters::Parts* parts = follower.GetParts();
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(follower.Meters.Active);
    EXPECT_EQ(parts->Level.GetSource()->GetChannelCount(), 1);
    EXPECT_EQ(parts->Level.GetSource()->GetMaximum(), 0.0);
    follower.Show();
    EXPECT_EQ(follower.GetParts(), parts);
    EXPECT_EQ(follower.Meters.GetSourceCount(), 3);
    EXPECT_EQ(follower.Meters.GetDisplayCount(), 2);
    for (int32_t k = 0; k < 20; ++k)
        m.ProcessSlice(channels, 512, 2);
    // Read before the update, so that it is the output of the last slice, the one the display
    // should show. The display maps -1..1 to 0..1, so an output of 0.64 appears as 0.82.
    const double output = m.GetOutput();
    EXPECT_GT(m.FollowerOutput, 0.5);
    m.ProcessUpdate();
    const YLevelDisplay& level = *parts->Level.GetDisplay();
    const YLevelDisplay& shown = *parts->Output.GetDisplay();
    // The level part shows the root of the detected level (about 0.5 / sqrt 2).
    const double detected = 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(level.Level, std::sqrt(detected), 0.02);
    EXPECT_NEAR(shown.Level, 0.5 * output + 0.5, 1e-6);
    // The cast relies on the input part being built with a range source. Its upper value is the
    // peak magnitude of the tone, 0.5, and not its RMS.
    auto& input = static_cast<YModulatorRangeSource&>(*parts->Input.GetSource());
    EXPECT_NEAR(input.GetHigh(), 0.5, 1e-3);

    // The envelope on MIDI notes shows a silent level and its output.
    m.SetMode(YLFO::Envelope);
    YModulatorMeters& envelope = m.EnvelopePart.Display;
    envelope.Show();
    YModulatorMeters::Parts& panel = *envelope.GetParts();
    // On MIDI notes the envelope does not use the audio level, so the level part stays at zero.
    // The input part is still fed and reaches 0.5.
    m.EnvelopePart.Source = 0;
    m.ProcessSlice(channels, 512, 2);
    m.ProcessUpdate();
    EXPECT_EQ(panel.Level.GetDisplay()->Level, 0.0);
    EXPECT_NEAR(panel.Output.GetDisplay()->Level, 0.5 * m.GetOutput() + 0.5, 1e-6);
    EXPECT_NEAR(static_cast<YModulatorRangeSource&>(*panel.Input.GetSource()).GetHigh(), 0.5, 1e-3);
    // With the audio trigger the level block is shown as its root.
    m.EnvelopePart.Source = 1;
    for (int32_t k = 0; k < 20; ++k)
        m.ProcessSlice(channels, 512, 2);
    m.ProcessUpdate();
    EXPECT_NEAR(panel.Level.GetDisplay()->Level, std::sqrt(detected), 0.05);
}

// The follower's input part keeps, per time-graph column, the smallest and the largest
// magnitude of the input, and its layer hands both histories to the graph as a band.
TEST(YLFOProcessing, FollowerInputLayerShowsTheBandOfTheInputMagnitudes)
{
    SliceRig rig;
    YLFO& m = *rig.LFO;
    YModulatorMeters& follower = SetUpFollower(m);
    follower.Show();
    YModulatorPart& input = follower.GetParts()->Input;
    // The time graph gives its curves one history slot per column (240 samples here).
    constexpr int32_t Columns = 8;
    // Eight columns of 240 samples need 1920 samples, which the four slices below exceed.
    input.GetSource()->SetHistoryLength(Columns);
    // A tone of amplitude 0.1 raised by 0.4 stays between 0.3 and 0.5. It never crosses zero, so
    // its magnitude is the signal itself and both edges of the band are known. A column spans five
    // periods, enough to meet both extremes.
    std::vector<float> wave = Sine(1000, 0.1, 512);
    for (float& x : wave)
        x += 0.4f;
    const float* channels[2] = {wave.data(), wave.data()};
    for (int32_t k = 0; k < 4; ++k) // 2048 samples: every column written
        m.ProcessSlice(channels, 512, 2);
    // The sources collect during the slices; this update passes their histories on to the layers
    // that are read below.
    follower.Meters.Update();

    auto* layer = dynamic_cast<YMinMaxGraphLayer*>(input.GetLayer());
    ASSERT_NE(layer, nullptr);
    YLevelGraphLayer& graph = layer->GetGraphLayer();
    EXPECT_TRUE(graph.TwoCurves);
    EXPECT_EQ(graph.FillAlpha, YModulatorPart::RangeFillAlpha);
    ASSERT_EQ(graph.GetValues().GetCount(), Columns);
    ASSERT_EQ(graph.GetSecondValues().GetCount(), Columns);
    for (int32_t i = 0; i < Columns; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(graph.GetValues()[i], 0.3, 1e-3) << "the smallest magnitude";
        EXPECT_NEAR(graph.GetSecondValues()[i], 0.5, 1e-3) << "the largest magnitude";
    }
}

// The follower's level meter holds the loudest level it was fed for two seconds while the
// level itself follows a quieter input; then the held peak drops to the level.
TEST(YLFOProcessing, FollowerLevelMeterHoldsItsPeak)
{
    SliceRig rig;
    YLFO& m = *rig.LFO;
    YModulatorMeters& follower = SetUpFollower(m);
    follower.Show();
    const YLevelSource& source = *follower.GetParts()->Level.GetSource();
    const YLevelDisplay& display = *follower.GetParts()->Level.GetDisplay();
    // Plays a tone for a number of slices and updates the display once at the end, so the display
    // is compared in its settled state. With 512 samples a slice, 40 slices last 0.43 s and 200
    // last 2.13 s.
    auto play = [&](double amplitude, int32_t slices) {
        const std::vector<float> tone = Sine(1000, amplitude, 512);
        const float* channels[2] = {tone.data(), tone.data()};
        for (int32_t k = 0; k < slices; ++k)
            m.ProcessSlice(channels, 512, 2);
        m.ProcessUpdate();
    };
    // The level part shows the root of the detected level (amplitude / sqrt 2).
    const double loud = std::sqrt(0.5 / std::sqrt(2.0)), quiet = std::sqrt(0.05 / std::sqrt(2.0));
    play(0.5, 20);
    EXPECT_NEAR(display.Level, loud, 0.02);
    EXPECT_NEAR(source.GetPeak(), loud, 0.02);
    play(0.05, 40); // 0.43 s: within the hold
    EXPECT_NEAR(display.Level, quiet, 0.01);
    EXPECT_NEAR(source.GetPeak(), loud, 0.02);
    EXPECT_NEAR(source.GetChannelMaximum(0), loud, 0.02);
    EXPECT_NEAR(source.GetMaximum(), loud, 0.02);
    play(0.05, 200); // 2.1 s more: the hold has run out
    EXPECT_NEAR(source.GetPeak(), quiet, 0.01);
    // Unlike the held peak, the channel maximum does not run out: it still shows the loud level
    // after the peak has dropped.
    EXPECT_NEAR(source.GetChannelMaximum(0), loud, 0.02);
}

TEST(YLFOProcessing, SmoothRandomFollowsTheSplineThroughEachTargetsSteps)
{
    // The curve through the hashed steps, as the randomizer defines it, for target j.
    auto hash = [](uint64_t x) {
        // The multiplication wraps at 64 bits by design. The shifted copies mix higher bits into
        // the lowest 16, which are then divided by 65535, so a step lies between 0 and 1 with both
        // ends possible.
        const uint64_t y = x * 0x7F902C850237D73Dull;
        return double((y ^ (y >> 19) ^ (y >> 37)) & 0xFFFF) / 65535;
    };
    auto curve = [&](double position, int32_t j, double smoothness) {
        const uint64_t step = uint64_t(position);
        // Four neighbouring steps: the curve runs from h[1] to h[2], and the outer two give its
        // slopes. For position 3.1 and target 0 they are the hashes of 3 to 6, and the curve is a
        // tenth of the way from hash 4 to hash 5. Target 1 starts 256 further on, at 259.
        double h[4];
        for (int32_t k = 0; k < 4; ++k)
            h[k] = hash(step + uint64_t(k) + 256ull * uint64_t(j));
        const double t = position - std::floor(position);
        const double lin = h[1] + t * (h[2] - h[1]);
        // A Catmull-Rom spline, which passes through h[1] at t = 0 and h[2] at t = 1.
        const double cr = h[1] + t * (0.5 * (h[2] - h[0]) +
                                      t * ((h[0] - 2.5 * h[1] + 2 * h[2] - 0.5 * h[3]) +
                                           t * 0.5 * (3 * h[1] - h[0] - 3 * h[2] + h[3])));
        // Smoothness blends from the straight line to the spline, here by 0.7. The spline can
        // overshoot its steps, so the value is kept from falling below 0 here and from exceeding 1
        // at the comparison.
        return std::max(0.0, lin + smoothness * (cr - lin));
    };
    // As many targets as there are before the random values repeat, so that each one has a curve
    // of its own.
    constexpr int32_t Targets = 64;
    SliceRig rig(1, Targets);
    rig.AddTargets(Targets);
    YLFO& m = *rig.LFO;
    m.Mode = YLFO::Randomizer;
    m.RandomizerPart.EachTargetDifferent = true;
    Set(m.RandomizerPart.Smoothness, 0.7);
    YTransportInfo& transport = rig.Plugin.GetTransport();
    // Within a step, one step on, several steps on, backwards, far away.
    for (double position : {3.1, 3.6, 4.2, 5.05, 9.5, 10.25, 2.75, 1e6 + 0.5, 1e6 + 1.5})
    {
        // The position in the song sets the place on the curve directly. Jumps forwards and
        // backwards must therefore give the same values as steady playing, whatever steps were
        // computed before.
        transport.SongPosition = position;
        m.ProcessSlice(nullptr, 64, 2);
        for (int32_t j = 0; j < Targets; ++j)
            ASSERT_NEAR(rig.Normalized(j), std::min(curve(position, j, 0.7), 1.0), 1e-12) << position << " " << j;
    }
}

TEST(YLFOProcessing, HandOverWhileSlicesRun)
{
    // The audio thread runs slices only when the processing lock is free at once, as the
    // block path does; the editor switches modes and pitch frame sizes meanwhile.
    SliceRig rig;
    rig.AddTargets(2);
    YLFO& m = *rig.LFO;
    Set(m.PitchModulation, 0.5);
    const std::vector<float> tone = Sine(440, 0.5, 256);
    std::atomic<bool> stop{false};
    std::atomic<int32_t> slices{0};
    // The thread works on locals of this test by reference, so it has to be joined before they go
    // out of scope.
    std::thread audio([&] {
        const float* channels[2] = {tone.data(), tone.data()};
        YLock& processing = *rig.Plugin.GetProcessingLock();
        while (!stop)
        {
            // Asks for the lock without waiting. When the editor side holds it, the round is
            // skipped and not counted as a slice.
            if (!processing.Lock(false))
                continue;
            m.ProcessSlice(channels, 256, 2);
            processing.Unlock();
            ++slices;
        }
    });
    const int32_t modes[] = {YLFO::Follower, YLFO::PitchTracking, YLFO::Envelope, YLFO::Normal, YLFO::PitchTracking};
    for (int32_t round = 0; round < 10; ++round)
    {
        m.SetMode(modes[round % 5]);
        // Steps the exponent through 8 to 11, frame sizes from 256 to 2048 before scaling by the
        // rate, so that the analysis has to be replaced while slices run.
        m.PitchPart.FFTSize.GetValue().SetValue(8 + round % 4);
        m.PitchPart.FFTSize.ApplyValue();
        // A slice that was already under way may still be counted after this line. Waiting for
        // three makes sure that at least one has run completely with the new settings.
        const int32_t seen = slices;
        while (slices < seen + 3)
            std::this_thread::yield();
        m.ProcessUpdate(); // the frame size that the slices saw
    }
    // After the join no slice can run any more, so the mode and the detector can be read without
    // the lock. The tenth round has index 9, and 9 % 5 = 4 selects PitchTracking as the last mode.
    stop = true;
    audio.join();
    EXPECT_EQ(m.Mode, YLFO::PitchTracking);
    EXPECT_NE(m.GetDetector(), nullptr);
}
