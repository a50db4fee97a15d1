/*
 * Creates and tears down the signal generator editor and carries values between the generator and
 * what the control shows. TakeGeneratorValues pulls the edited settings and the harmonic count
 * into the knob values, and SyncMode puts buttons and panels on the generator's mode. In the other
 * direction, Rebuild copies the edited settings to the working ones, recomputes the waveform and
 * reports the change. Reset, load and help export change the generator first and refresh the
 * display afterwards.
 */
#include "editors/YSignalGeneratorControl.h"

#include "controls/YButton.h"
#include "controls/YContextMenu.h"
#include "controls/YKnob.h"
#include "controls/YPanel.h"
#include "core/YScopedLock.h"
#include "data/YDataNode.h"
#include "data/YGlobals.h"
#include "data/YStoreContext.h"
#include "data/YVariant.h"
#include "editors/YGraphEditor.h"
#include "editors/YCustomShapeEditor.h"
#include "editors/YHarmonicsGeneratorWindow.h"
#include "editors/YOscillatorAdvancedSettings.h"
#include "editors/YStepSequenceEditor.h"
#include "gui/YHelpExporter.h"

namespace
{
const YHashedString InfoKey = YHashedString::Constant("info");
const YString ValueNodeName = YString::Literal("value");
constexpr const char* GeneralHelpKey = "F_SignalGenerator";
} // namespace

YSignalGeneratorControl::YSignalGeneratorControl(YControl* parent, const YString& identifier)
    : YControl(parent, identifier), ownedGenerator(std::make_unique<YSignalGenerator>()),
      generator(ownedGenerator.get()), shapeValue(YValueRef<double>(5.0)), customValue(YValueRef<double>(0.0), 0.0, 1.0),
      stepValue(YValueRef<double>(0.0), 0.0, 1.0), smoothValue(YValueRef<double>(0.0), 0.0, 1.0),
      harmonicCountValue(YValueRef<int32_t>(32), MinHarmonicCount, MaxHarmonicCount)
{
    SetControlType(DisplayLook);
    shapeValue.SetDefault(5.0);
    for (YPercentValue* depth : {&customValue, &stepValue, &smoothValue})
    {
        depth->SetDefault(0.0);
        // On the range 0 to 1 these two steps divide the travel into 4000 and 400 parts.
        depth->SetSteps(0.00025, 0.0025);
    }
    harmonicCountValue.SetDefault(32);
    harmonicCountValue.SetSteps(1, 10);
    // Comes last because the knobs built here take the addresses of the values set up above.
    BuildContents(*this, 0);
}

YSignalGeneratorControl::~YSignalGeneratorControl()
{
    // The knobs, graphs and viewer show the values and the generator below: they go first.
    RemoveChildren(0);
    shapeMenu.reset();
    harmonicsGeneratorWindow.reset();
    stepSequenceWindow.reset();
    customShapeEditor.reset();
    advancedWindow.reset();
}

// A mode other than 0 or 1 would leave both panels hidden and both mode buttons off.
void YSignalGeneratorControl::SyncMode()
{
    const bool normal = generator->Mode == 0;
    normalButton->SetSwitched(normal);
    normalPanel->SetVisible(normal);
    harmonicsButton->SetSwitched(generator->Mode == 1);
    harmonicsPanel->SetVisible(generator->Mode == 1);
    convertButton->SetEnabled(normal);
}

void YSignalGeneratorControl::Rebuild()
{
    generator->CopyEditedSettings();
    generator->UpdateWaveform();
    Invalidate();
    ExecuteOnChange();
}

void YSignalGeneratorControl::TakeGeneratorValues()
{
    // Needs the table that BuildDepthGroups fills; the array has no initial values before that.
    for (BoundKnob& bound : boundKnobs)
        bound.value->SetValue(generator->Edited.*bound.field);
    // A count from outside is held to the range and written back.
    harmonicCountValue.SetValue(generator->HarmonicCount);
    generator->HarmonicCount = harmonicCountValue.GetValue();
    // scaleCount starts at -1, so the first call builds the scale whatever the count is.
    if (generator->HarmonicCount != scaleCount)
        RebuildHarmonicScale();
}

YSignalGeneratorControl::BoundKnob* YSignalGeneratorControl::FindBoundKnob(const YControl* control)
{
    for (BoundKnob& bound : boundKnobs)
        if (bound.knob == control)
            return &bound;
    return nullptr;
}

void YSignalGeneratorControl::RaiseSettingEdited(void* field)
{
    YSignalGeneratorEventArgs args;
    args.Generator = generator;
    args.Detail = field;
    generator->SettingEdited.ExecuteImmediately(args);
}

void YSignalGeneratorControl::RebuildHarmonicScale()
{
    // The scale is detached from both graphs while its labels are replaced under the lock, then
    // attached again.
    for (YGraphEditor* editor : {magnitudesEditor, phasesEditor})
        editor->ScaleX = nullptr;
    {
        YScopedLock hold(harmonicScale.GetLock());
        harmonicScale.ClearLabels();
        const int32_t count = scaleCount = generator->HarmonicCount;
        // Gives count + 1 labels: a count of 4 puts 0, 1, 2, 3, 4 at 0, 0.25, 0.5, 0.75, 1. The
        // count must be at least 1 because it is the divisor.
        for (int32_t i = 0; i <= count; ++i)
            harmonicScale.AddLabel(double(i) / count, YString::FromInt(i), 0);
    }
    for (YGraphEditor* editor : {magnitudesEditor, phasesEditor})
    {
        editor->ScaleX = &harmonicScale;
        editor->Invalidate();
    }
    Invalidate();
}

void YSignalGeneratorControl::UpdateGeometry()
{
    // Runs before the base class updates the geometry, so the visible panel is already settled by
    // then.
    SyncMode();
    generator->Presets.UpdatePresetNameButton();
    YControl::UpdateGeometry();
    Actualise();
}

void YSignalGeneratorControl::Actualise()
{
    TakeGeneratorValues();
    Invalidate();
    for (YKnob* knob : {shapeKnob, customKnob, stepKnob, smoothKnob})
        knob->Actualise();
    Invalidate();
    SyncMode();
}

void YSignalGeneratorControl::StoreHelpInfo(YDataNode& node)
{
    YString text = GetHelpText();
    // The general text is only an addition: a control without help text of its own stores an empty
    // one.
    if (!text.IsEmpty())
        text += YGlobals::Get().GetText(YString(GeneralHelpKey));
    node.SetAttribute(InfoKey, YVariant(text));
}

void YSignalGeneratorControl::ResetState()
{
    YControl::ResetState();
    generator->Reset(true);
    // Written after the rebuild: the waveform shows the generator's own defaults.
    generator->Edited.EnvelopeDepth = ResetCustomDepth;
    generator->Edited.StepDepth = ResetStepDepth;
    generator->Edited.Smoothness = ResetSmoothness;
    TakeGeneratorValues();
    SyncMode();
}

void YSignalGeneratorControl::ExportHelp(YHelpExporter& exporter)
{
    generator->ConvertToHarmonics();
    Actualise();
    SyncMode();
    exporter.ExportWindow(*harmonicsPanel, YString("#"), 1, false);
    // The steps of Rebuild without its OnChange, so that exporting help is not reported as an
    // edit.
    generator->Mode = 0;
    generator->CopyEditedSettings();
    generator->UpdateWaveform();
    Actualise();
    SyncMode();
}

bool YSignalGeneratorControl::StoreState(YDataNode& node)
{
    bool stored = YControl::StoreState(node);
    // LoadState tests the same condition, so a window control without the flag neither writes nor
    // reads the generator's settings.
    if (IsWindowControl() && !HasFlag(Flag::SaveSubControlState))
        return stored;
    YStoreContext context{YStoreContext::Saving, node.GetOrAddSubItem(ValueNodeName)};
    generator->Store(context);
    return true;
}

void YSignalGeneratorControl::LoadState(YDataNode& node)
{
    YControl::LoadState(node);
    if (IsWindowControl() && !HasFlag(Flag::SaveSubControlState))
        return;
    // The same Store method reads here and writes in StoreState; only the context's flag differs.
    YStoreContext context{0, node.GetOrAddSubItem(ValueNodeName)};
    generator->Store(context);
    generator->CopyEditedSettings();
    generator->UpdateWaveform();
    TakeGeneratorValues();
    SyncMode();
}
