#pragma once

#include "dsp/YGraphScale.h"
#include "dsp/YTableScale.h"
#include "editors/YBandGraphInput.h"
#include "window/YTimer.h"

#include <cstdint>

class YBandEqualizer;
class YGraphEditor;

// A band equaliser shown in a graph editor as its band editor shows it: the band input,
// the audition layer, the band graph, the two response curves and the frequency areas
// over a 20 Hz to 20 kHz axis and a -24 to 24 dB axis. The editor becomes the
// equaliser's display control, and a timer passes every redesign on to it
// (NotifyDisplay), so that the editor repaints once after each. Made and destroyed on the
// GUI thread, within the lives of both.
class YEqualizerGraph
{
public:
    static constexpr uint32_t RefreshPeriodMs = 50;

    YEqualizerGraph(YGraphEditor& editor, YBandEqualizer& equalizer);
    // Takes the layers off the editor and lets the display control go.
    ~YEqualizerGraph();
    YEqualizerGraph(const YEqualizerGraph&) = delete;
    YEqualizerGraph& operator=(const YEqualizerGraph&) = delete;

    YBandGraphInput& GetInput() { return input; }

private:
    YGraphEditor& editor;
    YBandEqualizer& equalizer;
    YBandGraphInput input;
    YTableScale frequencies{20, 20000};
    YGraphScale gains{-24.0, 24.0, 6, YString::Literal("dB")};
    YTimer refresh;
};
