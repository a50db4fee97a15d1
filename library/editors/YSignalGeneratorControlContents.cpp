/*
 * Builds the child controls of the signal generator editor: a column of mode buttons at the left
 * and an overlay in which the normal and the harmonics panel share one area. The order of the
 * steps matters, since helpers append to the layout created last in a parent, the depth groups
 * bind the shape knob made before them, and the first transfer of values needs all knobs and both
 * graphs. Knobs, graphs and the viewer receive pointers to data owned by the control or its
 * generator, which therefore has to outlive them.
 */
#include "editors/YSignalGeneratorControl.h"

#include "controls/YButton.h"
#include "controls/YKnob.h"
#include "controls/YPanel.h"
#include "controls/YStatic.h"
#include "controls/YValueButton.h"
#include "data/YGlobals.h"
#include "editors/YGraphEditor.h"
#include "editors/YSignalGeneratorViewer.h"
#include "editors/YSignalShapeIcons.h"
#include "generators/YShapeCatalogue.h"
#include "gui/YHelpExporter.h"
#include "gui/YLinearLayout.h"
#include "gui/YOverlayLayout.h"
#include "presets/YPresetManager.h"
#include "toolwindows/YPresetBar.h"

namespace
{
using Wave = YSignalShapeIcons::Wave;

constexpr int32_t BoldFont = 1;
constexpr int32_t ConvertIcon = 3;
constexpr int32_t CustomEditIcon = 126;
constexpr int32_t StepEditIcon = 137;
constexpr int32_t PresetsIcon = 111;
constexpr int32_t RandomizeIcon = 112;
constexpr uint8_t CentreTop = 4;
constexpr int32_t SpacerSize = 8;
constexpr int32_t HarmonicsBorderX = 8;
constexpr int32_t GeneratorMinWidth = 32;
constexpr int32_t NoBackgroundLook = 1;
constexpr int32_t EmptyLook = 0;
constexpr int32_t ViewerMinHeight = 170;

// The quick shape buttons in their order, with their masks and catalogue positions.
struct QuickShape
{
    const char* identifier;
    Wave wave;
    // BuildShapeGroup casts this to int32_t for the button, so only whole positions survive; a
    // fraction would be cut off.
    double shape;
};
// One index runs through this table, quickIcons and quickButtons, so moving a row moves the button
// with its mask and its shape. A row too many does not compile, but a missing one would leave a
// null identifier.
constexpr QuickShape QuickShapes[YSignalGeneratorControl::QuickShapeCount] = {
    {"sin", Wave::Sine, YShapeCatalogue::Sine},
    {"tri", Wave::Triangle, YShapeCatalogue::Triangle},
    {"rect", Wave::Rectangle, YShapeCatalogue::Rectangle},
    {"saw", Wave::Saw, YShapeCatalogue::Saw}};

// The help texts contain markup for names, icons and keys and go to SetHelp as they stand.
constexpr const char* ModeShapeHelp =
    "<name>Normal</name> button switches the generator into the normal mode, which lets you edit the shape of the "
    "oscillator. This is especially advantageous for low-frequency oscillators, where the shape matters even though "
    "it doesn't have any physical meaning.";
constexpr const char* ConvertHelp =
    "<name><img icon=downthick> Convert</name> button converts the current shape into harmonic-based representation. "
    "Please note that since the number of harmonics is limited, the result will not perfectly resemble the original "
    "shape.";
constexpr const char* ModeHarmonicsHelp =
    "<name>Harmonics</name> button switches the generator into the harmonics mode, which lets you edit the levels and "
    "phases of individual harmonics. This is especially advantageous for high-frequency oscillators, hence sound "
    "generators.";
// Names sixteen shapes, as many as MenuShapeCount. Counted from 0, sine is number 5, the value
// shapeValue starts with, so a change to the shapes has to be repeated in this text.
constexpr const char* ShapeHelp =
    "<name>Shape</name> controls the main shape used by the signal generator. There are several predefined shapes: "
    "exponential, triangle, sine power 8, sine power 4, sine square, sine, harmonics, more harmonics, disharmonics, "
    "sine square root, sine 4 root, rectangle, rect-saw, saw, noise and mess. You can choose any of them or "
    "interpolate between any 2 adjacent shapes using this control.";
constexpr const char* CustomHelp =
    "<name>Custom</name> controls the amount of the custom shape that is blended into the main shape.";
constexpr const char* CustomEditHelp = "<name><img icon=graph> Edit</name> button shows the custom shape editor.";
constexpr const char* StepHelp =
    "<name>Step</name> controls the amount of the step sequencer shape that is blended into the main shape (which has "
    "already been blended with the custom shape).";
constexpr const char* StepEditHelp = "<name><img icon=analyse> Edit</name> button shows the step sequencer editor.";
constexpr const char* SmoothHelp =
    "<name>Smooth</name> controls the amount of smoothing. Many shapes, especially those produced by the step "
    "sequencer, have rough jagged edges, which may be advantageous, but when used to modulate certain parameters, the "
    "output may be clicking or causing other artifacts. Smoothness helps it by smoothing the whole signal shape out "
    "and removing these rough edges.";
constexpr const char* AdvancedHelp =
    "<name>Advanced</name> button displays an additional window with more advanced settings for post-processing the "
    "signal shape, such as harmonics or custom transformations.";
constexpr const char* GeneratorHelp =
    "<name>Generator</name> button shows a powerful harmonics generator, which can create unlimited number of various "
    "timbres and even analyze a sample and extract harmonics from it.";
constexpr const char* RandomHelp =
    "<name><img icon=randomize> Randomize</name> button selects random parameters for the harmonics generator, so you "
    "can use it to get a random sound character instantly. Hold <control>Ctrl</control> to slightly modify existing "
    "generator settings instead of completely changing them.";
constexpr const char* MagnitudesHelp =
    "<name>Magnitudes graph</name> contains the levels of the individual harmonics. The highlighted bars are octaves, "
    "thus the 1st, 2nd, 4th, 8th harmonic etc.";
constexpr const char* PhasesHelp =
    "<name>Phases graph</name> contains the phases of the individual harmonics. The highlighted bars are octaves, thus "
    "the 1st, 2nd, 4th, 8th harmonic etc.";

YItemContentRef Text(const char* text) { return YItemContentRef::MakeText(YString(text), YItemContent::CenteredItem); }

YItemContentRef TextWithIcon(const char* text, int32_t icon)
{
    YItemContentRef content = YItemContentRef::MakeTextWithIcon(YString(text), icon, YItemContent::ImageLeft);
    // The factory's last argument is taken by the icon's side here, so the centring that Text
    // passes directly is set afterwards on the writable content.
    content.GetForWriting()->SetTextFlags(YItemContent::CenteredItem);
    return content;
}

// Slot 0 holds the number that tells buttons with a common handler apart: the mode for the two
// mode buttons, the catalogue position for the quick shape buttons.
void SetUserValue(YControl& control, int32_t value)
{
    control.GetAttachments().Set(0, YAttachedValue::FromNumber(value));
}

// Returns the layout added last, so it must be called before another one is created in the same
// control. The control needs at least one layout: with none the index would be -1.
YLayout& LastLayout(YControl& control)
{
    const YArray<YLayout*>& layouts = control.GetLayouts();
    return *layouts[layouts.GetCount() - 1];
}

// Only creates the panel under its parent; the caller still has to place it in a layout. Nothing
// here deletes it: the control's destructor takes its children down with RemoveChildren.
YPanel& MakePanel(YControl& parent, const char* identifier)
{
    return *new YPanel(&parent, YString(identifier), false);
}

// Unlike MakePanel this also appends the button, so the order of calls is the order in the layout.
// The caller adds help and handler to the returned button.
YButton& MakeIconButton(YControl& parent, const char* identifier, int32_t icon, YLayout& layout)
{
    auto* button = new YButton(&parent, YString(identifier), YItemContentRef::MakeIcon(icon));
    layout.Append(*button);
    return *button;
}
} // namespace

// Children go into the given parent, while handlers are subscribed on this control. The panels'
// visibility is not decided here; SyncMode does that later, for example from UpdateGeometry.
void YSignalGeneratorControl::BuildContents(YControl& parent, int32_t variant)
{
    SetFlag(Flag::TabStop, false);
    for (int32_t i = 0; i < QuickShapeCount; ++i)
        YSignalShapeIcons::DrawWaveMask(quickIcons[i], QuickShapes[i].wave);

    YPresetManager& presets = generator->Presets;
    // The preset type is read back and passed on unchanged; the call sets the generator as the
    // target.
    presets.SetTarget(generator, presets.GetPresetType(), this, YString());
    CreatePresetBar(presets, parent, 1, false, true, true);
    CreateClipboardButtons(presets, parent);
    presets.OnPresetLoaded.Subscribe(this, &YSignalGeneratorControl::OnSettingsApplied);

    BuildModeColumn(parent);
    // Both panels are appended to this one layout and so share the same place. It has to be
    // created after the mode column, because the panel builders find it as the parent's last
    // layout.
    YLayout::Create<YOverlayLayout>(parent);
    BuildNormalPanel(parent, variant);
    BuildHarmonicsPanel(parent);
    // Possible only now: it writes through boundKnobs and, as no scale exists yet, builds the
    // harmonic scale for both graph editors.
    TakeGeneratorValues();
    // Subscribed last, so OnGeneratorRefresh and OnCurveRefresh cannot be called through these
    // events while children are still missing.
    SubscribeRefreshEvents();
}

void YSignalGeneratorControl::BuildModeColumn(YControl& parent)
{
    YLayout& column = YLayout::Create<YSideLayout>(parent, int32_t(YSideLayout::Left));
    const struct
    {
        // Points to the member that receives the button, which lets one loop fill both
        // normalButton and harmonicsButton.
        YButton** button;
        const char* identifier;
        const char* caption;
        int32_t mode;
        const char* help;
    } modes[] = {{&normalButton, "ModeShape", "Normal", 0, ModeShapeHelp},
                 {&harmonicsButton, "ModeHarmonics", "Harmonics", 1, ModeHarmonicsHelp}};
    for (const auto& mode : modes)
    {
        auto* button = new YButton(&parent, YString(mode.identifier), Text(mode.caption));
        button->SetFont(BoldFont);
        // The switched state is not set here; SyncMode derives it from the generator's mode.
        button->SetSwitchable(true);
        button->SetHelp(YString(mode.help));
        SetUserValue(*button, mode.mode);
        button->OnChange.Subscribe(this, &YSignalGeneratorControl::OnModeButton);
        column.Append(*button);
        *mode.button = button;
        // Created inside the loop so that the conversion button lands between Normal and Harmonics
        // in the column.
        if (mode.mode == 0)
        {
            convertButton = &MakeIconButton(parent, "ConvertToHarmonics", ConvertIcon, column);
            convertButton->SetLayoutRatio(convertButton->GetLayoutRatioX(), 0);
            convertButton->SetHelp(YString(ConvertHelp));
            convertButton->OnClick.Subscribe(this, &YSignalGeneratorControl::OnConvertToHarmonics);
        }
    }
}

void YSignalGeneratorControl::BuildNormalPanel(YControl& overlay, int32_t variant)
{
    normalPanel = &MakePanel(overlay, "ModeNormal");
    // Relies on the overlay layout being the last one of this parent.
    LastLayout(overlay).Append(*normalPanel);
    normalPanel->SetHelp(YGlobals::Get().GetText(YString("F_SignalGenerator_Normal")));
    YPanel& trackers = MakePanel(*normalPanel, "Trackers");
    YLayout::Create<YSideLayout>(*normalPanel, int32_t(YSideLayout::Top)).Append(trackers);
    // Has to exist before BuildShapeGroup, which appends its group to the last layout of the
    // trackers panel. The group's own layout belongs to the group, so this row is still the last
    // one when the depth groups follow.
    YLayout& trackerRow = YLayout::Create<YSideLayout>(trackers, int32_t(YSideLayout::Top));
    BuildShapeGroup(trackers);
    // With variant 0 the depth groups get a panel with its own layout, and that panel is one entry
    // of the row. With any other variant they are appended to the row directly, next to the shape
    // group.
    if (variant == 0)
    {
        YPanel& depths = MakePanel(trackers, "");
        depths.SetLayoutRatio(0, depths.GetLayoutRatioY());
        trackerRow.Append(depths);
        // BuildDepthGroups looks up the holder's last layout, so the new panel needs this one
        // before the call.
        YLayout::Create<YSideLayout>(depths, int32_t(YSideLayout::Top));
        BuildDepthGroups(depths);
    }
    else
        BuildDepthGroups(trackers);
    BuildViewer();
}

void YSignalGeneratorControl::BuildViewer()
{
    viewer = new YSignalGeneratorViewer(normalPanel, YString("Viewer"));
    viewer->SetControlType(NoBackgroundLook);
    viewer->SetFlag(Flag::TabStop, false);
    viewer->SetMinClientSize(viewer->GetMinClientWidth(), ViewerMinHeight);
    viewer->SetGenerator(generator);
    // The viewer gets the address of the edited phase, not a copy. The working settings take a
    // changed phase only with the next CopyEditedSettings.
    viewer->SetPhase(&generator->Edited.Phase);
    // The viewer is the client control of the panel, while the trackers sit in the layout at its
    // top.
    normalPanel->SetClientLayoutControl(viewer);
    // The viewer listens to the generator directly, not through this control. The generator
    // outlives it, since the destructor removes the children before the members go.
    generator->WaveformChanged.SubscribeUnique(viewer, &YSignalGeneratorViewer::OnGeneratorRefresh);
    viewer->OnChange.Subscribe(this, &YSignalGeneratorControl::OnViewerChange);
    // Leads to the same handler as a double click on the Shape knob, so both gestures ask for the
    // shape menu.
    viewer->OnRightClick.Subscribe(this, &YSignalGeneratorControl::OnShapeMenuRequest);
}

void YSignalGeneratorControl::BuildShapeGroup(YControl& trackers)
{
    YPanel& group = MakePanel(trackers, "Shape");
    LastLayout(trackers).Append(group);
    // Its OnChange is subscribed in BuildDepthGroups together with the table of bound knobs, so
    // this method has to run first.
    shapeKnob = new YKnob(&group, YString("Shape"), &shapeValue, false);
    shapeKnob->SetCaptionContent(Text("Shape"));
    shapeKnob->SetLayoutPlacement(CentreTop);
    shapeKnob->SetHelp(YString(ShapeHelp));
    group.SetClientLayoutControl(shapeKnob);
    shapeKnob->OnDoubleClick.Subscribe(this, &YSignalGeneratorControl::OnShapeMenuRequest);
    YLayout& row = YLayout::Create<YSideLayout>(group, int32_t(YSideLayout::Bottom));
    // Each button shows cell 0, 0 of its own mask. It keeps a pointer to that mask, which is why
    // the masks are members and not locals.
    for (int32_t i = 0; i < QuickShapeCount; ++i)
    {
        auto* button = new YButton(&group, YString(QuickShapes[i].identifier),
                                   YItemContentRef::MakeBitmapCell(&quickIcons[i], 0, 0));
        SetUserValue(*button, int32_t(QuickShapes[i].shape));
        button->OnClick.Subscribe(this, &YSignalGeneratorControl::OnShapeQuickButton);
        row.Append(*button);
        quickButtons[i] = button;
    }
}

// Needs a layout in the holder and the shape knob already built. The row receives Custom, Step,
// Smooth and Advanced in this order.
void YSignalGeneratorControl::BuildDepthGroups(YControl& holder)
{
    YLayout& row = LastLayout(holder);
    const struct
    {
        const char* panel;
        const char* identifier;
        const char* caption;
        YPercentValue* value;
        YKnob** knob;
        const char* help;
        int32_t editIcon; // 0: no "Edit" button
        const char* editHelp;
        void (YSignalGeneratorControl::*edit)(YControlPointArgs&);
        void (YSignalGeneratorControl::*exportHelp)(YHelpExportArgs&);
    } groups[] = {{"Custom", "CustomShapeDepth", "Custom", &customValue, &customKnob, CustomHelp, CustomEditIcon,
                   CustomEditHelp, &YSignalGeneratorControl::OnEditCustomShape,
                   &YSignalGeneratorControl::OnExportCustomShapeHelp},
                  {"Step", "StepDepth", "Step", &stepValue, &stepKnob, StepHelp, StepEditIcon, StepEditHelp,
                   &YSignalGeneratorControl::OnEditSteps, &YSignalGeneratorControl::OnExportStepSequencerHelp},
                  {nullptr, "Smooth", "Smooth", &smoothValue, &smoothKnob, SmoothHelp, 0, nullptr, nullptr, nullptr}};
    for (const auto& entry : groups)
    {
        // Both branches are lvalues and the panel converts to its base class, so the reference
        // binds to the panel or the holder itself; nothing is copied.
        YControl& group = entry.panel ? MakePanel(holder, entry.panel) : holder;
        auto* knob = new YKnob(&group, YString(entry.identifier), entry.value, false);
        knob->SetCaptionContent(Text(entry.caption));
        knob->SetHelp(YString(entry.help));
        knob->OnChange.Subscribe(this, &YSignalGeneratorControl::OnKnobChange);
        *entry.knob = knob;
        // Smooth has no panel: its knob goes straight into the row. Leaving the pass here also
        // keeps the null help text and null handlers of that entry from being used.
        if (!entry.panel)
        {
            knob->SetLayoutPlacement(CentreTop);
            row.Append(*knob);
            continue;
        }
        row.Append(group);
        group.SetClientLayoutControl(knob);
        YLayout& bottom = YLayout::Create<YSideLayout>(group, int32_t(YSideLayout::Bottom));
        auto* edit = new YButton(&group, YString("edit"), TextWithIcon("Edit", entry.editIcon));
        edit->SetHelp(YString(entry.editHelp));
        edit->OnClick.Subscribe(this, entry.edit);
        // In export mode 2 the button gets no export handler. The mode is tested while the control
        // is built, so a later change does not affect existing buttons; the Advanced and Generator
        // buttons follow the same rule.
        if (YHelpExporter::ExportMode != 2)
            edit->OnHelpExport.Subscribe(this, entry.exportHelp);
        bottom.Append(*edit);
    }
    // The shape knob joins the three depth knobs on one handler; FindBoundKnob can then tell from
    // the control which entry is meant.
    shapeKnob->OnChange.Subscribe(this, &YSignalGeneratorControl::OnKnobChange);
    // Each entry ties a knob and its value to a field of the settings: TakeGeneratorValues, for
    // example, copies Edited.Smoothness to smoothValue through the last one. The Custom knob
    // belongs to EnvelopeDepth, despite the different name. All four entries must be filled, as
    // the loops run over the whole array.
    boundKnobs[0] = {shapeKnob, &shapeValue, &YSignalGenerator::ShapeSettings::Shape};
    boundKnobs[1] = {customKnob, &customValue, &YSignalGenerator::ShapeSettings::EnvelopeDepth};
    boundKnobs[2] = {stepKnob, &stepValue, &YSignalGenerator::ShapeSettings::StepDepth};
    boundKnobs[3] = {smoothKnob, &smoothValue, &YSignalGenerator::ShapeSettings::Smoothness};

    YPanel& advanced = MakePanel(holder, "Advanced");
    row.Append(advanced);
    auto* advancedButton = new YButton(&advanced, YString("Advanced"), Text("Advanced"));
    advancedButton->SetHelp(YString(AdvancedHelp));
    advancedButton->OnClick.Subscribe(this, &YSignalGeneratorControl::OnAdvancedButton);
    if (YHelpExporter::ExportMode != 2)
        advancedButton->OnHelpExport.Subscribe(this, &YSignalGeneratorControl::OnExportAdvancedHelp);
    // The button is the panel's client control; the preset and randomize buttons go into a layout
    // below it.
    advanced.SetClientLayoutControl(advancedButton);
    AddPresetButtons(advanced, YLayout::Create<YSideLayout>(advanced, int32_t(YSideLayout::Bottom)));
}

// Called once for each mode's panel, so both modes offer the buttons. The repeated identifiers do
// not collide because the two pairs have different parents.
void YSignalGeneratorControl::AddPresetButtons(YControl& parent, YLayout& row)
{
    MakeIconButton(parent, "Presets", PresetsIcon, row)
        .OnClick.Subscribe(this, &YSignalGeneratorControl::OnPresetsButton);
    MakeIconButton(parent, "Randomize", RandomizeIcon, row)
        .OnClick.Subscribe(this, &YSignalGeneratorControl::OnRandomizeButton);
}

void YSignalGeneratorControl::BuildHarmonicsPanel(YControl& overlay)
{
    // Named apart from the "ModeHarmonics" button beside it: sibling states are stored
    // by identifier.
    harmonicsPanel = &MakePanel(overlay, "ModeHarmonicsPanel");
    LastLayout(overlay).Append(*harmonicsPanel);
    harmonicsPanel->SetHelp(YGlobals::Get().GetText(YString("F_SignalGenerator_Harmonics")));
    YLayout& column = YLayout::Create<YSideLayout>(*harmonicsPanel, int32_t(YSideLayout::Left));

    auto* label = new YLabel(harmonicsPanel, YString("HarmonicsLabel"), Text("Harmonics"));
    column.Append(*label);
    harmonicCountButton = new YValueButton(harmonicsPanel, YString("Harmonics"), &harmonicCountValue, false);
    // Ties the caption made above to the value button, so the label has to be created first.
    harmonicCountButton->SetLinkedControl(label);
    harmonicCountButton->SetLayoutBorder(HarmonicsBorderX, harmonicCountButton->GetLayoutBorderY());
    harmonicCountButton->OnChange.Subscribe(this, &YSignalGeneratorControl::OnHarmonicCountChanged);
    column.Append(*harmonicCountButton);

    // A control without content serves as a gap of 8 by 8 between the harmonic count and the
    // Generator button.
    auto* spacer = new YControl(harmonicsPanel, YString());
    spacer->SetControlType(EmptyLook);
    spacer->SetMinClientSize(SpacerSize, SpacerSize);
    spacer->SetLayoutRatio(0, 0);
    column.Append(*spacer);

    auto* generatorButton = new YButton(harmonicsPanel, YString("Generator"), Text("Generator"));
    generatorButton->SetMinClientSize(GeneratorMinWidth, generatorButton->GetMinClientHeight());
    generatorButton->SetHelp(YString(GeneratorHelp));
    generatorButton->OnClick.Subscribe(this, &YSignalGeneratorControl::OnGeneratorButton);
    if (YHelpExporter::ExportMode != 2)
        generatorButton->OnHelpExport.Subscribe(this, &YSignalGeneratorControl::OnExportGeneratorHelp);
    column.Append(*generatorButton);
    // Uses the same icon as the button from AddPresetButtons but another identifier and handler:
    // this one changes the harmonics through OnRandomizeHarmonics, the other runs
    // OnRandomizeButton.
    YButton& random = MakeIconButton(*harmonicsPanel, "Random", RandomizeIcon, column);
    random.SetHelp(YString(RandomHelp));
    random.OnClick.Subscribe(this, &YSignalGeneratorControl::OnRandomizeHarmonics);

    YPanel& presetPanel = MakePanel(*harmonicsPanel, "");
    presetPanel.SetLayoutRatio(presetPanel.GetLayoutRatioX(), 0);
    column.Append(presetPanel);
    AddPresetButtons(presetPanel, YLayout::Create<YSideLayout>(presetPanel, int32_t(YSideLayout::Top)));

    YLayout& graphs = YLayout::Create<YStackLayout>(*harmonicsPanel, int32_t(YStackLayout::Vertical));
    // The displays get the address of the count and the edited harmonics themselves, with
    // MaxHarmonicCount as the upper size. Both belong to the generator, which must stay in place
    // as long as the graphs exist.
    magnitudesDisplay.SetData(&generator->HarmonicCount, generator->EditedHarmonics.Magnitudes, MaxHarmonicCount);
    phasesDisplay.SetData(&generator->HarmonicCount, generator->EditedHarmonics.Phases, MaxHarmonicCount);
    magnitudesEditor = BuildHarmonicsGraph(*harmonicsPanel, "Magnitudes", "Level", MagnitudesHelp, magnitudesDisplay);
    graphs.Append(*magnitudesEditor);
    phasesEditor = BuildHarmonicsGraph(*harmonicsPanel, "Phases", "Phase", PhasesHelp, phasesDisplay);
    graphs.Append(*phasesEditor);
}

// Sets up one graph for levels or phases; the caller stores the returned editor and appends it to
// the stack.
YGraphEditor* YSignalGeneratorControl::BuildHarmonicsGraph(YControl& panel, const char* identifier, const char* name,
                                                           const char* help, YHarmonicDisplay& display)
{
    auto* editor = new YGraphEditor(&panel, YString(identifier));
    editor->SetControlType(NoBackgroundLook);
    editor->SetOption(YGraphEditor::ShowZoomerX, false);
    editor->SetOption(YGraphEditor::ShowZoomerY, false);
    // The same lock that RebuildHarmonicScale holds while it replaces the labels. ScaleX is not
    // set here; the first RebuildHarmonicScale does it for both editors.
    editor->ScaleLock = &harmonicScale.GetLock();
    editor->SetHelp(YString(help));
    // Levels and phases both run from 0 to 1, so one setup serves both. The visible range and the
    // value limits below have to agree, or bars could not reach the edges of the graph or would
    // leave it.
    editor->RangeY = YGraphEditor::AxisRange{0.0, 1.0};
    display.SetValueLimits(0.0, 1.0, 0.0);
    editor->AddGraph(&display);
    // Both displays report to one handler, which therefore has to find out whether a level or a
    // phase was drawn.
    display.ValueChanged.Subscribe(this, &YSignalGeneratorControl::OnHarmonicBarEdited);
    auto* caption = new YStatic(editor, YString("GraphName"), Text(name), false);
    YLayout::Create<YSideLayout>(*editor, int32_t(YSideLayout::Left)).Append(*caption);
    return editor;
}

// Five generator events lead to one handler and the three curves to another, since their events
// carry a different argument type. A further curve would have to be added to the second list for
// its changes to reach this control.
void YSignalGeneratorControl::SubscribeRefreshEvents()
{
    for (YEvent<YSignalGeneratorEventArgs>* event :
         {&generator->WaveformChanged, &generator->SettingsChanged, &generator->StepValueEdited,
          &generator->StepShapeEdited, &generator->ShapeHarmonicLevelEdited})
        event->SubscribeUnique(this, &YSignalGeneratorControl::OnGeneratorRefresh);
    for (YEnvelope* curve : {&generator->Envelope, &generator->Transform, &generator->AmplitudeTransform})
        curve->ChangeEvent.SubscribeUnique(this, &YSignalGeneratorControl::OnCurveRefresh);
}
