#pragma once

#include "params/YModulatorParameterKinds.h"
#include "params/YParameterKinds.h"

// The octave, semitone and cent shifts of a modulator's pitch mode. They are built at
// their least ranges (0..1 for the two counts, -12..12 for the cents, each at 0); the
// modulator's parameter set-up gives them their names and final ranges.
class YPitchShiftParameters
{
public:
    YPitchShiftParameters();

    YIntParameter ShiftOctaves;
    YIntParameter ShiftSemitones;
    YPitchParameter ShiftCents{0, -12, 12};
};
