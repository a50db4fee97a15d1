/*
 * Drives YADSR envelopes sample by sample and compares their stage times, levels, saved bytes and
 * heap use with numbers worked out by hand. Tests write settings to Edited; Apply copies them to
 * Working and rebuilds the curve, whose six stage times are read from T, and one voice then walks
 * along it through StartNote, AdvanceVoice and ReleaseNote. Store both saves and loads, by the
 * flags of its context. The event dispatcher and the heap counters belong to the whole process, so
 * tests that use them empty the queue or take a first reading before they act.
 */
#include "generators/YADSR.h"

#include "data/YDataNode.h"
#include "data/YMemoryStream.h"
#include "data/YStoreContext.h"
#include "core/YEventDispatcher.h"
#include "generators/YSignalGenerator.h"
#include "support/AllocationCounter.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// A generator at 48 kHz with its curve built.
struct ADSRRig
{
    explicit ADSRRig(double rate = 48000.0)
    {
        // The rate comes before the curve because stage times are counted in samples: an attack of
        // 0.01 s is 480 of them at 48 kHz.
        adsr.SetSampleRate(rate);
        adsr.RebuildCurve();
    }
    void Apply()
    {
        // The copy has to come first, as the curve is built from Working. With the two lines
        // swapped a test would measure the settings of the previous Apply.
        adsr.Working = adsr.Edited;
        adsr.RebuildCurve();
    }
    // The level of each of n samples, one sample per call.
    std::vector<double> Run(int32_t n)
    {
        // AdvanceVoice returns the level of the current position and then moves on, so out[0]
        // belongs to the position before the call. After Run(240) on a new note the voice stands
        // on sample 240, whose level is not yet in the result.
        std::vector<double> out;
        for (int32_t i = 0; i < n; ++i)
            out.push_back(adsr.AdvanceVoice(voice, 1.0));
        return out;
    }
    YADSR adsr;
    YADSRVoice voice;
};

// The Saving flag makes Store write into the node, flags of 0 make it read. The context holds only
// the node's address, so the node must outlive it.
YStoreContext Saving(YDataNode& node) { return YStoreContext{YStoreContext::Saving, &node}; }
YStoreContext Loading(YDataNode& node) { return YStoreContext{0, &node}; }

void Save(YADSR& adsr, YDataNode& node)
{
    YStoreContext context = Saving(node);
    adsr.Store(context);
}

void Load(YADSR& adsr, YDataNode& node)
{
    YStoreContext context = Loading(node);
    adsr.Store(context);
}

// The YBX bytes of what an envelope saves.
std::vector<uint8_t> SavedBytes(YADSR& adsr)
{
    YDataNode node("ADSR");
    Save(adsr, node);
    YMemoryStream stream;
    node.WriteYBX(stream, false);
    // The bytes are copied out because the stream that holds them ends with this function.
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
}

// A note with a deep tremolo from the decay on, and its first samples.
std::vector<double> TremoloNote(ADSRRig& rig)
{
    rig.adsr.Edited.Tremolo = 0.7;
    rig.adsr.Edited.TremoloRate = 1.5;
    rig.adsr.TremoloInDecayStage = true;
    rig.Apply();
    // StartNote continues from the level a voice has reached, so without the reset a second note
    // on the same rig would begin above zero and could not be compared with the first.
    rig.voice.ResetPlayState();
    rig.adsr.UpdateTempo(rig.voice, 120);
    rig.adsr.StartNote(rig.voice, 0);
    // 4000 samples reach past the end of the decay at 960, so tremolo in the decay and in the
    // sustain both show in the result.
    return rig.Run(4000);
}
}

TEST(YADSR, DefaultCurveAtFortyEightKilohertz)
{
    ADSRRig rig;
    const double* t = rig.adsr.GetSharedCurve().T;
    // The stage bounds in samples: the attack ends at 480, the hold is empty, the decay ends at
    // 960, the sustain at 3360 and the release at 5760.
    const double expected[6] = {0, 480, 480, 960, 3360, 5760};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(t[i], expected[i]) << i;
    const YEnvelope& curve = rig.adsr.GetCurve();
    ASSERT_EQ(curve.GetPointCount(), 5);
    // Six times give five points, since the empty hold shares the attack's end. The sustain's last
    // point lies 1e-10 before T[4], and the comparison is fine enough to tell: EXPECT_DOUBLE_EQ
    // allows only about 2e-12 at this size, so a point at exactly 3360 fails.
    const double points[5][2] = {{0, 0}, {480, 1}, {960, 0.5}, {3360 - 1e-10, 0.5}, {5760, 0}};
    for (int32_t i = 0; i < 5; ++i)
    {
        EXPECT_DOUBLE_EQ(curve.GetPoint(i).X, points[i][0]) << i;
        EXPECT_DOUBLE_EQ(curve.GetPoint(i).Y, points[i][1]) << i;
    }
}

TEST(YADSR, VoiceFollowsStagesSampleBySampleAndReleasesFromItsLevel)
{
    ADSRRig rig;
    rig.adsr.StartNote(rig.voice, 0);
    // 2000 samples go well past the decay's end at 960, so the voice rests at the sustain level
    // 0.5 when the second note arrives.
    const std::vector<double> held = rig.Run(2000);
    EXPECT_DOUBLE_EQ(held[0], 0.0);
    EXPECT_NEAR(held[240], 0.5, 1e-9);  // linear attack half way
    EXPECT_NEAR(held[480], 1.0, 1e-9);  // attack end
    EXPECT_NEAR(held[720], 0.75, 1e-9); // half way down the decay
    EXPECT_NEAR(held[1999], 0.5, 1e-9); // sustain holds
    // A note-off during the decay of a second note releases from the level it reached.
    rig.adsr.StartNote(rig.voice, 0);
    EXPECT_NEAR(rig.voice.Position, 240.0, 1e-6); // retrigger from 0.5 starts half way up
    rig.Run(240);
    rig.Run(240);                                 // to the middle of the decay: level 0.75
    rig.adsr.ReleaseNote(rig.voice, 0, true);
    // The first sample still belongs to the decay and the release starts with the second, hence
    // the 1 in the indices below. The ten extra samples make room for index 2401.
    const std::vector<double> release = rig.Run(2400 + 10);
    EXPECT_NEAR(release[0], 0.75, 1e-9);
    EXPECT_NEAR(release[1], 0.75, 1e-9);                  // the release begins at that level
    EXPECT_NEAR(release[1 + 1200], 0.375, 1e-9);          // linear: half way through Release
    EXPECT_NEAR(release[1 + 2400], 0.0, 1e-9);            // zero after Release
    EXPECT_LT(release[1 + 2399], release[1 + 1200]);
}

TEST(YADSR, AttackShapeCurvesTheAttack)
{
    ADSRRig rig;
    rig.adsr.Edited.AttackShape = -0.5;
    rig.Apply();
    rig.adsr.StartNote(rig.voice, 0);
    rig.Run(240);
    // A step of 0 reads the level and leaves the voice where it is. The shape of -0.5 bends the
    // attack below the straight line, which would be at 0.5 here.
    EXPECT_NEAR(rig.adsr.AdvanceVoice(rig.voice, 0), 0.28125, 1e-9);
    // A retrigger searches the curved attack for the voice's level.
    rig.Run(2000);
    rig.adsr.StartNote(rig.voice, 0);
    // The position comes from a search, so the level is compared within 1e-5 and not within 1e-9
    // as elsewhere.
    EXPECT_NEAR(rig.adsr.AdvanceVoice(rig.voice, 0), 0.5, 1e-5);
}

TEST(YADSR, ReleaseWaitsForTheDecayWithoutImmediateRelease)
{
    // The decay ends at sample 960. Without immediate release the first voice has advanced 100 +
    // 862 = 962 samples and is releasing, the second 100 + 858 = 958 and is not. With it, two
    // samples after the note-off are enough but none is too few: ReleaseNote only records the
    // request, and AdvanceVoice starts the release.
    for (const bool immediate : {false, true})
    {
        ADSRRig rig;
        rig.adsr.ImmediateRelease = immediate;
        rig.adsr.StartNote(rig.voice, 0);
        rig.Run(100);
        rig.adsr.ReleaseNote(rig.voice, 0, true);
        rig.Run(immediate ? 2 : 862);
        EXPECT_TRUE(rig.voice.Releasing) << immediate;
        ADSRRig early;
        early.adsr.ImmediateRelease = immediate;
        early.adsr.StartNote(early.voice, 0);
        early.Run(100);
        early.adsr.ReleaseNote(early.voice, 0, true);
        early.Run(immediate ? 0 : 858);
        EXPECT_FALSE(early.voice.Releasing) << immediate;
    }
    // A note-off for a voice that never started is ignored; it must not leave a Released mark that
    // a later note would find.
    ADSRRig never;
    never.adsr.ReleaseNote(never.voice, 0, true);
    EXPECT_TRUE(never.voice.Idle);
    EXPECT_FALSE(never.voice.Released);
}

TEST(YADSR, NoteStartsAtItsSampleOffset)
{
    ADSRRig rig;
    rig.adsr.StartNote(rig.voice, 10);
    const std::vector<double> out = rig.Run(20);
    // Ten samples of waiting are followed by the attack's own first level, which is 0 too, so
    // eleven zeros come before the first step of 1/480.
    for (int32_t i = 0; i <= 10; ++i)
        EXPECT_EQ(out[size_t(i)], 0.0) << i;
    EXPECT_NEAR(out[11], 1.0 / 480, 1e-12);
}

TEST(YADSR, SustainAndHoldShapes)
{
    struct Case
    {
        double Sustain, HoldLevel, Hold, Attack;
        int32_t Points;
        double HoldEnd;
    };
    // HoldEnd is T[2]. With no hold it equals the attack's end, 0.01 s or 480 samples. In the last
    // row the attack takes 96000 samples and the hold adds 0.001 * 96000 = 96, giving 96096.
    const Case cases[] = {
        {0.0, 1.0, 0.0, 0.01, 6, 480},      // sustain 0 adds (t4, 0.5)
        {1.0, 1.0, 0.0, 0.01, 4, 480},      // no point at t3
        {0.5, 1.0, 0.001, 2.0, 6, 96096},   // hold is a thousandth of the attack
    };
    for (const Case& c : cases)
    {
        ADSRRig rig;
        rig.adsr.Edited.Sustain = c.Sustain;
        rig.adsr.Edited.HoldLevel = c.HoldLevel;
        rig.adsr.Edited.Hold = c.Hold;
        rig.adsr.Edited.Attack = c.Attack;
        rig.Apply();
        EXPECT_EQ(rig.adsr.GetCurve().GetPointCount(), c.Points) << c.Sustain;
        EXPECT_DOUBLE_EQ(rig.adsr.GetSharedCurve().T[2], c.HoldEnd) << c.Sustain;
    }
}

TEST(YADSR, TempoQuantisationAndItsEnds)
{
    struct Case
    {
        int32_t Mode;
        double Tempo, Time, Expected;
    };
    // Times are rounded up, not to the nearest value. A quarter note at 120 bpm lasts 0.5 s and
    // the straight grid halves and doubles it, so 0.3 becomes 0.5 and 1.1 becomes 2.0 although 1.0
    // is nearer. The eighth triplets take 0.1 to 1/6 and 0.3 to 1/3. Times of zero or below come
    // back unchanged.
    const Case cases[] = {
        {YADSR::SyncStraight, 120, 0.3, 0.5},
        {YADSR::SyncStraight, 120, 0.2, 0.25},
        {YADSR::SyncStraight, 120, 1.1, 2.0},
        {YADSR::SyncStraight, 120, 0.05, 0.0625},
        {YADSR::SyncTriplets8, 120, 0.3, 1.0 / 3},
        {YADSR::SyncTriplets8, 120, 0.1, 1.0 / 6},
        {YADSR::SyncEighth, 120, 0.3, 0.5},
        {YADSR::SyncStraight, 120, 0.0, 0.0},
        // Tempos that are not positive numbers leave the time unquantised (they made the
        // halving and doubling loops endless).
        {YADSR::SyncStraight, 0, 0.3, 0.3},
        {YADSR::SyncStraight, -120, 0.3, 0.3},
        {YADSR::SyncTriplets4, NAN, 0.3, 0.3},
        {YADSR::SyncStraight, INFINITY, 0.3, 0.3},
        {YADSR::SyncQuarter, 120, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(YADSR::QuantizeTime(c.Time, c.Mode, c.Tempo), c.Expected, 1e-12) << c.Mode << " " << c.Time;
}

TEST(YADSR, TremoloStepsFollowSyncAndRate)
{
    ADSRRig rig;
    rig.adsr.Edited.Tremolo = 0.5;
    rig.Apply();
    rig.adsr.UpdateTempo(rig.voice, 120);
    rig.adsr.StartNote(rig.voice, 0);
    EXPECT_NEAR(rig.voice.PhaseStep, 6.0 / 48000, 1e-12);
    rig.adsr.TremoloSync = 15; // "1/4"
    // A new TremoloSync reaches the voice through UpdateTempo, so the call is repeated after each
    // change.
    rig.adsr.UpdateTempo(rig.voice, 120);
    // One tremolo cycle now lasts a quarter note, 24000 samples at 120 bpm. The triplet below is
    // two thirds of that, 16000 samples, which is the same as a step of 1.5/24000.
    EXPECT_NEAR(rig.voice.PhaseStep, 1.0 / 24000, 1e-15);
    rig.adsr.TremoloSync = 16; // "1/4 T"
    rig.adsr.UpdateTempo(rig.voice, 120);
    EXPECT_NEAR(rig.voice.PhaseStep, 1.5 / 24000, 1e-15);
    EXPECT_DOUBLE_EQ(rig.voice.Depth, 0.5);
}

TEST(YADSR, TremoloMovesOnlyTheSustainUnlessAskedAndNeverBelowZero)
{
    ADSRRig rig;
    YSignalGenerator& shape = rig.adsr.GetTremoloGenerator();
    // With a constant wave the result does not depend on the tremolo's phase: the level simply
    // drops by wave times depth.
    std::fill(shape.GetWaveform(), shape.GetWaveform() + 8192, 1.0f); // a constant wave of 1
    rig.adsr.Edited.Tremolo = 1.0;
    rig.Apply();
    rig.adsr.StartNote(rig.voice, 0);
    const std::vector<double> out = rig.Run(1100);
    EXPECT_NEAR(out[480], 1.0, 1e-9); // decay untouched
    // 220 samples into the decay the level is about 0.771, with nothing taken off by the tremolo.
    EXPECT_NEAR(out[700], 1.0 - 220.0 / 480 * 0.5, 1e-9);
    EXPECT_EQ(out[1050], 0.0); // sustain 0.5 minus depth 1: limited at 0

    ADSRRig decay;
    std::fill(decay.adsr.GetTremoloGenerator().GetWaveform(), decay.adsr.GetTremoloGenerator().GetWaveform() + 8192,
              0.25f);
    decay.adsr.Edited.Tremolo = 1.0;
    decay.adsr.TremoloInDecayStage = true;
    decay.Apply();
    decay.adsr.StartNote(decay.voice, 0);
    const std::vector<double> d = decay.Run(700);
    // The decay alone stands at 0.875 here; the wave of 0.25 at depth 1 lowers it to 0.625.
    EXPECT_NEAR(d[600], 1.0 - 120.0 / 480 * 0.5 - 0.25, 1e-9);
}

TEST(YADSR, StartingAndAdvancingAVoiceAllocatesNothing)
{
    ADSRRig rig;
    rig.adsr.Edited.Smoothing = 0.5; // more segments than the inline room
    rig.adsr.Edited.Hold = 0.1;
    rig.adsr.Edited.Delay = 0.001;
    rig.Apply();
    rig.adsr.StartNote(rig.voice, 0);
    // The first StartNote lies before this reading, so the test covers voices that have been
    // started once; retriggers, tempo updates and releases must then get by without the heap.
    const int64_t before = CountedAllocations();
    double sum = 0;
    for (int32_t i = 0; i < 4; ++i)
    {
        rig.adsr.StartNote(rig.voice, 3);
        rig.adsr.UpdateTempo(rig.voice, 120);
        for (int32_t k = 0; k < 300; ++k)
            sum += rig.adsr.AdvanceVoice(rig.voice, 1.0);
        rig.adsr.ReleaseNote(rig.voice, 1, true);
        for (int32_t k = 0; k < 300; ++k)
            sum += rig.adsr.AdvanceVoice(rig.voice, 1.0);
    }
    // Proves that the voice really sounded, as a silent one would pass the allocation check for
    // the wrong reason.
    EXPECT_GT(sum, 0.0);
    EXPECT_EQ(CountedAllocations(), before);
}

TEST(YADSR, StoreWritesOnlyChangesAndLoadsWithinRanges)
{
    ADSRRig rig;
    YDataNode empty("ADSR");
    YStoreContext save = Saving(empty);
    rig.adsr.Store(save);
    EXPECT_EQ(empty.GetAttributeCount(), 0);
    // Only the tremolo shape, whose generator writes its own marks.
    ASSERT_LE(empty.GetSubItemCount(), 1);
    if (empty.GetSubItemCount() == 1)
    {
        EXPECT_EQ(empty.GetFirstSubItem()->GetName().ToUtf8(), "TremoloShape");
    }

    // Each value breaks its range in a different way. Too large or too small numbers go to the
    // nearest end (50 to 10, -3 to -1, 7 to 2), while NaN has no nearest end and gives the default
    // 0.5. The sync modes are stored as text.
    YDataNode node("ADSR");
    node.SetAttribute(YHashedString("Attack"), YVariant(50.0));
    node.SetAttribute(YHashedString("Sustain"), YVariant(std::nan("")));
    node.SetAttribute(YHashedString("AttackShape"), YVariant(-3.0));
    node.SetAttribute(YHashedString("TremoloRate"), YVariant(7.0));
    node.SetAttribute(YHashedString("ADSRTempoSync"), YVariant(YString("straight")));
    node.SetAttribute(YHashedString("TempoSync"), YVariant(YString("1/4 T")));
    node.SetAttribute(YHashedString("ImmediateRelease"), YVariant(false));
    YStoreContext load = Loading(node);
    rig.adsr.Store(load);
    EXPECT_EQ(rig.adsr.Working.Attack, 10.0);
    EXPECT_EQ(rig.adsr.Working.Sustain, 0.5);
    EXPECT_EQ(rig.adsr.Working.AttackShape, -1.0);
    EXPECT_EQ(rig.adsr.Working.TremoloRate, 2.0);
    EXPECT_EQ(rig.adsr.ADSRTempoSync, YADSR::SyncStraight);
    EXPECT_EQ(rig.adsr.TremoloSync, 16);
    EXPECT_FALSE(rig.adsr.ImmediateRelease);
    // The mark of a finished load can be taken once; asking clears it.
    EXPECT_TRUE(rig.adsr.TakeSettingsLoaded());
    EXPECT_FALSE(rig.adsr.TakeSettingsLoaded());

    YDataNode again("ADSR");
    YStoreContext resave = Saving(again);
    rig.adsr.Store(resave);
    YADSR copy;
    YStoreContext reload = Loading(again);
    copy.Store(reload);
    EXPECT_EQ(copy.Working.Attack, 10.0);
    EXPECT_EQ(copy.TremoloSync, 16);
    EXPECT_EQ(copy.ADSRTempoSync, YADSR::SyncStraight);
    EXPECT_FALSE(copy.ImmediateRelease);

    YDataNode unknown("ADSR");
    unknown.SetAttribute(YHashedString("ADSRTempoSync"), YVariant(YString("nonsense")));
    YStoreContext loadUnknown = Loading(unknown);
    copy.Store(loadUnknown);
    // An unknown mode name falls back to 0. ImmediateRelease is missing from this node and returns
    // to true, so a load also resets what the node does not mention.
    EXPECT_EQ(copy.ADSRTempoSync, 0);
    EXPECT_TRUE(copy.ImmediateRelease);
}

TEST(YADSR, CustomShapeKeepsTheAdsrSettingsAndBuildsFromTheEnvelopes)
{
    ADSRRig rig;
    rig.adsr.Edited.Sustain = 0.8;
    rig.Apply();
    YDataNode node("ADSR");
    node.SetAttribute(YHashedString("CustomShape"), YVariant(true));
    node.SetAttribute(YHashedString("Sustain"), YVariant(0.1));
    YStoreContext load = Loading(node);
    rig.adsr.Store(load);
    EXPECT_EQ(rig.adsr.Working.Sustain, 0.8); // not read with a custom shape
    rig.adsr.GetAttackEnvelope().AdvanceChangeCounter();
    rig.adsr.GetAttackEnvelope().ResetTwoPoints(0.0, 0.5);
    // The drawn attack rises to 1 at half its length and falls to 0.5 at its end, with X running
    // from 0 to 1 over the 480 samples.
    rig.adsr.GetAttackEnvelope().InsertPoint(1, YEnvelope::Point(0.5, 1.0, 0.0));
    rig.adsr.GetReleaseEnvelope().ResetTwoPoints(1.0, 0.0);
    rig.adsr.RebuildCurve();
    const double* t = rig.adsr.GetSharedCurve().T;
    EXPECT_DOUBLE_EQ(t[1], 480);
    // A custom shape has no decay stage of its own: the sustain's 2400 samples follow the attack
    // directly, where the standard curve ends them at 3360.
    EXPECT_DOUBLE_EQ(t[4], 480 + 2400);
    EXPECT_DOUBLE_EQ(t[5], 480 + 2400 + 2400);
    // The default drawn attack peaks half way, the release falls from the attack's end.
    rig.adsr.StartNote(rig.voice, 0);
    const std::vector<double> out = rig.Run(500);
    EXPECT_NEAR(out[240], 1.0, 1e-6);
    EXPECT_NEAR(out[480], 0.5, 1e-6);
}

namespace
{
struct TempoListener : YEventSubscriber
{
    void OnTempo(YEventArgs&) { ++Changes; }
    int32_t Changes = 0;
};
}

TEST(YADSR, TempoChangeReachesTheGuiAndRequantisesASyncedCurve)
{
    // Clears events that earlier tests left in the shared dispatcher, which would otherwise mix
    // with those counted here.
    GlobalEventDispatcher().ExecutePendingEvents();
    ADSRRig rig;
    TempoListener listener;
    rig.adsr.TempoChanged.Subscribe(&listener, &TempoListener::OnTempo);
    rig.adsr.ADSRTempoSync = YADSR::SyncStraight;
    rig.adsr.Edited.Attack = 0.3;
    rig.Apply();
    EXPECT_DOUBLE_EQ(rig.adsr.GetSharedCurve().T[1], 0.5 * 48000);
    rig.adsr.UpdateTempo(rig.voice, 120.0); // unchanged: nothing to tell
    GlobalEventDispatcher().ExecutePendingEvents();
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(listener.Changes, 0);
    rig.adsr.UpdateTempo(rig.voice, 60.0);
    // Two changes before the next dispatch reach the listener as one event. The second dispatch
    // below would bring out a repeat.
    rig.adsr.UpdateTempo(rig.voice, 100.0);
    GlobalEventDispatcher().ExecutePendingEvents();
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(listener.Changes, 1);
    // The tempo alone does not move the stage times read here; they are compared after a rebuild.
    rig.adsr.RebuildCurve();
    EXPECT_NEAR(rig.adsr.GetSharedCurve().T[1], 0.3 * 48000, 1e-6); // half a quarter note at 100 bpm
}

// Most envelopes keep the default tremolo shape: they share its waveform instead of each
// holding a generator, and save and sound as an envelope whose generator was made.
TEST(YADSR, TheDefaultTremoloShapeHoldsNoGeneratorAndSavesAndSoundsTheSame)
{
    // Made before the first reading, so that the shared waveform is not counted against the
    // envelope under test.
    const YADSR warm; // the shared default waveform, made once
    const int64_t before = HeldHeapBytes();
    auto lazy = std::make_unique<ADSRRig>();
    // The whole rig, envelope and voice together, must take less heap than a single generator.
    EXPECT_LT(HeldHeapBytes() - before, int64_t(sizeof(YSignalGenerator)));
    ADSRRig made;
    made.adsr.GetTremoloGenerator();
    const std::vector<double> sound = TremoloNote(made);
    // This call also gives lazy the same tremolo settings as made; the byte comparison after it
    // relies on that.
    EXPECT_EQ(TremoloNote(*lazy), sound);
    EXPECT_EQ(SavedBytes(lazy->adsr), SavedBytes(made.adsr));

    // A load of the default shape keeps no generator; a load of another one makes it.
    YDataNode plain("ADSR");
    Save(made.adsr, plain);
    YSignalGenerator& shape = made.adsr.GetTremoloGenerator();
    shape.Invert = true;
    shape.UpdateWaveform();
    YDataNode inverted("ADSR");
    Save(made.adsr, inverted);
    ADSRRig loaded;
    // Read after the envelope exists, so only what the two loads keep is counted: less than a
    // generator after the plain one, at least a generator after the inverted one.
    const int64_t start = HeldHeapBytes();
    Load(loaded.adsr, plain);
    EXPECT_LT(HeldHeapBytes() - start, int64_t(sizeof(YSignalGenerator)));
    EXPECT_EQ(TremoloNote(loaded), sound);
    Load(loaded.adsr, inverted);
    EXPECT_GE(HeldHeapBytes() - start, int64_t(sizeof(YSignalGenerator)));
    EXPECT_TRUE(loaded.adsr.GetTremoloGenerator().Invert);
    EXPECT_EQ(SavedBytes(loaded.adsr), SavedBytes(made.adsr));
    const std::vector<double> invertedSound = TremoloNote(made);
    EXPECT_NE(invertedSound, sound);
    EXPECT_EQ(TremoloNote(loaded), invertedSound);
}

// The envelope is a preset target of its own: its manager names its presets "YADSR",
// keeps the current one, and its random presets switch the tremolo off in two cases of
// three, as the randomizer runs the target's own follow-up through the preset interface.
TEST(YADSR, OwnPresetsAndTheRandomizersTremoloFollowUp)
{
    // Declared before the rig and so destroyed after it: the folder outlasts the preset manager
    // that uses a file in it.
    TemporaryFolder folder;
    ADSRRig rig;
    YADSR& adsr = rig.adsr;
    EXPECT_EQ(adsr.Presets.GetPresetType().ToUtf8(), "YADSR");
    EXPECT_EQ(adsr.Presets.GetTarget(), &adsr);
    adsr.Presets.SetTarget(&adsr, YString::Literal("YADSR"), nullptr, folder.Path("adsr.presets"));
    for (const double depth : {0.4, 0.8})
    {
        adsr.Edited.Tremolo = depth;
        adsr.Presets.CreatePreset(nullptr, YString::Literal(depth < 0.5 ? "Shimmer" : "Wobble"), false, true);
    }
    // Neither preset has a depth of 0, so the 0.4 found after loading can only come from the
    // preset.
    adsr.Edited.Tremolo = 0;
    ASSERT_TRUE(adsr.Presets.LoadRelativePreset(nullptr, 1));
    EXPECT_EQ(adsr.Presets.GetCurrentPreset().Name.ToUtf8(), "Shimmer");
    EXPECT_DOUBLE_EQ(adsr.Edited.Tremolo, 0.4);

    int32_t off = 0;
    constexpr int32_t Runs = 300;
    for (int32_t run = 0; run < Runs; ++run)
    {
        // No Apply follows, so the randomizer itself has to bring Edited, Working and the shared
        // curve into step.
        ASSERT_GT(adsr.Presets.GenerateRandomSettings(), 0) << run;
        const bool silent = adsr.Edited.Tremolo == 0.0;
        EXPECT_EQ(adsr.Working.Tremolo == 0.0, silent) << run;
        if (silent)
        {
            EXPECT_FALSE(adsr.GetSharedCurve().TremoloOn) << run;
            ++off;
        }
        else
            EXPECT_GE(adsr.Edited.Tremolo, 0.4 - 1e-9) << run;
    }
    // Two of three on average: 200, and far outside 150..250 only by a broken draw.
    EXPECT_GT(off, 150);
    EXPECT_LT(off, 250);
    EXPECT_TRUE(adsr.Presets.GetCurrentPreset().Name.IsEmpty()) << "a random preset is no stored one";
}
