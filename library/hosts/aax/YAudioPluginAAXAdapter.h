#pragma once

#include "data/YMemoryStream.h"
#include "hosts/YPendingHostValues.h"
#include "hosts/aax/YAAXMIDIOutputQueue.h"
#include "platform/YAAXEffectParameters.h"
#include "platform/YLibraryLifetime.h"
#include "plugin/YAudioPluginInterface.h"

#include <cstdint>

// The fields of the algorithm context that the description registers, one pointer-sized
// member per field in index order.
struct YAAXAlgorithmContext
{
    enum Field : AAX_CFieldIndex
    {
        AudioIn = 0,
        SideChainIn = 1,
        AudioOut = 2,
        BufferLength = 3,
        BypassPort = 4,
        MIDIIn = 5,
        MIDIOut = 6,
        PrivateData = 7
    };

    float** Inputs;
    int32_t* SideChainIndex;
    float** Outputs;
    int32_t* BufferSize;
    void* BypassPacket;
    AAX_IMIDINode* MIDIInput;
    AAX_IMIDINode* MIDIOutput;
    void* Private; // its first 8 bytes hold the instance's adapter
};

// One AAX instance: the effect parameters the host holds around the plug-in's host
// interface. It answers the host's parameter, chunk and notification calls, runs the
// process callback's blocks and turns the plug-in's automation into AAX gestures. The
// instance holds the library (its first base, so that it lets go after everything else of
// it is gone).
class YAAXGUI;

class YAudioPluginAAXAdapter : private YLibraryLifetime::User, public AAX_CEffectParameters, public YAudioPluginInterface
{
public:
    static constexpr AAX_CTypeID StateChunkID = AAX_FourCC("Brsd");
    static constexpr int32_t MIDIOutputCapacity = 2048;
    // Host tick positions count this many ticks per quarter note.
    static constexpr double TicksPerQuarter = 960000.0;

    // Takes the plug-in (owned from now on), attaches it and sets it up at 44100 Hz.
    explicit YAudioPluginAAXAdapter(YAudioPlugin* plugin);
    ~YAudioPluginAAXAdapter() override;

    // --- AAX_CEffectParameters ---
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
    AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) override;
    AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) override;
    AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) override;
    AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                           int32_t maxLength) override;
    AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) override;
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) override;
    AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double change) override;
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource source) override;
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override;
    AAX_Result GetNumberOfChunks(int32_t* count) const override;
    AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const override;
    AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) override;
    AAX_Result GetChunk(AAX_CTypeID chunkId, AAX_SPlugInChunk* chunk) override;
    AAX_Result SetChunk(AAX_CTypeID chunkId, const AAX_SPlugInChunk* chunk) override;
    // Reads the host's stem formats, sets the channel counts and reports the latency.
    virtual AAX_Result PreparePlugin();

    // --- Host callbacks of the interface ---
    void BeginAutomation(int32_t hostIndex) override;
    void SendAutomationValue(int32_t hostIndex, double normalized) override;
    void EndAutomation(int32_t hostIndex) override;
    void SendBypassAutomation(int32_t state) override;
    void GenerateMIDIEvent(int32_t offset, const uint8_t* bytes) override;
    void ReportLatency(int32_t latency) override;
    // Hands the plug-in's new editor size to the GUI's view container; false always (the
    // host answers through GetViewSize). False at once without a GUI or editor window, or
    // while another resize holds the guard.
    bool ChangeEditorSize(int32_t width, int32_t height) override;
    // The instance's GUI object while one is linked (set and cleared by it).
    void SetEditorGUI(YAAXGUI* gui) { editorGUI = gui; }
    YAAXGUI* GetEditorGUI() const { return editorGUI; }

    // --- Audio thread ---
    // One block of this instance.
    void Process(const YAAXAlgorithmContext& context);
    // Fills the interface's transport record from the host's transport.
    void GetPlaybackInfo();

    // False when the constructor stopped early (its plug-in failed to set up).
    bool IsConstructed() const { return constructed; }
    // Packets waiting for the next block with MIDI output (tests).
    int32_t GetQueuedMIDIOutputCount() const { return midiOutput.GetCount(); }

protected:
    AAX_Result EffectInit() override;

private:
    // A host index from an identifier: its leading decimal number, or -1 when the
    // identifier starts with none.
    static int32_t HostIndexOf(AAX_CParamID id);
    static bool IsMasterBypass(AAX_CParamID id);
    // The host index of a registered row, or -1 (no number at the start, or no such row).
    int32_t RowIndexOf(AAX_CParamID id) const;
    // A host call about one parameter, under the entry guard: the master bypass's answer,
    // success after the row's step (given the row's host index), or an unknown identifier.
    template <class OnBypass, class OnRow>
    AAX_Result AnswerForParameter(const char* entryName, AAX_CParamID id, OnBypass&& onBypass, OnRow&& onRow);
    void RegisterParameters();
    void FeedMIDIInput(AAX_IMIDINode* node, int32_t n);
    void PostMIDIOutput(AAX_IMIDINode* node);
    // A row's normalised value without waiting for the parameter lock (0.0 when busy).
    double TryReadNormalized(int32_t hostIndex);
    YString TryReadName(int32_t hostIndex);

    YMemoryStream chunk;
    // The 'Brsd' size last told to the host: GetChunk never writes more.
    uint32_t reportedStateSize = 0;
    int32_t baseChunkCount = 1;
    // Rows with an AAX parameter object (the host count at EffectInit).
    int32_t registeredRows = 0;
    bool constructed = false;
    // Set once the host's stem formats are known: before that the layout of its channel
    // arrays is not, and blocks are skipped.
    bool prepared = false;
    YAAXMIDIOutputQueue midiOutput{MIDIOutputCapacity};
    // Host values the plug-in's locks refused, for the next block.
    YPendingHostValues hostValues;
    YAAXGUI* editorGUI = nullptr;
};

// Makes an instance for the product and plug-in names: the product's module, its plug-in
// through CreatePluginInstance and the adapter around it. Null on any failure.
YAudioPluginAAXAdapter* YAAXDispatchCreateInstance(const char* productName, const char* extra);
// Runs each instance of the host's batch [first, last) in order.
void YAAXProcessCallback(void* const* first, const void* last);
