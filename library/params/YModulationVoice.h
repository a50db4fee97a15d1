#pragma once

#include "core/YSharedRandom.h"

#include <cstdint>

// What the modulation settings of a parameter keep per voice: the voice's own random
// sequence (the shared 48-bit generator's arithmetic on a state of its own), from which
// the analog drift draws. The modulators extend the record with their per-voice state.
struct YModulationVoice
{
    // The smooth drift of one modulated value in block evaluation: four random points
    // and the phase between the middle two.
    struct DriftRecord
    {
        float Points[4] = {0.5f, 0.5f, 0.5f, 0.5f};
        double Phase = 0;
    };
    static constexpr int32_t DriftRecordCount = 32;

    uint64_t RandomState = 0;
    DriftRecord DriftRecords[DriftRecordCount];
    int32_t NextDrift = 0;

    // A new evaluation pass: the values take their drift records in order again.
    void BeginPass() { NextDrift = 0; }
    // The record of the next modulated value in this pass (values beyond the records
    // share the last).
    DriftRecord& NextDriftRecord() { return DriftRecords[NextDriftIndex()]; }
    int32_t NextDriftIndex()
    {
        const int32_t index = NextDrift;
        if (NextDrift < DriftRecordCount - 1)
            ++NextDrift;
        return index;
    }

    // The next draw as a fraction from 0 to 1 (an output of all ones gives 0).
    double NextUniform()
    {
        RandomState = YSharedRandom::Step(RandomState);
        const uint32_t bits = YSharedRandom::Output(RandomState);
        return bits == 0xFFFFFFFFu ? 0.0 : bits * (1.0 / 4294967296.0);
    }
};
