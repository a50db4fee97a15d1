#include "platform/YAAXEffectParameters.h"

#include <cmath>
#include <cstring>

namespace
{
// 'elck': a count, then per parameter a length byte, its identifier and its value.
constexpr size_t ValueSize = sizeof(double);

bool SameId(const AAX_IParameter& parameter, AAX_CParamID id)
{
    return id && std::strcmp(parameter.Identifier(), id) == 0;
}
} // namespace

// --- Parameter manager ---

void AAX_CParameterManager::AddParameter(AAX_IParameter* parameter, AAX_IAutomationDelegate* automation)
{
    if (!parameter)
        return;
    parameter->SetAutomationDelegate(automation);
    parameters.emplace_back(parameter);
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const
{
    return index >= 0 && index < NumParameters() ? parameters[size_t(index)].get() : nullptr;
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID id) const
{
    return GetParameter(GetParameterIndex(id));
}

int32_t AAX_CParameterManager::GetParameterIndex(AAX_CParamID id) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (SameId(*parameters[i], id))
            return int32_t(i);
    return -1;
}

// --- Packet dispatcher ---

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID id, AAX_CFieldIndex field)
{
    if (!id)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    packets.push_back(Packet{id, field});
    return AAX_SUCCESS;
}

void AAX_CPacketDispatcher::Dispatch(AAX_IController* controller, const AAX_IParameter& parameter) const
{
    if (!controller)
        return;
    for (const Packet& packet : packets)
        if (packet.Id == parameter.Identifier())
        {
            // Switches travel as 0 or 1, other values as their normalised float bits.
            const double value = parameter.GetNormalizedValue();
            int32_t word = 0;
            if (parameter.GetNumberOfSteps() == 2)
                word = value >= 0.5 ? 1 : 0;
            else
            {
                const float real = float(value);
                std::memcpy(&word, &real, sizeof(word));
            }
            controller->PostPacket(packet.Field, &word, sizeof(word));
        }
}

// --- Effect parameters ---

AAX_Result AAX_CEffectParameters::Initialize(AAX_IController* hostController, AAX_ITransport* hostTransport,
                                             AAX_IAutomationDelegate* hostAutomation)
{
    controller = hostController;
    transport = hostTransport;
    automation = hostAutomation;
    return EffectInit();
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
    controller = nullptr;
    transport = nullptr;
    automation = nullptr;
    for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
        mParameterManager.GetParameter(i)->SetAutomationDelegate(nullptr);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::NotificationReceived(AAX_CTypeID, const void*, uint32_t)
{
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* count) const
{
    *count = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_IString* id) const
{
    id->Set("MasterBypassID");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *automatable = parameter->Automatable();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *steps = parameter->GetNumberOfSteps();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *type = parameter->GetType();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID id, int32_t* index) const
{
    *index = mParameterManager.GetParameterIndex(id);
    return *index >= 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, AAX_IString* id) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    id->Set(parameter->Identifier());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    text->Set(parameter->GetStringFromNormalizedValue(parameter->GetNormalizedValue(), maxLength).c_str());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID id, double* value,
                                                              const AAX_IString& text) const
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return parameter->GetNormalizedValueFromString(text.Get(), value) ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID id, AAX_IString* name)
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    name->Set(parameter->Name().c_str());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length)
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    name->Set(AAX_CutText(parameter->Name(), length).c_str());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value)
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *value = parameter->GetNormalizedDefaultValue();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                              int32_t maxLength)
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    text->Set(parameter->GetStringFromNormalizedValue(value, maxLength).c_str());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* value)
{
    const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *value = parameter->GetNormalizedValue();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double value)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->SetNormalizedValue(value);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative(AAX_CParamID id, double change)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->SetNormalizedValue(parameter->GetNormalizedValue() + change);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource)
{
    AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
    if (!parameter)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    parameter->UpdateNormalizedValue(value);
    mPacketDispatcher.Dispatch(controller, *parameter);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID id)
{
    if (!mParameterManager.GetParameterByID(id))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return automation ? automation->TouchParameter(id) : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID id)
{
    if (!mParameterManager.GetParameterByID(id))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    return automation ? automation->ReleaseParameter(id) : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::ResetFieldData(AAX_CFieldIndex, void* data, uint32_t size) const
{
    if (data)
        std::memset(data, 0, size);
    return AAX_SUCCESS;
}

// --- 'elck' ---

AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count) const
{
    *count = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const
{
    *chunkId = index == 0 ? ParameterChunkID : 0;
    return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

std::vector<uint8_t> AAX_CEffectParameters::WriteParameterChunk() const
{
    std::vector<uint8_t> bytes(4, 0);
    uint32_t count = 0;
    for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i)
    {
        const AAX_IParameter& parameter = *mParameterManager.GetParameter(i);
        const size_t length = std::strlen(parameter.Identifier());
        if (length > 255)
            continue;
        bytes.push_back(uint8_t(length));
        bytes.insert(bytes.end(), parameter.Identifier(), parameter.Identifier() + length);
        const double value = parameter.GetNormalizedValue();
        const auto* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + ValueSize);
        ++count;
    }
    std::memcpy(bytes.data(), &count, sizeof(count));
    return bytes;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size)
{
    if (chunkId != ParameterChunkID)
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    *size = uint32_t(WriteParameterChunk().size());
    reportedChunkSize = *size;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk)
{
    if (chunkId != ParameterChunkID)
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    const std::vector<uint8_t> bytes = WriteParameterChunk();
    // The host sized the block from GetChunkSize; a set that no longer fits is refused.
    if (bytes.size() > reportedChunkSize)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    std::memcpy(chunk->fData, bytes.data(), bytes.size());
    chunk->fSize = int32_t(bytes.size());
    chunk->fChunkID = ParameterChunkID;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk)
{
    if (chunkId != ParameterChunkID)
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    if (!chunk || chunk->fSize < 4)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    const auto* data = reinterpret_cast<const uint8_t*>(chunk->fData);
    const size_t size = size_t(chunk->fSize);
    uint32_t count = 0;
    std::memcpy(&count, data, sizeof(count));
    size_t at = 4;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (at >= size || size - at - 1 < size_t(data[at]) + ValueSize)
            return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        const std::string id(reinterpret_cast<const char*>(data + at + 1), data[at]);
        at += 1 + id.size();
        double value = 0.0;
        std::memcpy(&value, data + at, ValueSize);
        at += ValueSize;
        if (AAX_IParameter* parameter = mParameterManager.GetParameterByID(id.c_str()); parameter && !std::isnan(value))
            parameter->SetNormalizedValue(value);
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual) const
{
    if (!chunk || chunk->fSize < 0)
        return AAX_ERROR_NULL_OBJECT;
    const std::vector<uint8_t> bytes = WriteParameterChunk();
    *isEqual = chunk->fChunkID == ParameterChunkID && size_t(chunk->fSize) == bytes.size() &&
               std::memcmp(chunk->fData, bytes.data(), bytes.size()) == 0;
    return AAX_SUCCESS;
}
