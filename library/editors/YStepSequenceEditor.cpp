/*
 * Runs a window that edits a step sequence directly in the caller's count and value array, so no
 * separate apply step exists. The constructor limits the count, connects the display to the data,
 * takes a backup and adds the child controls; the axes come last because they need the graph and
 * the quantization. Handlers store the control's number first, then refresh the axes and, for a
 * new count or base, push everything through ApplyToGenerator. Loading a preset and cancelling
 * rewrite the same data and end in the same two calls.
 */
#include "editors/YStepSequenceEditor.h"

#include "controls/YButton.h"
#include "controls/YDialogButtons.h"
#include "controls/YKnob.h"
#include "controls/YPanel.h"
#include "core/YFormat.h"
#include "core/YScopedLock.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "editors/YGraphEditor.h"
#include "generators/YShapeCatalogue.h"
#include "generators/YSignalGenerator.h"
#include "graphics/YBlendMode.h"
#include "gui/YBorderLayout.h"
#include "gui/YCaptionButton.h"
#include "gui/YGridLayout.h"
#include "gui/YLinearLayout.h"
#include "gui/YWindowsModule.h"
#include "raster/YDrawerToYBitmap.h"
#include "styles/YCaptionItems.h"
#include "toolwindows/YPresetBar.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t NormalCaption = 2;
constexpr int32_t GraphMinWidth = 300;
constexpr int32_t GraphMinHeight = 200;
constexpr int32_t TypeColumns = 4;
constexpr double MaxDraw = 4294967295.0;

YItemContentRef Text(const char* text) { return YItemContentRef::MakeText(YString(text)); }

YControl* ParentOf(YControl* opener)
{
    return opener && opener->GetModule() ? opener->GetModule()->GetDesktopControl() : nullptr;
}

int32_t ClampCount(int32_t count)
{
    return std::clamp(count, YStepSequenceEditor::MinSteps, YStepSequenceEditor::MaxSteps);
}
} // namespace

// Reads *count and, through the backup, all MaxSteps values, so both pointers must already be
// valid and the array full length.
YStepSequenceEditor::YStepSequenceEditor(YControl* opener, const YString& identifier, const YString& caption,
                                         int32_t* count, double* values, YSignalGenerator* generator,
                                         YControl* owner)
    : YControl(ParentOf(opener), identifier), count(count), values(values), generator(generator), owner(owner),
      countValue(YValueRef<int32_t>(ClampCount(*count)), MinSteps, MaxSteps),
      quantization(YValueRef<int32_t>(1), 1, MaxQuantization, 1, YString("Off"))
{
    // A non-null parent also proves that opener is non-null, which the HasFlag call relies on.
    // Without a parent only the caption is set.
    if (ParentOf(opener))
        CreateWindow(opener->HasFlag(Flag::WindowRoot) ? nullptr : opener, caption, false, YPoint{0, 0}, 0, 0,
                     false);
    else
        SetCaption(caption);
    SetCaptionType(NormalCaption);
    *count = countValue.GetValue();
    countValue.SetSteps(1, 10);

    stepScale.SetIntegerRange(0, 10, 1);
    percentScale.SetPercentRange(0, 100, 20);

    display.SetColorIndex(1);
    display.SetSelectedType(-1);
    SetFlag(Flag::SaveSubControlState, true);
    if (generator)
    {
        display.ValueChanged.Subscribe(this, &YStepSequenceEditor::ForwardValueEdit);
        generator->SettingsChanged.Subscribe(this, &YStepSequenceEditor::OnGeneratorStepsChanged);
    }
    display.SetGenerator(generator);
    display.SetData(count, values);
    // Taken after the count was limited and before any control can change the data. The record's
    // quantization is still the starting 1 here, because the generator's number is read later in
    // AddKnobsAndRandomizers; OnCancel does not use it.
    backup = GetSettings();
    display.SetValueLimits(-1.0, 1.0, 0.0);
    display.ValueChanged.Subscribe(this, &YStepSequenceEditor::NotifyValueEdit);

    if (generator)
        AddBaseLowestButton();
    AddGraph();
    // The click connected here is the cancelling one. Ok needs no handler, since each edit is
    // already in the caller's data.
    AddOkCancelButtons(*this, YDefaultChoice::Ok)->OnClick.Subscribe(this, &YStepSequenceEditor::OnCancel);
    presets.SetTarget(this, YString("YStepSequence"), this, YString());
    CreatePresetBar(presets, *this, 1, false, true, true);
    CreateClipboardButtons(presets, *this);
    if (generator)
        AddTypePanel();
    AddKnobsAndRandomizers();
    UpdateAxes();
}

// Members are destroyed before the YControl base, so children left for the base to remove would
// still point to countValue, quantization and display after those had gone.
YStepSequenceEditor::~YStepSequenceEditor()
{
    // The knobs point to the values and the graph lists the display: the children go first.
    RemoveChildren(0);
}

std::unique_ptr<YStepSequenceEditor> YStepSequenceEditor::CreateForGenerator(YControl& opener,
                                                                             YSignalGenerator& generator)
{
    // Hands over the addresses of the generator's own count and edited values, so the generator
    // must outlive the editor.
    auto editor = std::make_unique<YStepSequenceEditor>(&opener, YString("SignalGenerator_StepSequencer"),
                                                        YString("Step sequencer"), &generator.StepItemCount,
                                                        generator.Edited.StepValues, &generator, &opener);
    editor->SetHelp(YString(
        "<name>Signal generator step sequencer editor</name> controls the step sequencer shape. You can have "
        "various numbers of steps each with a different value and shape. Note that for classic rectangular shapes "
        "the output can be very rough, hence it may be worth considering using <reference>Smoothness</reference> "
        "parameter to smooth out the resulting shape. This will use additional CPU power of course, but that "
        "should be negligible unless you modulate any of the signal generator parameters."));
    return editor;
}

// --- Building ---

void YStepSequenceEditor::AddBaseLowestButton()
{
    auto item = std::make_unique<YCaptionButton>(YString("StepBaseLowest"), Text("Base on 0%"), true,
                                                 YValueBinding<uint8_t>(uint8_t(generator->StepBaseLowest ? 1 : 0)));
    item->OnClick.Subscribe(this, &YStepSequenceEditor::OnBaseLowest);
    baseLowestButton = &YCaptionItems::Add(*this, std::move(item));
}

void YStepSequenceEditor::AddGraph()
{
    graph = new YGraphEditor(this, YString("graph"));
    graph->AddGraph(&display);
    graph->SetMinClientSize(GraphMinWidth, GraphMinHeight);
    graph->SetOption(YGraphEditor::ShowZoomerX | YGraphEditor::ShowZoomerY, false);
    graph->GridDivisionsX = graph->GridDivisionsY = 0;
    SetClientLayoutControl(graph);
}

// Builds a group of switch buttons over one shared variable, the display's selected type.
// Switching a button on writes its type there and switching it off writes -1, which means no type.
void YStepSequenceEditor::AddTypePanel()
{
    auto* panel = new YPanel(this, YString("Types"), false);
    YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Left)).Append(*panel);
    YLayout& first = YLayout::Create<YSideLayout>(*panel, int32_t(YSideLayout::Top));
    YLayout& grid = YLayout::Create<YGridLayout>(*panel, TypeColumns);
    // Type 0 stands alone in the top layout; the other 36 fill the four-column grid in 9 rows.
    for (int32_t type = 0; type < TypeCount; ++type)
    {
        auto* button = new YButton(panel, YFormat(YString("Type{0}")).ArgInt(type).GetText(),
                                   YItemContentRef::MakeBitmapCell(&GetTypeIcon(type), 0, 0));
        button->SetSwitchable(true);
        button->SetUnswitchable(true);
        button->SetSwitchedValue(type);
        button->SetUnswitchedValue(-1);
        button->SetGroupVariable(display.GetSelectedTypeVariable());
        button->OnClick.Subscribe(this, &YStepSequenceEditor::OnTypeClicked);
        (type == 0 ? first : grid).Append(*button);
        typeButtons[size_t(type)] = button;
    }
    YButton::LinkGroup(typeButtons.data(), TypeCount, display.GetSelectedTypeVariable());
}

void YStepSequenceEditor::AddKnobsAndRandomizers()
{
    YLayout::Create<YGridLayout>(*this, generator ? 4 : 2);
    countKnob = AddKnob(*this, Text("Number of steps"), YString("Count"), &countValue, false);
    countKnob->OnChange.Subscribe(this, &YStepSequenceEditor::OnStepsChanged);
    if (!generator)
        return;
    // The generator's number goes into the value object first, and what that object then holds is
    // written back, so the two agree before the knob is made.
    quantization.SetValue(generator->StepQuantization);
    TakeQuantization();
    quantizationKnob = AddKnob(*this, Text("Quantization"), YString("Quantization"), &quantization, false);
    quantizationKnob->OnChange.Subscribe(this, &YStepSequenceEditor::OnQuantizationChanged);
    YLayout::Create<YBorderLayout>(*this, 0, 8, 0, 0);
    YLayout& row = YLayout::Create<YSideLayout>(*this, int32_t(YSideLayout::Top));
    struct Randomizer
    {
        const char* identifier;
        const char* caption;
        const char* help;
        void (YStepSequenceEditor::*handler)(YControlPointArgs&);
    };
    const Randomizer randomizers[] = {
        {"RandomValues", "Random values",
         "<name><img icon=randomize> Random values</name> button generates random sequence of values, but keeps "
         "the shape of each step.",
         &YStepSequenceEditor::OnRandomValues},
        {"RandomShapes", "Random shapes",
         "<name><img icon=randomize> Random shapes</name> button generates random sequence of shapes, but keeps "
         "the values of each step.",
         &YStepSequenceEditor::OnRandomShapes}};
    for (const Randomizer& randomizer : randomizers)
    {
        auto* button = new YButton(this, YString(randomizer.identifier), Text(randomizer.caption));
        button->SetHelp(YString(randomizer.help));
        button->OnClick.Subscribe(this, randomizer.handler);
        row.Append(*button);
    }
}

// Out-of-range types get the nearest valid icon, so -1 gives the icon of type 0. An icon is drawn
// once and never replaced, which keeps the pointer given to the type button valid while the editor
// lives.
const YBitmap& YStepSequenceEditor::GetTypeIcon(int32_t type)
{
    type = std::clamp(type, 0, TypeCount - 1);
    std::unique_ptr<YBitmap>& icon = icons[size_t(type)];
    if (icon)
        return *icon;
    icon = std::make_unique<YBitmap>(IconSize, IconSize);
    YDrawerToYBitmap drawer(icon.get(), this, &GetLook());
    YColor colour = drawer.GetStdColor(1);
    const YColor contrast = YGraphEditor::ContrastColor(colour);
    YColor clear = colour;
    clear.SetAlpha(0);
    YColor* pixels = icon->GetPixels();
    std::fill(pixels, pixels + IconSize * IconSize, clear);
    const float* table = YShapeCatalogue::Get().GetStepShape(type);
    const int32_t last = IconSize - 1;
    // The outline starts and ends at the bottom corners, so a shape that begins high gets a
    // vertical edge there.
    YPointF previous{0.0, double(last)};
    const YLinePaint outline{colour, 1, int32_t(YBlendMode::AlphaBlend)};
    for (int32_t x = 0; x < IconSize; ++x)
    {
        // Takes evenly spaced samples, one per column. A sample of 0 lies on the bottom row and 1
        // on the top row: 0.5 gives 15.5, cut to 15, so the fill covers rows 16 to 31 while the
        // line passes at 15.5.
        const double v = table[(YShapeCatalogue::StepLength / IconSize) * x];
        const int32_t top = std::clamp(last - int32_t(std::trunc(last * v)), 0, last);
        for (int32_t y = top; y <= last; ++y)
            pixels[y * IconSize + x] = contrast;
        const YPointF point{double(x), last - last * v};
        drawer.Line(previous, point, outline);
        previous = point;
    }
    drawer.Line(previous, YPointF{double(last), double(last)}, outline);
    return *icon;
}

// --- Operations ---

void YStepSequenceEditor::UpdateAxes()
{
    const bool fromLowest = generator && generator->StepBaseLowest;
    // The axis ends one past the last step because each step takes one unit of width: 4 steps run
    // from 1 to 5.
    stepScale.SetStepRange(1, *count + 1, 1);
    graph->ScaleX = &stepScale;
    display.SetDefaultValue(0.0);
    graph->RangeY.Min = fromLowest ? 0.0 : -1.0;
    graph->RangeY.Max = 1.0;
    const int32_t q = quantization.GetValue();
    display.SetLevelCount(q);
    if (q <= 1)
    {
        percentScale.SetPercentRange(fromLowest ? 0 : -100, 100, 20);
        graph->ScaleY = &percentScale;
    }
    else
    {
        {
            // The labels are cleared and refilled under the scale's lock, so no other holder of it
            // meets a half-filled list.
            YScopedLock held(levelScale.GetLock());
            levelScale.ClearLabels();
            // q is at least 2 here, so the divisor is never 0. With q = 5 the labels 0 to 4 stand
            // at 0, 0.25, 0.5, 0.75 and 1.
            for (int32_t i = 0; i < q; ++i)
                levelScale.AddLabel(double(i) / (q - 1), YFormat(YString("{0}")).ArgInt(i).GetText(), 0);
        }
        graph->ScaleY = &levelScale;
    }
    graph->Invalidate();
}

void YStepSequenceEditor::ApplyToGenerator()
{
    // Listeners are told after the copy and the rebuild, so they meet the new waveform. Both
    // events are sent for each step in use, as the caller may have changed several.
    if (generator)
    {
        generator->CopyEditedSettings();
        generator->UpdateWaveform();
        YSignalGeneratorEventArgs args;
        args.Generator = generator;
        for (int32_t i = 0; i < *count; ++i)
        {
            args.Index = i;
            generator->StepValueEdited.ExecuteImmediately(args);
            generator->StepShapeEdited.ExecuteImmediately(args);
        }
    }
    ExecuteOnChange();
    graph->Invalidate();
}

void YStepSequenceEditor::RandomizeValues()
{
    const int32_t q = quantization.GetValue();
    for (int32_t i = 0; i < *count; ++i)
    {
        const uint32_t x = YSharedRandom::Draw();
        // The highest draw is treated like 0, which keeps the fraction below 1: 0 and the highest
        // draw both give -1.
        const bool top = x == UINT32_MAX;
        if (q < 2)
        {
            values[i] = top ? -1.0 : double(float(x * 2.0 / MaxDraw - 1.0));
            continue;
        }
        const double u = top ? 0.0 : x / MaxDraw;
        // Rounds to a level index from 0 to q - 1 and spreads the indices over -1 to 1. With q = 5
        // and u = 0.4, 1.6 rounds to 2, and 2 * 2 / 4 - 1 stores 0.
        const double k = std::nearbyint(u * (q - 1));
        values[i] = double(float(2.0 * k * (1.0 / (q - 1))) - 1.0f);
    }
    ApplyToGenerator();
}

void YStepSequenceEditor::RandomizeShapes()
{
    if (!generator)
        return;
    for (int32_t i = 0; i < *count; ++i)
        generator->StepTypes[i] = int32_t(YSharedRandom::Draw() % uint32_t(TypeCount));
    ApplyToGenerator();
}

void YStepSequenceEditor::TakeCount() { *count = ClampCount(countValue.GetValue()); }

void YStepSequenceEditor::TakeQuantization()
{
    if (generator)
        generator->StepQuantization = quantization.GetValue();
}

// --- Handlers ---

void YStepSequenceEditor::OnStepsChanged(YControlEventArgs& /*args*/)
{
    TakeCount();
    UpdateAxes();
    ApplyToGenerator();
}

void YStepSequenceEditor::OnQuantizationChanged(YControlEventArgs& /*args*/)
{
    // Only the axis and the display's level count follow; the stored step values are not rewritten
    // here.
    TakeQuantization();
    UpdateAxes();
}

void YStepSequenceEditor::OnBaseLowest(YControlEventArgs& args)
{
    if (generator && baseLowestButton)
        generator->StepBaseLowest = baseLowestButton->SwitchedState.Get() != 0;
    // The flag also alters the vertical range, so the whole path of a count change is run; storing
    // the same count again changes nothing.
    OnStepsChanged(args);
}

void YStepSequenceEditor::OnCancel(YControlPointArgs& /*args*/)
{
    // Restores all MaxSteps entries and not just those in use, because the count may have been
    // raised and later steps edited since the backup.
    std::copy(backup.Values, backup.Values + MaxSteps, values);
    countValue.SetValue(backup.Count);
    TakeCount();
    if (generator)
        std::copy(backup.Types, backup.Types + MaxSteps, generator->StepTypes);
    UpdateAxes();
    ApplyToGenerator();
}

void YStepSequenceEditor::OnRandomValues(YControlPointArgs& /*args*/) { RandomizeValues(); }

void YStepSequenceEditor::OnRandomShapes(YControlPointArgs& /*args*/) { RandomizeShapes(); }

void YStepSequenceEditor::OnTypeClicked(YControlPointArgs& /*args*/) { Invalidate(); }

void YStepSequenceEditor::OnGeneratorStepsChanged(YSignalGeneratorEventArgs& /*args*/)
{
    // A count changed outside the editor (a generator preset) reaches the knob and axes.
    if (*count != countValue.GetValue())
    {
        countValue.SetValue(ClampCount(*count));
        UpdateAxes();
        countKnob->Actualise();
    }
    Actualise();
}

void YStepSequenceEditor::ForwardValueEdit(YStepValueEventArgs& args)
{
    YSignalGeneratorEventArgs forwarded;
    forwarded.Generator = generator;
    forwarded.Index = args.Index;
    generator->StepValueEdited.ExecuteImmediately(forwarded);
}

// Connected with or without a generator, so a caller that passed plain arrays also learns of drawn
// edits.
void YStepSequenceEditor::NotifyValueEdit(YStepValueEventArgs& /*args*/) { ExecuteOnChange(); }

// --- Presets ---

YStepSequencePreset YStepSequenceEditor::GetSettings() const
{
    YStepSequencePreset settings;
    settings.Count = *count;
    settings.Quantization = quantization.GetValue();
    // Copies the unused steps too, since OnCancel restores the full arrays. Without a generator
    // Types keeps the record's own starting contents.
    std::copy(values, values + MaxSteps, settings.Values);
    if (generator)
        std::copy(generator->StepTypes, generator->StepTypes + MaxSteps, settings.Types);
    return settings;
}

bool YStepSequenceEditor::SaveAsPreset(YDataNode& preset, int32_t index, YControl* parent, bool quiet,
                                       const YString& proposedName)
{
    if (!YPresetable::SaveAsPreset(preset, index, parent, quiet, proposedName))
        return false;
    GetSettings().Write(preset, generator != nullptr);
    return true;
}

bool YStepSequenceEditor::LoadPreset(YDataNode& settings, YControl* /*parent*/)
{
    // Read whole into a copy first: a preset that fails half-way changes nothing.
    YStepSequencePreset loaded = GetSettings();
    loaded.Read(settings, generator != nullptr);
    countValue.SetValue(loaded.Count);
    TakeCount();
    quantization.SetValue(loaded.Quantization);
    TakeQuantization();
    std::copy(loaded.Values, loaded.Values + MaxSteps, values);
    if (generator)
        std::copy(loaded.Types, loaded.Types + MaxSteps, generator->StepTypes);
    ApplyToGenerator();
    UpdateAxes();
    // The number was set in code and not by the knob, so the knob has to be told to show it.
    countKnob->Actualise();
    return true;
}
