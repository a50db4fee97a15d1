#pragma once

#include "dsp/YMeters.h"
#include "modulation/YModulatorPart.h"

// The meter panel of a modulator's follower or envelope with the three parts that feed
// it: the detected level (in decibels), the output (0 to 1) and the input (the band of
// its magnitudes, a time-graph layer alone). The parts are attached from the start; they
// take values only while an editor has made the panel active.
struct YModulatorMeters
{
    YModulatorMeters();

    // Off the audio thread: one channel at the rate, every source back to rest.
    void Setup(double rate);

    YMeters Meters;
    YModulatorPart LevelPart;
    YModulatorPart OutputPart;
    YModulatorPart InputPart;
};
