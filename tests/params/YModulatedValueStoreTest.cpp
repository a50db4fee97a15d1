/*
 * Checks how the modulation settings of a parameter are written to a data tree and read back. The
 * fixture holds two parameters over the same sources: a test changes one, stores it into the
 * shared tree, loads the other from that tree and compares the two. Tests of loading alone build
 * the tree by hand, which lets them feed in odd names, counts and amounts. Settings live in a
 * sub-item "MOD#Cutoff", with one sub-item per row ("R0", "R1") whose keys carry the slot number,
 * as in "src0" or "op1". What stands at its default is left out on saving, so a load has to put
 * absent settings back to their defaults.
 */
#include "data/YStoreContext.h"
#include "params/YModulatedValue.h"
#include "params/YParameterSetup.h"

#include "ModulationTestSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
YStoreContext Saving(YDataNode& node)
{
    return YStoreContext{YStoreContext::Saving | YStoreContext::Option, &node};
}
// Without the Saving flag the same Store call reads from the node. The Option flag goes with the
// compact key "#Cutoff"; without it the value is looked up as "parameterCutoff".
YStoreContext Loading(YDataNode& node, bool compact = true)
{
    return YStoreContext{uint8_t(compact ? YStoreContext::Option : 0), &node};
}

// "key=value" for every attribute of the node, in order.
std::vector<std::string> Attributes(const YDataNode& node)
{
    std::vector<std::string> list;
    for (const YDataNode::Attribute* a = node.GetAttributes().GetFirst(); a; a = a->Next)
        list.push_back(a->Key.GetText().ToUtf8() + "=" + a->Value.ToText().ToUtf8());
    return list;
}

// The order matters: ApplyValue takes no argument, so it can only act on the value set just before
// it.
void SetValue(YNumericParameter& parameter, double x)
{
    parameter.GetValue().SetValue(x);
    parameter.ApplyValue();
}

// A modulated cutoff parameter over the sources, as an effect module makes it.
struct Modulated
{
    explicit Modulated(YModulationSources* sources)
    {
        // The name has to be set first, because the settings build their parameter names from it.
        // The null owner means that no plugin lists or stores this parameter, so the tests call
        // Store themselves.
        SetupNumericParameter(Cutoff, nullptr, "Cutoff", "", "");
        Cutoff.CreateModulation(sources);
    }

    // GetModulation is null until CreateModulation has run; the constructor sees to that, so the
    // dereference holds for the whole life of the struct.
    YModulatedValue& Settings() { return *Cutoff.GetModulation(); }
    YModulationSlot& Slot(int32_t row, int32_t slot) { return Settings().GetSlot(row, slot); }

    // 0.5 is the default as well as the start value, so an untouched cutoff writes no attribute
    // unless saving is forced.
    YDoubleParameter<> Cutoff{0.5, 0, 1};
};

struct ModulationStore : ::testing::Test
{
    // The indices used throughout are LFO 1 = 0, Env 1 = 1, Velocity = 2 and LFO 2 = 3. Both
    // parameters below take this object's address, so it must be declared before them and thereby
    // outlive them.
    ModulationTestSources sources{{{"LFO 1"}, {"Env 1"}, {"Velocity"}, {"LFO 2"}}};
    Modulated saved{&sources};
    Modulated loaded{&sources};
    YDataNode tree;

    // Saving does not clear the tree first; a test that reuses it calls Clear itself.
    void Save()
    {
        YStoreContext context = Saving(tree);
        saved.Cutoff.Store(context, false);
    }
    void Load(bool compact = true)
    {
        YStoreContext context = Loading(tree, compact);
        loaded.Cutoff.Store(context, false);
    }
    // Gives null when no settings were written, so tests assert on it before they look inside.
    YDataNode* Settings() { return tree.FindSubItem(YString::Literal("MOD#Cutoff")); }
};
}

TEST_F(ModulationStore, DefaultsWriteNothing)
{
    SetValue(saved.Cutoff, 0.5);
    Save();
    EXPECT_EQ(tree.GetAttributeCount(), 0);
    EXPECT_EQ(tree.GetSubItemCount(), 0);
    // Loading from that tree puts every setting back to its default and adds nothing.
    loaded.Settings().SetEnabled(false);
    // From here each setting is moved off its default, so that the checks after the load cannot
    // pass on values that were simply never touched.
    loaded.Settings().SetCircular(true);
    loaded.Settings().SetDomain(YModulatedValue::LinearFrequency);
    loaded.Settings().SetCount(2);
    loaded.Settings().SetRowCount(0, 3);
    loaded.Settings().SetRowCount(1, 1);
    loaded.Slot(0, 2).SetSource(2);
    loaded.Slot(0, 2).SetOp(YModulationSlot::Min);
    loaded.Slot(0, 2).SetInverted(true);
    loaded.Slot(0, 2).SetAmount(0.25);
    loaded.Settings().SetTransformationEnabled(true);
    SetValue(loaded.Settings().GetParameters().GetDepth(), 0.5);
    SetValue(loaded.Settings().GetParameters().GetAnalogDrift(), 0.5);
    // The tree has no "MOD#Cutoff" item at all, so the reset must happen even when there is no
    // settings node to read.
    Load();
    EXPECT_EQ(tree.GetAttributeCount(), 0);
    EXPECT_EQ(tree.GetSubItemCount(), 0);
    YModulatedValue& s = loaded.Settings();
    EXPECT_TRUE(s.IsEnabled());
    EXPECT_FALSE(s.IsCircular());
    EXPECT_EQ(s.GetDomain(), 0);
    EXPECT_EQ(s.GetCount(), 0);
    EXPECT_FALSE(s.IsTransformationEnabled());
    EXPECT_EQ(s.GetParameters().GetDepth().GetProcessing(), 0.0);
    EXPECT_EQ(s.GetParameters().GetAnalogDrift().GetValue().GetValue(), 0.0);
    for (int32_t row = 0; row < 4; ++row)
    {
        EXPECT_EQ(s.GetRowCount(row), 0);
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            EXPECT_EQ(loaded.Slot(row, slot).GetSource(), -1);
            EXPECT_EQ(loaded.Slot(row, slot).GetOp(), 0);
            EXPECT_FALSE(loaded.Slot(row, slot).IsInverted());
            // The stored value and the processing value are held separately, so the reset has to
            // reach both.
            EXPECT_EQ(loaded.Slot(row, slot).GetAmount().GetValue().GetValue(), 1.0);
            EXPECT_EQ(loaded.Slot(row, slot).GetAmount().GetProcessing(), 1.0);
        }
    }
}

TEST_F(ModulationStore, SavedRowLayout)
{
    YModulatedValue& s = saved.Settings();
    s.SetCount(1);
    s.SetRowCount(0, 2);
    saved.Slot(0, 0).SetSource(0);
    saved.Slot(0, 0).SetAmount(0.5);
    saved.Slot(0, 1).SetSource(1);
    saved.Slot(0, 1).SetOp(YModulationSlot::Max);
    Save();
    // The value sits at its default: only the settings are written.
    EXPECT_EQ(tree.GetAttributeCount(), 0);
    ASSERT_NE(Settings(), nullptr);
    // Enabled, domain, depth and drift are at their defaults and leave no attribute; only the row
    // count is written here.
    EXPECT_EQ(Attributes(*Settings()), (std::vector<std::string>{"Count=1"}));
    YDataNode* row = Settings()->FindSubItem(YString::Literal("R0"));
    ASSERT_NE(row, nullptr);
    // Slot 0 keeps op Mul, so there is no "op0"; slot 1 keeps amount 1, so there is no "x1".
    // Sources and ops are written by name, which keeps a tree readable when the indices of the
    // sources differ.
    EXPECT_EQ(Attributes(*row), (std::vector<std::string>{"Count=2", "src0=LFO 1", "x0=0.5", "src1=Env 1", "op1=Max"}));
    EXPECT_EQ(row->GetSubItemCount(), 0);
}

TEST_F(ModulationStore, RoundTrip)
{
    YModulatedValue& s = saved.Settings();
    SetValue(saved.Cutoff, 0.75);
    s.SetEnabled(false);
    s.SetCircular(true);
    s.SetDomain(YModulatedValue::LinearFrequency);
    SetValue(s.GetParameters().GetDepth(), -0.3);
    SetValue(s.GetParameters().GetAnalogDrift(), 0.2);
    s.SetCount(3);
    s.SetRowCount(0, 4);
    s.SetRowCount(1, 1);
    s.SetRowCount(2, 2);
    s.GetParameters().SetUpAndDown(1, true);
    for (int32_t slot = 0; slot < 4; ++slot)
    {
        // Slots 0 to 3 get sources 3, 2, 1, 0, ops 1 to 4, inversion on slots 1 and 3, and amounts
        // 0, 0.125, 0.25 and 0.375. No two slots agree, so a mix-up between slots would show.
        saved.Slot(0, slot).SetSource(3 - slot);
        saved.Slot(0, slot).SetOp(slot + 1);
        saved.Slot(0, slot).SetInverted(slot % 2 == 1);
        saved.Slot(0, slot).SetAmount(0.125 * slot);
    }
    saved.Slot(1, 0).SetSource(2);
    // A negative amount is possible only in the first slot of a row; the other slots range from 0
    // to 1.
    saved.Slot(1, 0).SetAmount(-0.75);
    // Both slots of this row use the same source, which is allowed and must survive as two
    // entries.
    saved.Slot(2, 0).SetSource(1);
    saved.Slot(2, 1).SetSource(1);
    s.SetTransformationEnabled(true);
    Save();
    Load();
    YModulatedValue& l = loaded.Settings();
    EXPECT_DOUBLE_EQ(loaded.Cutoff.GetProcessing(), 0.75);
    EXPECT_FALSE(l.IsEnabled());
    EXPECT_TRUE(l.IsCircular());
    EXPECT_EQ(l.GetDomain(), YModulatedValue::LinearFrequency);
    EXPECT_DOUBLE_EQ(l.GetParameters().GetDepth().GetProcessing(), -0.3);
    EXPECT_DOUBLE_EQ(l.GetParameters().GetAnalogDrift().GetProcessing(), 0.2);
    EXPECT_TRUE(l.IsTransformationEnabled());
    EXPECT_EQ(l.GetCount(), 3);
    // Row 3 was never set and lies beyond the count of 3, so this also compares defaults with
    // defaults.
    for (int32_t row = 0; row < 4; ++row)
    {
        EXPECT_EQ(l.GetRowCount(row), s.GetRowCount(row)) << row;
        EXPECT_EQ(l.GetParameters().IsUpAndDown(row), s.GetParameters().IsUpAndDown(row)) << row;
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            EXPECT_EQ(loaded.Slot(row, slot).GetSource(), saved.Slot(row, slot).GetSource()) << row << slot;
            EXPECT_EQ(loaded.Slot(row, slot).GetOp(), saved.Slot(row, slot).GetOp()) << row << slot;
            EXPECT_EQ(loaded.Slot(row, slot).IsInverted(), saved.Slot(row, slot).IsInverted()) << row << slot;
            EXPECT_DOUBLE_EQ(loaded.Slot(row, slot).GetAmount().GetProcessing(),
                             saved.Slot(row, slot).GetAmount().GetValue().GetValue())
                << row << slot;
        }
    }
}

namespace
{
// A settings node for the loads below: "MOD#Cutoff" with one row whose attributes follow.
YDataNode* Row(YDataNode& tree, int32_t rowCount)
{
    YDataNode* settings = tree.AddSubItem(YString::Literal("MOD#Cutoff"));
    settings->SetAttribute(YHashedString("Count"), YVariant(int32_t(1)));
    YDataNode* row = settings->AddSubItem(YString::Literal("R0"));
    row->SetAttribute(YHashedString("Count"), YVariant(rowCount));
    return row;
}

void SetText(YDataNode& node, const char* key, const char* text)
{
    node.SetAttribute(YHashedString(key), YVariant(YString::FromUtf8(text)));
}
}

TEST_F(ModulationStore, StoredNamesAreLookedUp)
{
    const struct
    {
        const char* op;
        // Matching ignores case but needs the whole name: "max" gives 3, while "Maximum" matches
        // nothing and falls back to 0, which is Mul.
        int32_t expected;
    } ops[] = {{"max", 3}, {"MIN", 4}, {"Add", 1}, {"Sub", 2}, {"Mul", 0}, {"Maximum", 0}, {"", 0}};
    for (const auto& c : ops)
    {
        tree.Clear();
        // Two slots are needed because the op under test is that of slot 1, the first one that
        // combines with a value before it.
        YDataNode* row = Row(tree, 2);
        SetText(*row, "src0", "LFO 2");
        SetText(*row, "src1", "LFO 2");
        SetText(*row, "op1", c.op);
        // Starting from Sub shows that a result of 0 comes from the load and is not left over from
        // the pass before.
        loaded.Slot(0, 1).SetOp(YModulationSlot::Sub);
        Load();
        EXPECT_EQ(loaded.Slot(0, 1).GetOp(), c.expected) << c.op;
    }
    const struct
    {
        const char* domain;
        int32_t expected;
    } domains[] = {{"linear FREQUENCY", 1}, {"Linear frequency", 1}, {"Off", 0}, {"Frequency", 0}};
    for (const auto& c : domains)
    {
        tree.Clear();
        SetText(*tree.AddSubItem(YString::Literal("MOD#Cutoff")), "Domain", c.domain);
        // Presets the other domain, 0 when 1 is expected and the reverse, so the load has to
        // change it each time.
        loaded.Settings().SetDomain(1 - c.expected);
        Load();
        EXPECT_EQ(loaded.Settings().GetDomain(), c.expected) << c.domain;
    }
}

TEST_F(ModulationStore, SourcesByName)
{
    // The row claims four slots but names only three sources, which leaves the last one to the
    // default name.
    YDataNode* row = Row(tree, 4);
    SetText(*row, "src0", "Velocity");
    SetText(*row, "src1", "Note velocity"); // found without the "Note " prefix
    SetText(*row, "src2", "Unknown");       // the first source
    // src3 absent: "Env 1"
    Load();
    EXPECT_EQ(loaded.Slot(0, 0).GetSource(), 2);
    EXPECT_EQ(loaded.Slot(0, 1).GetSource(), 2);
    EXPECT_EQ(loaded.Slot(0, 2).GetSource(), 0);
    EXPECT_EQ(loaded.Slot(0, 3).GetSource(), 1);

    // Without an "Env 1" the absent name gives the first source.
    ModulationTestSources others{{{"LFO 1"}, {"LFO 2"}}};
    Modulated elsewhere(&others);
    YStoreContext context = Loading(tree);
    elsewhere.Cutoff.Store(context, false);
    EXPECT_EQ(elsewhere.Slot(0, 3).GetSource(), 0);
    EXPECT_EQ(elsewhere.Slot(0, 0).GetSource(), 0);
}

TEST_F(ModulationStore, CountsAreLimitedOnLoad)
{
    const struct
    {
        // Counts are held within 0 to 4, for rows and slots alike. With {1, -7} the row stays in
        // use but has no slots; with {-3, 2} no row is read, so the slot count of 2 never takes
        // effect.
        int32_t rows, slots, expectedRows, expectedSlots;
    } cases[] = {{9, 100, 4, 4}, {5, 4, 4, 4}, {-3, 2, 0, 0}, {1, -7, 1, 0}, {2147483647, 2147483647, 4, 4}};
    YModulationVoice voice;
    for (const auto& c : cases)
    {
        tree.Clear();
        YDataNode* settings = tree.AddSubItem(YString::Literal("MOD#Cutoff"));
        settings->SetAttribute(YHashedString("Count"), YVariant(c.rows));
        // Depth is 0 by default and multiplies the offset, so without this the evaluation below
        // would give 0 in every case.
        settings->SetAttribute(YHashedString("Depth"), YVariant(1.0));
        // Six rows of six slots are more than the settings can hold, so the surplus must be
        // ignored even where the counts ask for it.
        for (int32_t r = 0; r < 6; ++r)
        {
            YDataNode* row = settings->AddSubItem(YString::FromUtf8(("R" + std::to_string(r)).c_str()));
            row->SetAttribute(YHashedString("Count"), YVariant(c.slots));
            for (int32_t slot = 0; slot < 6; ++slot)
                SetText(*row, ("src" + std::to_string(slot)).c_str(), "LFO 2");
        }
        Load();
        YModulatedValue& s = loaded.Settings();
        EXPECT_EQ(s.GetCount(), c.expectedRows) << c.rows;
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t used = row < c.expectedRows ? c.expectedSlots : 0;
            EXPECT_EQ(s.GetRowCount(row), used) << c.rows << " " << c.slots;
            for (int32_t slot = 0; slot < 4; ++slot)
                EXPECT_EQ(loaded.Slot(row, slot).GetSource(), slot < used ? 3 : -1) << row << slot;
        }
        // The evaluation stays within the four rows of four slots.
        sources[3].Output = 0.5;
        // A row starts at 0.5 and each further slot multiplies by 0.5, so four slots give 0.0625
        // and four such rows 0.25. Zero slots need their own branch, as the power would otherwise
        // be 0.5 to the -1, which is 2.
        const double expected = c.expectedSlots == 0 ? 0.0 : c.expectedRows * 0.5 * std::pow(0.5, c.expectedSlots - 1);
        EXPECT_DOUBLE_EQ(s.ComputeOffset(voice), expected) << c.rows << " " << c.slots;
    }
}

TEST_F(ModulationStore, FewerRowsResetTheRest)
{
    YModulatedValue& s = loaded.Settings();
    // Fills three full rows with settings away from the defaults; the tree loaded next describes
    // one row of two slots only.
    s.SetCount(3);
    for (int32_t row = 0; row < 3; ++row)
    {
        s.SetRowCount(row, 4);
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            loaded.Slot(row, slot).SetSource(1);
            loaded.Slot(row, slot).SetOp(YModulationSlot::Add);
            loaded.Slot(row, slot).SetInverted(true);
            loaded.Slot(row, slot).SetAmount(0.5);
        }
    }
    YDataNode* row = Row(tree, 2);
    SetText(*row, "src0", "LFO 1");
    SetText(*row, "src1", "LFO 2");
    Load();
    EXPECT_EQ(s.GetCount(), 1);
    EXPECT_EQ(s.GetRowCount(0), 2);
    for (int32_t r = 0; r < 4; ++r)
    {
        if (r > 0)
        {
            EXPECT_EQ(s.GetRowCount(r), 0);
        }
        // In row 0 the slots 0 and 1 are in use, so the check for reset slots starts at 2; in the
        // other rows it starts at 0.
        for (int32_t slot = r == 0 ? 2 : 0; slot < 4; ++slot)
        {
            const YModulationSlot& reset = loaded.Slot(r, slot);
            EXPECT_EQ(reset.GetSource(), -1) << r << slot;
            EXPECT_EQ(reset.GetOp(), 0) << r << slot;
            EXPECT_FALSE(reset.IsInverted()) << r << slot;
            EXPECT_EQ(reset.GetAmount().GetProcessing(), 1.0) << r << slot;
        }
    }
    // The slots in use take what the tree says, defaults included.
    EXPECT_EQ(loaded.Slot(0, 1).GetSource(), 3);
    EXPECT_EQ(loaded.Slot(0, 1).GetOp(), 0);
    EXPECT_FALSE(loaded.Slot(0, 1).IsInverted());
    EXPECT_EQ(loaded.Slot(0, 1).GetAmount().GetProcessing(), 1.0);
}

TEST_F(ModulationStore, AmountsAreLimitedToTheirRange)
{
    YDataNode* row = Row(tree, 2);
    row->SetAttribute(YHashedString("x0"), YVariant(-2.5));
    row->SetAttribute(YHashedString("x1"), YVariant(-0.5));
    Load();
    // The first slot ranges from -1 to 1, so -2.5 becomes -1. The second ranges from 0 to 1, so
    // even -0.5 is out of range and becomes 0.
    EXPECT_EQ(loaded.Slot(0, 0).GetAmount().GetProcessing(), -1.0);
    EXPECT_EQ(loaded.Slot(0, 1).GetAmount().GetProcessing(), 0.0);
    EXPECT_EQ(loaded.Slot(0, 1).GetAmount().GetValue().GetValue(), 0.0);
}

TEST_F(ModulationStore, KeysOfTheSettings)
{
    // A long-form tree names the value "parameterCutoff"; the settings keep the compact key.
    tree.AddSubItem(YString::Literal("MOD#Cutoff"))->SetAttribute(YHashedString("Circular"), YVariant(true));
    tree.SetAttribute(YHashedString("parameterCutoff"), YVariant(0.25));
    // Only the key of the value changes with the form: the item "MOD#Cutoff" is found either way.
    Load(false);
    EXPECT_TRUE(loaded.Settings().IsCircular());
    EXPECT_DOUBLE_EQ(loaded.Cutoff.GetProcessing(), 0.25);

    // Depth and drift are keyed by their identifiers; forced saving writes the value too.
    tree.Clear();
    SetValue(saved.Settings().GetParameters().GetDepth(), 0.5);
    SetValue(saved.Settings().GetParameters().GetAnalogDrift(), 0.25);
    YStoreContext context = Saving(tree);
    saved.Cutoff.Store(context, true);
    // The cutoff is still at its default of 0.5 and is written only because the second argument of
    // Store forces it.
    EXPECT_EQ(Attributes(tree), (std::vector<std::string>{"#Cutoff=0.5"}));
    ASSERT_NE(Settings(), nullptr);
    // Forcing does not extend to the settings: the count, still 0, is left out as usual.
    EXPECT_EQ(Attributes(*Settings()), (std::vector<std::string>{"Depth=0.5", "Analog=0.25"}));

    // An amount's own store writes nothing: only the settings keep it.
    YDataNode other;
    YStoreContext amountContext = Saving(other);
    // 0.5 differs from the amount's default of 1, so an ordinary stored parameter would write it.
    saved.Slot(0, 0).SetAmount(0.5);
    saved.Slot(0, 0).GetAmount().Store(amountContext, false);
    EXPECT_EQ(other.GetAttributeCount(), 0);
    EXPECT_EQ(other.GetSubItemCount(), 0);
}

TEST_F(ModulationStore, SlotCurves)
{
    YModulatedValue& s = saved.Settings();
    s.SetCount(1);
    s.SetRowCount(0, 3);
    for (int32_t slot = 0; slot < 3; ++slot)
        saved.Slot(0, slot).SetSource(0);
    // Three cases: slot 0 has a curve that is switched off, slot 1 one that is switched on, and
    // slot 2 only the switch.
    saved.Slot(0, 0).EnsureCurve();
    saved.Slot(0, 1).EnsureCurve();
    saved.Slot(0, 1).SetCurveEnabled(true);
    saved.Slot(0, 2).SetCurveEnabled(true); // enabled, but without a curve
    Save();
    YDataNode* row = Settings()->FindSubItem(YString::Literal("R0"));
    ASSERT_NE(row, nullptr);
    YDataNode* first = row->FindSubItem(YString::Literal("Transformation0"));
    YDataNode* second = row->FindSubItem(YString::Literal("Transformation1"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A new curve is the rising line over -1..1: the middle to the top.
    EXPECT_EQ(Attributes(*first), (std::vector<std::string>{"ENVPRESET=9"}));
    EXPECT_EQ(Attributes(*second), (std::vector<std::string>{"Enabled=1", "ENVPRESET=9"}));
    EXPECT_EQ(row->FindSubItem(YString::Literal("Transformation2")), nullptr);

    // Gives the target a curve that the tree does not have, so the load must remove both the curve
    // and its switch.
    loaded.Slot(0, 2).EnsureCurve();
    loaded.Slot(0, 2).SetCurveEnabled(true);
    Load();
    EXPECT_NE(loaded.Slot(0, 0).GetCurve(), nullptr);
    EXPECT_FALSE(loaded.Slot(0, 0).IsCurveEnabled());
    EXPECT_NE(loaded.Slot(0, 1).GetCurve(), nullptr);
    EXPECT_TRUE(loaded.Slot(0, 1).IsCurveEnabled());
    EXPECT_EQ(loaded.Slot(0, 2).GetCurve(), nullptr);
    EXPECT_FALSE(loaded.Slot(0, 2).IsCurveEnabled());
}

TEST_F(ModulationStore, OutputCurveIsTheStraightLineAfterLoads)
{
    YEnvelope& curve = loaded.Settings().GetOutputCurve();
    // Loaded without a transformation: whatever the curve was, it is the line again.
    curve.ResetTwoPoints(-1, -1);
    Load();
    EXPECT_FALSE(loaded.Settings().IsTransformationEnabled());
    // With a transformation whose curve has no points, too.
    tree.AddSubItem(YString::Literal("MOD#Cutoff"))
        ->SetAttribute(YHashedString("TransformationEnabled"), YVariant(true));
    // The first pass checks the load done above; the item just added has no effect until the
    // second pass loads again. That pass empties the curve first, and the tree holds the switch
    // but no "Transformation" item to refill it from.
    for (const bool enabled : {false, true})
    {
        if (enabled)
        {
            curve.DeletePoints();
            Load();
            EXPECT_TRUE(loaded.Settings().IsTransformationEnabled());
        }
        ASSERT_EQ(curve.GetPointCount(), 2);
        EXPECT_EQ(curve.GetPoint(0).X, 0.0);
        EXPECT_EQ(curve.GetPoint(0).Y, 0.0);
        EXPECT_EQ(curve.GetPoint(1).X, 1.0);
        EXPECT_EQ(curve.GetPoint(1).Y, 1.0);
    }
}

TEST_F(ModulationStore, SlotAndOutputCurvesRoundTrip)
{
    YModulatedValue& s = saved.Settings();
    s.SetCount(1);
    s.SetRowCount(0, 1);
    saved.Slot(0, 0).SetSource(1);
    saved.Slot(0, 0).EnsureCurve();
    saved.Slot(0, 0).SetCurveEnabled(true);
    YEnvelope& slotCurve = *saved.Slot(0, 0).GetCurve();
    // The point goes between the two end points, at X 0.25 and Y -0.5 with curvature 0.3. Its type
    // is set through the returned reference, after the insertion, so UpdatePoints has to follow.
    slotCurve.InsertPoint(1, YEnvelope::Point(0.25, -0.5, 0.3)).Type = 2;
    slotCurve.UpdatePoints();
    s.SetTransformationEnabled(true);
    s.GetOutputCurve().ResetTwoPoints(1, -1);
    Save();
    // The output curve sits directly in the settings item without a number; the slot curves sit in
    // their row with one.
    ASSERT_NE(Settings()->FindSubItem(YString::Literal("Transformation")), nullptr);

    Load();
    ASSERT_NE(loaded.Slot(0, 0).GetCurve(), nullptr);
    const YEnvelope& slotLoaded = *loaded.Slot(0, 0).GetCurve();
    ASSERT_EQ(slotLoaded.GetPointCount(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        // The comparison is exact, so positions must come back from the tree without any rounding.
        EXPECT_EQ(slotLoaded.GetPoint(i).X, slotCurve.GetPoint(i).X);
        EXPECT_EQ(slotLoaded.GetPoint(i).Y, slotCurve.GetPoint(i).Y);
        EXPECT_EQ(slotLoaded.GetPoint(i).Type, slotCurve.GetPoint(i).Type);
    }
    EXPECT_EQ(slotLoaded.GetPoint(1).Curvature, 0.3);
    const YEnvelope& output = loaded.Settings().GetOutputCurve();
    ASSERT_EQ(output.GetPointCount(), 2);
    // A fresh curve rises from 0 to 1, so ends at 1 and -1 can only have come from the tree.
    EXPECT_EQ(output.GetPoint(0).Y, 1.0);
    EXPECT_EQ(output.GetPoint(1).Y, -1.0);
}

TEST_F(ModulationStore, AnalogDriftDefaultIsWhatAnAbsentKeyLoads)
{
    struct Case
    {
        double Default, Expected;
    };
    for (const Case& c : {Case{0.1, 0.1}, Case{1.5, 1.0}, Case{-0.5, 0.0}})
    {
        Modulated made(&sources);
        // Setting the default also moves the current value to it, limited to 0 to 1: 1.5 gives 1
        // and -0.5 gives 0.
        made.Settings().SetAnalogDriftDefault(c.Default);
        YNumericParameter& drift = made.Settings().GetParameters().GetAnalogDrift();
        EXPECT_DOUBLE_EQ(drift.GetProcessing(), c.Expected) << c.Default;
        EXPECT_DOUBLE_EQ(drift.GetValue().GetValue(), c.Expected) << c.Default;
        EXPECT_DOUBLE_EQ(drift.GetLast(), c.Expected) << c.Default;
        // The default itself is kept as given, so GetDefault still says 1.5 where the value is 1.
        EXPECT_DOUBLE_EQ(drift.GetValue().GetDefault(), c.Default);
    }
    loaded.Settings().SetAnalogDriftDefault(0.1);
    // Moves the drift off its default, so the 0.1 below must come from the load.
    SetValue(loaded.Settings().GetParameters().GetAnalogDrift(), 0.7);
    Load(); // the empty tree: every setting back to its default
    EXPECT_DOUBLE_EQ(loaded.Settings().GetParameters().GetAnalogDrift().GetProcessing(), 0.1);
}
