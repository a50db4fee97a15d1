#include "params/YModulatedValue.h"
#include "params/YParameterSetup.h"

#include "ModulationTestSources.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Sources whose outputs may run as ramps over a block: source i gives Output + k Step at
// sample k when Rendered, else its constant Output.
class RampSources : public ModulationTestSources
{
public:
    using ModulationTestSources::ModulationTestSources;

    bool RenderBlock(int32_t index, YModulationVoice&, float* out, int32_t offset, int32_t n) override
    {
        if (!Rendered)
            return false;
        for (int32_t k = 0; k < n; ++k)
            out[k] = float(At(index, offset + k));
        return true;
    }
    double At(int32_t index, int32_t k) { return (*this)[index].Output + k * Step[index]; }

    bool Rendered = false;
    double Step[3] = {0.001, -0.0007, 0.0003};
};

struct SlotSetup
{
    int32_t Source;
    int32_t Op;
    double Amount;
    bool Invert;
};

struct Fixture
{
    Fixture()
    {
        SetupNumericParameter(cutoff, nullptr, "Cutoff", "", "");
        YPercentMaxParameter& depth = settings.GetParameters().GetDepth();
        depth.GetValue().SetValue(0.8);
        depth.ApplyValue();
    }
    void Row(int32_t row, std::initializer_list<SlotSetup> slots, bool upAndDown = false)
    {
        settings.SetCount(std::max(settings.GetCount(), row + 1));
        settings.SetRowCount(row, int32_t(slots.size()));
        settings.GetParameters().SetUpAndDown(row, upAndDown);
        int32_t i = 0;
        for (const SlotSetup& setup : slots)
        {
            YModulationSlot& slot = settings.GetSlot(row, i++);
            slot.SetSource(setup.Source);
            slot.SetOp(setup.Op);
            slot.SetAmount(setup.Amount);
            slot.SetInverted(setup.Invert);
        }
    }
    // The single evaluation with the sources' values at sample k.
    double SingleAt(int32_t k)
    {
        std::vector<double> kept;
        for (int32_t i = 0; i < sources.GetCount(); ++i)
        {
            kept.push_back(sources[i].Output);
            if (sources.Rendered)
                sources[i].Output = sources.At(i, k);
        }
        const double m = settings.ComputeOffset(voice);
        for (int32_t i = 0; i < sources.GetCount(); ++i)
            sources[i].Output = kept[size_t(i)];
        return m;
    }

    RampSources sources{{{"Env 1", 0.5}, {"LFO 1", 0.25}, {"LFO 2", 0.9}}};
    YDoubleParameter<> cutoff{0.5, 0, 1};
    YModulatedValue& settings = cutoff.CreateModulation(&sources);
    YModulationVoice voice;
};
}

TEST(YModulatedValueBlock, BlockAndSingleEvaluationAgree)
{
    struct Case
    {
        const char* Name;
        std::vector<std::vector<SlotSetup>> Rows;
        bool UpAndDown;
    };
    const Case cases[] = {
        {"multiply, negative amount", {{{0, 0, 1, false}, {1, 0, -0.6, false}}}, false},
        {"multiply, amount 0", {{{0, 0, 1, false}, {1, 0, 0, false}}}, false},
        {"add, subtract", {{{0, 0, -0.5, false}, {1, 1, 0.7, false}, {2, 2, 0.3, true}}}, false},
        {"max, min", {{{2, 0, 1, false}, {0, 3, 0.5, false}, {1, 4, -0.4, false}}}, true},
        {"two rows", {{{0, 0, 1, false}}, {{1, 0, 0.5, true}, {2, 0, -1, false}}}, false},
        {"no source in a later row", {{{0, 0, 1, false}}, {{1, 0, 1, false}, {-1, 1, 1, false}}}, false},
        {"no source first", {{{0, 0, 1, false}}, {{-1, 0, 1, false}}}, false},
    };
    for (const bool rendered : {false, true})
        for (const Case& c : cases)
        {
            Fixture f;
            f.sources.Rendered = rendered;
            for (size_t r = 0; r < c.Rows.size(); ++r)
            {
                f.settings.SetCount(int32_t(r + 1));
                f.settings.SetRowCount(int32_t(r), int32_t(c.Rows[r].size()));
                f.settings.GetParameters().SetUpAndDown(int32_t(r), c.UpAndDown);
                for (size_t s = 0; s < c.Rows[r].size(); ++s)
                {
                    YModulationSlot& slot = f.settings.GetSlot(int32_t(r), int32_t(s));
                    slot.SetSource(c.Rows[r][s].Source);
                    slot.SetOp(c.Rows[r][s].Op);
                    slot.SetAmount(c.Rows[r][s].Amount);
                    slot.SetInverted(c.Rows[r][s].Invert);
                }
            }
            constexpr int32_t n = 700; // more than one internal chunk
            std::vector<float> block(n, 99.0f);
            f.settings.EvaluateBlock(f.voice, block.data(), n);
            for (int32_t k : {0, 1, 255, 256, 699})
                EXPECT_NEAR(block[size_t(k)], f.SingleAt(k), 1e-5) << c.Name << (rendered ? " rendered" : "") << " " << k;
        }
}

TEST(YModulatedValueBlock, ApplyBlockWrapsLimitsOrLeavesAlone)
{
    Fixture f;
    std::vector<float> values = {0.2f, 0.9f};
    f.settings.ApplyBlock(f.voice, values.data(), 2); // no rows, no drift: untouched
    EXPECT_FLOAT_EQ(values[1], 0.9f);
    f.Row(0, {{0, 0, 1, false}}); // + 0.5 x 0.8
    f.settings.ApplyBlock(f.voice, values.data(), 2);
    EXPECT_NEAR(values[0], 0.6f, 1e-6);
    EXPECT_FLOAT_EQ(values[1], 1.0f);
    f.settings.SetCircular(true);
    values = {0.2f, 0.9f};
    f.settings.ApplyBlock(f.voice, values.data(), 2);
    EXPECT_NEAR(values[1], 0.3f, 1e-6);
    for (int32_t k = 0; k < 2; ++k)
        EXPECT_NEAR(values[size_t(k)], f.settings.Combine(k ? 0.9 : 0.2, 0.4), 1e-6);
    // Frequency domain: 0.5 (about 632 Hz) plus 0.1 (1000 Hz) is about 0.637.
    EXPECT_NEAR(f.settings.Combine(0.5, 0.0), 0.5, 1e-12);
    f.settings.SetCircular(false);
    f.settings.SetDomain(YModulatedValue::LinearFrequency);
    EXPECT_NEAR(f.settings.Combine(0.5, 0.1), 0.637, 1e-3);
    EXPECT_DOUBLE_EQ(f.settings.Combine(0.5, 3), 1.0);
}

TEST(YModulatedValueBlock, DriftMovesThroughOnePointASecondAtRateZero)
{
    Fixture f;
    f.sources.DriftRunning = true;
    f.sources.DriftAmount = 1;
    YNumericParameter& drift = f.settings.GetParameters().GetAnalogDrift();
    drift.GetValue().SetValue(0.5);
    drift.ApplyValue();
    EXPECT_TRUE(f.settings.IsModulationActive());
    EXPECT_FALSE(f.settings.HasNoActiveModulation());
    std::vector<float> block(48000);
    f.voice.BeginPass();
    f.settings.EvaluateBlock(f.voice, block.data(), 48000);
    for (float v : block)
        ASSERT_LE(std::fabs(v), 0.5f + 1e-6f);
    EXPECT_NEAR(f.voice.DriftRecords[0].Phase, 1.0, 1e-6); // one point a second at 48 kHz
    const uint64_t state = f.voice.RandomState;
    f.voice.BeginPass();
    f.settings.EvaluateBlock(f.voice, block.data(), 100);
    EXPECT_NE(f.voice.RandomState, state); // the next point was drawn
}

TEST(YModulatedValueBlock, ActivityAndNoAllocation)
{
    Fixture f;
    EXPECT_TRUE(f.settings.HasNoActiveModulation());
    f.Row(0, {{0, 0, 1, false}, {1, 1, 1, false}});
    EXPECT_FALSE(f.settings.HasNoActiveModulation());
    f.sources[0].On = false;
    f.sources[1].On = false;
    EXPECT_TRUE(f.settings.HasNoActiveModulation());
    f.sources[0].On = true;
    f.sources.Rendered = true;
    std::vector<float> block(4096);
    f.settings.EvaluateBlock(f.voice, block.data(), 4096);
    const int64_t before = CountedAllocations();
    f.settings.EvaluateBlock(f.voice, block.data(), 4096);
    f.settings.ApplyBlock(f.voice, block.data(), 4096);
    EXPECT_EQ(CountedAllocations(), before);
}
