#pragma once

#include "dsp/YMeters.h"
#include "modulation/YModulatorPart.h"

#include <atomic>
#include <memory>

// The meter panel of a modulator's follower or envelope with the three parts that feed
// it: the detected level (in decibels), the output (0 to 1) and the input (the band of
// its magnitudes, a time-graph layer alone). The parts are made and attached when an
// editor first shows the panel, so that a modulator no editor shows holds none; they take
// values only while the panel is active.
struct YModulatorMeters
{
    struct Parts
    {
        explicit Parts(YMeters& meters);

        YModulatorPart Level;
        YModulatorPart Output;
        YModulatorPart Input;
    };

    // The time graph shows the two level markers (kept by the modulator) over its curves.
    YModulatorMeters(YGraphLayer& lowMarker, YGraphLayer& highMarker);

    // Off the audio thread: one channel at the rate, every source back to rest.
    void Setup(double rate);
    // GUI thread, before the panel is shown: makes the parts once (sized for the rate of
    // the last set-up) and makes the panel active.
    void Show();
    // The parts once made, else null; the audio thread feeds them through this.
    Parts* GetParts() const { return parts.load(std::memory_order_acquire); }

    YMeters Meters;

private:
    std::unique_ptr<Parts> owned;
    std::atomic<Parts*> parts{nullptr};
};
