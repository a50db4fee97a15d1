#pragma once

// A fake AAX host: it records what a description registers and drives instances as a host
// would (field data, initialisation, process batches, chunks, notifications, parameter
// calls and automation). It stands in for no real host's behaviour beyond these calls.

#include "hosts/aax/YAudioPluginAAXAdapter.h"
#include "platform/YAAXEffectParameters.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace aaxhost
{
struct Controller : AAX_IController
{
    AAX_Result GetSampleRate(float* rate) const override;
    AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const override;
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const override;
    AAX_Result SetSignalLatency(int32_t samples) override;
    AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override;

    float Rate = 48000.0f;
    AAX_EStemFormat Input = AAX_eStemFormat_Stereo;
    AAX_EStemFormat Output = AAX_eStemFormat_Stereo;
    std::vector<int32_t> Latencies;
    std::vector<std::pair<AAX_CFieldIndex, int32_t>> Packets;
};

struct Transport : AAX_ITransport
{
    AAX_Result GetCurrentNativeSampleLocation(int64_t* location) const override;
    AAX_Result GetCurrentTempo(double* tempo) const override;
    AAX_Result GetCurrentTickPosition(int64_t* ticks) const override;
    AAX_Result GetCurrentMeter(int32_t* numerator, int32_t* denominator) const override;
    AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* startTick, int64_t* endTick) const override;
    AAX_Result IsTransportPlaying(bool* playing) const override;

    int64_t Location = 0;
    AAX_Result LocationResult = AAX_SUCCESS;
    double Tempo = 120.0;
    int64_t Ticks = 0;
    int32_t Numerator = 4;
    int32_t Denominator = 4;
    bool Looping = false;
    int64_t LoopStart = 0;
    int64_t LoopEnd = 0;
    bool Playing = false;
};

// Records gestures and value requests ("touch 0", "set 0 0.500", "release 0") and, like
// a host, confirms each request through UpdateParameterNormalizedValue.
struct Automation : AAX_IAutomationDelegate
{
    AAX_Result TouchParameter(AAX_CParamID id) override;
    AAX_Result ReleaseParameter(AAX_CParamID id) override;
    AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) override;

    AAX_CEffectParameters* Effect = nullptr;
    bool Echo = true;
    std::vector<std::string> Log;
};

struct MIDINode : AAX_IMIDINode
{
    AAX_CMidiStream* GetNodeBuffer() override;
    AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) override;

    std::vector<AAX_CMidiPacket> Incoming;
    bool NullStream = false;
    std::vector<AAX_CMidiPacket> Posted;

private:
    AAX_CMidiStream stream{};
};

// --- Description ---

struct PropertyMap : AAX_IPropertyMap
{
    AAX_Result AddProperty(AAX_EProperty property, AAX_CPropertyValue value) override;
    std::vector<std::pair<int32_t, int32_t>> Entries;
};

// Fields are recorded as texts: "AudioIn 0", "AuxOutputStem 0 65538 Output 2", ...
struct Component : AAX_IComponentDescriptor
{
    AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
    AAX_Result AddSideChainIn(AAX_CFieldIndex field) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
    AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, AAX_EStemFormat format, const char* name) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
    AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize, AAX_EDataInPortType type) override;
    AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) override;
    AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                           uint32_t channelMask) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties) override;

    // The value of a property of the registered map (-1 when absent).
    int64_t Property(AAX_EProperty property) const;

    std::vector<std::string> Fields;
    std::vector<std::unique_ptr<PropertyMap>> Maps;
    PropertyMap* Properties = nullptr;
    AAX_CProcessProc Proc = nullptr;
};

struct EffectDescriptor : AAX_IEffectDescriptor
{
    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
    AAX_Result AddName(const char* name) override;
    AAX_Result AddProcPtr(void* proc, AAX_EProcPtrID kind) override;

    std::vector<std::unique_ptr<Component>> Made;
    std::vector<Component*> Components;
    std::vector<std::string> Names;
    std::map<int32_t, void*> Procs;
};

struct Collection : AAX_ICollection
{
    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetPackageVersion(uint32_t version) override;

    bool RefuseDescriptor = false;
    std::unique_ptr<EffectDescriptor> Made;
    std::vector<std::string> EffectIds;
    std::string Manufacturer;
    std::string Package;
    uint32_t Version = 0;
};

// --- Instances ---

// One instance with its host objects, its private data block and its context.
class Instance
{
public:
    // Takes the effect (deleted with the instance); the private block is reset at once.
    explicit Instance(AAX_CEffectParameters* effect);
    ~Instance();

    // The host's initialisation: EffectInit runs inside.
    AAX_Result Initialize();
    // Buffers for inputs (main, then side-chain channels) and outputs, each n samples; the
    // inputs hold value + channel index.
    void SetBuffers(int32_t inputs, int32_t outputs, int32_t n, float value = 0.25f);

    AAX_CEffectParameters& Effect() const { return *effect; }
    YAudioPluginAAXAdapter& Adapter() const { return *dynamic_cast<YAudioPluginAAXAdapter*>(effect); }
    YAAXAlgorithmContext& Context() { return context; }

    // A chunk as a host reads it (size, then the chunk into a block of that size).
    AAX_Result ReadChunk(AAX_CTypeID id, std::vector<uint8_t>& bytes);
    AAX_Result WriteChunk(AAX_CTypeID id, const std::vector<uint8_t>& bytes);
    AAX_Result Notify(AAX_CTypeID type, const char* text);

    Controller HostController;
    Transport HostTransport;
    Automation HostAutomation;
    MIDINode MIDIIn;
    MIDINode MIDIOut;
    int32_t SideChainIndex = 0;
    int32_t Length = 0;
    uint64_t PrivateBlock = ~uint64_t(0);
    std::vector<std::vector<float>> InputBuffers;
    std::vector<std::vector<float>> OutputBuffers;
    std::vector<float*> InputPointers;
    std::vector<float*> OutputPointers;

private:
    AAX_CEffectParameters* effect;
    YAAXAlgorithmContext context{};
};

// Runs one process call over the instances' contexts, in order, through the procedure.
void RunBatch(AAX_CProcessProc proc, const std::vector<Instance*>& instances);
} // namespace aaxhost
