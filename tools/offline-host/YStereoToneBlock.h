#pragma once

#include "dsp/YAlignedBuffer.h"

#include <cmath>
#include <cstdint>

// Stereo input and output blocks for offline runs; the inputs hold a 110 Hz tone at
// -12 dBFS from the block's start.
struct YStereoToneBlock
{
    YStereoToneBlock(double rate, int32_t length)
    {
        for (YAlignedBuffer& buffer : samples)
        {
            buffer.Resize(length);
            for (int32_t i = 0; i < length; ++i)
                buffer[i] = 0.25f * float(std::sin(2.0 * 3.141592653589793 * 110.0 * i / rate));
        }
        for (int32_t c = 0; c < 2; ++c)
        {
            in[c] = samples[c].GetData();
            out[c] = samples[2 + c].GetData();
        }
    }
    YAlignedBuffer samples[4];
    float* in[2] = {};
    float* out[2] = {};
};
