#pragma once

#include "generators/YGeneratorFeatures.h"
#include "generators/YSignalGenerator.h"
#include "modulation/YGeneratorBoundParameter.h"
#include "modulation/YNotifyingPercentParameter.h"
#include "modulation/YShapeParameter.h"
#include "modulation/YSignalGeneratorParameterSet.h"
#include "params/YParameterGroup.h"

#include <cstdint>
#include <memory>

class YMultiParameterOwner;
class YParameterOwner;
class YParameterTargetOwner;

// A signal generator's settings as plug-in parameters, so that hosts, multiparameters,
// modulators and MIDI controllers can drive them. Four main parameters always exist
// ("Shape", "Custom morph", "Step sequencer", "Smoothness"); while the generator is
// "Assignable" or the configuration's "ACM" is on, CreateParameters also makes the
// extended set. None of them enters an owner's parameter list or store (the generator
// stores its own settings): parameter and setting follow each other through the
// generator's edit events and the parameters' own notifications.
class YShapeParameterGroup : public YParameterGroup
{
public:
    enum Option : uint8_t
    {
        GeneratorOption = 1,           // the generator and post-processor parameters exist
        PointRegistrationOption = 2,   // the envelope point sets are registered
        PointHostOption = 4,           // envelope point parameters may be offered to the host
        PostProcessingHostOption = 8   // scale, offset and shape harmonics may be offered to the host
    };

    YShapeParameterGroup();
    ~YShapeParameterGroup() override;

    // Takes owner, generator and name prefix (with registerGroup the owner lists the group),
    // copies the features, binds the four main parameters, then CreateParameters.
    void Bind(YParameterOwner* owner, YSignalGenerator* generator, const YString& prefix, bool registerGroup,
              const YGeneratorFeatures& features);
    // Makes the extended set when it is wanted and missing, or deletes it when it is not
    // wanted. False only when there is no set and none is wanted.
    bool CreateParameters();
    // Drops the generator's "Assignable" when no extended parameter is a controller's
    // target in the root plug-in (the next CreateParameters then deletes the set).
    void ClearAssignableIfUnused(YParameterTargetOwner& root);
    // Lists the parameters in the host table under the name prefix and its sub-groups.
    void RegisterParameters(YMultiParameterOwner* plugin) override;

    YSignalGeneratorParameterSet* GetParameterSet() const { return extended.get(); }
    YSignalGenerator* GetGenerator() const { return generator; }

    // The generator's edits of its arrays' entries (the event's Index).
    void OnStepValueEdited(YSignalGeneratorEventArgs& args);
    void OnStepShapeEdited(YSignalGeneratorEventArgs& args);
    void OnShapeHarmonicLevelEdited(YSignalGeneratorEventArgs& args);
    void OnShapeHarmonicPhaseEdited(YSignalGeneratorEventArgs& args);
    // A harmonic's bound parameter follows; a harmonic without one has its working entry
    // take the edited one and the generator is marked changed. An index outside the
    // generator's arrays touches nothing.
    void OnHarmonicLevelEdited(YSignalGeneratorEventArgs& args);
    void OnHarmonicPhaseEdited(YSignalGeneratorEventArgs& args);

    int32_t VersionMark = 0; // the least version mark of every parameter
    YGeneratorFeatures Features;
    bool MainHostVisible = true;
    bool HostVisible = true;
    YString NamePrefix;
    uint8_t Options = 0x0F;

    YGeneratorBound<YNotifyingShapeParameter> Shape;
    YBoundPercentParameter CustomMorph;
    YBoundPercentParameter StepSequencer;
    YBoundPercentParameter Smoothness;

private:
    // Names, range (when it is ranged), mark, host flag and setting of the extended set.
    void BindExtendedParameters();
    // Its sections, in the order of binding: the step sequencer's steps, the shape's
    // settings, the envelope point sets, the post-processing, the generator's settings and
    // harmonics.
    void BindStepParameters(YSignalGenerator& g, YSignalGeneratorParameterSet& set);
    void BindShapeSettings(YSignalGenerator& g, YSignalGeneratorParameterSet& set);
    void BindPointSets(YSignalGenerator& g, YSignalGeneratorParameterSet& set);
    void BindPostProcessing(YSignalGenerator& g, YSignalGeneratorParameterSet& set);
    void BindGeneratorParameters(YSignalGenerator& g, YSignalGeneratorParameterSet& set);
    void OnHarmonicEdited(int32_t index, YBoundHarmonicParameter* parameters, float* edited, float* working);

    YParameterOwner* owner = nullptr;
    YSignalGenerator* generator = nullptr;
    YParameterOwner* listedIn = nullptr; // the plug-in whose group list holds the group
    std::unique_ptr<YSignalGeneratorParameterSet> extended;
};
