// The host's values and the plug-in's state, through the bundles in the orders hosts and
// validators use them: a state saved holds every value the host has set, also one that no
// block has carried to the processor yet, and a state loaded supersedes every value set
// before it, at once for the host's reading and in the blocks that follow.

#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr double Rate = 48000.0;
constexpr int32 MaxBlock = 512;
// A fresh instance's value of the rows below, and two others a host sets.
constexpr double Fresh = 0.5;
constexpr double First = 0.75;
constexpr double Second = 0.3;

// A bundle and a row of it whose value the output shows: the test plug-in's gain and
// VARNO's "OUT".
struct Bundle
{
    const char* Path;
    ParamID Row;
};
const Bundle Bundles[] = {{YLIB_VST3_BUNDLE, 0}, {YLIB_VARNO_BUNDLE, 1}};

enum class Step
{
    Set,   // the controller's setParamNormalized alone
    Flush, // a process call without samples carrying the value
    Block, // a block of silence, no values
    Save,  // getState
    Load,  // setState of the last state saved
    Move   // another instance loads the last state saved; the checks follow it
};
struct Action
{
    Step Kind;
    double Value = 0.0;
};

// The level of the last block of a run of 440 Hz blocks, in dB.
double PlayLevel(vst3host::Instance& instance, int32 blocks = 24)
{
    vst3host::Block block(MaxBlock);
    double sum = 0.0;
    for (int32 b = 0; b < blocks; ++b)
    {
        for (auto& channel : block.Inputs)
            for (int32 i = 0; i < MaxBlock; ++i)
                channel[size_t(i)] =
                    float(0.25 * std::sin(2.0 * std::numbers::pi * 440.0 * double(b * MaxBlock + i) / Rate));
        EXPECT_EQ(instance.Processor->process(block.Data()), kResultOk);
    }
    for (float sample : block.Outputs[0])
        sum += double(sample) * double(sample);
    return 10.0 * std::log10(sum / MaxBlock + 1e-30);
}

struct YVST3HostValuesAndState : testing::Test
{
    std::unique_ptr<vst3host::Instance> Prepared(vst3host::Module& module)
    {
        PClassInfo info{};
        EXPECT_EQ(module.GetFactory()->getClassInfo(0, &info), kResultOk);
        auto instance = std::make_unique<vst3host::Instance>(module.GetFactory(), info.cid);
        EXPECT_EQ(vst3host::PrepareInstance(*instance, &Application, Rate, MaxBlock), kResultOk);
        return instance;
    }
    // What the output is at a value the host handed over as hosts do while playing.
    double ReferenceLevel(vst3host::Module& module, ParamID row, double value)
    {
        auto reference = Prepared(module);
        vst3host::ParameterChanges changes;
        changes.Add(row, 0, value);
        EXPECT_EQ(vst3host::FlushParameters(*reference->Processor, changes), kResultOk);
        return PlayLevel(*reference);
    }
    vst3host::HostApplication Application;
};
} // namespace

TEST_F(YVST3HostValuesAndState, ASavedStateHoldsEveryValueSetAndALoadedOneSupersedesThem)
{
    struct Order
    {
        const char* Name;
        std::vector<Action> Actions;
        double Expected;
    } orders[] = {
        {"set, save, move", {{Step::Set, First}, {Step::Save}, {Step::Move}}, First},
        {"set, block, set, save, move",
         {{Step::Set, First}, {Step::Block}, {Step::Set, Second}, {Step::Save}, {Step::Move}},
         Second},
        {"flush, set, save, move", {{Step::Flush, First}, {Step::Set, Second}, {Step::Save}, {Step::Move}}, Second},
        {"save, set, load", {{Step::Save}, {Step::Set, First}, {Step::Load}}, Fresh},
        {"save, set, block, load", {{Step::Save}, {Step::Set, First}, {Step::Block}, {Step::Load}}, Fresh},
        {"save, flush, set, load", {{Step::Save}, {Step::Flush, First}, {Step::Set, Second}, {Step::Load}}, Fresh},
        {"set, save, set, load", {{Step::Set, First}, {Step::Save}, {Step::Set, Second}, {Step::Load}}, First},
    };
    for (const Bundle& bundle : Bundles)
    {
        SCOPED_TRACE(bundle.Path);
        vst3host::Module module(bundle.Path);
        ASSERT_TRUE(module.IsLoaded()) << module.GetError();
        const double expectedLevels[] = {ReferenceLevel(module, bundle.Row, Fresh),
                                         ReferenceLevel(module, bundle.Row, First),
                                         ReferenceLevel(module, bundle.Row, Second)};
        // The row's values are heard apart, so the output tells which one the plug-in holds.
        ASSERT_GT(std::fabs(expectedLevels[1] - expectedLevels[0]), 2.0);
        ASSERT_GT(std::fabs(expectedLevels[2] - expectedLevels[0]), 2.0);
        for (const Order& order : orders)
        {
            SCOPED_TRACE(order.Name);
            std::unique_ptr<vst3host::Instance> instance = Prepared(module);
            std::unique_ptr<vst3host::Instance> moved;
            vst3host::Instance* checked = instance.get();
            vst3host::MemoryStream saved;
            for (const Action& action : order.Actions)
                switch (action.Kind)
                {
                case Step::Set:
                    ASSERT_EQ(checked->Controller->setParamNormalized(bundle.Row, action.Value), kResultOk);
                    break;
                case Step::Flush:
                {
                    vst3host::ParameterChanges changes;
                    changes.Add(bundle.Row, 0, action.Value);
                    ASSERT_EQ(vst3host::FlushParameters(*checked->Processor, changes), kResultOk);
                    break;
                }
                case Step::Block:
                {
                    vst3host::Block block(MaxBlock);
                    ASSERT_EQ(checked->Processor->process(block.Data()), kResultOk);
                    break;
                }
                case Step::Save:
                    saved.Data.clear();
                    ASSERT_EQ(checked->Component->getState(&saved), kResultOk);
                    break;
                case Step::Load:
                case Step::Move:
                {
                    if (action.Kind == Step::Move)
                        checked = (moved = Prepared(module)).get();
                    vst3host::MemoryStream state;
                    state.Data = saved.Data;
                    ASSERT_EQ(checked->Component->setState(&state), kResultOk);
                    break;
                }
                }
            EXPECT_NEAR(checked->Controller->getParamNormalized(bundle.Row), order.Expected, 1e-6) << "read at once";
            const double level = PlayLevel(*checked);
            EXPECT_NEAR(checked->Controller->getParamNormalized(bundle.Row), order.Expected, 1e-6)
                << "read after the blocks";
            const double expectedLevel = order.Expected == Fresh   ? expectedLevels[0]
                                         : order.Expected == First ? expectedLevels[1]
                                                                   : expectedLevels[2];
            EXPECT_NEAR(level, expectedLevel, 0.1) << "heard after the blocks";
        }
    }
}
