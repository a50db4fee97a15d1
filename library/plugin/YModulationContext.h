#pragma once

#include <cstdint>

class YModulationSource;

// What modules read when they give their parameters modulation: the modulation source
// (none in the default context), the gain stages' step length and the frequencies of
// the MIDI notes. One process-wide default exists.
struct YModulationContext
{
    YModulationSource* Source = nullptr;
    double Depth = 0.5;
    double Offset = 0.0;
    int32_t Channels = 2;
    double Scale = 1.0;
    int32_t StepLength = 16;
    double NoteFrequencies[128] = {}; // 440 x 2^((n - 69) / 12) Hz

    // The default context of the process.
    static const YModulationContext& GetDefault();
};
