#pragma once

#include "core/YArray.h"
#include "core/YCriticalSection.h"
#include "core/YEventSubscriber.h"
#include "core/YLockFreeQueue.h"
#include "core/YString.h"
#include "dsp/YAlignedBuffer.h"
#include "dsp/YTransportInfo.h"
#include "window/YTimer.h"

#include <atomic>
#include <cstdint>
#include <vector>

class YAudioPlugin;
class YStream;
struct YParameterTouchArgs;

// The host-facing half of a plug-in instance. Each host adapter embeds one and overrides
// the host-callback operations; the plug-in reaches the host only through them. It owns
// the plug-in, keeps the host's view of the instance (channel counts, offline state,
// transport, reported latency, names), turns host blocks into the plug-in's block path,
// frames the plug-in's state as a host chunk and runs a 100 ms GUI timer that ends stale
// automation gestures, runs the plug-in's deferred latency re-checks and re-reports a
// changed latency. An adapter whose host offers a run loop has the host drive that timer.
class YAudioPluginInterface : public YEventSubscriber
{
public:
    // The touch kinds of TouchAutomation.
    enum TouchKind : int32_t
    {
        TouchBegin = 0,
        TouchEnd = 3
    };
    static constexpr uint32_t TimerPeriodMs = 100;
    static constexpr uint32_t GestureTimeoutMs = 1000;
    static constexpr float InputLimit = 100000.0f;
    static constexpr int32_t MaxChannelPointers = 256;

    YAudioPluginInterface();
    // Shuts the plug-in down and deletes it, then releases its module.
    ~YAudioPluginInterface() override;

    // --- Host callbacks (adapters override) ---
    // A mouse press or release on a host parameter's control, as the editor reports it
    // (the touch's kind numbers the mouse events); an adapter may answer it with the
    // host's own parameter menu. The base opens or closes the gesture by the kind.
    virtual void TouchAutomation(int32_t hostIndex, YParameterTouchArgs& touch);
    // Opens (TouchBegin) or closes (TouchEnd) an automation gesture through the touch list.
    void TouchAutomation(int32_t hostIndex, int32_t kind);
    virtual void BeginAutomation(int32_t hostIndex) = 0;
    virtual void SendAutomationValue(int32_t hostIndex, double normalized) = 0;
    // A value the plug-in set as a whole (a preset, an undo step): an edit the host hears
    // as its controls' are, inside a gesture (EndAllAutomation ends them).
    virtual void RefreshAutomationValue(int32_t hostIndex, double normalized) { SendAutomation(hostIndex, normalized); }
    virtual void EndAutomation(int32_t hostIndex) = 0;
    // The user switched the plug-in's bypass: a host with a bypass parameter of its own
    // hears the edit (VST 3 as one whole gesture).
    virtual void SendBypassAutomation(int32_t /*state*/) {}
    // The user changed what the host saves outside its parameters (the bypass where the
    // host has no row for it, the oversampling, the A/B slots, an undo step): a host that
    // sees only parameter edits hears that the state changed.
    virtual void NotifyStateChanged() {}
    virtual void GenerateMIDIEvent(int32_t offset, const uint8_t* bytes) = 0;
    // Records the latency; adapters call this and then tell the host.
    virtual void ReportLatency(int32_t latency);
    virtual void UpdateParameterNames() {}
    virtual void NotifyPresetChanged() {}
    virtual bool ChangeEditorSize(int32_t /*width*/, int32_t /*height*/) { return false; }

    // --- Automation ---
    // Sends a host parameter's new value, opening its gesture unless it is open (an
    // open gesture only has its time renewed); nothing for an index outside the host
    // parameters. The plug-in's automation is suspended meanwhile.
    void SendAutomation(int32_t hostIndex, double normalized);
    // Ends every open gesture.
    void EndAllAutomation();
    // Marks the calling thread, for its lifetime, as running a block of this interface
    // (ProcessAudio makes one; an adapter may make one around its whole audio call).
    class AudioThreadScope
    {
    public:
        // Inline: an adapter's block sets one around ProcessAudio's own, a thread-local swap.
        explicit AudioThreadScope(const YAudioPluginInterface& owner) : outer(current) { current = &owner; }
        ~AudioThreadScope() { current = outer; }
        AudioThreadScope(const AudioThreadScope&) = delete;
        AudioThreadScope& operator=(const AudioThreadScope&) = delete;
        static bool Marks(const YAudioPluginInterface& owner) { return current == &owner; }

    private:
        // The interface whose block the calling thread runs, if any.
        static inline thread_local const YAudioPluginInterface* current = nullptr;
        const YAudioPluginInterface* outer;
    };
    bool IsAudioThread() const { return AudioThreadScope::Marks(*this); }
    // An edit the plug-in reports on the audio thread (a MIDI controller moved a row),
    // when the adapter's host must hear of edits on its UI thread: queued without a lock
    // or an allocation, and reported again by the timer (a full queue drops it). False:
    // report it now.
    bool DeferAudioThreadEdit(int32_t hostIndex, double normalized);

    // --- Set-up entries ---
    // Links the plug-in (owned from now on), hands it the format name, initialises it,
    // sets every channel count to its maximum and keeps the host rows' fresh values.
    void AttachPlugin(YAudioPlugin* plugin, const YString& formatName);
    // A host row's value as the plug-in stood right after it was attached: the default a
    // host reads and returns to on a reset, whatever default the row itself declares, so
    // that a reset to defaults gives a fresh instance. The fallback for a row added later.
    double GetFreshValue(int32_t hostIndex, double fallback) const;
    // Sets the process-wide Bitwig flag when the host name begins with "Bitwig" (any case).
    void DetectHostQuirks();
    // True, and stored, when the rate differs from the stored one by 1e-10 or more.
    bool SetSampleRate(double rate);
    // True when either count changed.
    bool SetChannelCounts(int32_t inputs, int32_t outputs);
    bool SetOfflineMode(bool offline);
    void SetOfflineRendering(bool offline);
    // Settles the channel count (raised to the plug-in's minimum, held to its maximum),
    // runs the plug-in's set-up unless skipUnchanged finds nothing changed, reports the
    // latency and sizes the scratch buffers to the host's maximum block. The plug-in's
    // next block starts the audio afresh either way.
    void UpdateSetup(bool skipUnchanged);
    // The current latency as the host should see it (0 while reporting is off).
    int32_t ComputeReportedLatency();

    // --- Audio thread ---
    // One host block. The host's arrays hold the channels of bus b at b x h + c for the h
    // channels per bus it delivers (SetChannelCounts); they are mapped into arrays of
    // this call's own with the plug-in's channel stride, filling missing channels with
    // scratch buffers, so the host's arrays are only read.
    void ProcessAudio(float** inputs, float** outputs, int32_t n);

    // --- State chunk ---
    // Writes the plug-in's state as one compressed YBX document.
    void SaveSettings(YStream& stream);
    // Reads a document in any form the data-tree loader accepts and applies it: a preset
    // file's or a settings file's tree as the editor loads them (YAudioPlugin::ApplyFileTree),
    // any other as the plug-in's whole state.
    bool LoadSettings(const void* data, int64_t size);
    // The chunk's root element name: the plug-in's name with only ASCII letters and
    // digits kept, followed by "settings".
    YString GetSettingsRootName() const;

    // --- Timer (GUI thread) ---
    // Reports the edits the audio thread queued, ends gestures older than a second, runs
    // due latency re-checks and re-reports a changed latency.
    void OnTimer();
    // True: a driver of the host's calls OnTimer every TimerPeriodMs from now on, and the
    // framework's own GUI timer stops; false: the GUI timer takes over again.
    void SetTimerDrivenByHost(bool hosted);
    // 1: re-check and report when changed; 2 or more: report even when unchanged.
    void RequestLatencyCheck(uint8_t level) { latencyCheck.store(level, std::memory_order_relaxed); }
    uint8_t GetLatencyCheck() const { return latencyCheck.load(std::memory_order_relaxed); }

    YAudioPlugin* GetPlugin() const { return plugin; }
    YTransportInfo& GetTransport() { return transport; }
    int32_t GetInputChannelCount() const { return inputChannels; }
    int32_t GetOutputChannelCount() const { return outputChannels; }
    int32_t GetReportedLatency() const { return reportedLatency.load(std::memory_order_relaxed); }
    bool HasSeenLatency() const { return latencySeen; }
    int32_t GetTouchCount();
    const YString& GetFormatName() const { return formatName; }
    YString HostName;
    YString TrackName;
    YString ProjectPath;
    uint32_t ChannelColor = 0;
    // Keeps the adapters' editor resizes from recursing: 0 free, 1 held.
    std::atomic<int32_t> EditorResizeGuard{0};
    // Edits the timer reports for the audio thread at most: a second of a MIDI
    // controller's messages at the densest.
    static constexpr uint32_t DeferredEditCapacity = 1024;

protected:
    // For an adapter whose host takes edits only on its UI thread (VST 3): edits made on
    // the audio thread wait for the timer (DeferAudioThreadEdit).
    void ReportAudioThreadEditsFromTheTimer() { editsFromTheTimer = true; }

private:
    struct DeferredEdit
    {
        int32_t HostIndex;
        double Value;
    };

    struct TouchEntry
    {
        int32_t HostIndex;
        uint32_t Time;
    };

    int32_t FindTouch(int32_t hostIndex) const;
    // Opens the gesture of a host parameter, or renews its time (under the lock).
    void OpenGesture(int32_t hostIndex);
    void RemoveTouch(int32_t index);
    // Makes the scratch buffer hold at least n samples; the input one stays zero.
    static void GrowScratch(YAlignedBuffer& scratch, int32_t n);
    // Fills the plug-in's bus-major array from the host's, with the scratch buffer for
    // what is missing; a mono input feeds both channels of a stereo plug-in.
    void MapChannels(float* const* host, float** mapped, int32_t buses, int32_t stride, int32_t h, float* scratch,
                     bool input) const;

    YTimer timer;
    YLockFreeQueue<DeferredEdit> deferredEdits{DeferredEditCapacity};
    bool editsFromTheTimer = false;
    YArray<TouchEntry, 16> touches;
    YCriticalSection lock;
    YAlignedBuffer inputScratch;
    YAlignedBuffer outputScratch;
    int32_t inputChannels = 1;
    int32_t outputChannels = 1;
    // Reported on the GUI thread, read by the audio thread for the transport position.
    std::atomic<int32_t> reportedLatency{0};
    int32_t lastTimerLatency = 0;
    std::atomic<uint8_t> latencyCheck{0};
    bool latencySeen = false;
    YString formatName;
    std::vector<double> freshValues;
    YAudioPlugin* plugin = nullptr;
    YTransportInfo transport;
};
