#pragma once

#include "core/YCriticalSection.h"
#include "core/YEventSubscriber.h"
#include "data/YEnvelope.h"
#include "dsp/YFFT.h"
#include "dsp/YGraphScale.h"
#include "dsp/YSignalWindow.h"
#include "dsp/YTableScale.h"
#include "multiband/analyser/Sonogram.h"
#include "multiband/analyser/YAnalyzerBase.h"
#include "multiband/analyser/YAnalyzerCurve.h"
#include "multiband/analyser/YAnalyzerSettings.h"
#include "multiband/analyser/YSpectrumSmootherBank.h"
#include "plugin/YAnalyserView.h"
#include "simd/biquad/YBiquad.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class YGraphEditor;
class YLock;
struct YControlEventArgs;
struct YStoreContext;

// The spectrum analyser of the framework: measures one or two signals of its owner on the
// audio thread into two feeds (and any further feeds) and holds every analyser setting.
// Setup and ApplySettings size everything the audio path uses (frames, accumulators,
// FFT plans, scratch), so PushAudio and the captures allocate nothing. On a tap of the
// plug-in's feed it takes the gathered blocks as all three of its signals.
class YAnalyzer : public YAnalyzerBase, public YAnalyserView, public YEventSubscriber
{
public:
    // Owner option bits.
    static constexpr uint8_t SideChainSource = 0x02;
    static constexpr uint8_t InputOutputSources = 0x04;
    static constexpr uint8_t FrequencyAxis = 0x08;
    static constexpr uint8_t FirstDbAxis = 0x10;
    static constexpr uint8_t SecondDbAxis = 0x20;
    static constexpr uint8_t CursorReadout = 0x40;
    static constexpr uint8_t DefaultOptions = 0xD9;
    static constexpr int32_t SectionCount = YAnalyzerFeed::SectionCount;
    // Input samples filtered per step when decimating (a multiple of every factor).
    static constexpr int32_t DecimationChunk = 1024;
    static constexpr int32_t MaxDecimation = 64;
    // The most floats one moving-average ring may hold.
    static constexpr int64_t MaxRingFloats = int64_t(4) << 20;

    // What SetupFeed gives a feed.
    struct FeedSettings
    {
        double AveragingTime = 0.0;
        double Overlap = 0.0;
        bool MultiLevel = true;
        bool LogValues = true;
        bool Kinds[YAnalyzerFeed::SlotCount] = {true, true, true, true};
    };

    YAnalyzer();
    ~YAnalyzer() override;

    // Set-up for a sample rate (the owner's hook): under the owner lock, the window type,
    // the engine for the frame size of the settings, then ApplySettings. Nothing below 1 Hz.
    void Setup(double sampleRate, bool rebuild);
    // The engine for a rate, FFT length (a power of two, limited to 2^8 .. 2^16), highest
    // display frequency and time resolution 0..1.
    void Setup(double sampleRate, int32_t fftSize, int32_t fMax, double timeResolution);
    // The feeds (with rebuild), the prefilter, which layers are shown, the sonogram's
    // capture memory, then the display settings.
    void ApplySettings(bool rebuild);
    // The dB floor and the curve styles, alpha and rainbow into the curves and the sonogram;
    // a changed floor relabels the dB scale and the dB axes of the attached editors.
    void ApplyDisplaySettings();
    // Before the curves are painted (GUI thread): updates the shown curves (both feeds),
    // the shown further layers and the comparison curve, and sets the common peak level
    // to the highest of them. Holds only the display lock: the feeds' locks are held
    // just while their spectra are copied.
    void RefreshCurves();
    // Smoothing widths from Smoothness and MinSmoothness, under the owner lock.
    void UpdateSmoothing();
    // Saves or loads every setting; loaded values are clamped to what the engine takes.
    void Store(YStoreContext& context);

    // The low-pass between octave levels: four Butterworth sections cutting at a quarter
    // of the rate (half the Nyquist frequency), so that every second sample can be kept.
    static void DesignHalfBand(YBiquad* sections);

    void SetupFeed(YAnalyzerFeed& feed, const FeedSettings& settings);
    void ResetFeed(YAnalyzerFeed& feed);
    void SetupLevel(YAnalyzerFeed& feed, int32_t level, int32_t frameCount, int32_t n, double framesPerSecond);
    void FreeLevel(YAnalyzerFeed& feed, int32_t level);

    // Audio thread. feedIndex -1 is the default routing (channel mode "Left and right"
    // splits the first two channels over feeds 0 and 1).
    void PushAudio(const float* const* channels, int32_t count, int32_t channelCount, int32_t feedIndex);
    void PushSamples(YAnalyzerFeed& feed, const float* samples, int32_t count);
    void ProcessLevelFrame(YAnalyzerFeed& feed, int32_t level);
    void ProcessSpectrum(YAnalyzerFeed& feed, float* spectrum, int32_t level);
    // The owner's block path: inputs (with side-chain) before processing, outputs after.
    void CaptureInputs(const float* const* inputs, const float* const* sideChain, int32_t count,
                       int32_t channelCount);
    void CaptureOutputs(const float* const* outputs, int32_t count, int32_t channelCount);
    // The plug-in's tap feed: first, second and third are the input, the side-chain and the
    // output signal. "Source" and the availability flags choose which of them go to which
    // curve, as in the block path; a stored source outside 0-5 feeds nothing. Allocates
    // nothing and only tries the analysis lock: while another thread holds it, the block is
    // skipped.
    void FeedTap(const float* const* first, const float* const* second, const float* const* third,
                 int32_t sampleCount, int32_t channelCount);
    void Feed(const float* const* channels, int32_t channelCount, int32_t sampleCount) override
    {
        FeedTap(channels, channels, channels, sampleCount, channelCount);
    }
    // The plug-in's new rate for a tap's analyser, while its processing is held: Setup.
    void Prepare(double sampleRate, YLock* /*audioLock*/) override { Setup(sampleRate, false); }
    // The plug-in's update pass: the graph editors showing the analyser repaint when a
    // tap fed it since the last pass (their paint refreshes the curves).
    void RefreshDisplay() override;
    // Analyses one block as a curve: -1 the single curve (default routing into feed 0, or
    // both feeds in channel mode "Left and right"), 0 and 1 the curves of a pair (feeds 0, 1).
    void AnalyzeBlock(const float* const* channels, int32_t channelCount, int32_t sampleCount, int32_t curve);
    YCriticalSection& GetAnalysisLock() { return analysisLock; }

    // Whether the owner offers the first signal (its input, option InputOutputSources) and
    // the second (its side-chain, option SideChainSource); the output always exists.
    bool IsFirstSignalAvailable() const { return (Options & InputOutputSources) != 0; }
    bool IsSecondSignalAvailable() const { return (Options & SideChainSource) != 0; }
    void SetFirstSignalAvailable(bool on) { SetOption(InputOutputSources, on); }
    void SetSecondSignalAvailable(bool on) { SetOption(SideChainSource, on); }

    void ApplyPrefilter(float* values) override;

    // The effective source code 0-5 from Source and the option bits; -1 when the owner
    // offers no source (the output alone is analysed).
    int32_t GetSourceCode() const;
    // Source as the curve routing reads it (1 without source bits).
    int32_t GetRoutingIndex() const;

    YAnalyzerFeed& GetFeed(int32_t index) { return index == 1 ? feed1 : feed0; }
    void AddFurtherFeed(YAnalyzerFeed* feed, int32_t slot);
    YSpectrumSmootherBank& GetSmootherBank() { return smootherBank; }
    YEnvelope& GetPrefilterEnvelope() { return prefilterEnvelope; }
    const float* GetPrefilterCurve() const { return prefilterCurve.data(); }
    bool IsPrefilterComputed() const { return prefilterComputed; }
    float* GetComparison() { return comparison.data(); }

    // The curve of a curve slot (0-3) on feed 0 or 1.
    YAnalyzerFeedCurve& GetCurve(int32_t slot, int32_t feed) { return curves[slot * 2 + (feed == 1 ? 1 : 0)]; }
    YAnalyzerStoredCurve& GetComparisonCurve() { return comparisonCurve; }
    Sonogram& GetSonogram() { return sonogram; }
    // Layers drawn with the curves (the sonogram is the first); refreshed while visible.
    void AddFurtherLayer(YAnalyzerLayer* layer);
    float GetPeakLevel() const { return peakLevel; }
    // Serialises the display side: refreshes, style changes, the sonogram's set-up and
    // reset, and (held by the painter) paints of the curves and the sonogram.
    std::mutex& GetDisplayLock() { return displayLock; }

    int32_t GetDecimation() const { return decimation; }
    double GetRate() const { return rate; }
    double GetInputRate() const { return inputRate; }
    const YSignalWindow& GetWindow() const { return window; }
    int32_t GetChannelModeApplied() const { return channelModeApplied; }

    // --- Graph editors ---
    // Shows the analyser in the editor: the curves refresh before each of its paints, its
    // layers join it, the option bits choose the logarithmic 20 Hz to 20 kHz axis, the
    // decibel texts of the vertical axes and the cursor read-out, and its zoom is the
    // stored "Zoom". DetachGraphEditor undoes it before either goes.
    void AttachGraphEditor(YGraphEditor& editor);
    void DetachGraphEditor(YGraphEditor& editor);
    // The curves of the four plots (first and second of each), the comparison curve, then
    // the further layers; the first takes the editor's axis ranges.
    void AddLayersTo(YGraphEditor& editor);
    // Before a paint: the shown curves and their common maximum (RefreshCurves).
    void UpdateMaximum(YControlEventArgs& args);
    // The read-out at an axis point (x = log10 of the frequency): the frequency, the note
    // with its cents and the editor's text of the vertical value, one per line.
    static YString FormatCursorText(const YGraphEditor& editor, double x, double y);
    YTableScale& GetFrequencyScale() { return frequencyScale; }
    // The labels of the dB axes: the dB floor to 0 dB in steps of 10.
    YGraphScale& GetDbScale() { return dbScale; }

    void SetSettingsLock(YLock* lock) { settingsLock = lock; }
    // Graph editors showing this analyser; capture runs only while one does (or when the
    // settings ask for capture while hidden).
    void SetAttachedEditorCount(int32_t count) { attachedEditors = count; }

    YAnalyzerSettings Settings;
    uint8_t Options = DefaultOptions;

private:
    struct FurtherFeed
    {
        YAnalyzerFeed* Feed = nullptr;
        int32_t Slot = -1;
    };

    void ComputePrefilter();
    void AppendToLevel(YAnalyzerFeed& feed, int32_t level, const float* samples, int32_t count);
    void PushMixed(const float* const* channels, int32_t count, int32_t channelCount, YAnalyzerFeed& feed);
    void PushRouted(const float* const* channels, int32_t count, int32_t channelCount, int32_t feedIndex);
    bool CaptureAllowed(bool forInputs) const;
    void RouteInputs(const float* const* inputs, const float* const* sideChain, int32_t count, int32_t channelCount);
    void RouteOutputs(const float* const* outputs, int32_t count, int32_t channelCount);
    void WireLayer(YAnalyzerLayer& layer);
    // Which layers are shown; prepares or resets the sonogram.
    void ShowLayers();
    void ApplyCurveStyle(YAnalyzerCurve& curve, const YAnalyzerCurveStyle& style, bool peaks, YColor color);
    // The dB axes the option bits ask for: the floor to 0 dB with the dB scale.
    void ApplyDbAxes(YGraphEditor& editor);
    void SetOption(uint8_t bit, bool on) { Options = uint8_t(on ? Options | bit : Options & ~bit); }
    int32_t ClampedFrameCount(double framesPerSecond, double time) const;
    // The steps of Store, in the order of the stored keys.
    void StoreSpectrumSettings(YStoreContext& context);
    // The resolution floor, the transform's size, overlap and window.
    void StoreTransformSettings(YStoreContext& context);
    // The plots' switches and styles; a load that enables none enables the first.
    void StorePlots(YStoreContext& context);
    // The comparison switch, and the comparison spectrum and style while it is on.
    void StoreComparison(YStoreContext& context);
    // The sonogram's switch and alpha, and its palette when not the default one.
    void StoreSonogram(YStoreContext& context);

    double inputRate = 0.0;
    int32_t decimation = 1;
    YBiquad inputFilter[SectionCount];
    double rate = 0.0;
    YFFT fft;
    YSignalWindow window;
    float windowScale = 0.0f;
    std::vector<float> work;
    std::vector<float> magnitudes;
    YBiquad halfBand[SectionCount];
    // Kept apart: decimated input waits in one while level frames fill the other.
    std::vector<float> decimationScratch;
    std::vector<float> halfBandScratch;
    int32_t channelModeApplied = 2;
    bool appliedPlots[YAnalyzerSettings::PlotCount] = {};
    YLock* settingsLock = nullptr;
    // Held while a block is pushed; the tap feed only tries it.
    YCriticalSection analysisLock;
    int32_t attachedEditors = 0;
    std::vector<YGraphEditor*> shownIn;
    // Set by the tap feed, taken by RefreshDisplay.
    std::atomic<bool> fedSinceRefresh = false;
    YTableScale frequencyScale{20, 20000};
    YGraphScale dbScale{-30.0, 0.0, 10, YString::Literal("dB")};
    // The floor the dB scale was last labelled for; none before the first display update.
    std::optional<int32_t> labelledFloorDb;

    YEnvelope prefilterEnvelope;
    YSpectrumSmootherBank smootherBank;
    std::vector<float> comparison;
    YAnalyzerFeed feed0;
    YAnalyzerFeed feed1;
    std::vector<FurtherFeed> furtherFeeds;

    // The display side; declared after the feeds, so the sonogram leaves feed 0's
    // listeners before the feed goes.
    std::mutex displayLock;
    float peakLevel = 1.0f;
    YAnalyzerFeedCurve curves[YAnalyzerFeed::SlotCount * 2];
    YAnalyzerStoredCurve comparisonCurve;
    Sonogram sonogram;
    std::vector<YAnalyzerLayer*> furtherLayers;
};
