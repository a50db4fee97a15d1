// The bundle as hosts see it: loaded with dlopen, driven only through its exports and
// the VST 3 interfaces.

#include "vst3host/YVST3TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
const TUID ClassId = {'k', 'w', 'l', 'T', 'p', 'a', 'o', 'r', 'V', 'A', 'R', 'n', 'V', 'A', 'R', 'n'};
constexpr double Rate = 48000.0;
constexpr int32 MaxBlock = 512;

struct YVST3BundleHost : testing::Test
{
    void SetUp() override { ASSERT_TRUE(Module.IsLoaded()) << Module.GetError(); }
    vst3host::Module Module{YLIB_VST3_BUNDLE};
    vst3host::HostApplication Application;
};

struct YVST3PreparedBundle : YVST3BundleHost
{
    void SetUp() override
    {
        YVST3BundleHost::SetUp();
        ASSERT_EQ(vst3host::PrepareInstance(Plugin, &Application, Rate, MaxBlock), kResultOk);
    }
    vst3host::Instance Plugin{Module.GetFactory(), ClassId};
};

// Runs a block of n samples at input 0.5 and answers the first output sample after the
// given points were applied.
float RunGain(vst3host::Instance& instance, int32 n, std::initializer_list<std::pair<int32, double>> gainPoints = {})
{
    vst3host::Block block(n);
    block.FillInputs(0.5f);
    for (const auto& [offset, value] : gainPoints)
        block.Changes.Add(0, offset, value);
    EXPECT_EQ(instance.Processor->process(block.Data()), kResultOk);
    return block.Outputs[0][size_t(n - 1)];
}
} // namespace

TEST(YVST3Bundle, ExportsOnlyTheModuleEntries)
{
    const std::string command =
        "nm -D --defined-only '" + vst3host::Module::LibraryPath(YLIB_VST3_BUNDLE) + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (fgets(line, sizeof(line), pipe))
    {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const size_t space = text.find_last_of(' ');
        const std::string kind = text.substr(text.size() > 18 ? 17 : 0, 1);
        if (kind == "T" || kind == "D" || kind == "B" || kind == "W" || kind == "V")
            names.insert(text.substr(space + 1));
    }
    pclose(pipe);
    EXPECT_EQ(names, (std::set<std::string>{"ExitDll", "GetPluginFactory", "InitDll", "MAIN", "ModuleEntry", "ModuleExit",
                                            "VSTPluginMain", "main", "YAAXDispatchCreateInstance",
                                            "YAAXDispatchGetPluginInformation", "YAAXProcessCallback"}));
}

TEST_F(YVST3BundleHost, FactoryAndClass)
{
    IPluginFactory* factory = Module.GetFactory();
    PFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Tollerwick");
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
    ASSERT_EQ(factory->countClasses(), 1);
    IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ(factory->queryInterface(IPluginFactory2::iid.Data(), reinterpret_cast<void**>(&factory2)), kResultOk);
    PClassInfo2 classInfo{};
    ASSERT_EQ(factory2->getClassInfo2(0, &classInfo), kResultOk);
    EXPECT_EQ(std::string(classInfo.cid, 16), std::string(ClassId, 16));
    EXPECT_EQ(classInfo.cardinality, PClassInfo::kManyInstances);
    EXPECT_STREQ(classInfo.category, "Audio Module Class");
    EXPECT_STREQ(classInfo.name, "VARNO");
    EXPECT_STREQ(classInfo.subCategories, "Fx");
    EXPECT_STREQ(classInfo.version, "3.2");
    EXPECT_EQ(factory2->getClassInfo2(1, &classInfo), kInvalidArgument);
    factory2->release();
    IPluginFactory3* factory3 = nullptr;
    ASSERT_EQ(factory->queryInterface(IPluginFactory3::iid.Data(), reinterpret_cast<void**>(&factory3)), kResultOk);
    PClassInfoW wide{};
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &wide), kResultOk);
    EXPECT_EQ(std::u16string(wide.name), u"VARNO");
    factory3->release();

    // Every call hands out the same factory with one more reference.
    vst3host::Module second(YLIB_VST3_BUNDLE);
    IPluginFactory* again = second.GetFactory();
    EXPECT_EQ(again, factory);
    const uint32 count = factory->addRef();
    EXPECT_EQ(factory->release(), count - 1);
}

TEST_F(YVST3BundleHost, InstanceInterfacesAndBuses)
{
    vst3host::Instance plugin(Module.GetFactory(), ClassId);
    ASSERT_NE(plugin.Component, nullptr);
    ASSERT_NE(plugin.Processor, nullptr);
    ASSERT_NE(plugin.Controller, nullptr);
    void* connection = &connection;
    for (FUnknown* face : std::initializer_list<FUnknown*>{plugin.Component, plugin.Processor, plugin.Controller})
    {
        EXPECT_EQ(face->queryInterface(IConnectionPoint::iid.Data(), &connection), kNoInterface);
        EXPECT_EQ(connection, nullptr);
    }
    TUID unknownClass = {1};
    void* none = nullptr;
    EXPECT_NE(Module.GetFactory()->createInstance(unknownClass, IComponent::iid.Data(), &none), kResultOk);

    // Calls before initialize are answered, not crashed on.
    vst3host::Block early(64);
    EXPECT_NE(plugin.Processor->process(early.Data()), kResultOk);
    EXPECT_NE(plugin.Component->setActive(1), kResultOk);
    EXPECT_EQ(plugin.Component->getBusCount(kAudio, kInput), 0);

    ASSERT_EQ(plugin.Component->initialize(&Application), kResultOk);
    EXPECT_EQ(plugin.Component->initialize(&Application), kResultOk); // a second one rebuilds nothing
    EXPECT_EQ(plugin.Component->getBusCount(kAudio, kInput), 1);
    EXPECT_EQ(plugin.Component->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(plugin.Component->getBusCount(kEvent, kInput), 1);
    EXPECT_EQ(plugin.Component->getBusCount(kEvent, kOutput), 1);
    EXPECT_EQ(plugin.Component->getBusCount(7, kInput), 0);
    BusInfo bus{};
    ASSERT_EQ(plugin.Component->getBusInfo(kEvent, kInput, 0, bus), kResultTrue);
    EXPECT_EQ(std::u16string(bus.name), u"Midi In");
    EXPECT_EQ(bus.channelCount, 16);
    ASSERT_EQ(plugin.Component->getBusInfo(kAudio, kOutput, 0, bus), kResultTrue);
    EXPECT_EQ(bus.channelCount, 2);
    EXPECT_EQ(bus.flags, BusInfo::kDefaultActive);
    EXPECT_EQ(plugin.Component->getBusInfo(kAudio, kOutput, 1, bus), kResultFalse);
    EXPECT_EQ(plugin.Controller->createView("other"), nullptr);
    IPlugView* view = plugin.Controller->createView("editor");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ(view->release(), 0u);

    // Unsupported arrangements are refused and the buses stay; supported ones are kept.
    SpeakerArrangement nine = 0x1FF, none0 = 0, mono = 1 << 19, stereo = kStereo;
    EXPECT_EQ(plugin.Processor->setBusArrangements(&nine, 1, &stereo, 1), kResultFalse);
    EXPECT_EQ(plugin.Processor->setBusArrangements(&stereo, 1, &none0, 1), kResultFalse);
    EXPECT_EQ(plugin.Processor->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    SpeakerArrangement now = 0;
    ASSERT_EQ(plugin.Processor->getBusArrangement(kOutput, 0, now), kResultTrue);
    EXPECT_EQ(now, mono);
    EXPECT_EQ(plugin.Processor->getBusArrangement(kOutput, 3, now), kResultFalse);
    EXPECT_EQ(plugin.Processor->canProcessSampleSize(kSample64), kResultFalse);
    ProcessSetup setup64{kRealtime, kSample64, 512, Rate};
    EXPECT_EQ(plugin.Processor->setupProcessing(setup64), kResultFalse);

    // After terminate the same answers.
    EXPECT_EQ(plugin.Component->terminate(), kResultOk);
    EXPECT_NE(plugin.Processor->process(early.Data()), kResultOk);
    EXPECT_NE(plugin.Component->terminate(), kResultOk);
}

// A host that offers its run loop only through the factory's host context still has the
// instance's timer on it: the host's UI thread calls it with no editor open.
TEST_F(YVST3BundleHost, TheFactoryContextsRunLoopCarriesTheInstancesTimer)
{
    vst3host::RunLoop loop;
    vst3host::HostApplication context;
    context.Loop = &loop;
    IPluginFactory3* factory3 = nullptr;
    ASSERT_EQ(Module.GetFactory()->queryInterface(IPluginFactory3::iid.Data(), reinterpret_cast<void**>(&factory3)),
              kResultOk);
    ASSERT_EQ(factory3->setHostContext(&context), kResultOk);
    {
        vst3host::Instance plugin(factory3, ClassId);
        ASSERT_EQ(vst3host::PrepareInstance(plugin, &Application, Rate, MaxBlock), kResultOk);
        ASSERT_EQ(loop.Timers.size(), 1u);
        EXPECT_EQ(loop.Advance(100), 1);
    }
    EXPECT_TRUE(loop.Timers.empty());
    factory3->setHostContext(nullptr);
    factory3->release();
}

TEST_F(YVST3PreparedBundle, ParameterPointsAndGain)
{
    EXPECT_EQ(Plugin.Processor->getLatencySamples(), 32u);
    EXPECT_EQ(Plugin.Processor->getTailSamples(), kInfiniteTail);
    ASSERT_GE(Plugin.Controller->getParameterCount(), 2 + 1 + 130);
    ParameterInfo info{};
    ASSERT_EQ(Plugin.Controller->getParameterInfo(1, info), kResultOk);
    EXPECT_EQ(std::u16string(info.title), u"Steps");
    EXPECT_EQ(info.stepCount, 3);

    EXPECT_NEAR(RunGain(Plugin, 64), 0.5f, 1e-6);
    // 0.75 of -24..+24 dB is +12 dB.
    EXPECT_NEAR(RunGain(Plugin, 64, {{0, 0.75}}), 0.5 * std::pow(10.0, 12.0 / 20.0), 1e-4);
    EXPECT_NEAR(Plugin.Controller->getParamNormalized(0), 0.75, 1e-9);
    // Values at the ends and beyond them.
    EXPECT_NEAR(RunGain(Plugin, 64, {{0, 0.0}}), 0.5 * std::pow(10.0, -24.0 / 20.0), 1e-5);
    EXPECT_NEAR(RunGain(Plugin, 64, {{0, 1.0}}), 0.5 * std::pow(10.0, 24.0 / 20.0), 1e-3);
    EXPECT_NEAR(RunGain(Plugin, 64, {{0, 7.0}}), 0.5 * std::pow(10.0, 24.0 / 20.0), 1e-3);
    EXPECT_NEAR(RunGain(Plugin, 64, {{0, -3.0}}), 0.5 * std::pow(10.0, -24.0 / 20.0), 1e-5);
    String128 text{};
    ASSERT_EQ(Plugin.Controller->getParamStringByValue(0, 0.5, text), kResultOk);
    EXPECT_FALSE(std::u16string(text).empty());
}

// A host point at offset k is a course that reaches its value at sample k: every slice is
// processed at the value its end reaches, so the value holds from sample k on. Points
// at other offsets cut the block into slices there.
TEST_F(YVST3PreparedBundle, APointInsideTheBlockHoldsFromItsSample)
{
    // 0.5 of -24..+24 dB is unity, 0.75 is +12 dB and 0.25 is -12 dB.
    const float unity = 0.5f, up = float(0.5 * std::pow(10.0, 12.0 / 20.0)),
                down = float(0.5 * std::pow(10.0, -12.0 / 20.0));
    RunGain(Plugin, 64); // the first block after set-up applies host values at once

    struct Case
    {
        int32 Offset;
        double Value;
        float Reached;
    };
    for (const Case& c : {Case{1, 0.75, up}, Case{40, 0.25, down}, Case{126, 0.5, unity}})
    {
        vst3host::Block block(128);
        block.FillInputs(0.5f);
        block.Changes.Add(0, c.Offset, c.Value);
        ASSERT_EQ(Plugin.Processor->process(block.Data()), kResultOk);
        for (size_t channel = 0; channel < 2; ++channel)
            for (int32 i = c.Offset; i < block.Samples; ++i)
                ASSERT_NEAR(block.Outputs[channel][size_t(i)], c.Reached, 1e-5)
                    << "point at " << c.Offset << ", sample " << i << ", channel " << channel;
    }

    // Two points: the slice up to the first carries the first value, the rest the
    // second. Had the offsets been lost, the whole block would be at the second.
    vst3host::Block block(96);
    block.FillInputs(0.5f);
    block.Changes.Add(0, 20, 0.75);
    block.Changes.Add(0, 60, 0.25);
    ASSERT_EQ(Plugin.Processor->process(block.Data()), kResultOk);
    for (int32 i = 0; i < block.Samples; ++i)
        ASSERT_NEAR(block.Outputs[0][size_t(i)], i < 20 ? up : down, 1e-5) << i;
    EXPECT_NEAR(RunGain(Plugin, 32), down, 1e-5); // the last value holds into the next block
}

TEST_F(YVST3PreparedBundle, NotesComeBackThroughTheMIDIOutput)
{
    vst3host::Block block(128);
    block.FillInputs(0.5f);
    Event on{};
    on.type = Event::kNoteOnEvent;
    on.sampleOffset = 10;
    on.noteOn = {3, 64, 0.0f, 1.0f, 0, -1};
    block.InEvents.Events.push_back(on);
    Event off = on;
    off.type = Event::kNoteOffEvent;
    off.sampleOffset = 20;
    off.noteOff = {3, 64, 0.0f, -1, 0.0f};
    block.InEvents.Events.push_back(off);
    ASSERT_EQ(Plugin.Processor->process(block.Data()), kResultOk);
    ASSERT_EQ(block.OutEvents.Events.size(), 2u);
    EXPECT_EQ(block.OutEvents.Events[0].type, Event::kNoteOnEvent);
    EXPECT_EQ(block.OutEvents.Events[0].noteOn.pitch, 64);
    EXPECT_EQ(block.OutEvents.Events[0].noteOn.channel, 3);
    EXPECT_EQ(block.OutEvents.Events[0].sampleOffset, 10);
    EXPECT_EQ(block.OutEvents.Events[1].type, Event::kNoteOffEvent);
    EXPECT_EQ(block.OutEvents.Events[1].sampleOffset, 20);
}

TEST_F(YVST3PreparedBundle, StateMovesToAnotherInstance)
{
    RunGain(Plugin, 64, {{0, 0.8}});
    vst3host::MemoryStream saved;
    ASSERT_EQ(Plugin.Component->getState(&saved), kResultOk);
    ASSERT_FALSE(saved.Data.empty());

    vst3host::Instance other(Module.GetFactory(), ClassId);
    ASSERT_EQ(vst3host::PrepareInstance(other, &Application, Rate, MaxBlock), kResultOk);
    vst3host::MemoryStream pieces;
    pieces.Data = saved.Data;
    pieces.PieceSize = 7; // a host that hands the chunk over in small reads
    ASSERT_EQ(other.Component->setState(&pieces), kResultOk);
    EXPECT_NEAR(other.Controller->getParamNormalized(0), 0.8, 1e-6);
    EXPECT_FLOAT_EQ(RunGain(other, 64), RunGain(Plugin, 64));
}

// Validators check that the host's "Bypass" comes back with the state: a state saved
// bypassed bypasses another instance and the same instance switched on meanwhile; a state
// saved unbypassed switches a bypassed instance on. The host reads it at once, and the
// output follows (the gain row, +12 dB, travels with the state too).
TEST_F(YVST3PreparedBundle, TheBypassTravelsWithTheState)
{
    constexpr ParamID BypassId = 32767;
    auto setBypass = [](vst3host::Instance& instance, double value) {
        ASSERT_EQ(instance.Controller->setParamNormalized(BypassId, value), kResultOk);
        vst3host::ParameterChanges changes;
        changes.Add(BypassId, 0, value);
        ASSERT_EQ(vst3host::FlushParameters(*instance.Processor, changes), kResultOk);
    };
    RunGain(Plugin, 64, {{0, 0.75}});
    setBypass(Plugin, 1.0);
    vst3host::MemoryStream bypassed;
    ASSERT_EQ(Plugin.Component->getState(&bypassed), kResultOk);
    setBypass(Plugin, 0.0);
    vst3host::MemoryStream playing;
    ASSERT_EQ(Plugin.Component->getState(&playing), kResultOk);

    vst3host::Instance other(Module.GetFactory(), ClassId);
    ASSERT_EQ(vst3host::PrepareInstance(other, &Application, Rate, MaxBlock), kResultOk);
    const float up = float(0.5 * std::pow(10.0, 12.0 / 20.0));
    struct Case
    {
        const char* Name;
        vst3host::Instance* Target;
        double Before;
        const vst3host::MemoryStream* State;
        double After;
        float Output;
    } cases[] = {
        {"bypassed into another instance", &other, 0.0, &bypassed, 1.0, 0.5f},
        {"bypassed into the same instance", &Plugin, 0.0, &bypassed, 1.0, 0.5f},
        {"unbypassed into a bypassed instance", &other, 1.0, &playing, 0.0, up},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        setBypass(*c.Target, c.Before);
        vst3host::MemoryStream state;
        state.Data = c.State->Data;
        ASSERT_EQ(c.Target->Component->setState(&state), kResultOk);
        EXPECT_EQ(c.Target->Controller->getParamNormalized(BypassId), c.After);
        for (int32 i = 0; i < 8; ++i) // past the bypass crossfade
            RunGain(*c.Target, MaxBlock);
        EXPECT_NEAR(RunGain(*c.Target, 64), c.Output, 1e-5);
    }
}

TEST_F(YVST3PreparedBundle, BrokenStatesAreRefused)
{
    vst3host::MemoryStream saved;
    ASSERT_EQ(Plugin.Component->getState(&saved), kResultOk);
    vst3host::MemoryStream empty;
    EXPECT_EQ(Plugin.Component->setState(&empty), kInternalError);
    vst3host::MemoryStream truncated;
    truncated.Data.assign(saved.Data.begin(), saved.Data.begin() + std::ptrdiff_t(saved.Data.size() / 2));
    EXPECT_EQ(Plugin.Component->setState(&truncated), kInternalError);
    // A failing read that leaves the count as it was, and a stream without an end.
    vst3host::MemoryStream failing;
    failing.Data = saved.Data;
    failing.FailReads = true;
    EXPECT_EQ(Plugin.Component->setState(&failing), kInternalError);
    EXPECT_EQ(failing.ReadCalls, 1);
    vst3host::MemoryStream endless;
    endless.EndlessReads = true;
    EXPECT_EQ(Plugin.Component->setState(&endless), kInternalError);
    EXPECT_EQ(Plugin.Component->setState(nullptr), kInvalidArgument);
    EXPECT_EQ(Plugin.Component->getState(nullptr), kInvalidArgument);
    EXPECT_NEAR(RunGain(Plugin, 64), 0.5f, 1e-6); // the plug-in still runs
}

// Hosts and validators edit parameters outside playback: the controller takes the value,
// then a process call without samples hands it to the processor. The controller answers
// the value at once, the processor reads every point and the value takes effect; the
// "Bypass" parameter as any row.
TEST_F(YVST3PreparedBundle, EditsFlushedWithoutSamplesReachControllerAndProcessor)
{
    // 0.5 of -24..+24 dB is unity, 0.75 is +12 dB and 0.25 is -12 dB; bypassed, the
    // input (0.5) leaves as it came.
    const float up = float(0.5 * std::pow(10.0, 12.0 / 20.0)), down = float(0.5 * std::pow(10.0, -12.0 / 20.0));
    struct Case
    {
        ParamID Id;
        double Value;
        float Output;
    } cases[] = {{0, 0.25, down}, {32767, 1.0, 0.5f}, {0, 0.75, 0.5f}, {32767, 0.0, up}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(Plugin.Controller->setParamNormalized(c.Id, c.Value), kResultOk);
        EXPECT_NEAR(Plugin.Controller->getParamNormalized(c.Id), c.Value, 1e-9) << c.Id << " before the flush";
        vst3host::ParameterChanges changes;
        changes.Add(c.Id, 0, c.Value);
        ASSERT_EQ(vst3host::FlushParameters(*Plugin.Processor, changes), kResultOk);
        EXPECT_EQ(changes.Queues[0].PointsRead, 1) << c.Id;
        EXPECT_NEAR(Plugin.Controller->getParamNormalized(c.Id), c.Value, 1e-9) << c.Id << " after the flush";
        for (int32 i = 0; i < 8; ++i) // past the bypass crossfade
            RunGain(Plugin, MaxBlock);
        EXPECT_NEAR(RunGain(Plugin, 64), c.Output, 1e-5) << c.Id << " = " << c.Value;
    }
}

// A stream that counts more bytes than it was asked for leaves unknown which of them it
// wrote: the state is refused, and the instance keeps its own values.
TEST_F(YVST3PreparedBundle, AStreamCountingMoreThanItWasAskedForIsRefused)
{
    RunGain(Plugin, 64, {{0, 0.8}});
    vst3host::MemoryStream saved;
    ASSERT_EQ(Plugin.Component->getState(&saved), kResultOk);

    vst3host::Instance other(Module.GetFactory(), ClassId);
    ASSERT_EQ(vst3host::PrepareInstance(other, &Application, Rate, MaxBlock), kResultOk);
    vst3host::MemoryStream overCounting;
    overCounting.Data = saved.Data;
    overCounting.OverReport = 1 << 20; // beyond any piece a plug-in asks for
    EXPECT_EQ(other.Component->setState(&overCounting), kInternalError);
    EXPECT_EQ(overCounting.ReadCalls, 1);
    EXPECT_NEAR(RunGain(other, 64), 0.5f, 1e-6);
}

TEST_F(YVST3PreparedBundle, WhatStrictHostsDo)
{
    // A parameter flush: no samples, no buffers.
    vst3host::Block flush(0);
    flush.Changes.Add(0, 0, 0.75);
    ProcessData& data = flush.Data();
    data.inputs = data.outputs = nullptr;
    data.numInputs = data.numOutputs = 0;
    EXPECT_EQ(Plugin.Processor->process(data), kResultOk);
    EXPECT_NEAR(Plugin.Controller->getParamNormalized(0), 0.75, 1e-9); // applied at once
    flush.Changes.Queues.clear();
    flush.Changes.Add(0, 0, 0.5);
    data.numSamples = 64; // counts without arrays
    data.numInputs = data.numOutputs = 1;
    EXPECT_EQ(Plugin.Processor->process(data), kResultOk);
    flush.Changes.Queues.clear();

    // Every block size from 1 to the maximum.
    for (int32 n = 1; n <= MaxBlock; n += (n < 16 ? 1 : 37))
        EXPECT_NEAR(RunGain(Plugin, n), 0.5f, 1e-6) << n;
    EXPECT_NEAR(RunGain(Plugin, MaxBlock), 0.5f, 1e-6);

    // Silence flags in; the outputs are written.
    vst3host::Block silent(64);
    ProcessData& quiet = silent.Data();
    quiet.inputs[0].silenceFlags = 3;
    silent.Outputs[0][5] = 9.0f;
    EXPECT_EQ(Plugin.Processor->process(quiet), kResultOk);
    EXPECT_EQ(silent.Outputs[0][5], 0.0f);

    // Buses off and on, activation and processing toggled.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Plugin.Component->activateBus(kAudio, kInput, 0, 0), kResultTrue);
        EXPECT_EQ(Plugin.Component->activateBus(kAudio, kInput, 0, 1), kResultTrue);
        EXPECT_EQ(Plugin.Component->activateBus(kEvent, kOutput, 0, i & 1), kResultTrue);
        EXPECT_EQ(Plugin.Processor->setProcessing(0), kResultOk);
        EXPECT_EQ(Plugin.Component->setActive(0), kResultOk);
        EXPECT_EQ(Plugin.Component->setActive(1), kResultOk);
        EXPECT_EQ(Plugin.Processor->setProcessing(1), kResultOk);
        EXPECT_NEAR(RunGain(Plugin, 32), 0.5f, 1e-6);
    }
    EXPECT_EQ(Plugin.Component->activateBus(kAudio, kInput, 4, 1), kResultFalse);

    // A host buffer array shorter than the plug-in's channels.
    vst3host::Block monoBlock(64, 1);
    monoBlock.FillInputs(0.25f);
    EXPECT_EQ(Plugin.Processor->process(monoBlock.Data()), kResultOk);
    EXPECT_NEAR(monoBlock.Outputs[0][63], 0.25f, 1e-6);
}
