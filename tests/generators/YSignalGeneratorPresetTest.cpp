/*
 * Saves a signal generator as a preset and loads it back, with scripts in the dialog hook
 * answering for the user. A fixture prepares a generator in harmonics mode with settings away from
 * the defaults, and plain Store output serves as the reference for what a preset should hold. The
 * remaining tests call Randomize: in harmonics mode it must renew the edited harmonics and copy
 * them to the working set, and in modes 0 and 2 it must leave settings, harmonics and waveform
 * alone.
 */
#include "core/YDialogHook.h"
#include "core/YHashedString.h"
#include "data/YDataNode.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "generators/YSignalGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
constexpr int N = YSignalGenerator::Length;

// Arrays are compared by value but the generator parameters byte by byte, so 0.0 and -0.0 count as
// different there. This suits copies and reloaded values, which should be identical.
bool SameHarmonics(const YSignalGenerator::HarmonicsRecord& a, const YSignalGenerator::HarmonicsRecord& b)
{
    return std::equal(a.Magnitudes, a.Magnitudes + YSignalGenerator::MaxHarmonics, b.Magnitudes) &&
           std::equal(a.Phases, a.Phases + YSignalGenerator::MaxHarmonics, b.Phases) &&
           std::memcmp(&a.Generator, &b.Generator, sizeof a.Generator) == 0;
}

// The preset hooks of a generator with settings away from the defaults, in harmonics mode.
class GeneratorPresets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The values differ from those of a new generator, so a load that skips one of them leaves
        // a visible difference.
        generator->Mode = 1;
        generator->Normalize = false;
        generator->HarmonicCount = 64;
        generator->EditedHarmonics.Magnitudes[10] = 0.3f;
        generator->EditedHarmonics.Phases[10] = 0.6f;
        generator->EditedHarmonics.Generator.Clean = 0.2;
        generator->CopyEditedSettings();
        generator->UpdateWaveform();
    }
    // Runs even when an ASSERT ends a test early, so a script cannot stay installed for the next
    // test.
    void TearDown() override { SetEditDialogScript(nullptr); }

    static void Save(YSignalGenerator& source, YDataNode& node)
    {
        YStoreContext context{YStoreContext::Saving, &node};
        source.Store(context);
    }
    // Plays the user who confirms; name and info end up as attributes of the preset.
    static bool Confirm(const YString&, YString& name, YString& info)
    {
        name = YString::Literal("Bright");
        info = YString::Literal("more highs");
        return true;
    }
    static bool Cancel(const YString&, YString&, YString&) { return false; }

    std::unique_ptr<YSignalGenerator> generator = std::make_unique<YSignalGenerator>();
};
} // namespace

TEST_F(GeneratorPresets, SavingStoresTheSettingsOnlyWhenTheBaseMadeAPreset)
{
    YDataNode settings;
    Save(*generator, settings);

    YDataNode quiet;
    EXPECT_TRUE(generator->SaveAsPreset(quiet, 0, nullptr, true, YString()));
    // A quiet preset holds exactly what Store writes, with no name or info added.
    EXPECT_EQ(quiet.Compare(settings), 0);

    SetEditDialogScript(&Confirm);
    YDataNode named;
    EXPECT_TRUE(generator->SaveAsPreset(named, 2, nullptr, false, YString()));
    EXPECT_EQ(named.GetAttributeText(YHashedString("name"), YString()).ToUtf8(), "Bright");
    EXPECT_EQ(named.GetAttributeText(YHashedString("info"), YString()).ToUtf8(), "more highs");
    // The mode is stored as text, not as the number 1 that the field holds.
    EXPECT_EQ(named.GetAttributeText(YHashedString("Mode"), YString()).ToUtf8(), "Harmonics");
    EXPECT_TRUE(named.FindSubItem(YString("Harmonics")));

    SetEditDialogScript(&Cancel);
    YDataNode cancelled;
    EXPECT_FALSE(generator->SaveAsPreset(cancelled, 2, nullptr, false, YString()));
    // Cancelling must leave both attributes and sub-items empty, because a half-written node could
    // pass for a preset.
    EXPECT_FALSE(cancelled.GetAttributes().GetFirst()) << "nothing is written";
    EXPECT_FALSE(cancelled.GetFirstSubItem());
}

TEST_F(GeneratorPresets, ASavedPresetLoadsBackIntoAnotherGenerator)
{
    YDataNode preset;
    ASSERT_TRUE(generator->SaveAsPreset(preset, 0, nullptr, true, YString()));
    YSignalGenerator loaded;
    EXPECT_TRUE(loaded.LoadPreset(preset, nullptr));
    EXPECT_EQ(loaded.Mode, 1);
    EXPECT_EQ(loaded.HarmonicCount, 64);
    EXPECT_FALSE(loaded.Normalize);
    EXPECT_TRUE(SameHarmonics(loaded.EditedHarmonics, generator->EditedHarmonics));
    YDataNode first, second;
    Save(*generator, first);
    Save(loaded, second);
    // Comparing two complete saves also covers stored settings that have no check of their own
    // above.
    EXPECT_EQ(first.Compare(second), 0);

    // A preset without settings loads the defaults, and is accepted too.
    YDataNode empty;
    // The generator still holds the values loaded before, so mode 0 and Normalize being true again
    // show that missing entries reset a field instead of leaving it.
    EXPECT_TRUE(loaded.LoadPreset(empty, nullptr));
    EXPECT_EQ(loaded.Mode, 0);
    EXPECT_TRUE(loaded.Normalize);
}

TEST_F(GeneratorPresets, RandomizingMakesAndAppliesNewHarmonicsInHarmonicsMode)
{
    // Taken as a full copy, since Randomize changes the record in place.
    const YSignalGenerator::HarmonicsRecord before = generator->EditedHarmonics;
    const int64_t seed = generator->Seed;
    generator->Randomize();
    EXPECT_NE(generator->Seed, seed);
    EXPECT_FALSE(SameHarmonics(generator->EditedHarmonics, before));
    // Index 10 was set by hand in SetUp, so a changed value shows that the magnitudes were made
    // again and not just the generator parameters.
    EXPECT_NE(generator->EditedHarmonics.Magnitudes[10], 0.3f) << "the harmonics are generated anew";
    EXPECT_TRUE(SameHarmonics(generator->WorkingHarmonics, generator->EditedHarmonics)) << "and copied to working";
}

TEST_F(GeneratorPresets, RandomizingOutsideHarmonicsModeChangesNothing)
{
    // Mode 1 is left out, as it is the harmonics mode in which Randomize does act.
    for (int32_t mode : {0, 2})
    {
        SCOPED_TRACE(mode);
        generator->Mode = mode;
        YDataNode before, after;
        Save(*generator, before);
        const YSignalGenerator::HarmonicsRecord edited = generator->EditedHarmonics;
        const YSignalGenerator::HarmonicsRecord working = generator->WorkingHarmonics;
        const int64_t seed = generator->Seed;
        // Copies N + 3 samples, from index -1 to N + 1. GetWaveform therefore has to point into a
        // larger buffer, with one readable sample before the period and two after it, and these
        // must stay unchanged too.
        std::vector<float> table(generator->GetWaveform() - 1, generator->GetWaveform() + N + 2);

        generator->Randomize();
        Save(*generator, after);
        EXPECT_EQ(after.Compare(before), 0);
        EXPECT_EQ(generator->Seed, seed);
        EXPECT_TRUE(SameHarmonics(generator->EditedHarmonics, edited));
        EXPECT_TRUE(SameHarmonics(generator->WorkingHarmonics, working));
        EXPECT_TRUE(std::equal(table.begin(), table.end(), generator->GetWaveform() - 1));
    }
}
