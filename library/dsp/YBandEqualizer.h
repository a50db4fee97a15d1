#pragma once

#include "core/YEvent.h"
#include "dsp/EqShapeGraph.h"
#include "dsp/YAuditionGraph.h"
#include "dsp/YBandGraph.h"
#include "dsp/YBandParameterBank.h"
#include "dsp/YBandParameters.h"
#include "dsp/YBandSection.h"
#include "dsp/YEqualizerBand.h"
#include "dsp/YFrequencyAreaGraph.h"
#include "dsp/YParameterDisplay.h"
#include "graphics/YBitmap.h"
#include "simd/biquad/YBiquad.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class YControlInterface;
class YLock;
class YBandEqualizer;

struct YBandEqualizerEventArgs : YEventArgs
{
    YBandEqualizer* Equalizer = nullptr;
    // The band parameter that changed; null after a cut-filter update.
    YParameter* Parameter = nullptr;
};

// A cut filter's frequency (log10 Hz) and slope index (0 off, 1 for 6 dB per octave, n
// from 2 to 11 for a Butterworth cascade of n - 1 sections, 12 (n - 1) dB per octave),
// written by the editor and read by the audio thread's update.
struct YCutFilterSetting
{
    static constexpr int32_t MaxSlope = 11;
    std::atomic<double> Frequency{0.0};
    std::atomic<int32_t> Slope{2};
};

// The running state of one channel of an equaliser: one state per designed section
// (reserved when the channel is prepared) and the states of the two cut cascades.
struct YEqualizerChannelState
{
    std::vector<YBiquadState> Sections;
    YBiquadState LowCut[YSlotBuffers::Count];
    YBiquadState HighCut[YSlotBuffers::Count];
};

// Turns a list of bands and two cut filters into biquad sections and runs them over one
// channel's samples. The bands live in the band graph; their design values are read by
// Update, which the owner runs before a block whenever sectionsDirty is set. The equaliser
// also carries what the band editor shows (scales, layers, the audition state).
//
// Setup reserves every section and Update designs into the reserve; with prepared
// channel states, Update and ProcessBlock allocate nothing, and Update never waits for
// the lock: when another thread holds it, the update waits for the next block.
class YBandEqualizer : public YEventSubscriber
{
public:
    static constexpr int32_t MaxBands = 32;
    static constexpr int32_t CutSectionCount = YSlotBuffers::Count;
    // The sections one band can make at most: a fundamental and 16 partials.
    static constexpr int32_t MaxSectionsPerBand = YEqualizerBand::HarmonicCount + 1;

    YBandEqualizer();
    ~YBandEqualizer() override;

    // Stores the channel count and rate, takes every band's snapshot, reserves the
    // sections and asks for an update.
    virtual void Setup(int32_t channels, double sampleRate);
    // Designs the cut filters and the band sections (or the audition band-pass).
    virtual void Update();
    void UpdateCutFilters();
    // Clears a channel's states.
    void Reset(YEqualizerChannelState& state) const;
    // Reserves a channel's section states for every section Update can make.
    void PrepareChannel(YEqualizerChannelState& state) const;
    // Invalidates the display control once after an update.
    void NotifyDisplay();
    // Runs the sections of the channel (index modulo 2 picks each section's left or right
    // flag), then the cut cascades, from input to output (they may be one array).
    void ProcessBlock(int32_t channel, YEqualizerChannelState& state, const float* input, float* output,
                      int32_t count);

    // Brings the band list to the band count; a changed count or force lays the bands out
    // anew. Every band's snapshot is then taken.
    void AllocateBands(bool force);
    // Creates the two cut-filter settings and binds them to the parameter displays, so
    // that they run and are stored.
    void BindCutFilters();

    double GetSampleRate() const { return sampleRate; }
    int32_t GetChannelCount() const { return channelCount; }
    // Band listening: auto-listen or the graph's listen flag with a listened band.
    bool IsBandListening() const;
    int32_t GetSectionCount() const { return usedSectionCount; }
    const YBandSection& GetSection(int32_t i) const { return sections[i]; }
    bool IsLowCutActive() const { return lowCutActive; }
    bool IsHighCutActive() const { return highCutActive; }
    int32_t GetLowCutCount() const { return lowCutCount; }
    int32_t GetHighCutCount() const { return highCutCount; }
    const YBiquad& GetLowCutSection(int32_t i) const { return lowCutSections.Sections[i]; }
    const YBiquad& GetHighCutSection(int32_t i) const { return highCutSections.Sections[i]; }
    YEqualizerBandList& GetBands() { return BandGraph.Bands; }
    // Posts the change event when someone listens and nothing is pending; the event lock
    // is only tried, so on the audio thread a busy lock skips the notice (the display's
    // dirty flag remains).
    void PostChange(YParameter* parameter = nullptr);
    // The Q of section j (1 .. m) of a Butterworth cascade of m sections.
    static double ButterworthQ(int32_t m, int32_t j);

    int32_t BandCount = 0;
    // One picture per band for the editor; each band points at its own.
    YBitmap BandBitmaps[MaxBands];
    YEvent<YBandEqualizerEventArgs> ChangeEvent;
    YControlInterface* DisplayControl = nullptr;
    YBandGraph BandGraph;
    YFrequencyAreaGraph AreasLayer;
    std::atomic<bool> autoListenEnabled{false};
    std::atomic<bool> soloFlag{false};
    std::atomic<int32_t> activeBand{-1};
    std::atomic<bool> auditioning{false};
    std::atomic<double> auditionFrequency{0.0};
    std::atomic<double> auditionWidth{0.0};
    // Set by every band or cut-filter change; the owner clears it and calls Update.
    std::atomic<bool> sectionsDirty{true};
    // Partials of parallel equalisers that combine their bands fold into 32 .. 64 Hz.
    bool parallelBands = false;
    int32_t combineMode = 0;
    YLock* Lock = nullptr;
    EqShapeCurveGraph ResponseLayers[2];
    YAuditionGraph ListeningLayer;
    YBandParameterSet BandParameters;
    // Lists BandParameters for the host; sets ParametersRegistered when it does.
    YBandParameterBank ParameterBank{*this};
    bool ParametersRegistered = false;
    std::unique_ptr<YCutFilterSetting> LowCut;
    std::unique_ptr<YCutFilterSetting> HighCut;
    YFrequencyParameterDisplay ParameterDisplays[2];

private:
    void DesignCut(YSlotBuffers& cut, int32_t& count, int32_t slope, double frequency, int32_t firstOrderType,
                   int32_t secondOrderType);

    double sampleRate = 0.0;
    int32_t channelCount = 1;
    YBandSectionList sections;
    int32_t usedSectionCount = 0;
    int32_t reservedSections = 0;
    bool lowCutActive = false;
    bool highCutActive = false;
    YSlotBuffers lowCutSections;
    int32_t lowCutCount = CutSectionCount;
    YSlotBuffers highCutSections;
    int32_t highCutCount = CutSectionCount;
    std::atomic<bool> displayDirty{false};
};
