#pragma once

#include "dsp/YGraphLayer.h"

class YBandEqualizer;

// The layer through which the user auditions a frequency band of the equaliser with the
// mouse. Its events come with the graph editor.
class YAuditionGraph : public YGraphLayer
{
public:
    YBandEqualizer* Equalizer = nullptr;
};
