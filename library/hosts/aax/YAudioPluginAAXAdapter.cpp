// Construction, set-up (rate, stem formats, latency), the 'Brsd' state chunk, host
// notifications and the instance entry.

#include "hosts/aax/YAudioPluginAAXAdapter.h"

#include "core/YEntryGuard.h"
#include "hosts/YHostPluginAccess.h"
#include "hosts/aax/YAAXGUI.h"
#include "hosts/vst2/YVST2Text.h"
#include "plugin/YAudioPlugin.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

YAudioPluginAAXAdapter::YAudioPluginAAXAdapter(YAudioPlugin* plugin)
{
    RunGuarded("YAudioPluginAAXAdapter::YAudioPluginAAXAdapter", [&] {
        AttachPlugin(plugin, "AAX");
        AAX_CEffectParameters::GetNumberOfChunks(&baseChunkCount);
        HostName = YString("ProTools");
        SetSampleRate(44100.0);
        UpdateSetup(false);
        constructed = true;
    });
    DetectHostQuirks();
}

YAudioPluginAAXAdapter::~YAudioPluginAAXAdapter()
{
    // A GUI the host still holds lives on unlinked.
    if (editorGUI)
        editorGUI->ForgetAdapter();
    chunk.Clear();
}

bool YAudioPluginAAXAdapter::ChangeEditorSize(int32_t width, int32_t height)
{
    YAudioPlugin* plugin = GetPlugin();
    if (!editorGUI || !plugin || !plugin->GetEditorWindow())
        return false;
    int32_t free = 0;
    if (!EditorResizeGuard.compare_exchange_strong(free, 1))
        return false;
    RunGuarded("YAudioPluginAAXAdapter::ChangeEditorSize", [&] { editorGUI->RequestViewSize(width, height); });
    EditorResizeGuard.store(0);
    return false;
}

AAX_Result YAudioPluginAAXAdapter::EffectInit()
{
    return RunGuarded(
        "YAudioPluginAAXAdapter::EffectInit",
        [&]() -> AAX_Result {
            if (!Controller() || !GetPlugin())
                return AAX_ERROR_NULL_OBJECT;
            float rate = 0.0f;
            Controller()->GetSampleRate(&rate);
            if (std::isfinite(rate) && rate > 0.0f)
                SetSampleRate(double(rate));
            UpdateSetup(false);
            RegisterParameters();
            mPacketDispatcher.RegisterPacket("MasterBypassID", YAAXAlgorithmContext::BypassPort);
            PreparePlugin();
            return AAX_SUCCESS;
        },
        AAX_Result(AAX_ERROR_NULL_OBJECT));
}

AAX_Result YAudioPluginAAXAdapter::PreparePlugin()
{
    return RunGuarded(
        "YAudioPluginAAXAdapter::PreparePlugin",
        [&]() -> AAX_Result {
            AAX_EStemFormat input = AAX_eStemFormat_None;
            AAX_EStemFormat output = AAX_eStemFormat_None;
            Controller()->GetInputStemFormat(&input);
            Controller()->GetOutputStemFormat(&output);
            // A stem wider than the plug-in takes only its first channels.
            const int32_t most = GetPlugin()->GetMaxChannels();
            SetChannelCounts(std::min(AAX_StemChannelCount(input), most), std::min(AAX_StemChannelCount(output), most));
            UpdateSetup(false);
            prepared = true;
            return Controller()->SetSignalLatency(GetReportedLatency());
        },
        AAX_Result(AAX_SUCCESS));
}

void YAudioPluginAAXAdapter::ReportLatency(int32_t latency)
{
    YAudioPluginInterface::ReportLatency(latency);
    if (!constructed || !Controller())
        return;
    RunGuarded("YAudioPluginAAXAdapter::ReportLatency", [&] { Controller()->SetSignalLatency(latency); });
}

AAX_Result YAudioPluginAAXAdapter::ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const
{
    if (field != YAAXAlgorithmContext::PrivateData || !data || size < sizeof(void*))
        return AAX_SUCCESS;
    std::memset(data, 0, size);
    const YAudioPluginAAXAdapter* self = this;
    std::memcpy(data, &self, sizeof(self));
    return AAX_SUCCESS;
}

// --- Chunks ---

AAX_Result YAudioPluginAAXAdapter::GetNumberOfChunks(int32_t* count) const
{
    *count = baseChunkCount + 1;
    return AAX_SUCCESS;
}

AAX_Result YAudioPluginAAXAdapter::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const
{
    if (index == baseChunkCount)
    {
        *chunkId = StateChunkID;
        return AAX_SUCCESS;
    }
    return AAX_CEffectParameters::GetChunkIDFromIndex(index, chunkId);
}

AAX_Result YAudioPluginAAXAdapter::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size)
{
    if (chunkId != StateChunkID)
        return AAX_CEffectParameters::GetChunkSize(chunkId, size);
    return RunGuarded(
        "YAudioPluginAAXAdapter::GetChunkSize",
        [&]() -> AAX_Result {
            chunk.Clear();
            hostValues.SaveState(*this, chunk);
            if (chunk.GetSize() > INT32_MAX)
                return AAX_ERROR_INCORRECT_CHUNK_SIZE;
            *size = uint32_t(chunk.GetSize());
            reportedStateSize = *size;
            return AAX_SUCCESS;
        },
        AAX_Result(AAX_ERROR_NULL_OBJECT));
}

AAX_Result YAudioPluginAAXAdapter::GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* hostChunk)
{
    if (chunkId != StateChunkID)
        return AAX_CEffectParameters::GetChunk(chunkId, hostChunk);
    if (!hostChunk)
        return AAX_ERROR_NULL_OBJECT;
    return RunGuarded(
        "YAudioPluginAAXAdapter::GetChunk",
        [&]() -> AAX_Result {
            // Without a size asked first the state is written afresh.
            if (chunk.GetSize() == 0)
                hostValues.SaveState(*this, chunk);
            const int64_t size = chunk.GetSize();
            // The host's block holds the size last reported: a state that grew since
            // does not fit and is refused.
            if (size > int64_t(reportedStateSize))
            {
                chunk.Clear();
                return AAX_ERROR_INCORRECT_CHUNK_SIZE;
            }
            hostChunk->fSize = int32_t(size);
            if (size > 0)
                std::memcpy(hostChunk->fData, chunk.GetData(), size_t(size));
            chunk.Clear();
            return AAX_SUCCESS;
        },
        AAX_Result(AAX_ERROR_NULL_OBJECT));
}

AAX_Result YAudioPluginAAXAdapter::SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* hostChunk)
{
    if (chunkId != StateChunkID)
        return AAX_CEffectParameters::SetChunk(chunkId, hostChunk);
    if (!hostChunk || hostChunk->fSize < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    return RunGuarded(
        "YAudioPluginAAXAdapter::SetChunk",
        [&]() -> AAX_Result {
            return hostValues.LoadState(*this, hostChunk->fData, hostChunk->fSize) ? AAX_SUCCESS
                                                                                   : AAX_ERROR_INCORRECT_CHUNK_SIZE;
        },
        AAX_Result(AAX_ERROR_INCORRECT_CHUNK_SIZE));
}

// --- Notifications ---

AAX_Result YAudioPluginAAXAdapter::NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size)
{
    // A track name or project path that differs from the one held, in more than case.
    const auto rename = [this, data](YString& held, bool track) {
        const auto* text = static_cast<const AAX_IString*>(data);
        if (!text)
            return;
        const YString name = FromVST2Field(text->Get(), SIZE_MAX);
        if (name.GetLength() == held.GetLength() && held.CompareNoCase(0, name, 0, name.GetLength()) == 0)
            return;
        held = name;
        if (track)
            GetPlugin()->OnTrackNameChanged();
    };
    RunGuarded("YAudioPluginAAXAdapter::NotificationReceived", [&] {
        switch (type)
        {
        case AAX_eNotificationEvent_EnteringOfflineMode:
            SetOfflineRendering(true);
            break;
        case AAX_eNotificationEvent_ExitingOfflineMode:
            SetOfflineRendering(false);
            break;
        case AAX_eNotificationEvent_TrackNameChanged:
            rename(TrackName, true);
            break;
        case AAX_eNotificationEvent_SessionPathChanged:
            rename(ProjectPath, false);
            break;
        default:
            break;
        }
    });
    return AAX_CEffectParameters::NotificationReceived(type, data, size);
}

YAudioPluginAAXAdapter* YAAXDispatchCreateInstance(const char* productName, const char* extra)
{
    return RunGuarded(
        "AAX Plugin main",
        [&]() -> YAudioPluginAAXAdapter* {
            YAudioPlugin* plugin = CreatePluginForHost(productName, extra);
            if (!plugin)
                return nullptr;
            auto* adapter = new YAudioPluginAAXAdapter(plugin);
            // An instance whose set-up failed is not handed to the host.
            if (!adapter->GetPlugin() || !adapter->IsConstructed())
            {
                delete adapter;
                return nullptr;
            }
            return adapter;
        },
        static_cast<YAudioPluginAAXAdapter*>(nullptr));
}
