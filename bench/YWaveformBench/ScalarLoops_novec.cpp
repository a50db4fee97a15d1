// The reference waveform loops without the vectoriser.
#include "YWaveformBench/ReferenceLoops.inl"

const ReferenceLoops& ScalarLoops()
{
    return kLoops;
}
