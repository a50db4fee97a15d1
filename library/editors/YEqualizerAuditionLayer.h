#pragma once

#include "dsp/YAuditionGraph.h"

// The audition layer that an equaliser's graph editor lists: it turns the editor's
// pointer events into the audition's steps. A left press starts (with auto-listen or
// Shift), moves follow, and a release or the loss of the focus ends it.
class YEqualizerAuditionLayer : public YAuditionGraph
{
public:
    explicit YEqualizerAuditionLayer(YBandEqualizer& equalizer) { Equalizer = &equalizer; }

    int32_t ProcessEvent(YGraphLayerOwner& editor, YControlEvent& event) override;
};
