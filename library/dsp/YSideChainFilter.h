#pragma once

#include "core/YCopiedPointer.h"
#include "core/YEventSubscriber.h"
#include "dsp/YBandEqualizer.h"
#include "simd/biquad/YBiquad.h"

#include <cmath>
#include <cstdint>
#include <memory>

struct YStoreContext;

// The stored settings of a side-chain filter.
struct YSideChainFilterSettings
{
    void Reset() { *this = YSideChainFilterSettings(); }

    bool Enabled = false; // the two limit filters only
    double MinF = 20.0;   // Hz, corner of the high-pass
    double MaxF = 20000.0; // Hz, corner of the low-pass
    double Resonance = 0.7071067811865476; // Q of the low-pass
    double MaxQ = 0.5;                     // Q of the high-pass
    double Gain = 1.0;                     // linear
    bool PsychoAcoustic = false;
    bool ITU1770 = false;
    bool ThreePhase = false;
    bool EqEnabled = false;
};

// Shapes the detector signal of a dynamics processor before its level is measured: a
// psycho-acoustic pre-filter, a loudness pre-filter, low-pass and high-pass limits, a
// six-band equaliser, a three-phase rectifier on two all-pass chains and a gain, each
// optional, run in that order over one channel's block.
class YSideChainFilter : public YEventSubscriber, public YSideChainFilterSettings
{
public:
    static constexpr int32_t PsychoAcousticSections = 4;
    static constexpr int32_t ITUSections = 2;
    static constexpr int32_t AllPassSections = 8;

    // One channel's running state; all zero is a silent state. The owner prepares it
    // when it sizes its channels (which makes the equaliser's state) and keeps it.
    struct ChannelState
    {
        ChannelState() = default;
        ChannelState(const ChannelState& other) { *this = other; }
        ChannelState(ChannelState&&) noexcept = default;
        // A copy takes its own copy of the equaliser state.
        ChannelState& operator=(const ChannelState& other);
        ChannelState& operator=(ChannelState&&) noexcept = default;

        YBiquadState LowPass;
        YBiquadState HighPass;
        std::unique_ptr<YEqualizerChannelState> Equalizer;
        YBiquadState PsychoAcoustic[PsychoAcousticSections];
        YBiquadState ITU[ITUSections];
        YBiquadState AllPass[AllPassSections];
    };

    // A channel whose state is made when it is first prepared (Make: not on the audio
    // thread, except as the late fallback of Process for a channel that nobody prepared),
    // so that detector channels that never filter hold none; no state filters like a
    // reset one. A copy takes its own copy of the state.
    using Channel = YCopiedPointer<ChannelState>;

    YSideChainFilter() = default;
    explicit YSideChainFilter(void* owner) { Init(owner); }
    ~YSideChainFilter() override;

    // Default settings, the six equaliser bands in their default layout, its cut filters
    // bound, rate 0.
    void Init(void* owner);
    void Store(YStoreContext& context, bool storeLimits);
    void StoreEqualizer(YStoreContext& context);
    // Designs every stage for the rate.
    void Setup(double rate);
    // Designs only the limit filters (after a change of Enabled, MinF, MaxF, Resonance or
    // MaxQ).
    void SetSampleRate(double rate);
    // Designs the equaliser now (its owner does so after a load), so that no block has to.
    void UpdateEqualizer();
    void PrepareChannel(ChannelState& state) const;
    void PrepareChannel(Channel& channel) const { PrepareChannel(channel.Make()); }
    void ResetChannel(ChannelState& state) const;
    void ResetChannel(Channel& channel) const
    {
        if (ChannelState* state = channel.Get())
            ResetChannel(*state);
    }
    // Whether any stage is switched on, the gain counting by its difference from 1: false
    // means Process is a plain copy. Inline and without a branch a stage: the dynamics
    // engine asks it every slice.
    bool IsActive() const
    {
        return (std::abs(Gain - 1.0) >= 1e-10) | PsychoAcoustic | ITU1770 | ThreePhase | lowPassActive |
               highPassActive | EqEnabled;
    }
    // Filters n samples of one channel from input to output (they may be one array).
    void Process(ChannelState& state, const float* input, float* output, int32_t n, bool allowThreePhase);
    void Process(Channel& channel, const float* input, float* output, int32_t n, bool allowThreePhase)
    {
        Process(channel.Make(), input, output, n, allowThreePhase);
    }

    YBandEqualizer& GetEqualizer() { return equalizer; }
    bool IsLowPassActive() const { return lowPassActive; }
    bool IsHighPassActive() const { return highPassActive; }
    const YBiquad& GetLowPass() const { return lowPass; }
    const YBiquad& GetHighPass() const { return highPass; }
    const YBiquad& GetPsychoAcousticSection(int32_t i) const { return psychoAcoustic[i]; }
    const YBiquad& GetITUSection(int32_t i) const { return itu[i]; }
    const YBiquad& GetAllPassSection(int32_t i) const { return allPass[i]; }

    double SampleRate = 0.0;
    void* Owner = nullptr;

private:
    void DesignLimits();

    YBandEqualizer equalizer;
    YBiquad lowPass;
    bool lowPassActive = false;
    YBiquad highPass;
    bool highPassActive = false;
    YBiquad psychoAcoustic[PsychoAcousticSections];
    YBiquad itu[ITUSections];
    YBiquad allPass[AllPassSections];
};
