#include "editors/YOscillatorAdvancedSettings.h"

#include "controls/YButton.h"
#include "controls/YCheckBox.h"
#include "controls/YValueControl.h"
#include "core/YDialogHook.h"
#include "core/YEventDispatcher.h"
#include "data/YDataNode.h"
#include "editors/YEnableCaptionButton.h"
#include "editors/YEnvelopeEditorPanel.h"
#include "editors/YGraphEditor.h"
#include "generators/YSignalGenerator.h"
#include "gui/YWindowsModule.h"
#include "params/YRangedValue.h"
#include "styles/YCaptionItems.h"

#include "controls/ControlTestStyle.h"
#include "gui/WindowLifeFixture.h"
#include "support/FileTestSupport.h"
#include "support/MessageRecorder.h"
#include "support/WavFileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts the changes the window and the generator report.
struct Reports : YEventSubscriber
{
    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    void Edited(YSignalGeneratorEventArgs& args) { edited.push_back(args.Detail); }
    void Level(YSignalGeneratorEventArgs& args) { levels.push_back(args.Index); }
    void Phase(YSignalGeneratorEventArgs& args) { phases.push_back(args.Index); }
    int32_t changes = 0;
    std::vector<void*> edited;
    std::vector<int32_t> levels;
    std::vector<int32_t> phases;
};

YControl* FindIn(YControl& root, const std::string& identifier)
{
    for (YControl* child : root.GetChildren())
    {
        if (child->GetIdentifier().ToUtf8() == identifier)
            return child;
        if (YControl* found = FindIn(*child, identifier))
            return found;
    }
    return nullptr;
}

// The path the edit script types into the file prompt; empty cancels.
std::string scriptedPath;
bool TypePath(const YString& /*prompt*/, YString& name, YString& /*info*/)
{
    if (scriptedPath.empty())
        return false;
    name = YString::FromUtf8(scriptedPath.c_str());
    return true;
}

// A mono 32-bit float WAV file of the samples.
std::string FloatWav(const std::vector<float>& samples)
{
    std::string data;
    for (float sample : samples)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &sample, 4);
        data += LittleEndian(bits, 4);
    }
    return MonoWavFile(data, 44100, 32, 3);
}

float Peak(const float* table)
{
    float peak = 0.0f;
    for (int32_t i = 0; i < YSignalGenerator::Length; ++i)
        peak = std::max(peak, std::fabs(table[i]));
    return peak;
}

// The window over a generator of its own, under an owner without window system: file
// prompts go to the edit script, messages to the recorder.
struct AdvancedSettings : testing::Test
{
    void Build()
    {
        window = std::make_unique<YOscillatorAdvancedSettings>(generator, &owner);
        window->OnChange.Subscribe(&reports, &Reports::Changed);
        generator.SettingEdited.Subscribe(&reports, &Reports::Edited);
        generator.ShapeHarmonicLevelEdited.Subscribe(&reports, &Reports::Level);
        generator.ShapeHarmonicPhaseEdited.Subscribe(&reports, &Reports::Phase);
    }
    ~AdvancedSettings() override
    {
        SetEditDialogScript(nullptr);
        GlobalEventDispatcher().ExecutePendingEvents();
    }
    YControl& Find(const char* identifier)
    {
        YControl* found = FindIn(*window, identifier);
        EXPECT_NE(found, nullptr) << identifier;
        return found ? *found : *window;
    }
    YValueParameter& ValueOf(const char* identifier)
    {
        auto* control = dynamic_cast<YValueControl*>(&Find(identifier));
        EXPECT_NE(control, nullptr) << identifier;
        return *dynamic_cast<YValueParameter*>(control->GetValueObject());
    }
    // The user moves the control's value.
    void Edit(const char* identifier, double value)
    {
        ValueOf(identifier).SetValue(value);
        Find(identifier).ExecuteOnChange();
    }
    static void RunPosted() { GlobalEventDispatcher().ExecutePendingEvents(); }

    GPUSettingsFolder folders; // the user's data folders of the test's own
    MessageRecorder messages;
    TemporaryFolder files;
    YSignalGenerator generator;
    YControl owner{nullptr, YString("Owner")};
    std::unique_ptr<YOscillatorAdvancedSettings> window;
    Reports reports;
};
} // namespace

// The window's identity and its panels; "Show position" exists only for a generator that
// reports a position.
TEST_F(AdvancedSettings, BuildsThePanelsOfTheOperations)
{
    Build();
    EXPECT_EQ(window->GetIdentifier().ToUtf8(), "SignalGenerator_AdvancedSettings");
    EXPECT_EQ(window->GetCaption().ToUtf8(), "Advanced settings");
    EXPECT_EQ(window->GetMinClientWidth(), 300);
    EXPECT_FALSE(window->HasFlag(YControl::Flag::SaveSubControlState));
    EXPECT_EQ(window->GetPresets().GetPresetType().ToUtf8(), "YOscillator_AdvancedSettings");
    for (const char* identifier :
         {"Left", "Right", "Settings", "CustomSample", "Shape", "Harmonics", "PostProcessing", "Normalize", "Invert",
          "Crossfading", "Interpolate10", "Depth", "Load", "Clear", "Phase", "Skew", "FullSkew", "Halve", "1", "2",
          "8", "2phase", "8phase", "Offset", "Scale"})
        EXPECT_NE(FindIn(*window, identifier), nullptr) << identifier;
    EXPECT_TRUE(Find("Settings").CanCollapse());
    EXPECT_EQ(FindIn(*window, "Position"), nullptr);
    EXPECT_EQ(Find("8").GetAttachments().Get(0)->Number, 12);
    EXPECT_EQ(Find("8phase").GetAttachments().Get(0)->Number, 13);

    window.reset();
    generator.OwnerValue = 0.0;
    Build();
    auto* position = dynamic_cast<YCheckBox*>(&Find("Position"));
    ASSERT_NE(position, nullptr);
    position->Toggle();
    EXPECT_FALSE(YSignalGenerator::GetShowHighlightPosition());
    EXPECT_EQ(reports.changes, 0) << "a process-wide display switch, no regeneration";
    position->Toggle();
    EXPECT_TRUE(YSignalGenerator::GetShowHighlightPosition());
}

// Settings outside their ranges are written back clamped at build; the values show in
// percent or as phases, and a reset gives the table's defaults.
TEST_F(AdvancedSettings, ClampsAtBuildAndResetsToTheDefaults)
{
    generator.Edited.Skew = 3.0;
    generator.Edited.PostScale = 20.0;
    generator.Edited.Harmonic[0] = -5.0;
    generator.Edited.HarmonicPhase[6] = 1.5;
    Build();
    EXPECT_EQ(generator.Edited.Skew, 1.0);
    EXPECT_EQ(generator.Edited.PostScale, 10.0);
    EXPECT_EQ(generator.Edited.Harmonic[0], -1.0);
    EXPECT_EQ(generator.Edited.HarmonicPhase[6], 1.0);
    EXPECT_EQ(ValueOf("Scale").FormatValue().ToUtf8(), "1000.0%");
    EXPECT_NEAR(ValueOf("Scale").GetInc(), 10 * 2.5e-4, 1e-15);
    EXPECT_NEAR(ValueOf("Scale").GetMaxInc(), 10 * 2.5e-3, 1e-15);

    struct Case
    {
        const char* identifier;
        double defaultValue;
    };
    for (const Case c : {Case{"Scale", 1.0}, Case{"1", 1.0}, Case{"Offset", 0.0}, Case{"Skew", 0.0},
                         Case{"Phase", 0.0}, Case{"Depth", 0.0}, Case{"2", 0.0}, Case{"8phase", 0.0}})
    {
        YValueParameter& value = ValueOf(c.identifier);
        value.SetValue(value.GetMax() * 0.5 + value.GetMin() * 0.5 + 0.1);
        value.ResetToDefault();
        EXPECT_EQ(value.GetValue(), c.defaultValue) << c.identifier;
    }
}

// A knob writes its setting and is passed on to the window and to the generator's edit
// event of that setting; a harmonic button runs the harmonic's event with its index.
TEST_F(AdvancedSettings, ChangesReachTheWindowAndTheGenerator)
{
    Build();
    Edit("Skew", 0.25);
    EXPECT_EQ(generator.Edited.Skew, 0.25);
    EXPECT_EQ(reports.changes, 1);
    ASSERT_EQ(reports.edited.size(), 1u);
    EXPECT_EQ(reports.edited[0], &generator.Edited.Skew);

    Edit("4", -0.5);
    EXPECT_EQ(generator.Edited.Harmonic[2], -0.5);
    EXPECT_EQ(reports.levels, (std::vector<int32_t>{2}));
    Edit("8phase", 0.75);
    EXPECT_EQ(generator.Edited.HarmonicPhase[6], 0.75);
    EXPECT_EQ(reports.phases, (std::vector<int32_t>{6}));
    EXPECT_EQ(reports.changes, 3);
    EXPECT_EQ(reports.edited.size(), 1u) << "harmonics report through their own events";

    // The fundamental rebuilds at once: its working copy is the generator's own.
    Edit("1", 0.5);
    EXPECT_EQ(generator.Fundamental, 0.5);
    EXPECT_EQ(reports.changes, 4);
}

// A switch rebuilds the waveform at once; "Invert" also reports its edit, the others do
// not reach the window.
TEST_F(AdvancedSettings, SwitchesRebuildTheWaveform)
{
    Build();
    generator.CopyEditedSettings();
    generator.UpdateWaveform();
    const float before = generator.Waveform[2048];
    ASSERT_GT(before, 0.5f);
    auto& invert = dynamic_cast<YCheckBox&>(Find("Invert"));
    invert.Toggle();
    EXPECT_TRUE(generator.Invert);
    EXPECT_FLOAT_EQ(generator.Waveform[2048], -before);
    ASSERT_EQ(reports.edited.size(), 1u);
    EXPECT_EQ(reports.edited[0], &generator.Invert);

    auto& normalize = dynamic_cast<YCheckBox&>(Find("Normalize"));
    normalize.Toggle();
    EXPECT_FALSE(generator.Normalize);
    EXPECT_EQ(reports.edited.size(), 1u);
    EXPECT_EQ(reports.changes, 0);
}

// Without a custom sample "Depth" and "Clear sample" are disabled; a loaded sample
// enables them and posts the window's change; clearing disables them again. Cancelling
// changes nothing; a file that cannot be read, or one without samples, keeps the sample
// there was.
TEST_F(AdvancedSettings, LoadsAndClearsTheCustomSample)
{
    Build();
    SetEditDialogScript(&TypePath);
    YControl& depth = Find("Depth");
    YControl& clear = Find("Clear");
    EXPECT_FALSE(depth.IsEnabled());
    EXPECT_FALSE(clear.IsEnabled());

    scriptedPath.clear();
    YControlPointArgs click;
    window->OnLoadSample(click);
    RunPosted();
    EXPECT_FALSE(generator.CustomSample);
    EXPECT_EQ(reports.changes, 0) << "cancelled";

    files.WriteFile("cycle.wav", Pcm16WavFile({0, 16000, 32000, 16000, 0, -16000, -32000, -16000}));
    scriptedPath = files.Native("cycle.wav");
    window->OnLoadSample(click);
    EXPECT_TRUE(generator.CustomSample);
    EXPECT_TRUE(depth.IsEnabled());
    EXPECT_TRUE(clear.IsEnabled());
    EXPECT_EQ(reports.changes, 0) << "posted";
    RunPosted();
    EXPECT_EQ(reports.changes, 1);
    const float kept = generator.GetCustomSampleTable()[2048];
    EXPECT_GT(kept, 0.9f) << "the file's crest a quarter along the period";
    EXPECT_LT(Peak(generator.GetCustomSampleTable()), 0.99f) << "a quieter file is taken unscaled";

    files.WriteFile("broken.wav", "RIFF....WAVEjunk");
    scriptedPath = files.Native("broken.wav");
    window->OnLoadSample(click);
    RunPosted();
    EXPECT_TRUE(generator.CustomSample);
    EXPECT_EQ(generator.GetCustomSampleTable()[2048], kept);
    EXPECT_EQ(reports.changes, 1);
    ASSERT_FALSE(messages.GetTexts().empty());
    EXPECT_NE(messages.GetTexts().back().find("Error loading file"), std::string::npos);

    files.WriteFile("empty.wav", Pcm16WavFile({}));
    scriptedPath = files.Native("empty.wav");
    window->OnLoadSample(click);
    RunPosted();
    EXPECT_TRUE(generator.CustomSample);
    EXPECT_EQ(generator.GetCustomSampleTable()[2048], kept);
    EXPECT_EQ(reports.changes, 1);
    EXPECT_NE(messages.GetTexts().back().find("empty.wav"), std::string::npos);

    // A louder file is scaled down to a peak of 1.
    files.WriteFile("loud.wav", FloatWav({0.0f, 1.0f, 2.0f, 1.0f, 0.0f, -1.0f, -2.0f, -1.0f}));
    scriptedPath = files.Native("loud.wav");
    window->OnLoadSample(click);
    EXPECT_NEAR(Peak(generator.GetCustomSampleTable()), 1.0f, 1e-3f);

    window->OnClearSample(click);
    EXPECT_FALSE(generator.CustomSample);
    EXPECT_FALSE(depth.IsEnabled());
    EXPECT_FALSE(clear.IsEnabled());
    RunPosted();
    EXPECT_EQ(reports.changes, 3);
}

// A preset holds the generator's operations; loading one re-reads every control and
// posts the window's change.
TEST_F(AdvancedSettings, PresetsCarryTheOperations)
{
    Build();
    Edit("Halve", -0.5);
    Edit("Scale", 4.0);
    YDataNode preset;
    ASSERT_TRUE(window->SaveAsPreset(preset, 0, nullptr, true, YString("Mine")));
    ASSERT_NE(preset.FindSubItem(YString("Operations")), nullptr);

    Edit("Halve", 0.0);
    Edit("Scale", 1.0);
    const int32_t before = reports.changes;
    ASSERT_TRUE(window->LoadPreset(preset, nullptr));
    EXPECT_EQ(generator.Edited.Halve, -0.5);
    EXPECT_EQ(ValueOf("Halve").GetValue(), -0.5);
    EXPECT_EQ(ValueOf("Scale").GetValue(), 4.0);
    EXPECT_EQ(generator.Working.PostScale, 4.0) << "copied for the rebuild";
    RunPosted();
    EXPECT_EQ(reports.changes, before + 1);
}

namespace
{
// The panel's "Enable" caption button.
YEnableCaptionButton* EnableOf(YControl& panel)
{
    if (YCaptionItems* items = YCaptionItems::Find(panel))
        for (YCaptionButton* item : items->GetItems())
            if (auto* enable = dynamic_cast<YEnableCaptionButton*>(item))
                return enable;
    return nullptr;
}
} // namespace

// The two transformation graphs fill the rest of the window and start collapsed while
// both are switched off; a switched-off stage keeps its controls operable and only its
// drawing follows the "Enable" button, whose click rebuilds and reports.
TEST_F(AdvancedSettings, TransformationsAndEnableButtons)
{
    Build();
    YControl& transformations = Find("Transformations");
    EXPECT_EQ(window->GetClientLayoutControl(), &transformations);
    EXPECT_TRUE(transformations.CanCollapse());
    EXPECT_TRUE(transformations.IsCollapsed());
    YEnvelopeEditorPanel* shape = window->GetTransformPanel();
    YEnvelopeEditorPanel* amplitude = window->GetAmplitudePanel();
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(amplitude, nullptr);
    EXPECT_EQ(shape->GetIdentifier().ToUtf8(), "Transform");
    EXPECT_EQ(amplitude->GetIdentifier().ToUtf8(), "AmplitudeTransform");
    EXPECT_EQ(shape->GetEnvelope(), &generator.Transform);
    EXPECT_EQ(amplitude->GetEnvelope(), &generator.AmplitudeTransform);
    EXPECT_EQ(shape->GetCaption().ToUtf8(), "Shape");
    EXPECT_EQ(amplitude->GetEditor()->GetMinClientWidth(), 220);

    for (YControl* stage : {static_cast<YControl*>(shape), static_cast<YControl*>(amplitude), &Find("PostProcessing")})
    {
        YEnableCaptionButton* enable = EnableOf(*stage);
        ASSERT_NE(enable, nullptr) << stage->GetIdentifier().ToUtf8();
        EXPECT_EQ(enable->GetMode(), YEnableCaptionButton::DrawStateMode);
        EXPECT_TRUE(stage->IsEnabled()) << "operable while off";
        EXPECT_FALSE(stage->HasFlag(YControl::Flag::EnabledSubControls)) << "drawn as off";
    }

    // The user switches the post-processing on: the caption panel writes the bool, then
    // the click runs.
    YEnableCaptionButton& post = *EnableOf(Find("PostProcessing"));
    post.SwitchedState.Set(1);
    YControlEventArgs click;
    click.Control = &Find("PostProcessing");
    post.OnClick.ExecuteImmediately(click);
    EXPECT_TRUE(generator.Edited.PostEnable);
    EXPECT_TRUE(generator.Working.PostEnable) << "rebuilt";
    EXPECT_TRUE(Find("PostProcessing").HasFlag(YControl::Flag::EnabledSubControls));
    EXPECT_EQ(reports.changes, 1);

    // Switching a transformation on later leaves the collapsed panel as it is.
    YEnableCaptionButton& time = *EnableOf(*shape);
    time.SwitchedState.Set(1);
    click.Control = shape;
    time.OnClick.ExecuteImmediately(click);
    EXPECT_TRUE(generator.TransformEnable);
    EXPECT_TRUE(transformations.IsCollapsed());
    EXPECT_EQ(reports.changes, 2);

    // An edit of a transformation graph rebuilds and reaches the window.
    YEnvelopeEventArgs edited;
    generator.Transform.ChangeEvent.ExecuteImmediately(edited);
    EXPECT_EQ(reports.changes, 3);

    window.reset();
    generator.TransformEnable = false;
    generator.AmplitudeTransformEnable = true;
    Build();
    EXPECT_FALSE(Find("Transformations").IsCollapsed()) << "one stage on";
    EXPECT_TRUE(window->GetAmplitudePanel()->HasFlag(YControl::Flag::EnabledSubControls));
}

namespace
{
// A module on the in-memory layer with an owner window, for the window's own life.
struct AdvancedSettingsWindow : WindowLifeTest
{
    void SetUp() override
    {
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        owner = new YControl(module->GetDesktopControl(), YString("Owner"));
        owner->SetFlag(YControl::Flag::AutoSaveState, false);
        owner->CreateWindow(nullptr, YString("Owner"), true, YPoint{40, 30}, 400, 240, false);
        owner->ShowWindow();
    }
    void TearDown() override
    {
        slot.reset();
        GlobalEventDispatcher().ExecutePendingEvents();
        module->CloseYWindows();
        module.reset();
    }

    ControlTestStyle* style = new ControlTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* owner = nullptr;
    YSignalGenerator generator;
    std::unique_ptr<YOscillatorAdvancedSettings> slot;
};
} // namespace

// The button toggles one window: built and shown, closed, then the same one shown again.
TEST_F(AdvancedSettingsWindow, TheButtonTogglesOneWindow)
{
    YOscillatorAdvancedSettings* built = YOscillatorAdvancedSettings::Toggle(slot, generator, *owner);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(slot.get(), built);
    EXPECT_TRUE(built->IsWindowControl());
    EXPECT_EQ(built->GetOwnerWindow(), owner);
    EXPECT_TRUE(built->IsShown());

    EXPECT_EQ(YOscillatorAdvancedSettings::Toggle(slot, generator, *owner), nullptr);
    EXPECT_EQ(slot.get(), built);
    EXPECT_FALSE(built->IsShown());

    EXPECT_EQ(YOscillatorAdvancedSettings::Toggle(slot, generator, *owner), nullptr);
    EXPECT_EQ(slot.get(), built) << "the same window again";
    EXPECT_TRUE(built->IsShown());
}
