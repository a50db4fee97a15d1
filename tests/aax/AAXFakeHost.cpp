#include "AAXFakeHost.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace aaxhost
{
// --- Controller and transport ---

AAX_Result Controller::GetSampleRate(float* rate) const
{
    *rate = Rate;
    return AAX_SUCCESS;
}

AAX_Result Controller::GetInputStemFormat(AAX_EStemFormat* format) const
{
    *format = Input;
    return AAX_SUCCESS;
}

AAX_Result Controller::GetOutputStemFormat(AAX_EStemFormat* format) const
{
    *format = Output;
    return AAX_SUCCESS;
}

AAX_Result Controller::SetSignalLatency(int32_t samples)
{
    Latencies.push_back(samples);
    return AAX_SUCCESS;
}

AAX_Result Controller::PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size)
{
    int32_t word = 0;
    std::memcpy(&word, data, std::min<size_t>(size, sizeof(word)));
    Packets.emplace_back(field, word);
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentNativeSampleLocation(int64_t* location) const
{
    if (LocationResult == AAX_SUCCESS)
        *location = Location;
    return LocationResult;
}

AAX_Result Transport::GetCurrentTempo(double* tempo) const
{
    *tempo = Tempo;
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentTickPosition(int64_t* ticks) const
{
    *ticks = Ticks;
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentMeter(int32_t* numerator, int32_t* denominator) const
{
    *numerator = Numerator;
    *denominator = Denominator;
    return AAX_SUCCESS;
}

AAX_Result Transport::GetCurrentLoopPosition(bool* looping, int64_t* startTick, int64_t* endTick) const
{
    *looping = Looping;
    *startTick = LoopStart;
    *endTick = LoopEnd;
    return AAX_SUCCESS;
}

AAX_Result Transport::IsTransportPlaying(bool* playing) const
{
    *playing = Playing;
    return AAX_SUCCESS;
}

// --- Automation and MIDI ---

AAX_Result Automation::TouchParameter(AAX_CParamID id)
{
    Log.push_back(std::string("touch ") + id);
    return AAX_SUCCESS;
}

AAX_Result Automation::ReleaseParameter(AAX_CParamID id)
{
    Log.push_back(std::string("release ") + id);
    return AAX_SUCCESS;
}

AAX_Result Automation::PostSetValueRequest(AAX_CParamID id, double normalized)
{
    char value[32];
    std::snprintf(value, sizeof(value), " %.3f", normalized);
    Log.push_back(std::string("set ") + id + value);
    if (Echo && Effect)
        Effect->UpdateParameterNormalizedValue(id, normalized, AAX_eUpdateSource_Parameter);
    return AAX_SUCCESS;
}

AAX_CMidiStream* MIDINode::GetNodeBuffer()
{
    if (NullStream)
        return nullptr;
    stream.mBufferSize = uint32_t(Incoming.size());
    stream.mBuffer = Incoming.empty() ? nullptr : Incoming.data();
    return &stream;
}

AAX_Result MIDINode::PostMIDIPacket(AAX_CMidiPacket* packet)
{
    Posted.push_back(*packet);
    return AAX_SUCCESS;
}

// --- Description ---

AAX_Result PropertyMap::AddProperty(AAX_EProperty property, AAX_CPropertyValue value)
{
    Entries.emplace_back(int32_t(property), value);
    return AAX_SUCCESS;
}

namespace
{
std::string FieldText(const char* kind, AAX_CFieldIndex field)
{
    return std::string(kind) + " " + std::to_string(field);
}
} // namespace

AAX_Result Component::AddAudioIn(AAX_CFieldIndex field)
{
    Fields.push_back(FieldText("AudioIn", field));
    return AAX_SUCCESS;
}

AAX_Result Component::AddSideChainIn(AAX_CFieldIndex field)
{
    Fields.push_back(FieldText("SideChainIn", field));
    return AAX_SUCCESS;
}

AAX_Result Component::AddAudioOut(AAX_CFieldIndex field)
{
    Fields.push_back(FieldText("AudioOut", field));
    return AAX_SUCCESS;
}

AAX_Result Component::AddAuxOutputStem(AAX_CFieldIndex field, AAX_EStemFormat format, const char* name)
{
    Fields.push_back(FieldText("AuxOutputStem", field) + " " + std::to_string(format) + " " + name);
    return AAX_SUCCESS;
}

AAX_Result Component::AddAudioBufferLength(AAX_CFieldIndex field)
{
    Fields.push_back(FieldText("AudioBufferLength", field));
    return AAX_SUCCESS;
}

AAX_Result Component::AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize, AAX_EDataInPortType type)
{
    Fields.push_back(FieldText("DataInPort", field) + " " + std::to_string(packetSize) + " " + std::to_string(type));
    return AAX_SUCCESS;
}

AAX_Result Component::AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options)
{
    Fields.push_back(FieldText("PrivateData", field) + " " + std::to_string(size) + " " + std::to_string(options));
    return AAX_SUCCESS;
}

AAX_Result Component::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                  uint32_t channelMask)
{
    Fields.push_back(FieldText("MIDINode", field) + " " + std::to_string(type) + " " + name + " " +
                     std::to_string(channelMask));
    return AAX_SUCCESS;
}

AAX_IPropertyMap* Component::NewPropertyMap()
{
    Maps.push_back(std::make_unique<PropertyMap>());
    return Maps.back().get();
}

AAX_Result Component::AddProcessProc_Native(AAX_CProcessProc proc, AAX_IPropertyMap* properties)
{
    Proc = proc;
    Properties = static_cast<PropertyMap*>(properties);
    return AAX_SUCCESS;
}

int64_t Component::Property(AAX_EProperty property) const
{
    if (Properties)
        for (const auto& [key, value] : Properties->Entries)
            if (key == int32_t(property))
                return int64_t(uint32_t(value));
    return -1;
}

AAX_IComponentDescriptor* EffectDescriptor::NewComponentDescriptor()
{
    Made.push_back(std::make_unique<Component>());
    return Made.back().get();
}

AAX_Result EffectDescriptor::AddComponent(AAX_IComponentDescriptor* component)
{
    Components.push_back(static_cast<Component*>(component));
    return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddName(const char* name)
{
    Names.emplace_back(name);
    return AAX_SUCCESS;
}

AAX_Result EffectDescriptor::AddProcPtr(void* proc, AAX_EProcPtrID kind)
{
    Procs[int32_t(kind)] = proc;
    return AAX_SUCCESS;
}

AAX_IEffectDescriptor* Collection::NewDescriptor()
{
    if (RefuseDescriptor)
        return nullptr;
    Made = std::make_unique<EffectDescriptor>();
    return Made.get();
}

AAX_Result Collection::AddEffect(const char* effectId, AAX_IEffectDescriptor*)
{
    EffectIds.emplace_back(effectId);
    return AAX_SUCCESS;
}

AAX_Result Collection::SetManufacturerName(const char* name)
{
    Manufacturer = name;
    return AAX_SUCCESS;
}

AAX_Result Collection::AddPackageName(const char* name)
{
    Package = name;
    return AAX_SUCCESS;
}

AAX_Result Collection::SetPackageVersion(uint32_t version)
{
    Version = version;
    return AAX_SUCCESS;
}

// --- Instances ---

Instance::Instance(AAX_CEffectParameters* effect) : effect(effect)
{
    HostAutomation.Effect = effect;
    effect->ResetFieldData(YAAXAlgorithmContext::PrivateData, &PrivateBlock, sizeof(PrivateBlock));
    context.Private = &PrivateBlock;
    context.BufferSize = &Length;
    context.SideChainIndex = &SideChainIndex;
    context.MIDIInput = &MIDIIn;
    context.MIDIOutput = &MIDIOut;
}

Instance::~Instance()
{
    delete effect;
}

AAX_Result Instance::Initialize()
{
    return effect->Initialize(&HostController, &HostTransport, &HostAutomation);
}

void Instance::SetBuffers(int32_t inputs, int32_t outputs, int32_t n, float value)
{
    InputBuffers.assign(size_t(inputs), std::vector<float>(size_t(n)));
    OutputBuffers.assign(size_t(outputs), std::vector<float>(size_t(n), -7.0f));
    InputPointers.clear();
    OutputPointers.clear();
    for (int32_t c = 0; c < inputs; ++c)
    {
        std::fill(InputBuffers[size_t(c)].begin(), InputBuffers[size_t(c)].end(), value + float(c));
        InputPointers.push_back(InputBuffers[size_t(c)].data());
    }
    for (auto& buffer : OutputBuffers)
        OutputPointers.push_back(buffer.data());
    context.Inputs = InputPointers.empty() ? nullptr : InputPointers.data();
    context.Outputs = OutputPointers.empty() ? nullptr : OutputPointers.data();
    Length = n;
}

AAX_Result Instance::ReadChunk(AAX_CTypeID id, std::vector<uint8_t>& bytes)
{
    uint32_t size = 0;
    if (const AAX_Result result = effect->GetChunkSize(id, &size); result != AAX_SUCCESS)
        return result;
    std::vector<uint8_t> block(offsetof(AAX_SPlugInChunk, fData) + size + 1);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(block.data());
    chunk->fChunkID = id;
    chunk->fSize = int32_t(size);
    const AAX_Result result = effect->GetChunk(id, chunk);
    if (result == AAX_SUCCESS)
        bytes.assign(chunk->fData, chunk->fData + chunk->fSize);
    return result;
}

AAX_Result Instance::WriteChunk(AAX_CTypeID id, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> block(offsetof(AAX_SPlugInChunk, fData) + bytes.size() + 1);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(block.data());
    chunk->fChunkID = id;
    chunk->fSize = int32_t(bytes.size());
    if (!bytes.empty())
        std::memcpy(chunk->fData, bytes.data(), bytes.size());
    return effect->SetChunk(id, chunk);
}

AAX_Result Instance::Notify(AAX_CTypeID type, const char* text)
{
    AAX_CString name(text);
    return effect->NotificationReceived(type, &name, uint32_t(sizeof(name)));
}

void RunBatch(AAX_CProcessProc proc, const std::vector<Instance*>& instances)
{
    std::vector<void*> contexts;
    for (Instance* instance : instances)
        contexts.push_back(&instance->Context());
    proc(contexts.data(), contexts.data() + contexts.size());
}
} // namespace aaxhost
