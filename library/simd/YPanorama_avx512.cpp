// The panorama bodies for AVX-512.
#include "simd/YPanoramaBodies.h"
#include "simd/YPanoramaBodies.inl"

void PanStereoWidthAvx512(Y_PAN_STEREO_WIDTH_ARGS)
{
    PanStereoWidthBody(leftOut, rightOut, leftIn, rightIn, count, gain, pan, width, accumulate, gains);
}
