#pragma once

#include <cstdint>

struct YStoreContext;

// The detector-signal filter chain of the dynamics engine. This form holds only what the
// engine asks of it: disabled and inactive, it passes the signal unchanged and stores no
// keys of its own.
class YSideChainFilter
{
public:
    // One channel's running filter state.
    struct ChannelState
    {
    };

    // Settings back to their defaults (disabled, 20 Hz to 20000 Hz).
    void Init(void* owner);
    void Setup(double rate) { SampleRate = rate; }
    bool IsActive() const { return false; }
    // Filters n samples of the detector signal into out.
    void Process(ChannelState& state, const float* in, float* out, int32_t n, bool allowThreePhase) const;
    void ClearChannel(ChannelState& state) const { state = ChannelState(); }
    void Store(YStoreContext& context, bool storeLimits);

    bool Enabled = false;
    double MinFrequency = 20.0;
    double MaxFrequency = 20000.0;
    double SampleRate = 0.0;
    void* Owner = nullptr;
};
