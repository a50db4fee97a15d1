#pragma once

#include "core/YStringArray.h"
#include "data/YMemoryStream.h"
#include "hosts/YPendingHostValues.h"
#include "hosts/vst2/YVST2MIDIQueue.h"
#include "platform/YLibraryLifetime.h"
#include "platform/YVST2AudioEffectX.h"
#include "plugin/YAudioPluginInterface.h"

#include <cstdint>

// One VST 2 instance: the effect the host holds (through AudioEffectX) around the
// plug-in's host interface. The host reaches it only through the effect record; the
// dispatcher deletes it on effClose. The instance holds the library (its first base, so that
// it lets go after everything else of it is gone).
class YAudioPluginVSTAdapter : private YLibraryLifetime::User, public AudioEffectX, public YAudioPluginInterface
{
public:
    static constexpr VstInt32 VendorVersion = 0x30200;
    // Events held between two blocks in each direction; newer ones are dropped.
    static constexpr int32_t MIDIQueueCapacity = 2048;
    // The longest name and display text handed to a host (hosts give 24 bytes at least).
    static constexpr int32_t MaxParameterText = 24;

    // Takes the plug-in (owned from now on), attaches it and describes it to the host.
    YAudioPluginVSTAdapter(audioMasterCallback host, YAudioPlugin* plugin, VstInt32 uniqueId);
    ~YAudioPluginVSTAdapter() override;

    // --- AudioEffect ---
    // Every opcode runs through an entry guard: nothing thrown reaches the host. (The
    // block and parameter calls guard themselves.)
    VstIntPtr dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
    void resume() override;
    void setSampleRate(float rate) override;
    void processReplacing(float** inputs, float** outputs, VstInt32 sampleFrames) override;
    // Hosts that still call the 1.x block function get the replacing one.
    void process(float** inputs, float** outputs, VstInt32 sampleFrames) override
    {
        processReplacing(inputs, outputs, sampleFrames);
    }
    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void setProgram(VstInt32) override {}
    void getProgramName(char* name) override;
    void getParameterLabel(VstInt32 index, char* label) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    void getParameterName(VstInt32 index, char* text) override;
    VstInt32 getChunk(void** data, bool isPreset) override;
    VstInt32 setChunk(void* data, VstInt32 byteSize, bool isPreset) override;

    // --- AudioEffectX ---
    bool getInputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool getOutputProperties(VstInt32 index, VstPinProperties* properties) override;
    bool setSpeakerArrangement(VstSpeakerArrangement* input, VstSpeakerArrangement* output) override;
    VstInt32 getAutomationState() override;
    VstInt32 processEvents(VstEvents* events) override;
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    VstInt32 getVendorVersion() override { return VendorVersion; }
    // An instrument for a synth, an effect otherwise.
    VstPlugCategory getPlugCategory() override;
    VstInt32 canDo(char* text) override;
    VstInt32 getMidiKeyName(VstInt32 channel, MidiKeyName* keyName) override;

    // --- Host callbacks of the interface ---
    void BeginAutomation(int32_t hostIndex) override;
    void SendAutomationValue(int32_t hostIndex, double normalized) override;
    void EndAutomation(int32_t hostIndex) override;
    void GenerateMIDIEvent(int32_t offset, const uint8_t* bytes) override;
    void ReportLatency(int32_t latency) override;
    void UpdateParameterNames() override;
    void NotifyPresetChanged() override;
    // VST 2 has no bypass parameter: the switch is a change of the state, which the host
    // hears as every such change (audioMasterUpdateDisplay, after which hosts read the
    // state again and mark the session changed).
    void SendBypassAutomation(int32_t state) override;
    void NotifyStateChanged() override;
    // Asks the host to resize the editor's frame (audioMasterSizeWindow); false while the
    // editor is closed or another resize holds the guard, or when the host refuses.
    bool ChangeEditorSize(int32_t width, int32_t height) override;

    class YEditor;

    int32_t GetHostInputCount() const { return hostInputs; }
    int32_t GetHostOutputCount() const { return hostOutputs; }
    bool HasFullLayout() const { return fullLayout; }
    bool DetectsOffline() const { return offlineDetection; }
    const YStringArray& GetInputPinLabels() const { return inputPinLabels; }
    const YStringArray& GetOutputPinLabels() const { return outputPinLabels; }
    // Records waiting for the next block (tests).
    int32_t GetQueuedMIDIInputCount() const { return midiInput.GetQueuedCount(); }

private:
    void Construct(VstInt32 uniqueId);
    void BuildPinLabels();
    bool GetPinProperties(VstInt32 index, VstPinProperties* properties, int32_t buses, const YStringArray& labels);
    void ApplyTimeInfo(bool offline);
    // The records the block took from the input queue, handed to the plug-in.
    void FeedMIDIInput();
    void ProcessChannels(float** inputs, float** outputs, int32_t n);
    // The host's channels laid out in the plug-in's buses (a layout other than the plug-in's).
    void ProcessMappedChannels(float** inputs, float** outputs, int32_t n);
    // The records the block took from the output queue, sent to the host.
    void SendMIDIOutput();
    bool IsHostOffline();

    // Destroyed in the reverse order: labels, queues, host values, the chunk; then the
    // interface.
    YMemoryStream chunk;
    YPendingHostValues hostValues;
    YVST2MIDIQueue midiOutput{MIDIQueueCapacity};
    YVST2MIDIQueue midiInput{MIDIQueueCapacity};
    YStringArray inputPinLabels;
    YStringArray outputPinLabels;
    int32_t hostInputs = 0;
    int32_t hostOutputs = 0;
    bool fullLayout = true;
    bool offlineDetection = true;
};

// Makes an instance for the product and plug-in names: the product's module, its plug-in
// through CreatePluginInstance and the adapter around it. Null on any failure.
YAudioPluginVSTAdapter* YVST2DispatchCreateInstance(const char* productName, const char* extra, VstInt32 uniqueId,
                                                    audioMasterCallback host);
