#pragma once

#include "generators/YMIDIProcessorBase.h"

#include <cstdint>

struct YStoreContext;

// The MIDI part of a modulator: notes that pass its filter (note-on and/or note-off,
// first or last note only, key range, channel, velocity range) restart the modulator's
// cycle through Trigger. It also holds the single-shot settings.
class YMIDIRetrigger : public YMIDIProcessorBase
{
public:
    YMIDIRetrigger();

    // The filter; a passing note calls Trigger. An override calls this one first.
    void ProcessNote(const YMIDINote& note) override;
    // Restarts the modulator's cycle at Phase.
    virtual void Trigger() = 0;

    // 1.0 when a single cycle ends back at the start of the waveform, else 8191/8192,
    // the last entry of an 8192-entry table.
    double GetSingleShotEnd() const { return SingleShotReset ? 1.0 : 8191.0 / 8192.0; }
    // Saves or loads the settings.
    void Store(YStoreContext& context);

    bool NoteOn = true;
    bool NoteOnOnlyFirst = false;
    bool NoteOff = false;
    bool NoteOffOnlyLast = false;
    double MinVelocity = 0;
    double MaxVelocity = 1;
    int32_t MinNote = 0;
    int32_t MaxNote = 127;
    int32_t Channel = 0; // 0 every channel, 1..16 that channel only
    double Phase = 0;    // 0..1 of a cycle
    bool Enabled = false;
    bool SingleShot = false;
    bool SingleShotReset = true;
};
