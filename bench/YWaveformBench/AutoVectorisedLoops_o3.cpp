// The reference waveform loops at -O3.
#include "YWaveformBench/ReferenceLoops.inl"

const ReferenceLoops& AutoVectorisedLoops()
{
    return kLoops;
}
