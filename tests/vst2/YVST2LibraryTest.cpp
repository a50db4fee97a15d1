// The bundle's library as a VST 2 host sees it: loaded with dlopen, created through
// VSTPluginMain with the recording host callback, driven only through the effect record.

#include "vst2host/YVST2TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr VstInt32 ProductCode = ('V' << 24) | ('A' << 16) | ('R' << 8) | 'n';

struct YVST2Library : testing::Test
{
    void SetUp() override { ASSERT_TRUE(Library.IsLoaded()) << Library.GetError(); }
    vst2host::Library Library{YLIB_VST2_LIBRARY};
    vst2host::Host Host;
};

// The first output sample of a block of n samples at input 0.5.
float RunBlock(vst2host::Effect& effect, int32_t n = 256)
{
    vst2host::Block block(n, 2, 2);
    block.Fill({0.5f, 0.5f});
    effect.Process(block.In(), block.Out(), n);
    return block.Outputs[0][size_t(n - 1)];
}
} // namespace

TEST_F(YVST2Library, ThreeNamesForOneEntry)
{
    void* entry = Library.Find("VSTPluginMain");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Library.Find("main"), entry);
    EXPECT_EQ(Library.Find("MAIN"), entry);
}

TEST_F(YVST2Library, AHostWithoutVersionGetsNothing)
{
    Host.Version = 0;
    EXPECT_EQ(Library.CreateEffect(), nullptr);
    ASSERT_EQ(Host.Calls.size(), 1u);
    EXPECT_EQ(Host.Calls[0].Opcode, audioMasterVersion);
    EXPECT_EQ(Host.Calls[0].Effect, nullptr);
}

TEST_F(YVST2Library, AnEffectFromStartToClose)
{
    vst2host::Effect effect(Library.CreateEffect());
    ASSERT_TRUE(effect.IsValid());
    AEffect* record = effect.Get();
    EXPECT_EQ(record->magic, kEffectMagic);
    EXPECT_EQ(record->uniqueID, ProductCode);
    EXPECT_EQ(record->numInputs, 2);
    EXPECT_EQ(record->numOutputs, 2);
    EXPECT_EQ(record->numParams, 2);
    EXPECT_EQ(record->initialDelay, 32);
    EXPECT_EQ(record->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ(effect.Text(effGetEffectName), "VARNO");
    EXPECT_EQ(effect.Text(effGetVendorString), "Tollerwick");
    EXPECT_EQ(effect.Text(effGetParamName, 0), "Gain");
    EXPECT_EQ(effect.CanDo("receiveVstMidiEvent"), 1);
    EXPECT_EQ(effect.CanDo("bypass"), -1);
    EXPECT_GE(Host.Count(audioMasterGetProductString), 1);

    effect.Prepare(48000.0f, 512);
    EXPECT_EQ(Host.Count(audioMasterWantMidi), 1);
    const float unity = RunBlock(effect);
    EXPECT_NEAR(unity, 0.5f, 1e-6f);

    // Host automation: the gain row to its top (+24 dB) and back to the middle.
    record->setParameter(record, 0, 1.0f);
    EXPECT_EQ(record->getParameter(record, 0), 1.0f);
    RunBlock(effect);
    EXPECT_NEAR(RunBlock(effect), 0.5f * std::pow(10.0f, 24.0f / 20.0f), 1e-3f);
    record->setParameter(record, 0, 0.5f);

    // Notes in, echoed notes out: one call to the host for the block.
    vst2host::EventList events;
    events.AddMidi(4, 0x90, 60, 100);
    events.AddMidi(20, 0x80, 60, 0);
    EXPECT_EQ(effect.Dispatch(effProcessEvents, 0, 0, events.Get()), 1);
    const int32_t before = Host.Count(audioMasterProcessEvents);
    RunBlock(effect);
    ASSERT_EQ(Host.Count(audioMasterProcessEvents), before + 1);
    ASSERT_EQ(Host.SentEvents.back().size(), 2u);
    EXPECT_EQ(Host.SentEvents.back()[0].deltaFrames, 4);
    EXPECT_EQ(uint8_t(Host.SentEvents.back()[1].midiData[0]), 0x80);

    // The state moves into a second instance.
    record->setParameter(record, 1, 1.0f);
    void* chunk = nullptr;
    const VstIntPtr size = effect.Dispatch(effGetChunk, 0, 0, &chunk);
    ASSERT_GT(size, 0);
    const std::vector<uint8_t> bytes(static_cast<uint8_t*>(chunk), static_cast<uint8_t*>(chunk) + size);
    vst2host::Effect second(Library.CreateEffect());
    ASSERT_TRUE(second.IsValid());
    second.Prepare(48000.0f, 512);
    EXPECT_EQ(second.Get()->getParameter(second.Get(), 1), 0.0f);
    EXPECT_EQ(second.Dispatch(effSetChunk, 0, size, const_cast<uint8_t*>(bytes.data())), 1);
    EXPECT_EQ(second.Get()->getParameter(second.Get(), 1), 1.0f);
    EXPECT_EQ(second.Get()->getParameter(second.Get(), 0), 0.5f);
    second.Close();
    effect.Close();
}
