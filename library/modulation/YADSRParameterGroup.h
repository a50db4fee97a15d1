#pragma once

#include "core/YEventSubscriber.h"
#include "generators/YADSR.h"
#include "params/YNumericParameter.h"
#include "params/YUnitValues.h"

#include <array>

class YAudioPluginBase;
struct YParameterEventArgs;

// The settings of an envelope generator as parameters: fourteen parameters, each bound to
// the generator's setting of its name. An applied change (the processing value) writes
// the edited and working setting and rebuilds the generator's curve.
class YADSRParameterGroup : public YEventSubscriber
{
public:
    static constexpr int32_t ParameterCount = 14;

    YADSRParameterGroup();

    // Names the parameters, takes each value and default from the generator's edited
    // setting (limited to the parameter's range) and follows their changes.
    void Bind(YADSR& generator);
    // Adds the parameters to the host table under the prefix, in host order: Delay,
    // Attack, Hold, Decay, Release, Tremolo fade-in, Sustain, Smoothing, Hold level,
    // Tremolo, Attack shape, Decay shape, Release shape, Tremolo rate.
    void RegisterParameters(YAudioPluginBase& plugin, const YString& prefix);
    YADSR* GetGenerator() const { return generator; }
    YNumericParameter& GetParameter(int32_t index) { return *entries[size_t(index)].Parameter; }

    YTimeParameter<YQuarticTimeValue> Delay{0.0, 0.0, 10.0};
    YTimeParameter<YQuarticTimeValue> Attack{0.01, 0.0, 10.0};
    YTimeParameter<YQuarticTimeValue> Hold{0.0, 0.0, 10.0};
    YTimeParameter<YQuarticTimeValue> Decay{0.01, 0.0, 10.0};
    YTimeParameter<YQuarticTimeValue> Release{0.05, 0.0, 10.0};
    YTimeParameter<YQuarticTimeValue> TremoloFadeIn{0.0, 0.0, 10.0};
    YPercentParameter<> Sustain{0.5, 0.0, 1.0};
    YPercentParameter<> Smoothing{0.0, 0.0, 1.0};
    YPercentParameter<> HoldLevel{1.0, 0.0, 1.0};
    YPercentParameter<> Tremolo{0.0, 0.0, 1.0};
    YPercentParameter<> AttackShape{0.0, -1.0, 1.0};
    YPercentParameter<> DecayShape{0.0, -1.0, 1.0};
    YPercentParameter<> ReleaseShape{0.0, -1.0, 1.0};
    YDoubleParameter<> TremoloRate{0.7781512503836436, -2.0, 2.0}; // log10 of Hz

private:
    struct Entry
    {
        YNumericParameter* Parameter;
        double YADSRSettings::*Setting;
        const char* Name;
        const char* Key;
    };

    void OnParameterChanged(YParameterEventArgs& args);

    YADSR* generator = nullptr;
    std::array<Entry, ParameterCount> entries;
};
