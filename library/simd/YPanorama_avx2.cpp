// The panorama bodies for AVX2 with FMA.
#include "simd/YPanoramaBodies.h"
#include "simd/YPanoramaBodies.inl"

void PanStereoWidthAvx2(Y_PAN_STEREO_WIDTH_ARGS)
{
    PanStereoWidthBody(leftOut, rightOut, leftIn, rightIn, count, gain, pan, width, accumulate, gains);
}
