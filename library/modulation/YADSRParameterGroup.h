#pragma once

#include "modulation/YADSRParameters.h"
#include "params/YParameterGroup.h"

#include <cstdint>

class YModulationSources;
class YMultiParameterOwner;
class YParameterOwner;
struct YParameterEventArgs;

// The settings of an envelope generator as plug-in parameters: fourteen parameters, each
// bound to the generator's setting of its name, and seven reserved places that keep the
// host positions of the full list whatever the options. Bound once by
// BindADSRParameterGroup; from then on parameter and setting follow each other.
class YADSRParameterGroup : public YParameterGroup
{
public:
    static constexpr int32_t ParameterCount = 14;
    static constexpr int32_t PlaceholderCount = 7;
    enum Option : uint8_t
    {
        TremoloOption = 1,    // Tremolo fade-in, Hold level, Tremolo and Tremolo rate exist
        PlaceholderOption = 2 // the reserved places are named and listed
    };

    YADSRParameterGroup();
    ~YADSRParameterGroup() override;

    // Adds the parameters (each followed by its modulation parameters, when it has any)
    // and the named reserved places to the plug-in's host table under the name prefix,
    // and marks the generator registered. With both options the list has 21 entries and
    // each reserved place's number is its position.
    void RegisterParameters(YMultiParameterOwner* plugin) override;

    YADSR* GetGenerator() const { return generator; }
    YModulationSources* GetModulationSources() const { return modulationSources; }
    // The parameters in member order (Delay .. Tremolo rate).
    YNumericParameter& GetParameter(int32_t index) const { return *parameters[index]; }
    YADSRPercentParameter& GetPlaceholder(int32_t index) { return Placeholders[index]; }

    // The handler on every bound parameter's change: the generator's settings event runs
    // at once, or is posted when the change came through a dispatcher.
    void RelayParameterEvent(YParameterEventArgs& args);

    int32_t VersionMark = 0;
    // Not 0: every parameter gets the host list's listed-first flag.
    uint8_t ListedFirst = 0;
    uint8_t Options = TremoloOption;
    YString NamePrefix;

    YADSRTimeParameter Delay{0, 0, 1};
    YADSRTimeParameter Attack{0, 0, 1};
    YADSRTimeParameter Hold{0, 0, 1};
    YADSRTimeParameter Decay{0, 0, 1};
    YADSRTimeParameter Release{0, 0, 1};
    YADSRTimeParameter TremoloFadeIn{0, 0, 1};
    YADSRLevelParameter Sustain{1, 0, 1};
    YADSRLevelParameter HoldLevel{1, 0, 1};
    YADSRPercentParameter Smoothing{0, 0, 1};
    YADSRPercentParameter Tremolo{0, 0, 1};
    YADSRPercentParameter AttackShape{0, 0, 1};
    YADSRPercentParameter DecayShape{0, 0, 1};
    YADSRPercentParameter ReleaseShape{0, 0, 1};
    YADSRFrequencyParameter TremoloRate{2.6434526764861874, 1.3010299956639813, 4.301029995663981};
    YADSRPercentParameter Placeholders[PlaceholderCount];

private:
    friend void BindADSRParameterGroup(YADSRParameterGroup& group, YParameterOwner* plugin, YADSR* generator,
                                       const YString& prefix, bool registerGroup,
                                       YModulationSources* modulationSources);

    // Tremolo settings without parameters: edits go straight to the active block.
    void OnUnboundSettingEdited(YEventArgs& args);

    YADSR* generator = nullptr;
    YModulationSources* modulationSources = nullptr;
    YParameterOwner* listedIn = nullptr; // the plug-in whose group list holds the group
    YNumericParameter* const parameters[ParameterCount];
};

// Ties the group to the generator (and the generator back to the group), with the name
// prefix of its host entries; with registerGroup the plug-in lists the group and runs its
// registration. Without the listed-first byte the reserved places are dropped. With
// modulation sources every parameter gets modulation settings, and Attack, Hold, Decay,
// Release, Sustain and the three shapes an analog drift of 0.1.
void BindADSRParameterGroup(YADSRParameterGroup& group, YParameterOwner* plugin, YADSR* generator,
                            const YString& prefix, bool registerGroup, YModulationSources* modulationSources);
