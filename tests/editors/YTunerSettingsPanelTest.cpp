#include "controls/YCheckBox.h"
#include "controls/YSwitcher.h"
#include "controls/YValueButton.h"
#include "data/YDataNode.h"
#include "editors/TunerSignals.h"
#include "editors/YCustomTuner.h"
#include "editors/YTunerSettingsPanel.h"
#include "gui/WindowLifeFixture.h"
#include "params/YValueObject.h"

#include <gtest/gtest.h>

#include <string>

using namespace TunerSignals;

namespace
{
// The descendant with the identifier, depth first; null when there is none.
YControl* Find(YControl& root, const char* identifier)
{
    for (YControl* child : root.GetChildren())
    {
        if (child->GetIdentifier() == YString(identifier))
            return child;
        if (YControl* found = Find(*child, identifier))
            return found;
    }
    return nullptr;
}

template <typename Control>
Control& Get(YControl& root, const char* identifier)
{
    auto* control = dynamic_cast<Control*>(Find(root, identifier));
    EXPECT_NE(control, nullptr) << identifier;
    if (!control)
        throw std::runtime_error(identifier);
    return *control;
}

// An editor window with a tuner display in it; Click sends one mouse event.
struct TunerPanel : WindowLifeTest
{
    TunerPanel()
    {
        editor = MakeWindow(nullptr, YString("Editor"));
        tuner = new YCustomTuner(editor.get(), YString("Tuner"));
    }
    int32_t Click(int32_t type)
    {
        YControlEvent event;
        event.Type = type;
        event.X = 10;
        event.Y = 10;
        return tuner->ProcessEvent(event);
    }
    YTunerSettingsPanel& Open()
    {
        EXPECT_EQ(Click(YControlEventType::RightButtonDown), 1);
        return *tuner->GetSettingsPanel();
    }
    // The user's change of a control: its value, then its change event.
    static void Change(YControl& control)
    {
        YControlEventArgs args;
        args.Control = &control;
        control.OnChange.ExecuteImmediately(args);
    }

    std::unique_ptr<YControl> editor;
    YCustomTuner* tuner = nullptr;
};
} // namespace

TEST_F(TunerPanel, ClicksToggleTheTunerAndRightClicksOpenOnePanel)
{
    EXPECT_EQ(Click(YControlEventType::LeftButtonDown), 1);
    EXPECT_FALSE(tuner->Settings.TunerEnabled);
    // Down, then double click: where it started.
    EXPECT_EQ(Click(YControlEventType::LeftButtonDown), 1);
    EXPECT_EQ(Click(YControlEventType::LeftDoubleClick), 1);
    EXPECT_FALSE(tuner->Settings.TunerEnabled);
    EXPECT_TRUE(tuner->Settings.PolyTunerEnabled);

    EXPECT_EQ(tuner->GetSettingsPanel(), nullptr);
    YTunerSettingsPanel& panel = Open();
    EXPECT_EQ(panel.GetIdentifier(), YString("TunerSettings"));
    EXPECT_EQ(panel.GetPresets().GetPresetType(), YString("TunerSettings"));
    EXPECT_EQ(panel.GetPresets().GetTarget(), &tuner->Settings);
    EXPECT_EQ(&Open(), &panel);
    EXPECT_EQ(Click(YControlEventType::MouseMove), 0);
}

TEST_F(TunerPanel, OpeningHoldsTheFieldsToTheControlsRanges)
{
    tuner->Settings.BaseFrequency = 500.0;
    tuner->Settings.PitchDetectionMode = 7;
    tuner->Settings.Notes[0] = 200;
    tuner->Settings.Notes[7] = -5;
    tuner->PolyAnalyzer.UpdateTargetFrequencies();
    YTunerSettingsPanel& panel = Open();
    EXPECT_EQ(tuner->Settings.BaseFrequency, 480.0);
    EXPECT_EQ(tuner->Settings.PitchDetectionMode, 2);
    EXPECT_EQ(tuner->Settings.Notes[0], 127);
    EXPECT_EQ(tuner->Settings.Notes[7], -1);
    // The targets follow the held standard at once.
    EXPECT_NEAR(tuner->PolyAnalyzer.GetTargetFrequency(1), 480.0 * std::exp2((40 - 69) / 12.0), 1e-9);
    EXPECT_EQ(Get<YSwitcher>(panel, "PitchDetectionMode").GetValueObject()->FormatValue(), YString("Loudest frequency"));
}

TEST_F(TunerPanel, NoteButtonsShowTheDefaultStrings)
{
    YTunerSettingsPanel& panel = Open();
    const char* texts[] = {"Off", "40 (E2)", "45 (A2)", "50 (D3)", "55 (G3)", "59 (B3)", "64 (E4)", "Off"};
    for (int32_t i = 0; i < 8; ++i)
    {
        const std::string name = "Note" + std::to_string(i + 1);
        EXPECT_EQ(Get<YValueButton>(panel, name.c_str()).GetValueObject()->FormatValue(), YString(texts[i])) << name;
    }
    EXPECT_TRUE(Get<YControl>(panel, "Tuner").IsEnabled());
    EXPECT_TRUE(Get<YControl>(panel, "PolyTuner").IsEnabled());
    EXPECT_NE(Get<YSwitcher>(panel, "PitchDetectionMode").GetHelpText(), Get<YControl>(panel, "BaseFrequency").GetHelpText());
}

TEST_F(TunerPanel, GroupsOfMissingAnalysersAreDisabled)
{
    YTuner single;
    YPolyTunerAnalyzer poly;
    for (const bool withTuner : {true, false})
    {
        auto* display = new YPolyTunerDisplay(editor.get(), YString("Bare"));
        display->SetAnalyzers(withTuner ? &single : nullptr, withTuner ? nullptr : &poly);
        YControlEvent event;
        event.Type = YControlEventType::RightButtonDown;
        display->ProcessEvent(event);
        YTunerSettingsPanel& panel = *display->GetSettingsPanel();
        EXPECT_EQ(Get<YControl>(panel, "Tuner").IsEnabled(), withTuner);
        EXPECT_EQ(Get<YControl>(panel, "PolyTuner").IsEnabled(), !withTuner);
        delete display; // takes its panel along
    }
}

TEST_F(TunerPanel, HandlersBringTheAnalysersUpToDate)
{
    tuner->Prepare(Rate, nullptr);
    Play(*tuner, Harmonics(440.0, 6), 1.0);
    double f, d;
    YString text;
    ASSERT_TRUE(tuner->Tuner.GetNote(f, d, text));
    YTunerSettingsPanel& panel = Open();

    // High accuracy at 48 kHz: 4096-sample frames, the reading starts over.
    Get<YCheckBox>(panel, "HighAccuracy").SetBinding(YValueBinding<uint8_t>(1));
    auto& box = Get<YCheckBox>(panel, "HighAccuracy");
    EXPECT_EQ(box.GetState(), 1);
    Change(box);
    EXPECT_TRUE(tuner->Settings.HighAccuracy);
    EXPECT_EQ(tuner->Tuner.FrameSize, 4096);
    EXPECT_FALSE(tuner->Tuner.GetNote(f, d, text));

    // The mode reaches the detector.
    tuner->Settings.PitchDetectionMode = 1;
    Change(Get<YSwitcher>(panel, "PitchDetectionMode"));
    EXPECT_EQ(tuner->Tuner.Pitch.Method, 1);

    // A note recomputes every target; so does the pitch standard.
    tuner->Settings.Notes[0] = 69;
    tuner->Settings.Notes[7] = 81;
    Change(Get<YValueButton>(panel, "Note1"));
    EXPECT_DOUBLE_EQ(tuner->PolyAnalyzer.GetTargetFrequency(0), 440.0);
    EXPECT_DOUBLE_EQ(tuner->PolyAnalyzer.GetTargetFrequency(7), 880.0);
    tuner->Settings.BaseFrequency = 432.0;
    Change(Get<YControl>(panel, "BaseFrequency"));
    EXPECT_DOUBLE_EQ(tuner->PolyAnalyzer.GetTargetFrequency(0), 432.0);
}

// A preset replaces the record and every analyser takes it.
TEST_F(TunerPanel, LoadedPresetReachesBothAnalysers)
{
    tuner->Prepare(Rate, nullptr);
    YTunerSettingsPanel& panel = Open();
    YDataNode preset(YString("Preset"));
    preset.SetAttribute(YHashedString("HighAccuracy"), YVariant(true));
    preset.SetAttribute(YHashedString("PitchDetectionMode"), YVariant(YString("Spectrum")));
    preset.SetAttribute(YHashedString("Note0"), YVariant(int32_t(57)));
    preset.SetAttribute(YHashedString("BaseFrequency"), YVariant(500.0));
    ASSERT_TRUE(panel.GetPresets().ApplyPreset(preset, &panel));
    EXPECT_EQ(tuner->Settings.BaseFrequency, 480.0); // held on load
    EXPECT_EQ(tuner->Tuner.FrameSize, 4096);
    EXPECT_EQ(tuner->Tuner.Pitch.Method, 1);
    EXPECT_DOUBLE_EQ(tuner->PolyAnalyzer.GetTargetFrequency(0), 240.0);
    EXPECT_EQ(Get<YCheckBox>(panel, "HighAccuracy").GetState(), 1);
}
