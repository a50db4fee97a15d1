#pragma once

#include <cstdint>
#include <vector>

// One feedback channel of a plug-in: a block of its own output that a modulator may
// analyse in place of the slice's inputs. The plug-in fills it on the audio thread; the
// modulator that reads it sets both counts to 0, so each block is consumed once.
struct YFeedbackRecord
{
    int32_t SampleCount = 0;
    int32_t SecondCount = 0;
    std::vector<const float*> Channels; // one buffer of SampleCount samples per input channel
};
