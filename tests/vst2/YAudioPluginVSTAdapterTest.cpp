// The adapter driven through its effect record, as a host drives it, with the test
// host's recording callback.

#include "VST2TestPlugin.h"
#include "params/YNumericParameter.h"
#include "support/AllocationCounter.h"
#include "support/YTestThreads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using Layout = VST2RecordingPlugin::Layout;

namespace
{
VstSpeakerArrangement Arrangement(VstInt32 channels)
{
    VstSpeakerArrangement arrangement{};
    arrangement.type = channels == 1 ? kSpeakerArrMono : kSpeakerArrStereo;
    arrangement.numChannels = channels;
    return arrangement;
}

bool SetArrangement(vst2host::Effect& effect, VstSpeakerArrangement* input, VstSpeakerArrangement* output)
{
    return effect.Dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(input), output) == 1;
}
} // namespace

TEST(YAudioPluginVSTAdapter, EffectRecordAfterConstruction)
{
    AdapterRig rig({}, false);
    const AEffect* effect = rig.Adapter->getAeffect();
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->object, static_cast<AudioEffect*>(rig.Adapter));
    EXPECT_EQ(effect->numPrograms, 1);
    EXPECT_EQ(effect->numParams, 2);
    EXPECT_EQ(effect->numInputs, 2); // two channels per bus without surround configured
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->uniqueID, 0x54657374);
    // The editor is announced; double precision is never offered.
    EXPECT_EQ(effect->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ(rig.Host.Count(audioMasterVersion), 1);
    EXPECT_EQ(rig.Host.Count(audioMasterGetProductString), 1);
    EXPECT_EQ(rig.Host.Count(audioMasterIOChanged), 1); // the initial delay is reported at once
    EXPECT_EQ(rig.Adapter->HostName, YString("YLibrary Test Host"));
    EXPECT_TRUE(rig.Adapter->HasFullLayout());
    EXPECT_EQ(rig.Effect->Dispatch(effGetVstVersion), 2400);
    EXPECT_EQ(rig.Effect->Dispatch(effGetVendorVersion), 0x30200);
    EXPECT_EQ(rig.Effect->Dispatch(effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ(rig.Effect->Text(effGetVendorString), "Tollerwick");
    EXPECT_EQ(rig.Effect->Text(effGetEffectName), "Recorder");
    EXPECT_EQ(rig.Effect->Text(effGetProductString), "Recorder");
    EXPECT_EQ(rig.Adapter->getAutomationState(), kVstAutomationReadWrite);
    MidiKeyName key{};
    EXPECT_EQ(rig.Effect->Dispatch(effGetMidiKeyName, 0, 0, &key), 0);
}

TEST(YAudioPluginVSTAdapter, HostVersionAndProductString)
{
    struct Case
    {
        VstInt32 Version;
        const char* Product;
        int32_t MaxChannels;
        VstInt32 Inputs;
        bool DetectsOffline;
    } cases[] = {
        {99, "Old", 1, 2, true},          // a host before VST 2 gets two inputs even from a mono plug-in
        {2400, "Other", 1, 1, true},
        {2400, "dReAm iI", 8, 2, false},  // any case of the name turns offline detection off
        {2400, "Dream II plus", 8, 2, true},
    };
    for (const Case& c : cases)
    {
        vst2host::Host host;
        host.Version = c.Version;
        host.ProductString = c.Product;
        vst2host::Effect effect(
            (new YAudioPluginVSTAdapter(vst2host::Host::Callback, new VST2RecordingPlugin({1, 1, c.MaxChannels}), 1))
                ->getAeffect());
        auto* adapter = static_cast<YAudioPluginVSTAdapter*>(static_cast<AudioEffect*>(effect.Get()->object));
        EXPECT_EQ(effect.Get()->numInputs, c.Inputs) << c.Product;
        EXPECT_EQ(adapter->DetectsOffline(), c.DetectsOffline) << c.Product;
    }
}

TEST(YAudioPluginVSTAdapter, CapabilityAnswers)
{
    AdapterRig rig({}, false);
    const std::pair<const char*, VstIntPtr> cases[] = {
        {"receiveVstEvents", 1}, {"receiveVstMidiEvent", 1}, {"sendVstMidiEvents", 1}, {"sendVstEvent", 1},
        {"midiProgramNames", 1}, {"plugAsChannelInsert", 1}, {"canMono", 1},           {"plugAsSend", 1},
        {"receiveVstTimeInfo", 1}, {"bypass", -1},          {"offline", 0},             {"ReceiveVstEvents", 0},
        {"", 0}};
    for (const auto& [text, answer] : cases)
        EXPECT_EQ(rig.Effect->CanDo(text), answer) << text;
    rig.Plugin->SetParameterOption(YAudioPluginBase::OptionMIDIInput | YAudioPluginBase::OptionMIDIOutput, false);
    EXPECT_EQ(rig.Effect->CanDo("receiveVstEvents"), -1);
    EXPECT_EQ(rig.Effect->CanDo("sendVstMidiEvent"), -1);
    EXPECT_EQ(rig.Effect->Dispatch(effCanDo), 0); // no text
}

TEST(YAudioPluginVSTAdapter, ParametersAreClampedAndReadWithoutWaiting)
{
    AdapterRig rig;
    AEffect* effect = rig.Effect->Get();
    effect->setParameter(effect, 0, 1.7f);
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), 1.0);
    EXPECT_EQ(effect->getParameter(effect, 0), 1.0f);
    effect->setParameter(effect, 0, -0.2f);
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), 0.0);
    effect->setParameter(effect, 7, 1.0f); // outside the table
    EXPECT_EQ(effect->getParameter(effect, 7), 0.0f);
    EXPECT_EQ(effect->getParameter(effect, -1), 0.0f);

    // While automation goes out the host's echo changes nothing.
    rig.Plugin->GetAutomationSuspend().store(1);
    effect->setParameter(effect, 1, 1.0f);
    EXPECT_EQ(rig.Plugin->second.GetNormalized(), 0.0);
    rig.Plugin->GetAutomationSuspend().store(0);

    EXPECT_EQ(rig.Effect->Text(effGetParamName, 1), "Second");
    EXPECT_EQ(rig.Effect->Text(effGetParamDisplay, 1), "Off");
    EXPECT_EQ(rig.Effect->Text(effGetParamLabel, 1), "");
    EXPECT_EQ(rig.Effect->Text(effGetParamName, 2), "");

    // Another thread holds the table: reads answer at once with nothing.
    rig.Plugin->second.SetNormalized(1.0);
    LockHeldElsewhere holder(rig.Plugin->GetParameterLock());
    EXPECT_EQ(effect->getParameter(effect, 1), 0.0f);
    EXPECT_EQ(rig.Effect->Text(effGetParamName, 1), "");
    effect->setParameter(effect, 1, 0.0f); // not waited for: it waits for the next block
    EXPECT_EQ(rig.Plugin->second.GetNormalized(), 1.0);
    holder.Release();
    EXPECT_EQ(effect->getParameter(effect, 1), 0.0f);
    vst2host::Block block(64, 2, 2);
    rig.Effect->Process(block.In(), block.Out(), 64);
    EXPECT_EQ(rig.Plugin->second.GetNormalized(), 0.0);
}

// The host's UI thread sets values while a block holds the plug-in's locks: the host reads
// them back at once, and the plug-in takes them before the next block, in their order.
TEST(YAudioPluginVSTAdapter, HostValuesMeetingABlockWaitForTheNextOne)
{
    AdapterRig rig;
    AEffect* effect = rig.Effect->Get();
    LockHeldElsewhere block(*rig.Plugin->GetProcessingLock());
    effect->setParameter(effect, 0, 1.0f);
    effect->setParameter(effect, 1, 1.0f);
    effect->setParameter(effect, 1, 0.0f);
    effect->setParameter(effect, 1, 1.0f); // the last of three for this row counts
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), 0.0);
    EXPECT_EQ(effect->getParameter(effect, 0), 1.0f); // the host's control keeps the value
    EXPECT_EQ(effect->getParameter(effect, 1), 1.0f);
    block.Release();

    vst2host::Block next(64, 2, 2);
    rig.Effect->Process(next.In(), next.Out(), 64);
    EXPECT_EQ(rig.Plugin->first.GetNormalized(), 1.0);
    EXPECT_EQ(rig.Plugin->second.GetNormalized(), 1.0);
    effect->setParameter(effect, 1, 0.0f); // nothing holds the locks: taken at once
    EXPECT_EQ(rig.Plugin->second.GetNormalized(), 0.0);
    EXPECT_EQ(effect->getParameter(effect, 1), 0.0f);
}

// A host echoing the value it reads (a float, the plug-in's value rounded) sets nothing:
// beside a block that holds the plug-in's locks no value waits for the next block, and the
// plug-in keeps its own value.
TEST(YAudioPluginVSTAdapter, AnEchoOfTheValueReadSetsNothing)
{
    struct LevelPlugin : VST2RecordingPlugin
    {
        LevelPlugin() : VST2RecordingPlugin(Layout{})
        {
            SetupNumericParameter(level, this, "Level", "", "");
            AddParameter(level, YString());
            ReindexParameters();
        }
        YDoubleParameter<> level{0.1, 0.0, 1.0};
    };
    vst2host::Host host;
    auto* plugin = new LevelPlugin;
    vst2host::Effect effect((new YAudioPluginVSTAdapter(vst2host::Host::Callback, plugin, 0x54657374))->getAeffect());
    effect.Prepare(48000.0f, 512);
    AEffect* record = effect.Get();
    constexpr VstInt32 Level = 2;
    ASSERT_EQ(record->numParams, 3);
    const float read = record->getParameter(record, Level);
    ASSERT_NE(double(read), 0.1);
    {
        LockHeldElsewhere block(*plugin->GetProcessingLock());
        record->setParameter(record, Level, read);
    }
    vst2host::Block next(64, 2, 2);
    effect.Process(next.In(), next.Out(), 64);
    EXPECT_EQ(plugin->level.GetNormalized(), 0.1);
    EXPECT_EQ(record->getParameter(record, Level), read);
}

// Names are the rows' short host names, in the 8-bit text the table keeps them in.
TEST(YAudioPluginVSTAdapter, ParameterNamesAreTheShortHostNames)
{
    const struct
    {
        const char* Section;
        const char* Name;
        const char* Expected;
    } cases[] = {{"", "Second", "Second"},
                 {"Saturator", "Drive", "Drive (Saturator)"},
                 {"", "Gr\xF6\xDF" "e", "Gr\xF6\xDF" "e"},
                 {"Hall", "Gr\xF6\xDF" "e", "Gr\xF6\xDF" "e (Hall)"},
                 {"R\xE4ume - Hall", "Gr\xF6\xDF" "e", "Gr\xF6\xDF" "e (R\xE4ume - Hall)"}};
    for (const auto& c : cases)
    {
        Layout layout;
        layout.SecondName = c.Name;
        layout.SecondSection = c.Section;
        AdapterRig rig(layout, false);
        EXPECT_EQ(rig.Effect->Text(effGetParamName, 1), c.Expected) << c.Expected;
    }
}

TEST(YAudioPluginVSTAdapter, AutomationReachesTheHostOnce)
{
    AdapterRig rig;
    rig.Adapter->BeginAutomation(1);
    rig.Adapter->SendAutomationValue(1, 1.0);
    rig.Adapter->EndAutomation(1);
    ASSERT_NE(rig.Host.Last(audioMasterAutomate), nullptr);
    EXPECT_EQ(rig.Host.Last(audioMasterAutomate)->Index, 1);
    EXPECT_EQ(rig.Host.Last(audioMasterAutomate)->Opt, 1.0f);
    EXPECT_EQ(rig.Host.Last(audioMasterBeginEdit)->Index, 1);
    EXPECT_EQ(rig.Host.Last(audioMasterEndEdit)->Index, 1);
    EXPECT_EQ(rig.Plugin->second.GetNormalized(), 0.0); // its own setParameter was suspended
    EXPECT_EQ(rig.Plugin->GetAutomationSuspend().load(), 0);
    rig.Adapter->UpdateParameterNames();
    rig.Adapter->NotifyPresetChanged();
    EXPECT_EQ(rig.Host.Count(audioMasterUpdateDisplay), 2);
    const int32_t before = rig.Host.Count(audioMasterIOChanged);
    rig.Adapter->ReportLatency(77);
    EXPECT_EQ(rig.Adapter->getAeffect()->initialDelay, 77);
    EXPECT_EQ(rig.Host.Count(audioMasterIOChanged), before + 1);
}

TEST(YAudioPluginVSTAdapter, TextsStayInsideTheHostFields)
{
    const char* longName = "A Name Much Longer Than Thirty-Two Bytes Or Sixty-Four Bytes, Even Longer Than That";
    AdapterRig rig({1, 1, 8, longName});
    EXPECT_EQ(rig.Effect->Text(effGetEffectName), std::string(longName, kVstMaxEffectNameLen - 1));
    EXPECT_EQ(rig.Effect->Text(effGetProductString), std::string(longName, kVstMaxProductStrLen - 1));
    char field[64];
    std::memset(field, 0x55, sizeof(field));
    rig.Effect->Dispatch(effGetEffectName, 0, 0, field);
    EXPECT_EQ(field[kVstMaxEffectNameLen - 1], 0);
    EXPECT_EQ(field[kVstMaxEffectNameLen], 0x55); // nothing written past the field

    rig.Plugin->Subtitle = "Bank~Preset~A Program Name Longer Than The Field";
    EXPECT_EQ(rig.Effect->Text(effGetProgramName), "A Program Name Longer T");
    rig.Plugin->Subtitle = "Plain";
    EXPECT_EQ(rig.Effect->Text(effGetProgramName), "Plain");

    AdapterRig rows({1, 1, 8, "Recorder", "Input Drive Amount Before The Second Stage"});
    const std::string name = rows.Effect->Text(effGetParamName, 1);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 24u);
    EXPECT_EQ(rows.Effect->Text(effGetParamDisplay, 1), "Off");

    // Key names: 63 characters and the zero, the record's later fields untouched.
    MidiKeyName key{};
    key.thisKeyNumber = 60;
    key.reserved = 0x1234;
    rows.Plugin->KeyName = YString::FromUtf8(std::string(100, 'k').c_str());
    ASSERT_EQ(rows.Effect->Dispatch(effGetMidiKeyName, 0, 0, &key), 1);
    EXPECT_EQ(std::strlen(key.keyName), 63u);
    EXPECT_EQ(key.reserved, 0x1234);
    key.thisKeyNumber = 61;
    EXPECT_EQ(rows.Effect->Dispatch(effGetMidiKeyName, 0, 0, &key), 0);
}

TEST(YAudioPluginVSTAdapter, OldHostsBlockCallReplaces)
{
    AdapterRig rig;
    vst2host::Block block(32, 2, 2);
    block.Fill({0.5f, 0.5f});
    block.Outputs[0].assign(32, 9.0f);
    AEffect* effect = rig.Effect->Get();
    effect->process(effect, block.In(), block.Out(), 32);
    EXPECT_EQ(block.Outputs[0][31], 0.5f);
}

TEST(YAudioPluginVSTAdapter, PinLabelsAndProperties)
{
    AdapterRig sidechain({2, 1, 2});
    const YStringArray& labels = sidechain.Adapter->GetInputPinLabels();
    ASSERT_EQ(labels.GetCount(), 4);
    EXPECT_EQ(labels[0], YString("In 1"));
    EXPECT_EQ(labels[1], YString("In 2"));
    EXPECT_EQ(labels[2], YString("Sidechain 1"));
    EXPECT_EQ(labels[3], YString("Sidechain 2"));
    VstPinProperties pin{};
    std::strcpy(pin.shortLabel, "keep");
    ASSERT_EQ(sidechain.Effect->Dispatch(effGetInputProperties, 3, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "Sidechain 2");
    EXPECT_STREQ(pin.shortLabel, "keep");
    EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
    EXPECT_EQ(pin.arrangementType, kSpeakerArrStereo);
    EXPECT_EQ(sidechain.Effect->Dispatch(effGetInputProperties, 4, 0, &pin), 0);
    EXPECT_EQ(sidechain.Effect->Dispatch(effGetInputProperties, -1, 0, &pin), 0);
    EXPECT_EQ(sidechain.Effect->Dispatch(effGetOutputProperties, 1, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "Out 2");
    EXPECT_EQ(sidechain.Effect->Dispatch(effGetOutputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(sidechain.Effect->Dispatch(effGetOutputProperties, 0, 0, nullptr), 0);

    AdapterRig mono({1, 1, 1});
    ASSERT_EQ(mono.Effect->Dispatch(effGetInputProperties, 0, 0, &pin), 1);
    EXPECT_EQ(pin.flags, kVstPinIsActive);
    EXPECT_EQ(pin.arrangementType, kSpeakerArrMono);
    EXPECT_STREQ(pin.label, "In 1");

    // A bus name ending in a digit separates its channel number.
    AdapterRig buses({3, 1, 2});
    EXPECT_EQ(buses.Adapter->GetInputPinLabels()[2], YString("In 2 ch 1"));
}

TEST(YAudioPluginVSTAdapter, SpeakerArrangements)
{
    AdapterRig rig;
    VstSpeakerArrangement three = Arrangement(3), stereo = Arrangement(2), mono = Arrangement(1);
    EXPECT_FALSE(SetArrangement(*rig.Effect, &three, &stereo));
    EXPECT_FALSE(SetArrangement(*rig.Effect, nullptr, &stereo));
    EXPECT_FALSE(SetArrangement(*rig.Effect, &stereo, nullptr));
    VstSpeakerArrangement negative = Arrangement(-1);
    EXPECT_FALSE(SetArrangement(*rig.Effect, &negative, &stereo));
    EXPECT_EQ(rig.Adapter->GetHostInputCount(), 2);
    EXPECT_TRUE(rig.Adapter->HasFullLayout());

    ASSERT_TRUE(SetArrangement(*rig.Effect, &mono, &stereo));
    EXPECT_EQ(rig.Adapter->GetHostInputCount(), 1);
    EXPECT_EQ(rig.Adapter->GetHostOutputCount(), 2);
    EXPECT_FALSE(rig.Adapter->HasFullLayout());
    EXPECT_EQ(rig.Adapter->GetInputChannelCount(), 1);
    EXPECT_EQ(rig.Adapter->GetOutputChannelCount(), 2);

    // Without an input bus the input arrangement is not needed.
    AdapterRig instrument({0, 1, 2});
    EXPECT_TRUE(SetArrangement(*instrument.Effect, nullptr, &stereo));
    EXPECT_EQ(instrument.Adapter->GetHostInputCount(), 0);
    EXPECT_TRUE(instrument.Adapter->HasFullLayout());
    EXPECT_TRUE(instrument.Adapter->getAeffect()->flags & effFlagsIsSynth);
    EXPECT_EQ(instrument.Effect->Dispatch(effGetPlugCategory), kPlugCategSynth);
}

TEST(YAudioPluginVSTAdapter, TimeInformation)
{
    struct Case
    {
        VstInt32 Flags;
        double Tempo, Position, BarStart;
        VstInt32 Numerator, Denominator;
        double CycleStart, CycleEnd;
        VstInt32 Level;
        double ExpectedTempo, ExpectedPosition, ExpectedBarStart;
        int64_t ExpectedSample;
        bool Playing;
        double ExpectedCycleStart;
    } cases[] = {
        {kVstTimeSigValid | kVstBarsValid, 0, 0, 3.26, 6, 8, 0, 0, 2, -1, -1, 3.5, 100, false, -1},
        {kVstTimeSigValid | kVstBarsValid, 0, 0, 3.26, 7, 16, 0, 0, 2, -1, -1, 3.25, 100, false, -1},
        {kVstBarsValid, 0, 0, 3.26, 6, 8, 0, 0, 2, -1, -1, 3.0, 100, false, -1},
        {kVstTempoValid | kVstTransportPlaying, 1.0, 0, 0, 4, 4, 8, 8, 2, -1, -1, -1, 100, true, -1},
        {kVstTempoValid | kVstPpqPosValid, 1.5, 2.0, 0, 4, 4, 4, 8, 2, 1.5, 2.0, -1, 100, false, 4},
        // An offline render from 0 leaves the positions unknown and counts as playing.
        {kVstPpqPosValid, 0, 0, 0, 4, 4, 0, 0, kVstProcessLevelOffline, -1, -1, -1, -1, true, -1},
    };
    AdapterRig rig;
    vst2host::Block block(64, 2, 2);
    for (const Case& c : cases)
    {
        VstTimeInfo& time = rig.Host.Time;
        time = {};
        time.flags = c.Flags;
        time.tempo = c.Tempo;
        time.ppqPos = c.Position;
        time.barStartPos = c.BarStart;
        time.timeSigNumerator = c.Numerator;
        time.timeSigDenominator = c.Denominator;
        time.cycleStartPos = c.CycleStart;
        time.cycleEndPos = c.CycleEnd;
        time.samplePos = c.Level == kVstProcessLevelOffline ? 0.0 : 100.2;
        rig.Host.ProcessLevel = c.Level;
        rig.Effect->Process(block.In(), block.Out(), 64);
        const YTransportInfo& transport = rig.Adapter->GetTransport();
        EXPECT_EQ(rig.Host.AskedTimeFlags, 0x3EC7);
        EXPECT_DOUBLE_EQ(transport.Tempo, c.ExpectedTempo) << c.Flags;
        EXPECT_DOUBLE_EQ(transport.SongPosition, c.ExpectedPosition) << c.Flags;
        EXPECT_DOUBLE_EQ(transport.BarStart, c.ExpectedBarStart) << c.Flags;
        EXPECT_EQ(transport.SamplePosition, c.ExpectedSample) << c.Flags;
        EXPECT_EQ((transport.Flags & YTransportInfo::Playing) != 0, c.Playing) << c.Flags;
        EXPECT_DOUBLE_EQ(transport.CycleStart, c.ExpectedCycleStart) << c.Flags;
    }
    // No time information at all: the defaults, not playing even offline.
    rig.Host.ProvidesTime = false;
    rig.Effect->Process(block.In(), block.Out(), 64);
    EXPECT_EQ(rig.Adapter->GetTransport().Flags, 0);
    EXPECT_EQ(rig.Adapter->GetTransport().Tempo, -1.0);
}

TEST(YAudioPluginVSTAdapter, ChannelLayouts)
{
    // Stereo main bus and stereo side chain on a host with three inputs: the side chain
    // reads the third host channel on both its channels; with two, it gets silence.
    AdapterRig sidechain({2, 1, 2});
    VstSpeakerArrangement three = Arrangement(3), two = Arrangement(2), stereo = Arrangement(2);
    ASSERT_TRUE(SetArrangement(*sidechain.Effect, &three, &stereo));
    sidechain.Effect->Dispatch(effMainsChanged, 0, 1);
    vst2host::Block block3(32, 3, 2);
    block3.Fill({1.0f, 2.0f, 3.0f});
    sidechain.Effect->Process(block3.In(), block3.Out(), 32);
    EXPECT_EQ(sidechain.Plugin->FirstSamples, (std::vector<float>{1, 2, 3, 3}));
    ASSERT_TRUE(SetArrangement(*sidechain.Effect, &two, &stereo));
    sidechain.Effect->Dispatch(effMainsChanged, 0, 1);
    vst2host::Block block2(32, 2, 2);
    block2.Fill({1.0f, 2.0f});
    sidechain.Effect->Process(block2.In(), block2.Out(), 32);
    EXPECT_EQ(sidechain.Plugin->FirstSamples, (std::vector<float>{1, 2, 0, 0}));

    // A stereo plug-in on a host with one input: both channels read it.
    AdapterRig mono;
    VstSpeakerArrangement one = Arrangement(1);
    ASSERT_TRUE(SetArrangement(*mono.Effect, &one, &stereo));
    mono.Effect->Dispatch(effMainsChanged, 0, 1);
    EXPECT_EQ(mono.Plugin->GetTotalChannelCount(), 2);
    vst2host::Block block1(32, 1, 2);
    block1.Fill({0.5f});
    mono.Effect->Process(block1.In(), block1.Out(), 32);
    EXPECT_EQ(mono.Plugin->FirstSamples, (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(block1.Outputs[1][31], 0.5f);

    // No host inputs at all: the plug-in hears silence, nothing reads a host pointer.
    VstSpeakerArrangement none = Arrangement(0);
    ASSERT_TRUE(SetArrangement(*mono.Effect, &none, &stereo));
    mono.Effect->Dispatch(effMainsChanged, 0, 1);
    mono.Effect->Process(nullptr, block1.Out(), 32);
    EXPECT_EQ(mono.Plugin->FirstSamples, (std::vector<float>{0, 0}));
    EXPECT_EQ(block1.Outputs[0][0], 0.0f);
}

TEST(YAudioPluginVSTAdapter, FullLayoutLeavesTheHostArraysAlone)
{
    AdapterRig rig;
    vst2host::Block block(32, 2, 2);
    block.Fill({0.25f, 0.75f});
    block.InputPointers[1] = nullptr;  // a host that connects no second input
    block.OutputPointers[1] = nullptr; // nor a second output
    const std::vector<float*> inputs = block.InputPointers, outputs = block.OutputPointers;
    ASSERT_TRUE(rig.Adapter->HasFullLayout());
    rig.Effect->Process(block.In(), block.Out(), 32);
    EXPECT_EQ(block.InputPointers, inputs);
    EXPECT_EQ(block.OutputPointers, outputs);
    EXPECT_EQ(rig.Plugin->FirstSamples, (std::vector<float>{0.25f, 0.25f}));
    EXPECT_EQ(block.Outputs[0][31], 0.25f);
}

TEST(YAudioPluginVSTAdapter, MIDIInputIsCheckedAndKeepsItsOrder)
{
    AdapterRig rig;
    vst2host::EventList events;
    events.AddMidi(5, 0x90, 60, 100);
    events.AddSysEx(6);
    events.AddNull();
    events.AddRaw(kVstMidiType, 24, 7); // too short for a MIDI record
    events.AddMidi(9, 0xB0, 7, 64);
    events.AddMidi(2, 0x80, 60, 0);
    EXPECT_EQ(rig.Effect->Dispatch(effProcessEvents, 0, 0, events.Get()), 1);
    EXPECT_EQ(rig.Effect->Dispatch(effProcessEvents, 0, 0, nullptr), 1);
    VstEvents negative{};
    negative.numEvents = -3;
    EXPECT_EQ(rig.Effect->Dispatch(effProcessEvents, 0, 0, &negative), 1);
    EXPECT_EQ(rig.Adapter->GetQueuedMIDIInputCount(), 3);

    // Blocks that are not processed keep them queued.
    vst2host::Block block(64, 2, 2);
    rig.Effect->Process(block.In(), nullptr, 64);
    rig.Effect->Process(block.In(), block.Out(), 0);
    EXPECT_EQ(rig.Adapter->GetQueuedMIDIInputCount(), 3);

    rig.Effect->Process(block.In(), block.Out(), 64);
    ASSERT_EQ(rig.Plugin->Queued.size(), 3u);
    const int32_t offsets[] = {5, 9, 2};
    const uint8_t statuses[] = {0x90, 0xB0, 0x80};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rig.Plugin->Queued[i].Offset, offsets[i]);
        EXPECT_EQ(rig.Plugin->Queued[i].Bytes[0], statuses[i]);
    }
    EXPECT_EQ(rig.Adapter->GetQueuedMIDIInputCount(), 0);
}

// Host offsets become offsets at the processing rate (2x oversampling: twice the offset
// plus half the resampler's delay of 768 host samples), and "MIDIThru" echoes the input
// at the host's offset.
TEST(YAudioPluginVSTAdapter, MIDIInputReachesTheProcessingOffsetAndPassesThru)
{
    const struct
    {
        int32_t OversamplingItem;
        int32_t Offset;
    } cases[] = {{0, 10}, {1, 788}};
    for (const auto& c : cases)
    {
        AdapterRig rig({}, false);
        rig.Plugin->GetOversamplingNormal().GetValue().SetIndex(c.OversamplingItem);
        rig.Plugin->SetMIDIThru(true);
        rig.Effect->Prepare(44100.0f, 512);
        vst2host::EventList events;
        events.AddMidi(10, 0xB0, 7, 64);
        rig.Effect->Dispatch(effProcessEvents, 0, 0, events.Get());
        vst2host::Block block(512, 2, 2);
        rig.Effect->Process(block.In(), block.Out(), 512);
        SCOPED_TRACE(c.OversamplingItem);
        ASSERT_EQ(rig.Plugin->Queued.size(), 1u);
        EXPECT_EQ(rig.Plugin->Queued[0].Offset, c.Offset);
        ASSERT_EQ(rig.Host.SentEvents.size(), 1u);
        ASSERT_EQ(rig.Host.SentEvents[0].size(), 1u);
        EXPECT_EQ(rig.Host.SentEvents[0][0].deltaFrames, 10);
        EXPECT_EQ(uint8_t(rig.Host.SentEvents[0][0].midiData[0]), 0xB0);
    }
}

TEST(YAudioPluginVSTAdapter, MIDIQueuesHaveFixedRoom)
{
    AdapterRig rig;
    vst2host::EventList events;
    for (int32_t i = 0; i < YAudioPluginVSTAdapter::MIDIQueueCapacity + 5; ++i)
        events.AddMidi(i % 64, 0xB0, uint8_t(i % 128), 1);
    rig.Effect->Dispatch(effProcessEvents, 0, 0, events.Get());
    EXPECT_EQ(rig.Adapter->GetQueuedMIDIInputCount(), YAudioPluginVSTAdapter::MIDIQueueCapacity);

    YVST2MIDIQueue queue(2);
    VstMidiEvent event{};
    for (char key : {1, 2, 3})
    {
        event.midiData[1] = key;
        EXPECT_EQ(queue.Add(event), key <= 2);
    }
    ASSERT_TRUE(queue.Take());
    event.midiData[1] = 4;
    queue.Add(event);
    ASSERT_TRUE(queue.Take()); // taken records not yet released: the newest waits behind them, or drops
    ASSERT_EQ(queue.GetTakenCount(), 2);
    EXPECT_EQ(queue.GetTaken(1).midiData[1], 2);
    VstEvents* block = queue.GetTakenBlock();
    EXPECT_EQ(block->numEvents, 2);
    EXPECT_EQ(reinterpret_cast<VstMidiEvent*>(block->events[1])->midiData[1], 2);
}

TEST(YAudioPluginVSTAdapter, MIDIOutputGoesOutOncePerBlock)
{
    AdapterRig rig;
    vst2host::EventList events;
    events.AddMidi(3, 0x90, 64, 127);
    events.AddMidi(10, 0x80, 64, 0);
    rig.Effect->Dispatch(effProcessEvents, 0, 0, events.Get());
    vst2host::Block block(64, 2, 2);
    rig.Effect->Process(block.In(), block.Out(), 64);
    ASSERT_EQ(rig.Host.Count(audioMasterProcessEvents), 1);
    ASSERT_EQ(rig.Host.SentEvents.size(), 1u);
    const std::vector<VstMidiEvent>& sent = rig.Host.SentEvents[0];
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, kVstMidiType);
    EXPECT_EQ(sent[0].byteSize, 32);
    EXPECT_EQ(sent[0].deltaFrames, 3);
    EXPECT_EQ(uint8_t(sent[0].midiData[0]), 0x90);
    EXPECT_EQ(sent[0].midiData[1], 64);
    EXPECT_EQ(sent[1].deltaFrames, 10);
    EXPECT_EQ(uint8_t(sent[1].midiData[0]), 0x80);
    // A block without output sends nothing.
    rig.Effect->Process(block.In(), block.Out(), 64);
    EXPECT_EQ(rig.Host.Count(audioMasterProcessEvents), 1);
}

TEST(YAudioPluginVSTAdapter, BlocksAllocateNothing)
{
    AdapterRig rig;
    VstSpeakerArrangement one = Arrangement(1), stereo = Arrangement(2);
    ASSERT_TRUE(SetArrangement(*rig.Effect, &one, &stereo));
    rig.Effect->Dispatch(effMainsChanged, 0, 1);
    vst2host::Block block(512, 1, 2);
    vst2host::EventList events;
    events.AddMidi(3, 0x90, 64, 127);
    events.AddMidi(100, 0x80, 64, 0);
    VstEvents* list = events.Get();
    rig.Effect->Process(block.In(), block.Out(), 512); // warm up
    rig.Plugin->Queued.reserve(64);
    rig.Plugin->Notes.reserve(64);
    rig.Plugin->FirstSamples.reserve(64);
    rig.Host.Calls.reserve(256);
    rig.Host.SentEvents.reserve(8);
    rig.Effect->Dispatch(effProcessEvents, 0, 0, list);
    const int64_t before = CountedAllocations();
    rig.Effect->Process(block.In(), block.Out(), 512);
    EXPECT_EQ(CountedAllocations() - before, 1); // the host's own copy of the two events
    EXPECT_EQ(rig.Host.SentEvents.back().size(), 2u);
}

TEST(YAudioPluginVSTAdapter, ChunksMoveBetweenInstances)
{
    AdapterRig rig;
    rig.Plugin->second.SetNormalized(1.0);
    void* data = nullptr;
    const VstIntPtr size = rig.Effect->Dispatch(effGetChunk, 0, 0, &data);
    ASSERT_GT(size, 0);
    const std::vector<uint8_t> bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    // A second call (bank or program alike) gives the same bytes; the first block is gone.
    void* again = nullptr;
    ASSERT_EQ(rig.Effect->Dispatch(effGetChunk, 1, 0, &again), size);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(again), static_cast<uint8_t*>(again) + size), bytes);

    AdapterRig second;
    EXPECT_EQ(second.Effect->Dispatch(effSetChunk, 0, size, nullptr), 0);
    EXPECT_EQ(second.Effect->Dispatch(effSetChunk, 0, 0, const_cast<uint8_t*>(bytes.data())), 0);
    EXPECT_EQ(second.Effect->Dispatch(effSetChunk, 0, -5, const_cast<uint8_t*>(bytes.data())), 0);
    EXPECT_EQ(second.Plugin->second.GetNormalized(), 0.0);
    ASSERT_EQ(second.Effect->Dispatch(effSetChunk, 0, size, const_cast<uint8_t*>(bytes.data())), 1);
    EXPECT_EQ(second.Plugin->second.GetNormalized(), 1.0);
    EXPECT_EQ(second.Effect->Dispatch(effGetChunk, 0, 0, nullptr), 0);
}

// A host value that meets a running block waits for the next one. A chunk taken before
// that block holds it; a chunk set before it supersedes it: the host reads the chunk's
// value at once, and the next blocks keep it.
TEST(YAudioPluginVSTAdapter, ValuesWaitingForABlockAreInTheChunkAndSupersededByASetChunk)
{
    for (const bool load : {false, true})
    {
        SCOPED_TRACE(load ? "set, set chunk" : "set, get chunk");
        AdapterRig rig;
        AEffect* effect = rig.Effect->Get();
        void* data = nullptr;
        const VstIntPtr size = rig.Effect->Dispatch(effGetChunk, 0, 0, &data);
        ASSERT_GT(size, 0);
        const std::vector<uint8_t> old(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        {
            LockHeldElsewhere block(*rig.Plugin->GetProcessingLock());
            effect->setParameter(effect, 1, 1.0f);
            EXPECT_EQ(rig.Plugin->second.GetNormalized(), 0.0);
        }
        if (!load)
        {
            const VstIntPtr savedSize = rig.Effect->Dispatch(effGetChunk, 0, 0, &data);
            AdapterRig other;
            ASSERT_EQ(other.Effect->Dispatch(effSetChunk, 0, savedSize, data), 1);
            EXPECT_EQ(other.Plugin->second.GetNormalized(), 1.0);
            continue;
        }
        ASSERT_EQ(rig.Effect->Dispatch(effSetChunk, 0, size, const_cast<uint8_t*>(old.data())), 1);
        EXPECT_EQ(effect->getParameter(effect, 1), 0.0f);
        for (int i = 0; i < 2; ++i)
        {
            vst2host::Block block(64, 2, 2);
            rig.Effect->Process(block.In(), block.Out(), 64);
        }
        EXPECT_EQ(rig.Plugin->second.GetNormalized(), 0.0);
        EXPECT_EQ(effect->getParameter(effect, 1), 0.0f);
    }
}

TEST(YAudioPluginVSTAdapter, SetUpCalls)
{
    AdapterRig rig({}, false);
    rig.Effect->Dispatch(effSetBlockSize, 0, 256);
    rig.Effect->Dispatch(effSetSampleRate, 0, 0, nullptr, 50.0f); // stored, not applied
    EXPECT_EQ(rig.Adapter->getSampleRate(), 50.0f);
    EXPECT_NE(rig.Plugin->GetHostSampleRate(), 50.0);
    rig.Host.ProcessLevel = kVstProcessLevelOffline;
    rig.Effect->Dispatch(effSetSampleRate, 0, 0, nullptr, 96000.0f);
    EXPECT_EQ(rig.Plugin->GetHostSampleRate(), 96000.0);
    EXPECT_TRUE(rig.Plugin->IsOffline());
    EXPECT_EQ(rig.Plugin->GetHostMaxBlockSize(), 256);
    rig.Host.ProcessLevel = kVstProcessLevelRealtime;
    rig.Effect->Dispatch(effMainsChanged, 0, 1);
    EXPECT_FALSE(rig.Plugin->IsOffline());
    EXPECT_EQ(rig.Host.Count(audioMasterWantMidi), 1);
}

TEST(YAudioPluginVSTAdapter, CloseDeletesTheEffect)
{
    vst2host::Host host;
    auto* plugin = new VST2RecordingPlugin({});
    auto* adapter = new YAudioPluginVSTAdapter(vst2host::Host::Callback, plugin, 1);
    AEffect* effect = adapter->getAeffect();
    EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
    // The adapter and its plug-in are gone (AddressSanitizer would report a leak otherwise).
}
