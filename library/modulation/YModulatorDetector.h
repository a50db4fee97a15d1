#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YDelayLine.h"
#include "dsp/YDetectorChannel.h"
#include "dsp/YDetectorSettings.h"
#include "dsp/YLevelDetector.h"
#include "dsp/YSideChainFilter.h"
#include "modulation/YTransientDetector.h"

#include <cstdint>
#include <vector>

struct YStoreContext;

// The input analysis of a modulator's follower, audio-triggered envelope and pitch modes:
// the band-pass per channel, the level detector, the output delay, the transient detector
// and the work blocks. Everything is sized by Setup, off the audio thread; the audio
// thread analyses in chunks of at most ChunkLength samples and allocates nothing.
// Besides what the modulator's parameters drive (the detector times and the band-pass
// limits) the unit keeps settings of its own, which the modulator stores: the rest of
// the detector settings, the drawn attack and release curves and the other stages of
// the side-chain filter.
class YModulatorDetector
{
public:
    static constexpr int32_t ChunkLength = 1024;
    static constexpr int32_t MaxChannels = 32;

    YModulatorDetector(double sampleRate, int32_t channelCount);
    YModulatorDetector(const YModulatorDetector&) = delete;
    YModulatorDetector& operator=(const YModulatorDetector&) = delete;

    // Sizes the channel states and work blocks, designs the band-pass for the rate and
    // prepares the transient detector; resets the levels.
    void Setup(double sampleRate, int32_t channelCount);
    // The detector settings: the modulator writes the fields its parameters drive (rate,
    // attack, release, hold, RMS length, release mode) before ApplySettings; the others
    // are the unit's own.
    YDetectorSettings& GetSettings() { return settings; }
    // Prepares the level detector for the settings (drawn curves compiled) and sets the
    // delay in samples (0: none). Allocates windows: off the audio thread, or at a
    // settings change seen by a slice.
    void ApplySettings(int32_t delaySamples);
    // Saves or loads the unit's own settings in a modulator's "Advanced" element: the
    // detector settings, the drawn curve of a custom attack or release shape and the
    // side-chain filter settings. A load takes effect with UpdateSideChainFilters and the
    // next ApplySettings.
    void Store(YStoreContext& context);
    // The unit's own settings back to their defaults: detector settings (rate kept),
    // flat curves, side-chain filter settings.
    void ResetSettings();
    // Designs every stage of the side-chain filter for the rate, switched on and at the
    // last band-pass limits, and prepares the channels for it (after a load).
    void UpdateSideChainFilters();
    // Designs the band-pass anew when a limit or Q moved by 1e-10 or more; the channels'
    // filter states are kept.
    void SetBandPass(double minimum, double maximum, double q);
    bool IsBandPassActive() const { return filter.IsActive(); }

    // The band-passed copy of up to ChunkLength samples of each channel (the inputs
    // themselves while the band-pass is off); channels beyond the prepared count are
    // left out. Answers the channel count used.
    int32_t FilterChunk(const float* const* inputs, int32_t offset, int32_t n, int32_t channels,
                        const float** out);
    // In place on a chunk of mean-squared levels: level detector, then the delay.
    void DetectLevels(float* levels, int32_t n);

    float* GetWorkBlock() { return work.GetData(); }
    float* GetTransientBlock() { return transientWork.GetData(); }
    YTransientDetector& GetTransientDetector() { return transient; }
    int32_t GetChannelCount() const { return int32_t(channelStates.size()); }
    double GetSampleRate() const { return sampleRate; }
    const YLevelDetector& GetLevelDetector() const { return level; }
    const YSideChainFilter& GetSideChainFilter() const { return filter; }
    int32_t GetDelayLength() const { return delay.GetRequestedLength(); }

private:
    double sampleRate = 0;
    YDetectorSettings settings;
    YSideChainFilter filter;
    std::vector<YSideChainFilter::ChannelState> channelStates;
    double bandMinimum = 20.0;
    double bandMaximum = 20000.0;
    double bandQ = 0.7071067811865476;
    YLevelDetector level;
    YDetectorChannel levelChannel;
    YDelayLine delay;
    YTransientDetector transient;
    YAlignedBuffer work;          // ChunkLength levels
    YAlignedBuffer transientWork; // ChunkLength transient measures
    YAlignedBuffer filtered;      // ChunkLength samples per channel
};
