/*
 * Builds the window for the advanced settings of one signal generator and keeps controls,
 * generator and listeners in step. The Build methods make the panels and record through Bind which
 * field a control edits and who is told of a change. An edit runs through OnControlChanged, which
 * writes the field, then rebuilds the waveform or raises events as recorded. The other way round,
 * SettingsChanged and LoadPreset lead to Actualise, which takes the fields back into the values.
 * The bindings hold addresses inside the generator, so it has to outlive the window's use of them.
 */
#include "editors/YOscillatorAdvancedSettings.h"

#include "controls/YButton.h"
#include "controls/YCheckBox.h"
#include "controls/YDialogButtons.h"
#include "controls/YKnob.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "controls/YValueButton.h"
#include "core/YDialogHook.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "data/YSampleBuffer.h"
#include "data/YStoreContext.h"
#include "dialogs/YFileDialogs.h"
#include "editors/YEnableCaptionButton.h"
#include "editors/YEnvelopeEditorPanel.h"
#include "generators/YSignalGenerator.h"
#include "gui/YCaptionButton.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "params/YModulatorValues.h"
#include "params/YUnitValues.h"
#include "styles/YCaptionItems.h"
#include "toolwindows/YPresetBar.h"

#include <algorithm>

namespace
{
constexpr int32_t NormalCaption = 2;
constexpr int32_t MinClientWidth = 300;
// Fine steps of every value: this part of its range; page steps ten of them.
constexpr double StepFraction = 2.5e-4;

constexpr const char* SettingsHelp = "<name>Settings panel</name> contains some global settings of the oscillator.";
constexpr const char* NormalizeHelp =
    "<name>Normalize</name> switch enables normalization to -1..+1. It is generally desirable since even if you draw "
    "a custom shape, you usually want it to have the full range. You may want to disable it if you want to create "
    "some custom shapes, where the level actually matters.";
constexpr const char* InvertHelp = "<name>Invert</name> switch simply inverts the output shape vertically.";
constexpr const char* CrossfadingHelp =
    "<name>Enable crossfading</name> enables interpolation between shapes when the shape is changing. This requires "
    "more CPU, but can avoid zipper noise when the shape is being modulated for example.";
constexpr const char* PositionHelp = "<name>Show position</name> makes the editor display a position indicator.";
constexpr const char* Interpolate10Help =
    "<name>Interpolate between 1 and 0</name> smoothens the discontinuity between 1 and 0 values, which is "
    "inevitable for shapes such as saw or rect for example. However when this is a high frequency oscillator (HFO), "
    "this discontinuity is what creates the highest frequencies, so it is actually desirable. When using it as an "
    "LFO, you may also want the discontinuity in some extreme cases.";
constexpr const char* CustomSampleHelp =
    "<name>Custom sample panel</name> contains parameters of the custom sample that you can load and mix with the "
    "other sources. Do NOT confuse this with a sampler, the custom sample is taken as one period of the waveform. It "
    "can be used for creative effects and it can be used to import a custom waveform. The custom sample is then "
    "stored with limited precision within the settings, so the sample does not need to be kept on the system, but "
    "note that these settings may be quite large. To limit the space required by the settings, the sample is stored "
    "only if the depth is not 0%, meaning only if the sample is actually used.";
constexpr const char* DepthHelp =
    "<name>Depth</name> controls the amount of custom sample mix. 0% means the sample is not used even if there "
    "actually is one loaded. 100% means the sample completely overrides the basic shape, custom shape, step "
    "sequencer... However, transformations are still performed on the sample.";
constexpr const char* LoadHelp =
    "<name>Load sample</name> button displays a file selection window, which lets you select the custom sample file.";
constexpr const char* ClearHelp = "<name>Clear sample</name> button removes the custom sample if it has been loaded.";
constexpr const char* ShapeHelp =
    "<name>Shape panel</name> contains parameters performing various transformations on the signal shape. Please "
    "note that most transformation require a significant amount of CPU resources, so you should not automate or "
    "modulate the signal shape if you are using them.";
constexpr const char* HarmonicsHelp =
    "<name>Harmonics panel</name> lets you add separate harmonics of the original signal.";
constexpr const char* PostProcessingHelp =
    "<name>Post-processing panel</name> lets you post-process the shape after all the previous generator items.";
constexpr const char* TransformHelp =
    "<name>Shape transformation graph</name> lets you perform arbitrary modification of the graph shape. Basically "
    "this graph lets you modify the shape \"in time\". The Y axis represents the position in the source signal "
    "related to the position in the target signal. The best way to check what it does is simply to try it.";
constexpr const char* AmplitudeTransformHelp =
    "<name>Amplitude transformation graph</name> lets you perform arbitrary modification of the graph amplitude. "
    "Basically this graph lets you modify the shape's level, vertical axis. The X axis represents the original "
    "values, the Y axis defines the resulting values. The best way to check what it does is simply to try it.";
constexpr int32_t TransformGraphSize = 220;
constexpr int32_t EnableIcon = 47;

YString Text(const char* text) { return YString::FromUtf8(text); }
YItemContentRef Caption(const YString& text) { return YItemContentRef::MakeText(text, YItemContent::CenteredItem); }
YItemContentRef Caption(const char* text) { return Caption(Text(text)); }

// The desktop control of the owner's module; none without owner, module or GUI.
YControl* DesktopOf(const YControl* owner)
{
    return owner && owner->GetModule() ? owner->GetModule()->GetDesktopControl() : nullptr;
}

// Each call adds another top-side layout to the column, so its panels stand one below the other in
// the order in which the Build methods run.
YLayout& AddColumnRow(YControl& column)
{
    return YLayout::Create<YSideLayout>(column, int32_t(YSideLayout::Top));
}
} // namespace

// A value of the binding table: range, default, display and reference point (a fraction
// of the range).
struct YOscillatorAdvancedSettings::ValueShape
{
    double Min;
    double Max;
    double Default;
    // Chooses a YPhaseValue; otherwise MakeValue makes a YPercentValue.
    bool Phase;
    // For the range -1 to 1 a reference of 0.5 is the value 0, the middle; for the range 0 to 10 a
    // reference of 0 is the value 0, the lower end.
    double Reference;
};

struct YOscillatorAdvancedSettings::GridKnob
{
    const char* Identifier;
    const char* Caption;
    // Lies inside the generator. The bound knob writes it, and its address also tells the
    // receivers of SettingEdited which setting was changed.
    double* Field;
    ValueShape Shape;
};

YOscillatorAdvancedSettings::YOscillatorAdvancedSettings(YSignalGenerator& generator_, YControl* owner)
    : YControl(DesktopOf(owner) ? DesktopOf(owner) : owner, Text("SignalGenerator_AdvancedSettings")),
      generator(generator_)
{
    // The same test has chosen the parent above. Under a desktop control the object becomes a
    // window of its own; without one it stays a child of the owner and just gets a caption.
    if (DesktopOf(owner))
        CreateWindow(owner ? owner->GetWindowControl() : nullptr, Text("Advanced settings"), false, YPoint{0, 0}, 1,
                     1, false);
    else
        SetCaption(Text("Advanced settings"));
    SetMinClientSize(MinClientWidth, GetMinClientHeight());
    SetFlag(Flag::SaveSubControlState, false);
    AddCloseButton(*this);

    presets.SetTarget(this, Text(PresetType), this, YString());
    CreatePresetBar(presets, *this, 0, false, true, true);
    CreateClipboardButtons(presets, *this);

    YLayout& top = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
    auto* left = new YPanel(this, Text("Left"), false);
    auto* right = new YPanel(this, Text("Right"), false);
    top.Append(*left);
    top.Append(*right);
    BuildSettingsPanel(*left);
    BuildCustomSamplePanel(*left);
    BuildShapePanel(*left);
    BuildHarmonicsPanel(*right);
    BuildPostProcessingPanel(*right);
    BuildTransformations();

    generator.SettingsChanged.SubscribeUnique(this, &YOscillatorAdvancedSettings::OnGeneratorSettingsChanged);
    // The generator may already hold a sample when the window is made, so Depth and Clear are set
    // to the right state here instead of waiting for the first load.
    UpdateSampleControls();
}

YOscillatorAdvancedSettings::~YOscillatorAdvancedSettings()
{
    // The controls go first: the preset bar's buttons use the preset manager, which goes
    // with the members.
    RemoveChildren(0);
}

// Opens, closes or reopens the window kept in the slot. The result is the window only when this
// call has made it, so that the caller can do its first-time set-up; null means that an existing
// window was closed or shown again, not that something failed. Closing does not empty the slot,
// and the next call shows the same object.
YOscillatorAdvancedSettings* YOscillatorAdvancedSettings::Toggle(std::unique_ptr<YOscillatorAdvancedSettings>& slot,
                                                                 YSignalGenerator& generator, YControl& owner)
{
    if (slot)
    {
        // Both tests must hold for the window to count as open; if either fails, it is shown again
        // instead of closed.
        if (slot->IsShownWithSize() && slot->IsShown())
            slot->CloseWindow();
        else
            slot->ShowWindow();
        return nullptr;
    }
    // The slot is filled before the window is shown, so code that runs during the opening already
    // finds it there.
    slot = std::make_unique<YOscillatorAdvancedSettings>(generator, &owner);
    slot->ShowWindow();
    return slot.get();
}

YControl& YOscillatorAdvancedSettings::AddPanel(YControl& column, const char* identifier, const char* caption,
                                                const char* help)
{
    auto* panel = new YPanel(&column, Text(identifier), true);
    panel->SetCaption(Text(caption), NormalCaption);
    panel->SetHelp(Text(help));
    AddColumnRow(column).Append(*panel);
    return *panel;
}

// Makes the value object through which a knob or value button edits one double of the generator.
// Object and field are kept equal in three places: here once the limits are set, in
// OnControlChanged after an edit, and in Actualise after a change from outside.
YValueParameter* YOscillatorAdvancedSettings::MakeValue(const ValueShape& shape, double* field)
{
    YValueParameter* value = shape.Phase
                                 ? static_cast<YValueParameter*>(new YPhaseValue(YValueRef<double>(*field), shape.Min,
                                                                                 shape.Max))
                                 : new YPercentValue(YValueRef<double>(*field), shape.Min, shape.Max);
    // The range -1 to 1 gives fine steps of 0.0005 and page steps of 0.005; the range 0 to 10
    // gives 0.0025 and 0.025.
    const double step = (shape.Max - shape.Min) * StepFraction;
    value->SetSteps(step, 10 * step);
    value->SetDefault(shape.Default);
    value->SetReference(shape.Reference);
    // A setting found outside the range is written back as the value holds it.
    *field = value->GetValue();
    return value;
}

void YOscillatorAdvancedSettings::AddGridKnobs(YControl& panel, YLayout& grid, std::initializer_list<GridKnob> knobs)
{
    for (const GridKnob& entry : knobs)
    {
        YValueParameter* value = MakeValue(entry.Shape, entry.Field);
        YKnob* knob = CreateKnob(panel, Text(entry.Identifier), value, true, Text(entry.Caption));
        grid.Append(*knob);
        // Without the Rebuild bit an edit of these knobs does not update the waveform here: the
        // field is written, SettingEdited is sent and the window's OnChange follows.
        Bind(*knob, value, entry.Field, entry.Field, ToWindow | ToGenerator);
    }
}

// Registers a control for OnControlChanged, which uses the first entry it finds for a control, so
// each control is bound once. Value and field are null for check boxes, as these write their bool
// themselves. The setting is an address that is only passed on, with ToGenerator, and may be null
// without that bit.
void YOscillatorAdvancedSettings::Bind(YControl& control, YValueParameter* value, double* field, const void* setting,
                                       uint8_t notifies)
{
    bindings.push_back(Binding{&control, value, field, setting, notifies});
    control.OnChange.Subscribe(this, &YOscillatorAdvancedSettings::OnControlChanged);
}

void YOscillatorAdvancedSettings::AddCheckBox(YControl& panel, const char* identifier, const char* caption, bool* field,
                                              const char* help, uint8_t notifies)
{
    // The check box edits the generator's bool in place as a byte. The cast relies on both types
    // having the same size; with a larger bool only part of it would be written.
    static_assert(sizeof(bool) == sizeof(uint8_t));
    auto* box = new YCheckBox(&panel, Text(identifier), Caption(caption),
                              YValueBinding<uint8_t>::Bind(reinterpret_cast<uint8_t*>(field)));
    box->SetHelp(Text(help));
    YGridLayout::GetLastOrNew(panel, 2).Append(*box);
    Bind(*box, nullptr, nullptr, field, notifies);
}

void YOscillatorAdvancedSettings::BuildSettingsPanel(YControl& column)
{
    YControl& panel = AddPanel(column, "Settings", "Settings", SettingsHelp);
    panel.SetFlag(Flag::Collapsable, true);
    YLayout::Create<YGridLayout>(panel, 2);
    AddCheckBox(panel, "Normalize", "Normalize", &generator.Normalize, NormalizeHelp, Rebuild);
    // The only switch of this panel that also sends SettingEdited, with the address of its bool as
    // Detail. None of the bound switches here carries ToWindow, so the window's own OnChange does
    // not report them.
    AddCheckBox(panel, "Invert", "Invert", &generator.Invert, InvertHelp, Rebuild | ToGenerator);
    AddCheckBox(panel, "Crossfading", "Enable crossfading", &generator.InterpolateShapeChanges, CrossfadingHelp,
                Rebuild);
    // The position is shown only by a generator that reports one.
    if (generator.OwnerValue >= 0.0)
    {
        // This setting belongs to the generator class and not to one generator. The box therefore
        // starts with its present value, is not entered in the bindings, and OnShowPositionChanged
        // writes the new state back.
        auto* box = new YCheckBox(&panel, Text("Position"), Caption("Show position"),
                                  YValueBinding<uint8_t>(YSignalGenerator::GetShowHighlightPosition() ? 1 : 0));
        box->SetHelp(Text(PositionHelp));
        YGridLayout::GetLastOrNew(panel, 2).Append(*box);
        box->OnChange.Subscribe(this, &YOscillatorAdvancedSettings::OnShowPositionChanged);
    }
    AddCheckBox(panel, "Interpolate10", "Interpolate between 1 and 0", &generator.Interpolate10, Interpolate10Help,
                Rebuild);
}

void YOscillatorAdvancedSettings::BuildCustomSamplePanel(YControl& column)
{
    YControl& panel = AddPanel(column, "CustomSample", "Custom sample", CustomSampleHelp);
    YLayout& buttons = YLayout::Create<YSideLayout>(panel, int32_t(YSideLayout::Bottom));
    YLayout& knobs = YLayout::Create<YGridLayout>(panel, 2);
    double* depth = &generator.Edited.CustomSampleDepth;
    YValueParameter* value = MakeValue(ValueShape{0.0, 1.0, 0.0, false, 0.0}, depth);
    YKnob* knob = CreateKnob(panel, Text("Depth"), value, true, Text("Depth"));
    knob->SetHelp(Text(DepthHelp));
    knobs.Append(*knob);
    Bind(*knob, value, depth, depth, ToWindow | ToGenerator);

    auto* load = new YButton(&panel, Text("Load"), Caption("Load sample"));
    load->SetHelp(Text(LoadHelp));
    load->OnClick.Subscribe(this, &YOscillatorAdvancedSettings::OnLoadSample);
    auto* clear = new YButton(&panel, Text("Clear"), Caption("Clear sample"));
    clear->SetHelp(Text(ClearHelp));
    clear->OnClick.Subscribe(this, &YOscillatorAdvancedSettings::OnClearSample);
    buttons.Append(*load);
    buttons.Append(*clear);
    // Load is left out because it has to work while there is no sample; the other two are of use
    // only when there is one.
    sampleControls = {knob, clear};
}

void YOscillatorAdvancedSettings::BuildShapePanel(YControl& column)
{
    YControl& panel = AddPanel(column, "Shape", "Shape", ShapeHelp);
    YLayout& grid = YLayout::Create<YGridLayout>(panel, 4);
    YSignalGenerator::ShapeSettings& edited = generator.Edited;
    // All four run from -1 to 1 with 0 as default and as reference point; only Phase is made as a
    // phase value.
    AddGridKnobs(panel, grid,
                 {{"Phase", "Phase", &edited.Phase, {-1.0, 1.0, 0.0, true, 0.5}},
                  {"Skew", "Skew", &edited.Skew, {-1.0, 1.0, 0.0, false, 0.5}},
                  {"FullSkew", "Full skew", &edited.FullSkew, {-1.0, 1.0, 0.0, false, 0.5}},
                  {"Halve", "Halve", &edited.Halve, {-1.0, 1.0, 0.0, false, 0.5}}});
}

void YOscillatorAdvancedSettings::BuildHarmonicsPanel(YControl& column)
{
    YControl& panel = AddPanel(column, "Harmonics", "Harmonics", HarmonicsHelp);
    auto& grid = YLayout::Create<YGridLayout>(panel, 3);
    // The fundamental is a field of the generator itself and not of Edited, and its change
    // rebuilds the waveform here. The added harmonics lie in Edited and are reported by events of
    // their own.
    YValueParameter* fundamental = MakeValue(ValueShape{-1.0, 1.0, 1.0, false, 0.5}, &generator.Fundamental);
    auto* first = new YValueButton(&panel, Text("1"), fundamental, true);
    AttachLabel(panel, Caption("1"), *first);
    // A row has three cells: label, level and phase. The fundamental has no phase, so its third
    // cell is skipped; otherwise the label of the second harmonic would move up into it.
    grid.AdvanceCursor();
    Bind(*first, fundamental, &generator.Fundamental, &generator.Fundamental, ToWindow | Rebuild);

    YSignalGenerator::ShapeSettings& edited = generator.Edited;
    for (int32_t k = 0; k < YSignalGenerator::AddedHarmonics; ++k)
    {
        // Index 0 is the second harmonic, since the fundamental has its own button; the names and
        // labels therefore start at 2.
        const YString number = YString::FromInt(k + 2);
        YValueParameter* level = MakeValue(ValueShape{-1.0, 1.0, 0.0, false, 0.5}, &edited.Harmonic[k]);
        auto* levelButton = new YValueButton(&panel, number, level, true);
        // Even numbers mark levels and odd ones phases, so a single handler can serve all these
        // buttons: the second harmonic (k = 0) has 0 and 1, the third (k = 1) has 2 and 3.
        // OnHarmonicChanged decodes them and must be changed together with this numbering.
        levelButton->GetAttachments().Set(0, YAttachedValue::FromNumber(2 * k));
        AttachLabel(panel, Caption(number), *levelButton);
        Bind(*levelButton, level, &edited.Harmonic[k], nullptr, ToWindow | ToHarmonic);

        YValueParameter* phase = MakeValue(ValueShape{0.0, 1.0, 0.0, true, 0.0}, &edited.HarmonicPhase[k]);
        auto* phaseButton = new YValueButton(&panel, number + Text("phase"), phase, true);
        phaseButton->GetAttachments().Set(0, YAttachedValue::FromNumber(2 * k + 1));
        grid.Append(*phaseButton);
        Bind(*phaseButton, phase, &edited.HarmonicPhase[k], nullptr, ToWindow | ToHarmonic);
    }
}

void YOscillatorAdvancedSettings::BuildPostProcessingPanel(YControl& column)
{
    YControl& panel = AddPanel(column, "PostProcessing", "Post-processing", PostProcessingHelp);
    YLayout& grid = YLayout::Create<YGridLayout>(panel, 4);
    YSignalGenerator::ShapeSettings& edited = generator.Edited;
    AddGridKnobs(panel, grid,
                 {{"Offset", "Offset", &edited.PostAdd, {-1.0, 1.0, 0.0, false, 0.5}},
                  {"Scale", "Scale", &edited.PostScale, {0.0, 10.0, 1.0, false, 0.0}}});

    static_assert(sizeof(bool) == sizeof(uint8_t));
    auto wrap = std::make_unique<YCaptionButton>(Text("Wrap"), Caption("Wrap"), true,
                                                 YValueBinding<uint8_t>::Bind(
                                                     reinterpret_cast<uint8_t*>(&edited.PostWrap)));
    // Caption buttons have no entry in the bindings. These two handlers do for them what the
    // Rebuild and ToWindow bits do for bound controls: one rebuilds the waveform, the other passes
    // the event to the window's OnChange.
    wrap->OnClick.Subscribe(this, &YOscillatorAdvancedSettings::OnSettingChanged);
    wrap->OnClick.Subscribe(this, &YOscillatorAdvancedSettings::OnForwardChange);
    // The button is handed over here, so its handlers have to be subscribed first; the local
    // pointer must not be used afterwards.
    YCaptionItems::Add(panel, std::move(wrap));
    AddEnableButton(panel, &edited.PostEnable);
}

void YOscillatorAdvancedSettings::AddEnableButton(YControl& panel, bool* enabled)
{
    static_assert(sizeof(bool) == sizeof(uint8_t));
    // Only the drawing of a switched-off stage follows the button; it stays operable.
    auto button = std::make_unique<YEnableCaptionButton>(
        YValueBinding<uint8_t>::Bind(reinterpret_cast<uint8_t*>(enabled)), &panel, YEnableCaptionButton::DrawStateMode,
        YItemContentRef::MakeTextWithIcon(Text("Enable"), EnableIcon));
    button->OnClick.Subscribe(this, &YOscillatorAdvancedSettings::OnSettingChanged);
    button->OnClick.Subscribe(this, &YOscillatorAdvancedSettings::OnForwardChange);
    YCaptionItems::Add(panel, std::move(button));
}

void YOscillatorAdvancedSettings::BuildTransformations()
{
    auto* transformations = new YPanel(this, Text("Transformations"), true);
    transformations->SetCaption(Text("Transformations"), NormalCaption);
    transformations->SetFlag(Flag::Collapsable, true);
    SetClientLayoutControl(transformations);
    YLayout& stack = YLayout::Create<YStackLayout>(*transformations, int32_t(YStackLayout::Horizontal));
    // The table holds addresses, not values, so one loop can work on the generator's own envelopes
    // and switches and also fill the two panel members through the last column.
    const struct
    {
        const char* identifier;
        const char* caption;
        const char* help;
        YEnvelope* envelope;
        bool* enabled;
        YEnvelopeEditorPanel** made;
    } graphs[] = {{"Transform", "Shape", TransformHelp, &generator.Transform, &generator.TransformEnable,
                   &transformPanel},
                  {"AmplitudeTransform", "Amplitude", AmplitudeTransformHelp, &generator.AmplitudeTransform,
                   &generator.AmplitudeTransformEnable, &amplitudePanel}};
    for (const auto& graph : graphs)
    {
        auto* panel = new YEnvelopeEditorPanel(transformations, Text(graph.identifier), graph.envelope,
                                               Text(graph.caption), TransformGraphSize, false);
        panel->SetHelp(Text(graph.help));
        stack.Append(*panel);
        // The panel is given the generator's envelope itself, so there is no value to copy back
        // after an edit; rebuilding and forwarding are enough.
        panel->OnChange.Subscribe(this, &YOscillatorAdvancedSettings::OnSettingChanged);
        panel->OnChange.Subscribe(this, &YOscillatorAdvancedSettings::OnForwardChange);
        AddEnableButton(*panel, graph.enabled);
        *graph.made = panel;
    }
    // Folded only if neither graph is in use when the window is made; a single enabled graph keeps
    // the panel open.
    if (!generator.TransformEnable && !generator.AmplitudeTransformEnable)
        transformations->SetCollapsed(true);
}

void YOscillatorAdvancedSettings::OnControlChanged(YControlEventArgs& args)
{
    // The control named by the event is the key. An event without a control, or from one that was
    // never bound, finds no entry and is ignored.
    const auto binding = std::find_if(bindings.begin(), bindings.end(),
                                      [&](const Binding& entry) { return entry.Control == args.Control; });
    if (binding == bindings.end())
        return;
    // The field is written before anyone is told, because the rebuild and the receivers of the
    // events take the new value from the generator. Check boxes have no value here; their bool has
    // already changed.
    if (binding->Value)
        *binding->Field = binding->Value->GetValue();
    if (binding->Notifies & Rebuild)
        RebuildGenerator();
    if (binding->Notifies & ToGenerator)
    {
        YSignalGeneratorEventArgs edited;
        edited.Generator = &generator;
        // The address serves as the identity of the setting: a receiver can compare it with that
        // of a field, such as the one of Skew in Edited. The cast is needed because Detail takes a
        // pointer to non-const.
        edited.Detail = const_cast<void*>(binding->Setting);
        // An event that came with a dispatcher is sent on through the same one; without a
        // dispatcher the handlers run before this method goes on.
        if (args.Dispatcher)
            generator.SettingEdited.Post(args.Dispatcher, edited);
        else
            generator.SettingEdited.ExecuteImmediately(edited);
    }
    if (binding->Notifies & ToHarmonic)
        OnHarmonicChanged(args);
    // Comes last, so that the window's listeners find the field written and, where the entry asks
    // for it, the waveform rebuilt.
    if (binding->Notifies & ToWindow)
        OnForwardChange(args);
}

void YOscillatorAdvancedSettings::OnSettingChanged(YControlEventArgs& /*args*/)
{
    RebuildGenerator();
}

void YOscillatorAdvancedSettings::OnForwardChange(YControlEventArgs& args)
{
    OnChange.ForwardEventArgument(args);
}

void YOscillatorAdvancedSettings::OnHarmonicChanged(YControlEventArgs& args)
{
    const YAttachedValue* attachment = args.Control ? args.Control->GetAttachments().Get(0) : nullptr;
    // Valid numbers run from 0 to twice the count of added harmonics, less one. Anything else
    // would give an index outside the harmonic arrays, so such a control is ignored, as is one
    // without an attachment.
    if (!attachment || attachment->Number < 0 || attachment->Number >= 2 * YSignalGenerator::AddedHarmonics)
        return;
    YSignalGeneratorEventArgs harmonic;
    harmonic.Generator = &generator;
    // Number 7, for example, gives index 3 and remainder 1: the phase of the fifth harmonic.
    // Number 6 gives the same index and remainder 0, its level.
    harmonic.Index = int32_t(attachment->Number / 2);
    (attachment->Number % 2 ? generator.ShapeHarmonicPhaseEdited : generator.ShapeHarmonicLevelEdited)
        .ExecuteImmediately(harmonic);
}

void YOscillatorAdvancedSettings::OnShowPositionChanged(YControlEventArgs& args)
{
    // A missing control or one of another kind fails the cast, and the shared setting stays as it
    // is.
    if (auto* box = dynamic_cast<YCheckBox*>(args.Control))
        YSignalGenerator::SetShowHighlightPosition(box->GetState() == YCheckBox::Checked);
}

void YOscillatorAdvancedSettings::OnLoadSample(YControlPointArgs& /*args*/)
{
    try
    {
        // The file is read into a local buffer first. If loading returns false or throws,
        // SetCustomSample is not reached and the generator keeps the sample it had.
        YSampleBuffer sample;
        if (!LoadAudioFileWithDialog(this, sample, Text("Load a custom sample"), Text("AudioFileAnalysis"), nullptr,
                                     YString()))
            return;
        generator.SetCustomSample(sample);
        CustomSampleChanged();
    }
    catch (const YException& error)
    {
        // Errors of loading and of the update after it end in a message box, so no YException
        // leaves the click handler.
        YDialogHook::ShowErrorBox(this, error.GetMessage(), YString());
    }
}

void YOscillatorAdvancedSettings::OnClearSample(YControlPointArgs& /*args*/)
{
    try
    {
        generator.ClearCustomSample();
        CustomSampleChanged();
    }
    catch (const YException& error)
    {
        YDialogHook::ShowErrorBox(this, error.GetMessage(), YString());
    }
}

void YOscillatorAdvancedSettings::OnGeneratorSettingsChanged(YSignalGeneratorEventArgs& /*args*/)
{
    // The change is already in the generator, so only the controls catch up; nothing is rebuilt
    // and no OnChange is sent from here.
    Actualise();
}

void YOscillatorAdvancedSettings::RebuildGenerator()
{
    // The edited settings are copied first and the waveform is updated after that; in the reverse
    // order it would be computed without the latest edit.
    generator.CopyEditedSettings();
    generator.UpdateWaveform();
}

// The common end of loading and clearing a sample. The change is reported last, so listeners find
// the waveform, the buttons and the layout already in their new state.
void YOscillatorAdvancedSettings::CustomSampleChanged()
{
    RebuildGenerator();
    UpdateSampleControls();
    UpdateLayout();
    PostChange();
}

void YOscillatorAdvancedSettings::PostChange()
{
    YControlEventArgs changed;
    // A new sample or preset is not the edit of one control, so the window names itself as the
    // source.
    changed.Control = this;
    // Posted to the global dispatcher instead of executed at once, so listeners are not called
    // directly from within the click handler or the loading of a preset.
    OnChange.Post(&GlobalEventDispatcher(), changed);
}

void YOscillatorAdvancedSettings::UpdateSampleControls()
{
    // Follows the generator's present state, so it has to run after the sample was set, cleared or
    // loaded with a preset, not before.
    for (YControl* control : sampleControls)
        control->SetEnabled(generator.CustomSample);
}

void YOscillatorAdvancedSettings::Actualise()
{
    // The opposite direction to OnControlChanged: here the field is the source. Entries without a
    // value are check boxes, which are bound to the generator's bools and need only the repaint
    // below.
    for (const Binding& binding : bindings)
        if (binding.Value)
            binding.Value->SetValue(*binding.Field);
    Invalidate();
}

bool YOscillatorAdvancedSettings::SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                                               const YString& proposedName)
{
    // StoreOperations serves both saving and loading, and the context it gets decides which. A
    // setting added there is therefore covered by presets in both directions without a change
    // here.
    return SaveStoredPreset(preset, index, parent, quiet, proposedName,
                            [&](YStoreContext& context) { generator.StoreOperations(context); });
}

bool YOscillatorAdvancedSettings::LoadPreset(YDataNode& settings, YControl* /*parent*/)
{
    YStoreContext context{0, &settings};
    generator.StoreOperations(context);
    // Loading has changed only the stored settings, so everything derived from them follows: first
    // the waveform, then the sample controls, the values of the knobs and the layout. Actualise is
    // needed in addition to the steps of CustomSampleChanged because a preset can change any bound
    // field. The report to the listeners comes after all of this.
    RebuildGenerator();
    UpdateSampleControls();
    Actualise();
    UpdateLayout();
    PostChange();
    return true;
}
