#include "editors/YTunerSettingsPanel.h"

#include "controls/YCheckBox.h"
#include "controls/YDialogButtons.h"
#include "controls/YKnob.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "controls/YSwitcher.h"
#include "controls/YValueButton.h"
#include "editors/YPolyTunerDisplay.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "params/YNamedValue.h"
#include "params/YRangedValue.h"
#include "toolwindows/YPresetBar.h"


namespace
{
constexpr int32_t FramedCaption = 2;
constexpr int32_t SpacerSize = 8;
constexpr double MinBase = YTunerSettings::MinBaseFrequency;
constexpr double MaxBase = YTunerSettings::MaxBaseFrequency;
constexpr const char* BaseFrequencyHelp =
    "<name>Base frequency</name> defines the pitch standard, the predefined middle A frequency, which is normally "
    "440Hz, but you may want to define it differently for specific musical purposes.";
constexpr const char* ModeHelp =
    "<name>Pitch detection mode</name> chooses how the tuner finds the pitch: <name>Robust</name> follows the "
    "harmonics of the note, <name>Spectrum</name> the strongest spectral peak and <name>Loudest frequency</name> "
    "the loudest frequency of the signal.";

YControl* DesktopOf(const YControl& opener)
{
    return opener.GetModule() ? opener.GetModule()->GetDesktopControl() : nullptr;
}

YItemContentRef Text(const char* text) { return YItemContentRef::MakeText(YString(text)); }

// A framed group with an 8 x 8 spacer on top and a two-column grid below.
YPanel& MakeGroup(YControl& parent, const char* identifier, const char* caption, bool enabled)
{
    auto* panel = new YPanel(&parent, YString(identifier), true);
    panel->SetCaption(YString(caption), FramedCaption);
    auto* spacer = new YControl(panel, YString("Spacer"));
    spacer->SetMinimumSize(SpacerSize, SpacerSize);
    YLayout::Create<YSideLayout>(*panel, int32_t(YSideLayout::Top)).Append(*spacer);
    panel->SetEnabled(enabled);
    return *panel;
}
} // namespace

YTunerSettingsPanel::YTunerSettingsPanel(YPolyTunerDisplay& owner)
    : YControl(DesktopOf(owner), YString("TunerSettings")), display(owner)
{
    CreateWindow(owner.GetWindowControl(), YString("Tuner settings"), false, YPoint{0, 0}, 1, 1, false);
    const bool clamped = display.Settings.HoldToRanges();
    highAccuracy = display.Settings.HighAccuracy ? 1 : 0;

    presets.SetTarget(&display.Settings, YString("TunerSettings"), this, YString());
    presets.OnPresetLoaded.Subscribe(this, &YTunerSettingsPanel::OnPresetLoaded);
    CreatePresetBar(presets, *this, 1, false, false, true);
    AddCloseButton(*this);
    AddBaseFrequency();
    YLayout& stack = YLayout::Create<YStackLayout>(*this, int32_t(YStackLayout::Vertical));
    stack.Append(AddTunerPanel());
    stack.Append(AddPolyTunerPanel());
    if (clamped)
        display.OnTunerSettingsChanged();
}

YTunerSettingsPanel::~YTunerSettingsPanel()
{
    // The controls and the preset bar refer to the manager and the settings.
    RemoveChildren(0);
}

void YTunerSettingsPanel::AddBaseFrequency()
{
    auto* value = new YValueParameter(YValueRef<double>::Shared(display.Settings.BaseFrequency), MinBase, MaxBase,
                                      YString("{0.2} Hz"));
    value->SetDefault(440.0);
    value->SetSteps((MaxBase - MinBase) * 0.00025, (MaxBase - MinBase) * 0.0025);
    YKnob* knob = CreateKnob(*this, YString("BaseFrequency"), value, true, YString("Base frequency"));
    knob->SetHelp(YString(BaseFrequencyHelp));
    // The poly tuner measures against the new standard at once.
    knob->OnChange.Subscribe(this, &YTunerSettingsPanel::OnNoteChanged);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top)).Append(*knob);
}

YPanel& YTunerSettingsPanel::AddTunerPanel()
{
    YPanel& group = MakeGroup(*this, "Tuner", "Tuner settings", display.GetTuner() != nullptr);
    auto* accuracy = new YCheckBox(&group, YString("HighAccuracy"), Text("High accuracy detector"),
                                   YValueBinding<uint8_t>::Bind(&highAccuracy));
    YLayout::Create<YSideLayout>(group, int32_t(YSideLayout::Bottom)).Append(*accuracy);
    accuracy->OnChange.Subscribe(this, &YTunerSettingsPanel::OnHighAccuracyChanged);
    YLayout::Create<YGridLayout>(group, 2);
    auto* mode = new YSwitcher(&group, YString("PitchDetectionMode"),
                               new YPitchDetectionModeValue(display.Settings.PitchDetectionMode), true, false);
    AttachLabel(group, Text("Pitch detection mode"), *mode);
    mode->SetHelp(YString(ModeHelp));
    mode->OnChange.Subscribe(this, &YTunerSettingsPanel::OnModeChanged);
    return group;
}

YPanel& YTunerSettingsPanel::AddPolyTunerPanel()
{
    // Its own identifier: sub-control states are kept per identifier.
    YPanel& group = MakeGroup(*this, "PolyTuner", "PolyTuner settings", display.GetPolyAnalyzer() != nullptr);
    YLayout::Create<YGridLayout>(group, 2);
    for (int32_t i = 0; i < YTunerSettings::NoteCount; ++i)
    {
        std::atomic<int32_t>& note = display.Settings.Notes[i];
        auto* value = new YMidiNoteValue(YValueRef<int32_t>::Shared(note), -1, YTunerSettings::MaxNote);
        value->SetDefault(note);
        value->SetSteps(1, 10);
        const YString number = YString::FromInt(i + 1);
        auto* button = new YValueButton(&group, YString("Note") + number, value, true);
        AttachLabel(group, YItemContentRef::MakeText(YString("Note ") + number), *button);
        button->OnChange.Subscribe(this, &YTunerSettingsPanel::OnNoteChanged);
    }
    return group;
}

void YTunerSettingsPanel::OnPresetLoaded(YControlEventArgs& /*args*/)
{
    highAccuracy = display.Settings.HighAccuracy ? 1 : 0;
    display.OnTunerSettingsChanged();
    Invalidate();
}

void YTunerSettingsPanel::OnModeChanged(YControlEventArgs& /*args*/) { display.OnDetectionChanged(); }

void YTunerSettingsPanel::OnHighAccuracyChanged(YControlEventArgs& /*args*/)
{
    display.Settings.HighAccuracy = highAccuracy != 0;
    display.OnHighAccuracyChanged();
}

void YTunerSettingsPanel::OnNoteChanged(YControlEventArgs& /*args*/) { display.OnPolyTunerNotesChanged(); }
