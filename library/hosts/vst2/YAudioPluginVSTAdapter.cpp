// Construction, properties, capabilities, parameters, the state chunk, pins and speaker
// arrangements, and the host callbacks other than MIDI output.

#include "hosts/vst2/YAudioPluginVSTAdapter.h"

#include "core/YEntryGuard.h"
#include "core/YErrorMessages.h"
#include "core/YScopedLock.h"
#include "hosts/YHostPluginAccess.h"
#include "hosts/vst2/YAudioPluginVSTEditor.h"
#include "hosts/vst2/YVST2Text.h"
#include "modular/YProductInfo.h"
#include "plugin/YAudioPlugin.h"
#include "plugin/YPluginConfiguration.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

namespace
{
constexpr int32_t ProductStringSize = 256;
// The length without the terminating zero; getProgramName adds the 1 back when it passes the field
// size.
constexpr int32_t ProgramNameLength = kVstMaxProgNameLen - 1;
// The host version from which hosts take more than two channels per bus.
constexpr VstInt32 MultichannelHostVersion = 2300;

// Only a value of exactly 1 counts as on, so 0, a negative value or 2 all leave the option off.
bool IsOn(int32_t option)
{
    return option == 1;
}
} // namespace

// The base starts with one program and no parameters; Construct writes the real parameter count
// into cEffect once the plug-in is attached.
YAudioPluginVSTAdapter::YAudioPluginVSTAdapter(audioMasterCallback host, YAudioPlugin* plugin, VstInt32 uniqueId)
    : AudioEffectX(host, 1, 0)
{
    // A YException in here ends the set-up early but not the construction: the message is shown,
    // the object still comes into being, and DetectHostQuirks runs either way.
    try
    {
        // Attaching comes first because Construct and the editor reach the plug-in through
        // GetPlugin().
        AttachPlugin(plugin, "VST");
        Construct(uniqueId);
        setEditor(new YEditor(*this));
    }
    catch (const YException& e)
    {
        ShowErrorMessage(e.GetMessage());
    }
    DetectHostQuirks();
}

YAudioPluginVSTAdapter::~YAudioPluginVSTAdapter()
{
    // The editor closes while the plug-in it shows still lives.
    setEditor(nullptr);
}

VstIntPtr YAudioPluginVSTAdapter::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    // A host with MIDI sends events before every block: they go straight to their entry
    // (guarded there), past the base's table of the other opcodes.
    if (opcode == effProcessEvents)
        return processEvents(static_cast<VstEvents*>(ptr));
    // The base's table calls the overrides below, so this guard also covers those that have none
    // of their own, such as getAutomationState. An opcode that throws answers 0.
    return RunGuarded(
        "YAudioPluginVSTAdapter::dispatcher", [&] { return AudioEffectX::dispatcher(opcode, index, value, ptr, opt); },
        VstIntPtr(0));
}

// Describes the plug-in to the host. The order matters: the channel limit m has to be settled
// before the pin labels, the pin counts and the channel counts are derived from it, and the
// latency is reported once the rest is in place.
void YAudioPluginVSTAdapter::Construct(VstInt32 uniqueId)
{
    YAudioPlugin* plugin = GetPlugin();
    {
        // The lock covers only the reading of the count and is released before the host is called
        // below.
        YScopedLock lock(plugin->GetParameterLock());
        cEffect.numParams = plugin->GetHostParameterCount();
    }
    hostValues.Resize(cEffect.numParams);
    const VstInt32 version = getMasterVersion();
    // The zeroed buffer reads as an empty name if the host writes nothing, and the forced last
    // zero ends a name that fills all 256 bytes.
    char product[ProductStringSize] = {};
    CallHost(audioMasterGetProductString, 0, 0, product);
    product[ProductStringSize - 1] = 0;
    HostName = FromVST2Field(product, ProductStringSize);
    // The lengths are compared as well as the text, so a name differing only in case matches while
    // a longer one that merely begins the same way does not. Detection stays on for every other
    // host.
    const YString dream("Dream II");
    offlineDetection = !(HostName.GetLength() == dream.GetLength() &&
                         HostName.CompareNoCase(0, dream, 0, dream.GetLength()) == 0);

    // Older hosts, and every host unless surround is configured, get two channels per bus.
    const int32_t inputBuses = plugin->GetInputBusCount();
    const int32_t outputBuses = plugin->GetOutputBusCount();
    // m is the channel count per bus from here on. With a plug-in maximum of 8, host version 2200
    // and one input bus it drops to 2; a plug-in without input buses is not limited by the
    // version, only by the options below.
    int32_t m = plugin->GetMaxChannels();
    if (version < MultichannelHostVersion && inputBuses >= 1)
        m = std::min(m, 2);
    // The process configuration is read before its options are consulted.
    YPluginConfiguration::ReadProcessConfiguration();
    const YPluginConfiguration::ProcessOptions& options = YPluginConfiguration::GetProcessOptions();
    if (!IsOn(options.Surround) && !IsOn(options.Ambisonics))
        m = std::min(m, 2);
    // The minimum is lowered along with the maximum so that it cannot exceed it: a minimum of 4
    // with m = 2 becomes 2. BuildPinLabels reads the new maximum back through GetMaxChannels, so
    // it has to follow.
    plugin->SetChannelLimits(std::min(plugin->GetMinChannels(), m), m);
    BuildPinLabels();

    // Pins are counted over all buses: m = 2 with two input buses and one output bus gives 4
    // inputs and 2 outputs.
    hostInputs = m * inputBuses;
    hostOutputs = m * outputBuses;
    fullLayout = true;
    SetChannelCounts(m, m);
    plugin->SetTotalChannelCount(m);
    // Hosts reporting a version up to 99 are told of at least two inputs, while hostInputs keeps
    // the real count.
    setNumInputs(version <= 99 ? std::max(hostInputs, 2) : hostInputs);
    setNumOutputs(hostOutputs);
    setUniqueID(uniqueId);
    canProcessReplacing(true);
    programsAreChunks(true);
    // MIDI input alone does not make a synth: there must also be no audio input, either no input
    // bus or no channels. getPlugCategory later reads the flag set here.
    isSynth((plugin->GetParameterOptions() & YAudioPluginBase::OptionMIDIInput) && (m == 0 || inputBuses == 0));
    ReportLatency(ComputeReportedLatency());
}

void YAudioPluginVSTAdapter::BuildPinLabels()
{
    YAudioPlugin* plugin = GetPlugin();
    const int32_t m = plugin->GetMaxChannels();
    // Labels are added bus by bus, m to each, so channel i (from 1) of bus b lands at index b * m
    // + i - 1, the pin index that GetPinProperties looks up. With m = 2, the first channel of bus
    // 1 is label 2.
    const auto build = [m](YStringArray& labels, int32_t buses, auto busName) {
        for (int32_t b = 0; b < buses; ++b)
        {
            const YString name = busName(b);
            // A bus name ending in a digit gets " ch " before the channel number, since the two
            // numbers would otherwise run together: "Aux 1" gives "Aux 1 ch 2", while "Main" gives
            // "Main 2". An empty name counts as ending in a space.
            const char16_t last = name.GetLength() > 0 ? name[name.GetLength() - 1] : u' ';
            YString prefix = name;
            prefix += YTextView(YString(last >= u'0' && last <= u'9' ? " ch " : " "));
            for (int32_t i = 1; i <= m; ++i)
            {
                YString label = prefix;
                label += YTextView(YString::FromInt(i));
                labels.Add(label);
            }
        }
    };
    build(inputPinLabels, plugin->GetInputBusCount(), [plugin](int32_t b) { return plugin->GetInputBusName(b); });
    build(outputPinLabels, plugin->GetOutputBusCount(), [plugin](int32_t b) { return plugin->GetOutputBusName(b); });
}

// --- Properties ---

bool YAudioPluginVSTAdapter::getEffectName(char* name)
{
    return RunGuarded("YAudioPluginVSTAdapter::getEffectName", [&] {
        CopyToVST2Field(GetPlugin()->GetName(), name, kVstMaxEffectNameLen);
        return true;
    });
}

bool YAudioPluginVSTAdapter::getVendorString(char* text)
{
    return RunGuarded("YAudioPluginVSTAdapter::getVendorString", [&] {
        CopyToVST2Field(YProductInfo::VendorName, text, kVstMaxVendorStrLen);
        return true;
    });
}

bool YAudioPluginVSTAdapter::getProductString(char* text)
{
    return RunGuarded("YAudioPluginVSTAdapter::getProductString", [&] {
        CopyToVST2Field(GetPlugin()->GetName(), text, kVstMaxProductStrLen);
        return true;
    });
}

VstPlugCategory YAudioPluginVSTAdapter::getPlugCategory()
{
    return (cEffect.flags & effFlagsIsSynth) ? kPlugCategSynth : kPlugCategEffect;
}

// Answers 1 for yes, -1 for no and 0 for a question it does not know. The match is exact,
// including case.
VstInt32 YAudioPluginVSTAdapter::canDo(char* text)
{
    static const char* const midiIn[] = {"receiveVstEvents", "receiveVstEvent", "receiveVstMidiEvents",
                                         "receiveVstMidiEvent"};
    static const char* const midiOut[] = {"sendVstEvents", "sendVstEvent", "sendVstMidiEvents", "sendVstMidiEvent"};
    static const char* const always[] = {"midiProgramNames", "plugAsChannelInsert", "canMono", "plugAsSend",
                                         "receiveVstTimeInfo"};
    const auto listed = [text](const auto& list) {
        return std::any_of(std::begin(list), std::end(list), [text](const char* item) { return !std::strcmp(text, item); });
    };
    // Without a plug-in the options are 0, so both MIDI groups answer -1.
    const uint32_t options = GetPlugin() ? GetPlugin()->GetParameterOptions() : 0;
    if (listed(midiIn))
        return (options & YAudioPluginBase::OptionMIDIInput) ? 1 : -1;
    if (listed(midiOut))
        return (options & YAudioPluginBase::OptionMIDIOutput) ? 1 : -1;
    if (listed(always))
        return 1;
    return std::strcmp(text, "bypass") == 0 ? -1 : 0;
}

void YAudioPluginVSTAdapter::getProgramName(char* name)
{
    *name = 0;
    RunGuarded("YAudioPluginVSTAdapter::getProgramName", [&] {
        YString subtitle = GetPlugin()->GetSubtitle();
        // Only the part after the last tilde is shown: "A~B~C" gives "C". A subtitle without a
        // tilde is used whole.
        const int32_t tilde = subtitle.FindLastNoCase(YString("~"), subtitle.GetLength());
        if (tilde >= 0)
            subtitle = subtitle.Mid(tilde + 1, subtitle.GetLength());
        CopyToVST2Field(subtitle, name, ProgramNameLength + 1);
    });
}

// --- Parameters ---

void YAudioPluginVSTAdapter::setParameter(VstInt32 index, float value)
{
    RunGuarded("YAudioPluginVSTAdapter::setParameter", [&] {
        YAudioPlugin* plugin = GetPlugin();
        // SendAutomationValue holds this counter above zero while it calls the host, which is how
        // a value the host sends straight back is dropped here.
        if (!plugin || plugin->GetAutomationSuspend().load() > 0)
            return;
        // A host echoing the value it reads (a float, the value rounded) sets nothing; a
        // row that cannot be read now (NaN) takes the value as any other.
        const double current = hostValues.Find(
            index, TryReadHostRow(
                       plugin, index, [](YHostParameter&, YParameterBase& parameter) { return parameter.GetNormalized(); },
                       std::numeric_limits<double>::quiet_NaN()));
        // The comparison is made in float because getParameter hands out floats: a current value
        // of 0.1 comes back as the nearest float, which equals float(0.1) but not the double 0.1.
        if (value == float(current))
            return;
        // VST 2 gives no position inside the block: the value lands at the block's end,
        // or at the next block's while this one holds the plug-in's locks.
        hostValues.Set(*plugin, index, std::clamp(double(value), 0.0, 1.0));
    });
}

float YAudioPluginVSTAdapter::getParameter(VstInt32 index)
{
    return RunGuarded(
        "YAudioPluginVSTAdapter::getParameter",
        [&] {
            // The value read from the plug-in is the fallback for Find, which looks first among
            // the values set by the host and still waiting, so that the host reads back what it
            // has just set. A row that cannot be read counts as 0.
            const double current = TryReadHostRow(
                GetPlugin(), index,
                [](YHostParameter&, YParameterBase& parameter) { return parameter.GetNormalized(); }, 0.0);
            return float(hostValues.Find(index, current));
        },
        0.0f);
}

void YAudioPluginVSTAdapter::getParameterName(VstInt32 index, char* text)
{
    *text = 0;
    RunGuarded("YAudioPluginVSTAdapter::getParameterName", [&] {
        YAudioPlugin* plugin = GetPlugin();
        // The name is fetched inside the row reader; when the row cannot be read, the empty string
        // stands in and the host gets an empty name.
        const YString name = TryReadHostRow(
            plugin, index,
            [&](YHostParameter&, YParameterBase&) { return plugin->GetHostParameterName(index, false); }, YString());
        // The text is shortened to 24 characters and the field size is 25, leaving room for the
        // terminating zero.
        CopyToVST2Field(name.Abbreviate(MaxParameterText), text, MaxParameterText + 1);
    });
}

void YAudioPluginVSTAdapter::getParameterDisplay(VstInt32 index, char* text)
{
    *text = 0;
    RunGuarded("YAudioPluginVSTAdapter::getParameterDisplay", [&] {
        const YString value = TryReadHostRow(
            GetPlugin(), index, [](YHostParameter&, YParameterBase& parameter) { return parameter.GetValueText(); },
            YString());
        // Unlike the name, the value text is not abbreviated first; only the field size limits it.
        CopyToVST2Field(value, text, MaxParameterText + 1);
    });
}

void YAudioPluginVSTAdapter::getParameterLabel(VstInt32, char* label)
{
    // Units are part of the display text.
    *label = 0;
}

VstInt32 YAudioPluginVSTAdapter::getAutomationState()
{
    YAudioPlugin* plugin = GetPlugin();
    // The host parameter count is read under the parameter lock, as in Construct.
    YScopedLock lock(plugin->GetParameterLock());
    return plugin->GetHostParameterCount() >= 1 ? kVstAutomationReadWrite : kVstAutomationUnsupported;
}

VstInt32 YAudioPluginVSTAdapter::getMidiKeyName(VstInt32 channel, MidiKeyName* keyName)
{
    return RunGuarded("YAudioPluginVSTAdapter::getMidiKeyName", [&]() -> VstInt32 {
        YString text;
        // Without a name for this key the host's record is left as it was and the answer is 0.
        if (!GetPlugin()->GetMIDIKeyName(channel, keyName->thisKeyNumber, text))
            return 0;
        CopyToVST2Field(text.Abbreviate(kVstMaxNameLen - 1), keyName->keyName, kVstMaxNameLen);
        return 1;
    });
}

// --- State chunk ---

VstInt32 YAudioPluginVSTAdapter::getChunk(void** data, bool)
{
    *data = nullptr;
    return RunGuarded("YAudioPluginVSTAdapter::getChunk", [&]() -> VstInt32 {
        // The stream is a member because the host reads the bytes after this call returns. The
        // pointer handed out holds until the next getChunk clears the stream or the instance is
        // deleted.
        chunk.Clear();
        hostValues.SaveState(*this, chunk);
        // The size goes back as a 32-bit signed number, so a larger state is refused: the host
        // sees size 0 and the null pointer set at the start.
        if (chunk.GetSize() > INT32_MAX)
            return 0;
        *data = const_cast<uint8_t*>(chunk.GetData());
        return VstInt32(chunk.GetSize());
    });
}

VstInt32 YAudioPluginVSTAdapter::setChunk(void* data, VstInt32 byteSize, bool)
{
    // A missing or empty chunk is refused before anything is loaded, leaving the current state
    // alone. Otherwise the answer is 1 only if LoadState succeeds.
    if (!data || byteSize <= 0)
        return 0;
    return RunGuarded("YAudioPluginVSTAdapter::setChunk",
                      [&] { return hostValues.LoadState(*this, data, byteSize) ? 1 : 0; });
}

// --- Pins and arrangements ---

bool YAudioPluginVSTAdapter::GetPinProperties(VstInt32 index, VstPinProperties* properties, int32_t buses,
                                              const YStringArray& labels)
{
    const int32_t m = GetPlugin()->GetMaxChannels();
    // With m = 2 and two buses the valid pins are 0 to 3. The label count is checked as well
    // because the labels were built once, in Construct, while m is read anew here.
    if (index < 0 || index >= buses * m || index >= labels.GetCount())
        return false;
    CopyToVST2Field(labels[index], properties->label, kVstMaxLabelLen);
    // m is at least 1 here, since with m = 0 the range check above turns away every index.
    switch (m)
    {
    case 1:
        properties->flags = kVstPinIsActive;
        properties->arrangementType = kSpeakerArrMono;
        break;
    case 2:
        properties->flags = kVstPinIsActive | kVstPinIsStereo;
        properties->arrangementType = kSpeakerArrStereo;
        break;
    default:
        properties->flags = kVstPinIsActive | kVstPinUseSpeaker;
        // Eight channels per bus are described as 8.0 music; any other count above two has no
        // fixed arrangement here and is reported as user defined.
        properties->arrangementType = m == 8 ? kSpeakerArr80Music : kSpeakerArrUserDefined;
        break;
    }
    return true;
}

bool YAudioPluginVSTAdapter::getInputProperties(VstInt32 index, VstPinProperties* properties)
{
    return RunGuarded("YAudioPluginVSTAdapter::getInputProperties", [&] {
        return GetPinProperties(index, properties, GetPlugin()->GetInputBusCount(), inputPinLabels);
    });
}

bool YAudioPluginVSTAdapter::getOutputProperties(VstInt32 index, VstPinProperties* properties)
{
    return RunGuarded("YAudioPluginVSTAdapter::getOutputProperties", [&] {
        return GetPinProperties(index, properties, GetPlugin()->GetOutputBusCount(), outputPinLabels);
    });
}

bool YAudioPluginVSTAdapter::setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output)
{
    return RunGuarded("YAudioPluginVSTAdapter::setSpeakerArrangement", [&] {
        YAudioPlugin* plugin = GetPlugin();
        const int32_t m = plugin->GetMaxChannels();
        const int32_t inputBuses = plugin->GetInputBusCount();
        const int32_t outputBuses = plugin->GetOutputBusCount();
        // Arrangements are outside input: a missing one, or one that cannot be, changes nothing.
        if ((inputBuses > 0 && !input) || !output)
            return false;
        // A plug-in without input buses ignores the input arrangement, which may then be null.
        const int32_t inputs = inputBuses > 0 ? input->numChannels : 0;
        const int32_t outputs = output->numChannels;
        // Every check comes before the first assignment, so a refused arrangement leaves the
        // previous layout whole.
        if (inputs < 0 || outputs < 0 || inputs > inputBuses * m || outputs > outputBuses * m)
            return false;
        hostInputs = inputs;
        hostOutputs = outputs;
        // The layout is full only when the host supplies every channel of every bus. With m = 2
        // and two output buses, 4 outputs are full; 2 are accepted but leave fullLayout false.
        fullLayout = hostInputs == inputBuses * m && hostOutputs == m * outputBuses;
        // These are counts per bus, so they are capped at m: 4 inputs over two stereo buses give
        // 2. The output count stays at least 1 even if the host asks for none.
        SetChannelCounts(inputBuses > 0 ? std::min(hostInputs, m) : 0, std::max(std::min(hostOutputs, m), 1));
        return true;
    });
}

// --- Host callbacks ---

void YAudioPluginVSTAdapter::BeginAutomation(int32_t hostIndex)
{
    beginEdit(hostIndex);
}

void YAudioPluginVSTAdapter::SendAutomationValue(int32_t hostIndex, double normalized)
{
    // The host's echo of the value comes back through setParameter and is ignored.
    std::atomic<int32_t>& suspend = GetPlugin()->GetAutomationSuspend();
    // Raised before the host is called, because the echo can arrive within setParameterAutomated.
    // The guard around the call keeps an exception from skipping the decrement below.
    ++suspend;
    RunGuarded("YAudioPluginVSTAdapter::SendAutomationValue",
               [&] { setParameterAutomated(hostIndex, float(normalized)); });
    // A count below zero is put back to 0: from -1 the next raise would only reach 0, and
    // setParameter would no longer ignore the echo.
    if (--suspend < 0)
        suspend.store(0);
}

void YAudioPluginVSTAdapter::EndAutomation(int32_t hostIndex)
{
    endEdit(hostIndex);
}

void YAudioPluginVSTAdapter::ReportLatency(int32_t latency)
{
    // The interface takes the new latency first, outside the guard; then the delay is stored in
    // the effect before ioChanged prompts the host to read it again.
    YAudioPluginInterface::ReportLatency(latency);
    RunGuarded("YAudioPluginVSTAdapter::ReportLatency", [&] {
        setInitialDelay(latency);
        ioChanged();
    });
}

void YAudioPluginVSTAdapter::UpdateParameterNames()
{
    RunGuarded("YAudioPluginVSTAdapter::UpdateParameterNames", [&] { updateDisplay(); });
}

void YAudioPluginVSTAdapter::NotifyPresetChanged()
{
    RunGuarded("YAudioPluginVSTAdapter::NotifyPresetChanged", [&] { updateDisplay(); });
}

void YAudioPluginVSTAdapter::SendBypassAutomation(int32_t)
{
    NotifyStateChanged();
}

void YAudioPluginVSTAdapter::NotifyStateChanged()
{
    RunGuarded("YAudioPluginVSTAdapter::NotifyStateChanged", [&] { updateDisplay(); });
}

YAudioPluginVSTAdapter* YVST2DispatchCreateInstance(const char* productName, const char* extra, VstInt32 uniqueId,
                                                    audioMasterCallback host)
{
    return RunGuarded(
        "VST Plugin main",
        [&]() -> YAudioPluginVSTAdapter* {
            YAudioPlugin* plugin = CreatePluginForHost(productName, extra);
            // The adapter takes ownership of the plug-in. If none could be made, or something
            // throws on the way, the caller gets null.
            return plugin ? new YAudioPluginVSTAdapter(host, plugin, uniqueId) : nullptr;
        },
        static_cast<YAudioPluginVSTAdapter*>(nullptr));
}
