#pragma once

#include "generators/YSignalGenerator.h"
#include "modulation/YEnvelopeParameterSet.h"
#include "modulation/YGeneratorBoundParameter.h"
#include "modulation/YGeneratorParameters.h"
#include "modulation/YNotifyingPercentParameter.h"

#include <cstdint>

using YBoundPercentParameter = YGeneratorBound<YNotifyingPercentParameter>;
using YBoundStepShapeParameter = YGeneratorBound<YGeneratorListParameter, int32_t>;
using YBoundSwitchParameter = YGeneratorBound<YGeneratorSwitchParameter, bool>;
// A harmonic generator or post-processor setting: a change regenerates the harmonics.
using YBoundGeneratorParameter = YGeneratorBound<YGeneratorPercentParameter>;
// A harmonic's magnitude or phase, kept in single precision.
using YBoundHarmonicParameter = YGeneratorBound<YGeneratorPointParameter, float>;

// The extended parameters of a signal generator, made by its shape parameter group while
// the generator is "Assignable" (or the configuration's "ACM" is on). Every member is
// built at 0 in 0..1 with a step of 1/4000 of the range; the group gives each its name,
// range and setting when it binds it, and leaves unbound those its features switch off.
// Members go in the reverse of this order.
class YSignalGeneratorParameterSet
{
public:
    static constexpr int32_t StepCount = YSignalGenerator::MaxSteps;
    static constexpr int32_t ShapeHarmonicCount = YSignalGenerator::AddedHarmonics;
    static constexpr int32_t HarmonicCount = 64;

    YSignalGeneratorParameterSet();

    YBoundPercentParameter StepValues[StepCount];
    YBoundStepShapeParameter StepShapes[StepCount];
    YBoundPercentParameter Phase;
    YBoundPercentParameter Skew;
    YBoundPercentParameter FullSkew;
    YBoundPercentParameter Halve;
    YBoundPercentParameter CustomSample;
    YBoundSwitchParameter Invert;
    YEnvelopeParameterSet CustomShapePoints;
    YEnvelopeParameterSet TransformationPoints;
    YEnvelopeParameterSet AmplitudeTransformationPoints;
    YBoundPercentParameter ShapeHarmonicLevels[ShapeHarmonicCount];
    YBoundPercentParameter ShapeHarmonicPhases[ShapeHarmonicCount];
    YBoundPercentParameter Scale;
    YBoundPercentParameter Offset;
    YBoundGeneratorParameter Harmonicity;
    YBoundGeneratorParameter Slope;
    YBoundGeneratorParameter Fullness;
    YBoundGeneratorParameter FundamentalMinimum;
    YBoundGeneratorParameter SampleRatio;
    YBoundGeneratorParameter Sharpen;
    YBoundGeneratorParameter Noise;
    YBoundGeneratorParameter Clean;
    YBoundGeneratorParameter Compress;
    YBoundGeneratorParameter Harmonize;
    YBoundHarmonicParameter HarmonicLevels[HarmonicCount];
    YBoundHarmonicParameter HarmonicPhases[HarmonicCount];
};
