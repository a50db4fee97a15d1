#pragma once

#include <cstdint>

// The bodies of PanStereoWidth, one per instruction set; only a body the processor runs
// may be called. Tests name them directly.
#define Y_PAN_STEREO_WIDTH_ARGS                                                                                    \
    float *leftOut, float *rightOut, const float *leftIn, const float *rightIn, int32_t count, float gain, float pan, \
        float width, bool accumulate, const float *gains
void PanStereoWidthSse2(Y_PAN_STEREO_WIDTH_ARGS);
void PanStereoWidthAvx2(Y_PAN_STEREO_WIDTH_ARGS);
void PanStereoWidthAvx512(Y_PAN_STEREO_WIDTH_ARGS);
