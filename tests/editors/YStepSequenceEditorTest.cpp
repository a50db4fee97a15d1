/*
 * Drives the step sequence editor through its own handlers and checks what lands in the data it is
 * bound to. The fixture builds the editor over a signal generator or over a bare count and value
 * array, with an opener window on an in-memory windows module. Tests mostly prepare the bound
 * data, build the editor, change a value and call the matching handler, then read the generator or
 * array back. Tests of random edits seed the shared sequence and predict its draws before the
 * editor takes them. Presets, cancelling, modal use and a fine mouse drag are covered the same
 * way.
 */
#include "editors/YStepSequenceEditor.h"

#include "controls/YButton.h"
#include "controls/YKnob.h"
#include "core/YEventDispatcher.h"
#include "core/YException.h"
#include "core/YHashedString.h"
#include "core/YSharedRandom.h"
#include "data/YDataNode.h"
#include "data/YVariant.h"
#include "editors/YGraphEditor.h"
#include "generators/YShapeCatalogue.h"
#include "generators/YSignalGenerator.h"
#include "gui/YCaptionButton.h"
#include "gui/YControlEvent.h"
#include "gui/YWindowsModule.h"
#include "styles/YCaptionItems.h"
#include "window/YModifierKeys.h"

#include "controls/ListTestStyle.h"
#include "gui/WindowLifeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using Flag = YControl::Flag;

// Walks the tree depth first. The root's own identifier is left out, unnamed children are skipped
// but still searched, and caption items get the prefix "caption " so that they cannot be mistaken
// for a control of the same name.
void CollectIdentifiers(const YControl& control, std::set<std::string>& names)
{
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
    {
        const YControl& child = *control.GetChild(i);
        if (!child.GetIdentifier().IsEmpty())
            names.insert(child.GetIdentifier().ToUtf8());
        CollectIdentifiers(child, names);
    }
    if (const YCaptionItems* items = YCaptionItems::Find(control))
        for (const YCaptionButton* item : items->GetItems())
            names.insert("caption " + item->Identifier.ToUtf8());
}

// Keeps the indices in the order they arrive, so that a test can check the order and the number of
// step events apart from the number of plain changes.
struct ChangeCount : YEventSubscriber
{
    void Changed(YControlEventArgs& /*args*/) { ++changes; }
    void StepEdited(YSignalGeneratorEventArgs& args) { steps.push_back(args.Index); }
    int32_t changes = 0;
    std::vector<int32_t> steps;
};

// A module on the in-memory layer with an opener window; the editors are built over it.
struct StepEditor : WindowLifeTest
{
    void SetUp() override
    {
        module = std::make_unique<YWindowsModule>();
        module->InitializeGUI(nullptr, style, nullptr);
        opener = new YControl(module->GetDesktopControl(), YString("Opener"));
        opener->SetFlag(Flag::AutoSaveState, false);
        opener->CreateWindow(nullptr, YString("Opener"), true, YPoint{100, 100}, 400, 240, false);
        opener->ShowWindow();
        YSignalGenerator::InitCatalogue();
    }
    void TearDown() override
    {
        // The editor goes first because it is bound to the opener and the generator. Events still
        // waiting are run while the module exists, and the module is released last.
        editor.reset();
        GlobalEventDispatcher().ExecutePendingEvents();
        module->CloseYWindows();
        module.reset();
    }
    // The new editor is built before the assignment destroys the previous one, so a reference from
    // an earlier call is dead afterwards.
    YStepSequenceEditor& ForGenerator()
    {
        editor = YStepSequenceEditor::CreateForGenerator(*opener, generator);
        editor->SetFlag(Flag::AutoSaveState, false);
        return *editor;
    }
    // Binds the editor to the addresses of count and values, so edits and corrections show up in
    // these members directly. The null argument leaves it without a generator.
    YStepSequenceEditor& ForEnvelope()
    {
        editor = std::make_unique<YStepSequenceEditor>(opener, YString("EnvelopeStepSequencerEditor"),
                                                       YString("Step sequencer"), &count, values, nullptr, opener);
        editor->SetFlag(Flag::AutoSaveState, false);
        return *editor;
    }
    // The shared sequence's next n draws without taking them.
    static std::vector<uint32_t> NextDraws(int32_t n)
    {
        std::vector<uint32_t> draws;
        // Only this local copy of the state is advanced. The shared sequence stays where it is,
        // and the editor's next draws are the numbers returned here.
        uint64_t state = YSharedRandom::GetState();
        for (int32_t i = 0; i < n; ++i)
        {
            state = YSharedRandom::Step(state);
            draws.push_back(YSharedRandom::Output(state));
        }
        return draws;
    }

    ListTestStyle* style = new ListTestStyle(); // the module's
    std::unique_ptr<YWindowsModule> module;
    YControl* opener = nullptr;
    YSignalGenerator generator;
    int32_t count = 8;
    // Sized for the largest count, because raising the count uses more of this array and never a
    // new one.
    double values[YStepSequenceEditor::MaxSteps] = {};
    // Declared after the data it points at, so that it would be destroyed before them even without
    // TearDown.
    std::unique_ptr<YStepSequenceEditor> editor;
};
} // namespace

TEST_F(StepEditor, TheStepCountIsHeldToTwoToThirtyTwo)
{
    for (const auto& [given, held] : {std::pair{40, 32}, std::pair{1, 2}, std::pair{-5, 2}, std::pair{8, 8}})
    {
        // The limit is applied while the editor is built, so the count is set first. The held
        // number is written back into the caller's variable: 40 becomes 32 and -5 becomes 2.
        count = given;
        ForEnvelope();
        EXPECT_EQ(count, held) << given;
        EXPECT_EQ(editor->GetCountValue().GetValue(), held) << given;
        EXPECT_EQ(editor->GetDisplay().GetCount(), held) << given;
    }
}

TEST_F(StepEditor, TheEnvelopesStepSequencerShowsOnlyGraphCountPresetsAndOkCancel)
{
    ForEnvelope();
    std::set<std::string> names;
    CollectIdentifiers(*editor, names);
    EXPECT_TRUE(names.count("graph"));
    EXPECT_TRUE(names.count("Count"));
    for (const char* absent : {"Quantization", "RandomValues", "RandomShapes", "Types", "Type0",
                               "caption StepBaseLowest"})
        EXPECT_FALSE(names.count(absent)) << absent;
    // Without a generator there is no quantization knob, so callers have to expect null here.
    EXPECT_EQ(editor->GetQuantizationKnob(), nullptr);
    EXPECT_EQ(editor->GetIdentifier().ToUtf8(), "EnvelopeStepSequencerEditor");
    EXPECT_EQ(editor->GetGenerator(), nullptr);
    EXPECT_EQ(editor->GetOwner(), opener);
    EXPECT_EQ(editor->GetPresets().GetPresetType().ToUtf8(), "YStepSequence");

    ForGenerator();
    // Emptied because "graph" and "Count" from the envelope's editor would otherwise satisfy the
    // checks below even if this editor lacked them.
    names.clear();
    CollectIdentifiers(*editor, names);
    // Type0 and Type36 are the ends of the 37 shape types, numbered 0 to 36.
    for (const char* present : {"graph", "Count", "Quantization", "RandomValues", "RandomShapes", "Types", "Type0",
                                "Type36", "caption StepBaseLowest"})
        EXPECT_TRUE(names.count(present)) << present;
    EXPECT_EQ(editor->GetIdentifier().ToUtf8(), "SignalGenerator_StepSequencer");
    EXPECT_EQ(editor->GetCaption().ToUtf8(), "Step sequencer");
    EXPECT_FALSE(editor->GetHelpText().IsEmpty());
}

TEST_F(StepEditor, TheAxesFollowTheCountTheQuantizationAndTheBase)
{
    generator.StepBaseLowest = false;
    generator.StepItemCount = 4;
    YStepSequenceEditor& e = ForGenerator();
    YGraphScale& steps = e.GetStepScale();
    ASSERT_EQ(e.GetGraph().ScaleX, &steps);
    // A count of n gives n + 1 labels. With four steps, label i sits at i / 4 and reads i + 1,
    // while the fifth only closes the last step at 1.0 and has no text.
    ASSERT_EQ(steps.GetLabelCount(), 5);
    EXPECT_EQ(steps.GetLabel(0).Text.ToUtf8(), "1");
    EXPECT_DOUBLE_EQ(steps.GetLabel(1).Position, 0.25);
    EXPECT_EQ(steps.GetLabel(3).Text.ToUtf8(), "4");
    EXPECT_EQ(steps.GetLabel(4).Text.ToUtf8(), "");
    EXPECT_DOUBLE_EQ(steps.GetLabel(4).Position, 1.0);

    EXPECT_EQ(e.GetQuantizationValue().FormatValue().ToUtf8(), "Off");
    EXPECT_EQ(e.GetGraph().ScaleY, &e.GetPercentScale());
    EXPECT_EQ(e.GetPercentScale().GetLabel(0).Text.ToUtf8(), "-100%");
    EXPECT_EQ(e.GetGraph().RangeY.Min, -1.0);

    // The flag is written straight into the generator, so the axes are brought up to date by hand.
    // The lower end then moves from -1 to 0 and the first label from -100% to 0%.
    generator.StepBaseLowest = true;
    e.UpdateAxes();
    EXPECT_EQ(e.GetPercentScale().GetLabel(0).Text.ToUtf8(), "0%");
    EXPECT_EQ(e.GetGraph().RangeY.Min, 0.0);

    // Two or more levels replace the percent scale by one label per level, numbered from 0 and
    // spread over the whole axis, so the second of two labels stands at 1.0.
    e.GetQuantizationValue().SetValue(2);
    YControlEventArgs args;
    e.OnQuantizationChanged(args);
    EXPECT_EQ(generator.StepQuantization, 2);
    EXPECT_EQ(e.GetDisplay().GetLevelCount(), 2);
    ASSERT_EQ(e.GetGraph().ScaleY, &e.GetLevelScale());
    ASSERT_EQ(e.GetLevelScale().GetLabelCount(), 2);
    EXPECT_EQ(e.GetLevelScale().GetLabel(0).Text.ToUtf8(), "0");
    EXPECT_EQ(e.GetLevelScale().GetLabel(1).Text.ToUtf8(), "1");
    EXPECT_DOUBLE_EQ(e.GetLevelScale().GetLabel(1).Position, 1.0);
    EXPECT_EQ(e.GetQuantizationValue().FormatValue().ToUtf8(), "2");
}

TEST_F(StepEditor, RandomValuesSnapToTheQuantizationLevelsFromTheSharedSequence)
{
    struct Case
    {
        int32_t quantization;
        std::set<double> allowed; // empty: any level
    };
    // Five levels over -1..1 lie 0.5 apart, two levels leave only the ends, and one level means no
    // snapping.
    const Case cases[] = {{5, {-1.0, -0.5, 0.0, 0.5, 1.0}}, {2, {-1.0, 1.0}}, {1, {}}};
    for (const Case& c : cases)
    {
        // With all 32 steps in use, each predicted draw belongs to exactly one step.
        generator.StepItemCount = 32;
        generator.StepQuantization = c.quantization;
        YStepSequenceEditor& e = ForGenerator();
        // Seeded after the editor is built, so the prediction holds whatever the construction may
        // draw.
        YSharedRandom::Seed(0x1234567u + uint64_t(c.quantization));
        const std::vector<uint32_t> draws = NextDraws(32);
        e.RandomizeValues();
        for (int32_t i = 0; i < 32; ++i)
        {
            const double value = generator.Edited.StepValues[i];
            // Dividing by the largest 32-bit number lets u reach both 0 and 1, so both ends of the
            // range can be drawn.
            const double u = draws[size_t(i)] / 4294967295.0;
            if (c.allowed.empty())
                EXPECT_EQ(value, double(float(2.0 * u - 1.0))) << i;
            else
            {
                EXPECT_TRUE(c.allowed.count(value)) << c.quantization << " " << value;
                // With five levels, u = 0.6 gives 0.6 x 4 = 2.4, rounded to level 2, which is -1 +
                // 2 x 2 / 4 = 0.
                EXPECT_EQ(value, -1.0 + 2.0 * std::nearbyint(u * (c.quantization - 1)) / (c.quantization - 1));
            }
        }
        EXPECT_EQ(generator.Working.StepValues[5], generator.Edited.StepValues[5]) << "the generator took them";
    }
}

TEST_F(StepEditor, RandomShapesChangeOnlyTheStepsInUse)
{
    generator.StepItemCount = 8;
    // A known type in every step makes a write beyond the count visible.
    std::fill(std::begin(generator.StepTypes), std::end(generator.StepTypes), 3);
    YStepSequenceEditor& e = ForGenerator();
    ChangeCount watch;
    e.OnChange.Subscribe(&watch, &ChangeCount::Changed);
    generator.StepShapeEdited.Subscribe(&watch, &ChangeCount::StepEdited);
    YSharedRandom::Seed(99);
    const std::vector<uint32_t> draws = NextDraws(8);
    e.RandomizeShapes();
    // The remainder by 37 keeps the type within 0 to 36; a draw of 100 gives type 26.
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(generator.StepTypes[i], int32_t(draws[size_t(i)] % 37)) << i;
    for (int32_t i = 8; i < 32; ++i)
        EXPECT_EQ(generator.StepTypes[i], 3) << i;
    // The whole action is reported as one change, while each step in use sends its own shape event
    // in ascending order.
    EXPECT_EQ(watch.changes, 1);
    EXPECT_EQ(watch.steps, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    // This replaces the generator's editor, so e must not be used from here on.
    ForEnvelope();
    const uint64_t state = YSharedRandom::GetState();
    editor->RandomizeShapes();
    EXPECT_EQ(YSharedRandom::GetState(), state) << "no generator: nothing drawn";
}

TEST_F(StepEditor, CancelRestoresCountValuesAndTypesButNotQuantizationOrBase)
{
    generator.StepItemCount = 6;
    generator.Edited.StepValues[2] = 0.25;
    generator.StepTypes[2] = 4;
    generator.StepBaseLowest = false;
    YStepSequenceEditor& e = ForGenerator();
    e.GetCountValue().SetValue(12);
    YControlEventArgs args;
    // Raising the count to 12 first means that the random edits below reach steps beyond the
    // original six as well as step 2.
    e.OnStepsChanged(args);
    EXPECT_EQ(generator.StepItemCount, 12);
    e.RandomizeValues();
    e.RandomizeShapes();
    e.GetQuantizationValue().SetValue(7);
    e.OnQuantizationChanged(args);
    generator.StepBaseLowest = true;

    YControlPointArgs cancel;
    // Count, values and types go back to what they were when the editor was built, in the count
    // knob as well as in the generator.
    e.OnCancel(cancel);
    EXPECT_EQ(generator.StepItemCount, 6);
    EXPECT_EQ(e.GetCountValue().GetValue(), 6);
    EXPECT_EQ(generator.Edited.StepValues[2], 0.25);
    // The working copy has to follow the edited one, or the generator would go on with the random
    // value.
    EXPECT_EQ(generator.Working.StepValues[2], 0.25);
    EXPECT_EQ(generator.StepTypes[2], 4);
    // Quantization and base are outside what cancelling restores, so both keep their latest
    // setting.
    EXPECT_EQ(generator.StepQuantization, 7);
    EXPECT_TRUE(generator.StepBaseLowest);
}

TEST_F(StepEditor, LoweringTheCountKeepsTheStepsBeyondIt)
{
    generator.StepItemCount = 8;
    generator.Edited.StepValues[7] = 0.5;
    generator.StepTypes[7] = 9;
    YStepSequenceEditor& e = ForGenerator();
    YControlEventArgs args;
    // Lowering the count only puts steps 3 to 7 out of use. Their values and types stay in the
    // arrays, so raising it again brings them back.
    e.GetCountValue().SetValue(3);
    e.OnStepsChanged(args);
    EXPECT_EQ(generator.StepItemCount, 3);
    e.GetCountValue().SetValue(8);
    e.OnStepsChanged(args);
    EXPECT_EQ(generator.Edited.StepValues[7], 0.5);
    EXPECT_EQ(generator.StepTypes[7], 9);
}

TEST_F(StepEditor, APresetHoldsCountAllItemsAndOnlyTheTypesThatAreSet)
{
    generator.StepItemCount = 8;
    generator.StepQuantization = 1;
    YStepSequenceEditor& e = ForGenerator();
    YDataNode preset;
    ASSERT_TRUE(e.SaveAsPreset(preset, 0, nullptr, true, YString()));
    EXPECT_EQ(preset.GetAttributeText(YHashedString("Count"), YString()).ToUtf8(), "8");
    // A quantization of 1 is left out, which loses nothing because loading takes a missing one as
    // 1.
    EXPECT_FALSE(preset.HasAttribute(YHashedString("Quantization")));
    // All 32 items are written although only eight steps are in use, so the values beyond the
    // count survive in the preset.
    for (int32_t i = 0; i < 32; ++i)
        EXPECT_TRUE(preset.HasAttribute(YHashedString(YString::FromUtf8(("Item" + std::to_string(i)).c_str()))))
            << i;
    // Type 0 is not written, so a preset without shapes has no type entries.
    EXPECT_FALSE(preset.HasAttribute(YHashedString("Types0")));

    generator.StepTypes[3] = 12;
    generator.StepTypes[9] = 12; // beyond the count: not written
    // Only the value is set here, without calling OnQuantizationChanged, and the preset still
    // holds 4.
    e.GetQuantizationValue().SetValue(4);
    YDataNode second;
    ASSERT_TRUE(e.SaveAsPreset(second, 0, nullptr, true, YString()));
    EXPECT_EQ(second.GetAttributeText(YHashedString("Types3"), YString()).ToUtf8(), "12");
    EXPECT_FALSE(second.HasAttribute(YHashedString("Types9")));
    EXPECT_EQ(second.GetAttributeText(YHashedString("Quantization"), YString()).ToUtf8(), "4");
}

TEST_F(StepEditor, LoadingAPresetHoldsItsNumbersToTheirRanges)
{
    generator.StepItemCount = 8;
    YStepSequenceEditor& e = ForGenerator();
    ChangeCount watch;
    e.OnChange.Subscribe(&watch, &ChangeCount::Changed);
    YDataNode preset;
    // Out-of-range numbers are moved to the nearest limit and do not make the load fail: 99 steps
    // become 32, quantization 500 becomes 100, type 77 becomes 36 and type -3 becomes 0.
    preset.SetAttribute(YHashedString("Count"), YVariant(YString("99")));
    preset.SetAttribute(YHashedString("Quantization"), YVariant(YString("500")));
    // A decimal comma is read like a point, so this is 0.5.
    preset.SetAttribute(YHashedString("Item1"), YVariant(YString("0,5")));
    preset.SetAttribute(YHashedString("Types1"), YVariant(YString("77")));
    preset.SetAttribute(YHashedString("Types2"), YVariant(YString("-3")));
    // An item may also be a sub-node that carries its number in "value", as an alternative to the
    // plain attribute above.
    preset.AddSubItem(YString("Item2"))->SetAttribute(YHashedString("value"), YVariant(YString("-0.25")));
    ASSERT_TRUE(e.LoadPreset(preset, nullptr));
    EXPECT_EQ(generator.StepItemCount, 32);
    EXPECT_EQ(generator.StepQuantization, 100);
    EXPECT_EQ(generator.Edited.StepValues[1], 0.5);
    EXPECT_EQ(generator.Edited.StepValues[2], -0.25);
    EXPECT_EQ(generator.Edited.StepValues[0], 0.0) << "a missing item is 0";
    EXPECT_EQ(generator.StepTypes[1], 36);
    EXPECT_EQ(generator.StepTypes[2], 0);
    // The 32 steps plus the closing label show that loading has rebuilt the axis too.
    EXPECT_EQ(e.GetStepScale().GetLabelCount(), 33);
    // Loading counts as one change, however many entries the preset has.
    EXPECT_EQ(watch.changes, 1);

    // An empty preset loads successfully. The count keeps its 32 from before, but the quantization
    // falls back from 100 to 1.
    YDataNode quantizationMissing;
    ASSERT_TRUE(e.LoadPreset(quantizationMissing, nullptr));
    EXPECT_EQ(generator.StepItemCount, 32) << "no count: unchanged";
    EXPECT_EQ(generator.StepQuantization, 1);
}

TEST_F(StepEditor, APresetThatFailsHalfWayChangesNothing)
{
    generator.StepItemCount = 8;
    generator.Edited.StepValues[0] = 0.75;
    YStepSequenceEditor& e = ForGenerator();
    YDataNode broken;
    // The count and the first item are readable and only Item5 is not. Neither 4 nor 0.1 may
    // remain in the generator once the exception is out.
    broken.SetAttribute(YHashedString("Count"), YVariant(YString("4")));
    broken.SetAttribute(YHashedString("Item0"), YVariant(YString("0.1")));
    broken.AddSubItem(YString("Item5")); // without "value"
    EXPECT_THROW(e.LoadPreset(broken, nullptr), YException);
    EXPECT_EQ(generator.StepItemCount, 8);
    EXPECT_EQ(generator.Edited.StepValues[0], 0.75);
}

TEST_F(StepEditor, DrawingWithASelectedTypeButtonGivesTheStepThatType)
{
    generator.StepItemCount = 4;
    YStepSequenceEditor& e = ForGenerator();
    ChangeCount watch;
    e.OnChange.Subscribe(&watch, &ChangeCount::Changed);
    generator.StepValueEdited.Subscribe(&watch, &ChangeCount::StepEdited);
    YButton* five = e.GetTypeButton(5);
    ASSERT_NE(five, nullptr);
    // -1 means that no type is selected, and drawing then leaves the types alone.
    EXPECT_EQ(e.GetDisplay().GetSelectedType(), -1);
    EXPECT_FALSE(five->IsOn());
    five->SetSwitched(true);
    EXPECT_EQ(e.GetDisplay().GetSelectedType(), 5);
    EXPECT_TRUE(five->IsOn());
    EXPECT_FALSE(e.GetTypeButton(6)->IsOn());

    YGraphEditor& graph = e.GetGraph();
    // A fixed size without decorations gives WriteBar a known plot. The layout is updated last
    // because it depends on both.
    graph.SetSize(101, 101);
    graph.HideDecorations();
    graph.UpdatePlotLayout();
    e.GetDisplay().WriteBar(graph, 1, 0.5);
    EXPECT_EQ(generator.StepTypes[1], 5);
    EXPECT_EQ(generator.Edited.StepValues[1], 0.5);
    // Type and value are written together but reported as a single change.
    EXPECT_EQ(watch.changes, 1);
    EXPECT_EQ(watch.steps, (std::vector<int32_t>{1})) << "forwarded to the generator's step-value event";
    five->SetSwitched(false);
    EXPECT_EQ(e.GetDisplay().GetSelectedType(), -1);
}

TEST_F(StepEditor, TypeIconsAreTheShapeTablesFilledInTheContrastColour)
{
    YStepSequenceEditor& e = ForGenerator();
    const YBitmap& flat = e.GetTypeIcon(0);
    ASSERT_EQ(flat.GetWidth(), 32);
    ASSERT_EQ(flat.GetHeight(), 32);
    // The same address on a second call shows that the icon is built once and then reused.
    EXPECT_EQ(&e.GetTypeIcon(0), &flat) << "kept";
    // Index 99 ends at the last type, 36, so both calls return the same bitmap.
    EXPECT_EQ(&e.GetTypeIcon(99), &e.GetTypeIcon(36)) << "held to the table count";
    const YBitmap& rising = e.GetTypeIcon(1);
    const float* table = YShapeCatalogue::Get().GetStepShape(1);
    for (int32_t x : {4, 16, 28})
    {
        // The icon takes every 32nd table entry as one column. A table value of 0.5 fills 15 rows
        // above the bottom one, as trunc(15.5) = 15, so the top is row 16.
        const int32_t top = 31 - int32_t(std::trunc(31 * table[32 * x]));
        EXPECT_EQ(rising.GetPixel(x, 0).GetAlpha(), 0) << x;
        // Two rows below the computed top avoids relying on how the edge itself is drawn, and the
        // limit of 31 keeps the row inside the bitmap.
        EXPECT_GT(rising.GetPixel(x, std::min(31, top + 2)).GetAlpha(), 0) << x;
        // Equal alpha in the last two rows shows that the fill reaches the bottom edge.
        EXPECT_EQ(rising.GetPixel(x, 31).GetAlpha(), rising.GetPixel(x, 30).GetAlpha()) << x;
    }
    EXPECT_GT(flat.GetPixel(16, 16).GetAlpha(), 0) << "type 0 is the full height";
}

TEST_F(StepEditor, TheEnvelopesStepSequencerRunsModallyAndCancelRestores)
{
    // These locals hide the fixture's members of the same names, so the modal editor has data of
    // its own.
    int32_t count = 4;
    double values[YStepSequenceEditor::MaxSteps] = {0.5, -0.5, 0.25, 0.0};
    YStepSequenceEditor modal(opener, YString("EnvelopeStepSequencerEditor"), YString("Step sequencer"), &count,
                              values, nullptr, opener);
    modal.SetFlag(Flag::AutoSaveState, false);
    YButton* cancel = nullptr;
    // Set before ExecuteModal, which does not return until a button closes the window. Capturing
    // by reference is fine because the locals outlive that call.
    whenIdle = [&] {
        YControl* shown = opener->FindModalWindow();
        ASSERT_EQ(shown, &modal);
        // Both writes go past the editor into the bound data, so cancelling can only undo them
        // from a copy taken earlier.
        values[0] = 1.0;
        count = 9;
        // A std::function is used because the lambda has to call itself for the nested children.
        std::function<void(YControl&)> find = [&](YControl& control) {
            for (int32_t i = 0; i < control.GetChildCount(); ++i)
            {
                if (auto* button = dynamic_cast<YButton*>(control.GetChild(i)))
                    if (button->GetModalValue() == 2)
                        cancel = button;
                find(*control.GetChild(i));
            }
        };
        find(modal);
        ASSERT_NE(cancel, nullptr);
        cancel->Click(0, 0);
    };
    EXPECT_EQ(modal.ExecuteModal(), 2);
    EXPECT_EQ(values[0], 0.5);
    EXPECT_EQ(count, 4);
}

TEST_F(StepEditor, ACountChangedOutsideReachesTheKnobAndTheAxes)
{
    generator.StepItemCount = 8;
    YStepSequenceEditor& e = ForGenerator();
    generator.StepItemCount = 16; // a generator preset loaded meanwhile
    generator.MarkChanged(false);
    // The editor picks up the generator's change through the dispatcher, so the waiting events
    // have to run before the knob and the axis are read.
    GlobalEventDispatcher().ExecutePendingEvents();
    EXPECT_EQ(e.GetCountValue().GetValue(), 16);
    EXPECT_EQ(e.GetStepScale().GetLabelCount(), 17);
    // Updating the knob must not write an old count back into the generator.
    EXPECT_EQ(generator.StepItemCount, 16);
}

// In a shown window the fine drag puts the pointer back where the drag started, so that
// a drag of any length measures from that point.
TEST_F(StepEditor, ACtrlDragHoldsThePointerInPlace)
{
    generator.StepItemCount = 4;
    generator.Edited.StepValues[0] = 0.0;
    YStepSequenceEditor& e = ForGenerator();
    // The pointer can only be put back in a shown window, and the layout has to be done before the
    // plot rectangle is read.
    e.ShowWindow();
    e.RelayoutWindow();
    YGraphEditor& graph = e.GetGraph();
    const YRect plot = graph.GetPlotRect();
    // Makes room for the moves below: from half the height, 50 pixels up still lie inside the
    // plot.
    ASSERT_GT(plot.GetWidth(), 100);
    ASSERT_GT(plot.GetHeight(), 100);
    // An eighth of the width is the middle of the first of four bars.
    const YPoint start{plot.left + plot.GetWidth() / 8, plot.top + plot.GetHeight() / 2};
    const auto send = [&](int32_t type, YPoint at) {
        YControlEvent event;
        event.Type = type;
        // Plot positions are relative to the graph, while events carry window positions, so the
        // graph's origin is added.
        event.X = graph.GetWindowX() + at.x;
        event.Y = graph.GetWindowY() + at.y;
        event.Modifiers = YModifierKeys::Ctrl | YModifierKeys::LeftButton;
        return graph.ProcessEvent(event);
    };
    EXPECT_EQ(send(YControlEventType::LeftButtonDown, start), 1);
    EXPECT_EQ(send(YControlEventType::MouseMove, YPoint{start.x + 40, start.y - 50}), 1);
    // Each pixel is worth a thousandth of the range, which spans 2.0: 50 pixels up add 50 x 0.001
    // x 2 = 0.1. The 40 pixels sideways have no effect.
    EXPECT_EQ(generator.Edited.StepValues[0], double(float(50 * 0.001 * 2.0)));
    EXPECT_EQ(graph.GetCursorPos().x, start.x) << "the pointer went back";
    EXPECT_EQ(graph.GetCursorPos().y, start.y);
    // The pointer is back at the start, so the same 50 pixels count afresh and the value goes from
    // 0.1 to 0.2.
    EXPECT_EQ(send(YControlEventType::MouseMove, YPoint{start.x, start.y - 50}), 1);
    EXPECT_EQ(generator.Edited.StepValues[0], double(float(float(0.1) + 50 * 0.001 * 2.0)))
        << "measured from the start again";
    EXPECT_EQ(generator.Edited.StepValues[1], YSignalGenerator::ShapeSettings::DefaultStepValue(1))
        << "the locked bar only";
    send(YControlEventType::LeftButtonUp, start);
}
