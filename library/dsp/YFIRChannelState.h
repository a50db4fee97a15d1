#pragma once

#include "dsp/YAlignedBuffer.h"
#include "dsp/YSampleFifo.h"

#include <cstdint>

// One channel of an FFT block convolution (YFIRKernel::Convolve): input not yet
// convolved, convolved output not yet delivered, and the tail of the last inverse
// transform. A new or reset state primes its output with one block of zeros on the next
// convolution, which fixes the delay at one block whatever the call lengths.
class YFIRChannelState
{
public:
    // Empties both queues (keeping their rings, so that a reset on the audio thread
    // allocates nothing), zeroes the overlap and primes again.
    void Reset();
    // Sizes the queues and the overlap for calls of up to maxCount samples with blocks of
    // blockLength, so that convolving allocates nothing.
    void Reserve(int32_t blockLength, int32_t maxCount);

    YSampleFifo Input;
    YSampleFifo Output;
    YAlignedBuffer Overlap;
    bool ResetPending = true;
};
