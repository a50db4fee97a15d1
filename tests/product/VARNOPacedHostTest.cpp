// VARNO from the built bundle played as a host plays it: 512-sample blocks of a sine, paced
// by the clock, on an audio thread, default settings, and beside it the host's UI thread
// restoring the state the plug-in already has and setting parameters to the values they
// already have (a host that sends its saved state, or echoes its automation to the
// controller, while playing), through the VST 3 entry and through the VST 2 entry of the
// same library. No block may pass dry (its output the input itself: the block path met a
// lock held elsewhere) and no block may start with a step larger than the signal makes
// inside blocks (the processing state reset under it). Blocks are judged by their content,
// so that a slow machine (or ThreadSanitizer) changes how many actions meet a block, not
// the verdict.

#include "vst2host/YVST2TestHost.h"
#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
using Clock = std::chrono::steady_clock;
using Channels = std::vector<std::vector<float>>;

constexpr double Rate = 48000.0;
constexpr int32 BlockSize = 512;
// Blocks before the UI thread starts (the processing settles, a latency fills), and the
// blocks judged after them: half a second and a second in real time.
constexpr int64_t WarmUpBlocks = 47;
constexpr int64_t JudgedBlocks = 94;
// A block-start step counts as the signal's own up to this multiple of the largest step
// inside the blocks (a steady sine's steps at block starts are among those inside).
constexpr double StepSlack = 1.5;

// Sample t of the input, on both channels: a 220 Hz sine at -12 dBFS.
float InputSample(int64_t t)
{
    return float(0.25 * std::sin(2.0 * std::numbers::pi * 220.0 * double(t) / Rate));
}

// One instance as the host's two threads reach it.
class HostedInstance
{
public:
    virtual ~HostedInstance() = default;
    // Audio thread: one block from the inputs into the outputs.
    virtual Channels& Inputs() = 0;
    virtual const Channels& Outputs() = 0;
    virtual void Process() = 0;
    // UI thread: the state the plug-in has, saved and restored as the host does; false
    // when the plug-in refused a step.
    virtual bool RoundTripState() = 0;
    // UI thread: every parameter set to the value the host reads for it.
    virtual void SetCurrentValues() = 0;
    // UI thread: the host's loop between its actions.
    virtual void Idle(uint64_t) {}
};

class VST3Instance final : public HostedInstance
{
public:
    explicit VST3Instance(vst3host::Module& module) : instance(module.GetFactory(), ClassOf(module).cid)
    {
        application.Loop = &loop;
        EXPECT_EQ(vst3host::PrepareInstance(instance, &application, Rate, BlockSize), kResultOk);
        for (int32 i = 0; i < instance.Controller->getParameterCount(); ++i)
        {
            ParameterInfo info{};
            if (instance.Controller->getParameterInfo(i, info) == kResultOk &&
                !(info.flags & ParameterInfo::kIsReadOnly))
                writable.push_back(info.id);
        }
        EXPECT_GE(writable.size(), 5u);
    }
    Channels& Inputs() override { return block.Inputs; }
    const Channels& Outputs() override { return block.Outputs; }
    void Process() override { instance.Processor->process(block.Data()); }
    bool RoundTripState() override
    {
        // The component's state, handed to the component and to the controller, then
        // the controller's own.
        vst3host::MemoryStream component;
        bool done = instance.Component->getState(&component) == kResultOk;
        component.Position = 0;
        done &= instance.Component->setState(&component) == kResultOk;
        component.Position = 0;
        instance.Controller->setComponentState(&component);
        vst3host::MemoryStream controller;
        done &= instance.Controller->getState(&controller) == kResultOk;
        controller.Position = 0;
        done &= instance.Controller->setState(&controller) == kResultOk;
        return done;
    }
    void SetCurrentValues() override
    {
        for (const ParamID id : writable)
            instance.Controller->setParamNormalized(id, instance.Controller->getParamNormalized(id));
    }
    void Idle(uint64_t milliseconds) override { loop.Advance(milliseconds); }

private:
    static PClassInfo ClassOf(vst3host::Module& module)
    {
        PClassInfo info{};
        EXPECT_EQ(module.GetFactory()->getClassInfo(0, &info), kResultOk);
        return info;
    }

    vst3host::RunLoop loop;
    vst3host::HostApplication application;
    vst3host::Instance instance;
    vst3host::Block block{BlockSize};
    std::vector<ParamID> writable;
};

// The host callback of a host whose threads both call in: it keeps no record and answers
// every thread alike.
VstIntPtr AnswerFromAnyThread(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    switch (opcode)
    {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetCurrentProcessLevel:
        return kVstProcessLevelRealtime;
    case audioMasterIOChanged:
    case audioMasterUpdateDisplay:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        return 1;
    default:
        return 0;
    }
}

class VST2Instance final : public HostedInstance
{
public:
    explicit VST2Instance(const vst2host::Library& library) : effect(Create(library))
    {
        EXPECT_TRUE(effect.IsValid());
        effect.Prepare(float(Rate), BlockSize);
        EXPECT_GE(effect.Get()->numParams, 5);
    }
    Channels& Inputs() override { return block.Inputs; }
    const Channels& Outputs() override { return block.Outputs; }
    void Process() override { effect.Process(block.In(), block.Out(), BlockSize); }
    bool RoundTripState() override
    {
        void* data = nullptr;
        const VstIntPtr size = effect.Dispatch(effGetChunk, 0, 0, &data);
        if (size <= 0 || !data)
            return false;
        std::vector<uint8_t> chunk(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        return effect.Dispatch(effSetChunk, 0, VstIntPtr(chunk.size()), chunk.data()) == 1;
    }
    void SetCurrentValues() override
    {
        AEffect* plugin = effect.Get();
        for (VstInt32 i = 0; i < plugin->numParams; ++i)
            plugin->setParameter(plugin, i, plugin->getParameter(plugin, i));
    }

private:
    static AEffect* Create(const vst2host::Library& library)
    {
        const auto entry = reinterpret_cast<vst2host::Library::Entry>(library.Find("VSTPluginMain"));
        return entry ? entry(AnswerFromAnyThread) : nullptr;
    }

    vst2host::Effect effect;
    vst2host::Block block{BlockSize, 2, 2};
};

// What the UI thread does beside the blocks.
enum class UIWork
{
    UsualRates, // a state round trip every 50 ms, the current values set every 1 ms
    StatesFlatOut,
    ValuesFlatOut
};

struct Verdict
{
    int64_t Blocks = 0;
    int64_t DryBlocks = 0;
    double LargestStartStep = 0.0; // between a block's first sample and the one before it
    double LargestOwnStep = 0.0;   // between neighbours inside a block
    int64_t Actions = 0;
    int64_t RefusedRoundTrips = 0;
};

// Audio thread: warm-up and judged blocks in real time; the UI thread runs meanwhile.
class PacedBlocks
{
public:
    explicit PacedBlocks(HostedInstance& instance) : thread([this, &instance] { Play(instance); }) {}
    ~PacedBlocks() { thread.join(); }
    bool UIMayAct() const { return judging.load(); }
    bool Finished() const { return finished.load(); }
    // After Finished.
    Verdict Result() const { return verdict; }

private:
    void Play(HostedInstance& instance)
    {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(BlockSize / Rate));
        const Clock::time_point start = Clock::now();
        float previous = 0.0f;
        for (int64_t k = 0; k < WarmUpBlocks + JudgedBlocks; ++k)
        {
            std::this_thread::sleep_until(start + k * period);
            Channels& inputs = instance.Inputs();
            for (auto& channel : inputs)
                for (int32 i = 0; i < BlockSize; ++i)
                    channel[size_t(i)] = InputSample(k * BlockSize + i);
            instance.Process();
            const Channels& outputs = instance.Outputs();
            if (k >= WarmUpBlocks)
            {
                bool dry = true;
                for (size_t c = 0; c < outputs.size() && dry; ++c)
                    dry = std::equal(outputs[c].begin(), outputs[c].end(), inputs[c].begin());
                verdict.DryBlocks += dry ? 1 : 0;
                verdict.LargestStartStep = std::max(verdict.LargestStartStep, double(std::fabs(outputs[0][0] - previous)));
                for (int32 i = 1; i < BlockSize; ++i)
                    verdict.LargestOwnStep = std::max(
                        verdict.LargestOwnStep, double(std::fabs(outputs[0][size_t(i)] - outputs[0][size_t(i - 1)])));
                ++verdict.Blocks;
            }
            previous = outputs[0][BlockSize - 1];
            if (k + 1 == WarmUpBlocks)
                judging.store(true);
        }
        finished.store(true);
    }

    std::atomic<bool> judging{false}, finished{false};
    Verdict verdict;
    std::thread thread;
};

// Plays the instance while the test's thread, the host's UI thread, does the work.
Verdict PlayBeside(HostedInstance& instance, UIWork work)
{
    int64_t actions = 0, refused = 0;
    PacedBlocks blocks(instance);
    Clock::time_point idled = Clock::now(), lastState = idled;
    for (Clock::time_point next = idled; !blocks.Finished();)
    {
        const Clock::time_point now = Clock::now();
        const auto sinceIdle = std::chrono::duration_cast<std::chrono::milliseconds>(now - idled);
        if (sinceIdle.count() >= 1)
        {
            instance.Idle(uint64_t(sinceIdle.count()));
            idled += sinceIdle;
        }
        if (!blocks.UIMayAct())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (work == UIWork::StatesFlatOut || (work == UIWork::UsualRates && now - lastState >= std::chrono::milliseconds(50)))
        {
            refused += instance.RoundTripState() ? 0 : 1;
            lastState = now;
            ++actions;
        }
        if (work == UIWork::ValuesFlatOut || work == UIWork::UsualRates)
        {
            instance.SetCurrentValues();
            ++actions;
        }
        if (work == UIWork::UsualRates)
        {
            // A UI thread that falls behind goes on at its rate, without a burst.
            next = std::max(next + std::chrono::milliseconds(1), Clock::now());
            std::this_thread::sleep_until(next);
        }
    }
    Verdict verdict = blocks.Result();
    verdict.Actions = actions;
    verdict.RefusedRoundTrips = refused;
    return verdict;
}

struct Case
{
    const char* Name;
    UIWork Work;
};
constexpr Case Cases[] = {{"host rates: a state round trip every 50 ms, values set every 1 ms", UIWork::UsualRates},
                          {"state round trips flat out", UIWork::StatesFlatOut},
                          {"values set flat out", UIWork::ValuesFlatOut}};

void ExpectNoDryBlockAndNoStep(const Verdict& verdict, const char* format, const Case& c)
{
    std::printf("%s, %s: %lld dry blocks of %lld, %lld UI actions, largest block-start step %.4f, "
                "largest step inside blocks %.4f\n",
                format, c.Name, static_cast<long long>(verdict.DryBlocks), static_cast<long long>(verdict.Blocks),
                static_cast<long long>(verdict.Actions), verdict.LargestStartStep, verdict.LargestOwnStep);
    EXPECT_EQ(verdict.Blocks, JudgedBlocks);
    EXPECT_EQ(verdict.RefusedRoundTrips, 0);
    EXPECT_GE(verdict.Actions, 10);
    EXPECT_EQ(verdict.DryBlocks, 0);
    // The sine is heard processed: its steps are there, and no block starts with a larger one.
    EXPECT_GT(verdict.LargestOwnStep, 1e-3);
    EXPECT_LE(verdict.LargestStartStep, StepSlack * verdict.LargestOwnStep);
}
} // namespace

TEST(VARNOPacedHost, VST3BlocksBesideTheUIThreadNeverPassDryNorStep)
{
    vst3host::Module module(YLIB_VARNO_BUNDLE);
    ASSERT_TRUE(module.IsLoaded()) << module.GetError();
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        VST3Instance instance(module);
        ExpectNoDryBlockAndNoStep(PlayBeside(instance, c.Work), "VST 3", c);
    }
}

TEST(VARNOPacedHost, VST2BlocksBesideTheUIThreadNeverPassDryNorStep)
{
    vst2host::Library library(vst3host::Module::LibraryPath(YLIB_VARNO_BUNDLE));
    ASSERT_TRUE(library.IsLoaded()) << library.GetError();
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.Name);
        VST2Instance instance(library);
        ExpectNoDryBlockAndNoStep(PlayBeside(instance, c.Work), "VST 2", c);
    }
}
