#pragma once

#include "core/YSharedRandom.h"

#include <cstdint>

// What the modulation settings of a parameter keep per voice: the voice's own random
// sequence (the shared 48-bit generator's arithmetic on a state of its own), from which
// the analog drift draws. The modulators extend the record with their per-voice state.
struct YModulationVoice
{
    uint64_t RandomState = 0;

    // The next draw as a fraction from 0 to 1 (an output of all ones gives 0).
    double NextUniform()
    {
        RandomState = YSharedRandom::Step(RandomState);
        const uint32_t bits = YSharedRandom::Output(RandomState);
        return bits == 0xFFFFFFFFu ? 0.0 : bits * (1.0 / 4294967296.0);
    }
};
