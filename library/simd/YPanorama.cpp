#include "simd/YPanorama.h"

#include "simd/YKernel.h"
#include "simd/YPanoramaBodies.h"
#include "simd/YPanoramaBodies.inl"

void PanStereoWidthSse2(Y_PAN_STEREO_WIDTH_ARGS)
{
    PanStereoWidthBody(leftOut, rightOut, leftIn, rightIn, count, gain, pan, width, accumulate, gains);
}

namespace
{
constexpr YKernelBodies<void(Y_PAN_STEREO_WIDTH_ARGS)> PanStereoWidthBodies{PanStereoWidthSse2, PanStereoWidthAvx2,
                                                                           PanStereoWidthAvx512};
}

void PanStereoWidth(Y_PAN_STEREO_WIDTH_ARGS)
{
    YKernel<PanStereoWidthBodies>::Call(leftOut, rightOut, leftIn, rightIn, count, gain, pan, width, accumulate, gains);
}
