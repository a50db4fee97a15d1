/*
 * Checks how modulation settings turn source outputs into an offset and apply it to a parameter's
 * value. Each slot's output can be inverted and shaped by a curve, the slots of a row are combined
 * by their ops, and the rows are summed, shaped by the output curve and scaled by Depth, after
 * which drift is added per voice. The fixture sets up one cutoff parameter over three sources with
 * fixed outputs, so expected results can be worked out by hand. Other tests cover the defaults,
 * the slot curves, the random sequence of a voice and how the settings' parameters enter and leave
 * an owner's list.
 */
#include "core/YHashedString.h"
#include "data/YStoreContext.h"
#include "params/YModulatedValue.h"
#include "params/YParameterOwner.h"
#include "params/YParameterSetup.h"

#include "ModulationTestSources.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Returns its argument so that the fixture can name the parameter and create its modulation in one
// member initializer; the name must be there before the settings derive theirs from it.
YDoubleParameter<>& Named(YDoubleParameter<>& parameter, const char* name)
{
    SetupNumericParameter(parameter, nullptr, name, "", "");
    return parameter;
}

struct ModulationFixture : ::testing::Test
{
    // Depth is 0 by default, which would turn every row result into 0.
    ModulationFixture() { SetDepth(1); }

    YModulationSlot& Slot(int32_t row, int32_t slot) { return settings.GetSlot(row, slot); }
    void SetDepth(double depth)
    {
        YPercentMaxParameter& parameter = settings.GetParameters().GetDepth();
        parameter.GetValue().SetValue(depth);
        parameter.ApplyValue();
    }
    // Row r uses the given sources, each slot with amount 1 and op Mul.
    void UseRow(int32_t row, std::initializer_list<int32_t> sourceIndices)
    {
        // The count only grows here: using row 0 after row 1 leaves it at 2. Amounts, ops and
        // inversion are not touched, so what a test set earlier stays in force.
        settings.SetCount(std::max(settings.GetCount(), row + 1));
        settings.SetRowCount(row, static_cast<int32_t>(sourceIndices.size()));
        int32_t slot = 0;
        for (const int32_t source : sourceIndices)
            Slot(row, slot++).SetSource(source);
    }

    // Index 0 gives 0.5, index 1 gives 0.25 and index 2 gives 1. The members depend on each other
    // in order: the settings need both the sources and the named cutoff.
    ModulationTestSources sources{{{"Env 1", 0.5}, {"LFO 1", 0.25}, {"LFO 2", 1.0}}};
    YDoubleParameter<> cutoff{0.5, 0, 1};
    YModulatedValue& settings = Named(cutoff, "Cutoff").CreateModulation(&sources);
    YModulationVoice voice;
};
}

TEST(YModulatedValue, CreatedOncePerParameter)
{
    YDoubleParameter<> cutoff(0.5, 0, 1);
    SetupNumericParameter(cutoff, nullptr, "Cutoff", "", "");
    EXPECT_EQ(cutoff.GetModulation(), nullptr);
    EXPECT_FALSE(cutoff.HasFlag(Modulatable));
    YModulatedValue& first = cutoff.CreateModulation(nullptr);
    // A second call hands back the existing settings, so references taken earlier remain good.
    EXPECT_EQ(&cutoff.CreateModulation(nullptr), &first);
    EXPECT_EQ(cutoff.GetModulation(), &first);
    EXPECT_TRUE(cutoff.HasFlag(Modulatable));
    EXPECT_EQ(first.GetOwner(), &cutoff);
}

TEST_F(ModulationFixture, NewSettingsHoldTheirDefaults)
{
    EXPECT_TRUE(settings.IsEnabled());
    EXPECT_FALSE(settings.IsCircular());
    EXPECT_EQ(settings.GetDomain(), 0);
    EXPECT_EQ(settings.GetCount(), 0);
    EXPECT_FALSE(settings.IsTransformationEnabled());
    YModulationParameters& matrix = settings.GetParameters();
    for (int32_t row = 0; row < 4; ++row)
    {
        EXPECT_EQ(settings.GetRowCount(row), 0);
        EXPECT_FALSE(matrix.IsUpAndDown(row));
        for (int32_t slot = 0; slot < 4; ++slot)
        {
            const YModulationSlot& s = Slot(row, slot);
            const YModulationAmountParameter& amount = s.GetAmount();
            EXPECT_EQ(s.GetSource(), -1);
            EXPECT_FALSE(s.IsInverted());
            EXPECT_EQ(s.GetOp(), YModulationSlot::Mul);
            // Only the first slot can go negative; the later amounts are weights from 0 to 1 for
            // combining with the row.
            EXPECT_EQ(amount.GetValue().GetMin(), slot == 0 ? -1.0 : 0.0);
            EXPECT_EQ(amount.GetValue().GetMax(), 1.0);
            EXPECT_EQ(amount.GetValue().GetValue(), 1.0);
            EXPECT_EQ(amount.GetProcessing(), 1.0);
            EXPECT_EQ(amount.GetValue().GetDefault(), 1.0);
            // The step is a 4000th of the range: 2 / 4000 = 0.0005 for the first slot and 1 / 4000
            // = 0.00025 for the others.
            EXPECT_DOUBLE_EQ(amount.GetValue().GetInc(), slot == 0 ? 0.0005 : 0.00025);
            // The reference lies at the value 0, which is the middle of -1 to 1 but the lower end
            // of 0 to 1.
            EXPECT_DOUBLE_EQ(amount.GetValue().GetReferenceNormalized(), slot == 0 ? 0.5 : 0.0);
            // Rows are letters and slots are digits from 1, so row 2, slot 3 is "C4".
            const std::string label = std::string(1, char('A' + row)) + char('1' + slot);
            EXPECT_EQ(amount.GetName().ToUtf8(), "Cutoff mod  - " + label);
            EXPECT_FALSE(amount.HasFlag(Stored));
            EXPECT_FALSE(amount.HasFlag(Public));
        }
    }
    const YPercentMaxParameter& depth = matrix.GetDepth();
    EXPECT_EQ(depth.GetName().ToUtf8(), "Cutoff mod  - Depth");
    EXPECT_EQ(depth.GetIdentifier().ToUtf8(), "Depth");
    EXPECT_EQ(depth.GetValue().GetDefault(), 0.0);
    EXPECT_FALSE(depth.HasFlag(Stored));
    const auto& drift = matrix.GetAnalogDrift();
    EXPECT_EQ(drift.GetName().ToUtf8(), "Cutoff mod  - Analog drift");
    EXPECT_EQ(drift.GetIdentifier().ToUtf8(), "Analog");
    EXPECT_EQ(drift.GetValue().GetValue(), 0.0);
    // The scale is not linear: the value 0.25 already sits at half of the travel, which leaves
    // more room for small amounts.
    EXPECT_DOUBLE_EQ(drift.GetValue().ValueToNormalized(0.25), 0.5);
    EXPECT_FALSE(drift.HasFlag(Stored));
    EXPECT_FALSE(drift.HasFlag(Automatable));
}

TEST_F(ModulationFixture, OpsCombineTheRow)
{
    // Row value o = 0.5 (first source 0.5, amount 1), second output b = 0.25, weight a.
    const double o = 0.5, b = 0.25, a = 0.5;
    const struct
    {
        int32_t op;
        double expected;
    } cases[] = {
        {YModulationSlot::Mul, o + a * (b * o - o)}, {YModulationSlot::Add, o + a * b},
        {YModulationSlot::Sub, o - a * b},           {YModulationSlot::Max, o + a * (std::max(b, o) - o)},
        {YModulationSlot::Min, o + a * (std::min(b, o) - o)}, {5, o},
    };
    UseRow(0, {0, 1});
    Slot(0, 1).SetAmount(a);
    for (const auto& c : cases)
    {
        Slot(0, 1).SetOp(c.op);
        EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), c.expected) << c.op;
    }
    // Max with the larger output, Min with the smaller one.
    Slot(0, 1).SetSource(2);
    Slot(0, 1).SetOp(YModulationSlot::Max);
    // The weight blends between the old row value and the result of the op: halfway from 0.5 to 1
    // is 0.75.
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), o + a * (1.0 - o));
    Slot(0, 1).SetOp(YModulationSlot::Mul);
    // At weight 0 the slot has no effect, even with Mul; at weight 1 the plain product remains.
    Slot(0, 1).SetAmount(0);
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), o);
    Slot(0, 1).SetAmount(1);
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), o * 1.0);
}

TEST_F(ModulationFixture, FirstSlotShaping)
{
    // The steps run in a fixed order: invert, spread from 0..1 to -1..1, multiply by the amount,
    // then by Depth. In the fourth case 0.25 becomes 0.75, then 0.5, then -0.25.
    const struct
    {
        bool invert, upAndDown;
        double amount, depth, expected;
    } cases[] = {
        {false, false, 1.0, 1.0, 0.25},
        {true, false, 1.0, 1.0, (1 - 0.25)},
        {false, true, 1.0, 1.0, 2 * 0.25 - 1},
        {true, true, -0.5, 1.0, (2 * 0.75 - 1) * -0.5},
        {false, false, 0.5, 0.5, 0.25 * 0.5 * 0.5},
        {false, false, 1.0, -1.0, -0.25},
        {false, false, 1.0, 0.0, 0.0},
    };
    for (const auto& c : cases)
    {
        UseRow(0, {1}); // output 0.25
        Slot(0, 0).SetInverted(c.invert);
        Slot(0, 0).SetAmount(c.amount);
        settings.GetParameters().SetUpAndDown(0, c.upAndDown);
        SetDepth(c.depth);
        EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), c.expected)
            << c.invert << c.upAndDown << " " << c.amount << " " << c.depth;
    }
}

TEST_F(ModulationFixture, RowsAreSummedAndDisabledSettingsGiveNothing)
{
    UseRow(0, {0});
    UseRow(1, {1, 2});
    Slot(1, 1).SetOp(YModulationSlot::Add);
    Slot(1, 1).SetAmount(0.5);
    SetDepth(0.5);
    // Row 0 gives 0.5 and row 1 gives 0.75, so the sum is 1.25 and the offset at Depth 0.5 is
    // 0.625.
    const double rows = 0.5 + (0.25 + 0.5 * 1.0);
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), rows * 0.5);
    // A row beyond Count is not evaluated.
    UseRow(3, {2});
    // UseRow(3) has raised the count to 4, so it is taken back to 2 while row 3 keeps its source.
    settings.SetCount(2);
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), rows * 0.5);
    settings.SetEnabled(false);
    EXPECT_EQ(settings.ComputeOffset(voice), 0.0);
}

TEST_F(ModulationFixture, MissingSourcesStopTheEvaluation)
{
    UseRow(0, {0});
    UseRow(1, {1, 2});
    EXPECT_NE(settings.ComputeOffset(voice), 0.0);
    // With three sources, -1 is no source and 3 is the first index past the end. Either one in a
    // used slot makes the whole offset 0, including the rows that are complete.
    for (const int32_t missing : {-1, 3})
    {
        Slot(1, 1).SetSource(missing);
        EXPECT_EQ(settings.ComputeOffset(voice), 0.0) << missing;
        Slot(1, 1).SetSource(2);
        Slot(1, 0).SetSource(missing);
        EXPECT_EQ(settings.ComputeOffset(voice), 0.0) << missing;
        Slot(1, 0).SetSource(1);
    }
    // A slot beyond its row's count is not in use.
    Slot(0, 1).SetSource(-1);
    EXPECT_NE(settings.ComputeOffset(voice), 0.0);
}

TEST_F(ModulationFixture, SwitchedOffSources)
{
    UseRow(0, {0, 1});
    UseRow(1, {2});
    Slot(0, 1).SetOp(YModulationSlot::Add);
    // A source that is switched off differs from a missing one: its slot drops out and the rest is
    // still evaluated, here 0.5 from row 0 and 1 from row 1.
    sources[1].On = false;
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), 0.5 + 1.0);
    sources[0].On = false;
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), 1.0);
}

TEST_F(ModulationFixture, DriftIsAddedPerVoice)
{
    UseRow(0, {0});
    auto& drift = settings.GetParameters().GetAnalogDrift();
    drift.GetValue().SetValue(0.5);
    drift.ApplyValue();
    // Without running drift, nothing is drawn.
    voice.RandomState = 12345;
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), 0.5);
    EXPECT_EQ(voice.RandomState, 12345u);

    sources.DriftRunning = true;
    sources.DriftAmount = 0.8;
    // A second voice with the same state predicts the draws, so the random part can be checked
    // exactly.
    YModulationVoice expected;
    expected.RandomState = 12345;
    const double u = expected.NextUniform();
    // The draw u is moved to lie around 0, so with drift 0.5 and running amount 0.8 the added part
    // stays within -0.4 to 0.4.
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), 0.5 + 0.5 * 2 * 0.8 * (u - 0.5));
    // Equal states show that one evaluation takes exactly one draw.
    EXPECT_EQ(voice.RandomState, expected.RandomState);
    // Drift applies with the rows switched off, but not when a slot has no source.
    settings.SetEnabled(false);
    const double v = expected.NextUniform();
    EXPECT_DOUBLE_EQ(settings.ComputeOffset(voice), 0.5 * 2 * 0.8 * (v - 0.5));
    settings.SetEnabled(true);
    Slot(0, 0).SetSource(-1);
    EXPECT_EQ(settings.ComputeOffset(voice), 0.0);
}

TEST(YModulationVoice, DrawsFromItsOwnSequence)
{
    YModulationVoice voice; // state 0
    const uint64_t state = YSharedRandom::Step(0);
    // The state is stepped first and the output taken from the new state; dividing by 2 to the 32
    // brings it to the range from 0 to 1.
    EXPECT_DOUBLE_EQ(voice.NextUniform(), YSharedRandom::Output(state) / 4294967296.0);
    EXPECT_EQ(voice.RandomState, state);
}

TEST_F(ModulationFixture, ApplyInBothDomains)
{
    UseRow(0, {2}); // output 1: the offset is the first amount times Depth
    const struct
    {
        int32_t domain;
        bool circular;
        double x, m, expected, tolerance;
    } cases[] = {
        {YModulatedValue::LinearFrequency, false, 0.5, 0.1, std::log(1632.4555320336759 / 20) / std::log(1000), 1e-12},
        {YModulatedValue::LinearFrequency, false, 0.5, 1.0, std::log(10632.455532033676 / 20) / std::log(1000), 1e-12},
        {YModulatedValue::LinearFrequency, false, 0.5, -1.0, 0.0, 1e-12},
        {YModulatedValue::Normalized, false, 0.5, 0.25, 0.75, 1e-15},
        {YModulatedValue::Normalized, false, 0.5, 1.0, 1.0, 0},
        {YModulatedValue::Normalized, false, 0.5, -1.0, 0.0, 0},
        {YModulatedValue::Normalized, true, 0.5, 0.75, 0.25, 1e-12},
        {YModulatedValue::Normalized, true, 0.5, -0.75, 0.75, 1e-12},
    };
    for (const auto& c : cases)
    {
        settings.SetDomain(c.domain);
        settings.SetCircular(c.circular);
        Slot(0, 0).SetAmount(c.m);
        EXPECT_NEAR(settings.Apply(c.x, voice), c.expected, c.tolerance) << c.domain << c.circular << " " << c.m;
    }
    // Three rows at full amount add 30000 Hz, which stops at 20 kHz.
    UseRow(1, {2});
    UseRow(2, {2});
    // The loop left this amount at -0.75, so it must be set back to 1 for the three rows to add
    // up.
    Slot(0, 0).SetAmount(1);
    settings.SetDomain(YModulatedValue::LinearFrequency);
    settings.SetCircular(false);
    EXPECT_EQ(settings.Apply(0.5, voice), 1.0);
    // Depth 0 adds nothing but still keeps the value on the scale.
    settings.SetDomain(YModulatedValue::Normalized);
    SetDepth(0);
    EXPECT_EQ(settings.Apply(1.5, voice), 1.0);
    EXPECT_EQ(settings.Apply(0.3, voice), 0.3);
}

TEST(YModulationSlot, CurveShapesTheOutput)
{
    YModulationSlot slot;
    EXPECT_EQ(slot.GetCurve(), nullptr);
    slot.SetCurveEnabled(true);
    EXPECT_DOUBLE_EQ(slot.Transform(0.25), 0.25); // enabled without a curve: unchanged
    slot.EnsureCurve();
    YEnvelope* curve = slot.GetCurve();
    ASSERT_NE(curve, nullptr);
    // The curve shares the lock of its slot, so one lock covers both.
    EXPECT_EQ(curve->GetLock(), &slot.GetLock());
    EXPECT_EQ(curve->MinX, 0.0);
    EXPECT_EQ(curve->MaxX, 1.0);
    EXPECT_EQ(curve->MinY, -1.0);
    EXPECT_EQ(curve->MaxY, 1.0);
    ASSERT_EQ(curve->GetPointCount(), 2);
    EXPECT_EQ(curve->GetPoint(0).X, 0.0);
    EXPECT_EQ(curve->GetPoint(0).Y, 0.0);
    EXPECT_EQ(curve->GetPoint(1).X, 1.0);
    EXPECT_EQ(curve->GetPoint(1).Y, 1.0);
    // Calling it again keeps the curve, so points already edited are not lost.
    slot.EnsureCurve();
    EXPECT_EQ(slot.GetCurve(), curve);

    EXPECT_NEAR(slot.Transform(0.3), 0.3, 1e-12);
    curve->ResetTwoPoints(1, -1);
    // The line now falls from 1 to -1, so at 0.25 it is 1 - 2 * 0.25 = 0.5; inverted, the input is
    // 0.75 and the result -0.5.
    EXPECT_NEAR(slot.Transform(0.25), 0.5, 1e-12);
    slot.SetInverted(true); // inverted first, then through the curve
    EXPECT_NEAR(slot.Transform(0.25), -0.5, 1e-12);
    slot.SetCurveEnabled(false);
    // Switching the curve off leaves the inversion in place: 1 - 0.25.
    EXPECT_DOUBLE_EQ(slot.Transform(0.25), 0.75);

    slot.SetCurveEnabled(true);
    // Reset drops the curve along with the switches, so the pointer taken above is not used past
    // here.
    slot.Reset();
    EXPECT_EQ(slot.GetCurve(), nullptr);
    EXPECT_FALSE(slot.IsCurveEnabled());
    EXPECT_FALSE(slot.IsInverted());
}

TEST_F(ModulationFixture, OutputCurveShapesTheSum)
{
    YEnvelope& curve = settings.GetOutputCurve();
    EXPECT_EQ(curve.GetLock(), &settings.GetLock());
    EXPECT_EQ(curve.MinY, -1.0);
    ASSERT_EQ(curve.GetPointCount(), 2);
    EXPECT_EQ(curve.GetPoint(1).Y, 1.0);
    UseRow(0, {2}); // output 1: the sum is the first amount
    settings.SetTransformationEnabled(true);
    const struct
    {
        double sum, expected;
    } straight[] = {{0.5, 0.5}, {-0.5, 0.0}, {1.0, 1.0}};
    // The curve's input starts at 0, so a sum of -0.5 takes the value of the first point, which is
    // 0.
    for (const auto& c : straight)
    {
        Slot(0, 0).SetAmount(c.sum);
        EXPECT_NEAR(settings.ComputeOffset(voice), c.expected, 1e-12) << c.sum;
    }
    // A falling curve turns the sum round; Depth applies after it.
    curve.ResetTwoPoints(0, -1);
    Slot(0, 0).SetAmount(0.5);
    SetDepth(0.5);
    // At 0.5 the line from 0 to -1 gives -0.5, and Depth 0.5 makes it -0.25. Without the
    // transformation the sum 0.5 is only halved.
    EXPECT_NEAR(settings.ComputeOffset(voice), -0.25, 1e-12);
    settings.SetTransformationEnabled(false);
    EXPECT_NEAR(settings.ComputeOffset(voice), 0.25, 1e-12);
}

TEST(YModulatedValue, ItsParametersJoinTheOwnersListAndLeaveWithIt)
{
    YParameterOwner plugin;
    YDoubleParameter<> gain(0.5, 0, 1);
    SetupNumericParameter(gain, &plugin, "Gain", "", "");
    {
        // The inner scope ends the cutoff and its settings while the owner lives on, which is what
        // the last checks rely on.
        YDoubleParameter<> cutoff(0.5, 0, 1);
        SetupNumericParameter(cutoff, nullptr, "Cutoff", "", "");
        cutoff.SetOwner(&plugin); // owned, not listed: only its settings' parameters come and go
        YModulatedValue& settings = cutoff.CreateModulation(nullptr);
        const auto& listed = plugin.GetParameters();
        // One for the gain and 18 for the settings: Depth, drift and the sixteen slot amounts. The
        // amounts follow row by row, so slot (3, 3) is at 3 + 15 = 18.
        ASSERT_EQ(listed.GetCount(), 1 + 18);
        EXPECT_EQ(listed[1], &settings.GetParameters().GetDepth());
        EXPECT_EQ(listed[2], &settings.GetParameters().GetAnalogDrift());
        EXPECT_EQ(listed[3], &settings.GetSlot(0, 0).GetAmount());
        EXPECT_EQ(listed[18], &settings.GetSlot(3, 3).GetAmount());
        // Listed, but the owner's store leaves them to the settings.
        YDataNode node;
        YStoreContext save{YStoreContext::Saving, &node};
        // 0.5 is off the default of 0, so the key is absent because Depth is not flagged as
        // stored, and not because there was nothing to write.
        settings.GetParameters().GetDepth().GetValue().SetValue(0.5);
        plugin.StoreParameters(save);
        EXPECT_FALSE(node.HasAttribute(YHashedString("#Depth")));
    }
    ASSERT_EQ(plugin.GetParameters().GetCount(), 1);
    EXPECT_EQ(plugin.GetParameters()[0], &gain);
}
