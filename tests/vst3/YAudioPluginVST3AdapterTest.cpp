#include "VST3TestPlugin.h"
#include "params/YNumericParameter.h"
#include "support/AllocationCounter.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <future>
#include <limits>
#include <string>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
std::u16string Text(const TChar* text)
{
    return std::u16string(text);
}

// Runs one block of n samples with the rig's lists.
void RunBlock(AdapterRig& rig, vst3host::Block& block)
{
    block.FillInputs(0.5f);
    EXPECT_EQ(rig.Adapter->process(block.Data()), kResultOk);
}

// Two empty blocks hand over whatever waits; then row 0 holds the value, in the plug-in and
// as the adapter reports it.
void ExpectRowZeroAfterTwoBlocks(AdapterRig& rig, double value)
{
    for (int i = 0; i < 2; ++i)
    {
        vst3host::Block block(64);
        RunBlock(rig, block);
    }
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), value);
    EXPECT_EQ(rig.Adapter->getParamNormalized(0), value);
}

std::vector<uint8_t> BytesOf(const YMIDIQueueEntry& entry, bool withOffset = false)
{
    std::vector<uint8_t> bytes(entry.Bytes, entry.Bytes + 4);
    if (withOffset)
        bytes.insert(bytes.begin(), uint8_t(entry.Offset));
    return bytes;
}
} // namespace

TEST(YAudioPluginVST3Adapter, ParameterIdsAndTitles)
{
    AdapterRig rig;
    ASSERT_EQ(rig.Adapter->getParameterCount(), 2 + 1 + 130);
    ParameterInfo info{};
    ASSERT_EQ(rig.Adapter->getParameterInfo(1, info), kResultOk);
    EXPECT_EQ(info.id, 1u);
    EXPECT_EQ(Text(info.title), u"Second");
    EXPECT_EQ(info.stepCount, 1);
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
    ASSERT_EQ(rig.Adapter->getParameterInfo(2, info), kResultOk);
    EXPECT_EQ(info.id, 32767u);
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
    ASSERT_EQ(rig.Adapter->getParameterInfo(3, info), kResultOk);
    EXPECT_EQ(info.id, 10000u);
    EXPECT_EQ(Text(info.title), u"MIDI CC 0");
    ASSERT_EQ(rig.Adapter->getParameterInfo(132, info), kResultOk);
    EXPECT_EQ(info.id, 10129u);
    EXPECT_EQ(rig.Adapter->getParameterInfo(133, info), kResultFalse);
    ParamID id = 0;
    EXPECT_EQ(rig.Adapter->getMidiControllerAssignment(0, 2, 7, id), kResultTrue);
    EXPECT_EQ(id, 10007u); // the channel is ignored with an audio input

    AdapterRig instrument(false);
    ASSERT_EQ(instrument.Adapter->getParameterCount(), 2 + 1 + 2080);
    ASSERT_EQ(instrument.Adapter->getParameterInfo(2 + 2080, info), kResultOk);
    EXPECT_EQ(info.id, 12079u);
    EXPECT_EQ(Text(info.title), u"MIDI CC 129 channel 16");
    EXPECT_EQ(instrument.Adapter->getMidiControllerAssignment(0, 2, 7, id), kResultTrue);
    EXPECT_EQ(id, 10267u);
    EXPECT_EQ(instrument.Adapter->getMidiControllerAssignment(0, 16, 7, id), kResultFalse);
}

TEST(YAudioPluginVST3Adapter, ValueTextsProgramsAndUnits)
{
    AdapterRig rig;
    String128 text{};
    struct Case
    {
        ParamID Id;
        double Value;
        std::u16string Expected;
    } cases[] = {{10005, 0.5, u"0.5000"}, {32767, 1.0, u"On"}, {32767, 0.5, u"Off"}, {0, 1.0, u"On"}, {999, 0.5, u""}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(rig.Adapter->getParamStringByValue(c.Id, c.Value, text), kResultOk);
        EXPECT_EQ(Text(text), c.Expected) << c.Id;
    }
    EXPECT_EQ(rig.Adapter->getParamNormalized(10005), 0.0);
    ParamValue value = 1.0;
    TChar on[] = u"On";
    EXPECT_EQ(rig.Adapter->getParamValueByString(32767, on, value), kResultOk);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(rig.Adapter->getProgramName(32766, 7, text), kResultOk);
    EXPECT_EQ(Text(text), u"7");
    EXPECT_EQ(rig.Adapter->getProgramName(5, 0, text), kResultFalse);
    UnitInfo unit{};
    ASSERT_EQ(rig.Adapter->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(Text(unit.name), u"Root");
    EXPECT_EQ(unit.programListId, 32766);
    EXPECT_EQ(rig.Adapter->getUnitInfo(1, unit), kResultFalse);
    ProgramListInfo list{};
    ASSERT_EQ(rig.Adapter->getProgramListInfo(0, list), kResultOk);
    EXPECT_EQ(Text(list.name), u"Presets");
    EXPECT_EQ(list.programCount, 128);
}

namespace
{
// The recording plug-in with a third row: "Amount", 0% to 100%.
class PercentRowPlugin : public VST3RecordingPlugin
{
public:
    PercentRowPlugin() { SetupNumericParameter(amount, this, "Amount", "", ""); }
    YPercentParameter<> amount{0.5, 0.0, 1.0};
};
} // namespace

// Texts beyond a row's range give the end they pass, as every normalised value lies in
// 0..1; a text that names no value gives 0.
TEST(YAudioPluginVST3Adapter, TextsBeyondTheRangeGiveItsEnds)
{
    AdapterRig rig(new PercentRowPlugin);
    const struct
    {
        std::u16string Text;
        double Expected;
    } cases[] = {{u"-5%", 0.0}, {u"200%", 1.0}, {u"1e300%", 1.0}, {u"-1e300%", 0.0},
                 {u"25%", 0.25}, {u"100%", 1.0}, {u"nan", 0.0}, {u"abc", 0.0}};
    for (const auto& c : cases)
    {
        std::u16string text = c.Text;
        ParamValue value = -1.0;
        ASSERT_EQ(rig.Adapter->getParamValueByString(2, text.data(), value), kResultOk);
        EXPECT_DOUBLE_EQ(value, c.Expected) << std::string(c.Text.begin(), c.Text.end());
    }
}

// The host reads back what it set until the next block; the plug-in takes the value at
// once (a switch below one half is off), and after the block the host reads the plug-in's.
TEST(YAudioPluginVST3Adapter, HostValuesReadBackBeforeTheNextBlock)
{
    AdapterRig rig;
    rig.Plugin->second.SetNormalized(1.0);
    EXPECT_EQ(rig.Adapter->setParamNormalized(1, 0.25), kResultOk);
    EXPECT_EQ(rig.Adapter->getParamNormalized(1), 0.25);
    EXPECT_EQ(rig.Plugin->second.GetNormalized(), 0.0);
    vst3host::Block block(64);
    RunBlock(rig, block);
    EXPECT_EQ(rig.Adapter->getParamNormalized(1), 0.0);
}

// A host value that meets a running block (set through the controller, or a flush's
// point) waits for the next block. A state saved before that block holds it; a state
// loaded before it supersedes it: the host reads the state's value at once, and the next
// blocks keep it.
TEST(YAudioPluginVST3Adapter, ValuesWaitingForABlockAreSavedAndSupersededByALoadedState)
{
    enum class Arrival
    {
        Set,
        Flush
    };
    const struct
    {
        const char* Name;
        Arrival How;
        bool Load;
    } cases[] = {{"set, save", Arrival::Set, false},
                 {"flush, save", Arrival::Flush, false},
                 {"set, load", Arrival::Set, true},
                 {"flush, load", Arrival::Flush, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        AdapterRig rig;
        vst3host::MemoryStream old;
        ASSERT_EQ(rig.Adapter->getState(&old), kResultOk);
        {
            LockHeldElsewhere block(*rig.Plugin->GetProcessingLock());
            if (c.How == Arrival::Set)
                ASSERT_EQ(rig.Adapter->setParamNormalized(0, 1.0), kResultOk);
            else
            {
                vst3host::ParameterChanges changes;
                changes.Add(0, 0, 1.0);
                ASSERT_EQ(vst3host::FlushParameters(*rig.Adapter, changes), kResultOk);
            }
            EXPECT_EQ(rig.Plugin->first.GetNormalized(), 0.0);
            EXPECT_EQ(rig.Adapter->getParamNormalized(0), 1.0);
        }
        if (!c.Load)
        {
            vst3host::MemoryStream saved;
            ASSERT_EQ(rig.Adapter->getState(&saved), kResultOk);
            saved.Position = 0;
            AdapterRig other;
            ASSERT_EQ(other.Adapter->setState(&saved), kResultOk);
            EXPECT_EQ(other.Plugin->first.GetNormalized(), 1.0);
            continue;
        }
        old.Position = 0;
        ASSERT_EQ(rig.Adapter->setState(&old), kResultOk);
        EXPECT_EQ(rig.Adapter->getParamNormalized(0), 0.0);
        ExpectRowZeroAfterTwoBlocks(rig, 0.0);
    }
}

// A host point for a row whose value waits (refused by a block's lock held elsewhere, and
// refused again when the next block offered it) waits behind it, though the point alone
// would be taken: it names the value the row already holds, which needs no block lock.
// Once the lock is free, the row ends at the point's value, the host's latest.
TEST(YAudioPluginVST3Adapter, APointForARowWhoseValueWaitsWaitsBehindIt)
{
    AdapterRig rig;
    {
        LockHeldElsewhere block(*rig.Plugin->GetProcessingLock());
        ASSERT_EQ(rig.Adapter->setParamNormalized(0, 1.0), kResultOk);
        ASSERT_EQ(rig.Plugin->first.GetNormalized(), 0.0);
        vst3host::Block points(64);
        points.Changes.Add(0, 0, 0.0); // the value row 0 holds
        RunBlock(rig, points);
        EXPECT_EQ(rig.Plugin->first.GetNormalized(), 0.0);
        EXPECT_EQ(rig.Adapter->getParamNormalized(0), 0.0);
    }
    ExpectRowZeroAfterTwoBlocks(rig, 0.0);
}

TEST(YAudioPluginVST3Adapter, ParameterPointsRoute)
{
    AdapterRig rig;
    vst3host::Block block(512);
    RunBlock(rig, block); // playing: the bypass below crossfades, and the block is processed
    block.Changes.Add(10129, 5, 1.0);   // pitch bend, channel 0
    block.Changes.Add(10128, 6, 0.0);   // channel pressure
    block.Changes.Add(10007, 510, 0.5); // controller 7 keeps its offset
    block.Changes.Add(10001, 511, 1.0); // the last sample moves to the block's end
    block.Changes.Add(12079, 7, 1.0);   // not registered with an audio input: dropped
    block.Changes.Add(32767, 0, 1.0);
    block.Changes.Add(0, 0, 1.0);
    block.Changes.Add(1, 0, 7.0); // out of range: held to 1
    RunBlock(rig, block);
    const std::vector<std::vector<uint8_t>> expected = {
        {5, 0xE0, 0x7F, 0x7F, 1}, {6, 0xD0, 0, 0, 1}, {254, 0xB0, 7, 64, 1}, {0, 0xB0, 1, 127, 1}};
    ASSERT_EQ(rig.Plugin->Queued.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(BytesOf(rig.Plugin->Queued[i], true), expected[i]) << i; // offsets 510 and 512 wrap in a byte
    EXPECT_EQ(rig.Plugin->Queued[2].Offset, 510);
    EXPECT_EQ(rig.Plugin->Queued[3].Offset, 512);
    EXPECT_EQ(rig.Plugin->GetBypass().GetNormalized(), 1.0);
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), 1.0);
    EXPECT_EQ(rig.Plugin->second.GetNormalized(), 1.0);
    EXPECT_EQ(rig.Adapter->getParamNormalized(32767), 1.0);
}

// Records the length of each slice the block path runs; its sample-accurate row is 0.5 in
// a fresh instance.
class SliceRecordingPlugin : public VST3RecordingPlugin
{
public:
    SliceRecordingPlugin()
    {
        SetupNumericParameter(level, this, "Level", "", "");
        AddParameter(level, YString());
        ReindexParameters();
    }
    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        Slices.push_back(n);
        VST3RecordingPlugin::ProcessBasicPlugin(inputs, outputs, n);
    }
    YDecibelParameter level{0.0, -24.0, 24.0};
    std::vector<int32_t> Slices;
};

// A point's offset is held to its block, whatever the host sends: before the block's last
// sample it stays, from the last sample on (and past the block) it is the block's end, and
// below 0 it is the block's start; a one-sample block has only its end.
TEST(YAudioPluginVST3Adapter, PointOffsetsAreHeldToTheBlock)
{
    const struct
    {
        int32 Samples, Offset, Expected;
    } cases[] = {{64, 0, 0},          {64, 1, 1},          {64, 62, 62},           {64, 63, 64},
                 {64, 64, 64},        {64, 100000, 64},    {64, -1, 0},            {64, INT32_MIN, 0},
                 {64, INT32_MAX, 64}, {2, 0, 0},           {2, 1, 2},              {1, 0, 1},
                 {1, -7, 1},          {1, 5, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Samples << " samples, offset " << c.Offset);
        AdapterRig rig;
        vst3host::Block block(c.Samples);
        block.Changes.Add(10007, c.Offset, 0.5); // controller 7
        RunBlock(rig, block);
        ASSERT_EQ(rig.Plugin->Queued.size(), 1u);
        EXPECT_EQ(rig.Plugin->Queued[0].Offset, c.Expected);
    }
}

// Of a row's points at one offset only the last counts: one that leaves the row's value as
// it was makes no slice of its own. Points at other offsets stay sample-accurate.
TEST(YAudioPluginVST3Adapter, ARowsPointsAtOneOffsetMakeOneChange)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int32, double>> points;
        std::vector<int32_t> slices;
    };
    const Case cases[] = {
        {"at the start", {{0, 0.75}, {0, 0.25}}, {512}},
        {"before the start, held to it", {{-5, 0.75}, {0, 0.25}, {INT32_MIN, 0.6}}, {512}},
        {"back to the value within the block", {{128, 0.75}, {128, 0.5}, {256, 0.75}}, {256, 256}},
        {"apart", {{0, 0.75}, {200, 0.25}}, {200, 312}},
        {"apart within the block", {{128, 0.75}, {256, 0.5}, {384, 0.25}}, {128, 128, 128, 128}},
    };
    for (const Case& c : cases)
    {
        auto* plugin = new SliceRecordingPlugin;
        AdapterRig rig(plugin);
        vst3host::Block block(512);
        RunBlock(rig, block);
        plugin->Slices.clear();
        for (const auto& [offset, value] : c.points)
            block.Changes.Add(ParamID(plugin->level.GetHostIndex()), offset, value);
        RunBlock(rig, block);
        EXPECT_EQ(plugin->Slices, c.slices) << c.name;
        EXPECT_NEAR(plugin->level.GetNormalized(), c.points.back().second, 1e-9) << c.name;
    }
}

// While the plug-in sends automation of its own, the host's row values are dropped, their
// points still read (strict hosts check that every point was); MIDI controller points
// still arrive.
TEST(YAudioPluginVST3Adapter, RowPointsAreDroppedWhileThePluginSendsAutomation)
{
    AdapterRig rig;
    vst3host::Block block(64);
    block.Changes.Add(0, 0, 1.0);
    block.Changes.Add(0, 32, 1.0);
    block.Changes.Add(10007, 0, 1.0);
    rig.Plugin->GetAutomationSuspend().store(1);
    RunBlock(rig, block);
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), 0.0);
    EXPECT_EQ(block.Changes.Queues[0].PointsRead, 2);
    EXPECT_EQ(rig.Plugin->Queued.size(), 1u);
    rig.Plugin->GetAutomationSuspend().store(0);
    RunBlock(rig, block);
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), 1.0);
    EXPECT_EQ(rig.Plugin->Queued.size(), 2u);
}

// Hosts flush parameters with process calls of no samples: the points apply at once,
// MIDI controllers are queued at the start of the next block.
TEST(YAudioPluginVST3Adapter, AFlushWithoutSamplesAppliesItsPoints)
{
    AdapterRig rig;
    vst3host::Block block(64);
    RunBlock(rig, block); // playing: the bypass below crossfades, and the next block is processed
    vst3host::ParameterChanges changes;
    changes.Add(0, 0, 1.0);
    changes.Add(32767, 3, 1.0);
    changes.Add(10007, 5, 1.0);
    EXPECT_EQ(vst3host::FlushParameters(*rig.Adapter, changes), kResultOk);
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), 1.0);
    EXPECT_EQ(rig.Plugin->GetBypass().GetNormalized(), 1.0);
    EXPECT_EQ(rig.Adapter->getParamNormalized(32767), 1.0);
    RunBlock(rig, block);
    ASSERT_EQ(rig.Plugin->Queued.size(), 1u);
    EXPECT_EQ(BytesOf(rig.Plugin->Queued[0], true), (std::vector<uint8_t>{0, 0xB0, 7, 127, 1}));
}

TEST(YAudioPluginVST3Adapter, InputEventsBecomeMessages)
{
    AdapterRig rig;
    vst3host::Block block(128);
    auto note = [&](uint16 type, int16 channel, int16 pitch, float velocity, int32 offset) {
        Event event{};
        event.type = type;
        event.sampleOffset = offset;
        event.noteOn.channel = channel;
        event.noteOn.pitch = pitch;
        if (type == Event::kNoteOnEvent)
            event.noteOn.velocity = velocity;
        else if (type == Event::kNoteOffEvent)
            event.noteOff.velocity = velocity;
        else
            event.polyPressure.pressure = velocity;
        block.InEvents.Events.push_back(event);
    };
    note(Event::kNoteOnEvent, 2, 60, 0.0f, 1);
    note(Event::kNoteOnEvent, 2, 127, 1.0f, 2);
    note(Event::kNoteOffEvent, 0, 61, 0.5f, 3);
    note(Event::kPolyPressureEvent, 15, 62, 1.0f, 4);
    note(Event::kNoteOnEvent, 16, 60, 1.0f, 5); // channel outside 0..15
    note(Event::kNoteOnEvent, 0, 128, 1.0f, 6); // pitch outside 0..127
    const uint8_t controller[] = {0xB1, 7, 100};
    const uint8_t shortController[] = {0xB1, 7};
    const uint8_t program[] = {0xC3, 9};
    for (auto [bytes, size] : {std::pair<const uint8_t*, uint32>{controller, 3}, {shortController, 2}, {program, 2}})
    {
        Event event{};
        event.type = Event::kDataEvent;
        event.sampleOffset = 7;
        event.data = {size, DataEvent::kMidiSysEx, bytes};
        block.InEvents.Events.push_back(event);
    }
    Event other{};
    other.type = Event::kNoteExpressionValueEvent;
    block.InEvents.Events.push_back(other);
    RunBlock(rig, block);
    const std::vector<std::vector<uint8_t>> expected = {{1, 0x82, 60, 0, 1},    {2, 0x92, 127, 127, 1},
                                                        {3, 0x80, 61, 64, 1},   {4, 0xAF, 62, 127, 1},
                                                        {7, 0xB1, 7, 100, 0},   {7, 0xC3, 9, 0, 0}};
    ASSERT_EQ(rig.Plugin->Queued.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(BytesOf(rig.Plugin->Queued[i], true), expected[i]) << i;
    EXPECT_EQ(rig.Plugin->Notes, (std::vector<int32_t>{60, 127, 61}));
}

// A note's value byte is rint(value x 127) held to 0..127 (NaN 0), for every kind of note
// event, and a channel or pitch below its range is dropped as one above it.
TEST(YAudioPluginVST3Adapter, NoteValuesRoundAndNotesOutOfRangeAreDropped)
{
    AdapterRig rig;
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values = {0.0f,  0.5f,      1.0f / 254, 126.5f / 127, 0.999f, 1.0f,  1.004f, 2.0f,
                                 1e30f, inf,       -0.001f,    -1.0f,        -1e30f, -inf,  std::nanf("")};
    for (int i = 0; i <= 520; ++i) // through the range and a little beyond, across every byte's halves
        values.push_back(float(i) / 512.0f + 1.0f / 4096);
    auto expected = [](float value) {
        const double scaled = std::rint(double(value) * 127.0);
        return uint8_t(std::isnan(scaled) ? 0 : std::clamp(scaled, 0.0, 127.0));
    };
    const uint16 kinds[] = {Event::kNoteOffEvent, Event::kPolyPressureEvent, Event::kNoteOnEvent};
    for (size_t first = 0; first < values.size(); first += 60)
    {
        vst3host::Block block(128);
        const size_t end = std::min(values.size(), first + 60);
        for (size_t i = first; i < end; ++i)
        {
            Event event{};
            event.type = kinds[i % 3];
            event.sampleOffset = int32(i - first);
            event.noteOn.channel = 1;
            event.noteOn.pitch = 64;
            if (event.type == Event::kNoteOnEvent)
                event.noteOn.velocity = values[i];
            else if (event.type == Event::kNoteOffEvent)
                event.noteOff.velocity = values[i];
            else
                event.polyPressure.pressure = values[i];
            block.InEvents.Events.push_back(event);
        }
        // Below the range, for each kind: a negative channel, a negative pitch, the lowest int16.
        for (const uint16 kind : kinds)
            for (const auto& [channel, pitch] : {std::pair<int16, int16>{-1, 60}, {3, -1}, {INT16_MIN, INT16_MIN}})
            {
                Event event{};
                event.type = kind;
                event.sampleOffset = 100;
                event.noteOn.channel = channel;
                event.noteOn.pitch = pitch;
                event.noteOn.velocity = event.noteOff.velocity = 1.0f;
                block.InEvents.Events.push_back(event);
            }
        rig.Plugin->Queued.clear();
        RunBlock(rig, block);
        ASSERT_EQ(rig.Plugin->Queued.size(), end - first);
        for (size_t i = first; i < end; ++i)
        {
            const YMIDIQueueEntry& entry = rig.Plugin->Queued[i - first];
            EXPECT_EQ(entry.Bytes[2], expected(values[i])) << "value " << values[i];
            EXPECT_EQ(entry.Bytes[1], 64);
        }
    }
}

TEST(YAudioPluginVST3Adapter, TransportFromTheContext)
{
    AdapterRig rig;
    struct Case
    {
        uint32 State;
        int32 Numerator, Denominator;
        double Bar, Tempo, CycleStart, CycleEnd;
        double ExpectedBar, ExpectedTempo, ExpectedCycleStart;
        int32 ExpectedNumerator;
    } cases[] = {
        {ProcessContext::kTimeSigValid | ProcessContext::kBarPositionValid, 6, 8, 3.3, 0, 0, 0, 3.5, -1, -1, 6},
        {ProcessContext::kBarPositionValid, 6, 8, 3.3, 0, 0, 0, 3.0, -1, -1, 4},
        {ProcessContext::kTempoValid, 4, 4, 0, 1.0, 0, 0, -1, -1, -1, 4},
        {ProcessContext::kTempoValid, 4, 4, 0, 120.0, 0, 0, -1, 120, -1, 4},
        {ProcessContext::kCycleActive, 4, 4, 0, 0, 4.0, 4.0, -1, -1, -1, 4},
        {ProcessContext::kCycleActive, 4, 4, 0, 0, 4.0, 8.0, -1, -1, 4.0, 4},
        {ProcessContext::kTimeSigValid, 1, 0, 0, 0, 0, 0, -1, -1, -1, 1},
    };
    for (const Case& c : cases)
    {
        vst3host::Block block(32);
        block.WithContext = true;
        block.Context.state = c.State | ProcessContext::kPlaying;
        block.Context.timeSigNumerator = c.Numerator;
        block.Context.timeSigDenominator = c.Denominator;
        block.Context.barPositionMusic = c.Bar;
        block.Context.tempo = c.Tempo;
        block.Context.cycleStartMusic = c.CycleStart;
        block.Context.cycleEndMusic = c.CycleEnd;
        block.Context.projectTimeSamples = 4800;
        RunBlock(rig, block);
        const YTransportInfo& transport = rig.Adapter->GetTransport();
        EXPECT_DOUBLE_EQ(transport.BarStart, c.ExpectedBar);
        EXPECT_EQ(transport.Tempo, c.ExpectedTempo);
        EXPECT_EQ(transport.CycleStart, c.ExpectedCycleStart);
        EXPECT_EQ(transport.Numerator, c.ExpectedNumerator);
        EXPECT_EQ(transport.SamplePosition, 4800);
        EXPECT_EQ(transport.Flags & YTransportInfo::Playing, YTransportInfo::Playing);
    }
}

TEST(YAudioPluginVST3Adapter, MIDIOutputEvents)
{
    AdapterRig rig;
    const uint8_t controller[4] = {0xB3, 7, 100, 0};
    const uint8_t bend[4] = {0xE1, 5, 6, 0};
    const uint8_t noteOn[4] = {0x91, 60, 127, 0};
    const uint8_t program[4] = {0xC2, 9, 0, 0};
    rig.Adapter->GenerateMIDIEvent(3, controller);
    rig.Adapter->GenerateMIDIEvent(4, bend);
    rig.Adapter->GenerateMIDIEvent(5, noteOn);
    rig.Adapter->GenerateMIDIEvent(6, program);
    vst3host::Block block(64);
    block.Process.outputEvents = nullptr;
    block.Data().outputEvents = nullptr;
    EXPECT_EQ(rig.Adapter->process(block.Process), kResultOk);
    EXPECT_EQ(rig.Adapter->GetQueuedMIDIOutputCount(), 4); // kept without an output list

    vst3host::Block next(64);
    RunBlock(rig, next);
    const std::vector<Event>& out = next.OutEvents.Events;
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, Event::kLegacyMIDICCOutEvent);
    EXPECT_EQ(out[0].midiCCOut.channel, 3);
    EXPECT_EQ(out[0].midiCCOut.controlNumber, 7);
    EXPECT_EQ(out[0].midiCCOut.value, 100);
    EXPECT_EQ(out[0].sampleOffset, 3);
    EXPECT_EQ(out[1].midiCCOut.controlNumber, kPitchBend);
    EXPECT_EQ(out[1].midiCCOut.value, 5);
    EXPECT_EQ(out[1].midiCCOut.value2, 6);
    EXPECT_EQ(out[2].type, Event::kNoteOnEvent);
    EXPECT_EQ(out[2].noteOn.pitch, 60);
    EXPECT_FLOAT_EQ(out[2].noteOn.velocity, 1.0f);
    EXPECT_EQ(out[2].noteOn.noteId, -1);
    EXPECT_EQ(out[3].type, Event::kDataEvent);
    ASSERT_EQ(next.OutEvents.DataBytes.size(), 1u);
    EXPECT_EQ(next.OutEvents.DataBytes[0], (std::vector<uint8_t>{0xC2, 9, 0, 0}));
    EXPECT_EQ(rig.Adapter->GetQueuedMIDIOutputCount(), 0);
}

TEST(YAudioPluginVST3Adapter, MIDIOutputQueueDropsTheNewestWhenFull)
{
    AdapterRig rig;
    for (int32_t i = 0; i < YAudioPluginVST3Adapter::MIDIOutputCapacity + 5; ++i)
    {
        const uint8_t bytes[4] = {0xC0, uint8_t(i & 0x7F), 0, 0};
        rig.Adapter->GenerateMIDIEvent(i, bytes);
    }
    vst3host::Block block(64);
    RunBlock(rig, block);
    ASSERT_EQ(block.OutEvents.Events.size(), size_t(YAudioPluginVST3Adapter::MIDIOutputCapacity));
    EXPECT_EQ(block.OutEvents.Events.back().sampleOffset, YAudioPluginVST3Adapter::MIDIOutputCapacity - 1);
    // Every data event points at its own bytes.
    EXPECT_EQ(block.OutEvents.DataBytes[100][1], 100);
    EXPECT_EQ(block.OutEvents.DataBytes[200][1], 200 & 0x7F);
}

// A host outside VST 3's threading contract asks the latency on one thread while a state
// load on another reports new latencies: the answer each report compares with is passed
// between them in order (ThreadSanitizer), and only a report that differs from the last
// answer restarts the component.
TEST(YAudioPluginVST3Adapter, LatencyAskedBesideReportsRacesNothing)
{
    vst3host::RunLoop loop; // the host's loop runs the timer: asking only answers
    AdapterRig rig(new VST3RecordingPlugin, &loop);
    vst3host::ComponentHandler handler;
    rig.Adapter->setComponentHandler(&handler);
    std::atomic<bool> stop{false};
    auto asking = std::async(std::launch::async, [&] {
        int64_t unreported = 0;
        while (!stop.load())
        {
            const uint32 answer = rig.Adapter->getLatencySamples();
            unreported += answer != 0 && answer != 100 && answer != 120;
        }
        return unreported;
    });
    for (int32_t i = 0; i < 2000; ++i)
        rig.Adapter->ReportLatency(i % 2 == 0 ? 100 : 120);
    stop.store(true);
    EXPECT_EQ(asking.get(), 0);

    EXPECT_EQ(rig.Adapter->getLatencySamples(), 120u);
    handler.Calls.clear();
    rig.Adapter->ReportLatency(120); // what the host was answered last
    EXPECT_TRUE(handler.Calls.empty());
    rig.Adapter->ReportLatency(100);
    ASSERT_EQ(handler.Calls.size(), 1u);
    EXPECT_EQ(handler.Calls[0].Kind, 'R');
    rig.Adapter->setComponentHandler(nullptr);
}

TEST(YAudioPluginVST3Adapter, HostCallbacksReachTheComponentHandler)
{
    AdapterRig rig;
    vst3host::ComponentHandler handler;
    rig.Adapter->setComponentHandler(&handler);
    rig.Adapter->setProcessing(0);
    rig.Plugin->Latency = 100;
    rig.Adapter->setProcessing(1); // its set-up reports the latency
    for (const auto& call : handler.Calls)
        EXPECT_NE(call.Kind, 'R');
    EXPECT_EQ(rig.Adapter->getLatencySamples(), 100u);
    rig.Adapter->ReportLatency(120);
    ASSERT_FALSE(handler.Calls.empty());
    EXPECT_EQ(handler.Calls.back().Kind, 'R');
    EXPECT_EQ(handler.Calls.back().Id, uint32(kLatencyChanged));
    // The plug-in's bypass edit is one whole gesture of the host's bypass parameter.
    handler.Calls.clear();
    rig.Adapter->SendBypassAutomation(1);
    ASSERT_EQ(handler.Calls.size(), 3u);
    EXPECT_EQ((std::string{handler.Calls[0].Kind, handler.Calls[1].Kind, handler.Calls[2].Kind}), "BPE");
    for (const auto& call : handler.Calls)
        EXPECT_EQ(call.Id, 32767u);
    EXPECT_EQ(handler.Calls[1].Value, 1.0);
    EXPECT_EQ(rig.Plugin->GetAutomationSuspend().load(), 0);
    handler.Calls.clear();
    rig.Adapter->BeginAutomation(1);
    rig.Adapter->SendAutomationValue(1, 0.5);
    rig.Adapter->EndAutomation(1);
    rig.Adapter->UpdateParameterNames();
    ASSERT_EQ(handler.Calls.size(), 4u);
    EXPECT_EQ((std::string{handler.Calls[0].Kind, handler.Calls[1].Kind, handler.Calls[2].Kind}), "BPE");
    EXPECT_EQ(handler.Calls[1].Value, 0.5);
    EXPECT_EQ(handler.Calls[3].Id, uint32(kParamTitlesChanged | kParamValuesChanged));
    rig.Adapter->setComponentHandler(nullptr);
}

TEST(YAudioPluginVST3Adapter, ChannelContext)
{
    AdapterRig rig;
    vst3host::AttributeList list;
    list.Strings[ChannelContext::kChannelNameKey] = u"Bass DI";
    list.Ints[ChannelContext::kChannelColorKey] = 0x1122334455ll;
    EXPECT_EQ(rig.Adapter->setChannelContextInfos(&list), kResultOk);
    EXPECT_TRUE(rig.Adapter->TrackName == u"Bass DI");
    EXPECT_EQ(rig.Adapter->ChannelColor, 0x22334455u);
    EXPECT_EQ(rig.Adapter->setChannelContextInfos(nullptr), kResultFalse);
}

// The host's buses as the plug-in's channels see them (the first sample of each input
// channel) and what reaches the host's output channels: host channel c holds c + 1.
TEST(YAudioPluginVST3Adapter, HostBusesMapOntoThePluginsChannels)
{
    struct Case
    {
        const char* name;
        int32 inputBuses;         // 2: a side chain bus of the host's last two channels
        int32 inputChannels;      // of the first input bus
        bool inputArray;          // the first input bus has a channel array
        bool firstInput;          // its first channel pointer is set
        int32 outputChannels;     // of the output bus
        std::vector<float> seen;  // the plug-in's input channels
        std::vector<float> heard; // the host's output channels (0: untouched)
    };
    const Case cases[] = {
        {"stereo in and out", 1, 2, true, true, 2, {1, 2}, {1, 2, 0}},
        {"a wider host bus: the plug-in's channels only", 1, 3, true, true, 3, {1, 2}, {1, 2, 0}},
        {"a mono input feeds both channels", 1, 1, true, true, 2, {1, 1}, {1, 1, 0}},
        {"no channel array: silence", 1, 2, false, true, 2, {0, 0}, {0, 0, 0}},
        {"no first channel: silence", 1, 2, true, false, 2, {0, 0}, {0, 0, 0}},
        {"no channels: silence", 1, 0, true, true, 2, {0, 0}, {0, 0, 0}},
        {"a missing output channel shares the one before", 1, 2, true, true, 1, {1, 2}, {2, 0, 0}},
        {"a side chain bus", 2, 2, true, true, 2, {1, 2, 2, 3}, {1, 2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* plugin = new VST3RecordingPlugin;
        if (c.inputBuses == 2)
            plugin->SetBusLayout(2, 1);
        AdapterRig rig(plugin);
        vst3host::Block block(64, 3);
        for (size_t channel = 0; channel < 3; ++channel)
            std::fill(block.Inputs[channel].begin(), block.Inputs[channel].end(), float(channel + 1));
        ProcessData& data = block.Data();
        AudioBusBuffers inputs[2] = {block.InputBus, block.InputBus};
        inputs[0].numChannels = c.inputChannels;
        if (!c.inputArray)
            inputs[0].channelBuffers32 = nullptr;
        if (!c.firstInput)
            block.InputPointers[0] = nullptr;
        inputs[1].numChannels = 2;
        inputs[1].channelBuffers32 = block.InputPointers.data() + 1;
        data.inputs = inputs;
        data.numInputs = c.inputBuses;
        block.OutputBus.numChannels = c.outputChannels;
        ASSERT_EQ(rig.Adapter->process(data), kResultOk);
        EXPECT_EQ(rig.Plugin->FirstSamples, c.seen);
        EXPECT_EQ((std::vector<float>{block.Outputs[0][63], block.Outputs[1][63], block.Outputs[2][63]}), c.heard);
    }
}

TEST(YAudioPluginVST3Adapter, SteadyBlocksAllocateNothing)
{
    AdapterRig rig;
    vst3host::Block block(256);
    block.FillInputs(0.5f);
    block.Changes.Add(10007, 10, 0.5);
    block.Changes.Add(1, 20, 1.0);
    Event on{};
    on.type = Event::kNoteOnEvent;
    on.sampleOffset = 30;
    on.noteOn = {0, 60, 0.0f, 1.0f, 0, -1};
    block.InEvents.Events.push_back(on);
    const uint8_t controller[4] = {0xB0, 7, 1, 0};
    rig.Adapter->process(block.Data()); // warms the plug-in's buffers
    rig.Plugin->Queued.reserve(64);
    rig.Plugin->Notes.reserve(64);
    block.OutEvents.Events.reserve(64);
    block.OutEvents.Events.clear();
    const int64_t before = CountedAllocations();
    for (int i = 0; i < 8; ++i)
    {
        rig.Adapter->GenerateMIDIEvent(5, controller);
        rig.Adapter->process(block.Data());
    }
    EXPECT_EQ(CountedAllocations() - before, 0);
    // Each block sends the generated controller and the plug-in's echo of the note.
    EXPECT_EQ(block.OutEvents.Events.size(), 16u);
}

TEST(YAudioPluginVST3Adapter, ProcessingSetUp)
{
    AdapterRig rig;
    ProcessSetup low{kOffline, kSample32, 256, 44.1};
    EXPECT_EQ(rig.Adapter->setupProcessing(low), kResultOk);
    EXPECT_EQ(rig.Plugin->GetHostSampleRate(), 48000.0); // a rate of 100 or below is only stored
    EXPECT_EQ(rig.Adapter->GetProcessSetup().maxSamplesPerBlock, 256);
    EXPECT_EQ(rig.Adapter->GetProcessMode(), kOffline);
    ProcessSetup high{kRealtime, kSample32, 512, 96000.0};
    EXPECT_EQ(rig.Adapter->setupProcessing(high), kResultOk);
    EXPECT_EQ(rig.Plugin->GetHostSampleRate(), 96000.0);
    ProcessSetup doubles{kRealtime, kSample64, 512, 44100.0};
    EXPECT_EQ(rig.Adapter->setupProcessing(doubles), kResultFalse);
    EXPECT_EQ(rig.Plugin->GetHostSampleRate(), 96000.0);
    EXPECT_EQ(rig.Adapter->getTailSamples(), kInfiniteTail);
}

namespace
{
class TailPlugin : public VST3RecordingPlugin
{
public:
    int32_t GetTailLength(int32_t) override { return 1000; }
};
} // namespace

// The host hears the tail at its own rate with the resampler's tail added: normal
// oversampling rings for 1024 host samples, HQ for half its kernel (512 taps at 2x and
// 44.1 kHz).
TEST(YAudioPluginVST3Adapter, TheTailIncludesTheResamplers)
{
    struct Case
    {
        int32_t Item; // "Oversampling (normal)": 0 is 1x, 1 is 2x
        bool HQ;
        uint32 Tail;
    } cases[] = {{0, false, 1000}, {0, true, 1000}, {1, false, 1000 / 2 + 1024}, {1, true, 1000 / 2 + 256}};
    for (const Case& c : cases)
    {
        AdapterRig rig(new TailPlugin);
        rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(c.Item);
        rig.Plugin->GetHQOversampling().SetNormalized(c.HQ ? 1.0 : 0.0);
        ProcessSetup setup{kRealtime, kSample32, 512, 44100.0};
        ASSERT_EQ(rig.Adapter->setupProcessing(setup), kResultOk);
        EXPECT_EQ(rig.Adapter->getTailSamples(), c.Tail) << "item " << c.Item << (c.HQ ? " HQ" : "");
    }
}

// What a host reads as a row's default is the value a fresh instance has, also where the
// row declares another default: a host's reset to defaults gives a fresh instance.
TEST(YAudioPluginVST3Adapter, DeclaredDefaultsAreTheFreshInstancesValues)
{
    auto* plugin = new VST3RecordingPlugin;
    plugin->second.SetNormalized(1.0); // declared default off, starts on
    AdapterRig rig(plugin);
    ASSERT_EQ(rig.Plugin->second.GetDefaultNormalized(), 0.0);
    for (int32 index : {0, 1})
    {
        ParameterInfo info{};
        ASSERT_EQ(rig.Adapter->getParameterInfo(index, info), kResultOk);
        EXPECT_EQ(info.defaultNormalizedValue, rig.Adapter->getParamNormalized(info.id)) << index;
    }
    // The value the host saw first stays the default after the state changed.
    rig.Plugin->second.SetNormalized(0.0);
    rig.Adapter->terminate();
    ASSERT_EQ(rig.Adapter->initialize(&rig.Application), kResultOk);
    ParameterInfo info{};
    ASSERT_EQ(rig.Adapter->getParameterInfo(1, info), kResultOk);
    EXPECT_EQ(info.defaultNormalizedValue, 1.0);
}

namespace
{
// A plug-in whose latency follows its "First" switch as a module chain's follows its
// mode: the block path sees the host's change and schedules the deferred re-check, which
// settles the new latency off the audio thread.
class DeferredLatencyPlugin : public VST3RecordingPlugin
{
public:
    static constexpr int32_t LongLatency = 480;

    void ProcessBasicPlugin(float** inputs, float** outputs, int32_t n) override
    {
        VST3RecordingPlugin::ProcessBasicPlugin(inputs, outputs, n);
        if (first.IsOn() == wantsLong)
            return;
        wantsLong = first.IsOn();
        YPluginEventArgs args;
        args.Flag = 1;
        OnLatencyChanged(args);
    }
    bool PrepareLatencyCheck(int32_t, int32_t) override
    {
        Latency = wantsLong ? LongLatency : 0;
        return true;
    }

    std::atomic<bool> wantsLong{false};
};

bool RestartAsked(const vst3host::ComponentHandler& handler)
{
    return std::any_of(handler.Calls.begin(), handler.Calls.end(),
                       [](const auto& call) { return call.Kind == 'R' && call.Id == uint32(kLatencyChanged); });
}

// Plays blocks of 10 ms while the host switches "First" on in the first one, moving the
// run loop (when there is one) on after each block as the host's UI thread does; stops
// once the host is told of a latency change. Returns the blocks played.
int32_t PlaySwitchingFirstOn(AdapterRig& rig, vst3host::ComponentHandler& handler, vst3host::RunLoop* loop,
                             int32_t maxBlocks)
{
    vst3host::Block block(480);
    block.Changes.Add(0, 0, 1.0);
    int32_t played = 0;
    while (played < maxBlocks && !RestartAsked(handler))
    {
        RunBlock(rig, block);
        block.Changes.Queues.clear();
        ++played;
        if (loop)
            loop->Advance(10);
    }
    return played;
}
} // namespace

TEST(YAudioPluginVST3Adapter, DeferredLatencyReachesTheHostThroughItsRunLoop)
{
    vst3host::RunLoop loop;
    AdapterRig rig(new DeferredLatencyPlugin, &loop);
    ASSERT_EQ(loop.Timers.size(), 1u);
    EXPECT_EQ(loop.Timers[0].Interval, YAudioPluginInterface::TimerPeriodMs);
    vst3host::ComponentHandler handler;
    rig.Adapter->setComponentHandler(&handler);
    EXPECT_EQ(rig.Adapter->getLatencySamples(), 0u);
    const int32_t played = PlaySwitchingFirstOn(rig, handler, &loop, 100);
    ASSERT_TRUE(RestartAsked(handler));
    // The re-check waits a quarter of a second of audio, then for the next timer call.
    EXPECT_GE(played, 25);
    EXPECT_LE(played, 25 + 10);
    EXPECT_EQ(rig.Adapter->getLatencySamples(), uint32(DeferredLatencyPlugin::LongLatency));
    rig.Adapter->setComponentHandler(nullptr);
    rig.Adapter->terminate();
    EXPECT_TRUE(loop.Timers.empty());
}

TEST(YAudioPluginVST3Adapter, RunLoopOfTheFactoryContextServesWhenTheInstanceHasNone)
{
    vst3host::RunLoop loop;
    vst3host::HostApplication factoryContext;
    factoryContext.Loop = &loop;
    auto* adapter = new YAudioPluginVST3Adapter(new VST3RecordingPlugin);
    adapter->OfferFactoryContext(&factoryContext);
    vst3host::HostApplication application;
    ASSERT_EQ(adapter->initialize(&application), kResultOk);
    EXPECT_EQ(loop.Timers.size(), 1u);
    static_cast<IComponent*>(adapter)->release(); // destruction unregisters as well
    EXPECT_TRUE(loop.Timers.empty());
    EXPECT_EQ(loop.References, 1u);
}

TEST(YAudioPluginVST3Adapter, WithoutARunLoopTheLatencyQuestionSettlesTheDeferredCheck)
{
    AdapterRig rig(new DeferredLatencyPlugin);
    vst3host::ComponentHandler handler;
    rig.Adapter->setComponentHandler(&handler);
    PlaySwitchingFirstOn(rig, handler, nullptr, 10);
    EXPECT_EQ(rig.Adapter->getLatencySamples(), 0u); // not due yet
    PlaySwitchingFirstOn(rig, handler, nullptr, 20);
    EXPECT_EQ(rig.Adapter->getLatencySamples(), uint32(DeferredLatencyPlugin::LongLatency));
    // The host learns it by asking, not from inside its own question.
    EXPECT_FALSE(RestartAsked(handler));
    rig.Adapter->setComponentHandler(nullptr);
}

// Without a run loop the host drives no timer, but it calls the controller on its UI
// thread: the next such call after the re-check fell due tells it of the change.
TEST(YAudioPluginVST3Adapter, WithoutARunLoopTheHostsNextUICallTellsItOfALatencyChange)
{
    ManualClock clock;
    vst3host::ComponentHandler handler;
    AdapterRig rig(new DeferredLatencyPlugin);
    rig.Adapter->setComponentHandler(&handler);
    EXPECT_EQ(rig.Adapter->getLatencySamples(), 0u);
    HostUIThread ui{nullptr, rig.Adapter};
    vst3host::Block block(480);
    block.Changes.Add(0, 0, 1.0);
    int32_t played = 0;
    while (played < 100 && !RestartAsked(handler))
    {
        RunBlock(rig, block);
        block.Changes.Queues.clear();
        ++played;
        ui.Pass(10);
    }
    ASSERT_TRUE(RestartAsked(handler));
    EXPECT_GE(played, 25);
    EXPECT_LE(played, 25 + 10);
    EXPECT_EQ(rig.Adapter->getLatencySamples(), uint32(DeferredLatencyPlugin::LongLatency));
}

namespace
{
// A plug-in whose MIDI controller moves row 0 ("First") with control change 7.
class ControlledPlugin : public VST3RecordingPlugin
{
public:
    ControlledPlugin()
    {
        MakeControllers(1);
        YMIDIController& c = GetController(0);
        c.Enabled.SetNormalized(1);
        c.TargetIndex = 0;
        c.TargetName = YString("First");
        c.SourceList.GetValue().SetIndex(7);
    }
};

// A block of 256 samples in which the host's MIDI controller 7 moves to the value.
void MoveController(AdapterRig& rig, vst3host::Block& block, double value)
{
    block.Changes.Queues.clear();
    block.Changes.Add(10007, 10, value);
    RunBlock(rig, block);
}
} // namespace

// A MIDI controller moves a row while a block runs: the host hears of the edit from the
// UI thread's timer, or without a run loop from its next UI-thread call; never from the
// block.
TEST(YAudioPluginVST3Adapter, MIDIControllerEditsReachTheHostFromItsUIThread)
{
    for (const bool withLoop : {true, false})
    {
        ManualClock clock;
        vst3host::RunLoop loop;
        vst3host::ComponentHandler handler;
        AdapterRig rig(new ControlledPlugin, withLoop ? &loop : nullptr);
        rig.Adapter->setComponentHandler(&handler);
        HostUIThread ui{withLoop ? &loop : nullptr, rig.Adapter};
        ui.Pass(100);
        vst3host::Block block(256);
        MoveController(rig, block, 1.0);
        EXPECT_EQ(rig.Plugin->first.GetNormalized(), 1.0) << withLoop;
        EXPECT_TRUE(handler.Calls.empty()) << withLoop;
        ui.Pass(100);
        ASSERT_EQ(handler.Calls.size(), 2u) << withLoop;
        EXPECT_EQ(handler.Calls[0].Kind, 'B');
        EXPECT_EQ(handler.Calls[1].Kind, 'P');
        EXPECT_EQ(handler.Calls[1].Id, 0u);
        EXPECT_EQ(handler.Calls[1].Value, 1.0);
        // The gesture ends a second later, as one the editor opened.
        ui.Pass(1100);
        ASSERT_EQ(handler.Calls.size(), 3u) << withLoop;
        EXPECT_EQ(handler.Calls[2].Kind, 'E');
    }
}

namespace
{
// Starts a block with a controller edit on a thread of its own from inside endEdit, which
// the interface's timer calls while it holds its touch list, and waits up to two seconds
// for the block to finish before it returns.
struct BlockInsideEndEdit : vst3host::ComponentHandler
{
    tresult endEdit(ParamID id) override
    {
        vst3host::ComponentHandler::endEdit(id);
        if (!Rig || Audio.joinable())
            return kResultOk;
        Audio = std::thread([this] {
            MoveController(*Rig, *Block, 0.0);
            Done.set_value();
        });
        FinishedWhileHeld = Done.get_future().wait_for(std::chrono::seconds(2)) == std::future_status::ready;
        return kResultOk;
    }
    AdapterRig* Rig = nullptr;
    vst3host::Block* Block = nullptr;
    std::promise<void> Done;
    std::thread Audio;
    bool FinishedWhileHeld = false;
};
} // namespace

// The audio thread neither allocates nor waits for the UI thread when a MIDI controller
// edits a row: the edit waits in a lock-free queue for the timer.
TEST(YAudioPluginVST3Adapter, MIDIControllerEditsNeverAllocateOrWaitOnTheAudioThread)
{
    ManualClock clock;
    vst3host::RunLoop loop;
    BlockInsideEndEdit handler;
    AdapterRig rig(new ControlledPlugin, &loop);
    handler.Calls.reserve(256);
    rig.Adapter->setComponentHandler(&handler);
    vst3host::Block on(256), off(256);
    MoveController(rig, on, 1.0); // warms the plug-in's buffers
    MoveController(rig, off, 0.0);
    rig.Plugin->Queued.reserve(64);
    const int64_t before = CountedAllocations();
    for (int i = 0; i < 8; ++i)
        RunBlock(rig, i % 2 == 0 ? on : off);
    EXPECT_EQ(CountedAllocations() - before, 0);
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), 0.0);

    // A gesture of row 1 that the timer ends while it holds the touch list; a block with
    // a controller edit of row 0 runs meanwhile.
    loop.Advance(100);
    rig.Adapter->SendAutomation(1, 1.0);
    handler.Rig = &rig;
    handler.Block = &on;
    MoveController(rig, on, 1.0);
    ManualClock::Now += 1100;
    loop.Advance(1100);
    ASSERT_TRUE(handler.Audio.joinable());
    handler.Audio.join();
    EXPECT_TRUE(handler.FinishedWhileHeld);
}
