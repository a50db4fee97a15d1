#pragma once

// The stand-in of the AAX effect-parameters base: the host's controller, transport and
// automation delegate, a parameter manager of AAX parameter objects, a packet
// dispatcher that hands registered parameters to data-in ports, and the base's own
// 'elck' chunk of parameter values. Derived effects override what they answer
// themselves.

#include "platform/YAAXInterfaces.h"
#include "platform/YAAXParameter.h"

#include <memory>
#include <vector>

class AAX_CParameterManager
{
public:
    // Takes ownership; the parameter's requests go to the delegate.
    void AddParameter(AAX_IParameter* parameter, AAX_IAutomationDelegate* automation);
    int32_t NumParameters() const { return int32_t(parameters.size()); }
    AAX_IParameter* GetParameter(int32_t index) const;
    AAX_IParameter* GetParameterByID(AAX_CParamID id) const;
    int32_t GetParameterIndex(AAX_CParamID id) const;

private:
    std::vector<std::unique_ptr<AAX_IParameter>> parameters;
};

// Parameters whose changes reach a data-in port of the algorithm as 4-byte packets.
class AAX_CPacketDispatcher
{
public:
    AAX_Result RegisterPacket(AAX_CParamID id, AAX_CFieldIndex field);
    // Posts the parameter's packet through the controller when it is registered.
    void Dispatch(AAX_IController* controller, const AAX_IParameter& parameter) const;

private:
    struct Packet
    {
        std::string Id;
        AAX_CFieldIndex Field;
    };
    std::vector<Packet> packets;
};

class AAX_CEffectParameters
{
public:
    static constexpr AAX_CTypeID ParameterChunkID = 0x656C636B; // 'elck'

    AAX_CEffectParameters() = default;
    virtual ~AAX_CEffectParameters() = default;
    AAX_CEffectParameters(const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator=(const AAX_CEffectParameters&) = delete;

    // The host's initialisation of an instance: keeps its objects and runs EffectInit.
    AAX_Result Initialize(AAX_IController* controller, AAX_ITransport* transport, AAX_IAutomationDelegate* automation);
    AAX_Result Uninitialize();

    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size);

    // --- Parameters ---
    virtual AAX_Result GetNumberOfParameters(int32_t* count) const;
    virtual AAX_Result GetMasterBypassParameter(AAX_IString* id) const;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const;
    virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const;
    virtual AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const;
    virtual AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) const;
    virtual AAX_Result GetParameterIDFromIndex(int32_t index, AAX_IString* id) const;
    virtual AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength) const;
    virtual AAX_Result GetParameterValueFromString(AAX_CParamID id, double* value, const AAX_IString& text) const;
    virtual AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name);
    virtual AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length);
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value);
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                   int32_t maxLength);
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value);
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value);
    virtual AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double change);
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource source);
    AAX_Result TouchParameter(AAX_CParamID id);
    AAX_Result ReleaseParameter(AAX_CParamID id);

    // --- Algorithm fields ---
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const;

    // --- Chunks ---
    virtual AAX_Result GetNumberOfChunks(int32_t* count) const;
    virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const;
    virtual AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size);
    virtual AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk);
    virtual AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk);
    // Whether a chunk holds the values the parameters have now.
    AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, bool* isEqual) const;

protected:
    virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

    AAX_IController* Controller() const { return controller; }
    AAX_ITransport* Transport() const { return transport; }
    AAX_IAutomationDelegate* AutomationDelegate() const { return automation; }

    AAX_CParameterManager mParameterManager;
    AAX_CPacketDispatcher mPacketDispatcher;

private:
    std::vector<uint8_t> WriteParameterChunk() const;

    AAX_IController* controller = nullptr;
    AAX_ITransport* transport = nullptr;
    AAX_IAutomationDelegate* automation = nullptr;
    uint32_t reportedChunkSize = 0;
};
