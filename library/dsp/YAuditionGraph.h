#pragma once

#include "dsp/YGraphLayer.h"

class YBandEqualizer;

// The audition of an equaliser: while it runs, the equaliser's sections are one
// band-pass whose centre follows the pointer's x (20 Hz to 20 kHz, logarithmic) and whose
// width follows its y, so that the user hears that part of the spectrum. A left press
// starts it (with auto-listen or Shift), moves follow, and a release or the loss of the
// focus ends it; the editor reads its events for it. The state lives in the equaliser's
// atomics, which its audio-thread rebuild reads.
class YAuditionGraph : public YGraphLayer
{
public:
    // Starts at a point of the plot (edges included) when auto-listen is on or Shift is
    // held; false (not handled) otherwise.
    bool Begin(const YGraphView& view, int32_t x, int32_t y, bool shift);
    // Follows the pointer while auditioning; false otherwise.
    bool Move(const YGraphView& view, int32_t x, int32_t y);
    // Ends a running audition wherever the pointer is; the next update brings the bands
    // back. False when none was running.
    bool End();
    // Keeps the band graph's rubber-band selection off while auto-listen is on and shows
    // the auditioned frequency and note next to the pointer.
    void Paint(const YGraphView& view, YDrawer& drawer) override;
    int32_t ProcessEvent(YGraphLayerOwner& editor, YControlEvent& event) override;

    YBandEqualizer* Equalizer = nullptr;

private:
    void Follow(const YGraphView& view, int32_t x, int32_t y);
};
