/*
 * Drives the harmonics generator window of the signal generator editor and compares its controls
 * with the generator's own fields, which the tests also write directly. Most tests open the window
 * through the editor's button, while those about values found at construction build a window of
 * their own after preparing the generator. Posted work has to run before its results are checked.
 * File dialogs are modal, so their answers are set up in an idle callback before the call that
 * opens them.
 */
#include "editors/YHarmonicsGeneratorWindow.h"

#include "controls/YEdit.h"
#include "controls/YKnob.h"
#include "controls/YStatic.h"
#include "controls/YSwitcher.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "dialogs/YFileSelectionWindow.h"
#include "dialogs/YFileSelector.h"
#include "dialogs/YMessageWindow.h"
#include "editors/YGraphEditor.h"

#include "editors/SignalGeneratorEditorFixture.h"
#include "support/FileTestSupport.h"
#include "support/WavFileBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A mono 16-bit WAV file at 44.1 kHz: a repeated ramp, or a sine of the period (in
// samples) when one is given.
std::string RampWav(uint32_t samples, uint32_t sinePeriod = 0)
{
    // The ramp stays within 0 to 32767 and wraps: sample 337 is 32689, and sample 338 is 32786 &
    // 0x7FFF = 18. A sine with period 100 sounds at 441 Hz.
    std::vector<int16_t> data;
    for (uint32_t i = 0; i < samples; ++i)
        data.push_back(sinePeriod ? int16_t(std::lround(20000 * std::sin(6.283185307179586 * i / sinePeriod)))
                                  : int16_t((i * 97) & 0x7FFF));
    return Pcm16WavFile(data);
}

// The editor's generator window, opened through the editor's "Generator" button.
struct HarmonicsGenerator : SignalGeneratorEditor
{
    // The click toggles the window, so a test calls this once. A missing window is thrown, because
    // the fatal assertions of GoogleTest work only in functions that return void.
    YHarmonicsGeneratorWindow& Open()
    {
        YControlPointArgs click;
        click.Control = control;
        control->OnGeneratorButton(click);
        YHarmonicsGeneratorWindow* window = control->GetHarmonicsGeneratorWindow();
        if (!window)
            throw std::runtime_error("no window");
        RunPosted();
        return *window;
    }
    // The cast is unchecked: the knob's value object has to be a YValueParameter.
    static double ValueOf(YKnob* knob) { return static_cast<YValueParameter*>(knob->GetValueObject())->GetValue(); }
    // Which of the analyser's parts show.
    static void ExpectAnalyser(YHarmonicsGeneratorWindow& window, bool ratio, bool loaded)
    {
        // The ratio knob has its own flag because it can show without a loaded sample, when the
        // generator still holds an earlier analysis.
        EXPECT_EQ(window.GetSampleRatioKnob()->IsVisible(), ratio);
        EXPECT_EQ(window.GetAveragingKnob()->IsVisible(), loaded);
        EXPECT_EQ(window.GetDetectionSwitcher()->IsVisible(), loaded);
        EXPECT_EQ(window.GetSampleEditor()->IsVisible(), loaded);
        EXPECT_EQ(window.GetPeriodEditor()->IsVisible(), loaded);
        EXPECT_EQ(window.GetLog()->IsVisible(), loaded);
    }

    TemporaryFolder folder;
};
} // namespace

TEST_F(HarmonicsGenerator, WithoutASampleOnlyLoadingShowsAndStoredAnalysesKeepTheRatio)
{
    YHarmonicsGeneratorWindow& window = Open();
    EXPECT_EQ(window.GetIdentifier().ToUtf8(), "SignalGenerator_Harmonics_Generator");
    EXPECT_EQ(window.GetCaption().ToUtf8(), "Harmonics generator");
    EXPECT_EQ(window.GetPresets().GetPresetType().ToUtf8(), "YOscillator_HarmonicGenerator");
    EXPECT_FALSE(window.HasFlag(YControl::Flag::SaveSubControlState));
    ExpectAnalyser(window, false, false);
    EXPECT_FALSE(window.GetMissingFileText()->IsVisible());

    // The flag is written behind the window's back, so the window has to be told to update its
    // controls.
    generator().SampleAvailable = true;
    window.UpdateControls();
    ExpectAnalyser(window, true, false);
}

TEST_F(HarmonicsGenerator, TheButtonTogglesTheSameWindow)
{
    YHarmonicsGeneratorWindow& window = Open();
    EXPECT_TRUE(window.IsShown());
    YControlPointArgs click;
    click.Control = control;
    control->OnGeneratorButton(click);
    RunPosted();
    EXPECT_FALSE(window.IsShown());
    control->OnGeneratorButton(click);
    RunPosted();
    // The second click only hid the window; the third has to bring back the same object, not build
    // another.
    EXPECT_EQ(control->GetHarmonicsGeneratorWindow(), &window);
    EXPECT_TRUE(window.IsShown());
}

TEST_F(HarmonicsGenerator, KnobsEditTheGeneratorAndRegenerate)
{
    YHarmonicsGeneratorWindow& window = Open();
    YKnob* fullness = window.FindKnob("Fullness");
    ASSERT_NE(fullness, nullptr);
    EXPECT_DOUBLE_EQ(ValueOf(fullness), generator().EditedHarmonics.Generator.Fullness);
    const float before = generator().EditedHarmonics.Magnitudes[5];
    // Drops whatever opening the window logged, so that the checks below see this one edit.
    log.fields.clear();
    log.changes = 0;
    static_cast<YValueParameter*>(fullness->GetValueObject())->SetValue(1.0);
    fullness->ExecuteOnChange();
    RunPosted();
    EXPECT_DOUBLE_EQ(generator().EditedHarmonics.Generator.Fullness, 1.0);
    EXPECT_DOUBLE_EQ(generator().WorkingHarmonics.Generator.Fullness, 1.0) << "copied";
    // The logged address is that of the edited set's field, not of its copy in the working set.
    EXPECT_EQ(log.fields, std::vector<void*>{&generator().EditedHarmonics.Generator.Fullness});
    EXPECT_EQ(log.changes, 1) << "the editor rebuilt and told once";
    EXPECT_NE(generator().EditedHarmonics.Magnitudes[5], before);
}

// The "Averaging" knob's square law: the middle of its travel stands for 64.75.
TEST_F(HarmonicsGenerator, AveragingFollowsASquareLaw)
{
    YHarmonicsGeneratorWindow& window = Open();
    auto* value = static_cast<YValueParameter*>(window.GetAveragingKnob()->GetValueObject());
    // The positions follow 1 + 255 * p * p: at 0.5 this is 1 + 63.75 = 64.75, and the ends give 1
    // and 256.
    const struct
    {
        double position;
        double value;
    } cases[] = {{0.0, 1.0}, {0.5, 64.75}, {1.0, 256.0}};
    for (const auto& c : cases)
    {
        value->SetNormalized(c.position);
        EXPECT_NEAR(value->GetValue(), c.value, 1e-9) << c.position;
    }
    value->SetValue(64.75);
    EXPECT_EQ(value->FormatValue().ToUtf8(), "64.8x");
}

// "Random seed" steps the shared 48-bit state; its upper 32 bits are the seed, except
// that all ones give 0.
TEST_F(HarmonicsGenerator, RandomSeedTakesTheUpperBitsOfTheNextState)
{
    YHarmonicsGeneratorWindow& window = Open();
    YControlPointArgs click;
    // From state 0 the next state is the increment alone, which lies below 65536, so the upper
    // bits are 0.
    YSharedRandom::Seed(0);
    window.OnNewSeed(click);
    EXPECT_EQ(generator().Seed, 0);
    YSharedRandom::Seed(12345);
    const uint64_t next = YSharedRandom::Step(12345);
    window.OnNewSeed(click);
    // The seed is compared as a 64-bit number, so a set top bit among the 32 does not make it
    // negative.
    EXPECT_EQ(generator().Seed, int64_t(next >> 16));
    // A state whose successor has every upper bit set: solve backwards for it.
    uint64_t inverse = 1;
    // Newton's iteration for the inverse of the odd multiplier modulo 2^48. The start value 1 is
    // right in the lowest bit and each pass doubles the number of right bits, so six passes
    // suffice and the others change nothing.
    for (int i = 0; i < 48; ++i)
        inverse = (inverse * (2 - YSharedRandom::Multiplier * inverse)) & YSharedRandom::StateMask;
    const uint64_t wanted = 0xFFFFFFFFull << 16;
    // A step computes state * Multiplier + Increment modulo 2^48; subtracting the increment and
    // multiplying by the inverse undoes it. Unsigned wrap-around does no harm, as 2^48 divides
    // 2^64.
    YSharedRandom::Seed(((wanted - YSharedRandom::Increment) * inverse) & YSharedRandom::StateMask);
    window.OnNewSeed(click);
    EXPECT_EQ(generator().Seed, 0);
}

TEST_F(HarmonicsGenerator, DetectionModesOutOfRangeAreHeld)
{
    for (const auto& [stored, shown] : {std::pair{5, 2}, std::pair{-1, 0}})
    {
        // Set before the window is built, since its constructor holds the mode within 0 to 2 and
        // writes it back: 5 becomes 2 and -1 becomes 0.
        generator().DetectionMode = stored;
        YHarmonicsGeneratorWindow window(generator(), *control);
        EXPECT_EQ(generator().DetectionMode, shown) << stored;
        EXPECT_EQ(window.GetDetectionSwitcher()->GetValueObject()->FormatValue().ToUtf8(),
                  std::vector<std::string>({"Quick", "Accurate by detection", "Accurate by pitch"})[size_t(shown)]);
    }
}

// A stored path is read again only when it names an existing regular file; a missing
// one leaves the sample empty and shows that the file is missing.
TEST_F(HarmonicsGenerator, StoredPathsAreReadOnlyFromExistingRegularFiles)
{
    folder.WriteFile("take.wav", RampWav(400));
    folder.MakeFolder("folder.wav");
    // Besides a missing file and a folder, the refused paths are a relative one, a network share
    // and a device that exists but is no regular file and would deliver bytes without end.
    const struct
    {
        std::string path;
        bool loads;
    } cases[] = {{folder.Native("take.wav"), true},
                 {folder.Native("missing.wav"), false},
                 {folder.Native("folder.wav"), false},
                 {"take.wav", false},
                 {"//server/share/take.wav", false},
                 {"/dev/zero", false}};
    for (const auto& c : cases)
    {
        // Without this the sample loaded by the first case would still be there and make the later
        // ones look loaded.
        generator().AnalysisSample.Free();
        generator().SampleFilePath = YString::FromUtf8(c.path.c_str());
        YHarmonicsGeneratorWindow window(generator(), *control);
        EXPECT_EQ(window.IsSampleLoaded(), c.loads) << c.path;
        ExpectAnalyser(window, c.loads, c.loads);
        EXPECT_EQ(window.GetMissingFileText()->IsVisible(), !c.loads) << c.path;
        if (c.loads)
            EXPECT_EQ(generator().AnalysisSample.GetLength(), 400);
    }
}

// A preset holds the harmonic generator's settings; loading one without a path frees
// the sample, and a random preset draws every setting anew and keeps the path.
TEST_F(HarmonicsGenerator, PresetsCarryTheGeneratorSettings)
{
    folder.WriteFile("take.wav", RampWav(400));
    // The path is stored before the window opens, because opening is what reads the file.
    generator().SampleFilePath = folder.Path("take.wav");
    YHarmonicsGeneratorWindow& window = Open();
    ASSERT_TRUE(window.IsSampleLoaded());
    generator().EditedHarmonics.Generator.Slope = 0.25;
    YDataNode preset;
    ASSERT_TRUE(window.SaveAsPreset(preset, 0, nullptr, true, YString()));
    // A different value after saving shows that the 0.25 below comes from the preset.
    generator().EditedHarmonics.Generator.Slope = -0.75;
    ASSERT_TRUE(window.LoadPreset(preset, nullptr));
    EXPECT_DOUBLE_EQ(generator().EditedHarmonics.Generator.Slope, 0.25);
    EXPECT_DOUBLE_EQ(ValueOf(window.FindKnob("Slope")), 0.25);
    EXPECT_TRUE(window.IsSampleLoaded());

    window.Randomize();
    EXPECT_FALSE(window.IsSampleLoaded());
    EXPECT_EQ(generator().SampleFilePath, folder.Path("take.wav"));
    // The flag is read after the draw, so the expectation holds whichever value it has now.
    ExpectAnalyser(window, generator().SampleAvailable, false);
}

// "Random" of the editor's harmonics mode changes the generator only slightly with Ctrl.
TEST_F(HarmonicsGenerator, RandomChangesSlightlyWithCtrl)
{
    YControlPointArgs click;
    click.Control = control;
    const double start = generator().EditedHarmonics.Generator.Harmonicity;
    // Ctrl has to be down during the call and is released right after it, so that it does not
    // affect later steps.
    HoldKeys({VK_CONTROL});
    control->OnRandomizeHarmonics(click);
    layer.InjectKeyUp(VK_CONTROL);
    const double slight = generator().EditedHarmonics.Generator.Harmonicity;
    EXPECT_LE(std::fabs(slight - start), 0.1 + 1e-9);
    EXPECT_EQ(log.changes, 1);
}

TEST_F(HarmonicsGenerator, CancellingLoadFileChangesNothing)
{
    YHarmonicsGeneratorWindow& window = Open();
    // OnLoadFile returns only when its dialog has closed, so the cancelling click is prepared
    // beforehand and runs while the dialog waits.
    whenIdle = [&window] {
        auto* files = dynamic_cast<YFileSelectionWindow*>(window.FindModalWindow());
        ASSERT_NE(files, nullptr);
        files->GetCancelButton()->Click(0, 0);
    };
    const int32_t changes = log.changes;
    YControlPointArgs click;
    window.OnLoadFile(click);
    EXPECT_FALSE(window.IsSampleLoaded());
    EXPECT_TRUE(generator().SampleFilePath.IsEmpty());
    EXPECT_EQ(log.changes, changes);
    ExpectAnalyser(window, false, false);
}

// A file the readers refuse leaves the sample that was analysed and its path; a file
// that loads replaces it, shows the analyser's controls and is not analysed yet.
TEST_F(HarmonicsGenerator, LoadFileReplacesTheSampleOnlyWhenTheFileLoads)
{
    folder.WriteFile("take.wav", RampWav(400));
    folder.WriteFile("other.wav", RampWav(8820, 100));
    folder.WriteFile("broken.wav", "RIFF-not-really");
    generator().SampleFilePath = folder.Path("take.wav");
    YHarmonicsGeneratorWindow& window = Open();
    ASSERT_EQ(generator().AnalysisSample.GetLength(), 400);
    const auto choose = [&](const char* name, bool thenCloseBox) {
        whenIdle = [&, name, thenCloseBox] {
            auto* files = dynamic_cast<YFileSelectionWindow*>(window.FindModalWindow());
            ASSERT_NE(files, nullptr);
            // The answer to the error box is installed before OK is clicked, because the box opens
            // as a result of that click.
            if (thenCloseBox)
                whenIdle = [&window] {
                    // The box is modal to another modal window, so the search goes down the chain
                    // to the innermost one.
                    YControl* shown = window.FindModalWindow();
                    while (shown && shown->FindModalWindow())
                        shown = shown->FindModalWindow();
                    ASSERT_NE(dynamic_cast<YMessageWindow*>(shown), nullptr) << "the error box";
                    shown->EndModal(2);
                };
            files->GetSelector().GoToFile(folder.Path(name));
            files->GetOkButton()->Click(0, 0);
            RunPosted();
            if (thenCloseBox)
                layer.InjectMouseMove(HandleOf(*owner), 1, 1);
        };
        YControlPointArgs click;
        window.OnLoadFile(click);
        RunPosted();
    };

    choose("broken.wav", true);
    EXPECT_EQ(generator().AnalysisSample.GetLength(), 400) << "the analysed sample stays";
    EXPECT_EQ(generator().SampleFilePath, folder.Path("take.wav"));

    // A marker value: as long as it stays, no analysis has written the magnitudes.
    generator().SampleMagnitudes[1] = 0.125f;
    choose("other.wav", false);
    EXPECT_EQ(generator().AnalysisSample.GetLength(), 8820);
    EXPECT_EQ(generator().SampleFilePath, folder.Path("other.wav"));
    ExpectAnalyser(window, true, true);
    EXPECT_FLOAT_EQ(generator().SampleMagnitudes[1], 0.125f) << "not analysed before the next change";
    // Moving the position mark analyses the new sample.
    generator().SamplePosition = 0.5;
    YParameterDisplayItemEventArgs moved;
    window.OnPositionMarkMoved(moved);
    EXPECT_NE(generator().SampleMagnitudes[1], 0.125f);
    EXPECT_FALSE(generator().StatusText.IsEmpty());
    // The analysis leaves its report in the generator, and the window's log has to show the same
    // text.
    EXPECT_EQ(window.GetLog()->GetText(), generator().StatusText);
}
