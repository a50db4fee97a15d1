/*
 * Turns the signal generator control's buttons, knobs, menu and editor windows into changes of the
 * generator it edits. A handler stores the new value in the generator, reports the edited field
 * through RaiseSettingEdited where a single setting changed, and then either calls Rebuild or
 * itself runs CopyEditedSettings, UpdateWaveform and ExecuteOnChange in that order. Sub-windows
 * are held in owning pointers, and each one is registered with WatchWindow before it is shown, so
 * that a window destroyed from elsewhere is dropped and not deleted twice.
 */
#include "editors/YSignalGeneratorControl.h"

#include "controls/YButton.h"
#include "controls/YContextMenu.h"
#include "controls/YKnob.h"
#include "controls/YMenuItem.h"
#include "dialogs/YStandardDialogs.h"
#include "editors/YCustomShapeEditor.h"
#include "editors/YHarmonicsGeneratorWindow.h"
#include "editors/YOscillatorAdvancedSettings.h"
#include "editors/YStepSequenceEditor.h"
#include "editors/YSignalShapeIcons.h"
#include "gui/YHelpExporter.h"
#include "generators/YShapeCatalogue.h"

namespace
{
constexpr int64_t MaxMenuCommand = 99;
constexpr double SlightRandomAmount = 0.1;
constexpr int16_t MenuItemBorder = 8;
constexpr YTextFlags MenuItemTextFlags = 25;

// The number BuildContents hung on a button, or -1 without one.
int32_t UserValueOf(const YControl* control)
{
    // Minus one can stand for "no number" because the callers reject every negative value before
    // they touch the generator.
    if (!control)
        return -1;
    const YAttachedValue* value = control->GetAttachments().Get(0);
    return value ? int32_t(value->Number) : -1;
}

bool CtrlHeld(const YControl& control) { return (control.GetModifierKeys() & YControl::ModifierCtrl) != 0; }
} // namespace

void YSignalGeneratorControl::OnSubWindowChange(YControlEventArgs& /*args*/) { Rebuild(); }

void YSignalGeneratorControl::OnSettingsApplied(YControlEventArgs& /*args*/)
{
    Actualise();
    UpdateLayout();
    ExecuteOnChange();
}

// The mode is stored before the settings are copied and the waveform is updated, so both steps
// already work with the new mode. A button without a number changes nothing.
void YSignalGeneratorControl::OnModeButton(YControlEventArgs& args)
{
    const int32_t mode = UserValueOf(args.Control);
    if (mode < 0)
        return;
    generator->Mode = mode;
    generator->CopyEditedSettings();
    generator->UpdateWaveform();
    SyncMode();
    UpdateLayout();
    ExecuteOnChange();
}

// The conversion works on the generator alone, so the control's own values are fetched again
// before the mode display and the layout are brought up to date.
void YSignalGeneratorControl::OnConvertToHarmonics(YControlPointArgs& /*args*/)
{
    generator->ConvertToHarmonics();
    TakeGeneratorValues();
    SyncMode();
    UpdateLayout();
    ExecuteOnChange();
}

void YSignalGeneratorControl::OnShapeQuickButton(YControlPointArgs& args)
{
    const int32_t shape = UserValueOf(args.Control);
    if (shape < 0)
        return;
    // The shape is held twice, in the edited settings and in the value behind the knob. Both are
    // written before the knob is refreshed, or it would show the previous shape.
    generator->Edited.Shape = shape;
    shapeValue.SetValue(shape);
    shapeKnob->Actualise();
    generator->CopyEditedSettings();
    generator->UpdateWaveform();
    Invalidate();
    RaiseSettingEdited(&generator->Edited.Shape);
    ExecuteOnChange();
}

void YSignalGeneratorControl::OnKnobChange(YControlEventArgs& args)
{
    // Knobs share this handler; the lookup by sender yields the value object and the member of the
    // edited settings that belong together. A control that is not in the list is ignored.
    BoundKnob* bound = FindBoundKnob(args.Control);
    if (!bound)
        return;
    // This has to stay a reference: the address passed on below must be that of the generator's
    // own field, which a local copy would not give.
    double& field = generator->Edited.*bound->field;
    field = bound->value->GetValue();
    RaiseSettingEdited(&field);
    Rebuild();
}

void YSignalGeneratorControl::OnShapeMenuRequest(YControlPointArgs& args)
{
    const YControl& sender = args.Control ? *args.Control : *this;
    // With Ctrl held the request opens no menu but sets the phase back to 0.
    if (!CtrlHeld(sender))
    {
        ShowShapeMenu();
        return;
    }
    generator->Edited.Phase = 0.0;
    RaiseSettingEdited(&generator->Edited.Phase);
    Rebuild();
}

void YSignalGeneratorControl::ShowShapeMenu()
{
    // Destroys the old menu before the new one is built. reset clears the pointer before it
    // deletes, so the destroy handler finds no match for the old menu.
    shapeMenu.reset();
    shapeMenu = std::make_unique<YContextMenu>(this, YString("SignalTypeMenu"));
    shapeMenu->SetColumnCount(MenuColumns);
    WatchWindow(*shapeMenu);
    const YShapeCatalogue& catalogue = YShapeCatalogue::Get();
    for (int32_t i = 0; i < MenuShapeCount; ++i)
    {
        // Icons are drawn on the first opening and kept by the control. The menu items refer to
        // these bitmaps by plain pointer, so the bitmaps have to stay alive as long as the menu
        // uses them.
        if (!menuIcons[i])
        {
            menuIcons[i] = std::make_unique<YBitmap>();
            YSignalShapeIcons::DrawMenuIcon(*menuIcons[i], catalogue.GetTable(i), *shapeMenu);
        }
        YItemContentRef content = MakeBitmapContent(menuIcons[i].get(), 0);
        YItemContent* record = content.GetForWriting();
        record->SetText(YString(YShapeCatalogue::GetName(i)));
        record->imagePosition = YItemContent::ImageAbove;
        record->SetBorder(MenuItemBorder, MenuItemBorder);
        record->SetTextFlags(MenuItemTextFlags);
        // The shape's index becomes the item's value, and OnShapeMenuSelect hands it on to
        // ChooseShape as the command: picking the third entry arrives there as 2.
        auto* item = new YMenuItem(content, i);
        item->OnSelect.Subscribe(this, &YSignalGeneratorControl::OnShapeMenuSelect);
        shapeMenu->AddItem(item);
    }
    shapeMenu->ShowModeless();
}

// Uses release and not reset, because the window that reports here is already being destroyed;
// deleting it through the owning pointer would destroy it a second time.
void YSignalGeneratorControl::OnSubWindowDestroyed(YControlEventArgs& args)
{
    // While the control replaces or deletes a window itself, its pointer is already
    // cleared and nothing matches.
    if (args.Control == shapeMenu.get())
        (void)shapeMenu.release();
    else if (args.Control == harmonicsGeneratorWindow.get())
        (void)harmonicsGeneratorWindow.release();
    else if (args.Control == customShapeEditor.get())
        (void)customShapeEditor.release();
    else if (args.Control == stepSequenceWindow.get())
        (void)stepSequenceWindow.release();
    else if (args.Control == advancedWindow.get())
        (void)advancedWindow.release();
}

// Needed for every window kept in one of the owning pointers: without the subscription a window
// destroyed from elsewhere would leave its pointer dangling.
void YSignalGeneratorControl::WatchWindow(YControl& window)
{
    window.OnDestroy.Subscribe(this, &YSignalGeneratorControl::OnSubWindowDestroyed);
}

void YSignalGeneratorControl::OnShapeMenuSelect(YMenuItemArgs& args)
{
    if (args.Item)
        ChooseShape(args.Item->GetValue());
}

void YSignalGeneratorControl::ChooseShape(int64_t command)
{
    // Commands outside 0 to 99 are dropped before anything is changed.
    if (command < 0 || command > MaxMenuCommand)
        return;
    shapeValue.SetValue(double(command));
    // Reads the value back from shapeValue instead of using the command, so the generator gets
    // exactly what the knob's value holds.
    generator->Edited.Shape = shapeValue.GetValue();
    shapeKnob->Actualise();
    RaiseSettingEdited(&generator->Edited.Shape);
    Rebuild();
}

void YSignalGeneratorControl::OnHarmonicCountChanged(YControlEventArgs& /*args*/)
{
    // The harmonic count belongs to the generator itself, not to its edited settings. It is stored
    // first, so that the waveform and the harmonic scale below are made for the new count.
    generator->HarmonicCount = harmonicCountValue.GetValue();
    RaiseSettingEdited(&generator->HarmonicCount);
    generator->CopyEditedSettings();
    generator->UpdateWaveform();
    RebuildHarmonicScale();
    Invalidate();
    ExecuteOnChange();
}

void YSignalGeneratorControl::OnHarmonicsEdited(YControlEventArgs& /*args*/) { Rebuild(); }

// Level and phase bars share this handler: the phases display as sender selects the phase event,
// any other sender the level event. Listeners run before Rebuild, so whatever they change in the
// generator is in place by then. The arguments live on the stack and are valid only during the
// call.
void YSignalGeneratorControl::OnHarmonicBarEdited(YStepValueEventArgs& args)
{
    YSignalGeneratorEventArgs edited;
    edited.Generator = generator;
    edited.Index = args.Index;
    (args.Sender == &phasesDisplay ? generator->HarmonicPhaseEdited : generator->HarmonicLevelEdited)
        .ExecuteImmediately(edited);
    Rebuild();
}

// No value is copied here, because the viewer writes the phase through its pointer before it runs
// OnChange.
void YSignalGeneratorControl::OnViewerChange(YControlEventArgs& /*args*/)
{
    RaiseSettingEdited(&generator->Edited.Phase);
    Rebuild();
}

namespace
{
// The toggle of the windows that are built anew each time: a window that shows is closed
// and deleted (true: nothing more to do); a hidden one is deleted.
template <typename Window>
bool CloseShown(std::unique_ptr<Window>& window)
{
    if (!window)
        return false;
    // Has to be read before the window is closed, since the result tells the caller whether the
    // click meant "close". A window without width or height counts as hidden.
    const bool shown = window->IsShown() && window->GetWidth() > 0 && window->GetHeight() > 0;
    window->CloseWindowTree();
    window.reset();
    return shown;
}
} // namespace

// A first click finds no window and builds one, a second click closes it, and a click after the
// window was merely hidden deletes the old one and builds another. OnEditSteps follows the same
// pattern.
void YSignalGeneratorControl::OnEditCustomShape(YControlPointArgs& /*args*/)
{
    if (CloseShown(customShapeEditor))
        return;
    customShapeEditor = std::make_unique<YCustomShapeEditor>(this, *generator);
    customShapeEditor->OnChange.Subscribe(this, &YSignalGeneratorControl::OnSubWindowChange);
    WatchWindow(*customShapeEditor);
    customShapeEditor->ShowWindow();
}

void YSignalGeneratorControl::OnEditSteps(YControlPointArgs& /*args*/)
{
    if (CloseShown(stepSequenceWindow))
        return;
    stepSequenceWindow = YStepSequenceEditor::CreateForGenerator(*this, *generator);
    stepSequenceWindow->OnChange.Subscribe(this, &YSignalGeneratorControl::OnSubWindowChange);
    WatchWindow(*stepSequenceWindow);
    stepSequenceWindow->ShowWindow();
}

void YSignalGeneratorControl::OnAdvancedButton(YControlPointArgs& /*args*/)
{
    // Only a non-null result gets the two subscriptions; on null there is no new window to
    // connect.
    if (YOscillatorAdvancedSettings* made = YOscillatorAdvancedSettings::Toggle(advancedWindow, *generator, *this))
    {
        made->OnChange.Subscribe(this, &YSignalGeneratorControl::OnSubWindowChange);
        WatchWindow(*made);
    }
}

void YSignalGeneratorControl::OnExportCustomShapeHelp(YHelpExportArgs& args)
{
    if (!args.Exporter)
        return;
    // A separate editor on the stack serves the export, so an editor the user has open is left
    // alone. It is not stored in a member and needs no WatchWindow; it ends with this method. The
    // other help exports work the same way.
    YCustomShapeEditor temporary(this, *generator);
    temporary.OpenSubWindow(*args.Exporter, YString());
}

void YSignalGeneratorControl::OnExportStepSequencerHelp(YHelpExportArgs& args)
{
    if (!args.Exporter)
        return;
    std::unique_ptr<YStepSequenceEditor> temporary = YStepSequenceEditor::CreateForGenerator(*this, *generator);
    temporary->OpenSubWindow(*args.Exporter, YString());
}

void YSignalGeneratorControl::OnExportAdvancedHelp(YHelpExportArgs& args)
{
    if (!args.Exporter)
        return;
    YOscillatorAdvancedSettings temporary(*generator, this);
    temporary.OpenSubWindow(*args.Exporter, YString());
}

void YSignalGeneratorControl::OnPresetsButton(YControlPointArgs& args)
{
    YPresetManager& presets = generator->Presets;
    if (!presets.IsConfigured())
        return;
    // Ctrl loads a random preset at once; a plain click opens the preset window. Without
    // configured presets neither happens.
    if (CtrlHeld(args.Control ? *args.Control : *this))
        presets.LoadRandomPreset(this);
    else
        presets.OpenPresetWindow(this, true);
}

void YSignalGeneratorControl::OnRandomizeButton(YControlPointArgs& /*args*/) { generator->Presets.GenerateRandomSettings(); }

void YSignalGeneratorControl::OnGeneratorRefresh(YSignalGeneratorEventArgs& /*args*/) { Actualise(); }

void YSignalGeneratorControl::OnCurveRefresh(YEnvelopeEventArgs& /*args*/) { Actualise(); }

// Unlike the windows handled by CloseShown, this one is kept when it is closed: later clicks hide
// and show the same object, and it is built again only after it has been destroyed.
void YSignalGeneratorControl::OnGeneratorButton(YControlPointArgs& /*args*/)
{
    if (YHarmonicsGeneratorWindow* window = harmonicsGeneratorWindow.get())
    {
        if (window->GetWidth() > 0 && window->GetHeight() > 0 && window->IsShown())
            window->CloseWindow();
        else
            window->ShowWindow();
        return;
    }
    harmonicsGeneratorWindow = std::make_unique<YHarmonicsGeneratorWindow>(*generator, *this);
    harmonicsGeneratorWindow->OnChange.Subscribe(this, &YSignalGeneratorControl::OnSubWindowChange);
    WatchWindow(*harmonicsGeneratorWindow);
    harmonicsGeneratorWindow->ShowWindow();
}

void YSignalGeneratorControl::OnExportGeneratorHelp(YHelpExportArgs& args)
{
    if (!args.Exporter)
        return;
    YHarmonicsGeneratorWindow temporary(*generator, *this);
    temporary.OpenSubWindow(*args.Exporter, YString());
}

void YSignalGeneratorControl::OnRandomizeHarmonics(YControlPointArgs& args)
{
    // Ctrl randomizes by 0.1, a plain click by the full 1.0. The harmonics are generated
    // afterwards, from the settings just randomized, and Rebuild comes last to pick them up.
    generator->Randomize(CtrlHeld(args.Control ? *args.Control : *this) ? SlightRandomAmount : 1.0);
    generator->GenerateHarmonics(generator->EditedHarmonics);
    generator->MarkChanged(true);
    Rebuild();
}
