/*
 * Drives the signal generator editor through its knobs, buttons, menu, sub-windows, stored states
 * and presets, and checks what arrives in the generator. An edit writes into the generator's
 * Edited settings, a rebuild carries them over to Working, and the control then reports the
 * change, which the fixture's log records with the address of the edited field. Actualise() goes
 * the other way and brings settings changed in the generator to the controls. Tests that count
 * changes clear the log after their preparations, and those that use posted commands call
 * RunPosted() before they read the result. The last tests cover the help export, which switches
 * the mode for a while and must put it back.
 */
#include "editors/YSignalGeneratorControl.h"

#include "controls/YButton.h"
#include "controls/YContextMenu.h"
#include "controls/YKnob.h"
#include "controls/YPanel.h"
#include "controls/YValueButton.h"
#include "core/YEventDispatcher.h"
#include "data/YDataNode.h"
#include "editors/YEditorCreators.h"
#include "editors/YEnvelopeEditorPanel.h"
#include "editors/YGraphEditor.h"
#include "editors/YSignalShapeIcons.h"
#include "editors/YCustomShapeEditor.h"
#include "editors/YOscillatorAdvancedSettings.h"
#include "editors/YSignalGeneratorViewer.h"
#include "editors/YStepSequenceEditor.h"
#include "gui/YHelpExporter.h"
#include "toolwindows/YHelpPageExporter.h"
#include "generators/YShapeCatalogue.h"
#include "gui/YControlFactory.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"

#include "editors/SignalGeneratorEditorFixture.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The program's registry holds every description element up to the editors' layer.
const bool editorElements = [] {
    // The initialiser runs before the tests, so the registry test finds the creators of both
    // editor elements. The bool serves just to have it run.
    YControlFactory::InstallRegistration(&RegisterEditorCreators);
    return true;
}();

using Flag = YControl::Flag;

std::string Text8(const YString& text) { return text.ToUtf8(); }
} // namespace

TEST_F(SignalGeneratorEditor, ANewControlShowsTheNormalMode)
{
    EXPECT_TRUE(owner->HasFlag(Flag::LaidOut));
    ExpectMode(0);
    EXPECT_EQ(Text8(control->GetShapeKnob()->GetValueObject()->FormatValue()), "Sine");
    // Sibling identifiers are unique, so their stored states cannot collide.
    std::vector<std::string> names;
    // Children without an identifier are left out, as several of them may have none.
    for (YControl* child : control->GetChildren())
        if (!child->GetIdentifier().IsEmpty())
            names.push_back(Text8(child->GetIdentifier()));
    // adjacent_find compares neighbours, so equal names must first be sorted next to each other.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(SignalGeneratorEditor, ResetStateSetsTheDepthsAfterTheRebuild)
{
    // Shape and mode are moved away from their defaults so that the reset has something to undo.
    generator().Edited.Shape = 13.0;
    generator().Mode = 1;
    control->ResetState();
    EXPECT_EQ(Text8(control->GetShapeKnob()->GetValueObject()->FormatValue()), "Sine");
    const struct
    {
        YKnob* knob;
        double value;
    } knobs[] = {{control->GetShapeKnob(), 5.0},
                 {control->GetCustomKnob(), 0.25},
                 {control->GetStepKnob(), 0.25},
                 {control->GetSmoothKnob(), 0.5}};
    for (const auto& entry : knobs)
        EXPECT_DOUBLE_EQ(static_cast<YValueParameter*>(entry.knob->GetValueObject())->GetValue(), entry.value);
    // The depths are written to Edited after the rebuild, so Edited and Working differ on purpose
    // until the next edit rebuilds. A rebuild added at the end of ResetState() would bring 0.25
    // into Working and fail here.
    EXPECT_DOUBLE_EQ(generator().Edited.EnvelopeDepth, 0.25);
    EXPECT_DOUBLE_EQ(generator().Working.EnvelopeDepth, 0.0) << "the waveform came from the defaults";
    EXPECT_DOUBLE_EQ(generator().Working.Smoothness, 0.0);
    ExpectMode(0);
}

// A control that is its window's top control keeps its generator out of the window state
// unless the window saves its sub-controls; inside another window it always stores it.
TEST_F(SignalGeneratorEditor, StateHoldsTheGeneratorUnlessTopControlWithoutSubControlState)
{
    YDataNode inside;
    control->StoreState(inside);
    ASSERT_NE(inside.FindSubItem(YString("value")), nullptr);

    // Without a parent the control is a window itself, which is the case where the flag decides.
    YSignalGeneratorControl top(nullptr, YString("Top"));
    ASSERT_TRUE(top.IsWindowControl());
    top.SetFlag(Flag::SaveSubControlState, false);
    YDataNode alone;
    top.StoreState(alone);
    EXPECT_EQ(alone.FindSubItem(YString("value")), nullptr);
    top.SetFlag(Flag::SaveSubControlState, true);
    // The node is used again: the call before left no "value" in it, so finding one now proves
    // that this call wrote it.
    top.StoreState(alone);
    EXPECT_NE(alone.FindSubItem(YString("value")), nullptr);
}

TEST_F(SignalGeneratorEditor, LoadingTheHarmonicsModeShowsItsPanel)
{
    generator().Mode = 1;
    generator().HarmonicCount = 12;
    YDataNode harmonics;
    control->StoreState(harmonics);
    // Set after the first state was stored, so 0.75 belongs to the normal state alone.
    generator().Edited.StepDepth = 0.75;
    generator().Mode = 0;
    YDataNode normal;
    control->StoreState(normal);
    // Differs from the stored 12, so the 13 labels below, 0 to 12, must come from the loaded
    // state.
    generator().HarmonicCount = 32;

    control->LoadState(harmonics);
    control->UpdateGeometry();
    ExpectMode(1);
    EXPECT_EQ(control->GetHarmonicScale().GetLabelCount(), 13);
    control->LoadState(normal);
    control->UpdateGeometry();
    ExpectMode(0);
    EXPECT_DOUBLE_EQ(static_cast<YValueParameter*>(control->GetStepKnob()->GetValueObject())->GetValue(), 0.75);

    // A node without "value" gets an empty one and the generator's defaults.
    YDataNode empty;
    control->LoadState(empty);
    EXPECT_NE(empty.FindSubItem(YString("value")), nullptr);
    // The 0.75 loaded just before must be gone: what a state lacks falls back to the default and
    // does not keep the last value.
    EXPECT_DOUBLE_EQ(generator().Edited.StepDepth, 0.0);
    ExpectMode(0);
}

TEST_F(SignalGeneratorEditor, QuickButtonsSetTheShape)
{
    // The button index is not the shape number: button 0 stands for shape 5. Triangle goes first
    // because a new control already shows the sine, where a click on the sine button could pass
    // without doing anything.
    const struct
    {
        int32_t index;
        double shape;
        const char* text;
    } cases[] = {{1, 1.0, "Triangle"}, {0, 5.0, "Sine"}, {2, 11.0, "Rectangle"}, {3, 13.0, "Saw"}};
    for (const auto& c : cases)
    {
        // Cleared for each case, so the checks below demand exactly one reported field and one
        // change for one click.
        log.fields.clear();
        log.changes = 0;
        Click(*control->GetQuickShapeButton(c.index));
        EXPECT_DOUBLE_EQ(generator().Edited.Shape, c.shape) << c.text;
        EXPECT_DOUBLE_EQ(generator().Working.Shape, c.shape) << c.text;
        EXPECT_EQ(Text8(control->GetShapeKnob()->GetValueObject()->FormatValue()), c.text);
        EXPECT_EQ(log.fields, std::vector<void*>{&generator().Edited.Shape}) << c.text;
        EXPECT_EQ(log.changes, 1) << c.text;
    }
}

TEST_F(SignalGeneratorEditor, ShapeTextsBlendNeighbours)
{
    // Whole numbers name a shape and fractions blend two neighbours: 5.5 lies halfway between 5,
    // Sine, and 6, Harmonics. 15 is the last shape and has no neighbour above it. 14.999 is so
    // close to 15 that the text names Mess alone instead of a blend.
    const struct
    {
        double shape;
        const char* text;
    } cases[] = {{5.5, "50% Sine, 50% Harmonics"}, {15.0, "Mess"}, {14.999, "Mess"}, {1.0, "Triangle"}};
    for (const auto& c : cases)
    {
        auto* knob = control->GetShapeKnob();
        // Setting the value is enough for the text to follow; the knob's change event is not
        // needed.
        static_cast<YValueParameter*>(knob->GetValueObject())->SetValue(c.shape);
        EXPECT_EQ(Text8(control->GetShapeText()), c.text) << c.shape;
    }
}

TEST_F(SignalGeneratorEditor, KnobEditsReachTheGeneratorAndRebuild)
{
    auto* value = static_cast<YValueParameter*>(control->GetCustomKnob()->GetValueObject());
    value->SetValue(0.4);
    // Setting the value does not stand for a finished edit. The knob's event does, and after it
    // the value is in Edited and in Working, with one field and one change logged.
    control->GetCustomKnob()->ExecuteOnChange();
    EXPECT_DOUBLE_EQ(generator().Edited.EnvelopeDepth, 0.4);
    EXPECT_DOUBLE_EQ(generator().Working.EnvelopeDepth, 0.4);
    EXPECT_EQ(log.fields, std::vector<void*>{&generator().Edited.EnvelopeDepth});
    EXPECT_EQ(log.changes, 1);

    // Settings changed elsewhere reach the knobs at the next refresh.
    generator().Edited.Smoothness = 0.3;
    control->Actualise();
    EXPECT_DOUBLE_EQ(static_cast<YValueParameter*>(control->GetSmoothKnob()->GetValueObject())->GetValue(), 0.3);
}

TEST_F(SignalGeneratorEditor, TheShapeMenuOffersSixteenShapesInFourColumns)
{
    YControlPointArgs request;
    request.Control = control->GetShapeKnob();
    control->OnShapeMenuRequest(request);
    YContextMenu* menu = control->GetShapeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text8(menu->GetIdentifier()), "SignalTypeMenu");
    ASSERT_EQ(menu->GetItemCount(), 16);
    for (int32_t i = 0; i < 16; ++i)
    {
        // The item's value is the shape number itself, which is how a chosen item becomes
        // Edited.Shape, so the menu must keep the catalogue's order.
        EXPECT_EQ(menu->GetMenuItem(i)->GetValue(), i);
        EXPECT_EQ(Text8(menu->GetMenuItem(i)->GetCaption().GetText()), YShapeCatalogue::GetName(i));
        const YBitmap* icon = control->GetMenuIcon(i);
        ASSERT_NE(icon, nullptr);
        // An odd size gives the icon a middle column and a middle row of pixels.
        EXPECT_EQ(icon->GetWidth() % 2, 1);
        EXPECT_EQ(icon->GetHeight() % 2, 1);
    }
    const YBitmap* first = control->GetMenuIcon(0);
    menu->SetSelection(13, false);
    menu->ExecuteSelected();
    // Delivers what the choice has posted; the shape is read after that.
    RunPosted();
    EXPECT_DOUBLE_EQ(generator().Edited.Shape, 13.0);
    EXPECT_EQ(Text8(control->GetShapeText()), "Saw");
    EXPECT_GE(log.changes, 1);

    // A second request makes a new menu and reuses the icons.
    control->OnShapeMenuRequest(request);
    // The same address as before shows that the icon was kept and not drawn again.
    EXPECT_EQ(control->GetMenuIcon(0), first);
    // A cancelled menu's command changes nothing.
    control->ChooseShape(-1);
    // Shapes run from 0 to 15, so -1 and 100 lie outside on either side and both must leave shape
    // 13 in place.
    control->ChooseShape(100);
    EXPECT_DOUBLE_EQ(generator().Edited.Shape, 13.0);
}

TEST_F(SignalGeneratorEditor, CtrlWithTheMenuRequestResetsThePhaseInstead)
{
    generator().Edited.Phase = 0.4;
    // The handler takes Ctrl from the key state and not from its arguments, so the key has to be
    // down before the call and is released right after it.
    HoldKeys({VK_CONTROL});
    YControlPointArgs request;
    request.Control = control->GetShapeKnob();
    control->OnShapeMenuRequest(request);
    layer.InjectKeyUp(VK_CONTROL);
    EXPECT_EQ(control->GetShapeMenu(), nullptr);
    EXPECT_EQ(generator().Edited.Phase, 0.0);
    EXPECT_EQ(generator().Working.Phase, 0.0);
    // The reset takes the same path as a knob edit: the field is named, the waveform rebuilt and
    // one change reported.
    EXPECT_EQ(log.fields, std::vector<void*>{&generator().Edited.Phase});
    EXPECT_EQ(log.changes, 1);
}

TEST_F(SignalGeneratorEditor, ModeButtonsKeepTheHarmonicsAndConversionReplacesThem)
{
    // Index 2 is the third harmonic, as index 0 is the first. The planted 0.5 must survive both
    // mode buttons and disappear in the conversion, because a sine has nothing there.
    generator().EditedHarmonics.Magnitudes[2] = 0.5f;
    Click(*control->GetHarmonicsButton());
    EXPECT_EQ(generator().Mode, 1);
    ExpectMode(1);
    EXPECT_EQ(generator().EditedHarmonics.Magnitudes[2], 0.5f);
    Click(*control->GetNormalButton());
    EXPECT_EQ(generator().Mode, 0);
    ExpectMode(0);

    // A sine converted has its first harmonic and nothing at the third.
    Click(*control->GetConvertButton());
    EXPECT_EQ(generator().Mode, 1);
    ExpectMode(1);
    EXPECT_GT(generator().EditedHarmonics.Magnitudes[0], 0.9f);
    EXPECT_LT(generator().EditedHarmonics.Magnitudes[2], 0.01f);
}

TEST_F(SignalGeneratorEditor, TheHarmonicScaleNumbersEveryHarmonic)
{
    auto* count = static_cast<YValueParameterEx*>(control->GetHarmonicCountButton()->GetValueObject());
    count->SetValue(8);
    control->GetHarmonicCountButton()->ExecuteOnChange();
    EXPECT_EQ(generator().HarmonicCount, 8);
    YGraphScale& scale = control->GetHarmonicScale();
    // A count of 8 needs 9 labels because the scale also numbers 0. They stand evenly from 0 to 1,
    // for example label 2 at 2 / 8 = 0.25.
    ASSERT_EQ(scale.GetLabelCount(), 9);
    for (int32_t i = 0; i <= 8; ++i)
    {
        EXPECT_EQ(Text8(scale.GetLabel(i).Text), std::to_string(i));
        EXPECT_DOUBLE_EQ(scale.GetLabel(i).Position, i / 8.0);
    }
    // Both graphs point to one scale object, so a single update of it keeps the magnitudes and the
    // phases in step.
    EXPECT_EQ(control->GetMagnitudesEditor()->ScaleX, &scale);
    EXPECT_EQ(control->GetPhasesEditor()->ScaleX, &scale);

    // Counts from outside are held to 1 .. 256.
    for (const auto& [given, kept] : {std::pair{1000, 256}, std::pair{0, 1}, std::pair{-5, 1}})
    {
        generator().HarmonicCount = given;
        // The refresh writes the limited count back into the generator, so 1000 becomes 256 there
        // and not just in the display.
        control->Actualise();
        EXPECT_EQ(generator().HarmonicCount, kept) << given;
    }
}

TEST_F(SignalGeneratorEditor, HelpInfoAddsTheGeneralTextOnlyToOwnHelp)
{
    YDataNode none;
    control->StoreHelpInfo(none);
    // The fallback "unset" tells a missing attribute from an empty one: getting "" means the
    // attribute was written without text.
    EXPECT_EQ(Text8(none.GetAttributeText(YHashedString("info"), YString("unset"))), "");
    control->SetHelp(YString("Own help."));
    YDataNode own;
    control->StoreHelpInfo(own);
    // rfind from position 0 tests the beginning alone, so the general text may follow without
    // being pinned here.
    EXPECT_EQ(Text8(own.GetAttributeText(YHashedString("info"), YString())).rfind("Own help.", 0), 0u);
}

// The registry makes both editor elements as children of the parent.
TEST_F(SignalGeneratorEditor, TheRegistryMakesTheEditorElements)
{
    for (const char* name : {"grapheditor", "signalgeneratoreditor"})
    {
        YElementCreator* creator = YControlFactory::Get().FindCreator(YString(name));
        ASSERT_NE(creator, nullptr) << name;
        YDataNode element{YString(name)};
        // Read anew on each pass, because the controls and panels of earlier passes stay in the
        // owner. A new child goes to the end, so the old count is its index.
        const int32_t before = owner->GetChildCount();
        creator->Create(*owner, element, false);
        ASSERT_EQ(owner->GetChildCount(), before + 1) << name;
        YControl* made = owner->GetChild(before);
        EXPECT_TRUE(made->GetIdentifier().IsEmpty());
        if (std::string(name) == "grapheditor")
            EXPECT_NE(dynamic_cast<YEnvelopeEditorPanel*>(made), nullptr);
        else
            EXPECT_NE(dynamic_cast<YSignalGeneratorControl*>(made), nullptr);
        EXPECT_EQ(made->GetOwnerLayout(), nullptr) << "not in a layout element";

        // Inside a layout element the control goes into the parent's last layout.
        auto* panel = new YPanel(owner, YString("Panel"), false);
        // The panel's single layout is also its last one, the place where a control made with true
        // as the third argument has to go.
        YLayout& row = YLayout::Create<YSideLayout>(*panel, int32_t(YSideLayout::Top));
        creator->Create(*panel, element, true);
        ASSERT_EQ(panel->GetChildCount(), 1) << name;
        EXPECT_EQ(panel->GetChild(0)->GetOwnerLayout(), &row) << name;
    }
}

// The quick buttons' masks: one period each, a solid outline over a light fill towards
// the middle.
TEST(SignalShapeIcons, MasksShowOnePeriodWithOutlineAndFill)
{
    using Wave = YSignalShapeIcons::Wave;
    for (const Wave wave : {Wave::Sine, Wave::Rectangle, Wave::Triangle, Wave::Saw})
    {
        YAlphaMask mask;
        YSignalShapeIcons::DrawWaveMask(mask, wave);
        ASSERT_EQ(mask.GetWidth(), 32);
        ASSERT_EQ(mask.GetHeight(), 22);
        // A quarter period in: the wave is high, so the upper half holds the outline and
        // the fill below it, the lower half nothing.
        const int32_t x = 1 + 29 / 4 + 1;
        // 29 / 4 is 7 in whole numbers, so x is column 9. The search goes down from row 0 and
        // stops at the first pixel with at least half coverage, which is the outline.
        int32_t top = -1;
        for (int32_t y = 0; y < 22 && top < 0; ++y)
            if (mask.GetValue(x, y) >= 128)
                top = y;
        ASSERT_GE(top, 0) << int(wave);
        EXPECT_LT(top, 10) << int(wave);
        // Row 9 lies between the outline and the middle of the 22 rows and must hold the fill. The
        // lower half is checked from row 12, which leaves rows 10 and 11 at the middle open.
        EXPECT_EQ(mask.GetValue(x, 9), YSignalShapeIcons::FillCoverage) << int(wave);
        for (int32_t y = 12; y < 22; ++y)
            EXPECT_EQ(mask.GetValue(x, y), 0) << int(wave) << " row " << y;
    }
    // The position counts in periods: the triangle peaks a quarter in, and at three quarters the
    // saw is at half its depth while the rectangle is fully down.
    EXPECT_DOUBLE_EQ(YSignalShapeIcons::WaveValue(Wave::Triangle, 0.25), 1.0);
    EXPECT_DOUBLE_EQ(YSignalShapeIcons::WaveValue(Wave::Saw, 0.75), -0.5);
    EXPECT_DOUBLE_EQ(YSignalShapeIcons::WaveValue(Wave::Rectangle, 0.75), -1.0);
}

namespace
{
// Writes down which windows were handed over, and the generator's mode meanwhile.
class RecordingExporter : public YHelpExporter
{
public:
    // Without a generator to watch, the pages are recorded and the modes stay empty.
    explicit RecordingExporter(YSignalGenerator* watched_ = nullptr) : watched(watched_) {}

    void ExportPage(YControl& control, const YString& name, int32_t /*position*/, bool /*bareSections*/) override
    {
        // The texts are copied during the call because a window handed over may be a temporary one
        // that is gone once the export returns.
        pages.push_back(Text8(name) + " " + Text8(control.GetIdentifier()));
        if (watched)
            modes.push_back(watched->Mode);
    }
    YSignalGenerator* watched;
    std::vector<std::string> pages;
    std::vector<int32_t> modes;
};
} // namespace

TEST_F(SignalGeneratorEditor, TheViewerEditsThePhaseAndOpensTheMenu)
{
    YSignalGeneratorViewer* viewer = control->GetViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetGenerator(), &generator());
    // The viewer holds the address of the edited phase itself, so writing to Edited.Phase and then
    // running the viewer's event below stands for a drag in the waveform.
    EXPECT_EQ(viewer->GetPhase(), &generator().Edited.Phase);
    EXPECT_EQ(viewer->GetParent(), control->GetNormalPanel());

    generator().Edited.Phase = 0.3;
    viewer->ExecuteOnChange();
    EXPECT_DOUBLE_EQ(generator().Working.Phase, 0.3) << "rebuilt";
    EXPECT_EQ(log.fields, std::vector<void*>{&generator().Edited.Phase});
    EXPECT_EQ(log.changes, 1);

    YControlPointArgs right;
    right.Control = viewer;
    // A right click on the viewer leads to the same shape menu as the request at the Shape knob.
    viewer->OnRightClick.ExecuteImmediately(right);
    EXPECT_NE(control->GetShapeMenu(), nullptr);
}

TEST_F(SignalGeneratorEditor, DrawnHarmonicBarsRunTheirEventAndRebuild)
{
    struct Indices : YEventSubscriber
    {
        void Level(YSignalGeneratorEventArgs& args) { levels.push_back(args.Index); }
        void Phase(YSignalGeneratorEventArgs& args) { phases.push_back(args.Index); }
        std::vector<int32_t> levels, phases;
    } seen;
    generator().HarmonicLevelEdited.Subscribe(&seen, &Indices::Level);
    generator().HarmonicPhaseEdited.Subscribe(&seen, &Indices::Phase);
    generator().Mode = 1;
    // Writing bar 3 sets the harmonic with index 3, runs the level event with that index and
    // rebuilds. The phases have an event of their own, so each list below must hold just its own
    // index, and the two bars make two changes.
    control->GetMagnitudesDisplay().WriteBar(*control->GetMagnitudesEditor(), 3, 0.5);
    EXPECT_FLOAT_EQ(generator().EditedHarmonics.Magnitudes[3], 0.5f);
    EXPECT_FLOAT_EQ(generator().WorkingHarmonics.Magnitudes[3], 0.5f) << "rebuilt";
    control->GetPhasesDisplay().WriteBar(*control->GetPhasesEditor(), 7, 0.25);
    EXPECT_FLOAT_EQ(generator().EditedHarmonics.Phases[7], 0.25f);
    EXPECT_EQ(seen.levels, std::vector<int32_t>{3});
    EXPECT_EQ(seen.phases, std::vector<int32_t>{7});
    EXPECT_EQ(log.changes, 2);
}

// The custom shape editor and the step sequencer close on a click while they show and
// are built anew otherwise; the advanced window is kept and shown again.
TEST_F(SignalGeneratorEditor, EditButtonsToggleTheirWindows)
{
    YControlPointArgs click;
    click.Control = control;
    control->OnEditCustomShape(click);
    YCustomShapeEditor* first = control->GetCustomShapeEditor();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsShown());
    // The editor is showing, so this click closes it and the control forgets it; "first" must not
    // be used after this line.
    control->OnEditCustomShape(click);
    EXPECT_EQ(control->GetCustomShapeEditor(), nullptr) << "closed while shown";
    control->OnEditCustomShape(click);
    ASSERT_NE(control->GetCustomShapeEditor(), nullptr);
    // Closes the window without a click on the button. The next click must then open an editor and
    // not count as the closing half of the toggle.
    control->GetCustomShapeEditor()->CloseWindow();
    control->OnEditCustomShape(click);
    ASSERT_NE(control->GetCustomShapeEditor(), nullptr) << "a hidden editor is replaced";
    EXPECT_TRUE(control->GetCustomShapeEditor()->IsShown());

    control->OnEditSteps(click);
    ASSERT_NE(control->GetStepSequenceWindow(), nullptr);
    EXPECT_EQ(Text8(control->GetStepSequenceWindow()->GetIdentifier()), "SignalGenerator_StepSequencer");
    control->OnEditSteps(click);
    EXPECT_EQ(control->GetStepSequenceWindow(), nullptr);

    control->OnAdvancedButton(click);
    YOscillatorAdvancedSettings* advanced = control->GetAdvancedWindow();
    ASSERT_NE(advanced, nullptr);
    // Here the second click merely hides the window. The pointer stays valid, and the third click
    // shows the same object again.
    control->OnAdvancedButton(click);
    EXPECT_FALSE(advanced->IsShown());
    control->OnAdvancedButton(click);
    EXPECT_EQ(control->GetAdvancedWindow(), advanced);
    EXPECT_TRUE(advanced->IsShown());

    // A window's change reaches the editor's rebuild and OnChange.
    log.changes = 0;
    // Written straight into the settings and then announced by the window's event, as an edit in
    // the advanced window would be. RunPosted() lets the change arrive before Working is read.
    generator().Edited.Skew = 0.5;
    advanced->ExecuteOnChange();
    RunPosted();
    EXPECT_DOUBLE_EQ(generator().Working.Skew, 0.5);
    EXPECT_GE(log.changes, 1);
}

// The help export hands the harmonics panel over in the harmonics mode and leaves the
// generator in the normal mode with the converted harmonics; the edit buttons export
// temporary windows and leave the control's own alone.
TEST_F(SignalGeneratorEditor, HelpExportShowsTheHarmonicsPanelAndTheSubWindows)
{
    RecordingExporter exporter(&generator());
    // The export converts the sine, switches to the harmonics mode, hands the panel over and
    // switches back. The recorded mode 1 beside the final mode 0 shows both switches.
    control->ExportHelp(exporter);
    EXPECT_EQ(exporter.pages, std::vector<std::string>{"# ModeHarmonicsPanel"});
    EXPECT_EQ(exporter.modes, std::vector<int32_t>{1});
    EXPECT_EQ(generator().Mode, 0);
    ExpectMode(0);
    EXPECT_GT(generator().EditedHarmonics.Magnitudes[0], 0.9f) << "converted from the sine";

    YHelpExportArgs ask;
    ask.Exporter = &exporter;
    control->OnExportCustomShapeHelp(ask);
    control->OnExportStepSequencerHelp(ask);
    control->OnExportAdvancedHelp(ask);
    control->OnExportGeneratorHelp(ask);
    // The list keeps growing, so the panel's page from the first export is still at its head. Each
    // window is exported under its own identifier, which is why the names appear twice.
    EXPECT_EQ(exporter.pages,
              (std::vector<std::string>{"# ModeHarmonicsPanel", "SignalGenerator_EnvelopeEditor SignalGenerator_EnvelopeEditor",
                                        "SignalGenerator_StepSequencer SignalGenerator_StepSequencer",
                                        "SignalGenerator_AdvancedSettings SignalGenerator_AdvancedSettings",
                                        "SignalGenerator_Harmonics_Generator SignalGenerator_Harmonics_Generator"}));
    // The temporary windows must not end up in the pointers that the edit buttons use, or the next
    // click would take one for an open editor.
    EXPECT_EQ(control->GetCustomShapeEditor(), nullptr);
    EXPECT_EQ(control->GetStepSequenceWindow(), nullptr);
    EXPECT_EQ(control->GetAdvancedWindow(), nullptr);
    EXPECT_EQ(control->GetHarmonicsGeneratorWindow(), nullptr);
}

// A preset loaded through the generator's presets reaches the knobs and the mode, and
// the editor reports the change.
TEST_F(SignalGeneratorEditor, AnAppliedPresetReachesTheKnobs)
{
    generator().Edited.Shape = 11.0;
    generator().Edited.Smoothness = 0.5;
    YDataNode preset;
    ASSERT_TRUE(generator().SaveAsPreset(preset, 0, nullptr, true, YString()));
    // Moved away from the stored values, and the knobs refreshed, so that Rectangle and 0.5 can
    // come from the preset alone.
    generator().Edited.Shape = 5.0;
    generator().Edited.Smoothness = 0.0;
    control->Actualise();
    ASSERT_EQ(Text8(control->GetShapeText()), "Sine");
    log.changes = 0;
    ASSERT_TRUE(generator().Presets.ApplyPreset(preset, control));
    EXPECT_EQ(Text8(control->GetShapeText()), "Rectangle");
    EXPECT_DOUBLE_EQ(static_cast<YValueParameter*>(control->GetSmoothKnob()->GetValueObject())->GetValue(), 0.5);
    // The whole preset counts as one change, however many settings it replaces.
    EXPECT_EQ(log.changes, 1);
    ExpectMode(0);
}

// "Presets" with Ctrl loads a stored preset drawn at random; without Ctrl it opens the
// presets' window.
TEST_F(SignalGeneratorEditor, PresetButtonsReachTheGeneratorsPresets)
{
    YPresetManager& presets = generator().Presets;
    for (const auto& [name, shape] : {std::pair{"Rect", 11.0}, std::pair{"Saw", 13.0}})
    {
        generator().Edited.Shape = shape;
        presets.CreatePreset(control, YString(name), false, true);
    }
    // Neither stored preset has shape 1, so a draw that loaded nothing would be noticed.
    generator().Edited.Shape = 1.0;
    control->Actualise();
    YControlPointArgs click;
    click.Control = control;
    HoldKeys({VK_CONTROL});
    control->OnPresetsButton(click);
    layer.InjectKeyUp(VK_CONTROL);
    RunPosted();
    // The draw is random, so either stored shape is right; the text must agree with the one that
    // was drawn.
    EXPECT_TRUE(generator().Edited.Shape == 11.0 || generator().Edited.Shape == 13.0) << generator().Edited.Shape;
    EXPECT_EQ(control->GetShapeText(), YSignalGenerator::ShapeText(generator().Edited.Shape));
    EXPECT_EQ(presets.GetPresetWindow(), nullptr);

    // Ctrl has been released, so the same handler now takes its other branch and opens the window.
    control->OnPresetsButton(click);
    RunPosted();
    EXPECT_NE(presets.GetPresetWindow(), nullptr);
}

// The editor's help page holds the harmonics panel and the windows its buttons open; the
// generator is back in the normal mode afterwards.
TEST_F(SignalGeneratorEditor, TheHelpPageDocumentsBothModesAndTheSubWindows)
{
    TemporaryFolder folder;
    // The page is written for the owner, so the editor is reached as its child, and the texts of
    // both modes and of the sub-windows must land in the one file.
    YHelpPageExporter::WriteHelpPage(*owner, folder.Path(), YString("Generator"), false);
    const std::string page = folder.ReadFile("Generator.html");
    for (const char* part : {"Magnitudes graph", "Phases graph", "Signal generator custom shape editor",
                             "Signal generator step sequencer editor", "Sample analyzer panel", "Random seed"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    EXPECT_EQ(generator().Mode, 0);
    ExpectMode(0);
    EXPECT_EQ(control->GetCustomShapeEditor(), nullptr);
    EXPECT_EQ(control->GetHarmonicsGeneratorWindow(), nullptr);
}
