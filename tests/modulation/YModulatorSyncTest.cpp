/*
 * Checks how a YModulatorSync turns tempo, note length and song position into a modulator's phase
 * step and phase, and how its settings are stored. Select fills in a group and calls Update last,
 * and Apply then overwrites the caller's increment and phase or leaves them alone, depending on
 * what the transport supplies. The tests therefore start from recognisable values and look at
 * which of them survive.
 */
#include "ModulatorTestSupport.h"

#include "dsp/YTransportInfo.h"
#include "modulation/YModulatorSync.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// A negative position means that there is none, so by default a transport carries just a tempo.
YTransportInfo Transport(double tempo, double position = -1.0)
{
    YTransportInfo t;
    t.Tempo = tempo;
    t.SongPosition = position;
    return t;
}

// The length is a table index, where 7 is a whole note and 9 a quarter. Phase is not set here and
// keeps its default.
void Select(YModulatorSync& sync, int32_t length, int32_t type, int32_t count)
{
    sync.Length.GetValue().SetIndex(length);
    sync.Type.GetValue().SetIndex(type);
    sync.Count.GetValue().SetValue(count);
    sync.Enabled.GetValueRef().Set(true);
    sync.Update();
}
}

TEST(YModulatorSync, IncrementFollowsLengthTypeAndCount)
{
    struct Case
    {
        int32_t Length, Type, Count;
        double Tempo, Rate, Increment;
    };
    // The step is cycles per whole note * tempo / (rate * 240), where 240 is 60 seconds times 4
    // quarter notes. Cycles per whole note double with each index, from 1/128 at 0 over 1 at 7 to
    // 128 at 14; the type multiplies them and the count divides them. For index 9 at 120: 4 * 120
    // / (48000 * 240) = 1 / 24000.
    const Case cases[] = {
        {9, 0, 1, 120, 48000, 1.0 / 24000},         // "1 / 4" straight: two cycles a second
        {9, 0, 3, 120, 48000, 1.0 / 72000},         // three quarter notes a cycle
        {9, 1, 1, 120, 48000, 1.5 / 24000},         // triplets
        {9, 2, 1, 120, 48000, 4.0 / 3.0 / 24000},   // dotted: the faster rate settings rely on
        {9, 3, 1, 120, 48000, 1.25 / 24000},        // tuplets
        {9, 0, 1, 120, 96000, 1.0 / 48000},         // twice the rate, half the step
        {7, 0, 1, 60, 48000, 60.0 / (48000 * 240)}, // "1": one cycle per whole note
        {0, 0, 1, 120, 48000, 120.0 / 128 / (48000 * 240)},
        {14, 0, 64, 120, 48000, 128.0 / 64 * 120 / (48000 * 240)},
    };
    for (const Case& c : cases)
    {
        YModulatorSync sync;
        Select(sync, c.Length, c.Type, c.Count);
        // A value no case expects, so an increment left unwritten fails. The null phase pointer
        // below asks for the rate alone.
        double increment = 99;
        sync.Apply(Transport(c.Tempo), nullptr, increment, c.Rate);
        EXPECT_NEAR(increment, c.Increment, 1e-15) << c.Length << " " << c.Type << " " << c.Count;
    }
}

TEST(YModulatorSync, PhaseLocksToTheSongPosition)
{
    YModulatorSync sync;
    Select(sync, 7, 0, 1);
    double phase = 0.6;
    double increment = 0;
    // The old phase 0.6 is replaced, not advanced, and the result is not wrapped into 0 to 1. At
    // position 2 it is 0.25 + 2 / 4 = 0.75.
    sync.Apply(Transport(120, 8), &phase, increment, 48000);
    EXPECT_DOUBLE_EQ(phase, 2.25); // Phase 0.25 + 8 quarter notes at one cycle per whole note
    sync.Apply(Transport(120, 2), &phase, increment, 48000);
    EXPECT_DOUBLE_EQ(phase, 0.75); // a loop jump moves the phase with it
}

TEST(YModulatorSync, WithoutTempoOrPositionTheRateAndPhaseStayFree)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double Tempo, Position, Increment, Phase;
    };
    // Tempo and position are judged separately: a negative tempo leaves both values free even with
    // a valid position, while a valid tempo sets the rate even without one.
    const Case cases[] = {
        {0, -1, 0.0, 0.6},      // tempo 0 halts the modulator
        {-1, 8, 0.125, 0.6},    // no tempo: the free rate and phase
        {120, -4, 1.0 / 24000, 0.6}, // no position: the phase runs on
        {120, nan, 1.0 / 24000, 0.6},
    };
    for (const Case& c : cases)
    {
        YModulatorSync sync;
        Select(sync, 9, 0, 1);
        double phase = 0.6;
        double increment = 0.125;
        sync.Apply(Transport(c.Tempo, c.Position), &phase, increment, 48000);
        EXPECT_NEAR(increment, c.Increment, 1e-15) << c.Tempo << " " << c.Position;
        EXPECT_DOUBLE_EQ(phase, c.Phase);
    }
    // Enabled is off in a new group, so even a complete transport changes nothing.
    YModulatorSync off;
    double phase = 0.6;
    double increment = 0.125;
    off.Apply(Transport(120, 8), &phase, increment, 48000);
    EXPECT_DOUBLE_EQ(increment, 0.125);
    EXPECT_DOUBLE_EQ(phase, 0.6);
}

TEST(YModulatorSync, LoadsHeldToTheTables)
{
    struct Case
    {
        const char* Xml;
        int32_t Length, Type, Count;
    };
    // Out-of-range values are held to the nearest end: Length to 0 to 14 after adding 7, Type to 0
    // to 3, Count to 1 to 64. So 99 becomes 14 and -50 becomes 0.
    const Case cases[] = {
        {"<Sync Length=\"-2\"/>", 5, 0, 1},   // stored as index - 7
        {"<Sync/>", 7, 0, 1},                 // an absent Length is "1"
        {"<Sync Length=\"99\" Type=\"9\" Count=\"0\"/>", 14, 3, 1},
        {"<Sync Length=\"-50\" Type=\"-1\" Count=\"1000\"/>", 0, 0, 64},
        {"<Sync Length=\"2\" Type=\"1\" Count=\"3\"/>", 9, 1, 3},
    };
    for (const Case& c : cases)
    {
        YModulatorSync sync;
        auto tree = ParseTree(c.Xml);
        YStoreContext load = Loading(*tree);
        sync.Store(load);
        EXPECT_EQ(sync.Length.GetValue().GetIndex(), c.Length) << c.Xml;
        EXPECT_EQ(sync.Type.GetValue().GetIndex(), c.Type) << c.Xml;
        EXPECT_EQ(int32_t(sync.Count.GetValue().GetValue()), c.Count) << c.Xml;
        // The count divides the rate, so a stored 0 that got through would show up here.
        EXPECT_TRUE(std::isfinite(sync.GetRateFactor()));
        EXPECT_GT(sync.GetRateFactor(), 0);
    }
}

TEST(YModulatorSync, SavesOnlyWhatDiffersFromTheDefaults)
{
    YModulatorSync sync;
    YDataNode fresh(YString::Literal("Sync"));
    YStoreContext save = Saving(fresh);
    sync.Store(save);
    // Index 9 is stored as 9 - 7 = 2. It has to be written even for a new group, because an absent
    // Length loads as index 7.
    EXPECT_EQ(Attribute(fresh, "Length"), "2"); // a new group starts at "1 / 4"
    EXPECT_EQ(Attribute(fresh, "Enabled"), "<absent>");
    EXPECT_EQ(Attribute(fresh, "Phase"), "<absent>");

    Select(sync, 7, 2, 4);
    YDataNode changed(YString::Literal("Sync"));
    YStoreContext again = Saving(changed);
    sync.Store(again);
    // Index 7 is stored as 0, the value an absent attribute stands for, so it is left out.
    EXPECT_EQ(Attribute(changed, "Length"), "<absent>");
    EXPECT_EQ(Attribute(changed, "Type"), "2");
    EXPECT_EQ(Attribute(changed, "Count"), "4");
    EXPECT_EQ(Attribute(changed, "Enabled"), "1");
}
